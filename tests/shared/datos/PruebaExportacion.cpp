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

#include <csignal>
#include <sys/resource.h>

namespace {

using soporte::contenidoFichero;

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

// Half written, the file fails: the rows' reading throws, or the disk takes no
// more (a file size limit of the process). Nothing of the new file is left and
// the one of that name before is as it was.
TEST_F(GuardarExportacion_, UnFalloAMitadNoDejaNadaYConservaElAnterior) {
    ASSERT_TRUE(QDir().mkpath(carpeta));
    soporte::escribirFichero(fichero(), "el de antes");
    const auto filas = [](EscritorExportacion& e, int n) {
        for (int i = 0; i < n; ++i) e << QStringLiteral("%1;Línea de la exportación número %1;\n").arg(i);
    };
    EXPECT_THROW(guardar([&](EscritorExportacion& e) {
                     filas(e, 100000);  // more than goes to the disk at once
                     throw std::runtime_error("la base de datos no responde");
                 }),
                 std::runtime_error);
    EXPECT_EQ(contenidoFichero(fichero()), QByteArray("el de antes"));
    EXPECT_EQ(enLaCarpeta(), QStringList{QFileInfo(fichero()).fileName()});

    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    limite.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString mensaje;
    try {
        guardar([&](EscritorExportacion& e) { filas(e, 100000); });
    } catch (const ErrorExportacion& e) {
        mensaje = e.Mensaje();
    }
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_EQ(mensaje, QStringLiteral("No se ha guardado el fichero \"%1\": no se ha podido escribir entero (puede "
                                      "que el disco esté lleno); no queda nada de él.\nCompruebe la carpeta de "
                                      "exportaciones (EXCELDIR) en la configuración del puesto y que se pueda "
                                      "escribir en ella.")
                           .arg(fichero()));
    EXPECT_EQ(contenidoFichero(fichero()), QByteArray("el de antes"));
    EXPECT_EQ(enLaCarpeta(), QStringList{QFileInfo(fichero()).fileName()});
}

}  // namespace
