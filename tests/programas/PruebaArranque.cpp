// The start of the two programs when the database cannot be used: one message
// that says why, exit code 1, and the files left as they were.

#include "Procesos.h"
#include "plataforma/bd/Engine.h"
#include "plataforma/registro/Registro.h"
#include "soporte/Ficheros.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

namespace {

using plataforma::registro::RegistryKey;
using programas::kClave;

// A workstation folder: the settings file and the desktop database in ./Datos.
class Puesto {
public:
    // Writes the settings file for one workstation: BDTYPE (0 unless given), a relative JETDIR
    // pointing at Datos, and Establecimiento and Caja both set to "1".
    explicit Puesto(quint32 bdtype = 0) {
        EXPECT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Datos")));
        RegistryKey k(registro(), kClave, true);
        k.writeDword(QStringLiteral("BDTYPE"), bdtype);
        k.writeString(QStringLiteral("JETDIR"), QStringLiteral("./Datos"));
        k.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
        k.writeString(QStringLiteral("Caja"), QStringLiteral("1"));
    }
    QString registro() const { return dir_.filePath(QStringLiteral("mvlt.reg")); }
    QString carpeta() const { return dir_.path(); }
    QString base() const { return dir_.filePath(QStringLiteral("Datos/MVLT.mdb")); }

    // A database file with these tables, encrypted with this key.
    void crearBase(const QString& clave, const QStringList& tablas) const {
        plataforma::bd::ConnectionParams p;
        p.file = base();
        p.key = clave;
        p.create = true;
        // openEngine with create set makes a new file at base() with this key; each table gets a
        // single INTEGER column.
        auto db = plataforma::bd::openEngine(p);
        for (const QString& t : tablas) db->execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(t));
    }

private:
    QTemporaryDir dir_;
};

// Each case has a name, a step that spoils a fresh Puesto, and a fragment the output must contain.
struct CasoArranque {
    const char* nombre;
    std::function<void(Puesto&)> preparar;
    QString dice;  // a piece of the message
};

TEST(Arranque, ElTerminalNoArrancaSobreUnaBaseQueNoSirveYNoLaToca) {
    // Three unusable databases: an empty file, a file with a different key, and a file with the
    // right key but without PV_LOTE.
    const CasoArranque casos[] = {
        {"fichero vacío", [](Puesto& p) { soporte::escribirFichero(p.base(), {}); },
         QStringLiteral("KVO Res: El fichero de base de datos ./Datos/MVLT.mdb está vacío (0 bytes)")},
        {"otra contraseña", [](Puesto& p) { p.crearBase(QStringLiteral("otraclave"), {QStringLiteral("PV_LOTE")}); },
         QStringLiteral("KVO Res: No se puede leer la base de datos ./Datos/MVLT.mdb con la contraseña de la "
                        "configuración")},
        {"sin las tablas de este sistema", [](Puesto& p) { p.crearBase(QStringLiteral("puntoventa"), {}); },
         QStringLiteral("no tiene la tabla PV_LOTE")},
    };
    for (const CasoArranque& c : casos) {
        SCOPED_TRACE(c.nombre);
        Puesto puesto;
        c.preparar(puesto);
        // The folder listings taken before the run are compared afterwards, showing that the
        // program left both folders as they were.
        const std::string antes = soporte::contenidoCarpeta(puesto.carpeta());
        const std::string datos = soporte::contenidoCarpeta(puesto.carpeta() + QStringLiteral("/Datos"));
        // ejecutar reports code -1 unless the program ends normally within its time, so checking
        // for 1 also checks that it exited by itself.
        const programas::Salida s = programas::ejecutar("MvltVenta", puesto.registro(), puesto.carpeta());
        EXPECT_EQ(s.codigo, 1) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(c.dice)) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QStringLiteral("No se ha modificado."))) << s.texto.toStdString();
        EXPECT_EQ(soporte::contenidoCarpeta(puesto.carpeta()), antes);
        EXPECT_EQ(soporte::contenidoCarpeta(puesto.carpeta() + QStringLiteral("/Datos")), datos);
    }
}

// A failure while the main window is made is shown like any other and ends the program.
TEST(Arranque, UnFalloAlCrearLaVentanaSeMuestraYTermina) {
    Puesto puesto;
    // The key is right and PV_LOTE exists, so startup passes its checks and fails only when the
    // main window needs another table.
    puesto.crearBase(QStringLiteral("puntoventa"), {QStringLiteral("PV_LOTE")});
    const programas::Salida s = programas::ejecutar("MvltVenta", puesto.registro(), puesto.carpeta());
    EXPECT_EQ(s.codigo, 1) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("KVO Res: La base de datos ha rechazado la operación")))
        << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("Detalles: no such table"))) << s.texto.toStdString();
}

TEST(Arranque, LosDosProgramasDicenQueNoHaySqlServer) {
    for (const char* programa : {"MvltVenta", "MvltAdmin"}) {
        SCOPED_TRACE(programa);
        // With BDTYPE 1, both programs must exit 1 with the engine message and must not report a
        // missing file instead.
        Puesto puesto(1);
        const programas::Salida s = programas::ejecutar(programa, puesto.registro(), puesto.carpeta());
        EXPECT_EQ(s.codigo, 1) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QStringLiteral(": El motor SQL Server no está disponible en esta versión del programa.")))
            << s.texto.toStdString();
        EXPECT_FALSE(s.texto.contains(QStringLiteral("No se encuentra el fichero"))) << s.texto.toStdString();
    }
}

}  // namespace

namespace {

// The back office without a usable establishment in the settings: one message
// that names it, then the login as usual (refused here, which ends it normally).
TEST(Arranque, LaAdministracionSigueSinEstablecimiento) {
    QTemporaryDir dir;
    const QString registro = dir.filePath(QStringLiteral("mvlt.reg"));
    // MvltBD is run once with the demo argument against the same settings file and folder, and it
    // must exit 0 before MvltAdmin is tried.
    const programas::Salida demo = programas::ejecutar("MvltBD", registro, dir.path(), {QStringLiteral("demo")});
    ASSERT_EQ(demo.codigo, 0) << demo.texto.toStdString();
    const struct {
        const char* valor;  // nullptr: no value
        QString dice;
    } casos[] = {
        {nullptr, QStringLiteral("El valor Establecimiento no está en el fichero de configuración")},
        {"uno", QStringLiteral("El valor Establecimiento de la configuración (\"uno\") no es un número")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dice.toStdString());
        {
            RegistryKey k(registro, kClave, true);
            if (c.valor)
                k.writeString(QStringLiteral("Establecimiento"), QString::fromLatin1(c.valor));
            else
                k.deleteValue(QStringLiteral("Establecimiento"));
        }
        const programas::Salida s = programas::ejecutar("MvltAdmin", registro, dir.path(), {}, 60000);
        EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
        // The message must appear exactly once, no message may mention Caja, and the login window
        // must still be reached.
        EXPECT_EQ(s.texto.count(c.dice), 1) << s.texto.toStdString();
        EXPECT_FALSE(s.texto.contains(QStringLiteral("Caja"))) << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QStringLiteral("Identificación: TfrmPassword"))) << s.texto.toStdString();
    }
}

}  // namespace
