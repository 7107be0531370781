/*
 * Loads one user's access rights through the data module's shared qryPerfiles. The constructor
 * stores the name and calls CargarUsuario, which finds the user's profile in GUUsuarios and then,
 * through CargarAccesos, reads the profile's description and its per-screen levels from GUPerfiles
 * and GUAccesoPerfiles into Accesos. NivelFormulario answers from that list and falls back to a
 * level chosen by Tipo. Each load closes and reloads the one shared query, so these calls must not
 * run while something else has qryPerfiles open. LeerPermisosCaja reads the cash-desk flags with
 * its own query on the connection it is given.
 */
#include "shared/busqueda/Cperfiles.h"

#include "plataforma/bd/Connection.h"
#include "shared/datos/Mdatos.h"

#include <stdexcept>

Perfiles* PermisoUsr = nullptr;

namespace {

// qryPerfiles closed, loaded with the statement and its one parameter, and opened.
plataforma::bd::Query& consultar(const QString& sql, const QString& parametro, const QString& valor) {
    if (!ModDatos) throw std::logic_error("Perfiles needs the data module.");
    plataforma::bd::Query& q = ModDatos->qryPerfiles;
    q.close();
    q.setSQL(sql);
    q.clearParams();
    // clearParams runs first, so no parameter of the previous statement stays bound.
    q.setParam(parametro, valor);
    q.open();
    return q;
}

}  // namespace

Perfiles::Perfiles(const QString& usuario) : Usuario(usuario) { CargarUsuario(usuario); }

void Perfiles::CargarUsuario(const QString& usuario) { CargarAccesos(PerfilDeUsuario(usuario)); }

QString Perfiles::PerfilDeUsuario(const QString& usuario) {
    plataforma::bd::Query& q = consultar(
        QStringLiteral("Select Usuario,Perfil from GUUsuarios Where Usuario = :Usuario"), QStringLiteral("Usuario"), usuario);
    const QString perfil = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Perfil"))->asString();
    q.close();
    return perfil;
}

int Perfiles::CargarAccesos(const QString& perfil) {
    plataforma::bd::Query& q = consultar(
        QStringLiteral("Select Perfil,Descripcion from GUPerfiles Where Perfil = :Perfil"), QStringLiteral("Perfil"), perfil);
    // A missing profile returns 0 and leaves Descripcion, Accesos and NumAccesos as they were.
    if (q.isEmpty()) {
        q.close();
        return 0;
    }
    const QString nombre = q.fieldByName(QStringLiteral("Perfil"))->asString();
    Descripcion = q.fieldByName(QStringLiteral("Descripcion"))->asString();

    // This is the same shared query object, now holding the rights rows, so q below reads them.
    consultar(QStringLiteral("Select Perfil,formulario,Acceso from GUAccesoPerfiles Where Perfil = :Perfil"),
              QStringLiteral("Perfil"), nombre);
    NumAccesos = q.recordCount();
    Accesos.clear();
    Accesos.reserve(static_cast<size_t>(NumAccesos));
    for (q.first(); !q.eof(); q.next())
        Accesos.push_back({q.fieldByName(QStringLiteral("Formulario"))->asString(),
                           q.fieldByName(QStringLiteral("Acceso"))->asInteger()});
    q.close();
    return 1;
}

int Perfiles::NivelFormulario(const QString& pantalla) const {
    if (const AccesoFormulario* acceso = BuscarFormulario(pantalla)) return acceso->Acceso;
    return NivelPorDefecto();
}

const AccesoFormulario* Perfiles::BuscarFormulario(const QString& pantalla) const {
    for (const AccesoFormulario& a : Accesos)
        if (a.Formulario.compare(pantalla, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

int Perfiles::NivelPorDefecto() const {
    // The levels are those the header gives: Tipo 1 falls back to read only (1), Tipo 2 to full
    // (3), and any other Tipo to none (0).
    switch (Tipo) {
    case 1: return 1;
    case 2: return 3;
    default: return 0;
    }
}

PermisosCaja LeerPermisosCaja(plataforma::bd::Connection& c, const QString& idUsuario) {
    bool esNumero = false;
    // " 12 " reads as 12; "abc" or an empty id gives every right false without running a query.
    const int id = idUsuario.trimmed().toInt(&esNumero);
    if (!esNumero) return {};
    plataforma::bd::Query q(&c);
    q.setSQL(QStringLiteral(" SELECT * FROM PV_USUARIOS WHERE ID_USUARIO = :usuario"));
    q.setParam(QStringLiteral("usuario"), id);
    q.open();
    if (q.isEmpty()) return {};
    const auto si = [&q](const char* columna) { return q.fieldByName(QString::fromLatin1(columna))->asBoolean(); };
    return {si("PV_CIERRE"), si("PV_DOTACION"), si("PV_RETIRADA"), si("PV_CONSULTAC")};
}

QString TextoSinPermiso(const QString& accion) {
    return QStringLiteral("Su usuario no tiene permiso para %1.\n\n"
                          "Pida a un responsable que lo haga o que le dé ese permiso.")
        .arg(accion);
}
