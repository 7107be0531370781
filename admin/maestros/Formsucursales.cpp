/*
 * Builds the branches window over ZULSucursales, ordered by bank and branch, with NombreBanco
 * looked up from ZULBancos. A plain edit in the key panel filters the table to the typed bank,
 * closing and reopening it on each change; that edit is disabled while a row is in edit or insert.
 * In the data panel the bank code is open only for new rows. AntesEditar locks it, and a
 * successful Aceptar or Cancelar unlocks it. After SetAltaRapida, a successful Aceptar keeps the
 * stored codes for GetCodBanco and GetCodSucursal and closes the window.
 */
#include "admin/maestros/Formsucursales.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/maestros/Piezasventana.h"
#include "admin/maestros/ReglasBancos.h"
#include "admin/principal/Formbusquedabanco.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

TfrmSucursales* frmSucursales = nullptr;
// A second instance, kept apart from frmSucursales.
TfrmSucursales* frmSucursalesAlta = nullptr;

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

namespace {

// The same group number tags the bank code in Campo and indexes GruposEditables in BloquearBanco;
// both must agree.
constexpr int kGrupoBanco = 2;

}  // namespace

TfrmSucursales::TfrmSucursales(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmSucursales"));
    setWindowTitle(QStringLiteral("Gestión de Sucursales"));
    Tabla(QStringLiteral("ZULSucursales"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("CodBanco;CodSucursal"));
    nombres_ = std::make_unique<NombresBuscados>(tblPrincipal);
    nombres_->Anadir(QStringLiteral("NombreBanco"), QStringLiteral("CodBanco"), QStringLiteral("ZULBancos"),
                     QStringLiteral("CODBE"), QStringLiteral("NOMBRE50"));

    // The key panel: the bank whose branches are listed, and its name.
    EdtCodBanco = new QLineEdit(PanelClave);
    EdtCodBanco->setObjectName(QStringLiteral("EdtCodBanco"));
    EdtCodBanco->setFixedWidth(70);
    EdtCodBanco->setMaxLength(4);
    EdtCodBanco->setToolTip(QStringLiteral("Código del banco cuyas sucursales se listan"));
    Colocar(PanelClave, QStringLiteral("Banco"), EdtCodBanco);
    // Colocar makes the caption, found by its buddy so that SetFiltroBanco can hide it. If none
    // matches, lblBanco stays null and SetFiltroBanco passes it by.
    for (QLabel* l : PanelClave->findChildren<QLabel*>())
        if (l->buddy() == EdtCodBanco) lblBanco = l;
    EdtNomBanco = new QLineEdit(PanelClave);
    EdtNomBanco->setObjectName(QStringLiteral("EdtNomBanco"));
    EdtNomBanco->setMinimumWidth(170);
    maestros::SoloMuestra(EdtNomBanco);
    EdtNomBanco->setFocusPolicy(Qt::NoFocus);
    Colocar(PanelClave, QString(), EdtNomBanco, EdtCodBanco);
    // Each keystroke re-filters and reopens the table; an error from that is shown rather than
    // leaving the slot.
    connect(EdtCodBanco, &QLineEdit::textChanged, this,
            [this] { plataforma::ui::runShowingErrors([this] { EdtCodBancoChange(); }); });
    // Both record changes and state changes renew the bank name beside the filter.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this] { MostrarNombreBanco(); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { MostrarNombreBanco(); });
    // Listing every bank, the grid tells whose each branch is.
    DBGridPrincipal->setColumns({{QStringLiteral("CodBanco"), QStringLiteral("Banco"), 60},
                                 {QStringLiteral("NombreBanco"), QStringLiteral("Nombre del banco"), 180},
                                 {QStringLiteral("CodSucursal"), QStringLiteral("Sucursal"), 70},
                                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 200}});

    DBedtCodBanco = Campo<DBEdit>(PanelDatos, QStringLiteral("Banco"), QStringLiteral("CodBanco"), kGrupoBanco);
    DBedtCodBanco->setFixedWidth(70);
    // After a bank is chosen in the search, the focus moves on to the branch code.
    btnBuscarBanco2 = DeclararListaCon(
        [] { return std::unique_ptr<TfrmBusqueda>(new TfrmBusquedaBanco()); }, DBedtCodBanco, nullptr,
        [this](TfrmBusqueda&) { DBedtCodSucursal->setFocus(); });
    btnBuscarBanco2->setObjectName(QStringLiteral("btnBuscarBanco2"));
    edtNombreBanco = NuevoNombreBuscado(PanelDatos, dsPrincipal, QStringLiteral("NombreBanco"));
    Colocar(PanelDatos, QString(), edtNombreBanco, DBedtCodBanco);
    DBedtCodSucursal = Campo<DBEdit>(PanelDatos, QStringLiteral("Sucursal"), QStringLiteral("CodSucursal"));
    DBedtCodSucursal->setFixedWidth(70);
    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    DBedtNombre->setMinimumWidth(360);
    DBedtDireccion = Campo<DBEdit>(PanelDatos, QStringLiteral("Dirección"), QStringLiteral("Direccion"));
    DBedtDireccion->setMinimumWidth(360);
    DBedtObservaciones = Campo<DBEdit>(PanelDatos, QStringLiteral("Notas"), QStringLiteral("Observaciones"));
    DBedtObservaciones->setMinimumWidth(360);
    // The filter catches focus entering the name, to fill it for new rows, and Enter in the notes,
    // to accept.
    DBedtNombre->installEventFilter(this);
    DBedtObservaciones->installEventFilter(this);

    // No search of its own: the record search is off and its button hidden (the
    // bank typed in the key panel lists its branches).
    BusquedaActiva = false;
    // A widget in a toolbar is shown or hidden through its action, so the action whose widget is
    // the search button is the one hidden.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == bhBuscarReg) a->setVisible(false);
    // The filter starts visible and on; with FiltroBanco false, EdtCodBancoChange does nothing.
    SetFiltroBanco(true);
    ActualizarAcciones();
    resize(620, 580);
}

TfrmSucursales::~TfrmSucursales() = default;

void TfrmSucursales::SetFiltroBanco(bool visible) {
    FiltroBanco = visible;
    for (QWidget* w : std::initializer_list<QWidget*>{lblBanco, EdtCodBanco, EdtNomBanco})
        if (w) w->setVisible(visible);
}

void TfrmSucursales::SetCodBanco(const QString& codigo) { EdtCodBanco->setText(codigo); }

void TfrmSucursales::SetAltaRapida() { AltaRapida = true; }

void TfrmSucursales::EdtCodBancoChange() {
    if (!FiltroBanco) return;
    // The filter is set while the table is closed and takes effect on open. The text is passed
    // through FiltroSucursales, so an empty code lists every branch.
    tblPrincipal.close();
    tblPrincipal.setFilter(FiltroSucursales(EdtCodBanco->text()));
    tblPrincipal.setFiltered(true);
    tblPrincipal.open();
}

void TfrmSucursales::DBedtNombreEnter() {
    // Only a new row with an empty name takes its bank's name, when the focus enters the name. A
    // name already typed is left as it is.
    if (tblPrincipal.state() != DatasetState::Insert || !DBedtNombre->text().isEmpty()) return;
    DBedtNombre->writeText(tblPrincipal.fieldByName(QStringLiteral("NombreBanco"))->asString());
}

void TfrmSucursales::MostrarNombreBanco() {
    const bool hayRegistro =
        tblPrincipal.active() && !(tblPrincipal.state() == DatasetState::Browse && tblPrincipal.isEmpty());
    const plataforma::bd::Field* f =
        hayRegistro && !EdtCodBanco->text().isEmpty() ? tblPrincipal.findField(QStringLiteral("NombreBanco")) : nullptr;
    EdtNomBanco->setText(f ? f->asString() : QString());
    // Cursor at 0 so a long name shows its beginning.
    EdtNomBanco->setCursorPosition(0);
}

void TfrmSucursales::BloquearBanco(bool bloqueado) {
    GruposEditables[kGrupoBanco] = !bloqueado;
    // Locked, the code is only shown: the focus passes it by.
    DBedtCodBanco->setFocusPolicy(bloqueado ? Qt::NoFocus : Qt::StrongFocus);
}

bool TfrmSucursales::AntesEditar(QObject*) {
    // Editar alone locks the code, so Nuevo leaves it open for the new branch's bank.
    BloquearBanco(true);
    return true;
}

void TfrmSucursales::DespuesAceptar(QObject*, bool hecho) {
    // A failed Aceptar keeps the code locked while the row stays in edit.
    if (!hecho) return;
    BloquearBanco(false);
    if (!AltaRapida) return;
    // The codes are read after the row is stored, so they are the ones now in the table.
    CodBancoAlta = tblPrincipal.fieldByName(QStringLiteral("CodBanco"))->asString();
    CodSucursalAlta = tblPrincipal.fieldByName(QStringLiteral("CodSucursal"))->asString();
    close();
}

void TfrmSucursales::DespuesCancelar(QObject*, bool hecho) {
    // Cancelling an insert unlocks too, which leaves the code as it already was.
    if (hecho) BloquearBanco(false);
}

void TfrmSucursales::dsPrincipalStateChange() {
    // The base reaction runs first; then the filter is shut while a row is being typed.
    TfrmCabeceraGrid::dsPrincipalStateChange();
    // Listing another bank re-reads the table: not while a branch is being typed.
    const DatasetState estado = tblPrincipal.state();
    if (EdtCodBanco) EdtCodBanco->setEnabled(estado != DatasetState::Edit && estado != DatasetState::Insert);
}

bool TfrmSucursales::eventFilter(QObject* watched, QEvent* event) {
    // FocusIn is not consumed, so it still reaches the base filter and the edit.
    if (watched == DBedtNombre && event->type() == QEvent::FocusIn)
        plataforma::ui::runShowingErrors([this] { DBedtNombreEnter(); });
    if (watched == DBedtObservaciones && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Both Return and the keypad Enter accept the row, and the key is consumed.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            plataforma::ui::runShowingErrors([this] { AceptarExecute(Aceptar); });
            return true;
        }
    }
    return TfrmCabeceraGrid::eventFilter(watched, event);
}
