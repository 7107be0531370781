#pragma once

#include "plataforma/ui/GridModel.h"

#include <QString>
#include <vector>

class ImagenCatalogo;
class QAction;
class QGridLayout;
class QWidget;
class TfrmCabecera;

namespace plataforma::bd {
class DataSource;
}
namespace plataforma::ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// The pieces the catalogue windows (groups, families, articles, compounds) share.

// The images folder of the workstation's cash desk, ending in a backslash.
QString CarpetaImagenesDelPuesto();

// The key panel: the row's name large at the top with the read-only edit of its
// number beside it (the database gives it), and the browse grid of the table,
// usable only while browsing.
struct ClaveCatalogo {
    plataforma::ui::DBText* Titulo = nullptr;
    plataforma::ui::DBEdit* Id = nullptr;
    plataforma::ui::DBGrid* Rejilla = nullptr;
};
ClaveCatalogo ConstruirClaveCatalogo(TfrmCabecera& ventana, const QString& etiquetaId, const QString& campoId,
                                     std::vector<plataforma::ui::GridColumn> columnas);

// The data panel of a group or a family: "Código:" with "Activo" beside it,
// "Nombre:", a free row 2 for what the window adds, "Imagen:" with its button, and
// the picture at the right.
struct DatosCatalogo {
    plataforma::ui::DBEdit* Codigo = nullptr;
    plataforma::ui::DBEdit* Nombre = nullptr;
    plataforma::ui::DBCheckBox* Activo = nullptr;
    ImagenCatalogo* Imagen = nullptr;
    QGridLayout* Filas = nullptr;
};
DatosCatalogo ConstruirDatosCatalogo(TfrmCabecera& ventana, const QString& carpetaImagenes);

// An action of the window's own, with its button at the end of the toolbar.
QAction* AccionBarra(TfrmCabecera& ventana, const char* nombre, const QString& accionIcono, const QString& texto,
                     const QString& pista);

// A control that only shows: grey, never written, never focused.
void SoloLectura(QWidget* control);
plataforma::ui::DBEdit* EditSoloLectura(QWidget* padre, plataforma::bd::DataSource* fuente, const QString& campo);
