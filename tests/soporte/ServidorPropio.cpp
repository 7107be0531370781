/*
 * Runs the repository's scripts/mariadb-prueba through bash to start and stop a private MariaDB
 * server in a temporary folder. ServidorPropio starts the server when it is constructed and points
 * MVLT_TEST_MARIADB at its socket, so databases made meanwhile land on it. When destroyed, it
 * restores the previous value and stops the server.
 */
#include "ServidorPropio.h"

#include "EscPos.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace soporte {

Ejecucion ejecutarServidor(const char* accion, const QString& carpeta) {
    QProcess p;
    p.start(QStringLiteral("bash"), {carpetaFuentes(QStringLiteral("scripts/mariadb-prueba")), QLatin1String(accion), carpeta});
    Ejecucion e;
    // codigo stays -1 if the script runs longer than 120 s or does not exit normally. Its output
    // is read either way.
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit) e.codigo = p.exitCode();
    e.salida = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    e.errores = QString::fromUtf8(p.readAllStandardError());
    return e;
}

QString servidor(const char* accion, const QString& carpeta) {
    const Ejecucion e = ejecutarServidor(accion, carpeta);
    if (e.codigo != 0) {
        ADD_FAILURE() << accion << ": " << e.errores.toStdString();
        return {};
    }
    return e.salida;
}

// The previous value is taken before the body changes the variable, so the destructor can put it
// back.
ServidorPropio::ServidorPropio() : anterior_(qEnvironmentVariable("MVLT_TEST_MARIADB")) {
    socket_ = servidor("start", carpeta_.path());
    if (enMarcha()) qputenv("MVLT_TEST_MARIADB", socket_.toUtf8());
}

ServidorPropio::~ServidorPropio() {
    // Restored even when start failed. A variable that was unset comes back set to empty, which
    // servidorMariaDB reads the same way.
    qputenv("MVLT_TEST_MARIADB", anterior_.toUtf8());
    if (enMarcha()) servidor("stop", carpeta_.path());
}

}  // namespace soporte
