#pragma once

#include "admin/principal/Formcabeceramdi.h"

namespace plataforma::ui {
class DBGrid;
}

// The screens under access control (GUPantallas): the Name of a back-office window
// and what it is, as the rights of the profiles name them.
class TfrmPantallas : public TfrmCabeceraMDI {
    Q_OBJECT
public:
    explicit TfrmPantallas(QWidget* owner = nullptr);

    plataforma::ui::DBGrid* DBGPantallas = nullptr;
    plataforma::ui::DBEdit* DBEdtPantalla = nullptr;
    plataforma::ui::DBEdit* DBEdtDescripcion = nullptr;
};

extern TfrmPantallas* frmPantallas;
