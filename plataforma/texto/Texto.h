#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

// Spanish number and date texts, independent of the machine's locale, and the
// OLE date numbers in which the database stores dates (days since 30/12/1899,
// the time of day as the fraction).
namespace plataforma::texto {

// OLE date numbers. Before 30/12/1899 the OLE convention holds: the integer part
// is negative and the fraction still counts forward from midnight.
double toOleDate(const QDateTime& dt);
double toOleDate(const QDate& d);
QDateTime fromOleDate(double ole);  // local time, millisecond precision

// A number as SQL reads it: decimal point, no exponent, no thousands separator,
// up to 15 significant digits, shortest form ("2.5", "1000000", "0.1", "-3").
// Not-a-number and infinities give "0".
QString sqlNumber(double v);
// The same text with a decimal comma: the general Spanish form ("2,5").
QString generalText(double v);
// Reads a number typed with a decimal comma or point (blanks around allowed;
// no thousands separators). Returns false when the text is not a number.
bool parseNumber(const QString& text, double* out);

// Pascal-style number patterns: "#,##0.00 €", "0.00", "#,##0", "0.###", with
// literal text around; ',' groups thousands with '.', '.' marks the decimal comma.
QString formatFloat(const QString& pattern, double v);
// printf-style formatting with a decimal comma: "%6.2f", "%.2f €", "%d", "%s",
// "%5s", "%-10s", "%%". Arguments are taken in order from args.
QString format(const QString& pattern, const QVariantList& args);
// Date patterns "dd/mm/yyyy hh:nn:ss", "yyyy/mm/dd", "dd/mm/yy", "hh:nn", "d", "m".
QString formatDateTime(const QString& pattern, const QDateTime& dt);
// "14/09/2006 18:30:00", or "14/09/2006" at midnight.
QString dateTimeToStr(const QDateTime& dt);
// "14/09/2006".
QString dateToStr(const QDate& d);
// Reads "dd/mm/yyyy", "dd/mm/yy" and "dd/mm/yyyy hh:nn[:ss]"; invalid when it cannot.
QDateTime parseDateTime(const QString& text);

}  // namespace plataforma::texto
