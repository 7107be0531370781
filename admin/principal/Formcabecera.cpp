/*
 * Implements TfrmCabecera, a maintenance window over one main table, tblPrincipal, shown in a key
 * panel and a data panel under a toolbar of actions. Each action's XExecute runs Secuencia: the
 * Antes hook; then EjecutarAccion, which picks the operation by the action's lower-cased name and
 * then relays out the panels and enables the actions again; then the Despues hook. What is enabled
 * follows plain rules of the table state and the access level, and controls open or close by the
 * group in their tag. A save with pending lines, numbering or references runs in one transaction
 * in GuardarRegistro; every live window is kept in a static list.
 */
#include "admin/principal/Formcabecera.h"

#include "admin/principal/Edicionespendientes.h"
#include "admin/principal/Editorlineas.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "admin/principal/RegistrosEnUso.h"
#include "admin/principal/VentanaMDI.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/BloqueoRaton.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/DBNavegador.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/Imagenes.h"
#include "shared/busqueda/Cperfiles.h"
#include "shared/busqueda/Formbusqueda.h"
#include "shared/datos/Mdatos.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>
#ifdef __GLIBC__
#include <malloc.h>
#endif

using plataforma::bd::Dataset;
using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

namespace {

// Name of the dynamic property that holds a control's group number; Tag reads 0 when it is unset,
// and the enabling passes skip any control whose tag is 0 or less.
constexpr char kTag[] = "Tag";

// The maintenance windows alive, oldest first.
std::vector<TfrmCabecera*>& ventanas() {
    // Each constructor adds its window and each destructor removes it, so the list holds the
    // TfrmCabecera windows alive.
    static std::vector<TfrmCabecera*> lista;
    return lista;
}

// Compares the exact class, not inheritance, so a subclass of a tested class matches none of the
// branches: a QLabel, though a QFrame subclass, is not taken for a QFrame in HabilitarControles.
bool esClase(const QObject* o, const QMetaObject& m) { return o->metaObject() == &m; }

bool editando(const Dataset& ds) { return ds.state() == DatasetState::Edit || ds.state() == DatasetState::Insert; }

// Base is the background role of editable widgets, so this tints the box, not the window around
// it.
void colorear(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// A list is drawn on its button colour.
void colorearLista(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
    w->setPalette(p);
}

// Sets the three text roles in every colour group, so the colour holds whether the widget is
// enabled or not.
void colorTexto(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    for (const auto rol : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(rol, color);
    w->setPalette(p);
}

// A disabled panel keeps its controls readable: its disabled colours are its normal ones.
void panelLegible(QWidget* panel) {
    // Children inherit this palette, so a disabled PanelDatos keeps its boxes readable;
    // BotonConAspectoPropio undoes this for buttons.
    QPalette p = panel->palette();
    for (int rol = 0; rol < QPalette::NColorRoles; ++rol) {
        const auto r = static_cast<QPalette::ColorRole>(rol);
        p.setColor(QPalette::Disabled, r, p.color(QPalette::Active, r));
    }
    panel->setPalette(p);
}


// A widget takes the focus only when it is shown, enabled and accepts focus at all.
bool puedeEnfocarse(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

void enfocar(QWidget* w) {
    if (puedeEnfocarse(w)) w->setFocus(Qt::OtherFocusReason);
}

// A panel "receives the focus": the first control inside it that can take it.
void enfocarPanel(QWidget* panel) {
    // Stops at the first descendant that takes Tab focus, in the order findChildren returns them,
    // which need not be the tab order; a hidden or disabled panel leaves the focus where it is.
    if (!panel->isVisible() || !panel->isEnabled()) return;
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (puedeEnfocarse(w) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// The kinds of text box that EnfocarPrimerCampo may start in: single-line and both multi-line
// edits.
bool esEdit(const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o) ||
           qobject_cast<const QTextEdit*>(o);
}

// Each panel is a raised frame whose column holds a grid named "formulario" with a stretch below
// it, so the rows stay at the top; labels go in column 0 and the rows of controls in column 1,
// which takes the spare width.
QWidget* nuevoPanel(QWidget* padre, const char* nombre) {
    auto* panel = new QFrame(padre);
    panel->setObjectName(QLatin1String(nombre));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* columna = new QVBoxLayout(panel);
    columna->setContentsMargins(10, 8, 10, 8);
    columna->setSpacing(6);
    auto* formulario = new QGridLayout;
    formulario->setHorizontalSpacing(8);
    formulario->setVerticalSpacing(5);
    formulario->setColumnStretch(1, 1);
    formulario->setObjectName(QStringLiteral("formulario"));
    columna->addLayout(formulario);
    columna->addStretch(0);  // the rows stay at the top
    return panel;
}

// Searches depth first because the key panel's grid is moved into a row with the navigator, one
// level below the column.
QGridLayout* buscarFormulario(QLayout* l) {
    if (!l) return nullptr;
    if (auto* g = qobject_cast<QGridLayout*>(l); g && g->objectName() == QLatin1String("formulario")) return g;
    for (int i = 0; i < l->count(); ++i)
        if (QGridLayout* g = buscarFormulario(l->itemAt(i)->layout())) return g;
    return nullptr;
}

// Gives Colocar the panel's grid: a panel with no box layout gets a new column, and one with no
// grid named "formulario" gets a grid at the top.
QGridLayout* formularioDe(QWidget* panel) {
    auto* columna = qobject_cast<QBoxLayout*>(panel->layout());
    if (!columna) {
        columna = new QVBoxLayout(panel);
        columna->setContentsMargins(10, 8, 10, 8);
    }
    if (QGridLayout* g = buscarFormulario(columna)) return g;
    auto* formulario = new QGridLayout;
    formulario->setObjectName(QStringLiteral("formulario"));
    formulario->setColumnStretch(1, 1);
    columna->insertLayout(0, formulario);
    return formulario;
}

// Any other kind of widget is left unchanged.
void mostrarTexto(QWidget* w, const QString& texto) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(texto);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(texto);
}

}  // namespace

void PonerTag(QWidget* control, int tag) { control->setProperty(kTag, tag); }

// A null control, or one never tagged, reads 0.
int Tag(const QObject* control) { return control ? control->property(kTag).toInt() : 0; }

// Copies the active highlight into the inactive group, so the selected row keeps its colour when
// the grid loses the focus.
void SeleccionVisibleSinFoco(QWidget* rejilla) {
    QPalette p = rejilla->palette();
    for (const auto rol : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, rol, p.color(QPalette::Active, rol));
    rejilla->setPalette(p);
}

QString MensajeClaveDuplicada() {
    return QStringLiteral("Ya existe un registro con esa clave: otro registro guardado tiene los mismos datos en los "
                          "campos que lo identifican.\nCambie esos datos y vuelva a aceptar, o cancele los cambios.");
}

// Only a duplicate-key DatabaseError is replaced, by one that carries MensajeClaveDuplicada and
// the original details; any other error or exception passes through unchanged.
void EscribirRegistro(const std::function<void()>& escribir) {
    try {
        escribir();
    } catch (const plataforma::bd::DatabaseError& e) {
        if (e.kind() != plataforma::bd::ErrorKind::Duplicate) throw;
        throw plataforma::bd::DatabaseError(plataforma::bd::ErrorKind::Duplicate, MensajeClaveDuplicada(),
                                            e.details());
    }
}

// Restores the application's disabled text colours on the button, so a button inside a panel made
// readable by panelLegible still looks disabled when it is.
void BotonConAspectoPropio(QWidget* boton) {
    QPalette p = boton->palette();
    const QPalette app = QApplication::palette(boton);
    for (const auto rol : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        p.setColor(QPalette::Disabled, rol, app.color(QPalette::Disabled, rol));
    boton->setPalette(p);
}

// ---- The plain rules ----------------------------------------------------------------------

FlagsAcciones FlagsDeEstado(DatasetState estado) {
    // Browsing allows new, delete, edit, refresh and the navigator; editing or inserting allows
    // only accept and cancel; any other state allows nothing.
    FlagsAcciones f;
    const bool navegando = estado == DatasetState::Browse;
    const bool editandose = estado == DatasetState::Edit || estado == DatasetState::Insert;
    f.Nuevo = f.Borrar = f.Editar = f.Refrescar = navegando;
    f.Aceptar = f.Cancelar = editandose;
    f.Navegador = navegando;
    return f;
}

// Each action also needs its flag. New needs level 3; delete needs level 3 and at least one
// record; edit needs level 2 and one record. At level 2, browsing 5 records, only Editar of those
// three is on; at level 3 with no records, only Nuevo is. Search needs a declared search and no
// edit under way; the list button is on whenever editing, and the toolbar's list action only while
// a list edit has the focus.
AccionesHabilitadas Habilitacion(const EntradaAcciones& e) {
    AccionesHabilitadas a;
    const bool editandose = e.estado == DatasetState::Edit || e.estado == DatasetState::Insert;
    a.Nuevo = e.flags.Nuevo && e.nivel >= 3;
    a.Borrar = e.flags.Borrar && e.nivel >= 3 && e.registros > 0;
    a.Editar = e.flags.Editar && e.nivel >= 2 && e.registros > 0;
    a.Aceptar = e.flags.Aceptar;
    a.Cancelar = e.flags.Cancelar;
    a.Refrescar = e.flags.Refrescar;
    a.BuscarBtn = e.busquedaActiva && !editandose;
    a.ListaBtn = editandose;
    a.ListaBH = editandose && e.listaActiva;
    return a;
}

DisposicionEstado DisposicionDe(DatasetState estado) {
    // The key is editable only while inserting; the data while inserting or editing.
    return {estado == DatasetState::Insert, estado == DatasetState::Insert || estado == DatasetState::Edit};
}

// True when any live window has a record or a line being edited.
bool HayEdicionPendiente() {
    return std::any_of(ventanas().begin(), ventanas().end(), [](const TfrmCabecera* v) { return v->EdicionPendiente(); });
}

// Returns a copy, so windows opening or closing later do not change the vector the caller holds.
std::vector<TfrmCabecera*> VentanasCabecera() { return ventanas(); }

// ---- Creation ---------------------------------------------------------------------------

TfrmCabecera::TfrmCabecera(QWidget* owner) : QDialog(owner) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);  // there is no help file
    setObjectName(QStringLiteral("frmCabecera"));
    setWindowTitle(QStringLiteral("frmCabecera"));
    // Every group starts editable; a tagged control is closed by its group only when that group's
    // slot is false.
    GruposEditables.fill(true);
    dsPrincipal.setDataSet(&tblPrincipal);
    // Built before the flags are computed, because AccionFlags and ActualizarAcciones set the
    // navigator and the actions created here.
    ConstruirVentana();
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { dsPrincipalStateChange(); });
    // Only a change that names no field recomputes the enabling; an edit to a single field does
    // not.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        if (!f) ActualizarAcciones();
    });
    AccionFlags();
    ActualizarAcciones();
    ventanas().push_back(this);
#ifdef __GLIBC__
    malloc_trim(0);  // every maintenance window gives the process's free memory back
#endif
}

TfrmCabecera::~TfrmCabecera() {
    // The window leaves the list first, so HayEdicionPendiente no longer asks it.
    auto& v = ventanas();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The direct children are deleted explicitly below because members such as tblPrincipal are
    // destroyed as soon as this body ends, before QObject's own destructor would delete the
    // children.
    if (vaciarGlobal_) vaciarGlobal_();
    // The controls go before the table they show.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QAction* TfrmCabecera::CrearAccion(const char* nombre, const QString& texto, const QString& pista, int tecla,
                                   const QIcon& icono) {
    auto* a = new QAction(icono, texto, this);
    a->setObjectName(QLatin1String(nombre));
    // The tooltip reads, for example, "Nuevo Registro (F5)"; a key of 0 gives the bare hint and no
    // shortcut.
    a->setToolTip(tecla ? QStringLiteral("%1 (%2)").arg(pista, QKeySequence(tecla).toString()) : pista);
    if (tecla) a->setShortcut(QKeySequence(tecla));
    // Every window has the same F-keys; this context makes them fire only in the window that holds
    // the focus.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    return a;
}

QToolButton* TfrmCabecera::BotonBarra(const char* nombre, QAction* accion) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(QLatin1String(nombre));
    b->setDefaultAction(accion);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // Toolbar buttons take no focus, so a click leaves the focus in the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(58);
    ToolBar1->addWidget(b);
    return b;
}

void TfrmCabecera::ConstruirVentana() {
    setAutoFillBackground(true);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, ColoresCabecera::Fondo);
        setPalette(p);
    }
    setSizeGripEnabled(false);

    Nuevo = CrearAccion("Nuevo", QStringLiteral("Nuevo"), QStringLiteral("Nuevo Registro"), Qt::Key_F5,
                        IconoCabecera(Icono::Nuevo));
    Borrar = CrearAccion("Borrar", QStringLiteral("Borrar"), QStringLiteral("Borrar Registro"), Qt::Key_F2,
                         IconoCabecera(Icono::Borrar));
    Editar = CrearAccion("Editar", QStringLiteral("Editar"), QStringLiteral("Editar Registro"), Qt::Key_F6,
                         IconoCabecera(Icono::Editar));
    Aceptar = CrearAccion("Aceptar", QStringLiteral("Aceptar"), QStringLiteral("Aceptar Cambios"), Qt::Key_F4,
                          IconoCabecera(Icono::Aceptar));
    Cancelar = CrearAccion("Cancelar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar Cambios"), Qt::Key_F3,
                           IconoCabecera(Icono::Cancelar));
    Refrescar = CrearAccion("Refrescar", QStringLiteral("Refrescar"), QStringLiteral("Actualizar datos"), 0,
                            IconoCabecera(Icono::Refrescar));
    BuscarBtn = CrearAccion("BuscarBtn", QStringLiteral("Buscar"), QStringLiteral("Buscar Registro"), Qt::Key_F7,
                            IconoCabecera(Icono::BuscarRegistro));
    // ListaBtn has no text or key and is not put on the toolbar here; ListaBH is the toolbar's F8
    // form, and both run ListaBtnExecute.
    ListaBtn = CrearAccion("ListaBtn", QString(), QStringLiteral("Buscar Dato"), 0, IconoCabecera(Icono::BuscarDato));
    ListaBH = CrearAccion("ListaBH", QStringLiteral("Lista"), QStringLiteral("Buscar Dato"), Qt::Key_F8,
                          IconoCabecera(Icono::BuscarDato));

    // Each action runs its method inside runShowingErrors, with the action as Sender; the result
    // of the methods that return bool is dropped.
    const auto enlazar = [this](QAction* a, auto metodo) {
        connect(a, &QAction::triggered, this, [this, a, metodo] {
            plataforma::ui::runShowingErrors([&] { (this->*metodo)(a); });
        });
    };
    enlazar(Nuevo, &TfrmCabecera::NuevoExecute);
    enlazar(Borrar, &TfrmCabecera::BorrarExecute);
    enlazar(Editar, &TfrmCabecera::EditarExecute);
    enlazar(Aceptar, &TfrmCabecera::AceptarExecute);
    enlazar(Cancelar, &TfrmCabecera::CancelarExecute);
    enlazar(Refrescar, &TfrmCabecera::RefrescarExecute);
    enlazar(BuscarBtn, &TfrmCabecera::BuscarBtnExecute);
    enlazar(ListaBtn, &TfrmCabecera::ListaBtnExecute);
    enlazar(ListaBH, &TfrmCabecera::ListaBtnExecute);

    auto* fondo = new QVBoxLayout(this);
    fondo->setContentsMargins(4, 2, 4, 4);
    fondo->setSpacing(4);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    // Salir is a plain button, not an action: its click reaches EjecutarAccion as "bhsalir", which
    // closes the window.
    bhSalir = new QToolButton(ToolBar1);
    bhSalir->setObjectName(QStringLiteral("bhSalir"));
    bhSalir->setText(QStringLiteral("Salir"));
    bhSalir->setToolTip(QStringLiteral("Salir"));
    bhSalir->setIcon(IconoCabecera(Icono::Salir));
    bhSalir->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bhSalir->setAutoRaise(true);
    bhSalir->setFocusPolicy(Qt::NoFocus);
    bhSalir->setMinimumWidth(58);
    PonerTag(bhSalir, 1);
    connect(bhSalir, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { bhBotonClick(bhSalir); }); });
    ToolBar1->addWidget(bhSalir);
    ToolBar1->addSeparator();
    bhInsertar = BotonBarra("bhInsertar", Nuevo);
    bhBorrar = BotonBarra("bhBorrar", Borrar);
    bhEditar = BotonBarra("bhEditar", Editar);
    bhAceptar = BotonBarra("bhAceptar", Aceptar);
    bhCancelar = BotonBarra("bhCancelar", Cancelar);
    bhRefrescar = BotonBarra("bhRefrescar", Refrescar);
    ToolBar1->addSeparator();
    bhBuscarReg = BotonBarra("bhBuscarReg", BuscarBtn);
    bhBuscar = BotonBarra("bhBuscar", ListaBH);
    // Every button shows: the window is never narrower than its toolbar.
    ToolBar1->setMinimumWidth(ToolBar1->sizeHint().width());
    fondo->addWidget(ToolBar1);

    auto* linea = new QFrame(this);
    linea->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    fondo->addWidget(linea);

    PanelClave = static_cast<QFrame*>(nuevoPanel(this, "PanelClave"));
    // The navigator sits at the right of the key panel's first row.
    DBNvg = new plataforma::ui::DBNavigator(PanelClave);
    DBNvg->setObjectName(QStringLiteral("DBNvg"));
    DBNvg->setDataSource(&dsPrincipal);
    {
        // Moves the grid out of the column into a row with the navigator at its right; this has to
        // happen before any Colocar, which finds the grid again through buscarFormulario.
        auto* columna = static_cast<QVBoxLayout*>(PanelClave->layout());
        QLayout* formulario = columna->takeAt(0)->layout();
        auto* cabeza = new QHBoxLayout;
        cabeza->addLayout(formulario, 1);
        cabeza->addWidget(DBNvg, 0, Qt::AlignRight | Qt::AlignTop);
        columna->insertLayout(0, cabeza);
    }
    PanelDatos = static_cast<QFrame*>(nuevoPanel(this, "PanelDatos"));
    // Tag 1 lets Disponer enable or disable the whole data panel with the editing state.
    PonerTag(PanelDatos, 1);
    panelLegible(PanelClave);
    panelLegible(PanelDatos);
    fondo->addWidget(PanelClave);
    // The data panel takes the spare height.
    fondo->addWidget(PanelDatos, 1);
}

void TfrmCabecera::Tabla(const QString& nombre) {
    tblPrincipal.setTableName(nombre);
    // A connection that is already set is kept; otherwise ModDatos's is used, when it exists.
    if (!tblPrincipal.connection() && ModDatos) tblPrincipal.setConnection(&ModDatos->ADOConexion);
}

void TfrmCabecera::Colocar(QWidget* panel, const QString& etiqueta, QWidget* control, QWidget* junto) {
    // With `junto`, the control joins the row of that control placed earlier; without it, or when
    // `junto` has no recorded row, it starts a new grid row.
    QHBoxLayout* fila = junto ? filas_.value(junto) : nullptr;
    QLabel* rotulo = etiqueta.isEmpty() ? nullptr : new QLabel(etiqueta, panel);
    if (rotulo) rotulo->setBuddy(control);
    if (!fila) {
        QGridLayout* formulario = formularioDe(panel);
        // A grid whose only row has nothing in column 1 counts as empty, so the first control goes
        // to row 0, the next to row 1, and so on.
        const int r = formulario->rowCount() == 1 && !formulario->itemAtPosition(0, 1) ? 0 : formulario->rowCount();
        fila = new QHBoxLayout;
        fila->setSpacing(6);
        if (rotulo) formulario->addWidget(rotulo, r, 0, Qt::AlignRight | Qt::AlignVCenter);
        formulario->addLayout(fila, r, 1);
        fila->addWidget(control);
        fila->addStretch(1);
    } else {
        // Both go before the trailing stretch: a row [edit, stretch] becomes [edit, label,
        // control, stretch].
        const int fin = fila->count() - 1;  // before the stretch
        if (rotulo) {
            rotulo->setContentsMargins(8, 0, 0, 0);
            fila->insertWidget(fin, rotulo);
        }
        fila->insertWidget(fila->count() - 1, control);
    }
    // Recorded so that a later Colocar with this control as `junto`, or DeclararListaCon, can find
    // its row.
    filas_.insert(control, fila);
}

// ---- Opening and hosting ----------------------------------------------------------------

void TfrmCabecera::Abrir() {
    plataforma::ui::captionFields(this);  // a refusal names the box the user reads
    // Without PermisoUsr the level is 0, which keeps Nuevo, Borrar and Editar off.
    NivelAcceso = PermisoUsr ? PermisoUsr->NivelFormulario(objectName()) : 0;
    // The filter is cleared before opening, so every record is read.
    tblPrincipal.setFilter(QString());
    tblPrincipal.setFiltered(false);
    tblPrincipal.open();
    AbrirTablasAuxiliares();
    // Line editors open after the main table and its auxiliary tables.
    for (const auto& e : editores_)
        if (e) e->Abrir();
    // Pages are tagged before the first EjecutarAccion, whose Disponer reads their tags.
    EtiquetarPaginas();
    // A null Sender gives an empty name, which runs no operation but still lays out the panels and
    // sets the flags and the actions.
    EjecutarAccion(&tblPrincipal, nullptr);
}

// A page with no tag takes the tag of its first tagged descendant, and an untagged tab widget
// takes the smallest page tag: one page holding tag 3 further down and another tagged 2 become 3
// and 2, and the tab widget becomes 2.
void TfrmCabecera::EtiquetarPaginas() {
    for (QTabWidget* paginas : PanelDatos->findChildren<QTabWidget*>()) {
        int menor = 0;
        for (int i = 0; i < paginas->count(); ++i) {
            QWidget* pagina = paginas->widget(i);
            if (Tag(pagina) <= 0) {
                const QList<QWidget*> dentro = pagina->findChildren<QWidget*>();
                const auto conTag = std::find_if(dentro.begin(), dentro.end(), [](const QWidget* w) { return Tag(w) > 0; });
                if (conTag != dentro.end()) PonerTag(pagina, Tag(*conTag));
            }
            const int t = Tag(pagina);
            if (t > 0) menor = menor ? std::min(menor, t) : t;
        }
        if (Tag(paginas) <= 0 && menor > 0) PonerTag(paginas, menor);
    }
}

QMdiSubWindow* TfrmCabecera::SubVentana() const { return sub_; }

// The MDI frame is made once, and later calls only bring it to the front; a window without an icon
// gets the default one.
void TfrmCabecera::MostrarEnMDI(QMdiArea* area) {
    if (!sub_)
        sub_ = AlojarEnMDI(*this, *area, windowIcon().isNull() ? IconoCabecera(Icono::Ventana) : windowIcon(),
                           [this] { ActivarVentana(); });
    TraerAlFrente(*sub_, *area);
}

int TfrmCabecera::MostrarModal(QWidget* owner) {
    // Leaves the MDI area and becomes an application-modal dialog of `owner`; the result is what
    // execModal returns.
    SacarDeMDI(sub_);
    setParent(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    adjustSize();
    return plataforma::ui::execModal(*this);
}

// Both the MDI frame's activation callback and changeEvent come here.
void TfrmCabecera::ActivarVentana() {
    // Deferred: the window is not closed while it is being activated.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TfrmCabecera::FormActivate() {
    // A user without read permission has the window closed on activation.
    if (!PermiteLectura()) {
        close();
        return;
    }
    // The key panel takes the focus unless the user already works in the window.
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco)) enfocarPanel(PanelClave);
    if (sub_)
        sub_->raise();
    else
        raise();
}

void TfrmCabecera::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only a window shown outside the MDI area reacts here; inside it, the frame's callback does
    // the work.
    if (event->type() == QEvent::ActivationChange && !sub_ && isWindow() && isActiveWindow()) ActivarVentana();
}

// ---- Leaving ----------------------------------------------------------------------------

void TfrmCabecera::bhBotonClick(QObject* Sender) { EjecutarAccion(&tblPrincipal, Sender); }

bool TfrmCabecera::PuedeCerrar() {
    return ResolverEdicionPendiente(QStringLiteral("¿Desea Guardar los cambios realizados antes de salir?"),
                                    QStringLiteral("AVISO"));
}

bool TfrmCabecera::ResolverEdicionPendiente(const QString& pregunta, const QString& titulo) {
    // With nothing pending the window may go at once; a second call while the question is still
    // shown answers false.
    if (!EdicionPendiente()) return true;
    if (preguntando_) return false;
    preguntando_ = true;
    const auto respuesta = plataforma::ui::askYesNoCancel(pregunta, titulo);
    // Yes saves and No cancels, both with bhSalir as Sender; Cancel leaves cerrar false.
    bool cerrar = false;
    if (respuesta == plataforma::ui::Answer::Yes)
        cerrar = AceptarExecute(bhSalir);
    else if (respuesta == plataforma::ui::Answer::No)
        cerrar = CancelarExecute(bhSalir);
    preguntando_ = false;
    // Closing needs both a done action and nothing left pending afterwards.
    return cerrar && !EdicionPendiente();
}

void TfrmCabecera::closeEvent(QCloseEvent* event) {
    if (!PuedeCerrar()) {
        event->ignore();
        return;
    }
    event->accept();
    // In the MDI area the frame closes and takes the window with it; as a dialog, done(Rejected)
    // ends its modal loop.
    if (sub_) {
        sub_->close();  // the frame goes with the window (it deletes both)
        return;
    }
    QDialog::done(QDialog::Rejected);
}

// close() goes through closeEvent, so a pending edit is still asked about.
void TfrmCabecera::reject() {
    // Esc leaves a dialog; inside the main window it does nothing.
    if (!sub_) close();
}

bool TfrmCabecera::eventFilter(QObject* watched, QEvent* event) {
    // Installed on each list edit by DeclararListaCon. Entering one marks the list active and
    // remembers it in EditLista; leaving only clears ListaActiva, so EditLista keeps the last one
    // for ListaBtn.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (const Lista& l : listas_)
            if (l.edit == watched) {
                ListaActiva = event->type() == QEvent::FocusIn;
                if (ListaActiva) EditLista = l.edit;
                ActualizarAcciones();
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCabecera::keyPressEvent(QKeyEvent* event) {
    // Enter in a field presses no default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QWidget's handler ignores the key, so it goes on to the parent instead of to QDialog's
        // default-button handling.
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Record operations ------------------------------------------------------------------

bool TfrmCabecera::EjecutarAccion(Dataset* dataset, QObject* Sender) {
    // Names are compared in lower case: the Nuevo action gives "nuevo".
    const QString nombre = Sender ? Sender->objectName().toLower() : QString();
    if (nombre == QLatin1String("bhsalir")) {
        // Salir closes and returns at once, without laying out the panels again or updating the
        // actions.
        close();
        return true;
    }
    const bool hecho = EjecutarOperacion(dataset, nombre);
    // Layout, flags and enabling are redone whether or not the operation succeeded.
    Disponer();
    AccionFlags();
    ActualizarAcciones();
    return hecho;
}

bool TfrmCabecera::EjecutarOperacion(Dataset* ds, const QString& nombre) {
    // Each branch runs inside runShowingErrors, which shows any error thrown; hecho is then judged
    // by the state the dataset reached.
    bool hecho = false;
    std::optional<referencias::Referencia> ausente;  // a record the record names that is not there
    const bool sinError = plataforma::ui::runShowingErrors([&] {
        if (nombre == QLatin1String("nuevo")) {
            // The key panel is focused before the append.
            enfocarPanel(PanelClave);
            ds->append();
            hecho = ds->state() == DatasetState::Insert;
        } else if (nombre == QLatin1String("borrar")) {
            hecho = BorrarRegistro(ds);
        } else if (nombre == QLatin1String("editar")) {
            ds->edit();
            enfocarPanel(PanelDatos);
            hecho = ds->state() == DatasetState::Edit;
        } else if (nombre == QLatin1String("aceptar")) {
            try {
                // The main table is saved through GuardarRegistro together with its lines; any
                // other dataset just posts.
                EscribirRegistro([this, ds] {
                    if (ds != &tblPrincipal)
                        ds->post();
                    else
                        GuardarRegistro();
                });
            } catch (const referencias::NoExiste& e) {
                // Kept and thrown again so the error is still shown; afterwards CorregirReferencia
                // looks for the box to correct.
                ausente = e.referencia;
                throw;
            }
            hecho = ds->state() == DatasetState::Browse;
        } else if (nombre == QLatin1String("cancelar")) {
            ds->cancel();
            hecho = ds->state() == DatasetState::Browse;
        } else if (nombre == QLatin1String("refrescar")) {
            ds->refresh();
            // The lines too: the record's re-reading keeps them as first read.
            if (ds == &tblPrincipal)
                for (const auto& e : editores_)
                    if (e) e->Releer();
            hecho = true;
        } else {
            hecho = true;  // opening: nothing to do
        }
    });
    // Only a failure caused by a missing referenced record leads to the correction.
    if (!sinError && ausente) CorregirReferencia(*ausente);
    return hecho;
}

// An action's sequence: its Antes hook (false ends it), the operation, what follows
// a done operation, and its Despues hook told whether it was done.
bool TfrmCabecera::Secuencia(QObject* Sender, bool (TfrmCabecera::*antes)(QObject*), QAction* accion,
                             void (TfrmCabecera::*despues)(QObject*, bool), const std::function<void()>& siHecho) {
    // The operation is chosen by the action passed, not by Sender, so a call with bhSalir as
    // Sender still saves or cancels; siHecho runs before the Despues hook.
    if (!(this->*antes)(Sender)) return false;
    const bool hecho = EjecutarAccion(&tblPrincipal, accion);
    if (hecho && siHecho) siHecho();
    (this->*despues)(Sender, hecho);
    return hecho;
}

bool TfrmCabecera::NuevoExecute(QObject* Sender) {
    return Secuencia(Sender, &TfrmCabecera::AntesNuevo, Nuevo, &TfrmCabecera::DespuesNuevo, [this] {
        // The new record is initialised once the insert has succeeded, and then the first key
        // field takes the focus.
        InicializarNuevo();
        EnfocarPrimerCampo(true);
    });
}

bool TfrmCabecera::EditarExecute(QObject* Sender) {
    return Secuencia(Sender, &TfrmCabecera::AntesEditar, Editar, &TfrmCabecera::DespuesEditar,
                     [this] { EnfocarPrimerCampo(false); });
}

bool TfrmCabecera::BorrarExecute(QObject* Sender) {
    return Secuencia(Sender, &TfrmCabecera::AntesBorrar, Borrar, &TfrmCabecera::DespuesBorrar);
}

bool TfrmCabecera::AceptarExecute(QObject* Sender) {
    // A number still being typed in a box is written (or refused) before any check.
    if (!plataforma::ui::runShowingErrors([this] { plataforma::ui::commitTypedText(this); })) return false;
    // Every line editor must accept its pending line before the Antes hook runs.
    if (!ComprobarLineas()) return false;
    return Secuencia(Sender, &TfrmCabecera::AntesAceptar, Aceptar, &TfrmCabecera::DespuesAceptar);
}

bool TfrmCabecera::CancelarExecute(QObject* Sender) {
    // Lines are cancelled first, even if AntesCancelar then refuses.
    CancelarLineas();
    return Secuencia(Sender, &TfrmCabecera::AntesCancelar, Cancelar, &TfrmCabecera::DespuesCancelar);
}

bool TfrmCabecera::RefrescarExecute(QObject* Sender) {
    return Secuencia(Sender, &TfrmCabecera::AntesRefrescar, Refrescar, &TfrmCabecera::DespuesRefrescar);
}

// The function runs inside the saving transaction, and only when inserting.
void TfrmCabecera::NumerarAlAceptar(std::function<void(Dataset&)> numerar) { numerar_ = std::move(numerar); }

// Each pair names a column of the main table and the table its value must exist in;
// GuardarRegistro checks the new ones, and CorregirReferencia matches against them.
void TfrmCabecera::DeclararReferencia(const char* columna, const char* tabla) { referencias_.push_back({columna, tabla}); }

void TfrmCabecera::GuardarRegistro() {
    std::vector<EditorLineas*> pendientes;
    for (const auto& e : editores_)
        if (e && e->Pendiente()) pendientes.push_back(e);
    // Numbering applies only to an insert for which a numbering function was set.
    const bool numerar = numerar_ && tblPrincipal.state() == DatasetState::Insert;
    const std::vector<referencias::Referencia> nombrados = referencias::ReferenciasNuevas(tblPrincipal, referencias_);
    const bool otras = EscribeConElRegistro();
    // When there is nothing to write but the record, a plain post is enough.
    if (pendientes.empty() && !numerar && !otras && nombrados.empty()) {
        tblPrincipal.post();
        return;
    }
    plataforma::bd::Connection& c = *tblPrincipal.connection();
    // At most two tries: a duplicate key while numbering is retried once, numbering again; any
    // other error, or a second duplicate, propagates.
    for (int vez = 1;; ++vez) {
        try {
            plataforma::bd::retryOnDeadlock(c, [&] {
                // Numbering, the writes before, the record, the pending lines, the writes after
                // and the reference check run in one transaction, committed only after all of them
                // have succeeded.
                plataforma::bd::Transaction t(c);
                if (numerar) numerar_(tblPrincipal);
                if (otras) EscribirAntesDelRegistro(c);
                tblPrincipal.writePost();
                for (EditorLineas* e : pendientes) e->EscribirPendiente(c);
                if (otras) EscribirTrasElRegistro(c);
                referencias::ExigirReferencias(c, nombrados);
                t.commit();
            });
            break;
        } catch (const plataforma::bd::DatabaseError& e) {
            // Another desk took that key between the reading and the insert.
            if (!numerar || e.kind() != plataforma::bd::ErrorKind::Duplicate || vez == 2) throw;
        }
    }
    // The lines first: the record's taking moves its lines with it.
    for (EditorLineas* e : pendientes) e->TomarPendiente();
    tblPrincipal.takePost();
}

// The box whose column named a record that is not there is left to be corrected, as
// a box whose field refused what was typed.
void TfrmCabecera::CorregirReferencia(const referencias::Referencia& ausente) {
    // A reference matches when its table equals the missing one, ignoring case, and its column
    // holds the missing key; the first DBEdit on that column of dsPrincipal is then handed to
    // correctIn. Without a match nothing happens.
    for (const auto& [columna, tabla] : referencias_) {
        if (ausente.tabla.compare(QLatin1String(tabla), Qt::CaseInsensitive) != 0 ||
            tblPrincipal.fieldByName(QLatin1String(columna))->asString() != ausente.clave.toString())
            continue;
        for (plataforma::ui::DBEdit* caja : findChildren<plataforma::ui::DBEdit*>())
            if (caja->dataSource() == &dsPrincipal &&
                caja->fieldName().compare(QLatin1String(columna), Qt::CaseInsensitive) == 0) {
                plataforma::ui::correctIn(caja);
                return;
            }
    }
}

bool TfrmCabecera::ConfirmarBorrado() {
    return plataforma::ui::askYesNo(QStringLiteral("¿Borrar el Registro seleccionado?"), QStringLiteral("ATENCIÓN")) ==
           plataforma::ui::Answer::Yes;
}

void TfrmCabecera::AvisarRechazo(const QString& texto) {
    plataforma::ui::showMessage(texto, QString(), plataforma::ui::Icon::Information);
}

bool TfrmCabecera::BorrarRegistro(Dataset* ds) {
    // Deletes through referencias::BorrarSiNoSeUsa on the dataset's own connection;
    // BorrarSalvoRechazo is instantiated with referencias::EnUso.
    return BorrarSalvoRechazo<referencias::EnUso>([ds] { referencias::BorrarSiNoSeUsa(*ds->connection(), *ds); });
}

void TfrmCabecera::BuscarBtnExecute(QObject* Sender) { BuscarRegistro(Sender); }

void TfrmCabecera::ListaBtnExecute(QObject* Sender) {
    LlamadaAListas(Sender);
    // The selector applies to one call only.
    SelectorLista = 0;
}

// ---- Flags and enabling -----------------------------------------------------------------

void TfrmCabecera::AccionFlags() {
    // The flags are stored in the *Activo members, which ActualizarAcciones reads next.
    const DatasetState estado = tblPrincipal.state();
    const FlagsAcciones f = FlagsDeEstado(estado);
    NuevoActivo = f.Nuevo;
    BorrarActivo = f.Borrar;
    EditarActivo = f.Editar;
    RefrescarActivo = f.Refrescar;
    AceptarActivo = f.Aceptar;
    CancelarActivo = f.Cancelar;
    // The navigator works only while browsing.
    DBNvg->setEnabled(f.Navegador);
    // The compaction and the main window's close ask this list.
    MarcarEdicionPendiente(this, EdicionPendiente());
}

bool TfrmCabecera::LineaPendiente() const {
    return std::any_of(editores_.begin(), editores_.end(), [](const auto& e) { return e && e->Pendiente(); });
}

bool TfrmCabecera::EdicionPendiente() const { return editando(tblPrincipal) || LineaPendiente(); }

// Entries are tested for null in every loop over them.
void TfrmCabecera::RegistrarLineas(EditorLineas* editor) { editores_.emplace_back(editor); }

void TfrmCabecera::LineasCambiadas() {
    AccionFlags();
    ActualizarAcciones();
}

void TfrmCabecera::CancelarLineas() {
    for (const auto& e : editores_)
        if (e) e->CancelarLinea();
}

bool TfrmCabecera::ComprobarLineas() {
    // all_of stops at the first editor that refuses.
    return std::all_of(editores_.begin(), editores_.end(), [](const auto& e) { return !e || e->ComprobarPendiente(); });
}

void TfrmCabecera::dsPrincipalStateChange() {
    AccionFlags();
    // Editing focuses the data panel, and inserting focuses the key panel.
    switch (tblPrincipal.state()) {
    case DatasetState::Edit: enfocarPanel(PanelDatos); break;
    case DatasetState::Insert: enfocarPanel(PanelClave); break;
    default: break;
    }
    ActualizarAcciones();
}

void TfrmCabecera::ActualizarAcciones() {
    EntradaAcciones e;
    // The navigator flag is passed as false; Habilitacion does not read it.
    e.flags = {NuevoActivo, BorrarActivo, EditarActivo, AceptarActivo, CancelarActivo, RefrescarActivo, false};
    e.estado = tblPrincipal.state();
    e.nivel = NivelAcceso;
    // A closed table counts as having no records.
    e.registros = tblPrincipal.active() ? tblPrincipal.recordCount() : 0;
    e.busquedaActiva = BusquedaActiva;
    e.listaActiva = ListaActiva;
    const AccionesHabilitadas a = Habilitacion(e);
    Nuevo->setEnabled(a.Nuevo);
    Borrar->setEnabled(a.Borrar);
    Editar->setEnabled(a.Editar);
    Aceptar->setEnabled(a.Aceptar);
    Cancelar->setEnabled(a.Cancelar);
    Refrescar->setEnabled(a.Refrescar);
    BuscarBtn->setEnabled(a.BuscarBtn);
    ListaBtn->setEnabled(a.ListaBtn);
    ListaBH->setEnabled(a.ListaBH);
    // Subclasses adjust their own controls last.
    ActualizarAccionesPropias();
}

// ---- Layout -----------------------------------------------------------------------------

void TfrmCabecera::Disponer() {
    const DisposicionEstado d = DisposicionDe(tblPrincipal.state());
    ClaveEditable = d.clave;
    DatosEditables = d.datos;
    // Cream for the key while inserting and white for the data while editable; the 3D light colour
    // otherwise.
    ColorClave = ClaveEditable ? ColoresCabecera::Cream : ColoresCabecera::Luz3D;
    ColorDatos = DatosEditables ? ColoresCabecera::Blanco : ColoresCabecera::Luz3D;
    DisponerClave();
    // The whole data panel is switched only while its tag is still 1.
    if (Tag(PanelDatos) == 1) PanelDatos->setEnabled(DatosEditables);
    HabilitarControles(PanelDatos, DatosEditables, ColorDatos);
}

void TfrmCabecera::DisponerClave() {
    using namespace plataforma::ui;
    // Only the key panel's direct children with a positive tag are handled.
    for (QObject* o : PanelClave->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        const int tag = Tag(w);
        if (!w || tag <= 0) continue;
        if (esClase(w, DBEdit::staticMetaObject)) {
            static_cast<DBEdit*>(w)->setReadOnly(!ClaveEditable);
            colorear(w, ColorClave);
        } else if (esClase(w, DBLookupComboBox::staticMetaObject)) {
            static_cast<DBLookupComboBox*>(w)->setReadOnly(!ClaveEditable);
            setMouseBlocked(w, !ClaveEditable);
            colorearLista(w, ColorClave);
        } else if (esClase(w, DBComboBox::staticMetaObject)) {
            static_cast<DBComboBox*>(w)->setReadOnly(!ClaveEditable);
            setMouseBlocked(w, !ClaveEditable);
            colorearLista(w, ColorClave);
        } else if (esClase(w, DBGrid::staticMetaObject)) {
            // A grid on the key panel works the other way round: it can be used only while the
            // data are not being edited.
            colorear(w, ColorDatos);
            w->setEnabled(!DatosEditables);
        } else if (esClase(w, QToolButton::staticMetaObject) || esClase(w, QPushButton::staticMetaObject)) {
            BotonConAspectoPropio(w);
            // Tags above 199 share slot 199: a button tagged 250 follows GruposEditables[199].
            w->setEnabled(ClaveEditable && GruposEditables[static_cast<size_t>(std::min(tag, 199))]);
        }
    }
}

void TfrmCabecera::HabilitarControles(QWidget* contenedor, bool editable, const QColor& color) {
    using namespace plataforma::ui;
    for (QObject* o : contenedor->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        const int tag = Tag(w);
        if (!w || tag <= 0) continue;
        // A control opens only when its container is editable and its group's slot is true; a
        // closed one gets the 3D light colour.
        const bool abierto = editable && GruposEditables[static_cast<size_t>(std::min(tag, 199))];
        const QColor c = abierto ? color : ColoresCabecera::Luz3D;
        if (esClase(w, DBEdit::staticMetaObject)) {
            static_cast<DBEdit*>(w)->setReadOnly(!abierto);
            colorear(w, c);
        } else if (esClase(w, QFrame::staticMetaObject)) {
            // A frame tagged 2 stays enabled, but its children are still opened or closed.
            if (tag != 2) w->setEnabled(abierto);
            HabilitarControles(w, abierto, c);
        } else if (esClase(w, QGroupBox::staticMetaObject)) {
            HabilitarControles(w, abierto, c);
        } else if (esClase(w, DBRadioGroup::staticMetaObject) || esClase(w, DBCheckBox::staticMetaObject)) {
            // The text colour follows the container's state, not the group's.
            colorTexto(w, editable ? Qt::black : ColoresCabecera::Sombra3D);
            if (auto* g = qobject_cast<DBRadioGroup*>(w)) {
                g->setReadOnly(!abierto);
                g->setFlat(abierto);
            } else {
                static_cast<DBCheckBox*>(w)->setReadOnly(!abierto);
            }
        } else if (esClase(w, QToolButton::staticMetaObject) || esClase(w, QPushButton::staticMetaObject)) {
            BotonConAspectoPropio(w);
            w->setEnabled(abierto);
        } else if (esClase(w, DBGrid::staticMetaObject)) {
            auto* g = static_cast<DBGrid*>(w);
            g->setEditable(abierto);
            g->setTitlesVisible(abierto);
            colorear(w, c);
            g->viewport()->update();
        } else if (esClase(w, QTabWidget::staticMetaObject)) {
            auto* paginas = static_cast<QTabWidget*>(w);
            for (int i = 0; i < paginas->count(); ++i) {
                QWidget* pagina = paginas->widget(i);
                const int tp = Tag(pagina);
                if (tp <= 0) continue;
                const bool ap = abierto && GruposEditables[static_cast<size_t>(std::min(tp, 199))];
                // Untagged pages are skipped; each tagged page needs its own group open as well as
                // the tab widget's.
                HabilitarControles(pagina, ap, ap ? c : ColoresCabecera::Luz3D);
            }
        } else if (esClase(w, QDateTimeEdit::staticMetaObject) || esClase(w, QDateEdit::staticMetaObject)) {
            setMouseBlocked(w, !abierto);
            colorear(w, c);
        } else if (esClase(w, DBDateTimePicker::staticMetaObject)) {
            auto* f = static_cast<DBDateTimePicker*>(w);
            f->setReadOnly(!abierto);
            // A picker is disabled with its group only when it asks for that.
            if (f->enabledWhileEditable()) f->setEnabled(abierto);
            setMouseBlocked(w, !abierto);
            colorear(w, c);
            colorear(f->editor(), c);
        } else if (esClase(w, DBMemo::staticMetaObject)) {
            static_cast<DBMemo*>(w)->setReadOnly(!abierto);
            colorear(w, c);
        } else if (esClase(w, DBLookupComboBox::staticMetaObject)) {
            static_cast<DBLookupComboBox*>(w)->setReadOnly(!abierto);
            setMouseBlocked(w, !abierto);
            colorearLista(w, c);
        } else if (esClase(w, QComboBox::staticMetaObject)) {
            setMouseBlocked(w, !abierto);
            colorearLista(w, c);
        } else if (esClase(w, DBComboBox::staticMetaObject)) {
            static_cast<DBComboBox*>(w)->setReadOnly(!abierto);
            setMouseBlocked(w, !abierto);
            colorearLista(w, c);
        } else if (esClase(w, DBImage::staticMetaObject)) {
            static_cast<DBImage*>(w)->setReadOnly(!abierto);
        }
    }
}

void TfrmCabecera::EnfocarPrimerCampo(bool clave) {
    // Only tagged, focusable text edits count.
    const auto campo = [](QWidget* w) { return w && Tag(w) > 0 && esEdit(w) && puedeEnfocarse(w); };
    QWidget* panel = clave ? PanelClave : PanelDatos;
    for (QObject* o : panel->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (campo(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Tabs of the data panel: the first field of the page shown.
        auto* paginas = qobject_cast<QTabWidget*>(w);
        // In the data panel, a tagged tab widget is searched on its current page, depth first.
        if (clave || !paginas || Tag(paginas) <= 0 || !paginas->currentWidget()) continue;
        for (QWidget* dentro : paginas->currentWidget()->findChildren<QWidget*>())
            if (campo(dentro)) {
                dentro->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
}

// ---- Lookups ----------------------------------------------------------------------------

bool TfrmCabecera::Elegido(TfrmBusqueda& busqueda) {
    // The search runs once before the dialog shows; only acceptance counts as a choice.
    busqueda.BuscarInicial();
    return plataforma::ui::execModal(busqueda) == QDialog::Accepted;
}

bool TfrmCabecera::ListaCampo(DBEdit* edit, TfrmBusqueda* busqueda) {
    if (!Elegido(*busqueda)) return false;
    // The edit is focused before the code is written into it.
    enfocar(edit);
    edit->writeText(busqueda->GetCodClave());
    return true;
}

bool TfrmCabecera::ListaCampoEdit(QLineEdit* edit, TfrmBusqueda* busqueda) {
    if (!Elegido(*busqueda)) return false;
    enfocar(edit);
    edit->setText(busqueda->GetCodClave());
    return true;
}

void TfrmCabecera::AplicarFiltro() {
    // Localizar calls this before searching, so the record is sought among all rows.
    tblPrincipal.setFilter(QString());
    tblPrincipal.setFiltered(false);
}

bool TfrmCabecera::Localizar(const std::vector<DBEdit*>& edits, const QStringList& claves,
                             const std::vector<int>& tipos) {
    // The keys are shown in the edits first.
    for (size_t i = 0; i < edits.size(); ++i) edits[i]->setText(claves[static_cast<qsizetype>(i)]);
    AplicarFiltro();
    QStringList campos;
    QVariantList valores;
    bool localiza = true;
    for (size_t i = 0; i < edits.size(); ++i) {
        const QString clave = claves[static_cast<qsizetype>(i)].trimmed();
        campos << edits[i]->fieldName();
        // Type 1 is an integer key: with one edit, "12" is sought as 12 and "12a" throws; with
        // several edits, a non-integer is sought as 0.
        if (tipos[i] == 1) {
            bool ok = false;
            const int n = clave.toInt(&ok);
            if (!ok && edits.size() == 1)
                throw std::invalid_argument(
                    QStringLiteral("«%1» no es un número entero: no se puede buscar el registro.")
                        .arg(claves[0])
                        .toStdString());
            valores << (ok ? n : 0);
        } else {
            // With a single edit, a type other than 0 or 1 skips the search, so the edits are
            // refreshed from the record.
            if (edits.size() == 1 && tipos[i] != 0) localiza = false;
            valores << claves[static_cast<qsizetype>(i)];
        }
    }
    bool encontrado = false;
    if (localiza) {
        plataforma::bd::LocateOptions opciones;
        opciones.partialKey = true;
        encontrado = tblPrincipal.locate(campos.join(QLatin1Char(';')), valores, opciones);
    }
    // A key that finds nothing leaves the record, and the edits show it again.
    if (!encontrado)
        for (DBEdit* e : edits) e->refreshField();
    // The last edit takes the focus whatever the result.
    enfocar(edits.back());
    return encontrado;
}

bool TfrmCabecera::BuscarYLocalizar(DBEdit* edit, TfrmBusqueda* busqueda, int tipo) {
    if (!Elegido(*busqueda)) return false;
    return Localizar({edit}, {busqueda->GetCodClave()}, {tipo});
}

bool TfrmCabecera::BuscarYLocalizar2(DBEdit* edit1, DBEdit* edit2, TfrmBusqueda* busqueda, int tipo1, int tipo2) {
    if (!Elegido(*busqueda)) return false;
    // The second edit takes GetCodClave2; in the three-edit form the third takes GetCodClave3.
    return Localizar({edit1, edit2}, {busqueda->GetCodClave(), busqueda->GetCodClave2()}, {tipo1, tipo2});
}

bool TfrmCabecera::BuscarYLocalizar3(DBEdit* edit1, DBEdit* edit2, DBEdit* edit3, TfrmBusqueda* busqueda, int tipo1,
                                     int tipo2, int tipo3) {
    if (!Elegido(*busqueda)) return false;
    return Localizar({edit1, edit2, edit3},
                     {busqueda->GetCodClave(), busqueda->GetCodClave2(), busqueda->GetCodClave3()},
                     {tipo1, tipo2, tipo3});
}

void TfrmCabecera::DeclararBusquedaCon(FabricaBusqueda crear, std::vector<DBEdit*> edits, std::vector<int> tipos,
                                       QAbstractButton* boton) {
    // Replaces any earlier search; it needs one type for each edit, or BuscarRegistro does
    // nothing.
    busqueda_ = std::make_unique<Busqueda>();
    busqueda_->crear = std::move(crear);
    for (DBEdit* e : edits) busqueda_->edits.emplace_back(e);
    busqueda_->tipos = std::move(tipos);
    BusquedaActiva = true;
    if (boton) {
        // The optional button runs the same search as the toolbar, with the action as Sender.
        connect(boton, &QAbstractButton::clicked, this,
                [this] { plataforma::ui::runShowingErrors([this] { BuscarBtnExecute(BuscarBtn); }); });
    }
    ActualizarAcciones();
}

void TfrmCabecera::BuscarRegistro(QObject*) {
    if (!busqueda_) return;
    std::vector<DBEdit*> edits;
    for (const auto& e : busqueda_->edits)
        if (e) edits.push_back(e);
    // Edits that have gone are dropped; four or more use only the first three.
    if (edits.empty() || edits.size() != busqueda_->tipos.size()) return;
    // A new dialog each time, owned here and deleted on return, and reparented with its own window
    // flags kept.
    std::unique_ptr<TfrmBusqueda> dialogo = busqueda_->crear();
    dialogo->setParent(this, dialogo->windowFlags());
    const auto& t = busqueda_->tipos;
    if (edits.size() == 1)
        BuscarYLocalizar(edits[0], dialogo.get(), t[0]);
    else if (edits.size() == 2)
        BuscarYLocalizar2(edits[0], edits[1], dialogo.get(), t[0], t[1]);
    else
        BuscarYLocalizar3(edits[0], edits[1], edits[2], dialogo.get(), t[0], t[1], t[2]);
}

QToolButton* TfrmCabecera::DeclararListaCon(FabricaBusqueda crear, DBEdit* edit, QWidget* descripcion,
                                            std::function<void(TfrmBusqueda&)> despues) {
    auto* boton = new QToolButton(edit->parentWidget());
    boton->setIcon(IconoCabecera(Icono::BuscarDato));
    boton->setIconSize(QSize(16, 16));
    boton->setToolTip(QStringLiteral("Buscar Dato (F8)"));
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setAutoRaise(false);
    // The button carries the edit's tag, so Disponer opens and closes it with the edit's group.
    PonerTag(boton, Tag(edit));
    // The button goes right after the edit when the edit was placed with Colocar; a description
    // not yet placed goes after the button.
    if (QHBoxLayout* fila = filas_.value(edit)) {
        fila->insertWidget(fila->indexOf(edit) + 1, boton);
        filas_.insert(boton, fila);
        // A description not placed yet goes after the button.
        if (descripcion && !filas_.contains(descripcion)) {
            fila->insertWidget(fila->indexOf(boton) + 1, descripcion);
            filas_.insert(descripcion, fila);
        }
    }
    // The edit is held by QPointer: once it is deleted, EjecutarLista receives null and does
    // nothing.
    connect(boton, &QToolButton::clicked, this,
            [this, e = QPointer<DBEdit>(edit)] { plataforma::ui::runShowingErrors([&] { EjecutarLista(e); }); });
    // Lets eventFilter track which list edit has the focus.
    edit->installEventFilter(this);
    listas_.push_back({edit, boton, descripcion, std::move(crear), std::move(despues)});
    return boton;
}

bool TfrmCabecera::EjecutarLista(DBEdit* edit) {
    const auto l = std::find_if(listas_.begin(), listas_.end(), [&](const Lista& x) { return x.edit == edit; });
    // Refused for an undeclared edit or a read-only one, which is how Disponer closes it.
    if (!edit || l == listas_.end() || edit->isReadOnly()) return false;
    std::unique_ptr<TfrmBusqueda> dialogo = l->crear();
    dialogo->setParent(this, dialogo->windowFlags());
    if (!ListaCampo(edit, dialogo.get())) return false;
    // After the code is written, the description shows the dialog's description, and then the
    // despues callback runs.
    if (l->descripcion) mostrarTexto(l->descripcion, dialogo->GetDescripcion());
    if (l->despues) l->despues(*dialogo);
    return true;
}

void TfrmCabecera::LlamadaAListas(QObject*) {
    // SelectorLista counts the declared lists from 1, so 2 opens the second one declared;
    // otherwise the last list edit focused is used.
    if (SelectorLista > 0 && SelectorLista <= static_cast<int>(listas_.size()))
        EjecutarLista(listas_[static_cast<size_t>(SelectorLista - 1)].edit);
    else if (EditLista)
        EjecutarLista(EditLista);
}

void TfrmCabecera::SetNivelAcceso(int nivel) {
    NivelAcceso = nivel;
    ActualizarAcciones();
}

// ---- Pictures ---------------------------------------------------------------------------

void TfrmCabecera::DeclararImagen(plataforma::ui::DBImage* imagen, QAbstractButton* cargar, QAbstractButton* quitar,
                                  const QString& titulo, bool unClic) {
    using plataforma::ui::runShowingErrors;
    imagen->setCursor(Qt::PointingHandCursor);
    // One click or a double click loads a picture, as `unClic` says.
    connect(imagen, unClic ? &plataforma::ui::DBImage::clicked : &plataforma::ui::DBImage::doubleClicked, this,
            [this, imagen, titulo] { runShowingErrors([&] { CargarImagen(imagen, titulo); }); });
    // Buttons without a tag take the image's tag, so they follow its group.
    for (QAbstractButton* b : {cargar, quitar})
        if (b && Tag(b) <= 0) PonerTag(b, Tag(imagen));
    if (cargar)
        connect(cargar, &QAbstractButton::clicked, this,
                [this, imagen, titulo] { runShowingErrors([&] { CargarImagen(imagen, titulo); }); });
    if (quitar)
        connect(quitar, &QAbstractButton::clicked, this, [this, imagen] { runShowingErrors([&] { QuitarImagen(imagen); }); });
}

bool TfrmCabecera::CargarImagen(plataforma::ui::DBImage* imagen, const QString& titulo, const QString& carpeta) {
    // A read-only picture cannot be loaded.
    if (!imagen || imagen->isReadOnly()) return false;
    const std::optional<QString> fichero =
        plataforma::ui::openFileDialog(titulo, carpeta, QStringLiteral("Bitmaps (*.bmp)"));
    if (!fichero) return false;
    QByteArray bytes;
    QFile f(*fichero);
    if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    // A file that is unreadable, empty or cannot be decoded keeps the old picture and shows a
    // warning.
    if (bytes.isEmpty() || plataforma::ui::decodeImage(bytes).isNull()) {
        plataforma::ui::showMessage(QStringLiteral("El archivo «%1» no es una imagen que se pueda leer.\n"
                                                   "Elija un archivo de imagen (BMP, JPEG o PNG); la imagen que había "
                                                   "se conserva.")
                                        .arg(QFileInfo(*fichero).fileName()),
                                    QString(), plataforma::ui::Icon::Warning);
        return false;
    }
    return imagen->writePicture(bytes);
}

bool TfrmCabecera::QuitarImagen(plataforma::ui::DBImage* imagen) {
    if (!imagen || imagen->isReadOnly()) return false;
    // Writing an empty picture clears the field.
    return imagen->writePicture(QByteArray());
}
