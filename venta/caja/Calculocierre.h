#pragma once

#include "venta/caja/Aperturalote.h"
#include "venta/caja/Consumostock.h"
#include "venta/impresion/Informecierrecajatexto.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

namespace plataforma::bd {
class Connection;
}
class CZULSQL;

// The closing of a cash-desk batch without its window: the figures of the batch
// read from the database, the drawer arithmetic of the closing screen, and the
// closing written in one transaction. Every amount is in whole cents: the values
// of the lines (or payments) of one figure are summed as read and the sum is
// rounded once, half away from zero (redondearCentimos).
namespace caja {

// The batch being closed, as whole numbers; every statement binds them.
struct IdsCierre {
    int idEstablecimiento = 0;
    int idCaja = 0;
    int idLote = 0;
    int idAlmacen = 0;  // 0 when the desk has none
};
// The ids as the screen receives them (texts). Establishment, desk and batch
// must be whole numbers (plataforma::bd::DatabaseError naming the one that is
// not); a warehouse that is not one is 0.
IdsCierre idsCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& idLote,
                    const QString& idAlmacen);

// States of a ticket (ESTADO '0' to '10') counted, for this batch and for the
// earlier batches whose tickets are still open on the desk.
using CuentaEstados = std::array<int, 11>;

// A line's value: the net price less its discount, plus its tax, times the quantity.
double valorUnitario(double precioNeto, double descuento, double impuesto);

// Entries in the order of their first appearance, amounts summed unrounded;
// grows as needed.
class AcumuladorEstadistica {
public:
    void Sumar(const QString& clave, double importe);
    TablaEstadistica Tabla() const;  // each entry rounded once

private:
    std::vector<std::pair<QString, double>> entradas_;
};

// Every figure of the closing screen.
struct CifrasCierre {
    CuentaEstados estadosLote{}, estadosAnteriores{};
    qint64 ultimoTicket = 0;  // the highest ticket number of this batch among the open tickets; 0 when none

    bool hayArqueo = false;  // the batch row exists
    Centimos cajaInicio = 0;
    QDateTime fechaApertura;  // invalid when the row has none
    Centimos dotacionInicio = 0, retiradaInicio = 0;
    Centimos dotacionAdicional = 0, retiradaAdicional = 0;

    // Payments of the open tickets of the desk by kind: this batch / earlier batches.
    Centimos metalico = 0, metalicoAnt = 0, tarjetas = 0, tarjetasAnt = 0, vales = 0, valesAnt = 0;
    // Value of the open tickets' lines by the ticket's state; invitations add the
    // invitation lines (kind '5') of settled tickets at their price before the discount.
    Centimos creditos = 0, creditosAnt = 0;  // on credit or charged to a room
    Centimos invitaciones = 0, invitacionesAnt = 0, autoconsumo = 0, autoconsumoAnt = 0;
    Centimos impagados = 0, impagadosAnt = 0;
    // Credits collected during the batch, by payment method 1 (cash), 2 (card) and any other.
    Centimos creditosEfectivo = 0, creditosTarjeta = 0, creditosOtros = 0;
    // Paid, on credit or invoiced tickets of this batch.
    Centimos ventas = 0, devoluciones = 0;

    TablaEstadistica usuarios, series;  // paid tickets' value by user id and by series
    int modo = 0;                       // MODO of the desk: 1 graphic printouts, otherwise text

    Centimos totalVentas() const { return ventas - devoluciones; }
    // Tickets of this batch still active or pending.
    int ticketsSinCobrar() const { return estadosLote[0] + estadosLote[1]; }
    // The cash the drawer should hold.
    Centimos efectivoEsperado() const {
        return metalico + cajaInicio + dotacionAdicional + creditosEfectivo - retiradaAdicional + metalicoAnt;
    }
    // The cash the cash-limit warning compares with the desk's limit: floats added
    // during the batch and credits collected are not part of it.
    Centimos efectivoParaLimite() const { return metalico + cajaInicio + metalicoAnt - retiradaAdicional; }
};

// Reads every figure of the batch. `progreso` (may be empty) hears the progress,
// 0 to 100, as the reading goes. Database errors are thrown.
CifrasCierre CargarCifras(plataforma::bd::Connection& c, const CZULSQL& dialecto, const IdsCierre& ids,
                          const std::function<void(int)>& progreso = {});

// The ticket breakdown of the closing screen.
QString TextoDesgloseTickets(int lote, const CifrasCierre& cifras);

// What the manager did on the closing screen: the money count (accepted or not;
// an accepted count of 0 is a count) and the money taken out at the closing.
struct Arqueo {
    bool hayRecuento = false;
    Centimos contado = 0;
    Centimos retirado = 0;
};
// The drawer before the money taken out: the count when there is one, else the expected cash.
Centimos baseCaja(const CifrasCierre& cifras, const Arqueo& arqueo);
// The money left in the drawer.
Centimos cajaFin(const CifrasCierre& cifras, const Arqueo& arqueo);
// Counted minus expected; 0 without a count.
Centimos descuadre(const CifrasCierre& cifras, const Arqueo& arqueo);

// Active or pending tickets of the desk, of any batch.
int TicketsAbiertos(plataforma::bd::Connection& c, const IdsCierre& ids);

// NUM_HASTA and NUM_SIGUIENTE of the desk; none when the desk has no row.
struct NumeracionCaja {
    qint64 hasta = 0, siguiente = 0;
};
std::optional<NumeracionCaja> LeerNumeracion(plataforma::bd::Connection& c, int idCaja);

// Whether the desk controls its cash (CONTROL_EFECTIVO) and the cash is above
// its limit (LIMITE_EFECTIVO, in cents).
bool SuperaLimiteEfectivo(plataforma::bd::Connection& c, int idCaja, const CifrasCierre& cifras);
// PV_RETIRADA of the user: he may take cash out of the drawer.
bool PuedeRetirar(plataforma::bd::Connection& c, const QString& idUsuario);

// What the closing runs inside its transaction to take the stock of what was sold
// (normally caja::DescontarStock).
using ConsumoStock = std::function<void(plataforma::bd::Connection&, const CZULSQL&, const LoteStock&)>;

// Writes the closing in one transaction: the desk's PV_LOTE row goes to the next
// batch, not active (only while it still holds this batch open: a closing
// cannot run twice); the batch's PV_ARQUEO row is completed with the figures and
// accounted; the desk's settled tickets are accounted (CONTABILIZA); `consumir`
// takes the stock of those same tickets (LoteStock::facturas). On any error nothing stays written and the error goes on
// (plataforma::bd::DatabaseError).
void RegistrarCierre(plataforma::bd::Connection& c, const CZULSQL& dialecto, const IdsCierre& ids, int idUsuario,
                     const QDateTime& fecha, const CifrasCierre& cifras, const Arqueo& arqueo,
                     const ConsumoStock& consumir);

}  // namespace caja
