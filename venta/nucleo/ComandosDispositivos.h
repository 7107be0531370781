#pragma once

#include "venta/nucleo/DatosVenta.h"

#include <QByteArray>
#include <QString>
#include <QTime>
#include <chrono>

// The bytes that the terminal exchanges with the customer pole display and the
// weighing scale, for each of their protocols.

// ---- Pole display ---------------------------------------------------------------------------

// The characters of a text as the display takes them: code page 858, a control
// character as "?" (so that no text can pass for a command), at most maximo
// characters counted after the conversion.
QByteArray CaracteresVisor(const QString& texto, int maximo);

enum class OrdenVisor { Linea1, Linea2, TextoCompleto };

// The command that shows a text: on "AEDEX" a line of 20 characters or the whole
// display of 40, closed by CR; on "EPSON" up to 40 characters after the
// positioning bytes. Empty for an unknown protocol.
QByteArray ComandoTextoVisor(ProtocoloVisor protocolo, OrdenVisor orden, const QString& texto);
// The display's own clock set to the hour and minute.
QByteArray ComandoHoraVisor(ProtocoloVisor protocolo, QTime hora);
// Sent once when the display is set up ("EPSON" only).
QByteArray ComandoInicioVisor(ProtocoloVisor protocolo);

inline const QByteArray kBorrarVisor = QByteArrayLiteral("\x0C");
// On a port shared by the scale and the display, each command goes to the device
// last selected.
inline const QByteArray kSeleccionarVisor = QByteArrayLiteral("\x1B\x3D\x02");
inline const QByteArray kSeleccionarBascula = QByteArrayLiteral("\x1B\x3D\x01");
// After selecting the scale: a silence, then "!".
inline constexpr std::chrono::milliseconds kPausaSeleccionBascula{20};
inline const QByteArray kTrasSeleccionarBascula = QByteArrayLiteral("!");

// ---- Weighing scale -------------------------------------------------------------------------

// The byte that asks the scale for the weight, and the byte that ends its frame.
char PeticionPeso(ProtocoloBascula protocolo);
char FinTramaPeso(ProtocoloBascula protocolo);
// "MICRO DISSENY" sends one more byte after the end of its frame.
bool ByteTrasFinTrama(ProtocoloBascula protocolo);
// A frame holds at most this many characters before its end byte.
inline constexpr int kLongitudMaximaTrama = 100;

// The weight of a frame (its characters before the end byte) in kilograms with a
// decimal point ("1.25" for 1250 grams). Empty when its weight field (from the
// third character on for "COMPUTER SET", the whole frame for "MICRO DISSENY") is
// not a whole number of grams; blanks around it are allowed.
QString PesoDeTrama(ProtocoloBascula protocolo, const QByteArray& trama);
