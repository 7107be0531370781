/*
 * Wraps libsodium password hashing: hashPassword makes an argon2 hash string and verifyPassword
 * checks typed text against one, and both start libsodium through iniciar first.
 */
#include "plataforma/claves/Claves.h"

#include <sodium.h>

#include <stdexcept>

namespace plataforma::claves {

namespace {
void iniciar() {
    // The static runs sodium_init once per process; a failure is remembered, so every later call
    // throws too.
    static const bool listo = sodium_init() >= 0;
    if (!listo) throw std::runtime_error("No se puede iniciar la biblioteca de claves.");
}
}  // namespace

bool isNoPassword(const QString& stored) { return stored.isEmpty() || stored == QLatin1String("-"); }

QString hashPassword(const QString& plain) {
    iniciar();
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("No hay memoria para cifrar la clave.");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& typed) {
    iniciar();
    const QByteArray h = stored.toLatin1();
    // The stored text must fit crypto_pwhash_STRBYTES with room for its terminator and start with
    // "$argon2", so "", "-" and any other non-hash form give false without reaching libsodium.
    if (h.size() >= crypto_pwhash_STRBYTES || !h.startsWith("$argon2")) return false;
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), t.constData(), static_cast<unsigned long long>(t.size())) == 0;
}

}  // namespace plataforma::claves
