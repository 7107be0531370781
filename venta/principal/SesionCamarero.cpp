/*
 * Holds the logged-in waiter. qryUsuario stays open on that waiter's PV_USUARIOS row and backs
 * dsUsuario, HayUsuario, PuedeCerrarCaja and PedirPassword, while the owned Perfiles object is
 * published through the global PermisoUsr. CambioUsuario runs the waiter picker and checks the
 * chosen waiter's PIN on a separate query. Only after that check passes does it move qryUsuario,
 * the permissions and kvo_ to the new waiter and call AlCambiarUsuario. PIN entry goes through the
 * number-pad form, and PinAceptado decides whether the typed value matches.
 */
#include "venta/principal/SesionCamarero.h"

#include "plataforma/claves/Claves.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/busqueda/Cperfiles.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Modales.h"

namespace {

// The waiter's row by its identifier: names that differ only in case, accents or
// a trailing blank compare equal in the database and would find another waiter.
const QString kSqlUsuario = QStringLiteral("Select * from PV_USUARIOS WHERE ID_USUARIO = :IdUsuario");
const QString kParametro = QStringLiteral("IdUsuario");

// Reopens the query on the row of the waiter `idUsuario`.
void abrirUsuario(plataforma::bd::Query& q, int idUsuario) {
    q.close();
    q.setSQL(kSqlUsuario);
    q.clearParams();
    q.setParam(kParametro, idUsuario);
    q.open();
}

}  // namespace

bool PinAceptado(const QString& almacenado, const QString& tecleado) {
    // When the stored value means no password, either "0" or the stored value itself is accepted.
    if (plataforma::claves::isNoPassword(almacenado))
        return tecleado == QLatin1String("0") || tecleado == almacenado;
    return plataforma::claves::verifyPassword(almacenado, tecleado);
}

SesionCamarero::SesionCamarero(plataforma::bd::Connection& conexion, TDatosKVO& kvo, QWidget* owner)
    : qryUsuario(&conexion), dsUsuario(&qryUsuario), kvo_(kvo), owner_(owner),
      qryCandidato_(&conexion) {
    // The statement is set but not opened, so HayUsuario is false until a waiter is chosen.
    qryUsuario.setSQL(QStringLiteral("SELECT * FROM PV_USUARIOS"));
}

SesionCamarero::~SesionCamarero() {
    // The global is cleared only while it still points at this session's profile, so a pointer set
    // elsewhere is kept.
    if (PermisoUsr == permiso_.get()) PermisoUsr = nullptr;
}

SesionCamarero::Cambio SesionCamarero::CambioUsuario() {
    return conFormulario(frmElegirCamarero, owner_, [this](TfrmElegirCamarero& picker) {
        if (plataforma::ui::execModal(picker) != 1) return Cambio::Cancelado;
        const QString usuario = picker.Usuario();
        const int idUsuario = picker.IdUsuario();

        // The chosen waiter's row, apart from the logged-in one's until he is confirmed.
        abrirUsuario(qryCandidato_, idUsuario);
        const bool existe = !qryCandidato_.isEmpty();
        const QString pin = existe ? qryCandidato_.fieldByName(QStringLiteral("PV_PASSWORD"))->asString() : QString();
        qryCandidato_.close();
        if (!existe) return Cambio::Cancelado;  // removed since the picker listed him
        // A waiter without a password skips the number pad.
        if (!plataforma::claves::isNoPassword(pin)) {
            const Pin p = PedirPin(pin, QStringLiteral("PIN del camarero"));
            // A wrong PIN yields Rechazado and a cancelled pad yields Cancelado.
            if (p != Pin::Aceptado) return p == Pin::Erroneo ? Cambio::Rechazado : Cambio::Cancelado;
        }

        // The profile is built before qryUsuario is touched, so a throw here changes nothing.
        auto permiso = std::make_unique<Perfiles>(usuario);
        // The query's statement, parameter and open state are saved so a failed reopen can restore
        // the current waiter.
        const QString sqlAnterior = qryUsuario.sql();
        const QVariant usuarioAnterior = qryUsuario.param(kParametro);
        const bool habiaUsuario = qryUsuario.active();
        try {
            abrirUsuario(qryUsuario, idUsuario);
        } catch (...) {
            // The screen keeps showing the logged-in waiter.
            qryUsuario.close();
            qryUsuario.setSQL(sqlAnterior);
            qryUsuario.setParam(kParametro, usuarioAnterior);
            if (habiaUsuario) {
                try {
                    // Errors while reopening are swallowed so the first exception is the one
                    // rethrown.
                    qryUsuario.open();
                } catch (...) {
                }
            }
            throw;
        }

        // The pointer is taken before the move; moving the unique_ptr keeps the same object, so
        // PermisoUsr stays valid while the previous profile is destroyed.
        PermisoUsr = permiso.get();
        permiso_ = std::move(permiso);
        kvo_.Usuario = usuario;
        kvo_.IdUsuarioNum = idUsuario;
        kvo_.IdUsuario = QString::number(idUsuario);
        if (AlCambiarUsuario) AlCambiarUsuario();
        return Cambio::Hecho;
    });
}

bool SesionCamarero::PedirPassword() {
    // Without a logged-in waiter, PedirPassword returns false, which ALCerrarCajaExecute treats as
    // a refused PIN.
    if (!HayUsuario()) return false;
    return PedirPin(qryUsuario.fieldByName(QStringLiteral("PV_PASSWORD"))->asString(),
                    QStringLiteral("Contraseña de cierre")) == Pin::Aceptado;
}

SesionCamarero::Pin SesionCamarero::PedirPin(const QString& almacenado, const QString& titulo) {
    return conFormulario(frmNumberPad, owner_, [&](TfrmNumberPad& pad) {
        pad.ModoPassword(true);
        pad.PonerTitulo(titulo);
        if (plataforma::ui::execModal(pad) != 1) return Pin::Cancelado;
        return PinAceptado(almacenado, pad.Resultado()) ? Pin::Aceptado : Pin::Erroneo;
    });
}

bool SesionCamarero::HayUsuario() const { return qryUsuario.active() && !qryUsuario.isEmpty(); }

bool SesionCamarero::PuedeCerrarCaja() const {
    // HayUsuario is checked first so the field is never read on a closed or empty query.
    return HayUsuario() && qryUsuario.fieldByName(QStringLiteral("pv_cierre"))->asBoolean();
}
