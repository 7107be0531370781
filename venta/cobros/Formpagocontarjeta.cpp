/*
 * Sets up the card payment on the shared amount dialog, makes Exacto the default button so Enter
 * takes it, and plugs in the card rules.
 */
#include "venta/cobros/Formpagocontarjeta.h"

#include "shared/tactil/Botontactil.h"

TfrmPagoConTarjeta* frmPagoConTarjeta = nullptr;

TfrmPagoConTarjeta::TfrmPagoConTarjeta(QWidget* owner)
    : cobros::DialogoImporte(QStringLiteral("Pago con Tarjeta"), QStringLiteral("Importe tarjeta:"),
                             QStringLiteral("Cobrar"), true, owner) {
    setObjectName(QStringLiteral("frmPagoConTarjeta"));
    btnExacto->setDefault(true);
    UsarReglas(&Reglas);
}
