// BotonTactil: the touch dialogs' buttons, drawn with QPainter.
#include "shared/tactil/Botontactil.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int kMargen = 8;        // between the face and what it shows
constexpr int kSeparacion = 6;    // between the picture and the caption
constexpr int kHundido = 2;       // how far a pressed face goes down
constexpr int kTextoMinimo = 11;  // the caption's font shrinks down to this to fit
constexpr int kToqueMinimo = 64;  // the least side a finger hits

}  // namespace

// The low byte gives red, the next green and the third blue; bits above the third byte are
// dropped. For example, 0x123456 becomes QColor(0x56, 0x34, 0x12).
QColor ColorTColor(int tcolor) { return QColor(tcolor & 0xFF, (tcolor >> 8) & 0xFF, (tcolor >> 16) & 0xFF); }

// Draws on a transparent square of side lado, and every coordinate is a fraction of that side, so
// the icon scales with it. Only the arrows read claro, to choose light or dark shading.
QPixmap PintarIcono(IconoTactil icono, int lado, bool claro) {
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = lado;
    switch (icono) {
    case IconoTactil::Aceptar:
    case IconoTactil::Cancelar: {
        // Aceptar and Cancelar share the shaded circle: green with a tick for Aceptar, red with a
        // cross for Cancelar.
        const bool si = icono == IconoTactil::Aceptar;
        QRadialGradient g(QPointF(s * 0.38, s * 0.32), s * 0.7);
        g.setColorAt(0, si ? QColor(104, 200, 96) : QColor(240, 104, 92));
        g.setColorAt(1, si ? QColor(34, 128, 40) : QColor(178, 32, 28));
        p.setPen(QPen(si ? QColor(22, 92, 28) : QColor(128, 20, 18), s * 0.03));
        p.setBrush(g);
        p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
        p.setPen(QPen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        if (si) {
            QPainterPath v;
            v.moveTo(s * 0.28, s * 0.52);
            v.lineTo(s * 0.44, s * 0.68);
            v.lineTo(s * 0.73, s * 0.34);
            p.drawPath(v);
        } else {
            p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
            p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
        }
        break;
    }
    case IconoTactil::Arriba:
    case IconoTactil::Abajo:
    case IconoTactil::Izquierda:
    case IconoTactil::Derecha: {
        QPolygonF t;
        // The triangle is drawn pointing up and then turned. For Derecha (90), its apex (0.5s,
        // 0.16s) turns about the centre to (0.84s, 0.5s), on the right.
        t << QPointF(s * 0.5, s * 0.16) << QPointF(s * 0.9, s * 0.78) << QPointF(s * 0.1, s * 0.78);
        const int grados = icono == IconoTactil::Abajo ? 180 : icono == IconoTactil::Izquierda ? 270
                          : icono == IconoTactil::Derecha ? 90 : 0;
        QTransform giro;
        // Moving to the centre, turning, then moving back makes the turn pivot on the icon's
        // centre rather than on its corner.
        giro.translate(s / 2, s / 2).rotate(grados).translate(-s / 2, -s / 2);
        t = giro.map(t);
        // The gradient is not turned, so every arrow shades from top to bottom whatever way it
        // points.
        QLinearGradient g(0, 0, 0, s);
        g.setColorAt(0, claro ? QColor(255, 255, 255) : QColor(78, 92, 110));
        g.setColorAt(1, claro ? QColor(206, 216, 230) : QColor(36, 44, 56));
        p.setPen(QPen(claro ? QColor(20, 36, 60) : QColor(24, 28, 36), s * 0.05, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(g);
        p.drawPolygon(t);
        break;
    }
    }
    return pm;
}

// A null image gives a null pixmap. Otherwise the mask is built from the pixels whose colour
// matches the bottom-left pixel.
QPixmap GlifoDeBitmap(const QImage& bitmap) {
    if (bitmap.isNull()) return QPixmap();
    QPixmap pm = QPixmap::fromImage(bitmap);
    pm.setMask(QBitmap::fromImage(bitmap.createMaskFromColor(bitmap.pixel(0, bitmap.height() - 1))));
    return pm;
}

// The button gets a pointing cursor, takes no focus and shows a bold 18-pixel caption.
BotonTactil::BotonTactil(const QString& texto, QWidget* parent) : QPushButton(texto, parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);  // a finger gives no focus; Enter and Esc are the dialog's
    setTamanoTexto(18);
}

// Placing the picture beside or above the caption changes sizeHint, so the layout is told to ask
// again.
void BotonTactil::setIconoAlLado(bool alLado) {
    alLado_ = alLado;
    updateGeometry();
    update();
}

// The caption is always bold. Its pixel size is also where paintEvent's shrinking starts.
void BotonTactil::setTamanoTexto(int pixeles) {
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(pixeles);
    setFont(f);
    updateGeometry();
    update();
}

// With a 100x20 caption and a 32x32 picture stacked, alto = 20 + 32 + 6 = 58 and ancho = 100. That
// gives max(64, 100 + 24) = 124 by max(64, 58 + 16 + 2) = 76. The text is measured without
// wrapping.
QSize BotonTactil::sizeHint() const {
    const QFontMetrics fm(font());
    const QSize texto = text().isEmpty() ? QSize() : fm.size(0, text());
    const QSize icono = icon().isNull() ? QSize() : iconSize();
    const int entre = texto.isEmpty() || icono.isEmpty() ? 0 : kSeparacion;
    const int alto = alLado_ ? std::max(texto.height(), icono.height()) : texto.height() + icono.height() + entre;
    const int ancho = alLado_ ? texto.width() + icono.width() + entre : std::max(texto.width(), icono.width());
    return QSize(std::max(kToqueMinimo, ancho + 3 * kMargen), std::max(kToqueMinimo, alto + 2 * kMargen + kHundido));
}

void BotonTactil::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const bool activo = isEnabled();
    // Only an enabled button looks pressed, and a checked one stays pressed.
    const bool hundido = activo && (isDown() || isChecked());

    // The face leaves kHundido pixels at the bottom for the shadow or the pressed shift. Its
    // radius is 16% of the smaller side, capped at 14: a 60-pixel-high face gets 9.6.
    QRectF cara = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5 - kHundido);
    const qreal radio = std::min<qreal>(14, std::min(cara.width(), cara.height()) * 0.16);
    if (hundido) {
        // A pressed face moves down over where its shadow would be, so no shadow is drawn.
        cara.translate(0, kHundido);
    } else if (activo) {  // the shadow under a raised face
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(cara.translated(0, kHundido), radio, radio);
    }
    QLinearGradient g(cara.topLeft(), cara.bottomLeft());
    if (!activo) {
        g.setColorAt(0, QColor(236, 236, 236));
        g.setColorAt(1, QColor(222, 222, 222));
    } else if (hundido) {
        g.setColorAt(0, QColor(196, 202, 208));
        g.setColorAt(1, QColor(226, 229, 232));
    } else {
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.55, QColor(240, 242, 244));
        g.setColorAt(1, QColor(208, 213, 218));
    }
    // The default button gets a blue border, thicker while it is enabled.
    const QColor borde = !activo ? QColor(170, 170, 170) : isDefault() ? QColor(34, 90, 170) : QColor(72, 78, 86);
    p.setPen(QPen(borde, isDefault() && activo ? 2.5 : 1.5));
    p.setBrush(g);
    p.drawRoundedRect(cara, radio, radio);

    // The picture and the caption centred as one block, the picture over the
    // caption or on its left.
    const QRect dentro = cara.toRect().adjusted(kMargen, kMargen, -kMargen, -kMargen);
    const QPixmap imagen =
        icon().isNull() ? QPixmap() : icon().pixmap(iconSize(), activo ? QIcon::Normal : QIcon::Disabled);
    // Logical pixels are used, so a high-DPI pixmap takes the same room as on a normal screen.
    const QSize tamImagen = imagen.isNull() ? QSize(0, 0) : imagen.deviceIndependentSize().toSize();
    const int entre = imagen.isNull() || text().isEmpty() ? 0 : kSeparacion;
    // This is the room left for the caption once the picture and the gap are taken.
    const QSize libre = alLado_ ? QSize(dentro.width() - tamImagen.width() - entre, dentro.height())
                                : QSize(dentro.width(), dentro.height() - tamImagen.height() - entre);
    const int banderas = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    QFont f = font();
    QSize caja(0, 0);
    if (!text().isEmpty()) {  // the largest font up to the button's own that fits
        // Starting from the button's font, the size drops one pixel per try until the wrapped
        // caption fits. The tall 10000 box leaves wrapping free to use any height. At kTextoMinimo
        // it stops even if the caption still overflows.
        for (;;) {
            caja = QFontMetrics(f).boundingRect(QRect(0, 0, libre.width(), 10000), banderas, text()).size();
            if ((caja.height() <= libre.height() && caja.width() <= libre.width()) || f.pixelSize() <= kTextoMinimo)
                break;
            f.setPixelSize(f.pixelSize() - 1);
        }
    }
    const QSize bloque = alLado_ ? QSize(tamImagen.width() + entre + caja.width(), std::max(tamImagen.height(), caja.height()))
                                 : QSize(std::max(tamImagen.width(), caja.width()), tamImagen.height() + entre + caja.height());
    QRect r(QPoint(), bloque);
    // Picture and caption are centred together as one block inside the face.
    r.moveCenter(dentro.center());
    QRect rTexto;
    if (alLado_) {
        if (!imagen.isNull()) p.drawPixmap(r.left(), r.top() + (r.height() - tamImagen.height()) / 2, imagen);
        rTexto = QRect(r.left() + tamImagen.width() + entre, r.top() + (r.height() - caja.height()) / 2, caja.width(),
                       caja.height());
    } else {
        if (!imagen.isNull()) p.drawPixmap(r.left() + (r.width() - tamImagen.width()) / 2, r.top(), imagen);
        // Stacked, the caption's box spans the full inner width, and AlignHCenter centres each
        // wrapped line.
        rTexto = QRect(dentro.left(), r.top() + tamImagen.height() + entre, dentro.width(), caja.height());
    }
    if (!text().isEmpty()) {
        p.setFont(f);
        p.setPen(activo ? QColor(26, 30, 36) : QColor(150, 150, 150));
        p.drawText(rTexto, banderas, text());
    }
}

// The window's Window colour is set on a copy of its palette. Auto-fill makes that colour actually
// paint the background.
void PonerFondo(QWidget* ventana, const QColor& color) {
    QPalette pal = ventana->palette();
    pal.setColor(QPalette::Window, color);
    ventana->setPalette(pal);
    ventana->setAutoFillBackground(true);
}
