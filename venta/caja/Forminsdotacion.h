#pragma once

#include "venta/caja/Formmovimientocaja.h"

// An additional float put into the drawer of the open batch.
class TfrmInsDotacion : public TfrmMovimientoCaja {
    Q_OBJECT
public:
    explicit TfrmInsDotacion(QWidget* owner = nullptr);
    ~TfrmInsDotacion() override;
};

extern TfrmInsDotacion* frmInsDotacion;
