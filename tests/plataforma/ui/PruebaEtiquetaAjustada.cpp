// FittingLabel: a figure shown whole, smaller when its label is too narrow.
#include "plataforma/ui/FittingLabel.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>

namespace {

using plataforma::ui::FittingLabel;

// The columns where the label drew its (black) text.
std::pair<int, int> tinta(const QImage& i) {
    int izquierda = i.width(), derecha = -1;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (qGray(i.pixel(x, y)) < 128) {
                izquierda = std::min(izquierda, x);
                derecha = std::max(derecha, x);
            }
    return {izquierda, derecha};
}

TEST(EtiquetaAjustada, UnaCifraQueNoCabeSeMuestraMenorYEnteraNuncaCortada) {
    const struct {
        const char* texto;
        bool pixeles;   // the font given in pixels (else in points)
        double tamano;  // as designed
        int ancho;      // of the label, px
        bool menor;     // shown smaller than designed
    } casos[] = {
        {"0,00 €", true, 26, 200, false},
        {"-999999999,99 €", true, 26, 200, true},
        {"-999999999,99 €", true, 14, 90, true},
        {"9999999989999999,99 €", true, 16, 120, true},
        {"-999999999,99 €", false, 12, 80, true},
        {"1,50 €", false, 12, 80, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        FittingLabel l(QString::fromUtf8(c.texto));
        QFont f = l.font();
        if (c.pixeles)
            f.setPixelSize(static_cast<int>(c.tamano));
        else
            f.setPointSizeF(c.tamano);
        l.setFont(f);
        l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l.setStyleSheet(QStringLiteral("background: white; color: black;"));
        l.resize(c.ancho, 40);
        l.ensurePolished();
        const QFont mostrada = l.shownFont();
        const double designado = c.pixeles ? mostrada.pixelSize() : mostrada.pointSizeF();
        const double ancho = QFontMetricsF(mostrada).horizontalAdvance(l.text());
        EXPECT_LE(ancho, c.ancho);
        if (!c.menor) {
            EXPECT_EQ(designado, c.tamano);
        } else {
            EXPECT_LT(designado, c.tamano);
            // As large as fits.
            QFont mayor = mostrada;
            if (c.pixeles)
                mayor.setPixelSize(mostrada.pixelSize() + 1);
            else
                mayor.setPointSizeF(mostrada.pointSizeF() + 0.25);
            EXPECT_GT(QFontMetricsF(mayor).horizontalAdvance(l.text()), c.ancho);
        }
        // Drawn at the right, its first digit inside the label.
        const QImage imagen = l.grab().toImage().scaled(l.size());
        const auto [izquierda, derecha] = tinta(imagen);
        ASSERT_GE(derecha, 0);
        EXPECT_GT(izquierda, 0);
        EXPECT_GT(derecha, c.ancho * 0.85);
        EXPECT_NEAR(derecha - izquierda, ancho, ancho * 0.15 + 3);
    }
    // It asks its layout for little width, whatever its text.
    FittingLabel l(QStringLiteral("9999999989999999,99 €"));
    EXPECT_LT(l.minimumSizeHint().width(), l.sizeHint().width() / 3);
}

}  // namespace
