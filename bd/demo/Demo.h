#pragma once

#include <QDate>
#include <QString>

namespace plataforma::bd {
class Connection;
}

namespace bd {

// Fills a new database (schema and reference rows already created) with a small
// demo restaurant, in one transaction: establishment 1 with cash desks 1 and 2,
// catalogue, rooms and tables, users and profiles, stock, customers, and the
// hotel's rooms with reservations staying on `hoy`. Draws its pictures under
// carpetaImagenes, which the cash desks keep as their picture folder (RUTA_IMG,
// as given: a relative folder is taken from the current directory), and creates
// the empty files that stand for the desks' and the kitchen's printers in
// carpetaImpresoras. Throws plataforma::bd::DatabaseError, or std::runtime_error
// when a file cannot be written or a folder's name is too long for its column.
void crearDemo(plataforma::bd::Connection& conexion, const QString& carpetaImagenes,
               const QString& carpetaImpresoras, const QDate& hoy);

// Writes the back office's background picture into the file (a BMP) unless there
// is one already. Throws std::runtime_error when it cannot be written.
void dibujarFondoAdministracion(const QString& fichero);

}  // namespace bd
