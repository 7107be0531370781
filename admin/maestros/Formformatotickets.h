#pragma once

#include "admin/maestros/FormatoCaja.h"

namespace plataforma::ui {
class DBComboBox;
}

// The layout of the text tickets of each establishment and cash desk
// (PV_FORMATO_TICKETS): characters per line, the four margins and the decimals of
// quantities. A desk printing in graphic mode reads the same numbers as millimetres.
class TfrmFormatoTickets : public TfrmFormatoCaja {
    Q_OBJECT
public:
    explicit TfrmFormatoTickets(QWidget* owner = nullptr);

    plataforma::ui::DBEdit* DBEdtAncho = nullptr;
    plataforma::ui::DBEdit* DBEdtMargenSuperior = nullptr;
    plataforma::ui::DBEdit* DBEdtMargenIzquierdo = nullptr;
    plataforma::ui::DBEdit* DBEdtMargenDerecho = nullptr;
    plataforma::ui::DBEdit* DBEdtMargenInferior = nullptr;
    plataforma::ui::DBComboBox* DBCBDecimales = nullptr;

    // No paper cut.
    void InicializarNuevo() override;
};

extern TfrmFormatoTickets* frmFormatoTickets;
