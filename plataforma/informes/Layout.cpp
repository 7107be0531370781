// Report::layout: walks the rows and places the bands on pages.
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"
#include "plataforma/ui/Imagenes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace plataforma::informes {

namespace {

// Two values of a group field or a link are the same group: numbers by value,
// anything else by its text.
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool nullA = !a.isValid() || a.isNull(), nullB = !b.isValid() || b.isNull();
    if (nullA || nullB)
        return nullA == nullB;
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    const auto numeric = [](const QVariant& v) { return v.typeId() != QMetaType::QString; };
    if (okA && okB && numeric(a) && numeric(b))
        return da == db;
    return a.toString() == b.toString();
}

// A band laid out but not yet placed: elements relative to the band's corner.
struct BandBox {
    double height = 0;
    std::vector<Element> elements;
    std::vector<std::pair<size_t, const Item*>> pageNumbers;  // texts to redo on another page
};

constexpr double kEpsilon = 1e-9;

// Where to cut a band box taller than the room left: at most `room` mm from its
// top, between two lines of every text crossing there, and above every picture,
// rich text or ellipse crossing there; boxes and lines are cut anywhere. 0 when
// nothing can stay above.
double cutPosition(const BandBox& box, double room) {
    double at = room;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Element& e : box.elements) {
            const double top = e.rect.top();
            if (top >= at - kEpsilon || e.rect.bottom() <= at + kEpsilon)
                continue;
            double cut = at;
            switch (e.kind) {
            case Element::Kind::Box:
            case Element::Kind::Line: break;
            case Element::Kind::Text: {
                const double step = lineHeight(e.font);
                const auto lines = static_cast<double>(e.text.count(QLatin1Char('\n')) + 1);
                const double above = std::floor((at - top) / step + kEpsilon);
                if (above < lines)
                    cut = top + above * step;
                break;
            }
            default: cut = top; break;
            }
            if (cut < at - kEpsilon) {
                at = std::max(cut, 0.0);
                moved = true;
            }
        }
    }
    return at;
}

// Cuts the box `at` mm from its top: what lies above stays in it, the rest is
// returned as a box of its own, moved up to its top. A text crossing the cut
// keeps the lines above it and gives the others to the rest; boxes, backgrounds
// and lines are cut in two; anything else crossing it stays whole above.
BandBox splitBox(BandBox& box, double at) {
    BandBox above, rest;
    above.height = at;
    rest.height = std::max(box.height - at, 0.0);
    const auto put = [](BandBox& to, Element&& e, const Item* number) {
        if (number)
            to.pageNumbers.emplace_back(to.elements.size(), number);
        to.elements.push_back(std::move(e));
    };
    const auto lower = [&](Element&& e, const Item* number) {
        e.rect.translate(0, -at);
        put(rest, std::move(e), number);
    };
    for (size_t i = 0; i < box.elements.size(); ++i) {
        Element& e = box.elements[i];
        const auto n = std::find_if(box.pageNumbers.begin(), box.pageNumbers.end(),
                                    [i](const auto& p) { return p.first == i; });
        const Item* number = n == box.pageNumbers.end() ? nullptr : n->second;
        const double top = e.rect.top(), bottom = e.rect.bottom();
        if (bottom <= at + kEpsilon) {
            put(above, std::move(e), number);
        } else if (top >= at - kEpsilon) {
            lower(std::move(e), number);
        } else if (e.kind == Element::Kind::Box || e.kind == Element::Kind::Line) {
            Element below = e;
            e.rect.setBottom(at);
            below.rect.setTop(at);
            put(above, std::move(e), number);
            lower(std::move(below), nullptr);
        } else if (e.kind == Element::Kind::Text) {
            const QStringList lines = e.text.split(QLatin1Char('\n'));
            const double step = lineHeight(e.font);
            const auto kept = static_cast<qsizetype>(
                std::clamp(std::floor((at - top) / step + kEpsilon), 0.0, static_cast<double>(lines.size())));
            Element below = e;
            e.text = lines.mid(0, kept).join(QLatin1Char('\n'));
            e.rect.setBottom(at);
            below.text = lines.mid(kept).join(QLatin1Char('\n'));
            below.rect.setTop(std::max(at, top + static_cast<double>(kept) * step));
            below.rect.setBottom(std::max(bottom, below.rect.top() + static_cast<double>(lines.size() - kept) * step));
            const auto shows = [](const Element& x) { return !x.text.isEmpty() || x.frame || x.background.isValid(); };
            if (shows(e))
                put(above, std::move(e), number);
            if (shows(below))
                lower(std::move(below), number);
        } else {
            put(above, std::move(e), number);
        }
    }
    box = std::move(above);
    return rest;
}

struct Accumulator {
    double sum = 0;
    qlonglong count = 0;
};

}  // namespace

class Layout {
public:
    explicit Layout(Report& r) : r_(r) {}
    PageModel run();

private:
    double limit() const;
    void newPage();
    void finishPage(bool last);
    // Prints a band with row as its current row (nullptr: none). A body band goes
    // to a new page when it does not fit; one taller than the page's body is cut
    // and goes on over the next pages. Headers and footers of the page do neither.
    void printBand(Band& band, RowSource* row, bool body);
    void renumber(BandBox& box);
    BandBox build(Band& band, RowSource* row, const QColor& background);
    void addItem(BandBox& box, Item& item, RowSource* row);
    void place(const Band& band, BandBox& box);

    void feed(const QString& over, RowSource& row);
    void resetGroup(size_t g);
    void openGroups(size_t from);
    void closeGroups(size_t downTo);
    void printSubDetails();

    Report& r_;
    RowSource* main_ = nullptr;
    int rows_ = 0;
    PageModel model_;
    double y_ = 0;          // mm from the page's top: where the next band goes
    double bodyStart_ = 0;  // y_ once the page's headers are placed
    bool pageOpen_ = false;
    size_t openCount_ = 0;  // groups the current row is inside
    QDateTime printDate_;
    std::map<const Band*, int> printed_;
    std::map<const Item*, Accumulator> totals_;
};

PageModel Report::layout() { return Layout(*this).run(); }

PageModel Layout::run() {
    model_.setup = r_.page;
    model_.title = r_.title;
    printDate_ = r_.printDate.isValid() ? r_.printDate : QDateTime::currentDateTime();
    main_ = r_.source_;
    rows_ = main_ ? main_->rowCount() : 0;
    if (rows_ == 0 && !r_.printIfEmpty)
        return model_;
    if (rows_ > 0)
        main_->moveTo(0);
    newPage();
    const size_t groups = r_.groups_.size();
    std::vector<QVariant> keys(groups);
    for (int i = 0; i < rows_; ++i) {
        main_->moveTo(i);
        size_t level = i == 0 ? 0 : groups;
        for (size_t g = 0; g < groups && level == groups; ++g)
            if (!sameValue(keys[g], main_->value(r_.groups_[g]->field)))
                level = g;
        if (i > 0 && level < groups) {
            main_->moveTo(i - 1);  // footers print with the group's last row
            closeGroups(level);
            main_->moveTo(i);
        }
        for (size_t g = level; g < groups; ++g)
            keys[g] = main_->value(r_.groups_[g]->field);
        if (i == 0 || level < groups)
            openGroups(level);
        feed(QString(), *main_);
        printBand(r_.detail_, main_, true);
        printSubDetails();
    }
    if (rows_ > 0)
        closeGroups(0);
    printBand(r_.summary_, rows_ > 0 ? main_ : nullptr, true);
    finishPage(true);
    return model_;
}

double Layout::limit() const {
    const PageSetup& s = r_.page;
    const double footer = r_.pageFooter_.enabled ? r_.pageFooter_.height : 0;
    return s.height() - s.bottom - footer;
}

void Layout::newPage() {
    if (pageOpen_)
        finishPage(false);
    Page page;
    page.number = static_cast<int>(model_.pages.size()) + 1;
    page.size = QSizeF(r_.page.width(), r_.page.height());
    model_.pages.push_back(std::move(page));
    pageOpen_ = true;
    y_ = r_.page.top;
    RowSource* row = rows_ > 0 ? main_ : nullptr;
    const bool first = model_.pages.size() == 1;
    if (!first || r_.firstPageHeader)
        printBand(r_.pageHeader_, row, false);
    if (first)
        printBand(r_.titleBand_, row, false);
    printBand(r_.columnHeader_, row, false);
    if (!first)
        for (size_t g = 0; g < openCount_; ++g)
            if (r_.groups_[g]->repeatHeader)
                printBand(r_.groups_[g]->header, row, false);
    bodyStart_ = y_;
}

void Layout::finishPage(bool last) {
    if (!last || r_.lastPageFooter) {
        y_ = limit();
        printBand(r_.pageFooter_, rows_ > 0 ? main_ : nullptr, false);
    }
    pageOpen_ = false;
}

void Layout::printBand(Band& band, RowSource* row, bool body) {
    // A band without height, items or hook is one the report does not have.
    if (!band.enabled || (band.height <= 0 && band.items.empty() && !band.beforePrint))
        return;
    BandPrint bp(band);
    bp.row = row;
    bp.page = static_cast<int>(model_.pages.size());
    bp.background = band.background;
    bp.count = printed_[&band];
    if (band.beforePrint)
        band.beforePrint(bp);
    if (!bp.print)
        return;
    BandBox box = build(band, row, bp.background);
    while (body) {
        const double room = limit() - y_;
        if (box.height <= room + kEpsilon)
            break;
        const bool fresh = y_ <= bodyStart_ + kEpsilon;
        const bool taller = box.height > limit() - bodyStart_ + kEpsilon;
        double at = taller ? cutPosition(box, room) : 0;
        if (at <= kEpsilon && !fresh) {
            newPage();
            renumber(box);
            continue;
        }
        if (room <= kEpsilon)
            break;  // the page's own bands fill it
        if (at <= kEpsilon)
            at = room;  // nothing can stay whole above the footer, not even on a page of its own
        BandBox rest = splitBox(box, at);
        place(band, box);
        newPage();
        box = std::move(rest);
        renumber(box);
    }
    place(band, box);
    ++printed_[&band];
}

void Layout::renumber(BandBox& box) {
    const int page = static_cast<int>(model_.pages.size());
    for (auto& [index, item] : box.pageNumbers)
        box.elements[index].text = formatValue(page, item->mask);
}

BandBox Layout::build(Band& band, RowSource* row, const QColor& background) {
    BandBox box;
    box.height = band.height;
    if (background.isValid()) {
        Element e;
        e.kind = Element::Kind::Box;
        e.item = band.name;
        e.pen = QColor();
        e.brush = background;
        box.elements.push_back(e);  // sized once the band's height is known
    }
    for (auto& item : band.items)
        if (item->enabled)
            addItem(box, *item, row);
    if (background.isValid())
        box.elements.front().rect = QRectF(0, 0, r_.page.contentWidth(), box.height);
    return box;
}

void Layout::addItem(BandBox& box, Item& item, RowSource* row) {
    ItemPrint ip(item);
    ip.row = row;
    ip.page = static_cast<int>(model_.pages.size());
    ip.rect = item.rect;
    ip.background = item.background;
    switch (item.kind) {
    case ItemKind::Label:
    case ItemKind::RichText: ip.text = item.text; break;
    case ItemKind::Field:
        if (row) {
            ip.value = row->value(item.field);
            ip.text = row->text(item.field, item.mask);
        }
        break;
    case ItemKind::Expression:
        if (row && item.expression)
            ip.value = item.expression(*row);
        ip.text = formatValue(ip.value, item.mask);
        break;
    case ItemKind::Sum:
        ip.value = totals_[&item].sum;
        ip.text = formatValue(ip.value, item.mask);
        break;
    case ItemKind::Count:
        ip.value = totals_[&item].count;
        ip.text = formatValue(ip.value, item.mask);
        break;
    case ItemKind::PageNumber:
        ip.value = ip.page;
        ip.text = formatValue(ip.value, item.mask);
        break;
    case ItemKind::PrintDate:
        ip.value = printDate_;
        ip.text = formatValue(ip.value, item.mask);
        break;
    case ItemKind::Image:
        if (!item.imageBytes.isEmpty())
            ip.picture = ui::decodeImage(item.imageBytes);
        else if (!item.imageFile.isEmpty())
            ip.picture = ui::loadImageFile(item.imageFile);
        else if (!item.field.isEmpty() && row)
            ip.picture = ui::decodeImage(row->value(item.field).toByteArray());
        break;
    case ItemKind::Shape: break;
    }
    if (item.beforePrint)
        item.beforePrint(ip);
    if (!ip.print)
        return;

    Element e;
    e.item = item.name;
    e.rect = ip.rect;
    e.font = mapped(item.font);
    e.align = item.alignment;
    e.background = ip.background;
    e.frame = item.frame;
    e.pen = item.pen;
    e.penWidth = item.penWidth;
    e.brush = item.brush;
    switch (item.kind) {
    case ItemKind::Shape:
        if (item.shape == Shape::HorizontalLine || item.shape == Shape::VerticalLine) {
            e.kind = Element::Kind::Line;
            const QPointF c = ip.rect.center();
            e.rect = item.shape == Shape::HorizontalLine ? QRectF(QPointF(ip.rect.left(), c.y()), QPointF(ip.rect.right(), c.y()))
                                                         : QRectF(QPointF(c.x(), ip.rect.top()), QPointF(c.x(), ip.rect.bottom()));
        } else {
            e.kind = item.shape == Shape::Ellipse ? Element::Kind::Ellipse : Element::Kind::Box;
        }
        break;
    case ItemKind::Image:
        if (ip.picture.isNull())
            return;
        e.kind = Element::Kind::Image;
        e.image = ip.picture;
        e.keepAspect = item.keepAspect;
        break;
    case ItemKind::RichText:
        e.kind = Element::Kind::RichText;
        e.text = ip.text;
        if (item.autoHeight)
            e.rect.setHeight(std::max(e.rect.height(), richTextHeight(e.font, e.text, e.rect.width())));
        break;
    default: {
        e.kind = Element::Kind::Text;
        const QStringList lines = wrapLines(e.font, ip.text, e.rect.width(), item.wordWrap);
        e.text = lines.join(QLatin1Char('\n'));
        if (item.autoHeight)
            e.rect.setHeight(std::max(e.rect.height(), lines.size() * lineHeight(e.font)));
        if (item.kind == ItemKind::PageNumber)
            box.pageNumbers.emplace_back(box.elements.size(), &item);
        break;
    }
    }
    if (item.autoHeight)
        box.height = std::max(box.height, e.rect.bottom());
    box.elements.push_back(std::move(e));
}

void Layout::place(const Band& band, BandBox& box) {
    Page& page = model_.pages.back();
    const QPointF origin(r_.page.left, y_);
    for (Element& e : box.elements) {
        e.rect.translate(origin);
        page.elements.push_back(std::move(e));
    }
    page.bands.push_back({band.name, band.kind, QRectF(origin, QSizeF(r_.page.contentWidth(), box.height))});
    y_ += box.height;
}

// Sums and counts fed by the rows of `over` (empty: the detail) take this row.
void Layout::feed(const QString& over, RowSource& row) {
    for (Band* band : r_.allBands())
        for (auto& item : band->items) {
            if ((item->kind != ItemKind::Sum && item->kind != ItemKind::Count) || item->over != over)
                continue;
            Accumulator& a = totals_[item.get()];
            ++a.count;
            if (item->kind == ItemKind::Sum)
                a.sum += (item->expression ? item->expression(row) : row.value(item->field)).toDouble();
        }
}

void Layout::resetGroup(size_t g) {
    for (Band* band : {&r_.groups_[g]->header, &r_.groups_[g]->footer})
        for (auto& item : band->items)
            totals_.erase(item.get());
}

void Layout::openGroups(size_t from) {
    for (size_t g = from; g < r_.groups_.size(); ++g) {
        Group& group = *r_.groups_[g];
        resetGroup(g);
        openCount_ = g;
        if (group.newPage && y_ > bodyStart_ + 1e-9)
            newPage();
        printBand(group.header, main_, true);
        openCount_ = g + 1;
    }
}

void Layout::closeGroups(size_t downTo) {
    for (size_t g = r_.groups_.size(); g-- > downTo;) {
        openCount_ = g + 1;
        printBand(r_.groups_[g]->footer, main_, true);
        openCount_ = g;
    }
}

void Layout::printSubDetails() {
    for (auto& sd : r_.subDetails_) {
        if (!sd->source)
            continue;
        const bool linked = !sd->masterField.isEmpty() && !sd->detailField.isEmpty();
        const QVariant master = linked ? main_->value(sd->masterField) : QVariant();
        const int n = sd->source->rowCount();
        for (int j = 0; j < n; ++j) {
            sd->source->moveTo(j);
            if (linked && !sameValue(master, sd->source->value(sd->detailField)))
                continue;
            feed(sd->name, *sd->source);
            printBand(sd->band, sd->source, true);
        }
    }
}

}  // namespace plataforma::informes
