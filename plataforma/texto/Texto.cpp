/*
 * Builds Spanish number and date texts and reads them back without the machine's locale. Numbers
 * pass through decompose, which takes the 15 significant digits of a double's text, and toFixed,
 * which rounds those digits to a number of decimals. plainNumber, formatFloat (whose pattern
 * sections splitSections, scanSection and applySection read and write) and the printf-style
 * formatWith build their texts from the result. Dates share the OLE epoch: oleParts splits a date
 * number for fromOleDate and oleDateTimeToStr, and formatDateTime underlies dateTimeToStr and
 * dateToStr. charCount and leftChars count a text column in code points.
 */
#include "plataforma/texto/Texto.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace plataforma::texto {

namespace {

constexpr qint64 kMsPerDay = 86400000;
// Day zero of the date numbers: toOleDate gives 0 for this date and 1 for 31/12/1899.
const QDate kOleEpoch(1899, 12, 30);

// ---------------------------------------------------------------------------
// Decimal digits of a double, as its text with 15 significant digits shows it.

// value = 0.d1d2d3... x 10^point; digits has no trailing zeros ("" for zero).
struct Digits {
    std::string digits;
    int point = 0;
};

Digits decompose(double a) {
    Digits d;
    if (!std::isfinite(a) || a == 0.0)
        return d;
    char buf[64];
    // Scientific form with 14 decimals gives exactly 15 significant digits: 1234.5 prints
    // "1.23450000000000e+03", so digits become "12345" and point 4 (0.12345 x 10^4).
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(a), std::chars_format::scientific, 14);
    const std::string text(buf, res.ptr);  // "d.dddddddddddddde+XX"
    const auto e = text.find('e');
    // Joins the leading digit to those after the '.' at index 1, leaving the point out.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    // One more than the exponent, because Digits places every digit after the point.
    d.point = std::stoi(text.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// |a| rounded to a fixed number of decimals, half away from zero on its
// 15-digit text. intPart has no leading zeros ("" when it is zero); fracPart
// has exactly `decimals` digits.
struct Fixed {
    std::string intPart, fracPart;
    bool isZero() const {
        return intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    }
};

Fixed toFixed(double a, int decimals) {
    Digits d = decompose(a);
    // keep is how many digits stay. For 0.125 at two decimals (digits "125", point 0) it is 2, and
    // the dropped '5' rounds "12" up to "13". Halves therefore round away from zero here, unlike
    // roundHalfEven.
    const int keep = d.point + decimals;
    if (keep < static_cast<int>(d.digits.size())) {
        // A negative keep means the first digit lies past the rounding digit, so nothing rounds
        // up: 0.004 at no decimals keeps no digits and reads as zero. With keep 0 the first digit
        // itself decides, so 0.5 rounds to 1.
        const bool up = keep >= 0 && d.digits[keep] >= '5';
        d.digits.resize(std::max(keep, 0));
        if (up) {
            int i = static_cast<int>(d.digits.size()) - 1;
            // Carries through trailing nines. When all of them are nines, a '1' goes in front and
            // the point moves: 9.996 at two decimals becomes digits "1000" with point 2, that is
            // "10" and "00".
            while (i >= 0 && d.digits[i] == '9')
                d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                ++d.point;
            }
        }
    }
    // Positions outside the stored digits read as '0', so digits "12" with point 4 give the
    // integer part "1200".
    const auto digitAt = [&](int idx) {
        return idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[idx] : '0';
    };
    Fixed f;
    for (int i = 0; i < d.point; ++i)
        f.intPart += digitAt(i);
    // Drops leading zeros, so a zero integer part is the empty string that isZero and the %f
    // directive test for.
    const auto nz = f.intPart.find_first_not_of('0');
    f.intPart = nz == std::string::npos ? std::string() : f.intPart.substr(nz);
    for (int i = 0; i < decimals; ++i)
        f.fracPart += digitAt(d.point + i);
    return f;
}

// Shortest text with up to 15 significant digits, never in exponent form.
QString plainNumber(double v, QChar decimalSeparator) {
    const Digits d = decompose(v);
    // Zero, NaN and infinities leave decompose with no digits, so they all print "0", and -0.0
    // prints without a sign.
    if (d.digits.empty())
        return QStringLiteral("0");
    std::string s = v < 0 ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // Three layouts by where the point falls: 0.05 (digits "5", point -1) gives "0.05", 1e6
    // (digits "1", point 7) gives "1000000", and 2.5 (digits "25", point 1) gives "2.5".
    if (d.point <= 0) {
        s += "0.";
        s.append(-d.point, '0');
        s += d.digits;
    } else if (d.point >= n) {
        s += d.digits;
        s.append(d.point - n, '0');
    } else {
        s += d.digits.substr(0, d.point) + '.' + d.digits.substr(d.point);
    }
    QString out = QString::fromLatin1(s);
    out.replace(QLatin1Char('.'), decimalSeparator);
    return out;
}

// ---------------------------------------------------------------------------
// Number patterns.

QStringList splitSections(const QString& pattern) {
    // Splits on ';' outside quotes and keeps the quote characters in each section, for scanSection
    // and applySection to read again: "0.00;(0.00);'cero'" gives three sections. An unclosed quote
    // runs to the end.
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

struct Layout {
    int intPlaces = 0;  // placeholders before the decimal point
    int minInt = 0;     // integer digits always shown
    int minDec = 0;     // decimals always shown
    int maxDec = 0;     // decimals at most
    bool thousands = false;
};

Layout scanSection(const QString& section) {
    // Counts the placeholders of a section, skipping quoted text. "#,##0.00" has four integer
    // places, one always shown (from the first '0' on), two decimals both always and at most, and
    // grouping on. "0.###" always shows no decimals but shows up to three.
    Layout l;
    QChar quote;
    bool afterPoint = false, seenZero = false;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        switch (c.unicode()) {
        case '\'':
        case '"': quote = c; break;
        case '.': afterPoint = true; break;
        case ',': l.thousands = true; break;
        case '0':
        case '#':
            if (afterPoint) {
                ++l.maxDec;
                // A '0' after the point makes every decimal up to it compulsory, even a '#' before
                // it: "0.#0" always shows two.
                if (c == QLatin1Char('0'))
                    l.minDec = l.maxDec;
            } else {
                ++l.intPlaces;
                seenZero = seenZero || c == QLatin1Char('0');
                // Every integer placeholder from the first '0' on counts, '#' included: "0#"
                // always shows two digits.
                if (seenZero)
                    ++l.minInt;
            }
            break;
        default: break;
        }
    }
    return l;
}

QString applySection(const QString& section, const Layout& l, const Fixed& f, bool negative) {
    // Pads the integer digits with zeros to minInt and drops trailing decimal zeros beyond minDec
    // (2.5 with "0.###" keeps only "5"). It then walks the section: quoted text is copied without
    // its quotes, other characters that are no placeholder are copied as they are, and each
    // placeholder takes the next digit.
    std::string intDigits = f.intPart;
    if (static_cast<int>(intDigits.size()) < l.minInt)
        intDigits.insert(0, l.minInt - intDigits.size(), '0');
    std::string dec = f.fracPart;
    while (static_cast<int>(dec.size()) > l.minDec && dec.back() == '0')
        dec.pop_back();

    const int nInt = static_cast<int>(intDigits.size());
    QString out;
    // Digit at `place` (0 = units) followed by its group separator.
    const auto emitDigit = [&](int place) {
        out += QLatin1Char(intDigits[nInt - 1 - place]);
        // Grouping writes '.' after each digit whose place is a multiple of three. For 1234567
        // with "#,##0", start emits places 6 to 4 ("1.234") and the four placeholders emit places
        // 3 to 0, giving "1.234.567".
        if (l.thousands && place > 0 && place % 3 == 0)
            out += QLatin1Char('.');
    };
    bool started = false, afterPoint = false;
    int intIdx = 0, decIdx = 0;
    // Runs once, at the first placeholder or point. It writes the sign there, after any literal
    // prefix, along with every integer digit the placeholders have no place for, so 12345 with "0"
    // still prints "12345".
    const auto start = [&] {
        if (started)
            return;
        started = true;
        if (negative)
            out += QLatin1Char('-');
        for (int place = nInt - 1; place >= l.intPlaces; --place)
            emitDigit(place);
    };
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
            continue;
        }
        switch (c.unicode()) {
        case '\'':
        case '"': quote = c; break;
        // A ',' writes nothing where it stands; grouping comes from the thousands flag in
        // emitDigit.
        case ',': break;
        case '.':
            if (!afterPoint) {
                start();
                afterPoint = true;
                // The decimal comma is written only when some decimal survived the trimming, so 2
                // with "0.###" prints "2".
                if (!dec.empty())
                    out += QLatin1Char(',');
            }
            break;
        case '0':
        case '#':
            if (afterPoint) {
                if (decIdx < static_cast<int>(dec.size()))
                    out += QLatin1Char(dec[decIdx]);
                ++decIdx;
            } else {
                start();
                const int place = l.intPlaces - 1 - intIdx++;
                // A place beyond the number's digits, which only an unpadded '#' reaches, prints
                // nothing: 5 with "#,##0" skips three places and prints "5".
                if (place < nInt)
                    emitDigit(place);
            }
            break;
        default: out += c; break;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// printf-style directives.

[[noreturn]] void badFormat(const QString& pattern, const char* why) {
    // Every malformed pattern or unusable argument ends here as std::invalid_argument, with a
    // Spanish message naming the pattern.
    throw std::invalid_argument(QStringLiteral("Formato no válido \"%1\": %2")
                                    .arg(pattern, QString::fromUtf8(why))
                                    .toStdString());
}

QString pad(const QString& body, int width, bool left, bool zeros) {
    // Fills the body out to width. A left-aligned body gets spaces after it. A zero-filled one
    // gets zeros after any leading '-' ("-5" at width 4 gives "-005"). Otherwise spaces go before.
    // A body already that wide is returned whole.
    if (body.size() >= width)
        return body;
    const int n = width - static_cast<int>(body.size());
    if (left)
        return body + QString(n, QLatin1Char(' '));
    if (zeros) {
        const int sign = body.startsWith(QLatin1Char('-')) ? 1 : 0;
        return body.left(sign) + QString(n, QLatin1Char('0')) + body.mid(sign);
    }
    return QString(n, QLatin1Char(' ')) + body;
}

bool isFloating(const QVariant& v) {
    // Lets %d refuse a double with a fraction and makes %s write doubles through generalText.
    const int id = v.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

// ---------------------------------------------------------------------------
// Date names.

const std::array<const char*, 7> kLongDays = {"lunes", "martes", "miércoles", "jueves",
                                              "viernes", "sábado", "domingo"};
// Monday first, indexed by QDate::dayOfWeek() - 1, which runs from 1 for Monday to 7 for Sunday.
const std::array<const char*, 7> kShortDays = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
const std::array<const char*, 12> kLongMonths = {"enero", "febrero", "marzo", "abril",
                                                 "mayo", "junio", "julio", "agosto",
                                                 "septiembre", "octubre", "noviembre", "diciembre"};
const std::array<const char*, 12> kShortMonths = {"ene", "feb", "mar", "abr", "may", "jun",
                                                  "jul", "ago", "sep", "oct", "nov", "dic"};

QString twoDigits(int n) {
    // 7 gives "07"; a number of three digits or more keeps all of them.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

// ---------------------------------------------------------------------------
// OLE dates

double toOleDate(const QDate& d) {
    // An invalid date gives 0, the same number as the epoch itself.
    return d.isValid() ? static_cast<double>(kOleEpoch.daysTo(d)) : 0.0;
}

double toOleDate(const QDateTime& dt) {
    if (!dt.isValid())
        return 0.0;
    const double days = toOleDate(dt.date());
    const double fraction = static_cast<double>(dt.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before the epoch the integer part counts back while the fraction still
    // counts forward: 29/12/1899 06:00 is -1.25.
    return days < 0 ? days - fraction : days + fraction;
}

namespace {

// The day and the time of day of a date number, to the millisecond.
std::optional<std::pair<QDate, QTime>> oleParts(double ole) {
    // NaN, infinities and magnitudes over 3.0e6 give nothing, which fromOleDate turns into an
    // invalid QDateTime and oleDateTimeToStr into "".
    if (!std::isfinite(ole) || std::fabs(ole) > 3.0e6)
        return std::nullopt;
    // trunc goes toward zero, so a negative number's fraction is read forward from midnight of its
    // own day: -1.25 gives day -1 (29/12/1899) at 06:00, the reverse of toOleDate.
    double day = std::trunc(ole);
    const double fraction = std::fabs(ole - day);  // exact for doubles
    // Rounding to the millisecond can reach a whole day: 0.9999999999 gives 86400000 ms, which the
    // next step carries into the following day.
    qint64 ms = std::llround(fraction * kMsPerDay);
    if (ms >= kMsPerDay) {  // rounded up to the next midnight
        ms -= kMsPerDay;
        day += 1;
    }
    return std::pair{kOleEpoch.addDays(static_cast<qint64>(day)), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))};
}

}  // namespace

QDateTime fromOleDate(double ole) {
    const auto partes = oleParts(ole);
    // A QDateTime built from a date and a time alone is local time.
    return partes ? QDateTime(partes->first, partes->second) : QDateTime();
}

QString oleDateTimeToStr(double ole) {
    const auto partes = oleParts(ole);
    // formatDateTime reads date() and time() back as they were given, so the UTC tag changes
    // nothing in the text.
    return partes ? dateTimeToStr(QDateTime(partes->first, partes->second, Qt::UTC)) : QString();
}

// ---------------------------------------------------------------------------
// Numbers

int fixed2(long double v, char* out) {
    // Whole cents by plain rounding where the value lies clearly off a half cent
    // (below 1e9 the product's rounding error is under 1e-8 of a cent, so the
    // side it rounds to is the exact value's); printf itself near a half and
    // for what is no plain amount.
    if (std::isfinite(v) && std::fabs(v) < 1e9L) {
        // For 1.5 this gives 150 whole cents with no remainder, so c is 150 and its digits "150"
        // are 4 characters long with the comma. One space pads them to printf's width 5, giving "
        // 1,50".
        const long double centimos = std::fabs(v) * 100;
        const long double entero = std::floor(centimos);
        const long double resto = centimos - entero;
        if (std::fabs(resto - 0.5L) > 1e-6L) {
            const auto c = static_cast<unsigned long long>(entero) + (resto > 0.5L ? 1 : 0);
            char cifras[24] = {'0', '0'};
            // Zeros in front of c below 100 keep one integer digit and two decimals: 5 cents are
            // "005", written "0,05".
            const int cero = c < 10 ? 2 : c < 100 ? 1 : 0;  // at least "0,0c"
            const int n = static_cast<int>(std::to_chars(cifras + cero, cifras + sizeof cifras, c).ptr - cifras);
            const int largo = (std::signbit(v) ? 1 : 0) + n + 1;
            int i = 0;
            while (i < 5 - largo) out[i++] = ' ';
            // signbit rather than v < 0, so -0.001, which rounds to no cents, prints "-0,00" as
            // printf does.
            if (std::signbit(v)) out[i++] = '-';
            for (int k = 0; k < n - 2; ++k) out[i++] = cifras[k];
            out[i++] = ',';
            out[i++] = cifras[n - 2];
            out[i++] = cifras[n - 1];
            return i;
        }
    }
    // Near a half cent, or for values that are not finite or not below 1e9, printf decides on the
    // exact binary value, and the point it writes then becomes the comma.
    const int n = std::snprintf(out, 64, "%5.2Lf", v);
    for (int i = 0; i < n; ++i)
        if (out[i] == '.') out[i] = ',';
    return n;
}

double roundHalfEven(double v, int decimals) {
    const double step = std::pow(10.0, -decimals);
    return std::nearbyint(v / step) * step;  // the default rounding mode: halves to even
}

QString sqlNumber(double v) {
    return plainNumber(v, QLatin1Char('.'));
}

QString generalText(double v) {
    return plainNumber(v, QLatin1Char(','));
}

std::optional<int> parseInteger(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

bool parseNumber(const QString& text, double* out) {
    const QString trimmed = text.trimmed();
    // Any non-ASCII character left after trimming makes the text no number.
    for (const QChar c : trimmed)
        if (c.unicode() > 0x7f)
            return false;
    QByteArray s = trimmed.toLatin1();
    // Both separators become the point from_chars reads. A text with both, such as "1.234,5",
    // becomes "1.234.5", where from_chars stops at the second point before the end and so fails.
    s.replace(',', '.');
    // from_chars accepts a leading '-' but not '+'.
    if (s.startsWith('+'))
        s.remove(0, 1);
    double v = 0;
    const char* end = s.constData() + s.size();
    const auto res = std::from_chars(s.constData(), end, v);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away; an empty text
    // fails as well.
    if (s.isEmpty() || res.ec != std::errc() || res.ptr != end || !std::isfinite(v))
        return false;
    if (out)
        *out = v;
    return true;
}

QString formatFloat(const QString& pattern, double v) {
    // Values that are not finite are written as zero.
    if (!std::isfinite(v))
        v = 0;
    if (pattern.isEmpty())
        return generalText(v);
    const QStringList sections = splitSections(pattern);
    const auto sectionOr0 = [&](int i) {
        return i < sections.size() && !sections[i].isEmpty() ? i : 0;
    };
    // A negative value takes the second section and a zero value the third, when they exist and
    // are not empty; otherwise the first section is used. Only the first section gets a '-'
    // written, as the others carry their own notation.
    int index = v < 0 ? sectionOr0(1) : v == 0 ? sectionOr0(2) : 0;
    bool negative = v < 0 && index == 0;
    Layout layout = scanSection(sections[index]);
    Fixed fixed = toFixed(v, layout.maxDec);
    if (fixed.isZero() && v != 0) {  // rounds to zero: no sign, the zero section
        // -0.004 with "0.00;(0.00)" would round to 0,00 in the second section, so it moves to the
        // zero section (here the first) and prints "0,00".
        index = sectionOr0(2);
        negative = false;
        layout = scanSection(sections[index]);
        fixed = toFixed(0, layout.maxDec);
    }
    return applySection(sections[index], layout, fixed, negative);
}

namespace {

QString formatWith(const QString& pattern, const QVariantList& args, QChar decimal) {
    // Reads each directive as '%', the flags '-' (left-align) and '0' (zero fill) in any order, a
    // width, an optional '.' with a precision, and a type letter in either case. Each directive
    // takes the next argument; arguments left over are ignored.
    QString out;
    int next = 0;
    const int n = static_cast<int>(pattern.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (++i >= n)
            badFormat(pattern, "termina en %");
        if (pattern[i] == QLatin1Char('%')) {
            out += c;
            continue;
        }
        bool left = false, zeros = false;
        for (; i < n && (pattern[i] == QLatin1Char('-') || pattern[i] == QLatin1Char('0')); ++i)
            (pattern[i] == QLatin1Char('-') ? left : zeros) = true;
        int width = 0, precision = -1;
        for (; i < n && pattern[i].isDigit(); ++i)
            width = width * 10 + pattern[i].digitValue();
        if (i < n && pattern[i] == QLatin1Char('.')) {
            precision = 0;
            for (++i; i < n && pattern[i].isDigit(); ++i)
                precision = precision * 10 + pattern[i].digitValue();
        }
        if (i >= n)
            badFormat(pattern, "falta el tipo");
        if (next >= args.size())
            badFormat(pattern, "faltan argumentos");
        const QVariant& arg = args[next++];
        QString body;
        switch (pattern[i].toLower().unicode()) {
        case 'd': {
            bool ok = false;
            const qlonglong value = arg.toLongLong(&ok);
            // toLongLong also converts a double, so a floating argument is accepted only when it
            // is whole: 2.0 prints "2" and 2.5 throws.
            if (!ok || (isFloating(arg) && arg.toDouble() != static_cast<double>(value)))
                badFormat(pattern, "%d necesita un entero");
            // Precision is the minimum number of digits, filled with zeros before the digits and
            // after the sign: "%.3d" of -5 gives "-005".
            body = QString::number(value < 0 ? -value : value);
            if (precision > body.size())
                body.prepend(QString(precision - body.size(), QLatin1Char('0')));
            if (value < 0)
                body.prepend(QLatin1Char('-'));
            break;
        }
        case 'f': {
            bool ok = false;
            const double value = arg.toDouble(&ok);
            if (!ok || !std::isfinite(value))
                badFormat(pattern, "%f necesita un número");
            // %f defaults to two decimals and rounds halves away from zero through toFixed: "%.1f"
            // of 0.25 gives "0,3". The sign is written only when the rounded value is not zero, so
            // -0.001 gives "0,00".
            const Fixed f = toFixed(value, precision < 0 ? 2 : precision);
            body = QString::fromLatin1(f.intPart.empty() ? "0" : f.intPart);
            // At precision 0, fracPart is empty and no separator is written.
            if (!f.fracPart.empty())
                body += decimal + QString::fromLatin1(f.fracPart);
            if (value < 0 && !f.isZero())
                body.prepend(QLatin1Char('-'));
            break;
        }
        case 's':
            body = isFloating(arg) ? generalText(arg.toDouble()) : arg.toString();
            if (precision >= 0)
                body.truncate(precision);
            // Zero fill never applies to %s, so "%05s" pads with spaces.
            zeros = false;
            break;
        default: badFormat(pattern, "tipo desconocido");
        }
        // '-' wins over '0', as in printf.
        out += pad(body, width, left, zeros && !left);
    }
    return out;
}

}  // namespace

QString format(const QString& pattern, const QVariantList& args) {
    // format and formatC differ only in the separator that %f writes.
    return formatWith(pattern, args, QLatin1Char(','));
}

QString formatC(const QString& pattern, const QVariantList& args) {
    return formatWith(pattern, args, QLatin1Char('.'));
}

// ---------------------------------------------------------------------------
// Dates

QString formatDateTime(const QString& pattern, const QDateTime& dt) {
    if (!dt.isValid())
        return {};
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    QChar last;  // the previous letter: "mm" after "h" or "hh" means minutes
    const int n = static_cast<int>(pattern.size());
    for (int i = 0; i < n;) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        QChar token = c.toUpper();
        if (!(token >= QLatin1Char('A') && token <= QLatin1Char('Z'))) {
            out += c;
            ++i;
            continue;
        }
        // last is the previous letter run, and characters that are no letter leave it alone, so in
        // "hh:mm" the "mm" gives minutes while in "dd/mm" it gives the month.
        if (token == QLatin1Char('M') && last == QLatin1Char('H'))
            token = QLatin1Char('N');
        last = token;
        int count = 1;
        while (i + count < n && pattern[i + count].toUpper() == c.toUpper())
            ++count;
        switch (token.unicode()) {
        case 'D':
            if (count == 1) out += QString::number(date.day());
            else if (count == 2) out += twoDigits(date.day());
            else if (count == 3) out += QString::fromUtf8(kShortDays[date.dayOfWeek() - 1]);
            else out += QString::fromUtf8(kLongDays[date.dayOfWeek() - 1]);
            break;
        case 'M':
            if (count == 1) out += QString::number(date.month());
            else if (count == 2) out += twoDigits(date.month());
            else if (count == 3) out += QString::fromUtf8(kShortMonths[date.month() - 1]);
            else out += QString::fromUtf8(kLongMonths[date.month() - 1]);
            break;
        case 'Y':
            // One or two letters give the year's last two digits (2006 gives "06"); three or more
            // give the year padded to four digits.
            out += count <= 2 ? twoDigits(date.year() % 100)
                              : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'H': out += count == 1 ? QString::number(time.hour()) : twoDigits(time.hour()); break;
        case 'N': out += count == 1 ? QString::number(time.minute()) : twoDigits(time.minute()); break;
        case 'S': out += count == 1 ? QString::number(time.second()) : twoDigits(time.second()); break;
        case 'A':
            // "aaaa" is the long day name, "aaa" the short one; a lone 'a' is text.
            if (count >= 4) {
                count = 4;
                out += QString::fromUtf8(kLongDays[date.dayOfWeek() - 1]);
            } else if (count == 3) {
                out += QString::fromUtf8(kShortDays[date.dayOfWeek() - 1]);
            } else {
                count = 1;
                out += c;
            }
            break;
        default:
            // Other letters are copied one at a time, so each letter of a run such as "xx" passes
            // here on its own.
            count = 1;
            out += c;
            break;
        }
        i += count;
    }
    return out;
}

QString dateTimeToStr(const QDateTime& dt) {
    // Exactly midnight, to the millisecond, gives the date alone.
    if (dt.isValid() && dt.time().msecsSinceStartOfDay() == 0)
        return formatDateTime(QStringLiteral("dd/mm/yyyy"), dt);
    return formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt);
}

QString dateToStr(const QDate& d) {
    return d.isValid() ? formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(d, QTime(0, 0)))
                       : QString();
}

QDateTime parseDateTime(const QString& text) {
    // Day first, then month, then a four- or two-digit year, then optionally hours and minutes
    // with optional seconds, with blanks allowed around: "5/3/07 9:05" gives 05/03/2007 09:05:00.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)  // two-digit years: 00-49 are 20xx, 50-99 are 19xx
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    QTime time(0, 0);
    if (m.hasCaptured(4))
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0);
    // Fields out of range, such as 31/02 or 25:00, make the QDate or QTime invalid, and the whole
    // text is refused.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// ---------------------------------------------------------------------------
// Characters of a text column

qsizetype charCount(QStringView text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    return n;
}

QString leftChars(const QString& text, qsizetype n) {
    if (n <= 0) return {};
    if (text.size() <= n) return text;  // never more code points than UTF-16 units
    qsizetype cut = 0;
    // Steps forward n code points to find the UTF-16 cut.
    for (qsizetype count = 0; count < n && cut < text.size(); ++count)
        cut += text[cut].isHighSurrogate() && cut + 1 < text.size() && text[cut + 1].isLowSurrogate() ? 2 : 1;
    if (cut >= text.size()) return text;
    // Whether a character ends at the cut depends on what comes before it and on the
    // one code point after it, so the finder need not read a long text to its end.
    const QString head = text.left(cut + 2);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    graphemes.setPosition(cut);
    // Off a boundary, the cut moves back to where the broken character starts. When there is no
    // earlier boundary, toPreviousBoundary gives -1, which is clamped to 0: 'e' with a combining
    // acute and n = 1 gives "".
    if (!graphemes.isAtBoundary()) cut = std::max<qsizetype>(graphemes.toPreviousBoundary(), 0);
    return text.left(cut);
}

}  // namespace plataforma::texto
