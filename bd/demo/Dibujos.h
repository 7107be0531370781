#pragma once

#include "bd/demo/DatosDemo.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The demo's pictures, drawn with QPainter. Every picture is opaque: a BMP has
// no alpha channel, and the programs take the corner colour as the transparent one.
namespace bd::demo {

// A catalogue tile (96 x 80): rounded square of the colour, the emblem and the name.
QImage tesela(const QString& nombre, QRgb color, Emblema emblema, QRgb tinte = 0);
// The tile shown when a row names no picture.
QImage sinImagen();

// A table seen from above (90 x 90) for a PV_TIPOMESA picture name: "Barra" is a
// counter with stools, any other name a table with as many chairs as the digits
// in it say (4 without digits). Free tables are wood, occupied ones red with plates.
QImage mesa(const QString& tipo, bool ocupada);

// The glyph of a rate (48 x 48): a price tag of its colour with its number.
QImage glifoTarifa(int numero, QRgb color);
// A pending-ticket tile picture (25 x 25): white or yellow paper; "mine" adds a mark.
QImage iconoTicket(bool amarillo, bool mio);

// A user's photo (105 x 105): a face with the user's hair and clothes and a badge
// with the initials.
QImage fotoUsuario(const Usuario& u);
// The establishment's logo (300 x 120): in colour for the screen, in black for printouts.
QImage logotipo(bool paraImprimir);
// The background of the back office's main window (1024 x 768): the logo, faint,
// on a light gradient.
QImage fondoAdministracion();
// The picture of a room (240 x 160): the dining room or the terrace.
QImage imagenSala(const QString& nombre, bool terraza);

enum class IconoCobro { Efectivo, Tarjeta, Vale, Rapido };
// The picture of a payment button (48 x 48).
QImage iconoCobro(IconoCobro icono);

// The bytes of a picture as a 24-bit BMP.
QByteArray bmp(const QImage& imagen);
// Writes the picture as a BMP at folder + name, where the name may use '\' and
// its folders are created. Throws std::runtime_error when it cannot be written.
void guardarBmp(const QImage& imagen, const QString& carpeta, const QString& nombre);

}  // namespace bd::demo
