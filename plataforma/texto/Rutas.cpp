/*
 * Turns a stored path into a local one: backslashes become slashes and a leading drive letter
 * goes, "C:Datos" becoming rooted "/Datos".
 */
#include "plataforma/texto/Rutas.h"

namespace plataforma::texto {

QString localPath(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        p.remove(0, 2);
        if (!p.startsWith(QLatin1Char('/'))) p.prepend(QLatin1Char('/'));
    }
    return p;
}

}  // namespace plataforma::texto
