#pragma once

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"

#include <QString>
#include <functional>
#include <optional>
#include <random>
#include <utility>

// What the back-office drivers share: their session, their random choices from a
// seed and the line each write prints.
class TareaAlAzar {
public:
    TareaAlAzar(plataforma::bd::Connection& c, quint64 semilla, const std::function<void(const QString&)>& decir)
        : c_(c), azar_(semilla), decir_(decir) {}

protected:
    int aleatorio(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar_); }

    // One of the stored rows of a statement's first columns; nothing when there are none.
    std::optional<std::pair<int, int>> alguno(const QString& sql) {
        const auto filas = c_.select(sql);
        if (filas->rowCount() == 0) return std::nullopt;
        const int i = aleatorio(0, filas->rowCount() - 1);
        return std::pair{filas->value(i, 0).toInt(), filas->columnCount() > 1 ? filas->value(i, 1).toInt() : 0};
    }

    // A refused write on one line: its kind ("cambiado ", "error "...), the message and its details.
    void decirError(const QString& como, const plataforma::bd::DatabaseError& e) {
        decir_(como + e.message() + QStringLiteral(" | ") + QString(e.details()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }

    plataforma::bd::Connection& c_;
    std::mt19937_64 azar_;
    const std::function<void(const QString&)>& decir_;
};
