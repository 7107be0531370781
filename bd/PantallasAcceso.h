#pragma once

#include <vector>

// The screens under access control: every key a back-office window or menu entry
// asks the logged user's level for (a window's Name), with its description. The
// database creation (GUPantallas and the full-access profile) and the demo make
// their rows from this one list, so that on a new database no window closes itself
// for want of its key.
namespace bd {

struct PantallaAcceso {
    const char* pantalla;
    const char* descripcion;
};

const std::vector<PantallaAcceso>& pantallasAcceso();

}  // namespace bd
