#include "BaseImpresion.h"

#include "plataforma/dispositivos/RawOutput.h"
#include "venta/impresion/Formticketremototexto.h"

#include <QFile>

using soporte::comoFicheroDorado;
using soporte::decodificarEscPos;

namespace {

// The text lines of a printout that mention the word.
QStringList lineasCon(const QByteArray& flujo, const QString& palabra) {
    return decodificarEscPos(flujo).filter(palabra);
}

}  // namespace

class PedidoRemoto : public BaseImpresion {};

TEST_P(PedidoRemoto, UnPedidoPorImpresoraConSusLineas) {
    TfrmTicketRemotoTexto f(*modulo);
    f.ImprimirRemotas(1, 2, 27);

    // The kitchen: the sandwich with its modifier below it; the bread is not printed.
    const QByteArray cocina = soporte::contenidoFichero(dir.filePath(QStringLiteral("cocina.prn")));
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("pedido_cocina.prn"), cocina, kAncho));
    EXPECT_TRUE(lineasCon(cocina, QStringLiteral("Pan")).isEmpty());

    // The bar: the beer and the water, and not the modifier, although its id is an
    // article routed to the bar.
    const QByteArray barra = soporte::contenidoFichero(dir.filePath(QStringLiteral("barra.prn")));
    EXPECT_EQ(lineasCon(barra, QStringLiteral("Caña")).size(), 1);
    EXPECT_EQ(lineasCon(barra, QStringLiteral("Agua")).size(), 1);
    EXPECT_TRUE(lineasCon(barra, QStringLiteral("queso")).isEmpty());
    // An inactive printer gets nothing.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("almacen.prn"))));
}

TEST_P(PedidoRemoto, UnaImpresoraCaidaSeDiceYLasDemasSiguen) {
    sql("UPDATE PV_REMOTAS SET PATH = '/dev/usb/mvlt-prueba-lp8' WHERE ID_REMOTA = 1");
    TfrmTicketRemotoTexto f(*modulo);
    QString mensaje;
    try {
        f.ImprimirRemotas(1, 2, 27);
    } catch (const ErrorImpresion& e) {
        mensaje = e.Mensaje();
    }
    EXPECT_EQ(mensaje, QStringLiteral("No se ha podido enviar el pedido nº 27 a estas impresoras remotas:\n"
                                      "Cocina: \"/dev/usb/mvlt-prueba-lp8\" no existe\n"
                                      "Compruebe que estén encendidas y conectadas, y avise en persona de lo que no "
                                      "ha llegado: el pedido no se vuelve a enviar. La venta ha quedado registrada."));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/usb/mvlt-prueba-lp8")));
    EXPECT_FALSE(lineasCon(soporte::contenidoFichero(dir.filePath(QStringLiteral("barra.prn"))),
                           QStringLiteral("Caña"))
                     .isEmpty());
}

TEST_P(PedidoRemoto, SinLineasNoSeEnviaNiSePideFormato) {
    sql("UPDATE PV_ARTICULOS SET IMPRIMIR = 0");
    sql("DELETE FROM PV_FORMATO_TICKETS");
    TfrmTicketRemotoTexto f(*modulo);
    f.ImprimirRemotas(1, 2, 27);
    for (const char* fichero : {"cocina.prn", "barra.prn", "almacen.prn"})
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(fichero)))) << fichero;
}

TEST_P(PedidoRemoto, SeEnviaUnaVezEnDosCobrosParciales) {
    plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Cocina")});
    plataforma::dispositivos::FakeRawJobs trabajos;
    sql("UPDATE PV_REMOTAS SET PATH = 'Cocina' WHERE ID_REMOTA = 1");
    sql("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_USUARIO, ID_ESTABLECIMIENTO, ESTADO, "
        "FECHA_APERTURA, IDLOTE) VALUES (28, '28', 2, 3, 1, '0', 45366.5, 1)");
    sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, DESCUENTO, "
        "PRECIO_NETO, IMPUESTO) VALUES (28, 1, 2, '0', 1, 11, 0, 5, 10)");

    // What the dispatch does around each accepted payment: ask before it is
    // recorded, send after it only when the answer was yes. The second payment in
    // cash adds to the first one's row.
    TfrmTicketRemotoTexto f(*modulo);
    const auto cobrar = [&](int forma, double importe, bool existe) {
        const bool enviar = PedidosSinEnviar(conexion(), 28);
        if (existe)
            sql("UPDATE PV_FACTURAS_COBROS SET IMPORTE_COBRADO = IMPORTE_COBRADO + :i, RECIBIDO = RECIBIDO + :i "
                "WHERE ID_FACTURA = 28 AND ID_FORMAPAGO = :f",
                {{"i", importe}, {"f", forma}});
        else
            sql("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) "
                "VALUES (28, :f, :i, :i)",
                {{"f", forma}, {"i", importe}});
        if (enviar) f.ImprimirRemotas(1, 2, 28);
        return enviar;
    };
    EXPECT_TRUE(cobrar(1, 5.0, false));
    EXPECT_FALSE(cobrar(1, 3.0, true));
    EXPECT_FALSE(cobrar(2, 3.0, false));
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(trabajos.jobs()[0].printer, QStringLiteral("Cocina"));
    EXPECT_EQ(lineasCon(trabajos.jobs()[0].data, QStringLiteral("Bocadillo lomo")).size(), 1);
}

MVLT_EN_AMBOS_MOTORES(PedidoRemoto);
