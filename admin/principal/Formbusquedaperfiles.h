#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the access profiles.
class TfrmBusquedaPerfiles : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaPerfiles(QWidget* owner = nullptr);
};

extern TfrmBusquedaPerfiles* frmBusquedaPerfiles;
