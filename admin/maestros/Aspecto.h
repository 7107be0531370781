#pragma once

// Pieces of look that the windows of this library share.

class QString;
class QWidget;
class TfrmCabecera;

namespace plataforma::ui {
class DBEdit;
class DBText;
}  // namespace plataforma::ui

// The record's name shown large (bold, navy) at the top of the key panel.
plataforma::ui::DBText* RotuloNombre(TfrmCabecera& ventana, const QString& campo);
// The record's id in the key panel, labelled: read-only and grey in every state
// (the database or the window numbers the records).
plataforma::ui::DBEdit* IdSoloLectura(TfrmCabecera& ventana, const QString& etiqueta, const QString& campo);
// An edit the user never writes in: grey, as read-only fields are.
void FondoSoloLectura(QWidget* control);
// Takes the record search and the lookup buttons off the window's toolbar, with
// the separator before them, for a window that has neither.
void SinBusquedas(TfrmCabecera& ventana);
