// Every report of the back office and every graphic printout of the terminal,
// composed from one restaurant whose every text column holds as many characters
// as the schema lets it (in capitals, the widest letters), whose amounts reach
// -9.999.999,99 € on a line (the articles' prices too) and pass 100.000.000 €
// summed over the period (an invoice's tax base too, below zero), whose
// quantities reach -99999,99, whose stock reaches -9999999999,99 and whose closing
// counts reach seven digits, whose codes, references, NIFs and document numbers
// are digits as many as their columns hold, on rolls down to 40 mm: on no page
// does a text print over another or leave its box; only stored names are cut
// short, never a caption, a figure, a date or an identifier, and the invoice and
// the traveller list lose nothing at all. One PDF of each under build/informes/,
// to be looked at.
#include "soporte/ModuloPrueba.h"
#include "soporte/PaginasInforme.h"

#include "admin/informes/Informearticulos.h"
#include "admin/informes/Informecierrescaja.h"
#include "admin/informes/Informedotaciones.h"
#include "admin/informes/Informeentradaviajeros.h"
#include "admin/informes/Informerelacionviajeros.h"
#include "admin/informes/Informestock.h"
#include "admin/informes/Informeventaarticulos.h"
#include "admin/informes/Informeventascaja.h"
#include "admin/principal/Formbusquedaturnos.h"
#include "admin/stocks/Informealbaranes.h"
#include "admin/stocks/Informepedidoproveedores.h"
#include "bd/Catalogo.h"
#include "plataforma/informes/PageModel.h"
#include "plataforma/texto/Texto.h"
#include "venta/impresion/Forminformeticket.h"
#include "venta/impresion/Informealertastock.h"
#include "venta/impresion/Informecerradocaja.h"
#include "venta/impresion/Informecierrecajatexto.h"
#include "venta/impresion/Informeconscerradocaja.h"
#include "venta/impresion/Informefactura_a4.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using plataforma::informes::PageModel;
using Valores = std::vector<std::pair<const char*, QVariant>>;

QString u(const char* t) { return QString::fromUtf8(t); }

// A text as it reads, whatever lines it was broken into.
QString seguido(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }

// A text of n characters as wide as a name can be: words of capitals.
QString largo(int n) {
    const QString palabra = u("ÑWMÁWMW ");
    QString s;
    while (s.size() < n) s += palabra;
    s.truncate(n);
    if (s.endsWith(QLatin1Char(' '))) s.back() = QLatin1Char('W');
    return s;
}

// The stored size of a text column.
int tamano(const char* tabla, const char* columna) {
    for (const bd::Tabla& t : bd::tablas())
        if (QLatin1String(t.nombre).compare(QLatin1String(tabla), Qt::CaseInsensitive) == 0)
            for (const bd::Columna& c : t.columnas)
                if (QLatin1String(c.nombre).compare(QLatin1String(columna), Qt::CaseInsensitive) == 0) return c.tamano;
    throw std::runtime_error(std::string("sin columna ") + tabla + "." + columna);
}
QString largo(const char* tabla, const char* columna) { return largo(tamano(tabla, columna)); }

// An identifier of digits as long as its column holds (a bar code, and on).
QString digitos(const char* tabla, const char* columna) {
    QString s = QStringLiteral("8410");
    while (s.size() < tamano(tabla, columna)) s += QStringLiteral("0123456789");
    return s.left(tamano(tabla, columna));
}

constexpr double kImporte = 9999999.99;
constexpr double kMitad = 4999999.99;   // two of them make an amount as wide
constexpr double kTercio = 3333333.33;  // three of them too
constexpr double kNeto = 8264462.80;    // 9.999.999,99 € with its 21 % tax
constexpr double kCantidad = 99999.99;
constexpr double kExistencias = 9999999999.99;  // an article's units: 99.999,99 sacks of 100.000 g
constexpr double kDevuelto = 100 / 1.21;  // 100,00 € a unit with its 21 % tax: 99999,99 of them returned
constexpr int kPeriodo = 11;               // rows of one figure whose sum passes 100.000.000 €
constexpr int kCuenta = 9999999;           // tickets of one state in a batch
const QDate kDia(2026, 3, 5);

class TextosLargos : public soporte::PruebaModulo {
protected:
    CZULSQL::Programa programa() const override { return CZULSQL::Programa::Admin; }

    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        {
            plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
            k.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
            k.writeString(QStringLiteral("Caja"), QStringLiteral("1"));
        }
        qputenv("MVLT_REGISTRO", reg().toUtf8());  // what the order printout reads
        llenar();
    }

    void TearDown() override {
        qunsetenv("MVLT_REGISTRO");
        soporte::PruebaModulo::TearDown();
    }

    static double ole(const QDateTime& d) { return plataforma::texto::toOleDate(d); }

    // Inserts a row of the values given, and every other text column of the table
    // as long as it may be.
    void fila(const char* tabla, const Valores& valores) {
        const bd::Tabla* t = nullptr;
        for (const bd::Tabla& x : bd::tablas())
            if (QLatin1String(x.nombre) == QLatin1String(tabla)) t = &x;
        ASSERT_NE(t, nullptr) << tabla;
        QStringList columnas, marcas;
        plataforma::bd::Params params;
        const auto poner = [&](const char* columna, const QVariant& valor) {
            marcas << QStringLiteral(":v%1").arg(columnas.size());
            params.push_back({QStringLiteral("v%1").arg(columnas.size()), valor});
            columnas << u(columna);
        };
        for (const auto& [columna, valor] : valores) poner(columna, valor);
        for (const bd::Columna& c : t->columnas) {
            const bool dado = std::any_of(valores.begin(), valores.end(), [&](const auto& v) {
                return QLatin1String(v.first).compare(QLatin1String(c.nombre), Qt::CaseInsensitive) == 0;
            });
            if (!dado && c.tipo == bd::Tipo::Texto) poner(c.nombre, largo(c.tamano));
            if (!dado && c.tipo == bd::Tipo::Memo) poner(c.nombre, largo(600));
        }
        conexion().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(u(tabla), columnas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                           params);
    }

    // One restaurant: establishment 1, desks 1 and 2, user 1, article 1 of family 1
    // of group 1 and its modifier 1, a paid ticket of both on desk 1 charged to
    // customer 1 (a traveller who entered that day), closed batches, floats and
    // withdrawals on each desk, warehouses 1 and 2, supplier 1 with order 1 and note 1.
    void llenar() {
        const QVariant si = conexion().trueValue();
        const QDateTime cierre(kDia, QTime(23, 59)), apertura(kDia, QTime(8, 0));
        const QByteArray logo = soporte::logoPng();
        fila("PV_ESTABLECIMIENTO", {{"ID_ESTABLECIMIENTO", 1},
                                    {"NIF", digitos("PV_ESTABLECIMIENTO", "NIF")},
                                    {"LOGOTIPO", logo},
                                    {"LOGOTIPOKVO", logo},
                                    {"IMPRIMIR_LOGO_FACTURA", si},
                                    {"IMPRIMIR_LOGO_TICKET", si},
                                    {"IMPRIMIR_TARIFA", si},
                                    {"IMPRIMIR_REFERENCIA", si}});
        for (int caja : {1, 2})
            fila("PV_CAJAS", {{"ID_CAJA", caja}, {"ACTIVO", si}, {"TARIFA", 1}, {"MODO", 1}});
        fila("PV_FORMATO_TICKETS",
             {{"ID_ESTABLECIMIENTO", 1}, {"ID_CAJA", 1}, {"ANCHO", 76}, {"MARGEN_IZQUIERDO", 3},
              {"MARGEN_DERECHO", 3}});
        fila("PV_USUARIOS", {{"ID_USUARIO", 1}, {"ACTIVO", si}});
        fila("PV_IMPUESTOS", {{"ID_IMPUESTO", 1}, {"PORCENTAJE", 21}, {"ACTIVO", si}});
        fila("PV_GRUPOS", {{"ID_GRUPO", 1}, {"ACTIVO", si}});
        fila("PV_FAMILIAS", {{"ID_FAMILIA", 1}, {"ID_GRUPO", 1}, {"ACTIVO", si}});
        fila("PV_ARTICULOS", {{"ID_ARTICULO", 1},
                              {"CODIGO", digitos("PV_ARTICULOS", "CODIGO")},
                              {"ID_FAMILIA", 1},
                              {"ID_IMPUESTO", 1},
                              {"PRECIO_1", -kNeto},
                              {"PRECIO_2", -kNeto},
                              {"PRECIO_3", -kNeto},
                              {"PRECIO_4", -kNeto},
                              {"PRECIO_5", -kNeto},
                              {"ACTIVO", si},
                              {"IMPRIMIR", si},
                              {"TIENE_STOCK", si}});
        fila("PV_MODIFICADORES", {{"ID_MODIFICADOR", 1}, {"ID_FAMILIA", 1}, {"ACTIVO", si}, {"IMPRIMIR", si}});
        fila("PV_FORMASPAGO", {{"ID_FORMAPAGO", 1}, {"TIPO_COBRO", 1}});
        fila("PV_MESAS", {{"ID_MESA", 1}, {"ACTIVO", si}, {"Id_Sala", 1}});
        fila("ZULPaises", {{"Codigo", 1}});
        fila("ZULProvincias", {{"CodPais", 1}, {"Codigo", 1}});
        fila("ZULPoblaciones", {{"Pais", 1}, {"Provincia", 1}, {"Codigo", 1}});
        fila("Clientes", {{"IdCliente", 1},
                          {"CIF", digitos("Clientes", "CIF")},
                          {"CodPais", 1},
                          {"CodProvincia", 1},
                          {"CodPoblacion", 1},
                          {"TipoDoc", QStringLiteral("D")},
                          {"Sexo", QStringLiteral("M")},
                          {"FechaExpedicion", ole(QDateTime(QDate(2024, 12, 31), QTime()))},
                          {"FechaNacimiento", ole(QDateTime(QDate(1988, 11, 28), QTime()))},
                          {"FechaEntrada", ole(apertura)}});

        // The ticket: the article, charged 9.999.999,99 €; its modifier, as many as
        // there can be, all of its price taken off; a return of as many units (charged
        // -9.999.999,00 €), the article at a price below zero (-9.999.999,99 €), and
        // the article again and again, so that the ticket and the period pass
        // 100.000.000 €.
        fila("PV_FACTURAS", {{"ID_FACTURA", 1},
                             {"NUMERO", QStringLiteral("9999999999")},  // as its counter writes it
                             {"ID_CAJA", 1},
                             {"ID_USUARIO", 1},
                             {"ID_ESTABLECIMIENTO", 1},
                             {"ID_MESA", 1},
                             {"ESTADO", QStringLiteral("2")},
                             {"FECHA_APERTURA", ole(apertura)},
                             {"FECHA_CIERRE", ole(cierre)},
                             {"CONTABILIZA", si},
                             {"IDLOTE", 1},
                             {"IdCliente", 1},
                             {"Id_FacturarA", 1}});
        fila("PV_FACTURAS_LINEAS", {{"ID_FACTURA", 1},
                                    {"LINEA", 1},
                                    {"CANTIDAD", 1},
                                    {"TIPO_LINEA", QStringLiteral("0")},
                                    {"TARIFA", 1},
                                    {"ID_ARTICULO", 1},
                                    {"PRECIO_NETO", kNeto},
                                    {"IMPUESTO", 21}});
        fila("PV_FACTURAS_LINEAS", {{"ID_FACTURA", 1},
                                    {"LINEA", 2},
                                    {"CANTIDAD", kCantidad},
                                    {"TIPO_LINEA", QStringLiteral("1")},
                                    {"TARIFA", 1},
                                    {"ID_ARTICULO", 1},
                                    {"DESCUENTO", 100},
                                    {"PRECIO_NETO", kNeto},
                                    {"IMPUESTO", 21}});
        const auto linea = [&](int n, const char* tipo, double cantidad, double precio) {
            fila("PV_FACTURAS_LINEAS", {{"ID_FACTURA", 1},
                                        {"LINEA", n},
                                        {"CANTIDAD", cantidad},
                                        {"TIPO_LINEA", QString::fromLatin1(tipo)},
                                        {"TARIFA", 1},
                                        {"ID_ARTICULO", 1},
                                        {"PRECIO_NETO", precio},
                                        {"IMPUESTO", 21}});
        };
        linea(3, "2", -kCantidad, kDevuelto);
        linea(4, "0", 1, -kNeto);
        for (int n = 5; n < 5 + kPeriodo; ++n) linea(n, "0", 1, kNeto);
        // An invoice of a month before, all of it returned: its tax base below
        // -100.000.000 €.
        fila("PV_FACTURAS", {{"ID_FACTURA", 2},
                             {"NUMERO", QStringLiteral("9999999998")},
                             {"ID_CAJA", 1},
                             {"ID_USUARIO", 1},
                             {"ID_ESTABLECIMIENTO", 1},
                             {"ID_MESA", 1},
                             {"ESTADO", QStringLiteral("2")},
                             {"FECHA_APERTURA", ole(apertura.addMonths(-1))},
                             {"FECHA_CIERRE", ole(cierre.addMonths(-1))},
                             {"CONTABILIZA", si},
                             {"IDLOTE", kPeriodo + 1},
                             {"IdCliente", 1},
                             {"Id_FacturarA", 1}});
        for (int n = 1; n <= kPeriodo + 2; ++n)
            fila("PV_FACTURAS_LINEAS", {{"ID_FACTURA", 2},
                                        {"LINEA", n},
                                        {"CANTIDAD", 1},
                                        {"TIPO_LINEA", QStringLiteral("0")},
                                        {"TARIFA", 1},
                                        {"ID_ARTICULO", 1},
                                        {"PRECIO_NETO", -kNeto},
                                        {"IMPUESTO", 21}});
        // Paid back: the change as wide as it can be.
        fila("PV_FACTURAS_COBROS",
             {{"ID_FACTURA", 1}, {"ID_FORMAPAGO", 1}, {"IMPORTE_COBRADO", -kImporte}, {"RECIBIDO", kImporte}});

        // The batches: every figure of the lists as wide as an amount can be, below
        // zero, and as many batches as make their sums pass 100.000.000 €.
        for (int lote = 1; lote <= kPeriodo; ++lote)
            fila("PV_ARQUEO", {{"Id_Establecimiento", 1},
                               {"Id_Caja", 1},
                               {"Id_Lote", lote},
                               {"Contabilizado", si},
                               {"Caja_Inicio", -kImporte},
                               {"Usuario_Apertura", 1},
                               {"Fecha_Apertura", ole(apertura)},
                               {"Importe_Retirado_Abrir", -kMitad},
                               {"Importe_Insertado_Abrir", -kMitad},
                               {"Fecha_Cierre", ole(cierre)},
                               {"Usuario_Cierre", 1},
                               {"Caja_Fin", -kMitad},
                               {"Importe_Retirado", -kMitad},
                               {"Dot_Adicional", -kMitad},
                               {"Ret_Adicional", -kMitad},
                               {"Descuadre", -kImporte},
                               {"Ventas_Lote_Actual", -kImporte},
                               {"Devoluciones_Lote_Actual", -kImporte},
                               {"Total_Ventas_Lote_Actual", -kImporte},
                               {"Metalico", -kImporte},
                               {"Tarjeta", -kTercio},
                               {"Vale_Cobrado", -kTercio},
                               {"A_Credito", -kTercio},
                               {"Invitaciones", -kImporte},
                               {"Autoconsumo", -kImporte},
                               {"Impagados", -kImporte}});
        for (const auto& [tabla, lineas, clave] : {std::tuple{"PV_DOTACIONES", "PV_DOTACIONES_LINEAS", "ID_DOTACION"},
                                                   std::tuple{"PV_RETIRADAS", "PV_RETIRADAS_LINEAS", "ID_RETIRADA"}})
            for (int caja : {1, 2})
                for (int n = 1; n <= kPeriodo; ++n) {
                    const int id = (caja - 1) * kPeriodo + n;
                    fila(tabla, {{clave, id},
                                 {"ID_ESTABLECIMIENTO", 1},
                                 {"ID_CAJA", caja},
                                 {"ID_USUARIO", 1},
                                 {"FECHA", ole(cierre)},
                                 {"CONTABILIZADA", si},
                                 {"Id_Lote", 1}});
                    fila(lineas, {{clave, id},
                                  {"ID_FORMAPAGO", 1},
                                  {"IMPORTE", -kImporte},
                                  {"Id_Lote", 1},
                                  {"Id_Establecimiento", 1},
                                  {"Id_Caja", caja}});
                }

        // Stock: as far below zero as it goes in warehouse 1, above its maximum in warehouse 2.
        for (int almacen : {1, 2}) {
            fila("PV_ALMACEN", {{"ID_ALMACEN", almacen}, {"CodPoblacion", 1}, {"CodProvincia", 1}, {"CodPais", 1}});
            fila("PV_STOCK", {{"ID_ALMACEN", almacen},
                              {"ID_ARTICULO", 1},
                              {"STOCK", almacen == 1 ? -kExistencias : kExistencias},
                              {"STOCK_MIN", kExistencias - 0.01},
                              {"STOCK_MAX", kExistencias - 0.02},
                              {"PENDIENTE_RECIBIR", -kExistencias}});
        }
        // An order and a note: a line of the largest price below zero, a line of the
        // most boxes, and lines enough for the order to pass 100.000.000 €.
        fila("PV_PROVEEDORES", {{"IdProveedor", 1},
                                {"CIF", digitos("PV_PROVEEDORES", "CIF")},
                                {"CodPoblacion", 1},
                                {"CodProvincia", 1},
                                {"CodPais", 1}});
        const QString unidad = largo("Unidades", "Unidad");
        fila("Unidades", {{"Unidad", unidad}, {"Num_Unidades", 10}});
        fila("PV_PEDIDOS", {{"IdPedido", 1},
                            {"Fecha", ole(cierre)},
                            {"IdProveedor", 1},
                            {"IdAlmacen", 1},
                            {"CodPoblacion", 1},
                            {"CodProvincia", 1},
                            {"CodPais", 1},
                            {"Estado", QStringLiteral("0")},
                            {"Impreso", 0}});
        for (int n = 1; n <= kPeriodo + 3; ++n)
            if (n != 2)
                fila("PV_PEDIDOS_LINEAS", {{"IdPedido", 1},
                                           {"Linea", n},
                                           {"IdArticulo", 1},
                                           {"RefProveedor", digitos("PV_PEDIDOS_LINEAS", "RefProveedor")},
                                           {"CantidadPedida", 1},
                                           {"Unidades", unidad},
                                           {"PrecioArticulo", n == 1 ? -kImporte : kImporte}});
        fila("PV_PEDIDOS_LINEAS", {{"IdPedido", 1},
                                   {"Linea", 2},
                                   {"IdArticulo", 1},
                                   {"RefProveedor", digitos("PV_PEDIDOS_LINEAS", "RefProveedor")},
                                   {"CantidadPedida", 9999},
                                   {"Unidades", unidad},
                                   {"PrecioArticulo", 0}});
        fila("PV_ALBARANES", {{"IdAlbaran", 1},
                              {"Fecha", ole(cierre)},
                              {"IdProveedor", 1},
                              {"IdAlmacen", 1},
                              {"Estado", QStringLiteral("1")},
                              {"Impreso", 0},
                              {"Fecha_Traspaso_Stock", ole(cierre)}});
    }

    QString grupo() { return largo("PV_GRUPOS", "NOMBRE"); }
    QString familia() { return largo("PV_FAMILIAS", "NOMBRE"); }
    QDateTime dia() const { return QDateTime(kDia, QTime(0, 0)); }
    // From the day before: the captions that name both days, the longest.
    QDateTime desde() const { return dia().addDays(-1); }
};

// A printout and the pages made of it (which may read its rows while they are asked for).
using Compuesto = std::pair<std::shared_ptr<void>, PageModel>;

// Makes a T from `fuente` (the connection, or the data module), loads it with
// `cargar` and composes it.
template <class T, class Fuente, class Cargar>
std::function<Compuesto()> componer(Fuente& fuente, Cargar cargar) {
    return [&fuente, cargar] {
        auto i = std::make_shared<T>(fuente);
        cargar(*i);
        return Compuesto{i, i->Componer()};
    };
}

TEST_P(TextosLargos, NingunTextoSeSaleDeSuSitioNiTapaOtro) {
    using plataforma::informes::Page;
    const QString serie = largo("PV_FACTURAS", "SERIE"), uno = QStringLiteral("1");
    const auto ventas = [&](char modo) {
        return [&, modo](TInfVentasCaja& i) {
            i.CargarDatos(modo, false, serie, false, uno, desde(), dia(), false, {}, {});
        };
    };
    const auto vendidos = [&](TInfVentaArticulosBase& i) {
        i.CargarDatos(false, serie, uno, uno, desde(), dia(), grupo(), familia());
    };
    const auto movimientos = [&](TInfMovimientosCaja& i) { i.CargarDatos(true, {}, desde(), dia(), false, {}, {}); };
    // By shift: the shift's description, both of its moments, heads the page.
    const QString turno = DescripcionTurno(QDateTime(kDia, QTime(8, 0)), QDateTime(kDia.addDays(1), QTime(23, 59)), 1,
                                           QDateTime());
    const auto movimientosTurno = [&](TInfMovimientosCaja& i) {
        i.CargarDatos(false, uno, desde(), dia(), true, uno, turno);
    };
    // The graphic ticket (or the bill) on a roll of that width, 3 mm in at each side.
    const auto ticket = [&](int rollo, bool cuenta = false) {
        return [&, rollo, cuenta](TfrmTicket& i) {
            conexion().execute(QStringLiteral("UPDATE PV_FORMATO_TICKETS SET ANCHO = %1").arg(rollo));
            i.CargarDatos(1, 1, cuenta, 1);
            conexion().execute(QStringLiteral("UPDATE PV_FORMATO_TICKETS SET ANCHO = 76"));
        };
    };
    std::array<int, 11> cuentas{};
    cuentas.fill(kCuenta);
    CifrasConsulta cifras;
    for (QString* c : {&cifras.efectivo, &cifras.tarjetas, &cifras.vales, &cifras.totalVentas, &cifras.invitaciones,
                       &cifras.autoconsumo, &cifras.impagados, &cifras.dotacionAdicional, &cifras.retiradaAdicional,
                       &cifras.creditosConcedidos})
        *c = QStringLiteral("-9.999.999,99 €");
    // What prints whole: the lines' figures at their signed maxima, the period's
    // sums, the dates, the numbers and the traveller's documents and names.
    const QString importe = u("-9.999.999,99 €"), devuelto = u("-9.999.999,00 €"), neto = u("-8.264.462,80 €"),
                  unidades = u("-99999,99"), caja = u("-109.999.999,89 €"), numero = u("9999999999"),
                  porTurno = u("· Informe de ventas del turno : ") + turno, cambio = u("Cambio : 19999999,98 €.");
    const QStringList lineasVentas{importe, devuelto, neto, unidades, u("- 8.264.462,80 €"),
                                   u("TOTAL Caja : 100000000,87 €"), u("· Ticket : 9999999999 05/03/26 23:59")};
    const QStringList lineasTicket{u("-9999999,99"), u("-9999999,00"), unidades, u("100.000.000,87 €"),
                                   u("05/03/2026 08:00"), u("2605030800 000001"), u(": -9999999,99 €."), cambio};
    // The identifiers, whole, and the stock's figures.
    const QString codigo = digitos("PV_ARTICULOS", "CODIGO"), referencia = digitos("PV_PEDIDOS_LINEAS", "RefProveedor"),
                  nif = digitos("PV_ESTABLECIMIENTO", "NIF"), cifNif = u("CIF : ") + nif,
                  documento = digitos("Clientes", "CIF"), cifProveedor = u("CIF : ") + digitos("PV_PROVEEDORES", "CIF");
    const QStringList existencias{u("-9999999999,99"), u("9999999999,98"), u("9999999999,97")};
    QStringList viajero{documento};
    for (const char* columna : {"Apellido1", "Apellido2", "Nombre", "PaisNacionalidad"})
        viajero << largo("Clientes", columna);
    plataforma::bd::Connection& c = conexion();
    TModDatos& m = *modulo;
    const struct {
        const char* nombre;
        std::function<Compuesto()> componer;
        const char* elemento;                // an item that prints the rows' texts
        const char* cifraAlFinal = nullptr;  // an item whose text ends in a date or a count, after a stored text
        QStringList enteros = {};            // figures, dates and identifiers that print whole, in one text
        bool nadaCortado = false;            // not even a stored text ends in "…"
        QStringList solo = {};               // the items looked at (none: all)
    } informes[] = {
        {"dotaciones", componer<TInfDotaciones>(c, movimientos), "COD_MOTIVO", nullptr,
         {importe, caja, u("-219.999.999,78 €"), u("05/03/2026 23:59:00"), cifNif}},
        {"retiradas", componer<TInfRetiradas>(c, movimientos), "NombreUsuario", nullptr,
         {importe, caja, u("-219.999.999,78 €"), u("05/03/2026 23:59:00")}},
        {"cierres_caja", componer<TInfCierresCaja>(c, [&](auto& i) { i.CargarDatos(uno, desde(), dia()); }),
         "NombreUsuario", nullptr, {importe, caja, u("-54.999.999,89 €"), u("05/03/2026"), cifNif}},
        {"dotaciones_turno", componer<TInfDotaciones>(c, movimientosTurno), "COD_MOTIVO", nullptr,
         {porTurno, turno, caja}},
        {"retiradas_turno", componer<TInfRetiradas>(c, movimientosTurno), "COD_MOTIVO", nullptr,
         {porTurno, turno, caja}},
        {"ventas_caja", componer<TInfVentasCaja>(c, ventas('C')), "NombreArticulo", nullptr, lineasVentas},
        {"ventas_caja_turno", componer<TInfVentasCaja>(c, [&](TInfVentasCaja& i) {
             i.CargarDatos('C', false, serie, false, uno, desde(), dia(), true, uno, turno);
         }),
         "NombreArticulo", nullptr, lineasVentas + QStringList{porTurno, turno}},
        {"ventas_vendedor", componer<TInfVentasCaja>(c, ventas('V')), "NombreArticulo", nullptr, lineasVentas},
        {"articulos_vendidos", componer<TInfVentaArticulos>(c, vendidos), "NombreUsuario", nullptr,
         {importe, devuelto, unidades, neto, numero, u("05/03/26 23:59"), u("Total cobrado : 100.000.000,87 €")}},
        {"articulos_vendidos_fecha", componer<TInfVentaArticulosFecha>(c, vendidos), "Articulo", nullptr,
         {importe, devuelto, unidades, numero, u("05/03/26 23:59"), u("Total cobrado : 100.000.000,87 €")}},
        {"articulos",
         componer<TInfArticulos>(c, [&](auto& i) { i.CargarDatos(uno, uno, 'C', familia(), grupo(), false, true); }),
         "NOMBRE", "TotalArticulos", {u("9.999.999,99 €"), codigo, cifNif}},
        {"stock", componer<TInfStock>(c, [&](auto& i) { i.CargarDatos(uno, 'T', familia(), grupo(), uno, uno); }),
         "NombreArticulo", nullptr, existencias + QStringList{codigo, u("9999999999,99"), cifNif}},
        {"relacion_viajeros",
         componer<TInfRelacionViajeros>(c, [&](auto& i) {
             i.CargarDatos(1, largo("PV_ESTABLECIMIENTO", "NOMBRE"), QStringLiteral("HOTEL"), kDia);
         }),
         "Apellido1", "QRLBLTitulo", viajero + QStringList{u("31/12/2024"), u("28/11/1988"), u("05 DE MARZO DE 2026")},
         true},
        {"entrada_viajeros",
         componer<TinfEntradaViajeros>(c,
                                       [&](auto& i) {
                                           i.Hoy = kDia;
                                           i.CargarDatos(1, 1);
                                       }),
         "lblNombre", "lblLugarFecha", viajero + QStringList{nif, u("20241231"), u("19881128"), u("20260305")}},
        {"albaranes", componer<TInfAlbaranes>(c, [&](auto& i) {
             i.CargarDatos(uno, uno, largo("PV_ALMACEN", "NOMBRE"), largo("PV_PROVEEDORES", "RazonSocial"), 0, kDia,
                           kDia.addDays(-1));
         }),
         "ProveedorCalculado"},
        {"pedido", componer<TInfPedidoProveedores>(c, [&](auto& i) { i.CargarPedido(uno); }), "NombreArticulo", nullptr,
         {referencia, nif, cifProveedor}},
        {"pedidos_valorados", componer<TInfPedidoProveedores>(c, [&](auto& i) {
             i.CargarDatos(QStringLiteral("-1"), 'P', 1, 1, desde(), dia(), false, false, true, true, 1);
         }),
         "TotalLinea", nullptr, {importe, u("Precio : 109.999.999,89 €"), referencia, nif, cifProveedor}},
        {"factura_a4", componer<TInfFactura_A4>(m, [](auto& i) { i.CargarDatos(1, 1); }), "NombreArticulo", nullptr,
         {largo("PV_ESTABLECIMIENTO", "NOMBRE"), nif, documento,
          largo("PV_FACTURAS", "SERIE"), numero, u("05/03/26 23:59"), largo("PV_ARTICULOS", "NOMBRE").left(35), neto,
          u("-100.000,0"), u("100.000.000,89 €"), cambio},
         true},
        {"factura_a4_devuelta", componer<TInfFactura_A4>(m, [](auto& i) { i.CargarDatos(2, 1); }), "NombreArticulo",
         nullptr,
         {numero.left(9) + u("8"), u("-107.438.016,40 €"), u("-107438016,4 €"), u("-22561983,47 €"),
          u("-129.999.999,87 €")},
         true},
        {"ticket", componer<TfrmTicket>(m, ticket(76)), "NombreArt", nullptr, lineasTicket},
        {"ticket_58", componer<TfrmTicket>(m, ticket(58)), "NombreArt", nullptr, lineasTicket},
        // A 40 mm roll (a text format's 40 columns taken as millimetres) cannot hold a
        // line of the largest quantity and prices at the smallest size: its heading can.
        {"ticket_40", componer<TfrmTicket>(m, ticket(40)), "lblIdentificador", nullptr,
         {u("2605030800 000001"), u("05/03/2026 08:00")}, false,
         {u("lblIdentificador"), u("lblFecha"), u("lblCaja"), u("lblEstado")}},
        {"cuenta_58", componer<TfrmTicket>(m, ticket(58, true)), "NombreArt", nullptr,
         {u("Cuenta nº 9999999999"), u("-9999999,99"), u("100.000.000,87 €"), u("05/03/2026 08:00")}},
        {"alerta_stock", componer<TfrmInfAlertaStocks>(m, [](auto& i) { i.CargarDatos({1}, 1); }), "NOMBRE", nullptr,
         existencias},
        {"cierre_lote",
         componer<TInformeCierreCaja>(m, [&](auto& i) { i.CargarDatos(uno, uno, uno, TextoResumenFacturas(cuentas)); }),
         "UsrCierre", nullptr, {importe, u("05/03/2026 23:59"), u(" Cobrados         : 9999999")}},
        {"consulta_lote", componer<TInformeConsCierreCaja>(m, [&](auto& i) {
             i.CargarDatos(uno, uno, uno, TextoResumenFacturas(cuentas), cifras);
         }),
         "UsrApertura", nullptr, {importe, u("05/03/2026 08:00"), u(" Anulados         : 9999999")}},
    };
    for (const auto& informe : informes) {
        SCOPED_TRACE(informe.nombre);
        const auto [forma, paginas] = informe.componer();
        ASSERT_GT(paginas.pageCount(), 0);
        bool conFilas = false;
        QStringList impresos;  // every text, without its blanks and line breaks
        for (int i = 0; i < paginas.pageCount(); ++i) {
            Page p = paginas.page(i);
            if (!informe.solo.isEmpty())
                std::erase_if(p.elements, [&](const auto& e) { return !informe.solo.contains(e.item); });
            EXPECT_EQ(soporte::textosSolapados(p), QStringList{}) << "página " << i + 1;
            // Only the stored texts are too long for their boxes: no caption, no figure is cut.
            QStringList cortados;
            for (const plataforma::informes::Element& e : p.elements)
                if (e.kind == plataforma::informes::Element::Kind::Text) {
                    impresos << seguido(e.text);
                    if (e.text.contains(QChar(0x2026)) &&
                        (informe.nadaCortado || (!e.text.contains(u("Ñ")) && !e.text.contains(QLatin1Char('W')))))
                        cortados << e.item + QStringLiteral(": ") + e.text;
                }
            EXPECT_EQ(cortados, QStringList{}) << "página " << i + 1;
            for (const auto* e : p.all(u(informe.elemento))) conFilas = conFilas || !e->text.trimmed().isEmpty();
        }
        EXPECT_TRUE(conFilas) << informe.elemento;
        for (const QString& entero : informe.enteros)
            EXPECT_TRUE(std::any_of(impresos.begin(), impresos.end(),
                                    [&](const QString& t) { return t.contains(seguido(entero)); }))
                << entero.toStdString();
        if (informe.cifraAlFinal) {
            const QString texto = soporte::textoDe(paginas, u(informe.cifraAlFinal));
            EXPECT_TRUE(!texto.isEmpty() && texto.back().isDigit()) << texto.toStdString();
        }
        int hojas = 0;
        soporte::pdf(paginas, QStringLiteral("largos_%1.pdf").arg(u(informe.nombre)), &hojas);
    }
}

MVLT_EN_AMBOS_MOTORES(TextosLargos);

}  // namespace

// Texts in the tests' failures as they read.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE
