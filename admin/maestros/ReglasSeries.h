#pragma once

#include <QString>
#include <stdexcept>

namespace plataforma::bd {
class Connection;
}

// Deleting a numbering series of an establishment together with its documents.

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
