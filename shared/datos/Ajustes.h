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

// The settings used when the file cannot be read: the desktop file in ".\Datos".
AjustesConexion ajustesPorDefecto();

// Reads BDTYPE and the values of its engine. Absent texts read as empty (JETPASS
// as its default); binary values are read up to their first zero byte and may hold
// at most 200 bytes. Throws plataforma::registro::RegistryError, whose text names
// the value that could not be read, when the key, BDTYPE or a value is wrong.
AjustesConexion leerAjustesConexion(const QString& fichero);

// The dialect object of the settings; null for an engine type outside 0..2.
std::unique_ptr<CZULSQL> crearDialecto(const AjustesConexion& ajustes, CZULSQL::Programa programa);

// Writes a settings file for a new workstation: the desktop database in ./Datos,
// establishment 1, cash desk 1. The file is created with mode 0600.
void escribirAjustesPorDefecto(const QString& fichero);

// The identifier of the workstation's establishment or cash desk, the text value
// nombre ("Establecimiento", "Caja") of the settings key, which is created when
// missing. Throws plataforma::registro::RegistryError when the value cannot be
// read or is not a whole number, so that it never reaches a statement as text.
int LeerIdAjustes(const QString& nombre, const QString& fichero = plataforma::registro::defaultPath());
