/*
 * Edits the component lines of one compound article in PV_COMPUESTOS, filtered by SetArticulo to
 * that article and ordered by LINEA. Each line names a component article, whose name and dose are
 * read from PV_ARTICULOS through lookup fields on tblArticulos. InicializarNuevo proposes a line
 * number, and the transaction that inserts the row takes it again from SiguienteLineaCompuesto. On
 * MariaDB that happens after the compound article's row is locked. Until SetArticulo runs,
 * IdArticulo is 0, so new lines would take that article.
 */
#include "admin/maestros/Formcompuestos.h"

#include "admin/maestros/Piezascatalogo.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;

TfrmCompuestos* frmCompuestos = nullptr;

TfrmCompuestos::TfrmCompuestos(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmCompuestos"));
    setWindowTitle(QStringLiteral("Gestión de artículos compuestos"));
    Tabla(QStringLiteral("PV_COMPUESTOS"));
    // The closing takes the component's stock for its compound.
    DeclararReferencia("ID_COMPONENTE", "PV_ARTICULOS");
    tblPrincipal.setIndexFieldNames(QStringLiteral("LINEA"));
    // tblArticulos uses the main table's connection, so the looked-up names and doses come from
    // the same database as the lines.
    tblArticulos.setConnection(tblPrincipal.connection());
    tblArticulos.setTableName(QStringLiteral("PV_ARTICULOS"));
    // Calculated columns: for each line, the tblArticulos row whose ID_ARTICULO equals the line's
    // ID_COMPONENTE gives NOMBRE here and DOSIS below. They show only what tblArticulos held when
    // it was last read, which is why AbrirTablasAuxiliares and AntesRefrescar refresh it.
    tblPrincipal.addLookupField(QStringLiteral("NombreComponente"), QStringLiteral("ID_COMPONENTE"), &tblArticulos,
                                QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE"));
    tblPrincipal.addLookupField(QStringLiteral("DosisArticulo"), QStringLiteral("ID_COMPONENTE"), &tblArticulos,
                                QStringLiteral("ID_ARTICULO"), QStringLiteral("DOSIS"));

    // The key: the compound article and the line's number, both the window's.
    // The compound article, also before it has any line.
    edtArticulo = new QLineEdit(PanelClave);
    // Not typed: SetArticulo fills it with the article's id.
    SoloLectura(edtArticulo);
    edtArticulo->setMaximumWidth(80);
    Colocar(PanelClave, QStringLiteral("Artículo:"), edtArticulo);
    lblArticulo = new QLabel(PanelClave);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    {
        QFont f(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
        lblArticulo->setFont(f);
        QPalette p = lblArticulo->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        lblArticulo->setPalette(p);
    }
    // No caption of its own; it goes on edtArticulo's row, so the id and the name read together.
    Colocar(PanelClave, QString(), lblArticulo, edtArticulo);
    edtLinea = EditSoloLectura(PanelClave, &dsPrincipal, QStringLiteral("LINEA"));
    edtLinea->setMaximumWidth(80);
    Colocar(PanelClave, QStringLiteral("Línea:"), edtLinea, lblArticulo);
    DBGridPrincipal->setColumns({{QStringLiteral("LINEA"), QStringLiteral("Línea"), 50},
                                 {QStringLiteral("ID_COMPONENTE"), QStringLiteral("Id Artículo"), 80},
                                 {QStringLiteral("NombreComponente"), QStringLiteral("Descripción"), 260},
                                 {QStringLiteral("DOSIS"), QStringLiteral("Dosis utilizada"), 100},
                                 {QStringLiteral("DosisArticulo"), QStringLiteral("Dosis. Art."), 80}});

    edtComponente = Campo<DBEdit>(PanelDatos, QStringLiteral("Componente"), QStringLiteral("ID_COMPONENTE"));
    edtComponente->setObjectName(QStringLiteral("edtComponente"));
    edtComponente->setMaximumWidth(80);
    lblComponente = new DBText(PanelDatos);
    lblComponente->setDataSource(&dsPrincipal);
    lblComponente->setFieldName(QStringLiteral("NombreComponente"));
    // The component is picked from the articles search window, and lblComponente shows the picked
    // article's name.
    DeclararLista<TfrmBusquedaArticulos>(edtComponente, lblComponente);
    edtDosis = Campo<DBEdit>(PanelDatos, QStringLiteral("Dosis Utilizada"), QStringLiteral("DOSIS"));
    edtDosis->setMaximumWidth(80);
    // Read-only because DosisArticulo is a lookup from PV_ARTICULOS, not a column of the line.
    edtDosisArticulo = EditSoloLectura(PanelDatos, &dsPrincipal, QStringLiteral("DosisArticulo"));
    edtDosisArticulo->setMaximumWidth(80);
    Colocar(PanelDatos, QStringLiteral("Dosis por unidad de artículo "), edtDosisArticulo, edtDosis);
    DBGridPrincipal->setMinimumWidth(600);  // every column shows
    DBGridPrincipal->setRowHeight(22);

    // A new line takes its number again inside the transaction that inserts it (once
    // more when another desk took that number first).
    NumerarAlAceptar([this](plataforma::bd::Dataset& ds) {
        plataforma::bd::Connection& c = *ds.connection();
        // On the server the compound article's row is held, so that two desks adding
        // lines to it take turns; the desktop file is held already.
        if (c.kind() == plataforma::bd::EngineKind::MariaDB)
            c.select(QStringLiteral("SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE ID_ARTICULO = :a") + c.rowLock(),
                     {{QStringLiteral("a"), IdArticulo}});
        ds.fieldByName(QStringLiteral("LINEA"))->setAsInteger(SiguienteLineaCompuesto(c, IdArticulo));
    });
}

void TfrmCompuestos::SetArticulo(int id, const QString& nombre) {
    IdArticulo = id;
    edtArticulo->setText(QString::number(id));
    lblArticulo->setText(nombre);
    // Closed first so that open() below reads the lines again under the new filter.
    if (tblPrincipal.active()) tblPrincipal.close();
    // Built from the integer, so id 42 gives " ID_ARTICULO = 42" and only that article's lines are
    // read.
    tblPrincipal.setFilter(QStringLiteral(" ID_ARTICULO = ") + QString::number(id));
    tblPrincipal.setFiltered(true);
    tblPrincipal.open();
    EjecutarAccion(&tblPrincipal, nullptr);
}

void TfrmCompuestos::AbrirTablasAuxiliares() {
    tblArticulos.open();
    tblPrincipal.refresh();  // the names of the components already read
}

bool TfrmCompuestos::AntesRefrescar(QObject*) {
    // The articles are reread before the lines refresh, so the lookups show current names and
    // doses.
    tblArticulos.refresh();
    return true;
}

int SiguienteLineaCompuesto(plataforma::bd::Connection& conexion, int idArticulo) {
    return conexion
               .scalar(QStringLiteral(" SELECT MAX(LINEA) AS ULTIMO FROM PV_COMPUESTOS WHERE ID_ARTICULO = :a "),
                       {{QStringLiteral("a"), idArticulo}})
               .toInt() +
           1;
}

void TfrmCompuestos::InicializarNuevo() {
    // Only a proposal shown while typing; NumerarAlAceptar sets the number again when the row is
    // stored.
    tblPrincipal.fieldByName(QStringLiteral("LINEA"))
        ->setAsInteger(SiguienteLineaCompuesto(*tblPrincipal.connection(), IdArticulo));
    // Ties the new line to the window's article, which also keeps it inside the filter set by
    // SetArticulo.
    tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->setAsInteger(IdArticulo);
}
