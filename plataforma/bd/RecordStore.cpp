/*
 * Keeps a result's cells column by column: each column has parallel kind and payload vectors
 * indexed by row, and text and blob bytes are appended to that column's arena and referenced by
 * offset and length. Rows are added only with appendRow, which grows every column together, so
 * every column keeps exactly rowCount() entries; addColumn pads a new column to that count.
 * Setters overwrite a cell in place, value and setValue translate between cells and QVariants, and
 * copyRow moves a row between stores.
 */
#include "plataforma/bd/RecordStore.h"

#include "plataforma/bd/Error.h"

namespace plataforma::bd {

// columns_ is declared first, so it is already filled when cols_ is sized from it; each column
// starts with empty vectors, matching rows_ of 0.
RecordStore::RecordStore(std::vector<ColumnInfo> columns)
    : columns_(std::move(columns)), cols_(columns_.size()) {}

int RecordStore::addColumn(const ColumnInfo& info) {
    columns_.push_back(info);
    Column c;
    // Padding to rows_ keeps the new column as long as the others, so existing row numbers index
    // it; with 5 rows the column gets 5 Null cells.
    c.kinds.assign(rows_, Kind::Null);
    c.cells.assign(rows_, Cell{0});
    cols_.push_back(std::move(c));
    return columnCount() - 1;
}

void RecordStore::reserve(int rows) {
    for (auto& c : cols_) {
        c.kinds.reserve(rows);
        c.cells.reserve(rows);
    }
}

void RecordStore::clearRows() {
    for (auto& c : cols_) {
        c.kinds.clear();
        c.cells.clear();
        c.arena.clear();
    }
    rows_ = 0;
}

int RecordStore::appendRow() {
    for (auto& c : cols_) {
        c.kinds.push_back(Kind::Null);
        c.cells.push_back(Cell{0});
    }
    // Returns the number before the increment: a store with 3 rows returns 3 and then holds 4.
    return rows_++;
}

std::string_view RecordStore::bytesAt(int row, int col) const {
    const Column& c = cols_[col];
    const Kind k = c.kinds[row];
    // Null, Int and Float cells give an empty view. The view points into the column's arena, so a
    // later text or blob written to the same column may reallocate it and leave the view dangling.
    if (k != Kind::Text && k != Kind::Blob) return {};
    const Cell& cell = c.cells[row];
    return std::string_view(c.arena.data() + cell.s.offset, cell.s.length);
}

// Only the kind changes; the old payload, and any arena bytes it referred to, stay but are not
// read, because every reader goes by the kind.
void RecordStore::setNull(int row, int col) { cols_[col].kinds[row] = Kind::Null; }

void RecordStore::setInt(int row, int col, int64_t v) {
    cols_[col].kinds[row] = Kind::Int;
    cols_[col].cells[row].i = v;
}

void RecordStore::setFloat(int row, int col, double v) {
    cols_[col].kinds[row] = Kind::Float;
    cols_[col].cells[row].d = v;
}

void RecordStore::putBytes(int row, int col, Kind k, std::string_view bytes) {
    Column& c = cols_[col];
    // Offset and length are 32-bit, so the arena may not pass UINT32_MAX bytes; the check comes
    // before any change, so a refused value leaves the cell as it was.
    if (c.arena.size() + bytes.size() > UINT32_MAX)
        throw DatabaseError(QStringLiteral("Resultado demasiado grande para la memoria del cursor."));
    Cell cell;
    // The new bytes go at the arena's end: with an arena of 3 bytes, writing "de" stores offset 3
    // and length 2. Bytes of a replaced text are not reclaimed until clearRows.
    cell.s.offset = static_cast<uint32_t>(c.arena.size());
    cell.s.length = static_cast<uint32_t>(bytes.size());
    c.arena.append(bytes.data(), bytes.size());
    c.kinds[row] = k;
    c.cells[row] = cell;
}

void RecordStore::setText(int row, int col, std::string_view utf8) { putBytes(row, col, Kind::Text, utf8); }

void RecordStore::setBlob(int row, int col, std::string_view bytes) { putBytes(row, col, Kind::Blob, bytes); }

QVariant RecordStore::value(int row, int col) const {
    switch (kind(row, col)) {
    case Kind::Null: return {};
    case Kind::Int: return QVariant(static_cast<qlonglong>(intAt(row, col)));
    case Kind::Float: return QVariant(floatAt(row, col));
    case Kind::Text: {
        auto b = bytesAt(row, col);
        return QVariant(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
    }
    case Kind::Blob: {
        auto b = bytesAt(row, col);
        return QVariant(QByteArray(b.data(), static_cast<qsizetype>(b.size())));
    }
    }
    // Reached only for a kind outside the enum.
    return {};
}

void RecordStore::setValue(int row, int col, const QVariant& v) {
    // Checked first so that a null of any type, such as a null integer, is stored as Null rather
    // than as 0.
    if (!v.isValid() || v.isNull()) {
        setNull(row, col);
        return;
    }
    // Bool is not an integer meta type, so it falls through to its own case below.
    if (isIntegerMetaType(v.typeId())) {
        setInt(row, col, v.toLongLong());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: setInt(row, col, v.toBool() ? 1 : 0); break;
    case QMetaType::Double:
    case QMetaType::Float: setFloat(row, col, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        setBlob(row, col, std::string_view(b.constData(), static_cast<size_t>(b.size())));
        break;
    }
    // Any other type, QString included, is stored as its toString() text in UTF-8.
    default: {
        const QByteArray u = v.toString().toUtf8();
        setText(row, col, std::string_view(u.constData(), static_cast<size_t>(u.size())));
        break;
    }
    }
}

void RecordStore::copyRow(int row, const RecordStore& other, int from) {
    // Only the columns both stores have are copied; any further columns of this store keep what
    // they held.
    for (int c = 0; c < columnCount() && c < other.columnCount(); ++c) {
        switch (other.kind(from, c)) {
        case Kind::Null: setNull(row, c); break;
        case Kind::Int: setInt(row, c, other.intAt(from, c)); break;
        case Kind::Float: setFloat(row, c, other.floatAt(from, c)); break;
        // The bytes are appended to this store's own arena, since the offsets of `other` refer to
        // its arena.
        case Kind::Text: setText(row, c, other.bytesAt(from, c)); break;
        case Kind::Blob: setBlob(row, c, other.bytesAt(from, c)); break;
        }
    }
}

size_t RecordStore::memoryUsage() const {
    size_t n = sizeof(*this);
    // Capacities, not sizes, are counted, so room kept by reserve or clearRows shows in the
    // figure.
    for (const auto& c : cols_)
        n += c.kinds.capacity() * sizeof(Kind) + c.cells.capacity() * sizeof(Cell) + c.arena.capacity();
    return n;
}

}  // namespace plataforma::bd
