/*
 * Tests the text helpers of plataforma::texto with GoogleTest. They cover conversion between
 * QDateTime and OLE day numbers, number texts in point and comma form, number parsing, pattern
 * formatting through formatFloat, printf-style format and formatC, fixed2 checked against the C
 * library's snprintf, date patterns and date parsing, and counting and cutting text by code points
 * without splitting a character. Most tests walk a table of cases under SCOPED_TRACE, so a failure
 * names its case. The tests share no state; at and PrintTo are the only shared helpers.
 */
#include "plataforma/texto/Texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace plataforma::texto;

namespace {

// No time spec is given, so QDateTime takes local time. The summer-time case in TextOfAStoredDate
// depends on this.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// ---------------------------------------------------------------------------
// OLE date numbers

struct OleCase {
    // Each case is checked in both directions, so dt must be exactly what fromOleDate gives back,
    // to the millisecond.
    QDateTime dt;
    double ole;
};

// The whole part counts days from 0.0 at midnight, and the fraction is the time of day, so 0.25 is
// 6:00. For -1.25 the day is one back from 0.0 and 6 hours are then added forward, not taken away.
TEST(OleDate, KnownDatesBothWays) {
    const OleCase cases[] = {
        {at(1899, 12, 30), 0.0},
        {at(1899, 12, 30, 6), 0.25},
        {at(1899, 12, 29, 6), -1.25},  // integer part back, fraction forward
        {at(1899, 12, 29), -1.0},
        {at(1800, 1, 1, 12), -36522.5},
        {at(1900, 1, 1), 2.0},
        {at(2006, 9, 14), 38974.0},
        {at(2006, 9, 14, 18, 30), 38974.770833333336},
        {at(2026, 12, 13, 8, 42, 17), 46369.36269675926},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt.toString(Qt::ISODateWithMs).toStdString());
        // The fraction for 18:30 is 0.770833… and cannot be exact in binary, so the number allows
        // a few units in the last place. The way back is compared exactly.
        EXPECT_DOUBLE_EQ(toOleDate(c.dt), c.ole);
        EXPECT_EQ(fromOleDate(c.ole), c.dt);
    }
    // A date alone gives the whole day number, with no fraction, so it can be compared exactly.
    EXPECT_EQ(toOleDate(QDate(2006, 9, 14)), 38974.0);
}

TEST(OleDate, ReadsBackToTheMillisecond) {
    // The stored number is never exact: the reading rounds to the millisecond.
    EXPECT_EQ(fromOleDate(38974.770833333336).time(), QTime(18, 30, 0, 0));
    // This value lies just below the exact 18:30. It still reads as 18:30 because the reading
    // rounds to the nearest millisecond instead of truncating.
    EXPECT_EQ(fromOleDate(38974.77083333333).time(), QTime(18, 30, 0, 0));
    // Rounding can carry past midnight: a fraction less than a millisecond short of 1 becomes the
    // next day at 0:00.
    EXPECT_EQ(fromOleDate(38974.999999999999), at(2006, 9, 15));
    EXPECT_EQ(fromOleDate(-1.9999999999999), at(1899, 12, 30));  // 29/12 at 24:00
    // The whole part of -0.5 is 0, so this is day 0 plus half a day forward, which is noon of day
    // 0 and not noon of the day before.
    EXPECT_EQ(fromOleDate(-0.5), at(1899, 12, 30, 12));

    // These values sit at the last millisecond of a day, before day 0 and on a leap day, and each
    // must survive the trip through the double.
    for (const QDateTime& dt : {at(2006, 9, 14, 23, 59, 59, 999), at(1850, 3, 1, 0, 0, 0, 1),
                                at(2024, 2, 29, 12, 34, 56, 789)}) {
        EXPECT_EQ(fromOleDate(toOleDate(dt)), dt) << dt.toString(Qt::ISODateWithMs).toStdString();
    }
}

// NaN and infinity give an invalid QDateTime rather than some clamped date.
TEST(OleDate, NotANumberIsInvalid) {
    EXPECT_FALSE(fromOleDate(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(fromOleDate(std::numeric_limits<double>::infinity()).isValid());
}

TEST(OleDate, TextOfAStoredDate) {
    // The text of a stored number must match formatting the QDateTime read back from it. This
    // includes the value that rounds into the next day.
    for (const double ole : {0.0, 0.25, -1.25, 38974.0, 38974.770833333336, 46369.36269675926, 38974.999999999999})
        EXPECT_EQ(oleDateTimeToStr(ole), dateTimeToStr(fromOleDate(ole))) << ole;
    // A whole day prints only the date, with no time part.
    EXPECT_EQ(oleDateTimeToStr(38974.0), QStringLiteral("14/09/2006"));
    // The hour a change to summer time skips in Spain is kept as stored.
    EXPECT_EQ(oleDateTimeToStr(toOleDate(QDate(2023, 3, 26)) + 2.5 / 24), QStringLiteral("26/03/2023 02:30:00"));
    // A number that is no date gives an empty string.
    EXPECT_EQ(oleDateTimeToStr(std::numeric_limits<double>::quiet_NaN()), QString());
}

// ---------------------------------------------------------------------------
// General number texts

struct NumberCase {
    // v is the input, and sql is the expected sqlNumber text.
    double v;
    const char* sql;
};

// Output has at most 15 significant digits and never an exponent. So 0.1 + 0.2, which is
// 0.30000000000000004, prints as 0.3; 110/70 stops at 1.57142857142857; and 123456789012345678
// keeps 15 digits and pads the rest with zeros. Zero, negative zero, NaN and both infinities all
// print as 0.
TEST(NumberText, ShortestWithoutExponent) {
    const NumberCase cases[] = {
        {2.5, "2.5"},
        {-3, "-3"},
        {1e6, "1000000"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},  // 15 significant digits
        {1e-7, "0.0000001"},
        {-1.5e-5, "-0.000015"},
        {123456789012345678.0, "123456789012346000"},
        {1e20, "100000000000000000000"},
        {110.0 / 70.0, "1.57142857142857"},
        {38974.770833333336, "38974.7708333333"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(sqlNumber(c.v), QString::fromLatin1(c.sql));
        // generalText is the same text with a comma in place of the decimal point.
        EXPECT_EQ(generalText(c.v), QString::fromLatin1(c.sql).replace('.', ','));
    }
}

// A comma or a point serves as the decimal mark, and a sign, a leading fraction mark and outer
// spaces are allowed. Thousands marks, a second separator, trailing letters, nan, inf, inner
// spaces, doubled signs and non-ASCII digits are refused.
TEST(NumberText, Parses) {
    struct Case {
        const char* text;
        bool ok;
        double v;
    };
    const Case cases[] = {
        {"2,5", true, 2.5},      {"2.5", true, 2.5},    {" -3 ", true, -3},
        {"+4", true, 4},         {",5", true, 0.5},     {"1000000", true, 1e6},
        {"", false, 0},          {"   ", false, 0},     {"abc", false, 0},
        {"1.234,5", false, 0},   {"1,2,3", false, 0},   {"12a", false, 0},
        {"nan", false, 0},       {"inf", false, 0},     {"- 3", false, 0},
        {"++3", false, 0},       {"3 4", false, 0},     {"٣", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // v starts at -99, and it is only checked for accepted texts. What a refused parse leaves
        // in v is not tested.
        double v = -99;
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text), &v), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.v);
        }
    }
}

// ---------------------------------------------------------------------------
// Number patterns

struct PatternCase {
    const char* pattern;
    double v;
    const char* text;
};

// In a pattern the point is the decimal mark and the comma turns on grouping, while the output
// uses a comma for decimals and a point for groups. '0' is a digit that is always written and '#'
// one that is dropped when not needed. One comma anywhere turns on grouping: 0.00#,## still allows
// two to five decimals, so 1.123456 gives 1,12346. Sections after ';' are for negative values and
// then zero, and a value that rounds to zero, such as -0.001, uses the zero section. An empty
// pattern falls back to the general text.
TEST(FormatFloat, Patterns) {
    const PatternCase cases[] = {
        {"#,##0.00 €", 1234.5, "1.234,50 €"},
        {"#,##0.00 €", 0, "0,00 €"},
        {"#,##0.00 €", -1234.5, "-1.234,50 €"},
        {"#,##0.00 €", 1234567.891, "1.234.567,89 €"},
        {"#,##0.00 €", 999.999, "1.000,00 €"},
        {"Total cobrado : #,##0.00 €", -5, "Total cobrado : -5,00 €"},
        {"#,##0", 1234567, "1.234.567"},
        {"#,##0", 999, "999"},
        {"#,##0", -0.4, "0"},  // rounds to zero: no sign
        {"0.00", 2.005, "2,01"},  // half away from zero on the decimal text
        {"0.00", 1.005, "1,01"},
        {"0.00", 2.675, "2,68"},
        {"0.00", -2.005, "-2,01"},
        {"0.00", 0.125, "0,13"},
        {"0.00", 1e-9, "0,00"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"##0.00", 5.5, "5,50"},
        {"#0.00", 12345.678, "12345,68"},
        {"###0.000", 1.5, "1,500"},
        {"0.###", 1.5, "1,5"},
        {"0.###", 2, "2"},
        {"#0.0##", 0.75, "0,75"},
        {"#0.0##", 3, "3,0"},
        {"0.00#,##", 1234.5, "1.234,50"},
        {"0.00#,##", 1.123456, "1,12346"},
        {"#,##0.0 %", 21, "21,0 %"},
        {"#,##0.00 €/u", 3.2, "3,20 €/u"},
        {"#.##", 0.5, ",5"},
        {"#", 0, ""},
        {"#", 42, "42"},
        {"000", 7, "007"},
        {"0.00 'kg.'", 1.5, "1,50 kg."},
        {"0.00;(0.00)", -3, "(3,00)"},
        {"0.00;(0.00);'cero'", 0, "cero"},
        {"0.00;(0.00);'cero'", -0.001, "cero"},
        {"", 2.5, "2,5"},
    };
    for (const auto& c : cases) {
        // Several cases share a pattern, so the trace names the value as well.
        SCOPED_TRACE(std::string(c.pattern) + " / " + std::to_string(c.v));
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.v), QString::fromUtf8(c.text));
    }
}

// ---------------------------------------------------------------------------
// printf-style

struct FormatCase {
    const char* pattern;
    QVariantList args;
    const char* text;
};

// A width is a minimum and never cuts. %f without a precision gives two decimals. Halves round
// away from zero, so %3.0f of 0.5 gives 1, and -0.001 loses its sign at two decimals. %d takes a
// double only if it is whole, %s writes a number as its general text, and %% is a literal percent
// sign.
TEST(Format, Directives) {
    const FormatCase cases[] = {
        {"%6.2f", {2.5}, "  2,50"},
        {"%6.2f €", {-12.345}, "-12,35 €"},
        {"%5.2f", {1234.5}, "1234,50"},  // wider than the width: no cut
        {"%.2f", {2.675}, "2,68"},
        {"%3.0f", {0.5}, "  1"},
        {"%3.0f", {0.75}, "  1"},
        {"%.2f", {-0.001}, "0,00"},
        {"%f", {3}, "3,00"},
        {"%d", {42}, "42"},
        {"%d", {-7}, "-7"},
        {"%06d", {123}, "000123"},
        {"%05d", {-12}, "-0012"},
        {"%.4d", {7}, "0007"},
        {"%5d", {7}, "    7"},
        {"%d", {3.0}, "3"},
        {"%s", {QStringLiteral("hola")}, "hola"},
        {"%5s|", {QStringLiteral("ab")}, "   ab|"},
        {"%-10s|", {QStringLiteral("ab")}, "ab        |"},
        {"%-s|", {QStringLiteral("ab")}, "ab|"},
        {"%.3s", {QStringLiteral("abcdef")}, "abc"},
        {"%s", {2.5}, "2,5"},
        {"%3.0f%%  -%5.2f", {10, 1.5}, " 10%  - 1,50"},
        {"%%%d.%df", {3, 0}, "%3.0f"},
        {"Ticket %s ", {QStringLiteral("Ñandú")}, "Ticket Ñandú "},
        {"sin nada", {}, "sin nada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(format(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.text));
    }
}

// Here 2.675 gives 2.68 and 3.25 at one decimal gives 3.3, the same half-away-from-zero rounding
// that format uses.
TEST(Format, ConPuntoDecimal) {
    // The C form: the point, widths as minimums, the same rounding.
    EXPECT_EQ(formatC(QStringLiteral("%5.2f €"), {1234.5}), QStringLiteral("1234.50 €"));
    EXPECT_EQ(formatC(QStringLiteral("%6.2f|%7.2f|%6.1f"), {-20, 2.675, 3.25}), QStringLiteral("-20.00|   2.68|   3.3"));
    EXPECT_EQ(formatC(QStringLiteral("%-15s: %d"), {QStringLiteral("Ana"), 3}), QStringLiteral("Ana            : 3"));
}

// fixed2 must write exactly what printf writes, a comma for the point.
TEST(Format, DosDecimalesComoPrintf) {
    // This is the reference: the C library writes %5.2Lf, and the point is then swapped for a
    // comma.
    const auto printf2 = [](long double v) {
        char b[64];
        std::string t(b, static_cast<size_t>(std::snprintf(b, sizeof b, "%5.2Lf", v)));
        std::replace(t.begin(), t.end(), '.', ',');
        return t;
    };
    // fixed2 writes into the buffer and returns the length used.
    const auto fixed = [](long double v) {
        char b[64];
        return std::string(b, static_cast<size_t>(fixed2(v, b)));
    };
    // Halves of a cent exact in binary round to even; the others as their binary value lies.
    const long double casos[] = {0,     -0.0L,    0.004L,  -0.004L, 0.005L,    0.125L,    0.375L,     -0.125L,
                                 2.675, 1.005,    1.015L,  9.995L,  99.995L,   999.995L,  1e9L,       -1e9L,
                                 1e12L, 12345.678L, 0.1L + 0.2L, 1.5L, -1234567.891L, 100,     1e-30L, -5e-3L,
                                 std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::quiet_NaN()};
    // The list includes negative zero, infinity and NaN, so fixed2 must match the library's text
    // for those as well.
    for (const long double v : casos) EXPECT_EQ(fixed(v), printf2(v)) << static_cast<double>(v);
    // The width of 5 pads 1,50 with one leading space.
    EXPECT_EQ(fixed(1.5L), " 1,50");
    // Unlike format, fixed2 keeps the sign of a value that rounds to zero.
    EXPECT_EQ(fixed(-0.001L), "-0,00");
    // Amounts as the sales export makes them: price less discount, by quantity, with tax.
    std::mt19937_64 azar(20261215);
    // A quantity divided by 4 gives quarters, and discount and tax in whole percent give many
    // values near half a cent, where rounding is hardest.
    std::uniform_int_distribution<int> centimos(-500000, 500000), porcentaje(0, 30), cantidad(-20, 40);
    for (int i = 0; i < 200000; ++i) {
        const long double precio = centimos(azar) / 100.0, impuesto = porcentaje(azar);
        const long double neto = precio - precio * porcentaje(azar) * 0.01L;
        const long double v = (neto + neto * impuesto * 0.01L) * (cantidad(azar) / 4.0);
        // ASSERT stops at the first mismatch instead of piling up thousands of failures.
        ASSERT_EQ(fixed(v), printf2(v)) << static_cast<double>(v);
    }
}

// Each of these throws std::invalid_argument: too few arguments, a %d with a fractional double, a
// %f with a string, an unknown directive, and a lone percent sign at the end.
TEST(Format, RefusesWhatItCannotFormat) {
    EXPECT_THROW(format(QStringLiteral("%d %d"), {1}), std::invalid_argument);
    EXPECT_THROW(format(QStringLiteral("%d"), {2.5}), std::invalid_argument);
    EXPECT_THROW(format(QStringLiteral("%f"), {QStringLiteral("x")}), std::invalid_argument);
    EXPECT_THROW(format(QStringLiteral("%q"), {1}), std::invalid_argument);
    EXPECT_THROW(format(QStringLiteral("50%"), {}), std::invalid_argument);
}

// ---------------------------------------------------------------------------
// Dates

TEST(FormatDateTime, Patterns) {
    // The day is a Monday so that the weekday names can be checked.
    const QDateTime dt = at(2006, 9, 4, 8, 5, 7);  // a Monday
    struct Case {
        const char* pattern;
        const char* text;
    };
    // mm means month unless it comes right after an hour field, and nn is always minutes.
    // Upper-case HH, YYY and YYYY work like the lower-case fields. aaaa and dddd give the weekday
    // name, mmm a short month name and MMMM a long one. Text in single or double quotes is copied
    // without its quotes.
    const Case cases[] = {
        {"dd/mm/yyyy hh:nn:ss", "04/09/2006 08:05:07"},
        {"d/m/yy h:n:s", "4/9/06 8:5:7"},
        {"yyyy/mm/dd", "2006/09/04"},
        {"yyyymmdd", "20060904"},
        {"dd/mm/yy hh:mm", "04/09/06 08:05"},  // mm after hh is minutes
        {"(dd/mm/yyyy - hh:mm)", "(04/09/2006 - 08:05)"},
        {"h:mm", "8:05"},
        {"hh:nn dd/mm", "08:05 04/09"},  // but not after other fields
        {"HH:nn", "08:05"},
        {"dd/mm/YYY", "04/09/2006"},
        {"dd 'DE' MMMM 'DE' YYYY", "04 DE septiembre DE 2006"},
        {"aaaa ,dd/mm/yyyy hh:mm", "lunes ,04/09/2006 08:05"},
        {"dddd d \"de\" mmm", "lunes 4 de sep"},
        {"[xk] hh", "[xk] 08"},  // letters that are no field stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), dt), QString::fromUtf8(c.text));
    }
    // An invalid date-time gives an empty string.
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()), QString());
}

TEST(DateText, ToStr) {
    EXPECT_EQ(dateTimeToStr(at(2006, 9, 14, 18, 30)), QStringLiteral("14/09/2006 18:30:00"));
    // At midnight the time part is left out.
    EXPECT_EQ(dateTimeToStr(at(2006, 9, 14)), QStringLiteral("14/09/2006"));
    EXPECT_EQ(dateToStr(QDate(2006, 9, 14)), QStringLiteral("14/09/2006"));
    EXPECT_EQ(dateToStr(QDate()), QString());
}

// Only day/month/year with slashes is accepted, with an optional hour and minute and optional
// seconds. Spaces around the text and one-digit fields are allowed, and two-digit years map to a
// full year, so 06 gives 2006 and 99 gives 1999. Impossible dates or hours, year-first order,
// dashes and three-digit years give an invalid QDateTime.
TEST(DateText, Parses) {
    struct Case {
        const char* text;
        QDateTime dt;  // invalid when the text must be refused
    };
    const Case cases[] = {
        {"14/09/2006", at(2006, 9, 14)},
        {" 4/9/2006 ", at(2006, 9, 4)},
        {"14/09/06", at(2006, 9, 14)},
        {"14/09/99", at(1999, 9, 14)},
        {"14/09/2006 18:30", at(2006, 9, 14, 18, 30)},
        {"14/09/2006 18:30:15", at(2006, 9, 14, 18, 30, 15)},
        {"31/02/2006", {}},
        {"14/13/2006", {}},
        {"14/09/2006 25:00", {}},
        {"2006/09/14", {}},
        {"14-09-2006", {}},
        {"14/09/206", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDateTime(QString::fromUtf8(c.text)), c.dt);
    }
    const QDateTime dt = at(2026, 12, 13, 8, 42, 17);
    // A date with seconds must survive being written and parsed again.
    EXPECT_EQ(parseDateTime(dateTimeToStr(dt)), dt);
}

// ---------------------------------------------------------------------------
// Texts cut to a column's size

TEST(ColumnText, CountsAndCutsWholeCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");             // one code point, two UTF-16 units
    const QString e = QStringLiteral("e\u0301");                                 // e + combining acute
    const QString familia = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9");  // man ZWJ woman
    const QString bandera = QString::fromUtf8("\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8");             // two regional indicators
    const QString alta = QString(QChar(0xD83D));  // a lone high surrogate
    // With 49 letters in front, the emoji occupies position 50, exactly at the limit.
    const QString a49 = QString(49, QLatin1Char('a'));
    struct Caso {
        const char* nombre;
        QString texto;
        // cuenta is the expected charCount, n the limit passed to leftChars, and cortado the text
        // expected back.
        qsizetype cuenta;
        qsizetype n;
        QString cortado;
    };
    // charCount counts code points, so an e with a combining accent counts 2 and a flag counts 2.
    // leftChars keeps only whole characters whose code points fit in n. For "caf" plus the
    // accented e plus "s" with n = 5, the accented e brings the count to 5 and fits, but the s
    // would make 6, so the cut comes before it. Two flags with n = 3 keep one flag, since the
    // second would reach 4.
    const Caso casos[] = {
        {"vacío", QString(), 0, 5, QString()},
        {"cabe", QStringLiteral("caña"), 4, 4, QStringLiteral("caña")},
        {"se corta", QStringLiteral("motivo largo"), 12, 6, QStringLiteral("motivo")},
        {"n cero o negativo", QStringLiteral("abc"), 3, 0, QString()},
        {"n negativo", QStringLiteral("abc"), 3, -1, QString()},
        {"emoji en la posición 50 cabe entero", a49 + emoji + QStringLiteral("z"), 51, 50, a49 + emoji},
        {"emoji que no cabe sale entero", QStringLiteral("ab") + emoji, 3, 2, QStringLiteral("ab")},
        {"emojis cuentan uno", emoji + emoji + emoji, 3, 2, emoji + emoji},
        {"acento combinado: fuera entero", QStringLiteral("caf") + e, 5, 4, QStringLiteral("caf")},
        {"acento combinado: dentro entero", QStringLiteral("caf") + e + QStringLiteral("s"), 6, 5, QStringLiteral("caf") + e},
        {"secuencia ZWJ entera o nada", QStringLiteral("x") + familia, 4, 3, QStringLiteral("x")},
        {"bandera entera o nada", bandera + bandera, 4, 3, bandera},
        {"un solo carácter mayor que n", familia, 3, 2, QString()},
        {"sustituto suelto cuenta uno", QStringLiteral("ab") + alta + QStringLiteral("c"), 4, 3,
         QStringLiteral("ab") + alta},
        {"sustituto bajo suelto", QString(QChar(0xDE00)) + QStringLiteral("ab"), 3, 2, QString(QChar(0xDE00)) + QStringLiteral("a")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(charCount(c.texto), c.cuenta);
        const QString cortado = leftChars(c.texto, c.n);
        EXPECT_EQ(cortado, c.cortado);
        // The kept text never has more code points than n, and a negative n counts as zero.
        EXPECT_LE(charCount(cortado), std::max<qsizetype>(c.n, 0));
        // What is kept round-trips through UTF-8 unchanged: no half of a pair.
        if (!cortado.contains(alta) && !cortado.contains(QChar(0xDE00))) {
            EXPECT_EQ(QString::fromUtf8(cortado.toUtf8()), cortado);
        }
    }
    // A long text is cut without reading it whole.
    const QString largo = QString(100000, QLatin1Char('x')) + emoji;
    EXPECT_EQ(leftChars(largo, 3), QStringLiteral("xxx"));
    // Counting still reads the whole text, and the trailing emoji counts as a single code point.
    EXPECT_EQ(charCount(largo), 100001);
}

}  // namespace
