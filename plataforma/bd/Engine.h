#pragma once

#include "plataforma/bd/RecordStore.h"
#include "plataforma/bd/Types.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace plataforma::bd {

// One open session on one database engine. Every statement passes through the
// engine's adaptor (Adaptor.h) before it reaches the server, and ":name" parameters
// are bound by the engine, never pasted as text. Failures throw DatabaseError.
class Engine {
public:
    virtual ~Engine() = default;

    virtual EngineKind kind() const = 0;

    // Runs a statement that returns rows and reads them all (client cursor).
    std::unique_ptr<RecordStore> query(const QString& sql, const Params& params = {});
    // Runs a statement that returns rows and hands them over as they are read, in
    // stores of at most `batchRows` rows: a result too large to hold at once. There
    // is always at least one store, with the columns (without rows when there are
    // none). What `batch`
    // throws stops the reading and passes through. No other statement may run on
    // this session while the rows are handed over.
    virtual void queryInBatches(const QString& sql, const Params& params, int batchRows,
                                const std::function<void(RecordStore&)>& batch) = 0;
    // Runs a statement that returns no rows; returns the rows it changed.
    virtual long long execute(const QString& sql, const Params& params = {}) = 0;
    // The autonumber given by the last INSERT of this session.
    virtual long long lastInsertId() = 0;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // A text literal in the engine's own escaping, quotes included.
    virtual QString quoteText(const QString& text) const = 0;
    // The stored value of a true boolean: -1 on the desktop file, 1 on the server.
    virtual int trueValue() const = 0;
    // Names of the tables and views of the database.
    virtual QStringList tableNames() = 0;

protected:
    // For queryInBatches: hands a full store over to `batch`, then empties it for
    // the next rows, keeping its room (a new store on `columns` if `batch` took it).
    static void handOver(RecordStore& store, const std::vector<ColumnInfo>& columns,
                         const std::function<void(RecordStore&)>& batch);
};

// Throws DatabaseError (NulCharacter) when the statement or a text parameter holds
// the character U+0000, which would cut the statement: the engines call it before
// they send anything.
void refuseNulText(const QString& sql, const Params& params);

// Opens the engine the parameters name; throws DatabaseError with a clear Spanish
// message when the file, the key or the server refuses.
std::unique_ptr<Engine> openEngine(const ConnectionParams& params);

}  // namespace plataforma::bd
