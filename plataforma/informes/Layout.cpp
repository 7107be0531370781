// Report::layout and layOutOnDemand: walk the rows and place the bands on pages.
//
// The walk is a sequence of steps, each printing at most one band: a group's
// footer, a group's header, the detail, one row of a sub-detail, the summary.
// Where a page ends, the walk's state (the step, the totals, the groups open, the
// bands printed so far) is all a page needs to be laid out again from its top:
// the on-demand layout keeps that state for every page and lays a page out when
// it is asked for, from there to the next page's start.
#include "plataforma/bd/Types.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"
#include "plataforma/ui/Imagenes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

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
// A measured box has its height only.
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

// A figure: a number or a date, a text built of figures, a page number, the print
// date, or what the report keeps whole.
bool isFigure(const Item& item, const ItemPrint& ip) {
    if (item.keepWhole || item.kind == ItemKind::PageNumber || item.kind == ItemKind::PrintDate ||
        isFigureText(ip.value))
        return true;
    switch (const int type = ip.value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return true;
    default: return bd::isIntegerMetaType(type);
    }
}

// What a text item prints: its lines, in the font and the box they print in. Any
// text but a figure is kept inside its box (one that grows its band, only across);
// a figure keeps every character: smaller when it does not fit, down to the
// smallest size, on the line its neighbours stand on; its box wider, away from its
// alignment, when not even that is enough (one that wraps breaks into more lines
// at the smallest size instead).
struct Printed {
    QStringList lines;
    Font font;
    QRectF rect;
};

Printed printed(const Item& item, const Font& font, const ItemPrint& ip) {
    Printed p{{}, font, ip.rect};
    const double width = ip.rect.width();
    if (!isFigure(item, ip)) {
        p.lines = fitLines(font, ip.text, width, item.autoHeight ? 0 : ip.rect.height(), item.wordWrap);
        return p;
    }
    p.lines = wrapLines(font, ip.text, 0, false);
    if (width <= 0)
        return p;
    // Blanks at the end of a line take no room.
    for (QString& line : p.lines)
        while (line.endsWith(QLatin1Char(' ')) && textWidth(font, line) > width)
            line.chop(1);
    double widest = 0;
    p.font = fitFigure(font, p.lines, width, &widest);
    if (p.font.points != font.points)
        p.rect.setTop(p.rect.top() + ascent(font) - ascent(p.font));
    if (widest > width && item.wordWrap) {
        // Broken across lines in its box rather than over its neighbours.
        p.lines = wrapLines(p.font, ip.text, width, true);
        return p;
    }
    if (widest > width) {
        const double more = widest - width;
        switch (item.alignment) {
        case Align::Left: p.rect.setRight(p.rect.right() + more); break;
        case Align::Right: p.rect.setLeft(p.rect.left() - more); break;
        case Align::Center: p.rect.adjust(-more / 2, 0, more / 2, 0); break;
        }
    }
    return p;
}

struct Accumulator {
    double sum = 0;
    qlonglong count = 0;
};

// Where the walk is: the step it takes next (or is taking).
struct Cursor {
    enum class Step { Close, Open, Detail, Sub, EndClose, Summary, Done };
    Step step = Step::Done;
    int row = 0;       // the main row
    size_t level = 0;  // the first group that changes at this row
    size_t group = 0;  // Close, Open, EndClose: the group
    size_t sub = 0;    // Sub: which sub-detail, its row and its rows
    int subRow = 0;
    int subRows = 0;
};

// What the layout had done when a page began: enough to lay the page out again.
struct PageStart {
    Cursor cursor;
    bool fed = false;             // the step's row already went into the totals
    int builtOnPage = 0;          // the band that moved on was built on this page (0: none)
    std::optional<BandBox> rest;  // the rest of a band cut at the end of the page before
    std::vector<QVariant> keys;
    size_t openCount = 0;
    std::map<const Item*, Accumulator> totals;
    std::unordered_map<const Band*, int> printed;
};

// Thrown when the one page asked for is complete.
struct PageDone {};

}  // namespace

class Layout {
public:
    // All: every page, built. Count: every page start noted, nothing built. One:
    // the page of one start, built.
    enum class Mode { All, Count, One };

    Layout(Report& r, Mode mode, const QDateTime& printDate);
    PageModel all();
    std::vector<PageStart> count();
    Page one(const PageStart& start, int number);

private:
    void begin();
    void walk();
    void perform();
    void advance();
    void startRow(int row);
    void startOpen();
    void startSub(size_t sub);
    void nextSubRow();
    void afterRow();

    double limit() const;
    void newPage();
    void finishPage(bool last);
    // Prints a band with row as its current row (nullptr: none). A body band goes
    // to a new page when it does not fit; one taller than the page's body is cut
    // and goes on over the next pages. Headers and footers of the page do neither.
    void printBand(Band& band, RowSource* row, bool body);
    void fitBody(Band& band, BandBox& box);
    void renumber(BandBox& box);
    BandBox build(Band& band, RowSource* row, const QColor& background, int page);
    BandBox measure(Band& band, RowSource* row, int page);
    // What the item prints this time, its hooks run; false when it does not print.
    bool prepare(Item& item, RowSource* row, int page, ItemPrint& ip);
    std::optional<Element> element(Item& item, RowSource* row, int page, BandBox& box);
    void place(const Band& band, BandBox& box);

    void feed(const QString& over, RowSource& row);
    void resetGroup(size_t g);

    Report& r_;
    const Mode mode_;
    RowSource* main_ = nullptr;
    int rows_ = 0;
    PageModel model_;
    int pageNumber_ = 0;  // the page being filled
    double y_ = 0;        // mm from the page's top: where the next band goes
    double bodyStart_ = 0;  // y_ once the page's headers are placed
    bool pageOpen_ = false;
    QDateTime printDate_;

    Cursor cursor_;
    bool fed_ = false;
    std::vector<QVariant> keys_;
    size_t openCount_ = 0;  // groups the current row is inside
    std::map<const Item*, Accumulator> totals_;
    std::unordered_map<const Band*, int> printed_;
    std::map<QString, std::vector<Item*>> accumulators_;  // sums and counts by the rows that feed them

    // While a body band is being placed: where it was built and the rest of it cut
    // off at a page's end, for the page start that newPage notes.
    int builtOnPage_ = 0;
    const BandBox* pendingRest_ = nullptr;
    int resumeBuiltOn_ = 0;  // One: the first band was built on that page
    std::vector<PageStart> starts_;
};

PageModel Report::layout() { return Layout(*this, Layout::Mode::All, printDate).all(); }

// ---- The on-demand model ------------------------------------------------------------------

namespace {

class OnDemandPages : public PageSource {
public:
    OnDemandPages(std::shared_ptr<Report> report, QDateTime printDate, std::vector<PageStart> starts)
        : report_(std::move(report)), printDate_(std::move(printDate)), starts_(std::move(starts)) {}

    int pageCount() const override { return static_cast<int>(starts_.size()); }

    Page page(int index) const override {
        if (index < 0 || index >= pageCount())
            throw ReportError(QStringLiteral("El informe no tiene la página %1.").arg(index + 1));
        return Layout(*report_, Layout::Mode::One, printDate_).one(starts_[static_cast<size_t>(index)], index + 1);
    }

private:
    std::shared_ptr<Report> report_;
    QDateTime printDate_;
    std::vector<PageStart> starts_;
};

}  // namespace

PageModel layOutOnDemand(std::shared_ptr<Report> report) {
    PageModel m;
    m.setup = report->page;
    m.title = report->title;
    const QDateTime printDate = report->printDate.isValid() ? report->printDate : QDateTime::currentDateTime();
    std::vector<PageStart> starts = Layout(*report, Layout::Mode::Count, printDate).count();
    if (!starts.empty())
        m.onDemand = std::make_shared<OnDemandPages>(std::move(report), printDate, std::move(starts));
    return m;
}

// ---- The walk -----------------------------------------------------------------------------

Layout::Layout(Report& r, Mode mode, const QDateTime& printDate)
    : r_(r), mode_(mode), printDate_(printDate.isValid() ? printDate : QDateTime::currentDateTime()) {
    model_.setup = r_.page;
    model_.title = r_.title;
    for (Band* band : r_.allBands())
        for (auto& item : band->items)
            if (item->kind == ItemKind::Sum || item->kind == ItemKind::Count)
                accumulators_[item->over].push_back(item.get());
    keys_.resize(r_.groups_.size());
}

void Layout::begin() {
    main_ = r_.source_;
    rows_ = main_ ? main_->rowCount() : 0;
}

PageModel Layout::all() {
    begin();
    if (rows_ == 0 && !r_.printIfEmpty)
        return model_;
    if (rows_ > 0)
        startRow(0);
    else
        cursor_.step = Cursor::Step::Summary;
    newPage();
    walk();
    return std::move(model_);
}

std::vector<PageStart> Layout::count() {
    begin();
    if (rows_ == 0 && !r_.printIfEmpty)
        return {};
    if (rows_ > 0)
        startRow(0);
    else
        cursor_.step = Cursor::Step::Summary;
    newPage();
    walk();
    return std::move(starts_);
}

Page Layout::one(const PageStart& start, int number) {
    begin();
    cursor_ = start.cursor;
    fed_ = start.fed;
    keys_ = start.keys;
    openCount_ = start.openCount;
    totals_ = start.totals;
    printed_ = start.printed;
    pageNumber_ = number - 1;
    // The rows where they were when the page began.
    if (rows_ > 0) {
        const bool before = cursor_.step == Cursor::Step::Close;
        const bool end = cursor_.step == Cursor::Step::EndClose || cursor_.step == Cursor::Step::Summary ||
                         cursor_.step == Cursor::Step::Done;
        main_->moveTo(end ? rows_ - 1 : before ? cursor_.row - 1 : cursor_.row);
        if (cursor_.step == Cursor::Step::Sub)
            r_.subDetails_[cursor_.sub]->source->rowCount();  // linked to this master row again
    }
    newPage();
    try {
        if (start.rest) {
            // The rest of a band cut at the end of the page before.
            const Band* band = nullptr;
            switch (cursor_.step) {
            case Cursor::Step::Close:
            case Cursor::Step::EndClose: band = &r_.groups_[cursor_.group]->footer; break;
            case Cursor::Step::Open: band = &r_.groups_[cursor_.group]->header; break;
            case Cursor::Step::Detail: band = &r_.detail_; break;
            case Cursor::Step::Sub: band = &r_.subDetails_[cursor_.sub]->band; break;
            default: band = &r_.summary_; break;
            }
            BandBox box = *start.rest;
            renumber(box);
            fitBody(const_cast<Band&>(*band), box);
            ++printed_[band];
            advance();
        } else {
            resumeBuiltOn_ = start.builtOnPage;
        }
        walk();
    } catch (const PageDone&) {
    }
    return std::move(model_.pages.back());
}

void Layout::walk() {
    while (cursor_.step != Cursor::Step::Done) {
        perform();
        advance();
    }
    finishPage(true);
}

// The step the cursor is on.
void Layout::perform() {
    switch (cursor_.step) {
    case Cursor::Step::Close:
    case Cursor::Step::EndClose: {
        main_->moveTo(cursor_.step == Cursor::Step::Close ? cursor_.row - 1 : rows_ - 1);
        openCount_ = cursor_.group + 1;
        printBand(r_.groups_[cursor_.group]->footer, main_, true);
        openCount_ = cursor_.group;
        break;
    }
    case Cursor::Step::Open: {
        main_->moveTo(cursor_.row);
        Group& group = *r_.groups_[cursor_.group];
        resetGroup(cursor_.group);
        openCount_ = cursor_.group;
        if (group.newPage && y_ > bodyStart_ + kEpsilon)
            newPage();
        printBand(group.header, main_, true);
        openCount_ = cursor_.group + 1;
        break;
    }
    case Cursor::Step::Detail:
        main_->moveTo(cursor_.row);
        if (!fed_)
            feed(QString(), *main_);
        fed_ = true;
        printBand(r_.detail_, main_, true);
        break;
    case Cursor::Step::Sub: {
        SubDetail& sd = *r_.subDetails_[cursor_.sub];
        sd.source->moveTo(cursor_.subRow);
        if (!fed_)
            feed(sd.name, *sd.source);
        fed_ = true;
        printBand(sd.band, sd.source, true);
        break;
    }
    case Cursor::Step::Summary:
        if (rows_ > 0)
            main_->moveTo(rows_ - 1);
        printBand(r_.summary_, rows_ > 0 ? main_ : nullptr, true);
        break;
    case Cursor::Step::Done: break;
    }
}

// Moves the cursor to the next step.
void Layout::advance() {
    fed_ = false;
    const size_t groups = r_.groups_.size();
    switch (cursor_.step) {
    case Cursor::Step::Close:
        if (cursor_.group > cursor_.level) {
            --cursor_.group;
        } else {
            main_->moveTo(cursor_.row);
            startOpen();
        }
        break;
    case Cursor::Step::Open:
        if (cursor_.group + 1 < groups)
            ++cursor_.group;
        else
            cursor_.step = Cursor::Step::Detail;
        break;
    case Cursor::Step::Detail: startSub(0); break;
    case Cursor::Step::Sub: nextSubRow(); break;
    case Cursor::Step::EndClose:
        if (cursor_.group > 0)
            --cursor_.group;
        else
            cursor_.step = Cursor::Step::Summary;
        break;
    case Cursor::Step::Summary: cursor_.step = Cursor::Step::Done; break;
    case Cursor::Step::Done: break;
    }
}

// A main row: the groups that change at it close (footers print with the row
// before), then open.
void Layout::startRow(int row) {
    const size_t groups = r_.groups_.size();
    cursor_.row = row;
    main_->moveTo(row);
    size_t level = row == 0 ? 0 : groups;
    for (size_t g = 0; g < groups && level == groups; ++g)
        if (!sameValue(keys_[g], main_->value(r_.groups_[g]->field)))
            level = g;
    cursor_.level = level;
    if (row > 0 && level < groups) {
        cursor_.step = Cursor::Step::Close;
        cursor_.group = groups - 1;
    } else {
        startOpen();
    }
}

void Layout::startOpen() {
    const size_t groups = r_.groups_.size();
    for (size_t g = cursor_.level; g < groups; ++g)
        keys_[g] = main_->value(r_.groups_[g]->field);
    if (cursor_.level < groups) {
        cursor_.step = Cursor::Step::Open;
        cursor_.group = cursor_.level;
    } else {
        cursor_.step = Cursor::Step::Detail;
    }
}

void Layout::startSub(size_t sub) {
    if (sub >= r_.subDetails_.size()) {
        afterRow();
        return;
    }
    SubDetail& sd = *r_.subDetails_[sub];
    cursor_.step = Cursor::Step::Sub;
    cursor_.sub = sub;
    cursor_.subRows = sd.source ? sd.source->rowCount() : 0;
    cursor_.subRow = -1;
    nextSubRow();
}

// The next row of the sub-detail that belongs to the master row; the next
// sub-detail after its last.
void Layout::nextSubRow() {
    SubDetail& sd = *r_.subDetails_[cursor_.sub];
    const bool linked = !sd.masterField.isEmpty() && !sd.detailField.isEmpty();
    const QVariant master = linked ? main_->value(sd.masterField) : QVariant();
    for (int j = cursor_.subRow + 1; j < cursor_.subRows; ++j) {
        if (linked) {
            sd.source->moveTo(j);
            if (!sameValue(master, sd.source->value(sd.detailField)))
                continue;
        }
        cursor_.subRow = j;
        return;
    }
    startSub(cursor_.sub + 1);
}

void Layout::afterRow() {
    if (cursor_.row + 1 < rows_) {
        startRow(cursor_.row + 1);
    } else if (!r_.groups_.empty()) {
        cursor_.step = Cursor::Step::EndClose;
        cursor_.group = r_.groups_.size() - 1;
    } else {
        cursor_.step = Cursor::Step::Summary;
    }
}

// ---- Pages --------------------------------------------------------------------------------

double Layout::limit() const {
    const PageSetup& s = r_.page;
    const double footer = r_.pageFooter_.enabled ? r_.pageFooter_.height : 0;
    return s.height() - s.bottom - footer;
}

void Layout::newPage() {
    if (pageOpen_) {
        finishPage(false);
        if (mode_ == Mode::One)
            throw PageDone{};
    }
    if (mode_ == Mode::Count) {
        PageStart s;
        s.cursor = cursor_;
        s.fed = fed_;
        s.builtOnPage = builtOnPage_;
        if (pendingRest_)
            s.rest = *pendingRest_;
        s.keys = keys_;
        s.openCount = openCount_;
        s.totals = totals_;
        s.printed = printed_;
        starts_.push_back(std::move(s));
    }
    ++pageNumber_;
    if (mode_ != Mode::Count) {
        Page page;
        page.number = pageNumber_;
        page.size = QSizeF(r_.page.width(), r_.page.height());
        model_.pages.push_back(std::move(page));
    }
    pageOpen_ = true;
    y_ = r_.page.top;
    RowSource* row = rows_ > 0 ? main_ : nullptr;
    const bool first = pageNumber_ == 1;
    const int built = builtOnPage_;
    const BandBox* rest = pendingRest_;
    builtOnPage_ = 0;  // the page's own bands are built on it
    pendingRest_ = nullptr;
    if (!first || r_.firstPageHeader)
        printBand(r_.pageHeader_, row, false);
    if (first)
        printBand(r_.titleBand_, row, false);
    printBand(r_.columnHeader_, row, false);
    if (!first)
        for (size_t g = 0; g < openCount_; ++g)
            if (r_.groups_[g]->repeatHeader)
                printBand(r_.groups_[g]->header, row, false);
    builtOnPage_ = built;
    pendingRest_ = rest;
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
    // The first band of a page laid out again was built, the first time, on the
    // page before (it did not fit there): so it is now.
    const int page = resumeBuiltOn_ > 0 ? resumeBuiltOn_ : pageNumber_;
    resumeBuiltOn_ = 0;
    BandPrint bp(band);
    bp.row = row;
    bp.page = page;
    bp.background = band.background;
    bp.count = printed_[&band];
    if (band.beforePrint)
        band.beforePrint(bp);
    if (!bp.print)
        return;
    BandBox box;
    if (mode_ == Mode::Count && body) {
        box = measure(band, row, page);
        // Only a band that is to be cut needs what it holds.
        if (box.height > limit() - bodyStart_ + kEpsilon)
            box = build(band, row, bp.background, page);
    } else if (mode_ == Mode::Count) {
        box = measure(band, row, page);
    } else {
        box = build(band, row, bp.background, page);
    }
    if (page != pageNumber_)
        renumber(box);
    if (body) {
        builtOnPage_ = page;
        fitBody(band, box);
        builtOnPage_ = 0;
    } else {
        place(band, box);
    }
    ++printed_[&band];
}

void Layout::fitBody(Band& band, BandBox& box) {
    for (;;) {
        const double room = limit() - y_;
        if (box.height <= room + kEpsilon)
            break;
        const bool fresh = y_ <= bodyStart_ + kEpsilon;
        const bool taller = box.height > limit() - bodyStart_ + kEpsilon;
        double at = taller ? cutPosition(box, room) : 0;
        if (at <= kEpsilon && !fresh) {
            newPage();
            renumber(box);
            builtOnPage_ = 0;  // it was built on the page before; now it is as if built here
            continue;
        }
        if (room <= kEpsilon)
            break;  // the page's own bands fill it
        if (at <= kEpsilon)
            at = room;  // nothing can stay whole above the footer, not even on a page of its own
        BandBox rest = splitBox(box, at);
        place(band, box);
        pendingRest_ = &rest;
        newPage();
        pendingRest_ = nullptr;
        box = std::move(rest);
        renumber(box);
    }
    place(band, box);
}

void Layout::renumber(BandBox& box) {
    for (auto& [index, item] : box.pageNumbers)
        box.elements[index].text = formatValue(pageNumber_, item->mask);
}

BandBox Layout::build(Band& band, RowSource* row, const QColor& background, int page) {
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
    std::vector<std::pair<size_t, double>> stretched;  // elements that grow with the band, and by how much less
    for (auto& item : band.items) {
        if (!item->enabled)
            continue;
        std::optional<Element> e = element(*item, row, page, box);
        if (!e)
            continue;
        if (item->autoHeight)
            box.height = std::max(box.height, e->rect.bottom());
        if (item->stretch && item->kind == ItemKind::Shape && item->shape != Shape::HorizontalLine)
            stretched.emplace_back(box.elements.size(), band.height - e->rect.bottom());
        box.elements.push_back(std::move(*e));
    }
    if (background.isValid())
        box.elements.front().rect = QRectF(0, 0, r_.page.contentWidth(), box.height);
    for (const auto& [index, below] : stretched)
        box.elements[index].rect.setBottom(std::max(box.elements[index].rect.top(), box.height - below));
    return box;
}

// The box's height alone: only items that grow their band are measured (what
// the others print cannot move a page's end), and nothing is made of them.
BandBox Layout::measure(Band& band, RowSource* row, int page) {
    BandBox box;
    box.height = band.height;
    for (auto& item : band.items) {
        if (!item->enabled || !item->autoHeight)
            continue;
        ItemPrint ip(*item);
        if (!prepare(*item, row, page, ip))
            continue;
        double height = ip.rect.height();
        switch (item->kind) {
        case ItemKind::Shape: break;
        case ItemKind::Image:
            if (ip.picture.isNull())
                continue;
            break;
        case ItemKind::RichText:
            height = std::max(height, richTextHeight(mapped(item->font), ip.text, ip.rect.width()));
            break;
        default: {
            const Printed p = printed(*item, mapped(item->font), ip);
            height = std::max(height, p.rect.top() - ip.rect.top() + p.lines.size() * lineHeight(p.font));
            break;
        }
        }
        box.height = std::max(box.height, ip.rect.top() + height);
    }
    return box;
}

bool Layout::prepare(Item& item, RowSource* row, int page, ItemPrint& ip) {
    ip.row = row;
    ip.page = page;
    ip.rect = item.rect;
    ip.background = item.background;
    switch (item.kind) {
    case ItemKind::Label:
        if (item.value.isValid()) {
            ip.value = item.value;
            ip.text = formatValue(ip.value, item.mask);
        } else {
            ip.text = item.text;
        }
        break;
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
    return ip.print;
}

std::optional<Element> Layout::element(Item& item, RowSource* row, int page, BandBox& box) {
    ItemPrint ip(item);
    if (!prepare(item, row, page, ip))
        return std::nullopt;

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
            return std::nullopt;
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
        const Printed p = printed(item, e.font, ip);
        e.text = p.lines.size() == 1 ? p.lines.front() : p.lines.join(QLatin1Char('\n'));
        e.font = p.font;
        e.rect = p.rect;
        if (item.autoHeight)
            e.rect.setHeight(std::max(e.rect.height(), p.lines.size() * lineHeight(e.font)));
        if (item.kind == ItemKind::PageNumber)
            box.pageNumbers.emplace_back(box.elements.size(), &item);
        break;
    }
    }
    return e;
}

void Layout::place(const Band& band, BandBox& box) {
    if (mode_ != Mode::Count) {
        Page& page = model_.pages.back();
        const QPointF origin(r_.page.left, y_);
        for (Element& e : box.elements) {
            e.rect.translate(origin);
            page.elements.push_back(std::move(e));
        }
        page.bands.push_back({band.name, band.kind, QRectF(origin, QSizeF(r_.page.contentWidth(), box.height))});
    }
    y_ += box.height;
}

// Sums and counts fed by the rows of `over` (empty: the detail) take this row.
void Layout::feed(const QString& over, RowSource& row) {
    const auto found = accumulators_.find(over);
    if (found == accumulators_.end())
        return;
    for (Item* item : found->second) {
        Accumulator& a = totals_[item];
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

}  // namespace plataforma::informes
