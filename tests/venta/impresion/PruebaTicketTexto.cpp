#include "BaseImpresion.h"

#include "plataforma/dispositivos/RawOutput.h"
#include "venta/impresion/Formtickettexto.h"
#include "venta/nucleo/Totales.h"

using soporte::comoFicheroDorado;
using soporte::decodificarEscPos;

class TicketTexto : public BaseImpresion {};

TEST_P(TicketTexto, TicketDeUnaTarifa) {
    TfrmTicketTexto f(*modulo);
    f.CargarDatos(1, 2, false, 27);
    // The charged total: the unprinted bread and the discount count, the invitation does not.
    EXPECT_EQ(Centimos(f.Datos.Total), 880);
    const QByteArray ticket = f.Componer();
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("ticket_una_tarifa.prn"), ticket, kAncho));
    EXPECT_TRUE(decodificarEscPos(ticket, kAncho)
                    .contains(QStringLiteral("|                        TOTAL :    8,80€|[SIN SALTO]")));

    // Each copy is a whole printout of its own: the file holds the last one.
    f.Imprimir();
    f.Imprimir();
    EXPECT_EQ(soporte::leerFichero(impresoraCaja), ticket);
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST_P(TicketTexto, TicketDeVariasTarifas) {
    sql("UPDATE PV_FACTURAS_LINEAS SET TARIFA = 3 WHERE ID_FACTURA = 27 AND LINEA IN (2, 3)");
    TfrmTicketTexto f(*modulo);
    f.CargarDatos(1, 2, false, 27);
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("ticket_varias_tarifas.prn"), f.Componer(), kAncho));
}

// A customer's document number as long as its column holds, of digits: whole, on
// the lines under the customer's.
TEST_P(TicketTexto, UnNifLargoSeImprimeEntero) {
    const QString nif = QStringLiteral("84100123456789012345678901234567890123456789012345");
    sql("UPDATE Clientes SET CIF = :c WHERE IdCliente = 5", {{"c", nif}});
    TfrmTicketTexto f(*modulo);
    f.CargarDatos(1, 2, true, 27);
    const QStringList lineas = decodificarEscPos(f.Componer(), kAncho);
    const qsizetype cliente = lineas.indexOf(QStringLiteral("|CLIENTE Nº :5  CIF/NIF : |"));
    ASSERT_GE(cliente, 0) << lineas.join(QLatin1Char('\n')).toStdString();
    QString leido;
    for (qsizetype i = cliente + 1; i <= cliente + 2; ++i)
        leido += QString(lineas.value(i)).remove(QStringLiteral("[SIN SALTO]")).mid(1).chopped(1).trimmed();
    EXPECT_EQ(leido, nif);
}

// On every width and both margins of the ticket format, a long document number prints
// whole and the customer's name on a line of its own after it.
TEST_P(TicketTexto, UnNifLargoSeImprimeEnteroEnCadaAncho) {
    nifEnteroEnCadaDisposicion(false, QStringLiteral("CLIENTE Nº :"), [&] {
        TfrmTicketTexto f(*modulo);
        f.CargarDatos(1, 2, false, 27);
        return f.Componer();
    });
}

// On paper of 80 columns and more the ticket and the bill read as on 40: every
// article line with its quantity, price and amount (the modifier's in font B), and a
// centred heading line ending in the NIF whole; every line ends within its 79 bytes.
TEST_P(TicketTexto, EnPapelDe80ColumnasYMasSeLeeEntero) {
    sql("UPDATE PV_ESTABLECIMIENTO SET CABECERA_3 = '47001 Valladolid - NIF B47123450'");
    for (const bool cuenta : {false, true}) {
        SCOPED_TRACE(cuenta ? "cuenta" : "ticket");
        comoEn40ColumnasEnPapelAncho(false,
                                     {QStringLiteral("47001 Valladolid - NIF B47123450"),
                                      QStringLiteral("2 Caña 1,10 2,20"), QStringLiteral("1 Bocadillo lomo 5,50 5,50"),
                                      QStringLiteral("Descuento 10% - 0,55"), QStringLiteral("Extra queso 1,10"),
                                      QStringLiteral("1 Agua Invita."), QStringLiteral("TOTAL : 8,80€")},
                                     [&] {
                                         TfrmTicketTexto f(*modulo);
                                         f.CargarDatos(1, 2, cuenta, 27);
                                         return f.Componer();
                                     });
    }
}

TEST_P(TicketTexto, Cuenta) {
    TfrmTicketTexto f(*modulo);
    f.CargarDatos(1, 2, true, 27);
    EXPECT_TRUE(f.Datos.Bloques.isEmpty());
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("cuenta.prn"), f.Componer(), kAncho));
}

TEST_P(TicketTexto, LoQueNoSeImprimeSeDice) {
    TfrmTicketTexto f(*modulo);
    // A desk without a format row.
    sql("DELETE FROM PV_FORMATO_TICKETS");
    EXPECT_EQ(mensajeDe([&] { f.CargarDatos(1, 2, false, 27); }),
              QStringLiteral("No se ha impreso el ticket nº 27: la caja 2 no tiene formato de ticket en el "
                             "establecimiento 1.\nDefina el formato en la administración, en \"Formatos de los "
                             "tickets\"."));
    sql("INSERT INTO PV_FORMATO_TICKETS (ID_ESTABLECIMIENTO, ID_CAJA, ANCHO) VALUES (1, 2, 40)");
    // A ticket that is not there.
    EXPECT_FALSE(mensajeDe([&] { f.CargarDatos(1, 2, false, 99); }).isEmpty());

    // A printer under /dev that is not there: nothing is created, the waiter is told.
    const QString dispositivo = QStringLiteral("/dev/usb/mvlt-prueba-lp9");
    sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORA = :p", {{"p", dispositivo}});
    f.CargarDatos(1, 2, false, 27);
    EXPECT_EQ(mensajeDe([&] { f.Imprimir(); }),
              QStringLiteral("No se ha podido imprimir el ticket nº 27 en la impresora de tickets de la caja 2: "
                             "\"/dev/usb/mvlt-prueba-lp9\" no existe.\nCompruebe que la impresora esté encendida y "
                             "conectada, y su nombre en la configuración de la caja.\nLa venta ha quedado "
                             "registrada: puede reimprimir el ticket desde Utilidades, en \"Gestión de Tickets\"."));
    EXPECT_FALSE(QFile::exists(dispositivo));
    f.CargarDatos(1, 2, true, 27);
    EXPECT_TRUE(mensajeDe([&] { f.Imprimir(); })
                    .startsWith(QStringLiteral("No se ha podido imprimir la cuenta nº 27 en la impresora")));
}

TEST_P(TicketTexto, ImpresoraInstaladaRecibeUnTrabajoCrudo) {
    plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Tickets Barra")});
    plataforma::dispositivos::FakeRawJobs trabajos;
    sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORA = 'tickets barra'");
    TfrmTicketTexto f(*modulo);
    f.CargarDatos(1, 2, false, 27);
    f.Imprimir();
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(trabajos.jobs()[0].printer, QStringLiteral("Tickets Barra"));
    EXPECT_EQ(trabajos.jobs()[0].title, QStringLiteral("el ticket nº 27"));
    EXPECT_EQ(trabajos.jobs()[0].data, f.Componer());
}

MVLT_EN_AMBOS_MOTORES(TicketTexto);
