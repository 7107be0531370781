/*
 * Builds one report for floats and one for withdrawals out of one class. TInfDotaciones and
 * TInfRetiradas differ only in the Textos table, which names the header and line tables, their
 * aliases, the key joining them, the captions and the title. CargarDatos opens the desk and user
 * tables behind the lookup fields. It then opens qryPrincipal on one row per movement line,
 * ordered by desk, and counts the desks. Componer groups by ID_CAJA, one desk per page. Each group
 * has a total per desk, and a grand total follows only when more than one desk is listed.
 */
#include "admin/informes/Informedotaciones.h"

#include "admin/informes/Lanzadorinforme.h"
#include "admin/informes/Piezasinformes.h"
#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Report.h"
#include "plataforma/texto/Texto.h"

using namespace plataforma::informes;

TInfDotaciones* InfDotaciones = nullptr;
TInfRetiradas* InfRetiradas = nullptr;

namespace {

// The values go in the field order that the uses below read them: table, alias, lines table, lines
// alias, key, the one-day and range captions for lblInfo, the same for lblInfo2, then the title.
const TInfMovimientosCaja::Textos kDotaciones{
    "PV_DOTACIONES", "D", "PV_DOTACIONES_LINEAS", "DL", "ID_DOTACION",
    "· Informe de dotaciones el día: ", "· Informe de dotaciones del día  ",
    " Dotaciones día : ", " Dotaciones del día  ",
    "Listado de dotaciones por caja ",
};

const TInfMovimientosCaja::Textos kRetiradas{
    "PV_RETIRADAS", "R", "PV_RETIRADAS_LINEAS", "RL", "ID_RETIRADA",
    "· Informe de retiradas el día: ", "· Informe de retiradas del día  ",
    " Retiradas día : ", " Retiradas del día  ",
    "Listado de retiradas por caja ",
};

QString u(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

TInfMovimientosCaja::TInfMovimientosCaja(plataforma::bd::Connection& conexion, const Textos& textos)
    : qryPrincipal(&conexion), tblCaja(&conexion), tblUsuario(&conexion), textos_(textos) {
    tblCaja.setTableName(QStringLiteral("PV_CAJAS"));
    tblUsuario.setTableName(QStringLiteral("PV_USUARIOS"));
    // NombreCaja and NombreUsuario are looked up through tblCaja and tblUsuario, which CargarDatos
    // opens before the query.
    qryPrincipal.addLookupField(QStringLiteral("NombreCaja"), QStringLiteral("ID_CAJA"), &tblCaja,
                                QStringLiteral("ID_CAJA"), QStringLiteral("NOMBRE"));
    qryPrincipal.addLookupField(QStringLiteral("NombreUsuario"), QStringLiteral("ID_USUARIO"), &tblUsuario,
                                QStringLiteral("ID_USUARIO"), QStringLiteral("NOMBRE"));
}

TInfDotaciones::TInfDotaciones(plataforma::bd::Connection& conexion) : TInfMovimientosCaja(conexion, kDotaciones) {}

TInfRetiradas::TInfRetiradas(plataforma::bd::Connection& conexion) : TInfMovimientosCaja(conexion, kRetiradas) {}

void TInfMovimientosCaja::CargarDatos(bool todas, const QString& idCaja, const QDateTime& desde,
                                      const QDateTime& hasta, bool porTurno, const QString& lote,
                                      const QString& descTurno) {
    const int establecimiento = EstablecimientoInformes();
    Establecimiento = LeerEstablecimientoInforme(*qryPrincipal.connection(), establecimiento);
    tblCaja.open();
    tblUsuario.open();

    // By batch, the dates are not used and only the batch filters the movements.
    if (porTurno) {
        lblInfo = QStringLiteral("· Informe de ventas del turno : ") + descTurno;
        lblInfo2 = descTurno;
    } else {
        lblInfo = TextoRango(desde.date(), hasta.date(), u(textos_.unDia), u(textos_.varios));
        lblInfo2 = TextoRango(desde.date(), hasta.date(), u(textos_.unDia2), u(textos_.varios2));
    }

    const QString a = u(textos_.alias), l = u(textos_.aliasLineas), clave = u(textos_.clave);
    plataforma::bd::Params p{{QStringLiteral("establecimiento"), establecimiento}};
    // For floats this reads "SELECT D.*, DL.IMPORTE FROM PV_DOTACIONES AS D INNER JOIN
    // PV_DOTACIONES_LINEAS AS DL ON DL.ID_DOTACION = D.ID_DOTACION where D.ID_ESTABLECIMIENTO =
    // :establecimiento". A movement with two lines gives two rows that share its date, reason and
    // user.
    QString sql = QStringLiteral("SELECT %1.*, %2.IMPORTE ").arg(a, l) +
                  QStringLiteral(" FROM %1 AS %2  ").arg(u(textos_.tabla), a) +
                  QStringLiteral(" INNER JOIN %1 AS %2 ON %2.%3 = %4.%3  ").arg(u(textos_.lineas), l, clave, a) +
                  QStringLiteral(" where %1.ID_ESTABLECIMIENTO = :establecimiento").arg(a);
    // With todas set, idCaja is never read.
    if (!todas) {
        sql += QStringLiteral(" and %1.id_Caja = :caja").arg(a);
        p.push_back({QStringLiteral("caja"), IdDeTexto(idCaja, QStringLiteral("La caja"))});
    }
    if (porTurno) {
        sql += QStringLiteral(" and %1.Id_Lote = :lote").arg(a);
        p.push_back({QStringLiteral("lote"), IdDeTexto(lote, QStringLiteral("El turno"))});
    } else {
        const RangoDias rango = RangoDeDias(desde.date(), hasta.date());
        // The day range adds its own condition on the header's FECHA, together with the params it
        // binds.
        sql += QStringLiteral(" AND  ") + rango.Condicion(a + QStringLiteral(".FECHA"));
        for (const auto& r : rango.Parametros()) p.push_back(r);
    }
    // Two amounts of one event (or two events at the same moment) in the order they were written.
    sql += QStringLiteral(" order by %1.id_caja,%1.FECHA,%1.%2,%3.ID_FORMAPAGO").arg(a, clave, l);
    lblTitulo = u(textos_.titulo);
    AbrirConsulta(qryPrincipal, sql, p);

    // The desks listed (the rows come by desk).
    NumCajas = 0;
    QVariant anterior;
    // Rows come ordered by id_caja, so each change of desk starts a new desk. For example, desks
    // 1, 1, 2, 2, 3 give 3; no rows give 0.
    for (qryPrincipal.first(); !qryPrincipal.eof(); qryPrincipal.next()) {
        const QVariant caja = qryPrincipal.fieldByName(QStringLiteral("ID_CAJA"))->value();
        if (NumCajas == 0 || caja != anterior) ++NumCajas;
        anterior = caja;
    }
    // The count leaves the cursor at the end, so the query is rewound for the report.
    qryPrincipal.first();
}

PageModel TInfMovimientosCaja::Componer() {
    DatasetSource filas(qryPrincipal);
    Report r;
    PaginaComun(r);
    r.title = lblTitulo.trimmed();
    r.setSource(&filas);
    const double ancho = r.page.contentWidth();
    Band& cabecera = CabeceraComun(r, Establecimiento, lblTitulo, lblInfo);
    RecuadroDePagina(cabecera, QStringLiteral("lblCabezaGrupoedt"), QStringLiteral("Caja : "),
                     QStringLiteral("NombreCaja"));

    // The columns: from, width, alignment.
    struct Columna {
        // The columns run 0–36, 38–102, 104–156 and 158 to the right edge, with 2 mm between them.
        double x, w;
        Align a;
    };
    // The seller's column holds a name of 30 characters; the amount's, "9.999.999,99 €"
    // and the desk's total in bold.
    const Columna fecha{0, 36, Align::Left}, motivo{38, 64, Align::Left}, usuario{104, 52, Align::Center},
        importe{158, ancho - 158, Align::Right};

    Group& g = r.addGroup(QStringLiteral("Caja"), QStringLiteral("ID_CAJA"));
    g.newPage = true;
    g.repeatHeader = true;
    g.header.name = QStringLiteral("CabezaGrupo");
    g.header.height = 8;
    g.header.font.bold = true;
    // The captions use each column's own x, width and alignment, so they line up with the detail.
    for (const auto& [nombre, c, texto] : {std::tuple{"lblFecha", fecha, "Fecha"}, std::tuple{"lblMotivo", motivo, "Motivo"},
                                           std::tuple{"lblUsuario", usuario, "Usuario"},
                                           std::tuple{"lblImporte", importe, "Importe"}})
        g.header.label(u(nombre), {c.x, 2, c.w, 5}, u(texto)).align(c.a);
    g.header.shape(QStringLiteral("rayaColumnas"), {0, 7.5, ancho, 0}, Shape::HorizontalLine);

    Band& d = r.detail();
    d.height = 5;
    d.font.points = 9;
    d.field(QStringLiteral("FECHA"), {fecha.x, 0.5, fecha.w, 4.5}, QStringLiteral("FECHA"),
            QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    d.field(QStringLiteral("COD_MOTIVO"), {motivo.x, 0.5, motivo.w, 4.5}, QStringLiteral("COD_MOTIVO"));
    // The seller's name, up to 30 characters.
    d.expression(QStringLiteral("NombreUsuario"), {usuario.x, 0.5, usuario.w, 4.5},
                 [](const RowSource& f) {
                     // A longer name is cut to 30 characters; a missing one prints empty.
                     return QVariant(plataforma::texto::leftChars(f.text(QStringLiteral("NombreUsuario"), {}), 30));
                 })
        .align(Align::Center);
    d.field(QStringLiteral("IMPORTE"), {importe.x, 0.5, importe.w, 4.5}, QStringLiteral("IMPORTE"), kMascaraImporte)
        .align(Align::Right);

    g.footer.name = QStringLiteral("PieGrupo2");
    g.footer.height = 9;
    // The rule spans the user and amount columns, over the desk's total.
    g.footer.shape(QStringLiteral("rayaTotal"), {usuario.x, 1, ancho - usuario.x, 0}, Shape::HorizontalLine);
    g.footer.label(QStringLiteral("lblTotalCaja"), {usuario.x, 2.5, usuario.w, 5}, QStringLiteral("Total Caja"))
        .bold()
        .align(Align::Right);
    // The sum covers the IMPORTE of the current desk's rows only.
    g.footer.sum(QStringLiteral("TotalCaja"), {importe.x, 2.5, importe.w, 5}, QStringLiteral("IMPORTE"),
                 kMascaraImporte)
        .bold()
        .align(Align::Right);

    Band& s = r.summary();
    s.name = QStringLiteral("Resumen");
    s.enabled = NumCajas > 1;  // a grand total only over more than one desk
    s.height = 16;
    s.shape(QStringLiteral("rayaResumen"), {usuario.x, 2, ancho - usuario.x, 0}, Shape::HorizontalLine);
    // The grand total, larger, takes room from the caption's column.
    const double xTotal = ancho - 35;
    // The caption runs from the user column to 2 mm short of the total, which is ancho − 35 − 2 −
    // 104 mm wide.
    s.label(QStringLiteral("lblTotal"), {usuario.x, 3.5, xTotal - 2 - usuario.x, 5.5}, QStringLiteral("Total :"))
        .bold()
        .points(11)
        .align(Align::Right);
    s.sum(QStringLiteral("Total"), {xTotal, 3.5, ancho - xTotal, 5.5}, QStringLiteral("IMPORTE"), kMascaraImporte)
        .bold()
        .points(11)
        .align(Align::Right);
    // The second info line, in italics, closes the report under the grand total.
    s.figure(QStringLiteral("lblInfo2"), {0, 10, ancho, 5}, figures(lblInfo2)).italic();
    return r.layout();
}
