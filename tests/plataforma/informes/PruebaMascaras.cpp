// The texts values print as, with and without a mask: Spanish whatever the
// machine's locale.
#include "Textos.h"
#include "plataforma/informes/PageModel.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/RowSource.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

namespace {

using namespace plataforma::informes;

// One row of the table: the value, its mask and the text it must print as. The mask and text are
// UTF-8 literals, turned into QString before the comparison.
struct Caso {
    QVariant valor;
    const char* mascara;
    const char* texto;
};

TEST(Mascaras, NumerosYFechasConMascaraALaEspanola) {
    // Hour 8, minute 5 and second 9 each have one digit, so these cases show the zero padding. In
    // "dd/mm/yy hh:mm", the "mm" after the hour gives minutes ("08:05"), while the "mm" after the
    // day gives the month.
    const QDateTime sabado(QDate(2026, 12, 12), QTime(8, 5, 9));
    // With an empty mask, a time of midnight prints the date alone ("14/09/2006"). The 18:30 time
    // below prints the date and the time with seconds ("14/09/2006 18:30:00").
    const QDateTime medianoche(QDate(2006, 9, 14), QTime(0, 0));
    const QDateTime tarde(QDate(2006, 9, 14), QTime(18, 30));
    const Caso casos[] = {
        {1234.5, "#,##0.00 €", "1.234,50 €"},
        {-1234.5, "#,##0.00 €", "-1.234,50 €"},
        {0.0, "#,##0.00 €", "0,00 €"},
        {1234567.891, "#,##0.00 €", "1.234.567,89 €"},
        {2.5, "0.00", "2,50"},
        {0.005, "0.00", "0,01"},
        {9.9, "####0.00", "9,90"},
        {10.0, "#,##0.0 %", "10,0 %"},
        {1.0, "#,##0.00 €/u", "1,00 €/u"},
        {19.8, "Total cobrado : #,##0.00 €", "Total cobrado : 19,80 €"},
        {QVariant(qlonglong(1234567)), "#,##0", "1.234.567"},
        {QVariant(3), "'Página '0", "Página 3"},
        {QVariant(3), "'Pág. '0", "Pág. 3"},
        {12.5, "", "12,5"},
        {QVariant(42), "", "42"},
        {sabado, "dd/mm/yy hh:mm", "12/12/26 08:05"},
        {sabado, "dd/mm/yyyy hh:nn:ss", "12/12/2026 08:05:09"},
        {sabado, " dd 'de' mmmm 'de' yyyy", " 12 de diciembre de 2026"},
        {sabado, "dd 'DE' MMMM 'DE' YYYY", "12 DE diciembre DE 2026"},
        {sabado, "yyyymmdd", "20261212"},
        {sabado, "dddd", "sábado"},
        {sabado, "aaaa ,dd/mm/yyyy hh:mm", "sábado ,12/12/2026 08:05"},
        {sabado, "ddd d mmm", "sáb 12 dic"},
        {QDateTime(QDate(2026, 2, 1), QTime(0, 0)), "dddd d 'de' mmmm", "domingo 1 de febrero"},
        {QDate(2005, 3, 5), "dd/mm/yyyy", "05/03/2005"},
        {medianoche, "", "14/09/2006"},
        {tarde, "", "14/09/2006 18:30:00"},
        {QVariant(), "#,##0.00 €", ""},
        {QString("abc"), "0.00", "abc"},
        {true, "", "True"},
    };
    // Keeps the process-wide default so it can be put back. EXPECT_EQ does not return early, so
    // the restore runs even when cases fail.
    const QLocale antes;
    // An English default makes the cases prove that the Spanish commas, dots and day and month
    // names do not come from the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Caso& c : casos)
        EXPECT_EQ(formatValue(c.valor, QString::fromUtf8(c.mascara)), QString::fromUtf8(c.texto))
            << c.mascara << " con " << c.valor.toString().toStdString();
    QLocale::setDefault(antes);
}

TEST(Mascaras, UnidadesYFuentesDeLosDisenos) {
    // 96 pixels make an inch, which is 25.4 mm. pxRect converts each coordinate the same way, and
    // 13 pixels are 13 × 72 / 96 = 9.75 points.
    EXPECT_DOUBLE_EQ(px(96), 25.4);
    EXPECT_EQ(pxRect(96, 48, 192, 24), QRectF(25.4, 12.7, 50.8, 6.35));
    EXPECT_DOUBLE_EQ(Font::pixels(13).points, 9.75);
    EXPECT_EQ(mappedFamily("Arial"), "DejaVu Sans");
    EXPECT_EQ(mappedFamily("Tahoma"), "DejaVu Sans");
    EXPECT_EQ(mappedFamily("Courier New"), "DejaVu Sans Mono");
    EXPECT_EQ(mappedFamily("Times New Roman"), "DejaVu Serif");
    EXPECT_EQ(mappedFamily("Arial Narrow"), "DejaVu Sans Condensed");
    // A family with no mapping of its own falls back to DejaVu Sans.
    EXPECT_EQ(mappedFamily("Una Que No Existe"), "DejaVu Sans");
    // The mapped fonts are the installed ones, so text measures the same everywhere.
    const Font arial = mapped(Font::pixels(13));
    const Font courier = mapped(Font::pixels(13, "Courier New"));
    // The mono face gives ten M and ten i the same width, while the sans face below makes the M
    // more than twice as wide.
    EXPECT_NEAR(textWidth(courier, "MMMMMMMMMM"), textWidth(courier, "iiiiiiiiii"), 1e-6);
    EXPECT_GT(textWidth(arial, "MMMMMMMMMM"), textWidth(arial, "iiiiiiiiii") * 2);
    // DejaVu Sans at 9.75 points: 1.164 em from line to line.
    EXPECT_NEAR(lineHeight(arial), 9.75 / 72 * 25.4 * 1.164, 0.05);
}

}  // namespace
