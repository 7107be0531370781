/*
 * Checks that a password hash never contains the clear password, fits in 128 characters, differs
 * on each call and verifies only the password it was made from, and that an empty value or "-"
 * means no password.
 */
#include "plataforma/claves/Claves.h"

#include <gtest/gtest.h>

namespace {

using namespace plataforma::claves;

TEST(Claves, ElHashNoGuardaLaClaveYSoloAceptaLaSuya) {
    const QString h = hashPassword(QStringLiteral("1234"));
    EXPECT_FALSE(h.contains(QStringLiteral("1234")));
    EXPECT_LE(h.size(), 128);
    EXPECT_TRUE(verifyPassword(h, QStringLiteral("1234")));
    EXPECT_FALSE(verifyPassword(h, QStringLiteral("1235")));
    EXPECT_FALSE(verifyPassword(h, QString()));
    EXPECT_NE(hashPassword(QStringLiteral("1234")), h);  // salted
}

TEST(Claves, SinClave) {
    EXPECT_TRUE(isNoPassword(QString()));
    EXPECT_TRUE(isNoPassword(QStringLiteral("-")));
    EXPECT_FALSE(isNoPassword(QStringLiteral("0")));
    // A password stored in clear is never accepted as a hash.
    EXPECT_FALSE(verifyPassword(QStringLiteral("1234"), QStringLiteral("1234")));
    // "-" marks no password, so it is not a hash and verifies nothing, not even an empty attempt.
    EXPECT_FALSE(verifyPassword(QStringLiteral("-"), QString()));
}

}  // namespace
