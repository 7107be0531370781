#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the lines of the supplier orders.
class TfrmBusquedaArticulosPedidos : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaArticulosPedidos(QWidget* owner = nullptr);
};

extern TfrmBusquedaArticulosPedidos* frmBusquedaArticulosPedidos;
