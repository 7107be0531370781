#pragma once

#include <stdexcept>

namespace plataforma::bd {
class Connection;
}

// The establishment or cash desk of the settings has no row in the database.
// what() is the Spanish text shown to the user.
class PuestoInexistente : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checks, before the terminal starts, that the establishment and the cash desk
// that the settings name are in the database: a terminal without them could not
// sell anything. Throws PuestoInexistente naming the first one missing, and
// plataforma::bd::DatabaseError when the database cannot be asked.
void ComprobarPuesto(plataforma::bd::Connection& conexion, int idEstablecimiento, int idCaja);
