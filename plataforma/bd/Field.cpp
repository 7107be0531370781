// Field: reads and writes one column of the current record, converting leniently.
#include "plataforma/bd/Comparacion.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"

#include <algorithm>
#include <cmath>

namespace plataforma::bd {

namespace {

using Kind = RecordStore::Kind;

// Cells hold UTF-8; the explicit length keeps bytes that follow an embedded NUL.
QString utf8(std::string_view b) { return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())); }

// A view into the buffer of `b`, valid only while `b` lives; putText keeps its QByteArray in a
// named variable for the length of the store call.
std::string_view view(const QByteArray& b) { return std::string_view(b.constData(), static_cast<size_t>(b.size())); }

// Rounds half to even (12.5 -> 12, 13.5 -> 14), as integer reads of numbers do.
long long roundEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

// QChar and QByteArray count as text too, so a single character or raw bytes get the same checks
// as a QString.
bool isTextType(int t) { return t == QMetaType::QString || t == QMetaType::QChar || t == QMetaType::QByteArray; }

// A text that is no number, for a numeric column: Field::setValue tells it with the
// field's caption.
struct NotNumber {
    QString text;
};

// Thrown instead of DatabaseError so that setValue, which knows the field, can name it in the
// message.
[[noreturn]] void notNumber(const QString& s) { throw NotNumber{s}; }

// Stores a number in a numeric column: whole numbers as integers unless the column
// holds floating point.
void putNumber(RecordStore& s, int row, int col, ColumnType type, double v) {
    // The 9.0e18 bound keeps the cast inside the int64 range (about ±9.22e18). In an Integer
    // column 3.0 is stored as the integer 3, while 3.5 or 1e19 stay floating point; in Float and
    // DateTime columns every value stays floating point.
    if (type != ColumnType::Float && type != ColumnType::DateTime && v == std::trunc(v) && std::fabs(v) < 9.0e18)
        s.setInt(row, col, static_cast<int64_t>(v));
    else
        s.setFloat(row, col, v);
}

void putText(RecordStore& s, int row, int col, const QString& t) {
    const QByteArray u = t.toUtf8();
    s.setText(row, col, view(u));
}

// Writes `v` into a column of type `type`, converting as the column needs.
void writeValue(RecordStore& s, int row, int col, ColumnType type, const QVariant& v, int trueValue) {
    // An invalid or null variant empties the cell whatever the column type.
    if (!v.isValid() || v.isNull()) {
        s.setNull(row, col);
        return;
    }
    const int tid = v.typeId();
    const bool isBool = tid == QMetaType::Bool;
    const bool isInt = isIntegerMetaType(tid);
    const bool isFloat = tid == QMetaType::Double || tid == QMetaType::Float;
    const bool isDate = tid == QMetaType::QDateTime || tid == QMetaType::QDate;
    // Dates and date-times become OLE day numbers; a plain QDate goes through its own overload.
    auto oleOf = [&] {
        return tid == QMetaType::QDate ? texto::toOleDate(v.toDate()) : texto::toOleDate(v.toDateTime());
    };

    switch (type) {
    case ColumnType::Boolean:
        // Text for a logical column must read as true or false in any case, or as a number; blank
        // text empties the cell. Accepted text and every non-text value are then turned into truth
        // by variantTruth.
        if (isTextType(tid)) {
            const QString t = v.toString().trimmed();
            double d = 0;
            if (t.isEmpty()) {
                s.setNull(row, col);
                return;
            }
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 &&
                t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 && !texto::parseNumber(t, &d))
                throw DatabaseError(QStringLiteral("'%1' no es un valor lógico válido.").arg(t));
        }
        // True is stored as the connection's trueValue, not as a fixed 1.
        s.setInt(row, col, variantTruth(v) ? trueValue : 0);
        return;
    case ColumnType::DateTime:
        if (isDate) {
            s.setFloat(row, col, oleOf());
        } else if (isInt || isFloat) {
            s.setFloat(row, col, v.toDouble());
        } else if (isBool) {
            s.setInt(row, col, v.toBool() ? trueValue : 0);
        } else {
            // Text is tried first as a date-time, then as a bare OLE day number, so "45000" is
            // stored as the float 45000.
            const QString t = v.toString().trimmed();
            if (t.isEmpty()) {
                s.setNull(row, col);
                return;
            }
            const QDateTime dt = texto::parseDateTime(t);
            double d = 0;
            if (dt.isValid())
                s.setFloat(row, col, texto::toOleDate(dt));
            else if (texto::parseNumber(t, &d))
                s.setFloat(row, col, d);
            else
                throw DatabaseError(QStringLiteral("'%1' no es una fecha válida.").arg(t));
        }
        return;
    case ColumnType::Integer:
    case ColumnType::Float:
        if (isBool) {
            s.setInt(row, col, v.toBool() ? trueValue : 0);
        } else if (isInt) {
            // An integer keeps its integer form except in a Float column.
            if (type == ColumnType::Float)
                s.setFloat(row, col, v.toDouble());
            else
                s.setInt(row, col, v.toLongLong());
        } else if (isFloat) {
            putNumber(s, row, col, type, v.toDouble());
        } else if (isDate) {
            s.setFloat(row, col, oleOf());
        } else {
            // Blank text empties the cell; text that is no number throws NotNumber for setValue to
            // word with the field's caption.
            const QString t = v.toString().trimmed();
            double d = 0;
            if (t.isEmpty())
                s.setNull(row, col);
            else if (texto::parseNumber(t, &d))
                putNumber(s, row, col, type, d);
            else
                notNumber(t);
        }
        return;
    case ColumnType::Text:
        // Booleans become the words True and False, floating point goes through generalText, dates
        // use the texto formats, and raw bytes are stored unchanged.
        if (isBool)
            putText(s, row, col, v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        else if (isFloat)
            putText(s, row, col, texto::generalText(v.toDouble()));
        else if (tid == QMetaType::QDateTime)
            putText(s, row, col, texto::dateTimeToStr(v.toDateTime()));
        else if (tid == QMetaType::QDate)
            putText(s, row, col, texto::dateToStr(v.toDate()));
        else if (tid == QMetaType::QByteArray)
            s.setText(row, col, view(v.toByteArray()));
        else
            putText(s, row, col, v.toString());
        return;
    case ColumnType::Blob:
        // Any value that is not bytes is stored as the UTF-8 of its text form.
        if (tid == QMetaType::QByteArray) {
            s.setBlob(row, col, view(v.toByteArray()));
        } else {
            const QByteArray u = v.toString().toUtf8();
            s.setBlob(row, col, view(u));
        }
        return;
    case ColumnType::Unknown:
        // With no known column type, only booleans and dates are converted; every other variant is
        // handed to the store as it is.
        if (isBool)
            s.setInt(row, col, v.toBool() ? trueValue : 0);
        else if (isDate)
            s.setFloat(row, col, oleOf());
        else
            s.setValue(row, col, v);
        return;
    }
}

}  // namespace

// Data fields take the type of their store column, or Unknown while there is no store or the index
// lies outside its columns; other kinds report the type they were declared with.
ColumnType Field::dataType() const {
    if (kind_ == FieldKind::Data) {
        const RecordStore* s = dataset_->store_.get();
        return s && index_ >= 0 && index_ < s->columnCount() ? s->column(index_).type : ColumnType::Unknown;
    }
    return declaredType_;
}

QString Field::originTable() const {
    const RecordStore* s = dataset_->store_.get();
    if (kind_ != FieldKind::Data || !s || index_ < 0 || index_ >= s->columnCount()) return {};
    return s->column(index_).table;
}

// The text length the schema gives for the column, looked up in the column's origin table or else
// in the dataset's update table; 0 when the field is not data or the store, schema, index or table
// is missing.
int Field::textSize() const {
    const RecordStore* s = dataset_->store_.get();
    const Connection* c = dataset_->connection_;
    const SchemaInfo* schema = c ? c->schema() : nullptr;
    if (kind_ != FieldKind::Data || !s || !schema || index_ < 0 || index_ >= s->columnCount()) return 0;
    const ColumnInfo& info = s->column(index_);
    const QString table = info.table.isEmpty() ? dataset_->updateTable() : info.table;
    return table.isEmpty() ? 0 : schema->textSize(table, dataset_->sqlName(index_));
}

// Combines the schema's range for the column with one the dataset keeps under the field's
// lowercased name. The dataset's range alone becomes a plain Number range; with both, only their
// overlap is kept, e.g. schema 0..1000 and dataset 10..5000 give 10..1000.
NumberRange Field::range() const {
    const RecordStore* s = dataset_->store_.get();
    if (kind_ != FieldKind::Data || !s || index_ < 0 || index_ >= s->columnCount()) return {};
    NumberRange r;
    const Connection* c = dataset_->connection_;
    if (const SchemaInfo* schema = c ? c->schema() : nullptr) {
        const ColumnInfo& info = s->column(index_);
        const QString table = info.table.isEmpty() ? dataset_->updateTable() : info.table;
        if (!table.isEmpty()) r = schema->numberRange(table, dataset_->sqlName(index_));
    }
    const auto own = dataset_->ranges_.constFind(name_.toLower());
    if (own != dataset_->ranges_.cend()) {
        if (r.kind == NumberRange::Kind::None) {
            r = {NumberRange::Kind::Number, own->min, own->max};
        } else {
            r.min = std::max(r.min, own->min);
            r.max = std::min(r.max, own->max);
        }
    }
    // In an Integer column the ends move inward to whole numbers: 0.5..10.7 becomes 1..10.
    if (r.kind != NumberRange::Kind::None && dataType() == ColumnType::Integer) {
        r.min = std::ceil(r.min);  // a whole-number column holds whole ends
        r.max = std::floor(r.max);
    }
    return r;
}

// "El campo X admite de A a B.", the ends written as the kind of figure reads; "admite
// números enteros" when what it refuses has decimals.
QString outOfRange(const QString& label, const NumberRange& r, bool wholeOnly) {
    // A range of kind Amount is written with two decimals and the euro sign, a Quantity with up to
    // two decimals, and any other kind as whole numbers.
    const QString mask = r.kind == NumberRange::Kind::Amount     ? QStringLiteral("#,##0.00 €")
                         : r.kind == NumberRange::Kind::Quantity ? QStringLiteral("#,##0.##")
                                                                 : QStringLiteral("#,##0");
    return QStringLiteral("El campo «%1» admite %2de %3 a %4.")
        .arg(label, wholeOnly ? QStringLiteral("números enteros ") : QString(), texto::formatFloat(mask, r.min),
             texto::formatFloat(mask, r.max));
}

// With no current record (readRow below zero) the value is an invalid QVariant, and isNull reports
// true.
QVariant Field::value() const {
    const int row = dataset_->readRow();
    return row < 0 ? QVariant() : dataset_->store_->value(row, index_);
}

bool Field::isNull() const {
    const int row = dataset_->readRow();
    return row < 0 || dataset_->store_->isNull(row, index_);
}

QString Field::asString() const { return stringAt(dataset_->readRow()); }

// Turns a cell into text by the column type: integers print as such unless the column is logical
// or a date, where they join floats in the number path below.
QString Field::stringAt(int row) const {
    if (row < 0) return {};
    const RecordStore& s = *dataset_->store_;
    const ColumnType type = dataType();
    double number = 0;
    switch (s.kind(row, index_)) {
    case Kind::Null: return {};
    case Kind::Text:
    case Kind::Blob: return utf8(s.bytesAt(row, index_));
    case Kind::Int:
        if (type != ColumnType::Boolean && type != ColumnType::DateTime) return QString::number(s.intAt(row, index_));
        number = static_cast<double>(s.intAt(row, index_));
        break;
    case Kind::Float: number = s.floatAt(row, index_); break;
    }
    // The number path: in a Boolean column any non-zero value reads True, in a DateTime column the
    // number is taken as an OLE date, otherwise generalText writes it.
    if (type == ColumnType::Boolean) return number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (type == ColumnType::DateTime) return texto::dateTimeToStr(texto::fromOleDate(number));
    return texto::generalText(number);
}

// Floats and numeric text are rounded half to even (2.5 gives 2); text that is no number, nulls,
// blobs and no record give 0.
long long Field::asLargeInt() const {
    const int row = dataset_->readRow();
    if (row < 0) return 0;
    const RecordStore& s = *dataset_->store_;
    switch (s.kind(row, index_)) {
    case Kind::Int: return s.intAt(row, index_);
    case Kind::Float: return roundEven(s.floatAt(row, index_));
    case Kind::Text: {
        double d = 0;
        return texto::parseNumber(utf8(s.bytesAt(row, index_)), &d) ? roundEven(d) : 0;
    }
    default: return 0;
    }
}

// Narrowed from the 64-bit result of asLargeInt.
int Field::asInteger() const { return static_cast<int>(asLargeInt()); }

double Field::asFloat() const { return floatAt(dataset_->readRow()); }

// 0 both for no record and for cells that cellNumber cannot read as a number.
double Field::floatAt(int row) const {
    double d = 0;
    if (row < 0 || !cellNumber(*dataset_->store_, row, index_, &d)) return 0;
    return d;
}

// Numbers are true when non-zero and text as variantTruth reads it; nulls, blobs and no record are
// false.
bool Field::asBoolean() const {
    const int row = dataset_->readRow();
    if (row < 0) return false;
    const RecordStore& s = *dataset_->store_;
    switch (s.kind(row, index_)) {
    case Kind::Int: return s.intAt(row, index_) != 0;
    case Kind::Float: return s.floatAt(row, index_) != 0;
    case Kind::Text: return variantTruth(utf8(s.bytesAt(row, index_)));
    default: return false;
    }
}

double Field::asOleDate() const { return oleDateAt(dataset_->readRow()); }

// Number cells are taken as OLE days already; text is read as a date-time first, then as a plain
// number, else 0.
double Field::oleDateAt(int row) const {
    if (row < 0) return 0;
    const RecordStore& s = *dataset_->store_;
    switch (s.kind(row, index_)) {
    case Kind::Int: return static_cast<double>(s.intAt(row, index_));
    case Kind::Float: return s.floatAt(row, index_);
    case Kind::Text: {
        const QString t = utf8(s.bytesAt(row, index_));
        const QDateTime dt = texto::parseDateTime(t);
        if (dt.isValid()) return texto::toOleDate(dt);
        double d = 0;
        return texto::parseNumber(t, &d) ? d : 0;
    }
    default: return 0;
    }
}

QDateTime Field::asDateTime() const { return dateTimeAt(dataset_->readRow()); }

// Text that is neither a date nor a number yields the invalid QDateTime from parseDateTime;
// numeric text and number cells go through OLE days.
QDateTime Field::dateTimeAt(int row) const {
    if (row < 0) return {};
    const RecordStore& s = *dataset_->store_;
    const Kind k = s.kind(row, index_);
    if (k == Kind::Null || k == Kind::Blob) return {};
    if (k == Kind::Text) {
        const QString t = utf8(s.bytesAt(row, index_));
        const QDateTime dt = texto::parseDateTime(t);
        double d = 0;
        if (dt.isValid() || !texto::parseNumber(t, &d)) return dt;
        return texto::fromOleDate(d);
    }
    return texto::fromOleDate(oleDateAt(row));
}

// Text and blob cells give their stored bytes; number cells give the UTF-8 of asString, e.g. an
// Integer 42 gives "42".
QByteArray Field::asBytes() const {
    const int row = dataset_->readRow();
    if (row < 0) return {};
    const RecordStore& s = *dataset_->store_;
    const Kind k = s.kind(row, index_);
    if (k == Kind::Text || k == Kind::Blob) {
        const auto b = s.bytesAt(row, index_);
        return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    }
    return asString().toUtf8();
}

QString Field::displayText() const { return displayTextAt(dataset_->readRow()); }

// displayFormat_ applies only to DateTime and numeric columns, or to an untyped column whose cell
// holds a number; text and logical columns, and fields with no format, fall back to stringAt.
QString Field::displayTextAt(int row) const {
    if (row < 0 || index_ < 0) return {};
    const Kind k = dataset_->store_->kind(row, index_);
    if (k == Kind::Null) return {};
    if (!displayFormat_.isEmpty()) {
        const ColumnType t = dataType();
        if (t == ColumnType::DateTime) return texto::formatDateTime(displayFormat_, dateTimeAt(row));
        if (t == ColumnType::Integer || t == ColumnType::Float ||
            (t == ColumnType::Unknown && (k == Kind::Int || k == Kind::Float)))
            return texto::formatFloat(displayFormat_, floatAt(row));
    }
    return stringAt(row);
}

// Converts and stores `v` between beginWrite and endWrite, then checks a stored number against
// range(). The old cell value kept in `before` is put back before a refusal is thrown, and
// endWrite is reached only when the value stays.
void Field::setValue(const QVariant& v) {
    const int row = dataset_->beginWrite(*this);
    RecordStore& s = *dataset_->store_;
    const QVariant before = s.value(row, index_);
    try {
        writeValue(s, row, index_, dataType(), v, dataset_->connection_->trueValue());
    } catch (const NotNumber& e) {
        throw DatabaseError(QStringLiteral("El campo «%1» admite números: '%2' no es un valor numérico válido.")
                                .arg(dataset_->caption(*this), e.text));
    }
    // Checked on the stored form: 2.5 given to an Integer column with a range is kept as a float
    // by putNumber, so decimals is true, the cell gets its old value back and the message asks for
    // whole numbers.
    const Kind k = s.kind(row, index_);
    if (k == Kind::Int || k == Kind::Float) {
        const NumberRange r = range();
        const double n = k == Kind::Int ? static_cast<double>(s.intAt(row, index_)) : s.floatAt(row, index_);
        // Decimals in a whole-number column: the desktop file would keep them, the
        // server round them.
        const bool decimals =
            r.kind != NumberRange::Kind::None && dataType() == ColumnType::Integer && n != std::trunc(n);
        if (decimals || !r.holds(n)) {
            s.setValue(row, index_, before);
            throw DatabaseError(outOfRange(dataset_->caption(*this), r, decimals));
        }
    }
    dataset_->endWrite(*this);
}

// Writes `v` straight to the store between beginWrite and endWrite, with no conversion and no
// range check.
void Field::putBack(const QVariant& v) {
    const int row = dataset_->beginWrite(*this);
    dataset_->store_->setValue(row, index_, v);
    dataset_->endWrite(*this);
}

void Field::clear() { setValue(QVariant()); }

void Field::setAsString(const QString& s) { setValue(s); }

// Widened to a 64-bit variant before setValue converts it.
void Field::setAsInteger(int v) { setValue(QVariant(static_cast<qlonglong>(v))); }

void Field::setAsFloat(double v) { setValue(QVariant(v)); }

void Field::setAsBoolean(bool v) { setValue(QVariant(v)); }

// An invalid date-time empties the cell.
void Field::setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }

void Field::setAsBytes(const QByteArray& v) { setValue(QVariant(v)); }

}  // namespace plataforma::bd
