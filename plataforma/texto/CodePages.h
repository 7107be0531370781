#pragma once

#include <QByteArray>
#include <QString>

// Single-byte code pages: 858 (code page 850 with the euro sign at D5), the
// character set of text printers and customer pole displays, and Windows-1252,
// the one a spreadsheet reads a semicolon-separated file in.
namespace plataforma::texto {

// One byte per character of the text, after composing letters and their
// combining accents (NFC): ASCII as it is, every other character that code page
// 858 has to its code ("€" D5, "¿" A8, "─" C4), anything else to "?". A
// character outside the basic plane (an emoji) is one "?".
QByteArray toCp858(const QString& text);

// The characters of code page 858 bytes; each byte gives one character.
QString fromCp858(const QByteArray& bytes);

// The same for Windows-1252: "€" 80, "·" B7, "Í" CD, "“" 93, anything the code
// page lacks (box drawing, an emoji, "ı") to "?".
QByteArray toCp1252(const QString& text);

// The characters of Windows-1252 bytes, one per byte; the five bytes the code
// page leaves unassigned (81, 8D, 8F, 90, 9D) read as U+FFFD.
QString fromCp1252(const QByteArray& bytes);

}  // namespace plataforma::texto
