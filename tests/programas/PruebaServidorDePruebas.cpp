// scripts/mariadb-prueba, the private MariaDB server of test and benchmark runs:
// several run on one machine at once, and the start of one leaves the others'
// work alone.
#include "soporte/EscPos.h"
#include "soporte/Ficheros.h"
#include "soporte/ServidorPropio.h"

#include "plataforma/bd/Connection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A server that starts removes every "#sql*" file of its tmpdir. A big read (a
// year of sales in order) keeps its temporary table in such files: when another
// server started in the same folder, the read failed with "Error on delete of
// '/tmp/#sql-temptable-...'". Each server's temporary tables are its own.
TEST(ServidorDePruebas, OtroQueArrancaNoBorraSusTablasTemporales) {
    if (QStandardPaths::findExecutable(QStringLiteral("mariadbd")).isEmpty()) GTEST_SKIP() << "sin mariadbd";
    QTemporaryDir uno, otro;
    const QString socket = soporte::servidor("start", uno.path());
    ASSERT_FALSE(socket.isEmpty());
    QString temporales;
    {
        plataforma::bd::ConnectionParams p;
        p.kind = plataforma::bd::EngineKind::MariaDB;
        p.host = socket;
        p.user = QStringLiteral("root");
        plataforma::bd::Connection c;
        c.open(p);
        temporales = c.scalar(QStringLiteral("SELECT @@tmpdir")).toString();
    }
    // A temporary table of a statement running on the first server.
    const QString tabla = QDir(temporales).filePath(
        QStringLiteral("#sql-temptable-prueba-%1.MAI").arg(QCoreApplication::applicationPid()));
    soporte::escribirFichero(tabla, "en uso");
    soporte::servidor("start", otro.path());
    EXPECT_TRUE(QFile::exists(tabla)) << temporales.toStdString();
    QFile::remove(tabla);
    soporte::servidor("stop", otro.path());
    soporte::servidor("stop", uno.path());
}

}  // namespace
