#pragma once

#include "plataforma/bd/Types.h"

#include <QString>
#include <QStringList>

namespace plataforma::bd {

// The numbers a column may hold, both ends included. An amount or a quantity is
// told apart from other numbers so that a refusal says what it refuses.
struct NumberRange {
    enum class Kind { None, Number, Amount, Quantity };  // None: no limit
    Kind kind = Kind::None;
    double min = 0, max = 0;
    bool holds(double v) const { return kind == Kind::None || (v >= min && v <= max); }
};

// The refusal of a number outside `r` typed in the box whose caption is `label`,
// the one wording of every program: "El campo «label» admite de A a B.", the ends
// written as the kind of figure reads; "admite números enteros de A a B" when
// `wholeOnly` (a number with decimals in a whole-number column).
QString outOfRange(const QString& label, const NumberRange& r, bool wholeOnly = false);

// What the dataset layer needs to know of the tables: their keys (to write rows
// back), their autonumber, which columns hold booleans and date-times, how many
// characters a text column holds and which numbers a number column holds.
// Names are matched without regard to case. The schema catalogue implements it.
class SchemaInfo {
public:
    virtual ~SchemaInfo() = default;
    virtual bool hasTable(const QString& table) const = 0;
    virtual QStringList keyColumns(const QString& table) const = 0;        // empty when unknown
    virtual QString autoIncrementColumn(const QString& table) const = 0;   // empty when none
    virtual ColumnType columnType(const QString& table, const QString& column) const = 0;  // Unknown when unknown
    // The characters (texto::charCount) a text column holds; 0 when the column is
    // unknown, holds no text or any length of it.
    virtual int textSize(const QString& /*table*/, const QString& /*column*/) const { return 0; }
    // The numbers a number column holds (its whole-number type, an amount's or a
    // quantity's range); Kind::None when the column is unknown or any number goes.
    virtual NumberRange numberRange(const QString& /*table*/, const QString& /*column*/) const { return {}; }
};

}  // namespace plataforma::bd
