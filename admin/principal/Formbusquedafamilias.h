#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the families, narrowed by id, code, name and group.
class TfrmBusquedaFamilias : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaFamilias(QWidget* owner = nullptr);

    QLineEdit* Id_Grupo;
    QLineEdit* edtGrupo;
    QToolButton* SpeedButton1;

    void SpeedButton1Click();
    void Id_GrupoExit();
};

extern TfrmBusquedaFamilias* frmBusquedaFamilias;
