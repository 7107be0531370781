/*
 * Builds the withdrawal window as a TfrmMovimientoCaja that records caja::MovimientoRetirada
 * movements, with a red look, its own titles and a height of 256.
 */
#include "venta/caja/Formretiradaefectivo.h"

#include "venta/caja/Aperturalote.h"

TfrmRetEfectivo* frmRetEfectivo = nullptr;

TfrmRetEfectivo::TfrmRetEfectivo(QWidget* owner)
    : TfrmMovimientoCaja({caja::MovimientoRetirada, QStringLiteral("frmRetEfectivo"),
                          QStringLiteral("  Retirar efectivo de Caja"), QStringLiteral("  Cantidad a Retirar"),
                          QColor(0xf4, 0xd6, 0xd2), QColor(0x9b, 0x1c, 0x1c), 256},
                         owner) {}

TfrmRetEfectivo::~TfrmRetEfectivo() = default;
