/*
 * Opens and drives the cash desk's scale and pole display over serial links.
 * ConfigurarDispositivos must run first: it gives each device a LineaDispositivo, the same one for
 * both when they share a port, opens the links through the AbridorPuerto, and records failures in
 * ErrorBascula and Apagado. LeerPeso and the display commands then write through that line, whose
 * VisorSeleccionado flag records which device the shared port last addressed, so a selection
 * command goes out only when the other device holds the port. A failed display write turns the
 * display off for the rest of the run.
 */
#include "venta/nucleo/DispositivosCaja.h"

#include "shared/datos/Ajustes.h"
#include "venta/nucleo/ComandosDispositivos.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <exception>

using plataforma::dispositivos::ByteLink;
using plataforma::dispositivos::Parity;
using plataforma::dispositivos::SerialSettings;

namespace {

// The line of each protocol; the display's is also that of a shared port.
const SerialSettings kLineaVisor{9600, 8, Parity::None, 1};
const SerialSettings kLineaComputerSet{9600, 7, Parity::Odd, 1};
const SerialSettings kLineaMicroDisseny{9600, 8, Parity::None, 1};
// The scale's port before a protocol is known.
const SerialSettings kLineaBasculaSinProtocolo{9600, 7, Parity::Odd, 1};

// A scale without a known protocol still opens, on the seven-bit odd-parity line.
SerialSettings lineaBascula(ProtocoloBascula protocolo) {
    switch (protocolo) {
    case ProtocoloBascula::ComputerSet: return kLineaComputerSet;
    case ProtocoloBascula::MicroDisseny: return kLineaMicroDisseny;
    case ProtocoloBascula::Ninguno: break;
    }
    return kLineaBasculaSinProtocolo;
}

}  // namespace

// Only a five-character text whose fifth character is 1 to 9 picks that port; any other text,
// including one ending in 0, gives port 1.
int PuertoDeTexto(const QString& texto) {
    if (texto.size() != 5) return 1;
    const char16_t c = texto.at(4).unicode();
    return c >= u'1' && c <= u'9' ? c - u'0' : 1;
}

// Seconds become milliseconds in 64 bits before clamping: "15" gives 15000, a non-number 30000, a
// negative 0, which Mostrar takes as no timer.
int IntervaloVisor(const QString& segundos) {
    bool ok = false;
    const qint64 s = segundos.toInt(&ok);
    return int(std::clamp<qint64>((ok ? s : 30) * 1000, 0, INT_MAX));
}

bool PuertoCompartido(const ConfigDispositivos& config) {
    // The port texts are compared as strings, and only when both devices are configured.
    return config.Visor && config.Bascula && config.PuertoBascula == config.PuertoVisor;
}

AbridorPuerto AbridorDeAjustes(const QString& ficheroAjustes) {
    // The settings file is captured by value; ConfigurarDispositivos treats any std::exception
    // from the open as that device failing.
    return [ficheroAjustes](int puerto, const SerialSettings& ajustes) {
        return plataforma::dispositivos::openSerialPort(RutaPuertoSerie(puerto, ficheroAjustes), ajustes);
    };
}

// ---- Set-up ---------------------------------------------------------------------------------

void ConfigurarDispositivos(const ConfigDispositivos& config, const QString& nombreEstablecimiento,
                            const AbridorPuerto& abrir, BasculaCaja& bascula, VisorCaja& visor) {
    const bool compartido = PuertoCompartido(config);
    bascula.Compartida = visor.Compartido = compartido;
    // New lines replace whatever links the devices held before. When shared, both hold the same
    // line, so its link and selection flag are common.
    visor.linea_ = std::make_shared<LineaDispositivo>();
    bascula.linea_ = compartido ? visor.linea_ : std::make_shared<LineaDispositivo>();

    try {
        if (config.Bascula) {
            bascula.Puerto = PuertoDeTexto(config.PuertoBascula);
            bascula.Protocolo = ProtocoloBasculaDeTexto(config.ProtocoloBascula);
            // On a shared port nothing opens here; the link opens later with the display's
            // settings.
            if (!compartido) bascula.linea_->Enlace = abrir(bascula.Puerto, lineaBascula(bascula.Protocolo));
        }
        // Reset even when no scale is configured, so a failure from an earlier set-up does not
        // linger.
        bascula.ErrorBascula = false;
    } catch (const std::exception&) {
        bascula.ErrorBascula = true;
    }

    if (!config.Visor) {
        visor.Apagado = true;
    } else {
        try {
            visor.Puerto = PuertoDeTexto(config.PuertoVisor);
            if (!compartido) visor.linea_->Enlace = abrir(visor.Puerto, kLineaVisor);
            visor.TextoVisor = config.TextoVisor;
            visor.temporizador_->setInterval(IntervaloVisor(config.TiempoVisor));
            // An empty configured text falls back to the establishment's name, and later calls
            // show it.
            if (visor.TextoVisor.isEmpty()) visor.TextoVisor = nombreEstablecimiento;
            visor.Protocolo = ProtocoloVisorDeTexto(config.ProtocoloVisor);
            visor.Apagado = false;
        } catch (const std::exception&) {
            visor.Apagado = true;
        }
    }

    // The shared port opens once both devices know their part; it takes the
    // display's line. When it cannot open, neither device works.
    if (compartido && !visor.Apagado) {
        // Skipped when the display is off, so a shared line then keeps no link and LeerPeso
        // returns empty.
        try {
            visor.linea_->Enlace = abrir(visor.Puerto, kLineaVisor);
        } catch (const std::exception&) {
            visor.Apagado = true;
            bascula.ErrorBascula = true;
        }
    }
    if (!visor.Apagado) visor.enviar(ComandoInicioVisor(visor.Protocolo));
    // Hora and TextoCompleto run whatever the state, because enviar sends nothing while the
    // display is off.
    visor.Hora();
    visor.TextoCompleto(visor.TextoVisor);
}

// ---- Scale ----------------------------------------------------------------------------------

BasculaCaja::BasculaCaja() : linea_(std::make_shared<LineaDispositivo>()) {}

QString BasculaCaja::LeerPeso() {
    // The whole reading, selection included, keeps to one deadline.
    const QDeadlineTimer plazo(Plazo);
    ByteLink* enlace = linea_->Enlace.get();
    if (!enlace) return {};
    // The flag is cleared before writing, so after a failed selection the next display command
    // selects the display again.
    if (Compartida && linea_->VisorSeleccionado) {
        linea_->VisorSeleccionado = false;
        if (!enlace->write(kSeleccionarBascula)) return {};
        enlace->pause(kPausaSeleccionBascula);
        if (!enlace->write(kTrasSeleccionarBascula)) return {};
    }
    // Checked only after the selection, so a shared port is switched to the scale even when no
    // weight can be asked for.
    if (Protocolo == ::ProtocoloBascula::Ninguno) return {};

    // Stale bytes are dropped so that a frame left over from an earlier request is not read as
    // this one.
    enlace->discardInput();
    if (!enlace->write(QByteArray(1, PeticionPeso(Protocolo)))) return {};
    const char fin = FinTramaPeso(Protocolo);
    QByteArray trama;
    for (;;) {
        const int b = enlace->readByte(plazo);
        // A negative byte means no byte came before the deadline, and the reading gives up with an
        // empty result.
        if (b < 0) return {};
        if (char(b) == fin) break;
        // A frame that reaches kLongitudMaximaTrama bytes without its end byte is abandoned.
        if (trama.size() == kLongitudMaximaTrama) return {};
        trama.append(char(b));
    }
    // The extra MICRO DISSENY byte is read and discarded; whether it arrives does not change the
    // result.
    if (ByteTrasFinTrama(Protocolo)) enlace->readByte(plazo);
    return PesoDeTrama(Protocolo, trama);
}

// ---- Pole display ---------------------------------------------------------------------------

VisorCaja::VisorCaja(Barra barra, QTimer* temporizador)
    : barra_(std::move(barra)), temporizador_(temporizador), linea_(std::make_shared<LineaDispositivo>()) {}

// Without a protocol nothing reaches the device and the timer is left alone, but barra_ still
// receives both lines.
void VisorCaja::Mostrar(const QString& linea1, const QString& linea2) {
    if (Protocolo != ::ProtocoloVisor::Ninguno) {
        Linea1(linea1);
        Linea2(linea2);
        temporizador_->stop();
        // Each call restarts the timer from zero; an interval of 0 leaves it stopped.
        if (temporizador_->interval() > 0) temporizador_->start();
    }
    if (barra_) barra_(linea1, linea2);
}

// A write that fails turns the display off for the rest of the run.
bool VisorCaja::escribir(const QByteArray& bytes) {
    // A missing link counts as a failed write and turns the display off.
    ByteLink* enlace = linea_->Enlace.get();
    if (enlace && enlace->write(bytes)) return true;
    Apagado = true;
    return false;
}

void VisorCaja::seleccionar() {
    if (!Compartido || linea_->VisorSeleccionado) return;
    // The flag is set only when the selection was written; a failure turns the display off through
    // escribir.
    if (escribir(kSeleccionarVisor)) linea_->VisorSeleccionado = true;
}

// Every command to the display: nothing while it is off; on a shared port the
// display is selected first, also for an unknown protocol's empty command.
bool VisorCaja::enviar(const QByteArray& comando) {
    if (Apagado) return false;
    seleccionar();
    // Apagado is checked again because the selection just written may have failed.
    return !Apagado && !comando.isEmpty() && escribir(comando);
}

bool VisorCaja::Linea1(const QString& texto) { return enviar(ComandoTextoVisor(Protocolo, OrdenVisor::Linea1, texto)); }

bool VisorCaja::Linea2(const QString& texto) { return enviar(ComandoTextoVisor(Protocolo, OrdenVisor::Linea2, texto)); }

bool VisorCaja::TextoCompleto(const QString& texto) {
    return enviar(ComandoTextoVisor(Protocolo, OrdenVisor::TextoCompleto, texto));
}

bool VisorCaja::Hora() { return enviar(ComandoHoraVisor(Protocolo, Reloj())); }

// The result is ignored; a failure shows only as Apagado.
void VisorCaja::Borrar() { enviar(kBorrarVisor); }

// Shows the clock and the resting text, then stops the timer so that it does not fire again until
// Mostrar restarts it.
void VisorCaja::Reposo() {
    Hora();
    TextoCompleto(TextoVisor);
    temporizador_->stop();
}
