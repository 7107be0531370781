#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the payment methods.
class TfrmBusquedaFormasPago : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaFormasPago(QWidget* owner = nullptr);
};

extern TfrmBusquedaFormasPago* frmBusquedaFormasPago;
