// TileGrid: pages of record tiles drawn with QPainter.
#include "plataforma/ui/TileGrid.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/Imagenes.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace plataforma::ui {

using bd::Dataset;

namespace {

constexpr int kFrameInset = 3;    // between the cell and the frame
constexpr int kContentInset = 7;  // between the cell and what the frame holds
// The cost is in kilobytes (fitted divides sizeInBytes by 1024), so about 32 MB of scaled pictures
// are kept.
constexpr qsizetype kPictureCacheKb = 32 * 1024;

}  // namespace

TileGrid::TileGrid(QWidget* parent) : QWidget(parent) {
    // Opaque painting holds because paintEvent fills the whole rectangle with the window colour
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    pictures_.setMaxCost(kPictureCacheKb);
}

// Setting the same source again does nothing. Otherwise the old connections are dropped, and both
// data and state changes of the new source lead to datasetChanged.
void TileGrid::setDataSource(bd::DataSource* source) {
    if (source == source_) return;
    disconnect(c1_);
    disconnect(c2_);
    source_ = source;
    if (source) {
        c1_ = connect(source, &bd::DataSource::dataChanged, this, &TileGrid::datasetChanged);
        c2_ = connect(source, &bd::DataSource::stateChanged, this, &TileGrid::datasetChanged);
    }
    // With store_ null, datasetChanged sees any open store of the new source as newly opened: it
    // clears the cache and seeks the current record's page.
    store_ = nullptr;
    first_ = 1;
    datasetChanged();
}

Dataset* TileGrid::activeDataset() const {
    // Only an active dataset counts, so a closed one paints nothing and has no records.
    Dataset* ds = source_ ? source_->dataSet() : nullptr;
    return ds && ds->active() ? ds : nullptr;
}

int TileGrid::recordCount() const {
    const Dataset* ds = activeDataset();
    return ds ? ds->recordCount() : 0;
}

void TileGrid::setGrid(int rows, int columns) {
    // The clamps keep pageSize at least 1, which datasetChanged divides by.
    rows_ = std::max(1, rows);
    columns_ = std::max(1, columns);
    first_ = 1;
    // With lastRecNo_ at 0, datasetChanged treats the current record as moved and shows its page.
    lastRecNo_ = 0;  // show the page of the current record
    datasetChanged();
    updateGeometry();
}

void TileGrid::setTileSize(const QSize& size) {
    tileSize_ = size;
    updateGeometry();
}

// Cache keys do not include the field or source, so the cache is cleared.
void TileGrid::setPictureField(const QString& field, PictureSource source) {
    pictureField_ = field;
    pictureSource_ = source;
    pictures_.clear();
    update();
}

void TileGrid::setPictureFolder(const QString& folder) {
    pictureFolder_ = folder;
    pictures_.clear();
    update();
}

void TileGrid::setCaptionField(const QString& field) {
    captionField_ = field;
    update();
}

void TileGrid::setCaptionPlace(CaptionPlace place) {
    captionPlace_ = place;
    update();
}

void TileGrid::setFallbackTextField(const QString& field) {
    fallbackField_ = field;
    update();
}

void TileGrid::setFallbackPicture(const QImage& picture) {
    fallbackPicture_ = picture;
    pictures_.remove(QStringLiteral("fallback"));
    update();
}

void TileGrid::setTilePainter(TilePainter painter) {
    tilePainter_ = std::move(painter);
    update();
}

void TileGrid::setTileColors(const QColor& frame, const QColor& fill) {
    frame_ = frame;
    fill_ = fill;
    update();
}

void TileGrid::setHighlightColors(const QColor& frame, const QColor& fill) {
    highlightFrame_ = frame;
    highlightFill_ = fill;
    update();
}

void TileGrid::setHighlightedRecord(int record) {
    highlight_ = record;
    update();
}

int TileGrid::highlightedRecord() const {
    // With a record of 0 set, 0 is returned; it matches no tile, since records count from 1.
    if (highlight_ >= 0) return highlight_;
    const Dataset* ds = activeDataset();
    return ds ? ds->recNo() : 0;
}

void TileGrid::setFirstRecord(int record) {
    // Clamped below only. pageChanged is emitted only on a real change.
    const int first = std::max(1, record);
    if (first == first_) return;
    first_ = first;
    Q_EMIT pageChanged();
    update();
}

// True when the next page's first record exists: with 9 tiles, first 1 and 9 records, 10 <= 9 is
// false.
bool TileGrid::hasNextPage() const { return first_ + pageSize() <= recordCount(); }

void TileGrid::nextPage() {
    if (hasNextPage()) setFirstRecord(first_ + pageSize());
}

// setFirstRecord clamps to 1 when first_ is not on a page boundary.
void TileGrid::priorPage() {
    if (hasPriorPage()) setFirstRecord(first_ - pageSize());
}

// After any change of the dataset: the first record stays unless the records
// ran out under it, or the current record moved off the page.
void TileGrid::datasetChanged() {
    const Dataset* ds = activeDataset();
    const bd::RecordStore* store = ds ? ds->store() : nullptr;
    const int count = ds ? ds->recordCount() : 0;
    const int recNo = ds ? ds->recNo() : 0;
    const int page = pageSize();
    const int oldFirst = first_;
    // store_ tells a new store apart from changes within the same one.
    if (store != store_) {  // opened, read again or closed
        store_ = store;
        pictures_.clear();
        lastRecNo_ = 0;
        if (!store) first_ = 1;
    }
    // When the records ran out, this moves to the start of the last page: a page of 6 with 14
    // records gives 13 / 6 * 6 + 1 = 13.
    if (first_ > count) first_ = count > 0 ? (count - 1) / page * page + 1 : 1;
    // Only a current record that moved since the last call turns the page, so a page chosen by
    // hand survives other data changes. With a page of 6, record 8 gives first 7.
    if (recNo > 0 && recNo != lastRecNo_ && (recNo < first_ || recNo >= first_ + page))
        first_ = (recNo - 1) / page * page + 1;
    lastRecNo_ = recNo;
    // A change in the count alone also emits, so the page buttons can update.
    if (first_ != oldFirst || count != lastCount_) {
        lastCount_ = count;
        Q_EMIT pageChanged();
    }
    update();
}

int TileGrid::recordAt(const QPoint& pos) const {
    if (!rect().contains(pos)) return 0;
    // Integer division leaves a few pixels at the right and bottom that belong to no tile; the
    // check below catches them.
    const int cw = width() / columns_, ch = height() / rows_;
    if (cw <= 0 || ch <= 0) return 0;
    const int c = pos.x() / cw, r = pos.y() / ch;
    if (c >= columns_ || r >= rows_) return 0;
    const int record = first_ + r * columns_ + c;
    return record <= recordCount() ? record : 0;
}

QRect TileGrid::tileRect(int record) const {
    const int i = record - first_;
    if (record < 1 || record > recordCount() || i < 0 || i >= pageSize()) return {};
    const int cw = width() / columns_, ch = height() / rows_;
    // Tiles are placed row by row from the top left.
    return QRect(i % columns_ * cw, i / columns_ * ch, cw, ch);
}

QSize TileGrid::sizeHint() const { return QSize(columns_ * tileSize_.width(), rows_ * tileSize_.height()); }

QSize TileGrid::minimumSizeHint() const { return sizeHint(); }

void TileGrid::mousePressEvent(QMouseEvent* event) {
    // Only a left press is remembered; any other button clears it.
    pressed_ = event->button() == Qt::LeftButton ? recordAt(event->position().toPoint()) : 0;
    event->accept();
}

void TileGrid::mouseReleaseEvent(QMouseEvent* event) {
    const int record = pressed_;
    pressed_ = 0;
    const QPoint at = event->position().toPoint();
    // A click counts only when the release lands on the tile that was pressed.
    if (event->button() != Qt::LeftButton || record == 0 || recordAt(at) != record) return;
    // The record becomes current before the signals, so their handlers find it current.
    if (Dataset* ds = activeDataset()) ds->setRecNo(record);
    if (cornerRect(record).contains(at))
        Q_EMIT tileCornerClicked(record);
    else
        Q_EMIT tileClicked(record);
}

void TileGrid::contextMenuEvent(QContextMenuEvent* event) {
    const int record = recordAt(event->pos());
    event->accept();
    if (record == 0) return;
    if (Dataset* ds = activeDataset()) ds->setRecNo(record);
    Q_EMIT tileContextRequested(record);
}

void TileGrid::setCornerField(const QString& field) {
    cornerField_ = field;
    update();
}

QRect TileGrid::cornerRect(int record) const {
    const QRect tile = tileRect(record);
    if (cornerField_.isEmpty() || tile.isEmpty()) return {};
    QFont small = font();
    // Uses the same size rule as drawCorner in paintTile, so the tap area matches the drawn text.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.75));
    const QFontMetrics fm(small);
    const QRect inside = tile.adjusted(kContentInset, kContentInset, -kContentInset, -kContentInset);
    // Wide enough for a finger even when the text is short.
    return QRect(inside.topLeft(), QSize(std::max(fm.horizontalAdvance(QStringLiteral("0000")), 28),
                                         std::max(fm.height(), 20)));
}

void TileGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const Dataset* ds = activeDataset();
    if (!ds) return;
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const int count = ds->recordCount();
    const bool editing = ds->state() == bd::DatasetState::Edit;
    for (int i = 0; i < pageSize() && first_ + i <= count; ++i) {
        const int record = first_ + i;
        // The record being edited shows its edit buffer.
        const int row = editing && record == ds->recNo() ? ds->currentRow() : ds->rowAt(record - 1);
        paintTile(p, tileRect(record), record, row);
    }
}

void TileGrid::paintTile(QPainter& p, const QRect& cell, int record, int row) {
    const bool lit = record == highlightedRecord();
    const QRectF frame = QRectF(cell).adjusted(kFrameInset, kFrameInset, -kFrameInset, -kFrameInset);
    // The corner radius is 12% of the frame's shorter side.
    const qreal radius = std::min(frame.width(), frame.height()) * 0.12;
    p.setPen(QPen(lit ? highlightFrame_ : frame_, 2));
    p.setBrush(lit ? highlightFill_ : fill_);
    p.drawRoundedRect(frame, radius, radius);

    const QRect inside = cell.adjusted(kContentInset, kContentInset, -kContentInset, -kContentInset);
    if (inside.isEmpty()) return;
    p.save();
    // The clip keeps custom drawing, pictures and text inside the frame; each return from here on
    // restores the painter first.
    p.setClipRect(inside);
    // A custom painter draws inside the clip; when it returns true, the standard picture and
    // caption are skipped.
    if (tilePainter_ && tilePainter_(&p, inside, record, lit)) {
        p.restore();
        return;
    }
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::Text));
    const Dataset* ds = activeDataset();
    auto text = [&](const QString& name) {
        // An empty name or a missing field gives empty text.
        const bd::Field* f = name.isEmpty() ? nullptr : ds->findField(name);
        return f ? f->displayTextAt(row).trimmed() : QString();
    };
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QString caption = text(captionField_);

    // The caption takes up to two lines under (or over) the picture.
    QRect pictureRect = inside, captionRect;
    if (!caption.isEmpty()) {
        const QFontMetrics fm(bold);
        // Any wrapping reserves two lines, never more than half the inside height.
        const int lines = fm.boundingRect(inside, flags, caption).height() > fm.height() ? 2 : 1;
        const int h = std::min(lines * fm.lineSpacing(), inside.height() / 2);
        if (captionPlace_ == CaptionPlace::Below) {
            captionRect = QRect(inside.left(), inside.bottom() - h + 1, inside.width(), h);
            // A 2 px gap separates the picture from the caption; the picture gets whatever is
            // left.
            pictureRect.setBottom(captionRect.top() - 2);
        } else {
            captionRect = QRect(inside.left(), inside.top(), inside.width(), h);
            pictureRect.setTop(captionRect.bottom() + 2);
        }
    }
    QImage image = picture(row, pictureRect.size());
    const QString corner = text(cornerField_);
    const auto drawCorner = [&] {
        if (corner.isEmpty()) return;
        QFont small = bold;
        small.setBold(false);
        small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.75));
        p.save();
        p.setFont(small);
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(cornerRect(record), Qt::AlignLeft | Qt::AlignTop, corner);
        p.restore();
    };
    // The fallback picture is scaled and cached under its own key, once for each size.
    if (image.isNull() && !fallbackPicture_.isNull())
        image = fitted(QStringLiteral("fallback"), pictureRect.size(), [this] { return fallbackPicture_; });
    if (!image.isNull()) {
        QRect target(QPoint(), image.size());
        target.moveCenter(pictureRect.center());
        p.drawImage(target, image);
        // The caption is drawn only with a picture. Without one, the fallback text (or the
        // caption) fills the whole inside.
        if (!caption.isEmpty()) p.drawText(captionRect, flags, caption);
    } else {
        p.drawText(inside, flags, fallbackField_.isEmpty() ? caption : text(fallbackField_));
    }
    // Drawn last, so the corner text lies over the picture.
    drawCorner();
    p.restore();
}

// The record's picture fitted to a size; null when it has none or it cannot be read.
QImage TileGrid::picture(int row, const QSize& size) {
    const Dataset* ds = activeDataset();
    // A negative row or a missing field or dataset gives no picture.
    const bd::Field* f = pictureField_.isEmpty() || !ds || row < 0 ? nullptr : ds->findField(pictureField_);
    if (!f || f->index() < 0 || size.isEmpty()) return {};
    if (pictureSource_ == PictureSource::File) {
        const QString name = f->displayTextAt(row).trimmed();
        if (name.isEmpty()) return {};
        // The file is looked up only when the cache misses. The "f:" prefix keeps file keys apart
        // from blob keys.
        return fitted(QStringLiteral("f:") + name, size, [&] {
            const QString path = findPictureFile(pictureFolder_, name);
            return path.isEmpty() ? QImage() : loadImageFile(path);
        });
    }
    const bd::RecordStore& s = *ds->store();
    const auto kind = s.kind(row, f->index());
    // Only blob and text values hold bytes to decode.
    if (kind != bd::RecordStore::Kind::Blob && kind != bd::RecordStore::Kind::Text) return {};
    const std::string_view b = s.bytesAt(row, f->index());
    if (b.empty()) return {};
    // fromRawData does not copy the bytes. That is enough because fitted calls load before this
    // function returns.
    const QByteArray bytes = QByteArray::fromRawData(b.data(), static_cast<qsizetype>(b.size()));
    // The key comes from the content's hash and length, so equal blobs in different records share
    // one entry.
    return fitted(QStringLiteral("b:%1:%2").arg(qHash(bytes)).arg(bytes.size()), size,
                  [&] { return decodeImage(bytes); });
}

QImage TileGrid::fitted(const QString& key, const QSize& size, const std::function<QImage()>& load) {
    // The size is part of the key, so one picture at two tile sizes is cached twice.
    const QString k = key + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    if (const QImage* hit = pictures_.object(k)) return *hit;
    QImage image = load();
    // A null result is cached too, so an unreadable picture is not read again on each repaint.
    if (!image.isNull()) image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Each entry costs at least 1, so null and tiny images still count against the limit.
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    // The cache owns the copy it is given.
    pictures_.insert(k, new QImage(image), cost);
    return image;
}

}  // namespace plataforma::ui
