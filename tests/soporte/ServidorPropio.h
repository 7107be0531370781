#pragma once

// A MariaDB server of one test's own (scripts/mariadb-prueba), for what the server
// counts for all its sessions (deadlocks): while it lives, the databases the test
// makes (soporte::baseNueva) are on it; the run's server again after.

#include <QString>
#include <QTemporaryDir>

namespace soporte {

// One run of scripts/mariadb-prueba: its exit code (-1: it did not end) and what
// it printed on each channel.
struct Ejecucion {
    int codigo = -1;
    QString salida, errores;
};
Ejecucion ejecutarServidor(const char* accion, const QString& carpeta);

// Runs scripts/mariadb-prueba `accion` ("start", "stop") on the folder; what it
// printed (the socket of a started server); a failure of the test when it fails.
QString servidor(const char* accion, const QString& carpeta);

class ServidorPropio {
public:
    ServidorPropio();
    ~ServidorPropio();
    ServidorPropio(const ServidorPropio&) = delete;
    ServidorPropio& operator=(const ServidorPropio&) = delete;

    bool enMarcha() const { return !socket_.isEmpty(); }

private:
    QTemporaryDir carpeta_;
    QString socket_, anterior_;
};

}  // namespace soporte
