#pragma once

// Pieces of look that the windows of this library share.

class QString;
class QToolButton;
class QWidget;
class TfrmCabecera;

namespace plataforma::bd {
class DataSource;
}
namespace plataforma::ui {
class DBEdit;
class DBImage;
class DBText;
}  // namespace plataforma::ui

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
