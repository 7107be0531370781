#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace programas {

inline const QString kClave = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA");

struct Salida {
    int codigo;
    QString texto;  // stdout and stderr
};

// Runs one of the programs to its end with the settings file `registro`, in the
// folder `carpeta`, the boxes written to standard error, and no display.
inline Salida ejecutar(const char* programa, const QString& registro, const QString& carpeta,
                       const QStringList& args = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MVLT_REGISTRO"), registro);
    env.insert(QStringLiteral("MVLT_DIALOGOS"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(carpeta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MVLT_BIN_DIR "/") + QLatin1String(programa), args);
    EXPECT_TRUE(p.waitForFinished(120000)) << programa;
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

}  // namespace programas
