#pragma once

#include "venta/caja/Aperturalote.h"

#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace plataforma::bd {
class Connection;
}
class CZULSQL;

// Floats put into the cash drawer and withdrawals taken out of it while a batch
// is open, without their windows.
namespace caja {

// A float (MovimientoDotacion) or a withdrawal (MovimientoRetirada) as its
// window holds it; the ids as the terminal's working state holds them.
struct MovimientoCaja {
    int tipo = MovimientoDotacion;
    QString idEstablecimiento, idCaja, idUsuario, lote;
    Centimos importe = 0;
    QString motivo;
    QDateTime fecha;
};

// What the user is told when a movement is refused.
QString TextoImporteNoPositivo();
QString TextoSinLoteAbierto();

// A movement refused before anything was written; Mensaje() is the text for the user.
class MovimientoRechazado : public std::runtime_error {
public:
    explicit MovimientoRechazado(const QString& mensaje);
    QString Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// Writes the movement's event row (PV_DOTACIONES or PV_RETIRADAS) and its amount
// row (..._LINEAS, cash) in one transaction and returns the event's id. Refuses
// (MovimientoRechazado) an amount that is not above zero, and a batch that is
// not the desk's open one in PV_LOTE (an empty batch: none is open). Ids that
// are not whole numbers are a DatabaseError; on any database error nothing stays
// written and the error goes on.
long long registrarMovimiento(plataforma::bd::Connection& c, const CZULSQL& dialecto, const MovimientoCaja& m);

// The event row and its amount row of a float or withdrawal, inside the caller's
// transaction; the reason is cut to what COD_MOTIVO holds. Returns the event's id.
long long insertarMovimiento(plataforma::bd::Connection& c, const CZULSQL& dialecto, int tipo, int idEstablecimiento,
                             int idCaja, const QVariant& idUsuario, int lote, double fecha, const QString& motivo,
                             Centimos importe);

}  // namespace caja
