#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

// What a laid-out report is: pages of placed elements, every measure in
// millimetres from the page's top-left corner. Renderers draw it as it is;
// tests read it.
namespace plataforma::informes {

// An error of the report layer; what() is Spanish, for the user.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// One layout pixel of the designs is 25.4/96 mm; a font of n pixels is 0.75·n points.
constexpr double px(double pixels) { return pixels * 25.4 / 96.0; }
inline QRectF pxRect(double x, double y, double w, double h) { return {px(x), px(y), px(w), px(h)}; }

enum class Align { Left, Center, Right };

struct Font {
    QString family = QStringLiteral("Arial");  // as designed; layout maps it (Fonts.h)
    double points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    static Font pixels(double n, QString family = QStringLiteral("Arial")) {
        Font f;
        f.family = std::move(family);
        f.points = 0.75 * n;
        return f;
    }
};

// Paper in millimetres, as designed in portrait; landscape turns it.
struct PageSetup {
    double paperWidth = 210;
    double paperHeight = 297;
    bool landscape = false;
    double left = 10, top = 10, right = 10, bottom = 10;

    static PageSetup a4(bool landscape = false) { return {210, 297, landscape}; }
    static PageSetup a5(bool landscape = false) { return {148, 210, landscape}; }
    // A roll of paper: 76 x 297.1 or 76 x 431.8 mm.
    static PageSetup roll(double width, double length) { return {width, length, false}; }
    PageSetup& margins(double l, double t, double r, double b) {
        left = l, top = t, right = r, bottom = b;
        return *this;
    }
    double width() const { return landscape ? paperHeight : paperWidth; }
    double height() const { return landscape ? paperWidth : paperHeight; }
    double contentWidth() const { return width() - left - right; }
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, SubDetail, GroupFooter, Summary, PageFooter };

// One thing drawn on a page.
struct Element {
    enum class Kind { Text, RichText, Box, Ellipse, Line, Image };
    Kind kind = Kind::Text;
    QString item;      // the report item it comes from (a band's background: the band's name)
    QRectF rect;       // mm; a line runs from rect.topLeft() to rect.bottomRight()
    QString text;      // final text, lines joined with '\n', as it prints within rect (rich text: as given)
    Font font;         // family already mapped
    Align align = Align::Left;
    QColor background;          // invalid: none
    bool frame = false;         // a thin box around a text
    QColor pen = Qt::black;     // shapes and lines
    double penWidth = 0.2;      // mm
    QColor brush;               // shapes; invalid: none
    QImage image;
    bool keepAspect = false;
};

struct BandMark {
    QString name;
    BandKind kind;
    QRectF rect;  // mm
};

struct Page {
    int number = 1;
    QSizeF size;  // mm
    std::vector<Element> elements;  // in drawing order
    std::vector<BandMark> bands;    // in printing order

    const Element* find(const QString& item) const;       // first element of that item
    std::vector<const Element*> all(const QString& item) const;
    QStringList texts() const;                            // of text elements, in order
    QStringList bandNames() const;
};

// The pages of a report laid out on demand (Report.h): how many there are, and
// each one laid out when it is asked for.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    virtual Page page(int index) const = 0;  // 0-based
};

struct PageModel {
    PageSetup setup;
    QString title;  // the document's name (PDF title, print job)
    std::vector<Page> pages;  // the pages, laid out at once; or, when onDemand is set, empty
    std::shared_ptr<const PageSource> onDemand;

    // Whichever way the pages are held.
    int pageCount() const;
    Page page(int index) const;  // 0-based; throws ReportError outside the pages
    // The same pages, all laid out (a model laid out at once is returned as it is).
    PageModel materialized() const;

    QStringList bandNames() const;  // of every page, in order
};

}  // namespace plataforma::informes
