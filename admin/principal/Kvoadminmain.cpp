/*
 * The back office's main window, with an MDI area for the windows it opens. The constructor maps
 * action names to handlers, the fixed ones plus every opener in the RegistroMenu, then builds the
 * menus, the toolbar and a status bar of nine panels from tables. Each named QAction is shared by
 * its menu items and toolbar buttons, which forward triggers to it and copy its enabled state.
 * updateActions enables an action only when it has a handler and the user's profile allows it. At
 * start the window reads the establishment and till ids and shows their names. The first
 * activation runs the modal login, and a failed login closes the program.
 */
#include "admin/principal/Kvoadminmain.h"

#include "admin/principal/Edicionespendientes.h"
#include "admin/principal/Formacercadekvob.h"
#include "admin/principal/Formpassword.h"
#include "admin/principal/Iconosbarra.h"
#include "admin/principal/MenuPrincipal.h"
#include "admin/principal/RegistroMenu.h"
#include "plataforma/bd/Error.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/busqueda/Cperfiles.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Formseleccionarsalas.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QCloseEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// Set by the constructor and cleared by the destructor, only while it still points at that window.
TfrmPrincipal* frmPrincipal = nullptr;

namespace {

using plataforma::ui::showMessage;

const QColor kColorVentana(217, 215, 214);   // 14079961
const QColor kColorBarraEstado(166, 202, 240);  // clSkyBlue

struct PanelEstado {
    const char* texto;  // fixed text; nullptr for a value
    Qt::Alignment alineacion;
    int ancho;
};
// Nine panels, indexed 0 to 8. Entries with fixed text have no frame, and value entries are
// sunken. Index 1 shows the establishment id, 2 its name, 4 the till id, 5 its name and 7 the
// user. The last entry has empty fixed text, so it is an empty label without a frame.
const PanelEstado kPaneles[] = {
    {"Establecimiento", Qt::AlignRight, 100}, {nullptr, Qt::AlignCenter, 35}, {nullptr, Qt::AlignLeft, 200},
    {"Caja", Qt::AlignRight, 40},             {nullptr, Qt::AlignCenter, 35}, {nullptr, Qt::AlignLeft, 150},
    {"Usuario", Qt::AlignRight, 55},          {nullptr, Qt::AlignCenter, 100}, {"", Qt::AlignLeft, 50},
};

// The id of a setting as the text of its number; empty, with the reason added
// to `avisos`, when the value is missing or is no whole number.
QString LeerId(const QString& nombre, const QString& fichero, QStringList& avisos) {
    // Only RegistryError becomes a warning. Any other exception leaves this function.
    try {
        return QString::number(LeerIdAjustes(nombre, fichero));
    } catch (const plataforma::registro::RegistryError& e) {
        avisos << QString::fromUtf8(e.what());
        return QString();
    }
}

}  // namespace

// ---- FondoMDI -----------------------------------------------------------------------------

FondoMDI::FondoMDI(QWidget* parent) : QMdiArea(parent) { setBackground(kColorVentana.darker(115)); }

void FondoMDI::CargarFondo(const QString& fichero) {
    QImage imagen;
    // A file that fails to load leaves the stored image empty, and PintarFondo then keeps the
    // current background.
    fondo_ = imagen.load(fichero) ? QPixmap::fromImage(imagen) : QPixmap();
    PintarFondo();
}

void FondoMDI::resizeEvent(QResizeEvent* e) {
    QMdiArea::resizeEvent(e);
    PintarFondo();
}

void FondoMDI::PintarFondo() {
    // Nothing happens without an image, or while the viewport has no size yet, as before the first
    // layout.
    if (fondo_.isNull() || viewport()->size().isEmpty()) return;
    // The image is stretched to the viewport, ignoring its proportions, each time the area is
    // resized.
    setBackground(fondo_.scaled(viewport()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ---- TfrmPrincipal ------------------------------------------------------------------------

TfrmPrincipal::TfrmPrincipal(const QString& ficheroAjustes, QWidget* parent)
    : TfrmPrincipal(RegistroMenu(), ficheroAjustes, parent) {}

TfrmPrincipal::TfrmPrincipal(const RegistroMenu& menu, const QString& ficheroAjustes, QWidget* parent)
    : QMainWindow(parent) {
    // Published first, since the rest of construction, and the windows opened from it, may reach
    // the window through the global.
    frmPrincipal = this;
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Administración del KVO"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    QPalette colores = palette();
    colores.setColor(QPalette::Window, kColorVentana);
    setPalette(colores);
    setWindowState(Qt::WindowMaximized);
    resize(1024, 768);

    Fondo = new FondoMDI(this);
    Fondo->setProperty("Tag", 1);
    setCentralWidget(Fondo);

    // Handlers are registered before CrearMenu, because CrearMenu connects an action only if a
    // handler for its name already exists. Registry openers are assigned after the fixed ones, so
    // the same name would replace a fixed handler.
    manejadores_[QStringLiteral("ALCompactar")] = [this] { ALCompactarExecute(); };
    manejadores_[QStringLiteral("ALSalir")] = [this] { Salir1Click(); };
    manejadores_[QStringLiteral("Acercade1Click")] = [this] { Acercade1Click(); };
    for (const QString& accion : menu.Acciones()) {
        const RegistroMenu::Abrir abrir = menu.Buscar(accion)->abrir;
        // The opener is captured by value, so the handler does not depend on the registry
        // outliving this call.
        manejadores_[accion] = [this, abrir] { abrir(*this); };
    }

    CrearMenu();
    CrearBarra();
    CrearBarraEstado();
    // At this point nobody is logged in, so every action that names an access is disabled until
    // FormActivate calls updateActions again.
    updateActions();
    // Runs last because it writes into the status bar panels created just above.
    FormCreate(ficheroAjustes);
}

TfrmPrincipal::~TfrmPrincipal() {
    // PermisoUsr points into permisos_, which is destroyed with this window, so the global is
    // cleared only if it still points there.
    if (PermisoUsr == permisos_.get()) PermisoUsr = nullptr;
    if (frmPrincipal == this) frmPrincipal = nullptr;
    // The about box is a child and is deleted with this window, so the global is cleared when it
    // is this window's child.
    if (frmAcercaDeKVOB && frmAcercaDeKVOB->parent() == this) frmAcercaDeKVOB = nullptr;
}

void TfrmPrincipal::CrearMenu() {
    menuBar()->setObjectName(QStringLiteral("MenuPrincipal"));
    // Walks the first hasta parts of a path and creates each level only once, under a key made of
    // the parts joined by '>'. For "A>B>C" it finds or creates the top menu "A" and then "B"
    // inside it under key "A>B", and the caller adds item "C" there.
    auto submenu = [this](const QStringList& ruta, int hasta) {
        QMenu* padre = nullptr;
        QString clave;
        for (int i = 0; i < hasta; ++i) {
            clave += (i ? QStringLiteral(">") : QString()) + ruta[i];
            QMenu*& menu = menus_[clave];
            if (!menu) menu = padre ? padre->addMenu(ruta[i]) : menuBar()->addMenu(ruta[i]);
            padre = menu;
        }
        return padre;
    };
    for (const EntradaMenu& e : EntradasMenu()) {
        const QString ruta = QString::fromUtf8(e.ruta);
        const QStringList partes = ruta.split(QLatin1Char('>'));
        QMenu* menu = submenu(partes, static_cast<int>(partes.size()) - 1);
        QAction* item = menu->addAction(partes.last());
        item->setVisible(!e.oculta);
        elementos_[ruta] = item;
        if (!e.accion) continue;
        const QString nombre = QString::fromUtf8(e.accion);
        // Several entries may name the same action. The QAction is created for the first of them,
        // and every item, including that first one, forwards its trigger to it and follows its
        // enabled state.
        QAction*& accion = acciones_[nombre];
        if (!accion) {
            accion = new QAction(partes.last(), this);
            accion->setObjectName(nombre);
            // An empty access text means updateActions checks no profile for this action.
            accion->setProperty("acceso", e.acceso ? QString::fromUtf8(e.acceso) : QString());
            const auto manejador = manejadores_.find(nombre);
            if (manejador != manejadores_.end()) {
                const std::function<void()> ejecutar = manejador->second;
                // The handler runs through plataforma::ui::runShowingErrors, so an error it throws
                // is passed to that function instead of being lost in the signal.
                connect(accion, &QAction::triggered, this, [ejecutar] { plataforma::ui::runShowingErrors(ejecutar); });
            }
        }
        connect(item, &QAction::triggered, accion, &QAction::trigger);
        connect(accion, &QAction::enabledChanged, item, &QAction::setEnabled);
        item->setEnabled(accion->isEnabled());
    }
    // at throws if a hidden submenu name was never created by an entry above.
    for (const char* oculto : SubmenusOcultos()) menus_.at(QString::fromUtf8(oculto))->menuAction()->setVisible(false);
}

void TfrmPrincipal::CrearBarra() {
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setIconSize(QSize(32, 32));
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const auto& [nombre, titulo] : BotonesBarra()) {
        // at throws when a button names an action that no menu entry declared, so buttons must
        // come after the menus are built.
        QAction* accion = acciones_.at(QString::fromUtf8(nombre));
        auto* boton = new QAction(IconoBarra(QString::fromUtf8(nombre)), QString::fromUtf8(titulo), ToolBar2);
        connect(boton, &QAction::triggered, accion, &QAction::trigger);
        connect(accion, &QAction::enabledChanged, boton, &QAction::setEnabled);
        boton->setEnabled(accion->isEnabled());
        ToolBar2->addAction(boton);
        // Only the tool button of an action added this way gets the fixed 59 by 52 size.
        if (auto* b = qobject_cast<QToolButton*>(ToolBar2->widgetForAction(boton))) b->setFixedSize(59, 52);
        botones_[QString::fromUtf8(nombre)] = boton;
    }
}

void TfrmPrincipal::CrearBarraEstado() {
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("BarraEstado"));
    barra->setSizeGripEnabled(false);
    barra->setAutoFillBackground(true);
    QPalette colores = barra->palette();
    colores.setColor(QPalette::Window, kColorBarraEstado);
    barra->setPalette(colores);
    barra->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    for (const PanelEstado& p : kPaneles) {
        auto* panel = new QLabel(p.texto ? QString::fromUtf8(p.texto) : QString(), barra);
        panel->setAlignment(p.alineacion | Qt::AlignVCenter);
        panel->setFixedWidth(p.ancho);
        panel->setFrameStyle(p.texto ? QFrame::NoFrame : QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(3, 0, 3, 0);
        barra->addWidget(panel);
        BarraEstado.push_back(panel);
    }
}

QAction* TfrmPrincipal::Accion(const QString& nombre) const {
    const auto it = acciones_.find(nombre);
    return it == acciones_.end() ? nullptr : it->second;
}

QAction* TfrmPrincipal::ElementoMenu(const QString& ruta) const {
    const auto it = elementos_.find(ruta);
    // Items are looked up first and then submenus, so a path can name either a menu item or a
    // whole submenu.
    if (it != elementos_.end()) return it->second;
    const auto menu = menus_.find(ruta);
    return menu == menus_.end() ? nullptr : menu->second->menuAction();
}

QAction* TfrmPrincipal::BotonBarra(const QString& accion) const {
    const auto it = botones_.find(accion);
    return it == botones_.end() ? nullptr : it->second;
}

// at throws for an index outside the nine panels.
QString TfrmPrincipal::Panel(int i) const { return BarraEstado.at(static_cast<size_t>(i))->text(); }

bool TfrmPrincipal::TieneAcceso(const QString& formulario) const {
    // False while nobody is logged in, because PermisoUsr is null until FormActivate sets it.
    return PermisoUsr && PermisoUsr->NivelFormulario(formulario) > 0;
}

void TfrmPrincipal::updateActions() {
    for (const auto& [nombre, accion] : acciones_) {
        const QString acceso = accion->property("acceso").toString();
        // Disabled when no handler exists for the name, whatever the profile allows.
        accion->setEnabled(manejadores_.count(nombre) > 0 && (acceso.isEmpty() || TieneAcceso(acceso)));
    }
}

// ---- Start --------------------------------------------------------------------------------

void TfrmPrincipal::FormCreate(const QString& ficheroAjustes) {
    // The constructor sets Tag to 1, so the background file is always requested here.
    if (Fondo->property("Tag").toInt() > 0) Fondo->CargarFondo(QStringLiteral("Fondo.bmp"));

    QStringList avisos;
    IdEstablecimiento = LeerId(QStringLiteral("Establecimiento"), ficheroAjustes, avisos);
    IdCaja = LeerId(QStringLiteral("Caja"), ficheroAjustes, avisos);
    // Without ModDatos the ids are still shown, but nothing is looked up.
    if (ModDatos) {
        ModDatos->IdEstablecimiento = IdEstablecimiento;
        ModDatos->IdCaja = IdCaja;
    }
    BarraEstado[1]->setText(IdEstablecimiento);
    BarraEstado[4]->setText(IdCaja);
    // All the reading problems are shown together in one warning, and start-up continues.
    if (!avisos.isEmpty())
        showMessage(avisos.join(QLatin1Char('\n')) +
                        QStringLiteral("\n\nLa administración funciona igualmente; lo que dependa de ese dato queda "
                                       "vacío hasta que se corrija la configuración."),
                    QString(), plataforma::ui::Icon::Warning);
    AbrirPuesto();
}

void TfrmPrincipal::AbrirPuesto() {
    if (!ModDatos) return;
    // Only the whole numbers read above reach the statements.
    const auto abrir = [](plataforma::bd::Query& q, const QString& sql, const QString& id, const char* columna,
                          QLabel* panel) {
        // The name panel is cleared and the query closed first, so a missing id or an empty result
        // leaves the panel blank. Errors are shown, not thrown.
        panel->clear();
        q.close();
        if (id.isEmpty()) return;
        plataforma::ui::runShowingErrors([&] {
            q.setSQL(sql + id);
            q.open();
            if (!q.isEmpty()) panel->setText(q.fieldByName(QString::fromLatin1(columna))->asString());
        });
    };
    abrir(ModDatos->qryEstablecimiento, QStringLiteral(" SELECT * FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = "),
          IdEstablecimiento, "NOMBRE_ESTAB", BarraEstado[2]);
    abrir(ModDatos->qryCaja, QStringLiteral(" SELECT * FROM PV_CAJAS WHERE ID_CAJA = "), IdCaja, "NOMBRE",
          BarraEstado[5]);
}

// ---- Login --------------------------------------------------------------------------------

bool TfrmPrincipal::event(QEvent* e) {
    // Every activation reaches Activar. FormActivate returns at once after a successful login.
    if (e->type() == QEvent::WindowActivate) Activar();
    return QMainWindow::event(e);
}

// The first activation also comes where nothing activates windows (no window manager).
void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!activado_)
        QTimer::singleShot(0, this, [this] {
            if (!activado_ && isVisible()) Activar();
        });
}

// The program ends only when every window has closed: a window with a record
// being edited asks its own question first, and may stay open.
void TfrmPrincipal::closeEvent(QCloseEvent* e) {
    // Each subwindow may refuse to close. If any remains, the main window stays open too.
    Fondo->closeAllSubWindows();
    if (!Fondo->subWindowList().isEmpty()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void TfrmPrincipal::Activar() {
    // After a failed login, activations that arrive while the window is closing do not open the
    // login again.
    if (terminando_) return;
    activado_ = true;
    plataforma::ui::runShowingErrors([this] { FormActivate(); });
}

void TfrmPrincipal::FormActivate() {
    // The login's own activations belong to this one.
    if (Identificado || activando_) return;
    // Restored to false on every exit, including an exception.
    QScopedValueRollback<bool> guarda(activando_, true);
    if (!frmPassword) frmPassword = new TfrmPassword(this);
    // The dialog is deleted when this function ends. Vaciar is declared after it and so is
    // destroyed first, which clears the global on every path before the dialog goes.
    const std::unique_ptr<TfrmPassword> dialogo(frmPassword);
    struct Vaciar {
        ~Vaciar() { frmPassword = nullptr; }
    } vaciar;
    // Any result other than Accepted, including Cancelar, ends the program.
    if (plataforma::ui::execModal(*dialogo) != QDialog::Accepted) {
        TerminarPrograma();
        return;
    }
    const QString usuario = dialogo->GetUsuario();
    permisos_ = std::make_unique<Perfiles>(usuario);
    // The global profile points at the one this window owns; the destructor clears it.
    PermisoUsr = permisos_.get();
    Identificado = true;
    BarraEstado[7]->setText(usuario);
    updateActions();
}

void TfrmPrincipal::TerminarPrograma() {
    // Set before close, so activations during closing are ignored by Activar.
    terminando_ = true;
    close();
}

// ---- Menu handlers ------------------------------------------------------------------------

void TfrmPrincipal::Salir1Click() { close(); }

void TfrmPrincipal::Acercade1Click() {
    // Created once and kept as a child. Later calls bring the same window forward.
    if (!frmAcercaDeKVOB) frmAcercaDeKVOB = new TfrmAcercaDeKVOB(this);
    frmAcercaDeKVOB->show();
    frmAcercaDeKVOB->raise();
    frmAcercaDeKVOB->activateWindow();
}

int TfrmPrincipal::ElegirSala() {
    if (!frmSeleccionarSalas) frmSeleccionarSalas = new TfrmSeleccionarSalas(this);
    // The same ownership pattern as the login. The chosen room is returned however the selector
    // was closed.
    const std::unique_ptr<TfrmSeleccionarSalas> selector(frmSeleccionarSalas);
    struct Vaciar {
        ~Vaciar() { frmSeleccionarSalas = nullptr; }
    } vaciar;
    selector->AbrirSalas();
    plataforma::ui::execModal(*selector);
    return selector->IdSala();
}

void TfrmPrincipal::ALCompactarExecute() {
    if (ModDatos->ADOConexion.kind() != plataforma::bd::EngineKind::SQLCipher) {
        showMessage(QStringLiteral("La compactación solo se aplica a la base de datos de escritorio."));
        return;
    }
    const QStringList pendientes = VentanasConEdicionPendiente();
    if (!pendientes.isEmpty()) {
        showMessage(QStringLiteral("No se puede compactar la base de datos mientras hay cambios sin aceptar en: %1.\n"
                                   "Acepte o cancele esos cambios y vuelva a intentarlo.")
                        .arg(pendientes.join(QStringLiteral(", "))),
                    QString(), plataforma::ui::Icon::Warning);
        return;
    }
    // The parameters are saved before closing, so the same connection can be reopened afterwards.
    const plataforma::bd::ConnectionParams params = ModDatos->ADOConexion.params();
    ModDatos->ADOConexion.close();
    QString detalles;
    // detalles receives the reason, which is shown only in the failure message.
    if (ModDatos->CompactarFichero(QStringLiteral("MVLT.mdb"), &detalles))
        showMessage(QStringLiteral("BASE DE DATOS COMPACTADA CON ÉXITO"), QString(), plataforma::ui::Icon::Information);
    else
        showMessage(QStringLiteral("NO SE HA PODIDO COMPACTAR LA BASE DE DATOS\nCOMPRUBE QUE NO HAY MAS USUARIOS "
                                   "CONECTADOS"),
                    QString(), plataforma::ui::Icon::Warning, detalles);
    // Reopened whether or not compacting worked. AbrirPuesto then reloads the establishment and
    // till names into their panels.
    ModDatos->ADOConexion.open(params);
    AbrirPuesto();
}
