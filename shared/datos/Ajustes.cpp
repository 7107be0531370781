/*
 * Reads and writes the workstation's connection and desk settings in the settings key of a
 * registry-style file, and turns the connection settings into a CZULSQL dialect.
 * leerAjustesConexion falls back to ajustesPorDefecto when the key or BDTYPE is missing, and
 * crearDialecto picks a constructor from the BDTYPE of its result. escribirAjustesPorDefecto seeds
 * a new workstation with values these readers then find. The other readers open the key again on
 * each call and use fixed defaults for absent values; LeerIdAjustes instead throws.
 */
#include "shared/datos/Ajustes.h"

#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Rutas.h"

using plataforma::registro::RegistryError;
using plataforma::registro::RegistryKey;

namespace {

// Upper bound in bytes on the binary user and password values that leerBinario reads.
constexpr int kMaxBinario = 200;

// Only the absence of the value becomes an empty text; any other failure comes from readString
// itself.
QString leerTexto(const RegistryKey& clave, const QString& nombre) {
    if (!clave.valueExists(nombre)) return QString();
    return clave.readString(nombre);
}

// The server user names and passwords are stored as binary values, read as text of at most
// kMaxBinario bytes; an absent one gives an empty text.
QString leerBinario(const RegistryKey& clave, const QString& nombre) {
    if (!clave.valueExists(nombre)) return QString();
    return clave.readBinaryText(nombre, kMaxBinario);
}

}  // namespace

// BDTYPE 0 selects the desktop file, so crearDialecto uses only DirJet and JetPass here; the
// server hosts and users are filled in as well, while both passwords stay empty.
AjustesConexion ajustesPorDefecto() {
    AjustesConexion a;
    a.BDTYPE = 0;
    a.DirJet = QStringLiteral(".\\Datos");
    a.JetPass = kJetPassPorDefecto;
    a.SSHOST = a.MYHOST = QStringLiteral("LocalHost");
    a.SSUSER = a.MYUSER = QStringLiteral("root");
    return a;
}

AjustesConexion leerAjustesConexion(const QString& fichero) {
    const auto clave = RegistryKey::openToRead(fichero, kClaveAjustes);
    // A workstation not yet configured.
    if (!clave || !clave->valueExists(QStringLiteral("BDTYPE"))) return ajustesPorDefecto();
    // Only the values of the chosen engine are read, so the other engines' fields stay empty,
    // unlike in ajustesPorDefecto.
    AjustesConexion a;
    a.BDTYPE = clave->readDword(QStringLiteral("BDTYPE"));
    switch (a.BDTYPE) {
    case 0:
        a.DirJet = leerTexto(*clave, QStringLiteral("JETDIR"));
        // An empty JETPASS is kept as empty; only an absent one takes the default.
        a.JetPass = clave->valueExists(QStringLiteral("JETPASS")) ? clave->readString(QStringLiteral("JETPASS"))
                                                                  : kJetPassPorDefecto;
        break;
    case 1:
        a.SSHOST = leerTexto(*clave, QStringLiteral("SSHOST"));
        a.SSUSER = leerBinario(*clave, QStringLiteral("SSUSER"));
        a.SSPASS = leerBinario(*clave, QStringLiteral("SSPASS"));
        break;
    case 2:
        a.MYHOST = leerTexto(*clave, QStringLiteral("MYHOST"));
        a.MYUSER = leerBinario(*clave, QStringLiteral("MYUSER"));
        a.MYPASS = leerBinario(*clave, QStringLiteral("MYPASS"));
        break;
    // A BDTYPE outside 0..2 leaves every text empty, and crearDialecto then returns null.
    default: break;
    }
    return a;
}

// Checks only that the key opens, so a key without BDTYPE counts as settings here although
// leerAjustesConexion treats it as unconfigured.
bool hayAjustes(const QString& fichero) { return RegistryKey::openToRead(fichero, kClaveAjustes).has_value(); }

std::unique_ptr<CZULSQL> crearDialecto(const AjustesConexion& a, CZULSQL::Programa programa) {
    switch (a.BDTYPE) {
    // For example, DirJet ".\Datos" gives the file ".\Datos\MVLT.mdb"; programa only matters to
    // the server constructor.
    case 0: return std::make_unique<CZULSQL>(a.DirJet + QStringLiteral("\\MVLT.mdb"), a.JetPass);
    case 1:
        return std::make_unique<CZULSQL>(1, QStringLiteral("MiranVelta"), a.SSHOST, a.SSUSER, a.SSPASS, programa);
    case 2:
        return std::make_unique<CZULSQL>(2, QStringLiteral("miranvelta"), a.MYHOST, a.MYUSER, a.MYPASS, programa);
    default: return nullptr;
    }
}

// Among the server values only the MySQL ones are written, with user and password as binary so
// that leerBinario reads them back.
void escribirAjustesPorDefecto(const QString& fichero) {
    RegistryKey clave(fichero, kClaveAjustes, /*create=*/true);
    clave.writeDword(QStringLiteral("BDTYPE"), 0);
    clave.writeString(QStringLiteral("JETDIR"), QStringLiteral("./Datos"));
    clave.writeString(QStringLiteral("JETPASS"), kJetPassPorDefecto);
    clave.writeString(QStringLiteral("MYHOST"), QStringLiteral("LocalHost"));
    clave.writeBinary(QStringLiteral("MYUSER"), QByteArrayLiteral("root"));
    clave.writeBinary(QStringLiteral("MYPASS"), QByteArray());
    clave.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
    clave.writeString(QStringLiteral("Caja"), QStringLiteral("1"));
    clave.writeString(QStringLiteral("EXCELDIR"), QStringLiteral("./Exportaciones/"));
}

int LeerIdAjustes(const QString& nombre, const QString& fichero) {
    const auto clave = RegistryKey::openToRead(fichero, kClaveAjustes);
    // A missing file, key or value all lead to the same message; nombre is lowercased in it, so
    // "Caja" is asked for as a "caja" number.
    if (!clave || !clave->valueExists(nombre))
        throw RegistryError(QStringLiteral("El valor %1 no está en el fichero de configuración %2; añádalo con el "
                                           "número de %3 de este puesto.")
                                .arg(nombre, fichero, nombre.toLower())
                                .toStdString());
    const QString texto = clave->readString(nombre);
    bool ok = false;
    // Surrounding blanks are ignored, so " 12 " gives 12, while "12a" or an empty text fails and
    // throws.
    const int id = texto.trimmed().toInt(&ok);
    if (!ok)
        throw RegistryError(QStringLiteral("El valor %1 de la configuración (\"%2\") no es un número de %3 válido.")
                                .arg(nombre, texto, nombre.toLower())
                                .toStdString());
    return id;
}

QString RutaPuertoSerie(int puerto, const QString& fichero) {
    const auto clave = RegistryKey::openToRead(fichero, kClaveAjustes);
    const QString ruta = clave ? leerTexto(*clave, QStringLiteral("PUERTO%1").arg(puerto)) : QString();
    // When no device is configured, port n maps to /dev/ttyUSB<n-1>: COM 1 becomes /dev/ttyUSB0
    // and COM 3 becomes /dev/ttyUSB2.
    if (ruta.isEmpty()) return QStringLiteral("/dev/ttyUSB%1").arg(puerto - 1);
    return plataforma::texto::localPath(ruta);
}

QString CarpetaExportaciones(const QString& fichero) {
    const auto clave = RegistryKey::openToRead(fichero, kClaveAjustes);
    const QString carpeta = clave ? leerTexto(*clave, QStringLiteral("EXCELDIR")) : QString();
    // A value of only blanks counts as absent, but a non-blank value is passed on untrimmed.
    return plataforma::texto::localPath(carpeta.trimmed().isEmpty() ? QStringLiteral("./Exportaciones/") : carpeta);
}
