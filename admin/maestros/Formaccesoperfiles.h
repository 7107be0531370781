#pragma once

#include "admin/principal/Formcabeceramdi.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace plataforma::ui {
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// The level of one profile on each screen (GUAccesoPerfiles): the profile is chosen
// in the key panel, its rows are listed; a row names a screen and its level, picked
// from the list "Sin Acceso", "Solo Lectura", "Modificacion", "Acceso Total". The
// record search (F7) offers the rows of the profile shown and finds a row by
// profile and screen among the rows of every profile.
class TfrmAccesoPerfiles : public TfrmCabeceraMDI {
    Q_OBJECT
public:
    explicit TfrmAccesoPerfiles(QWidget* owner = nullptr);

    // Key panel
    QLineEdit* edtPerfil = nullptr;  // bound to nothing: the profile shown
    QToolButton* SpeedButton1 = nullptr;
    plataforma::ui::DBText* lblDescripPerfil = nullptr;
    plataforma::ui::DBGrid* DBGFormularios = nullptr;
    // Data panel
    plataforma::ui::DBEdit* DBEdtFormulario = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    plataforma::ui::DBEdit* DBEdtNombreFormulario = nullptr;
    QComboBox* CBPrivilegios = nullptr;
    plataforma::ui::DBEdit* DBEdtAcceso = nullptr;  // hidden
    plataforma::ui::DBEdit* DBedtPerfil = nullptr;  // hidden

    plataforma::bd::Table tblPerfiles;
    plataforma::bd::Table tblPantallas;

    // Puts the profile into edtPerfil and lists its rows.
    void SetPerfil(const QString& perfil);
    // Lists the rows of the profile (a pending row is cancelled first).
    void FiltrarPerfil(const QString& perfil);
    void SpeedButton1Click();
    // A level picked writes its number into the row.
    void CBPrivilegiosSelect(int elemento);
    // The list shows the row's level.
    void DBEdtAccesoChange();

    void AbrirTablasAuxiliares() override;
    void InicializarNuevo() override;
};

extern TfrmAccesoPerfiles* frmAccesoPerfiles;
