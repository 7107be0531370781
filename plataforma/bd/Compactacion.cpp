#include "plataforma/bd/Compactacion.h"

#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"

namespace plataforma::bd {

void compactFile(const ConnectionParams& params) {
    if (params.kind != EngineKind::SQLCipher)
        throw DatabaseError(ErrorKind::Unsupported, QStringLiteral("Solo se compacta el fichero de base de datos."));
    ConnectionParams p = params;
    p.create = false;
    // Any other connection holds the file while it is open: waiting would not help.
    p.busyTimeoutMs = 0;
    const auto engine = openEngine(p);
    // The lock is taken by the first write and kept until the connection closes.
    engine->execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    engine->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    engine->execute(QStringLiteral("COMMIT"));
    engine->execute(QStringLiteral("VACUUM"));
    engine->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

}  // namespace plataforma::bd
