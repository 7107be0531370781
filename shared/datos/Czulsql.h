#pragma once

#include "plataforma/bd/Types.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

// The dialect code of the engine the program works on.
enum TDialectoSQL : std::uint8_t { dlMySQL = 1, dlAccess = 2, dlSQLServer = 3 };

// The SQL dialect of the program's database: its connection string and the
// date, boolean and decimal literals pasted into the statements it builds.
// One object per program, the global BD.
class CZULSQL {
public:
    // Which program builds the object: the server connection strings of the two differ.
    enum class Programa { Venta, Admin };

    // Server form: construction type 0 desktop file, 1 SQL Server, 2 MySQL
    // (3 SQL Server in the sales terminal).
    CZULSQL(int tipo, const QString& baseDatos, const QString& servidor, const QString& usuario,
            const QString& password, Programa programa = Programa::Venta);
    // File form: the desktop database file and its password.
    CZULSQL(const QString& fichero, const QString& password);

    QString CadenaConexion() const { return Conexion; }
    // The date part of the date-time as a literal of the dialect.
    QString FechaSQL(const QDateTime& fecha) const;
    QString BooleanoSQL(bool valor) const;
    QString FloatSQL(double valor) const;

    // What the database layer needs to open this dialect's engine. Throws
    // plataforma::bd::DatabaseError for SQL Server, which this build cannot reach.
    plataforma::bd::ConnectionParams ParametrosMotor() const;

    TDialectoSQL Tipo;
    QString Usuario;
    QString Password;
    QString BaseDatos;
    QString Servidor;
    QString Fichero;
    QString Conexion;
};

// The dialect object of the program, created by the data module's constructor;
// null until then, and when the settings name an engine type it does not know.
extern CZULSQL* BD;
