#pragma once

#include <QString>
#include <vector>

namespace plataforma::bd {
class Connection;
}

// One right of a profile: the level it grants on one screen.
struct AccesoFormulario {
    QString Formulario;  // the screen's form name
    int Acceso = 0;      // 0 none, 1 read only, 2 modify, 3 full
};

// The access rights of one user, read at construction from the profile tables
// through the data module's qryPerfiles. Database errors are thrown.
class Perfiles {
public:
    explicit Perfiles(const QString& usuario);

    // The user's profile, then the profile's rights.
    void CargarUsuario(const QString& usuario);
    // "" when the user has no row.
    QString PerfilDeUsuario(const QString& usuario);
    // 1 when the profile exists (with or without rights), 0 when it does not.
    int CargarAccesos(const QString& perfil);
    // The level the profile grants on a screen (names compared without regard to
    // case); NivelPorDefecto for a screen it does not list.
    int NivelFormulario(const QString& pantalla) const;
    // The first right for the screen, null when there is none.
    const AccesoFormulario* BuscarFormulario(const QString& pantalla) const;
    int NivelPorDefecto() const;

    QString Usuario;
    int Tipo = 0;  // kind of user: decides NivelPorDefecto
    std::vector<AccesoFormulario> Accesos;  // in the order the database returns them
    int NumAccesos = 0;
    QString Descripcion;
};

// The rights of the user logged in; null until a login. The program that sets it owns it.
extern Perfiles* PermisoUsr;

// The cash-desk rights of a user of the sales terminal: boolean columns of his
// PV_USUARIOS row.
struct PermisosCaja {
    bool Cierre = false;     // PV_CIERRE: close the batch
    bool Dotacion = false;   // PV_DOTACION: put a float into the drawer
    bool Retirada = false;   // PV_RETIRADA: take cash out of the drawer
    bool ConsultaC = false;  // PV_CONSULTAC: consult the batch
};

// The rights of the user with that id, read now. None when the id is not a
// whole number or the user has no row. Database errors are thrown.
PermisosCaja LeerPermisosCaja(plataforma::bd::Connection& c, const QString& idUsuario);

// What a user without one of these rights is told: the action, such as "cerrar
// la caja".
QString TextoSinPermiso(const QString& accion);
