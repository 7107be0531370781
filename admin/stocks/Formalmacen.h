#pragma once

#include "admin/principal/Formcabecera.h"

class BloqueDireccion;

namespace plataforma::ui {
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// The warehouses (PV_ALMACEN) in which stock is kept and to which supplier orders
// are delivered: name, street address and its codes. The database numbers them.
class TfrmAlmacen : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmAlmacen(QWidget* owner = nullptr);

    // Key panel
    plataforma::ui::DBEdit* DBedtIdAlmacen = nullptr;
    plataforma::ui::DBText* lblNombre = nullptr;
    plataforma::ui::DBGrid* DBGrid1 = nullptr;
    // Data panel
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    plataforma::ui::DBEdit* DBedtDireccion = nullptr;
    BloqueDireccion* Direccion = nullptr;

};

extern TfrmAlmacen* frmAlmacen;
