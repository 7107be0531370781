#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the cash desks.
class TfrmBusquedaCajas : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaCajas(QWidget* owner = nullptr);
};

extern TfrmBusquedaCajas* frmBusquedaCajas;
