#pragma once

#include "admin/principal/Formcabecera.h"

namespace plataforma::ui {
class DBCheckBox;
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// The tax rates (PV_IMPUESTOS), each a whole percentage. The window numbers a new
// tax: the greatest id plus one, taken again when it is saved.
class TfrmImpuestos : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmImpuestos(QWidget* owner = nullptr);

    // Key panel
    plataforma::ui::DBText* lblNombre = nullptr;
    plataforma::ui::DBEdit* DBEdtIdImpuesto = nullptr;
    plataforma::ui::DBGrid* DBGImpuestos = nullptr;
    // Data panel
    plataforma::ui::DBEdit* DBEdtCodigo = nullptr;
    plataforma::ui::DBEdit* DBEdtNombre = nullptr;
    plataforma::ui::DBEdit* DBEdtDescriptor = nullptr;
    plataforma::ui::DBEdit* DBEdtPorcentaje = nullptr;
    plataforma::ui::DBCheckBox* DBChkActivo = nullptr;  // hidden

    // A new tax: the next id, active (the articles window offers only active taxes).
    void InicializarNuevo() override;
    // The percentage is typed, and is a whole number not below 0 (0: no tax).
    bool AntesAceptar(QObject* Sender) override;
};

extern TfrmImpuestos* frmImpuestos;
