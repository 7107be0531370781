// scripts/mariadb-prueba, the private MariaDB server of test and benchmark runs
// and of a machine without a system server: several run on one machine at once,
// the start of one leaves the others' work alone, and no other account reaches it.
// It is started again after every restart of the machine: it then signals no
// process but its own server and refuses a folder another account could prepare.
#include "soporte/EscPos.h"
#include "soporte/Ficheros.h"
#include "soporte/ServidorPropio.h"

#include "plataforma/bd/Connection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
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

bool sinMariadbd() { return QStandardPaths::findExecutable(QStringLiteral("mariadbd")).isEmpty(); }

// The process id in a server's pid file; 0 when there is none.
qint64 pidDe(const QString& carpeta) {
    return soporte::contenidoFichero(carpeta + QStringLiteral("/mysqld.pid")).trimmed().toLongLong();
}

// Whether a process that is not a child of this one has ended, within five seconds.
bool termina(qint64 pid) {
    for (int i = 0; i < 50; ++i) {
        if (::kill(static_cast<pid_t>(pid), 0) != 0) return true;
        QThread::msleep(100);
    }
    return false;
}

// Everything under a folder, links not followed: its path, and the lstat of it.
std::vector<std::pair<QString, struct stat>> entradas(const QString& carpeta) {
    std::vector<std::pair<QString, struct stat>> todas;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) == 0) todas.emplace_back(ruta, st);
    }
    return todas;
}

// What a folder holds, to tell that nothing in it was made, changed or opened:
// each entry's path, type, owner and mode, a link's target and a file's bytes.
QStringList estado(const QString& carpeta) {
    QStringList lineas;
    for (const auto& [ruta, st] : entradas(carpeta)) {
        QString linea = QStringLiteral("%1 %2 %3 %4").arg(ruta).arg(st.st_uid).arg(st.st_mode, 0, 8).arg(st.st_size);
        if (S_ISLNK(st.st_mode)) linea += QStringLiteral(" -> ") + QFile::symLinkTarget(ruta);
        if (S_ISREG(st.st_mode))
            linea += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(soporte::contenidoFichero(ruta),
                                                                                      QCryptographicHash::Sha1)
                                                                 .toHex());
        lineas << linea;
    }
    lineas.sort();
    return lineas;
}

// The entries of one state missing from the other, "-" before and "+" after (the
// first ten); empty when nothing changed.
std::string cambios(const QStringList& antes, const QStringList& despues) {
    QStringList distintas;
    for (const QString& l : antes)
        if (!despues.contains(l)) distintas << QStringLiteral("- ") + l;
    for (const QString& l : despues)
        if (!antes.contains(l)) distintas << QStringLiteral("+ ") + l;
    const qsizetype todas = distintas.size();
    if (todas > 10) distintas = distintas.mid(0, 10) << QStringLiteral("... (%1 en total)").arg(todas);
    return distintas.join(QLatin1Char('\n')).toStdString();
}

int cambiaModo(const QString& ruta, mode_t modo) { return ::chmod(QFile::encodeName(ruta).constData(), modo); }

// After a power cut or a kill -9 of the server its pid file stays, and by the next
// start that number may be another process: the start killed a root's sleep. A
// start and a stop signal only the server that runs in the folder's data.
TEST(ServidorDePruebas, UnFicheroDePidQueSobreviveNoHaceSenalarAOtroProceso) {
    if (sinMariadbd()) GTEST_SKIP() << "sin mariadbd";
    QTemporaryDir temporal;
    const QString carpeta = temporal.path() + QStringLiteral("/servidor");
    const QString ficheroPid = carpeta + QStringLiteral("/mysqld.pid");
    ASSERT_FALSE(soporte::servidor("start", carpeta).isEmpty());
    const qint64 primero = pidDe(carpeta);
    ASSERT_GT(primero, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(primero), SIGKILL), 0);
    ASSERT_TRUE(termina(primero));

    QProcess otro;
    otro.start(QStringLiteral("sleep"), {QStringLiteral("300")});
    ASSERT_TRUE(otro.waitForStarted());
    const QByteArray suyo = QByteArray::number(otro.processId());
    const auto sigueVivo = [&otro] { return !otro.waitForFinished(300); };

    // The start after the unclean stop: the server runs again, the sleep too.
    soporte::escribirFichero(ficheroPid, suyo);
    const QString socket = soporte::servidor("start", carpeta);
    ASSERT_FALSE(socket.isEmpty());
    EXPECT_TRUE(sigueVivo()) << "start ha parado el proceso del fichero de pid";
    const qint64 segundo = pidDe(carpeta);
    EXPECT_NE(segundo, otro.processId());
    EXPECT_EQ(comoRoot(socket, QStringLiteral("SELECT 1")).toInt(), 1);

    // A stop ends the server, not a process its pid file was made to name.
    soporte::escribirFichero(ficheroPid, suyo);
    soporte::servidor("stop", carpeta);
    EXPECT_TRUE(termina(segundo)) << "el servidor sigue en marcha";
    EXPECT_TRUE(sigueVivo());
    // A stop with the server gone removes the stale pid file and touches nothing.
    soporte::escribirFichero(ficheroPid, suyo);
    soporte::servidor("stop", carpeta);
    EXPECT_TRUE(sigueVivo()) << "stop ha parado el proceso del fichero de pid";
    EXPECT_FALSE(QFile::exists(ficheroPid));
    otro.kill();
    otro.waitForFinished();
}

// A folder another account made or can change is refused before anything starts:
// that account would connect as the server's root (which runs as the caller, root
// here), and what it planted would make the server kill, write or answer for it.
// The message says why; nothing under the folder or beside it is made or changed,
// the files planted links lead to included.
TEST(ServidorDePruebas, UnaCarpetaQueOtraCuentaPuedePrepararSeRechaza) {
    if (sinMariadbd()) GTEST_SKIP() << "sin mariadbd";
    enum class Cambio { DeNadie, AbiertaATodos, DeUnGrupoConOtraCuenta, EnlaceAUnFichero, EnlaceAUnaCarpeta };
    struct Caso {
        const char* ruta;  // what the case changes, under a folder of root's; the server's is padre/servidor
        Cambio cambio;
        const char* motivo;
    };
    const std::vector<Caso> casos = {
        {"padre/servidor", Cambio::DeNadie, "la carpeta es de la cuenta nobody"},
        {"padre/servidor", Cambio::EnlaceAUnaCarpeta, "la carpeta es un enlace simbólico"},
        {"padre", Cambio::AbiertaATodos, "otras cuentas pueden escribir en la carpeta que la contiene (/"},
        {"padre", Cambio::DeNadie, "otras cuentas pueden escribir en la carpeta que la contiene (/"},
        {"padre", Cambio::DeUnGrupoConOtraCuenta, "otras cuentas pueden escribir en la carpeta que la contiene (/"},
        {"padre/servidor/data", Cambio::DeNadie, "data es de la cuenta nobody"},
        {"padre/servidor/tmp", Cambio::DeNadie, "tmp es de la cuenta nobody"},
        {"padre/servidor/mysqld.sock", Cambio::EnlaceAUnFichero, "mysqld.sock es un enlace simbólico"},
        {"padre/servidor/mysqld.pid", Cambio::EnlaceAUnFichero, "mysqld.pid es un enlace simbólico"},
        {"padre/servidor/error.log", Cambio::EnlaceAUnFichero, "error.log es un enlace simbólico"},
        {"padre/servidor/install.log", Cambio::EnlaceAUnFichero, "install.log es un enlace simbólico"},
        {"padre/servidor/data", Cambio::EnlaceAUnaCarpeta, "data es un enlace simbólico"},
        {"padre/servidor/tmp", Cambio::EnlaceAUnaCarpeta, "tmp es un enlace simbólico"},
    };
    const passwd* nadie = ::getpwnam("nobody");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ruta);
        SCOPED_TRACE(static_cast<int>(caso.cambio));
        const bool otraCuenta = caso.cambio == Cambio::DeNadie || caso.cambio == Cambio::DeUnGrupoConOtraCuenta;
        if (otraCuenta && (geteuid() != 0 || nadie == nullptr)) continue;  // root gives it to `nobody`
        QTemporaryDir temporal;
        const QString base = temporal.path();
        const QString carpeta = base + QStringLiteral("/padre/servidor");
        const QString ruta = base + QLatin1Char('/') + QLatin1String(caso.ruta);
        ASSERT_TRUE(QDir().mkpath(carpeta));
        // a file and a folder of root's that a planted link leads to
        soporte::escribirFichero(base + QStringLiteral("/de-root.txt"), "de root\n");
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/carpeta-de-root")));
        const QByteArray r = QFile::encodeName(ruta);
        switch (caso.cambio) {
            case Cambio::DeNadie:
                ASSERT_TRUE(QDir().mkpath(ruta));
                ASSERT_EQ(::chown(r.constData(), nadie->pw_uid, gid_t(-1)), 0);
                break;
            case Cambio::AbiertaATodos:
                ASSERT_EQ(::chmod(r.constData(), 0777), 0);
                break;
            case Cambio::DeUnGrupoConOtraCuenta:  // writable by nobody's own group
                ASSERT_EQ(::chown(r.constData(), uid_t(-1), nadie->pw_gid), 0);
                ASSERT_EQ(::chmod(r.constData(), 0770), 0);
                break;
            case Cambio::EnlaceAUnFichero:
            case Cambio::EnlaceAUnaCarpeta:
                QDir(ruta).removeRecursively();
                ASSERT_TRUE(QFile::link(base + (caso.cambio == Cambio::EnlaceAUnFichero ? QStringLiteral("/de-root.txt")
                                                                                        : QStringLiteral("/carpeta-de-root")),
                                        ruta));
                break;
        }
        const QStringList antes = estado(base);
        // A trailing slash would have the folder's own link followed.
        const soporte::Ejecucion e = soporte::ejecutarServidor("start", carpeta + QLatin1Char('/'));
        EXPECT_EQ(e.codigo, 1);
        EXPECT_TRUE(e.salida.isEmpty()) << e.salida.toStdString();
        EXPECT_TRUE(e.errores.startsWith(QLatin1String("No se arranca el servidor MariaDB de pruebas en ")))
            << e.errores.toStdString();
        EXPECT_TRUE(e.errores.contains(QString::fromUtf8(caso.motivo))) << e.errores.toStdString();
        EXPECT_EQ(cambios(antes, estado(base)), "");
        soporte::ejecutarServidor("stop", carpeta);  // a server the start should not have made
    }
}

// The socket's path printed means this folder's server answers there. Another
// server listening at that path (here one of this account's, reached through a
// socket of socat) makes the new one abort: its start says so and prints nothing.
TEST(ServidorDePruebas, OtroServidorEnElSocketNoSeDaPorArrancado) {
    if (sinMariadbd()) GTEST_SKIP() << "sin mariadbd";
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) GTEST_SKIP() << "sin socat";
    QTemporaryDir uno, otro;
    const QString suyo = soporte::servidor("start", uno.path());
    ASSERT_FALSE(suyo.isEmpty());
    const QString carpeta = otro.path() + QStringLiteral("/servidor");
    QDir().mkpath(carpeta);
    const QString socket = carpeta + QStringLiteral("/mysqld.sock");
    QProcess puente;
    puente.start(QStringLiteral("socat"),
                 {QStringLiteral("UNIX-LISTEN:") + socket + QStringLiteral(",fork"), QStringLiteral("UNIX-CONNECT:") + suyo});
    ASSERT_TRUE(puente.waitForStarted());
    for (int i = 0; i < 50 && !QFileInfo::exists(socket); ++i) QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(socket));

    const soporte::Ejecucion e = soporte::ejecutarServidor("start", carpeta);
    EXPECT_NE(e.codigo, 0);
    EXPECT_TRUE(e.salida.isEmpty()) << e.salida.toStdString();
    EXPECT_TRUE(e.errores.contains(QLatin1String("responde otro servidor, no el arrancado"))) << e.errores.toStdString();
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/mysqld.pid")));
    puente.kill();
    puente.waitForFinished();
    soporte::servidor("stop", carpeta);
    soporte::servidor("stop", uno.path());
}

// The README's quoted "$PWD/ServidorMariaDB" holds any clone's path, one with
// spaces too (the installer cut the data folder at the space).
TEST(ServidorDePruebas, ArrancaEnUnaCarpetaConEspacios) {
    if (sinMariadbd()) GTEST_SKIP() << "sin mariadbd";
    QTemporaryDir temporal;
    const QString carpeta = temporal.path() + QStringLiteral("/Mis proyectos/Servidor MariaDB");
    const QString socket = soporte::servidor("start", carpeta);
    ASSERT_EQ(socket, carpeta + QStringLiteral("/mysqld.sock"));
    EXPECT_EQ(comoRoot(socket, QStringLiteral("SELECT @@datadir")).toString(), carpeta + QStringLiteral("/data/"));
    EXPECT_EQ(comoRoot(socket, QStringLiteral("SELECT @@tmpdir")).toString(), carpeta + QStringLiteral("/tmp"));
    soporte::servidor("stop", carpeta);
}

// Nothing inside the folder keeps a group or other bit: neither what the script
// makes, whatever umask it was started with, nor the server's log, pid file and
// socket (mariadbd makes them 0660 and 0777), nor what an earlier start left open.
TEST(ServidorDePruebas, NadaDentroDeLaCarpetaQuedaAbierto) {
    if (sinMariadbd()) GTEST_SKIP() << "sin mariadbd";
    QTemporaryDir temporal;
    const QString carpeta = temporal.path() + QStringLiteral("/servidor");
    QDir().mkpath(carpeta + QStringLiteral("/tmp"));
    soporte::escribirFichero(carpeta + QStringLiteral("/error.log"), "de un arranque anterior\n");
    ASSERT_EQ(cambiaModo(carpeta, 0755), 0);
    ASSERT_EQ(cambiaModo(carpeta + QStringLiteral("/tmp"), 0777), 0);
    ASSERT_EQ(cambiaModo(carpeta + QStringLiteral("/error.log"), 0666), 0);

    const QString socket = soporte::servidor("start", carpeta);
    ASSERT_FALSE(socket.isEmpty());
    QStringList abiertos;
    for (const auto& [ruta, st] : entradas(carpeta))
        if (!S_ISLNK(st.st_mode) && (st.st_mode & 077) != 0)
            abiertos << QStringLiteral("%1 %2").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')).arg(ruta);
    EXPECT_TRUE(abiertos.isEmpty()) << abiertos.join(QLatin1Char('\n')).toStdString();
    for (const char* nombre : {"mysqld.sock", "mysqld.pid", "error.log", "install.log", "data", "tmp"})
        EXPECT_TRUE(QFileInfo::exists(carpeta + QLatin1Char('/') + QLatin1String(nombre))) << nombre;
    soporte::servidor("stop", carpeta);
}

}  // namespace
