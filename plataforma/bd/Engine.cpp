/*
 * Opens the engine named by a connection's kind, and holds the parts common to both engines. query
 * gathers a batched read into one store. handOver gives each batch to the caller and readies the
 * store for the next rows. refuseNulText rejects a statement or text parameter holding U+0000
 * before anything is sent.
 */
#include "plataforma/bd/Engine.h"

#include "plataforma/bd/Error.h"
#include "plataforma/bd/MotorMariaDB.h"
#include "plataforma/bd/MotorSqlite.h"

#include <limits>

namespace plataforma::bd {

std::unique_ptr<Engine> openEngine(const ConnectionParams& params) {
    switch (params.kind) {
    case EngineKind::SQLCipher: return std::make_unique<SqliteEngine>(params);
    case EngineKind::MariaDB: return std::make_unique<MariaDbEngine>(params);
    }
    // A kind that no case handles falls out of the switch and is reported as Unsupported.
    throw DatabaseError(ErrorKind::Unsupported, standardMessage(ErrorKind::Unsupported));
}

// A batch limit of int max makes the reader deliver the whole result in one store, which the
// callback moves out. If no store arrives, an empty store with no columns is returned.
std::unique_ptr<RecordStore> Engine::query(const QString& sql, const Params& params) {
    std::unique_ptr<RecordStore> all;
    queryInBatches(sql, params, std::numeric_limits<int>::max(),
                   [&all](RecordStore& rows) { all = std::make_unique<RecordStore>(std::move(rows)); });
    return all ? std::move(all) : std::make_unique<RecordStore>();
}

void Engine::handOver(RecordStore& store, const std::vector<ColumnInfo>& columns,
                      const std::function<void(RecordStore&)>& batch) {
    batch(store);
    // The column count tells whether `batch` moved the store out. If it did not, only the rows are
    // cleared and the room is kept; otherwise the store is rebuilt on `columns`.
    if (store.columnCount() == static_cast<int>(columns.size()))
        store.clearRows();
    else
        store = RecordStore(columns);
}

void refuseNulText(const QString& sql, const Params& params) {
    const QChar nul(0);
    QString where;
    // The statement is reported first. Otherwise the first text parameter holding the character is
    // named, and the details show the statement with each NUL written as \0.
    if (sql.contains(nul)) where = QStringLiteral("la sentencia");
    for (const Param& p : params)
        if (where.isEmpty() && p.value.typeId() == QMetaType::QString && p.value.toString().contains(nul))
            where = QStringLiteral("el parámetro :") + p.name;
    if (where.isEmpty()) return;
    throw DatabaseError(ErrorKind::NulCharacter, standardMessage(ErrorKind::NulCharacter),
                        QStringLiteral("Carácter nulo en %1\n").arg(where) + QString(sql).replace(nul, QStringLiteral("\\0")));
}

}  // namespace plataforma::bd
