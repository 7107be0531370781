#pragma once

#include "admin/principal/Formcabecera.h"

// A maintenance window meant to live inside the main window. It adds nothing: every
// maintenance window is hosted as its opener chooses (AbrirEnMDI, AbrirModal).
class TfrmCabeceraMDI : public TfrmCabecera {
    Q_OBJECT
public:
    using TfrmCabecera::TfrmCabecera;
};
