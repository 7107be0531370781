/*
 * Keeps payment methods 1 to 3 tied to their kinds (cash, card, voucher) and builds the refusal
 * texts that explain what the terminal does with each of them.
 */
#include "admin/maestros/ReglasFormasPago.h"

#include <QStringList>

namespace {

// Both arrays are indexed by id − 1, in the order 1 cash, 2 card, 3 voucher.
const char* const kNombres[] = {"Efectivo", "Tarjeta", "Vale"};
const char* const kCobros[] = {"en efectivo", "con tarjeta", "con vale"};

// What the terminal does with the three methods, told from the one in question.
QString Porque(int id) {
    QStringList otras;
    for (int i = 1; i <= 3; ++i)
        if (i != id) otras << QStringLiteral("con la %1 los cobros %2").arg(i).arg(QLatin1String(kCobros[i - 1]));
    return QStringLiteral("el terminal anota con ella todos los cobros %1 (%2).")
        .arg(QLatin1String(kCobros[id - 1]), otras.join(QStringLiteral(" y ")));
}

}  // namespace

std::optional<int> TipoObligado(int idFormaPago) {
    if (idFormaPago >= 1 && idFormaPago <= 3) return idFormaPago;
    return std::nullopt;
}

std::optional<QString> MotivoNoBorrar(int idFormaPago) {
    if (!TipoObligado(idFormaPago)) return std::nullopt;
    return QStringLiteral("La forma de pago %1 no se puede borrar: ").arg(idFormaPago) + Porque(idFormaPago);
}

std::optional<QString> MotivoTipo(int idFormaPago, std::optional<int> tipo) {
    const std::optional<int> obligado = TipoObligado(idFormaPago);
    // An empty kind never equals the required one, so method 2 with no kind is refused; kind 2
    // passes, and any method above 3 passes with any kind.
    if (!obligado || tipo == obligado) return std::nullopt;
    return QStringLiteral("La forma de pago %1 tiene que ser del tipo de cobro «%2»: ")
               .arg(idFormaPago)
               .arg(QLatin1String(kNombres[*obligado - 1])) +
           Porque(idFormaPago) + QStringLiteral("\nPara cobrar de otro tipo, cree otra forma de pago con «Nuevo».");
}
