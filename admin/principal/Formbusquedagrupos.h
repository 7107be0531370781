#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the groups of families.
class TfrmBusquedaGrupos : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaGrupos(QWidget* owner = nullptr);
};

extern TfrmBusquedaGrupos* frmBusquedaGrupos;
