#pragma once

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace programas {

inline const QString kClave = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA");

struct Salida {
    bool terminado = false;  // ended by itself, without a signal, within its time
    int codigo = -1;
    QString texto;  // stdout and stderr
};

// Runs one of the programs with the settings file `registro`, in the folder
// `carpeta`, the boxes written to standard error, and no display; `entrada` is
// its standard input, `entorno` variables set over the test's own (an empty value
// counts as unset). A program still running after `esperaMs` is stopped.
inline Salida ejecutar(const char* programa, const QString& registro, const QString& carpeta,
                       const QStringList& args = {}, int esperaMs = 120000, const QByteArray& entrada = {},
                       const QList<QPair<QString, QString>>& entorno = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [variable, valor] : entorno) env.insert(variable, valor);
    env.insert(QStringLiteral("MVLT_REGISTRO"), registro);
    env.insert(QStringLiteral("MVLT_DIALOGOS"), QStringLiteral("stderr"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(carpeta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MVLT_BIN_DIR "/") + QLatin1String(programa), args);
    if (p.waitForStarted(10000)) {
        p.write(entrada);
        p.closeWriteChannel();
    }
    Salida s;
    s.terminado = p.waitForFinished(esperaMs) && p.exitStatus() == QProcess::NormalExit;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    s.codigo = s.terminado ? p.exitCode() : -1;
    s.texto = QString::fromUtf8(p.readAll());
    return s;
}

// Held by a test while it uses the server's database of the programs
// ("miranvelta"), which every test of the run on that server shares.
inline std::unique_ptr<QLockFile> reservarBaseDelServidor() {
    auto bloqueo = std::make_unique<QLockFile>(QDir::temp().filePath(
        QStringLiteral("mvlt-miranvelta-%1.lock").arg(qHash(qEnvironmentVariable("MVLT_TEST_MARIADB")))));
    bloqueo->setStaleLockTime(0);
    bloqueo->lock();
    return bloqueo;
}

}  // namespace programas
