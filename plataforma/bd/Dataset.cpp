// The dataset: reading the rows, the cursor, fields, filter, sort and locate.
#include "plataforma/bd/Dataset.h"

#include "plataforma/bd/Comparacion.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/DatasetInterno.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/Filtro.h"
#include "plataforma/bd/MotorSqlite.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace plataforma::bd {

using interno::copyCell;
using interno::sameName;
using interno::splitNames;

namespace interno {

// Splits on ';' or ',', trims and drops empty parts: "a; b,,c " gives a, b and c.
QStringList splitNames(const QString& list) {
    // Compiled once: every open reads the master fields through here.
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    QStringList out;
    for (const QString& part : list.split(separators))
        if (!part.trimmed().isEmpty()) out << part.trimmed();
    return out;
}

void copyCell(RecordStore& dst, int dstRow, int dstCol, const RecordStore& src, int srcRow, int srcCol) {
    using Kind = RecordStore::Kind;
    switch (src.kind(srcRow, srcCol)) {
    case Kind::Null: dst.setNull(dstRow, dstCol); break;
    case Kind::Int: dst.setInt(dstRow, dstCol, src.intAt(srcRow, srcCol)); break;
    case Kind::Float: dst.setFloat(dstRow, dstCol, src.floatAt(srcRow, srcCol)); break;
    case Kind::Text: {
        // The bytes are copied into a std::string before the write, so the source view is not read
        // while the same store (as in copyCells) is being written.
        const std::string bytes(src.bytesAt(srcRow, srcCol));
        dst.setText(dstRow, dstCol, bytes);
        break;
    }
    case Kind::Blob: {
        const std::string bytes(src.bytesAt(srcRow, srcCol));
        dst.setBlob(dstRow, dstCol, bytes);
        break;
    }
    }
}

}  // namespace interno

namespace {

using Kind = RecordStore::Kind;

QString notOpen() { return QStringLiteral("El conjunto de datos no está abierto."); }

// Order of two cells for the client sort: nulls, then numbers, then texts
// (without regard to case or accents, as the database compares them), then blobs.
int compareCells(const RecordStore& s, int a, int b, int col) {
    const Kind ka = s.kind(a, col), kb = s.kind(b, col);
    auto rank = [](Kind k) {
        switch (k) {
        case Kind::Null: return 0;
        case Kind::Int:
        case Kind::Float: return 1;
        case Kind::Text: return 2;
        case Kind::Blob: return 3;
        }
        return 0;
    };
    const int ra = rank(ka), rb = rank(kb);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 1: {
        if (ka == Kind::Int && kb == Kind::Int) {
            const int64_t x = s.intAt(a, col), y = s.intAt(b, col);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = ka == Kind::Int ? static_cast<double>(s.intAt(a, col)) : s.floatAt(a, col);
        const double y = kb == Kind::Int ? static_cast<double>(s.intAt(b, col)) : s.floatAt(b, col);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 2: return compareNoCase(s.bytesAt(a, col), s.bytesAt(b, col));
    case 3: {
        const int r = s.bytesAt(a, col).compare(s.bytesAt(b, col));
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    default: return 0;
    }
}

// A lookup cache key for a list of values.
QString cacheKey(const QVariantList& values) {
    // Each value is its type id, ':' and its text, with \x1f after every value and \x01 for a
    // null: an int 5 and the text "5" get different keys because the type id leads.
    QString key;
    for (const QVariant& v : values) {
        if (!v.isValid() || v.isNull())
            key += QLatin1String("\x01");
        else
            key += QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
        key += QLatin1Char('\x1f');
    }
    return key;
}

// Sets a flag for the life of a scope.
struct CalcScope {
    bool& flag;
    int& row;
    bool oldFlag;
    int oldRow;
    // The old flag and row are kept and put back on destruction, even when an exception leaves the
    // scope, so a nested computation restores the outer row.
    CalcScope(bool& f, int& r, int newRow) : flag(f), row(r), oldFlag(f), oldRow(r) {
        flag = true;
        row = newRow;
    }
    ~CalcScope() {
        flag = oldFlag;
        row = oldRow;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Construction, connection

Dataset::Dataset(Connection* connection, QObject* parent) : QObject(parent), connection_(connection) {}

Dataset::~Dataset() = default;

void Dataset::setConnection(Connection* c) {
    if (c == connection_) return;
    // A change of connection closes the dataset, whose rows came from the old one.
    close();
    connection_ = c;
}

// ---------------------------------------------------------------------------
// Opening and reading the rows

void Dataset::open() {
    if (active()) return;
    if (!connection_)
        throw DatabaseError(QStringLiteral("El conjunto de datos no tiene una conexión con la base de datos."));
    if (beforeOpen) beforeOpen(*this);
    try {
        // On failure the rows are discarded and the state stays Inactive, so a failed open leaves
        // nothing half-read.
        loadRows();
    } catch (...) {
        discardRows();
        throw;
    }
    // The cursor starts on the first record, with bof set; an empty result leaves it at -1 with
    // eof set too.
    cur_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    modified_ = false;
    setState(DatasetState::Browse);
    if (afterOpen) afterOpen(*this);
    Q_EMIT opened();
    notify(nullptr);
    if (!visible_.empty() && afterScroll) afterScroll(*this);
}

void Dataset::close() {
    if (!active()) return;
    if (beforeClose) beforeClose(*this);
    written_.reset();
    discardRows();
    setState(DatasetState::Inactive);
    if (afterClose) afterClose(*this);
    Q_EMIT closed();
}

void Dataset::setActive(bool a) {
    if (a)
        open();
    else
        close();
}

void Dataset::discardRows() {
    // Data fields go with the rows. Their objects are kept (a pointer to one stays
    // good and is reused when a column of that name comes back), with the display
    // settings of a new field.
    for (auto& f : fields_)
        if (f->kind_ == FieldKind::Data) {
            f->index_ = -1;
            f->displayFormat_.clear();
            f->displayLabel_.clear();
            f->displayWidth_ = 0;
            f->visible_ = true;
            f->readOnly_ = false;
            // Moving leaves a null pointer in fields_, removed by the erase below; the calculated
            // and lookup fields that stay lose their store column.
            retired_.push_back(std::move(f));
        }
    fields_.erase(std::remove(fields_.begin(), fields_.end(), nullptr), fields_.end());
    for (auto& f : fields_) f->index_ = -1;
    dataFieldCount_ = 0;
    store_.reset();
    std::vector<int>().swap(all_);
    std::vector<int>().swap(visible_);
    assigned_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    editRow_ = spareRow_ = insertAt_ = savedCur_ = -1;
    modified_ = false;
}

void Dataset::loadRows() {
    // The master values are taken as they are when this read runs.
    lastMasterValues_ = masterValues();
    installStore(connection_->select(selectStatement(), selectParams()));
}

void Dataset::installStore(std::unique_ptr<RecordStore> store) {
    // Data fields of this read: the field objects of earlier reads with the same
    // name are reused, so that pointers to them stay good; those of the last read
    // are tried first, so that a re-read gives each column its own.
    std::vector<std::unique_ptr<Field>> extras, last;
    for (auto& f : fields_) {
        if (f->kind_ == FieldKind::Data) {
            f->index_ = -1;
            last.push_back(std::move(f));
        } else {
            extras.push_back(std::move(f));
        }
    }
    // Those of the last read go at the front of retired_, so the name search below reaches them
    // before older ones.
    retired_.insert(retired_.begin(), std::make_move_iterator(last.begin()), std::make_move_iterator(last.end()));
    fields_.clear();
    store_ = std::move(store);
    const int columns = store_->columnCount();
    for (int c = 0; c < columns; ++c) {
        const QString& name = store_->column(c).name;
        auto it =
            std::find_if(retired_.begin(), retired_.end(), [&](const auto& f) { return sameName(f->name_, name); });
        std::unique_ptr<Field> f;
        if (it != retired_.end()) {
            f = std::move(*it);
            retired_.erase(it);
            // The reused field takes the spelling of the new column's name.
            f->name_ = name;
        } else {
            f.reset(new Field(this, name, FieldKind::Data, c));
        }
        f->index_ = c;
        fields_.push_back(std::move(f));
    }
    dataFieldCount_ = columns;
    // Calculated and lookup fields get columns after the data columns; a lookup field whose
    // dataset is open takes the type of its result field.
    for (auto& f : extras) {
        if (f->kind_ == FieldKind::Lookup && f->lookupDataset_ && f->lookupDataset_->active()) {
            if (Field* r = f->lookupDataset_->findField(f->lookupResultField_)) f->declaredType_ = r->dataType();
        }
        f->index_ = store_->addColumn(ColumnInfo{f->name_, QString(), QString(), f->declaredType_});
        fields_.push_back(std::move(f));
    }

    const int rows = store_->rowCount();
    all_.clear();
    // Room for appended rows without regrowing: 800 read rows reserve 800 + 100 + 16 = 916.
    all_.reserve(static_cast<size_t>(rows) + rows / 8 + 16);
    all_.resize(static_cast<size_t>(rows));
    std::iota(all_.begin(), all_.end(), 0);
    // One mark per column, all cleared, for the columns written since the last read.
    assigned_.assign(static_cast<size_t>(store_->columnCount()), 0);
    editRow_ = spareRow_ = insertAt_ = savedCur_ = -1;
    try {
        computeAllExtras();
        visible_ = buildView();
    } catch (...) {
        visible_.clear();  // never left pointing at the rows of the last read
        cur_ = -1;
        bof_ = eof_ = true;
        throw;
    }
}

// A new row at the end of the store; the store's columns grow geometrically, so
// this is O(1) however many rows were read.
int Dataset::newRow() { return store_->appendRow(); }

// The spare row is reused with every column set to null; with none spare a row is appended.
int Dataset::takeScratchRow() {
    int row = spareRow_;
    spareRow_ = -1;
    if (row < 0) return newRow();
    for (int c = 0; c < store_->columnCount(); ++c) store_->setNull(row, c);
    return row;
}

void Dataset::copyCells(int from, int to, int columns) {
    for (int c = 0; c < columns; ++c) copyCell(*store_, to, c, *store_, from, c);
}

void Dataset::computeExtras(int row, std::vector<QHash<QString, QVariant>>* lookupCache) {
    if (!hasExtraFields() || row < 0) return;
    // While the scope lives readRow returns this row and only calculated fields may be written;
    // the extra columns are nulled first so no value of an earlier computation is left.
    CalcScope scope(calculating_, calcRow_, row);
    for (size_t i = static_cast<size_t>(dataFieldCount_); i < fields_.size(); ++i)
        store_->setNull(row, fields_[i]->index_);
    size_t lookupNo = 0;
    for (size_t i = static_cast<size_t>(dataFieldCount_); i < fields_.size(); ++i) {
        Field& f = *fields_[i];
        if (f.kind_ != FieldKind::Lookup) continue;
        // The slot counts lookup fields only, so each lookup field keeps its own cache across
        // rows.
        const size_t slot = lookupNo++;
        Dataset* other = f.lookupDataset_;
        // A lookup dataset that is missing or closed leaves the field null.
        if (!other || !other->active()) continue;
        QVariantList keys;
        for (Field* k : fieldList(f.keyFields_)) keys << k->value();
        QVariant result;
        // Results are cached by the key values, null results included, so a key already seen is
        // not searched again.
        if (lookupCache) {
            if (lookupCache->size() <= slot) lookupCache->resize(slot + 1);
            QHash<QString, QVariant>& cache = (*lookupCache)[slot];
            const QString key = cacheKey(keys);
            auto it = cache.constFind(key);
            if (it != cache.constEnd()) {
                result = *it;
            } else {
                result = other->lookup(f.lookupKeyFields_, keys, f.lookupResultField_);
                cache.insert(key, result);
            }
        } else {
            result = other->lookup(f.lookupKeyFields_, keys, f.lookupResultField_);
        }
        store_->setValue(row, f.index_, result);
    }
    // The handler runs last, so it sees the lookup values of this row.
    if (onCalcFields) onCalcFields(*this);
}

void Dataset::computeAllExtras() {
    if (!hasExtraFields()) return;
    std::vector<QHash<QString, QVariant>> cache;
    // One cache serves every row of the read: each distinct key of a lookup field is searched
    // once.
    for (int row : all_) computeExtras(row, &cache);
}

std::vector<int> Dataset::buildView() const {
    std::vector<int> rows;
    rows.reserve(all_.capacity());
    if (filtered_ && filterExpr_) {
        // Filter names are bound to store columns on every build, since a re-read can change the
        // column positions.
        filterExpr_->bind(*store_, [this](const QString& name) {
            const Field* f = findField(name);
            return f ? f->index_ : -1;
        });
        for (int r : all_)
            if (filterExpr_->matches(*store_, r)) rows.push_back(r);
    } else {
        rows.assign(all_.begin(), all_.end());
    }
    // Sorting comes after filtering and orders only the rows that passed.
    if (!sortText_.isEmpty()) sortView(rows);
    return rows;
}

void Dataset::sortView(std::vector<int>& rows) const {
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> keys;
    for (const QString& part : splitNames(sortText_)) {
        // A trailing ASC or DESC counts only after at least one other word: "Name DESC" sorts Name
        // descending, a lone "DESC" is a field name. An unknown field name throws from
        // fieldByName.
        QStringList words = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool desc = false;
        if (words.size() > 1 &&
            (sameName(words.last(), QStringLiteral("DESC")) || sameName(words.last(), QStringLiteral("ASC")))) {
            desc = sameName(words.takeLast(), QStringLiteral("DESC"));
        }
        keys.push_back({fieldByName(words.join(QLatin1Char(' ')))->index_, desc});
    }
    const RecordStore& s = *store_;
    // stable_sort keeps rows that compare equal in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (const Key& k : keys) {
            const int r = compareCells(s, a, b, k.column);
            if (r != 0) return k.descending ? r > 0 : r < 0;
        }
        return false;
    });
}

void Dataset::rebuildView(int keepRow) {
    visible_ = buildView();
    cur_ = -1;
    if (keepRow >= 0) {
        auto it = std::find(visible_.begin(), visible_.end(), keepRow);
        if (it != visible_.end()) cur_ = static_cast<int>(it - visible_.begin());
    }
    // When the kept row is filtered out, or none was given, the first record becomes current.
    if (cur_ < 0 && !visible_.empty()) cur_ = 0;
}

// Rebuilds the view and makes `keepRow` (or the first record) current, telling everyone.
void Dataset::resetView(int keepRow) {
    if (beforeScroll) beforeScroll(*this);
    rebuildView(keepRow);
    // bof holds when the view is empty, or when the cursor went to the first record because no row
    // was kept.
    bof_ = visible_.empty() || (keepRow < 0 && cur_ == 0);
    eof_ = visible_.empty();
    notify(nullptr);
    if (afterScroll) afterScroll(*this);
}

void Dataset::refresh() {
    requireActive();
    checkBrowseMode();
    // The key of the current record, to find it again.
    std::vector<std::pair<Field*, QVariant>> key;
    if (cur_ >= 0) {
        const int row = visible_[cur_];
        const QString table = updateTable();
        const SchemaInfo* schema = connection_->schema();
        // The key is the update table's key columns, used only when every one is among its
        // writable columns; otherwise every non-blob data column of the row identifies it.
        const QStringList keyCols = schema && !table.isEmpty() ? schema->keyColumns(table) : QStringList();
        const std::vector<int> writable = table.isEmpty() ? std::vector<int>() : writableColumns(table);
        for (const QString& k : keyCols) {
            auto it = std::find_if(writable.begin(), writable.end(), [&](int c) { return sameName(sqlName(c), k); });
            if (it == writable.end()) {
                key.clear();
                break;
            }
            key.emplace_back(fields_[*it].get(), store_->value(row, *it));
        }
        if (key.empty())
            for (int c = 0; c < dataFieldCount_; ++c)
                if (store_->kind(row, c) != Kind::Blob) key.emplace_back(fields_[c].get(), store_->value(row, c));
    }
    const int oldIndex = cur_;
    loadRows();
    int found = -1;
    if (!key.empty()) {
        std::vector<KeyMatcher::Key> keys;
        bool usable = true;
        for (const auto& [f, v] : key) {
            // A key field no longer a data field, or without a column after the re-read, makes the
            // key unusable.
            if (f->kind_ != FieldKind::Data || f->index_ < 0)
                usable = false;
            else
                keys.push_back({f->index_, f->dataType(), v});
        }
        if (usable) {
            // The key is searched case-sensitive and whole, over the rows of the new view.
            const KeyMatcher m(keys, false, false);
            for (size_t i = 0; i < visible_.size(); ++i)
                if (m.matches(*store_, visible_[i])) {
                    found = static_cast<int>(i);
                    break;
                }
        }
    }
    // When the record is gone the old position is kept within the new view: old index 7 with 5
    // records gives index 4.
    if (found < 0 && !visible_.empty()) found = std::min(std::max(oldIndex, 0), static_cast<int>(visible_.size()) - 1);
    cur_ = found;
    bof_ = eof_ = visible_.empty();
    notify(nullptr);
}

// ---------------------------------------------------------------------------
// Cursor

void Dataset::requireActive() const {
    if (!active()) throw DatabaseError(notOpen());
}

int Dataset::recordCount() const { return active() ? static_cast<int>(visible_.size()) : 0; }

int Dataset::recNo() const {
    if (!active()) return 0;
    // While inserting, the number is that of the insert position.
    if (state_ == DatasetState::Insert) return insertAt_ + 1;
    return cur_ + 1;
}

int Dataset::currentRow() const { return active() ? readRow() : -1; }

QVariant Dataset::valueAsRead(const QString& name) const {
    const Field* f = fieldByName(name);
    // The stored row is read, never the edit row, so values set and not yet written do not show;
    // while inserting there is no such row and a null comes back.
    const int row = state_ == DatasetState::Insert ? -1 : rowAt(cur_);
    return row < 0 ? QVariant() : store_->value(row, f->index());
}

int Dataset::rowAt(int i) const {
    return i >= 0 && i < static_cast<int>(visible_.size()) ? visible_[static_cast<size_t>(i)] : -1;
}

size_t Dataset::memoryUsage() const {
    // An estimate: Field objects count by their size alone.
    size_t n = sizeof(*this) + (all_.capacity() + visible_.capacity()) * sizeof(int);
    if (store_) n += store_->memoryUsage();
    n += (fields_.size() + retired_.size()) * sizeof(Field);
    return n;
}

void Dataset::scrollTo(int index, bool bof, bool eof, bool changed) {
    if (beforeScroll) beforeScroll(*this);
    cur_ = index;
    bof_ = bof;
    eof_ = eof;
    if (changed) notify(nullptr);
    if (afterScroll) afterScroll(*this);
}

void Dataset::first() {
    requireActive();
    checkBrowseMode();
    const bool empty = visible_.empty();
    scrollTo(empty ? -1 : 0, true, empty, true);
}

void Dataset::last() {
    requireActive();
    checkBrowseMode();
    const bool empty = visible_.empty();
    scrollTo(static_cast<int>(visible_.size()) - 1, empty, true, true);
}

void Dataset::next() { moveBy(1); }

void Dataset::prior() { moveBy(-1); }

int Dataset::moveBy(int distance) {
    requireActive();
    checkBrowseMode();
    if (distance == 0) return 0;
    const int n = static_cast<int>(visible_.size());
    if (n == 0) {
        // With no records nothing moves and no change is reported.
        scrollTo(-1, true, true, false);
        return 0;
    }
    // Past the end no further move happens: next at eof returns 0.
    if ((distance > 0 && eof_) || (distance < 0 && bof_)) return 0;
    bool bof = false, eof = false;
    long long target = static_cast<long long>(cur_) + distance;
    if (target >= n) {
        target = n - 1;
        eof = true;
    } else if (target < 0) {
        target = 0;
        bof = true;
    }
    // A move is clamped to the view: at index 3 of 5, a distance of 10 goes to 4, sets eof and
    // returns 1.
    const int moved = static_cast<int>(target) - cur_;
    scrollTo(static_cast<int>(target), bof, eof, moved != 0);
    return moved;
}

void Dataset::setRecNo(int n) {
    requireActive();
    checkBrowseMode();
    // Record numbers are 1-based; one out of range, or the current one, does nothing.
    if (n < 1 || n > static_cast<int>(visible_.size()) || n - 1 == cur_) return;
    scrollTo(n - 1, false, false, true);
}

Dataset::Bookmark Dataset::bookmark() const {
    if (!active() || state_ == DatasetState::Insert || cur_ < 0) return -1;
    // A bookmark is the store row, not a position, so it still finds the record after the sort or
    // filter changes.
    return visible_[static_cast<size_t>(cur_)];
}

bool Dataset::gotoBookmark(Bookmark b) {
    requireActive();
    checkBrowseMode();
    auto it = std::find(visible_.begin(), visible_.end(), b);
    if (b < 0 || it == visible_.end()) return false;
    scrollTo(static_cast<int>(it - visible_.begin()), false, false, true);
    return true;
}

// ---------------------------------------------------------------------------
// Fields

Field* Dataset::findField(const QString& name) const {
    for (const auto& f : fields_)
        if (sameName(f->name_, name)) return f.get();
    // Failing a field name, "table.column" is matched against the table and origin column of the
    // data columns; the last dot splits it, and a name starting with a dot does not take this
    // path.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && store_) {
        const QString table = name.left(dot).trimmed();
        const QString column = name.mid(dot + 1).trimmed();
        for (int c = 0; c < dataFieldCount_; ++c) {
            const ColumnInfo& info = store_->column(c);
            if (sameName(info.table, table) &&
                sameName(info.originName.isEmpty() ? info.name : info.originName, column))
                return fields_[static_cast<size_t>(c)].get();
        }
    }
    return nullptr;
}

Field* Dataset::fieldByName(const QString& name) const {
    Field* f = findField(name);
    if (!f) throw DatabaseError(QStringLiteral("No se encuentra el campo '%1'.").arg(name));
    return f;
}

QStringList Dataset::fieldNames() const {
    QStringList names;
    for (const auto& f : fields_) names << f->name_;
    return names;
}

std::vector<Field*> Dataset::fieldList(const QString& names) const {
    std::vector<Field*> out;
    for (const QString& n : splitNames(names)) out.push_back(fieldByName(n));
    // An empty list of names throws instead of returning nothing.
    if (out.empty()) throw DatabaseError(QStringLiteral("No se ha indicado ningún campo."));
    return out;
}

Field* Dataset::addCalculatedField(const QString& name, ColumnType type) {
    // Only while closed, because opening gives these fields their store columns after the data
    // columns.
    if (active())
        throw DatabaseError(QStringLiteral("Los campos calculados se definen con el conjunto de datos cerrado."));
    if (findField(name)) throw DatabaseError(QStringLiteral("Ya existe un campo llamado '%1'.").arg(name));
    fields_.emplace_back(new Field(this, name, FieldKind::Calculated, -1));
    fields_.back()->declaredType_ = type;
    return fields_.back().get();
}

Field* Dataset::addLookupField(const QString& name, const QString& keyFields, Dataset* lookupDataset,
                               const QString& lookupKeyFields, const QString& lookupResultField) {
    if (active())
        throw DatabaseError(QStringLiteral("Los campos de búsqueda se definen con el conjunto de datos cerrado."));
    if (findField(name)) throw DatabaseError(QStringLiteral("Ya existe un campo llamado '%1'.").arg(name));
    if (!lookupDataset)
        throw DatabaseError(QStringLiteral("El campo de búsqueda '%1' no tiene conjunto de datos.").arg(name));
    fields_.emplace_back(new Field(this, name, FieldKind::Lookup, -1));
    Field* f = fields_.back().get();
    f->keyFields_ = keyFields;
    f->lookupDataset_ = lookupDataset;
    f->lookupKeyFields_ = lookupKeyFields;
    f->lookupResultField_ = lookupResultField;
    return f;
}

int Dataset::readRow() const {
    // During a calculation reads go to the row being computed; in Edit and Insert to the edit row;
    // browsing, to the current record or -1 when there is none.
    if (calculating_) return calcRow_;
    switch (state_) {
    case DatasetState::Inactive: throw DatabaseError(notOpen());
    case DatasetState::Edit:
    case DatasetState::Insert: return editRow_;
    case DatasetState::Browse: break;
    }
    return cur_ >= 0 ? visible_[static_cast<size_t>(cur_)] : -1;
}

int Dataset::beginWrite(const Field& f) {
    const QString cannot = QStringLiteral("No se puede modificar el campo '%1'.").arg(f.name_);
    if (calculating_) {  // also while opening, before the dataset is active
        // During a calculation only calculated fields may be written, even before the dataset is
        // active.
        if (f.kind_ != FieldKind::Calculated) throw DatabaseError(cannot);
        return calcRow_;
    }
    if (!active()) throw DatabaseError(notOpen());
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw DatabaseError(QStringLiteral("El conjunto de datos no está en modo de edición."));
    if (f.kind_ != FieldKind::Data || f.readOnly_) throw DatabaseError(cannot);
    written_.reset();  // a record written and not taken is written again
    return editRow_;
}

void Dataset::endWrite(Field& f) {
    if (calculating_) return;
    // The column is marked as written since the last read, and the extra fields are computed again
    // for the edit row.
    assigned_[static_cast<size_t>(f.index_)] = 1;
    modified_ = true;
    computeExtras(editRow_);
    notify(&f);
}

// ---------------------------------------------------------------------------
// Notifications

void Dataset::setState(DatasetState s) {
    if (state_ == s) return;
    state_ = s;
    // While controls are disabled the signal waits; enableControls emits it once if the state
    // differs by then.
    if (disableCount_ == 0) Q_EMIT stateChanged();
}

void Dataset::notify(Field* f) {
    if (disableCount_ == 0) Q_EMIT dataChanged(f);
}

void Dataset::disableControls() {
    // Disabling nests; the state is remembered at the first call only.
    if (disableCount_++ == 0) disableState_ = state_;
}

void Dataset::enableControls() {
    // An enable without a disable is ignored; only the last of nested enables emits.
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    if (state_ != disableState_) Q_EMIT stateChanged();
    if (active()) Q_EMIT dataChanged(nullptr);
}

// ---------------------------------------------------------------------------
// Filter, sort, locate

void Dataset::setFilter(const QString& text) {
    std::unique_ptr<Filter> parsed;
    // The text is parsed before anything changes, so when Filter throws the old filter stays.
    if (!text.trimmed().isEmpty()) parsed = std::make_unique<Filter>(text);
    if (active()) checkBrowseMode();
    std::swap(filterExpr_, parsed);
    const QString old = filterText_;
    filterText_ = text;
    if (!active() || !filtered_) return;
    try {
        resetView(-1);
    } catch (...) {
        // Swapping back restores the old expression, which the swap above left in parsed, and the
        // view is rebuilt with it.
        std::swap(filterExpr_, parsed);
        filterText_ = old;
        rebuildView(-1);
        throw;
    }
}

void Dataset::setFiltered(bool f) {
    if (f == filtered_) return;
    if (active()) checkBrowseMode();
    filtered_ = f;
    if (!active()) return;
    try {
        resetView(-1);
    } catch (...) {
        filtered_ = !f;
        rebuildView(-1);
        throw;
    }
}

void Dataset::setSort(const QString& fields) {
    if (fields == sortText_) return;
    if (active()) checkBrowseMode();
    const QString old = sortText_;
    sortText_ = fields;
    if (!active()) return;
    // The current store row is kept, so the same record stays current under the new order.
    const int keep = cur_ >= 0 ? visible_[static_cast<size_t>(cur_)] : -1;
    try {
        resetView(keep);
    } catch (...) {
        sortText_ = old;
        rebuildView(keep);
        throw;
    }
}

int Dataset::findVisible(const QString& keyFields, const QVariantList& values, LocateOptions options) const {
    const std::vector<Field*> fields = fieldList(keyFields);
    // One value per key field, or it throws.
    if (static_cast<size_t>(values.size()) != fields.size())
        throw DatabaseError(
            QStringLiteral("Se buscan %1 campos con %2 valores.").arg(fields.size()).arg(values.size()));
    std::vector<KeyMatcher::Key> keys;
    keys.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        keys.push_back({fields[i]->index_, fields[i]->dataType(), values[static_cast<qsizetype>(i)]});
    const KeyMatcher matcher(keys, options.caseInsensitive, options.partialKey);
    const RecordStore& s = *store_;
    // The first match in view order wins, so the filter and sort decide which record is found.
    for (size_t i = 0; i < visible_.size(); ++i)
        if (matcher.matches(s, visible_[i])) return static_cast<int>(i);
    return -1;
}

bool Dataset::locate(const QString& keyFields, const QVariantList& values, LocateOptions options) {
    requireActive();
    checkBrowseMode();
    const int i = findVisible(keyFields, values, options);
    if (i < 0) return false;
    scrollTo(i, false, false, true);
    return true;
}

// The cursor does not move; one result field gives its value, several a QVariantList, no match an
// invalid QVariant.
QVariant Dataset::lookup(const QString& keyFields, const QVariantList& values, const QString& resultFields) {
    requireActive();
    const std::vector<Field*> results = fieldList(resultFields);
    const int i = findVisible(keyFields, values, {});
    if (i < 0) return {};
    const int row = visible_[static_cast<size_t>(i)];
    if (results.size() == 1) return store_->value(row, results.front()->index_);
    QVariantList out;
    for (Field* f : results) out << store_->value(row, f->index_);
    return out;
}

}  // namespace plataforma::bd
