#pragma once

// What the writes of the stock windows share: one transaction retried after a
// deadlock, named parameters written inline, the refusal of a record another
// window changed, and the clause that holds a read row until the transaction ends.

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"

#include <initializer_list>
#include <utility>

namespace escritura {

inline plataforma::bd::Params P(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    plataforma::bd::Params p;
    for (const auto& [nombre, valor] : valores) p.push_back({QLatin1String(nombre), valor});
    return p;
}

inline plataforma::bd::DatabaseError CambiadoPorOtro() {
    using plataforma::bd::ErrorKind;
    return plataforma::bd::DatabaseError(ErrorKind::Changed, plataforma::bd::standardMessage(ErrorKind::Changed));
}

// " FOR UPDATE" on the server (the desktop file is already held whole by the transaction).
inline QString ParaActualizar(const plataforma::bd::Connection& c) { return c.rowLock(); }

template <class Escritura>
void EnTransaccion(plataforma::bd::Connection& c, Escritura escribir) {
    plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        escribir();
        t.commit();
    });
}

}  // namespace escritura
