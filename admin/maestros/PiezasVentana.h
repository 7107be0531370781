#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace plataforma::bd {
class DataSource;
}
namespace plataforma::ui {
class DBEdit;
class DBImage;
class DBText;
}  // namespace plataforma::ui

// Pieces that several maintenance windows show alike.

// The record's name as the key panel's title: large, bold, navy.
plataforma::ui::DBText* TituloRegistro(QWidget* panel, plataforma::bd::DataSource* fuente, const QString& campo);
// The record's id, numbered by the database: always read-only and grey.
plataforma::ui::DBEdit* IdRegistro(QWidget* panel, plataforma::bd::DataSource* fuente, const QString& campo,
                                   int ancho);
// A picture of the record on white, framed, of a fixed size (its field is bound by the window).
plataforma::ui::DBImage* MarcoImagen(QWidget* padre, int ancho, int alto, const QString& pista);
// A small button under a picture ("Cambiar", "Quitar").
QToolButton* BotonImagen(const QString& texto, const QString& pista, QWidget* padre);
