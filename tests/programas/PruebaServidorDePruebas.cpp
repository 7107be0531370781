// scripts/mariadb-prueba, the private MariaDB server of test and benchmark runs
// and of a machine without a system server: several run on one machine at once,
// the start of one leaves the others' work alone, and no other account reaches it.
#include "soporte/EscPos.h"
#include "soporte/Ficheros.h"
#include "soporte/ServidorPropio.h"

#include "plataforma/bd/Connection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// One value read on a server as its root, through its socket.
QVariant comoRoot(const QString& socket, const QString& sql) {
    plataforma::bd::ConnectionParams p;
    p.kind = plataforma::bd::EngineKind::MariaDB;
    p.host = socket;
    p.user = QStringLiteral("root");
    plataforma::bd::Connection c;
    c.open(p);
    return c.scalar(sql);
}

// A server that starts removes every "#sql*" file of its tmpdir. A big read (a
// year of sales in order) keeps its temporary table in such files: when another
// server started in the same folder, the read failed with "Error on delete of
// '/tmp/#sql-temptable-...'". Each server's temporary tables are its own.
TEST(ServidorDePruebas, OtroQueArrancaNoBorraSusTablasTemporales) {
    if (QStandardPaths::findExecutable(QStringLiteral("mariadbd")).isEmpty()) GTEST_SKIP() << "sin mariadbd";
    QTemporaryDir uno, otro;
    const QString socket = soporte::servidor("start", uno.path());
    ASSERT_FALSE(socket.isEmpty());
    const QString temporales = comoRoot(socket, QStringLiteral("SELECT @@tmpdir")).toString();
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

// The listening TCP sockets of a process: its socket descriptors' inodes looked up
// in the kernel's tables of TCP sockets in the LISTEN state.
QStringList puertosEscuchando(qint64 pid) {
    QSet<QString> propios;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        // "socket:[inode]", a relative target that Qt gives as a path in the folder
        const QString nombre = QFileInfo(QFile::symLinkTarget(fds.filePath(fd))).fileName();
        if (nombre.startsWith(QLatin1String("socket:["))) propios.insert(nombre.mid(8).chopped(1));
    }
    QStringList puertos;
    for (const char* tabla : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f{QString::fromLatin1(tabla)};
        if (!f.open(QIODevice::ReadOnly)) continue;
        f.readLine();  // the heading
        while (!f.atEnd()) {
            const QStringList c = QString::fromLatin1(f.readLine()).simplified().split(QLatin1Char(' '));
            // sl local remote st tx:rx tr:when retrnsmt uid timeout inode
            if (c.size() > 9 && c[3] == QLatin1String("0A") && propios.contains(c[9])) puertos << c[1];
        }
    }
    return puertos;
}

// Runs a command as the account `nobody`; its exit code and what it printed.
std::pair<int, QString> comoNadie(const QStringList& orden) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")} + orden);
    if (!p.waitForFinished(60000)) return {-1, QStringLiteral("no ha terminado")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The server a README's reader starts for the restaurant holds every ticket, the
// cash and the users: no other account of the machine may reach it, neither over
// its socket nor over the network. Its folder sits under folders anyone passes
// through (a home folder's usual 0755) and was made earlier at 0755.
TEST(ServidorDePruebas, NingunaOtraCuentaLlegaAlServidor) {
    if (QStandardPaths::findExecutable(QStringLiteral("mariadbd")).isEmpty()) GTEST_SKIP() << "sin mariadbd";
    // Under /tmp, which every account passes through, whatever TMPDIR names.
    QTemporaryDir temporal(QStringLiteral("/tmp/mvlt-servidor-XXXXXX"));
    ASSERT_TRUE(temporal.isValid());
    const QString base = temporal.path() + QStringLiteral("/home");
    const QString carpeta = base + QStringLiteral("/ServidorMariaDB");
    const auto abierta = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QDir().mkpath(carpeta));
    for (const QString& c : {temporal.path(), base, carpeta}) ASSERT_TRUE(QFile::setPermissions(c, abierta));

    const QString socket = soporte::servidor("start", carpeta);
    ASSERT_FALSE(socket.isEmpty());
    const QFile::Permissions ajenos = QFileInfo(carpeta).permissions() &
                                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                       QFile::WriteOther | QFile::ExeOther);
    EXPECT_EQ(ajenos.toInt(), 0) << "la carpeta deja pasar a otras cuentas";
    bool numero = false;
    const qint64 pid = soporte::leerFichero(carpeta + QStringLiteral("/mysqld.pid")).trimmed().toLongLong(&numero);
    ASSERT_TRUE(numero);
    const QStringList puertos = puertosEscuchando(pid);
    EXPECT_TRUE(puertos.isEmpty()) << "escucha en " << puertos.join(QLatin1String(", ")).toStdString();

    if (geteuid() == 0) {
        // nobody passes through the folders above it...
        const auto [listado, enBase] = comoNadie({QStringLiteral("ls"), base});
        EXPECT_EQ(listado, 0) << enBase.toStdString();
        EXPECT_TRUE(enBase.contains(QLatin1String("ServidorMariaDB"))) << enBase.toStdString();
        // ...and is refused at the socket, as root or as anyone.
        for (const char* usuario : {"root", "mvlt"}) {
            const auto [codigo, texto] = comoNadie({QStringLiteral("mariadb"), QStringLiteral("--no-defaults"),
                                                    QStringLiteral("--socket=") + socket,
                                                    QStringLiteral("-u") + QLatin1String(usuario),
                                                    QStringLiteral("-e"), QStringLiteral("SELECT 1")});
            EXPECT_NE(codigo, 0) << usuario << ": " << texto.toStdString();
            EXPECT_TRUE(texto.contains(QLatin1String("Can't connect"))) << usuario << ": " << texto.toStdString();
        }
    }
    // The account that started it still logs in as root.
    EXPECT_EQ(comoRoot(socket, QStringLiteral("SELECT CURRENT_USER()")).toString(), QStringLiteral("root@localhost"));
    soporte::servidor("stop", carpeta);
}

}  // namespace
