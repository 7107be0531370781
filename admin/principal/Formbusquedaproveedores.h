#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the suppliers: one column at a time, by the text it begins with.
// Entering a filter empties all four and lists every supplier ordered by its column;
// typing lists the suppliers whose column begins with the text.
class TfrmBusquedaProveedores : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaProveedores(QWidget* owner = nullptr);

    void Iniciar() override;

protected:
    void FiltroCambiado(QObject* control) override;
    void FiltroEntradoEn(QObject* control) override;
};

extern TfrmBusquedaProveedores* frmBusquedaProveedores;
