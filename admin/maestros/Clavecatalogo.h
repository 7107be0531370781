#pragma once

#include "plataforma/ui/GridModel.h"

#include <QString>
#include <vector>

class TfrmCabecera;

namespace plataforma::ui {
class DBEdit;
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// The key panel of a catalogue window (groups, families, articles): the row's
// name large at the top with the read-only edit of its number beside it (the
// database gives it), and the browse grid of the table, usable only while browsing.
struct ClaveCatalogo {
    plataforma::ui::DBText* Titulo = nullptr;
    plataforma::ui::DBEdit* Id = nullptr;
    plataforma::ui::DBGrid* Rejilla = nullptr;
};
ClaveCatalogo ConstruirClaveCatalogo(TfrmCabecera& ventana, const QString& etiquetaId, const QString& campoId,
                                     std::vector<plataforma::ui::GridColumn> columnas);
