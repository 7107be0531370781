/*
 * Paints a PageModel with QPainter onto an image, a PDF file or a printer, turning millimetres
 * into device units by one factor, dots per inch / 25.4. paintPage draws a page's elements in
 * order; pageImage, writePdf and print set up their devices, and the last two go through paintAll,
 * which starts a new device page between pages and repeats the document for printers that cannot
 * make copies themselves. The printer is matched by name, case-insensitively, or by position among
 * the installed printers, falling back to the default with a notice. While a FakePrintJobs object
 * lives, print records jobs in static state instead of printing.
 */
#include "plataforma/informes/Render.h"

#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/Fonts.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <optional>

namespace plataforma::informes {

namespace {

// k is device units per millimetre; origin and size are scaled alike.
QRectF toDevice(const QRectF& mm, double k) {
    return {mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k};
}

// Text always starts at the top of its box; only the horizontal side follows the alignment.
int textFlags(Align a) {
    const int h = a == Align::Center ? Qt::AlignHCenter : a == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignTop;
}

// A text within its box. The layout cut it to fit (Report.h); a page made otherwise
// is clipped to the box here, whose first line prints whole even when the box is
// lower than a line. A box without width holds no text: it prints as it is.
void drawText(QPainter& p, const QRectF& r, const Element& e) {
    const QFont font = qtFont(e.font);
    p.setFont(font);
    p.setPen(e.font.color);
    const int flags = textFlags(e.align);
    const QFontMetricsF metrics(font, p.device());
    // The box is at least one line tall: a 2-unit-high box with a 40-unit line spacing becomes 40
    // high, so its first line shows whole.
    const QRectF box(r.left(), r.top(), r.width(), std::max(r.height(), metrics.lineSpacing()));
    // Half a unit of slack absorbs rounding; a box with no width counts as inside, so it is never
    // clipped.
    const bool inside =
        r.width() <= 0 || box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(metrics.boundingRect(r, flags, e.text));
    if (!inside) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    // Drawing never clips by itself; only an overflowing text gets the clip set above.
    p.drawText(r, flags | Qt::TextDontClip, e.text);
    if (!inside)
        p.restore();
}

QPen penOf(const QColor& color, double widthMm, double k) {
    if (!color.isValid())
        return Qt::NoPen;
    // At least one device unit wide so thin lines stay visible: at 96 dpi 0.2 mm is about 0.76
    // units and becomes 1; flat caps end lines at their endpoints.
    QPen pen(color, std::max(widthMm * k, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void paintElement(QPainter& p, const Element& e, double k) {
    const QRectF r = toDevice(e.rect, k);
    switch (e.kind) {
    case Element::Kind::Text:
        if (e.background.isValid())
            p.fillRect(r, e.background);
        drawText(p, r, e);
        break;
    case Element::Kind::RichText: {
        if (e.background.isValid())
            p.fillRect(r, e.background);
        // Rich text is laid out anew at each paint, at the box width with the device's metrics,
        // and drawn from the box's top-left within the box's height.
        QTextDocument doc;
        prepareRichText(doc, e.font, e.text, p.device(), r.width());
        p.save();
        p.translate(r.topLeft());
        doc.drawContents(&p, QRectF(0, 0, r.width(), r.height()));
        p.restore();
        break;
    }
    case Element::Kind::Box:
    case Element::Kind::Ellipse:
        p.setPen(penOf(e.pen, e.penWidth, k));
        p.setBrush(e.brush.isValid() ? QBrush(e.brush) : QBrush(Qt::NoBrush));
        if (e.kind == Element::Kind::Box)
            p.drawRect(r);
        else
            p.drawEllipse(r);
        break;
    case Element::Kind::Line:
        p.setPen(penOf(e.pen, e.penWidth, k));
        p.drawLine(r.topLeft(), r.bottomRight());
        break;
    case Element::Kind::Image: {
        QRectF target = r;
        // The image keeps its proportions, anchored at the top-left: a 200 × 100 image in a 50 ×
        // 50 box fills 50 × 25; a null image leaves the whole box as the target.
        if (e.keepAspect && !e.image.isNull()) {
            const QSizeF fitted = QSizeF(e.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.topLeft(), fitted);
        }
        p.drawImage(target, e.image);
        break;
    }
    }
    // Boxes and lines draw with their own pen, so only the other kinds get the thin black frame,
    // drawn over them.
    if (e.frame && e.kind != Element::Kind::Box && e.kind != Element::Kind::Line) {
        p.setPen(penOf(Qt::black, 0.2, k));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

QPageLayout pageLayout(const PageSetup& s) {
    // The paper is given in its portrait size with ExactMatch, so Qt does not swap it for a nearby
    // standard size; orientation turns it, and zero margins put the origin at the paper corner.
    const QPageSize size(QSizeF(s.paperWidth, s.paperHeight), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void paintAll(QPainter& painter, QPagedPaintDevice& device, const PageModel& model, int times, double dpi) {
    // Pages are only started between pages, across copies too: 2 pages printed twice call newPage
    // three times.
    bool first = true;
    const int pages = model.pageCount();
    for (int copy = 0; copy < times; ++copy)
        for (int i = 0; i < pages; ++i) {
            if (!first)
                device.newPage();
            first = false;
            // A model laid out on demand makes each page as it is painted; otherwise the stored
            // page is used.
            paintPage(painter, model.onDemand ? model.page(i) : model.pages[static_cast<size_t>(i)], dpi);
        }
}

struct FakeState {
    std::vector<FakePrintJobs::Job> jobs;
    bool refused = false;
};

std::optional<FakeState>& fake() {
    // Empty while no FakePrintJobs object lives, which sends print to a real printer.
    static std::optional<FakeState> state;
    return state;
}

[[noreturn]] void printerFailed(const QString& name) {
    throw ReportError(QStringLiteral("No se pudo imprimir en la impresora «%1». Compruebe que está encendida, "
                                     "conectada y con papel, y vuelva a intentarlo.")
                          .arg(name));
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerInch) {
    const double k = dotsPerInch / 25.4;
    // Saved and restored so the caller's painter state comes back unchanged.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    for (const Element& e : page.elements)
        paintElement(painter, e, k);
    painter.restore();
}

QImage pageImage(const Page& page, double dotsPerInch) {
    const double k = dotsPerInch / 25.4;
    // Pixel sizes are rounded: A4 at 96 dpi gives 794 × 1123, from 793.7 and 1122.5.
    QImage image(qRound(page.size.width() * k), qRound(page.size.height() * k), QImage::Format_RGB32);
    // 96 dpi is 96 / 0.0254 ≈ 3780 dots per metre.
    const int dpm = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // The format has no alpha, so the image is filled white like paper before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dotsPerInch);
    return image;
}

void writePdf(const PageModel& model, const QString& path) {
    // A model without pages writes no file.
    if (model.pageCount() == 0)
        return;
    const QString failed = QStringLiteral("No se pudo escribir el PDF «%1». Compruebe que la carpeta existe y "
                                          "que se puede escribir en ella.")
                               .arg(path);
    QPdfWriter writer(path);
    // Painting uses the writer's own resolution, so millimetres map onto its units.
    writer.setResolution(1200);
    writer.setTitle(model.title);
    writer.setCreator(QStringLiteral("Mvlt"));
    writer.setPageLayout(pageLayout(model.setup));
    QPainter painter;
    // begin fails when the file cannot be opened, and end fails when writing it fails.
    if (!painter.begin(&writer))
        throw ReportError(failed);
    paintAll(painter, writer, model, 1, writer.resolution());
    if (!painter.end())
        throw ReportError(failed);
}

QString defaultPrinter() {
    const QStringList names = dispositivos::installedPrinters();
    const QString system = QPrinterInfo::defaultPrinterName();
    // The system default counts only when it is installed; otherwise the first installed printer,
    // or an empty name when there is none.
    if (names.contains(system))
        return system;
    return names.isEmpty() ? QString() : names.first();
}

PrinterChoice choosePrinter(const PrinterTarget& target) {
    const QStringList names = dispositivos::installedPrinters();
    if (names.isEmpty())
        throw ReportError(QStringLiteral("No hay ninguna impresora instalada, así que no se puede imprimir. "
                                         "Instale una impresora y vuelva a intentarlo."));
    const QString fallback = defaultPrinter();
    // A name wins over a position; a match returns the installed spelling, and no match falls back
    // to the default with a notice.
    if (!target.name.isEmpty()) {
        for (const QString& n : names)
            if (n.compare(target.name, Qt::CaseInsensitive) == 0)
                return {n, {}};
        return {fallback, QStringLiteral("La impresora «%1» no está instalada; se imprime en la impresora "
                                         "predeterminada «%2».")
                              .arg(target.name, fallback)};
    }
    // Position -1 asks for the default; any other position outside the list, negative ones too,
    // falls back with a notice naming it.
    if (target.index == -1)
        return {fallback, {}};
    if (target.index >= 0 && target.index < names.size())
        return {names[target.index], {}};
    return {fallback, QStringLiteral("No hay ninguna impresora instalada en la posición %1; se imprime en la "
                                     "impresora predeterminada «%2».")
                          .arg(target.index)
                          .arg(fallback)};
}

PrinterChoice print(const PageModel& model, const PrinterTarget& target) {
    // With no pages nothing is printed and no printer is looked up, so this succeeds even with no
    // printer installed.
    if (model.pageCount() == 0)
        return {};
    const PrinterChoice choice = choosePrinter(target);
    // The fake comes after choosing the printer, so the missing-printer error and notices still
    // happen; a refusal throws like a real failure.
    if (auto& f = fake()) {
        if (f->refused)
            printerFailed(choice.printer);
        // The job holds a fully laid-out copy of the model and at least one copy.
        f->jobs.push_back({choice.printer, model.materialized(), std::max(target.copies, 1)});
        return choice;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(choice.printer);
    // A printer that does not take the chosen name, prints to a file format or is invalid fails
    // before anything is painted.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != choice.printer ||
        !printer.isValid())
        printerFailed(choice.printer);
    // Full page puts the origin at the paper corner, matching the zero margins of the layout.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(model.setup));
    printer.setDocName(model.title.isEmpty() ? QStringLiteral("Informe") : model.title);
    const int copies = std::max(target.copies, 1);
    int times = copies;
    // When the driver makes the copies the document is painted once; otherwise it is painted as
    // many times as copies.
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        times = 1;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        printerFailed(choice.printer);
    paintAll(painter, printer, model, times, printer.resolution());
    if (!painter.end())
        printerFailed(choice.printer);
    return choice;
}

// Each object starts empty faking state; a second one made while another lives starts it over, and
// the first one's destruction ends faking for both.
FakePrintJobs::FakePrintJobs() { fake().emplace(); }

FakePrintJobs::~FakePrintJobs() { fake().reset(); }

const std::vector<FakePrintJobs::Job>& FakePrintJobs::jobs() const { return fake()->jobs; }

void FakePrintJobs::refuse(bool refused) { fake()->refused = refused; }

}  // namespace plataforma::informes
