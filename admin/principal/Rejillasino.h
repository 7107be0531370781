#pragma once

#include <QStringList>

namespace plataforma::ui {
class DBGrid;
}

// The grid shows the boolean columns `campos` as "Sí" or "No", centred (nothing
// for a null).
void MostrarSiNo(plataforma::ui::DBGrid* rejilla, const QStringList& campos);
