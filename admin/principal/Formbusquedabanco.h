#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the banks.
class TfrmBusquedaBanco : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaBanco(QWidget* owner = nullptr);
};

extern TfrmBusquedaBanco* frmBusquedaBanco;
