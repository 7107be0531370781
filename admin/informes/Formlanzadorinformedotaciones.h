#pragma once

#include "admin/informes/Lanzadorinforme.h"

// The launchers of the floats and withdrawals lists: a desk or all of them, by
// dates (today at first) or by one shift of the desk. Opened modally.
class TfrmLanzadorInformeDotaciones : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeDotaciones(QWidget* owner = nullptr);
    void LanzarInforme(char modo) override;
};

class TfrmLanzadorInformeRetiradas : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeRetiradas(QWidget* owner = nullptr);
    void LanzarInforme(char modo) override;
};

extern TfrmLanzadorInformeDotaciones* frmLanzadorInformeDotaciones;
extern TfrmLanzadorInformeRetiradas* frmLanzadorInformeRetiradas;
