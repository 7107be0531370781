/*
 * Offers the ports a desk's devices can use and checks a desk's rate and numbering before it is
 * stored. ComprobarCaja stops at the first fault it finds and returns the field to mark along with
 * the message for the user.
 */
#include "admin/maestros/ReglasCajas.h"

QStringList PuertosCaja() {
    QStringList p;
    // The names carry a space, "COM 1" up to "COM 8".
    for (int n = 1; n <= 8; ++n) p << QStringLiteral("COM %1").arg(n);
    return p;
}

std::optional<ReparoCaja> ComprobarCaja(const ValoresCaja& v) {
    using Campo = ReparoCaja::Campo;
    // An empty rate is refused with the same message as a rate outside 1 to 5.
    if (!v.Tarifa || *v.Tarifa < 1 || *v.Tarifa > 5)
        return ReparoCaja{Campo::Tarifa, QStringLiteral("La tarifa por defecto de la caja tiene que ser un número del 1 "
                                                        "al 5: el terminal cobra cada artículo a esa tarifa.")};
    // The numbers are checked in this order, so an empty «Nº Desde:» is reported before an empty
    // «Nº Hasta:».
    const struct {
        const std::optional<std::int64_t>& valor;
        Campo campo;
    } numeros[] = {{v.NumDesde, Campo::NumDesde}, {v.NumHasta, Campo::NumHasta}, {v.NumSiguiente, Campo::NumSiguiente}};
    for (const auto& n : numeros)
        if (!n.valor)
            return ReparoCaja{n.campo, QStringLiteral("Escriba los tres números de la numeración de la caja: «Nº Desde:», "
                                                      "«Nº Hasta:» y «Nº Siguiente:».")};
    const std::int64_t desde = *v.NumDesde, hasta = *v.NumHasta, siguiente = *v.NumSiguiente;
    if (desde < 1) return ReparoCaja{Campo::NumDesde, QStringLiteral("«Nº Desde:» tiene que ser 1 o más.")};
    if (hasta < desde)
        return ReparoCaja{Campo::NumHasta,
                          QStringLiteral("«Nº Hasta:» (%1) no puede ser menor que «Nº Desde:» (%2).").arg(hasta).arg(desde)};
    // Both bounds are allowed: with Desde 1 and Hasta 999999, a Siguiente of 1 or 999999 passes,
    // while 0 is refused on NumSiguiente.
    if (siguiente < desde || siguiente > hasta)
        return ReparoCaja{Campo::NumSiguiente,
                          QStringLiteral("«Nº Siguiente:» (%1) tiene que estar entre «Nº Desde:» (%2) y «Nº Hasta:» (%3).")
                              .arg(siguiente)
                              .arg(desde)
                              .arg(hasta)};
    return std::nullopt;
}
