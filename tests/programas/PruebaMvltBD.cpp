/*
 * MvltBD runs as a child process through programas::ejecutar, with a settings file and a working
 * folder inside a temporary directory. Each test then opens the database it made directly through
 * openEngine, to count tables or read rows. The tests cover crear and demo, the refusal to
 * overwrite an existing database unless --reemplazar is given, error messages for bad settings or
 * orders, and the help output. Tests that need a MariaDB server are skipped when
 * soporte::servidorMariaDB returns an empty name. The last test checks that MvltVenta and
 * MvltAdmin keep running on a demo database.
 */
#include "Procesos.h"
#include "soporte/Motores.h"
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/registro/Registro.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using plataforma::registro::RegistryKey;
using programas::kClave;
using programas::Salida;

// Passes no time limit, so the default of programas::ejecutar applies.
Salida mvltBD(const QString& registro, const QString& carpeta, const QStringList& args) {
    return programas::ejecutar("MvltBD", registro, carpeta, args);
}

// The engine is a local, so its connection ends when this returns, before the next run of MvltBD
// touches the same database.
int contarTablas(const plataforma::bd::ConnectionParams& p) {
    auto e = plataforma::bd::openEngine(p);
    return static_cast<int>(e->tableNames().size());
}

TEST(MvltBD, CreaElFicheroConSuConfiguracionYNoLoPisa) {
    QTemporaryDir dir;
    // The conf folder does not exist yet, so crear must create the settings file's folder as well.
    const QString registro = dir.filePath(QStringLiteral("conf/mvlt.reg"));

    Salida s = mvltBD(registro, dir.path(), {QStringLiteral("crear")});
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_TRUE(QFileInfo::exists(registro));
    // The settings file must carry neither group nor other read permission.
    EXPECT_EQ(QFile::permissions(registro) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    const QString fichero = dir.filePath(QStringLiteral("Datos/MVLT.mdb"));
    ASSERT_TRUE(QFileInfo::exists(fichero)) << s.texto.toStdString();
    // Only the system user that runs the programs reads it.
    EXPECT_EQ(QFile::permissions(fichero), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser);

    plataforma::bd::ConnectionParams p;
    p.file = fichero;
    // The database is opened with this key; 60 is a lower bound on the schema's table count, not
    // an exact number.
    p.key = QStringLiteral("puntoventa");
    EXPECT_GE(contarTablas(p), 60);

    // Without --reemplazar, a second crear exits with a non-zero code and says "ya existe"; the
    // same order with --reemplazar then succeeds.
    s = mvltBD(registro, dir.path(), {QStringLiteral("crear")});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("ya existe"))) << s.texto.toStdString();

    s = mvltBD(registro, dir.path(), {QStringLiteral("crear"), QStringLiteral("--reemplazar")});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
}

TEST(MvltBD, ErroresClaros) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    {
        RegistryKey k(registro, kClave, true);
        // BDTYPE is written as a string rather than a dword, so the error must name the setting.
        k.writeString(QStringLiteral("BDTYPE"), QStringLiteral("cero"));
    }
    Salida s = mvltBD(registro, dir.path(), {QStringLiteral("crear")});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("BDTYPE"))) << s.texto.toStdString();

    {
        RegistryKey k(registro, kClave, true);
        // BDTYPE 1 is refused with a message that names SQL Server; "borrar" is not an order, so
        // it also exits with a non-zero code.
        k.writeDword(QStringLiteral("BDTYPE"), 1);
    }
    s = mvltBD(registro, dir.path(), {QStringLiteral("crear")});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("SQL Server"))) << s.texto.toStdString();

    s = mvltBD(registro, dir.path(), {QStringLiteral("borrar")});
    EXPECT_NE(s.codigo, 0);
}

// The usage, asked for in any of its spellings or for want of an order; nothing is made.
TEST(MvltBD, AyudaSinCrearNada) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    // The three help spellings exit with 0. An empty argument list exits with 2. Every case prints
    // the usage.
    const struct {
        QStringList args;
        int codigo;
    } casos[] = {
        {{QStringLiteral("-h")}, 0}, {{QStringLiteral("--help")}, 0}, {{QStringLiteral("--ayuda")}, 0}, {{}, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Salida s = mvltBD(registro, dir.path(), c.args);
        EXPECT_EQ(s.codigo, c.codigo) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QStringLiteral("Uso: MvltBD crear"))) << s.texto.toStdString();
    }
    // No case, not even the error case, creates the settings file.
    EXPECT_FALSE(QFileInfo::exists(registro));
}

TEST(MvltBD, CreaLaBaseEnElServidor) {
    const QString servidor = soporte::servidorMariaDB();
    if (servidor.isEmpty()) GTEST_SKIP() << "sin servidor MariaDB";
    // Kept in a named local so it lives until the test ends.
    const auto reserva = programas::reservarBaseDelServidor();
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    {
        RegistryKey k(registro, kClave, true);
        k.writeDword(QStringLiteral("BDTYPE"), 2);
        k.writeString(QStringLiteral("MYHOST"), servidor);
        // The stored user name is followed by a NUL and extra bytes. The database is later opened
        // as plain root, so MvltBD must stop the name at the NUL.
        k.writeBinary(QStringLiteral("MYUSER"), QByteArrayLiteral("root\0basura"));
    }
    Salida s = mvltBD(registro, dir.path(), {QStringLiteral("crear"), QStringLiteral("--reemplazar")});
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();

    plataforma::bd::ConnectionParams p;
    p.kind = plataforma::bd::EngineKind::MariaDB;
    p.host = servidor;
    p.user = QStringLiteral("root");
    p.database = QStringLiteral("miranvelta");
    EXPECT_GE(contarTablas(p), 60);

    // As with the desktop file, an existing server database is refused unless --reemplazar is
    // given.
    s = mvltBD(registro, dir.path(), {QStringLiteral("crear")});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("ya existe"))) << s.texto.toStdString();
}

// A server user without rights meets the refusal at CREATE DATABASE: it is told
// that it has no rights on the database and what an administrator must grant.
TEST(MvltBD, UnUsuarioSinPermisosEnElServidorLoDice) {
    const QString servidor = soporte::servidorMariaDB();
    if (servidor.isEmpty()) GTEST_SKIP() << "sin servidor MariaDB";
    const auto reserva = programas::reservarBaseDelServidor();
    plataforma::bd::ConnectionParams r;
    r.kind = plataforma::bd::EngineKind::MariaDB;
    r.host = servidor;
    r.user = QStringLiteral("root");
    auto root = plataforma::bd::openEngine(r);
    // Dropped beforehand so that crear really reaches CREATE DATABASE. The user name carries this
    // process's id, so concurrent runs do not share an account.
    root->execute(QStringLiteral("DROP DATABASE IF EXISTS miranvelta"));
    const QString nombre = QStringLiteral("sinderechos_%1").arg(QCoreApplication::applicationPid());
    const QString cuenta = QStringLiteral("'%1'@'localhost'").arg(nombre);
    root->execute(QStringLiteral("DROP USER IF EXISTS ") + cuenta);
    root->execute(QStringLiteral("CREATE USER ") + cuenta + QStringLiteral(" IDENTIFIED BY 'Clave-2024'"));
    // Drops the account when the test returns, even after a failed expectation. It holds root by
    // reference, and root is declared first, so root is destroyed after it.
    struct Borrar {
        std::unique_ptr<plataforma::bd::Engine>& root;
        QString cuenta;
        ~Borrar() { root->execute(QStringLiteral("DROP USER IF EXISTS ") + cuenta); }
    } borrar{root, cuenta};

    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    {
        RegistryKey k(registro, kClave, true);
        k.writeDword(QStringLiteral("BDTYPE"), 2);
        k.writeString(QStringLiteral("MYHOST"), servidor);
        k.writeBinary(QStringLiteral("MYUSER"), nombre.toUtf8());
        k.writeBinary(QStringLiteral("MYPASS"), QByteArrayLiteral("Clave-2024"));
    }
    const Salida s = mvltBD(registro, dir.path(), {QStringLiteral("crear")});
    EXPECT_NE(s.codigo, 0);
    // The message must quote the user, the server and the exact GRANT statement, with the account
    // written as 'name'@'localhost'.
    EXPECT_TRUE(s.texto.contains(QStringLiteral("Error: El usuario \"%1\" no tiene permisos sobre la base de datos "
                                                "miranvelta del servidor %2. Un administrador del servidor debe "
                                                "concedérselos, como indica la instalación: GRANT ALL PRIVILEGES ON "
                                                "miranvelta.* TO %3;")
                                     .arg(nombre, servidor, cuenta)))
        << s.texto.toStdString();
    EXPECT_FALSE(s.texto.contains(QStringLiteral("Corríjalos"))) << s.texto.toStdString();
    // The refused attempt leaves no miranvelta schema behind.
    EXPECT_EQ(root->query(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = "
                                         "'miranvelta'"))
                  ->value(0, 0)
                  .toInt(),
              0);
}

TEST(MvltBD, DemoLlenaLaBaseYDejaSusFicherosJuntoALosDatos) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    Salida s = mvltBD(registro, dir.path(), {QStringLiteral("demo")});
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // Demo writes its pictures and printer files relative to the working folder, next to Datos.
    for (const char* f : {"Fondo.bmp", "Imagenes/KVO/T1.bmp", "Imagenes/Mesas/Mesa4O.bmp", "Imagenes/Familias/Tapas.bmp",
                          "Datos/Impresoras/caja1.txt", "Datos/Impresoras/cocina.txt"})
        EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromUtf8(f))).isFile()) << f;

    // The desks name their folder and printers relative to the folder the programs start in.
    plataforma::bd::ConnectionParams p;
    p.file = dir.filePath(QStringLiteral("Datos/MVLT.mdb"));
    p.key = QStringLiteral("puntoventa");
    {
        auto e = plataforma::bd::openEngine(p);
        // The paths stored for desk 1 start with "./", so they resolve against the folder each
        // program starts in.
        const auto caja = e->query(QStringLiteral("SELECT RUTA_IMG, NOMBRE_IMPRESORA FROM PV_CAJAS WHERE ID_CAJA = 1"));
        ASSERT_EQ(caja->rowCount(), 1);
        EXPECT_EQ(caja->value(0, 0).toString(), QStringLiteral("./Imagenes/"));
        EXPECT_EQ(caja->value(0, 1).toString(), QStringLiteral("./Datos/Impresoras/caja1.txt"));
        // At least 30 articles confirm that demo fills the database as well as creating its
        // schema.
        EXPECT_GE(e->query(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS"))->value(0, 0).toInt(), 30);
    }

    s = mvltBD(registro, dir.path(), {QStringLiteral("demo")});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("ya existe"))) << s.texto.toStdString();
    s = mvltBD(registro, dir.path(), {QStringLiteral("demo"), QStringLiteral("--reemplazar")});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
}

TEST(MvltBD, DemoFallidoNoDejaUnaBaseAMedias) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    {
        // A plain file named Imagenes blocks the picture folder. Demo must fail, name Imagenes in
        // its message, and leave no MVLT.mdb behind.
        QFile estorbo(dir.filePath(QStringLiteral("Imagenes")));  // a file where the picture folder goes
        ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    }
    const Salida s = mvltBD(registro, dir.path(), {QStringLiteral("demo")});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("Imagenes"))) << s.texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Datos/MVLT.mdb"))));
}

// Both programs start on the demo database and stay up until closed.
TEST(Programas, ArrancanSobreLaBaseDeDemostracion) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    const Salida s = mvltBD(registro, dir.path(), {QStringLiteral("demo")});
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // Each program is started directly with QProcess. MVLT_REGISTRO points it to the settings
    // file, and the offscreen platform lets it run without a display.
    for (const char* programa : {"MvltVenta", "MvltAdmin"}) {
        SCOPED_TRACE(programa);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MVLT_REGISTRO"), registro);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(MVLT_BIN_DIR "/") + QLatin1String(programa), {});
        ASSERT_TRUE(p.waitForStarted(10000));
        // waitForFinished returning false means the program was still running after 3 seconds; it
        // is then killed and reaped.
        EXPECT_FALSE(p.waitForFinished(3000)) << p.readAll().toStdString();
        p.kill();
        p.waitForFinished(5000);
    }
}

}  // namespace
