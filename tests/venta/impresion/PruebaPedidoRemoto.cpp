#include "BaseImpresion.h"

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

// A printer down is told, with what becomes of its order: after a part payment it goes out again with the
// ticket's next payment; after the payment that settles the ticket the kitchen is to be told in person.
TEST_P(PedidoRemoto, UnaImpresoraCaidaSeDiceYLasDemasSiguen) {
    sql("UPDATE PV_REMOTAS SET PATH = '/dev/usb/mvlt-prueba-lp8' WHERE ID_REMOTA = 1");
    const QString cabeza = QStringLiteral("No se ha podido enviar el pedido nº 27 a estas impresoras remotas:\n"
                                          "Cocina: \"/dev/usb/mvlt-prueba-lp8\" no existe\n"
                                          "Compruebe que estén encendidas y conectadas");
    for (const bool otroCobro : {false, true}) {
        SCOPED_TRACE(otroCobro ? "cobro parcial" : "ticket saldado");
        QFile::remove(dir.filePath(QStringLiteral("barra.prn")));
        TfrmTicketRemotoTexto f(*modulo);
        QString mensaje;
        try {
            f.ImprimirRemotas(1, 2, 27, otroCobro);
        } catch (const ErrorImpresion& e) {
            mensaje = e.Mensaje();
        }
        EXPECT_EQ(mensaje, cabeza + (otroCobro ? QStringLiteral(": el pedido entero se volverá a enviar con el próximo "
                                                                "cobro en «Cobrar» de este ticket (si corre prisa, "
                                                                "avise en persona). El cobro ha quedado registrado.")
                                               : QStringLiteral(", y avise en persona de lo que no ha llegado. La venta "
                                                                "ha quedado registrada.")));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/usb/mvlt-prueba-lp8")));
        EXPECT_FALSE(lineasCon(soporte::contenidoFichero(dir.filePath(QStringLiteral("barra.prn"))),
                               QStringLiteral("Caña"))
                         .isEmpty());
    }
}

// On paper of 80 columns and more the kitchen's order reads as on 40, its order line
// between its rows of stars with the reference flag off and on: the quantity and name
// of each line (the modifier's in font B); every line ends within its 79 bytes.
TEST_P(PedidoRemoto, EnPapelDe80ColumnasYMasSeLeeEntero) {
    const struct {
        bool referencia;
        const char* textoReferencia;
        const char* lineaPedido;
    } casos[] = {{false, "", "* PEDIDO 00027 *"},
                 {true, "", "* Ref : # 27 *"},
                 {true, "Cumpleaños Ana", "* Ref : Cumpleaños Ana *"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lineaPedido);
        sql("UPDATE PV_ESTABLECIMIENTO SET IMPRIMIR_REFERENCIA = :r", {{"r", c.referencia ? conexion().trueValue() : 0}});
        sql("UPDATE PV_FACTURAS SET Referencia = :r WHERE ID_FACTURA = 27", {{"r", QString::fromUtf8(c.textoReferencia)}});
        comoEn40ColumnasEnPapelAncho(false,
                                     {QString::fromUtf8(c.lineaPedido), QStringLiteral("1,00 Bocadillo lomo"),
                                      QStringLiteral("Extra queso")},
                                     [&] {
                                         TfrmTicketRemotoTexto f(*modulo);
                                         f.ImprimirRemotas(1, 2, 27);
                                         return soporte::contenidoFichero(dir.filePath(QStringLiteral("cocina.prn")));
                                     });
    }
}

TEST_P(PedidoRemoto, SinLineasNoSeEnviaNiSePideFormato) {
    sql("UPDATE PV_ARTICULOS SET IMPRIMIR = 0");
    sql("DELETE FROM PV_FORMATO_TICKETS");
    TfrmTicketRemotoTexto f(*modulo);
    f.ImprimirRemotas(1, 2, 27);
    for (const char* fichero : {"cocina.prn", "barra.prn", "almacen.prn"})
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(fichero)))) << fichero;
}

MVLT_EN_AMBOS_MOTORES(PedidoRemoto);
