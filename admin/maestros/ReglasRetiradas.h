#pragma once

#include <QString>
#include <stdexcept>

namespace plataforma::bd {
class Connection;
class Dataset;
}  // namespace plataforma::bd
class CZULSQL;

// Deleting a cash withdrawal that the terminal recorded: its header (PV_RETIRADAS)
// and its amounts (PV_RETIRADAS_LINEAS) go together, and only while its batch is
// open, before a closing has counted it.

// What the user reads when the withdrawal's batch was closed with it; `caja` is
// the desk's name (its number when it has none).
QString MensajeRetiradaCerrada(long long idRetirada, const QString& caja, long long lote);

// The withdrawal's batch is no longer open; what() is MensajeRetiradaCerrada.
class RetiradaCerrada : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deletes the current withdrawal of the dataset and every line of its id, in one
// transaction retried after a deadlock. While its batch is not its desk's open one
// (the test the terminal makes before it records a withdrawal) nothing is deleted
// and RetiradaCerrada is thrown; a withdrawal of no batch was never counted by a
// closing and is deleted. The header is deleted last, through the dataset.
void BorrarRetirada(plataforma::bd::Connection& c, const CZULSQL& dialecto, plataforma::bd::Dataset& retiradas);
