#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace plataforma::bd {
class Connection;
class Dataset;
}  // namespace plataforma::bd

// Writing a numbering series of an establishment, and deleting it together with
// its documents.

// ---- The last number of a series

// The highest number (compared as a number) that the tickets of `serie` in the
// establishment carry, in any state; nothing when it has none. The tickets are
// matched as the terminal matches its counter.
std::optional<long long> UltimoNumeroUsado(plataforma::bd::Connection& conexion, int idEstablecimiento, const QString& serie);

// What the user reads when the last number of a series is set below `usado`.
QString MensajeNumeroDeSerieUsado(const QString& serie, long long usado);

// The last number was set below one that the series' tickets already carry; what()
// is MensajeNumeroDeSerieUsado.
class NumeroDeSerieUsado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the series row being inserted or edited in the dataset (its key:
// IdEstablecimiento and SERIE; its last number: Num). In one transaction, retried
// after a deadlock, the series' counter row is held as the terminal holds it to
// number a ticket, so that no ticket is numbered meanwhile; a last number below
// UltimoNumeroUsado is refused with NumeroDeSerieUsado and nothing is written. Any
// number at or above it passes, and so does -2, the end of the numbering. The
// dataset takes the row once it is committed.
void GuardarSerie(plataforma::bd::Connection& conexion, plataforma::bd::Dataset& serie);

// ---- Deleting a series

// The tickets of `serie` in the establishment that some desk holds open ('0') or
// pending ('1').
int TicketsAbiertosDeSerie(plataforma::bd::Connection& conexion, int idEstablecimiento, const QString& serie);

// What the user reads when the documents of a series cannot be deleted because
// `abiertos` of its tickets are open or pending.
QString MensajeSerieConTicketsAbiertos(const QString& serie, int abiertos);

// The series had open or pending tickets when its documents were to be deleted;
// what() is MensajeSerieConTicketsAbiertos.
class SerieConTicketsAbiertos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deletes the series' tickets of the establishment with their lines and payments,
// then the series' row, in one transaction retried after a deadlock. The series'
// row is held first, so that no desk numbers a new ticket of the series meanwhile;
// while any of its tickets is open or pending, also one opened again during the
// deletion, nothing is deleted and SerieConTicketsAbiertos is thrown. Tickets of
// other establishments that use the same series are left alone. Returns how many
// tickets were deleted.
int BorrarSerieConDocumentos(plataforma::bd::Connection& conexion, int idEstablecimiento, const QString& serie);
