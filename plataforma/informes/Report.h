#pragma once

// A band report: rows from a RowSource, bands of items placed in millimetres,
// laid out into a PageModel (PageModel.h) that Render.h prints, writes as PDF or
// previews. The layer knows nothing of the programs that use it.
//
// Bands, in the order they print: the page header (every page; on the first one
// when firstPageHeader), the title (once), the column header (every page), the
// group headers (outermost first, each on its field's change; newPage starts a
// new page, repeatHeader prints it again at the top of every page of the group),
// the detail (once per row), the sub-details (once per row of a linked source,
// after each detail), the group footers (innermost first), the summary (once, at
// the end) and the page footer (at the foot of every page; on the last one when
// lastPageFooter). A group footer prints with the rows on the group's last row.
// A band that does not fit above the page footer goes to a new page; one taller
// than the page's body starts where it is and goes on over the next pages,
// nothing lost: a text gives the lines that do not fit to the next page, frames,
// backgrounds and lines are cut with it, and a picture (or rich text, or an
// ellipse) crossing the cut moves whole to the next page unless it is itself
// taller than the page. The page's own bands (page header and footer, title,
// column header, repeated group headers) are never cut. A band with no height,
// no items and no hook is left out. Without rows nothing is laid out
// unless printIfEmpty (then no groups and no detail).
//
// Items: labels, fields with display masks, expressions, sums and counts of the
// detail's rows or a sub-detail's (a sum in a group header or footer starts again
// with every group; elsewhere it runs over the whole report), shapes and lines, images (blob bytes, a file or a blob
// field), rich text, the page number and the print date. Before-print hooks of a
// band or an item may skip it, move it, change its text, picture or background;
// changes made to the Band or Item objects themselves stay for what follows.
//
// A text prints inside its item's box. One that wraps breaks between words
// within the box's width (a word longer than that anywhere) and, with autoHeight,
// grows the box and its band to hold every line. Any other line wider than the
// box is cut short, ending in "…"; lines that the box's height does not hold
// (beyond the first) are left out, the last one kept ending in "…". The page
// model holds each text as it prints, cut where it is cut.
//
// A figure is never cut: a value that is a number or a date (of a field, an
// expression, a sum, a count, or a figure item: a value and its mask, given by the
// report as it is and formatted here, never as ready-made text), a text built of
// figures (a FigureText value: a count after its caption, an identifier of digits),
// a page number, the print date, and any item made whole() (a text that must lose
// nothing).
// Each of its lines prints whole, on its own line breaks only; when one is wider
// than the box, the figure prints smaller, down to kSmallestFigure points
// (Fonts.h), on the line its neighbours stand on; when it is wider even then, its
// box widens away from its alignment (a right-aligned figure to the left, a
// centred one both ways), over whatever is beside it: a report gives its figures
// columns that hold what they may print at that size at least. A figure item that
// wraps (an identifier in a narrow column) breaks its lines anywhere instead, at
// the smallest size, within its box, and grows its band when it is autoHeight. The page model
// holds the size and the box.
//
//   VectorSource rows({"NOMBRE", "IMPORTE", "CAJA"}, {...});
//   Report r;
//   r.page = PageSetup::a4().margins(10, 10, 10, 10);
//   r.setSource(&rows);
//   r.pageHeader().height = 12;
//   r.pageHeader().label("title", {0, 0, 190, 8}, "Listado de ventas").bold().align(Align::Center);
//   Group& g = r.addGroup("Caja", "CAJA");
//   g.newPage = true;
//   g.footer.height = 8;
//   g.footer.sum("deskTotal", {150, 1, 40, 5}, "IMPORTE", "'Total Caja '#,##0.00 €").align(Align::Right);
//   r.detail().height = 5;
//   r.detail().field("name", {0, 0, 100, 5}, "NOMBRE");
//   r.detail().field("amount", {150, 0, 40, 5}, "IMPORTE", "#,##0.00 €").align(Align::Right);
//   r.detail().item("amount").beforePrint = [](ItemPrint& p) { if (p.value.toDouble() == 0) p.text.clear(); };
//   r.pageFooter().height = 6;
//   r.pageFooter().pageNumber("page", {160, 0, 30, 5}, "'Pág. '0");
//   PageModel pages = r.layout();      // then writePdf, print or showPreview (Render.h, Preview.h)
//
// Amounts, counts, numbers and dates reach the layer as values: a figure item
// (Band::figure) prints its value through its mask, as a field does; a text the
// report builds of figures and captions is a FigureText value (figures()), so it
// is whole wherever it is shown, in a figure item or returned by an expression.
// Identifiers (codes, references, bar codes, NIFs, document numbers) reach it as
// figures too: identifier() of the stored value, or a field declared identifier().
// Names and other stored texts stay plain texts, cut where they do not fit.
//
//   b.figure("ExpTotal", {140, 2, 50, 6}, total, "#,##0.00 €").align(Align::Right);
//   b.figure("lblInfoFacturas", {0, 20, 60, 30}, figures(" Cobrados : 1250\n Anulados : 3"));
//
// Laid out on demand. layout() holds every element of every page in memory,
// which a report of a year of sales (a million lines, twenty thousand pages)
// cannot afford. layOutOnDemand(report) walks the rows once to find where each
// page begins, without making the pages' elements, and gives a PageModel whose
// pages are laid out one at a time when they are asked for (PageModel::page:
// the preview shows one, a printout or a PDF makes them in turn). The pages are
// the same as layout() would make, provided that:
//   - the report and the rows it reads are not changed, nor freed, while the
//     model is in use (the model keeps the report alive, not its rows);
//   - the hooks give the same result each time they are called with the same
//     row, page and count (a page is laid out again every time it is asked for),
//     and change neither the Band nor the Item objects: decide from the rows
//     before laying out whatever depends on all of them (a summary shown only
//     for some rows, for instance);
//   - a sub-detail's rowCount() links it again to its master's current row
//     (a page may begin in the middle of a master row's sub-detail rows).
// Of the items, only those that grow their band (autoHeight) are measured while
// the pages are found (their hooks run, nothing is made of them); a band taller
// than the page's body is laid out whole to be cut.

#include "plataforma/informes/PageModel.h"
#include "plataforma/informes/RowSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace plataforma::informes {

struct Band;
struct Item;

// What the hooks see while a band or an item is about to print.
struct PrintState {
    const RowSource* row = nullptr;  // the band's source on its current row (none: nullptr)
    int page = 1;
    QVariant valueOf(const QString& field) const;  // of the current row; invalid without one
};

struct BandPrint : PrintState {
    Band& band;
    bool print = true;   // false: not this time
    QColor background;   // this time only
    int count = 0;       // how many times the band printed before
    explicit BandPrint(Band& b) : band(b) {}
};

struct ItemPrint : PrintState {
    Item& item;
    bool print = true;
    QRectF rect;      // mm within the band, this time only
    QVariant value;   // the field's, expression's or aggregate's value
    QString text;     // what it will print
    QImage picture;   // images
    QColor background;
    explicit ItemPrint(Item& i) : item(i) {}
};

enum class ItemKind { Label, Field, Expression, Sum, Count, Shape, Image, RichText, PageNumber, PrintDate };
enum class Shape { Rectangle, Ellipse, HorizontalLine, VerticalLine };

struct Item {
    QString name;
    ItemKind kind = ItemKind::Label;
    QRectF rect;           // mm within its band
    bool enabled = true;
    QString text;          // label caption; rich text (HTML or plain)
    QVariant value;        // a figure item's value, printed through its mask
    QString field;         // Field, Sum, Image (a blob field)
    QString mask;          // display mask (RowSource.h)
    std::function<QVariant(const RowSource&)> expression;  // Expression, or what Sum adds
    QString over;          // Sum and Count: the sub-detail whose rows feed it; empty: the detail
    Font font;
    Align alignment = Align::Left;
    bool wordWrap = false;
    bool autoHeight = false;  // grows (and its band with it) to fit its wrapped text
    bool keepWhole = false;   // a figure whatever its value (see the top of this file)
    bool stretch = false;     // boxes, ellipses, vertical lines: grow with their band (the bottom kept as far
                              // from the band's as designed)
    bool frame = false;
    QColor background;
    Shape shape = Shape::Rectangle;
    QColor pen = Qt::black;
    double penWidth = 0.2;  // mm
    QColor brush;
    QByteArray imageBytes;
    QString imageFile;
    bool keepAspect = false;  // images: false stretches to the item's box
    std::function<void(ItemPrint&)> beforePrint;

    Item& bold(bool b = true) { font.bold = b; return *this; }
    Item& italic(bool b = true) { font.italic = b; return *this; }
    Item& points(double p) { font.points = p; return *this; }
    Item& fontPixels(double n) { font.points = 0.75 * n; return *this; }
    Item& setFont(const Font& f) { font = f; return *this; }
    Item& align(Align a) { alignment = a; return *this; }
    Item& wrap(bool autoGrow = true) { wordWrap = true; autoHeight = autoGrow; return *this; }
    Item& whole(bool w = true) { keepWhole = w; return *this; }
    Item& stretched(bool s = true) { stretch = s; return *this; }
    Item& framed(bool f = true) { frame = f; return *this; }
    Item& fill(const QColor& c) { background = c; return *this; }
    Item& color(const QColor& c) { font.color = c; return *this; }
};

struct Band {
    QString name;
    BandKind kind = BandKind::Detail;
    double height = 0;  // mm
    bool enabled = true;
    QColor background;
    Font font;  // given to the items added after it is set
    std::function<void(BandPrint&)> beforePrint;
    std::vector<std::unique_ptr<Item>> items;  // in drawing order

    Item& add(ItemKind kind, const QString& name, const QRectF& rect);
    Item& label(const QString& name, const QRectF& rect, const QString& text);
    // A value printed through its mask: a figure when it is a number, a date or a
    // FigureText; an invalid value prints nothing.
    Item& figure(const QString& name, const QRectF& rect, const QVariant& value, const QString& mask = {});
    Item& field(const QString& name, const QRectF& rect, const QString& field, const QString& mask = {});
    // A field that holds an identifier (identifier(), RowSource.h): whole, smaller
    // when it is wider than its column, and broken across lines (its band growing)
    // when it is wider even at the smallest size.
    Item& identifier(const QString& name, const QRectF& rect, const QString& field);
    Item& expression(const QString& name, const QRectF& rect, std::function<QVariant(const RowSource&)> f,
                     const QString& mask = {});
    Item& sum(const QString& name, const QRectF& rect, const QString& field, const QString& mask = {});
    Item& count(const QString& name, const QRectF& rect, const QString& mask = {});
    Item& shape(const QString& name, const QRectF& rect, Shape s = Shape::Rectangle);
    Item& image(const QString& name, const QRectF& rect);
    Item& richText(const QString& name, const QRectF& rect, const QString& text);
    Item& pageNumber(const QString& name, const QRectF& rect, const QString& mask = {});
    Item& printDate(const QString& name, const QRectF& rect, const QString& mask = QStringLiteral("dd/mm/yyyy"));

    Item& item(const QString& name);  // throws ReportError when missing
    Item* findItem(const QString& name);
};

struct Group {
    QString name;
    QString field;         // the rows' value that starts a new group when it changes
    bool newPage = false;  // every group after the first starts on a new page
    bool repeatHeader = false;
    Band header;
    Band footer;
};

struct SubDetail {
    QString name;
    RowSource* source = nullptr;  // not owned
    // When both are set, only the source's rows whose detailField equals the
    // master row's masterField print (a dataset already linked needs neither).
    QString masterField, detailField;
    Band band;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;  // the document's name
    PageSetup page;
    bool printIfEmpty = false;
    bool firstPageHeader = true;
    bool lastPageFooter = true;
    QDateTime printDate;  // what the print-date items show; invalid: now

    void setSource(RowSource* rows) { source_ = rows; }  // not owned
    RowSource* source() const { return source_; }

    Band& titleBand() { return titleBand_; }
    Band& pageHeader() { return pageHeader_; }
    Band& columnHeader() { return columnHeader_; }
    Band& detail() { return detail_; }
    Band& summary() { return summary_; }
    Band& pageFooter() { return pageFooter_; }

    // Groups nest in the order they are added (the first is the outermost).
    Group& addGroup(const QString& name, const QString& field);
    Group& group(const QString& name);  // throws ReportError when missing
    SubDetail& addSubDetail(const QString& name, RowSource* source, const QString& masterField = {},
                            const QString& detailField = {});

    Band* findBand(const QString& name);
    Item& item(const QString& name);  // in any band; throws ReportError when missing

    // Lays the report out; errors of the rows or the hooks pass through.
    PageModel layout();

private:
    friend class Layout;
    std::vector<Band*> allBands();

    RowSource* source_ = nullptr;
    Band titleBand_, pageHeader_, columnHeader_, detail_, summary_, pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<std::unique_ptr<SubDetail>> subDetails_;
};

// Makes a label that does not fit on one line of its box wrap between words within
// the box's width, the box as high as its lines (at least as designed), when the
// report is composed: for a label that others are placed under. Returns the box's
// height.
double wrapLabel(Item& label);

// Finds where each page of the report begins and returns a model that lays each
// page out when it is asked for (see the top of this file); errors of the rows or
// the hooks pass through, here or when a page is made.
PageModel layOutOnDemand(std::shared_ptr<Report> report);

}  // namespace plataforma::informes
