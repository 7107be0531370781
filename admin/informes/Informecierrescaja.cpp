#include "admin/informes/Informecierrescaja.h"

#include "admin/informes/Lanzadorinforme.h"
#include "admin/informes/Piezasinformes.h"
#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Report.h"
#include "plataforma/ui/Imagenes.h"
#include "shared/datos/Czulsql.h"

#include <functional>

using namespace plataforma::informes;

TInfCierresCaja* InfCierresCaja = nullptr;

namespace {

// A column of the list: its caption, what it prints (a field, or the sum of
// fields), whether the totals sum it, its width. In the narrow face at 7 points,
// with 0.6 mm at each side, an amount's column holds "9.999.999,99 €" and, at 6.5
// points, "-9.999.999,99 €"; a column with a total holds, in bold at 6.5 points,
// a period's sum past -100.000.000 €, "-109.999.999,89 €" (a figure prints
// smaller to fit, Report.h). The user's name wraps in the rest of the width.
struct Columna {
    const char* nombre;
    const char* titulo;
    std::vector<const char*> campos;  // summed; empty for Nº, Fecha and Usuario
    bool total;
    double ancho;
};

constexpr double kImporte = 17.7, kTotal = 22.3;

const std::vector<Columna>& columnas() {
    static const std::vector<Columna> c{
        {"Id_Lote", "Nº ", {}, false, 9},
        {"Fecha_Cierre", "Fecha", {}, false, 14.5},
        {"Caja_Inicio", "Inicio Caja", {"Caja_Inicio"}, false, kImporte},
        {"Ventas", "Ventas", {"Ventas_Lote_Actual"}, true, kTotal},
        {"Devoluciones", "Devoluciones", {"Devoluciones_Lote_Actual"}, false, kImporte},
        {"Total_Ventas", "Total Ventas", {"Total_Ventas_Lote_Actual"}, true, kTotal},
        {"Metalico", "Metálico", {"Metalico", "Metalico_Ant"}, true, kTotal},
        {"Otros", "Otros",
         {"Tarjeta", "Tarjeta_Ant", "Vale_Cobrado", "Vale_Cobrado_Ant", "A_Credito", "A_Credito_Ant"}, false, kImporte},
        {"Retiradas", "Retiradas", {"Importe_Retirado_Abrir", "Ret_Adicional"}, false, kImporte},
        {"Dotaciones", "Dotaciones", {"Importe_Insertado_Abrir", "Dot_Adicional"}, false, kImporte},
        {"Caja_Fin", "Caja Fin", {"Caja_Fin"}, false, kImporte},
        // The cash counted: what was left in the drawer and what was taken out at the closing.
        {"Recuento", "Recuento", {"Caja_Fin", "Importe_Retirado"}, false, kImporte},
        {"Descuadre", "Descuadre", {"Descuadre"}, true, kTotal},
        {"Importe_Retirado", "Ret. cierre", {"Importe_Retirado"}, true, kTotal},
        {"NombreUsuario", "Usuario", {}, false, 0},  // the rest of the width
    };
    return c;
}

// The face of the columns: narrow, so that twelve amounts and a name share the page.
const QString kLetraColumnas = QStringLiteral("Arial Narrow");

QString u(const char* texto) { return QString::fromUtf8(texto); }

std::function<QVariant(const RowSource&)> suma(const std::vector<const char*>& campos) {
    return [campos](const RowSource& fila) {
        double total = 0;
        for (const char* c : campos) total += Numero(fila, u(c));
        return QVariant(total);
    };
}

}  // namespace

TInfCierresCaja::TInfCierresCaja(plataforma::bd::Connection& conexion) : qryPrincipal(&conexion), tblUsuarios(&conexion) {
    tblUsuarios.setTableName(QStringLiteral("PV_USUARIOS"));
    qryPrincipal.addLookupField(QStringLiteral("NombreUsuario"), QStringLiteral("Usuario_Cierre"), &tblUsuarios,
                                QStringLiteral("ID_USUARIO"), QStringLiteral("NOMBRE"));
}

bool TInfCierresCaja::CargarDatos(const QString& idCaja, const QDateTime& desde, const QDateTime& hasta) {
    tblUsuarios.open();
    const RangoDias rango = RangoDeDias(desde.date(), hasta.date());
    plataforma::bd::Params p{{QStringLiteral("caja"), IdDeTexto(idCaja, QStringLiteral("La caja"))}};
    for (const auto& r : rango.Parametros()) p.push_back(r);
    AbrirConsulta(qryPrincipal,
                  QStringLiteral(" SELECT * FROM PV_ARQUEO WHERE ID_CAJA = :caja") +
                      QStringLiteral(" AND Fecha_cierre >= :diaDesde") + QStringLiteral(" AND") +
                      QStringLiteral(" Fecha_cierre < :diaHasta") + QStringLiteral(" AND Contabilizado = ") +
                      BD->BooleanoSQL(true) + QStringLiteral(" ORDER BY Fecha_Cierre, Id_Lote"),
                  p);
    // The page header shows the establishment the listed desk's batches were closed in.
    qryPrincipal.first();
    Establecimiento = qryPrincipal.eof()
                          ? EstablecimientoInforme{}
                          : LeerEstablecimientoInforme(
                                *qryPrincipal.connection(),
                                qryPrincipal.fieldByName(QStringLiteral("Id_Establecimiento"))->asInteger());
    return qryPrincipal.recordCount() != 0;
}

PageModel TInfCierresCaja::Componer() {
    DatasetSource filas(qryPrincipal);
    Report r;
    PaginaComun(r, true);
    r.title = QStringLiteral("Listado de Cierres de Caja");
    r.setSource(&filas);
    const double ancho = r.page.contentWidth();

    // The page header: the logo, the establishment, the date and page at the right.
    Band& cab = r.pageHeader();
    cab.name = QStringLiteral("CabezaPagina");
    cab.font.points = 9;
    Item& logo = cab.image(QStringLiteral("imgLogo"), {0, 0, 45, 24});
    logo.imageBytes = Establecimiento.Logotipo;
    logo.keepAspect = true;
    logo.enabled = !plataforma::ui::decodeImage(Establecimiento.Logotipo).isNull();
    const double x = ancho - 50 - 110;
    const EstablecimientoInforme& e = Establecimiento;
    cab.label(QStringLiteral("lblNombre"), {x, 0, 110, 5.5}, e.NombreEstab).bold().points(11).align(Align::Right);
    cab.figure(QStringLiteral("lblCif"), {x, 6, 110, 4.6}, figures(QStringLiteral("CIF : ") + e.Nif)).align(Align::Right);
    cab.label(QStringLiteral("lblDireccion"), {x, 10.6, 110, 4.6}, e.Direccion).align(Align::Right);
    cab.label(QStringLiteral("lblPoblacion"), {x, 15.2, 110, 4.6},
              e.CPostal + QStringLiteral("    ") + e.Poblacion + QStringLiteral("  -  ") + e.Provincia)
        .align(Align::Right);
    cab.printDate(QStringLiteral("lblFechaImpresion"), {ancho - 45, 0, 45, 5}).align(Align::Right);
    cab.pageNumber(QStringLiteral("lblPagina"), {ancho - 45, 5, 45, 5}, QStringLiteral("'Pág. '0")).align(Align::Right);
    cab.label(QStringLiteral("lblTitulo"), {0, 25, ancho, 7}, QStringLiteral("Listado de Cierres de Caja"))
        .bold()
        .points(14)
        .align(Align::Center);
    cab.label(QStringLiteral("lblCaja"), {0, 33, 12, 5.5}, QStringLiteral("Caja:")).bold().points(10);
    cab.field(QStringLiteral("Id_Caja"), {12, 33, 30, 5.5}, QStringLiteral("Id_Caja")).bold().points(10);
    cab.height = 40;

    Band& columna = r.columnHeader();
    columna.name = QStringLiteral("CabezaColumnas");
    columna.height = 7;
    columna.font.family = kLetraColumnas;
    columna.font.bold = true;
    columna.font.points = 7;
    Band& d = r.detail();
    d.name = QStringLiteral("Detalle");
    d.height = 5;
    d.font.family = kLetraColumnas;
    d.font.points = 7;
    // Grey, white, grey...: the row's count says which.
    d.beforePrint = [](BandPrint& b) { b.background = b.count % 2 == 0 ? QColor(0xCC, 0xCC, 0xCC) : QColor(); };
    Band& s = r.summary();
    s.name = QStringLiteral("Totales");
    s.height = 8;
    s.font.family = kLetraColumnas;
    s.font.points = 7;
    s.font.bold = true;
    s.shape(QStringLiteral("rayaTotales"), {0, 0.8, ancho, 0}, Shape::HorizontalLine);
    s.label(QStringLiteral("lblTotales"), {0, 2, 29, 5}, QStringLiteral("Totales")).points(9);

    double xc = 0;
    for (const Columna& c : columnas()) {
        const double w = c.ancho > 0 ? c.ancho : ancho - xc;
        const QString nombre = u(c.nombre);
        const QRectF celda(xc + 0.6, 0.6, w - 1.2, 4.2);
        columna.label(QStringLiteral("lbl") + nombre, {xc, 1, w, 5}, u(c.titulo)).align(Align::Center);
        if (c.campos.empty()) {
            const bool fecha = nombre == QLatin1String("Fecha_Cierre");
            Item& i = d.field(nombre, celda, nombre, fecha ? QStringLiteral("dd/mm/yyyy") : QString())
                          .align(nombre == QLatin1String("Id_Lote") ? Align::Right : Align::Center);
            if (nombre == QLatin1String("NombreUsuario")) i.wrap();
        } else {
            d.expression(nombre, celda, suma(c.campos), kMascaraImporte).align(Align::Right);
            if (c.total) {
                Item& t = s.sum(QStringLiteral("Total") + nombre, {xc + 0.6, 2, w - 1.2, 5}, QString(), kMascaraImporte);
                t.expression = suma(c.campos);
                t.align(Align::Right);
            }
        }
        xc += w;
    }
    columna.shape(QStringLiteral("rayaColumnas"), {0, 6.5, ancho, 0}, Shape::HorizontalLine);
    return r.layout();
}
