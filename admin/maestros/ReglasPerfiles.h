#pragma once

#include <QString>

namespace plataforma::bd {
class Connection;
}

// What a copy of a profile did.
enum class CopiaPerfil {
    Copiado,
    NombreOcupado,  // another profile has that name: nothing was written
};

// Copies the profile `origen` as a new profile `nombre` (with its description): a
// GUPerfiles row and one GUAccesoPerfiles row per screen of the source, with the
// source's level (an empty level as 0). One transaction, retried after a deadlock;
// the names go into the statements as parameters. A name that another profile has,
// as the column compares them (case and accents apart), copies nothing. Rows of
// GUAccesoPerfiles left under the new name by a profile deleted earlier are
// replaced: the new profile has exactly the screens of the source. A database
// error goes on to the caller with nothing written.
CopiaPerfil CopiarPerfil(plataforma::bd::Connection& c, const QString& origen, const QString& nombre,
                         const QString& descripcion);

// The item of the access window's level list for the text of an access row's
// level: the level 0 to 3 itself, 0 for a text that is no number (an empty level),
// -1 (no item) for any other number.
int ElementoNivel(const QString& acceso);
