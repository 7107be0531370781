#pragma once

#include "venta/principal/DatosVenta.h"
#include "venta/principal/Perifericos.h"

#include <QString>
#include <functional>

class QTimer;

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
// exactly five, as a digit; 1 for any other text.
int PuertoDeTexto(const QString& texto);
// The idle time of the display in milliseconds: the whole seconds of the text
// times 1000, 30 seconds when it is not a whole number.
int IntervaloVisor(const QString& segundos);
// Scale and display enabled on the same port text: they share one port.
bool PuertoCompartido(const ConfigDispositivos& config);

// The desk's weighing scale. A desk without one gives the ticket's lines no
// scale at all; a scale that could not be set up answers Error() and the lines
// take the typed quantity after their message.
class BasculaCaja : public Bascula {
public:
    // The set-up at start; errors are caught here and leave ErrorBascula set.
    void Configurar(const ConfigDispositivos& config);
    // No weight can be read while the scale's serial protocols are not driven.
    QString LeerPeso() override;
    bool Error() const override { return ErrorBascula; }

    ::ProtocoloBascula Protocolo = ::ProtocoloBascula::Ninguno;
    bool ErrorBascula = false;
    bool Compartida = false;  // works through the display's port
    int Puerto = 0;
};

// The customer pole display. Every message goes to the status bar; a desk whose
// display works also gets it on the display, and the idle timer restarts.
class VisorCaja : public Visor {
public:
    using Barra = std::function<void(const QString& linea1, const QString& linea2)>;
    // barra: writes the two lines into the status bar; temporizador: the idle
    // timer (TimerVisor), whose interval the set-up sets.
    VisorCaja(Barra barra, QTimer* temporizador);

    // The set-up at start; errors are caught here and leave the display off.
    // Ends by showing the time and the idle text.
    void Configurar(const ConfigDispositivos& config, const QString& nombreEstablecimiento);

    // MostrarVisor.
    void Mostrar(const QString& linea1, const QString& linea2) override;
    // Each false when nothing was sent (display off, or no known protocol).
    bool Linea1(const QString& texto);
    bool Linea2(const QString& texto);
    bool TextoCompleto(const QString& texto);
    bool Hora();
    void Borrar();
    // The idle time has passed: the time and the idle text.
    void Reposo();

    ::ProtocoloVisor Protocolo = ::ProtocoloVisor::Ninguno;
    bool Apagado = true;
    bool Compartido = false;  // shares its port with the scale
    QString TextoVisor;
    int Puerto = 0;

private:
    bool enviar();

    Barra barra_;
    QTimer* temporizador_;
};
