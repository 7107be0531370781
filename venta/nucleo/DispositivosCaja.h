#pragma once

#include "plataforma/dispositivos/PuertoSerie.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Perifericos.h"

#include <QString>
#include <QTime>
#include <chrono>
#include <functional>
#include <memory>

class QTimer;
class VisorCaja;

// What the cash desk's row (PV_CAJAS) says of its scale and pole display.
struct ConfigDispositivos {
    bool Bascula = false;
    QString PuertoBascula;     // "COM 2"
    QString ProtocoloBascula;  // "COMPUTER SET", "MICRO DISSENY"
    bool Visor = false;
    QString PuertoVisor;
    QString ProtocoloVisor;    // "AEDEX", "EPSON"
    QString TextoVisor;        // the idle text
    QString TiempoVisor;       // seconds of silence before the idle text
};

// The port number of a text such as "COM 3": the fifth character of a text of
// exactly five, when it is a digit from 1 to 9; 1 for any other text.
int PuertoDeTexto(const QString& texto);
// The idle time of the display in milliseconds: the whole seconds of the text
// times 1000, 30 seconds when it is not a whole number; 0 (the idle text never
// comes back) for 0 or less seconds.
int IntervaloVisor(const QString& segundos);
// Scale and display enabled on the same port text: they share one port.
bool PuertoCompartido(const ConfigDispositivos& config);

// Opens serial port n (the n of "COM n") with the line settings; throws when it
// cannot. Tests give fakes.
using AbridorPuerto = std::function<std::unique_ptr<plataforma::dispositivos::ByteLink>(
    int puerto, const plataforma::dispositivos::SerialSettings& ajustes)>;
// The ports of the workstation: port n is the device of the setting PUERTOn
// (RutaPuertoSerie) of the settings file.
AbridorPuerto AbridorDeAjustes(const QString& ficheroAjustes);

// The serial line of a device. The scale and the display hold the same line when
// they share a port; it remembers whether the display was selected last.
struct LineaDispositivo {
    std::unique_ptr<plataforma::dispositivos::ByteLink> Enlace;  // null while not open
    bool VisorSeleccionado = false;
};

// The desk's weighing scale. A desk without one gives the ticket's lines no
// scale at all; a scale that could not be set up answers Error() and the lines
// take the typed quantity after their message.
class BasculaCaja : public Bascula {
public:
    BasculaCaja();

    // Asks the scale for the weight and waits for its frame until the deadline
    // (Plazo): the weight in kilograms with a decimal point ("1.25"), empty when
    // no weight could be read (no answer, an unknown protocol, a frame too long or
    // without a number). Whatever arrived before the request is dropped.
    QString LeerPeso() override;
    bool Error() const override { return ErrorBascula; }

    ::ProtocoloBascula Protocolo = ::ProtocoloBascula::Ninguno;
    bool ErrorBascula = false;
    bool Compartida = false;  // works through the display's port
    int Puerto = 0;
    std::chrono::milliseconds Plazo{1000};

private:
    friend void ConfigurarDispositivos(const ConfigDispositivos&, const QString&, const AbridorPuerto&, BasculaCaja&,
                                       VisorCaja&);
    std::shared_ptr<LineaDispositivo> linea_;
};

// The customer pole display. Every message goes to the status bar; a desk whose
// display works also gets it on the display, and the idle timer restarts. A
// display whose port fails to open or to take a write is off for the rest of the
// run; the sale goes on without it.
class VisorCaja : public Visor {
public:
    using Barra = std::function<void(const QString& linea1, const QString& linea2)>;
    // barra: writes the two lines into the status bar; temporizador: the idle
    // timer (TimerVisor), whose interval the set-up sets.
    VisorCaja(Barra barra, QTimer* temporizador);

    // MostrarVisor.
    void Mostrar(const QString& linea1, const QString& linea2) override;
    // Each false when nothing was sent (display off, or no known protocol).
    bool Linea1(const QString& texto);
    bool Linea2(const QString& texto);
    bool TextoCompleto(const QString& texto);
    bool Hora();
    // Clears the display whatever its protocol, unless it is off.
    void Borrar();
    // The idle time has passed: the time and the idle text.
    void Reposo();

    ::ProtocoloVisor Protocolo = ::ProtocoloVisor::Ninguno;
    bool Apagado = true;
    bool Compartido = false;  // shares its port with the scale
    QString TextoVisor;
    int Puerto = 0;
    std::function<QTime()> Reloj = [] { return QTime::currentTime(); };  // for the display's clock

private:
    friend void ConfigurarDispositivos(const ConfigDispositivos&, const QString&, const AbridorPuerto&, BasculaCaja&,
                                       VisorCaja&);
    bool enviar(const QByteArray& comando);
    void seleccionar();
    bool escribir(const QByteArray& bytes);

    Barra barra_;
    QTimer* temporizador_;
    std::shared_ptr<LineaDispositivo> linea_;
};

// The set-up of the desk's scale and display at start: the shared-port test, the
// scale (its port opened unless shared), the display (its port opened, or the
// shared port opened now and the display selected), then the time and the idle
// text on the display. A port that cannot be opened leaves its device off
// (ErrorBascula, Apagado; both when the shared port fails) and the start goes on.
// nombreEstablecimiento: the idle text when the desk has none.
void ConfigurarDispositivos(const ConfigDispositivos& config, const QString& nombreEstablecimiento,
                            const AbridorPuerto& abrir, BasculaCaja& bascula, VisorCaja& visor);
