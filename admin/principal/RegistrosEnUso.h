#pragma once

// Records that other rows name are kept while those rows name them.
//
// One declared table (TablaDeReferencias) says, for each master table of the back
// office, which stored rows name one of its records and the words a refusal uses
// for them. Every maintenance window deletes its record through BorrarSiNoSeUsa
// (TfrmCabecera::BorrarRegistro): in one transaction, retried after a deadlock, the
// record's row is held (FOR UPDATE on the server; an article's stock rows before
// it, the order in which the closing and the transfer hold them), what names it is
// counted, and a record in use is refused with EnUso, its text naming the uses:
// «No se puede borrar la unidad «CAJA»: la usan 3 líneas de pedidos.» Otherwise the
// rows that go with it (an article's stock rows at 0) are deleted, then the record
// through its dataset.
//
// The back office's writes that store a new reference to a unit, a warehouse, a tax
// or an article read the record they name with ExigirReferencias in their
// transaction. On the server the read holds the row with a shared lock: a deletion
// that comes later waits for the write and then counts its row; one that came first
// has made the write refuse as for a record that was never there: «No existe el
// almacén 11: elija uno de la lista.» (DatabaseError Changed). The desktop file is held whole by each transaction:
// there the plain read does. A write that holds stock rows reads an article it names
// only once that article's own pass of the pending figures holds it (its stock rows,
// then its row: shared/datos/Pendiente.h), never after the stock rows of another
// article, which the cash-desk closing may hold while it waits for this article's
// row; the other records (units, warehouses, taxes) the closing never holds.

#include "plataforma/bd/Error.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plataforma::bd {
class Connection;
class Dataset;
class RecordStore;
}  // namespace plataforma::bd

namespace referencias {

// How the rows of a use are counted by its statement (`:id` is the record's key).
enum class Cuenta {
    Filas,          // SELECT COUNT(*): "3 líneas de pedidos"
    Claves,         // the keys of the rows, listed: "las cajas 1 y 2"
    LotesAbiertos,  // (establishment, desk, batch) of candidate batches; those open
                    // (lotes::LoteAbierto, which holds their row) are counted
};

// One kind of stored row that names a record.
struct Uso {
    const char* singular;  // "línea de pedidos"; for Claves the words before one key: "la caja"
    const char* plural;    // "líneas de pedidos"; for Claves: "las cajas"
    Cuenta cuenta;
    QString consulta;
    // The rows hold the record's size as well as its key: a change of either is
    // refused while they exist (an order unit's Num_Unidades).
    bool fijaTamano = false;
};

// A master table and what names its records.
struct Maestra {
    const char* tabla;      // as its window and ExigirReferencias name it
    const char* clave;      // its key column
    const char* nombre;     // the column that names a record in a message, in «»; none: the bare key
    const char* registro;   // "la unidad", "el almacén"
    const char* pronombre;  // "la", "lo"
    std::vector<Uso> usos;
    // Rows held before the record's own row (a SELECT with :id), and rows deleted
    // with the record once nothing uses it (a DELETE with :id).
    const char* antes = nullptr;
    const char* conElRegistro = nullptr;
};

const std::vector<Maestra>& TablaDeReferencias();
// The entry of a table, compared without regard to case; nullptr when none.
const Maestra* MaestraDe(const QString& tabla);

// The deletion or change was refused because rows use the record; what() is the
// message for the user.
class EnUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What uses a record: the uses with rows, in the table's order, each with its count
// (and, for Claves, its keys).
struct UsoContado {
    const Uso* uso = nullptr;
    int filas = 0;
    QVariantList claves;
};
// Counted with plain reads inside the caller's transaction; with `soloTamano`, only
// the uses that fix the record's size.
std::vector<UsoContado> ContarUsos(plataforma::bd::Connection& c, const Maestra& m, const QVariant& clave,
                                   bool soloTamano = false);

// "la usan 3 líneas de pedidos, 2 líneas de albaranes y 1 fila de existencias";
// empty when nothing uses it.
QString TextoUsos(const Maestra& m, const std::vector<UsoContado>& usos);
// "a", "a y b", "a, b y c".
QString Enumerar(const QStringList& partes);
// "la unidad «CAJA»", "el almacén 2" (the key when the name column is empty).
QString NombreRegistro(const Maestra& m, const QVariant& clave, const QString& nombre);

// Holds the record's row until the transaction ends (FOR UPDATE on the server) and
// returns the value of its name column (its key when it has none). Throws
// DatabaseError Changed when the row is gone.
QString BloquearRegistro(plataforma::bd::Connection& c, const Maestra& m, const QVariant& clave);

// Deletes the dataset's current record as above; a table the guard does not know is
// deleted as it is. Throws EnUso, nothing deleted, while anything uses the record.
void BorrarSiNoSeUsa(plataforma::bd::Connection& c, plataforma::bd::Dataset& ds);

// ---- Writes that name a record

// A record of one of the guard's tables, named by its key.
struct Referencia {
    QString tabla;
    QVariant clave;
};

// A record a write names is not there: DatabaseError Changed, its text naming the
// record's kind and key, with the table and the key, so that the writer can tell
// which of its boxes named it.
class NoExiste : public plataforma::bd::DatabaseError {
public:
    NoExiste(const QString& mensaje, const Referencia& referencia)
        : DatabaseError(plataforma::bd::ErrorKind::Changed, mensaje), referencia(referencia) {}
    Referencia referencia;
};

// Reads every record named, held with a shared lock on the server until the
// transaction ends; NoExiste when one is not there. A key that is empty or 0 names
// nothing. Run inside the writer's transaction (an article: above).
void ExigirReferencias(plataforma::bd::Connection& c, const std::vector<Referencia>& referencias);
// The references but those to the table.
std::vector<Referencia> SinTabla(std::vector<Referencia> referencias, const char* tabla);

// A column of a written row and the guard's table of the record it names.
using ColumnaReferencia = std::pair<const char*, const char*>;

// The references a dataset's pending record makes anew: the value of each column
// when the record is inserted, or when the edit changed it from what was read.
std::vector<Referencia> ReferenciasNuevas(const plataforma::bd::Dataset& ds, const std::vector<ColumnaReferencia>& columnas);
// The references of rows read: for each column number, the record of that table
// each row names.
std::vector<Referencia> ReferenciasDeFilas(const plataforma::bd::RecordStore& filas,
                                           const std::vector<std::pair<int, const char*>>& columnas);

}  // namespace referencias
