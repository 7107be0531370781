#include "plataforma/ui/FittingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace plataforma::ui {

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) {}

FittingLabel::FittingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QFont FittingLabel::shownFont() const {
    QFont f = font();
    const double room = contentsRect().width() - 2 * margin();
    const auto wide = [this](const QFont& g) { return QFontMetricsF(g).horizontalAdvance(text()); };
    if (text().isEmpty() || room <= 0 || wide(f) <= room)
        return f;
    // In pixels or in points as the font was given, a step at a time from the
    // size the proportion gives: up while the next one fits, else down to one that
    // does (the widths do not grow exactly with the size).
    const bool pixels = f.pixelSize() > 0;
    const double designed = pixels ? f.pixelSize() : f.pointSizeF();
    const double step = pixels ? 1 : 0.25;
    const auto setSize = [pixels](QFont& g, double size) {
        if (pixels)
            g.setPixelSize(std::max(1, static_cast<int>(size)));
        else
            g.setPointSizeF(std::max(0.25, size));
    };
    double size = std::floor(designed * room / wide(f) / step) * step;
    QFont larger = f;
    setSize(larger, size + step);
    while (size + step < designed && wide(larger) <= room) {
        size += step;
        setSize(larger, size + step);
    }
    setSize(f, size);
    while (wide(f) > room && size > step) {
        size -= step;
        setSize(f, size);
    }
    return f;
}

QSize FittingLabel::minimumSizeHint() const {
    const QSize designed = QLabel::minimumSizeHint();
    return {std::min(designed.width(), designed.height()), designed.height()};
}

void FittingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    p.setFont(shownFont());
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, static_cast<int>(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), text(),
                          foregroundRole());
}

}  // namespace plataforma::ui
