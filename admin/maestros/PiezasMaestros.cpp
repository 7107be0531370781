/*
 * Builds widgets that maintenance windows share: a title, an id edit, a picture frame and its
 * buttons, some placed straight into a TfrmCabecera's key panel through Colocar. It also prunes
 * the search buttons off the toolbar. In namespace maestros it builds a numbered key panel (title,
 * id, grid), reads nullable integers, and reloads tables. ReleerConBuscados needs the lookup
 * tables reloaded before the main one, and it does them in that order.
 */
#include "admin/maestros/PiezasMaestros.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>

using namespace plataforma::ui;

// Binds a DBText to `campo` of `fuente`. The 13-point bold font needs at least 26 pixels of
// height, so the minimum height is set to keep it from being clipped.
DBText* TituloRegistro(QWidget* panel, plataforma::bd::DataSource* fuente, const QString& campo) {
    auto* t = new DBText(panel);
    t->setDataSource(fuente);
    t->setFieldName(campo);
    t->setFont(QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold));
    QPalette p = t->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
    t->setPalette(p);
    t->setMinimumHeight(26);
    return t;
}

DBEdit* IdRegistro(QWidget* panel, plataforma::bd::DataSource* fuente, const QString& campo, int ancho) {
    auto* e = new DBEdit(panel);
    e->setDataSource(fuente);
    e->setFieldName(campo);
    e->setReadOnly(true);  // Tag 0: the layout step leaves it so
    e->setMaximumWidth(ancho);
    FondoSoloLectura(e);
    return e;
}

// A fixed size together with a fixed size policy keeps the frame at exactly ancho by alto,
// whatever space the layout offers.
DBImage* MarcoImagen(QWidget* padre, int ancho, int alto, const QString& pista) {
    auto* i = new DBImage(padre);
    i->setFixedSize(ancho, alto);
    i->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // the layout keeps its size
    i->setStretch(true);
    i->setFrameStyle(QFrame::Box | QFrame::Plain);
    i->setAutoFillBackground(true);
    QPalette p = i->palette();
    p.setColor(QPalette::Window, Qt::white);
    i->setPalette(p);
    i->setToolTip(pista);
    return i;
}

// Buttons expand across the row but keep their height, so two of them share the width under a
// picture. NoFocus keeps Tab from stopping on them.
QToolButton* BotonImagen(const QString& texto, const QString& pista, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

// Placed with an empty label, so the title stands alone on its row of the key panel.
DBText* RotuloNombre(TfrmCabecera& ventana, const QString& campo) {
    DBText* rotulo = TituloRegistro(ventana.PanelClave, &ventana.dsPrincipal, campo);
    ventana.Colocar(ventana.PanelClave, QString(), rotulo);
    return rotulo;
}

// The id edit is capped at 80 pixels and placed under `etiqueta` on the next row of the key panel.
DBEdit* IdSoloLectura(TfrmCabecera& ventana, const QString& etiqueta, const QString& campo) {
    DBEdit* id = IdRegistro(ventana.PanelClave, &ventana.dsPrincipal, campo, 80);
    ventana.Colocar(ventana.PanelClave, etiqueta, id);
    return id;
}

void FondoSoloLectura(QWidget* control) {
    QPalette p = control->palette();
    p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    control->setPalette(p);
}

// Each action whose toolbar widget is bhBuscarReg or bhBuscar is hidden, along with the separator
// just before it. For example, actions [separator, buscarReg, separator, buscar] end with all four
// hidden: i=1 hides 1 and 0, and i=3 hides 3 and 2. Finally the minimum width is reset to the
// smaller size hint.
void SinBusquedas(TfrmCabecera& ventana) {
    QToolBar* barra = ventana.ToolBar1;
    const QList<QAction*> acciones = barra->actions();
    for (qsizetype i = 0; i < acciones.size(); ++i) {
        QWidget* w = barra->widgetForAction(acciones[i]);
        if (w != ventana.bhBuscarReg && w != ventana.bhBuscar) continue;
        acciones[i]->setVisible(false);
        // The i > 0 guard stops the walk from reading before the first action when a search button
        // comes first.
        if (i > 0 && acciones[i - 1]->isSeparator()) acciones[i - 1]->setVisible(false);
    }
    barra->setMinimumWidth(barra->sizeHint().width());
}

namespace maestros {

// ClickFocus lets a click select and copy the text, while Tab never stops on the edit.
void SoloMuestra(QLineEdit* edit) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    PonerTag(edit, 0);
    FondoSoloLectura(edit);
}

QLabel* Rotulo(const QString& texto, QWidget* padre, QWidget* control) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(control);
    return l;
}

// The title goes first, then the id under its label, both through Colocar. The grid is then
// inserted at index 1 of the panel's layout with stretch 1. That layout must be a QBoxLayout,
// since the cast is unchecked, and `crece` must be a valid column index of `columnas`.
PanelClaveNumerado ClaveNumerada(TfrmCabecera& ventana, const QString& etiquetaId, const QString& campoId,
                                 const QString& campoNombre, const char* nombreRejilla,
                                 std::vector<plataforma::ui::GridColumn> columnas, int crece) {
    QFrame* panel = ventana.PanelClave;
    // Value-initialised, so every pointer is null until it is set below.
    PanelClaveNumerado p{};
    p.Titulo = TituloRegistro(panel, &ventana.dsPrincipal, campoNombre);
    ventana.Colocar(panel, QString(), p.Titulo);
    p.Id = new plataforma::ui::DBEdit(panel);
    p.Id->setDataSource(&ventana.dsPrincipal);
    p.Id->setFieldName(campoId);
    p.Id->setMaximumWidth(80);
    SoloMuestra(p.Id);
    ventana.Colocar(panel, etiquetaId, p.Id);

    p.Rejilla = new plataforma::ui::DBGrid(panel);
    p.Rejilla->setObjectName(QLatin1String(nombreRejilla));
    p.Rejilla->setDataSource(&ventana.dsPrincipal);
    p.Rejilla->setColumns(std::move(columnas));
    p.Rejilla->horizontalHeader()->setSectionResizeMode(crece, QHeaderView::Stretch);
    // With tab navigation off, Tab leaves the grid instead of stepping between its cells.
    p.Rejilla->setTabKeyNavigation(false);
    p.Rejilla->setMinimumHeight(110);
    SeleccionVisibleSinFoco(p.Rejilla);
    PonerTag(p.Rejilla, 1);
    static_cast<QBoxLayout*>(panel->layout())->insertWidget(1, p.Rejilla, 1);
    return p;
}

// A null pointer and a null field both give nullopt, so a stored 0 stays distinct from an empty
// value.
std::optional<std::int64_t> Entero(const plataforma::bd::Field* campo) {
    if (!campo || campo->isNull()) return std::nullopt;
    return campo->asLargeInt();
}

// Open datasets are refreshed and closed ones opened, so the call works whatever state each table
// is in. Every pointer must be non-null.
void Releer(std::initializer_list<plataforma::bd::Dataset*> tablas) {
    for (plataforma::bd::Dataset* d : tablas) {
        if (d->active())
            d->refresh();
        else
            d->open();
    }
}

// The lookups come first so the refreshed main rows read fresh names. The main table is refreshed
// only when open and browsing; while inserting or editing, or when closed, it is left as it is.
void ReleerConBuscados(plataforma::bd::Dataset& principal, std::initializer_list<plataforma::bd::Dataset*> buscados) {
    Releer(buscados);
    if (principal.active() && principal.state() == plataforma::bd::DatasetState::Browse) principal.refresh();
}

}  // namespace maestros
