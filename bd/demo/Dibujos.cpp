/*
 * Draws the demo's raster pictures with QPainter and writes them out as BMP files. The pictures
 * are product tiles, a "no picture" tile, tables, rate tags, ticket icons, staff portraits, the
 * logo, the back-office background, room pictures and payment icons. Each public drawing function
 * opens its own painter on a fresh opaque canvas from lienzo and returns the finished QImage. The
 * only state they share is the two colour constants. Food and drink emblems are drawn by
 * pintarEmblema in a 100 x 100 box from small helpers (plate, glass, foam, cup and so on), and
 * tesela scales that box into a 96 x 80 tile. fondoAdministracion reuses logotipo, and bmp or
 * guardarBmp encode any of these images as 24-bit BMP, in memory or on disk.
 */
#include "bd/demo/Dibujos.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace bd::demo {

namespace {

// Default ink for outlines: trazo uses it when no colour is passed, so most emblem edges share
// this dark brown.
const QColor kTinta(45, 35, 30);
// White, used as canvas ground, plate and cup fill, and text colour on tiles; on an RGB32 canvas
// it is fully opaque.
const QColor kBlanco(255, 255, 255);

// Pen with round caps and joins, so the short strokes and closed paths of the emblems get soft
// ends and corners instead of square ones.
QPen trazo(qreal ancho = 3, QColor color = kTinta) {
    return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Picks the caller's tint, or the emblem's own colour when the tint is exactly 0. Values made with
// qRgb carry an opaque alpha byte, so even qRgb(0, 0, 0) counts as a real tint (black) here; only
// a raw 0 selects the default.
QColor tinteO(QRgb tinte, QRgb defecto) { return QColor(tinte ? tinte : defecto); }

// Every picture starts from this: a 32-bit RGB image with no alpha channel, filled with the ground
// colour, so translucent brushes drawn on it blend into that ground.
QImage lienzo(int ancho, int alto, QColor fondo) {
    QImage i(ancho, alto, QImage::Format_RGB32);
    i.fill(fondo);
    return i;
}

// Font sized in pixels rather than points, so text occupies the same space whatever the screen's
// DPI. The size is rounded and kept at least 1, so the small fractional sizes that textoAjustado
// and the coin in iconoCobro pass in cannot reach zero.
QFont letra(qreal pixeles, bool negrita = true, const QString& familia = QStringLiteral("DejaVu Sans")) {
    QFont f(familia);
    f.setPixelSize(qMax(1, qRound(pixeles)));
    f.setBold(negrita);
    return f;
}

// ---- pieces shared by the emblems, in a 100 x 100 box ----------------------

void plato(QPainter& p, qreal cy = 72, qreal ancho = 86, qreal alto = 32) {
    // The plate is an ellipse always centred at x = 50 of the emblem box, with cy, width and
    // height chosen by the caller; Menu, Flan and Tarta pass their own sizes.
    const QRectF r(50 - ancho / 2, cy - alto / 2, ancho, alto);
    p.setPen(trazo(2.5));
    p.setBrush(kBlanco);
    p.drawEllipse(r);
    p.setPen(trazo(1.5, QColor(190, 190, 190)));
    p.setBrush(Qt::NoBrush);
    // Inner rim, inset by 14% of the width and 18% of the height on each side; with the defaults
    // 86 x 32 that is about 12 px in from the left and right and 5.8 px from the top and bottom.
    p.drawEllipse(r.adjusted(ancho * 0.14, alto * 0.18, -ancho * 0.14, -alto * 0.18));
}

// A glass tapering from (arriba) to (abajo) half-widths, filled from `nivel` down.
void vaso(QPainter& p, qreal y0, qreal y1, qreal arriba, qreal abajo, qreal nivel, QColor liquido) {
    // The glass is a trapezoid centred on x = 50: top edge at y0 with half-width arriba, bottom
    // edge at y1 with half-width abajo.
    QPainterPath v;
    v.moveTo(50 - arriba, y0);
    v.lineTo(50 + arriba, y0);
    v.lineTo(50 + abajo, y1);
    v.lineTo(50 - abajo, y1);
    v.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 245, 250));
    p.drawPath(v);
    // The clip is set inside save/restore so the liquid and highlight stay inside the glass while
    // the outline and later strokes are not clipped.
    p.save();
    p.setClipPath(v);
    p.setBrush(liquido);
    // Liquid rectangle spanning the whole box width from nivel to the bottom; the clip trims it to
    // the glass shape, so a smaller nivel means a fuller glass.
    p.drawRect(QRectF(0, nivel, 100, y1 - nivel));
    // a highlight on the glass
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRect(QRectF(50 - arriba + 5, y0, 5, y1 - y0));
    p.restore();
    // The outline is drawn last so it sits on top of the liquid and highlight edges.
    p.setPen(trazo(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
}

// Foam head: four half-circle bumps side by side between x0 and x1, closed off 8 px below y. For
// example, Cerveza passes 30, 70, 22, which gives bumps 10 px wide and a base at y = 30.
void espuma(QPainter& p, qreal x0, qreal x1, qreal y) {
    p.setPen(trazo(2));
    p.setBrush(QColor(255, 253, 240));
    QPainterPath e;
    const int n = 4;
    const qreal w = (x1 - x0) / n;
    e.moveTo(x0, y + 8);
    // Each arc starts at 180° (the left of its square) and sweeps −180°, passing over the top to
    // 0°, so each bump bulges upward in Qt's y-down coordinates.
    for (int i = 0; i < n; ++i) e.arcTo(QRectF(x0 + i * w, y - w / 2, w, w), 180, -180);
    e.lineTo(x1, y + 8);
    e.closeSubpath();
    p.drawPath(e);
}

// Small translucent white dots over the liquid; the pen is cleared so they have no outline.
void burbujas(QPainter& p, const std::initializer_list<QPointF>& puntos) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    for (const QPointF& c : puntos) p.drawEllipse(c, 2.2, 2.2);
}

// Citrus slice: a rind disc of radius r, pulp at 78% of r, then six segment lines every 60°, each
// 75% of r long, drawn in a lighter rind colour.
void rodaja(QPainter& p, QPointF c, qreal r, QColor piel, QColor pulpa) {
    p.setPen(trazo(2));
    p.setBrush(piel);
    p.drawEllipse(c, r, r);
    p.setBrush(pulpa);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r * 0.78, r * 0.78);
    p.setPen(trazo(1.2, piel.lighter(140)));
    for (int i = 0; i < 6; ++i) {
        const qreal a = i * M_PI / 3;
        p.drawLine(c, c + QPointF(std::cos(a) * r * 0.75, std::sin(a) * r * 0.75));
    }
}

// Cup on a saucer in fixed coordinates of the emblem box; contenido colours the drink surface. The
// saucer and handle are drawn first so the cup body covers their inner parts.
void taza(QPainter& p, QColor contenido) {
    // saucer
    p.setPen(trazo(2.5));
    p.setBrush(kBlanco);
    p.drawEllipse(QRectF(12, 76, 76, 16));
    // handle
    p.setBrush(Qt::NoBrush);
    // The handle is stroked twice, thick in ink and then thinner in white, which leaves an
    // outlined ring; the cup drawn afterwards hides its left side.
    p.setPen(trazo(6));
    p.drawEllipse(QRectF(64, 48, 20, 18));
    p.setPen(trazo(3, kBlanco));
    p.drawEllipse(QRectF(64, 48, 20, 18));
    // cup
    QPainterPath c;
    c.moveTo(24, 42);
    c.lineTo(76, 42);
    c.cubicTo(76, 70, 66, 84, 50, 84);
    c.cubicTo(34, 84, 24, 70, 24, 42);
    p.setPen(trazo(2.5));
    p.setBrush(kBlanco);
    p.drawPath(c);
    p.setBrush(contenido);
    // The drink surface is an ellipse straddling the rim line (y 37 to 48), so it reads as liquid
    // seen from slightly above.
    p.drawEllipse(QRectF(24, 37, 52, 11));
}

// Three S-shaped steam wisps at x = 38, 50 and 62, rising from y = 32 to y = 10, above where the
// cups are drawn.
void vapor(QPainter& p) {
    p.setPen(trazo(2.5, QColor(150, 150, 150)));
    p.setBrush(Qt::NoBrush);
    for (qreal x : {38.0, 50.0, 62.0}) {
        QPainterPath s;
        s.moveTo(x, 32);
        s.cubicTo(x - 6, 25, x + 6, 20, x, 10);
        p.drawPath(s);
    }
}

// Fan of n fries starting at origen. Fry i is shifted 5·i px right, every odd one 3 px lower, and
// rotated by −30 + 12·i degrees. With n = 4 that gives −30, −18, −6 and 6 degrees.
void palillosPatata(QPainter& p, QPointF origen, int n) {
    p.setPen(trazo(1.5, QColor(190, 140, 40)));
    p.setBrush(QColor(250, 205, 80));
    for (int i = 0; i < n; ++i) {
        // Each fry gets its own save/translate/rotate/restore, so the transforms do not accumulate
        // from one fry to the next.
        p.save();
        p.translate(origen + QPointF(i * 5.0, (i % 2) * 3.0));
        p.rotate(-30 + i * 12);
        p.drawRoundedRect(QRectF(-2.5, -12, 5, 24), 2, 2);
        p.restore();
    }
}

// Slice on bread on the plate: the plate first, then the bread, the wedge, two darker spots and
// finally the pick, so each layer covers the one before.
void pincho(QPainter& p) {
    plato(p);
    p.setPen(trazo(2));
    p.setBrush(QColor(0xf0, 0xd2, 0x9a));
    p.drawRoundedRect(QRectF(20, 62, 60, 14), 4, 4);
    QPainterPath cuna;
    cuna.moveTo(24, 64);
    cuna.lineTo(76, 64);
    cuna.lineTo(70, 46);
    cuna.quadTo(50, 36, 30, 46);
    cuna.closeSubpath();
    p.setBrush(QColor(0xf6, 0xcd, 0x4e));
    p.setPen(trazo(2.5, QColor(0xa8, 0x6a, 0x1b)));
    p.drawPath(cuna);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xb0, 0x3a));
    p.drawEllipse(QPointF(42, 55), 3, 2);
    p.drawEllipse(QPointF(58, 52), 3, 2);
    p.setPen(trazo(2.5, QColor(0xa1, 0x88, 0x7f)));
    p.drawLine(QPointF(50, 56), QPointF(50, 26));
}

// ---- the emblems -----------------------------------------------------------

void pintarEmblema(QPainter& p, Emblema e, QRgb tinte) {
    using E = Emblema;
    // The emblems, in the 100 x 100 box. tinte recolours only the cases that pass it through
    // tinteO (mainly the drink, filling or topping). Cases such as Botellin, Churros or the tapas
    // ignore it, and Tortilla reads it as a switch.
    switch (e) {
    case E::Cerveza: {
        // Tapered glass filled from y = 34, with foam on top and bubbles inside.
        vaso(p, 22, 92, 20, 14, 34, tinteO(tinte, qRgb(0xf9, 0xa8, 0x25)));
        espuma(p, 30, 70, 22);
        burbujas(p, {{45, 60}, {55, 72}, {48, 82}, {56, 50}});
        break;
    }
    case E::Botellin: {
        QPainterPath b;
        b.moveTo(44, 14);
        b.lineTo(56, 14);
        b.lineTo(56, 32);
        b.cubicTo(66, 38, 66, 44, 66, 48);
        b.lineTo(66, 90);
        b.quadTo(66, 94, 62, 94);
        b.lineTo(38, 94);
        b.quadTo(34, 94, 34, 90);
        b.lineTo(34, 48);
        b.cubicTo(34, 44, 34, 38, 44, 32);
        b.closeSubpath();
        p.setPen(trazo(2.5));
        p.setBrush(QColor(0x8d, 0x55, 0x24));
        p.drawPath(b);
        p.setBrush(QColor(0xff, 0xf3, 0xe0));
        p.drawRect(QRectF(34, 56, 32, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc6, 0x28, 0x28));
        p.drawRect(QRectF(35, 62, 30, 8));
        p.setPen(trazo(2));
        p.setBrush(QColor(0xfb, 0xc0, 0x2d));
        p.drawRect(QRectF(42, 8, 16, 7));
        break;
    }
    case E::Jarra: {
        // The mug handle is drawn before the glass so the glass body covers its left end; the two
        // strokes (thick ink, then thin glass colour) make a hollow-looking handle.
        p.setPen(trazo(7));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(62, 38, 22, 34), 8, 8);
        p.setPen(trazo(3, QColor(235, 245, 250)));
        p.drawRoundedRect(QRectF(62, 38, 22, 34), 8, 8);
        vaso(p, 24, 92, 24, 24, 36, tinteO(tinte, qRgb(0xf9, 0xa8, 0x25)));
        espuma(p, 26, 74, 24);
        burbujas(p, {{40, 60}, {52, 74}, {60, 56}, {46, 84}});
        break;
    }
    case E::TintoVerano: {
        // The two translucent squares inside the glass are ice; the slice sits above the rim at
        // the top right.
        vaso(p, 20, 92, 22, 19, 32, tinteO(tinte, qRgb(0xa0, 0x1c, 0x1c)));
        p.setPen(trazo(1.5, QColor(200, 220, 230)));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRect(QRectF(36, 40, 12, 12));
        p.drawRect(QRectF(50, 50, 12, 12));
        rodaja(p, QPointF(70, 24), 13, QColor(0xfb, 0xc0, 0x2d), QColor(0xff, 0xf5, 0x9d));
        break;
    }
    case E::Vino: {
        QPainterPath copa;
        copa.moveTo(26, 12);
        copa.lineTo(74, 12);
        copa.cubicTo(76, 44, 64, 58, 50, 58);
        copa.cubicTo(36, 58, 24, 44, 26, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 245, 250));
        p.drawPath(copa);
        // As in vaso, the wine is a full-width rectangle from y = 32 clipped to the bowl shape,
        // then the outline, stem and foot are drawn over it.
        p.save();
        p.setClipPath(copa);
        p.setBrush(tinteO(tinte, qRgb(0x8e, 0x1b, 0x3a)));
        p.drawRect(QRectF(0, 32, 100, 30));
        p.restore();
        p.setPen(trazo(2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(copa);
        p.setPen(trazo(4));
        p.drawLine(QPointF(50, 58), QPointF(50, 84));
        p.setPen(trazo(2.5));
        p.setBrush(QColor(235, 245, 250));
        p.drawEllipse(QRectF(32, 82, 36, 9));
        break;
    }
    case E::BotellaVino: {
        QPainterPath b;
        b.moveTo(45, 8);
        b.lineTo(55, 8);
        b.lineTo(55, 30);
        b.cubicTo(66, 36, 66, 42, 66, 48);
        b.lineTo(66, 92);
        b.lineTo(34, 92);
        b.lineTo(34, 48);
        b.cubicTo(34, 42, 34, 36, 45, 30);
        b.closeSubpath();
        p.setPen(trazo(2.5));
        p.setBrush(QColor(0x1b, 0x4d, 0x2a));
        p.drawPath(b);
        p.setBrush(QColor(0x7b, 0x1f, 0x35));
        p.drawRect(QRectF(44, 6, 12, 14));
        p.setBrush(QColor(0xff, 0xf8, 0xe1));
        p.drawRect(QRectF(37, 56, 26, 22));
        p.setPen(trazo(1.5, QColor(0x7b, 0x1f, 0x35)));
        p.drawLine(QPointF(41, 63), QPointF(59, 63));
        p.drawLine(QPointF(41, 70), QPointF(59, 70));
        break;
    }
    case E::Vermut: {
        // A short wide glass filled from y = 48. The slice hangs on the left rim, and a pick with
        // a green olive leans out at the right.
        vaso(p, 38, 90, 24, 22, 48, tinteO(tinte, qRgb(0x7b, 0x2e, 0x12)));
        rodaja(p, QPointF(28, 40), 11, QColor(0xef, 0x6c, 0x00), QColor(0xff, 0xb7, 0x4d));
        p.setPen(trazo(2));
        p.drawLine(QPointF(52, 64), QPointF(66, 14));
        p.setBrush(QColor(0x7c, 0xb3, 0x42));
        p.drawEllipse(QPointF(60, 34), 7, 6);
        break;
    }
    case E::Agua: {
        QPainterPath b;
        b.moveTo(43, 20);
        b.lineTo(57, 20);
        b.cubicTo(57, 28, 68, 30, 68, 40);
        b.lineTo(68, 90);
        b.quadTo(68, 94, 64, 94);
        b.lineTo(36, 94);
        b.quadTo(32, 94, 32, 90);
        b.lineTo(32, 40);
        b.cubicTo(32, 30, 43, 28, 43, 20);
        b.closeSubpath();
        p.setPen(trazo(2.5));
        // The bottle body takes the tint, while the label band and cap keep their fixed blue.
        p.setBrush(tinteO(tinte, qRgb(0xb3, 0xe5, 0xfc)));
        p.drawPath(b);
        p.setBrush(QColor(0x15, 0x65, 0xc0));
        p.drawRect(QRectF(32, 56, 36, 16));
        p.drawRoundedRect(QRectF(41, 8, 18, 12), 2, 2);
        p.setPen(trazo(2, kBlanco));
        p.drawLine(QPointF(40, 64), QPointF(60, 64));
        break;
    }
    case E::Refresco: {
        vaso(p, 22, 92, 22, 16, 30, tinteO(tinte, qRgb(0x3e, 0x27, 0x23)));
        p.setPen(trazo(1.5, QColor(200, 220, 230)));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRect(QRectF(38, 36, 12, 12));
        p.drawRect(QRectF(52, 44, 11, 11));
        burbujas(p, {{44, 66}, {55, 76}, {48, 84}});
        // The straw uses a plain pen with round caps but default joins, drawn last so it lies over
        // the glass.
        p.setPen(QPen(QColor(0xe5, 0x39, 0x35), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(56, 40), QPointF(74, 6));
        break;
    }
    case E::Zumo: {
        vaso(p, 24, 92, 21, 16, 32, tinteO(tinte, qRgb(0xff, 0xa0, 0x00)));
        burbujas(p, {{44, 60}, {56, 72}});
        rodaja(p, QPointF(70, 26), 14, QColor(0xef, 0x6c, 0x00), QColor(0xff, 0xcc, 0x80));
        break;
    }
    case E::Cafe: {
        // Steam first, then the cup with the tinted drink surface.
        vapor(p);
        taza(p, tinteO(tinte, qRgb(0x4e, 0x34, 0x2e)));
        break;
    }
    case E::CafeConLeche: {
        vapor(p);
        p.setPen(trazo(2.5));
        p.setBrush(kBlanco);
        p.drawEllipse(QRectF(16, 80, 68, 14));
        // Coffee with milk is a tall glass on a saucer; the light band at y 36 to 42 is the milk
        // foam above the liquid level of 42, and the grey line is a spoon.
        vaso(p, 34, 88, 19, 16, 42, tinteO(tinte, qRgb(0xc8, 0x9f, 0x74)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf5, 0xe6, 0xd3));
        p.drawRect(QRectF(32.5, 36, 35, 6));
        p.setPen(trazo(3, QColor(150, 150, 150)));
        p.drawLine(QPointF(58, 70), QPointF(74, 22));
        break;
    }
    case E::Infusion: {
        taza(p, tinteO(tinte, qRgb(0xc0, 0x8a, 0x2a)));
        p.setPen(trazo(1.5));
        p.drawLine(QPointF(34, 42), QPointF(22, 28));
        p.setBrush(QColor(0x66, 0xbb, 0x6a));
        p.drawRect(QRectF(12, 16, 14, 12));
        break;
    }
    case E::Churros: {
        // This case ignores tinte: the chocolate colour is fixed.
        taza(p, QColor(0x3e, 0x27, 0x23));
        p.setPen(trazo(2));
        p.setBrush(QColor(0xe0, 0xa8, 0x50));
        for (int i = 0; i < 2; ++i) {
            p.save();
            // The two churros are placed 10 px apart and 4 px apart in height, then both are
            // tilted by −35° about their own origin.
            p.translate(30 + i * 10, 60 - i * 4);
            p.rotate(-35);
            p.drawRoundedRect(QRectF(-6, -34, 12, 60), 6, 6);
            p.setPen(trazo(1.2, QColor(0xb0, 0x70, 0x20)));
            // Ridge marks every 8 px along the churro, from −28 up to 20, each a short slanted
            // stroke.
            for (int k = -28; k < 22; k += 8) p.drawLine(QPointF(-4, k), QPointF(4, k + 3));
            p.setPen(trazo(2));
            p.restore();
        }
        break;
    }
    case E::Tortilla: {
        // With no tint only the slice on its plate is drawn. Any non-zero tint adds a small beer
        // beside it, and the tint is used directly as the beer's colour.
        if (!tinte) {
            pincho(p);
            break;
        }
        // the pincho with a small beer beside it
        p.save();
        // The slice is shrunk to 75% and shifted down-left so the beer fits on the right. Both
        // drawings are wrapped in save/restore so the next emblem starts untransformed.
        p.translate(-6, 14);
        p.scale(0.75, 0.75);
        pincho(p);
        p.restore();
        p.save();
        p.translate(30, 6);
        vaso(p, 14, 70, 12, 9, 26, QColor(tinte));
        espuma(p, 38, 62, 14);
        p.restore();
        break;
    }
    case E::Croquetas: {
        plato(p);
        p.setPen(trazo(2, QColor(0x8a, 0x4b, 0x12)));
        p.setBrush(QColor(0xd2, 0x8a, 0x35));
        // Five croquettes in two rows on the plate, each rotated −15° about its own centre.
        const QPointF pos[] = {{32, 66}, {50, 62}, {68, 66}, {41, 74}, {59, 74}};
        for (const QPointF& c : pos) {
            p.save();
            p.translate(c);
            p.rotate(-15);
            p.drawRoundedRect(QRectF(-11, -6, 22, 12), 6, 6);
            p.restore();
        }
        break;
    }
    case E::Bravas: {
        plato(p);
        p.setPen(trazo(1.5, QColor(0xc0, 0x8a, 0x20)));
        p.setBrush(QColor(0xf7, 0xd0, 0x60));
        const QPointF pos[] = {{30, 64}, {44, 60}, {58, 62}, {70, 66}, {38, 72}, {52, 72}, {64, 74}};
        // Potato cubes of 12 x 11 around the listed centres, then red and white sauce blobs drawn
        // over them.
        for (const QPointF& c : pos) p.drawRoundedRect(QRectF(c.x() - 6, c.y() - 6, 12, 11), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd3, 0x2f, 0x2f));
        p.drawEllipse(QPointF(44, 62), 7, 4);
        p.drawEllipse(QPointF(62, 68), 7, 4);
        p.setBrush(QColor(0xff, 0xfd, 0xe7));
        p.drawEllipse(QPointF(52, 70), 5, 3);
        break;
    }
    case E::Calamares: {
        plato(p);
        p.setBrush(Qt::NoBrush);
        const QPointF pos[] = {{34, 64}, {50, 60}, {66, 64}, {42, 74}, {58, 74}};
        for (const QPointF& c : pos) {
            // Each ring is stroked twice, wide and dark and then narrower and light, so it shows a
            // darker edge around a golden body.
            p.setPen(trazo(6, QColor(0xb0, 0x7a, 0x26)));
            p.drawEllipse(c, 8, 6);
            p.setPen(trazo(4, QColor(0xef, 0xc2, 0x5c)));
            p.drawEllipse(c, 8, 6);
        }
        p.setPen(trazo(2));
        p.setBrush(QColor(0xfd, 0xd8, 0x35));
        // Angles are in sixteenths of a degree: start at 90° and span 180°, the left half of the
        // disc, which is the lemon wedge.
        p.drawPie(QRectF(68, 56, 20, 20), 90 * 16, 180 * 16);
        break;
    }
    case E::Jamon: {
        QPainterPath pata;
        // Leg outline made of cubic curves, ending at a short hoof segment (86,60)–(90,66)–(84,72)
        // before curving back to the cut face.
        pata.moveTo(14, 70);
        pata.cubicTo(10, 40, 40, 22, 62, 34);
        pata.cubicTo(74, 40, 82, 52, 86, 60);
        pata.lineTo(90, 66);
        pata.lineTo(84, 72);
        pata.cubicTo(70, 80, 30, 92, 14, 70);
        p.setPen(trazo(2.5));
        p.setBrush(QColor(0x9c, 0x2b, 0x1f));
        p.drawPath(pata);
        p.setBrush(QColor(0xff, 0xf3, 0xe0));
        p.drawEllipse(QRectF(16, 52, 26, 20));
        p.setBrush(QColor(0xd9, 0x6c, 0x5a));
        p.drawEllipse(QRectF(20, 55, 18, 14));
        p.setBrush(QColor(0x3e, 0x27, 0x23));
        // Dark rounded block at the narrow end of the leg, drawn after the cut face.
        p.drawRoundedRect(QRectF(82, 58, 12, 12), 3, 3);
        // the holder
        p.setPen(trazo(3, QColor(0x6d, 0x4c, 0x41)));
        p.drawLine(QPointF(10, 92), QPointF(90, 92));
        p.drawLine(QPointF(30, 92), QPointF(34, 78));
        p.drawLine(QPointF(80, 92), QPointF(78, 74));
        break;
    }
    case E::Queso: {
        QPainterPath arriba;
        arriba.moveTo(14, 46);
        arriba.lineTo(84, 34);
        arriba.lineTo(88, 46);
        arriba.closeSubpath();
        QPainterPath lado;
        lado.moveTo(14, 46);
        lado.lineTo(88, 46);
        lado.lineTo(88, 78);
        lado.lineTo(14, 78);
        lado.closeSubpath();
        p.setPen(trazo(2.5));
        p.setBrush(QColor(0xff, 0xe0, 0x82));
        p.drawPath(arriba);
        p.setBrush(QColor(0xff, 0xd5, 0x4f));
        p.drawPath(lado);
        p.setBrush(QColor(0x6d, 0x4c, 0x41));
        p.drawRect(QRectF(82, 46, 6, 32));
        p.setPen(trazo(1.2, QColor(0xc8, 0xa0, 0x30)));
        // Zig-zag line across the top of the side face, each V 8 px wide, from x = 20 to 80.
        for (int x = 20; x < 80; x += 8) {
            p.drawLine(QPointF(x, 52), QPointF(x + 4, 56));
            p.drawLine(QPointF(x + 4, 56), QPointF(x + 8, 52));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf0, 0xc0, 0x3a));
        p.drawEllipse(QPointF(36, 66), 4, 3);
        p.drawEllipse(QPointF(60, 70), 3, 2.5);
        break;
    }
    case E::Pimientos: {
        plato(p);
        const QPointF pos[] = {{36, 64}, {52, 60}, {64, 70}, {44, 74}};
        // Four peppers on the plate, each rotated a further 25°, starting at −40°, with its stem
        // drawn to the left of the body. The white dots added afterwards sit on top of them.
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(pos[i]);
            p.rotate(-40 + i * 25);
            QPainterPath pi;
            pi.moveTo(-14, 0);
            pi.cubicTo(-10, -7, 10, -7, 14, -2);
            pi.cubicTo(8, 6, -8, 6, -14, 0);
            p.setPen(trazo(1.8, QColor(0x1b, 0x5e, 0x20)));
            p.setBrush(QColor(0x43, 0xa0, 0x47));
            p.drawPath(pi);
            p.setPen(trazo(2.5, QColor(0x55, 0x8b, 0x2f)));
            p.drawLine(QPointF(-14, 0), QPointF(-19, -3));
            p.restore();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kBlanco);
        for (const QPointF& c : {QPointF(40, 60), QPointF(56, 66), QPointF(48, 70), QPointF(62, 62)}) p.drawEllipse(c, 1.2, 1.2);
        break;
    }
    case E::Ensaladilla: {
        plato(p);
        QPainterPath monte;
        monte.moveTo(24, 72);
        monte.cubicTo(26, 46, 74, 46, 76, 72);
        monte.closeSubpath();
        p.setPen(trazo(2, QColor(0xc8, 0xb0, 0x60)));
        p.setBrush(QColor(0xf5, 0xe6, 0xa8));
        p.drawPath(monte);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7c, 0xb3, 0x42));
        for (const QPointF& c : {QPointF(40, 62), QPointF(52, 58), QPointF(60, 66), QPointF(46, 68)}) p.drawEllipse(c, 2.5, 2.5);
        p.setBrush(QColor(0xe5, 0x39, 0x35));
        p.drawRect(QRectF(44, 52, 12, 3));
        p.setPen(trazo(3, QColor(0xd8, 0xa8, 0x5a)));
        p.drawLine(QPointF(66, 60), QPointF(84, 40));
        p.drawLine(QPointF(70, 62), QPointF(90, 46));
        break;
    }
    case E::Boquerones: {
        plato(p);
        // Three fish stacked 7 px apart, each tilted 6° more than the last, starting at −8°. The
        // path ends in a forked tail at the right.
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(50, 58 + i * 7);
            p.rotate(-8 + i * 6);
            QPainterPath f;
            f.moveTo(-28, 0);
            f.cubicTo(-18, -6, 18, -6, 26, 0);
            f.lineTo(32, -4);
            f.lineTo(31, 4);
            f.lineTo(26, 1);
            f.cubicTo(18, 5, -18, 5, -28, 0);
            p.setPen(trazo(1.5, QColor(0x90, 0xa4, 0xae)));
            p.setBrush(QColor(0xf5, 0xf5, 0xf0));
            p.drawPath(f);
            p.restore();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x38, 0x8e, 0x3c));
        for (const QPointF& c : {QPointF(38, 60), QPointF(56, 66), QPointF(46, 72), QPointF(62, 58)}) p.drawEllipse(c, 2, 2);
        break;
    }
    case E::Bocadillo: {
        p.save();
        // The whole sandwich is tilted −18° about (50, 56). The tinted filling is drawn first so
        // the top and bottom bread cover its edges.
        p.translate(50, 56);
        p.rotate(-18);
        p.setPen(trazo(2.5, QColor(0x8a, 0x55, 0x1e)));
        p.setBrush(tinteO(tinte, qRgb(0xf2, 0xc9, 0x6b)));
        p.drawRoundedRect(QRectF(-42, -4, 84, 12), 6, 6);
        p.setBrush(QColor(0xd9, 0x9a, 0x4e));
        QPainterPath pan;
        pan.moveTo(-44, -2);
        pan.cubicTo(-44, -22, 44, -22, 44, -2);
        pan.closeSubpath();
        p.drawPath(pan);
        p.drawRoundedRect(QRectF(-44, 6, 88, 12), 6, 6);
        p.setPen(trazo(2, QColor(0xf5, 0xdc, 0xa8)));
        // Scoring marks on the top bread, every 14 px from −28 to 28, in the rotated frame.
        for (int x = -28; x <= 28; x += 14) p.drawLine(QPointF(x - 4, -6), QPointF(x + 4, -14));
        p.restore();
        break;
    }
    case E::Sandwich: {
        // Two triangular halves, the second shifted 28 px right and 6 px down and rotated the
        // other way. Each has two coloured filling strips along its long edge.
        for (int i = 0; i < 2; ++i) {
            p.save();
            p.translate(36 + i * 28, 58 + i * 6);
            p.rotate(i ? 12 : -10);
            QPainterPath t;
            t.moveTo(-24, 20);
            t.lineTo(24, 20);
            t.lineTo(-24, -26);
            t.closeSubpath();
            p.setPen(trazo(2.5, QColor(0xa0, 0x78, 0x40)));
            p.setBrush(QColor(0xff, 0xf3, 0xd6));
            p.drawPath(t);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf4, 0x8f, 0xb1));
            p.drawRect(QRectF(-22, 12, 40, 4));
            p.setBrush(QColor(0xff, 0xd5, 0x4f));
            p.drawRect(QRectF(-22, 6, 34, 4));
            p.restore();
        }
        break;
    }
    case E::Filete: {
        plato(p);
        // The fries are drawn before the steak so the steak overlaps them; the steak body takes
        // the tint.
        palillosPatata(p, QPointF(66, 62), 4);
        QPainterPath f;
        f.moveTo(18, 66);
        f.cubicTo(16, 50, 44, 46, 56, 54);
        f.cubicTo(66, 60, 62, 78, 46, 80);
        f.cubicTo(30, 82, 20, 76, 18, 66);
        p.setPen(trazo(2.5, QColor(0x4e, 0x24, 0x10)));
        p.setBrush(tinteO(tinte, qRgb(0x9c, 0x5a, 0x34)));
        p.drawPath(f);
        p.setPen(trazo(2.5, QColor(0x4e, 0x24, 0x10)));
        // Three diagonal grill marks, 10 px apart, across the steak.
        for (int k = 0; k < 3; ++k) p.drawLine(QPointF(26 + k * 10, 74), QPointF(36 + k * 10, 56));
        break;
    }
    case E::Huevos: {
        plato(p);
        // Six fries on the left, partly covered by the fried egg drawn after them; the red strokes
        // over both are added last.
        palillosPatata(p, QPointF(28, 64), 6);
        p.setPen(trazo(2, QColor(0xbd, 0xbd, 0xbd)));
        p.setBrush(kBlanco);
        QPainterPath clara;
        clara.addEllipse(QRectF(42, 52, 34, 22));
        p.drawPath(clara);
        p.setPen(trazo(1.5, QColor(0xe6, 0x8a, 0x00)));
        p.setBrush(QColor(0xff, 0xb3, 0x00));
        p.drawEllipse(QPointF(58, 62), 7, 6);
        p.setPen(trazo(3.5, QColor(0xc6, 0x28, 0x28)));
        p.drawLine(QPointF(40, 76), QPointF(52, 70));
        p.drawLine(QPointF(62, 78), QPointF(74, 72));
        break;
    }
    case E::Menu: {
        // A taller plate centred higher (cy 60, 64 x 52) leaves room for cutlery on both sides.
        plato(p, 60, 64, 52);
        p.setPen(trazo(1.5, QColor(190, 190, 190)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(32, 42, 36, 36));
        // fork and knife
        p.setPen(trazo(3.5, QColor(0x78, 0x90, 0x9c)));
        p.drawLine(QPointF(10, 40), QPointF(10, 88));
        p.drawLine(QPointF(6, 24), QPointF(6, 38));
        p.drawLine(QPointF(10, 24), QPointF(10, 38));
        p.drawLine(QPointF(14, 24), QPointF(14, 38));
        // The arc joins the fork's three tines at their base: start 180°, span 180°, in sixteenths
        // of a degree.
        p.drawArc(QRectF(6, 30, 8, 12), 180 * 16, 180 * 16);
        p.setBrush(QColor(0xcf, 0xd8, 0xdc));
        QPainterPath cuchillo;
        cuchillo.moveTo(90, 24);
        cuchillo.cubicTo(96, 32, 94, 48, 90, 54);
        cuchillo.lineTo(90, 88);
        p.setPen(trazo(3.5, QColor(0x78, 0x90, 0x9c)));
        p.drawPath(cuchillo);
        break;
    }
    case E::Pan: {
        QPainterPath pan;
        pan.addEllipse(QRectF(12, 34, 76, 44));
        p.setPen(trazo(2.5, QColor(0x8a, 0x55, 0x1e)));
        p.setBrush(QColor(0xd9, 0x9a, 0x4e));
        p.drawPath(pan);
        p.setPen(trazo(3, QColor(0xf5, 0xdc, 0xa8)));
        for (int x = 30; x <= 66; x += 18) p.drawLine(QPointF(x - 6, 66), QPointF(x + 8, 44));
        break;
    }
    case E::Flan: {
        // A flatter plate at y = 76. The caramel path is drawn over the top of the flan with a
        // wavy lower edge, as dripping caramel.
        plato(p, 76, 80, 24);
        QPainterPath f;
        f.moveTo(28, 78);
        f.lineTo(72, 78);
        f.lineTo(64, 38);
        f.quadTo(50, 32, 36, 38);
        f.closeSubpath();
        p.setPen(trazo(2.5, QColor(0xb8, 0x86, 0x0b)));
        p.setBrush(QColor(0xf9, 0xd3, 0x5b));
        p.drawPath(f);
        QPainterPath c;
        c.moveTo(36, 38);
        c.quadTo(50, 30, 64, 38);
        c.lineTo(65, 46);
        c.quadTo(60, 52, 57, 45);
        c.quadTo(50, 50, 44, 46);
        c.quadTo(40, 54, 35, 46);
        c.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8d, 0x4a, 0x12));
        p.drawPath(c);
        break;
    }
    case E::Tarta: {
        plato(p, 78, 84, 22);
        QPainterPath arriba;
        arriba.moveTo(16, 50);
        arriba.lineTo(66, 36);
        arriba.lineTo(86, 46);
        arriba.lineTo(40, 60);
        arriba.closeSubpath();
        QPainterPath frente;
        frente.moveTo(16, 50);
        frente.lineTo(40, 60);
        frente.lineTo(40, 82);
        frente.lineTo(16, 72);
        frente.closeSubpath();
        QPainterPath lado;
        lado.moveTo(40, 60);
        lado.lineTo(86, 46);
        lado.lineTo(86, 68);
        lado.lineTo(40, 82);
        lado.closeSubpath();
        p.setPen(trazo(2.5, QColor(0x8a, 0x5a, 0x2a)));
        p.setBrush(QColor(0xff, 0xf3, 0xd0));
        // Side and front faces are drawn first and the tinted top face last, so the top's outline
        // stays complete where the faces meet.
        p.drawPath(lado);
        p.drawPath(frente);
        p.setBrush(tinteO(tinte, qRgb(0xe0, 0xa0, 0x48)));
        p.drawPath(arriba);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc2, 0x8a, 0x4a));
        p.drawRect(QRectF(17, 67, 22, 5));
        break;
    }
    case E::Cuenco: {
        QPainterPath c;
        c.moveTo(14, 50);
        c.lineTo(86, 50);
        c.cubicTo(86, 74, 70, 88, 50, 88);
        c.cubicTo(30, 88, 14, 74, 14, 50);
        p.setPen(trazo(2.5));
        p.setBrush(QColor(0xe3, 0xf2, 0xfd));
        p.drawPath(c);
        p.setBrush(QColor(0xff, 0xf8, 0xe1));
        p.drawEllipse(QRectF(14, 42, 72, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8d, 0x5a, 0x2b));
        // Five brown flecks on the surface, followed by a spoon stroke and a blue band on the
        // bowl.
        for (const QPointF& k : {QPointF(36, 49), QPointF(46, 47), QPointF(56, 51), QPointF(64, 48), QPointF(50, 52)})
            p.drawEllipse(k, 2, 1.5);
        p.setPen(trazo(4, QColor(0x8d, 0x5a, 0x2b)));
        p.drawLine(QPointF(58, 48), QPointF(80, 24));
        p.setPen(trazo(1.5, QColor(0x1e, 0x88, 0xe5)));
        p.drawLine(QPointF(22, 66), QPointF(78, 66));
        break;
    }
    case E::Helado: {
        QPainterPath cono;
        cono.moveTo(30, 46);
        cono.lineTo(70, 46);
        cono.lineTo(50, 94);
        cono.closeSubpath();
        p.setPen(trazo(2.5, QColor(0x8a, 0x5a, 0x2a)));
        p.setBrush(QColor(0xe0, 0xb0, 0x70));
        p.drawPath(cono);
        p.save();
        p.setClipPath(cono);
        p.setPen(trazo(1.2, QColor(0xa8, 0x78, 0x40)));
        // Cross-hatching in both diagonal directions every 9 px. It is clipped to the cone inside
        // save/restore, so the lines stop at its edges.
        for (int k = -40; k < 60; k += 9) {
            p.drawLine(QPointF(k + 20, 40), QPointF(k + 60, 96));
            p.drawLine(QPointF(k + 60, 40), QPointF(k + 20, 96));
        }
        p.restore();
        p.setPen(trazo(2.5, QColor(0x5d, 0x40, 0x37)));
        p.setBrush(QColor(0x6d, 0x4c, 0x41));
        // Three scoops; the later ones cover the earlier, so the top scoop at (50, 22) is drawn
        // last.
        p.drawEllipse(QPointF(40, 40), 15, 13);
        p.setPen(trazo(2.5, QColor(0xc2, 0x18, 0x5b)));
        p.setBrush(QColor(0xf4, 0x8f, 0xb1));
        p.drawEllipse(QPointF(60, 38), 15, 13);
        p.setPen(trazo(2.5, QColor(0xbd, 0xbd, 0xbd)));
        p.setBrush(QColor(0xff, 0xf8, 0xe1));
        p.drawEllipse(QPointF(50, 22), 14, 12);
        break;
    }
    case E::Fruta: {
        p.setPen(trazo(2.5, QColor(0xe6, 0x51, 0x00)));
        p.setBrush(QColor(0xff, 0x98, 0x00));
        // The orange is drawn first, behind the red fruit on the left, whose stalk and leaf come
        // last.
        p.drawEllipse(QPointF(64, 62), 22, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xff, 0xb7, 0x4d));
        p.drawEllipse(QPointF(58, 54), 6, 5);
        QPainterPath m;
        m.moveTo(36, 40);
        m.cubicTo(14, 26, 6, 60, 18, 76);
        m.cubicTo(26, 90, 36, 84, 38, 82);
        m.cubicTo(40, 84, 50, 90, 58, 76);
        m.cubicTo(70, 60, 60, 26, 36, 40);
        p.setPen(trazo(2.5, QColor(0x8e, 0x00, 0x00)));
        p.setBrush(QColor(0xd3, 0x2f, 0x2f));
        p.drawPath(m);
        p.setPen(trazo(3, QColor(0x5d, 0x40, 0x37)));
        p.drawLine(QPointF(36, 40), QPointF(38, 26));
        p.setPen(trazo(1.5, QColor(0x2e, 0x7d, 0x32)));
        p.setBrush(QColor(0x66, 0xbb, 0x6a));
        p.drawEllipse(QRectF(40, 22, 16, 8));
        break;
    }
    }
}

// Draws text in rect, on at most two lines, shrinking the font until it fits.
void textoAjustado(QPainter& p, const QRectF& r, const QString& texto, qreal pixeles, QColor color) {
    // Shrinks the font in half-pixel steps, from pixeles down to 7, until the wrapped text fits
    // the rectangle and the first word fits the width. If nothing fits, the last size tried stays.
    // Because the size is rounded, pixeles = 12 tries 12, 12, 11, 11, … since qRound(11.5) is 12.
    QFont f = letra(pixeles);
    for (qreal px = pixeles; px >= 7; px -= 0.5) {
        f.setPixelSize(qRound(px));
        const QFontMetricsF m(f);
        // The measuring box is as wide as r and 1000 px tall, so the text wraps freely and the
        // returned height shows how many lines it needed.
        const QRectF necesario =
            m.boundingRect(QRectF(0, 0, r.width(), 1000), Qt::AlignHCenter | Qt::TextWordWrap, texto);
        // Only the text up to the first space is measured alone, because word wrapping cannot
        // break a single word and an over-wide first word would spill out even when the total
        // height fits.
        const bool unaPalabraCabe = m.horizontalAdvance(texto.section(QLatin1Char(' '), 0, 0)) <= r.width();
        if (necesario.height() <= r.height() && necesario.width() <= r.width() && unaPalabraCabe) break;
    }
    p.setFont(f);
    p.setPen(color);
    // The text is drawn centred in both directions with wrapping, in the font left by the loop.
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, texto);
}

QPainterPath etiquetaPrecio(const QRectF& r) {
    // a tag pointing left, with a hole
    QPainterPath t;
    // The point of the tag takes 38% of its height; for the 38 px tall rate glyph that is about
    // 14.4 px.
    const qreal punta = r.height() * 0.38;
    t.moveTo(r.left(), r.center().y());
    t.lineTo(r.left() + punta, r.top());
    t.lineTo(r.right() - 4, r.top());
    t.quadTo(r.right(), r.top(), r.right(), r.top() + 4);
    t.lineTo(r.right(), r.bottom() - 4);
    t.quadTo(r.right(), r.bottom(), r.right() - 4, r.bottom());
    t.lineTo(r.left() + punta, r.bottom());
    t.closeSubpath();
    QPainterPath agujero;
    // The hole sits at 72% of the point's depth on the centre line; for the rate glyph that is x ≈
    // 2 + 10.4 = 12.4, with radius 2.6.
    agujero.addEllipse(QPointF(r.left() + punta * 0.72, r.center().y()), 2.6, 2.6);
    // The hole is subtracted from the outline, not painted over, so the background shows through
    // it when the path is filled.
    return t.subtracted(agujero);
}

}  // namespace

// Product tile, 96 x 80: a rounded card with a vertical gradient of `color`, a light disc, the
// emblem, and the name in white at the foot.
QImage tesela(const QString& nombre, QRgb color, Emblema emblema, QRgb tinte) {
    QImage img = lienzo(96, 80, kBlanco);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base(color);
    QLinearGradient g(0, 0, 0, 80);
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base.darker(110));
    p.setPen(QPen(base.darker(140), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 94, 78), 11, 11);
    // a light disc behind the emblem, for contrast on every colour
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    // The disc centre (48, 29) is the centre of the emblem box after the transform below, so the
    // emblem sits in the middle of the disc whatever the card colour.
    p.drawEllipse(QPointF(48, 29), 27, 27);
    p.save();
    // Translate (23, 4) and scale 0.5 map the 100 x 100 emblem box onto x 23 to 73 and y 4 to 54,
    // a 50 px square centred at (48, 29).
    p.translate(23, 4);
    p.scale(0.5, 0.5);
    pintarEmblema(p, emblema, tinte);
    p.restore();
    // The name gets an 88 x 22 strip below the emblem, from 12 px downward; long names wrap onto
    // two lines or shrink.
    textoAjustado(p, QRectF(4, 56, 88, 22), nombre, 12, kBlanco);
    return img;
}

// Placeholder tile of the same 96 x 80 size as tesela, with a dashed grey card, a framed landscape
// crossed in red, and a fixed caption.
QImage sinImagen() {
    QImage img = lienzo(96, 80, kBlanco);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x9e, 0x9e, 0x9e), 1.5, Qt::DashLine));
    p.setBrush(QColor(0xee, 0xee, 0xee));
    p.drawRoundedRect(QRectF(1, 1, 94, 78), 11, 11);
    // a framed landscape, crossed out
    p.setPen(trazo(2, QColor(0x75, 0x75, 0x75)));
    p.setBrush(kBlanco);
    p.drawRect(QRectF(30, 12, 36, 30));
    QPainterPath monte;
    monte.moveTo(31, 41);
    monte.lineTo(42, 26);
    monte.lineTo(50, 34);
    monte.lineTo(56, 28);
    monte.lineTo(65, 41);
    monte.closeSubpath();
    p.setBrush(QColor(0xbd, 0xbd, 0xbd));
    p.drawPath(monte);
    p.drawEllipse(QPointF(58, 19), 3, 3);
    p.setPen(trazo(3, QColor(0xc6, 0x28, 0x28)));
    p.drawLine(QPointF(26, 46), QPointF(70, 8));
    textoAjustado(p, QRectF(4, 52, 88, 24), QStringLiteral("Sin imagen"), 12, QColor(0x61, 0x61, 0x61));
    return img;
}

// Table picture, 90 x 90. An occupied table switches the wood to reds and adds plates. tipo picks
// the layout: a counter with stools, or a table whose chair count comes from the first number in
// tipo.
QImage mesa(const QString& tipo, bool ocupada) {
    QImage img = lienzo(90, 90, kBlanco);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tablero = ocupada ? QColor(0xf4, 0x51, 0x1e) : QColor(0xd7, 0xa8, 0x6e);
    const QColor borde = ocupada ? QColor(0xb7, 0x1c, 0x1c) : QColor(0x8d, 0x5a, 0x2b);
    const QColor silla = ocupada ? QColor(0xc6, 0x28, 0x28) : QColor(0x6d, 0x4c, 0x41);
    // The lambdas capture the painter and the colours by reference; chairs are drawn before the
    // table top so the top covers their inner edges.
    auto pintarSilla = [&](QRectF r) {
        p.setPen(QPen(silla.darker(130), 1.5));
        p.setBrush(silla);
        p.drawRoundedRect(r, 4, 4);
    };
    // Plates appear only when the table is occupied; a free table gets the bare top.
    auto platos = [&](const std::vector<QPointF>& sitios) {
        if (!ocupada) return;
        for (const QPointF& c : sitios) {
            p.setPen(QPen(QColor(0x9e, 0x9e, 0x9e), 1));
            p.setBrush(kBlanco);
            p.drawEllipse(c, 6, 6);
            p.setPen(QPen(QColor(0xbd, 0xbd, 0xbd), 1));
            p.drawEllipse(c, 3.5, 3.5);
        }
    };

    // Any tipo starting with "Barra", in any letter case (for example "barra alta"), gets the
    // counter layout and returns early, ignoring any number in it.
    if (tipo.startsWith(QLatin1String("Barra"), Qt::CaseInsensitive)) {
        // the counter along the top, three stools below
        p.setPen(QPen(borde, 2));
        p.setBrush(tablero);
        p.drawRoundedRect(QRectF(4, 8, 82, 28), 6, 6);
        p.setPen(QPen(borde.darker(120), 1));
        p.drawLine(QPointF(8, 30), QPointF(82, 30));
        for (int i = 0; i < 3; ++i) {
            const QPointF c(18 + i * 27, 60);
            p.setPen(QPen(silla.darker(130), 1.5));
            p.setBrush(silla);
            p.drawEllipse(c, 10, 10);
            p.setBrush(silla.lighter(140));
            p.drawEllipse(c, 5, 5);
        }
        if (ocupada) {
            for (int i = 0; i < 3; ++i) {
                p.setPen(QPen(QColor(0x9e, 0x9e, 0x9e), 1));
                p.setBrush(QColor(0xff, 0xe0, 0x82));
                p.drawEllipse(QPointF(18 + i * 27, 22), 5, 5);
            }
        }
        return img;
    }

    // Static so the pattern is compiled once; it captures the first run of digits anywhere in
    // tipo.
    static const QRegularExpression cifras(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch m = cifras.match(tipo);
    // The count is kept between 1 and 8, and defaults to 4 with no digits. For example, "Mesa 2"
    // gives 2, "Mesa 12" gives 8 and "Mesa" gives 4.
    const int sillas = m.hasMatch() ? qBound(1, m.captured(1).toInt(), 8) : 4;

    // Up to four seats: a square table with chairs top and bottom, plus side chairs for 3 or 4. So
    // 1 and 2 draw the same two-chair picture, and 3 and 4 the same four-chair one.
    if (sillas <= 4) {
        const QRectF t(22, 22, 46, 46);
        pintarSilla(QRectF(30, 4, 30, 14));   // top
        pintarSilla(QRectF(30, 72, 30, 14));  // bottom
        if (sillas > 2) {
            pintarSilla(QRectF(4, 30, 14, 30));
            pintarSilla(QRectF(72, 30, 14, 30));
        }
        p.setPen(QPen(borde, 2));
        p.setBrush(tablero);
        p.drawRoundedRect(t, 5, 5);
        if (sillas > 2)
            platos({{45, 30}, {45, 60}, {30, 45}, {60, 45}});
        else
            platos({{45, 30}, {45, 60}});
        return img;
    }
    // a long table: two chairs on each side and one at each end
    const QRectF t(16, 24, 58, 42);
    for (qreal x : {20.0, 52.0}) {
        pintarSilla(QRectF(x, 6, 18, 14));
        pintarSilla(QRectF(x, 70, 18, 14));
    }
    pintarSilla(QRectF(2, 34, 12, 22));
    pintarSilla(QRectF(76, 34, 12, 22));
    p.setPen(QPen(borde, 2));
    p.setBrush(tablero);
    p.drawRoundedRect(t, 5, 5);
    platos({{29, 32}, {61, 32}, {29, 58}, {61, 58}, {22, 45}, {68, 45}});
    return img;
}

// Rate glyph, 48 x 48: a left-pointing price tag in `color` with a gradient and the rate number in
// white.
QImage glifoTarifa(int numero, QRgb color) {
    QImage img = lienzo(48, 48, kBlanco);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c(color);
    p.setPen(QPen(c.darker(150), 2));
    QLinearGradient g(0, 4, 0, 44);
    g.setColorAt(0, c.lighter(125));
    g.setColorAt(1, c);
    p.setBrush(g);
    p.drawPath(etiquetaPrecio(QRectF(2, 5, 44, 38)));
    p.setFont(letra(27));
    p.setPen(kBlanco);
    // The text box starts at x = 14, right of the tag's point and hole (about 12.4), so a one- or
    // two-digit number stays on the flat part of the tag.
    p.drawText(QRectF(14, 5, 32, 38), Qt::AlignCenter, QString::number(numero));
    return img;
}

QImage iconoTicket(bool amarillo, bool mio) {
    // The ground is painted cream rather than white so the icon blends into the tiles it is drawn
    // on.
    QImage img = lienzo(25, 25, QColor(255, 251, 240));  // the cream of the pending tiles
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath papel;
    papel.moveTo(4, 1.5);
    papel.lineTo(19, 1.5);
    papel.lineTo(19, 21);
    // Saw-tooth bottom edge: five teeth 3 px wide, going from x = 19 back to x = 4, dipping to y =
    // 23.5 between the points at y = 21. closeSubpath then returns to the top-left corner.
    for (int i = 0; i < 5; ++i) {
        papel.lineTo(19 - i * 3 - 1.5, 23.5);
        papel.lineTo(19 - (i + 1) * 3, 21);
    }
    papel.closeSubpath();
    p.setPen(QPen(QColor(0x61, 0x61, 0x61), 1));
    p.setBrush(amarillo ? QColor(0xff, 0xeb, 0x3b) : kBlanco);
    p.drawPath(papel);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1.2));
    // Four printed lines at y = 6, 9, 12 and 15.
    for (int y = 6; y <= 16; y += 3) p.drawLine(QPointF(7, y), QPointF(16, y));
    // The badge covers the lower right of the ticket, drawn after the paper and its lines.
    if (mio) {
        // a small blue badge with a person: the logged-in waiter's ticket
        p.setPen(QPen(kBlanco, 1));
        p.setBrush(QColor(0x15, 0x65, 0xc0));
        p.drawEllipse(QPointF(19, 18), 5.5, 5.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlanco);
        p.drawEllipse(QPointF(19, 16.2), 1.6, 1.6);
        p.drawPie(QRectF(16, 18, 6, 5), 0, 180 * 16);
    }
    return img;
}

// Portrait, 105 x 105, on the user's background colour. The drawing order is back to front: long
// hair, shoulders, collar, neck and head, top hair, face, then the initials badge.
QImage fotoUsuario(const Usuario& u) {
    QImage img = lienzo(105, 105, QColor(u.fondo));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor piel(u.piel), pelo(u.pelo), ropa(u.ropa);
    const QPen linea(piel.darker(150), 1.5);

    // Long hair is a rounded block drawn first, so the body and head cover it and only the parts
    // around the head and shoulders stay visible.
    if (u.pelolargo) {  // hair falling behind the shoulders
        p.setPen(Qt::NoPen);
        p.setBrush(pelo);
        p.drawRoundedRect(QRectF(26, 24, 53, 58), 20, 20);
    }
    // shoulders and clothes
    QPainterPath cuerpo;
    // Shoulders: two curves from the bottom corners meeting at (52.5, 74), the horizontal centre
    // of the image.
    cuerpo.moveTo(8, 105);
    cuerpo.cubicTo(10, 80, 30, 74, 52.5, 74);
    cuerpo.cubicTo(75, 74, 95, 80, 97, 105);
    cuerpo.closeSubpath();
    p.setPen(QPen(ropa.darker(140), 1.5));
    p.setBrush(ropa);
    p.drawPath(cuerpo);
    // white shirt collar
    QPainterPath cuello;
    cuello.moveTo(40, 75);
    cuello.lineTo(52.5, 92);
    cuello.lineTo(65, 75);
    cuello.closeSubpath();
    p.setPen(QPen(QColor(0xbd, 0xbd, 0xbd), 1));
    p.setBrush(kBlanco);
    p.drawPath(cuello);
    // neck and head
    p.setPen(linea);
    p.setBrush(piel);
    p.drawRect(QRectF(45, 60, 15, 16));
    p.drawEllipse(QRectF(31, 18, 43, 50));
    p.drawEllipse(QRectF(27, 38, 8, 12));   // ears
    p.drawEllipse(QRectF(70, 38, 8, 12));
    // hair on top
    QPainterPath cabello;
    cabello.moveTo(30, 42);
    cabello.cubicTo(26, 12, 80, 8, 75, 42);
    cabello.cubicTo(70, 28, 52, 24, 40, 30);
    cabello.cubicTo(36, 32, 33, 36, 30, 42);
    p.setPen(QPen(pelo.darker(130), 1));
    p.setBrush(pelo);
    p.drawPath(cabello);
    // eyes, eyebrows and smile
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3e, 0x27, 0x23));
    p.drawEllipse(QPointF(44, 44), 2.6, 3);
    p.drawEllipse(QPointF(61, 44), 2.6, 3);
    p.setPen(QPen(pelo.darker(120), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 38), QPointF(47, 37));
    p.drawLine(QPointF(58, 37), QPointF(65, 38));
    p.setPen(QPen(QColor(0x8d, 0x3b, 0x2b), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The smile is an arc starting at 200° with a 140° span (sixteenths of a degree), which is the
    // lower part of the ellipse.
    p.drawArc(QRectF(44, 47, 17, 11), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x8a, 0x80, 90));
    p.drawEllipse(QPointF(39, 52), 4, 3);
    p.drawEllipse(QPointF(66, 52), 4, 3);
    // the name badge with the initials
    QString iniciales;
    // u.nombre is read as UTF-8 and split on spaces, skipping empty parts, so repeated spaces do
    // not yield empty words.
    const QStringList palabras = QString::fromUtf8(u.nombre).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // At most two initials, from the first two words, upper-cased. "ana maría lópez" gives "AM", a
    // one-word name gives one letter and an empty name leaves the badge blank.
    for (int i = 0; i < palabras.size() && iniciales.size() < 2; ++i) iniciales += palabras[i].left(1).toUpper();
    const QRectF placa(64, 84, 32, 16);
    p.setPen(QPen(QColor(0x75, 0x75, 0x75), 1));
    p.setBrush(QColor(0xff, 0xf8, 0xe1));
    p.drawRoundedRect(placa, 3, 3);
    p.setFont(letra(11));
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.drawText(placa, Qt::AlignCenter, iniciales);
    return img;
}

// Back-office background, 1024 x 768: a pale vertical gradient with the logo faintly in the
// middle.
QImage fondoAdministracion() {
    QImage img = lienzo(1024, 768, kBlanco);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cielo(0, 0, 0, 768);
    cielo.setColorAt(0, QColor(0xe3, 0xee, 0xf7));
    cielo.setColorAt(1, QColor(0xc5, 0xd6, 0xe6));
    p.fillRect(img.rect(), cielo);
    // the establishment's logo, large and faint, in the middle; its white ground
    // multiplied away
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setOpacity(0.35);
    const QImage logo = logotipo(false);
    // The 300 x 120 logo is doubled to 600 x 240 and centred: (1024 − 600) / 2 = 212 and (768 −
    // 240) / 2 = 264.
    p.drawImage(QRectF(212, 264, 600, 240), logo);
    p.setOpacity(1);
    return img;
}

// Logo, 300 x 120. A ring with three trees is drawn on the left and the name with a subtitle on
// the right. paraImprimir turns every colour black and the ring's fill white, for single-colour
// printing.
QImage logotipo(bool paraImprimir) {
    const QColor fondo = kBlanco;
    const QColor verde = paraImprimir ? QColor(0, 0, 0) : QColor(0x2e, 0x7d, 0x32);
    const QColor tronco = paraImprimir ? QColor(0, 0, 0) : QColor(0x6d, 0x4c, 0x41);
    const QColor texto = paraImprimir ? QColor(0, 0, 0) : QColor(0x33, 0x2a, 0x22);
    QImage img = lienzo(300, 120, fondo);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // a ring with three poplars
    p.setPen(QPen(verde, 4));
    p.setBrush(paraImprimir ? fondo : QColor(0xe8, 0xf5, 0xe9));
    p.drawEllipse(QPointF(60, 60), 50, 50);
    const struct {
        qreal x, alto;
    } alamos[] = {{42, 52}, {60, 64}, {78, 52}};
    for (const auto& a : alamos) {
        p.setPen(Qt::NoPen);
        p.setBrush(tronco);
        p.drawRect(QRectF(a.x - 2, 84 - 12, 4, 14));
        p.setBrush(verde);
        p.drawEllipse(QRectF(a.x - 9, 84 - a.alto, 18, a.alto - 8));
    }
    p.setPen(QPen(tronco, 3));
    p.drawLine(QPointF(24, 86), QPointF(96, 86));
    const QString nombre = QStringLiteral("La Alameda");
    QFont serif = letra(34, true, QStringLiteral("DejaVu Serif"));
    // The name's font shrinks one pixel at a time from 34 until its width is at most 174 px,
    // inside the 180 px text box, or the size reaches 10.
    while (serif.pixelSize() > 10 && QFontMetricsF(serif).horizontalAdvance(nombre) > 174)
        serif.setPixelSize(serif.pixelSize() - 1);
    p.setFont(serif);
    p.setPen(texto);
    p.drawText(QRectF(118, 18, 180, 48), Qt::AlignLeft | Qt::AlignVCenter, nombre);
    p.setPen(QPen(verde, 2));
    p.drawLine(QPointF(120, 70), QPointF(292, 70));
    QFont f = letra(12, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(f);
    p.setPen(paraImprimir ? texto : verde);
    p.drawText(QRectF(118, 74, 180, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("BAR · RESTAURANTE"));
    return img;
}

// Room picture, 240 x 160, seen from above. A terrace gets stone tiles, a hedge and parasols;
// otherwise a wooden floor, a bar and tables with chairs. The name goes on a translucent band at
// the foot in both cases.
QImage imagenSala(const QString& nombre, bool terraza) {
    QImage img = lienzo(240, 160, kBlanco);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (terraza) {
        // stone floor, a hedge and parasols over tables
        p.fillRect(QRectF(0, 0, 240, 160), QColor(0xe0, 0xd6, 0xc4));
        p.setPen(QPen(QColor(0xc8, 0xbc, 0xa8), 1));
        for (int x = 0; x <= 240; x += 24) p.drawLine(x, 0, x, 160);
        for (int y = 0; y <= 160; y += 24) p.drawLine(0, y, 240, y);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x43, 0xa0, 0x47));
        for (int x = 6; x < 240; x += 16) p.drawEllipse(QPointF(x, 10), 10, 9);
        const QPointF sitios[] = {{50, 62}, {120, 62}, {190, 62}, {85, 112}, {155, 112}};
        for (const QPointF& c : sitios) {
            p.setBrush(QColor(0x8d, 0x6e, 0x63));
            for (int k = 0; k < 4; ++k) {
                // Four chairs per terrace table on the diagonals (45°, 135°, 225° and 315°), 22 px
                // from the centre, so the parasol of radius 19 covers their inner edge.
                const qreal a = k * M_PI / 2 + M_PI / 4;
                p.drawEllipse(c + QPointF(std::cos(a) * 22, std::sin(a) * 22), 5, 5);
            }
            // the parasol from above, in two alternating colours
            for (int k = 0; k < 8; ++k) {
                p.setBrush(k % 2 ? QColor(0xff, 0xf8, 0xe1) : QColor(0xe5, 0x39, 0x35));
                // The parasol is eight 45° slices in alternating red and cream (angles in
                // sixteenths of a degree), with a dark pole dot added in the middle.
                p.drawPie(QRectF(c.x() - 19, c.y() - 19, 38, 38), k * 45 * 16, 45 * 16);
            }
            p.setBrush(QColor(0x5d, 0x40, 0x37));
            p.drawEllipse(c, 2.5, 2.5);
        }
    } else {
        // wooden floor, the bar along the top and tables with chairs
        p.fillRect(QRectF(0, 0, 240, 160), QColor(0xd7, 0xb8, 0x8c));
        p.setPen(QPen(QColor(0xc0, 0x9c, 0x6c), 1));
        for (int y = 0; y <= 160; y += 12) p.drawLine(0, y, 240, y);
        p.setPen(QPen(QColor(0x4e, 0x34, 0x2e), 2));
        p.setBrush(QColor(0x79, 0x55, 0x48));
        p.drawRoundedRect(QRectF(16, 8, 208, 22), 5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4e, 0x34, 0x2e));
        for (int x = 36; x < 220; x += 30) p.drawEllipse(QPointF(x, 40), 6, 6);
        const QPointF sitios[] = {{48, 72}, {120, 72}, {192, 72}, {48, 112}, {120, 112}, {192, 112}};
        for (const QPointF& c : sitios) {
            p.setBrush(QColor(0x5d, 0x40, 0x37));
            // Four chairs around each indoor table: above, below, left and right. They are drawn
            // before the white table square, which covers their inner ends.
            p.drawRoundedRect(QRectF(c.x() - 7, c.y() - 19, 14, 6), 2, 2);
            p.drawRoundedRect(QRectF(c.x() - 7, c.y() + 13, 14, 6), 2, 2);
            p.drawRoundedRect(QRectF(c.x() - 21, c.y() - 7, 6, 14), 2, 2);
            p.drawRoundedRect(QRectF(c.x() + 15, c.y() - 7, 6, 14), 2, 2);
            p.setBrush(kBlanco);
            p.setPen(QPen(QColor(0x9e, 0x9e, 0x9e), 1));
            p.drawRect(QRectF(c.x() - 12, c.y() - 12, 24, 24));
            p.setPen(Qt::NoPen);
        }
    }
    // the room's name on a band at the foot
    p.setPen(Qt::NoPen);
    // A black band with alpha 140 over the bottom 24 px keeps the white name readable on either
    // floor.
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawRect(QRectF(0, 136, 240, 24));
    p.setFont(letra(16));
    p.setPen(kBlanco);
    p.drawText(QRectF(0, 136, 240, 24), Qt::AlignCenter, nombre);
    return img;
}

QImage iconoCobro(IconoCobro icono) {
    // The ground matches a button face so the icon blends into the button it is drawn on.
    QImage img = lienzo(48, 48, QColor(0xf0, 0xf0, 0xf0));  // the colour of a button face
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Gold coin of radius r with a euro sign; the sign's font is 1.3 times the radius, so the 9 px
    // coin uses 11.7 px, rounded by letra.
    auto moneda = [&](QPointF c, qreal r) {
        p.setPen(QPen(QColor(0xb2, 0x8a, 0x00), 1.5));
        p.setBrush(QColor(0xff, 0xd5, 0x4f));
        p.drawEllipse(c, r, r);
        p.setFont(letra(r * 1.3));
        p.setPen(QColor(0x8a, 0x6a, 0x00));
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("€"));
    };
    switch (icono) {
    case IconoCobro::Efectivo: {
        // Two stacked banknotes, the second offset 3 px right and 5 px down. The note's printed
        // circle and the coin are drawn over them.
        for (int i = 0; i < 2; ++i) {
            p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1.5));
            p.setBrush(i ? QColor(0xa5, 0xd6, 0xa7) : QColor(0x81, 0xc7, 0x84));
            p.drawRoundedRect(QRectF(3 + i * 3, 8 + i * 5, 36, 22), 2, 2);
        }
        p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(24, 24), 6, 6);
        p.setFont(letra(9));
        p.drawText(QRectF(18, 18, 12, 12), Qt::AlignCenter, QStringLiteral("€"));
        moneda(QPointF(36, 36), 9);
        break;
    }
    case IconoCobro::Tarjeta: {
        p.setPen(QPen(QColor(0x0d, 0x47, 0xa1), 1.5));
        QLinearGradient g(0, 10, 0, 40);
        g.setColorAt(0, QColor(0x42, 0xa5, 0xf5));
        g.setColorAt(1, QColor(0x15, 0x65, 0xc0));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(3, 10, 42, 28), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0d, 0x2a, 0x5a));
        // The magnetic stripe is 0.8 px narrower on each side than the card, so it stays inside
        // the card's outline.
        p.drawRect(QRectF(3.8, 15, 40.4, 5));
        p.setBrush(QColor(0xff, 0xd5, 0x4f));
        p.drawRoundedRect(QRectF(8, 23, 9, 7), 1.5, 1.5);
        p.setBrush(QColor(255, 255, 255, 200));
        for (int i = 0; i < 4; ++i) p.drawRect(QRectF(20 + i * 6, 32, 4, 2));
        break;
    }
    case IconoCobro::Vale: {
        QPainterPath v;
        v.addRoundedRect(QRectF(3, 12, 42, 24), 3, 3);
        QPainterPath muescas;
        muescas.addEllipse(QPointF(3, 24), 4, 4);
        muescas.addEllipse(QPointF(45, 24), 4, 4);
        p.setPen(QPen(QColor(0xe6, 0x51, 0x00), 1.5));
        p.setBrush(QColor(0xff, 0xb7, 0x4d));
        // The voucher's side notches are circles subtracted from the rounded rectangle, so they
        // show the ground through them.
        p.drawPath(v.subtracted(muescas));
        p.setPen(QPen(QColor(0xe6, 0x51, 0x00), 1, Qt::DashLine));
        p.drawLine(QPointF(37, 14), QPointF(37, 34));
        p.setFont(letra(9));
        p.setPen(QColor(0x7a, 0x2e, 0x00));
        p.drawText(QRectF(5, 12, 31, 24), Qt::AlignCenter, QStringLiteral("VALE"));
        break;
    }
    case IconoCobro::Rapido: {
        // Large coin with a lightning bolt drawn over its upper right.
        moneda(QPointF(20, 26), 15);
        QPainterPath rayo;
        rayo.moveTo(38, 4);
        rayo.lineTo(29, 24);
        rayo.lineTo(36, 24);
        rayo.lineTo(31, 44);
        rayo.lineTo(45, 19);
        rayo.lineTo(38, 19);
        rayo.lineTo(43, 4);
        rayo.closeSubpath();
        p.setPen(QPen(QColor(0xbf, 0x36, 0x0c), 1.2));
        p.setBrush(QColor(0xff, 0x70, 0x43));
        p.drawPath(rayo);
        break;
    }
    }
    return img;
}

// Encodes the image as a BMP in memory. It is converted to 24-bit RGB first, so the file never
// carries an alpha channel. Throws std::runtime_error if encoding fails.
QByteArray bmp(const QImage& imagen) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!imagen.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw std::runtime_error("No se ha podido convertir una imagen a BMP.");
    return bytes;
}

// Saves the image as a 24-bit BMP named nombre inside carpeta, creating any folders it needs. A
// relative carpeta is resolved from the current directory. Throws std::runtime_error if a folder
// cannot be created or the file cannot be written.
void guardarBmp(const QImage& imagen, const QString& carpeta, const QString& nombre) {
    // Backslashes in the name are turned into slashes, so a name like "productos\cafe.bmp" lands
    // in a subfolder on every platform.
    const QString ruta = QDir(carpeta).filePath(QString(nombre).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QString dir = QFileInfo(ruta).absolutePath();
    // mkpath creates the whole folder chain and succeeds when it already exists, so saving many
    // pictures into one folder does not fail after the first.
    if (!QDir().mkpath(dir))
        throw std::runtime_error(QStringLiteral("No se puede crear la carpeta %1.").arg(dir).toStdString());
    // The same 24-bit conversion as in bmp; the format is given explicitly rather than taken from
    // the file's suffix.
    if (!imagen.convertToFormat(QImage::Format_RGB888).save(ruta, "BMP"))
        throw std::runtime_error(QStringLiteral("No se puede escribir la imagen %1.").arg(ruta).toStdString());
}

}  // namespace bd::demo
