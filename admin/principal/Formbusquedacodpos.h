#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the postcodes, narrowed by code, country, province and town.
class TfrmBusquedaCodPos : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaCodPos(QWidget* owner = nullptr);

    QLineEdit* Pais;
    QLineEdit* edtAbrPais;
    QLineEdit* Provincia;
    QLineEdit* edtProvincia;
    QLineEdit* Poblacion;
    QLineEdit* edtPoblacion;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
};

extern TfrmBusquedaCodPos* frmBusquedaCodPos;
