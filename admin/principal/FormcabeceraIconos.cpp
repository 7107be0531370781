/*
 * Draws the toolbar pictures of the maintenance windows with QPainter and keeps each finished
 * QIcon for reuse. IconoCabecera is the only entry point: on a first request for a value it paints
 * onto a transparent 32 by 32 pixmap through dibujar, which switches on the Icono value and
 * combines small helpers for a ruled sheet, a shaded round badge, a magnifier and a printer. All
 * coordinates are in that 32 by 32 space, and the 16-pixel size is the same picture scaled down.
 * The cache is a function-local static, so each value is drawn at most once per run.
 */
#include "admin/principal/FormcabeceraIconos.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kTinta(0x33, 0x3b, 0x45);
const QColor kVerde(0x2e, 0x9b, 0x4a);
const QColor kRojo(0xc8, 0x3a, 0x32);
const QColor kAzul(0x2f, 0x6d, 0xb5);
const QColor kPapel(0xfb, 0xfb, 0xf8);

// Every pen here has round caps and joins, so short thick strokes such as the tick, the cross and
// the arrow heads end rounded instead of square.
QPen trazo(const QColor& c, qreal ancho) { return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A page whose top right corner is cut by 6 pixels, with rules every 4 pixels from 8 below the top
// to 3 above the bottom. For QRectF(5, 3, 18, 24) the rules fall at y 11, 15, 19 and 23, and 27 is
// skipped because the limit is 27 - 3 = 24. It leaves the rule pen and the paper brush set, so any
// caller that draws afterwards sets its own.
void hoja(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(trazo(QColor(0x8a, 0x93, 0x9e), 1.2));
    p.setBrush(kPapel);
    p.drawPath(path);
    p.setPen(trazo(QColor(0xc3, 0xc9, 0xd0), 1.2));
    for (qreal y = r.top() + 8; y < r.bottom() - 3; y += 4) p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 5, y));
}

// The gradient's centre sits a third of the radius up and to the left, lighter there and reaching
// the plain colour 1.6 radii away, so the circle looks lit from the top left.
void insignia(QPainter& p, const QPointF& centro, qreal radio, const QColor& color) {
    QRadialGradient g(centro - QPointF(radio / 3, radio / 3), radio * 1.6);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color);
    p.setPen(trazo(color.darker(130), 1));
    p.setBrush(g);
    p.drawEllipse(centro, radio, radio);
}

// The handle is drawn first so the lens, filled almost opaque, covers its inner end. The handle
// starts 0.7 radii out on each axis, which is about one radius along the diagonal, so it begins at
// the rim. With c (19, 17) and r 6 it runs from (23.2, 21.2) to (29.2, 27.2).
void lupa(QPainter& p, const QPointF& c, qreal r) {
    p.setPen(trazo(QColor(0x55, 0x5d, 0x66), 3.2));
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.7, r * 1.7));
    p.setPen(trazo(QColor(0x55, 0x5d, 0x66), 2));
    p.setBrush(QColor(0xd8, 0xea, 0xfa, 220));
    p.drawEllipse(c, r, r);
}

// A printer seen from the front, with a sheet coming out of it.
void impresora(QPainter& p) {
    // The sheet is drawn first so that the body, which starts at y 11, hides its lower part and
    // only its top shows above the printer.
    hoja(p, QRectF(9, 2, 14, 12));
    p.setPen(trazo(QColor(0x4a, 0x52, 0x5c), 1.2));
    QLinearGradient cuerpo(0, 11, 0, 25);
    cuerpo.setColorAt(0, QColor(0xb9, 0xc1, 0xca));
    cuerpo.setColorAt(1, QColor(0x7d, 0x87, 0x93));
    p.setBrush(cuerpo);
    p.drawRoundedRect(QRectF(3, 11, 26, 13), 2.5, 2.5);
    p.setBrush(kPapel);
    // The output paper is drawn after the body so it covers the body's lower edge and hangs below
    // it to y 29.
    p.drawRect(QRectF(8, 20, 16, 9));
    p.setPen(trazo(QColor(0xc3, 0xc9, 0xd0), 1));
    p.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(kVerde);
    // The pen is removed so the small green dot is drawn without an outline.
    p.drawEllipse(QPointF(25, 15), 1.3, 1.3);
}

// Each case sets the pen and brush it needs, because the helpers leave theirs behind. Rotations
// and translations are always enclosed in save and restore so they do not carry over to the next
// shape.
void dibujar(QPainter& p, Icono icono) {
    switch (icono) {
    case Icono::Salir: {
        p.setPen(trazo(QColor(0x6b, 0x4a, 0x2b), 1.5));
        p.setBrush(QColor(0xa8, 0x74, 0x44));
        p.drawRect(QRectF(5, 4, 14, 24));
        p.setBrush(QColor(0xe9, 0xc8, 0x6a));
        p.drawEllipse(QPointF(16, 17), 1.4, 1.4);
        p.setPen(trazo(kRojo, 3.2));
        // The shaft starts at the knob and passes the door's right edge at 19. The two heads meet
        // its tip at (28, 16).
        p.drawLine(QPointF(17, 16), QPointF(28, 16));
        p.drawLine(QPointF(23, 11), QPointF(28, 16));
        p.drawLine(QPointF(23, 21), QPointF(28, 16));
        break;
    }
    case Icono::Nuevo:
    case Icono::Borrar: {
        // A page with a badge: a plus to add, a cross to delete.
        const bool nuevo = icono == Icono::Nuevo;
        hoja(p, QRectF(5, 3, 18, 24));
        // The badge is centred on the page's lower right corner at (23, 23) with radius 7, so it
        // overlaps the page.
        insignia(p, QPointF(23, 23), 7, nuevo ? kVerde : kRojo);
        p.setPen(trazo(Qt::white, 2.4));
        // The same two strokes around the badge centre form a plus. Turned 45 degrees they form a
        // cross, so only the rotation tells Nuevo from Borrar.
        p.save();
        p.translate(23, 23);
        if (!nuevo) p.rotate(45);
        p.drawLine(QPointF(0, -4), QPointF(0, 4));
        p.drawLine(QPointF(-4, 0), QPointF(4, 0));
        p.restore();
        break;
    }
    case Icono::Editar: {
        hoja(p, QRectF(4, 3, 18, 24));
        p.save();
        // In this moved and turned frame the pencil is laid out along the vertical axis: the body
        // runs from -12 to 5, the eraser band from -14 to -11 and overlaps the body by one pixel,
        // and the tip runs from 5 to 10. After the turn it lies diagonally across the page.
        p.translate(21, 17);
        p.rotate(45);
        p.setPen(trazo(QColor(0x7a, 0x5a, 0x10), 1));
        p.setBrush(QColor(0xf2, 0xb8, 0x2e));
        p.drawRect(QRectF(-2.5, -12, 5, 17));
        p.setBrush(QColor(0xe8, 0x9a, 0xa0));
        p.drawRect(QRectF(-2.5, -14, 5, 3));
        QPainterPath punta;
        punta.moveTo(-2.5, 5);
        punta.lineTo(2.5, 5);
        punta.lineTo(0, 10);
        punta.closeSubpath();
        p.setBrush(QColor(0xf0, 0xdc, 0xb8));
        p.drawPath(punta);
        p.restore();
        break;
    }
    case Icono::Aceptar:
        insignia(p, QPointF(16, 16), 12, kVerde);
        p.setPen(trazo(Qt::white, 3.4));
        // The tick is one polyline, so its bend gets the round join.
        p.drawPolyline(QPolygonF({QPointF(10, 16.5), QPointF(14.5, 21), QPointF(22.5, 11.5)}));
        break;
    case Icono::Cancelar:
        insignia(p, QPointF(16, 16), 12, kRojo);
        p.setPen(trazo(Qt::white, 3.4));
        p.drawLine(QPointF(11.5, 11.5), QPointF(20.5, 20.5));
        p.drawLine(QPointF(20.5, 11.5), QPointF(11.5, 20.5));
        break;
    case Icono::Refrescar: {
        p.setPen(trazo(kAzul, 3.2));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, counted counterclockwise from three
        // o'clock. The arcs cover 30 to 180 and 210 to 360 degrees, which leaves two 30-degree
        // gaps, one just above the right side and one just below the left. The arrowheads sit at
        // those gaps.
        p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 150 * 16);
        p.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 150 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kAzul);
        p.drawPolygon(QPolygonF({QPointF(23, 3), QPointF(29, 11), QPointF(20, 12)}));
        p.drawPolygon(QPolygonF({QPointF(9, 29), QPointF(3, 21), QPointF(12, 20)}));
        break;
    }
    case Icono::BuscarRegistro:
        hoja(p, QRectF(3, 3, 18, 24));
        lupa(p, QPointF(19, 17), 6);
        break;
    case Icono::BuscarDato: {
        p.setPen(trazo(QColor(0x8a, 0x93, 0x9e), 1.2));
        p.setBrush(kPapel);
        p.drawRoundedRect(QRectF(3, 5, 19, 22), 2, 2);
        p.setPen(trazo(kAzul, 2));
        // Rules fall at y 10, 15 and 20; 25 is not below the limit.
        for (qreal y = 10; y < 25; y += 5) p.drawLine(QPointF(7, y), QPointF(17, y));
        lupa(p, QPointF(20, 17), 5.5);
        break;
    }
    case Icono::Previsualizar:
        hoja(p, QRectF(3, 2, 19, 26));
        lupa(p, QPointF(18, 16), 7);
        break;
    case Icono::Imprimir:
        impresora(p);
        break;
    case Icono::ConfigImpresora: {
        // The printer with a cog in front: its settings.
        impresora(p);
        const QPointF c(24, 24);
        p.setPen(trazo(QColor(0x3c, 0x44, 0x4e), 3.4));
        // Eight teeth, one every 45 degrees. Each is a thick stroke from 4.5 to 7 pixels out from
        // the centre. The teeth are drawn before the body of radius 5 so only their outer part
        // shows, and the outermost reaches 31, inside the canvas.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, 4.5), QPointF(0, 7));
            p.restore();
        }
        p.setPen(trazo(QColor(0x3c, 0x44, 0x4e), 1));
        p.setBrush(QColor(0xe9, 0xc8, 0x6a));
        p.drawEllipse(c, 5, 5);
        p.setBrush(QColor(0x3c, 0x44, 0x4e));
        p.drawEllipse(c, 1.8, 1.8);
        break;
    }
    case Icono::Accesos: {
        // A list of screens with a key: who may open what.
        hoja(p, QRectF(3, 3, 18, 24));
        p.setPen(trazo(QColor(0x8a, 0x6a, 0x12), 1.2));
        p.setBrush(QColor(0xe9, 0xc8, 0x6a));
        // The key's ring is a yellow disc with a paper-coloured hole. Its shaft starts at the
        // ring's bottom (13 + 5.5 = 18.5) and ends at 29, with two short bits to the right.
        p.drawEllipse(QPointF(22, 13), 5.5, 5.5);
        p.setBrush(kPapel);
        p.drawEllipse(QPointF(22, 13), 1.8, 1.8);
        p.setPen(trazo(QColor(0x8a, 0x6a, 0x12), 3));
        p.drawLine(QPointF(22, 18.5), QPointF(22, 29));
        p.setPen(trazo(QColor(0x8a, 0x6a, 0x12), 2.2));
        p.drawLine(QPointF(22, 24), QPointF(25.5, 24));
        p.drawLine(QPointF(22, 27.5), QPointF(25, 27.5));
        break;
    }
    case Icono::Copiar:
        // Two sheets, one over the other.
        hoja(p, QRectF(3, 2, 17, 21));
        // The second sheet is drawn later, so it lies on top of the first where they overlap.
        hoja(p, QRectF(12, 9, 17, 21));
        break;
    case Icono::Ventana:
        p.setPen(trazo(QColor(0x55, 0x5d, 0x66), 1.4));
        p.setBrush(kPapel);
        p.drawRoundedRect(QRectF(3, 5, 26, 22), 2, 2);
        p.setBrush(kAzul);
        // The blue title band is drawn over the top 5 pixels of the window frame. Rows follow at y
        // 14, 18 and 22.
        p.drawRect(QRectF(3, 5, 26, 5));
        p.setPen(trazo(QColor(0xa8, 0xb0, 0xba), 1.4));
        for (qreal y = 14; y < 26; y += 4) p.drawLine(QPointF(7, y), QPointF(25, y));
        break;
    }
}

}  // namespace

QIcon IconoCabecera(Icono icono) {
    // The cache is keyed by the enum's integer value and lives until the program ends.
    static QHash<int, QIcon> hechos;
    const int clave = static_cast<int>(icono);
    if (const auto it = hechos.constFind(clave); it != hechos.cend()) return *it;
    QIcon resultado;
    // Both sizes are painted at 32 pixels. The 16-pixel entry is that picture reduced with smooth
    // filtering rather than drawn anew at the small size.
    for (const int lado : {16, 32}) {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            dibujar(p, icono);
        }
        resultado.addPixmap(lado == 32 ? pm : pm.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // Only a freshly built icon is stored. A cached hit has already returned above.
    hechos.insert(clave, resultado);
    return resultado;
}
