#pragma once

#include "plataforma/bd/RecordStore.h"
#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/bd/Types.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace plataforma::bd {

class Connection;
class Dataset;
class DataSource;
class Filter;

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class FieldKind { Data, Calculated, Lookup };

// One column of a dataset, read and written through the current record.
// Reads are lenient: a text column read as a number parses it (comma or point),
// a null reads as 0, "" or false; booleans are any non-zero value. With no current
// record a field reads as null; on a closed dataset reading or writing throws.
// value() is the stored value itself (a boolean as the engine's -1/1 or 0, a
// date-time as its OLE number). A field object lives as long as its dataset.
class Field {
public:
    const QString& fieldName() const { return name_; }
    FieldKind kind() const { return kind_; }
    ColumnType dataType() const;
    int index() const { return index_; }
    Dataset& dataset() const { return *dataset_; }
    QString originTable() const;
    // The characters (texto::charCount) its text column holds, from the schema
    // catalogue; 0 when unknown or unbounded. A post refuses a longer text.
    int textSize() const;
    // The numbers it takes: its column's in the schema catalogue, narrowed by the
    // dataset's own (Dataset::setRange); a whole-number column's ends are whole. A
    // write of a number outside them, or with decimals into a whole-number column, is
    // refused before anything is written, naming the field and the range; the field
    // keeps what it held.
    NumberRange range() const;

    QVariant value() const;  // invalid QVariant for null
    void setValue(const QVariant& v);
    // Puts back a value the field held (value()), unchecked: a refused entry leaves
    // the field as it was before the entry began. Those that follow the field are told.
    void putBack(const QVariant& v);
    bool isNull() const;
    void clear();

    // Numbers as Spanish general text ("12,5"), date-times as "dd/mm/yyyy hh:nn:ss"
    // (the time left out at midnight), booleans as "True"/"False", null as "".
    QString asString() const;
    void setAsString(const QString& s);
    int asInteger() const;
    void setAsInteger(int v);
    long long asLargeInt() const;
    double asFloat() const;
    void setAsFloat(double v);
    bool asBoolean() const;
    void setAsBoolean(bool v);
    QDateTime asDateTime() const;  // from the stored OLE date number; invalid for null
    void setAsDateTime(const QDateTime& v);
    double asOleDate() const;  // the stored number itself
    QByteArray asBytes() const;
    void setAsBytes(const QByteArray& v);

    // "#,##0.00 €", "0.00", "dd/mm/yyyy hh:nn" ...; displayText() applies it.
    void setDisplayFormat(const QString& f) { displayFormat_ = f; }
    const QString& displayFormat() const { return displayFormat_; }
    QString displayText() const;
    // displayText() of a physical row of the store (Dataset::rowAt, currentRow),
    // without moving the cursor: for grids that draw many records. "" for -1.
    QString displayTextAt(int row) const;
    void setDisplayLabel(const QString& l) { displayLabel_ = l; }
    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayWidth(int w) { displayWidth_ = w; }
    int displayWidth() const { return displayWidth_; }
    void setVisible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }
    void setReadOnly(bool v) { readOnly_ = v; }
    bool readOnly() const { return readOnly_; }

private:
    friend class Dataset;
    Field(Dataset* ds, QString name, FieldKind kind, int index) : dataset_(ds), name_(std::move(name)), kind_(kind), index_(index) {}
    // The readers above, at a physical row (-1: none).
    QString stringAt(int row) const;
    double floatAt(int row) const;
    double oleDateAt(int row) const;
    QDateTime dateTimeAt(int row) const;

    Dataset* dataset_;
    QString name_;
    FieldKind kind_;
    int index_;  // column of the dataset's store
    ColumnType declaredType_ = ColumnType::Unknown;  // calculated and lookup fields
    // lookup definition
    QString keyFields_, lookupKeyFields_, lookupResultField_;
    QPointer<Dataset> lookupDataset_;
    QString displayFormat_, displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    bool readOnly_ = false;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A set of rows read into memory (a client cursor) with a current record.
// Query and Table say where the rows come from. Errors throw DatabaseError.
class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Dataset&)>;

    explicit Dataset(Connection* connection = nullptr, QObject* parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection* c);
    Connection* connection() const { return connection_; }

    // Opening and closing
    void open();
    void close();
    bool active() const { return state_ != DatasetState::Inactive; }
    void setActive(bool a);
    // Reads the rows again and keeps the current record by its key when it can.
    void refresh();

    // Cursor
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;  // visible (filtered) records
    int recNo() const;        // 1-based; 0 when there is no current record
    void setRecNo(int n);

    // Fields
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field* field(int i) const { return fields_[i].get(); }
    Field* fieldByName(const QString& name) const;  // throws when missing
    // The field's value in the current record as it was read, its pending edit not
    // applied (what a write checks the stored row against); null while inserting.
    QVariant valueAsRead(const QString& name) const;
    Field* findField(const QString& name) const;    // nullptr when missing; "TABLE.COLUMN" too
    QStringList fieldNames() const;
    // Define before open().
    Field* addCalculatedField(const QString& name, ColumnType type);
    Field* addLookupField(const QString& name, const QString& keyFields, Dataset* lookupDataset,
                          const QString& lookupKeyFields, const QString& lookupResultField);

    // Editing
    DatasetState state() const { return state_; }
    void edit();
    void append();
    void insert();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const { return modified_; }
    // A post in two steps, for a record written with other rows in one transaction:
    // writePost runs the record's statement and takes nothing (the record stays being
    // edited or inserted, as it was); once the caller's transaction is committed,
    // takePost takes what was written as post() does. A rollback of the connection, a
    // write to a field, a cancel or a close in between drops what was written. post()
    // is both at once.
    void writePost();
    void takePost();
    // A deletion in two steps, alike: writeDelete runs the current record's DELETE
    // and takes nothing (the record stays current); takeDelete, once the caller's
    // transaction is committed, takes it out as deleteRecord() does. A record being
    // inserted is only cancelled, by takeDelete. deleteRecord() is both at once.
    void writeDelete();
    void takeDelete();
    // Posts a pending edit or insert (what a grid does before it moves).
    void checkBrowseMode();

    // Client-side filter: "FIELD = value", comparisons = <> < > <= >=, AND, OR, NOT,
    // parentheses, quoted texts, numbers, true/false/-1, NULL with IS [NOT].
    void setFilter(const QString& text);
    const QString& filter() const { return filterText_; }
    void setFiltered(bool f);
    bool filtered() const { return filtered_; }
    // Client-side order: "NOMBRE;CODIGO DESC"; empty for the order read.
    void setSort(const QString& fields);
    const QString& sort() const { return sortText_; }

    // Finds the first visible record whose fields (A;B;C) equal the values; it
    // becomes current. Returns false and keeps the position when none does.
    bool locate(const QString& keyFields, const QVariantList& values, LocateOptions options = {});
    // The result fields of the first record matching, without moving; invalid when none.
    QVariant lookup(const QString& keyFields, const QVariantList& values, const QString& resultFields);

    // Bookmarks stay valid while the dataset is open.
    using Bookmark = int;
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark b);

    // Controls (DataSources) hear nothing between these; enableControls tells them once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // Master-detail: while the master source's dataset moves, this dataset holds
    // the rows whose detail fields equal the master fields ("ID_FACTURA" or "A;B").
    // A Query reads the master values as parameters named after the master fields.
    void setMasterSource(DataSource* source);
    DataSource* masterSource() const { return masterSource_; }
    void setMasterFields(const QString& masterFields, const QString& detailFields = QString());

    // The numbers a field takes, narrower than its column's (Field::range): a
    // window's own rule, kept through closing and opening.
    void setRange(const QString& field, double min, double max);
    // The name a refusal of the field gives it: the caption the user reads beside
    // the box that shows it (plataforma::ui::captionFields), kept through closing and
    // opening. Without one, the field's display label.
    void setCaption(const QString& field, const QString& caption);
    QString caption(const Field& field) const;

    // The table that edit/post/delete write to, and its key; found from the
    // column origins and the schema catalogue unless set.
    void setUpdateTable(const QString& table) { updateTable_ = table; }
    QString updateTable() const;

    // Events
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeScroll, afterScroll;
    Handler beforeEdit, afterEdit, beforeInsert, afterInsert, onNewRecord;
    Handler beforePost, afterPost, beforeCancel, afterCancel, beforeDelete, afterDelete;
    Handler onCalcFields;

    const RecordStore* store() const { return store_.get(); }
    // Physical row of the current record, -1 when none (for grids). While editing or
    // inserting it is the row of the edit buffer, which rowAt() never returns.
    int currentRow() const;
    // Visible record i (0-based) as a physical row, for grids that draw many rows.
    int rowAt(int i) const;
    size_t memoryUsage() const;

Q_SIGNALS:
    void stateChanged();
    // field == nullptr: the current record changed or moved; else one field changed.
    void dataChanged(plataforma::bd::Field* field);
    void opened();
    void closed();

protected:
    // The statement that reads the rows and its parameters.
    virtual QString selectStatement() const = 0;
    virtual Params selectParams() const { return {}; }
    // Detail condition values for the current master record, empty without a master.
    QVariantList masterValues() const;
    QStringList detailFieldList() const;
    QStringList masterFieldList() const;

private:
    friend class Field;

    // Reading the rows
    void loadRows();
    void installStore(std::unique_ptr<RecordStore> store);
    void discardRows();
    int newRow();
    int takeScratchRow();
    void copyCells(int from, int to, int columns);
    bool hasExtraFields() const { return static_cast<int>(fields_.size()) > dataFieldCount_; }
    void computeExtras(int row, std::vector<QHash<QString, QVariant>>* lookupCache = nullptr);
    void computeAllExtras();
    std::vector<int> buildView() const;
    void rebuildView(int keepRow);
    void sortView(std::vector<int>& rows) const;

    // Cursor and notifications
    void requireActive() const;
    int readRow() const;  // the row fields read: current, edit buffer or record being calculated
    int beginWrite(const Field& f);
    void endWrite(Field& f);
    void scrollTo(int index, bool bof, bool eof, bool changed);
    void resetView(int keepRow);
    void setState(DatasetState s);
    void notify(Field* f);
    std::vector<Field*> fieldList(const QString& names) const;  // "A;B", throws when one is missing
    int findVisible(const QString& keyFields, const QVariantList& values, LocateOptions options) const;

    // Writing back
    QString requireUpdateTable() const;
    std::vector<int> writableColumns(const QString& table) const;
    QString sqlName(int column) const;
    // Throws when the text of the edit buffer's column is longer than the table's column holds.
    void checkTextSize(const QString& table, int column) const;
    QString whereClause(const QString& table, const std::vector<int>& columns, int row, Params* params) const;
    void beginInsert(bool atEnd);
    struct Written;
    void writeInsert(Written& w);
    void takeInsert(Written& w);
    void writeEdit(Written& w);
    void takeEdit();

    // Master-detail
    void masterChanged(bool force);
    bool isMasterField(const Field* f) const;

    Connection* connection_ = nullptr;
    std::unique_ptr<RecordStore> store_;
    std::vector<std::unique_ptr<Field>> fields_;   // data fields (store columns 0..n-1), then calculated and lookup
    std::vector<std::unique_ptr<Field>> retired_;  // data fields of earlier opens, reused by name
    int dataFieldCount_ = 0;
    std::vector<int> all_;      // every record in read order (physical rows)
    std::vector<int> visible_;  // after filter and sort
    int cur_ = -1;              // index into visible_
    bool bof_ = true, eof_ = true;
    DatasetState state_ = DatasetState::Inactive;
    bool modified_ = false;
    int editRow_ = -1;     // physical row of the edit buffer / the record being inserted
    int spareRow_ = -1;    // a scratch row free for the next edit
    int insertAt_ = -1;    // where an inserted record goes in visible_
    int savedCur_ = -1;    // current record before an insert
    std::vector<char> assigned_;  // per store column: set while editing or inserting
    bool calculating_ = false;
    int calcRow_ = -1;
    QString filterText_, sortText_, updateTable_;
    struct OwnRange {
        double min, max;
    };
    QHash<QString, OwnRange> ranges_;  // by lower-case field name
    QHash<QString, QString> captions_;  // by lower-case field name
    bool filtered_ = false;
    int disableCount_ = 0;
    DatasetState disableState_ = DatasetState::Inactive;
    QPointer<DataSource> masterSource_;
    QString masterFields_, detailFields_;
    QMetaObject::Connection masterLink_, masterStateLink_;
    QVariantList lastMasterValues_;
    std::unique_ptr<Filter> filterExpr_;
    std::unique_ptr<Written> written_;  // a record written by writePost or writeDelete, not taken yet
};

// A dataset whose rows come from an SQL statement, with named parameters.
class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(Connection* connection = nullptr, QObject* parent = nullptr);
    void setSQL(const QString& sql);
    const QString& sql() const { return sql_; }
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { params_.clear(); }
    // Runs the statement without opening the dataset; returns the rows changed.
    long long execSQL();

protected:
    QString selectStatement() const override;
    Params selectParams() const override;

private:
    QString sql_;
    Params params_;
};

// A dataset over one whole table, optionally ordered by "A;B".
class Table : public Dataset {
    Q_OBJECT
public:
    explicit Table(Connection* connection = nullptr, QObject* parent = nullptr);
    void setTableName(const QString& name);
    const QString& tableName() const { return table_; }
    void setIndexFieldNames(const QString& fields);
    const QString& indexFieldNames() const { return index_; }

protected:
    QString selectStatement() const override;
    Params selectParams() const override;

private:
    QString table_, index_;
};

// Links a dataset to the controls that show it: relays its changes.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(Dataset* ds, QObject* parent = nullptr);
    void setDataSet(Dataset* ds);
    Dataset* dataSet() const { return dataset_; }
    DatasetState state() const;

Q_SIGNALS:
    void dataChanged(plataforma::bd::Field* field);
    void stateChanged();

private:
    QPointer<Dataset> dataset_;
    QMetaObject::Connection c1_, c2_;
};

}  // namespace plataforma::bd
