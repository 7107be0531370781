// LedLabel: seven-segment digits drawn with QPainter.
#include "plataforma/ui/LedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <vector>

namespace plataforma::ui {

namespace {

// Proportions, in digit heights.
constexpr double kDigitWidth = 0.56;
// Also the least width of a glyph cell, so that a narrow character such as "." in a glyph font
// still gets some room.
constexpr double kDotWidth = 0.22;
constexpr double kGap = 0.14;        // between characters
constexpr double kDotGap = 0.03;     // before a point, comma or colon, which belong to the digit before
constexpr double kThickness = 0.12;  // of a segment
constexpr double kSlant = 0.07;      // how far the top leans right
constexpr double kMargin = 0.15;     // around the characters

// cellsOf chooses the form in this order: Segments for what segmentsOf knows, Dots for what isDot
// accepts, Glyph for everything else.
enum class Form { Segments, Dots, Glyph };

// One character laid out. Its lead and width are summed by widthOf and multiplied by the digit
// height only when painting, so one layout serves every size.
struct Cell {
    QChar ch;
    Form form;
    double lead;   // space before it, in digit heights
    double width;  // in digit heights
};

// The lit segments of a character, bit 0 to 6 = top, upper right, lower right,
// bottom, lower left, upper left, middle; -1 when it has no segment form.
int segmentsOf(QChar c) {
    // One mask per digit in the bit order given above. For example, 0x06 lights bits 1 and 2 (the
    // two right segments) for "1", and 0x7F lights all seven for "8".
    static constexpr int kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return kDigits[c.unicode() - '0'];
    if (c == QLatin1Char('-')) return 0x40;
    // A blank is a digit with nothing lit, so it still shows the faint off segments and takes a
    // digit's width.
    if (c == QLatin1Char(' ')) return 0;
    return -1;
}

bool isDot(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char(':'); }

// A bold font whose capitals are `height` pixels high.
QFont glyphFont(const QFont& base, double height) {
    QFont f = base;
    f.setBold(true);
    f.setPixelSize(100);
    const QFontMetricsF fm(f);
    // Some fonts report no cap height; three quarters of the ascent stands in. At 100 px the
    // capitals are cap pixels high, so 100 * height / cap scales them to height: cap 70 and height
    // 35 give a 50 px font.
    const double cap = fm.capHeight() > 0 ? fm.capHeight() : fm.ascent() * 0.75;
    f.setPixelSize(std::max(1, qRound(100 * height / cap)));
    return f;
}

std::vector<Cell> cellsOf(const QString& text, const QFont& base) {
    // Measured with capitals 100 px high, so an advance divided by 100 is a width in digit
    // heights.
    const QFont f = glyphFont(base, 100);
    const QFontMetricsF fm(f);
    std::vector<Cell> cells;
    for (QChar c : text) {
        // The first cell has no lead. A dot gets only the small gap, so it sits against the digit
        // before it.
        const double lead = cells.empty() ? 0 : (isDot(c) ? kDotGap : kGap);
        if (segmentsOf(c) >= 0)
            cells.push_back({c, Form::Segments, lead, kDigitWidth});
        else if (isDot(c))
            cells.push_back({c, Form::Dots, lead, kDotWidth});
        else
            cells.push_back({c, Form::Glyph, lead, std::max(kDotWidth, fm.horizontalAdvance(c) / 100)});
    }
    return cells;
}

double widthOf(const std::vector<Cell>& cells) {
    // Starts at kSlant because the shear pushes the top of the last character right by kSlant
    // digit heights.
    double w = kSlant;
    for (const Cell& c : cells) w += c.lead + c.width;
    return w;
}

// A segment from a to b (horizontal or vertical), pointed at both ends.
QPolygonF segment(QPointF a, QPointF b, double t) {
    // The half thickness makes the pointed ends. The gap shortens each end by a quarter thickness,
    // so neighbouring segments do not touch at the corners.
    const double h = t / 2, gap = t * 0.25;
    // Endpoints on one y make a horizontal segment; anything else is drawn as vertical along a.x.
    if (a.y() == b.y()) {
        const double x0 = a.x() + gap, x1 = b.x() - gap, y = a.y();
        return QPolygonF({{x0, y}, {x0 + h, y - h}, {x1 - h, y - h}, {x1, y}, {x1 - h, y + h}, {x0 + h, y + h}});
    }
    const double y0 = a.y() + gap, y1 = b.y() - gap, x = a.x();
    return QPolygonF({{x, y0}, {x + h, y0 + h}, {x + h, y1 - h}, {x, y1}, {x - h, y1 - h}, {x - h, y0 + h}});
}

// A digit of height h whose bottom left is (x, 0).
void drawSegments(QPainter& p, double x, double h, int lit, const QColor& on, const QColor& off) {
    const double t = h * kThickness;
    // l and r are the centre lines of the vertical segments, so their outer edges lie at x and x +
    // digit width.
    const double l = x + t / 2, r = x + h * kDigitWidth - t / 2;
    // Upwards is negative because the painter's origin is on the baseline.
    const double top = -h + t / 2, mid = -h / 2, bottom = -t / 2;
    // The array order must match the bit order of segmentsOf.
    const QPolygonF segs[7] = {
        segment({l, top}, {r, top}, t),       segment({r, top}, {r, mid}, t),
        segment({r, mid}, {r, bottom}, t),    segment({l, bottom}, {r, bottom}, t),
        segment({l, mid}, {l, bottom}, t),    segment({l, top}, {l, mid}, t),
        segment({l, mid}, {r, mid}, t),
    };
    for (int i = 0; i < 7; ++i) {
        const bool isOn = lit & (1 << i);
        // Unlit segments are skipped only for an invalid off colour; paintEvent passes offColor(),
        // which computes a colour when none was set.
        if (!isOn && !off.isValid()) continue;
        p.setBrush(isOn ? on : off);
        p.drawPolygon(segs[i]);
    }
}

void drawDots(QPainter& p, double x, double h, QChar c, const QColor& on) {
    // Dots are 15% thicker than a segment and centred in their cell.
    const double t = h * kThickness * 1.15;
    const double left = x + (h * kDotWidth - t) / 2;
    p.setBrush(on);
    // The colon is two squares centred at 30% and 70% of the digit height.
    if (c == QLatin1Char(':')) {
        p.drawRect(QRectF(left, -h * 0.3 - t / 2, t, t));
        p.drawRect(QRectF(left, -h * 0.7 - t / 2, t, t));
        return;
    }
    // The point sits on the baseline; a comma adds a tail that reaches 1.1 thicknesses below it.
    p.drawRect(QRectF(left, -t, t, t));
    if (c == QLatin1Char(','))
        p.drawPolygon(QPolygonF({{left + t * 0.35, 0}, {left + t, 0}, {left + t * 0.2, t * 1.1}, {left - t * 0.1, t * 1.1}}));
}

}  // namespace

LedLabel::LedLabel(QWidget* parent) : QWidget(parent) {
    // Opaque painting holds because paintEvent fills the whole rectangle before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void LedLabel::setText(const QString& text) {
    // An unchanged text causes no repaint.
    if (text == text_) return;
    text_ = text;
    update();
}

void LedLabel::setColor(const QColor& on) {
    on_ = on;
    update();
}

void LedLabel::setOffColor(const QColor& off) {
    off_ = off;
    update();
}

QColor LedLabel::offColor() const {
    if (off_.isValid()) return off_;
    // Mixes 16% of the LED colour into the background: the defaults (18,18,18) and (255,48,32)
    // give (56,23,20).
    constexpr double k = 0.16;
    auto mix = [&](int a, int b) { return qRound(a * (1 - k) + b * k); };
    return QColor(mix(background_.red(), on_.red()), mix(background_.green(), on_.green()),
                  mix(background_.blue(), on_.blue()));
}

void LedLabel::setBackgroundColor(const QColor& background) {
    background_ = background;
    update();
}

void LedLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void LedLabel::setDigitCount(int count) {
    // A negative count becomes 0. updateGeometry is needed because sizeHint depends on the padded
    // text.
    digits_ = std::max(0, count);
    updateGeometry();
    update();
}

QString LedLabel::shownText() const {
    // Every character counts, dots included, so "12,50" is five.
    const int pad = digits_ - static_cast<int>(text_.size());
    if (pad <= 0) return text_;
    if (alignment_ & Qt::AlignLeft) return text_ + QString(pad, QLatin1Char(' '));
    // With an odd pad, the extra blank goes to the right: a pad of 3 gives 1 blank before and 2
    // after.
    if (alignment_ & Qt::AlignHCenter) return QString(pad / 2, QLatin1Char(' ')) + text_ + QString(pad - pad / 2, QLatin1Char(' '));
    // Any alignment without the left or centre bit pads on the left, which right-aligns the text.
    return QString(pad, QLatin1Char(' ')) + text_;
}

QSize LedLabel::sizeHint() const {
    const double h = QFontMetricsF(font()).height() * 1.6;  // digits as high as this
    const double chars = widthOf(cellsOf(shownText(), font()));
    // The width is the digit height times the cells and a margin on each side; the height is one
    // digit plus two margins.
    return QSize(qCeil(h * (chars + 2 * kMargin)), qCeil(h * (1 + 2 * kMargin)));
}

// Kept small, since paintEvent scales the digits to whatever space there is.
QSize LedLabel::minimumSizeHint() const { return QSize(16, 12); }

void LedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    const std::vector<Cell> cells = cellsOf(shownText(), font());
    // An empty shown text paints only the background.
    if (cells.empty()) return;
    // The digit height that fits, the margins growing with it.
    const double unit = widthOf(cells);
    // The largest digit height that fits both ways. For a 200x60 widget with unit 2.0, 60/1.3 ≈
    // 46.2 and 200/2.3 ≈ 87, so h ≈ 46.2.
    const double h = std::min(height() / (1 + 2 * kMargin), width() / (unit + 2 * kMargin));
    if (h < 3) return;
    const double margin = h * kMargin;
    const double w = unit * h;
    double x = margin;
    if (alignment_ & Qt::AlignRight)
        x = width() - margin - w;
    else if (alignment_ & Qt::AlignHCenter)
        x = (width() - w) / 2;
    // Centred by default: the baseline lies half a digit below the middle.
    double bottom = (height() + h) / 2;
    if (alignment_ & Qt::AlignTop)
        bottom = margin + h;
    else if (alignment_ & Qt::AlignBottom)
        bottom = height() - margin;

    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, bottom);
    p.shear(-kSlant, 0);  // leans right: x grows with the height above the baseline
    p.setPen(Qt::NoPen);
    const QColor off = offColor();
    // Sized once for this digit height and shared by every glyph cell.
    const QFont glyphs = glyphFont(font(), h);
    for (const Cell& c : cells) {
        x += c.lead * h;
        switch (c.form) {
        case Form::Segments: drawSegments(p, x, h, segmentsOf(c.ch), on_, off); break;
        case Form::Dots: drawDots(p, x, h, c.ch, on_); break;
        case Form::Glyph:
            p.setFont(glyphs);
            // Text needs a pen, but polygons must be drawn without one, so NoPen is set again
            // afterwards.
            p.setPen(on_);
            p.drawText(QPointF(x, 0), QString(c.ch));
            p.setPen(Qt::NoPen);
            break;
        }
        // x advances in sheared coordinates; the shear only leans each character about its own
        // baseline.
        x += c.width * h;
    }
}

}  // namespace plataforma::ui
