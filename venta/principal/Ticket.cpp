/*
 * Opens, numbers and changes the state of sales tickets in PV_FACTURAS, and keeps the in-memory
 * ticket (TDatosTicket) in step with them. Ticket numbers come from a counter per series and
 * establishment in PV_SERIES, which is read under a lock and written in the same transaction. When
 * two desks create the same counter row at once, the whole action runs one more time. State
 * changes lock the ticket's row, refuse tickets already in a final state, and on a closing state
 * stamp the closing time and free the table. Identifiers come from DatosKVO text through idEntero,
 * which throws before anything is written if the establishment, desk, waiter or batch is not set.
 */
#include "venta/principal/Ticket.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Czulsql.h"
#include "venta/principal/DatosVenta.h"
#include "venta/principal/SqlVenta.h"

#include <optional>

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::bd::Params;
using plataforma::bd::Query;
using plataforma::bd::Transaction;

namespace {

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
    // Checked before the action runs: only a transaction the action opens itself can be rolled
    // back and repeated whole.
    const bool propia = !conexion.inTransaction();
    try {
        return accion();
    } catch (const ContadorCreadoALaVez&) {
        // A second conflict on the repeat is not caught and reaches the caller.
        if (!propia) throw;
    }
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
                    sqlventa::bloqueoFila(conexion));
    for (const auto& [nombre, valor] : p) consulta.setParam(nombre, valor);
    consulta.open();
    // No counter yet for this series: it starts at 1, and that number is the one taken.
    if (consulta.isEmpty()) {
        try {
            conexion.execute(
                QStringLiteral("Insert Into PV_SERIES (IdEstablecimiento,SERIE,NUM) Values (:establecimiento,:serie,1)"), p);
        } catch (const DatabaseError& e) {
            // Any failure of this insert is reported as a concurrent creation, so conReintento
            // repeats the action, which then finds the row.
            throw ContadorCreadoALaVez(e.kind(), e.message(), e.details());
        }
        t.commit();
        return 1;
    }
    // Example: NUM 41 writes and returns 42. A stored -2 gives -1, which returns before any write
    // or commit.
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

Ticket::Ticket(Connection& conexion, const CZULSQL& dialecto, const TDatosKVO& kvo, TDatosTicket& ticket)
    : conexion_(conexion), dialecto_(dialecto), kvo_(kvo), ticket_(ticket) {}

QString Ticket::SerieActual() const {
    // UsarSerieF2 picks the second series. An empty series is turned into a single space.
    const QString serie = kvo_.UsarSerieF2 != 0 ? kvo_.SerieF2 : kvo_.SerieF1;
    return serie.isEmpty() ? QStringLiteral(" ") : serie;
}

int Ticket::SiguienteNumero(const QString& serie) {
    const int establecimiento = sqlventa::idEntero(kvo_.IdEstablecimiento, "establecimiento");
    return conReintento(conexion_, [&] { return tomarNumero(conexion_, establecimiento, serie); });
}

bool Ticket::NuevoTicket() {
    // Taken once, so the stored opening date and fechaApertura_ are the same instant.
    const QDateTime ahora = Ahora();
    PonerTarifa(kvo_.TarifaNum);
    const QString serie = SerieActual();
    // Set before the number is taken, so it stays on the ticket even when no ticket is opened.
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
    // The number and the insert share one transaction, and the number is taken inside a savepoint.
    // A conflict on the counter repeats both, so no number is spent without a ticket.
    const std::optional<Abierto> abierto = conReintento(conexion_, [&]() -> std::optional<Abierto> {
        Transaction t(conexion_);
        const int numero = tomarNumero(conexion_, establecimiento, serie);
        if (numero == -1) return std::nullopt;
        Params insercion = p;
        // The number is bound as text.
        insercion.push_back({QStringLiteral("numero"), QString::number(numero)});
        conexion_.execute(QStringLiteral("INSERT INTO PV_FACTURAS"
                                         "(NUMERO,ID_CAJA,ID_USUARIO,ID_ESTABLECIMIENTO"
                                         ",CUBIERTOS,ID_MESA,ESTADO,ID_TIPOVENTA"
                                         ",FECHA_APERTURA,CONTABILIZA,IDLOTE,SERIE)"
                                         " VALUES(:numero,:caja,:usuario,:establecimiento,0,0,'0',0,:apertura,") +
                              dialecto_.BooleanoSQL(false) + QStringLiteral(",:lote,:serie)"),
                          insercion);
        // Read before the commit, on the same connection that did the insert.
        const long long id = conexion_.lastInsertId();
        t.commit();
        return Abierto{numero, id};
    });
    // The series' counter is at its end. The ticket fields other than Serie and the rate stay as
    // they were.
    if (!abierto) {
        plataforma::ui::showMessage(QStringLiteral("Fin de la numeración"));
        return false;
    }
    fechaApertura_ = ahora;
    ticket_.Numero = QString::number(abierto->numero);
    // The 64-bit id is narrowed to int here, but IdFactura keeps it in full as text.
    ticket_.IdFacturaNum = static_cast<int>(abierto->id);
    ticket_.IdFactura = QString::number(abierto->id);
    ticket_.Cobrado = 0;
    ticket_.Total = 0;
    ticket_.IdMesa = 0;
    return true;
}

bool Ticket::CambiarEstado(int idFactura, const QString& codigo, int cliente, int habitacion, int facturarA) {
    Transaction t(conexion_);
    Query fila(&conexion_);
    // Locks the ticket row until the commit, so two desks cannot change its state at the same
    // time.
    fila.setSQL(QStringLiteral("SELECT * FROM PV_FACTURAS WHERE Id_Factura = :id") + sqlventa::bloqueoFila(conexion_));
    fila.setParam(QStringLiteral("id"), idFactura);
    fila.open();
    // An early return leaves the transaction uncommitted, and nothing has been written.
    if (fila.isEmpty()) return false;
    if (EstadoTicket::EsFinal(fila.fieldByName(QStringLiteral("Estado"))->asString())) return false;
    // Read before close(): the table is needed after the update when the ticket closes.
    const int mesa = fila.fieldByName(QStringLiteral("Id_Mesa"))->asInteger();
    fila.close();

    const bool cierre = EstadoTicket::EsCierre(codigo);
    QString sql = QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = :estado ");
    Params p{{QStringLiteral("estado"), codigo}, {QStringLiteral("id"), idFactura}};
    // Any state other than active or pending records the current desk and waiter as the ones who
    // changed it.
    if (codigo != EstadoTicket::Activo && codigo != EstadoTicket::Pendiente) {
        sql += QStringLiteral(" , ID_CAJA = :caja , ID_USUARIO = :usuario ");
        p.push_back({QStringLiteral("caja"), sqlventa::idEntero(kvo_.IdCaja, "caja")});
        p.push_back({QStringLiteral("usuario"), sqlventa::idEntero(kvo_.IdUsuario, "usuario")});
    }
    // A 0 for the customer, room or bill-to leaves the stored value unchanged.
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
    // A closing state frees the ticket's table (ESTADO 0) in the same transaction.
    if (cierre)
        conexion_.execute(QStringLiteral(" UPDATE PV_MESAS SET ESTADO = 0 WHERE ID_MESA =:mesa"),
                          {{QStringLiteral("mesa"), mesa}});
    t.commit();
    return true;
}

bool Ticket::PonerPendiente() { return CambiarEstado(ticket_.IdFacturaNum, EstadoTicket::Pendiente); }

bool Ticket::PonerCobrado() { return CambiarEstado(ticket_.IdFacturaNum, EstadoTicket::Cobrado); }

bool Ticket::PonerEstado(const QString& codigo) { return CambiarEstado(ticket_.IdFacturaNum, codigo); }

bool Ticket::PonerEstadoTicket(int idFactura, const QString& codigo) { return CambiarEstado(idFactura, codigo); }

bool Ticket::PonerEstadoCliente(const QString& codigo, int cliente, int habitacion, int facturarA) {
    return CambiarEstado(ticket_.IdFacturaNum, codigo, cliente, habitacion, facturarA);
}

bool Ticket::PonerActivo(int idFactura) {
    // The outcome is ignored: true even when the ticket is missing or already final.
    CambiarEstado(idFactura, EstadoTicket::Activo);
    return true;
}

void Ticket::PasarAPendientes() {
    // Moves every ticket of this establishment and desk still in state '0', the state NuevoTicket
    // opens them in, to '1'. It does not lock rows first or check final states.
    conexion_.execute(QStringLiteral("Update PV_FACTURAS set ESTADO = '1' where ESTADO = '0' and "
                                     "ID_ESTABLECIMIENTO = :establecimiento and ID_CAJA = :caja"),
                      {{QStringLiteral("establecimiento"), sqlventa::idEntero(kvo_.IdEstablecimiento, "establecimiento")},
                       {QStringLiteral("caja"), sqlventa::idEntero(kvo_.IdCaja, "caja")}});
}

void Ticket::PonerTarifa(int tarifa) {
    ticket_.TarifaNum = tarifa;
    ticket_.Tarifa = QString::number(tarifa);
}

int Ticket::TarifaTicket() const { return ticket_.TarifaNum; }

// Only the in-memory ticket changes. Example: sala 2, mesa 7 with Codigo "T7" gives "Sala: 2, Mesa
// :T7". With no row for table 7 it gives "Sala: 2, Mesa :7".
QString Ticket::PonerMesa(int sala, int mesa) {
    ticket_.IdSala = sala;
    ticket_.IdMesa = mesa;
    Query fila(&conexion_);
    fila.setSQL(QStringLiteral("Select * from PV_MESAS Where ID_MESA = :mesa"));
    fila.setParam(QStringLiteral("mesa"), mesa);
    fila.open();
    const QString codigo = fila.isEmpty() ? QString::number(mesa) : fila.fieldByName(QStringLiteral("Codigo"))->asString();
    return QStringLiteral("Sala: ") + QString::number(sala) + QStringLiteral(", Mesa :") + codigo;
}

void Ticket::LimpiarTicket() {
    ticket_.IdFacturaNum = 0;
    // The text id is kept as "0", in step with IdFacturaNum. fechaApertura_ is not reset.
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
    // The caller binds :id to the ticket's id. The lines come back in line order.
    return QStringLiteral("SELECT * FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :id ORDER BY ID_FACTURA,LINEA");
}
