#pragma once

#include "admin/principal/Formcabecera.h"

namespace plataforma::ui {
class DBGrid;
}

// The Spanish banks (ZULBancos) by their code in the national register. A bank
// needs a code and a name, and its code may not be another bank's.
class TfrmBancos : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmBancos(QWidget* owner = nullptr);

    plataforma::ui::DBGrid* DBGBancos = nullptr;
    plataforma::ui::DBEdit* DBedtClave = nullptr;  // hidden: where the record search puts the code
    plataforma::ui::DBEdit* DBedtCodigo = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    plataforma::ui::DBEdit* DBedtInternet = nullptr;
    plataforma::ui::DBEdit* DBedtTipo = nullptr;
    QLineEdit* DBedtDescTipo = nullptr;  // the kind of institution (DESCTIPO)

    bool AntesEditar(QObject* Sender) override;
    bool AntesAceptar(QObject* Sender) override;

private:
    QString codigoAlEditar_;  // the code of the bank being edited, as stored
};

extern TfrmBancos* frmBancos;
