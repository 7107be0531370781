#pragma once

#include <QString>
#include <optional>

// The terminal records every cash, card or voucher payment under the payment
// method whose id is the kind's number: method 1 is cash (kind 1), 2 card (kind 2)
// and 3 voucher (kind 3). Those three stay, with their kinds.

// The kind method `idFormaPago` must keep; nothing for any other method.
std::optional<int> TipoObligado(int idFormaPago);
// Why the method cannot be deleted; nothing when it can.
std::optional<QString> MotivoNoBorrar(int idFormaPago);
// Why the method cannot be stored with kind `tipo` (nothing: no kind); nothing
// when it can.
std::optional<QString> MotivoTipo(int idFormaPago, std::optional<int> tipo);
