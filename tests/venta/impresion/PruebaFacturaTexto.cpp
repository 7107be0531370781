// The text invoice, the credit collection's receipt and the invoice printing with
// its copies rule, on the small restaurant of BaseImpresion.
#include "BaseImpresion.h"

#include "plataforma/dispositivos/RawOutput.h"
#include "plataforma/informes/Render.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "venta/impresion/Impresionfactura.h"
#include "venta/impresion/Informecobrocreditotexto.h"
#include "venta/impresion/Informefactura_a4.h"
#include "venta/impresion/Formticketremototexto.h"
#include "venta/impresion/Informefacturatexto.h"
#include "venta/nucleo/DatosVenta.h"

#include <QLabel>

using soporte::comoFicheroDorado;
using soporte::decodificarEscPos;

namespace {

QDateTime fecha(int dia, int hora, int minuto) { return QDateTime(QDate(2024, 3, dia), QTime(hora, minuto)); }

// Whether the decoded printout holds the line, ended or filling the width.
bool hay(const QStringList& lineas, const QString& texto) {
    const QString linea = QLatin1Char('|') + texto + QLatin1Char('|');
    return lineas.contains(linea) || lineas.contains(linea + QStringLiteral("[SIN SALTO]"));
}

}  // namespace

// Ticket 27 invoiced to customer 5 (with an address) and paid; the modifier at
// 21 % VAT, the rest at 10 %. Desk 2 prints its invoices on a file,
// 40 characters a line with a top margin of 1.
class FacturaTexto : public BaseImpresion {
protected:
    void SetUp() override {
        BaseImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE PV_ESTABLECIMIENTO SET NIF = 'B44123456', DIRECCION = 'C/ Mayor, 3', CPOSTAL = '44001', "
            "POBLACION = 'Teruel', PROVINCIA = 'Teruel'");
        impresoraFacturas = dir.filePath(QStringLiteral("facturas2.prn"));
        sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORAF = :p WHERE ID_CAJA = 2", {{"p", impresoraFacturas}});
        sql("INSERT INTO PV_FORMATO_FACTURAS (ID_ESTABLECIMIENTO, ID_CAJA, CARACTERES_X_LINEA, LINEAS_X_PAGINA, "
            "MARGEN_SUPERIOR, MARGEN_IZQUIERDO) VALUES (1, 2, 40, 60, 1, 0)");
        sql("UPDATE PV_FACTURAS SET ESTADO = '2', Id_FacturarA = 5, IdCliente = 0 WHERE ID_FACTURA = 27");
        sql("UPDATE PV_FACTURAS_LINEAS SET IMPUESTO = 21 WHERE ID_FACTURA = 27 AND LINEA = 3");
    }
    TinfFacturaTexto cargada() {
        TinfFacturaTexto f(*modulo);
        f.CargarDatos(1, 2, 27);
        return f;
    }
    QString impresoraFacturas;
};

TEST_P(FacturaTexto, Factura) {
    TinfFacturaTexto f(*modulo);
    f.CargarDatos(1, 2, 27);
    // The charged total (the bread counts although the ticket leaves it out) and
    // the tax of both rates: 0,20 + 0,45 + 0,21 + 0,05 (the invitation adds nothing).
    EXPECT_EQ(f.Datos.Total, 891);
    EXPECT_EQ(f.Datos.Iva, 91);
    const QByteArray factura = f.Componer();
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("factura.prn"), factura, kAncho));
    const QStringList lineas = decodificarEscPos(factura, kAncho);
    // The modifier by its own name, not by the article that shares its id.
    EXPECT_TRUE(hay(lineas, QStringLiteral("  1  Extra queso         1,00    1,00")));
    EXPECT_TRUE(hay(lineas, QStringLiteral("CLIENTE Nº:    5          NIF: B87654321")));

    // Each copy is a whole printout of its own: the file holds the last one.
    f.Imprimir();
    f.Imprimir();
    EXPECT_EQ(soporte::leerFichero(impresoraFacturas), factura);
    EXPECT_TRUE(ui.texts().isEmpty());
}

// A customer's document number as long as its column holds, of digits: on the
// invoice and on the credit receipt it prints whole, under the line it ends.
TEST_P(FacturaTexto, UnNifLargoSeImprimeEntero) {
    const QString nif = QStringLiteral("84100123456789012345678901234567890123456789012345");
    sql("UPDATE Clientes SET CIF = :c WHERE IdCliente = 5", {{"c", nif}});
    const QStringList lineas = decodificarEscPos(cargada().Componer(), kAncho);
    const qsizetype cliente = lineas.indexOf(QStringLiteral("|CLIENTE Nº:    5          NIF:|"));
    ASSERT_GE(cliente, 0) << lineas.join(QLatin1Char('\n')).toStdString();
    // On the lines after it, at their right.
    QString leido;
    for (qsizetype i = cliente + 1; i <= cliente + 2; ++i) {
        const QString linea = QString(lineas.value(i)).remove(QStringLiteral("[SIN SALTO]"));
        EXPECT_TRUE(linea.endsWith(QStringLiteral("|")) && linea.at(linea.size() - 2).isDigit()) << linea.toStdString();
        leido += linea.mid(1).chopped(1).trimmed();
    }
    EXPECT_EQ(leido, nif);
}

// On every width and left margin of an invoice format (its right margin is 0), a long
// document number prints whole and the lines that carry it end where they should: the
// customer's name prints on a line of its own.
TEST_P(FacturaTexto, UnNifLargoSeImprimeEnteroEnCadaAncho) {
    nifEnteroEnCadaDisposicion(true, QStringLiteral("CLIENTE Nº:"), [&] { return cargada().Componer(); });
}

// On paper of 80 columns and more (its right margin is always 0) the invoice reads as
// on 40: every article line with its quantity, price and amount, the modifier's too,
// and the centred heading line ending in the NIF whole; every line ends within its 79
// bytes.
TEST_P(FacturaTexto, EnPapelDe80ColumnasYMasSeLeeEntera) {
    sql("UPDATE PV_ESTABLECIMIENTO SET CPOSTAL = '47001', POBLACION = 'Valladolid - NIF B47123450'");
    comoEn40ColumnasEnPapelAncho(true,
                                 {QStringLiteral("47001 Valladolid - NIF B47123450"),
                                  QStringLiteral("2 Caña 1,00 2,00"), QStringLiteral("1 Bocadillo lomo 5,00 5,00"),
                                  QStringLiteral("Descuento 10% - 0,50"), QStringLiteral("1 Extra queso 1,00 1,00"),
                                  QStringLiteral("TOTAL : 8,91€")},
                                 [&] { return cargada().Componer(); });
}

TEST_P(FacturaTexto, ImportesEnCentimosYTarifas) {
    // Quantity 2, price 10, discount 10 %, tax 10 %: 20,00 less 2,00, tax 1,80, total 19,80.
    sql("DELETE FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 27 AND LINEA > 1");
    sql("UPDATE PV_FACTURAS_LINEAS SET CANTIDAD = 2, PRECIO_NETO = 10, DESCUENTO = 10, TARIFA = 3 "
        "WHERE ID_FACTURA = 27");
    QStringList l = decodificarEscPos(cargada().Componer(), kAncho);
    EXPECT_TRUE(hay(l, QStringLiteral("  2  Caña               10,00   20,00")));
    EXPECT_TRUE(hay(l, QStringLiteral("      Descuento            10%  - 2,00")));
    EXPECT_TRUE(hay(l, QStringLiteral("                      IVA   :    1,80€")));
    EXPECT_TRUE(hay(l, QStringLiteral("                      TOTAL :   19,80€")));
    // One rate: its name in the heading line and no subheading.
    EXPECT_TRUE(hay(l, QStringLiteral("Mesa :T4                     T3: Terraza")));
    EXPECT_FALSE(l.join(QString()).contains(QStringLiteral("Tarifa ")));

    // Amounts that a double would not hold: 3 x 0,35 is 1,05 (not 1,04).
    sql("UPDATE PV_FACTURAS_LINEAS SET CANTIDAD = 3, PRECIO_NETO = 0.35, DESCUENTO = 0 WHERE ID_FACTURA = 27");
    EXPECT_EQ(ImportesDeLineaFactura(cargada().Datos.Lineas.at(0).Fila).Importe, 105);

    // Rates 1 and 3 interleaved: each rate's lines together under its subheading.
    sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, DESCUENTO, "
        "PRECIO_NETO, IMPUESTO) VALUES (27, 2, 1, '0', 1, 12, 0, 1, 10), (27, 3, 1, '0', 3, 11, 0, 5, 10)");
    l = decodificarEscPos(cargada().Componer(), kAncho);
    const auto posicion = [&](const char* texto) { return l.indexOf(QString::fromUtf8(texto)); };
    EXPECT_TRUE(hay(l, QStringLiteral("Mesa :T4                  Tarifas varias")));
    EXPECT_LT(posicion("|Tarifa 1: Barra|"), posicion("|  1  Agua                1,00    1,00|"));
    EXPECT_LT(posicion("|  1  Agua                1,00    1,00|"), posicion("|Tarifa 3: Terraza|"));
    EXPECT_LT(posicion("|Tarifa 3: Terraza|"), posicion("|  3  Caña                0,35    1,05|"));
}

// The invoice names the ticket's state as the customer ticket does.
TEST_P(FacturaTexto, EstadoComoElTicket) {
    const struct {
        const char *estado, *texto;
    } estados[] = {{"0", "Abierta"},     {"1", "Pendiente"}, {"2", "Cobrada"},    {"3", "Invitación"},
                   {"4", "Impagado"},    {"5", "Autoconsumo"}, {"6", " "},        {"7", "Cargo Hab."},
                   {"8", "Anulada"},     {"9", "Anulada"},   {"10", "Anulada"},   {"11", " "}};
    for (const auto& e : estados) {
        SCOPED_TRACE(e.estado);
        sql("UPDATE PV_FACTURAS SET ESTADO = :e WHERE ID_FACTURA = 27", {{"e", QString::fromLatin1(e.estado)}});
        // "Factura nº : %-10s %s %10s" on 40 columns: the state ends the line, cut at the width.
        const QString linea = QStringLiteral("Factura nº : 27         ") + QString(5, QLatin1Char(' ')) +
                              QLatin1Char(' ') + QString::fromUtf8(e.texto).rightJustified(10);
        EXPECT_TRUE(hay(decodificarEscPos(cargada().Componer(), kAncho), linea.left(kAncho)));
    }
}

// The kitchen order and the invoice name the table by the code the waiters know it
// by (table 6 is "3" while table 3 is "6"), by its id when its row is gone, and
// not at all without a table.
TEST_P(FacturaTexto, LaMesaPorSuCodigo) {
    sql("INSERT INTO PV_MESAS (ID_MESA, CODIGO, NOMBRE, ESTADO, Id_Sala) VALUES (6, '3', 'Mesa 3', 1, 1), "
        "(3, '6', 'Mesa 6', 1, 1)");
    const struct {
        int mesa;
        const char* codigo;  // "" without a table line
    } casos[] = {{6, "3"}, {7, "T4"}, {99, "99"}, {0, ""}};
    const QString cocina = dir.filePath(QStringLiteral("cocina.prn"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mesa);
        sql("UPDATE PV_FACTURAS SET ID_MESA = :m WHERE ID_FACTURA = 27", {{"m", c.mesa}});
        const QString codigo = QString::fromLatin1(c.codigo);
        const QString mesa = codigo.isEmpty() ? QString() : QStringLiteral("Mesa :") + codigo;
        EXPECT_TRUE(hay(decodificarEscPos(cargada().Componer(), kAncho),
                        mesa.leftJustified(12) + QString(8, QLatin1Char(' ')) + QStringLiteral("T1: Barra").rightJustified(20)));
        QFile::remove(cocina);
        TfrmTicketRemotoTexto(*modulo).ImprimirRemotas(1, 2, 27);
        const QStringList pedido = decodificarEscPos(soporte::leerFichero(cocina), kAncho).filter(QStringLiteral("Mesa"));
        EXPECT_EQ(pedido, codigo.isEmpty() ? QStringList() : QStringList{QStringLiteral("|Mesa    : ") + codigo + QLatin1Char('|')});
    }
}

TEST_P(FacturaTexto, LoQueNoSeImprimeSeDice) {
    // A printer under /dev that is not there: nothing is created, the waiter is told.
    const QString dispositivo = QStringLiteral("/dev/usb/mvlt-prueba-lp9");
    sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORAF = :p", {{"p", dispositivo}});
    TinfFacturaTexto f = cargada();
    EXPECT_EQ(mensajeDe([&] { f.Imprimir(); }),
              QStringLiteral("No se ha podido imprimir la factura nº A/27 en la impresora de facturas de la caja 2: "
                             "\"/dev/usb/mvlt-prueba-lp9\" no existe.\nCompruebe que la impresora esté encendida y "
                             "conectada, y su nombre en la configuración de la caja.\nLa venta ha quedado "
                             "registrada: puede imprimir la factura de nuevo cuando la impresora esté lista."));
    EXPECT_FALSE(QFile::exists(dispositivo));

    EXPECT_EQ(mensajeDe([&] { f.CargarDatos(1, 2, 99); }),
              QStringLiteral("No se ha impreso la factura: el ticket no está en la base de datos."));
    sql("DELETE FROM PV_FORMATO_FACTURAS");
    EXPECT_EQ(mensajeDe([&] { f.CargarDatos(1, 2, 27); }),
              QStringLiteral("No se ha impreso la factura nº A/27: la caja 2 no tiene formato de factura en el "
                             "establecimiento 1.\nDefina en la administración el formato de las facturas de la caja "
                             "(caracteres por línea y márgenes)."));
}

// Ticket 27 (8,80) and ticket 28 (5,50, closed the day after) of customer 5 collected
// as collection 4 on desk 2: 10,00 in cash with 20,00 handed over, and 4,30 by card.
class CobroCreditoTexto : public FacturaTexto {
protected:
    void SetUp() override {
        FacturaTexto::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE PV_FACTURAS_LINEAS SET IMPUESTO = 10 WHERE ID_FACTURA = 27");
        sql("UPDATE PV_FACTURAS SET FECHA_CIERRE = :f WHERE ID_FACTURA = 27",
            {{"f", plataforma::texto::toOleDate(fecha(15, 22, 5))}});
        sql("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_USUARIO, ID_ESTABLECIMIENTO, ESTADO, "
            "FECHA_CIERRE, IdCliente) VALUES (28, '31', 2, 3, 1, '6', :f, 5)",
            {{"f", plataforma::texto::toOleDate(fecha(16, 14, 0))}});
        sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, "
            "DESCUENTO, PRECIO_NETO, IMPUESTO) VALUES (28, 1, 1, '0', 1, 11, 0, 5, 10)");
        sql("INSERT INTO PV_CREDITOS (ID_COBRO, IDCLIENTE, IMPORTE, NUMFACTURAS, FECHA, IDLOTE, ID_CAJA, "
            "ID_ESTABLECIMIENTO, ID_USUARIO) VALUES (4, 5, 14.3, 2, :f, 1, 2, 1, 3)",
            {{"f", plataforma::texto::toOleDate(fecha(20, 10, 15))}});
        sql("INSERT INTO PV_CREDITOS_COBROS (ID_COBRO, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) VALUES "
            "(4, 1, 10, 20), (4, 2, 4.3, 4.3)");
    }
};

TEST_P(CobroCreditoTexto, Recibo) {
    TinfCobroCreditoTexto r(*modulo);
    r.CargarDatos(1, 2, 4, QStringLiteral("27, 28"));
    const QByteArray recibo = r.Componer();
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("cobro_credito.prn"), recibo, kAncho));
    const QStringList l = decodificarEscPos(recibo, kAncho);
    EXPECT_TRUE(hay(l, QStringLiteral("     27        15/03/2024       8,80")));
    EXPECT_TRUE(hay(l, QStringLiteral("     31        16/03/2024       5,50")));
    EXPECT_TRUE(hay(l, QStringLiteral("                    TOTAL :    14,30€")));
    r.Imprimir();
    EXPECT_EQ(soporte::leerFichero(impresoraCaja), recibo);

    // Without the customer's row there is no customer block; a piece of the list that
    // is no ticket number stops the receipt with a message.
    sql("DELETE FROM Clientes");
    r.CargarDatos(1, 2, 4, QStringLiteral("27, 28"));
    EXPECT_FALSE(decodificarEscPos(r.Componer(), kAncho).join(QString()).contains(QStringLiteral("CLIENTE")));
    EXPECT_EQ(mensajeDe([&] { r.CargarDatos(1, 2, 4, QStringLiteral("27, 28 OR 1=1")); }),
              QStringLiteral("No se ha impreso el recibo del cobro: \"28 OR 1=1\" no es un número de ticket."));
    EXPECT_EQ(mensajeDe([&] { r.CargarDatos(1, 2, 9, QStringLiteral("27")); }),
              QStringLiteral("No se ha impreso el recibo del cobro nº 9: el cobro no está en la base de datos."));
}

// The receipt prints on the desk's ticket format: on every width and both margins a
// long document number prints whole, and the customer's name on a line of its own.
TEST_P(CobroCreditoTexto, UnNifLargoSeImprimeEnteroEnCadaAncho) {
    nifEnteroEnCadaDisposicion(false, QStringLiteral("CLIENTE Nº:"), [&] {
        TinfCobroCreditoTexto r(*modulo);
        r.CargarDatos(1, 2, 4, QStringLiteral("27, 28"));
        return r.Componer();
    });
}

// On paper of 80 columns and more the receipt reads as on 40: each collected ticket
// with its number, date and amount, and the centred heading line ending in the NIF
// whole; every line ends within its 79 bytes.
TEST_P(CobroCreditoTexto, EnPapelDe80ColumnasYMasSeLeeEntero) {
    sql("UPDATE PV_ESTABLECIMIENTO SET CPOSTAL = '47001', POBLACION = 'Valladolid - NIF B47123450'");
    comoEn40ColumnasEnPapelAncho(false,
                                 {QStringLiteral("47001 Valladolid - NIF B47123450"),
                                  QStringLiteral("27 15/03/2024 8,80"), QStringLiteral("31 16/03/2024 5,50"),
                                  QStringLiteral("TOTAL : 14,30€")},
                                 [&] {
                                     TinfCobroCreditoTexto r(*modulo);
                                     r.CargarDatos(1, 2, 4, QStringLiteral("27, 28"));
                                     return r.Componer();
                                 });
}

// The invoice printing of the terminal, on desk 2 of establishment 1: the text
// invoice as a raw job and the A4 invoice as a print job, both on the installed
// printer "Facturas barra".
class ImpresionFactura : public CobroCreditoTexto {
protected:
    void SetUp() override {
        CobroCreditoTexto::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORAF = 'Facturas barra', NOMBRE_IMPRESORA = 'Tickets barra'");
        ModDatos = modulo.get();
        DatosKVO = TDatosKVO();
        DatosKVO.IdEstablecimiento = QStringLiteral("1");
        DatosKVO.IdCaja = QStringLiteral("2");
        DatosKVO.IdCajaNum = 2;
    }
    void TearDown() override {
        ModDatos = nullptr;
        DatosKVO = TDatosKVO();
        CobroCreditoTexto::TearDown();
    }
    void caja(int modo, int modoF) {
        sql("UPDATE PV_CAJAS SET MODO = :m, MODOF = :f WHERE ID_CAJA = 2", {{"m", modo}, {"f", modoF}});
        modulo->qryCaja.close();
        modulo->qryCaja.setSQL(QStringLiteral("SELECT * FROM PV_CAJAS WHERE ID_CAJA = 2"));
        modulo->qryCaja.open();
    }
    plataforma::dispositivos::FakePrinters instaladas{{QStringLiteral("Facturas barra"), QStringLiteral("Tickets barra")}};
    plataforma::dispositivos::FakeRawJobs crudos;
    plataforma::informes::FakePrintJobs hojas;
};

TEST_P(ImpresionFactura, CopiasPorModo) {
    const struct {
        int modo;
        bool acepta;
        const char* pregunta;  // "" when none is asked
        int copias;
    } casos[] = {
        {0, true, "", 1},
        {0, false, "", 1},
        {1, true, "", 1},
        {1, false, "", 1},
        {2, true, "¿Desea imprimir una 2º copia de la factura?", 2},
        {2, false, "¿Desea imprimir una 2º copia de la factura?", 1},
        {3, true, "¿Desea imprimir la factura?", 1},
        {3, false, "¿Desea imprimir la factura?", 0},
    };
    for (const int modoF : {0, 1}) {
        caja(0, modoF);
        for (const auto& c : casos) {
            SCOPED_TRACE(::testing::Message() << "MODOF " << modoF << ", modo " << c.modo << ", acepta " << c.acepta);
            QStringList preguntas;
            ui.onModal<TfrmAceptarCancelar>([&](TfrmAceptarCancelar& d) {
                preguntas << d.lblLinea1->text() + QLatin1Char('|') + d.lblLinea2->text() + QLatin1Char('|') +
                                 d.lblLinea3->text();
                return c.acepta ? 1 : 2;
            });
            const std::size_t crudosAntes = crudos.jobs().size();
            const std::size_t hojasAntes = hojas.jobs().size();
            EXPECT_EQ(ImprimirFactura(27, c.modo), QStringList());
            EXPECT_EQ(preguntas, *c.pregunta ? QStringList{QLatin1Char('|') + QString::fromUtf8(c.pregunta) +
                                                           QLatin1Char('|')}
                                             : QStringList());
            EXPECT_EQ(crudos.jobs().size() - crudosAntes, modoF == 1 ? 0u : std::size_t(c.copias));
            EXPECT_EQ(hojas.jobs().size() - hojasAntes, modoF == 1 ? std::size_t(c.copias) : 0u);
        }
    }
    for (const auto& j : crudos.jobs()) {
        EXPECT_EQ(j.printer, QStringLiteral("Facturas barra"));
        EXPECT_EQ(j.title, QStringLiteral("la factura nº A/27"));
    }
    for (const auto& j : hojas.jobs()) EXPECT_EQ(j.printer, QStringLiteral("Facturas barra"));
    EXPECT_EQ(infFacturaTexto, nullptr);
    EXPECT_EQ(InfFactura_A4, nullptr);
    EXPECT_EQ(frmAceptarCancelar, nullptr);
}

TEST_P(ImpresionFactura, ImpresoraQueNoSeAbre) {
    caja(0, 0);
    crudos.refuseWith(QStringLiteral("la impresora no responde"));
    EXPECT_EQ(mensajeDe([] { ImprimirFactura(27, 0); }),
              QStringLiteral("No se ha podido imprimir la factura nº A/27 en la impresora de facturas de la caja 2: "
                             "la impresora no responde.\nCompruebe que la impresora esté encendida y conectada, y su "
                             "nombre en la configuración de la caja.\nLa venta ha quedado registrada: puede imprimir "
                             "la factura de nuevo cuando la impresora esté lista."));
    EXPECT_EQ(mensajeDe([] { ImprimirReciboCobro(QStringLiteral("4"), QStringLiteral("27, 28")); }),
              QStringLiteral("No se ha podido imprimir el recibo del cobro nº 4 en la impresora de tickets de la caja "
                             "2: la impresora no responde.\nCompruebe que la impresora esté encendida y conectada, y "
                             "su nombre en la configuración de la caja.\nEl cobro ha quedado registrado."));
    EXPECT_EQ(infFacturaTexto, nullptr);
    EXPECT_EQ(infCobroCreditoTexto, nullptr);
}

TEST_P(ImpresionFactura, ReciboSoloEnModoTexto) {
    caja(0, 1);
    ImprimirReciboCobro(QStringLiteral("4"), QStringLiteral("27, 28"));
    ASSERT_EQ(crudos.jobs().size(), 1u);
    EXPECT_EQ(crudos.jobs()[0].printer, QStringLiteral("Tickets barra"));
    EXPECT_EQ(crudos.jobs()[0].title, QStringLiteral("el recibo del cobro nº 4"));
    caja(1, 0);
    ImprimirReciboCobro(QStringLiteral("4"), QStringLiteral("27, 28"));
    EXPECT_EQ(crudos.jobs().size(), 1u);
    EXPECT_TRUE(hojas.jobs().empty());
}

MVLT_EN_AMBOS_MOTORES(FacturaTexto);
MVLT_EN_AMBOS_MOTORES(CobroCreditoTexto);
MVLT_EN_AMBOS_MOTORES(ImpresionFactura);
