/*
 * Owns one Engine and layers nesting transactions on it with a depth counter: the first level is
 * the engine's own transaction, each deeper level a savepoint named after the depth it opens.
 * Reads are counted and their column types refined from the schema catalogue; plain statements
 * outside a transaction are run again after a deadlock. The statement fragments for row locks,
 * waiting and forced indexes come back empty or unchanged on any engine but MariaDB. Transaction
 * ties one begin to a scope and rolls back unless commit was called.
 */
#include "plataforma/bd/Connection.h"

#include "plataforma/bd/Error.h"

namespace plataforma::bd {

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() { close(); }

void Connection::open(const ConnectionParams& params) {
    // Closing first rolls back any transaction of the previous engine and emits closing before the
    // new one opens; params_ changes only once openEngine has succeeded, so a failed open leaves
    // the old params and no engine.
    close();
    engine_ = openEngine(params);
    params_ = params;
    depth_ = 0;
    Q_EMIT opened();
}

void Connection::close() {
    if (!engine_) return;
    Q_EMIT closing();
    // Errors of this rollback are swallowed, so closing, and with it the destructor, does not
    // throw a DatabaseError; it is not counted in rollbacks_.
    if (depth_ > 0) {
        try {
            engine_->rollback();
        } catch (const DatabaseError&) {
        }
    }
    depth_ = 0;
    engine_.reset();
}

// Closed, the kind is that of the last params given to open.
EngineKind Connection::kind() const { return engine_ ? engine_->kind() : params_.kind; }

Engine& Connection::engine() {
    if (!engine_) throw DatabaseError(QStringLiteral("La conexión con la base de datos no está abierta."));
    return *engine_;
}

// A statement outside a transaction is a transaction of its own: when the server
// undid it to break a deadlock it is simply run again.
long long Connection::execute(const QString& sql, const Params& params) {
    return retryOnDeadlock(*this, [&] { return engine().execute(sql, params); });
}

std::unique_ptr<RecordStore> Connection::select(const QString& sql, const Params& params) {
    ++reads_;
    auto store = engine().query(sql, params);
    refineColumnTypes(*store);
    return store;
}

void Connection::selectInBatches(const QString& sql, const Params& params, int batchRows,
                                 const std::function<void(RecordStore&)>& batch) {
    ++reads_;
    engine().queryInBatches(sql, params, batchRows, [&](RecordStore& rows) {
        refineColumnTypes(rows);
        batch(rows);
    });
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    ++reads_;
    auto store = engine().query(sql, params);
    // No row or no column gives an invalid QVariant.
    if (store->rowCount() == 0 || store->columnCount() == 0) return {};
    return store->value(0, 0);
}

long long Connection::lastInsertId() { return engine().lastInsertId(); }

void Connection::beginTransaction() {
    Engine& e = engine();
    // Savepoints are named by the depth before the increment: the second level opens mvlt_sp1, the
    // third mvlt_sp2.
    if (depth_ == 0)
        e.begin();
    else
        e.execute(QStringLiteral("SAVEPOINT mvlt_sp%1").arg(depth_));
    ++depth_;
}

void Connection::commit() {
    if (depth_ == 0) throw DatabaseError(QStringLiteral("No hay ninguna transacción abierta."));
    Engine& e = engine();
    if (depth_ == 1)
        e.commit();
    else
        e.execute(QStringLiteral("RELEASE SAVEPOINT mvlt_sp%1").arg(depth_ - 1));
    // The depth drops only after the engine call succeeded, so a failed commit leaves the level
    // open for a rollback.
    --depth_;
}

void Connection::rollback() {
    if (depth_ == 0) throw DatabaseError(QStringLiteral("No hay ninguna transacción abierta."));
    Engine& e = engine();
    // The depth drops before the engine call, so the level counts as gone even when the engine
    // throws. At depth 2 this leaves depth 1 and rolls back to, then releases, mvlt_sp1.
    --depth_;
    ++rollbacks_;
    if (depth_ == 0) {
        e.rollback();
    } else {
        e.execute(QStringLiteral("ROLLBACK TO SAVEPOINT mvlt_sp%1").arg(depth_));
        e.execute(QStringLiteral("RELEASE SAVEPOINT mvlt_sp%1").arg(depth_));
    }
}

// Closed, MariaDB's true is 1 and the desktop file's -1.
int Connection::trueValue() const { return engine_ ? engine_->trueValue() : (params_.kind == EngineKind::MariaDB ? 1 : -1); }

QString Connection::rowLock(bool shared) const {
    if (kind() != EngineKind::MariaDB) return QString();
    return shared ? QStringLiteral(" LOCK IN SHARE MODE") : QStringLiteral(" FOR UPDATE");
}

QString Connection::withoutWaiting(const QString& sql) const {
    if (kind() != EngineKind::MariaDB) return sql;
    return QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = 0 FOR ") + sql;
}

QString Connection::throughIndex(const QString& index) const {
    if (kind() != EngineKind::MariaDB) return QString();
    return QStringLiteral(" FORCE INDEX (") + index + QLatin1Char(')');
}

QString Connection::quoteText(const QString& text) const {
    if (engine_) return engine_->quoteText(text);
    // Closed, single quotes are doubled: it's becomes 'it''s'.
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

void Connection::refineColumnTypes(RecordStore& store) const {
    if (!schema_) return;
    for (int c = 0; c < store.columnCount(); ++c) {
        ColumnInfo& info = store.column(c);
        // Columns with no table (expressions) are skipped; an aliased column is looked up by its
        // origin name, and only Boolean and DateTime replace what the engine reported.
        if (info.table.isEmpty()) continue;
        const QString col = info.originName.isEmpty() ? info.name : info.originName;
        const ColumnType t = schema_->columnType(info.table, col);
        if (t == ColumnType::Boolean || t == ColumnType::DateTime) info.type = t;
    }
}

// When beginTransaction throws the object is never built and its destructor does not run.
Transaction::Transaction(Connection& connection) : connection_(connection) { connection_.beginTransaction(); }

Transaction::~Transaction() {
    if (done_) return;
    try {
        // Any exception from the rollback is swallowed, so the destructor never throws.
        connection_.rollback();
    } catch (...) {
    }
}

void Transaction::commit() {
    // done_ is set only after the commit succeeded; a failed commit leaves the destructor to roll
    // back.
    connection_.commit();
    done_ = true;
}

}  // namespace plataforma::bd
