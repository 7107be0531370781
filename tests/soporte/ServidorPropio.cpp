#include "ServidorPropio.h"

#include "EscPos.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace soporte {

QString servidor(const char* accion, const QString& carpeta) {
    QProcess p;
    p.start(QStringLiteral("bash"), {carpetaFuentes(QStringLiteral("scripts/mariadb-prueba")), QLatin1String(accion), carpeta});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << accion << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

ServidorPropio::ServidorPropio() : anterior_(qEnvironmentVariable("MVLT_TEST_MARIADB")) {
    socket_ = servidor("start", carpeta_.path());
    if (enMarcha()) qputenv("MVLT_TEST_MARIADB", socket_.toUtf8());
}

ServidorPropio::~ServidorPropio() {
    qputenv("MVLT_TEST_MARIADB", anterior_.toUtf8());
    if (enMarcha()) servidor("stop", carpeta_.path());
}

}  // namespace soporte
