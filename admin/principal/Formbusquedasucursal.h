#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the branches of the banks.
class TfrmBusquedaSucursal : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaSucursal(QWidget* owner = nullptr);
};

extern TfrmBusquedaSucursal* frmBusquedaSucursal;
