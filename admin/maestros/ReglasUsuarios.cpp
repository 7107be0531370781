/*
 * Classifies what was typed into the users window's PIN and password edits: empty keeps the stored
 * value and "-" means none.
 */
#include "admin/maestros/ReglasUsuarios.h"

#include <algorithm>

ClaveTecleada LeerPin(const QString& tecleado) {
    if (tecleado.isEmpty()) return ClaveTecleada::Conservar;
    if (tecleado == QLatin1String("-")) return ClaveTecleada::Ninguna;
    // Every character must be a digit from 1 to 8, so "12" is a new PIN but "129" or "1-2" is not
    // valid.
    const bool cifras = std::all_of(tecleado.begin(), tecleado.end(),
                                    [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('8'); });
    return cifras && tecleado.size() <= 5 ? ClaveTecleada::Nueva : ClaveTecleada::NoValida;
}

ClaveTecleada LeerPassword(const QString& tecleado) {
    if (tecleado.isEmpty()) return ClaveTecleada::Conservar;
    if (tecleado == QLatin1String("-")) return ClaveTecleada::Ninguna;
    return tecleado.size() <= 10 ? ClaveTecleada::Nueva : ClaveTecleada::NoValida;
}
