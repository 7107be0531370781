#pragma once

#include "venta/cobros/ReglasPago.h"
#include "venta/cobros/VistaPago.h"

// The card payment "Pago con Tarjeta": opens proposing the amount due; the
// cashier confirms it, or types a smaller amount for a partial payment. A card
// never pays more than is due. Modal result 1 after Cobrar or Exacto (also
// Enter), 2 after Cancelar (or Esc); no other close ends it. Set up with
// PonerImporte, ProponerImporte and PonerVisor; read with ImporteCobrado.
class TfrmPagoConTarjeta : public cobros::DialogoImporte {
    Q_OBJECT
public:
    explicit TfrmPagoConTarjeta(QWidget* owner = nullptr);

    cobros::ReglasTarjeta Reglas;

protected:
    void Proponer(double importe) override { Reglas.ProponerImporte(importe); }
};

extern TfrmPagoConTarjeta* frmPagoConTarjeta;
