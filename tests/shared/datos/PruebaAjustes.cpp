/*
 * Tests, with GoogleTest, how the settings reader turns a registry-export style file into
 * connection settings, per-post ids and an export folder, and how defaults are added to such a
 * file. Each table-driven test builds the file in a fresh QTemporaryDir, writing values with
 * RegistryKey under kClaveAjustes. It then calls the function under test and checks either the
 * returned values or the exact RegistryError text, with %1 replaced by the file path. Most reading
 * cases also snapshot the file bytes first, to show that reading leaves them unchanged and never
 * creates a missing file.
 */
#include "shared/datos/Ajustes.h"

#include "plataforma/registro/Registro.h"
#include "soporte/Ficheros.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace {

using soporte::contenidoFichero;
using soporte::escribirFichero;
using plataforma::registro::RegistryError;
using plataforma::registro::RegistryKey;

// The text of the RegistryError that f throws; empty (and a failure) when it throws none.
QString errorDe(const std::function<void()>& f) {
    try {
        f();
        // Reached only when f returned normally. The failure is recorded here, and the empty
        // string returned below makes the caller's comparison against the expected error text fail
        // too.
        ADD_FAILURE() << "no falla";
    } catch (const RegistryError& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Each case writes some values into the settings key, then checks either fields of
// leerAjustesConexion's result or the exact error it throws. A value stored with the wrong
// registry type is rejected by name, and MYPASS is accepted up to 200 bytes but not 201.
TEST(Ajustes, LecturaDeLaConexion) {
    // Exactly the MYPASS limit; the 201-byte case appends one byte to this same array, which is
    // why those two lambdas capture by reference.
    const QByteArray doscientos(200, 'x');
    const struct {
        const char* nombre;
        std::function<void(RegistryKey&)> preparar;
        const char* error;  // the whole text, %1 the file; null when it reads
        // Null in the error cases, where there is no result to inspect.
        std::function<void(const AjustesConexion&)> comprobar;
    } casos[] = {
        {"fichero con JETDIR", [](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 0);
             k.writeString(QStringLiteral("JETDIR"), QStringLiteral("C:\\Datos"));
         }, nullptr, [](const AjustesConexion& a) {
             EXPECT_EQ(a.DirJet, QStringLiteral("C:\\Datos"));
             // JetPass was never written, so this is the default filled in by the reader.
             EXPECT_EQ(a.JetPass, QStringLiteral("puntoventa"));
         }},
        {"fichero sin JETDIR", [](RegistryKey& k) { k.writeDword(QStringLiteral("BDTYPE"), 0); }, nullptr,
         [](const AjustesConexion& a) { EXPECT_EQ(a.DirJet, QString()); }},
        {"SQL Server sin SSUSER", [](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 1);
             k.writeString(QStringLiteral("SSHOST"), QStringLiteral("srv"));
         }, nullptr, [](const AjustesConexion& a) {
             EXPECT_EQ(a.SSHOST, QStringLiteral("srv"));
             EXPECT_EQ(a.SSUSER, QString());
         }},
        {"MYPASS de 200 bytes", [&](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 2);
             k.writeBinary(QStringLiteral("MYPASS"), doscientos);
         }, nullptr, [](const AjustesConexion& a) { EXPECT_EQ(a.MYPASS.size(), 200); }},
        {"sin BDTYPE: un puesto nuevo", [](RegistryKey& k) {
             // Without BDTYPE the key is treated as a new post: the written JETDIR is ignored and
             // DirJet gets the default .\Datos.
             k.writeString(QStringLiteral("JETDIR"), QStringLiteral("/otra"));
             k.writeString(QStringLiteral("Caja"), QStringLiteral("1"));
         }, nullptr, [](const AjustesConexion& a) { EXPECT_EQ(a.DirJet, QStringLiteral(".\\Datos")); }},
        {"SSUSER como texto", [](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 1);
             k.writeString(QStringLiteral("SSUSER"), QStringLiteral("root"));
         }, "El valor SSUSER del fichero de configuración %1 no es un valor binario (hex); corríjalo.", nullptr},
        {"MYPASS de 201 bytes", [&](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 2);
             k.writeBinary(QStringLiteral("MYPASS"), doscientos + "y");
         }, "El valor MYPASS del fichero de configuración %1 ocupa más de 200 bytes; corríjalo.", nullptr},
        {"BDTYPE como texto", [](RegistryKey& k) { k.writeString(QStringLiteral("BDTYPE"), QStringLiteral("0")); },
         "El valor BDTYPE del fichero de configuración %1 no es un número (dword); corríjalo.", nullptr},
        {"MYHOST como binario", [](RegistryKey& k) {
             k.writeDword(QStringLiteral("BDTYPE"), 2);
             k.writeBinary(QStringLiteral("MYHOST"), "srv");
         }, "El valor MYHOST del fichero de configuración %1 no es un texto; corríjalo.", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
        {
            // The key lives in its own block, so it is destroyed before the file bytes are taken
            // and read.
            RegistryKey k(f, kClaveAjustes, true);
            c.preparar(k);
        }
        // Snapshot taken after preparation, so the final check catches any write made by the
        // reader itself.
        const QByteArray antes = contenidoFichero(f);
        if (c.error) {
            // arg(f) puts the temporary file's path where the expected text has %1.
            EXPECT_EQ(errorDe([&] { leerAjustesConexion(f); }), QString::fromUtf8(c.error).arg(f));
        } else {
            c.comprobar(leerAjustesConexion(f));
        }
        EXPECT_EQ(contenidoFichero(f), antes);
    }
}

// What the file is before any settings are in it: the defaults, silently, and nothing written.
TEST(Ajustes, SinConfiguracionValenLosAjustesPorDefecto) {
    // Three ways of having no settings: no file, an empty file, and a valid header with only an
    // unrelated key.
    const struct {
        const char* nombre;
        std::optional<QByteArray> fichero;
    } casos[] = {
        {"sin fichero", std::nullopt},
        {"fichero vacío", QByteArray()},
        {"sin la clave", QByteArray("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Otra]\n\"A\"=\"1\"\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
        if (c.fichero) escribirFichero(f, *c.fichero);
        const AjustesConexion a = leerAjustesConexion(f);
        const AjustesConexion d = ajustesPorDefecto();
        EXPECT_EQ(a.BDTYPE, 0u);
        EXPECT_EQ(a.DirJet, QStringLiteral(".\\Datos"));
        // Compared with ajustesPorDefecto rather than a literal, so the test follows whatever
        // default the code defines.
        EXPECT_EQ(a.JetPass, d.JetPass);
        EXPECT_EQ(a.MYUSER, QStringLiteral("root"));
        // The file exists afterwards only if the case wrote it; reading must not create it.
        EXPECT_EQ(QFile::exists(f), c.fichero.has_value());
        if (c.fichero) {
            EXPECT_EQ(contenidoFichero(f), *c.fichero);
        }
    }
}

// A file whose first line is not the registry editor header is refused, with the expected header
// quoted, and left untouched. A directory named like the file also fails, and only the path is
// checked in that message.
TEST(Ajustes, UnFicheroQueNoEsDeAjustesOQueNoSePuedeLeerFalla) {
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
    escribirFichero(f, "BDTYPE=0\n");
    EXPECT_EQ(errorDe([&] { leerAjustesConexion(f); }),
              QStringLiteral("El fichero de configuración %1 no es un fichero de ajustes: su primera línea debe ser "
                             "\"Windows Registry Editor Version 5.00\"; corríjalo.")
                  .arg(f));
    EXPECT_EQ(contenidoFichero(f), "BDTYPE=0\n");

    const QString carpeta = dir.filePath(QStringLiteral("carpeta.reg"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    EXPECT_TRUE(errorDe([&] { leerAjustesConexion(carpeta); }).contains(carpeta));
}

// crearDialecto picks the dialect from BDTYPE: 0 gives Access, 2 gives MySQL, and an unknown type
// such as 7 gives nullptr instead of throwing.
TEST(Ajustes, DialectoPorTipo) {
    AjustesConexion a = ajustesPorDefecto();
    auto bd = crearDialecto(a, CZULSQL::Programa::Venta);
    ASSERT_TRUE(bd);
    EXPECT_EQ(bd->Tipo, dlAccess);
    // The default DirJet .\Datos joined with \MVLT.mdb.
    EXPECT_EQ(bd->Fichero, QStringLiteral(".\\Datos\\MVLT.mdb"));
    EXPECT_EQ(bd->Password, QStringLiteral("puntoventa"));

    a.BDTYPE = 2;
    bd = crearDialecto(a, CZULSQL::Programa::Venta);
    EXPECT_EQ(bd->Tipo, dlMySQL);
    EXPECT_EQ(bd->BaseDatos, QStringLiteral("miranvelta"));
    // Database name and server come from the defaults, since only BDTYPE was changed.
    EXPECT_EQ(bd->Servidor, QStringLiteral("LocalHost"));

    a.BDTYPE = 7;
    EXPECT_EQ(crearDialecto(a, CZULSQL::Programa::Venta), nullptr);
}

// LeerIdAjustes reads a named text value as an integer id. Surrounding blanks are trimmed (" 12 "
// gives 12). Text that is not a plain number, or is empty, fails with the raw text quoted. A dword
// is refused as not text. A missing value, key or file all give the same "add it" message.
TEST(Ajustes, IdentificadoresDelPuesto) {
    using Preparar = std::function<void(const QString& fichero)>;
    // caja wraps a writer into a Preparar that opens the settings key in the given file; the key
    // is a local, destroyed when the returned lambda finishes.
    const auto caja = [](std::function<void(RegistryKey&)> escribir) -> Preparar {
        return [escribir](const QString& f) {
            RegistryKey k(f, kClaveAjustes, true);
            escribir(k);
        };
    };
    // The only message here that names the file; the invalid-number messages quote the value
    // instead, and arg leaves them unchanged.
    const QString noEsta = QStringLiteral(
        "El valor Caja no está en el fichero de configuración %1; añádalo con el número de caja de este puesto.");
    const struct {
        const char* nombre;
        Preparar preparar;  // null: no file
        int id;             // when it reads
        QString error;      // the whole text, %1 the file; empty when it reads
    } casos[] = {
        {"número", caja([](RegistryKey& k) { k.writeString(QStringLiteral("Caja"), QStringLiteral("3")); }), 3, {}},
        {"con blancos", caja([](RegistryKey& k) { k.writeString(QStringLiteral("Caja"), QStringLiteral(" 12 ")); }),
         12, {}},
        {"SQL", caja([](RegistryKey& k) { k.writeString(QStringLiteral("Caja"), QStringLiteral("1 OR 1=1")); }), 0,
         QStringLiteral("El valor Caja de la configuración (\"1 OR 1=1\") no es un número de caja válido.")},
        {"vacío", caja([](RegistryKey& k) { k.writeString(QStringLiteral("Caja"), QString()); }), 0,
         QStringLiteral("El valor Caja de la configuración (\"\") no es un número de caja válido.")},
        {"de otro tipo", caja([](RegistryKey& k) { k.writeDword(QStringLiteral("Caja"), 3); }), 0,
         QStringLiteral("El valor Caja del fichero de configuración %1 no es un texto; corríjalo.")},
        {"ausente",
         caja([](RegistryKey& k) { k.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1")); }), 0,
         noEsta},
        {"sin la clave",
         [](const QString& f) {
             // Caja is written under another key, so the settings key itself is still absent.
             RegistryKey(f, QStringLiteral("HKEY_CURRENT_USER\\Otra"), true)
                 .writeString(QStringLiteral("Caja"), QStringLiteral("1"));
         },
         0, noEsta},
        {"sin fichero", nullptr, 0, noEsta},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
        if (c.preparar) c.preparar(f);
        const QByteArray antes = contenidoFichero(f);
        if (c.error.isEmpty()) {
            EXPECT_EQ(LeerIdAjustes(QStringLiteral("Caja"), f), c.id);
        } else {
            EXPECT_EQ(errorDe([&] { LeerIdAjustes(QStringLiteral("Caja"), f); }), c.error.arg(f));
        }
        // Nothing is created or changed by reading.
        EXPECT_EQ(QFile::exists(f), static_cast<bool>(c.preparar));
        EXPECT_EQ(contenidoFichero(f), antes);
    }
}

// CarpetaExportaciones reads EXCELDIR as a folder. Backslashes become slashes and the drive letter
// is dropped ("C:\Datos\Excel" gives "/Datos/Excel"). A relative path is kept as written, trailing
// slash included. A blank, missing or unreadable setting falls back to ./Exportaciones/.
TEST(Ajustes, CarpetaDeExportaciones) {
    const auto excel = [](const QString& valor) {
        return [valor](const QString& f) { RegistryKey(f, kClaveAjustes, true).writeString(QStringLiteral("EXCELDIR"), valor); };
    };
    const struct {
        const char* nombre;
        std::function<void(const QString&)> preparar;  // null: no file
        const char* carpeta;
    } casos[] = {
        {"con barras de Windows", excel(QStringLiteral("C:\\Datos\\Excel")), "/Datos/Excel"},
        {"relativa", excel(QStringLiteral("./Cierres/")), "./Cierres/"},
        {"vacía", excel(QStringLiteral("  ")), "./Exportaciones/"},
        {"ausente", [](const QString& f) { RegistryKey(f, kClaveAjustes, true).writeString(QStringLiteral("Caja"), QStringLiteral("1")); },
         "./Exportaciones/"},
        {"sin fichero", nullptr, "./Exportaciones/"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir dir;
        const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
        if (c.preparar) c.preparar(f);
        const QByteArray antes = contenidoFichero(f);
        EXPECT_EQ(CarpetaExportaciones(f), QString::fromUtf8(c.carpeta));
        EXPECT_EQ(QFile::exists(f), static_cast<bool>(c.preparar));
        EXPECT_EQ(contenidoFichero(f), antes);
    }
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
    // Unlike an absent value, an EXCELDIR of the wrong type is an error rather than a reason to
    // use the default.
    RegistryKey(f, kClaveAjustes, true).writeDword(QStringLiteral("EXCELDIR"), 1);
    EXPECT_THROW(CarpetaExportaciones(f), RegistryError);
}

// The defaults go into a file that lacks them, leaving every byte of it as it was.
TEST(Ajustes, LosAjustesPorDefectoSeAnadenAlFichero) {
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("mvlt.reg"));
    // An older REGEDIT4 header, CRLF line ends, a comment holding a non-UTF-8 byte and no final
    // newline: the appended text must not disturb any of these.
    const QByteArray antes = "REGEDIT4\r\n\r\n; puesto de la barra (Jos\xe9)\r\n[HKEY_CURRENT_USER\\Otra]\r\n\"A\"=\"1\"";
    escribirFichero(f, antes);
    escribirAjustesPorDefecto(f);
    const QByteArray despues = contenidoFichero(f);
    // The defaults follow the original bytes after a line break and a blank line, in CRLF, under
    // the section header that leerAjustesConexion then reads back.
    EXPECT_TRUE(despues.startsWith(antes + "\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA]\r\n"))
        << despues.toStdString();
    const AjustesConexion a = leerAjustesConexion(f);
    EXPECT_EQ(a.BDTYPE, 0u);
    // The defaults written to the file use a forward slash, unlike the in-memory default .\Datos.
    EXPECT_EQ(a.DirJet, QStringLiteral("./Datos"));
    // Both post ids are written with 1 as their default.
    EXPECT_EQ(LeerIdAjustes(QStringLiteral("Establecimiento"), f), 1);
    EXPECT_EQ(LeerIdAjustes(QStringLiteral("Caja"), f), 1);
}

}  // namespace
