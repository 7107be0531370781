#pragma once

#include "plataforma/registro/Registro.h"
#include "shared/datos/Czulsql.h"

#include <QString>
#include <memory>

// The connection settings of the workstation, in the settings file's key
// Software\ZUL\MIRANVELTA under the local machine.
struct AjustesConexion {
    quint32 BDTYPE = 0;
    QString DirJet;
    QString JetPass;  // password of the desktop database file
    QString SSHOST, SSUSER, SSPASS;
    QString MYHOST, MYUSER, MYPASS;
};

inline const QString kClaveAjustes = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA");
inline const QString kJetPassPorDefecto = QStringLiteral("puntoventa");

// The settings used when the file says nothing of the connection: the desktop file in ".\Datos".
AjustesConexion ajustesPorDefecto();

// Reads BDTYPE and the values of its engine, and writes nothing. A missing file
// or key, or a key without BDTYPE, gives ajustesPorDefecto(). Other absent values
// read as empty texts (JETPASS as its default); binary values are read up to their
// first zero byte and may hold at most 200 bytes. Throws
// plataforma::registro::RegistryError, whose text names the value and the file
// and asks to correct it, when a value is of another type or too long, or when
// the file cannot be read or is not a settings file.
AjustesConexion leerAjustesConexion(const QString& fichero);

// Whether the file has the settings key (a missing file has none).
bool hayAjustes(const QString& fichero);

// The dialect object of the settings; null for an engine type outside 0..2.
std::unique_ptr<CZULSQL> crearDialecto(const AjustesConexion& ajustes, CZULSQL::Programa programa);

// Writes the settings of a new workstation into the file (created with mode
// 0600 when missing): the desktop database in ./Datos, establishment 1, cash
// desk 1. Every other line of an existing file stays as it was.
void escribirAjustesPorDefecto(const QString& fichero);

// The identifier of the workstation's establishment or cash desk, the text value
// nombre ("Establecimiento", "Caja") of the settings key; writes nothing. Throws
// plataforma::registro::RegistryError when the file, the key or the value is
// missing, when the value is not a text or not a whole number, so that it never
// reaches a statement as text, and when the file cannot be read.
int LeerIdAjustes(const QString& nombre, const QString& fichero = plataforma::registro::defaultPath());

// The device of serial port n (the n of a desk's "COM n"): the text value PUERTOn
// of the settings key as a local path, /dev/ttyUSB<n-1> when it is absent or
// empty; writes nothing. Throws plataforma::registro::RegistryError when the value
// is not a text or the file cannot be read.
QString RutaPuertoSerie(int puerto, const QString& fichero);

// The folder of the exported files: the text value EXCELDIR of the settings key as
// a local path, "./Exportaciones/" when it is absent or empty; writes nothing.
// Throws plataforma::registro::RegistryError when the value is not a text or the
// file cannot be read.
QString CarpetaExportaciones(const QString& fichero);
