#pragma once

#include <QString>

namespace plataforma::texto {

// A path written with '\' or '/' (settings and database columns) as a local path:
// separators become '/', a drive letter ("C:") is dropped, so "\MVLT.mdb" and
// "C:\MVLT.mdb" are at the root and ".\Datos\MVLT.mdb" is relative.
QString localPath(const QString& path);

}  // namespace plataforma::texto
