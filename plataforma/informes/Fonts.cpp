#include "plataforma/informes/Fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextLayout>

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
    return QStringLiteral("DejaVu Sans");
}

Font mapped(const Font& f) {
    Font m = f;
    m.family = mappedFamily(f.family);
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

double lineHeight(const Font& f) {
    return toMm(QFontMetricsF(qtFont(f), measureDevice()).lineSpacing());
}

double textWidth(const Font& f, const QString& text) {
    return toMm(QFontMetricsF(qtFont(f), measureDevice()).horizontalAdvance(text));
}

QStringList wrapLines(const Font& f, const QString& text, double width, bool wrap) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = plain.split(QLatin1Char('\n'));
    if (!wrap || width <= 0)
        return paragraphs;
    const QFont font = qtFont(f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, measureDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(toDevice(width));
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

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
