// The programs and the settings file: MvltBD writes what is missing and keeps the
// rest; the sales terminal refuses a desk or establishment that the database lacks.
#include "plataforma/registro/Registro.h"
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

const QString kClave = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA");

struct Proceso {
    bool terminado = false;
    int codigo = -1;
    QString salida;  // stdout and stderr
};

// Runs a program of the suite in the folder with those settings; message boxes
// print to stderr and close at once. A program still running after `espera`
// milliseconds is stopped.
Proceso ejecutar(const char* programa, const QString& registro, const QString& carpeta, const QStringList& args,
                 int espera) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MVLT_REGISTRO"), registro);
    env.insert(QStringLiteral("MVLT_DIALOGOS"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(carpeta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MVLT_BIN_DIR "/") + QLatin1String(programa), args);
    Proceso r;
    r.terminado = p.waitForFinished(espera) && p.exitStatus() == QProcess::NormalExit;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.codigo = p.exitCode();
    r.salida = QString::fromUtf8(p.readAll());
    return r;
}

void ponerPuesto(const QString& registro, const QString& establecimiento, const QString& caja) {
    RegistryKey k(registro, kClave, false);
    k.writeString(QStringLiteral("Establecimiento"), establecimiento);
    k.writeString(QStringLiteral("Caja"), caja);
}

TEST(Configuracion, MvltBDAnadeLosAjustesQueFaltanSinTocarElResto) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    const QByteArray otro = "Windows Registry Editor Version 5.00\r\n\r\n; caja de la terraza (Jos\xe9)\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Otra]\r\n\"A\"=\"1\"\r\n";
    escribirFichero(registro, otro);
    const Proceso crear = ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("crear")}, 60000);
    ASSERT_TRUE(crear.terminado && crear.codigo == 0) << crear.salida.toStdString();
    EXPECT_TRUE(crear.salida.contains(
        QStringLiteral("Se han añadido los ajustes por defecto al fichero de configuración %1.").arg(registro)))
        << crear.salida.toStdString();
    EXPECT_TRUE(contenidoFichero(registro).startsWith(otro + "\r\n[HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA]\r\n"))
        << contenidoFichero(registro).toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Datos/MVLT.mdb"))));

    // Run again, it leaves the settings as they are.
    const QByteArray ajustes = contenidoFichero(registro);
    const Proceso otraVez =
        ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("crear"), QStringLiteral("--reemplazar")}, 60000);
    ASSERT_TRUE(otraVez.terminado && otraVez.codigo == 0) << otraVez.salida.toStdString();
    EXPECT_EQ(contenidoFichero(registro), ajustes);
}

TEST(Configuracion, MvltBDNoEscribeSobreUnFicheroQueNoEsDeAjustes) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    escribirFichero(registro, "BDTYPE=0\n");
    const Proceso crear = ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("crear")}, 60000);
    EXPECT_TRUE(crear.terminado);
    EXPECT_EQ(crear.codigo, 1);
    EXPECT_TRUE(crear.salida.contains(QStringLiteral("no es un fichero de ajustes"))) << crear.salida.toStdString();
    EXPECT_EQ(contenidoFichero(registro), "BDTYPE=0\n");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Datos"))));
}

TEST(Configuracion, LaCajaSeDetieneAnteUnPuestoQueNoExisteYLaAdministracionNo) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));

    // Whether message boxes print to stderr in this build: a missing database gives one and ends the program.
    {
        RegistryKey k(registro, kClave, true);
        k.writeDword(QStringLiteral("BDTYPE"), 0);
        k.writeString(QStringLiteral("JETDIR"), QStringLiteral("./NoHay"));
        ponerPuesto(registro, QStringLiteral("1"), QStringLiteral("1"));
    }
    const Proceso prueba = ejecutar("MvltVenta", registro, dir.path(), {}, 10000);
    if (!prueba.terminado) GTEST_SKIP() << "MVLT_DIALOGOS=stderr no tiene efecto en esta versión de plataforma/ui";
    ASSERT_TRUE(QFile::remove(registro));

    const Proceso demo = ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("demo")}, 120000);
    ASSERT_TRUE(demo.terminado && demo.codigo == 0) << demo.salida.toStdString();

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
        const Proceso venta = ejecutar("MvltVenta", registro, dir.path(), {}, 60000);
        EXPECT_TRUE(venta.terminado) << venta.salida.toStdString();
        EXPECT_EQ(venta.codigo, 1);
        EXPECT_TRUE(venta.salida.contains(c.mensaje)) << venta.salida.toStdString();
    }

    // The back office shows its windows without that desk.
    const Proceso admin = ejecutar("MvltAdmin", registro, dir.path(), {}, 3000);
    EXPECT_FALSE(admin.salida.contains(QStringLiteral("no existe en la base de datos"))) << admin.salida.toStdString();
}

}  // namespace
