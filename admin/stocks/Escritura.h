#pragma once

// What the writes of the stock windows share: one transaction retried after a
// deadlock, and named parameters written inline.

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

template <class Escritura>
void EnTransaccion(plataforma::bd::Connection& c, Escritura escribir) {
    plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        escribir();
        t.commit();
    });
}

}  // namespace escritura
