/*
 * Connects to a MariaDB or MySQL server through the C client library and runs statements as text.
 * send() adapts each statement, pastes each named parameter as an escaped literal through
 * literal() and quoteText(), and sends it. queryInBatches() streams rows into RecordStore batches,
 * and execute() reads and drops any result before returning the affected-row count. The
 * constructor connects and then checks lower_case_table_names, adjusts sql_mode, sets READ
 * COMMITTED and, when one is given, checks that a required table exists. Library failures go
 * through fail(), which maps the error number with kindOf(); rights errors go through
 * refuseRights(), whose message carries the GRANT an administrator must run.
 */
#include "plataforma/bd/MotorMariaDB.h"

#include "plataforma/bd/Adaptor.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"

#include <mysql.h>

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace plataforma::bd {

namespace {

// Charset number of a column that typeOf() takes as holding bytes rather than characters.
constexpr unsigned kBinaryCharset = 63;

// Maps a result column's wire type to the store's column type. The string and blob families share
// wire types, so only the charset separates Blob from Text. Types not listed, dates and times
// among them, read as Text.
ColumnType typeOf(const MYSQL_FIELD& f) {
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR: return ColumnType::Integer;
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: return ColumnType::Float;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VARCHAR: return f.charsetnr == kBinaryCharset ? ColumnType::Blob : ColumnType::Text;
    case MYSQL_TYPE_NULL: return ColumnType::Unknown;
    default: return ColumnType::Text;
    }
}

// Frees a result set when its Result owner leaves scope, including when fail() throws in the
// middle of reading rows.
struct ResultCloser {
    void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};
using Result = std::unique_ptr<MYSQL_RES, ResultCloser>;

// What an error number of the server or the client library means for the user.
ErrorKind kindOf(unsigned code) {
    switch (code) {
    case 1022:  // ER_DUP_KEY
    case 1062:  // ER_DUP_ENTRY
    case 1586:  // ER_DUP_ENTRY_WITH_KEY_NAME
        return ErrorKind::Duplicate;
    case 1205:  // ER_LOCK_WAIT_TIMEOUT (also NOWAIT)
        return ErrorKind::Busy;
    case 1213:  // ER_LOCK_DEADLOCK: InnoDB has rolled the whole transaction back
        return ErrorKind::Deadlock;
    case 1021:  // ER_DISK_FULL
    case 1114:  // ER_RECORD_FILE_FULL
        return ErrorKind::DiskFull;
    case 1044:  // ER_DBACCESS_DENIED_ERROR
    case 1142:  // ER_TABLEACCESS_DENIED_ERROR
    case 1045:  // ER_ACCESS_DENIED_ERROR
    case 1698:  // ER_ACCESS_DENIED_NO_PASSWORD_ERROR
        return ErrorKind::LoginRefused;
    case 1049:  // ER_BAD_DB_ERROR
        return ErrorKind::NotFound;
    case 1053:  // ER_SERVER_SHUTDOWN
    case 1927:  // ER_CONNECTION_KILLED
    case 2002:  // CR_CONNECTION_ERROR
    case 2003:  // CR_CONN_HOST_ERROR
    case 2005:  // CR_UNKNOWN_HOST
    case 2006:  // CR_SERVER_GONE_ERROR
    case 2013:  // CR_SERVER_LOST
    case 2055:  // CR_SERVER_LOST_EXTENDED
        return ErrorKind::Unreachable;
    // Any other number, from the server or the client library, counts as refused.
    default: return ErrorKind::Refused;
    }
}

// A byte array as a hexadecimal literal X'…', so any byte, a quote or a NUL included, goes in
// without escaping; an empty array gives X''.
QString hex(const QByteArray& bytes) { return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + QLatin1Char('\''); }

}  // namespace

MariaDbEngine::MariaDbEngine(const ConnectionParams& params)
    : host_(params.host), user_(params.user), database_(params.database) {
    // With a null argument mysql_init allocates a new handle, and it fails only for lack of
    // memory.
    db_ = mysql_init(nullptr);
    if (!db_) throw DatabaseError(ErrorKind::Other, QStringLiteral("No queda memoria para conectar con el servidor de base de datos."));
    try {
        // utf8mb4 carries every Unicode character, four-byte ones included, as UTF-8, which
        // matches the toUtf8 and fromUtf8 conversions used throughout.
        mysql_options(db_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        QByteArray host, socket;
        unsigned port = 0;
        // A host that begins with '/' is a Unix socket path. Otherwise a trailing ':number' is the
        // port: "db.local:3307" gives host "db.local" and port 3307. With no colon the port stays
        // 0, the library default, and a port that is not a number also reads as 0.
        if (params.host.startsWith(QLatin1Char('/'))) {
            socket = params.host.toLocal8Bit();
        } else {
            const qsizetype colon = params.host.lastIndexOf(QLatin1Char(':'));
            host = (colon >= 0 ? params.host.left(colon) : params.host).toUtf8();
            if (colon >= 0) port = params.host.mid(colon + 1).toUInt();
        }
        // An empty host, database or socket is passed as null, so the library uses its own default
        // for it.
        const QByteArray user = params.user.toUtf8();
        const QByteArray password = params.password.toUtf8();
        const QByteArray database = params.database.toUtf8();
        // Affected rows count the rows matched, as the desktop file does, not only the ones whose values changed.
        if (!mysql_real_connect(db_, host.isEmpty() ? nullptr : host.constData(), user.constData(), password.constData(),
                                database.isEmpty() ? nullptr : database.constData(), port,
                                socket.isEmpty() ? nullptr : socket.constData(), CLIENT_FOUND_ROWS))
            refuseConnection(params);

        // Both settings come back in one row: column 0 holds the table-name case mode and column 1
        // the comma-separated sql_mode.
        const auto settings = query(QStringLiteral("SELECT @@lower_case_table_names, @@sql_mode"));
        // Only the value 0 is refused; any other value of lower_case_table_names passes.
        if (settings->value(0, 0).toInt() == 0)
            throw DatabaseError(ErrorKind::Unsupported,
                                QStringLiteral("El servidor de base de datos %1 debe arrancar con "
                                               "lower_case_table_names=1 (opción del servidor en my.cnf, sección "
                                               "[mysqld]): avise al servicio técnico.")
                                    .arg(params.host),
                                QStringLiteral("lower_case_table_names=0"));
        // The session keeps the server's modes but drops NO_BACKSLASH_ESCAPES, so backslashes in
        // literals keep their escaping meaning. It adds IGNORE_SPACE, which lets a space follow a
        // function name. For example, "STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES" becomes
        // "STRICT_TRANS_TABLES,IGNORE_SPACE".
        QStringList modes = settings->value(0, 1).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        modes.removeAll(QStringLiteral("NO_BACKSLASH_ESCAPES"));
        if (!modes.contains(QStringLiteral("IGNORE_SPACE"))) modes << QStringLiteral("IGNORE_SPACE");
        execute(QStringLiteral("SET SESSION sql_mode = '%1'").arg(modes.join(QLatin1Char(','))));
        // Read committed: a statement that scans rows (a desk's open tickets, the
        // tickets of a table) locks only the rows it changes, not the rows and gaps
        // it passes, so desks working on different tickets do not deadlock. Reads
        // that must hold a row take its lock explicitly (SELECT ... FOR UPDATE).
        execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));

        // An empty requiredTable skips this check. The table name goes in as the :tabla parameter,
        // so send() pastes it as a quoted literal, and it is looked up in the connected database.
        if (!params.requiredTable.isEmpty() &&
            query(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                                 "TABLE_NAME = :tabla"),
                  {{QStringLiteral("tabla"), params.requiredTable}})
                    ->value(0, 0)
                    .toInt() == 0)
            throw DatabaseError(ErrorKind::Foreign,
                                QStringLiteral("La base de datos %1 del servidor %2 no es la de este programa: no tiene "
                                               "la tabla %3. Compruebe en la configuración el servidor de la base de "
                                               "datos.")
                                    .arg(params.database, params.host, params.requiredTable),
                                QStringLiteral("no such table: ") + params.requiredTable);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed here,
        // refuseConnection()'s throws included, and nulled before the rethrow.
        mysql_close(db_);
        db_ = nullptr;
        throw;
    }
}

// Turns a failed mysql_real_connect into a user message and never returns. Access codes give
// LoginRefused and an unknown database gives NotFound. Every other number, Refused and Busy
// included, is reported as Unreachable.
void MariaDbEngine::refuseConnection(const ConnectionParams& params) const {
    const unsigned code = mysql_errno(db_);
    const QString details = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(mysql_error(db_))).arg(code);
    switch (kindOf(code)) {
    // refuseRights() throws, so only the other access codes reach the login message below.
    case ErrorKind::LoginRefused:
        // The user and the password are right, but the user may not use the database.
        if (code == 1044) refuseRights(details, details);
        throw DatabaseError(ErrorKind::LoginRefused,
                            QStringLiteral("El servidor de base de datos %1 no acepta el usuario \"%2\" con la "
                                           "contraseña de la configuración. Corrija el usuario o la contraseña en la "
                                           "configuración.")
                                .arg(params.host, params.user),
                            details);
    case ErrorKind::NotFound:
        throw DatabaseError(ErrorKind::NotFound,
                            QStringLiteral("El servidor de base de datos %1 no tiene la base de datos %2. Compruebe en "
                                           "la configuración el servidor de la base de datos; si es el correcto, hay "
                                           "que crear en él la base de datos.")
                                .arg(params.host, params.database),
                            details);
    default:
        throw DatabaseError(ErrorKind::Unreachable,
                            QStringLiteral("No se puede conectar con el servidor de base de datos %1: no responde. "
                                           "Compruebe que el servidor está en marcha, que la red funciona y que el "
                                           "nombre del servidor en la configuración es correcto.")
                                .arg(params.host),
                            details);
    }
}

MariaDbEngine::~MariaDbEngine() { mysql_close(db_); }

// Throws for the last failure on db_, with the text formed as "server text (number)" and the kind
// chosen by kindOf(). Codes 1044 and 1142 go to refuseRights() instead, with the statement
// appended to the details when there is one. The error carries the statement as the caller wrote
// it, before adaptation.
void MariaDbEngine::fail(const QString& sql) const {
    const unsigned code = mysql_errno(db_);
    const QString text = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(mysql_error(db_))).arg(code);
    if (code == 1044 || code == 1142) refuseRights(text, sql.isEmpty() ? text : text + QLatin1Char('\n') + sql);
    throw DatabaseError::fromEngine(kindOf(code), text, sql);
}

void MariaDbEngine::refuseRights(const QString& serverText, const QString& details) const {
    // The server names the account ('user'@'host') and the database, or the table
    // with its database: the GRANT then reads as the administrator must type it.
    static const QRegularExpression accountText(QStringLiteral("'[^']*'@'[^']*'"));
    // Group 1 takes the name in "database 'name'", and group 2 takes the database before the dot
    // in "table `db`.`t`". When neither matches, the connection's own database is named.
    static const QRegularExpression databaseText(QStringLiteral("database '([^']+)'|table `([^`]+)`\\.`"));
    const QRegularExpressionMatch a = accountText.match(serverText);
    const QRegularExpressionMatch d = databaseText.match(serverText);
    // When the server text names no account, the configured user is quoted on its own.
    const QString account = a.hasMatch() ? a.captured(0) : QStringLiteral("'%1'").arg(user_);
    const QString database = !d.hasMatch()           ? database_
                             : d.capturedLength(1) > 0 ? d.captured(1)
                                                       : d.captured(2);
    throw DatabaseError(ErrorKind::LoginRefused,
                        QStringLiteral("El usuario \"%1\" no tiene permisos sobre la base de datos %2 del servidor %3. "
                                       "Un administrador del servidor debe concedérselos, como indica la instalación: "
                                       "GRANT ALL PRIVILEGES ON %2.* TO %4;")
                            .arg(user_, database, host_, account),
                        details);
}

// Runs a fixed statement that has no parameters; a failure reports that statement's text.
void MariaDbEngine::run(const char* sql) {
    if (mysql_query(db_, sql)) fail(QString::fromUtf8(sql));
}

namespace {
// A bound double goes in with the digits that read back as the same double
// (a time of day is a long fraction); the server reads the exponent form too.
QString exactNumber(double v) {
    // Infinity and NaN have no SQL literal, so they go in as 0.
    if (!std::isfinite(v)) return QStringLiteral("0");
    char buf[64];
    // to_chars with no format gives the shortest digits that read back as the same double, and 64
    // bytes always hold them. For example, 0.1 gives "0.1" and 1e-7 gives "1e-07".
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
}
}  // namespace

// Writes a value as SQL text for pasting into a statement. Null or invalid values give NULL, and
// booleans give 1 or 0 to match trueValue(). Floating values go through exactNumber(), and dates
// as the number texto::toOleDate gives. Byte arrays become hex, and anything else is quoted
// through quoteText().
QString MariaDbEngine::literal(const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar: return QString::number(v.toLongLong());
    // Unsigned types go through toULongLong, so values above the signed 64-bit range keep their
    // digits.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: return exactNumber(v.toDouble());
    case QMetaType::QDateTime: return exactNumber(texto::toOleDate(v.toDateTime()));
    case QMetaType::QDate: return exactNumber(texto::toOleDate(v.toDate()));
    case QMetaType::QByteArray: return hex(v.toByteArray());
    default: return quoteText(v.toString());
    }
}

// Escapes through the connection so that its character set applies. Escaping can at most double
// each byte, hence the 2n+1 bytes. The library returns the escaped length without the terminator.
QString MariaDbEngine::quoteText(const QString& text) const {
    const QByteArray from = text.toUtf8();
    std::string to(static_cast<size_t>(from.size()) * 2 + 1, '\0');
    const unsigned long n = mysql_real_escape_string(db_, to.data(), from.constData(), static_cast<unsigned long>(from.size()));
    return QLatin1Char('\'') + QString::fromUtf8(to.data(), static_cast<qsizetype>(n)) + QLatin1Char('\'');
}

// Texts containing NUL are rejected before anything is sent. Each :name is matched
// case-insensitively to the first Param of that name; a name that matches no Param is pasted as
// NULL. A statement with no ':' skips the scan.
void MariaDbEngine::send(const QString& sql, const Params& params) {
    refuseNulText(sql, params);
    QString text = adaptStatement(sql, EngineKind::MariaDB);
    if (text.contains(QLatin1Char(':'))) {
        text = replaceParameters(text, [&](const QString& name) {
            for (const Param& p : params)
                if (p.name.compare(name, Qt::CaseInsensitive) == 0) return literal(p.value);
            return QStringLiteral("NULL");
        });
    }
    const QByteArray bytes = text.toUtf8();
    if (mysql_real_query(db_, bytes.constData(), static_cast<unsigned long>(bytes.size()))) fail(sql);
    if (const my_ulonglong id = mysql_insert_id(db_)) lastInsertId_ = static_cast<long long>(id);
}

// Rows are fetched from the server as they are read (mysql_use_result). When the store reaches
// batchRows rows it goes through handOver() before the next row is added. The last store, which
// may be partial or empty, always goes to the callback.
void MariaDbEngine::queryInBatches(const QString& sql, const Params& params, int batchRows,
                                   const std::function<void(RecordStore&)>& batch) {
    send(sql, params);
    const Result res(mysql_use_result(db_));
    // A null result with a zero field count is a statement without rows, answered with one empty
    // store. A nonzero count means the result could not be read.
    if (!res) {
        if (mysql_field_count(db_) != 0) fail(sql);
        RecordStore none;
        batch(none);
        return;
    }
    const int n = static_cast<int>(mysql_num_fields(res.get()));
    const MYSQL_FIELD* fields = mysql_fetch_fields(res.get());
    std::vector<ColumnInfo> columns(static_cast<size_t>(n));
    std::vector<ColumnType> types(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        const MYSQL_FIELD& f = fields[c];
        ColumnInfo& info = columns[static_cast<size_t>(c)];
        info.name = QString::fromUtf8(f.name, static_cast<qsizetype>(f.name_length));
        info.table = QString::fromUtf8(f.org_table, static_cast<qsizetype>(f.org_table_length));
        info.originName = QString::fromUtf8(f.org_name, static_cast<qsizetype>(f.org_name_length));
        // Types are kept in their own vector so the row loop does not look them up again for each
        // value.
        info.type = types[static_cast<size_t>(c)] = typeOf(f);
    }
    RecordStore store(columns);
    while (MYSQL_ROW row = mysql_fetch_row(res.get())) {
        if (store.rowCount() == batchRows) {
            handOver(store, columns, batch);
        }
        const unsigned long* lengths = mysql_fetch_lengths(res.get());
        const int r = store.appendRow();
        for (int c = 0; c < n; ++c) {
            const char* p = row[c];
            // A NULL value comes as a null pointer and leaves the cell unset in the new row.
            if (!p) continue;
            const char* end = p + lengths[c];
            switch (types[static_cast<size_t>(c)]) {
            case ColumnType::Integer: {
                long long i = 0;
                if (std::from_chars(p, end, i).ec == std::errc()) {
                    store.setInt(r, c, i);
                    break;
                }
                [[fallthrough]];  // beyond 64 bits: read as a number with a fraction
            }
            case ColumnType::Float: {
                double d = 0;
                // A text that does not parse leaves d at 0.
                std::from_chars(p, end, d);
                store.setFloat(r, c, d);
                break;
            }
            case ColumnType::Blob: store.setBlob(r, c, std::string_view(p, lengths[c])); break;
            default: store.setText(r, c, std::string_view(p, lengths[c])); break;
            }
        }
    }
    // mysql_fetch_row returns null both at the end and when the connection fails, and only the
    // error number tells the two apart.
    if (mysql_errno(db_)) fail(sql);
    batch(store);
}

// Rows a statement returns are read and dropped, because the connection takes no other statement
// until they are; such a statement counts 0. Otherwise mysql_affected_rows answers, and its
// all-ones value, which means nothing to count, is reported as 0.
long long MariaDbEngine::execute(const QString& sql, const Params& params) {
    send(sql, params);
    if (const Result res{mysql_use_result(db_)}) {
        while (mysql_fetch_row(res.get())) {
        }
        if (mysql_errno(db_)) fail(sql);
        return 0;
    }
    if (mysql_field_count(db_) != 0) fail(sql);
    const my_ulonglong n = mysql_affected_rows(db_);
    return n == static_cast<my_ulonglong>(-1) ? 0 : static_cast<long long>(n);
}

long long MariaDbEngine::lastInsertId() { return lastInsertId_; }

void MariaDbEngine::begin() { run("START TRANSACTION"); }

void MariaDbEngine::commit() { run("COMMIT"); }

void MariaDbEngine::rollback() { run("ROLLBACK"); }

// SHOW FULL TABLES lists views too. The name is in column 0; the type in column 1 is not read.
QStringList MariaDbEngine::tableNames() {
    const auto store = query(QStringLiteral("SHOW FULL TABLES"));
    QStringList names;
    for (int r = 0; r < store->rowCount(); ++r) names << store->value(r, 0).toString();
    return names;
}

}  // namespace plataforma::bd
