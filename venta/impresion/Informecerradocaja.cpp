/*
 * Lays out the batch report on a 76 mm roll, for a closed batch or for a query, and shows it in
 * preview. InformeLoteCaja::Cargar fills DatosInformeCierre from the ids, the cash count from
 * LeerArqueoImpreso, the users' names and the desk's printer. ComponerInformeCierre builds a page
 * header of ids and a title band with opening and closing data, the ticket summary and the totals.
 * A closed batch's totals come from CalcularTotalesCierre in whole cents, and a query's from the
 * caller's CifrasConsulta.
 */
#include "venta/impresion/Informecerradocaja.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Preview.h"
#include "plataforma/informes/Report.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <algorithm>
#include <cmath>

using namespace plataforma::informes;

TInformeCierreCaja* InformeCierreCaja = nullptr;

namespace {

constexpr double kAncho = 66;     // the 76 mm roll less 5 mm at each side
constexpr double kLinea = 5;      // mm of a line of the title band
constexpr double kRotulo = 34;    // width of the totals' labels; their amounts fill the rest
constexpr double kUsuario = 27;   // where the user's name starts after "Apertura  >>"
const QString kImporte = QStringLiteral("#,##0.00 €");
const QString kFecha = QStringLiteral("aaaa ,dd/mm/yyyy hh:mm");

// Rounds to the nearest cent: 19.99 * 100 may come out as 1998.9999…, which llround makes 1999
// where a plain cast would give 1998.
qint64 centimos(double euros) { return std::llround(euros * 100); }

// The amounts and dates as values, which print through their masks; none: nothing.
QVariant importe(std::optional<double> euros) { return euros ? QVariant(*euros) : QVariant(); }
QVariant fecha(const QDateTime& f) { return f.isValid() ? QVariant(f) : QVariant(); }

QString usuario(plataforma::bd::Connection& c, const QString& id) {
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    if (!ok) return {};
    return c.scalar(QStringLiteral("SELECT USUARIO FROM PV_USUARIOS WHERE ID_USUARIO = :id"), {{QStringLiteral("id"), n}})
        .toString();
}

// Trims first, so " 3 " gives 3; an empty or non-numeric text gives none.
std::optional<int> entero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void cabeza(Report& r, const DatosInformeCierre& d) {
    Band& b = r.pageHeader();
    b.name = QStringLiteral("CabezaPagina");
    b.font.points = 9;
    b.label(QStringLiteral("lblTitulo"), {0, 0, kAncho, 7},
            d.Consulta ? QStringLiteral("Consulta Lote") : QStringLiteral("Lote Cerrado"))
        .bold()
        .points(13)
        .align(Align::Center);
    b.shape(QStringLiteral("rayaTitulo"), {0, 7.5, kAncho, 0}, Shape::HorizontalLine);
    // Three id pairs in 22 mm slots: each value fills what its label leaves, e.g. Caja's 10.5 mm
    // label puts its value at x 32.5, 11.5 mm wide.
    const struct {
        const char *rotulo, *nombre;
        const QString& valor;
        double x, rotuloAncho;
    } ids[] = {{"Est:", "Establecimiento", d.Establecimiento, 0, 8},
               {"Caja:", "Caja", d.Caja, 22, 10.5},
               {"Lote:", "Lote", d.Lote, 44, 10.5}};
    for (const auto& i : ids) {
        b.label(QStringLiteral("lblEti") + QLatin1String(i.nombre), {i.x, 9, i.rotuloAncho, kLinea},
                QLatin1String(i.rotulo))
            .bold();
        b.figure(QStringLiteral("lbl") + QLatin1String(i.nombre), {i.x + i.rotuloAncho, 9, 22 - i.rotuloAncho, kLinea},
                 figures(i.valor));
    }
    b.height = 15;
}

// A label and its value (an amount, or a text) on one line of the title band; the value at the right.
void fila(Band& b, const QString& nombre, double y, const QString& rotulo, const QVariant& valor, bool negrita = false) {
    b.label(QStringLiteral("lblEti") + nombre, {0, y, kRotulo, kLinea}, rotulo).bold(negrita);
    // The value takes the 32 mm after the 34 mm label, right-aligned; a number prints through the
    // amount mask.
    b.figure(QStringLiteral("lbl") + nombre, {kRotulo, y, kAncho - kRotulo, kLinea}, valor, kImporte)
        .bold(negrita)
        .align(Align::Right);
}

void usuarioYFecha(Band& b, const QString& nombre, double y, const QString& rotulo, const QString& usuario,
                   const std::optional<QVariant>& fechaValor) {
    b.label(QStringLiteral("lblEti") + nombre, {0, y, kUsuario, kLinea}, rotulo).bold().italic();
    b.label(QStringLiteral("Usr") + nombre, {kUsuario, y, kAncho - kUsuario, kLinea}, usuario);
    // The date, when given, goes on the next line across the full width.
    if (fechaValor) b.figure(QStringLiteral("Fecha_") + nombre, {0, y + kLinea, kAncho, kLinea}, *fechaValor, kFecha);
}

void titulo(Report& r, const DatosInformeCierre& d) {
    Band& b = r.titleBand();
    b.name = QStringLiteral("Titulo");
    b.font.points = 9;
    const std::optional<ArqueoImpreso>& a = d.Arqueo;
    // One amount of the cash count, or none when no count was found, which prints blank.
    const auto columna = [&](double ArqueoImpreso::*c) { return a ? std::optional<double>((*a).*c) : std::nullopt; };
    const QString guiones = QStringLiteral("--");

    // The opening date line is always laid out; with no count it gets an empty value and prints
    // blank.
    usuarioYFecha(b, QStringLiteral("Apertura"), 0, QStringLiteral("Apertura  >>"), d.UsrApertura,
                  a ? fecha(a->FechaApertura) : QVariant());
    fila(b, QStringLiteral("CajaInicio"), 2 * kLinea, QStringLiteral("En caja :"), importe(columna(&ArqueoImpreso::CajaInicio)));
    // Opening at 0, its date at 5, "En caja" at 10 to 15; the closing block starts 2 mm lower, at
    // 17.
    double y = 3 * kLinea + 2;
    if (d.Consulta) {
        // A query has no closing yet: dashes stand for the user and the amounts, and no date line
        // is laid out.
        usuarioYFecha(b, QStringLiteral("Cierre"), y, QStringLiteral("Cierre   >>"), guiones, std::nullopt);
        fila(b, QStringLiteral("CajaFin"), y + 2 * kLinea, QStringLiteral("En caja :"), guiones);
        fila(b, QStringLiteral("ImporteRetirado"), y + 3 * kLinea, QStringLiteral("Retirado:"), guiones);
        // Only the "Retirado:" label is bold, not its amount.
        b.item(QStringLiteral("lblEtiImporteRetirado")).bold();
    } else {
        usuarioYFecha(b, QStringLiteral("Cierre"), y, QStringLiteral("Cierre   >>"), d.UsrCierre,
                      a ? fecha(a->FechaCierre) : QVariant());
        fila(b, QStringLiteral("CajaFin"), y + 2 * kLinea, QStringLiteral("En caja :"), importe(columna(&ArqueoImpreso::CajaFin)));
        fila(b, QStringLiteral("ImporteRetirado"), y + 3 * kLinea, QStringLiteral("Retirado:"),
             importe(columna(&ArqueoImpreso::ImporteRetirado)));
        b.item(QStringLiteral("lblEtiImporteRetirado")).bold();
    }
    // After the closing block's four lines, 17 + 20 + 3 = 40 mm is the summary's top.
    y += 4 * kLinea + 3;

    // The ticket summary: its padded labels line up in a fixed-pitch font small
    // enough for the longest line to fit the box, which widens, both ways, for
    // counts of many digits (as far as the roll lets it: beyond that its counts
    // print smaller).
    Font mono;
    mono.family = QStringLiteral("Courier New");
    mono.points = 6;
    // The box starts at px(113) and grows to the widest summary line plus 0.5 mm, but never past
    // the 66 mm width.
    double ancho = px(113);
    for (const QString& linea : d.InfoFacturas.split(QLatin1Char('\n')))
        ancho = std::max(ancho, textWidth(mapped(mono), linea) + 0.5);
    ancho = std::min(ancho, kAncho);
    // Centred: a 50 mm box would start at (66 − 50) / 2 = 8 mm.
    const QRectF resumen = QRectF(0, 0, ancho, px(201)).translated((kAncho - ancho) / 2, y);
    b.figure(QStringLiteral("lblInfoFacturas"), resumen, figures(d.InfoFacturas)).setFont(mono).align(Align::Right);
    // Totals start 2 mm below the summary box, with their rule 1 mm above them.
    y = resumen.bottom() + 2;
    b.shape(QStringLiteral("rayaTotales"), {0, y - 1, kAncho, 0}, Shape::HorizontalLine);

    struct Total {
        const char *nombre, *rotulo;
        QVariant valor;
        bool negrita;
    };
    std::vector<Total> totales;
    // A query prints the caller's figures as given, and a closed batch the computed ones; the two
    // lists place Créditos after and before Total Ventas respectively.
    if (d.Consulta) {
        // The caller's amounts, printed as they come.
        const CifrasConsulta& k = d.Cifras;
        totales = {{"Metalico", "Total Metálico :", figures(k.efectivo), false},
                   {"Tarjetas", "Total Tarjetas :", figures(k.tarjetas), false},
                   {"Vales", "Total Vales :", figures(k.vales), false},
                   {"Creditos", "Total Creditos :", figures(k.creditosConcedidos), false},
                   {"TotalVentas", "Total Ventas :", figures(k.totalVentas), true},
                   {"TotalInvitaciones", "Total Invitaciones :", figures(k.invitaciones), false},
                   {"TotalAutocons", "Total Autocons :", figures(k.autoconsumo), false},
                   {"TotalImpagados", "Total Impagados :", figures(k.impagados), false},
                   {"Dotacion", "Dotación Adicional :", figures(k.dotacionAdicional), false},
                   {"Retirada", "Retirada Adicional :", figures(k.retiradaAdicional), false}};
    } else {
        // Without a cash count t is empty and every computed total prints blank.
        const std::optional<TotalesCierre> t = a ? std::optional(CalcularTotalesCierre(*a)) : std::nullopt;
        const auto de = [&](qint64 TotalesCierre::*c) {
            // Cents back to euros for printing: 123456 gives 1234.56.
            return t ? QVariant(static_cast<double>((*t).*c) / 100) : QVariant();
        };
        totales = {{"Metalico", "Total Metálico :", de(&TotalesCierre::Metalico), false},
                   {"Tarjetas", "Total Tarjetas :", de(&TotalesCierre::Tarjetas), false},
                   {"Vales", "Total Vales :", de(&TotalesCierre::Vales), false},
                   {"TotalVentas", "Total Ventas :", de(&TotalesCierre::Ventas), true},
                   {"Creditos", "Total Créditos :", de(&TotalesCierre::Creditos), false},
                   {"TotalInvitaciones", "Total Invitaciones :", de(&TotalesCierre::Invitaciones), false},
                   {"TotalAutocons", "Total Autocons :", de(&TotalesCierre::Autoconsumo), false},
                   {"TotalImpagados", "Total Impagados :", de(&TotalesCierre::Impagados), false},
                   {"Dotacion", "Dotación Adicional :", importe(columna(&ArqueoImpreso::DotAdicional)), false},
                   {"Retirada", "Retirada Adicional :", importe(columna(&ArqueoImpreso::RetAdicional)), false}};
    }
    for (const Total& t : totales) {
        fila(b, QLatin1String(t.nombre), y, QString::fromUtf8(t.rotulo), t.valor, t.negrita);
        y += kLinea;
    }
    // With ten totals the band ends at their start + 50 + 2 mm.
    b.height = y + 2;
}

}  // namespace

// Each addend is rounded to cents on its own and summed as integers. Cash and card add the
// previous-batch (Ant) amounts and the credits collected by that means. Vouchers and unpaid add
// only their Ant amounts.
TotalesCierre CalcularTotalesCierre(const ArqueoImpreso& a) {
    TotalesCierre t;
    t.Metalico = centimos(a.Metalico) + centimos(a.MetalicoAnt) + centimos(a.CreditosCobradosEfectivo);
    t.Tarjetas = centimos(a.Tarjeta) + centimos(a.TarjetaAnt) + centimos(a.CreditosCobradosTarjeta);
    t.Vales = centimos(a.ValeCobrado) + centimos(a.ValeCobradoAnt);
    t.Ventas = centimos(a.TotalVentasLoteActual);
    t.Creditos = centimos(a.ACredito);
    t.Invitaciones = centimos(a.Invitaciones);
    t.Autoconsumo = centimos(a.Autoconsumo);
    t.Impagados = centimos(a.Impagados) + centimos(a.ImpagadosAnt);
    return t;
}

PageModel ComponerInformeCierre(const DatosInformeCierre& d) {
    Report r;
    r.title = (d.Consulta ? QStringLiteral("Consulta lote ") : QStringLiteral("Cierre lote ")) + d.Lote;
    // A 76 × 431.8 mm roll with 5 mm margins all round, leaving the 66 mm of kAncho.
    r.page = PageSetup::roll(76, 431.8).margins(5, 5, 5, 5);
    // No row source is set; all content sits in the page header and title band.
    r.printIfEmpty = true;
    cabeza(r, d);
    titulo(r, d);
    return r.layout();
}

void InformeLoteCaja::Cargar(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                             const QString& infoFacturas) {
    plataforma::bd::Connection& c = modDatos_.ADOConexion;
    DatosInformeCierre d;
    d.Establecimiento = idEstablecimiento;
    d.Caja = idCaja;
    d.Lote = lote;
    d.InfoFacturas = infoFacturas;
    const std::optional<int> est = entero(idEstablecimiento), caja = entero(idCaja), numero = entero(lote);
    // The count is read only when all three ids are numbers; otherwise Arqueo stays empty and
    // every amount and date prints blank.
    if (est && caja && numero) d.Arqueo = LeerArqueoImpreso(c, *est, *caja, *numero);
    if (d.Arqueo) {
        d.UsrApertura = usuario(c, d.Arqueo->UsuarioApertura);
        d.UsrCierre = usuario(c, d.Arqueo->UsuarioCierre);
    }
    // Datos is replaced whole, so nothing from an earlier load survives.
    Datos = std::move(d);
    // A non-numeric desk id gives an empty printer name.
    Impresora = PrinterTarget{caja ? modDatos_.ImpresoraCaja(QString::number(*caja)) : QString()};
}

PageModel InformeLoteCaja::Componer() const { return ComponerInformeCierre(Datos); }

void TInformeCierreCaja::CargarDatos(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                     const QString& infoFacturas) {
    Cargar(idEstablecimiento, idCaja, lote, infoFacturas);
}

void TInformeCierreCaja::MostrarPrevisualizacion() const { showPreview(Componer(), Impresora); }

void MostrarInformeCierre(TModDatos& modDatos, const QString& idEstablecimiento, const QString& idCaja,
                          const QString& lote, const QString& infoFacturas) {
    // Loads, then previews on the printer that Cargar chose.
    conFormularioCreado(
        InformeCierreCaja, [&modDatos] { return new TInformeCierreCaja(modDatos); },
        [&](TInformeCierreCaja& informe) {
            informe.CargarDatos(idEstablecimiento, idCaja, lote, infoFacturas);
            informe.MostrarPrevisualizacion();
        });
}
