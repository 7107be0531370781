#pragma once

#include "venta/cobros/ReglasPago.h"
#include "venta/cobros/VistaPago.h"

// The voucher payment "Pago con Vale": the cashier types the voucher's value,
// which is charged in full, also above the amount due. The keys of a keyboard
// work anywhere in the window: digits, "," or ".", backspace ("C"), Enter
// (Cobrar), "+" (the exact amount, btnExactoClick) and Ctrl+W (Cancelar).
// Modal result 1 after Cobrar or "+", 2 after Cancelar (or Esc); no other close
// ends it. Set up with PonerImporte, ProponerImporte and PonerVisor; read with
// ImporteCobrado.
class TfrmPagoConVale : public cobros::DialogoImporte {
    Q_OBJECT
public:
    explicit TfrmPagoConVale(QWidget* owner = nullptr);

    cobros::ReglasVale Reglas;

protected:
    void Proponer(double importe) override { Reglas.ProponerImporte(importe); }
    void keyPressEvent(QKeyEvent* evento) override;
};

extern TfrmPagoConVale* frmPagoConVale;
