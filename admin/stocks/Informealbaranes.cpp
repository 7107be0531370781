/*
 * Builds the printed list of delivery notes in two steps. CargarDatos queries PV_ALBARANES with
 * the day range and optional state, supplier and warehouse filters, and fills Notas and the texts
 * shown in the page header. Componer reads only that stored state, so CargarDatos must run first.
 * It turns Notas into a VectorSource and lays out a report with a header, a group per IdAlbaran
 * with a line in its footer, and a two-row detail band. The connection is held by reference for
 * both steps.
 */
#include "admin/stocks/Informealbaranes.h"

#include "admin/informes/Cabecerainforme.h"
#include "admin/informes/Lanzadorinforme.h"
#include "admin/stocks/Albaranes.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/informes/Report.h"
#include "plataforma/texto/Texto.h"

using namespace plataforma::informes;
using plataforma::texto::formatDateTime;
using plataforma::texto::fromOleDate;

TInfAlbaranes* InfAlbaranes = nullptr;

namespace {

// The columns: title, x and width in mm.
struct Columna {
    // nombre builds item names such as "marco" + nombre, and x and ancho are in mm. Each column
    // starts where the last one ends (0+26 = 26, 26+32 = 58, …), and the last ends at 190.
    const char *nombre, *titulo;
    double x, ancho;
};
const Columna kAlbaran{"Albaran", " Albarán  nº  ", 0, 26};
const Columna kFecha{"Fecha", " Fecha ", 26, 32};
const Columna kEstado{"Estado", " Estado", 58, 38};
const Columna kAlmacen{"Almacen", " Almacén", 96, 40};
const Columna kProveedor{"Proveedor", " Proveedor", 136, 54};

// Null or missing values print empty. Otherwise the value is read as an OLE day number and
// formatted.
QString fechaDe(const QVariant& v, const char* formato) {
    return v.isValid() && !v.isNull() ? formatDateTime(QLatin1String(formato), fromOleDate(v.toDouble())) : QString();
}

}  // namespace

TInfAlbaranes::TInfAlbaranes(plataforma::bd::Connection& conexion) : conexion_(conexion) {}

void TInfAlbaranes::CargarDatos(const QString& proveedor, const QString& almacen, const QString& nombreAlmacen,
                                const QString& nombreProveedor, int estado, const QDate& hasta, const QDate& desde) {
    Info = TextoRango(desde, hasta, QStringLiteral("· Listado de albaranes del día  : "),
                      QStringLiteral("· Listado de albaranes del día  "));
    // The range supplies the first condition and its parameters; every later filter is appended
    // with " and ".
    const RangoDias rango = RangoDeDias(desde, hasta);
    QString sql = QStringLiteral(" SELECT A.IdAlbaran, A.Fecha, A.Estado, A.Fecha_Traspaso_Stock, M.NOMBRE, "
                                 "P.RazonSocial FROM (PV_ALBARANES A LEFT JOIN PV_ALMACEN M ON A.IdAlmacen = "
                                 "M.ID_ALMACEN) LEFT JOIN PV_PROVEEDORES P ON A.IdProveedor = P.IdProveedor where ") +
                  rango.Condicion(QStringLiteral("A.Fecha"));
    plataforma::bd::Params p = rango.Parametros();
    if (estado == 1 || estado == 2) {
        sql += QStringLiteral(" and A.Estado = :estado");
        p.push_back({QStringLiteral("estado"),
                     CodigoEstado(estado == 1 ? EstadoAlbaran::EnProceso : EstadoAlbaran::Traspasado)});
    }
    static const char* const estados[] = {"Todos", "En Proceso", "Traspasados a Stock"};
    Estado = QString::fromUtf8(estados[estado >= 0 && estado <= 2 ? estado : 0]);
    // A blank or all-space id means every supplier, both in the query and in the header text.
    if (!proveedor.trimmed().isEmpty()) {
        sql += QStringLiteral(" and A.IdProveedor = :proveedor");
        p.push_back({QStringLiteral("proveedor"), IdDeTexto(proveedor)});
    }
    Proveedores = proveedor.trimmed().isEmpty() ? QStringLiteral("Todos") : nombreProveedor;
    if (!almacen.trimmed().isEmpty()) {
        sql += QStringLiteral(" and A.IdAlmacen = :almacen");
        p.push_back({QStringLiteral("almacen"), IdDeTexto(almacen)});
    }
    Almacenes = almacen.trimmed().isEmpty() ? QStringLiteral("Todos") : nombreAlmacen;
    sql += QStringLiteral(" order by  A.Fecha desc, A.IdAlbaran desc");

    // Notas is cleared, so a second load replaces the previous one.
    Notas.clear();
    const auto filas = conexion_.select(sql, p);
    for (int r = 0; r < filas->rowCount(); ++r) {
        Nota n;
        n.albaran = filas->value(r, 0).toInt();
        n.fecha = fechaDe(filas->value(r, 1), "dd/mm/yy hh:nn");
        n.estado = TextoEstadoAlbaran(filas->value(r, 2).toString(), true);
        n.traspaso = fechaDe(filas->value(r, 3), "dd/mm/yy");
        n.almacen = filas->value(r, 4).toString();
        n.proveedor = filas->value(r, 5).toString();
        Notas.push_back(n);
    }
}

PageModel TInfAlbaranes::Componer() {
    // The establishment of the page header: the first one stored.
    const int establecimiento =
        conexion_.scalar(QStringLiteral("SELECT MIN(ID_ESTABLECIMIENTO) FROM PV_ESTABLECIMIENTO")).toInt();
    const EstablecimientoInforme est = LeerEstablecimientoInforme(conexion_, establecimiento);
    VectorSource filas({QStringLiteral("IdAlbaran"), QStringLiteral("Fecha"), QStringLiteral("EstadoCalculado"),
                        QStringLiteral("AlmacenCalculado"), QStringLiteral("ProveedorCalculado"),
                        QStringLiteral("lblTraspasado"), QStringLiteral("Fecha_Traspaso_Stock")},
                       {});
    // The caption "Fecha traspaso:" is set only when the note has a transfer date, so notes
    // without one leave both second-row fields blank.
    for (const Nota& n : Notas)
        filas.append({n.albaran, n.fecha, n.estado, n.almacen, n.proveedor,
                      n.traspaso.isEmpty() ? QString() : QStringLiteral("Fecha traspaso:"), n.traspaso});

    Report r;
    r.title = QStringLiteral("Listado de Albaranes");
    PaginaComun(r);
    r.lastPageFooter = false;
    r.setSource(&filas);
    const double ancho = r.page.contentWidth();

    Band& cab = CabeceraComun(r, est, QStringLiteral("Listado de Albaranes "), Info);
    // Neither the printing date nor page numbers.
    cab.item(QStringLiteral("lblFechaImpresion")).enabled = false;
    cab.item(QStringLiteral("lblPagina")).enabled = false;
    cab.item(QStringLiteral("lblInfo")).rect.setWidth(ancho);
    const double y = 48;
    // The three selection blocks split the content width evenly; with 190 mm each is about 63.3 mm
    // wide. Each value sits 5 mm below its title and is indented 3 mm.
    const double tercio = ancho / 3;
    const auto seleccion = [&](int i, const char* titulo, const char* nombre, const QString& valor) {
        cab.label(QStringLiteral("lblTitulo") + QLatin1String(nombre), {i * tercio, y, tercio - 2, 4.5},
                  QString::fromUtf8(titulo))
            .bold();
        cab.label(QStringLiteral("lbl") + QLatin1String(nombre), {i * tercio + 3, y + 5, tercio - 5, 4.5}, valor);
    };
    seleccion(0, "· Estado del Albarán", "Estado", Estado);
    seleccion(1, "· Proveedor", "Proveedores", Proveedores);
    seleccion(2, "· Almacén", "Almacenes", Almacenes);
    // The column frames start 12 mm below the selection titles and are 6 mm tall, so the header
    // ends 2 mm below them.
    const double yt = y + 12;
    for (const Columna* c : {&kAlbaran, &kFecha, &kEstado, &kAlmacen, &kProveedor}) {
        cab.shape(QStringLiteral("marco") + QLatin1String(c->nombre), {c->x, yt, c->ancho, 6});
        cab.label(QStringLiteral("lblColumna") + QLatin1String(c->nombre),
                  {c->x + 0.8, yt + 0.8, c->ancho - 1.6, 4.5}, QString::fromUtf8(c->titulo))
            .bold();
    }
    cab.height = yt + 8;

    // ---- A line under each note.
    Group& g = r.addGroup(QStringLiteral("Albaran"), QStringLiteral("IdAlbaran"));
    g.footer.name = QStringLiteral("PieAlbaran");
    g.footer.height = 1.5;
    g.footer.shape(QStringLiteral("raya"), {0, 0.7, ancho, 0}, Shape::HorizontalLine);

    Band& det = r.detail();
    det.name = QStringLiteral("Detalle");
    det.font.points = 9;
    det.height = 10;
    // Detail fields are inset 0.8 mm on each side, the same as the column titles, so they line up
    // under them.
    const auto en = [](const Columna& c, double yy, double alto) { return QRectF(c.x + 0.8, yy, c.ancho - 1.6, alto); };
    det.field(QStringLiteral("IdAlbaran"), en(kAlbaran, 0.8, 4.5), QStringLiteral("IdAlbaran")).bold();
    det.field(QStringLiteral("Fecha"), en(kFecha, 0.8, 4.5), QStringLiteral("Fecha"));
    det.field(QStringLiteral("EstadoCalculado"), en(kEstado, 0.8, 4.5), QStringLiteral("EstadoCalculado"));
    det.field(QStringLiteral("AlmacenCalculado"), en(kAlmacen, 0.8, 4.5), QStringLiteral("AlmacenCalculado"));
    det.field(QStringLiteral("ProveedorCalculado"), en(kProveedor, 0.8, 4.5), QStringLiteral("ProveedorCalculado"));
    // The transfer caption and date sit on a second row at 5.3 mm, both starting inside the Estado
    // column, which is why det.height is 10.
    det.field(QStringLiteral("lblTraspasado"), {kEstado.x + 0.8, 5.3, 23, 4}, QStringLiteral("lblTraspasado")).points(8);
    det.field(QStringLiteral("Fecha_Traspaso_Stock"), {kEstado.x + 24.5, 5.3, 14, 4}, QStringLiteral("Fecha_Traspaso_Stock"))
        .points(8);
    return r.layout();
}
