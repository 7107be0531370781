#pragma once

#include <QString>
#include <stdexcept>

namespace plataforma::bd {

// What went wrong, for the code that must tell one failure from another.
enum class ErrorKind {
    Other,         // a misuse of the dataset layer, said in its own words
    NotFound,      // the database file, or the server's database, does not exist
    WrongKey,      // the key does not read the file: a wrong key, or a damaged or foreign encrypted file
    Foreign,       // a database of another program: unencrypted, or without the caller's table
    Damaged,       // the file is damaged or is no database at all (empty, cut short, random bytes)
    NoPermission,  // the system user may not read or write the file
    Unreachable,   // the server does not answer, or the connection to it was lost
    LoginRefused,  // the server refused the user or the password, or the user has no rights on the database
    DiskFull,
    Busy,          // another desk holds the database: busy, lock wait timeout
    Deadlock,      // the server undid the whole transaction to break a deadlock with another desk
    Duplicate,     // a row with the same key already exists
    Refused,       // a statement the database refused (a constraint, a trigger, the syntax)
    Io,            // reading or writing the file failed
    NulCharacter,  // a text with the character U+0000
    Changed,       // the record was changed or deleted by another desk
    Unsupported,   // an engine this build cannot reach
};

// The Spanish text shown for a statement that failed with this kind of error:
// what happened and what to do.
QString standardMessage(ErrorKind kind);

// Every failure of the database layer. message() (and what(), in UTF-8) is the
// Spanish text shown to the user; details() holds what support needs and the
// user need not read: the engine's own text and the statement.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message) : DatabaseError(ErrorKind::Other, message) {}
    DatabaseError(ErrorKind kind, const QString& message, const QString& details = QString())
        : std::runtime_error(message.toStdString()), kind_(kind), message_(message), details_(details) {}

    // A statement the engine refused: the standard text of its kind, the engine's
    // text and the statement as details.
    static DatabaseError fromEngine(ErrorKind kind, const QString& engineText, const QString& sql) {
        return DatabaseError(kind, standardMessage(kind), sql.isEmpty() ? engineText : engineText + QLatin1Char('\n') + sql);
    }

    // A record another desk changed or deleted since it was read: the standard text
    // of Changed.
    static DatabaseError changedByOther() { return DatabaseError(ErrorKind::Changed, standardMessage(ErrorKind::Changed)); }

    ErrorKind kind() const { return kind_; }
    const QString& message() const { return message_; }
    const QString& details() const { return details_; }

private:
    ErrorKind kind_;
    QString message_;
    QString details_;
};

}  // namespace plataforma::bd
