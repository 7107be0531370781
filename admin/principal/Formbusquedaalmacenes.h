#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the warehouses.
class TfrmBusquedaAlmacenes : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaAlmacenes(QWidget* owner = nullptr);
};

extern TfrmBusquedaAlmacenes* frmBusquedaAlmacenes;
