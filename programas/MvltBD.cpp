// MvltBD: creates the database that the settings file names.
//   MvltBD crear [--reemplazar]
#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Rutas.h"
#include "shared/datos/Ajustes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::ConnectionParams;
using plataforma::bd::DatabaseError;
using plataforma::bd::EngineKind;

struct ErrorUso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void decir(const QString& texto) {
    QTextStream(stdout) << texto << Qt::endl;
}

// The settings of the workstation; a settings file is written when there is none.
AjustesConexion ajustes(const QString& fichero) {
    if (!QFileInfo::exists(fichero)) {
        escribirAjustesPorDefecto(fichero);
        decir(QStringLiteral("Se ha creado el fichero de configuración %1.").arg(fichero));
    }
    return leerAjustesConexion(fichero);
}

void crearFichero(const CZULSQL& dialecto, bool reemplazar) {
    ConnectionParams p = dialecto.ParametrosMotor();
    if (QFileInfo::exists(p.file)) {
        if (!reemplazar)
            throw ErrorUso(QStringLiteral("La base de datos %1 ya existe; no se ha modificado. Use --reemplazar para "
                                          "crearla de nuevo.")
                               .arg(p.file)
                               .toStdString());
        for (const char* sufijo : {"", "-wal", "-shm"}) QFile::remove(p.file + QLatin1String(sufijo));
    }
    const QString carpeta = QFileInfo(p.file).absolutePath();
    if (!QDir().mkpath(carpeta))
        throw ErrorUso(QStringLiteral("No se puede crear la carpeta %1.").arg(carpeta).toStdString());
    Connection conexion;
    conexion.open(p);
    bd::crearEsquema(conexion);
    decir(QStringLiteral("Base de datos creada en %1.").arg(QFileInfo(p.file).absoluteFilePath()));
}

void crearServidor(const CZULSQL& dialecto, bool reemplazar) {
    ConnectionParams p = dialecto.ParametrosMotor();
    const QString nombre = p.database;
    {
        ConnectionParams sinBase = p;
        sinBase.database.clear();
        Connection admin;
        admin.open(sinBase);
        const bool existe =
            admin.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :nombre"),
                         {{QStringLiteral("nombre"), nombre}})
                .toLongLong() > 0;
        if (existe && !reemplazar)
            throw ErrorUso(QStringLiteral("La base de datos %1 ya existe en el servidor %2; no se ha modificado. Use "
                                          "--reemplazar para crearla de nuevo.")
                               .arg(nombre, p.host)
                               .toStdString());
        // The name is fixed by the program, never typed: it can go into the statement.
        if (existe) admin.execute(QStringLiteral("DROP DATABASE `%1`").arg(nombre));
        admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(nombre));
    }
    Connection conexion;
    conexion.open(p);
    bd::crearEsquema(conexion);
    decir(QStringLiteral("Base de datos %1 creada en el servidor %2.").arg(nombre, p.host));
}

int crear(const QStringList& opciones) {
    bool reemplazar = false;
    for (const QString& o : opciones) {
        if (o == QLatin1String("--reemplazar"))
            reemplazar = true;
        else
            throw ErrorUso(QStringLiteral("Opción desconocida: %1").arg(o).toStdString());
    }
    const QString fichero = plataforma::registro::defaultPath();
    const AjustesConexion a = ajustes(fichero);
    const auto dialecto = crearDialecto(a, CZULSQL::Programa::Admin);
    if (!dialecto)
        throw ErrorUso(QStringLiteral("BDTYPE %1 no es un tipo de base de datos válido (0 fichero, 2 MySQL).")
                           .arg(a.BDTYPE)
                           .toStdString());
    if (dialecto->Tipo == dlAccess)
        crearFichero(*dialecto, reemplazar);
    else
        crearServidor(*dialecto, reemplazar);
    return 0;
}

void ayuda() {
    decir(QStringLiteral("Uso: MvltBD crear [--reemplazar]\n"
                         "  crear         crea la base de datos que indica el fichero de configuración\n"
                         "                ($MVLT_REGISTRO o /etc/mvlt/mvlt.reg) con sus tablas y datos de referencia.\n"
                         "  --reemplazar  borra antes la base de datos si ya existe."));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    try {
        if (args.isEmpty() || args.first() == QLatin1String("--ayuda") || args.first() == QLatin1String("-h")) {
            ayuda();
            return args.isEmpty() ? 2 : 0;
        }
        const QString orden = args.takeFirst();
        if (orden == QLatin1String("crear")) return crear(args);
        throw ErrorUso(QStringLiteral("Orden desconocida: %1").arg(orden).toStdString());
    } catch (const DatabaseError& e) {
        QTextStream(stderr) << QStringLiteral("Error: ") << e.message() << Qt::endl;
    } catch (const plataforma::registro::RegistryError& e) {
        QTextStream(stderr) << QStringLiteral("Error en la configuración: ") << QString::fromUtf8(e.what()) << Qt::endl;
    } catch (const std::exception& e) {
        QTextStream(stderr) << QStringLiteral("Error: ") << QString::fromUtf8(e.what()) << Qt::endl;
    }
    return 1;
}
