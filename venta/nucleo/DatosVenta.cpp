/*
 * Defines the terminal's two global state records and the tests and text conversions for the codes
 * the header declares.
 */
#include "venta/nucleo/DatosVenta.h"

// These are the only definitions of the extern records, so every unit that includes the header
// shares them.
TDatosKVO DatosKVO;
TDatosTicket DatosTicket;

namespace EstadoTicket {

bool EsCierre(const QString& codigo) {
    return codigo == Cobrado || codigo == Invitacion || codigo == Impagado || codigo == Autoconsumo ||
           codigo == Credito || codigo == CargoHabitacion;
}

bool EsFinal(const QString& codigo) { return codigo == AnuladoDividido || codigo == AnuladoUnido || codigo == Anulado; }

}  // namespace EstadoTicket

// Only the exact upper-case texts are recognised; "Aedex" or "EPSON " give Ninguno.
ProtocoloVisor ProtocoloVisorDeTexto(const QString& texto) {
    if (texto == QLatin1String("AEDEX")) return ProtocoloVisor::Aedex;
    if (texto == QLatin1String("EPSON")) return ProtocoloVisor::Epson;
    return ProtocoloVisor::Ninguno;
}

ProtocoloBascula ProtocoloBasculaDeTexto(const QString& texto) {
    if (texto == QLatin1String("COMPUTER SET")) return ProtocoloBascula::ComputerSet;
    if (texto == QLatin1String("MICRO DISSENY")) return ProtocoloBascula::MicroDisseny;
    return ProtocoloBascula::Ninguno;
}
