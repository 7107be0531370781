#include "plataforma/informes/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace plataforma::informes {

namespace {

// Text is measured on a 1200 dpi device: fine enough that the layout does not
// depend on the resolution it is later drawn at.
constexpr double kDpi = 1200;

QPaintDevice* measureDevice() {
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(kDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

double toMm(double devicePixels) { return devicePixels * 25.4 / kDpi; }
double toDevice(double mm) { return mm * kDpi / 25.4; }

// A font as it is measured, with what was measured in it: a report prints the same
// names and captions on line after line, so each is measured, or broken into lines
// at a width, once.
struct Measured {
    explicit Measured(const QFont& f) : font(f), metrics(f, measureDevice()) {}
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, qreal> widths;                             // device pixels
    QHash<std::pair<QString, double>, QStringList> wrapped;  // the lines of a text wrapped at a width (mm)
};

// Enough for every name of a catalogue; beyond it the texts measured start again.
constexpr qsizetype kRemembered = 20000;

Measured& measured(const Font& f) {
    struct Entry {
        Font font;
        std::unique_ptr<Measured> m;
    };
    thread_local std::vector<Entry> fonts;  // a report uses a handful
    for (Entry& e : fonts)
        if (e.font.points == f.points && e.font.bold == f.bold && e.font.italic == f.italic &&
            e.font.underline == f.underline && e.font.family == f.family)
            return *e.m;
    fonts.push_back({f, std::make_unique<Measured>(qtFont(f))});
    return *fonts.back().m;
}

qreal widthOf(Measured& m, const QString& text) {
    if (const auto found = m.widths.constFind(text); found != m.widths.cend())
        return *found;
    if (m.widths.size() >= kRemembered)
        m.widths.clear();
    const qreal w = m.metrics.horizontalAdvance(text);
    m.widths.insert(text, w);
    return w;
}

QString chopSpaces(QString s) {
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// `kept`, less what it must lose, and "…", within room device pixels.
// QFontMetricsF::elidedText measures glyph by glyph, and the line it gives, shaped
// whole, may come out a hair wider: it is only where to start from.
QString cutToFit(const Measured& m, QString kept, qreal room) {
    const QChar ellipsis(0x2026);
    if (kept.endsWith(ellipsis))
        kept.chop(1);
    for (;;) {
        kept = chopSpaces(kept);
        const QString cut = kept + ellipsis;
        if (kept.isEmpty() || m.metrics.horizontalAdvance(cut) <= room)
            return cut;
        kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
    }
}

// The paragraph broken between words (anywhere within a word longer than the width).
QStringList layOut(const Measured& m, const QString& paragraph, double width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(paragraph, m.font, measureDevice());
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(toDevice(width));
        lines << chopSpaces(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

QStringList paragraphsOf(const QString& text) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return {text};
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return plain.split(QLatin1Char('\n'));
}

}  // namespace

QString mappedFamily(const QString& designed) {
    const QString f = designed.trimmed().toLower();
    if (f.startsWith(QLatin1String("dejavu")))
        return designed.trimmed();
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")) || f == QLatin1String("consolas") ||
        f == QLatin1String("lucida console") || f == QLatin1String("fixedsys"))
        return QStringLiteral("DejaVu Sans Mono");
    if (f.contains(QLatin1String("times")) || (f.contains(QLatin1String("serif")) && !f.contains(QLatin1String("sans"))))
        return QStringLiteral("DejaVu Serif");
    if (f.contains(QLatin1String("narrow")) || f.contains(QLatin1String("condensed")))
        return QStringLiteral("DejaVu Sans Condensed");
    return QStringLiteral("DejaVu Sans");
}

Font mapped(const Font& f) {
    // Every item of a report asks for the few families it was designed in.
    thread_local QString designed, family = mappedFamily(designed);
    if (f.family != designed) {
        designed = f.family;
        family = mappedFamily(designed);
    }
    Font m = f;
    m.family = family;
    return m;
}

QFont qtFont(const Font& f) {
    QFont font(f.family);
    font.setPointSizeF(f.points > 0 ? f.points : 1);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double lineHeight(const Font& f) { return toMm(measured(f).metrics.lineSpacing()); }

double textWidth(const Font& f, const QString& text) { return toMm(widthOf(measured(f), text)); }

QStringList wrapLines(const Font& f, const QString& text, double width, bool wrap) {
    if (!wrap || width <= 0)
        return paragraphsOf(text);
    Measured& m = measured(f);
    const std::pair<QString, double> key(text, width);
    if (const auto found = m.wrapped.constFind(key); found != m.wrapped.cend())
        return *found;
    const qreal room = toDevice(width);
    QStringList lines;
    for (const QString& paragraph : paragraphsOf(text)) {
        // Measured first: laid out only when it does not fit. Blanks at the end of
        // a line take no room.
        const QString whole = chopSpaces(paragraph);
        if (m.metrics.horizontalAdvance(whole) <= room)
            lines << whole;
        else
            lines << layOut(m, paragraph, width);
    }
    if (m.wrapped.size() >= kRemembered)
        m.wrapped.clear();
    m.wrapped.insert(key, lines);
    return lines;
}

QStringList fitLines(const Font& f, const QString& text, double width, double height, bool wrap) {
    QStringList lines = wrapLines(f, text, width, wrap);
    Measured& m = measured(f);
    const qreal room = width > 0 ? toDevice(width) : std::numeric_limits<qreal>::max();
    // Wrapped lines fit by themselves; others are cut at the box's edge.
    if (!wrap)
        for (QString& line : lines)
            if (widthOf(m, line) > room) {
                // Blanks at its end do not make a line too wide.
                const QString inked = chopSpaces(line);
                line = widthOf(m, inked) <= room ? inked
                                                 : cutToFit(m, m.metrics.elidedText(line, Qt::ElideRight, room), room);
            }
    if (height > 0) {
        const auto held = std::max<qsizetype>(static_cast<qsizetype>(std::floor((height + 1e-6) / lineHeight(f))), 1);
        if (lines.size() > held) {
            lines.resize(held);
            lines.back() = cutToFit(m, lines.back(), room);
        }
    }
    return lines;
}

Font fitFigure(const Font& f, const QStringList& lines, double width, double* widest) {
    const qreal room = toDevice(width);
    const auto widestIn = [&lines](Measured& m) {
        qreal w = 0;
        for (const QString& line : lines)
            w = std::max(w, widthOf(m, line));
        return w;
    };
    qreal w = widestIn(measured(f));
    Font g = f;
    if (w > room && f.points > kSmallestFigure) {
        // Widths grow with the size: start from the size that would just hold the
        // widest line, and step down from there.
        constexpr double kStep = 0.25;
        double size = std::floor(f.points * std::max(room, 0.0) / w / kStep) * kStep;
        for (;;) {
            g.points = std::clamp(size, kSmallestFigure, std::max(kSmallestFigure, f.points - kStep));
            w = widestIn(measured(g));
            if (w <= room || g.points <= kSmallestFigure)
                break;
            size = g.points - kStep;
        }
    }
    if (widest)
        *widest = toMm(w);
    return g;
}

double ascent(const Font& f) { return toMm(measured(f).metrics.ascent()); }

void prepareRichText(QTextDocument& doc, const Font& f, const QString& text, QPaintDevice* device,
                     double widthPixels) {
    doc.documentLayout()->setPaintDevice(device);
    doc.setDocumentMargin(0);
    doc.setDefaultFont(qtFont(f));
    if (Qt::mightBeRichText(text))
        doc.setHtml(text);
    else
        doc.setPlainText(text);
    doc.setTextWidth(widthPixels);
}

double richTextHeight(const Font& f, const QString& text, double width) {
    QTextDocument doc;
    prepareRichText(doc, f, text, measureDevice(), toDevice(width));
    return toMm(doc.size().height());
}

}  // namespace plataforma::informes
