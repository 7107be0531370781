// ./run.sh on a machine without a display: the packages go in first, so that the
// xvfb-run its message suggests is there when the user tries it.
#include "soporte/EscPos.h"
#include "soporte/Ficheros.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

TEST(Run, SinPantallaInstalaPrimeroYDespuesLoDice) {
    // A copy of the script beside a stand-in for the installer that only leaves a mark.
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(soporte::carpetaFuentes(QStringLiteral("run.sh")), dir.filePath(QStringLiteral("run.sh"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("scripts")));
    const QString instalador = dir.filePath(QStringLiteral("scripts/install-deps"));
    soporte::escribirFichero(instalador, "#!/usr/bin/env bash\ntouch instalado\n");
    ASSERT_TRUE(QFile::setPermissions(instalador, QFile::permissions(instalador) | QFileDevice::ExeOwner));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {dir.filePath(QStringLiteral("run.sh"))});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString salida = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 1) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("No hay pantalla gráfica"))) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral("xvfb-run -a"))) << salida.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("instalado"))));
    // Nothing is built or created without a display.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("build"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("mvlt.reg"))));
}

}  // namespace
