/*
 * Keeps the on-screen ticket record and its PV_FACTURAS row in step. Opening a ticket takes a
 * number from a per-establishment series counter and inserts the row. State changes, seating,
 * recovering and cancelling each run in one transaction retried on deadlock. Reads that precede a
 * write take the connection's row lock, so desks changing one ticket take turns. Closing,
 * cancelling and moving a ticket free its previous table through LiberarMesa inside the same
 * transaction, and conReintento reruns an action once when another desk created a counter row at
 * the same moment.
 */
#include "venta/nucleo/Ticket.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Czulsql.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/SqlVenta.h"

#include <QList>
#include <optional>

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::bd::Params;
using plataforma::bd::Query;
using plataforma::bd::retryOnDeadlock;
using plataforma::bd::Transaction;

namespace {

// Characters of PV_FACTURAS.Referencia.
constexpr int kLargoReferencia = 20;

// lblMesa: "Sala: <room>, Mesa :<code>".
QString textoMesa(int sala, const QString& codigo) {
    // Room 2 and code "A5" give "Sala: 2, Mesa :A5".
    return QStringLiteral("Sala: ") + QString::number(sala) + QStringLiteral(", Mesa :") + codigo;
}

// What a state change reads of the ticket: its state and table. The row is held
// for writing until the caller's transaction ends; nothing when there is no row.
struct EstadoYMesa {
    QString Estado;
    int Mesa = 0;
};
std::optional<EstadoYMesa> leerParaCambiar(Connection& conexion, int idFactura) {
    Query fila(&conexion);
    // rowLock appends the engine's locking clause, which keeps the row held until the caller's
    // transaction ends.
    fila.setSQL(QStringLiteral("SELECT * FROM PV_FACTURAS WHERE Id_Factura = :id") + conexion.rowLock());
    fila.setParam(QStringLiteral("id"), idFactura);
    fila.open();
    if (fila.isEmpty()) return std::nullopt;
    return EstadoYMesa{fila.fieldByName(QStringLiteral("Estado"))->asString(),
                       fila.fieldByName(QStringLiteral("Id_Mesa"))->asInteger()};
}

// The counter row of a series was created by another desk at the same moment
// (a duplicate key, or on the server a deadlock between the two inserts).
class ContadorCreadoALaVez : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Runs an action whose transaction may create a counter row. When another desk
// created the same row in between, the action runs once more and then finds it;
// inside a caller's transaction the caller decides.
template <class Accion>
auto conReintento(Connection& conexion, Accion accion) {
    // Checked before the first run. Only an action that started without a transaction is rerun;
    // inside a caller's transaction the clash is rethrown for the caller's own retry.
    const bool propia = !conexion.inTransaction();
    try {
        return accion();
    } catch (const ContadorCreadoALaVez&) {
        if (!propia) throw;
    }
    // The second run is not guarded, so a second ContadorCreadoALaVez propagates.
    return accion();
}

// Takes the next number of the series in a transaction (a savepoint inside the
// caller's): the counter row is read under a lock and written before the lock is
// released. -1 for a counter at -2, which is left as it is.
int tomarNumero(Connection& conexion, int establecimiento, const QString& serie) {
    Transaction t(conexion);
    const Params p{{QStringLiteral("serie"), serie}, {QStringLiteral("establecimiento"), establecimiento}};
    Query consulta(&conexion);
    consulta.setSQL(QStringLiteral("SELECT NUM FROM PV_SERIES WHERE SERIE = :serie AND IdEstablecimiento = :establecimiento") +
                    conexion.rowLock());
    for (const auto& [nombre, valor] : p) consulta.setParam(nombre, valor);
    consulta.open();
    // No counter row yet: the insert starts it at 1, which is also the number handed out. Any
    // DatabaseError from this insert is treated as another desk having created the row.
    if (consulta.isEmpty()) {
        try {
            conexion.execute(
                QStringLiteral("Insert Into PV_SERIES (IdEstablecimiento,SERIE,NUM) Values (:establecimiento,:serie,1)"), p);
        } catch (const DatabaseError& e) {
            throw ContadorCreadoALaVez(e.kind(), e.message(), e.details());
        }
        t.commit();
        return 1;
    }
    // A stored NUM of 41 gives 42, which is written back and returned. A stored -2 gives -1, which
    // returns without the update, so the counter stays at -2 and every later call gives -1 again.
    const int numero = consulta.fieldByName(QStringLiteral("NUM"))->asInteger() + 1;
    if (numero == -1) return -1;
    Params escritura = p;
    escritura.push_back({QStringLiteral("numero"), numero});
    conexion.execute(QStringLiteral("Update PV_SERIES set NUM = :numero where idEstablecimiento = :establecimiento "
                                    "And SERIE = :serie"),
                     escritura);
    t.commit();
    return numero;
}

}  // namespace

// Only 1 to 5 pass: 3 gives 3, while 0 or 7 give actual.
int TarifaDeMesa(int tarifaMesa, int actual) { return tarifaMesa >= 1 && tarifaMesa <= 5 ? tarifaMesa : actual; }

QString EstadoTrasCobro(const QString& estado, bool completo) {
    // Only an incomplete Cobrado becomes empty. Every other code passes through whether or not the
    // amount is complete.
    return estado == EstadoTicket::Cobrado && !completo ? QString() : estado;
}

Ticket::Ticket(Connection& conexion, const CZULSQL& dialecto, const TDatosKVO& kvo, TDatosTicket& ticket)
    : conexion_(conexion), dialecto_(dialecto), kvo_(kvo), ticket_(ticket) {}

QString Ticket::SerieActual() const {
    // A non-zero UsarSerieF2 chooses SerieF2. An empty chosen series becomes one space and does
    // not fall back to the other series.
    const QString serie = kvo_.UsarSerieF2 != 0 ? kvo_.SerieF2 : kvo_.SerieF1;
    return serie.isEmpty() ? QStringLiteral(" ") : serie;
}

int Ticket::SiguienteNumero(const QString& serie) {
    // Parsed outside the retried action, so a bad establishment id throws before any transaction
    // starts.
    const int establecimiento = sqlventa::idEntero(kvo_.IdEstablecimiento, "establecimiento");
    return conReintento(conexion_, [&] { return tomarNumero(conexion_, establecimiento, serie); });
}

bool Ticket::NuevoTicket() {
    const QDateTime ahora = Ahora();
    // The rate and series go onto the screen record before anything is written, so they stay set
    // even when the numbering has ended.
    PonerTarifa(kvo_.TarifaNum);
    const QString serie = SerieActual();
    ticket_.Serie = serie;
    const int establecimiento = sqlventa::idEntero(kvo_.IdEstablecimiento, "establecimiento");
    const Params p{
        {QStringLiteral("caja"), sqlventa::idEntero(kvo_.IdCaja, "caja")},
        {QStringLiteral("usuario"), sqlventa::idEntero(kvo_.IdUsuario, "usuario")},
        {QStringLiteral("establecimiento"), establecimiento},
        {QStringLiteral("lote"), sqlventa::idEntero(kvo_.IdLote, "lote")},
        {QStringLiteral("apertura"), plataforma::texto::toOleDate(ahora)},
        {QStringLiteral("serie"), serie},
    };
    struct Abierto {
        int numero;
        long long id;
    };
    // The retry lambda opens no transaction before conReintento runs, so a counter-row clash
    // reruns the whole opening. The number and the ticket insert then run again together.
    const std::optional<Abierto> abierto = retryOnDeadlock(conexion_, [&] {
        return conReintento(conexion_, [&]() -> std::optional<Abierto> {
            Transaction t(conexion_);
            const int numero = tomarNumero(conexion_, establecimiento, serie);
            // End of the numbering: nothing is inserted, and the empty result makes NuevoTicket
            // show the message.
            if (numero == -1) return std::nullopt;
            Params insercion = p;
            // The number is bound as text, unlike the other ids.
            insercion.push_back({QStringLiteral("numero"), QString::number(numero)});
            conexion_.execute(QStringLiteral("INSERT INTO PV_FACTURAS"
                                             "(NUMERO,ID_CAJA,ID_USUARIO,ID_ESTABLECIMIENTO"
                                             ",CUBIERTOS,ID_MESA,ESTADO,ID_TIPOVENTA"
                                             ",FECHA_APERTURA,CONTABILIZA,IDLOTE,SERIE)"
                                             " VALUES(:numero,:caja,:usuario,:establecimiento,0,0,'0',0,:apertura,") +
                                  dialecto_.BooleanoSQL(false) + QStringLiteral(",:lote,:serie)"),
                              insercion);
            // Read on the same connection right after the insert, before the commit.
            const long long id = conexion_.lastInsertId();
            t.commit();
            return Abierto{numero, id};
        });
    });
    if (!abierto) {
        plataforma::ui::showMessage(QStringLiteral("Fin de la numeración"));
        return false;
    }
    // The screen record changes only after the transaction succeeded. Referencia is not reset
    // here.
    fechaApertura_ = ahora;
    ticket_.Numero = QString::number(abierto->numero);
    // The 64-bit id is narrowed to the int the screen record keeps.
    ticket_.IdFacturaNum = static_cast<int>(abierto->id);
    ticket_.IdFactura = QString::number(abierto->id);
    ticket_.Cobrado = 0;
    ticket_.Total = 0;
    ticket_.IdMesa = 0;
    return true;
}

bool Ticket::CambiarEstado(int idFactura, const QString& codigo, int cliente, int habitacion, int facturarA) {
    return retryOnDeadlock(conexion_, [&] {
        Transaction t(conexion_);
        const std::optional<EstadoYMesa> fila = leerParaCambiar(conexion_, idFactura);
        // The row is read under the lock first, so both the final-state check and the table to
        // free come from the row this transaction holds.
        if (!fila || EstadoTicket::EsFinal(fila->Estado)) return false;
        const int mesa = fila->Mesa;

        const bool cierre = EstadoTicket::EsCierre(codigo);
        QString sql = QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = :estado ");
        Params p{{QStringLiteral("estado"), codigo}, {QStringLiteral("id"), idFactura}};
        // '0' and '1' write only the state, so the desk and waiter already stored stay. Any other
        // code records this desk and waiter.
        if (codigo != EstadoTicket::Activo && codigo != EstadoTicket::Pendiente) {
            sql += QStringLiteral(" , ID_CAJA = :caja , ID_USUARIO = :usuario ");
            p.push_back({QStringLiteral("caja"), sqlventa::idEntero(kvo_.IdCaja, "caja")});
            p.push_back({QStringLiteral("usuario"), sqlventa::idEntero(kvo_.IdUsuario, "usuario")});
        }
        // Zero means not given, so these arguments can set a customer, room or invoice-to but
        // cannot clear one.
        if (cliente != 0) {
            sql += QStringLiteral(" , IdCliente = :cliente");
            p.push_back({QStringLiteral("cliente"), cliente});
        }
        if (habitacion != 0) {
            sql += QStringLiteral(" , Habitacion = :habitacion");
            p.push_back({QStringLiteral("habitacion"), habitacion});
        }
        if (facturarA != 0) {
            sql += QStringLiteral(" , Id_FacturarA = :facturarA");
            p.push_back({QStringLiteral("facturarA"), facturarA});
        }
        if (cierre) {
            sql += QStringLiteral(" , FECHA_CIERRE = :cierre ");
            p.push_back({QStringLiteral("cierre"), plataforma::texto::toOleDate(Ahora())});
        }
        sql += QStringLiteral(" WHERE Id_Factura =:id");
        conexion_.execute(sql, p);
        // Frees the table read before the update, inside the same transaction.
        if (cierre) LiberarMesa(conexion_, mesa, idFactura);
        t.commit();
        return true;
    });
}

Ticket::Asiento Ticket::AsignarMesa(int mesa) {
    // Taken before the retries, so every retry works on the same ticket.
    const int id = ticket_.IdFacturaNum;
    return retryOnDeadlock(conexion_, [&] {
        Transaction t(conexion_);
        const std::optional<EstadoYMesa> fila = leerParaCambiar(conexion_, id);
        if (!fila || (fila->Estado != EstadoTicket::Activo && fila->Estado != EstadoTicket::Pendiente))
            return Asiento::TicketCerrado;
        const Params p{{QStringLiteral("mesa"), mesa}};
        // The map showed the table free; on the server the row's lock makes a desk
        // seating a ticket there at the same moment wait, and then find it taken.
        const bool propia = fila->Mesa == mesa;
        const long long ocupadas = conexion_.execute(
            QStringLiteral("UPDATE PV_MESAS SET ESTADO = 1 WHERE ID_MESA = :mesa") +
                (propia ? QString() : QStringLiteral(" AND COALESCE(ESTADO, 0) = 0")),
            p);
        // No row updated means the table is either taken or gone; the count tells the two cases
        // apart.
        if (ocupadas == 0) {
            const bool existe =
                conexion_.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_MESAS WHERE ID_MESA = :mesa"), p).toInt() > 0;
            return existe ? Asiento::MesaOcupada : Asiento::MesaInexistente;
        }
        // Only a move writes ID_MESA and frees the old table. A ticket without a table has Mesa 0,
        // which LiberarMesa ignores.
        if (!propia) {
            conexion_.execute(QStringLiteral("UPDATE PV_FACTURAS SET ID_MESA = :mesa WHERE ID_FACTURA = :id"),
                              {{QStringLiteral("mesa"), mesa}, {QStringLiteral("id"), id}});
            LiberarMesa(conexion_, fila->Mesa, id);
        }
        t.commit();
        return Asiento::Sentado;
    });
}

int Ticket::TicketDeMesa(int mesa) {
    if (mesa == 0) return 0;
    const auto filas =
        conexion_.select(QStringLiteral("SELECT ID_FACTURA, ESTADO FROM PV_FACTURAS WHERE ID_MESA = :mesa AND ESTADO IN "
                                        "('0','1') AND ID_FACTURA <> :pantalla"),
                         {{QStringLiteral("mesa"), mesa}, {QStringLiteral("pantalla"), ticket_.IdFacturaNum}});
    // One pending and two open tickets give the pending one. No pending and two open give 0, as do
    // two pending tickets.
    QList<int> pendientes, abiertos;
    for (int r = 0; r < filas->rowCount(); ++r)
        (filas->value(r, 1).toString().trimmed() == EstadoTicket::Pendiente ? pendientes : abiertos)
            << filas->value(r, 0).toInt();
    if (pendientes.size() == 1) return pendientes.front();
    if (pendientes.isEmpty() && abiertos.size() == 1) return abiertos.front();
    return 0;
}

void Ticket::LiberarMesa(Connection& conexion, int mesa, int idFactura) {
    if (mesa == 0) return;
    // Two statements, not an UPDATE with a subquery: on the server a subquery of
    // an UPDATE takes shared locks on the tickets it reads, and a desk parking its
    // open tickets at the same moment would deadlock with it. While the table is
    // occupied no other desk can seat a ticket at it, so nothing comes in between.
    const Params p{{QStringLiteral("mesa"), mesa}, {QStringLiteral("factura"), idFactura}};
    // Excluding idFactura lets this run after that ticket's own row has changed or before it.
    const bool otroTicket =
        conexion
            .scalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ID_MESA = :mesa AND ESTADO IN ('0','1') "
                                   "AND ID_FACTURA <> :factura"),
                    p)
            .toInt() > 0;
    if (!otroTicket)
        conexion.execute(QStringLiteral("UPDATE PV_MESAS SET ESTADO = 0 WHERE ID_MESA = :mesa"),
                         {{QStringLiteral("mesa"), mesa}});
}

bool Ticket::PonerPendiente() { return CambiarEstado(ticket_.IdFacturaNum, EstadoTicket::Pendiente); }

bool Ticket::PonerCobrado() { return CambiarEstado(ticket_.IdFacturaNum, EstadoTicket::Cobrado); }

bool Ticket::PonerEstado(const QString& codigo) { return CambiarEstado(ticket_.IdFacturaNum, codigo); }

bool Ticket::PonerEstadoTicket(int idFactura, const QString& codigo) { return CambiarEstado(idFactura, codigo); }

bool Ticket::PonerEstadoCliente(const QString& codigo, int cliente, int habitacion, int facturarA) {
    return CambiarEstado(ticket_.IdFacturaNum, codigo, cliente, habitacion, facturarA);
}

bool Ticket::PonerActivo(int idFactura) {
    // The result of CambiarEstado is dropped, so a final or missing ticket still gives true.
    CambiarEstado(idFactura, EstadoTicket::Activo);
    return true;
}

bool Ticket::QuedanAbiertos() {
    // Counts open tickets of this desk in any establishment, which is the wider of the two writes.
    // Zero therefore means neither write has a row to change.
    return conexion_
               .scalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ESTADO = '0' AND ID_CAJA = :caja"),
                       {{QStringLiteral("caja"), sqlventa::idEntero(kvo_.IdCaja, "caja")}})
               .toInt() > 0;
}

void Ticket::PasarAbiertosDeLaCaja() {
    conexion_.execute(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '1' WHERE ESTADO = '0' AND ID_CAJA = :caja"),
                      {{QStringLiteral("caja"), sqlventa::idEntero(kvo_.IdCaja, "caja")}});
}

void Ticket::PasarAPendientes() {
    conexion_.execute(QStringLiteral("Update PV_FACTURAS set ESTADO = '1' where ESTADO = '0' and "
                                     "ID_ESTABLECIMIENTO = :establecimiento and ID_CAJA = :caja"),
                      {{QStringLiteral("establecimiento"), sqlventa::idEntero(kvo_.IdEstablecimiento, "establecimiento")},
                       {QStringLiteral("caja"), sqlventa::idEntero(kvo_.IdCaja, "caja")}});
}

bool Ticket::RecuperarTicket(int idFactura) {
    return retryOnDeadlock(conexion_, [&] {
        Transaction t(conexion_);
        // On the server the row's lock is taken by the UPDATE itself; on the desktop
        // file the transaction holds the file.
        const long long tomados =
            conexion_.execute(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '0' WHERE ID_FACTURA = :id AND ESTADO = '1'"),
                              {{QStringLiteral("id"), idFactura}});
        // No row changed means the ticket is no longer pending. The method returns before parking
        // anything, so the ticket on screen stays as it is.
        if (tomados == 0) return false;
        // Parks the ticket on screen inside this transaction, unless there is none (id 0) or it is
        // the one recovered. PonerPendiente's result is not checked.
        if (ticket_.IdFacturaNum != 0 && ticket_.IdFacturaNum != idFactura) PonerPendiente();
        t.commit();
        return true;
    });
}

double Ticket::Cobrado(int idFactura) {
    const QVariant cobrado =
        conexion_.scalar(QStringLiteral("SELECT SUM(IMPORTE_COBRADO) As TOTCOBRADO FROM PV_FACTURAS_COBROS WHERE "
                                        "Id_Factura = :id"),
                         {{QStringLiteral("id"), idFactura}});
    // SUM over no payments is NULL, which gives 0.
    return cobrado.isNull() ? 0 : cobrado.toDouble();
}

std::optional<Ticket::TicketCargado> Ticket::CargarTicket(int idFactura) {
    Query fila(&conexion_);
    fila.setSQL(QStringLiteral("SELECT * FROM PV_FACTURAS WHERE Id_Factura = :id"));
    fila.setParam(QStringLiteral("id"), idFactura);
    fila.open();
    if (fila.isEmpty()) return std::nullopt;
    // The screen record changes only once the row is found. Cobrado then runs its own query for
    // the amount collected.
    ticket_.IdFacturaNum = idFactura;
    ticket_.IdFactura = QString::number(idFactura);
    ticket_.Numero = fila.fieldByName(QStringLiteral("Numero"))->asString();
    ticket_.Serie = fila.fieldByName(QStringLiteral("Serie"))->asString();
    ticket_.Referencia = fila.fieldByName(QStringLiteral("Referencia"))->asString();
    ticket_.Cobrado = Cobrado(idFactura);
    ticket_.IdMesa = fila.fieldByName(QStringLiteral("Id_Mesa"))->asInteger();
    // The desk's rate is the default. A table with a row may replace it below.
    ticket_.TarifaNum = kvo_.TarifaNum;
    ticket_.IdSala = 0;

    TicketCargado cargado;
    cargado.Apertura = fila.fieldByName(QStringLiteral("FECHA_APERTURA"))->asDateTime();
    if (ticket_.IdMesa != 0) {
        Query mesa(&conexion_);
        mesa.setSQL(QStringLiteral("SELECT * FROM PV_MESAS WHERE Id_Mesa = :mesa"));
        mesa.setParam(QStringLiteral("mesa"), ticket_.IdMesa);
        mesa.open();
        // A table id without a PV_MESAS row still sets ConMesa, and is shown by its number in room
        // 0.
        QString codigo = QString::number(ticket_.IdMesa);
        if (!mesa.isEmpty()) {
            ticket_.IdSala = mesa.fieldByName(QStringLiteral("Id_Sala"))->asInteger();
            ticket_.TarifaNum = TarifaDeMesa(mesa.fieldByName(QStringLiteral("IDTarifa"))->asInteger(), kvo_.TarifaNum);
            codigo = mesa.fieldByName(QStringLiteral("Codigo"))->asString();
        }
        cargado.ConMesa = true;
        cargado.TextoMesa = textoMesa(ticket_.IdSala, codigo);
    }
    ticket_.Tarifa = QString::number(ticket_.TarifaNum);
    return cargado;
}

bool Ticket::AnularTicket() {
    const int id = ticket_.IdFacturaNum;
    return retryOnDeadlock(conexion_, [&] {
        Transaction t(conexion_);
        const std::optional<EstadoYMesa> fila = leerParaCambiar(conexion_, id);
        // Unlike CambiarEstado, this refuses every state other than active or pending, not only
        // the final ones.
        if (!fila || (fila->Estado != EstadoTicket::Activo && fila->Estado != EstadoTicket::Pendiente)) return false;
        conexion_.execute(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = :estado WHERE Id_Factura = :id"),
                          {{QStringLiteral("estado"), QString(EstadoTicket::Anulado)}, {QStringLiteral("id"), id}});
        LiberarMesa(conexion_, fila->Mesa, id);
        t.commit();
        return true;
    });
}

QString Ticket::PonerReferencia(const QString& texto) {
    const QString referencia = plataforma::texto::leftChars(texto, kLargoReferencia);
    if (!referencia.isEmpty())
        conexion_.execute(QStringLiteral(" UPDATE PV_FACTURAS SET REFERENCIA = :referencia WHERE ID_FACTURA = :id"),
                          {{QStringLiteral("referencia"), referencia}, {QStringLiteral("id"), ticket_.IdFacturaNum}});
    // Set after the write, so an execute that throws leaves the screen's reference as it was.
    ticket_.Referencia = referencia;
    return referencia;
}

void Ticket::PonerTarifa(int tarifa) {
    ticket_.TarifaNum = tarifa;
    ticket_.Tarifa = QString::number(tarifa);
}

int Ticket::TarifaTicket() const { return ticket_.TarifaNum; }

QString Ticket::PonerMesa(int sala, int mesa) {
    // Recorded before the lookup. Room 1 and table 12 without a row give "Sala: 1, Mesa :12".
    ticket_.IdSala = sala;
    ticket_.IdMesa = mesa;
    Query fila(&conexion_);
    fila.setSQL(QStringLiteral("Select * from PV_MESAS Where ID_MESA = :mesa"));
    fila.setParam(QStringLiteral("mesa"), mesa);
    fila.open();
    return textoMesa(sala, fila.isEmpty() ? QString::number(mesa) : fila.fieldByName(QStringLiteral("Codigo"))->asString());
}

void Ticket::LimpiarTicket() {
    // Referencia is not cleared, and NuevoTicket does not reset it either, so it stays on the
    // record until PonerReferencia or CargarTicket sets it.
    ticket_.IdFacturaNum = 0;
    ticket_.IdFactura = QStringLiteral("0");
    ticket_.Numero.clear();
    ticket_.Serie.clear();
    ticket_.Cobrado = 0;
    ticket_.Total = 0;
    ticket_.IdSala = 0;
    ticket_.IdMesa = 0;
    ticket_.TarifaNum = 0;
    ticket_.Tarifa.clear();
}

QString Ticket::SqlLineas() {
    // With a single :id, ordering by ID_FACTURA and then LINEA gives line order.
    return QStringLiteral("SELECT * FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :id ORDER BY ID_FACTURA,LINEA");
}
