#pragma once

#include <QString>
#include <stdexcept>

namespace plataforma::bd {

// Every failure of the database layer: a refused statement, a lost connection,
// a wrong key, a misuse of a dataset. what() carries the UTF-8 text shown to the user.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace plataforma::bd
