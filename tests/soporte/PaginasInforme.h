#pragma once

#include "plataforma/informes/PageModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// Reading laid-out reports in tests.
namespace soporte {

// The first element of the item on any page; null when there is none.
const plataforma::informes::Element* elemento(const plataforma::informes::PageModel& m, const QString& item);
// Its text; "<sin elemento>" when there is none.
QString textoDe(const plataforma::informes::PageModel& m, const QString& item);

// What of a page's texts does not print as it should, as the renderer draws it:
// - a text whose lines do not all fit its element's box, given as "«text» no cabe
//   en su recuadro": the renderer cuts it at the box's edges (a box is never lower
//   than one line, and a box without width cuts nothing);
// - texts that print over or against one another, given as "«one» / «other»":
//   each line of a text takes the width its font draws it, placed by its
//   alignment within its element, and the height of a line, less what its box
//   cuts; two lines that share more than half a millimetre of height and come
//   closer than a millimetre side by side (or cross) touch.
QStringList textosSolapados(const plataforma::informes::Page& p);

// The page's paper as printed (landscape turned) and its margins (left, top,
// right, bottom), in mm.
void comprobarHoja(const plataforma::informes::PageModel& m, double ancho, double alto, std::array<double, 4> margenes);

// A logo: a small blue picture, as the bytes of a PNG file.
QByteArray logoPng();

// Writes the report as a PDF under the build folder (build/informes/<nombre>, left
// there to be looked at) and returns its text as pdftotext -layout reads it, pages
// separated by form feeds; `paginas` gets the page count pdfinfo reads.
QString pdf(const plataforma::informes::PageModel& m, const QString& nombre, int* paginas);

}  // namespace soporte
