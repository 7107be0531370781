/*
 * Builds the sales listing grouped by desk or by seller. CargarDatos opens qryPrincipal on the
 * paid tickets of a shift or a date range, then reads every line of those tickets in batches into
 * the compact Lineas and sums the grand total. Componer prints one detail per ticket, with that
 * ticket's lines as a sub-detail fed by LineasDelTicket. LineasDelTicket finds, for the ticket the
 * master source is on, its run of consecutive entries in Lineas. Both statements use the same
 * conditions, parameters and ticket order, and CargarDatos must run before Componer.
 */
#include "admin/informes/Informeventascaja.h"

#include "admin/informes/Lanzadorinforme.h"
#include "admin/informes/Piezasinformes.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Report.h"
#include "plataforma/texto/Texto.h"

#include <QHash>

#include <algorithm>

using namespace plataforma::informes;
using plataforma::bd::RecordStore;

// Starts null; nothing in this file creates it.
TInfVentasCaja* InfVentasCaja = nullptr;

namespace {

// The lines of the master's current ticket, with their values: the lines come
// by ticket, and each ticket's are found once by its id.
class LineasDelTicket : public RowSource {
public:
    // One pass makes a Tramo for each run of consecutive lines with the same ticket: factura ids
    // 7, 7, 3 give {7, 0, 2} and {3, 2, 1}. Sorting by id then allows a binary search. Lineas must
    // not change afterwards, since each Tramo holds positions in it.
    LineasDelTicket(const TInfVentasCaja& informe, RowSource& tickets) : informe_(informe), tickets_(tickets) {
        const std::deque<TInfVentasCaja::Linea>& lineas = informe.Lineas;
        for (int r = 0; r < static_cast<int>(lineas.size()); ++r) {
            const qint64 id = lineas[static_cast<size_t>(r)].factura;
            if (tramos_.empty() || tramos_.back().id != id) tramos_.push_back({id, r, 0});
            ++tramos_.back().lineas;
        }
        std::sort(tramos_.begin(), tramos_.end(), [](const Tramo& a, const Tramo& b) { return a.id < b.id; });
    }

    // Looks up the master's current ticket. Ticket 3 above gives desde_ 2 and 1 row, and moveTo(0)
    // then reads Lineas[2]. A ticket with no lines gives 0 rows. It must be called for each ticket
    // before moveTo, which relies on desde_.
    int rowCount() override {
        const qint64 id = tickets_.value(QStringLiteral("ID_FACTURA")).toLongLong();
        const auto it = std::lower_bound(tramos_.begin(), tramos_.end(), id,
                                         [](const Tramo& t, qint64 buscado) { return t.id < buscado; });
        if (it == tramos_.end() || it->id != id) {
            desde_ = 0;
            return 0;
        }
        desde_ = it->desde;
        return it->lineas;
    }
    void moveTo(int row) override { fila_ = desde_ + row; }

    // Discount, PVP and total are recomputed on each call from the stored price, discount, tax and
    // units. A line with no name (index -1) gives a null NombreArticulo, and any other field
    // throws ReportError.
    QVariant value(const QString& campo) const override {
        const TInfVentasCaja::Linea& l = informe_.Lineas.at(static_cast<size_t>(fila_));
        if (campo == QLatin1String("ID_ARTICULO")) return l.articulo;
        if (campo == QLatin1String("NombreArticulo"))
            return l.nombre < 0 ? QVariant() : QVariant(informe_.NombresLineas[static_cast<size_t>(l.nombre)]);
        if (campo == QLatin1String("CANTIDAD")) return l.cantidad;
        if (campo == QLatin1String("PRECIO_NETO")) return l.precio;
        const ValoresLinea v = ValoresDeLinea(l.precio, l.descuento, l.impuesto, l.cantidad);
        if (campo == QLatin1String("ImporteDescuento")) return v.ImporteDescuento;
        if (campo == QLatin1String("PVP")) return v.PVP;
        if (campo == QLatin1String("PVP_Total")) return v.PVP_Total;
        throw ReportError(QStringLiteral("Las líneas de los tickets no tienen el campo «%1».").arg(campo));
    }

private:
    // desde is the first line's position in Lineas; lineas is the length of the run.
    struct Tramo {
        qint64 id;  // the ticket
        int desde, lineas;
    };
    // Held by reference: the report object must outlive this source.
    const TInfVentasCaja& informe_;
    RowSource& tickets_;
    std::vector<Tramo> tramos_;  // by ticket id
    int desde_ = 0, fila_ = 0;
};

}  // namespace

// The lookups add NombreCaja and NombreUsuario to each ticket row from PV_CAJAS and PV_USUARIOS by
// id; CargarDatos opens both tables before it opens the query.
TInfVentasCaja::TInfVentasCaja(plataforma::bd::Connection& conexion)
    : qryPrincipal(&conexion), tblCaja(&conexion), tblUsuario(&conexion) {
    tblCaja.setTableName(QStringLiteral("PV_CAJAS"));
    tblUsuario.setTableName(QStringLiteral("PV_USUARIOS"));
    qryPrincipal.addLookupField(QStringLiteral("NombreCaja"), QStringLiteral("ID_CAJA"), &tblCaja,
                                QStringLiteral("ID_CAJA"), QStringLiteral("NOMBRE"));
    qryPrincipal.addLookupField(QStringLiteral("NombreUsuario"), QStringLiteral("ID_USUARIO"), &tblUsuario,
                                QStringLiteral("ID_USUARIO"), QStringLiteral("NOMBRE"));
}

TInfVentasCaja::~TInfVentasCaja() = default;

QString TInfVentasCaja::CadenaFactura(const QString& numero, const QDateTime& cierre) {
    return QStringLiteral("· Ticket : ") + numero + QStringLiteral("      ") +
           plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yy hh:nn"), cierre);
}

void TInfVentasCaja::CargarDatos(char modo, bool seriesTodas, const QString& serie, bool todos, const QString& id,
                                 const QDateTime& desde, const QDateTime& hasta, bool porTurno, const QString& lote,
                                 const QString& descTurno) {
    // The total is reset before reading. Any mode other than 'C' is taken as by seller, 'V'.
    TotalCobrado = 0;
    Modo = modo == 'C' ? 'C' : 'V';
    const int establecimiento = EstablecimientoInformes();
    plataforma::bd::Connection& c = *qryPrincipal.connection();
    Establecimiento = LeerEstablecimientoInforme(c, establecimiento);
    tblCaja.open();
    tblUsuario.open();

    // With a shift, both captions carry its description; otherwise they show the date range.
    if (porTurno) {
        lblInfo = QStringLiteral("· Informe de ventas del turno : ") + descTurno;
        lblInfo2 = descTurno;
    } else {
        lblInfo = TextoRango(desde.date(), hasta.date(), QStringLiteral("· Informe de ventas día : "),
                             QStringLiteral("· Informe de ventas del día  "));
        lblInfo2 = TextoRango(desde.date(), hasta.date(), QStringLiteral(" Ventas día : "),
                              QStringLiteral(" Ventas del día  "));
    }

    // The tickets' conditions, on the tickets' table under the name `f` ("" or "F.").
    plataforma::bd::Params p{{QStringLiteral("establecimiento"), establecimiento}};
    // Each parameter is pushed only when its condition is written below. By seller, a shift is
    // used only in the captions: conTurno is false, so the tickets are still chosen by dates.
    const bool porCaja = Modo == 'C';
    if (!todos)
        p.push_back({QStringLiteral("id"), IdDeTexto(id, porCaja ? QStringLiteral("La caja") : QStringLiteral("El vendedor"))});
    const bool conTurno = porCaja && porTurno;
    if (conTurno) p.push_back({QStringLiteral("lote"), IdDeTexto(lote, QStringLiteral("El turno"))});
    const RangoDias rango = RangoDeDias(desde.date(), hasta.date());
    if (!conTurno)
        for (const auto& r : rango.Parametros()) p.push_back(r);
    if (!seriesTodas) p.push_back({QStringLiteral("serie"), serie});
    // By desk the dates are checked on each ticket rather than used to pick an index
    // (SQLite's unary "+", a no-op elsewhere): the desk index gives the order below.
    const QString fecha = porCaja ? QStringLiteral("+%1FECHA_CIERRE") : QStringLiteral("%1FECHA_CIERRE");
    // Writes the same conditions with the given prefix: "" for the tickets' own statement, "F."
    // for the lines' join. Both statements therefore select the same tickets and share p.
    const auto condiciones = [&](const QString& f) {
        QString w = QStringLiteral(" where %1estado = '2' AND %1ID_ESTABLECIMIENTO = :establecimiento").arg(f);
        if (!todos) w += porCaja ? QStringLiteral(" and %1id_Caja = :id").arg(f) : QStringLiteral(" and %1id_Usuario = :id").arg(f);
        if (conTurno)
            w += QStringLiteral(" AND %1IDLOTE = :lote").arg(f);
        else
            w += QStringLiteral(" AND  ") + rango.Condicion(fecha.arg(f));
        if (!seriesTodas) w += QStringLiteral(" and %1Serie = :serie ").arg(f);
        return w;
    };
    // The tickets' order; their lines come in it too, each ticket's by line number.
    // By desk the state, the same for every ticket, is ordered on too: the index of
    // the establishment, desk and state then gives the order, and nothing is sorted.
    const QString orden = porCaja ? QStringLiteral("%1id_caja,%1estado,%1id_factura,%1FECHA_CIERRE")
                                  : QStringLiteral("%1id_usuario,%1FECHA_CIERRE,%1id_factura");
    lblTitulo = porCaja ? QStringLiteral("Listado de ventas  - ordenado por caja -")
                        : QStringLiteral("Listado de ventas  - ordenado por vendedor -");
    // Both lookup tables are already open here.
    AbrirConsulta(qryPrincipal,
                  QStringLiteral("SELECT * ") + QStringLiteral(" FROM PV_FACTURAS ") + condiciones(QString()) +
                      QStringLiteral(" order by ") + orden.arg(QString()) + QStringLiteral(" "),
                  p);

    // The lines of those tickets, by ticket: a modifier line is named from its modifier.
    SqlLineas = QStringLiteral("SELECT L.ID_FACTURA, L.LINEA, L.ID_ARTICULO, L.CANTIDAD, L.DESCUENTO, "
                                     "L.PRECIO_NETO, L.IMPUESTO, L.TIPO_LINEA, CASE WHEN L.TIPO_LINEA = '1' THEN "
                                     "M.NOMBRE ELSE A.NOMBRE END AS NombreArticulo "
                                     "FROM ((PV_FACTURAS F INNER JOIN PV_FACTURAS_LINEAS L ON L.ID_FACTURA = "
                                     "F.ID_FACTURA) LEFT JOIN PV_ARTICULOS A ON A.ID_ARTICULO = L.ID_ARTICULO) "
                                     "LEFT JOIN PV_MODIFICADORES M ON M.ID_MODIFICADOR = L.ID_ARTICULO") +
                condiciones(QStringLiteral("F.")) + QStringLiteral(" ORDER BY ") + orden.arg(QStringLiteral("F.")) +
                QStringLiteral(", L.LINEA");
    // Read in batches into the compact lines; the grand total over every line of
    // every listed ticket, whatever its kind.
    Lineas.clear();
    // Cleared together with Lineas, so every l.nombre indexes the new list.
    NombresLineas.clear();
    // A line's name is its article's or its modifier's: read once for each.
    QHash<qint64, int> nombres;  // by kind and id (a modifier's as -1 - id): in NombresLineas, or -1
    // A long double keeps many small line amounts from drifting before the single rounding at the
    // end.
    long double total = 0;
    // Rows come in batches of up to 50000. In numero, an integer or a float cell becomes a double,
    // and any other kind, null included, counts as 0.
    c.selectInBatches(SqlLineas, p, 50000, [&](RecordStore& filas) {
        const auto numero = [&](int r, int k) -> double {
            switch (filas.kind(r, k)) {
            case RecordStore::Kind::Int: return static_cast<double>(filas.intAt(r, k));
            case RecordStore::Kind::Float: return filas.floatAt(r, k);
            default: return 0;
            }
        };
        // The columns as the statement lists them.
        enum { Factura, Numero, Articulo, Cantidad, Descuento, Precio, Impuesto, Tipo, Nombre };
        // The enum follows the SELECT's column order; Numero (LINEA) is listed only to keep the
        // positions and is not read.
        for (int r = 0; r < filas.rowCount(); ++r) {
            Linea l;
            // A ticket id that is not an integer cell becomes 0.
            l.factura = filas.kind(r, Factura) == RecordStore::Kind::Int ? filas.intAt(r, Factura) : 0;
            l.articulo = static_cast<qint64>(numero(r, Articulo));
            l.cantidad = numero(r, Cantidad);
            l.descuento = numero(r, Descuento);
            l.precio = numero(r, Precio);
            l.impuesto = numero(r, Impuesto);
            // A line is a modifier only when TIPO_LINEA's bytes are exactly "1". Modifier 5 then
            // gets key -6 while article 5 keeps 5; with ids of 0 or more, modifier keys are always
            // negative and never collide with article keys.
            const bool modificador = !filas.isNull(r, Tipo) && filas.bytesAt(r, Tipo) == "1";
            const qint64 clave = modificador ? -1 - l.articulo : l.articulo;
            // A key's name is taken from its first line and stored once. A null name stores -1, so
            // later lines with that key skip the lookup as well.
            auto n = nombres.constFind(clave);
            if (n == nombres.constEnd()) {
                int indice = -1;
                if (!filas.isNull(r, Nombre)) {
                    const std::string_view b = filas.bytesAt(r, Nombre);
                    indice = static_cast<int>(NombresLineas.size());
                    NombresLineas.push_back(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
                }
                n = nombres.insert(clave, indice);
            }
            l.nombre = *n;
            // Price 10, discount 10 %, tax 21 %, 2 units: neto is 9, plus 1.89 tax is 10.89, and
            // the line adds 21.78.
            const long double neto = l.precio - l.precio * static_cast<long double>(l.descuento) * 0.01L;
            total += l.cantidad * (neto + l.impuesto * neto * 0.01L);
            Lineas.push_back(l);
        }
    });
    // TotalCobrado keeps the unrounded sum; only the caption is rounded.
    TotalCobrado = static_cast<double>(total);
    // Rounded once to cents, halves to the even cent.
    lblTotalGeneral = QStringLiteral(" TOTAL Caja : ") +
                      plataforma::texto::generalText(plataforma::texto::roundHalfEven(TotalCobrado, 2)) +
                      QStringLiteral(" € ");
}

PageModel TInfVentasCaja::Componer() {
    // Both sources are members so they outlive the on-demand layout. lineas_ reads the ticket
    // source's current row, so it is made after it.
    tickets_ = std::make_unique<DatasetSource>(qryPrincipal);
    lineas_ = std::make_unique<LineasDelTicket>(*this, *tickets_);
    auto r = std::make_shared<Report>();
    PaginaComun(*r);
    r->title = lblTitulo;
    r->setSource(tickets_.get());
    const double ancho = r->page.contentWidth();
    const bool porCaja = Modo == 'C';
    Band& cabecera = CabeceraComun(*r, Establecimiento, lblTitulo, lblInfo);
    RecuadroDePagina(cabecera, QStringLiteral("lblCabezaGrupoedt"),
                     porCaja ? QStringLiteral("Caja : ") : QStringLiteral("Usuario : "),
                     porCaja ? QStringLiteral("NombreCaja") : QStringLiteral("NombreUsuario"));

    // The group breaks on the desk or seller, the first key of the ticket order, so each appears
    // once. Its header repeats on the pages it spans.
    Group& g = r->addGroup(QStringLiteral("Grupo"), porCaja ? QStringLiteral("ID_CAJA") : QStringLiteral("ID_USUARIO"));
    g.repeatHeader = true;
    g.header.name = QStringLiteral("CabezaGrupo");
    g.header.height = 2;
    g.footer.name = QStringLiteral("PieGrupo");
    g.footer.height = 3;

    // The columns of the lines: from, width, alignment.
    struct Columna {
        const char *nombre, *titulo;
        double x, w;
        Align a;
    };
    // The amounts hold "-9.999.999,99 €" (the discount "- 9.999.999,99 €"), the
    // units -99999,99, each 1.2 mm or more from the figure before it; a name longer
    // than its column is cut there.
    const Columna columnas[] = {
        {"ID_ARTICULO", "Cód. art.", 2, 16, Align::Left},   {"NombreArticulo", "Artículo", 19, 56, Align::Left},
        {"CANTIDAD", "Uds.", 76, 16, Align::Center},        {"PRECIO_NETO", "Precio", 92, 24, Align::Right},
        {"ImporteDescuento", "Dto.", 116, 26, Align::Right}, {"PVP", "PVP", 142, 24, Align::Right},
        {"PVP_Total", "Total", 166, ancho - 166, Align::Right},
    };
    // A figure's cell: its column but the room that keeps it from the one before.
    const auto celda = [](const Columna& c, double y, double alto) {
        // A right-aligned cell starts 1.2 mm in; a centered one loses 0.6 mm on each side.
        // "Precio" (92, 24) becomes 93.2 wide 22.8, and "Uds." (76, 16) becomes 76.6 wide 14.8.
        const double hueco = c.a == Align::Right ? 1.2 : c.a == Align::Center ? 0.6 : 0;
        return QRectF(c.x + hueco, y, c.w - hueco - (c.a == Align::Center ? 0.6 : 0), alto);
    };
    Band& d = r->detail();
    d.name = QStringLiteral("Detalle");
    // Each ticket's band holds its line at 0.8 mm, the column titles at 5.6 mm and a grey rule at
    // 10.2 mm; its lines follow as the sub-detail.
    d.height = 10.5;
    d.expression(QStringLiteral("CadenaFactura"), {0, 0.8, ancho, 4.6},
                 [](const RowSource& f) {
                     return figures(CadenaFactura(f.text(QStringLiteral("NUMERO"), QString()),
                                                  f.value(QStringLiteral("FECHA_CIERRE")).toDateTime()));
                 })
        .bold()
        .points(9);
    // The sub-detail is printed under each ticket, with lineas_ giving that ticket's rows.
    SubDetail& lineas = r->addSubDetail(QStringLiteral("Lineas"), lineas_.get());
    Band& l = lineas.band;
    l.height = 4.2;
    l.font.points = 8;
    for (const Columna& c : columnas) {
        const QString nombre = QString::fromUtf8(c.nombre);
        // The titles are on the ticket's band, so they repeat above every ticket's lines.
        d.label(QStringLiteral("lbl") + nombre, celda(c, 5.6, 4.4), QString::fromUtf8(c.titulo))
            .bold()
            .points(8)
            .align(c.a);
        // The right-aligned columns (price, discount, PVP, total) get the money mask; units stay
        // centered and unmasked.
        const bool importe = c.a == Align::Right;
        Item& campo = l.field(nombre, celda(c, 0, 4.2), nombre, importe ? kMascaraImporte : QString()).align(c.a);
        if (nombre == QLatin1String("ImporteDescuento"))
            campo.beforePrint = [](ItemPrint& p) {
                // Works on the masked text: a zero discount prints blank, and any other gets "- "
                // in front.
                p.text = p.text == QStringLiteral("0,00 €") ? QString() : QStringLiteral("- ") + p.text;
            };
    }
    d.shape(QStringLiteral("rayaLineas"), {0, 10.2, ancho, 0}, Shape::HorizontalLine).pen = QColor(0x99, 0x99, 0x99);

    // The grand total printed here is the one summed in CargarDatos over the lines read, not a sum
    // kept by the report.
    Band& s = r->summary();
    s.name = QStringLiteral("Resumen");
    s.height = 16;
    s.shape(QStringLiteral("rayaResumen"), {0, 2, ancho, 0}, Shape::HorizontalLine);
    s.figure(QStringLiteral("lblTotalGeneral"), {0, 4, ancho, 6}, figures(lblTotalGeneral)).bold().points(11).align(Align::Right);
    s.figure(QStringLiteral("lblInfo2"), {0, 10.5, ancho - 70, 5}, figures(lblInfo2)).points(9);
    s.count(QStringLiteral("NumeroFacturas"), {ancho - 70, 10.5, 70, 5}, QStringLiteral("'Número de Facturas : '0"))
        .italic()
        .points(9)
        .align(Align::Right);
    return layOutOnDemand(r);
}
