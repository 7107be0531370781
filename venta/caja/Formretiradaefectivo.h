#pragma once

#include "venta/caja/Formmovimientocaja.h"

// Cash taken out of the drawer of the open batch.
class TfrmRetEfectivo : public TfrmMovimientoCaja {
    Q_OBJECT
public:
    explicit TfrmRetEfectivo(QWidget* owner = nullptr);
    ~TfrmRetEfectivo() override;
};

extern TfrmRetEfectivo* frmRetEfectivo;
