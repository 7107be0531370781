#pragma once

#include <QString>

// Passwords and PINs are stored as libsodium crypto_pwhash_str hashes, never in clear.
namespace plataforma::claves {

// "" and "-" are the stored forms of "no password".
bool isNoPassword(const QString& stored);
// A new hash of the typed text (argon2id, interactive limits).
QString hashPassword(const QString& plain);
// Whether the typed text matches the stored hash; false for anything that is not a hash.
bool verifyPassword(const QString& stored, const QString& typed);

}  // namespace plataforma::claves
