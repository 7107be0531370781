#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the Spanish regions.
class TfrmBusquedaAutonomias : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaAutonomias(QWidget* owner = nullptr);
};

extern TfrmBusquedaAutonomias* frmBusquedaAutonomias;
