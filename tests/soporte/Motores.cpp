/*
 * Gives tests that run on both database engines a fresh, empty database each. baseNueva either
 * makes a new SQLCipher file in one temporary folder per process, or creates a database on the
 * MariaDB server named by MVLT_TEST_MARIADB. A shared atomic counter numbers them, so no two calls
 * in one process get the same file or database name. PruebaMotores skips its MariaDB run when that
 * variable is empty. filasComoTexto flattens a query's rows into one string that tests compare.
 */
#include "Motores.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

namespace soporte {

QString servidorMariaDB() { return qEnvironmentVariable("MVLT_TEST_MARIADB"); }

namespace {
QTemporaryDir& carpetaTemporal() {
    // A function-local static is built on first use. So the folder exists once per process and is
    // removed, with every file made in it, when the process ends.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/mvlt-prueba-XXXXXX"));
    return dir;
}
// Both engines share this counter, so each call gets a new number. It is atomic so that calls made
// at the same time still get distinct numbers.
std::atomic<int> contador{0};
}  // namespace

ConnectionParams baseNueva(EngineKind kind) {
    ConnectionParams p;
    p.kind = kind;
    const int n = ++contador;
    if (kind == EngineKind::SQLCipher) {
        p.file = carpetaTemporal().filePath(QStringLiteral("base%1.mdb").arg(n));
        p.key = QStringLiteral("puntoventa");
        p.create = true;
        return p;
    }
    p.host = servidorMariaDB();
    p.user = QStringLiteral("root");
    // The name is the process id plus the counter. For example, pid 4321 on the third call gives
    // mvlt_t4321_3, so test processes sharing one server use distinct names.
    const QString nombre = QStringLiteral("mvlt_t%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
    {
        // This admin connection has no database set, so it works on the server itself. It is
        // closed at the end of the block, before p gets the new name.
        ConnectionParams admin = p;
        auto e = plataforma::bd::openEngine(admin);
        // Dropping first clears any database of that name left on the server, so CREATE does not
        // fail on it.
        e->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre);
        e->execute(QStringLiteral("CREATE DATABASE ") + nombre);
    }
    p.database = nombre;
    return p;
}

// Any engine other than SQLCipher is named MariaDB. NombreMotor and PrintTo use this text for test
// names and printed parameters.
std::string nombreMotor(EngineKind kind) { return kind == EngineKind::SQLCipher ? "SQLCipher" : "MariaDB"; }

void PruebaMotores::SetUp() {
    // The skip happens before the test body runs, so a MariaDB instance never reaches baseNueva
    // without a server.
    if (motor() == EngineKind::MariaDB && servidorMariaDB().isEmpty())
        GTEST_SKIP() << "sin servidor MariaDB (MVLT_TEST_MARIADB)";
}

QString filasComoTexto(plataforma::bd::Connection& conexion, const QString& consulta,
                       const plataforma::bd::Params& params) {
    const auto store = conexion.select(consulta, params);
    QStringList out;
    for (int r = 0; r < store->rowCount(); ++r) {
        QStringList cols;
        for (int c = 0; c < store->columnCount(); ++c) {
            const QVariant v = store->value(r, c);
            // Doubles go through sqlNumber, which gives a decimal point, so a value such as 2.5
            // reads the same on both engines. Other values use QVariant's own text.
            cols << (v.typeId() == QMetaType::Double ? plataforma::texto::sqlNumber(v.toDouble()) : v.toString());
        }
        out << cols.join(QLatin1Char(':'));
    }
    return out.join(QStringLiteral(" | "));
}

}  // namespace soporte
