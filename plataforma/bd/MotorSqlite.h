#pragma once

#include "plataforma/bd/Engine.h"

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace plataforma::bd {

// The collation of every text column of the desktop file: compares without regard
// to case or accents. Registered on every connection; the schema declares text
// columns with "COLLATE MVLT_NOCASE".
inline constexpr const char* kSqliteTextCollation = "MVLT_NOCASE";

// The desktop database: an SQLCipher file, keyed with ConnectionParams::key.
// Opening writes nothing to a file until it has read it with the key and found
// the required table in it; a refused file and its folder are left as they were.
class SqliteEngine : public Engine {
public:
    explicit SqliteEngine(const ConnectionParams& params);
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    EngineKind kind() const override { return EngineKind::SQLCipher; }
    void queryInBatches(const QString& sql, const Params& params, int batchRows,
                        const std::function<void(RecordStore&)>& batch) override;
    long long execute(const QString& sql, const Params& params = {}) override;
    long long lastInsertId() override;
    void begin() override;
    void commit() override;
    void rollback() override;
    QString quoteText(const QString& text) const override;
    int trueValue() const override { return -1; }
    QStringList tableNames() override;

private:
    SqliteEngine() = default;
    // Opens the file (name: its path or a URI) with these flags, reads it with the
    // key and looks for the required table; with SQLITE_OPEN_READONLY only that,
    // and it is closed again.
    void open(const ConnectionParams& params, const QByteArray& name, int openFlags);
    sqlite3_stmt* prepare(const QString& sql, const Params& params);
    [[noreturn]] void fail(const QString& sql) const;
    void run(const char* sql);

    sqlite3* db_ = nullptr;
};

// The LIKE of the desktop file: case- and accent-insensitive, with '%', '_' and
// bracket classes ("[a-z]", "[!0-9]", "[^x]"); `escape` (0: none) makes the next
// pattern character literal. Both texts are UTF-8.
bool likeMatch(std::string_view pattern, std::string_view text, char32_t escape = 0);

// Compares two UTF-8 texts without regard to case or accents (<0, 0, >0).
int compareNoCase(std::string_view a, std::string_view b);

}  // namespace plataforma::bd
