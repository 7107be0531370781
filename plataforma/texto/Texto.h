#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <optional>

// Spanish number and date texts, independent of the machine's locale, and the
// OLE date numbers in which the database stores dates (days since 30/12/1899,
// the time of day as the fraction).
namespace plataforma::texto {

// OLE date numbers. Before 30/12/1899 the OLE convention holds: the integer part
// is negative and the fraction still counts forward from midnight.
double toOleDate(const QDateTime& dt);
double toOleDate(const QDate& d);
QDateTime fromOleDate(double ole);  // local time, millisecond precision
// dateTimeToStr of the date number, read as the wall-clock time it holds: no time
// zone is consulted (fromOleDate's local time looks one up on every call, and a
// time in a summer-time gap would move). "" for a number that is no date.
QString oleDateTimeToStr(double ole);

// A number as SQL reads it: decimal point, no exponent, no thousands separator,
// up to 15 significant digits, shortest form ("2.5", "1000000", "0.1", "-3").
// Not-a-number and infinities give "0".
QString sqlNumber(double v);
// The same text with a decimal comma: the general Spanish form ("2,5").
QString generalText(double v);
// v to `decimals` decimals: v / 10^-decimals rounded to the nearest whole number,
// halves to the even one, times 10^-decimals (0,125 → 0,12; 0,375 → 0,38).
double roundHalfEven(double v, int decimals);
// Reads a number typed with a decimal comma or point (blanks around allowed;
// no thousands separators). Returns false when the text is not a number.
bool parseNumber(const QString& text, double* out);
// Reads a whole number (a code, an id: blanks around allowed, ASCII digits with an
// optional sign, within int). Nothing when the text is not one.
std::optional<int> parseInteger(const QString& text);

// Pascal-style number patterns: "#,##0.00 €", "0.00", "#,##0", "0.###", with
// literal text around; ',' groups thousands with '.', '.' marks the decimal comma.
QString formatFloat(const QString& pattern, double v);
// printf-style formatting with a decimal comma: "%6.2f", "%.2f €", "%d", "%s",
// "%5s", "%-10s", "%%". Arguments are taken in order from args.
QString format(const QString& pattern, const QVariantList& args);
// The same with a decimal point (the printouts' "%5.2f" of 1234.5 gives "1234.50"),
// rounding alike; "%s" of a number still writes the comma.
QString formatC(const QString& pattern, const QVariantList& args);
// printf's "%5.2Lf" of v with a decimal comma (" 1,50", "-0,00", "12345,68"), written
// at out, which has room for 64 bytes; returns its length. Rounds as printf does, on
// the exact binary value.
int fixed2(long double v, char* out);
// Date patterns "dd/mm/yyyy hh:nn:ss", "yyyy/mm/dd", "dd/mm/yy", "hh:nn", "d", "m".
QString formatDateTime(const QString& pattern, const QDateTime& dt);
// "14/09/2006 18:30:00", or "14/09/2006" at midnight.
QString dateTimeToStr(const QDateTime& dt);
// "14/09/2006".
QString dateToStr(const QDate& d);
// Reads "dd/mm/yyyy", "dd/mm/yy" and "dd/mm/yyyy hh:nn[:ss]"; invalid when it cannot.
QDateTime parseDateTime(const QString& text);

// Characters as a text column of n characters counts them, on both engines: Unicode
// code points. An emoji is one character (two UTF-16 units of a QString), a letter
// followed by a combining accent two; a lone surrogate counts as one (it is stored
// as one replacement character).
qsizetype charCount(QStringView text);
// The longest beginning of the text with at most n characters (as charCount counts
// them) that ends between two whole user-perceived characters: a surrogate pair, a
// letter and its combining accents, an emoji sequence joined with ZWJ or a flag are
// kept whole or left out whole. Never longer than the text; "" when n <= 0 or when
// the first such character alone has more than n code points.
QString leftChars(const QString& text, qsizetype n);

}  // namespace plataforma::texto
