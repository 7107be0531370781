/*
 * Builds the cash desk's utilities menu, a fixed grid of touch buttons for cash movements,
 * opening, consulting and closing the desk, ticket management, credit collections and past
 * closings. The batch state is the desk's PV_LOTE row for each establishment and desk. It is read
 * through qryConsultaLoteActivo and written through qryCambiaLoteActivo; when a batch is active,
 * LoteActivo also copies its id into the shared DatosKVO.IdLote, which the actions pass on to
 * their windows. Permissions read at construction decide which buttons are enabled, and each
 * guarded action reads them and the batch row again before acting. Every action ends with
 * ActualizarAcciones, so the buttons follow the result. Closing and printing go through
 * replaceable function members that default to the real windows and printouts.
 */
#include "venta/principal/Formutilidades.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Modales.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/caja/Formcerrarcaja.h"
#include "venta/caja/Formcierresanteriores.h"
#include "venta/caja/Forminsdotacion.h"
#include "venta/caja/Formretiradaefectivo.h"
#include "venta/caja/Movimientocaja.h"
#include "venta/cobros/Formgestiontickets.h"
#include "venta/impresion/Impresionticket.h"
#include "venta/cobros/Formcobrocreditos.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Impresionfactura.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/SqlVenta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QScreen>
#include <QShowEvent>

TfrmUtilidades* frmUtilidades = nullptr;

namespace {

const QString kEstablecimiento = QStringLiteral("Establecimiento");
const QString kCaja = QStringLiteral("Caja");

// Auto-default is turned off so that Enter in the dialog does not press whichever button has
// focus.
BotonTactil* Boton(const QString& texto, QWidget* padre) {
    auto* b = new BotonTactil(texto, padre);
    b->setAutoDefault(false);
    b->setFixedSize(124, 57);
    b->setTamanoTexto(15);
    return b;
}

}  // namespace

TfrmUtilidades::TfrmUtilidades(QWidget* owner)
    : QDialog(owner),
      qryConsultaLoteActivo(ModDatos ? &ModDatos->ADOConexion : nullptr),
      qryCambiaLoteActivo(ModDatos ? &ModDatos->ADOConexion : nullptr) {
    setObjectName(QStringLiteral("frmUtilidades"));
    setWindowTitle(QStringLiteral("Utilidades"));
    // This defaults to the real closing window; the closing and consulting actions call it with
    // their mode.
    MostrarCierre = [this](int modo) { return CerrarConFormulario(modo); };
    // Prints one copy of the customer ticket.
    ImprimirTicket = [](int idFactura) { return ImprimirTicketCliente(idFactura, false, ModoCopias::Una, nullptr); };
    ImprimirFactura = [](int id, int copias) { return ::ImprimirFactura(id, copias); };
    ImprimirReciboCobro = [](const QString& cobro, const QString& facturas) { ::ImprimirReciboCobro(cobro, facturas); };

    btnRetirarEfectivo = Boton(QStringLiteral("Retirada"), this);
    btnInsDotacion = Boton(QStringLiteral("Dotación"), this);
    LMDButton3 = Boton(QStringLiteral("Gestión\nTickets"), this);
    btnCobroCreditos = Boton(QStringLiteral("Cobro Creditos"), this);
    btnConsultarCaja = Boton(QStringLiteral("Consultar\nCaja"), this);
    btnCerrarCaja = Boton(QStringLiteral("Cerrar\nCaja"), this);
    btnAbrirCaja = Boton(QStringLiteral("Abrir\nCaja"), this);
    btnCierresAnteriores = Boton(QStringLiteral("Cierres\nAnteriores"), this);
    LMDButton26 = Boton(QStringLiteral("Salir"), this);

    // Five columns and six rows of equal buttons; the places without an action are blank and disabled.
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(12, 12, 12, 12);
    rejilla->setSpacing(8);
    BotonTactil* const primeras[2][4] = {{btnRetirarEfectivo, btnInsDotacion, LMDButton3, btnCobroCreditos},
                                         {btnConsultarCaja, btnCerrarCaja, btnAbrirCaja, btnCierresAnteriores}};
    for (int fila = 0; fila < 6; ++fila)
        for (int columna = 0; columna < 5; ++columna) {
            BotonTactil* b = nullptr;
            // Rows 0 to 1 in columns 0 to 3 hold the eight actions, cell (5, 4) holds Salir, and
            // the other 21 of the 30 cells get blank, disabled buttons.
            if (fila < 2 && columna < 4)
                b = primeras[fila][columna];
            else if (fila == 5 && columna == 4)
                b = LMDButton26;
            else {
                b = Boton(QString(), this);
                b->setEnabled(false);
            }
            rejilla->addWidget(b, fila, columna);
        }
    // The size is fixed to the layout's hint only after all 30 cells have been added.
    setFixedSize(sizeHint());

    // Read once: the buttons follow them; each action reads them again.
    Permisos = ModDatos ? LeerPermisosCaja(ModDatos->ADOConexion, DatosKVO.IdUsuario) : PermisosCaja{};

    connect(btnRetirarEfectivo, &QPushButton::clicked, this, &TfrmUtilidades::btnRetirarEfectivoClick);
    connect(btnInsDotacion, &QPushButton::clicked, this, &TfrmUtilidades::btnInsDotacionClick);
    connect(btnConsultarCaja, &QPushButton::clicked, this, &TfrmUtilidades::AlConsultarCajaExecute);
    connect(btnCerrarCaja, &QPushButton::clicked, this, &TfrmUtilidades::ALCerrarCajaExecute);
    connect(btnAbrirCaja, &QPushButton::clicked, this, &TfrmUtilidades::AlAbrirCajaExecute);
    connect(LMDButton3, &QPushButton::clicked, this, &TfrmUtilidades::LMDButton3Click);
    connect(btnCierresAnteriores, &QPushButton::clicked, this, &TfrmUtilidades::btnCierresAnterioresClick);
    connect(btnCobroCreditos, &QPushButton::clicked, this, &TfrmUtilidades::ALCobroCreditosExecute);
    connect(LMDButton26, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmUtilidades::~TfrmUtilidades() = default;

void TfrmUtilidades::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Show events that come from the window system are skipped, so the menu is centred and
    // refreshed only when the program shows it.
    if (evento->spontaneous()) return;
    if (QScreen* pantalla = screen()) move(pantalla->geometry().center() - rect().center());
    ActualizarAcciones();
}

void TfrmUtilidades::ConsultarLote() {
    // The query is closed first so it can take new SQL and parameters.
    qryConsultaLoteActivo.close();
    qryConsultaLoteActivo.setSQL(
        QStringLiteral("select * from PV_LOTE where Id_Establecimiento = :Establecimiento and Id_Caja = :Caja"));
    qryConsultaLoteActivo.setParam(kEstablecimiento, sqlventa::idEntero(DatosKVO.IdEstablecimiento, "establecimiento"));
    qryConsultaLoteActivo.setParam(kCaja, sqlventa::idEntero(DatosKVO.IdCaja, "caja"));
    qryConsultaLoteActivo.open();
}

bool TfrmUtilidades::LoteActivo() {
    ConsultarLote();
    // When there is no row, or Activo is false, the answer is false and DatosKVO.IdLote keeps
    // whatever it held.
    if (qryConsultaLoteActivo.isEmpty() || !qryConsultaLoteActivo.fieldByName(QStringLiteral("Activo"))->asBoolean())
        return false;
    DatosKVO.IdLote = qryConsultaLoteActivo.fieldByName(QStringLiteral("Id_lote"))->asString();
    return true;
}

QString TfrmUtilidades::NumeroLote() {
    ConsultarLote();
    // This returns the row's lot id whether or not the batch is active; with no row it returns
    // empty text.
    return qryConsultaLoteActivo.isEmpty() ? QString()
                                           : qryConsultaLoteActivo.fieldByName(QStringLiteral("Id_lote"))->asString();
}

void TfrmUtilidades::ActualizarLote(const QString& lote, const QString& estado) {
    // "T" opens the batch; any other state closes it.
    const bool abrir = estado == QLatin1String("T");
    bool esNumero = false;
    const int numero = lote.trimmed().toInt(&esNumero);
    qryCambiaLoteActivo.close();
    // The active flag is spliced in as the literal BD gives for the boolean, while the other
    // values are bound parameters.
    qryCambiaLoteActivo.setSQL(QStringLiteral("Update PV_LOTE set Id_Lote = :Lote, Activo = ") + BD->BooleanoSQL(abrir) +
                               QStringLiteral("  where Id_Establecimiento = :Establecimiento and Id_Caja = :Caja"));
    // Opening stores the given lot. Closing stores the next number: "7" becomes 8, and a
    // non-numeric lot becomes 1.
    qryCambiaLoteActivo.setParam(QStringLiteral("Lote"),
                                 abrir ? sqlventa::idEntero(lote, "lote") : (esNumero ? numero : 0) + 1);
    qryCambiaLoteActivo.setParam(kEstablecimiento, sqlventa::idEntero(DatosKVO.IdEstablecimiento, "establecimiento"));
    qryCambiaLoteActivo.setParam(kCaja, sqlventa::idEntero(DatosKVO.IdCaja, "caja"));
    qryCambiaLoteActivo.execSQL();
}

void TfrmUtilidades::ActualizarAcciones() {
    const bool activo = LoteActivo();
    // Float and withdrawal follow the permission alone; whether a batch is open is checked when
    // they are clicked.
    btnInsDotacion->setEnabled(Permisos.Dotacion);
    btnRetirarEfectivo->setEnabled(Permisos.Retirada);
    btnConsultarCaja->setEnabled(activo && Permisos.ConsultaC);
    btnCerrarCaja->setEnabled(activo && Permisos.Cierre);
    // Opening is offered only while no batch is active, whatever the permissions.
    btnAbrirCaja->setEnabled(!activo);
    btnCierresAnteriores->setEnabled(true);
    LMDButton3->setEnabled(true);
    // This follows DatosKVO.IdLote rather than the row just read. That id is set by LoteActivo and
    // cleared after a closing.
    btnCobroCreditos->setEnabled(!DatosKVO.IdLote.isEmpty());
}

bool TfrmUtilidades::ConPermiso(bool PermisosCaja::*permiso, const QString& accion) {
    // Permissions are read again so that a change since the menu opened counts. This path reads
    // ModDatos without a null check.
    Permisos = LeerPermisosCaja(ModDatos->ADOConexion, DatosKVO.IdUsuario);
    // The member pointer picks which permission flag to test.
    if (Permisos.*permiso) return true;
    plataforma::ui::showMessage(TextoSinPermiso(accion), windowTitle(), plataforma::ui::Icon::Information);
    // The buttons are refreshed so they match the permissions just read.
    ActualizarAcciones();
    return false;
}

bool TfrmUtilidades::ConLoteAbierto() {
    if (LoteActivo()) return true;
    plataforma::ui::showMessage(caja::TextoSinLoteAbierto(), windowTitle(), plataforma::ui::Icon::Information);
    ActualizarAcciones();
    return false;
}

bool TfrmUtilidades::PasswordCierre() {
    const plataforma::bd::Query& establecimiento = ModDatos->qryEstablecimiento;
    // When the establishment query is not open, is empty, or does not ask for the password, no
    // password is needed.
    if (!establecimiento.active() || establecimiento.isEmpty() ||
        !establecimiento.fieldByName(QStringLiteral("PEDIR_PASS_CIERRE"))->asBoolean())
        return true;
    // When no PedirPassword is set, the closing is refused.
    return PedirPassword && PedirPassword();
}

// The float or withdrawal window, placed at 1/`fraccion` of the menu's height and width from its corner.
template <class Ventana>
static void MostrarMovimiento(QWidget* menu, Ventana*& global, int fraccion) {
    // The first position is measured from the menu's y and the second from its x. For example, a
    // 600×400 menu at (100, 50) with a fraccion of 10 gives 90 and 160.
    conFormulario(global, menu, [menu, fraccion](Ventana& f) {
        f.Posicionar(menu->y() + menu->height() / fraccion, menu->x() + menu->width() / fraccion, DatosKVO.IdLote,
                     DatosKVO.IdEstablecimiento, DatosKVO.IdCaja, DatosKVO.IdUsuario);
        plataforma::ui::execModal(f);
    });
}

void TfrmUtilidades::btnInsDotacionClick() {
    if (!ConPermiso(&PermisosCaja::Dotacion, QStringLiteral("insertar dotaciones en la caja")) || !ConLoteAbierto())
        return;
    MostrarMovimiento(this, frmInsDotacion, 10);
    ActualizarAcciones();
}

void TfrmUtilidades::btnRetirarEfectivoClick() {
    if (!ConPermiso(&PermisosCaja::Retirada, QStringLiteral("retirar efectivo de la caja")) || !ConLoteAbierto())
        return;
    MostrarMovimiento(this, frmRetEfectivo, 5);
    ActualizarAcciones();
}

void TfrmUtilidades::AlAbrirCajaExecute() {
    bool esNumero = false;
    // The current lot number is passed to the opening window, or 1 when the row has none or the
    // number is not numeric.
    const int numero = NumeroLote().trimmed().toInt(&esNumero);
    const QString abierto = conFormulario(frmAbrirCaja, this, [&](TfrmAbrirCaja& f) {
        f.Configurar(DatosKVO.Usuario, QString::number(DatosKVO.IdUsuarioNum), DatosKVO.IdEstablecimiento,
                     DatosKVO.IdCaja, esNumero ? numero : 1);
        // Only an accepted window (result 1) yields a lot; otherwise the empty text below skips
        // the update.
        return plataforma::ui::execModal(f) == 1 ? f.Lote() : QString();
    });
    if (!abierto.isEmpty()) ActualizarLote(abierto, QStringLiteral("T"));
    ActualizarAcciones();
}

void TfrmUtilidades::ALCerrarCajaExecute() {
    if (!ConPermiso(&PermisosCaja::Cierre, QStringLiteral("cerrar la caja")) || !ConLoteAbierto() ||
        !PasswordCierre())
        return;
    // The closing itself leaves the desk's batch row closed on the next batch.
    if (MostrarCierre(0)) {
        // Clearing the id here disables Cobro Creditos on the refresh that follows.
        DatosKVO.IdLote.clear();
        DatosKVO.IdLoteNum = 0;
    }
    ActualizarAcciones();
}

void TfrmUtilidades::AlConsultarCajaExecute() {
    if (!ConPermiso(&PermisosCaja::ConsultaC, QStringLiteral("consultar la caja")) || !ConLoteAbierto() ||
        !PasswordCierre())
        return;
    // Mode 1 only consults: its result is ignored and the lot is kept.
    MostrarCierre(1);
    ActualizarAcciones();
}

bool TfrmUtilidades::CerrarConFormulario(int modoCierre) {
    return conFormulario(frmCerrarCaja, this, [modoCierre](TfrmCerrarCaja& f) {
        f.Configurar(DatosKVO.Usuario, QString::number(DatosKVO.IdUsuarioNum), DatosKVO.IdEstablecimiento,
                     DatosKVO.IdCaja, DatosKVO.IdAlmacen, DatosKVO.IdLote, modoCierre);
        return plataforma::ui::execModal(f) == 1;
    });
}

void TfrmUtilidades::btnCierresAnterioresClick() {
    conFormulario(frmCierresAnteriores, this, [](TfrmCierresAnteriores& f) {
        f.Configurar(DatosKVO.IdEstablecimiento, DatosKVO.IdCaja);
        plataforma::ui::execModal(f);
    });
}

void TfrmUtilidades::LMDButton3Click() {
    conFormulario(frmGestionTickets, this, [this](TfrmGestionTickets& f) {
        // The ticket management window prints through the same replaceable ticket printer.
        f.PonerImpresion(ImprimirTicket);
        f.Abrir();
        plataforma::ui::execModal(f);
    });
    ActualizarAcciones();
}

void TfrmUtilidades::ALCobroCreditosExecute() {
    // Without a known batch, nothing is opened.
    if (DatosKVO.IdLote.isEmpty()) return;
    struct Cobrado {
        bool hecho = false;
        bool unir = false;
        int factura = 0;
        QString cobro, facturas;
    };
    const Cobrado cobrado = conFormulario(frmCobroCreditos, this, [](TfrmCobroCreditos& f) {
        f.Configurar(DatosKVO.IdCaja, DatosKVO.IdEstablecimiento, DatosKVO.IdLote, DatosKVO.IdUsuario);
        // A cancelled window gives a default Cobrado whose hecho is false.
        if (plataforma::ui::execModal(f) != 1) return Cobrado{};
        return Cobrado{true, f.chkUnir->isChecked(), f.IdFacturaNueva(), f.IdCobro(), f.Facturas()};
    });
    // The menu is refreshed before printing, so it reflects the collection even when the printout
    // fails.
    ActualizarAcciones();
    if (!cobrado.hecho) return;
    // The collection stays recorded whatever its printout does.
    QStringList fallos;
    // Joined invoices print the new invoice with 3 copies and add what ImprimirFactura returns to
    // the failures; otherwise the collection receipt is printed.
    if (cobrado.unir)
        IntentarImpresion(fallos, [&] { fallos << ImprimirFactura(cobrado.factura, 3); });
    else
        IntentarImpresion(fallos, [&] { ImprimirReciboCobro(cobrado.cobro, cobrado.facturas); });
    // All failures are joined with blank lines into one warning.
    if (!fallos.isEmpty())
        plataforma::ui::showMessage(fallos.join(QStringLiteral("\n\n")), QStringLiteral("Impresión"),
                                    plataforma::ui::Icon::Warning);
}
