/*
 * Draws the main window's toolbar icons in code, one drawing function per action name. IconoBarra
 * finds the name in a fixed map and renders the drawing twice through pintar: once as drawn for
 * the Normal state, and once greyed and half transparent for the Disabled state. An unknown name
 * gives a null QIcon. pintar gives each drawing the same starting state, namely antialiasing, a
 * 5-pixel font and a 1-pixel outline pen; the drawings then change the brush for each part and
 * sometimes the pen.
 */
#include "admin/principal/Iconosbarra.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace {

using Dibujo = std::function<void(QPainter&)>;

const QColor kContorno(0x37, 0x47, 0x4f);

// A head above a rounded body, both scaled about centre. The head's centre is 7 units up with
// radius 5, and the body is a closed cubic hump 18 units wide whose base lies 11 units below
// centre. At escala 0.85 about (21, 15) the head has radius 4.25 and is centred at (21, 9.05).
void persona(QPainter& p, QPointF centro, qreal escala, const QColor& color) {
    p.setBrush(color);
    p.drawEllipse(centro + QPointF(0, -7 * escala), 5 * escala, 5 * escala);
    QPainterPath cuerpo;
    cuerpo.moveTo(centro + QPointF(-9 * escala, 11 * escala));
    cuerpo.cubicTo(centro + QPointF(-9 * escala, -1 * escala), centro + QPointF(9 * escala, -1 * escala),
                   centro + QPointF(9 * escala, 11 * escala));
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}

void salir(QPainter& p) {
    p.setBrush(QColor(0xa1, 0x88, 0x7f));
    p.drawRect(6, 3, 16, 26);
    p.setBrush(QColor(0x6d, 0x4c, 0x41));
    // The open door leaf is a darker four-sided shape over the left half of the frame. It is
    // taller at its free edge (6 to 31) than the frame, so it looks swung out.
    p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(16, 6), QPointF(16, 31), QPointF(6, 29)}));
    p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(18, 16), QPointF(29, 16));
    p.drawPolyline(QPolygonF({QPointF(25, 11), QPointF(30, 16), QPointF(25, 21)}));
}

void usuarios(QPainter& p) {
    // The grey figure, further back, is drawn first so the larger blue one in front covers part of
    // it.
    persona(p, QPointF(21, 15), 0.85, QColor(0x90, 0xa4, 0xae));
    persona(p, QPointF(12, 18), 1.0, QColor(0x42, 0x85, 0xf4));
}

void cajas(QPainter& p) {
    p.setBrush(QColor(0x78, 0x90, 0x9c));
    p.drawRect(3, 20, 26, 9);
    p.setBrush(QColor(0xcf, 0xd8, 0xdc));
    p.drawRect(6, 10, 20, 10);
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawRect(8, 3, 16, 7);
    // The pen goes green for the display text and then back to the outline colour for the keys and
    // the drawer line.
    p.setPen(QColor(0x69, 0xf0, 0xae));
    p.drawText(QRectF(8, 3, 16, 7), Qt::AlignCenter, QStringLiteral("0,00"));
    p.setPen(kContorno);
    for (int fila = 0; fila < 2; ++fila)
        for (int col = 0; col < 4; ++col) p.drawRect(8 + col * 4, 12 + fila * 4, 2, 2);
    p.drawLine(10, 25, 22, 25);
}

void carpetas(QPainter& p, const QColor& color, int cuantas) {
    // Drawn from the back one to the front one so nearer folders cover farther ones. Each step
    // moves 4 right and 4 down and darkens by another 25 percent: index 0 uses darker(100), the
    // plain colour, and index 2 uses darker(150).
    for (int i = cuantas - 1; i >= 0; --i) {
        const qreal x = 3 + i * 4, y = 6 + i * 4;
        p.setBrush(color.darker(100 + 25 * i));
        QPainterPath c;
        c.moveTo(x, y + 3);
        c.lineTo(x + 8, y + 3);
        c.lineTo(x + 10, y);
        c.lineTo(x + 16, y);
        c.lineTo(x + 18, y + 3);
        c.lineTo(x + 21, y + 3);
        c.lineTo(x + 21, y + 19);
        c.lineTo(x, y + 19);
        c.closeSubpath();
        p.drawPath(c);
    }
}

void grupos(QPainter& p) { carpetas(p, QColor(0xff, 0xca, 0x28), 3); }

void familias(QPainter& p) { carpetas(p, QColor(0x66, 0xbb, 0x6a), 2); }

void articulos(QPainter& p) {
    // a bottle and a plate
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    QPainterPath botella;
    botella.addRoundedRect(QRectF(5, 12, 9, 18), 2, 2);
    botella.addRect(QRectF(7.5, 4, 4, 9));
    // simplified merges the overlapping neck and body into one outline, so no seam is drawn where
    // they meet.
    p.drawPath(botella.simplified());
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(22, 22), 8, 8);
    p.setBrush(QColor(0xef, 0x6c, 0x00));
    p.drawEllipse(QPointF(22, 22), 4, 4);
}

void caja(QPainter& p, qreal x, qreal y) {
    p.setBrush(QColor(0xd7, 0xa8, 0x6e));
    p.drawRect(QRectF(x, y, 12, 10));
    // The short middle line marks the tape on the box's top 4 pixels.
    p.drawLine(QPointF(x + 6, y), QPointF(x + 6, y + 4));
}

void stocks(QPainter& p) {
    caja(p, 3, 19);
    caja(p, 16, 19);
    // The third box sits centred on the two lower ones, above a dark shelf strip.
    caja(p, 9.5, 8);
    p.setBrush(QColor(0x5d, 0x40, 0x37));
    p.drawRect(1, 29, 30, 2);
}

void formasPago(QPainter& p) {
    p.setBrush(QColor(0x15, 0x65, 0xc0));
    p.drawRoundedRect(QRectF(2, 6, 24, 16), 3, 3);
    p.setBrush(QColor(0x26, 0x32, 0x38));
    p.drawRect(QRectF(2, 9, 24, 3));
    p.setBrush(QColor(0xff, 0xd5, 0x4f));
    p.drawRect(QRectF(5, 15, 6, 4));
    p.setBrush(QColor(0xff, 0xc1, 0x07));
    p.drawEllipse(QPointF(24, 24), 6, 6);
    // Two coins overlap the card's lower right corner; the second is drawn over the first.
    p.drawEllipse(QPointF(20, 26), 5, 5);
}

const std::map<QString, Dibujo>& dibujos() {
    // Built once, on the first call, and shared by every later lookup.
    static const std::map<QString, Dibujo> d{
        {QStringLiteral("ALSalir"), salir},         {QStringLiteral("ALUsuarios"), usuarios},
        {QStringLiteral("ALCajas"), cajas},         {QStringLiteral("ALGrupos"), grupos},
        {QStringLiteral("ALFamilias"), familias},   {QStringLiteral("ALArticulos"), articulos},
        {QStringLiteral("ALStocks"), stocks},       {QStringLiteral("ALFormasPago"), formasPago},
    };
    return d;
}

QPixmap pintar(const Dibujo& dibujo, bool apagado) {
    QPixmap px(32, 32);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(5);
    p.setFont(f);
    p.setPen(QPen(kContorno, 1));
    dibujo(p);
    // The painter is ended before the pixmap is read back as an image.
    p.end();
    if (!apagado) return px;
    // disabled: grey and faint
    QImage gris = px.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gris.height(); ++y)
        for (int x = 0; x < gris.width(); ++x) {
            const QColor c = gris.pixelColor(x, y);
            // Each pixel becomes its qGray luminance with half its alpha: an opaque pixel ends at
            // alpha 127, and a transparent pixel stays transparent.
            const int g = qGray(c.rgb());
            gris.setPixelColor(x, y, QColor(g, g, g, c.alpha() / 2));
        }
    return QPixmap::fromImage(gris);
}

}  // namespace

QIcon IconoBarra(const QString& accion) {
    const auto it = dibujos().find(accion);
    // A name without a drawing gives a null icon, and the toolbar button is then shown with its
    // text only.
    if (it == dibujos().end()) return QIcon();
    QIcon icono;
    icono.addPixmap(pintar(it->second, false), QIcon::Normal);
    icono.addPixmap(pintar(it->second, true), QIcon::Disabled);
    return icono;
}
