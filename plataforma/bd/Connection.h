#pragma once

#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/bd/Types.h"

#include <QObject>
#include <QVariant>
#include <chrono>
#include <memory>
#include <thread>

namespace plataforma::bd {

// The program's one database connection. Datasets run on it; plain statements
// can be run on it directly. Transactions nest: the outer one is a real
// transaction, the inner ones savepoints.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void open(const ConnectionParams& params);  // throws DatabaseError
    void close();
    bool isOpen() const { return engine_ != nullptr; }
    EngineKind kind() const;
    const ConnectionParams& params() const { return params_; }
    Engine& engine();  // throws when closed

    // The catalogue that tells keys, autonumbers, booleans and date-times.
    void setSchema(const SchemaInfo* schema) { schema_ = schema; }
    const SchemaInfo* schema() const { return schema_; }

    long long execute(const QString& sql, const Params& params = {});
    std::unique_ptr<RecordStore> select(const QString& sql, const Params& params = {});
    // The rows of a result too large to hold at once, handed to `batch` as they are
    // read, `batchRows` at a time (Engine::queryInBatches); nothing else runs on
    // the connection meanwhile.
    void selectInBatches(const QString& sql, const Params& params, int batchRows,
                         const std::function<void(RecordStore&)>& batch);
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    long long lastInsertId();

    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }
    // How many rollbacks (of a transaction or a savepoint) the connection has made.
    unsigned long long rollbacks() const { return rollbacks_; }
    // How many reads (select, selectInBatches, scalar) the connection has run.
    unsigned long long reads() const { return reads_; }

    int trueValue() const;
    QString quoteText(const QString& text) const;

    // What a SELECT ends with to hold the rows it reads until the transaction ends:
    // on the server " FOR UPDATE", or with `shared` " LOCK IN SHARE MODE" (others may
    // read and share them, none may change or delete them); nothing on the desktop
    // file, which a transaction already holds whole.
    QString rowLock(bool shared = false) const;
    // The statement as it runs without waiting for a row another transaction holds:
    // on the server it fails at once with ErrorKind::Busy; the desktop file, held
    // whole by the transaction, has nothing to wait for.
    QString withoutWaiting(const QString& sql) const;
    // What follows a table's name in a statement that must reach the table through
    // that index (its name; "PRIMARY" for the key), whatever the server's statistics
    // say of the table: on the server " FORCE INDEX (name)"; nothing on the desktop
    // file, held whole by the transaction. The index must exist.
    QString throughIndex(const QString& index) const;

    // Column types as the catalogue knows them (Boolean, DateTime), over what the
    // engine reported.
    void refineColumnTypes(RecordStore& store) const;

Q_SIGNALS:
    void opened();
    void closing();

private:
    std::unique_ptr<Engine> engine_;
    ConnectionParams params_;
    const SchemaInfo* schema_ = nullptr;
    int depth_ = 0;
    unsigned long long rollbacks_ = 0;
    unsigned long long reads_ = 0;
};

// Runs a block in a transaction: rolled back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& connection_;
    bool done_ = false;
};

// Runs `action`, which opens and commits its own transaction. When the server undid
// that transaction to break a deadlock with another connection (none of its work
// is left), the action runs again after a short pause, three times in all. Inside
// a caller's transaction the error goes on: only the caller can start again.
// The action must change nothing outside the database before its commit.
template <class Action>
auto retryOnDeadlock(Connection& connection, Action action) {
    const bool own = !connection.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            return action();
        } catch (const DatabaseError& e) {
            if (!own || e.kind() != ErrorKind::Deadlock || attempt == 3) throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 3));
    }
}

}  // namespace plataforma::bd
