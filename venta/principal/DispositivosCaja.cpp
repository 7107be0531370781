/*
 * Sets up the desk's scale and customer pole display from the desk's configuration, and routes the
 * messages meant for the display. Both Configurar methods first work out whether the two devices
 * share a port. abrirPuerto throws on every call, so a configured scale on its own port ends with
 * ErrorBascula set, and a configured display ends Apagado. A scale on a shared port skips the
 * opening and keeps no error, while the display opens the shared port in a second step and is
 * turned off there. The display's send methods only report whether a send would happen; Mostrar
 * still writes each message to the status bar.
 */
#include "venta/principal/DispositivosCaja.h"

#include <QTimer>
#include <stdexcept>

namespace {

// Opens the serial port of a device. The serial protocols of the scale and the
// pole display are not driven by this build: a configured device fails its
// set-up here and stays off for the run, and the sale goes on without it.
[[noreturn]] void abrirPuerto(const QString& dispositivo, int puerto) {
    throw std::runtime_error(
        QStringLiteral("El %1 del puerto COM %2 no está disponible.").arg(dispositivo).arg(puerto).toStdString());
}

}  // namespace

// Subtracting u'0' gives the digit's value: "COM 3" gives 3. "COM 12" has six characters, so it
// gives 1.
int PuertoDeTexto(const QString& texto) { return texto.size() == 5 ? texto.at(4).unicode() - u'0' : 1; }

int IntervaloVisor(const QString& segundos) {
    bool ok = false;
    const int s = segundos.toInt(&ok);
    // "45" gives 45000; an empty or non-numeric text gives 30000.
    return (ok ? s : 30) * 1000;
}

bool PuertoCompartido(const ConfigDispositivos& config) {
    // The port texts are compared exactly, so "COM 2" and "COM2" count as different ports.
    return config.Visor && config.Bascula && config.PuertoBascula == config.PuertoVisor;
}

// ---- Scale ----------------------------------------------------------------------------------

void BasculaCaja::Configurar(const ConfigDispositivos& config) {
    // This is set before the try, so the shared flag holds even when the set-up fails.
    Compartida = PuertoCompartido(config);
    try {
        if (config.Bascula) {
            Puerto = PuertoDeTexto(config.PuertoBascula);
            Protocolo = ProtocoloBasculaDeTexto(config.ProtocoloBascula);
            // A shared port is not opened here: the display's set-up opens it.
            if (!Compartida) abrirPuerto(QStringLiteral("báscula"), Puerto);
        }
        // This is also reached when no scale is configured, which clears an error left by an
        // earlier call.
        ErrorBascula = false;
    } catch (const std::exception&) {
        ErrorBascula = true;
    }
}

QString BasculaCaja::LeerPeso() { return QString(); }

// ---- Pole display ---------------------------------------------------------------------------

VisorCaja::VisorCaja(Barra barra, QTimer* temporizador) : barra_(std::move(barra)), temporizador_(temporizador) {}

void VisorCaja::Configurar(const ConfigDispositivos& config, const QString& nombreEstablecimiento) {
    Compartido = PuertoCompartido(config);
    try {
        if (!config.Visor) {
            Apagado = true;
        } else {
            Puerto = PuertoDeTexto(config.PuertoVisor);
            if (!Compartido) abrirPuerto(QStringLiteral("visor"), Puerto);
            TextoVisor = config.TextoVisor;
            // The idle interval is set only on this path, so a disabled display keeps the timer's
            // previous interval.
            temporizador_->setInterval(IntervaloVisor(config.TiempoVisor));
            // An empty idle text falls back to the establishment's name.
            if (TextoVisor.isEmpty()) TextoVisor = nombreEstablecimiento;
            Protocolo = ProtocoloVisorDeTexto(config.ProtocoloVisor);
            Apagado = false;
        }
    } catch (const std::exception&) {
        Apagado = true;
    }
    // A port shared with the scale opens now; it fails as any other.
    if (Compartido && !Apagado) {
        try {
            abrirPuerto(QStringLiteral("visor"), Puerto);
        } catch (const std::exception&) {
            Apagado = true;
        }
    }
    // These are called even when the display is off, in which case they send nothing.
    Hora();
    TextoCompleto(TextoVisor);
}

void VisorCaja::Mostrar(const QString& linea1, const QString& linea2) {
    // With no known protocol, the display and the idle timer are left alone, but the status bar
    // below is still written.
    if (Protocolo != ::ProtocoloVisor::Ninguno) {
        Linea1(linea1);
        Linea2(linea2);
        // Stopping and then starting restarts the countdown from the full interval, so the idle
        // text waits for a whole silence after the last message.
        temporizador_->stop();
        temporizador_->start();
    }
    // An empty status-bar callback is skipped.
    if (barra_) barra_(linea1, linea2);
}

// Every send method answers through this check, so sending depends on both the Apagado flag and
// the protocol.
bool VisorCaja::enviar() { return !Apagado && Protocolo != ::ProtocoloVisor::Ninguno; }

bool VisorCaja::Linea1(const QString&) { return enviar(); }

bool VisorCaja::Linea2(const QString&) { return enviar(); }

bool VisorCaja::TextoCompleto(const QString&) { return enviar(); }

bool VisorCaja::Hora() { return enviar(); }

void VisorCaja::Borrar() {}

void VisorCaja::Reposo() {
    Hora();
    TextoCompleto(TextoVisor);
    // The timer is stopped so that the idle text is not shown again until the next Mostrar
    // restarts it.
    temporizador_->stop();
}
