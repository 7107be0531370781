#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class TfrmCabecera;

namespace plataforma::bd {
class DataSource;
class Dataset;
class Field;
}  // namespace plataforma::bd

namespace plataforma::ui {
class DBEdit;
class DBGrid;
class DBImage;
class DBText;
struct GridColumn;
}  // namespace plataforma::ui

// Pieces the maintenance windows of this library, and of the stock windows, share.

// The record's name as a key panel's title: large, bold, navy.
plataforma::ui::DBText* TituloRegistro(QWidget* panel, plataforma::bd::DataSource* fuente, const QString& campo);
// The record's id, numbered by the database: always read-only and grey.
plataforma::ui::DBEdit* IdRegistro(QWidget* panel, plataforma::bd::DataSource* fuente, const QString& campo,
                                   int ancho);
// A picture of the record on white, framed, of a fixed size (its field is bound by the window).
plataforma::ui::DBImage* MarcoImagen(QWidget* padre, int ancho, int alto, const QString& pista);
// A small button under a picture ("Cambiar", "Quitar").
QToolButton* BotonImagen(const QString& texto, const QString& pista, QWidget* padre);

// The record's title and id placed in a window's key panel.
plataforma::ui::DBText* RotuloNombre(TfrmCabecera& ventana, const QString& campo);
plataforma::ui::DBEdit* IdSoloLectura(TfrmCabecera& ventana, const QString& etiqueta, const QString& campo);
// An edit the user never writes in: grey, as read-only fields are.
void FondoSoloLectura(QWidget* control);
// Takes the record search and the lookup buttons off the window's toolbar, with
// the separator before them, for a window that has neither.
void SinBusquedas(TfrmCabecera& ventana);

namespace maestros {

// An edit that only shows (an autonumbered key, a name looked up): read-only and
// grey, with Tag 0 so that no record operation makes it editable.
void SoloMuestra(QLineEdit* edit);

// A label for a control: a click on it focuses the control.
QLabel* Rotulo(const QString& texto, QWidget* padre, QWidget* control);

// The key panel of a window whose rows the database numbers: the record's name as
// its title, the id (read-only, as SoloMuestra) under a label, and the grid of the
// records, whose column `crece` takes the width left.
struct PanelClaveNumerado {
    plataforma::ui::DBText* Titulo;
    plataforma::ui::DBEdit* Id;
    plataforma::ui::DBGrid* Rejilla;
};
PanelClaveNumerado ClaveNumerada(TfrmCabecera& ventana, const QString& etiquetaId, const QString& campoId,
                                 const QString& campoNombre, const char* nombreRejilla,
                                 std::vector<plataforma::ui::GridColumn> columnas, int crece);

// An integer column's value; nothing when it is empty.
std::optional<std::int64_t> Entero(const plataforma::bd::Field* campo);

// Reads the tables again (opens those that are closed).
void Releer(std::initializer_list<plataforma::bd::Dataset*> tablas);
// The lookup tables of a window read, then its main table again, so that the names
// its lookup fields show come from them (the main table opens before them). Keeps
// the record.
void ReleerConBuscados(plataforma::bd::Dataset& principal, std::initializer_list<plataforma::bd::Dataset*> buscados);

}  // namespace maestros
