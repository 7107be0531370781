/*
 * Provides the detail-lines editor embedded in a maintenance window: a grid over a table linked to
 * the window's main dataset as master, a column of action buttons, and a panel for the current
 * line's fields. HabilitacionLineas turns the header and lines states into what is enabled, and
 * Actualizar applies that whenever either data source changes state. Accepting or deleting writes
 * inside a deadlock-retried transaction when hooks or declared references exist, and the dataset
 * takes the change only after the commit.
 */
#include "admin/principal/Editorlineas.h"

#include "admin/principal/FormcabeceraIconos.h"
#include "admin/principal/RegistrosEnUso.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using plataforma::bd::DatasetState;

// Lines may only change while the header is being edited, or being inserted when
// TambienCabeceraNueva is set. For example, a header in Insert without that flag enables nothing
// but a pending line's own buttons.
LineasHabilitadas HabilitacionLineas(const EstadoLineas& e) {
    const bool tomando =
        e.cabecera == DatasetState::Edit || (e.tambienCabeceraNueva && e.cabecera == DatasetState::Insert);
    const bool pendiente = e.lineas == DatasetState::Edit || e.lineas == DatasetState::Insert;
    LineasHabilitadas h;
    h.Nuevo = tomando && !pendiente;
    // Editing and deleting also need a row, so with the header in Edit and an empty lines table
    // only Nuevo is enabled.
    h.Editar = h.Borrar = tomando && e.lineas == DatasetState::Browse && e.filas > 0;
    // A pending line can always be finished.
    h.Aceptar = h.Cancelar = h.Campos = pendiente;
    // The grid is locked while a line is pending, so the user cannot move to another row while one
    // is unsaved.
    h.Rejilla = !pendiente;
    return h;
}

EditorLineas::EditorLineas(TfrmCabecera& ventana, QWidget* donde, const QString& tabla, const QString& camposMaestro,
                           const QString& camposDetalle)
    : QObject(&ventana), ventana_(ventana) {
    tblLineas.setConnection(ventana.tblPrincipal.connection());
    tblLineas.setTableName(tabla);
    tblLineas.setMasterSource(&ventana.dsPrincipal);
    // An empty camposDetalle means the link columns have the same names in both tables.
    tblLineas.setMasterFields(camposMaestro, camposDetalle.isEmpty() ? camposMaestro : camposDetalle);
    dsLineas.setDataSet(&tblLineas);

    Panel = new QFrame(donde);
    vivo_ = Panel;
    Panel->setObjectName(QStringLiteral("PanelLineas"));
    Panel->setFrameStyle(QFrame::NoFrame);
    PonerTag(Panel, 0);  // the window's layout step leaves the lines to the editor
    auto* columna = new QVBoxLayout(Panel);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(6);
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(6);
    Rejilla = new plataforma::ui::DBGrid(Panel);
    Rejilla->setObjectName(QStringLiteral("RejillaLineas"));
    Rejilla->setDataSource(&dsLineas);
    Rejilla->horizontalHeader()->setStretchLastSection(true);
    Rejilla->setTabKeyNavigation(false);
    Rejilla->setMinimumHeight(110);
    SeleccionVisibleSinFoco(Rejilla);
    arriba->addWidget(Rejilla, 1);

    PanelBotones = new QFrame(Panel);
    PanelBotones->setObjectName(QStringLiteral("PanelBotonesLineas"));
    auto* botones = new QVBoxLayout(PanelBotones);
    botones->setContentsMargins(0, 0, 0, 0);
    botones->setSpacing(3);
    Nuevo = Accion("NuevoLinea", QStringLiteral("Nuevo"), QStringLiteral("Añade una línea"), Icono::Nuevo);
    Editar = Accion("EditarLinea", QStringLiteral("Editar"), QStringLiteral("Modifica la línea seleccionada"),
                    Icono::Editar);
    Borrar = Accion("BorrarLinea", QStringLiteral("Borrar"), QStringLiteral("Borra la línea seleccionada"),
                    Icono::Borrar);
    Aceptar = Accion("AceptarLinea", QStringLiteral("Aceptar"), QStringLiteral("Confirma los cambios de la línea"),
                     Icono::Aceptar);
    Cancelar = Accion("CancelarLinea", QStringLiteral("Cancelar"), QStringLiteral("Cancela los cambios de la línea"),
                      Icono::Cancelar);
    btnNuevaLinea = Boton("btnNuevaLinea", Nuevo);
    btnEditarLinea = Boton("btnEditarLinea", Editar);
    btnBorrarLinea = Boton("btnBorrarLinea", Borrar);
    btnAceptarLinea = Boton("btnAceptarLinea", Aceptar);
    btnCancelarLinea = Boton("btnCancelarLinea", Cancelar);
    botones->addStretch(1);
    arriba->addWidget(PanelBotones);
    columna->addLayout(arriba, 1);

    PanelLinea = new QFrame(Panel);
    PanelLinea->setObjectName(QStringLiteral("PanelLinea"));
    PanelLinea->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    columna->addWidget(PanelLinea);

    // The panel joins the host's box layout, or a new vertical layout when the host has none. A
    // host with some other kind of layout must place the panel itself.
    if (donde) {
        auto* destino = qobject_cast<QBoxLayout*>(donde->layout());
        if (!destino && !donde->layout()) destino = new QVBoxLayout(donde);
        if (destino) destino->addWidget(Panel);
    }

    // Each action runs its operation under runShowingErrors, so an exception becomes a message
    // instead of leaving the Qt slot. The bool result is dropped here.
    const auto enlazar = [this](QAction* a, bool (EditorLineas::*operacion)()) {
        connect(a, &QAction::triggered, this,
                [this, operacion] { plataforma::ui::runShowingErrors([&] { (this->*operacion)(); }); });
    };
    enlazar(Nuevo, &EditorLineas::NuevaLinea);
    enlazar(Editar, &EditorLineas::EditarLinea);
    enlazar(Borrar, &EditorLineas::BorrarLinea);
    enlazar(Aceptar, &EditorLineas::AceptarLinea);
    enlazar(Cancelar, &EditorLineas::CancelarLinea);

    // Every state change of the lines refreshes the buttons and then notifies the window through
    // LineasCambiadas.
    connect(&dsLineas, &plataforma::bd::DataSource::stateChanged, this, [this] {
        Actualizar();
        ventana_.LineasCambiadas();
    });
    connect(&dsLineas, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        if (!f) Actualizar();
    });
    // The header's state decides whether lines are editable, so its changes refresh the buttons
    // too.
    connect(&ventana.dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { Actualizar(); });
    ventana.RegistrarLineas(this);
    Actualizar();
}

EditorLineas::~EditorLineas() = default;

QAction* EditorLineas::Accion(const char* nombre, const QString& texto, const QString& pista, Icono icono) {
    auto* a = new QAction(IconoCabecera(icono), texto, this);
    a->setObjectName(QLatin1String(nombre));
    a->setToolTip(pista);
    return a;
}

QToolButton* EditorLineas::Boton(const char* nombre, QAction* accion) {
    auto* b = new QToolButton(PanelBotones);
    b->setObjectName(QLatin1String(nombre));
    b->setDefaultAction(accion);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(16, 16));
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    BotonConAspectoPropio(b);
    // The cast relies on PanelBotones already having the QVBoxLayout made in the constructor.
    static_cast<QBoxLayout*>(PanelBotones->layout())->addWidget(b);
    return b;
}

void EditorLineas::Columnas(std::vector<plataforma::ui::GridColumn> columnas) { Rejilla->setColumns(std::move(columnas)); }

// A control without a positive tag gets tag 1 so that EnfocarPrimerCampo will consider it. A tag
// already above zero is kept.
void EditorLineas::Colocar(const QString& etiqueta, QWidget* control, QWidget* junto) {
    if (Tag(control) <= 0) PonerTag(control, 1);
    ventana_.Colocar(PanelLinea, etiqueta, control, junto);
}

bool EditorLineas::Pendiente() const {
    return tblLineas.state() == DatasetState::Edit || tblLineas.state() == DatasetState::Insert;
}

void EditorLineas::Abrir() {
    // An active table is not reopened, so repeated calls only refresh the enabled state.
    if (!tblLineas.active()) tblLineas.open();
    Actualizar();
}

void EditorLineas::Releer() {
    if (tblLineas.active()) tblLineas.refresh();
    Actualizar();
}

void EditorLineas::Actualizar() {
    if (!vivo_) return;  // the window is being taken down
    EstadoLineas e;
    e.cabecera = ventana_.tblPrincipal.state();
    e.lineas = tblLineas.state();
    e.filas = tblLineas.active() ? tblLineas.recordCount() : 0;
    e.tambienCabeceraNueva = TambienCabeceraNueva;
    const LineasHabilitadas h = HabilitacionLineas(e);
    Nuevo->setEnabled(h.Nuevo);
    Editar->setEnabled(h.Editar);
    Borrar->setEnabled(h.Borrar);
    Aceptar->setEnabled(h.Aceptar);
    Cancelar->setEnabled(h.Cancelar);
    // Field controls are enabled only while a line is pending, white when editable and 3D-light
    // when not.
    ventana_.HabilitarControles(PanelLinea, h.Campos, h.Campos ? ColoresCabecera::Blanco : ColoresCabecera::Luz3D);
    Rejilla->setEnabled(h.Rejilla);
}

void EditorLineas::EnfocarPrimerCampo() {
    // Focuses the first visible, enabled, tagged line edit or plain-text edit among the panel's
    // direct children, in creation order, skipping read-only line edits. If none qualifies, focus
    // stays where it is.
    for (QObject* o : PanelLinea->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        const bool edit = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (!edit || Tag(w) <= 0 || !w->isVisible() || !w->isEnabled()) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) continue;
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
}

bool EditorLineas::NuevaLinea() {
    // Each action first rechecks its own enabled state, so a call made while its button is off
    // does nothing and returns false.
    if (!Nuevo->isEnabled()) return false;
    if (!tblLineas.active()) tblLineas.open();
    tblLineas.append();
    try {
        if (InicializarLinea) InicializarLinea(tblLineas);
    } catch (...) {
        // A line half made is not left behind.
        tblLineas.cancel();
        throw;
    }
    Actualizar();
    EnfocarPrimerCampo();
    return Pendiente();
}

bool EditorLineas::EditarLinea() {
    if (!Editar->isEnabled()) return false;
    tblLineas.edit();
    Actualizar();
    EnfocarPrimerCampo();
    return Pendiente();
}

// True when nothing is pending or there is no AntesAceptarLinea hook; otherwise that hook decides.
bool EditorLineas::ComprobarPendiente() { return !Pendiente() || !AntesAceptarLinea || AntesAceptarLinea(); }

void EditorLineas::DeclararReferencia(const char* columna, const char* tabla) { referencias_.push_back({columna, tabla}); }

void EditorLineas::EscribirPendiente(plataforma::bd::Connection& conexion, bool tras) {
    if (!Pendiente()) return;
    // New references are collected before anything is written and are checked after the row and
    // its hooks are written, on the same connection.
    const std::vector<referencias::Referencia> nombrados = referencias::ReferenciasNuevas(tblLineas, referencias_);
    if (EscribirAlAceptar) EscribirAlAceptar(conexion);
    // The row is written here but taken by the dataset only later, through TomarPendiente or
    // takePost, after the transaction commits.
    tblLineas.writePost();
    if (tras && EscribirTrasAceptar) EscribirTrasAceptar(conexion);
    referencias::ExigirReferencias(conexion, nombrados);
}

void EditorLineas::TomarPendiente() {
    tblLineas.takePost();
    Actualizar();
}

bool EditorLineas::AceptarLinea() {
    if (!Pendiente()) return true;
    // Text still being typed is committed into the fields first; if that fails, the line stays
    // pending.
    if (!plataforma::ui::runShowingErrors([this] { plataforma::ui::commitTypedText(PanelLinea); })) return false;
    if (!ComprobarPendiente()) return false;
    plataforma::ui::runShowingErrors([this] {
        EscribirRegistro([this] {
            plataforma::bd::Connection& c = *tblLineas.connection();
            // With no hooks and no declared references, a plain post is enough. Otherwise the
            // write runs in a transaction retried on deadlock, and the dataset takes the row only
            // after the commit.
            if (!EscribirAlAceptar && !EscribirTrasAceptar && referencias_.empty()) {
                tblLineas.post();
                return;
            }
            plataforma::bd::retryOnDeadlock(c, [&] {
                plataforma::bd::Transaction t(c);
                EscribirPendiente(c);
                t.commit();
            });
            tblLineas.takePost();
        });
    });
    Actualizar();
    // Success is judged by the state: a failed write leaves the line pending, so this returns
    // false.
    return !Pendiente();
}

bool EditorLineas::CancelarLinea() {
    if (!Pendiente()) return true;
    tblLineas.cancel();
    Actualizar();
    return !Pendiente();
}

bool EditorLineas::BorrarLinea() {
    if (!Borrar->isEnabled()) return false;
    if (plataforma::ui::askYesNo(PreguntaBorrar, TituloBorrar, plataforma::ui::Icon::Information) !=
        plataforma::ui::Answer::Yes)
        return false;
    // The count taken before deleting lets the result show whether a row went, since errors are
    // shown rather than thrown.
    const int antes = tblLineas.recordCount();
    plataforma::ui::runShowingErrors([this] {
        plataforma::bd::Connection& c = *tblLineas.connection();
        if (!EscribirAlBorrar && !EscribirTrasBorrar) {
            tblLineas.deleteRecord();
            return;
        }
        // Both hooks and the delete share one transaction, so a failure in any of them leaves the
        // row in place.
        plataforma::bd::retryOnDeadlock(c, [&] {
            plataforma::bd::Transaction t(c);
            if (EscribirAlBorrar) EscribirAlBorrar(c);
            tblLineas.writeDelete();
            if (EscribirTrasBorrar) EscribirTrasBorrar(c);
            t.commit();
        });
        tblLineas.takeDelete();
    });
    Actualizar();
    return tblLineas.recordCount() < antes;
}
