// MvltBD: creates the database that the settings file names.
//   MvltBD crear [--reemplazar] [--usuario NOMBRE]
//   MvltBD demo [--reemplazar]
#include "bd/Esquema.h"
#include "bd/FormasPagoBasicas.h"
#include "bd/PantallasAcceso.h"
#include "bd/demo/Demo.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "plataforma/claves/Claves.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Rutas.h"
#include "shared/datos/Ajustes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::ConnectionParams;
using plataforma::bd::DatabaseError;
using plataforma::bd::EngineKind;

// Errors of use, or a refused operation. main catches them in its std::exception handler, prints
// "Error: " and the message on standard error, and exits with 1.
struct ErrorUso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each message goes to standard output with a line end and a flush; main sends errors to standard
// error.
void decir(const QString& texto) {
    QTextStream(stdout) << texto << Qt::endl;
}

// The settings of the workstation; the default ones are written when the file has none.
AjustesConexion ajustes(const QString& fichero) {
    if (!hayAjustes(fichero)) {
        // Checked before the defaults are written: afterwards the file always exists, and the
        // message could no longer tell a new file from one that only lacked the settings.
        const bool nuevo = !QFileInfo::exists(fichero);
        escribirAjustesPorDefecto(fichero);
        decir((nuevo ? QStringLiteral("Se ha creado el fichero de configuración %1.")
                     : QStringLiteral("Se han añadido los ajustes por defecto al fichero de configuración %1."))
                  .arg(fichero));
    }
    return leerAjustesConexion(fichero);
}

void borrarFichero(const QString& fichero) {
    // Removes the database file and its -wal and -shm companions. QFile::remove just returns false
    // for one that is absent, so a missing companion is no error.
    for (const char* sufijo : {"", "-wal", "-shm"}) QFile::remove(fichero + QLatin1String(sufijo));
}

// An existing file is refused unless reemplazar, in which case the file and its companions are
// deleted first. The folder is created when missing (mkpath also succeeds when it exists), and the
// schema is built on the new connection, which is returned open.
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
    // Connects to the server with the database name cleared, so the connection opens whether or
    // not that database exists; IF EXISTS lets the drop run after a failure that left nothing
    // behind.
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
        // The existence check, the drop and the create run on a server-level connection, which the
        // block closes before the new database is opened by its own name.
        ConnectionParams sinBase = p;
        sinBase.database.clear();
        Connection admin;
        admin.open(sinBase);
        const bool existe =
            admin.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :nombre"),
                         {{QStringLiteral("nombre"), nombre}})
                .toLongLong() > 0;
        // Nothing has been changed when this refusal is thrown: the check comes before any DROP or
        // CREATE.
        if (existe && !reemplazar)
            throw ErrorUso(QStringLiteral("La base de datos %1 ya existe en el servidor %2; no se ha modificado. Use "
                                          "--reemplazar para crearla de nuevo.")
                               .arg(nombre, p.host)
                               .toStdString());
        if (existe) admin.execute(QStringLiteral("DROP DATABASE `%1`").arg(nombre));
        // utf8mb4 with utf8mb4_unicode_ci becomes the database's default character set and
        // collation, which new tables inherit unless they set their own.
        admin.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(nombre));
    }
    auto conexion = std::make_unique<Connection>();
    conexion->open(p);
    bd::crearEsquema(*conexion);
    decir(QStringLiteral("Base de datos %1 creada en el servidor %2.").arg(nombre, p.host));
    return conexion;
}

struct Opciones {
    bool reemplazar = false;
    QString usuario;  // the first back-office user, when given
};

// conUsuario is false for demo, where --usuario falls to the unknown-option error. --usuario takes
// the next argument, trimmed, which must be non-blank and at most 40 UTF-16 units; given twice,
// the last one wins. Example: {"--usuario", " ana ", "--reemplazar"} gives usuario "ana" and
// reemplazar true.
Opciones leerOpciones(const QStringList& opciones, bool conUsuario) {
    Opciones o;
    for (qsizetype i = 0; i < opciones.size(); ++i) {
        const QString& op = opciones[i];
        if (op == QLatin1String("--reemplazar")) {
            o.reemplazar = true;
        } else if (conUsuario && op == QLatin1String("--usuario")) {
            if (i + 1 >= opciones.size() || opciones[i + 1].trimmed().isEmpty())
                throw ErrorUso("--usuario necesita el nombre del usuario.");
            o.usuario = opciones[++i].trimmed();
            if (o.usuario.size() > 40)
                throw ErrorUso("El nombre del usuario no puede tener más de 40 caracteres.");
        } else {
            throw ErrorUso(QStringLiteral("Opción desconocida: %1").arg(op).toStdString());
        }
    }
    return o;
}

// The password of the first user, one line of standard input; typed without
// echo when it comes from a terminal.
QString leerClave(const QString& usuario) {
    // The prompt goes to standard error, and only when standard input is a terminal; piped input
    // is read as one line with no prompt.
    const bool terminal = isatty(STDIN_FILENO) == 1;
    termios antes{};
    if (terminal) {
        QTextStream(stderr) << QStringLiteral("Contraseña de %1: ").arg(usuario) << Qt::flush;
        tcgetattr(STDIN_FILENO, &antes);
        termios sinEco = antes;
        // Only the ECHO flag is cleared. The saved settings are put back right after the line is
        // read, and a newline is written because the typed Enter was not echoed.
        sinEco.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
    }
    std::string linea;
    std::getline(std::cin, linea);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        QTextStream(stderr) << QStringLiteral("\n");
    }
    QString clave = QString::fromUtf8(linea);
    // A trailing carriage return from CRLF input is dropped. An empty line, or end of input before
    // any line, leaves the password empty and is refused.
    if (clave.endsWith(QLatin1Char('\r'))) clave.chop(1);
    if (clave.isEmpty())
        throw ErrorUso("La contraseña no puede estar vacía: escríbala en la entrada estándar, en una línea.");
    return clave;
}

// The screens of the back office, and the profile "Administrador" with full access
// to each; with a user, that user of the back office in that profile.
void crearAccesos(Connection& c, const QString& usuario, const QString& hashClave) {
    // Every row is written in one transaction and becomes visible only at the commit on the last
    // line. Access 3 is the full level as Perfiles reads it.
    const QString perfil = QStringLiteral("Administrador");
    plataforma::bd::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO GUPerfiles (Perfil, Descripcion) VALUES (:p, :d)"),
              {{QStringLiteral("p"), perfil}, {QStringLiteral("d"), QStringLiteral("Acceso total a la administración")}});
    for (const bd::PantallaAcceso& p : bd::pantallasAcceso()) {
        const QString pantalla = QString::fromUtf8(p.pantalla);
        c.execute(QStringLiteral("INSERT INTO GUPantallas (Pantalla, Descripcion) VALUES (:p, :d)"),
                  {{QStringLiteral("p"), pantalla}, {QStringLiteral("d"), QString::fromUtf8(p.descripcion)}});
        c.execute(QStringLiteral("INSERT INTO GUAccesoPerfiles (Perfil, Formulario, Acceso) VALUES (:p, :f, 3)"),
                  {{QStringLiteral("p"), perfil}, {QStringLiteral("f"), pantalla}});
    }
    if (!usuario.isEmpty()) {
        // The connection supplies the engine's representation of true for USUARIO_ADMIN and
        // ACTIVO. USUARIO_PV is 0 and PV_PASSWORD holds '-', while the hash goes to
        // ADMIN_PASSWORD.
        const int si = c.trueValue();
        c.execute(QStringLiteral("INSERT INTO PV_USUARIOS (USUARIO, NOMBRE, PERFIL, USUARIO_PV, USUARIO_ADMIN, "
                                 "PV_PASSWORD, ADMIN_PASSWORD, ACTIVO, CAJONPROPIO) "
                                 "VALUES (:u, :u, :p, 0, :si, '-', :clave, :si, 0)"),
                  {{QStringLiteral("u"), usuario},
                   {QStringLiteral("p"), perfil},
                   {QStringLiteral("si"), si},
                   {QStringLiteral("clave"), hashClave}});
    }
    t.commit();
}

// The dialect of the settings file (written with its defaults when there is none).
std::unique_ptr<CZULSQL> dialectoDeLosAjustes() {
    // Takes the settings path from the registry module (the help text names $MVLT_REGISTRO or
    // /etc/mvlt/mvlt.reg). The dialect is built as for the back office.
    const QString fichero = plataforma::registro::defaultPath();
    const AjustesConexion a = ajustes(fichero);
    auto dialecto = crearDialecto(a, CZULSQL::Programa::Admin);
    // crearDialecto gives null for a BDTYPE it does not know; the error lists the two accepted
    // values.
    if (!dialecto)
        throw ErrorUso(QStringLiteral("BDTYPE %1 no es un tipo de base de datos válido (0 fichero, 2 MySQL).")
                           .arg(a.BDTYPE)
                           .toStdString());
    return dialecto;
}

// Creates the database with its schema and reference rows; returns it open.
std::unique_ptr<Connection> crearBase(const CZULSQL& dialecto, bool reemplazar) {
    // dlAccess means a database file; every other dialect is created on a server.
    return dialecto.Tipo == dlAccess ? crearFichero(dialecto, reemplazar) : crearServidor(dialecto, reemplazar);
}

void borrarBase(const CZULSQL& dialecto) {
    // Undoes crearBase for the same dialect: either the file with its companions, or a DROP
    // DATABASE IF EXISTS on the server.
    if (dialecto.Tipo == dlAccess)
        borrarFichero(dialecto.ParametrosMotor().file);
    else
        borrarServidor(dialecto);
}

int crear(const QStringList& args) {
    const Opciones o = leerOpciones(args, true);
    // The password is read before anything is made.
    const QString hashClave = o.usuario.isEmpty() ? QString() : plataforma::claves::hashPassword(leerClave(o.usuario));
    const auto dialecto = dialectoDeLosAjustes();
    auto conexion = crearBase(*dialecto, o.reemplazar);
    // A database exists from here on; any exception past this point removes it before propagating.
    try {
        crearAccesos(*conexion, o.usuario, hashClave);
        bd::crearFormasPagoBasicas(*conexion);
    } catch (...) {
        // The connection is closed before the removal, so no open handle of this program still
        // holds the file or the database being deleted.
        conexion.reset();
        borrarBase(*dialecto);
        throw;
    }
    if (!o.usuario.isEmpty())
        decir(QStringLiteral("Usuario %1 creado con el perfil Administrador: entre con él en la administración.")
                  .arg(o.usuario));
    return 0;
}

// The demo's folders, relative to the current directory as the settings' ./Datos is:
// the programs are started from the folder that holds both.
const QString kCarpetaImagenes = QStringLiteral("./Imagenes/");
const QString kCarpetaImpresoras = QStringLiteral("./Datos/Impresoras/");
// The back office paints it behind its windows, from the folder it starts in.
const QString kFondo = QStringLiteral("./Fondo.bmp");

int demo(const QStringList& args) {
    // demo accepts only --reemplazar; --usuario is an unknown option here.
    const bool reemplazar = leerOpciones(args, false).reemplazar;
    const auto dialecto = dialectoDeLosAjustes();
    auto conexion = crearBase(*dialecto, reemplazar);
    try {
        bd::crearDemo(*conexion, kCarpetaImagenes, kCarpetaImpresoras, QDate::currentDate());
        // Both steps run inside the try, so a failure while drawing the background also removes
        // the database that was just filled.
        bd::dibujarFondoAdministracion(kFondo);
    } catch (...) {
        // No half-made database is left behind.
        conexion.reset();
        borrarBase(*dialecto);
        throw;
    }
    decir(QStringLiteral("Restaurante de demostración creado: imágenes en %1, impresoras de texto en %2.")
              .arg(QDir(kCarpetaImagenes).absolutePath(), QDir(kCarpetaImpresoras).absolutePath()));
    return 0;
}

// Printed on standard output. main exits 2 when the help is shown for missing arguments and 0 when
// it was asked for.
void ayuda() {
    decir(QStringLiteral("Uso: MvltBD crear [--reemplazar] [--usuario NOMBRE]\n"
                         "       MvltBD demo [--reemplazar]\n"
                         "  crear         crea la base de datos que indica el fichero de configuración\n"
                         "                ($MVLT_REGISTRO o /etc/mvlt/mvlt.reg) con sus tablas y datos de referencia,\n"
                         "                las pantallas de la administración, el perfil Administrador y las\n"
                         "                formas de pago Efectivo (1), Tarjeta (2) y Vale (3).\n"
                         "  --usuario N   crea además el usuario N de la administración, con ese perfil; su\n"
                         "                contraseña se lee de la entrada estándar.\n"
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
    // The application object is built only after the platform variable is set, because the
    // platform plugin is chosen when it is constructed.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // app.arguments() starts with the program path; what remains is the command and its options.
    args.removeFirst();
    try {
        if (args.isEmpty() || args.first() == QLatin1String("--ayuda") || args.first() == QLatin1String("-h") ||
            args.first() == QLatin1String("--help")) {
            ayuda();
            // No arguments is a usage error (exit 2); an explicit help request succeeds (exit 0).
            return args.isEmpty() ? 2 : 0;
        }
        const QString orden = args.takeFirst();
        if (orden == QLatin1String("crear")) return crear(args);
        if (orden == QLatin1String("demo")) return demo(args);
        throw ErrorUso(QStringLiteral("Orden desconocida: %1").arg(orden).toStdString());
    } catch (const DatabaseError& e) {
        // Database errors print their message and, when it is not empty, their details on a second
        // line.
        QTextStream err(stderr);
        err << QStringLiteral("Error: ") << e.message() << Qt::endl;
        if (!e.details().isEmpty()) err << QStringLiteral("Detalles: ") << e.details() << Qt::endl;
    } catch (const plataforma::registro::RegistryError& e) {
        QTextStream(stderr) << QStringLiteral("Error en la configuración: ") << QString::fromUtf8(e.what()) << Qt::endl;
    } catch (const std::exception& e) {
        QTextStream(stderr) << QStringLiteral("Error: ") << QString::fromUtf8(e.what()) << Qt::endl;
    }
    // Every handled error, whether of usage, configuration or the database, ends here with exit
    // code 1.
    return 1;
}
