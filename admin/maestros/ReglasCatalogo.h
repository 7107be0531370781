#pragma once

#include <QString>

// The rules of the catalogue's windows that are plain computation: prices with and
// without tax, the checks of an article before it is saved, and the picture paths
// kept relative to a cash desk's images folder.

// The price including tax of a net price at a whole percentage, unrounded (only
// the display shows two decimals).
double PrecioConImpuesto(double neto, double porcentaje);
// The net price whose price including tax is `pvp`, unrounded.
double PrecioNeto(double pvp, double porcentaje);

// A text of an article's form counts as empty when it has no characters or is "0".
bool TextoVacio(const QString& texto);

// What an article is refused for, in the order the checks run.
enum class FalloArticulo { Ninguno, Nombre, Familia, Impuesto, NombreKvo, Codigo };
struct TextosArticulo {
    QString nombre, familia, impuesto, nombreKvo, codigo;  // impuesto: the text the tax list shows
};
FalloArticulo ComprobarArticulo(const TextosArticulo& a);
QString MensajeFallo(FalloArticulo fallo);

// The short name the terminal shows, taken from the name: its first 20 characters.
QString NombreCortoDe(const QString& nombre);

// The text stored for a picture file chosen for the catalogue: its path relative to
// the images folder (as the settings and the database write it, with '\'). A file
// inside the folder is its bare name, one elsewhere a path with "..\".
QString RutaImagenRelativa(const QString& carpetaImagenes, const QString& fichero);
// The file shown for a stored picture text: "SinImg.bmp" of the folder when the text
// is empty, else the text under the folder.
QString NombreImagenMostrada(const QString& imagen);
