#pragma once

#include "admin/principal/Formcabeceramdi.h"

class QToolButton;

namespace plataforma::ui {
class DBGrid;
}

// The access profiles (GUPerfiles). Two buttons of the toolbar open the rights of
// the current profile and copy it, rights included, under a new name.
class TfrmPerfiles : public TfrmCabeceraMDI {
    Q_OBJECT
public:
    explicit TfrmPerfiles(QWidget* owner = nullptr);

    plataforma::ui::DBGrid* DBGPerfiles = nullptr;
    plataforma::ui::DBEdit* DBEdtPerfil = nullptr;
    plataforma::ui::DBEdit* DBEdtDescripcion = nullptr;
    QToolButton* bhPasarPerfil = nullptr;
    QToolButton* bhCopiarPerfil = nullptr;

    // The rights of the current profile, in the access window.
    void bhPasarPerfilClick();
    // The copy of the current profile under the name asked: it needs full access to
    // this window; a name taken is told and asked again; the grid then lists the
    // new profile.
    void bhCopiarPerfilClick();

private:
    // The two buttons: a profile shown (and, to copy it, browsed with full access).
    void AjustarBotones();
};

extern TfrmPerfiles* frmPerfiles;
