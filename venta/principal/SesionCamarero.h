#pragma once

#include "plataforma/bd/Dataset.h"

#include <QString>
#include <functional>
#include <memory>

class Perfiles;
class QWidget;
struct TDatosKVO;
namespace plataforma::bd {
class Connection;
}

// The waiter logged in at the sales terminal: who he is (qryUsuario, the
// terminal's working state, his access rights) and the checks of his PIN.
// The main screen holds one for the whole run and passes the data module's
// connection, DatosKVO and itself as the owner of the dialogs.
//
// It owns the access rights of the logged-in waiter: PermisoUsr points to them
// from the first login on, each login replaces them and the destructor releases
// them (PermisoUsr back to null).
class SesionCamarero {
public:
    SesionCamarero(plataforma::bd::Connection& conexion, TDatosKVO& kvo, QWidget* owner = nullptr);
    ~SesionCamarero();
    SesionCamarero(const SesionCamarero&) = delete;
    SesionCamarero& operator=(const SesionCamarero&) = delete;

    enum class Cambio {
        Hecho,      // the chosen waiter is now logged in
        Cancelado,  // the picker or the number pad was closed without an answer,
                    // or the chosen waiter is no longer there
        Rechazado,  // the PIN typed for the chosen waiter was wrong
    };

    // The waiter picker, then the chosen waiter's PIN on the number pad titled
    // "PIN del camarero" when he has one (PV_PASSWORD neither "" nor "-"). On success the waiter's row goes
    // into qryUsuario, his rights into PermisoUsr and his login name and id into
    // the working state, and AlCambiarUsuario runs. Any other outcome leaves the
    // logged-in waiter (if any) entirely in place. Database errors are thrown,
    // with nothing changed.
    Cambio CambioUsuario();

    // Asks the logged-in waiter's PIN to confirm a closing or consult of the batch,
    // on the number pad in password mode titled "Contraseña de cierre": true
    // when the typed PIN matches his stored hash, or when he has no PIN and "0"
    // was typed (Ok on the untouched pad). Cancel, any other text, or no waiter
    // logged in: false.
    bool PedirPassword();

    // Whether a waiter is logged in (qryUsuario on his row).
    bool HayUsuario() const;
    // PV_CIERRE of the logged-in waiter: he may close the cash-desk batch.
    bool PuedeCerrarCaja() const;

    // Runs after every successful change, when qryUsuario, PermisoUsr and the
    // working state already hold the new waiter: the screen shows his login name,
    // name and photo and repaints what depends on him.
    std::function<void()> AlCambiarUsuario;

    // The row of the logged-in waiter in PV_USUARIOS (closed before the first
    // login); the screen binds its name and photo controls to dsUsuario.
    plataforma::bd::Query qryUsuario;
    plataforma::bd::DataSource dsUsuario;

private:
    enum class Pin { Aceptado, Erroneo, Cancelado };
    Pin PedirPin(const QString& almacenado, const QString& titulo);

    TDatosKVO& kvo_;
    QWidget* owner_;
    plataforma::bd::Query qryCandidato_;  // the chosen waiter's row, before his PIN is checked
    std::unique_ptr<Perfiles> permiso_;
};

// Whether a PIN typed on the number pad confirms the stored one: the stored hash
// verifies it, or nothing is stored ("" or "-") and "0" was typed.
bool PinAceptado(const QString& almacenado, const QString& tecleado);
