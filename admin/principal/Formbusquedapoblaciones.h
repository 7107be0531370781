#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the towns, narrowed by code, name, province and country.
class TfrmBusquedaPoblaciones : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaPoblaciones(QWidget* owner = nullptr);

    // Presets the country filter (see PonerPais).
    void SetPais(const QString& codigo);
    // Presets the province filter of the country in the country filter: the
    // province edit receives the code and the display beside it the province's
    // name (nothing when that country has no such province); the province edit
    // becomes the active filter. Call it after SetPais.
    void SetProvincia(const QString& codigo);

    QLineEdit* Provincia;
    QLineEdit* edtProvincia;
    QLineEdit* Pais;
    QLineEdit* edtAbrPais;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;

    void SpeedButton1Click();
    void SpeedButton2Click();
};

extern TfrmBusquedaPoblaciones* frmBusquedaPoblaciones;
