#pragma once

#include <cstdint>

// What the numbering of the cash desk's tickets calls for after a new ticket.
enum class AvisoNumeracion {
    Ninguno,
    CercaDelLimite,  // the next number is above 95 % of the last (integer arithmetic)
    Agotada,         // the next number has reached the last
};
AvisoNumeracion avisoNumeracion(std::int64_t numHasta, std::int64_t numSiguiente);
