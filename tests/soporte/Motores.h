#pragma once

#include "plataforma/bd/Types.h"

namespace plataforma::bd {
class Connection;
}

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>

namespace soporte {

using plataforma::bd::ConnectionParams;
using plataforma::bd::EngineKind;

// The MariaDB server of the run (a socket path), empty when there is none.
QString servidorMariaDB();

// Parameters of a new empty database of that engine: a new SQLCipher file with a
// key in a temporary folder kept until the process ends (made by the first open:
// `create` is set), or a new database on the run's MariaDB server.
ConnectionParams baseNueva(EngineKind kind);

std::string nombreMotor(EngineKind kind);

// The rows of a statement as one text: columns joined by ":", rows by " | ",
// numbers with a decimal point.
QString filasComoTexto(plataforma::bd::Connection& conexion, const QString& consulta,
                       const plataforma::bd::Params& params = {});

// A test that runs on both engines; on MariaDB it is skipped when the run has no server.
class PruebaMotores : public ::testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override;
    EngineKind motor() const { return GetParam(); }
};

struct NombreMotor {
    std::string operator()(const ::testing::TestParamInfo<EngineKind>& info) const { return nombreMotor(info.param); }
};

}  // namespace soporte

// Instantiates a PruebaMotores suite on SQLCipher and MariaDB.
#define MVLT_EN_AMBOS_MOTORES(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(Motores, Suite,                                                                    \
                             ::testing::Values(::plataforma::bd::EngineKind::SQLCipher,                        \
                                               ::plataforma::bd::EngineKind::MariaDB),                          \
                             ::soporte::NombreMotor())

namespace plataforma::bd {
inline void PrintTo(EngineKind kind, std::ostream* os) { *os << ::soporte::nombreMotor(kind); }
}  // namespace plataforma::bd
