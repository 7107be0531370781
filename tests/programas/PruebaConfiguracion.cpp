// The programs and the settings file: MvltBD writes what is missing and keeps the
// rest; the sales terminal refuses a desk or establishment that the database lacks.
#include "plataforma/registro/Registro.h"
#include "Procesos.h"
#include "soporte/Ficheros.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using soporte::contenidoFichero;
using soporte::escribirFichero;
using plataforma::registro::RegistryKey;

using programas::ejecutar;
using programas::kClave;
using programas::Salida;

// Overwrites Establecimiento and Caja under kClave in the given settings file, so each case of the
// loop below replaces the pair the previous case left.
void ponerPuesto(const QString& registro, const QString& establecimiento, const QString& caja) {
    RegistryKey k(registro, kClave, false);
    k.writeString(QStringLiteral("Establecimiento"), establecimiento);
    k.writeString(QStringLiteral("Caja"), caja);
}

// The settings file starts with another key's section, with CRLF line ends and a comment line;
// crear must keep those bytes exactly as they are and write its own section after them.
TEST(Configuracion, MvltBDAnadeLosAjustesQueFaltanSinTocarElResto) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    const QByteArray otro = "Windows Registry Editor Version 5.00\r\n\r\n; caja de la terraza (Jos\xe9)\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Otra]\r\n\"A\"=\"1\"\r\n";
    escribirFichero(registro, otro);
    const Salida crear = ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("crear")}, 60000);
    ASSERT_TRUE(crear.terminado && crear.codigo == 0) << crear.texto.toStdString();
    EXPECT_TRUE(crear.texto.contains(
        QStringLiteral("Se han añadido los ajustes por defecto al fichero de configuración %1.").arg(registro)))
        << crear.texto.toStdString();
    // The expected start is the old content unchanged, then one blank CRLF line, then the
    // program's section header, so the new section is appended and never merged into the existing
    // text.
    EXPECT_TRUE(contenidoFichero(registro).startsWith(otro + "\r\n[HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA]\r\n"))
        << contenidoFichero(registro).toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Datos/MVLT.mdb"))));

    // Run again, it leaves the settings as they are.
    const QByteArray ajustes = contenidoFichero(registro);
    // Even with --reemplazar, which recreates the database, the second run must leave the settings
    // file byte for byte as the first run wrote it.
    const Salida otraVez =
        ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("crear"), QStringLiteral("--reemplazar")}, 60000);
    ASSERT_TRUE(otraVez.terminado && otraVez.codigo == 0) << otraVez.texto.toStdString();
    EXPECT_EQ(contenidoFichero(registro), ajustes);
}

// A file that lacks the settings-file header is refused with exit code 1 and left untouched, and
// no Datos folder appears, so the check happens before anything is created.
TEST(Configuracion, MvltBDNoEscribeSobreUnFicheroQueNoEsDeAjustes) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    escribirFichero(registro, "BDTYPE=0\n");
    const Salida crear = ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("crear")}, 60000);
    EXPECT_TRUE(crear.terminado);
    EXPECT_EQ(crear.codigo, 1);
    EXPECT_TRUE(crear.texto.contains(QStringLiteral("no es un fichero de ajustes"))) << crear.texto.toStdString();
    EXPECT_EQ(contenidoFichero(registro), "BDTYPE=0\n");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Datos"))));
}

TEST(Configuracion, LaCajaSeDetieneAnteUnPuestoQueNoExisteYLaAdministracionNo) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));

    // The demo database gives the desks and establishments that the cases below are checked
    // against; its longer limit of 120000 leaves room for filling it.
    const Salida demo = ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("demo")}, 120000);
    ASSERT_TRUE(demo.terminado && demo.codigo == 0) << demo.texto.toStdString();

    // Desk 99 in establishment 1 names the desk. With both values set to 99, only the
    // establishment message is expected, so that message takes precedence when both are missing.
    const struct {
        const char* establecimiento;
        const char* caja;
        QString mensaje;
    } casos[] = {
        {"1", "99",
         QStringLiteral("La caja 99 de la configuración no existe en la base de datos; corrija el valor Caja del "
                        "fichero de configuración o dé de alta la caja en la administración.")},
        {"99", "99",
         QStringLiteral("El establecimiento 99 de la configuración no existe en la base de datos; corrija el valor "
                        "Establecimiento del fichero de configuración o dé de alta el establecimiento en la "
                        "administración.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caja);
        ponerPuesto(registro, QString::fromLatin1(c.establecimiento), QString::fromLatin1(c.caja));
        const Salida venta = ejecutar("MvltVenta", registro, dir.path(), {}, 60000);
        EXPECT_TRUE(venta.terminado) << venta.texto.toStdString();
        EXPECT_EQ(venta.codigo, 1);
        EXPECT_TRUE(venta.texto.contains(c.mensaje)) << venta.texto.toStdString();
    }

    // The back office shows its windows without that desk.
    const Salida admin = ejecutar("MvltAdmin", registro, dir.path(), {}, 3000);
    EXPECT_FALSE(admin.texto.contains(QStringLiteral("no existe en la base de datos"))) << admin.texto.toStdString();
}

}  // namespace
