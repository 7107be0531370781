#pragma once

#include "admin/principal/Formcabecera.h"

class QLineEdit;
class QToolButton;

namespace plataforma::ui {
class DBCheckBox;
class DBGrid;
class DBImage;
class DBLookupComboBox;
class DBText;
}  // namespace plataforma::ui

// The users of both programs (PV_USUARIOS): their login name, profile, back-office
// password, terminal PIN and rights, own cash drawer and photograph.
//
// The two password columns hold hashes, so the PIN and password edits are bound to
// nothing: they start empty at every Nuevo and Editar; left empty they keep what the
// row holds (for a new user the PIN "-", no PIN); "-" stores "-" (none); anything
// else is stored as its hash when the user is accepted. A PIN is one to five digits
// from 1 to 8. A user name is told apart from the others' as the login compares them
// (without regard to case or accents).
class TfrmUsuarios : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmUsuarios(QWidget* owner = nullptr);
    ~TfrmUsuarios() override;

    // Key panel
    plataforma::ui::DBText* lblNombre = nullptr;
    plataforma::ui::DBGrid* DBGUsuarios = nullptr;
    plataforma::ui::DBEdit* DBedtIdUsuario = nullptr;
    // Data panel
    plataforma::ui::DBEdit* DBedtUsuario = nullptr;
    plataforma::ui::DBCheckBox* DBchkActivo = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    plataforma::ui::DBLookupComboBox* DBLUCBPerfiles = nullptr;
    plataforma::ui::DBCheckBox* DBchkUsuarioAdmin = nullptr;
    QLineEdit* edtPassword = nullptr;  // ADMIN_PASSWORD, masked, unbound
    plataforma::ui::DBCheckBox* DBchkUsuarioPV = nullptr;
    QLineEdit* edtPasswordPV = nullptr;  // PV_PASSWORD, masked, unbound
    plataforma::ui::DBCheckBox* DBchkCierre = nullptr;
    plataforma::ui::DBCheckBox* DBchkDotacion = nullptr;
    plataforma::ui::DBCheckBox* DBchkRetirada = nullptr;
    plataforma::ui::DBCheckBox* DBchkConsultaCaja = nullptr;
    plataforma::ui::DBCheckBox* DBchkCajonPropio = nullptr;
    plataforma::ui::DBEdit* DBedtCajon = nullptr;
    plataforma::ui::DBImage* DBimgFotoEmpleado = nullptr;
    QToolButton* btnFoto = nullptr;
    QToolButton* btnQuitarFoto = nullptr;

    plataforma::bd::Table tblPerfiles;
    plataforma::bd::DataSource dsPerfiles;

    void AbrirTablasAuxiliares() override;
    void InicializarNuevo() override;
    // The user name is free, the PIN well formed; then the PIN and the password
    // typed go into the row as their hashes.
    bool AntesAceptar(QObject* Sender) override;
    void btnFotoClick();

private:
    // The two edits: empty, writable and white exactly while a user is edited.
    void AjustarClaves();
};

extern TfrmUsuarios* frmUsuarios;
