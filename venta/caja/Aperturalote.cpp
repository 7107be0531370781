/*
 * Turns decimal text and stored doubles into whole cents, works out the drawer amount a batch
 * opens with, and writes the opening. The screen's path is leerSaldoAnterior for the last
 * accounted balance, then recalcularSaldo and cajaInicio for the float or withdrawal, then
 * registrarApertura. registrarApertura inserts the PV_ARQUEO row unaccounted, records the movement
 * through insertarMovimiento, turns the desk's state-'0' tickets to '1' and points the desk's
 * PV_LOTE row at the new batch. All of these writes happen in one transaction that is retried on
 * deadlock.
 */
#include "venta/caja/Aperturalote.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Czulsql.h"
#include "venta/caja/Movimientocaja.h"

#include <QRegularExpression>

using plataforma::bd::Connection;
using plataforma::bd::Params;

namespace caja {

namespace {

// An identifier received as text, bound as the whole number it holds; NULL,
// which matches no row, when it holds anything else.
QVariant idParametro(const QString& id) {
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " binds 12, while "12a" or "" binds a typed NULL.
    const int n = id.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int));
}

}  // namespace

std::optional<Centimos> centimosDeTexto(const QString& texto) {
    // The groups are an optional sign, at most 15 integer digits and an optional '.' or ',' with
    // any number of decimals. The 15-digit cap keeps the integer part times 100 well inside
    // qint64.
    static const QRegularExpression numero(QStringLiteral("^([+-]?)([0-9]{0,15})(?:[.,]([0-9]*))?$"));
    const QRegularExpressionMatch m = numero.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QString enteros = m.captured(2);
    const QString decimales = m.captured(3);
    // A bare sign or a bare separator ("-", ",") holds no digits and is refused.
    if (enteros.isEmpty() && decimales.isEmpty()) return std::nullopt;
    // Pads or cuts the decimals to exactly two: "5" gives "50", "" gives "00", "567" gives "56".
    const QString dos = (decimales + QStringLiteral("00")).left(2);
    Centimos c = enteros.toLongLong() * 100 + dos.toLongLong();
    // Only the third decimal decides rounding, and the sign is applied afterwards, so the
    // magnitude rounds up: "-2.345" gives 234, then 235, then -235.
    if (decimales.size() > 2 && decimales[2] >= QLatin1Char('5')) ++c;
    return m.captured(1) == QLatin1String("-") ? -c : c;
}

Centimos redondearCentimos(double euros) {
    // The double goes through text so the rounding works on its printed digits rather than its
    // binary value. Text that centimosDeTexto refuses, such as more than 15 integer digits, gives
    // 0.
    return centimosDeTexto(plataforma::texto::sqlNumber(euros)).value_or(0);
}

double aEuros(Centimos c) { return static_cast<double>(c) / 100.0; }

QString textoImporte(Centimos c) { return plataforma::texto::generalText(aEuros(c)); }

Recalculo recalcularSaldo(Centimos anterior, char operacion, Centimos importe) {
    // Any operation other than 'S' is treated as a withdrawal.
    if (operacion == 'S') return {anterior + importe, importe, false};
    // A withdrawal equal to the balance is allowed and leaves 0. With 5000 and a withdrawal of
    // 7000, the balance stays 5000, the amount becomes 0 and excede is set.
    if (anterior - importe >= 0) return {anterior - importe, importe, false};
    return {anterior, 0, true};
}

Centimos cajaInicio(const AperturaLote& a) {
    // A balance of 10000 with a withdrawal of 2500 starts at 7500. Any other movement type leaves
    // the balance unchanged.
    switch (a.tipoMovimiento) {
    case MovimientoDotacion: return a.saldoAnterior + a.importe;
    case MovimientoRetirada: return a.saldoAnterior - a.importe;
    default: return a.saldoAnterior;
    }
}

Centimos leerSaldoAnterior(Connection& c, const CZULSQL& dialecto, const QString& idEstablecimiento,
                           const QString& idCaja) {
    const QString cierto = dialecto.BooleanoSQL(true);
    plataforma::bd::Query q(&c);
    // The subquery finds the desk's highest accounted Id_Lote. The outer filters repeat the desk
    // and the accounted flag so that only that desk's row is read.
    q.setSQL(QStringLiteral("Select * from PV_ARQUEO where Id_Lote = (Select max(Id_Lote) from PV_ARQUEO where "
                            "Id_Establecimiento = :est and Id_Caja = :caja and Contabilizado =") +
             cierto +
             QStringLiteral(")  and Id_Establecimiento = :est and Id_Caja = :caja and Contabilizado = ") + cierto);
    q.setParam(QStringLiteral("est"), idParametro(idEstablecimiento));
    q.setParam(QStringLiteral("caja"), idParametro(idCaja));
    q.open();
    return q.isEmpty() ? 0 : redondearCentimos(q.fieldByName(QStringLiteral("Caja_Fin"))->asFloat());
}

void registrarApertura(Connection& c, const CZULSQL& dialecto, const AperturaLote& a) {
    const QVariant est = idParametro(a.idEstablecimiento);
    const QVariant caja = idParametro(a.idCaja);
    // The user, unlike these two ids, may be bound as NULL.
    if (est.isNull() || caja.isNull())
        throw plataforma::bd::DatabaseError(
            QStringLiteral("El establecimiento \"%1\" o la caja \"%2\" no es un número válido.")
                .arg(a.idEstablecimiento, a.idCaja));
    const QVariant usuario = idParametro(a.idUsuario);
    const double fecha = plataforma::texto::toOleDate(a.fecha);
    const bool dotacion = a.tipoMovimiento == MovimientoDotacion;
    const bool retirada = a.tipoMovimiento == MovimientoRetirada;

    // The transaction is opened inside the lambda, so each retry starts a fresh one.
    plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        // The batch is written as not accounted. leerSaldoAnterior skips such rows, so this batch
        // only becomes a previous balance once it is closed.
        c.execute(QStringLiteral("Insert into PV_ARQUEO   (Id_Establecimiento,Id_Caja,Id_Lote,Contabilizado,Caja_Inicio,"
                                 "Usuario_Apertura, Fecha_Apertura,Importe_Retirado_Abrir,Importe_Insertado_Abrir) "
                                 " values ( :est, :caja, :lote, ") +
                      dialecto.BooleanoSQL(false) +
                      QStringLiteral(", :inicio, :usuario, :fecha, :retirado, :insertado)"),
                  {{QStringLiteral("est"), est},
                   {QStringLiteral("caja"), caja},
                   {QStringLiteral("lote"), a.lote},
                   {QStringLiteral("inicio"), aEuros(cajaInicio(a))},
                   {QStringLiteral("usuario"), usuario},
                   {QStringLiteral("fecha"), fecha},
                   {QStringLiteral("retirado"), aEuros(retirada ? a.importe : 0)},
                   {QStringLiteral("insertado"), aEuros(dotacion ? a.importe : 0)}});

        // A float or withdrawal of nothing leaves no record.
        if ((dotacion || retirada) && a.importe != 0)
            insertarMovimiento(c, dialecto, a.tipoMovimiento, est.toInt(), caja.toInt(), usuario, a.lote, fecha, a.motivo,
                               a.importe);

        // The tickets left open on the desk, of whatever batch, wait as pending.
        c.execute(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '1' WHERE ESTADO = '0' AND ID_ESTABLECIMIENTO = :est "
                                 "AND ID_CAJA = :caja"),
                  {{QStringLiteral("est"), est}, {QStringLiteral("caja"), caja}});

        // The desk's batch row names the batch as the open one in the same
        // transaction: the opening is either all written or not at all. A desk
        // without its row gets it here.
        const Params lote{{QStringLiteral("est"), est}, {QStringLiteral("caja"), caja}, {QStringLiteral("lote"), a.lote}};
        const QString activo = dialecto.BooleanoSQL(true);
        // execute returns the number of rows it changed; 0 means the desk has no PV_LOTE row yet.
        if (c.execute(QStringLiteral("Update PV_LOTE set Id_Lote = :lote, Activo = ") + activo +
                          QStringLiteral("  where Id_Establecimiento = :est and Id_Caja = :caja"),
                      lote) == 0)
            c.execute(QStringLiteral("Insert into PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) values (:est, "
                                     ":caja, :lote, ") +
                          activo + QStringLiteral(")"),
                      lote);
        // The commit comes last, after every write of the opening has succeeded.
        t.commit();
    });
}

}  // namespace caja
