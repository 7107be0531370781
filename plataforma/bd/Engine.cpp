#include "plataforma/bd/Engine.h"

#include "plataforma/bd/Error.h"
#include "plataforma/bd/MotorMariaDB.h"
#include "plataforma/bd/MotorSqlite.h"

namespace plataforma::bd {

std::unique_ptr<Engine> openEngine(const ConnectionParams& params) {
    switch (params.kind) {
    case EngineKind::SQLCipher: return std::make_unique<SqliteEngine>(params);
    case EngineKind::MariaDB: return std::make_unique<MariaDbEngine>(params);
    }
    throw DatabaseError(QStringLiteral("Tipo de base de datos desconocido."));
}

}  // namespace plataforma::bd
