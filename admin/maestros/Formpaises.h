#pragma once

#include "admin/principal/Formcabeceragrid.h"

namespace plataforma::ui {
class DBCheckBox;
}

// The countries (ZULPaises): code, name, abbreviation and membership of the
// European Community. No checks of its own.
class TfrmPaises : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmPaises(QWidget* owner = nullptr);

    plataforma::ui::DBEdit* DBedtCodigo = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    plataforma::ui::DBEdit* DBedtAbreviatura = nullptr;
    plataforma::ui::DBCheckBox* DBchkCEE = nullptr;
};

extern TfrmPaises* frmPaises;
