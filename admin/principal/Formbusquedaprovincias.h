#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the provinces, narrowed by code, name, region and country.
class TfrmBusquedaProvincias : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaProvincias(QWidget* owner = nullptr);

    // Presets the country filter (see PonerPais).
    void SetPais(const QString& codigo);

    QLineEdit* CodAutonomia;
    QLineEdit* edtNombreAutonomia;
    QLineEdit* CodPais;
    QLineEdit* edtAbrPais;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void CodAutonomiaExit();
    void CodPaisExit();
};

extern TfrmBusquedaProvincias* frmBusquedaProvincias;

// The province picker of the dialogs that filter by a country and a province: the
// provinces of the country in `pais`; the chosen one's code into the filter edit
// `provincia`, its name into the display beside it.
void ElegirProvincia(QWidget* owner, const QLineEdit* pais, QLineEdit* provincia, QLineEdit* nombre);
