#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the order units of the articles.
class TfrmBusquedaUnidades : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaUnidades(QWidget* owner = nullptr);
};

extern TfrmBusquedaUnidades* frmBusquedaUnidades;
