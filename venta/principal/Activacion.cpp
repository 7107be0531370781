/*
 * Runs the main screen's activation sequence and reads the desk's settings at start-up.
 * ActivarPantalla drives LoteCaja and SesionCamarero in a fixed order: it resumes an interrupted
 * opening, samples whether a batch is open, makes sure the batch row exists, and then, on the
 * first activation only, logs a waiter in and opens, keeps or closes the batch. It returns
 * FinActivacion to the caller, which decides whether the program ends. LeerDatosCaja copies the
 * desk row's rate, room and warehouse into the shared TDatosKVO.
 */
#include "venta/principal/Activacion.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/principal/LoteCaja.h"
#include "venta/nucleo/Modales.h"
#include "venta/principal/SesionCamarero.h"

QString TextoPinRechazadoAlEntrar() {
    return QStringLiteral("PIN incorrecto. El programa se cerrará; vuelva a abrirlo.");
}

FinActivacion ActivarPantalla(bool& usuarioIniciado, TDatosKVO& kvo, SesionCamarero& sesion, LoteCaja& lote,
                              QWidget* owner, const std::function<void()>& alIniciar) {
    // An opening cut short before the batch row was written goes on open.
    if (!usuarioIniciado && lote.RecuperarAperturaInterrumpida())
        plataforma::ui::showMessage(TextoAperturaInterrumpida(kvo.IdLote), QStringLiteral(" Apertura de caja "),
                                    plataforma::ui::Icon::Information);
    // Read before the row is made sure of: a new cash desk counts as closed.
    const bool loteAbierto = lote.LoteActivo();
    // ComprobarLote runs on every activation, which is why the early return for an already
    // logged-in screen comes after it.
    lote.ComprobarLote();
    if (usuarioIniciado) return FinActivacion::Sigue;

    // The waiter is asked for only once per run, because later activations have already returned
    // above.
    const SesionCamarero::Cambio cambio = sesion.CambioUsuario();
    if (cambio == SesionCamarero::Cambio::Rechazado) {
        // Said before the program ends, so that the end is not taken for a failure.
        plataforma::ui::showMessage(TextoPinRechazadoAlEntrar(), QStringLiteral("Acceso no válido"),
                                    plataforma::ui::Icon::Warning);
        return FinActivacion::TerminarPrograma;
    }
    // Any outcome other than Hecho, or a Hecho that leaves kvo.Usuario empty, ends the program
    // without a message.
    if (cambio != SesionCamarero::Cambio::Hecho || kvo.Usuario.isEmpty()) return FinActivacion::TerminarPrograma;
    usuarioIniciado = true;
    // This runs after usuarioIniciado is set and before any batch question, so the pending tickets
    // are refreshed even when the batch is then closed.
    if (alIniciar) alIniciar();

    // This uses the state sampled before ComprobarLote, so a desk whose row was only just created
    // goes straight to opening a batch.
    if (!loteAbierto) {
        lote.ALAbrirCajaExecute();
        return FinActivacion::Sigue;
    }
    const bool continuar = conFormulario(frmAceptarCancelar, owner, [](TfrmAceptarCancelar& caja) {
        caja.PonerTextos(QStringLiteral("Existen un lote abierto actualmente"),
                         QStringLiteral("¿Desea continuar con el lote anterior? "), QString(), 2);
        // Only a result of 1 keeps the open batch; any other result is taken as declining.
        return plataforma::ui::execModal(caja) == 1;
    });
    if (continuar) return FinActivacion::Sigue;
    if (!sesion.PuedeCerrarCaja()) return FinActivacion::TerminarPrograma;
    // Any other closing result leaves the program running.
    return lote.ALCerrarCajaExecute() == LoteCaja::Cierre::TerminarPrograma ? FinActivacion::TerminarPrograma
                                                                             : FinActivacion::Sigue;
}

void LeerDatosCaja(const plataforma::bd::Dataset& caja, TDatosKVO& kvo) {
    // The same TARIFA field is read twice, once as a number and once as text.
    kvo.TarifaNum = caja.fieldByName(QStringLiteral("TARIFA"))->asInteger();
    kvo.Tarifa = caja.fieldByName(QStringLiteral("TARIFA"))->asString();
    kvo.IdSala = caja.fieldByName(QStringLiteral("ID_SALA"))->asInteger();
    kvo.IdAlmacen = caja.fieldByName(QStringLiteral("ID_ALMACEN"))->asString();
    if (kvo.IdAlmacen.isEmpty()) kvo.IdAlmacen = QStringLiteral("0");
}
