#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace plataforma::bd {
class DataSource;
class Dataset;
class Field;
}  // namespace plataforma::bd

namespace plataforma::ui {
class DBText;
}

// Pieces the maintenance windows of this library share.
namespace maestros {

// The record's name as the key panel's title: bold, navy.
plataforma::ui::DBText* TituloRegistro(QWidget* padre, plataforma::bd::DataSource* fuente, const QString& campo);

// An edit that only shows (an autonumbered key, a name looked up): read-only and
// grey, with Tag 0 so that no record operation makes it editable.
void SoloMuestra(QLineEdit* edit);

// A label for a control: a click on it focuses the control.
QLabel* Rotulo(const QString& texto, QWidget* padre, QWidget* control);

// An integer column's value; nothing when it is empty.
std::optional<std::int64_t> Entero(const plataforma::bd::Field* campo);

// Reads the tables again (opens those that are closed).
void Releer(std::initializer_list<plataforma::bd::Dataset*> tablas);
// The lookup tables of a window read, then its main table again, so that the names
// its lookup fields show come from them (the main table opens before them). Keeps
// the record.
void ReleerConBuscados(plataforma::bd::Dataset& principal, std::initializer_list<plataforma::bd::Dataset*> buscados);

}  // namespace maestros
