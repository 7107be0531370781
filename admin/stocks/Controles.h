#pragma once

// Small pieces the stock windows share: names shown beside codes, bold titles,
// the decimal comma of typed prices and the digits of typed codes.

#include "admin/maestros/Bloquedireccion.h"

#include <QString>

class QFont;
class QLineEdit;
class QWidget;

namespace plataforma::bd {
class DataSource;
}
namespace plataforma::ui {
class DBEdit;
class DBText;
}  // namespace plataforma::ui

// A read-only edit on a field (a name looked up beside its code): grey, out of the
// tab order, never touched by the layout step (Tag 0).
plataforma::ui::DBEdit* NombreDe(QWidget* padre, plataforma::bd::DataSource* origen, const QString& campo,
                                 int ancho = 220);

// A field shown as a title in bold, navy (TituloRegistro) at `puntos` points.
plataforma::ui::DBText* TituloDe(QWidget* padre, plataforma::bd::DataSource* origen, const QString& campo,
                                 double puntos = 12);

// A "." typed into the edit becomes "," (the decimal comma of typed amounts).
void ComaDecimal(QLineEdit* edit);
// The edit takes only the digits typed into it (a code bound to an integer
// column); other characters are dropped, keys that edit or move still work.
void SoloDigitos(QLineEdit* edit);

// The labels of the address block of a warehouse and of an order.
BloqueDireccion::Rotulos RotulosDireccion();
