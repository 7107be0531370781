// MvltBD: creates the database that the settings file names.
//   MvltBD crear [--reemplazar]
//   MvltBD demo [--reemplazar]
#include "bd/Esquema.h"
#include "bd/demo/Demo.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Rutas.h"
#include "shared/datos/Ajustes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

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

// The settings of the workstation; the default ones are written when the file has none.
AjustesConexion ajustes(const QString& fichero) {
    if (!hayAjustes(fichero)) {
        const bool nuevo = !QFileInfo::exists(fichero);
        escribirAjustesPorDefecto(fichero);
        decir((nuevo ? QStringLiteral("Se ha creado el fichero de configuración %1.")
                     : QStringLiteral("Se han añadido los ajustes por defecto al fichero de configuración %1."))
                  .arg(fichero));
    }
    return leerAjustesConexion(fichero);
}

void borrarFichero(const QString& fichero) {
    for (const char* sufijo : {"", "-wal", "-shm"}) QFile::remove(fichero + QLatin1String(sufijo));
}

std::unique_ptr<Connection> crearFichero(const CZULSQL& dialecto, bool reemplazar) {
    ConnectionParams p = dialecto.ParametrosMotor();
    if (QFileInfo::exists(p.file)) {
        if (!reemplazar)
            throw ErrorUso(QStringLiteral("La base de datos %1 ya existe; no se ha modificado. Use --reemplazar para "
                                          "crearla de nuevo.")
                               .arg(p.file)
                               .toStdString());
        borrarFichero(p.file);
    }
    const QString carpeta = QFileInfo(p.file).absolutePath();
    if (!QDir().mkpath(carpeta))
        throw ErrorUso(QStringLiteral("No se puede crear la carpeta %1.").arg(carpeta).toStdString());
    // A new file, readable only by the system user that runs the programs.
    p.create = true;
    auto conexion = std::make_unique<Connection>();
    conexion->open(p);
    bd::crearEsquema(*conexion);
    decir(QStringLiteral("Base de datos creada en %1.").arg(QFileInfo(p.file).absoluteFilePath()));
    return conexion;
}

// The database name is fixed by the program, never typed: it can go into the statements.
void borrarServidor(const CZULSQL& dialecto) {
    ConnectionParams sinBase = dialecto.ParametrosMotor();
    const QString nombre = sinBase.database;
    sinBase.database.clear();
    Connection admin;
    admin.open(sinBase);
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombre));
}

std::unique_ptr<Connection> crearServidor(const CZULSQL& dialecto, bool reemplazar) {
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
        if (existe) admin.execute(QStringLiteral("DROP DATABASE `%1`").arg(nombre));
        admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(nombre));
    }
    auto conexion = std::make_unique<Connection>();
    conexion->open(p);
    bd::crearEsquema(*conexion);
    decir(QStringLiteral("Base de datos %1 creada en el servidor %2.").arg(nombre, p.host));
    return conexion;
}

bool opcionReemplazar(const QStringList& opciones) {
    bool reemplazar = false;
    for (const QString& o : opciones) {
        if (o == QLatin1String("--reemplazar"))
            reemplazar = true;
        else
            throw ErrorUso(QStringLiteral("Opción desconocida: %1").arg(o).toStdString());
    }
    return reemplazar;
}

// The dialect of the settings file (written with its defaults when there is none).
std::unique_ptr<CZULSQL> dialectoDeLosAjustes() {
    const QString fichero = plataforma::registro::defaultPath();
    const AjustesConexion a = ajustes(fichero);
    auto dialecto = crearDialecto(a, CZULSQL::Programa::Admin);
    if (!dialecto)
        throw ErrorUso(QStringLiteral("BDTYPE %1 no es un tipo de base de datos válido (0 fichero, 2 MySQL).")
                           .arg(a.BDTYPE)
                           .toStdString());
    return dialecto;
}

// Creates the database with its schema and reference rows; returns it open.
std::unique_ptr<Connection> crearBase(const CZULSQL& dialecto, bool reemplazar) {
    return dialecto.Tipo == dlAccess ? crearFichero(dialecto, reemplazar) : crearServidor(dialecto, reemplazar);
}

int crear(const QStringList& opciones) {
    const bool reemplazar = opcionReemplazar(opciones);
    crearBase(*dialectoDeLosAjustes(), reemplazar);
    return 0;
}

// The demo's folders, relative to the current directory as the settings' ./Datos is:
// the programs are started from the folder that holds both.
const QString kCarpetaImagenes = QStringLiteral("./Imagenes/");
const QString kCarpetaImpresoras = QStringLiteral("./Datos/Impresoras/");

int demo(const QStringList& opciones) {
    const bool reemplazar = opcionReemplazar(opciones);
    const auto dialecto = dialectoDeLosAjustes();
    auto conexion = crearBase(*dialecto, reemplazar);
    try {
        bd::crearDemo(*conexion, kCarpetaImagenes, kCarpetaImpresoras);
    } catch (...) {
        // No half-made database is left behind.
        conexion.reset();
        if (dialecto->Tipo == dlAccess)
            borrarFichero(dialecto->ParametrosMotor().file);
        else
            borrarServidor(*dialecto);
        throw;
    }
    decir(QStringLiteral("Restaurante de demostración creado: imágenes en %1, impresoras de texto en %2.")
              .arg(QDir(kCarpetaImagenes).absolutePath(), QDir(kCarpetaImpresoras).absolutePath()));
    return 0;
}

void ayuda() {
    decir(QStringLiteral("Uso: MvltBD crear|demo [--reemplazar]\n"
                         "  crear         crea la base de datos que indica el fichero de configuración\n"
                         "                ($MVLT_REGISTRO o /etc/mvlt/mvlt.reg) con sus tablas y datos de referencia.\n"
                         "  demo          la crea y la llena con un restaurante de demostración; dibuja sus\n"
                         "                imágenes en ./Imagenes y sus impresoras de texto son ficheros de\n"
                         "                ./Datos/Impresoras.\n"
                         "  --reemplazar  borra antes la base de datos si ya existe."));
}

}  // namespace

int main(int argc, char** argv) {
    // The demo draws its pictures with fonts, which need a GUI application; this
    // tool shows no window, so it never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    try {
        if (args.isEmpty() || args.first() == QLatin1String("--ayuda") || args.first() == QLatin1String("-h")) {
            ayuda();
            return args.isEmpty() ? 2 : 0;
        }
        const QString orden = args.takeFirst();
        if (orden == QLatin1String("crear")) return crear(args);
        if (orden == QLatin1String("demo")) return demo(args);
        throw ErrorUso(QStringLiteral("Orden desconocida: %1").arg(orden).toStdString());
    } catch (const DatabaseError& e) {
        QTextStream err(stderr);
        err << QStringLiteral("Error: ") << e.message() << Qt::endl;
        if (!e.details().isEmpty()) err << QStringLiteral("Detalles: ") << e.details() << Qt::endl;
    } catch (const plataforma::registro::RegistryError& e) {
        QTextStream(stderr) << QStringLiteral("Error en la configuración: ") << QString::fromUtf8(e.what()) << Qt::endl;
    } catch (const std::exception& e) {
        QTextStream(stderr) << QStringLiteral("Error: ") << QString::fromUtf8(e.what()) << Qt::endl;
    }
    return 1;
}
