// The exported files: their names, the quoting of a value, the Windows-1252 text
// with CR LF, and a file written whole or not at all.
#include "soporte/Ficheros.h"

#include "plataforma/registro/Registro.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Exportacion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using soporte::contenidoFichero;

// The message of a file that the disk did not take whole.
QString noEscritoEntero(const QString& fichero) {
    return QStringLiteral("No se ha guardado el fichero \"%1\": no se ha podido escribir entero (puede que el disco "
                          "esté lleno); no queda nada de él.\nCompruebe la carpeta de exportaciones (EXCELDIR) en la "
                          "configuración del puesto y que se pueda escribir en ella.")
        .arg(fichero);
}

// n rows of about 40 bytes.
void filas(EscritorExportacion& e, int n) {
    for (int i = 0; i < n; ++i) e << QStringLiteral("%1;Línea de la exportación número %1;\n").arg(i);
}


TEST(Exportacion, NombreSinCerosDelanteYConPuntosMedios) {
    const struct {
        const char* prefijo;
        QDateTime momento;
        const char* nombre;
    } casos[] = {
        {"VENTAS_", {{2024, 3, 5}, {9, 7, 3}}, "VENTAS_2024·3·5··9·7·3.csv"},
        {"Stocks_", {{2026, 12, 31}, {23, 59, 59}}, "Stocks_2026·12·31··23·59·59.csv"},
        {"Articulos_", {{2026, 1, 1}, {0, 0, 0}}, "Articulos_2026·1·1··0·0·0.csv"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NombreExportacion(QString::fromUtf8(c.prefijo), c.momento), QString::fromUtf8(c.nombre));
}

TEST(Exportacion, UnValorConPuntoYComaComillasOSaltosVaEntreComillas) {
    const struct {
        const char *separador, *valor, *escrito;
    } casos[] = {
        {"; ", "Agua", "; Agua"},
        {"; ", "Agua; fría", ";\" Agua; fría\""},
        {";", "A;7", ";\"A;7\""},
        {"", "Caña \"de barril\"", "\"Caña \"\"de barril\"\"\""},
        {"; ", "dos\nlíneas", ";\" dos\nlíneas\""},
        {"; ", "retorno\r", ";\" retorno\r\""},
        {"\n  ", "7;A", "\n\"  7;A\""},
        {"; ", "", "; "},
        {"; ", "comillas ' simples", "; comillas ' simples"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CampoExportacion(QString::fromUtf8(c.separador), QString::fromUtf8(c.valor)),
                  QString::fromUtf8(c.escrito))
            << c.valor;
}

class GuardarExportacion_ : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        carpeta = dir.filePath(QStringLiteral("Exportaciones"));
        plataforma::registro::RegistryKey(ajustes(), kClaveAjustes, true)
            .writeString(QStringLiteral("EXCELDIR"), carpeta);
    }
    QString ajustes() const { return dir.filePath(QStringLiteral("mvlt.reg")); }
    QString fichero() const { return QDir(carpeta).filePath(QStringLiteral("VENTAS_2024·3·5··9·7·3.csv")); }
    QString guardar(const std::function<void(EscritorExportacion&)>& escribir) {
        return GuardarExportacion(ajustes(), QStringLiteral("VENTAS_2024·3·5··9·7·3.csv"), escribir);
    }
    QStringList enLaCarpeta() const { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden); }
    // The message of the file not saved; "sin error" when it was saved.
    QString noGuardado(const std::function<void(EscritorExportacion&)>& escribir) {
        try {
            guardar(escribir);
        } catch (const ErrorExportacion& e) {
            return e.Mensaje();
        }
        return QStringLiteral("sin error");
    }
    // After a refused write: the file of that name as it was, and nothing else.
    void comoEstaba() {
        EXPECT_EQ(contenidoFichero(fichero()), QByteArray("el de antes"));
        EXPECT_EQ(enLaCarpeta(), QStringList{QFileInfo(fichero()).fileName()});
    }

    QTemporaryDir dir;
    QString carpeta;
};

TEST_F(GuardarExportacion_, TextoEnWindows1252ConCrLfEnLaCarpetaQueCrea) {
    const QString ruta = guardar([](EscritorExportacion& e) {
        e << QStringLiteral("Id Art.; Código Art.");
        e.Campo(QStringLiteral("\n  "), QStringLiteral("7"));
        e.Campo(QStringLiteral(";"), QStringLiteral("A7"));
        e.CampoRepetido(QStringLiteral("; "), QStringLiteral("Té; €"));
        e << "\n";
        e.CampoRepetido(QStringLiteral("; "), QStringLiteral("Té; €"));
        e.Campo(QStringLiteral("; "), QStringLiteral("emoji 😀 ı"));
    });
    EXPECT_EQ(ruta, fichero());
    EXPECT_EQ(contenidoFichero(ruta), QByteArray("Id Art.; C\xF3" "digo Art.\r\n  7;A7;\" T\xE9; \x80\"\r\n;\" T\xE9; \x80\"; emoji ? ?"));
    // The name's middle dots are UTF-8 on the disk.
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/VENTAS_2024\u00B73\u00B75\u00B7\u00B79\u00B77\u00B73.csv")));
}

// A folder that cannot be made, or a file that cannot take its name: a message that
// names it, nothing written.
TEST_F(GuardarExportacion_, CarpetaQueNoSePuedeUsar) {
    soporte::escribirFichero(carpeta, "no es una carpeta");
    try {
        guardar([](EscritorExportacion& e) { e << "x"; });
        FAIL() << "sin error";
    } catch (const ErrorExportacion& e) {
        EXPECT_EQ(e.Mensaje(), QStringLiteral("No se ha guardado el fichero VENTAS_2024·3·5··9·7·3.csv: no se puede "
                                              "crear la carpeta de exportaciones \"%1\".\nCompruebe la carpeta de "
                                              "exportaciones (EXCELDIR) en la configuración del puesto y que se pueda "
                                              "escribir en ella.")
                                   .arg(carpeta));
    }
    // The file's name taken by a folder: the file cannot take it, and no temporary is left.
    QFile::remove(carpeta);
    ASSERT_TRUE(QDir().mkpath(fichero()));
    try {
        guardar([](EscritorExportacion& e) { e << "x"; });
        FAIL() << "sin error";
    } catch (const ErrorExportacion& e) {
        EXPECT_TRUE(e.Mensaje().startsWith(QStringLiteral("No se ha guardado el fichero \"%1\": ").arg(fichero())))
            << e.what();
    }
    EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QFileInfo(fichero()).fileName()});
}

// Half written, the rows' reading throws: nothing of the new file is left and
// the one of that name before is as it was.
TEST_F(GuardarExportacion_, UnFalloAMitadNoDejaNadaYConservaElAnterior) {
    ASSERT_TRUE(QDir().mkpath(carpeta));
    soporte::escribirFichero(fichero(), "el de antes");
    EXPECT_THROW(guardar([&](EscritorExportacion& e) {
                     filas(e, 100000);  // more than goes to the disk at once
                     throw std::runtime_error("la base de datos no responde");
                 }),
                 std::runtime_error);
    comoEstaba();
}

// The disk takes no more (a file size limit of the process): in the middle of a
// large file, or when the last piece goes (all of a small one, held until then).
// Nothing says the file was written, nothing of it is left, and the file of that
// name the user agreed to replace is as it was.
TEST_F(GuardarExportacion_, DiscoLlenoNoDaElFicheroPorEscrito) {
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const struct {
        int filas;
        rlim_t limite;
    } casos[] = {{100000, 64 * 1024}, {100, 1024}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filas);
        soporte::escribirFichero(fichero(), "el de antes");
        QString mensaje;
        {
            const soporte::LimiteDeFichero limite(c.limite);
            mensaje = noGuardado([&](EscritorExportacion& e) { filas(e, c.filas); });
        }
        EXPECT_EQ(mensaje, noEscritoEntero(fichero()));
        comoEstaba();
    }
}

// The same on a real file system that is full: a tmpfs of 64 KiB, filled, in a
// child process with a mount namespace of its own (the mount is gone with it).
// Where no namespace can be made or no tmpfs mounted, it is skipped.
TEST_F(GuardarExportacion_, DiscoLlenoDeVerdad) {
    ASSERT_TRUE(QDir().mkpath(carpeta));
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        ::close(tubo[0]);
        const auto decir = [&](const QString& t) {
            const QByteArray b = t.toUtf8();
            [[maybe_unused]] const ssize_t n = ::write(tubo[1], b.constData(), static_cast<size_t>(b.size()));
        };
        const QByteArray punto = QFile::encodeName(carpeta);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", punto.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            decir(QStringLiteral("no se puede montar un tmpfs aquí: ") + QString::fromLocal8Bit(strerror(errno)));
            ::_exit(77);
        }
        soporte::escribirFichero(fichero(), "el de antes");
        {
            QFile relleno(QDir(carpeta).filePath(QStringLiteral("relleno")));
            relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            const QByteArray ceros(4096, '\0');
            while (relleno.write(ceros) == ceros.size()) {
            }
        }
        decir(noGuardado([](EscritorExportacion& e) { filas(e, 100); }) + QLatin1Char('\x1f') + QString::fromLatin1(contenidoFichero(fichero())) + QLatin1Char('\x1f') +
              enLaCarpeta().join(QLatin1Char(',')));
        ::_exit(0);
    }
    ::close(tubo[1]);
    QByteArray dicho;
    char b[4096];
    for (ssize_t n; (n = ::read(tubo[0], b, sizeof b)) > 0;) dicho.append(b, n);
    ::close(tubo[0]);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    if (WEXITSTATUS(estado) == 77) GTEST_SKIP() << dicho.toStdString();
    const QStringList partes = QString::fromUtf8(dicho).split(QLatin1Char('\x1f'));
    ASSERT_EQ(partes.size(), 3) << dicho.toStdString();
    EXPECT_EQ(partes[0], noEscritoEntero(fichero()));
    EXPECT_EQ(partes[1], QStringLiteral("el de antes"));
    QStringList quedan = partes[2].split(QLatin1Char(','));
    quedan.sort();
    EXPECT_EQ(quedan, (QStringList{QFileInfo(fichero()).fileName(), QStringLiteral("relleno")}));
}

// A file of that name that is read-only (in a folder that can be written) is not
// replaced, whoever runs the program: the user is told to close it or lift its
// protection, and it stays as it was.
TEST_F(GuardarExportacion_, UnFicheroProtegidoNoSeSustituye) {
    ASSERT_TRUE(QDir().mkpath(carpeta));
    soporte::escribirFichero(fichero(), "el de antes");
    ASSERT_TRUE(QFile::setPermissions(fichero(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_EQ(noGuardado([](EscritorExportacion& e) { filas(e, 100); }),
              QStringLiteral("No se ha guardado el fichero \"%1\": ya existe y no se puede sustituir; ciérrelo o "
                             "quite su protección.")
                  .arg(fichero()));
    comoEstaba();
}

}  // namespace
