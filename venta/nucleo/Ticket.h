#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class CZULSQL;
struct TDatosKVO;
struct TDatosTicket;
namespace plataforma::bd {
class Connection;
}

// The lifecycle of the ticket on the main screen: numbering, opening, states,
// rate and table, clearing. Works on the data module's connection and the
// terminal's records (the main screen passes ModDatos->ADOConexion, *BD, DatosKVO
// and DatosTicket); the screen updates its labels after each call.
// Identifiers of DatosKVO that a statement needs and that are not whole numbers
// (no waiter, no open batch) throw plataforma::bd::DatabaseError before anything
// is written; database errors throw the same.
// The rate a ticket takes from its table: the table's when it names a price
// column (1 to 5), else `actual` (a table stored without a rate would make every
// line fail at its price).
int TarifaDeMesa(int tarifaMesa, int actual);

// The state an accepted payment leaves a ticket in: the outcome's code ("2" to
// "7"), except that a payment ("2") that does not complete the amount leaves the
// ticket open: empty.
QString EstadoTrasCobro(const QString& estado, bool completo);

class Ticket {
public:
    Ticket(plataforma::bd::Connection& conexion, const CZULSQL& dialecto, const TDatosKVO& kvo, TDatosTicket& ticket);

    // The clock of opening and closing times (tests set their own).
    std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };

    // The series of new tickets: SerieF2 while UsarSerieF2, else SerieF1; an empty
    // series is one blank " ".
    QString SerieActual() const;
    // Takes the next number of the series of this establishment and advances its
    // counter, both under one lock: 1 for a series without a counter row (the row
    // is created), -1 for a counter stored as -2 (the counter is then left as it is).
    int SiguienteNumero(const QString& serie);

    // Opens a new ticket and makes it the ticket on screen: the desk's rate, the
    // series, the next number, the row in PV_FACTURAS ('0', the waiter, desk,
    // establishment, batch and opening time), found by its own id. At the end of
    // the numbering shows "Fin de la numeración" and returns false, writing nothing.
    // The opening time is Ahora() of the call; the screen shows it and the lines.
    bool NuevoTicket();
    QDateTime FechaApertura() const { return fechaApertura_; }

    // Writes a state: '0' and '1' the state alone; any other code also the desk
    // and waiter (DatosKVO), '2' to '7' the closing time and the table freed;
    // customer, room and invoice-to when non-zero. A ticket in '8', '9' or '10',
    // or an id with no row, is left alone (false). One transaction. The screen
    // reopens its pending tickets after it.
    bool CambiarEstado(int idFactura, const QString& codigo, int cliente = 0, int habitacion = 0, int facturarA = 0);
    bool PonerPendiente();
    bool PonerCobrado();
    bool PonerEstado(const QString& codigo);
    bool PonerEstadoTicket(int idFactura, const QString& codigo);
    bool PonerEstadoCliente(const QString& codigo, int cliente, int habitacion, int facturarA);
    // Always true.
    bool PonerActivo(int idFactura);

    // The start parks the tickets this cash desk left open ('0') with two writes:
    // PasarAbiertosDeLaCaja (whatever their establishment), then PasarAPendientes.
    // QuedanAbiertos is the one read that tells whether either has anything to
    // write, so that a start with nothing to park writes nothing and goes on
    // beside another program's write.
    bool QuedanAbiertos();
    void PasarAbiertosDeLaCaja();
    // Parks ('1') the tickets this establishment and cash desk left open ('0').
    void PasarAPendientes();

    // Brings the pending ticket back: it becomes active ('0') only while it is
    // still pending, and the ticket on screen, when there is another one, is parked
    // ('1'); both in one transaction. False when the ticket was no longer pending
    // (another desk took it, or it was closed): nothing is written then.
    bool RecuperarTicket(int idFactura);

    // What the payments of a ticket add up to (PV_FACTURAS_COBROS).
    double Cobrado(int idFactura);

    // What the screen shows of a ticket loaded by CargarTicket.
    struct TicketCargado {
        QDateTime Apertura;
        bool ConMesa = false;
        QString TextoMesa;  // lblMesa, as PonerMesa gives it
    };
    // Makes a ticket of the database the ticket on screen: its id, number, series,
    // reference, amount collected and table, and its rate: the table's (IDTarifa)
    // when it has a table whose rate is 1 to 5, else the desk's current rate.
    // Nothing when the ticket has no row.
    std::optional<TicketCargado> CargarTicket(int idFactura);

    // Cancels the ticket on screen: '10' when it is active or pending, and its
    // table freed (see LiberarMesa), in one transaction. A ticket in another
    // state, or without a row, is left as it is (false).
    bool AnularTicket();

    // The reference of the ticket on screen: its first 20 whole characters are
    // shown and, when not empty, stored in PV_FACTURAS; an empty one clears the
    // screen's and leaves the stored one. Returns what is shown. A store that
    // fails leaves the ticket's reference as it was.
    QString PonerReferencia(const QString& texto);

    // The rate of the ticket on screen, as it comes (the screen loads its picture).
    void PonerTarifa(int tarifa);
    int TarifaTicket() const;
    // Records the table of the ticket on screen and returns the text of lblMesa:
    // "Sala: <room>, Mesa :<CODIGO>", the table number when it has no row.
    QString PonerMesa(int sala, int mesa);

    // Ends the ticket's presence on screen (the database is not touched): ids 0
    // and "0", texts empty, amounts 0; the reference is kept.
    void LimpiarTicket();

    // The statement of the line grid (qryFacturasLineas), parameter :id the ticket.
    static QString SqlLineas();

    // What became of seating the ticket on screen at a table.
    enum class Asiento {
        Sentado,
        MesaOcupada,      // another desk seated a ticket there first
        MesaInexistente,  // the table has no row any more
        TicketCerrado,    // the ticket is no longer active or pending (or has no row)
    };
    // Seats the ticket on screen at a table, in one transaction: the table becomes
    // occupied only while it is still free, the ticket's ID_MESA becomes the
    // table and its previous table is freed (see LiberarMesa). Anything but
    // Sentado writes nothing. DatosTicket is left as it is (PonerMesa records it).
    Asiento AsignarMesa(int mesa);

    // The ticket to bring back from a table: its one pending ticket; when none is
    // pending, its one ticket open at another desk (bringing that back says it is
    // taken); 0 when there are several or none. The ticket on screen does not count.
    int TicketDeMesa(int mesa);

    // Frees the table that ticket idFactura leaves (cancelled, closed, moved to
    // another table); run it inside the transaction of that change. The table is
    // freed only when no other ticket still active or pending ('0' or '1') sits at
    // it. Table 0 is no table.
    static void LiberarMesa(plataforma::bd::Connection& conexion, int mesa, int idFactura);

private:
    plataforma::bd::Connection& conexion_;
    const CZULSQL& dialecto_;
    const TDatosKVO& kvo_;
    TDatosTicket& ticket_;
    QDateTime fechaApertura_;
};
