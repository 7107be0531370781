#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the countries.
class TfrmBusquedaPaises : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaPaises(QWidget* owner = nullptr);
};

extern TfrmBusquedaPaises* frmBusquedaPaises;

// The country picker of the dialogs that filter by a country: the chosen country's
// code into the filter edit, its abbreviation into the display beside it.
void ElegirPais(QWidget* owner, QLineEdit* pais, QLineEdit* abreviatura);
