#pragma once

#include "admin/principal/Formcabecera.h"

namespace plataforma::ui {
class DBGrid;
}

// A browse grid of the main table at the foot of a window's key panel: read-only,
// whole rows, usable only while the table is browsed (Tag 1); it takes the key
// panel's free height, the data panel keeping its own.
plataforma::ui::DBGrid* RejillaClave(TfrmCabecera& ventana, const char* nombre);

// A maintenance window with a browse grid of the main table in its key panel: the
// grid is usable only while the table is browsed (disabled while a record is
// edited or inserted, and while the table is closed). The grid takes the key
// panel's free height; the key fields declared with Campo go above it.
class TfrmCabeceraGrid : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmCabeceraGrid(QWidget* owner = nullptr);

    plataforma::ui::DBGrid* DBGridPrincipal = nullptr;

    void dsPrincipalStateChange() override;
};
