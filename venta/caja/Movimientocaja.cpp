/*
 * Writes a float or withdrawal for a desk's batch. registrarMovimiento refuses a non-positive
 * amount or a blank batch, turns the ids into integers and, under one transaction, checks that the
 * batch is still open. It then calls insertarMovimiento, which writes a header row and one line
 * row tied to the header's new id. Refusals are thrown as MovimientoRechazado with a message for
 * the user; ids that are not numbers are thrown as DatabaseError.
 */
#include "venta/caja/Movimientocaja.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Lotes.h"

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;

namespace caja {

namespace {

// Reasons keep what COD_MOTIVO holds.
constexpr int kLargoMotivo = 50;

// Surrounding spaces are allowed: " 12 " gives 12, while "12a" throws a DatabaseError that names
// the field and quotes the text.
int entero(const QString& texto, const QString& nombre) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok) throw DatabaseError(QStringLiteral("%1 \"%2\" no es un número válido.").arg(nombre, texto));
    return n;
}

}  // namespace

QString TextoImporteNoPositivo() { return QStringLiteral("El importe debe ser mayor que cero."); }

QString TextoSinLoteAbierto() { return QStringLiteral("No hay ningún lote abierto en esta caja."); }

// what() gets the std::string copy, while mensaje_ keeps the QString that Mensaje() returns.
MovimientoRechazado::MovimientoRechazado(const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

long long insertarMovimiento(Connection& c, const CZULSQL& dialecto, int tipo, int idEstablecimiento, int idCaja,
                             const QVariant& idUsuario, int lote, double fecha, const QString& motivo,
                             Centimos importe) {
    // Any type other than MovimientoDotacion is written as a withdrawal.
    const bool dotacion = tipo == MovimientoDotacion;
    const QString tabla = dotacion ? QStringLiteral("PV_DOTACIONES") : QStringLiteral("PV_RETIRADAS");
    const QString id = dotacion ? QStringLiteral("ID_DOTACION") : QStringLiteral("ID_RETIRADA");
    // CONTABILIZADA is written as the dialect's true literal; the other values are bound, and the
    // reason is cut to 50 characters.
    c.execute(QStringLiteral("Insert into %1 (ID_ESTABLECIMIENTO,ID_CAJA,ID_USUARIO,FECHA,CONTABILIZADA,COD_MOTIVO,"
                             "Id_Lote)  values ( :est, :caja, :usuario, :fecha, %2, :motivo, :lote)")
                  .arg(tabla, dialecto.BooleanoSQL(true)),
              {{QStringLiteral("est"), idEstablecimiento},
               {QStringLiteral("caja"), idCaja},
               {QStringLiteral("usuario"), idUsuario},
               {QStringLiteral("fecha"), fecha},
               {QStringLiteral("motivo"), plataforma::texto::leftChars(motivo, kLargoMotivo)},
               {QStringLiteral("lote"), lote}});
    // The new row's own id: another desk's event may come between.
    const long long cabecera = c.lastInsertId();
    // The line table is the header table's name plus "_LINEAS", linked through ID_DOTACION or
    // ID_RETIRADA, with payment form 1.
    c.execute(QStringLiteral("Insert into %1_LINEAS (%2,ID_FORMAPAGO,IMPORTE,Id_Lote,Id_Establecimiento,Id_Caja) "
                             " values ( :id, 1, :importe, :lote, :est, :caja)")
                  .arg(tabla, id),
              {{QStringLiteral("id"), cabecera},
               {QStringLiteral("importe"), aEuros(importe)},
               {QStringLiteral("lote"), lote},
               {QStringLiteral("est"), idEstablecimiento},
               {QStringLiteral("caja"), idCaja}});
    return cabecera;
}

long long registrarMovimiento(Connection& c, const CZULSQL& dialecto, const MovimientoCaja& m) {
    // Checked before any database work: 0 or negative cents, or a blank batch, is refused with a
    // user message.
    if (m.importe <= 0) throw MovimientoRechazado(TextoImporteNoPositivo());
    if (m.lote.trimmed().isEmpty()) throw MovimientoRechazado(TextoSinLoteAbierto());
    // Ids that are not integers throw DatabaseError, which the movement window does not catch.
    const int est = entero(m.idEstablecimiento, QStringLiteral("El establecimiento"));
    const int caja = entero(m.idCaja, QStringLiteral("La caja"));
    const int lote = entero(m.lote, QStringLiteral("El lote"));
    bool esUsuario = false;
    // A user id that is not a number is written as a null integer instead of failing.
    const int usuario = m.idUsuario.trimmed().toInt(&esUsuario);

    // The open-batch check and both inserts run under this transaction, and it is committed only
    // after both inserts.
    plataforma::bd::Transaction t(c);
    // The batch must still be the desk's open one: a closed batch takes no more money.
    if (!lotes::LoteAbierto(c, dialecto, est, caja, lote)) throw MovimientoRechazado(TextoSinLoteAbierto());
    const long long id = insertarMovimiento(c, dialecto, m.tipo, est, caja,
                                            esUsuario ? QVariant(usuario) : QVariant(QMetaType(QMetaType::Int)), lote,
                                            plataforma::texto::toOleDate(m.fecha), m.motivo, m.importe);
    t.commit();
    return id;
}

}  // namespace caja
