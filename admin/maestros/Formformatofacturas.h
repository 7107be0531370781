#pragma once

#include "admin/maestros/FormatoCaja.h"

// The layout of the text invoices of each establishment and cash desk
// (PV_FORMATO_FACTURAS): characters per line, lines per page, top and left margins.
class TfrmFormatoFacturas : public TfrmFormatoCaja {
    Q_OBJECT
public:
    explicit TfrmFormatoFacturas(QWidget* owner = nullptr);

    plataforma::ui::DBEdit* DBEdtCaracteres = nullptr;
    plataforma::ui::DBEdit* DBEdtLineas = nullptr;
    plataforma::ui::DBEdit* DBEdtMargenSuperior = nullptr;
    plataforma::ui::DBEdit* DBEdtMargenIzquierdo = nullptr;
};

extern TfrmFormatoFacturas* frmFormatoFacturas;
