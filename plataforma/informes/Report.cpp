/*
 * Answers queries on laid-out pages and implements the declaring side of a band report. A
 * PageModel with onDemand hands its page count and pages to that object and ignores its own pages
 * vector; materialized() turns such a model into an ordinary one. Every Band builder goes through
 * add(), which makes an owned Item carrying the band's current font, and then fills in only the
 * members its kind reads. Report owns its six fixed bands, its groups and its sub-details, and
 * allBands() lists them for the name lookups, where the first match in that order wins.
 */
#include "plataforma/informes/Report.h"

#include "plataforma/informes/Fonts.h"

#include <algorithm>

namespace plataforma::informes {

// ---------------------------------------------------------------------------
// Page model

const Element* Page::find(const QString& item) const {
    // Gives the first matching element, as a pointer into elements, so it is only good while that
    // vector is not resized and the page lives.
    for (const Element& e : elements)
        if (e.item == item)
            return &e;
    return nullptr;
}

std::vector<const Element*> Page::all(const QString& item) const {
    std::vector<const Element*> found;
    for (const Element& e : elements)
        if (e.item == item)
            found.push_back(&e);
    return found;
}

// Only Text and RichText elements give their text, in drawing order; shapes, images and the rest
// are skipped.
QStringList Page::texts() const {
    QStringList out;
    for (const Element& e : elements)
        if (e.kind == Element::Kind::Text || e.kind == Element::Kind::RichText)
            out << e.text;
    return out;
}

QStringList Page::bandNames() const {
    QStringList out;
    for (const BandMark& b : bands)
        out << b.name;
    return out;
}

int PageModel::pageCount() const {
    // When onDemand is set, the pages vector is not consulted at all, here or in page().
    return onDemand ? onDemand->pageCount() : static_cast<int>(pages.size());
}

Page PageModel::page(int index) const {
    if (onDemand)
        return onDemand->page(index);
    // The message counts pages from one: index 3 on a two-page model throws naming page 4.
    if (index < 0 || index >= static_cast<int>(pages.size()))
        throw ReportError(QStringLiteral("El informe no tiene la página %1.").arg(index + 1));
    return pages[static_cast<size_t>(index)];
}

PageModel PageModel::materialized() const {
    if (!onDemand)
        return *this;
    // The copy takes setup and title but not onDemand, so each page is laid out now, once, and the
    // result no longer depends on the report or its rows.
    PageModel m;
    m.setup = setup;
    m.title = title;
    const int n = pageCount();
    m.pages.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m.pages.push_back(onDemand->page(i));
    return m;
}

QStringList PageModel::bandNames() const {
    QStringList out;
    const int n = pageCount();
    for (int i = 0; i < n; ++i)
        out << (onDemand ? page(i).bandNames() : pages[static_cast<size_t>(i)].bandNames());
    return out;
}

// ---------------------------------------------------------------------------
// Declaring a report

QVariant PrintState::valueOf(const QString& field) const {
    // Without a current row the hooks get an invalid QVariant, not an error.
    return row ? row->value(field) : QVariant();
}

Item& Band::add(ItemKind kind, const QString& name, const QRectF& rect) {
    auto item = std::make_unique<Item>();
    item->kind = kind;
    item->name = name;
    item->rect = rect;
    // The font is copied when the item is made, so setting the band's font later leaves the items
    // already added as they are.
    item->font = font;
    items.push_back(std::move(item));
    return *items.back();
}

namespace {
Item& withText(Item& i, const QString& text) {
    i.text = text;
    return i;
}
Item& withField(Item& i, const QString& field, const QString& mask) {
    i.field = field;
    i.mask = mask;
    return i;
}
}  // namespace

Item& Band::label(const QString& name, const QRectF& rect, const QString& text) {
    return withText(add(ItemKind::Label, name, rect), text);
}

Item& Band::figure(const QString& name, const QRectF& rect, const QVariant& value, const QString& mask) {
    // A figure is a Label that holds a value; the mask formats that value when the item prints.
    Item& i = add(ItemKind::Label, name, rect);
    i.value = value;
    i.mask = mask;
    return i;
}

Item& Band::field(const QString& name, const QRectF& rect, const QString& field, const QString& mask) {
    return withField(add(ItemKind::Field, name, rect), field, mask);
}

Item& Band::identifier(const QString& name, const QRectF& rect, const QString& field) {
    // The field name is captured by value, and each row's value is turned into FigureText so it
    // prints whole; wrap() with autoGrow lets a narrow column break it across lines and grow the
    // band.
    return expression(name, rect, [field](const RowSource& row) {
               return plataforma::informes::identifier(row.value(field));
           })
        .wrap();
}

Item& Band::expression(const QString& name, const QRectF& rect, std::function<QVariant(const RowSource&)> f,
                       const QString& mask) {
    // The field is left empty because an expression computes its value from the whole row; only
    // the mask is kept.
    Item& i = withField(add(ItemKind::Expression, name, rect), QString(), mask);
    i.expression = std::move(f);
    return i;
}

Item& Band::sum(const QString& name, const QRectF& rect, const QString& field, const QString& mask) {
    return withField(add(ItemKind::Sum, name, rect), field, mask);
}

Item& Band::count(const QString& name, const QRectF& rect, const QString& mask) {
    return withField(add(ItemKind::Count, name, rect), QString(), mask);
}

Item& Band::shape(const QString& name, const QRectF& rect, Shape s) {
    Item& i = add(ItemKind::Shape, name, rect);
    i.shape = s;
    return i;
}

Item& Band::image(const QString& name, const QRectF& rect) {
    return add(ItemKind::Image, name, rect);
}

Item& Band::richText(const QString& name, const QRectF& rect, const QString& text) {
    return withText(add(ItemKind::RichText, name, rect), text);
}

Item& Band::pageNumber(const QString& name, const QRectF& rect, const QString& mask) {
    return withField(add(ItemKind::PageNumber, name, rect), QString(), mask);
}

Item& Band::printDate(const QString& name, const QRectF& rect, const QString& mask) {
    return withField(add(ItemKind::PrintDate, name, rect), QString(), mask);
}

Item* Band::findItem(const QString& name) {
    // Names are not checked for uniqueness: a second item with the same name is never found here.
    for (auto& i : items)
        if (i->name == name)
            return i.get();
    return nullptr;
}

Item& Band::item(const QString& name) {
    if (Item* i = findItem(name))
        return *i;
    // The message names both the band and the missing item.
    throw ReportError(QStringLiteral("La banda «%1» no tiene el elemento «%2».").arg(this->name, name));
}

double wrapLabel(Item& label) {
    const Font font = mapped(label.font);
    // The line count is measured with the mapped font across the box's width: three lines at 4 mm
    // each give a 12 mm box when it was 5 mm, while a 15 mm box stays 15.
    const auto lines = wrapLines(font, label.text, label.rect.width(), true).size();
    if (lines > 1) {  // one that fits prints as it is
        label.wordWrap = true;
        // autoHeight is switched off because the height is fixed here, when the report is
        // composed, rather than during layout.
        label.autoHeight = false;
        label.rect.setHeight(std::max(label.rect.height(), static_cast<double>(lines) * lineHeight(font)));
    }
    return label.rect.height();
}

Report::Report() {
    // These fixed names are what findBand() and item lookups match against.
    const auto setUp = [](Band& b, const char* name, BandKind kind) {
        b.name = QString::fromLatin1(name);
        b.kind = kind;
    };
    setUp(titleBand_, "Title", BandKind::Title);
    setUp(pageHeader_, "PageHeader", BandKind::PageHeader);
    setUp(columnHeader_, "ColumnHeader", BandKind::ColumnHeader);
    setUp(detail_, "Detail", BandKind::Detail);
    setUp(summary_, "Summary", BandKind::Summary);
    setUp(pageFooter_, "PageFooter", BandKind::PageFooter);
}

Report::~Report() = default;

Group& Report::addGroup(const QString& name, const QString& field) {
    auto g = std::make_unique<Group>();
    g->name = name;
    g->field = field;
    // The band names derive from the group's: group "Caja" gives "CajaHeader" and "CajaFooter".
    g->header.name = name + QStringLiteral("Header");
    g->header.kind = BandKind::GroupHeader;
    g->footer.name = name + QStringLiteral("Footer");
    g->footer.kind = BandKind::GroupFooter;
    groups_.push_back(std::move(g));
    return *groups_.back();
}

Group& Report::group(const QString& name) {
    for (auto& g : groups_)
        if (g->name == name)
            return *g;
    throw ReportError(QStringLiteral("El informe no tiene el grupo «%1».").arg(name));
}

SubDetail& Report::addSubDetail(const QString& name, RowSource* source, const QString& masterField,
                                const QString& detailField) {
    auto s = std::make_unique<SubDetail>();
    s->name = name;
    // The source is stored as given; its lifetime stays with the caller.
    s->source = source;
    s->masterField = masterField;
    s->detailField = detailField;
    s->band.name = name;
    s->band.kind = BandKind::SubDetail;
    subDetails_.push_back(std::move(s));
    return *subDetails_.back();
}

std::vector<Band*> Report::allBands() {
    // Lookup order: page header, title, column header, group headers in the order added, detail,
    // sub-details, group footers in the order added, summary, page footer.
    std::vector<Band*> bands{&pageHeader_, &titleBand_, &columnHeader_};
    for (auto& g : groups_)
        bands.push_back(&g->header);
    bands.push_back(&detail_);
    for (auto& s : subDetails_)
        bands.push_back(&s->band);
    for (auto& g : groups_)
        bands.push_back(&g->footer);
    bands.push_back(&summary_);
    bands.push_back(&pageFooter_);
    return bands;
}

Band* Report::findBand(const QString& name) {
    // The list is rebuilt on every call, and the first band with the name wins.
    for (Band* b : allBands())
        if (b->name == name)
            return b;
    return nullptr;
}

Item& Report::item(const QString& name) {
    // Bands are searched in allBands() order, so an item name used in two bands finds the earlier
    // band's item.
    for (Band* b : allBands())
        if (Item* i = b->findItem(name))
            return *i;
    throw ReportError(QStringLiteral("El informe no tiene el elemento «%1».").arg(name));
}

}  // namespace plataforma::informes
