/*
 * Describes the SQL dialect of one of three engines and renders literals in its syntax. The server
 * constructor maps the numeric engine code and the program to Tipo and composes an OLE DB
 * connection text, and the file constructor does the same for a desktop database file. FechaSQL,
 * BooleanoSQL and FloatSQL turn values into literals according to Tipo. ParametrosMotor converts
 * the stored fields into parameters for the engines actually opened: SQLCipher for the file,
 * MariaDB for the server. BD is a global dialect pointer that starts null.
 */
#include "shared/datos/Czulsql.h"

#include "plataforma/bd/Error.h"
#include "plataforma/texto/Rutas.h"
#include "plataforma/texto/Texto.h"

using plataforma::bd::ConnectionParams;
using plataforma::bd::DatabaseError;
using plataforma::bd::EngineKind;

CZULSQL* BD = nullptr;

CZULSQL::CZULSQL(int tipo, const QString& baseDatos, const QString& servidor, const QString& usuario,
                 const QString& password, Programa programa)
    : Tipo(dlAccess), Usuario(usuario), Password(password), BaseDatos(baseDatos), Servidor(servidor) {
    const bool venta = programa == Programa::Venta;
    // Code 3 means SQL Server only for Venta; for other programs, as for any code outside 1..3,
    // Tipo stays dlAccess.
    switch (tipo) {
    case 1: Tipo = dlSQLServer; break;
    case 2: Tipo = dlMySQL; break;
    case 3:
        if (venta) Tipo = dlSQLServer;
        break;
    default: Tipo = dlAccess; break;
    }

    const QString sqlServer = QStringLiteral(";Password=") + password + QStringLiteral(";Persist Security Info=True;") +
                              QStringLiteral("User ID=") + usuario + QStringLiteral(";Initial Catalog=") + baseDatos +
                              QStringLiteral(";Data Source=") + servidor;
    if (tipo == 1) {
        // The provider depends on the program, SQLOLEDB.1 for Venta and SQLNCLI.1 otherwise; the
        // rest of the text is shared with code 3.
        Conexion = QStringLiteral("Provider=") + (venta ? QStringLiteral("SQLOLEDB.1") : QStringLiteral("SQLNCLI.1")) +
                   sqlServer;
    } else if (tipo == 2) {
        // User and password appear twice: once as OLE DB keys and again inside Extended Properties
        // for the ODBC driver.
        Conexion = QStringLiteral("Provider=") + QStringLiteral("MSDASQL.1") + QStringLiteral(";") +
                   QStringLiteral("Password=") + password + QStringLiteral(";") + QStringLiteral("User ID=") + usuario +
                   QStringLiteral(";") + QStringLiteral("Extended Properties=") + QStringLiteral("'DATABASE=") +
                   baseDatos + QStringLiteral(";") + QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};") +
                   QStringLiteral("PWD=") + password + QStringLiteral(";SERVER=") + servidor + QStringLiteral(";UID=") +
                   usuario + QStringLiteral("';");
    } else if (tipo == 3 && venta) {
        // Only Venta gets a text for code 3; for other programs with code 3, and for codes outside
        // 1..3, Conexion stays empty.
        Conexion = QStringLiteral("Provider=") + QStringLiteral("SQLNCLI.1") + sqlServer;
    }
}

CZULSQL::CZULSQL(const QString& fichero, const QString& password)
    : Tipo(dlAccess), Password(password), Fichero(fichero) {
    // Usuario, BaseDatos and Servidor stay empty; ParametrosMotor reads only Fichero and Password
    // for this kind.
    Conexion = QStringLiteral("Provider=") + QStringLiteral("Microsoft.Jet.OLEDB.4.0") +
               QStringLiteral(";Data Source=") + fichero + QStringLiteral(";");
    // With an empty password the text ends after the data source, without the password, mode or
    // security parts.
    if (!password.isEmpty())
        Conexion += QStringLiteral("Jet OLEDB:Database password =") + password +
                    QStringLiteral(";Mode=ReadWrite|Share Deny None;Persist Security Info=False");
}

QString CZULSQL::FechaSQL(const QDateTime& fecha) const {
    const QString texto = plataforma::texto::formatDateTime(QStringLiteral("yyyy/mm/dd"), fecha);
    switch (Tipo) {
    // Access wraps the date in #...#, while SQL Server converts the text with style 102; the
    // result is pasted straight into a statement.
    case dlAccess: return QLatin1Char('#') + texto + QLatin1Char('#');
    case dlSQLServer: return QStringLiteral(" Convert(datetime,'") + texto + QStringLiteral("',102) ");
    // Only fecha.date() is used, so the time of day is dropped on this engine; the surrounding
    // spaces let the literal sit between other tokens.
    case dlMySQL:
        // The server stores dates as OLE date numbers: the literal is the number of the day.
        return QLatin1Char(' ') + plataforma::texto::sqlNumber(plataforma::texto::toOleDate(fecha.date())) +
               QLatin1Char(' ');
    }
    // Reached only for a Tipo outside the enumeration, and gives the bare text.
    return texto;
}

QString CZULSQL::BooleanoSQL(bool valor) const {
    if (!valor) return QStringLiteral(" 0 ");
    // Access writes true as -1 and the other engines as 1; false is 0 on every engine.
    return Tipo == dlAccess ? QStringLiteral(" -1 ") : QStringLiteral(" 1 ");
}

// The same text on every engine.
QString CZULSQL::FloatSQL(double valor) const { return plataforma::texto::sqlNumber(valor); }

ConnectionParams CZULSQL::ParametrosMotor() const {
    ConnectionParams p;
    switch (Tipo) {
    case dlAccess:
        p.kind = EngineKind::SQLCipher;
        // The desktop kind opens as a SQLCipher file keyed by Password, with Fichero turned into a
        // local path.
        p.file = plataforma::texto::localPath(Fichero);
        p.key = Password;
        return p;
    case dlMySQL:
        p.kind = EngineKind::MariaDB;
        p.host = Servidor;
        p.user = Usuario;
        p.password = Password;
        p.database = BaseDatos;
        return p;
    case dlSQLServer: break;
    }
    // SQL Server ends here in an error, so a dialect built from code 1 can render literals but
    // cannot give connection parameters.
    throw DatabaseError(QStringLiteral("El motor SQL Server no está disponible en esta versión del programa."));
}
