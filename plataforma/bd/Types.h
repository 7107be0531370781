#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace plataforma::bd {

enum class EngineKind { SQLCipher, MariaDB };

// What a column holds. Engines report Integer/Float/Text/Blob (or Unknown for an
// expression); the connection refines Boolean and DateTime from the schema catalogue.
enum class ColumnType { Unknown, Integer, Float, Text, Blob, Boolean, DateTime };

struct ColumnInfo {
    QString name;        // name in the result (alias when there is one)
    QString table;       // origin table as the engine reports it, empty for expressions
    QString originName;  // origin column name, empty for expressions
    ColumnType type = ColumnType::Unknown;
};

// A named parameter of a statement, ":name" in the SQL text (name without the colon).
struct Param {
    QString name;
    QVariant value;
};
using Params = std::vector<Param>;

// Whether a QVariant of this type id holds a whole number (bool excluded).
inline bool isIntegerMetaType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

struct ConnectionParams {
    EngineKind kind = EngineKind::SQLCipher;
    // A table the database must hold (case-insensitive); empty: any database. Opening
    // refuses a database without it, and writes nothing to it.
    QString requiredTable;
    // SQLCipher
    QString file;
    QString key;  // empty: an unencrypted file
    // Without create only an existing database file is opened; with it a missing
    // file is made (mode 0600), and an existing one is opened as without.
    bool create = false;
    int busyTimeoutMs = 10000;
    // MariaDB: host may be "name", "name:port" or the path of a Unix socket
    QString host;
    QString user;
    QString password;
    QString database;
};

}  // namespace plataforma::bd
