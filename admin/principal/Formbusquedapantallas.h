#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the screens of the back office.
class TfrmBusquedaPantallas : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaPantallas(QWidget* owner = nullptr);
};

extern TfrmBusquedaPantallas* frmBusquedaPantallas;
