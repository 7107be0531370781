#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The numbering a new cash desk proposes: its tickets from 1 to 999999, the next
// one 1. The terminal warns at every batch when the next number nears or reaches
// the last, and the invoice that merges credits takes the next number.
inline constexpr std::int64_t kNumDesdeNueva = 1;
inline constexpr std::int64_t kNumHastaNueva = 999999;
inline constexpr std::int64_t kNumSiguienteNueva = 1;

// The ports a desk's scale and pole display are offered: "COM 1" to "COM 8"
// (port n is the device of the workstation's setting PUERTOn).
QStringList PuertosCaja();

// The values of a desk that the terminal cannot work with when they are wrong
// (nothing: the column is empty).
struct ValoresCaja {
    std::optional<std::int64_t> Tarifa, NumDesde, NumHasta, NumSiguiente;
};

// Which value is wrong, and what the user reads.
struct ReparoCaja {
    enum class Campo { Tarifa, NumDesde, NumHasta, NumSiguiente };
    Campo campo;
    QString mensaje;
};

// The first wrong value of a desk about to be stored: a default rate that is not 1
// to 5 (every line of a sale is priced at it), a numbering with an empty number, a
// first number below 1, or a next number outside the range. Nothing when the desk
// may be stored.
std::optional<ReparoCaja> ComprobarCaja(const ValoresCaja& v);
