#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the users.
class TfrmBusquedaUsuarios : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaUsuarios(QWidget* owner = nullptr);
};

extern TfrmBusquedaUsuarios* frmBusquedaUsuarios;
