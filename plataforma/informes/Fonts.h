#pragma once

#include "plataforma/informes/PageModel.h"

#include <QStringList>

class QFont;
class QPaintDevice;
class QTextDocument;

// The fonts a page is laid out and drawn with, the same on every machine: the
// designs' names map to the DejaVu families (fonts-dejavu-core and -extra).
namespace plataforma::informes {

// Arial, Tahoma, MS Sans Serif and unknown names → "DejaVu Sans"; Courier New and
// other fixed-pitch names → "DejaVu Sans Mono"; Times New Roman → "DejaVu Serif";
// Arial Narrow and other narrow or condensed names → "DejaVu Sans Condensed".
QString mappedFamily(const QString& designed);
// The font with its family mapped.
Font mapped(const Font& f);
// A QFont for f (already mapped), in points, without hinting, so that its
// measures scale with the resolution.
QFont qtFont(const Font& f);

// The distance from one line of text to the next, in mm.
double lineHeight(const Font& f);
// The width the text takes on one line, in mm.
double textWidth(const Font& f, const QString& text);
// The lines the text breaks into within width mm: at its own line breaks and,
// with wrap, between words (a word longer than the width is cut). A paragraph that
// fits on one line is measured, not laid out.
QStringList wrapLines(const Font& f, const QString& text, double width, bool wrap);
// What a text prints as in a box of width x height mm: wrapLines, each line wider
// than the box cut with "…" at its end, and no more lines than the height holds
// (at least one; when some are left out, the last one kept ends in "…").
// height <= 0: every line.
QStringList fitLines(const Font& f, const QString& text, double width, double height, bool wrap);

// The smallest size, in points, a figure is printed at to fit its box (Report.h).
constexpr double kSmallestFigure = 6;
// The font a figure's lines (each whole) print in within width mm: f when they fit,
// else the largest size, down to kSmallestFigure in quarter points, at which they
// do, else kSmallestFigure (or f, when f is smaller still). `widest` gets what the
// widest line takes in it, in mm.
Font fitFigure(const Font& f, const QStringList& lines, double width, double* widest = nullptr);
// How far the tops of f's letters stand below the top of its line, in mm.
double ascent(const Font& f);

// Rich text (HTML, or plain text) in the font, laid out for the device at a
// width of widthPixels of that device; no margin.
void prepareRichText(QTextDocument& doc, const Font& f, const QString& text, QPaintDevice* device,
                     double widthPixels);
// The height, in mm, that rich text takes within width mm.
double richTextHeight(const Font& f, const QString& text, double width);

}  // namespace plataforma::informes
