#include "Motores.h"

#include "plataforma/bd/Connection.h"

#include <algorithm>
#include <cmath>

using plataforma::bd::Connection;
using plataforma::bd::ConnectionParams;
using plataforma::bd::EngineKind;

bool hayMotor(benchmark::State& state, EngineKind motor) {
    if (motor == EngineKind::MariaDB && qEnvironmentVariable("MVLT_TEST_MARIADB").isEmpty()) {
        state.SkipWithError("sin MVLT_TEST_MARIADB");
        return false;
    }
    return true;
}

ConnectionParams baseMariaDBNueva(const QString& nombre) {
    ConnectionParams p;
    p.kind = EngineKind::MariaDB;
    p.host = qEnvironmentVariable("MVLT_TEST_MARIADB");
    p.user = QStringLiteral("root");
    Connection admin;
    admin.open(p);
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre);
    admin.execute(QStringLiteral("CREATE DATABASE ") + nombre + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"));
    p.database = nombre;
    return p;
}

double cuantil(const std::vector<double>& ordenados, double q) {
    if (ordenados.empty()) return 0;
    const auto rango = static_cast<size_t>(std::ceil(q * static_cast<double>(ordenados.size())));
    return ordenados[std::clamp<size_t>(rango, 1, ordenados.size()) - 1];
}
