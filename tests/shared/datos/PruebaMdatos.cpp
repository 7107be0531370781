/*
 * Tests TModDatos, the data module: how it turns a settings file into a BD description, a
 * connection and at most one message, its static decimal and amount conversions, and its lookups
 * of cash-desk images, printers, remote paths and drawers, plus drawer opening and batch checks on
 * each engine. Each settings case builds a fresh temporary folder, makes it the current folder and
 * constructs one module there. The tests expect the global ModDatos to point at the live module
 * and to be null once the last one is gone. The lookup tests share a fixture that fills cash
 * desks, users and a remote, and creates device files in the test folder.
 */
#include "shared/datos/Mdatos.h"

#include "soporte/Ficheros.h"
#include "soporte/ModuloPrueba.h"
#include "soporte/Motores.h"
#include "bd/Esquema.h"
#include "plataforma/bd/Error.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/dispositivos/RawOutput.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::ConnectionParams;
using plataforma::bd::DatabaseError;
using plataforma::bd::EngineKind;
using plataforma::registro::RegistryKey;
using plataforma::ui::ScriptedUi;

// The exact text expected when the chosen desktop file is missing; the file's name may appear only
// in the message's details.
const QString kSinBase = QStringLiteral(
    "No se encuentra el fichero de base de datos seleccinado.\n"
    "Entre en Configuración y seleccione una fichero de base de datos existente.");

// A database file of this system: encrypted with the default key, with its tables.
void crearFichero(const QString& fichero) {
    // A fresh temporary folder has no Datos or Otra subfolder, so the parent folder is made before
    // the file is created.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fichero).path()));
    Connection c;
    ConnectionParams p;
    p.file = fichero;
    // Every Access case expects BD->Password to be this same key, so the module can open these
    // files.
    p.key = kJetPassPorDefecto;
    p.create = true;
    c.open(p);
    // The schema makes the file a database of this system, not just an empty encrypted container.
    bd::crearEsquema(c);
}

// Runs the test with another current folder: the default settings name ".\Datos".
class EnCarpeta {
public:
    // The previous folder is saved before the change and restored by the destructor, so relative
    // paths such as "Otra\MVLT.mdb" resolve in the test's folder only while this object lives.
    explicit EnCarpeta(const QString& carpeta) : antes_(QDir::currentPath()) { QDir::setCurrent(carpeta); }
    ~EnCarpeta() { QDir::setCurrent(antes_); }

private:
    QString antes_;
};

// ---- Settings and connection ------------------------------------------------------------

struct CasoAjustes {
    // Passed to SCOPED_TRACE, so a failure names its case.
    const char* nombre;
    // Writes the settings key; null leaves no settings file at all.
    std::function<void(RegistryKey&, const QString& carpeta)> preparar;
    std::optional<TDialectoSQL> tipo;  // nothing: BD is null
    QString fichero;                   // CZULSQL::Fichero (desktop file)
    QString usuario, password;         // CZULSQL::Usuario, Password
    QString abierto;                   // the file the connection opened, relative to the folder; empty: closed
    QStringList mensaje;               // pieces of the one message shown; empty: none
};

// Checks one case in order: the BD settings, the open connection and its file, the folders the
// module must leave alone, then the single message.
void probarAjustes(const CasoAjustes& c) {
    SCOPED_TRACE(c.nombre);
    // If a real /MVLT.mdb exists at the root, the root case could open it and the expected
    // missing-file message could not appear, so that case is skipped.
    if (c.fichero == QStringLiteral("\\MVLT.mdb") && QFile::exists(QStringLiteral("/MVLT.mdb"))) return;
    QTemporaryDir puesto;
    // Two real databases: Datos is the default folder and Otra is the one named by a JETDIR case.
    crearFichero(puesto.filePath(QStringLiteral("Datos/MVLT.mdb")));
    crearFichero(puesto.filePath(QStringLiteral("Otra/MVLT.mdb")));
    // Vacia holds no file and Cero a zero-byte MVLT.mdb; the checks at the end prove the module
    // creates nothing in the first and changes nothing in the second.
    ASSERT_TRUE(QDir(puesto.path()).mkpath(QStringLiteral("Vacia")));
    ASSERT_TRUE(QDir(puesto.path()).mkpath(QStringLiteral("Cero")));
    soporte::escribirFichero(puesto.filePath(QStringLiteral("Cero/MVLT.mdb")), {});
    // The settings file sits inside the temporary folder and its path goes to the module's
    // constructor.
    const QString reg = puesto.filePath(QStringLiteral("mvlt.reg"));
    // A null preparar leaves no settings file at all, which must lead to the defaults.
    if (c.preparar) {
        RegistryKey k(reg, kClaveAjustes, true);
        c.preparar(k, puesto.path());
    }
    // Snapshot taken before the module exists, to compare with Cero's contents after it has run.
    const std::string antes = soporte::contenidoCarpeta(puesto.filePath(QStringLiteral("Cero")));
    // Declared after puesto and before the module, so the module is destroyed first and the old
    // folder is restored before the temporary folder is removed.
    EnCarpeta enPuesto(puesto.path());
    // Collects what the module shows instead of showing it; read back through shown() and texts().
    ScriptedUi ui;
    // Constructing the module reads the settings file and tries to connect; everything checked
    // below comes from this one step.
    TModDatos modulo(nullptr, CZULSQL::Programa::Venta, reg);

    EXPECT_EQ(ModDatos, &modulo);
    // A rejected setting leaves no BD object at all.
    if (!c.tipo) {
        EXPECT_EQ(BD, nullptr);
    } else {
        ASSERT_NE(BD, nullptr);
        EXPECT_EQ(BD->Tipo, *c.tipo);
        EXPECT_EQ(BD->Fichero, c.fichero);
        EXPECT_EQ(BD->Usuario, c.usuario);
        EXPECT_EQ(BD->Password, c.password);
        // The Access file is DirJet plus "\MVLT.mdb": with JETDIR ".\Otra", DirJet is ".\Otra" and
        // the file ".\Otra\MVLT.mdb".
        if (c.tipo == dlAccess) {
            EXPECT_EQ(modulo.DirJet + QStringLiteral("\\MVLT.mdb"), c.fichero);
        } else if (c.tipo == dlSQLServer) {
            EXPECT_EQ(BD->Servidor, QStringLiteral("servidor"));
        } else {
            EXPECT_EQ(BD->BaseDatos, QStringLiteral("miranvelta"));
        }
    }
    // The decimal separator is set in every case, even when the settings were rejected.
    EXPECT_EQ(modulo.SeparadorDecimal.isEmpty(), false);

    // A non-empty abierto means the connection must be open; an empty one means it must be closed.
    EXPECT_EQ(modulo.Conectado(), !c.abierto.isEmpty());
    EXPECT_EQ(modulo.ADOConexion.isOpen(), modulo.Conectado());
    if (!c.abierto.isEmpty()) {
        // Canonical paths are compared, so a relative path with backslashes and the absolute path
        // of the same file are equal.
        EXPECT_EQ(QFileInfo(modulo.ADOConexion.params().file).canonicalFilePath(),
                  QFileInfo(puesto.filePath(c.abierto)).canonicalFilePath());
    }
    EXPECT_FALSE(QFile::exists(puesto.filePath(QStringLiteral("Vacia/MVLT.mdb"))));
    EXPECT_EQ(soporte::contenidoCarpeta(puesto.filePath(QStringLiteral("Cero"))), antes);

    // One message at most, which says what happened; the engine's own words only in its details.
    const std::vector<plataforma::ui::Shown>& mostrados = ui.shown();
    // On failure, every shown text is joined with " | " so the unexpected messages can be read.
    ASSERT_EQ(mostrados.size(), c.mensaje.isEmpty() ? 0u : 1u) << ui.texts().join(QStringLiteral(" | ")).toStdString();
    if (c.mensaje.isEmpty()) return;
    const QString texto = mostrados.front().text;
    for (const QString& pieza : c.mensaje) EXPECT_TRUE(texto.contains(pieza)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("database")) || texto.contains(QStringLiteral("connect")))
        << texto.toStdString();
    // For the missing-file case the main text must match exactly and the file's name must appear
    // in the details.
    if (c.mensaje.front() == kSinBase) {
        EXPECT_EQ(texto, kSinBase);
        EXPECT_TRUE(mostrados.front().details.contains(QStringLiteral("MVLT.mdb")))
            << mostrados.front().details.toStdString();
    }
}

TEST(ModDatos, AjustesDeLaConexion) {
    // 200 bytes is the longest MYPASS accepted: these exact bytes pass, and one byte more is
    // rejected.
    const QByteArray doscientos(200, 'x');
    // Builds a preparar that writes one DWORD value under the given name.
    const auto dword = [](const char* nombre, quint32 v) {
        return [=](RegistryKey& k, const QString&) { k.writeDword(QString::fromLatin1(nombre), v); };
    };
    // Builds a preparar for Access, BDTYPE 0, with JETDIR naming the given folder.
    const auto jetdir = [](const char* carpeta) {
        return [=](RegistryKey& k, const QString&) {
            k.writeDword(QStringLiteral("BDTYPE"), 0);
            k.writeString(QStringLiteral("JETDIR"), QString::fromLatin1(carpeta));
        };
    };
    // Every message about a rejected value contains this text.
    const QString corrija = QStringLiteral("hasta que se corrija la configuración");
    const CasoAjustes casos[] = {
        {"BDTYPE como texto",
         [](RegistryKey& k, const QString&) { k.writeString(QStringLiteral("BDTYPE"), QStringLiteral("2")); },
         std::nullopt, {}, {}, {}, {}, {QStringLiteral("BDTYPE"), corrija}},
        {"SSUSER como texto",
         [](RegistryKey& k, const QString&) {
             // A DWORD BDTYPE with SSUSER stored as a string: the wrong type rejects the whole
             // configuration.
             k.writeDword(QStringLiteral("BDTYPE"), 1);
             k.writeString(QStringLiteral("SSUSER"), QStringLiteral("sa"));
         },
         std::nullopt, {}, {}, {}, {}, {QStringLiteral("SSUSER"), corrija}},
        {"MYPASS de 201 bytes",
         [&](RegistryKey& k, const QString&) {
             k.writeDword(QStringLiteral("BDTYPE"), 2);
             // Appending 'y' makes 201 bytes, one more than accepted.
             k.writeBinary(QStringLiteral("MYPASS"), doscientos + 'y');
         },
         std::nullopt, {}, {}, {}, {}, {QStringLiteral("MYPASS"), corrija}},
        {"JETDIR a otra carpeta", jetdir(".\\Otra"), dlAccess, QStringLiteral(".\\Otra\\MVLT.mdb"), {},
         kJetPassPorDefecto, QStringLiteral("Otra/MVLT.mdb"), {}},
        {"sin JETDIR: la raíz", dword("BDTYPE", 0), dlAccess, QStringLiteral("\\MVLT.mdb"), {}, kJetPassPorDefecto, {},
         {kSinBase}},
        {"JETDIR sin base de datos", jetdir("Vacia"), dlAccess, QStringLiteral("Vacia\\MVLT.mdb"), {},
         kJetPassPorDefecto, {}, {kSinBase}},
        {"JETDIR con un fichero vacío", jetdir("Cero"), dlAccess, QStringLiteral("Cero\\MVLT.mdb"), {},
         kJetPassPorDefecto, {}, {QStringLiteral("está vacío"), QStringLiteral("No se ha modificado")}},
        {"SQL Server sin SSUSER",
         [](RegistryKey& k, const QString&) {
             k.writeDword(QStringLiteral("BDTYPE"), 1);
             k.writeString(QStringLiteral("SSHOST"), QStringLiteral("servidor"));
             // QByteArrayLiteral keeps the bytes after the zero, but the expected password is
             // "clave": the value is read only up to its first zero byte.
             k.writeBinary(QStringLiteral("SSPASS"), QByteArrayLiteral("clave\0resto"));
         },
         dlSQLServer, {}, {}, QStringLiteral("clave"), {},
         {QStringLiteral("El motor SQL Server no está disponible en esta versión del programa.")}},
        {"MYPASS de 200 bytes, sin servidor",
         [&](RegistryKey& k, const QString& carpeta) {
             k.writeDword(QStringLiteral("BDTYPE"), 2);
             // A socket path in the temporary folder that nothing listens on, so the attempt fails
             // and the message names that path as not responding.
             k.writeString(QStringLiteral("MYHOST"), carpeta + QStringLiteral("/no-hay-servidor.sock"));
             k.writeBinary(QStringLiteral("MYUSER"), QByteArrayLiteral("caja"));
             // At the 200-byte limit the password is accepted and expected as those bytes read as
             // Latin-1.
             k.writeBinary(QStringLiteral("MYPASS"), doscientos);
         },
         dlMySQL, {}, QStringLiteral("caja"), QString::fromLatin1(doscientos), {},
         {QStringLiteral("No se puede conectar con el servidor de base de datos"),
          QStringLiteral("no-hay-servidor.sock: no responde")}},
        {"BDTYPE desconocido", dword("BDTYPE", 7), std::nullopt, {}, {}, {}, {},
         {QStringLiteral("El valor BDTYPE de la configuración es 7")}},
    };

    // Each case builds and destroys its own module in turn, so ModDatos must be null after the
    // loop.
    for (const CasoAjustes& c : casos) probarAjustes(c);
    EXPECT_EQ(ModDatos, nullptr);
}

// Settings that are not there: the desktop file in ".\Datos", without a word.
TEST(ModDatos, SinAjustesUsaLosValoresPorDefectoSinAvisar) {
    // The default desktop file, used when no BDTYPE is found.
    const QString porDefecto = QStringLiteral(".\\Datos\\MVLT.mdb");
    // A missing settings file and a key without BDTYPE must both open Datos/MVLT.mdb without
    // showing anything.
    const CasoAjustes casos[] = {
        {"sin fichero de configuración", nullptr, dlAccess, porDefecto, {}, kJetPassPorDefecto,
         QStringLiteral("Datos/MVLT.mdb"), {}},
        {"la clave sin BDTYPE",
         [](RegistryKey& k, const QString&) { k.writeString(QStringLiteral("Caja"), QStringLiteral("1")); }, dlAccess,
         porDefecto, {}, kJetPassPorDefecto, QStringLiteral("Datos/MVLT.mdb"), {}},
    };
    for (const CasoAjustes& c : casos) probarAjustes(c);
}

// ---- Decimal texts ------------------------------------------------------------------------

TEST(ModDatos, TextosDecimales) {
    // Neither conversion knows thousands: every comma becomes a point or every point a comma, so
    // "1.234,5" becomes "1.234.5" and "1,234,5", and an empty text stays empty.
    const struct {
        QString texto, conPunto, conComa;
    } cambios[] = {
        {QStringLiteral("12,50"), QStringLiteral("12.50"), QStringLiteral("12,50")},
        {QStringLiteral("12,"), QStringLiteral("12."), QStringLiteral("12,")},
        {QStringLiteral("12."), QStringLiteral("12."), QStringLiteral("12,")},
        {QStringLiteral("1.234,5"), QStringLiteral("1.234.5"), QStringLiteral("1,234,5")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cambios) {
        EXPECT_EQ(TModDatos::ComaAPunto(c.texto), c.conPunto) << c.texto.toStdString();
        EXPECT_EQ(TModDatos::PuntoAComa(c.texto), c.conComa) << c.texto.toStdString();
    }

    // FloatASQL writes plain decimals without an exponent, so 1e20 is written with every digit and
    // 0.1 + 0.2 as "0.3"; NaN and infinity both give "0".
    const struct {
        double valor;
        const char* sql;
    } numeros[] = {
        {2.5, "2.5"},
        {1000000, "1000000"},
        {-0.125, "-0.125"},
        {1e20, "100000000000000000000"},
        {0.1 + 0.2, "0.3"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& n : numeros) EXPECT_EQ(TModDatos::FloatASQL(n.valor), QLatin1String(n.sql)) << n.sql;

    // Only a number at the start of the text is read, with a comma or a point as its decimal mark:
    // "7 € y 3 €" gives 7, while "€ 12" and "doce" give 0.
    const struct {
        QString texto;
        double importe;
    } importes[] = {
        {QStringLiteral("12,50 €"), 12.5},
        {QStringLiteral("12.5"), 12.5},
        {QStringLiteral("7 € y 3 €"), 7},
        {QStringLiteral("-3,25€"), -3.25},
        {QStringLiteral("1.234,50 €"), 0},  // thousands are not read
        {QStringLiteral("doce"), 0},
        {QStringLiteral("€ 12"), 0},
        {QString(), 0},
    };
    for (const auto& i : importes) EXPECT_EQ(TModDatos::ImporteDeTexto(i.texto), i.importe) << i.texto.toStdString();
}

// ---- Lookups on both engines -------------------------------------------------------------

class ModDatosMotores : public soporte::PruebaModulo {
protected:
    // The base SetUp opens the module on the engine under test; a skipped or failed open leaves
    // nothing to fill.
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Building the module must show nothing, so later checks of ui.texts() see only the test's
        // own messages.
        ASSERT_TRUE(ui.texts().isEmpty());

        Connection& c = modulo->ADOConexion;
        const auto caja = [&](int id, const QVariant& ruta, const QString& ticket, const QString& facturas) {
            c.execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, RUTA_IMG, NOMBRE_IMPRESORA, "
                                     "NOMBRE_IMPRESORAF) VALUES (:id, 'Caja', :ruta, :ticket, :facturas)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("ruta"), ruta},
                       {QStringLiteral("ticket"), ticket},
                       {QStringLiteral("facturas"), facturas}});
        };
        // Desk 1 has an image path without a trailing backslash and desk 2 one with it; desk 3 has
        // an empty path and a device that does not exist; desk 4 has a NULL path and no printers.
        caja(1, QStringLiteral("C:\\Img"), QStringLiteral("tickets barra"), QStringLiteral("FACTURAS"));
        caja(2, QStringLiteral("C:\\Img\\"), dispositivo(QStringLiteral("ticket2")), QStringLiteral("Otra"));
        caja(3, QString(), dispositivo(QStringLiteral("no-existe")), QString());
        caja(4, QVariant(), QString(), QString());

        // CAJONPROPIO is bound as the engine's own true value, or 0 when false.
        const auto usuario = [&](int id, bool propio, const QString& cajon) {
            c.execute(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, CAJONPROPIO, CAJON) VALUES "
                                     "(:id, 'u', :propio, :cajon)"),
                      {{QStringLiteral("id"), id},
                       {QStringLiteral("propio"), propio ? c.trueValue() : 0},
                       {QStringLiteral("cajon"), cajon}});
        };
        // User 1 has cajon1 as an own drawer; user 2 names the same device but not as an own
        // drawer; user 3 has an own drawer with an empty path.
        usuario(1, true, dispositivo(QStringLiteral("cajon1")));
        usuario(2, false, dispositivo(QStringLiteral("cajon1")));
        usuario(3, true, QString());
        // In C++ this literal is the network path \\cocina\lp0, which RutaRemota must return
        // unchanged.
        c.execute(QStringLiteral("INSERT INTO PV_REMOTAS (ID_REMOTA, NOMBRE, PATH) VALUES (5, 'Cocina', :p)"),
                  {{QStringLiteral("p"), QStringLiteral("\\\\cocina\\lp0")}});

        // Empty files stand for the devices ticket2 and cajon1; no-existe is never created.
        for (const char* nombre : {"ticket2", "cajon1"}) {
            QFile f(dir.filePath(QString::fromLatin1(nombre)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    // A device path as the configuration stores it, with backslashes; relative to
    // the test's folder, as CAJON holds only 20 characters.
    static QString dispositivo(const QString& nombre) { return QStringLiteral(".\\") + nombre; }
    // A missing file gives a marker that can never equal the pulse, so a check of the pulse fails
    // instead of passing by accident.
    QByteArray contenido(const char* nombre) const {
        QFile f(dir.filePath(QString::fromLatin1(nombre)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
    }
};

// Both desk 1 and desk 2 give "C:\Img\" with one trailing backslash; an empty, NULL or unknown
// path, and any identifier that is not a desk's number, give ".\Imagenes\".
TEST_P(ModDatosMotores, RutaImagenes) {
    const struct {
        const char* caja;
        QString ruta;
    } casos[] = {
        {"1", QStringLiteral("C:\\Img\\")},
        {"2", QStringLiteral("C:\\Img\\")},
        {"3", QStringLiteral(".\\Imagenes\\")},
        {"4", QStringLiteral(".\\Imagenes\\")},
        {"99", QStringLiteral(".\\Imagenes\\")},
        {"0 OR ID_CAJA = 1", QStringLiteral(".\\Imagenes\\")},
        {"", QStringLiteral(".\\Imagenes\\")},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(modulo->RutaImagenes(QString::fromLatin1(c.caja)), c.ruta) << c.caja;
        // The module's shared query is closed after every lookup.
        EXPECT_FALSE(modulo->qryConsulta.active());
    }
}

TEST_P(ModDatosMotores, ImpresorasYDispositivos) {
    EXPECT_EQ(modulo->ImpresoraCaja(QStringLiteral("1")), QStringLiteral("tickets barra"));
    EXPECT_EQ(modulo->ImpresoraFacturas(QStringLiteral("1")), QStringLiteral("FACTURAS"));
    EXPECT_EQ(modulo->ImpresoraCaja(QStringLiteral("4")), QString());
    EXPECT_EQ(modulo->ImpresoraCaja(QStringLiteral("99")), QString());
    EXPECT_EQ(modulo->RutaRemota(QStringLiteral("5")), QStringLiteral("\\\\cocina\\lp0"));
    EXPECT_EQ(modulo->RutaRemota(QStringLiteral("6")), QString());

    // Identifiers that are not numbers find nothing, whatever they say.
    for (const char* id : {"0 OR 1=1", "1; DELETE FROM PV_CAJAS", "uno", "1.5"}) {
        EXPECT_EQ(modulo->ImpresoraCaja(QString::fromLatin1(id)), QString()) << id;
        EXPECT_EQ(modulo->ImpresoraFacturas(QString::fromLatin1(id)), QString()) << id;
        EXPECT_EQ(modulo->RutaRemota(QString::fromLatin1(id)), QString()) << id;
    }
    // The identifiers that carried statements deleted nothing: the four desks from SetUp are all
    // still there.
    EXPECT_EQ(modulo->ADOConexion.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_CAJAS")).toInt(), 4);

    EXPECT_EQ(modulo->CajonUsuario(1), dispositivo(QStringLiteral("cajon1")));
    EXPECT_EQ(modulo->CajonUsuario(2), QString());  // a drawer that is not the user's own
    EXPECT_EQ(modulo->CajonUsuario(3), QString());
    EXPECT_EQ(modulo->CajonUsuario(99), QString());
}

// The index is the position in the installed list, found regardless of case: "tickets barra"
// matches "Tickets Barra" at 1 and "FACTURAS" matches "Facturas" at 2.
TEST_P(ModDatosMotores, IndiceDeImpresora) {
    {
        plataforma::dispositivos::FakePrinters impresoras(
            {QStringLiteral("PDF"), QStringLiteral("Tickets Barra"), QStringLiteral("Facturas")});
        EXPECT_EQ(modulo->IndiceImpresora(QStringLiteral("1")), 1);
        EXPECT_EQ(modulo->IndiceImpresoraFacturas(QStringLiteral("1")), 2);
        EXPECT_EQ(modulo->IndiceImpresoraFacturas(QStringLiteral("2")), -1);  // "Otra" is not installed
        EXPECT_EQ(modulo->IndiceImpresora(QStringLiteral("99")), -1);
    }
    // Once the three-printer list has gone out of scope, no printer is installed, so desk 1 gives
    // -1.
    plataforma::dispositivos::FakePrinters ninguna{QStringList()};
    EXPECT_EQ(modulo->IndiceImpresora(QStringLiteral("1")), -1);
}

// The first argument is the cash desk and the second the user; each call returns 1 when the pulse
// reached a device and 0 otherwise.
TEST_P(ModDatosMotores, AbrirCajon) {
    // Device paths such as ".\cajon1" are relative, so the test folder becomes the current folder.
    EnCarpeta enDir(dir.path());
    // The length is given explicitly because a QByteArray built from a bare const char* would stop
    // at the embedded zero byte.
    const QByteArray pulso("\x1B\x70\x00\x32\x32", 5);
    // The user's own drawer, written twice: the device is rewritten, not appended to.
    EXPECT_EQ(modulo->AbrirCajon(2, 1), 1);
    EXPECT_EQ(modulo->AbrirCajon(2, 1), 1);
    EXPECT_EQ(contenido("cajon1"), pulso);
    // No drawer of the user's own: the cash desk's ticket printer.
    EXPECT_EQ(modulo->AbrirCajon(2, 3), 1);
    EXPECT_EQ(contenido("ticket2"), pulso);
    // A device that is not there is not created.
    EXPECT_EQ(modulo->AbrirCajon(3, 2), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no-existe"))));
    // A desk printer that is an installed printer gets the pulse as one raw job; a
    // refused job is 0.
    {
        // Desk 1's stored printer "tickets barra" matches this installed printer regardless of
        // case, so the pulse goes out as a raw job.
        plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Tickets Barra")});
        plataforma::dispositivos::FakeRawJobs trabajos;
        EXPECT_EQ(modulo->AbrirCajon(1, 3), 1);
        ASSERT_EQ(trabajos.jobs().size(), 1u);
        EXPECT_EQ(trabajos.jobs()[0].printer, QStringLiteral("Tickets Barra"));
        EXPECT_EQ(trabajos.jobs()[0].data, pulso);
        // Later jobs are refused, so the call returns 0 and the list still holds only the first
        // job.
        trabajos.refuseWith(QStringLiteral("apagada"));
        EXPECT_EQ(modulo->AbrirCajon(1, 3), 0);
        EXPECT_EQ(trabajos.jobs().size(), 1u);
    }
    // No device at all, and no database: 0, nothing shown.
    EXPECT_EQ(modulo->AbrirCajon(4, 99), 0);
    // With the connection closed the user's drawer cannot be looked up, so the call returns 0 and
    // shows no message.
    modulo->ADOConexion.close();
    EXPECT_EQ(modulo->AbrirCajon(2, 1), 0);
    EXPECT_TRUE(ui.texts().isEmpty());
}

// The seeded row is later read back as desk 1's batch 7. Checking desk 2 twice adds a single row
// with Id_Lote 1 and Activo 0, and checking desk 1 leaves its row as it was.
TEST_P(ModDatosMotores, ComprobarLote) {
    Connection& c = modulo->ADOConexion;
    c.execute(QStringLiteral("INSERT INTO PV_LOTE VALUES (1, 1, 7, ") + BD->BooleanoSQL(true) + QStringLiteral(")"));
    modulo->ComprobarLote(QStringLiteral("1"), QStringLiteral("2"));
    modulo->ComprobarLote(QStringLiteral("1"), QStringLiteral("2"));
    modulo->ComprobarLote(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_LOTE")).toInt(), 2);
    auto fila =
        c.select(QStringLiteral("SELECT Id_Lote, Activo FROM PV_LOTE WHERE Id_Establecimiento = 1 AND Id_Caja = 2"));
    ASSERT_EQ(fila->rowCount(), 1);
    EXPECT_EQ(fila->value(0, 0).toInt(), 1);
    EXPECT_EQ(fila->value(0, 1).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Id_Lote FROM PV_LOTE WHERE Id_Caja = 1")).toInt(), 7);

    // Identifiers that are not numbers throw DatabaseError and add no row.
    EXPECT_THROW(modulo->ComprobarLote(QStringLiteral("1"), QStringLiteral("3 OR 1=1")), DatabaseError);
    EXPECT_THROW(modulo->ComprobarLote(QStringLiteral("x"), QStringLiteral("3")), DatabaseError);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_LOTE")).toInt(), 2);
}

// Runs each test of this fixture once on each database engine.
MVLT_EN_AMBOS_MOTORES(ModDatosMotores);

}  // namespace
