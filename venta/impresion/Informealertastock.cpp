/*
 * Builds and previews the A4 low-stock list. CargarDatos reads the rows and the desk's printer
 * into the form's fields. Componer turns Filas into a row source and a report with a heading band
 * and one detail line per row, so it must follow CargarDatos. MostrarAlertaStocks opens the form,
 * loads it and shows the preview.
 */
#include "venta/impresion/Informealertastock.h"

#include "plataforma/informes/Preview.h"
#include "plataforma/informes/Report.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

using namespace plataforma::informes;

TfrmInfAlertaStocks* frmInfAlertaStocks = nullptr;

namespace {

// 200 mm is the printable width: the A4 sheet's 210 mm less the 5 mm left and right margins set
// below.
constexpr double kAncho = 200;  // A4 less 5 mm at each side

// The stock's columns a millimetre apart: each figure keeps to its own, however wide
// (a stock counts the article's units, up to -9999999999,99).
struct Columna {
    const char *nombre, *titulo;
    double x, ancho;
    Align alineacion;
};
// Each column's x plus width leaves a 1 mm gap before the next: 0+15=15 before 18, 18+110=128
// before 130, 130+22=152 before 153, 153+22=175 before 176, and 176+22=198 stays inside 200.
constexpr Columna kColumnas[] = {{"ID_ALMACEN", "Alm.", 0, 15, Align::Center},
                                 {"NOMBRE", "Artículo", 18, 110, Align::Left},
                                 {"STOCK", "Actual", 130, 22, Align::Center},
                                 {"STOCK_MIN", "Mín.", 153, 22, Align::Center},
                                 {"STOCK_MAX", "Máx.", 176, 22, Align::Center}};

}  // namespace

PageModel ComponerAlertaStocks(const std::vector<FilaAlertaStock>& filas) {
    // These source column names must match the field names the detail band binds below, which come
    // from kColumnas.
    VectorSource rows({"ID_ALMACEN", "NOMBRE", "STOCK", "STOCK_MIN", "STOCK_MAX"}, {});
    for (const FilaAlertaStock& f : filas) rows.append({f.IdAlmacen, f.Nombre, f.Stock, f.StockMin, f.StockMax});
    Report r;
    r.title = QStringLiteral("Artículos con escasa reserva");
    r.page = PageSetup::a4().margins(5, 6, 5, 5);
    // An empty Filas still prints the heading band.
    r.printIfEmpty = true;
    r.setSource(&rows);
    Band& t = r.titleBand();
    t.name = QStringLiteral("Titulo");
    t.font = Font::pixels(13);
    t.label(QStringLiteral("lblTitulo"), {0, 0, kAncho, 8}, QStringLiteral("Artículos con escasa reserva"))
        .bold()
        .points(14)
        .align(Align::Center);
    // The "Stock" heading spans the three stock columns, 130 to 199 mm, with its rule 2 mm in from
    // each end (132 to 197).
    t.label(QStringLiteral("lblStock"), {kColumnas[2].x, 11, 69, 5}, QStringLiteral("        Stock        "))
        .bold()
        .align(Align::Center);
    t.shape(QStringLiteral("rayaStock"), {kColumnas[2].x + 2, 16, 65, 0}, Shape::HorizontalLine);
    for (const Columna& c : kColumnas)
        t.label(QStringLiteral("lbl") + QLatin1String(c.nombre), {c.x, 17, c.ancho, 5}, QString::fromUtf8(c.titulo))
            .bold()
            .align(c.alineacion);
    t.shape(QStringLiteral("rayaTitulos"), {0, 22.5, kAncho, 0}, Shape::HorizontalLine);
    t.height = 24;
    Band& d = r.detail();
    d.name = QStringLiteral("Detalle");
    d.font = Font::pixels(13);
    d.height = 5.5;
    for (const Columna& c : kColumnas) {
        Item& i = d.field(QLatin1String(c.nombre), {c.x, 0.5, c.ancho, 5}, QLatin1String(c.nombre)).align(c.alineacion);
        // Only the current stock figure is bold.
        if (QLatin1String(c.nombre) == QLatin1String("STOCK")) i.bold();
    }
    return r.layout();
}

TfrmInfAlertaStocks::TfrmInfAlertaStocks(TModDatos& modDatos) : modDatos_(modDatos) {}

void TfrmInfAlertaStocks::CargarDatos(const std::vector<int>& articulos, int idCaja) {
    Impresora = PrinterTarget{modDatos_.ImpresoraCaja(QString::number(idCaja))};
    Filas = LeerAlertaStock(modDatos_.ADOConexion, articulos);
}

PageModel TfrmInfAlertaStocks::Componer() const { return ComponerAlertaStocks(Filas); }

void TfrmInfAlertaStocks::MostrarPrevisualizacion() const { showPreview(Componer(), Impresora); }

void MostrarAlertaStocks(TModDatos& modDatos, const std::vector<int>& articulos, int idCaja) {
    conFormularioCreado(
        frmInfAlertaStocks, [&modDatos] { return new TfrmInfAlertaStocks(modDatos); },
        [&](TfrmInfAlertaStocks& alerta) {
            alerta.CargarDatos(articulos, idCaja);
            alerta.MostrarPrevisualizacion();
        });
}
