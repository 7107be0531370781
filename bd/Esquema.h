#pragma once

#include "bd/Catalogo.h"
#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/bd/Types.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace plataforma::bd {
class Connection;
}

namespace bd {

// The catalogue as the dataset layer reads it: keys, autonumbers and column
// types of every table and view, names matched without regard to case.
const plataforma::bd::SchemaInfo& esquema();

// CREATE statements of the engine: tables, then indexes, then views.
QStringList instruccionesEsquema(plataforma::bd::EngineKind motor);

// CREATE statements of one table and of its indexes; the table named `como` when given.
QStringList instruccionesTabla(const Tabla& t, plataforma::bd::EngineKind motor, const QString& como = {});

// CREATE statement of one index.
QString instruccionIndice(const Indice& i, plataforma::bd::EngineKind motor);

// INSERTs of the reference rows the programs expect to find: table states,
// payment types and table pictures.
QStringList instruccionesReferencia(plataforma::bd::EngineKind motor);

// Creates the schema and its reference rows in the open, empty database (in one
// transaction where the engine allows DDL in one) and gives the connection the
// catalogue. Throws plataforma::bd::DatabaseError.
void crearEsquema(plataforma::bd::Connection& conexion);

// A database made before some of the catalogue's tables or indexes existed gets
// them: each missing table filled from the rows the database holds by `llenar`
// (table, and the name to write it under), all or nothing: on the desktop file in
// one transaction; on the server, where each CREATE commits on its own, made and
// filled under another name and then renamed, while a named lock keeps a second
// program that opens the database at the same moment waiting (it then finds the
// table made). What is missing is looked for with reads only: a database that lacks
// nothing is not written to, nor held (the desktop file is taken for writing only
// when something is missing, and looked at again once held). Returns the tables and
// the indexes made.
using LlenarTabla = std::function<void(plataforma::bd::Connection&, const QString& tabla, const QString& destino)>;
QStringList completarEsquema(plataforma::bd::Connection& conexion, const LlenarTabla& llenar);

QStringList nombresTablas();
QStringList nombresVistas();

// The description of a table, by name without regard to case; null for an
// unknown name or a view.
const Tabla* tabla(const QString& nombre);

}  // namespace bd
