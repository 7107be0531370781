#pragma once

#include <QByteArray>
#include <QString>

// Code page 858 (code page 850 with the euro sign at D5), the character set of
// text printers and customer pole displays.
namespace plataforma::texto {

// One byte per character of the text, after composing letters and their
// combining accents (NFC): ASCII as it is, every other character that code page
// 858 has to its code ("€" D5, "¿" A8, "─" C4), anything else to "?". A
// character outside the basic plane (an emoji) is one "?".
QByteArray toCp858(const QString& text);

// The characters of code page 858 bytes; each byte gives one character.
QString fromCp858(const QByteArray& bytes);

}  // namespace plataforma::texto
