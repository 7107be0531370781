#pragma once

// Header only: for the test programs that link the data module.

#include "soporte/Motores.h"

#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace soporte {

// A program's data module on a new database with the schema and its reference
// rows, on each engine: the module connects through a settings file to a new
// desktop file with the schema; on MariaDB the connection then moves to a new
// server database and BD to its dialect. Message boxes are answered by `ui`.
class PruebaModulo : public PruebaMotores {
protected:
    virtual CZULSQL::Programa programa() const { return CZULSQL::Programa::Venta; }

    void SetUp() override {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        const QString carpeta = dir.filePath(QStringLiteral("Datos"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        {
            // The module opens only a database of this system.
            plataforma::bd::Connection c;
            plataforma::bd::ConnectionParams p;
            p.file = carpeta + QStringLiteral("/MVLT.mdb");
            p.key = kJetPassPorDefecto;
            p.create = true;
            c.open(p);
            bd::crearEsquema(c);
        }
        {
            plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
            k.writeDword(QStringLiteral("BDTYPE"), 0);
            QString jetdir = carpeta;
            k.writeString(QStringLiteral("JETDIR"), jetdir.replace(QLatin1Char('/'), QLatin1Char('\\')));
        }
        modulo = std::make_unique<TModDatos>(nullptr, programa(), reg());
        ASSERT_TRUE(modulo->Conectado());
        bdDelModulo = BD;
        if (motor() == plataforma::bd::EngineKind::MariaDB) {
            const plataforma::bd::ConnectionParams p = baseNueva(plataforma::bd::EngineKind::MariaDB);
            modulo->ADOConexion.open(p);
            servidor = std::make_unique<CZULSQL>(2, p.database, p.host, p.user, p.password, programa());
            BD = servidor.get();
            bd::crearEsquema(modulo->ADOConexion);
        }
    }

    void TearDown() override {
        modulo.reset();
        BD = bdDelModulo;
    }

    plataforma::bd::Connection& conexion() { return modulo->ADOConexion; }
    QString reg() const { return dir.filePath(QStringLiteral("mvlt.reg")); }

    QTemporaryDir dir;
    plataforma::ui::ScriptedUi ui;
    std::unique_ptr<TModDatos> modulo;
    std::unique_ptr<CZULSQL> servidor;
    CZULSQL* bdDelModulo = nullptr;
};

}  // namespace soporte
