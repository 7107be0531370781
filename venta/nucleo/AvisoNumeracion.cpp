/*
 * Compares the desk's next ticket number with its last: reached, above 95 per cent, or neither.
 */
#include "venta/nucleo/AvisoNumeracion.h"

AvisoNumeracion avisoNumeracion(std::int64_t numHasta, std::int64_t numSiguiente) {
    if (numSiguiente >= numHasta) return AvisoNumeracion::Agotada;
    if (numSiguiente > numHasta * 95 / 100) return AvisoNumeracion::CercaDelLimite;
    return AvisoNumeracion::Ninguno;
}
