// Writing records back: edit, insert, post, cancel and delete.
#include "plataforma/bd/Dataset.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/DatasetInterno.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"

#include <algorithm>

namespace plataforma::bd {

using interno::copyCell;
using interno::sameName;

namespace {

using Kind = RecordStore::Kind;

// Two cells match only when their kinds match, so Int 1 and Float 1.0 count as different. Null
// always equals Null, and text and blobs compare byte by byte. writeEdit uses this to leave out of
// the SET any column that was assigned but still holds its old value.
bool sameCell(const RecordStore& s, int a, int b, int col) {
    const Kind k = s.kind(a, col);
    if (k != s.kind(b, col)) return false;
    switch (k) {
    case Kind::Null: return true;
    case Kind::Int: return s.intAt(a, col) == s.intAt(b, col);
    case Kind::Float: return s.floatAt(a, col) == s.floatAt(b, col);
    default: return s.bytesAt(a, col) == s.bytesAt(b, col);
    }
}

}  // namespace

// Picks the table a write goes to. An explicit table comes first, then a Table's own name, and
// otherwise the one origin table that all data columns share, compared without case. Columns with
// no table are skipped. Two different tables, or no store, give an empty name.
QString Dataset::updateTable() const {
    if (!updateTable_.isEmpty()) return updateTable_;
    if (auto t = qobject_cast<const Table*>(this)) return t->tableName();
    if (!store_) return {};
    QString found;
    for (int c = 0; c < dataFieldCount_; ++c) {
        const QString& t = store_->column(c).table;
        if (t.isEmpty()) continue;
        if (found.isEmpty())
            found = t;
        else if (!sameName(found, t))
            return {};
    }
    return found;
}

// Never returns empty: when updateTable finds nothing, it throws. The message lists the distinct
// tables when there are several, or says the result comes from no table at all.
QString Dataset::requireUpdateTable() const {
    const QString table = updateTable();
    if (!table.isEmpty()) return table;
    QStringList tables;
    for (int c = 0; store_ && c < dataFieldCount_; ++c) {
        const QString& t = store_->column(c).table;
        if (!t.isEmpty() && !tables.contains(t, Qt::CaseInsensitive)) tables << t;
    }
    if (tables.size() > 1)
        throw DatabaseError(
            QStringLiteral("No se puede modificar el resultado de una consulta sobre varias tablas (%1) "
                           "sin indicar la tabla que se actualiza.")
                .arg(tables.join(QStringLiteral(", "))));
    throw DatabaseError(
        QStringLiteral("No se puede modificar el resultado de esta consulta: no viene de ninguna tabla."));
}

// Data columns whose origin table matches `table` without case. Columns with no origin table count
// only for a Table, so the computed columns of a query are never written back.
std::vector<int> Dataset::writableColumns(const QString& table) const {
    const bool wholeTable = qobject_cast<const Table*>(this) != nullptr;
    std::vector<int> cols;
    for (int c = 0; c < dataFieldCount_; ++c) {
        const ColumnInfo& info = store_->column(c);
        if (info.table.isEmpty() ? wholeTable : sameName(info.table, table)) cols.push_back(c);
    }
    return cols;
}

// An alias in the result is written under its origin name when that is known, otherwise under the
// result's own name.
QString Dataset::sqlName(int column) const {
    const ColumnInfo& info = store_->column(column);
    return info.originName.isEmpty() ? info.name : info.originName;
}

// Nothing is checked without a schema, for a cell whose kind is not Text, or when the schema size
// is zero or less. Length is counted in characters of the decoded UTF-8, not in bytes, so a
// 10-character field accepts ten accented letters.
void Dataset::checkTextSize(const QString& table, int column) const {
    const SchemaInfo* schema = connection_->schema();
    if (!schema || store_->kind(editRow_, column) != Kind::Text) return;
    const int size = schema->textSize(table, sqlName(column));
    if (size <= 0) return;
    const std::string_view bytes = store_->bytesAt(editRow_, column);
    const qsizetype length = texto::charCount(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (length > size)
        throw DatabaseError(QStringLiteral("El texto de %1 tiene %2 caracteres y el campo admite %3.")
                                .arg(fields_[static_cast<size_t>(column)]->fieldName())
                                .arg(length)
                                .arg(size));
}

// Ranges and captions are keyed by the lowercased field name, so lookups ignore case.
void Dataset::setRange(const QString& field, double min, double max) { ranges_.insert(field.toLower(), {min, max}); }

void Dataset::setCaption(const QString& field, const QString& caption) { captions_.insert(field.toLower(), caption); }

// An empty own caption counts as none and falls back to the field's displayLabel.
QString Dataset::caption(const Field& field) const {
    const QString own = captions_.value(field.fieldName().toLower());
    return own.isEmpty() ? field.displayLabel() : own;
}

// Schema key columns are used only if every one of them is among `columns`; one missing clears the
// list. The fallback matches on every column that is not a blob, by type or by kind in this row.
// Null cells become IS NULL, because "= NULL" matches nothing. Parameters are named w plus the
// list's current size, a prefix apart from s and p, so the list can be merged into the SET's
// parameters without clashes.
QString Dataset::whereClause(const QString& table, const std::vector<int>& columns, int row, Params* params) const {
    const SchemaInfo* schema = connection_->schema();
    std::vector<int> keyCols;
    if (schema) {
        for (const QString& k : schema->keyColumns(table)) {
            auto it = std::find_if(columns.begin(), columns.end(), [&](int c) { return sameName(sqlName(c), k); });
            if (it == columns.end()) {
                keyCols.clear();
                break;
            }
            keyCols.push_back(*it);
        }
    }
    if (keyCols.empty())
        for (int c : columns)
            if (store_->column(c).type != ColumnType::Blob && store_->kind(row, c) != Kind::Blob) keyCols.push_back(c);
    if (keyCols.empty())
        throw DatabaseError(QStringLiteral("No se sabe qué registro de %1 hay que modificar.").arg(table));
    QStringList conds;
    for (int c : keyCols) {
        if (store_->isNull(row, c)) {
            conds << sqlName(c) + QStringLiteral(" IS NULL");
        } else {
            const QString p = QStringLiteral("w%1").arg(params->size());
            conds << sqlName(c) + QStringLiteral(" = :") + p;
            params->push_back({p, store_->value(row, c)});
        }
    }
    return conds.join(QStringLiteral(" AND "));
}

// Does nothing when already editing, and an empty dataset starts an insert instead.
// requireUpdateTable runs before beforeEdit, so a query that cannot be written fails before any
// event fires. The whole record, extras included, is copied into a scratch row. The assigned flags
// are cleared so that writeEdit writes only the fields set after this point.
void Dataset::edit() {
    requireActive();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) return;
    if (visible_.empty()) {
        insert();
        return;
    }
    requireUpdateTable();
    if (beforeEdit) beforeEdit(*this);
    const int orig = visible_[static_cast<size_t>(cur_)];
    editRow_ = takeScratchRow();
    copyCells(orig, editRow_, store_->columnCount());
    std::fill(assigned_.begin(), assigned_.end(), 0);
    modified_ = false;
    setState(DatasetState::Edit);
    if (afterEdit) afterEdit(*this);
}

void Dataset::append() { beginInsert(true); }

void Dataset::insert() { beginInsert(false); }

// Any pending edit is posted or cancelled first. insertAt_ is the end for append or with no
// current record; otherwise it is cur_, so with cur_ 2 of 5 the new record takes index 2 and
// pushes the rest down. The state is Insert before master values and onNewRecord run, so their
// setValue calls land in the scratch row. modified_ is reset afterwards, so a record holding only
// those defaults is cancelled, not posted, by checkBrowseMode.
void Dataset::beginInsert(bool atEnd) {
    requireActive();
    checkBrowseMode();
    requireUpdateTable();
    if (beforeInsert) beforeInsert(*this);
    if (beforeScroll) beforeScroll(*this);
    editRow_ = takeScratchRow();
    savedCur_ = cur_;
    insertAt_ = atEnd || cur_ < 0 ? static_cast<int>(visible_.size()) : cur_;
    std::fill(assigned_.begin(), assigned_.end(), 0);
    setState(DatasetState::Insert);
    try {
        if (masterSource_) {
            const QVariantList values = masterValues();
            const QStringList detail = detailFieldList();
            for (int i = 0; i < detail.size() && i < values.size(); ++i) fieldByName(detail[i])->setValue(values[i]);
        }
        computeExtras(editRow_);
        if (onNewRecord) onNewRecord(*this);
    } catch (...) {
        spareRow_ = editRow_;
        editRow_ = -1;
        cur_ = savedCur_;
        setState(DatasetState::Browse);
        modified_ = false;
        notify(nullptr);
        throw;
    }
    modified_ = false;
    bof_ = eof_ = false;
    notify(nullptr);
    if (afterInsert) afterInsert(*this);
    if (afterScroll) afterScroll(*this);
}

// Writing and taking the result into memory are separate steps. Between them the connection may
// roll back, and takePost then discards what was written.
void Dataset::post() {
    writePost();
    takePost();
}

// Does nothing outside Edit and Insert. The previous result is dropped first, so a write that
// throws leaves nothing for takePost and keeps the edit state. The connection's rollback count is
// stored with the result, so takePost can tell whether it was undone.
void Dataset::writePost() {
    requireActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    written_.reset();
    if (beforePost) beforePost(*this);
    auto w = std::make_unique<Written>();
    w->rollbacks = connection_->rollbacks();
    w->insert = state_ == DatasetState::Insert;
    if (w->insert)
        writeInsert(*w);
    else
        writeEdit(*w);
    written_ = std::move(w);
}

// A missing result, or one left by writeDelete, is ignored. The result is moved out, so it is
// applied at most once.
void Dataset::takePost() {
    if (!written_ || written_->deleted >= 0) return;
    const std::unique_ptr<Written> w = std::move(written_);
    if (w->rollbacks != connection_->rollbacks()) return;  // undone since: nothing to take
    if (w->insert)
        takeInsert(*w);
    else
        takeEdit();
    modified_ = false;
    setState(DatasetState::Browse);
    notify(nullptr);
    if (afterPost) afterPost(*this);
}

// Only assigned, writable columns are sent. The autonumber column is left out while null, so the
// database numbers it. With nothing to send, MariaDB gets "() VALUES ()" and the other engine gets
// "DEFAULT VALUES".
void Dataset::writeInsert(Written& w) {
    const QString table = requireUpdateTable();
    const std::vector<int> cols = writableColumns(table);
    const SchemaInfo* schema = connection_->schema();
    const QString autoCol = schema ? schema->autoIncrementColumn(table) : QString();
    int autoField = -1;
    QStringList names, marks;
    Params params;
    for (int c : cols) {
        const bool isAuto = !autoCol.isEmpty() && sameName(sqlName(c), autoCol);
        if (isAuto) autoField = c;
        if (!assigned_[static_cast<size_t>(c)] || (isAuto && store_->isNull(editRow_, c))) continue;
        checkTextSize(table, c);
        const QString p = QStringLiteral("p%1").arg(params.size());
        names << sqlName(c);
        marks << QLatin1Char(':') + p;
        params.push_back({p, store_->value(editRow_, c)});
    }
    QString sql = QStringLiteral("INSERT INTO ") + table;
    if (names.isEmpty())
        sql += connection_->kind() == EngineKind::MariaDB ? QStringLiteral(" () VALUES ()")
                                                          : QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    connection_->execute(sql, params);

    // The new number is asked for only when the autonumber column was not sent: it is not among
    // the writable columns, or it is still null.
    if (!autoCol.isEmpty() && (autoField < 0 || store_->isNull(editRow_, autoField))) {
        w.newId = QVariant(connection_->lastInsertId());
        w.autoField = autoField;
    }
    w.columns = cols;

    // Read the row back by its key: the database may have filled in defaults.
    const QStringList keys = schema ? schema->keyColumns(table) : QStringList();
    // Without known key columns, or with nothing written, there is no read-back, and defaults
    // filled in by the database stay unseen in memory.
    if (keys.isEmpty() || cols.empty()) return;
    Params kp;
    QStringList conds;
    for (const QString& k : keys) {
        QVariant v;
        auto it = std::find_if(cols.begin(), cols.end(), [&](int c) { return sameName(sqlName(c), k); });
        if (it != cols.end()) v = store_->value(editRow_, *it);
        // A null autonumber key is looked up by the number the database just gave; any key still
        // null leaves the insert without a read-back.
        if ((!v.isValid() || v.isNull()) && sameName(k, autoCol)) v = w.newId;
        if (!v.isValid() || v.isNull()) return;
        const QString p = QStringLiteral("k%1").arg(kp.size());
        conds << k + QStringLiteral(" = :") + p;
        kp.push_back({p, v});
    }
    QStringList select;
    for (int c : cols) select << sqlName(c);
    w.back = connection_->engine().query(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                                             QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                                             conds.join(QStringLiteral(" AND ")),
                                         kp);
}

// The autonumber is stored first. The read-back then overwrites the written columns only when
// exactly one row came back; its column i is w.columns[i], because the SELECT listed them in that
// order. The scratch row then becomes a real row: it is appended to all_, placed in visible_ at
// insertAt_ (or at the end), and made current.
void Dataset::takeInsert(Written& w) {
    if (w.newId.isValid() && w.autoField >= 0) store_->setInt(editRow_, w.autoField, w.newId.toLongLong());
    if (w.back && w.back->rowCount() == 1)
        for (size_t i = 0; i < w.columns.size(); ++i)
            copyCell(*store_, editRow_, w.columns[i], *w.back, 0, static_cast<int>(i));

    const int row = editRow_;
    editRow_ = -1;
    all_.push_back(row);
    if (insertAt_ >= static_cast<int>(visible_.size()))
        visible_.push_back(row);
    else
        visible_.insert(visible_.begin() + insertAt_, row);
    cur_ = insertAt_;
    insertAt_ = -1;
    bof_ = eof_ = false;
    computeExtras(row);
}

// The SET holds only columns that were assigned and differ from the original row; if none differ,
// no statement runs. The WHERE is built from the original row, so it finds the record as it was
// read. Zero rows found means another desk changed or deleted it.
void Dataset::writeEdit(Written&) {
    const QString table = requireUpdateTable();
    const std::vector<int> cols = writableColumns(table);
    const int orig = visible_[static_cast<size_t>(cur_)];
    QStringList sets;
    Params params;
    for (int c : cols) {
        if (!assigned_[static_cast<size_t>(c)] || sameCell(*store_, orig, editRow_, c)) continue;
        checkTextSize(table, c);
        const QString p = QStringLiteral("s%1").arg(params.size());
        sets << sqlName(c) + QStringLiteral(" = :") + p;
        params.push_back({p, store_->value(editRow_, c)});
    }
    if (sets.isEmpty()) return;
    Params whereParams;
    const QString where = whereClause(table, cols, orig, &whereParams);
    params.insert(params.end(), whereParams.begin(), whereParams.end());
    const long long n = connection_->execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                                                 sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + where,
                                             params);
    // Both engines count the rows the WHERE found (MariaDB through CLIENT_FOUND_ROWS).
    if (n == 0) throw DatabaseError::changedByOther();
}

// Only data columns are copied back. The scratch row becomes the spare, and extras are recomputed
// on the original row.
void Dataset::takeEdit() {
    const int orig = visible_[static_cast<size_t>(cur_)];
    copyCells(editRow_, orig, dataFieldCount_);
    spareRow_ = editRow_;
    editRow_ = -1;
    computeExtras(orig);
}

// Drops any result written but not yet taken. A cancelled insert returns to the saved cursor,
// clamped to the visible rows: with savedCur_ 4 and 3 rows left it becomes 2, and with none it
// becomes -1 with both ends set. afterScroll fires only for an insert, since an edit never moved
// the cursor.
void Dataset::cancel() {
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    written_.reset();
    if (beforeCancel) beforeCancel(*this);
    const bool wasInsert = state_ == DatasetState::Insert;
    spareRow_ = editRow_;
    editRow_ = -1;
    if (wasInsert) {
        cur_ = visible_.empty() ? -1 : std::clamp(savedCur_, 0, static_cast<int>(visible_.size()) - 1);
        bof_ = eof_ = visible_.empty();
        insertAt_ = -1;
    }
    modified_ = false;
    setState(DatasetState::Browse);
    notify(nullptr);
    if (afterCancel) afterCancel(*this);
    if (wasInsert && afterScroll) afterScroll(*this);
}

void Dataset::deleteRecord() {
    writeDelete();
    takeDelete();
}

// During an insert nothing is written; takeDelete cancels instead. The record is found by a WHERE
// over its writable columns. Zero rows deleted means another desk changed or deleted it first. The
// result records the physical row, not the cursor position.
void Dataset::writeDelete() {
    requireActive();
    written_.reset();
    if (state_ == DatasetState::Insert) return;
    if (visible_.empty())
        throw DatabaseError(QStringLiteral("No se puede realizar esta operación en un conjunto de datos vacío."));
    const QString table = requireUpdateTable();
    if (beforeDelete) beforeDelete(*this);
    if (beforeScroll) beforeScroll(*this);
    const int orig = visible_[static_cast<size_t>(cur_)];
    Params params;
    const QString where = whereClause(table, writableColumns(table), orig, &params);
    if (connection_->execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + where, params) == 0)
        throw DatabaseError::changedByOther();
    auto w = std::make_unique<Written>();
    w->rollbacks = connection_->rollbacks();
    w->deleted = orig;
    written_ = std::move(w);
}

// The deleted row is searched for by its physical number, so a cursor moved since the write does
// not matter; a row already gone changes nothing. The cursor keeps its index, so the next record
// slides into place. After the last record it steps back one, and with none left it becomes -1.
void Dataset::takeDelete() {
    requireActive();
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (!written_ || written_->deleted < 0) return;
    const std::unique_ptr<Written> w = std::move(written_);
    if (w->rollbacks != connection_->rollbacks()) return;  // undone since: nothing to take
    const auto at = std::find(visible_.begin(), visible_.end(), w->deleted);
    if (at == visible_.end()) return;
    if (state_ == DatasetState::Edit) {
        spareRow_ = editRow_;
        editRow_ = -1;
    }
    cur_ = static_cast<int>(at - visible_.begin());
    visible_.erase(at);
    all_.erase(std::find(all_.begin(), all_.end(), w->deleted));
    if (cur_ >= static_cast<int>(visible_.size())) cur_ = static_cast<int>(visible_.size()) - 1;
    bof_ = eof_ = visible_.empty();
    modified_ = false;
    setState(DatasetState::Browse);
    notify(nullptr);
    if (afterDelete) afterDelete(*this);
    if (afterScroll) afterScroll(*this);
}

// A modified record is posted and an unmodified one is cancelled, so moving or inserting never
// silently drops typed changes.
void Dataset::checkBrowseMode() {
    requireActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    if (modified_)
        post();
    else
        cancel();
}

}  // namespace plataforma::bd
