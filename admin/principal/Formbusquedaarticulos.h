#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the articles, narrowed by code, name, family and price.
class TfrmBusquedaArticulos : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaArticulos(QWidget* owner = nullptr);

    QLineEdit* ID_FAMILIA;
    QLineEdit* edtNombreFamilia;
    QToolButton* btnListaFamilias;

    void btnListaFamiliasClick();
    void ID_FAMILIAExit();
};

extern TfrmBusquedaArticulos* frmBusquedaArticulos;
