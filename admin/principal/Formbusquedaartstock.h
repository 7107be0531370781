#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the stock rows of the articles (PV_STOCK).
class TfrmBusquedaArtStock : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaArtStock(QWidget* owner = nullptr);

    QLineEdit* ID_ARTICULO;
    QLineEdit* edtNombreArticulo;
    QToolButton* SpeedButton1;

    void SpeedButton1Click();
};

extern TfrmBusquedaArtStock* frmBusquedaArtStock;
