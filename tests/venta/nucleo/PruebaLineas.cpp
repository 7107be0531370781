/*
 * Tests the ticket-line logic against a database seeded with taxes, articles, modifiers and
 * another desk's ticket. Each case of the main test runs a script of taps on a fresh ticket, using
 * a fake scale and a fake customer display. It then compares the stored lines, the totals, any
 * error messages, the keypad text and whether a modifier was requested. Other tests cover totals
 * and amounts due with their display texts, an out-of-range rate, a decimal tax, modifier names,
 * the modifier family and barcode lookup.
 */
#include "BaseVenta.h"

#include "plataforma/bd/Error.h"
#include "venta/nucleo/LineasTicket.h"
#include "venta/nucleo/Perifericos.h"
#include "venta/nucleo/TecladoCantidad.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using plataforma::bd::DatabaseError;
using plataforma::bd::EngineKind;

// Hands out the queued weights in order; once the queue is empty LeerPeso returns a null string.
// The error flag is reported as set, letting a case simulate a badly configured scale.
class BasculaFalsa : public Bascula {
public:
    QString LeerPeso() override { return pesos.isEmpty() ? QString() : pesos.takeFirst(); }
    bool Error() const override { return error; }
    QStringList pesos;
    bool error = false;
};

// Keeps only the most recent pair of display lines, joined with '|' so it compares directly
// against CasoLineas::visor.
class VisorFalso : public Visor {
public:
    void Mostrar(const QString& linea1, const QString& linea2) override { ultimo = linea1 + QLatin1Char('|') + linea2; }
    QString ultimo;
};

// Taxes 10 %, 21 % and 0 %; articles: 1 "Caña" (10 %, rates 1.10, 1.20 and
// 0 for 3 to 5), 2 "Tapa" (21 %, 2), 3 "Gambas" weighed (10 %, 20), 4 "Filete"
// asking for a modifier (10 %, 10), 5 "Agua" priced 0, 6 "Pan" (0 %, 0.125);
// modifiers 1 "Poco hecho" (0) and 2 "Huevo frito" (1.50). Ticket 1 of another
// desk has a line of its own.
class LineasVenta : public BaseVenta {
protected:
    // Returns early when the base fixture has marked the test skipped, so no inserts run against a
    // missing engine.
    void SetUp() override {
        BaseVenta::SetUp();
        if (IsSkipped()) return;
        sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, NOMBRE, PORCENTAJE) VALUES "
                           "(1,'N','Normal',10),(2,'G','General',21),(3,'E','Exento',0)"));
        // The flags PESAJE, NECESITA_MODIFICADOR and ACTIVO are written with whatever literal
        // verdad() yields for true, so the same SQL works on both engines.
        const QString si = verdad();
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, NOMBRE_KVO, ID_FAMILIA, ID_IMPUESTO, "
                           "PRECIO_1, PRECIO_2, PESAJE, NECESITA_MODIFICADOR, ACTIVO) VALUES "
                           "(1,'Caña de cerveza','Caña',1,1,1.1,1.2,0,0,%1),"
                           "(2,'Tapa del día','Tapa',1,2,2,0,0,0,%1),"
                           "(3,'Gambas a la plancha','Gambas',1,1,20,0,%1,0,%1),"
                           "(4,'Filete de ternera','Filete',1,1,10,0,0,%1,%1),"
                           "(5,'Agua del grifo','Agua',1,1,0,0,0,0,%1),"
                           "(6,'Pan','Pan',1,3,0.125,0,0,0,%1)")
                .arg(si));
        sql(QStringLiteral("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IMPORTE) VALUES (1,'Poco hecho',0),"
                           "(2,'Huevo frito',1.5)"));
        // Ticket 1 and its single line belong to another desk; the end of Pulsaciones checks that
        // no case altered them.
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO) VALUES (1,'1','0')"));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA,LINEA,CANTIDAD,TIPO_LINEA,TARIFA,ID_ARTICULO,"
                           "PRECIO_NETO,IMPUESTO) VALUES (1,1,1,'0',1,1,1.1,10)"));
    }

    // A new ticket on screen, at rate 1.
    void ticketNuevo() {
        // No ID is given, so the engine assigns one and lastInsertId recovers it. Resetting datos
        // keeps totals from a previous case from leaking into the next.
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (NUMERO, ESTADO) VALUES ('x','0')"));
        datos = TDatosTicket{};
        datos.IdFacturaNum = static_cast<int>(conexion.lastInsertId());
        datos.IdFactura = QString::number(datos.IdFacturaNum);
        datos.TarifaNum = 1;
    }
    // LINEA:TIPO_LINEA:ID_ARTICULO:CANTIDAD:DESCUENTO:PRECIO_NETO:TARIFA of each line.
    QString lineas() {
        // Rows come back as colon-joined columns separated by " | ", the same format as
        // CasoLineas::lineas.
        return filas(QStringLiteral("SELECT LINEA, TIPO_LINEA, ID_ARTICULO, CANTIDAD, DESCUENTO, PRECIO_NETO, TARIFA "
                                    "FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1 ORDER BY LINEA")
                         .arg(datos.IdFacturaNum));
    }
};

struct CasoLineas {
    const char* nombre;
    // Taps, separated by blanks: aN article N, tN article N by its identifier
    // label, kKEYS keypad keys (X price, C clear), rN rate N, sN make line N
    // current, mN modifier N after the current line (the new line becomes
    // current), U units, D discount, I invitation, E delete.
    const char* pasos;
    // Expected rows of the ticket in the lineas() format; an empty string means no line remains.
    const char* lineas;
    long long centimos;            // DatosTicket.Total
    const char* visor = nullptr;   // the last two display lines, "1|2"
    const char* teclado = "1";     // TextoCantidad at the end
    QStringList pesos = {};        // what the scale reads, in order
    QStringList mensajes = {};     // "title: text"
    bool errorBascula = false;
    bool modificador = false;      // the last tap asked for a modifier
};

// Expected when the scale returns an empty reading; in that case no weight is taken.
const QString kPeso = QStringLiteral("ERROR DE PESAJE: PESO NO ESTABILIZADO.\n VUELVA A PULSAR EL PRODUCTO");
// Expected on each weighed tap while the scale reports an error; the keyed quantity is used
// instead.
const QString kConfiguracion =
    QStringLiteral("ERROR DE CONFIGURACIÓN: BALANZA MAL CONFIGURADA.\n INTRODUCIR CANTIDAD A MANO ");

TEST_P(LineasVenta, Pulsaciones) {
    // Worked examples: two Caña at 1.10 plus 10 % give 2 x 1.21 = 242 cents. "k3 a2 k.5 a2" gives
    // 3.5 Tapa at 2 plus 21 % = 8.47. Pan at 0.125 with 0 % rounds its half cent to even, giving
    // 12. Invitation sets type 5 with discount 100, and a second invitation undoes it.
    const CasoLineas casos[] = {
        {"A, A: una línea de 2", "a1 a1", "1:0:1:2:0:1.1:1", 242, "Caña                |    2 x  1,21= 2,42€"},
        {"A, B, A: tres líneas", "a1 a2 a1", "1:0:1:1:0:1.1:1 | 2:0:2:1:0:2:1 | 3:0:1:1:0:1.1:1", 484},
        {"la cantidad tecleada se suma", "k3 a2 k.5 a2", "1:0:2:3.5:0:2:1", 847},
        {"el 0 inicial se sustituye", "k05 a1", "1:0:1:5:0:1.1:1", 605},
        {"tras un modificador, otra línea", "a1 m1 a1", "1:0:1:1:0:1.1:1 | 2:1:1:1:0:0:1 | 3:0:1:1:0:1.1:1", 242},
        {"precio tecleado igual al neto: se suma", "k2X1.21 a1 a1", "1:0:1:3:0:1.1:1", 363, "Caña                |    3 x  1,21= 3,63€"},
        {"precio tecleado distinto: línea nueva", "a1 k1X2.42 a1", "1:0:1:1:0:1.1:1 | 2:0:1:1:0:2.2:1", 363, "Caña                |    1 x  2,42= 2,42€"},
        {"tarifa 2", "r2 a1", "1:0:1:1:0:1.2:2", 132},
        {"tarifa 3 con precio 0 toma PRECIO_1", "r3 a1", "1:0:1:1:0:1.1:3", 121},
        {"tarifa 1 con precio 0", "a5", "1:0:5:1:0:0:1", 0},
        {"medio céntimo al par", "a6", "1:0:6:1:0:0.125:1", 12},
        {"cambiar unidades", "a1 k3 U", "1:0:1:3:0:1.1:1", 363, "Caña                |    3 x  1,21= 3,63€"},
        {"descuento", "a1 k10 D", "1:0:1:1:10:1.1:1", 109},
        {"descuento por encima de 100", "a1 k150 D", "1:0:1:1:100:1.1:1", 0},
        {"descuento que no es entero", "a1 k10 D k2.5 D", "1:0:1:1:0:1.1:1", 121},
        {"una línea con descuento no suma", "a1 k10 D a1", "1:0:1:1:10:1.1:1 | 2:0:1:1:0:1.1:1", 230},
        {"invitar", "a1 k2 U I", "1:5:1:2:100:1.1:1", 0, "                Caña|    2 x  INVITACIÓN"},
        {"invitar dos veces", "a1 I I", "1:0:1:1:0:1.1:1", 121},
        {"una invitación no suma", "a1 I a1", "1:5:1:1:100:1.1:1 | 2:0:1:1:0:1.1:1", 121},
        {"ni descuento ni unidades en un modificador", "a1 m1 k5 D U I", "1:0:1:1:0:1.1:1 | 2:1:1:1:0:0:1", 121,
         nullptr, "5"},
        {"borrar un artículo con sus modificadores", "a1 m1 m1 s1 E", "", 0},
        {"borrar un modificador solo", "a1 m1 a2 s2 E", "1:0:1:1:0:1.1:1 | 3:0:2:1:0:2:1", 363},
        {"los modificadores de otra línea se quedan", "a1 m1 a2 m1 s1 E", "3:0:2:1:0:2:1 | 4:1:1:1:0:0:1", 242},
        {"borrar la última línea", "a1 E", "", 0},
        {"peso en una línea nueva", "a3", "1:0:3:0.35:0:20:1", 770, "Gambas              | 0.35 x 22,00= 7,70€", "1", {"0.35"}},
        {"un peso sustituye la cantidad", "a3 a3", "1:0:3:1.25:0:20:1", 2750, nullptr, "1", {"0.35", "1.25"}},
        {"sin peso no hay línea", "k2 a3", "", 0, nullptr, "1", {""}, {kPeso}},
        {"sin peso la línea igual se queda", "a3 a3", "1:0:3:0.35:0:20:1", 770, nullptr, "0", {"0.35", ""}, {kPeso}},
        {"balanza mal configurada: la cantidad tecleada", "k2 a3 a3", "1:0:3:3:0:20:1", 6600, nullptr, "1", {},
         {kConfiguracion, kConfiguracion}, true},
        {"un artículo que pide modificador", "a4", "1:0:4:1:0:10:1", 1100, nullptr, "1", {}, {}, false, true},
        {"sumado no pide modificador", "a4 a4", "1:0:4:2:0:10:1", 2200},
        {"modificador tras una línea del medio: las siguientes bajan", "r2 a1 k2 a2 m1 s2 m2",
         "1:0:1:1:0:1.2:2 | 2:0:2:2:0:2:2 | 3:1:2:2:0:1.5:2 | 4:1:1:2:0:0:2", 979},
        {"el mismo modificador justo encima: nada", "a1 a2 m1 m1 s3 m1",
         "1:0:1:1:0:1.1:1 | 2:0:2:1:0:2:1 | 3:1:1:1:0:0:1", 363},
        {"otro modificador bajo el primero", "a1 m1 m2", "1:0:1:1:0:1.1:1 | 2:1:1:1:0:0:1 | 3:1:2:1:0:1.5:1", 286},
        {"modificador de una línea pesada", "a3 m2", "1:0:3:0.35:0:20:1 | 2:1:2:0.35:0:1.5:1", 828, nullptr, "1",
         {"0.35"}},
        {"sin artículo encima no hay modificador", "m1", "", 0},
        {"un modificador que ya no existe: nada", "a1 m9", "1:0:1:1:0:1.1:1", 121},
        {"la etiqueta del identificador nunca suma", "a1 k3 t1", "1:0:1:1:0:1.1:1 | 2:0:1:3:0:1.1:1", 484, nullptr,
         "3"},
    };
    // A single scale and display serve every case, so their state is reset at the start of each
    // iteration.
    BasculaFalsa bascula;
    VisorFalso visor;
    for (const CasoLineas& c : casos) {
        SCOPED_TRACE(c.nombre);
        ticketNuevo();
        // The object works on datos, and the case checks datos.Total afterwards as well as the
        // totals it returns.
        LineasTicket l(conexion, datos);
        l.PonerBascula(&bascula);
        l.PonerVisor(&visor);
        bascula.pesos = c.pesos;
        bascula.error = c.errorBascula;
        visor.ultimo.clear();
        // Counts the messages already shown, so only this case's messages are compared afterwards.
        const int mensajes = static_cast<int>(ui.shown().size());
        TecladoCantidad teclado;
        int actual = 0;
        Totales totales;
        bool pideModificador = false;
        // Each step is a letter followed by an argument; resto is the argument.
        for (const QString& paso : QString::fromUtf8(c.pasos).split(QLatin1Char(' '))) {
            const QString resto = paso.mid(1);
            LineasTicket::Resultado r;
            // Keypad, rate, selection and line-action steps all continue. Only 'a' and 't' reach
            // the Resultado handling below.
            switch (paso[0].unicode()) {
            case 'a': r = l.AgregarArticulo(resto.toInt(), actual, teclado); break;
            case 't': r = l.InsertarLineaArticulo(resto.toInt(), teclado); break;
            case 'k':
                // X switches the keypad to price entry and C clears it; any other character is
                // typed as a key.
                for (const QChar k : resto) {
                    if (k == QLatin1Char('X')) teclado.Precio();
                    else if (k == QLatin1Char('C')) teclado.Borrar();
                    else teclado.Tecla(QString(k));
                }
                continue;
            case 'r': datos.TarifaNum = resto.toInt(); continue;
            case 's': actual = resto.toInt(); continue;
            case 'm': {
                const LineasTicket::ResultadoModificador m = l.InsertarModificador(actual, resto.toInt());
                // Only an inserted modifier moves the current line; otherwise the current line
                // stays where it was.
                if (m.Estado == LineasTicket::Modificado::Insertado) actual = m.Linea;
                totales = m.Importes;
                continue;
            }
            case 'U': totales = l.CambiarUnidades(actual, teclado); continue;
            case 'D': totales = l.Descuento(actual, teclado); continue;
            case 'I': totales = l.Invitar(actual, teclado); continue;
            case 'E': {
                const LineasTicket::Eliminado e = l.EliminarLinea(actual);
                actual = e.LineaActual;
                totales = e.Importes;
                continue;
            }
            // FAIL returns from the whole test, so an unknown step aborts every remaining case.
            default: FAIL() << "paso desconocido " << paso.toStdString();
            }
            // A tap that did nothing leaves the current line and totals unchanged. For example,
            // "k2 a3" with an empty weight keeps the default zero total.
            if (r.Hecho) {
                actual = r.Linea;
                totales = r.Importes;
            }
            // Reflects only the last 'a' or 't' step, because each one overwrites it.
            pideModificador = r.NecesitaModificador;
        }
        EXPECT_EQ(lineas(), QString::fromUtf8(c.lineas));
        // The stored ticket total and the last returned totals must both match.
        EXPECT_EQ(Centimos(datos.Total), c.centimos);
        EXPECT_EQ(Centimos(totales.Total), c.centimos);
        QStringList mostrados;
        for (size_t i = mensajes; i < ui.shown().size(); ++i) {
            const plataforma::ui::Shown& s = ui.shown()[i];
            // Every message raised by a case must be shown as an error.
            EXPECT_EQ(s.icon, plataforma::ui::Icon::Error);
            mostrados << s.title + QStringLiteral(": ") + s.text;
        }
        EXPECT_EQ(mostrados, c.mensajes);
        EXPECT_EQ(teclado.TextoCantidad, QString::fromUtf8(c.teclado));
        EXPECT_EQ(pideModificador, c.modificador);
        // The display is only checked for cases that give an expected value.
        if (c.visor) {
            EXPECT_EQ(visor.ultimo, QString::fromUtf8(c.visor));
        }
    }
    // The other desk's ticket was never touched.
    EXPECT_EQ(filas(QStringLiteral("SELECT LINEA, CANTIDAD FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 1")),
              QStringLiteral("1:1"));
}

// Net is 2 x 1.10 + 2.00 x 50 % = 3.20. Tax is 0.22 + 0.21 = 0.43, the total is 3.63, and with
// 1.00 collected 2.63 remains due.
TEST_P(LineasVenta, TotalesYPendiente) {
    ticketNuevo();
    LineasTicket l(conexion, datos);
    TecladoCantidad teclado;
    EXPECT_EQ(Centimos(l.CalcularTotales().Total), 0);

    // 2 x 1.10 at 10 % and 1 x 2.00 at 21 % with 50 % off.
    const int caña = l.AgregarArticulo(1, 0, teclado).Linea;
    l.AgregarArticulo(1, caña, teclado);
    const int tapa = l.AgregarArticulo(2, caña, teclado).Linea;
    teclado.Tecla(QStringLiteral("5"));
    teclado.Tecla(QStringLiteral("0"));
    // Cobrado is set before the discount so the returned Pendiente already subtracts it.
    datos.Cobrado = 1;
    const Totales t = l.Descuento(tapa, teclado);
    EXPECT_EQ(Centimos(t.TotNeto), 320);
    EXPECT_EQ(Centimos(t.TotIVA), 43);
    EXPECT_EQ(Centimos(t.Total), 363);
    EXPECT_EQ(Centimos(t.Pendiente), 263);
    EXPECT_EQ(Centimos(ImportePendiente(datos)), 263);
    const TextosTotales textos = TextosDeTotales(t);
    EXPECT_EQ(textos.Neto, QStringLiteral("  3,20 €"));
    EXPECT_EQ(textos.IVA, QStringLiteral("  0,43 €"));
    EXPECT_EQ(textos.Total, QStringLiteral("  3,63 €"));
    EXPECT_EQ(textos.Cobrado, QStringLiteral("  1,00 €"));
    EXPECT_EQ(textos.Pagar, QStringLiteral("  2,63 €"));

    // A rate outside 1 to 5 writes nothing.
    datos.TarifaNum = 6;
    // Rate 6 makes the insert throw, and the next line number staying at 3 shows nothing was
    // written.
    EXPECT_THROW(l.AgregarArticulo(2, tapa, teclado), DatabaseError);
    EXPECT_EQ(l.SiguienteLinea(), 3);

    // The desktop file keeps a tax with decimals; it is not truncated.
    if (motor() == EngineKind::SQLCipher) {
        sql(QStringLiteral("UPDATE PV_IMPUESTOS SET PORCENTAJE = 10.5 WHERE ID_IMPUESTO = 1"));
        datos.TarifaNum = 1;
        const int linea = l.AgregarArticulo(4, tapa, teclado).Linea;
        EXPECT_DOUBLE_EQ(l.LeerLinea(linea)->Impuesto, 10.5);
    }

    EXPECT_EQ(l.NombreModificador(1), QStringLiteral("Poco hecho"));
    // An unknown modifier id yields a row of dashes instead of failing.
    EXPECT_EQ(l.NombreModificador(9), QStringLiteral("---------"));
}

// The family that narrows the modifier picker, and barcodes.
TEST_P(LineasVenta, FamiliaDelModificadorYCodigoDeBarras) {
    // Tapa gets family 7 and a barcode; Pan gets a null family, a barcode containing a quote and
    // is made inactive.
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET ID_FAMILIA = 7, CODIGOBARRAS = '8412345000010' WHERE ID_ARTICULO = 2"));
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET ID_FAMILIA = NULL, CODIGOBARRAS = 'O''B 1', ACTIVO = 0 "
                       "WHERE ID_ARTICULO = 6"));
    ticketNuevo();
    LineasTicket l(conexion, datos);
    TecladoCantidad teclado;
    EXPECT_FALSE(l.FamiliaModificador(0));  // no lines
    l.AgregarArticulo(1, 0, teclado);
    l.AgregarArticulo(2, 1, teclado);
    l.InsertarModificador(2, 1);
    l.AgregarArticulo(6, 3, teclado);
    sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA,LINEA,CANTIDAD,TIPO_LINEA,TARIFA,ID_ARTICULO,"
                       "PRECIO_NETO,IMPUESTO) VALUES (%1,5,1,'0',1,99,1,10)")
            .arg(datos.IdFacturaNum));
    const struct {
        int linea;
        std::optional<QString> familia;
    } familias[] = {{1, QStringLiteral("1")}, {2, QStringLiteral("7")}, {3, QStringLiteral("7")},
                    {4, QString()}, {5, std::nullopt}, {0, std::nullopt}};
    for (const auto& f : familias) {
        SCOPED_TRACE(f.linea);
        EXPECT_EQ(l.FamiliaModificador(f.linea), f.familia);
    }

    const struct {
        QString codigo;
        int articulo;
    } codigos[] = {
        {QStringLiteral("8412345000010"), 2},
        {QStringLiteral(" 8412345000010\t"), 2},
        {QStringLiteral("O'B 1"), 6},  // inactive articles are found too
        {QStringLiteral("8412345000011"), -1},
        {QStringLiteral("' OR '1'='1"), -1},
        {QStringLiteral("%"), -1},
        {QString(), -1},
        {QString(500, QLatin1Char('9')), -1},
    };
    for (const auto& c : codigos) {
        // The trace is cut to 20 characters so the 500-digit code stays readable.
        SCOPED_TRACE(c.codigo.left(20).toStdString());
        EXPECT_EQ(l.BuscarCodigoBarras(c.codigo), c.articulo);
    }
}

// Registers the parameterized tests above; each runs once per parameter, and motor() tells which
// engine the current run uses.
MVLT_EN_AMBOS_MOTORES(LineasVenta);

}  // namespace
