#pragma once

#include "plataforma/bd/Types.h"

#include <QString>
#include <QStringList>

namespace plataforma::bd {

// What the dataset layer needs to know of the tables: their keys (to write rows
// back), their autonumber, which columns hold booleans and date-times, and how many
// characters a text column holds.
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
};

}  // namespace plataforma::bd
