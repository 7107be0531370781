#pragma once

#include "plataforma/bd/Engine.h"

typedef struct st_mysql MYSQL;

namespace plataforma::bd {

// A session on a MariaDB (or MySQL) server through libmariadb, text protocol.
// Parameters are pasted into the statement as escaped literals.
class MariaDbEngine : public Engine {
public:
    explicit MariaDbEngine(const ConnectionParams& params);
    ~MariaDbEngine() override;
    MariaDbEngine(const MariaDbEngine&) = delete;
    MariaDbEngine& operator=(const MariaDbEngine&) = delete;

    EngineKind kind() const override { return EngineKind::MariaDB; }
    void queryInBatches(const QString& sql, const Params& params, int batchRows,
                        const std::function<void(RecordStore&)>& batch) override;
    long long execute(const QString& sql, const Params& params = {}) override;
    long long lastInsertId() override;
    void begin() override;
    void commit() override;
    void rollback() override;
    QString quoteText(const QString& text) const override;
    int trueValue() const override { return 1; }
    QStringList tableNames() override;

private:
    // Adapts the statement, pastes its parameters and sends it.
    void send(const QString& sql, const Params& params);
    void run(const char* sql);
    [[noreturn]] void fail(const QString& sql) const;
    [[noreturn]] void refuseConnection(const ConnectionParams& params) const;
    // A user without rights on the database, at the connection (1044) or at any
    // statement (1044 on a database, 1142 on a table): the user, the database, and
    // the GRANT an administrator must run, read from the server's text.
    [[noreturn]] void refuseRights(const QString& serverText, const QString& details) const;
    QString literal(const QVariant& value) const;

    MYSQL* db_ = nullptr;
    QString host_, user_, database_;  // as the connection named them, for the messages
    long long lastInsertId_ = 0;  // kept across statements that insert nothing
};

}  // namespace plataforma::bd
