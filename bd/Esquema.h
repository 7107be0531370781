#pragma once

#include "bd/Catalogo.h"
#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/bd/Types.h"

#include <QString>
#include <QStringList>

namespace plataforma::bd {
class Connection;
}

namespace bd {

// The catalogue as the dataset layer reads it: keys, autonumbers and column
// types of every table and view, names matched without regard to case.
const plataforma::bd::SchemaInfo& esquema();

// CREATE statements of the engine: tables, then indexes, then views.
QStringList instruccionesEsquema(plataforma::bd::EngineKind motor);

// INSERTs of the reference rows the programs expect to find: table states,
// payment types and table pictures.
QStringList instruccionesReferencia(plataforma::bd::EngineKind motor);

// Creates the schema and its reference rows in the open, empty database (in one
// transaction where the engine allows DDL in one) and gives the connection the
// catalogue. Throws plataforma::bd::DatabaseError.
void crearEsquema(plataforma::bd::Connection& conexion);

QStringList nombresTablas();
QStringList nombresVistas();

// The description of a table, by name without regard to case; null for an
// unknown name or a view.
const Tabla* tabla(const QString& nombre);

}  // namespace bd
