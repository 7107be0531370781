#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace plataforma::bd {
class Connection;
}
class CZULSQL;

// The opening of a cash-desk batch without its window: the drawer arithmetic in
// whole cents and the rows the opening writes.
namespace caja {

using Centimos = qint64;

// A decimal text ("25.5", "25,5", "-3", ".5") in cents, rounded to two decimals
// half away from zero. Nothing when the text is not a plain decimal number.
std::optional<Centimos> centimosDeTexto(const QString& texto);
// A stored amount rounded to two decimals, taken as the decimal it prints as
// with 15 significant digits (99.995 gives 100,00, not 99,99).
Centimos redondearCentimos(double euros);
double aEuros(Centimos c);
// The plain Spanish text of an amount: "125,5", "0", "-20".
QString textoImporte(Centimos c);

// The movement of money made at the opening.
enum TipoMovimiento : int { SinMovimiento = 0, MovimientoDotacion = 1, MovimientoRetirada = 2 };

// What the drawer starts with after a float ('S') or a withdrawal ('R') of
// `importe` on the previous balance. A withdrawal larger than the balance is
// refused: the drawer keeps the balance and the withdrawal becomes 0.
struct Recalculo {
    Centimos saldo = 0;
    Centimos importe = 0;
    bool excede = false;
};
Recalculo recalcularSaldo(Centimos anterior, char operacion, Centimos importe);

// A batch about to be opened, as the screen holds it.
struct AperturaLote {
    QString idEstablecimiento, idCaja, idUsuario;  // as the opener passed them
    int lote = 0;
    Centimos saldoAnterior = 0;
    int tipoMovimiento = SinMovimiento;
    Centimos importe = 0;  // of the movement; never negative
    QString motivo;
    QDateTime fecha;
};

// The drawer amount the batch starts with.
Centimos cajaInicio(const AperturaLote& a);

// Caja_Fin of the desk's highest accounted batch, in cents; 0 when the desk has none.
Centimos leerSaldoAnterior(plataforma::bd::Connection& c, const CZULSQL& dialecto, const QString& idEstablecimiento,
                           const QString& idCaja);

// Writes the opening in one transaction: the batch's PV_ARQUEO row, the float or
// withdrawal header with its line when the movement has an amount, every ticket
// of the desk still in state '0' turned to '1', and the desk's PV_LOTE row made
// the open batch (inserted when the desk has none). On an error nothing stays
// written and the error goes on (plataforma::bd::DatabaseError); an establishment
// or cash desk that is not a whole number is such an error.
void registrarApertura(plataforma::bd::Connection& c, const CZULSQL& dialecto, const AperturaLote& a);

}  // namespace caja
