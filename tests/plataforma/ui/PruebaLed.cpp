// LedLabel: what it draws at several sizes.
#include "plataforma/ui/LedLabel.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using plataforma::ui::LedLabel;

// The bounding box of the pixels lit in the LED colour (pure green here).
QRect encendidos(const QImage& i) {
    QRect caja;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            const QColor c = i.pixelColor(x, y);
            if (c.green() > 200 && c.red() < 60 && c.blue() < 60) caja |= QRect(x, y, 1, 1);
        }
    return caja;
}

struct Caso {
    const char* texto;
    QSize tamano;
};

TEST(PruebaLed, DibujaAlineadoALaDerechaYCreceConElTamano) {
    const Caso casos[] = {
        {"  12,50 €", {60, 14}},  {"  12,50 €", {225, 33}}, {"  12,50 €", {700, 120}},
        {"00:00", {30, 300}},     {"-3.5", {120, 40}},      {"TOTAL", {200, 50}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        LedLabel led;
        led.setColor(Qt::green);
        led.setText(QString::fromUtf8(c.texto));
        led.resize(c.tamano);
        const QImage imagen = led.grab().toImage();
        ASSERT_EQ(imagen.size(), c.tamano * imagen.devicePixelRatio());
        const QRect caja = encendidos(imagen);
        ASSERT_FALSE(caja.isEmpty()) << c.tamano.width() << "x" << c.tamano.height();
        // Right-aligned, with a margin, and as large as the widget allows.
        EXPECT_GE(caja.right(), c.tamano.width() * 0.85);
        EXPECT_LT(caja.right(), c.tamano.width() - 1);
        EXPECT_GT(std::max(caja.width() / double(c.tamano.width()), caja.height() / double(c.tamano.height())),
                  0.6);
    }
}

TEST(PruebaLed, LosSegmentosApagadosSeVenPeroNoSeEncienden) {
    LedLabel led;
    led.setColor(Qt::green);
    led.setOffColor(QColor(0, 90, 0));
    led.setDigitCount(4);
    led.resize(200, 60);
    led.setText(QStringLiteral(" "));
    const QImage imagen = led.grab().toImage();
    EXPECT_TRUE(encendidos(imagen).isEmpty());
    int apagados = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) apagados += imagen.pixelColor(x, y) == QColor(0, 90, 0);
    EXPECT_GT(apagados, 200);

    // An 8 lights every segment of its digit; a 1 only two.
    auto luces = [&](const QString& t) {
        led.setText(t);
        const QImage i = led.grab().toImage();
        int n = 0;
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x) n += i.pixelColor(x, y).green() > 200;
        return n;
    };
    const int ocho = luces(QStringLiteral("8")), uno = luces(QStringLiteral("1"));
    EXPECT_GT(uno, 0);
    EXPECT_GT(ocho, uno * 3);
    // The text right-aligned in four digits: the 8 is in the last quarter.
    led.setText(QStringLiteral("8"));
    EXPECT_GT(encendidos(led.grab().toImage()).left(), 200 * 0.7);
}

}  // namespace
