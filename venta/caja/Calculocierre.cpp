/*
 * Gathers the closing figures of a desk's batch into CifrasCierre and writes the closing.
 * CargarCifras reads the PV_ARQUEO opening, ticket states, line values, payments, credit
 * collections, floats and withdrawals, and sales, reporting progress from 5 to 100. Most amounts
 * are split between this batch and earlier ones by comparing each ticket's IDLOTE with ids.idLote.
 * They are summed as doubles and rounded to cents once per total. RegistrarCierre then, in one
 * transaction retried on deadlock, advances PV_LOTE, fills the PV_ARQUEO row, marks the settled
 * tickets accounted and hands them to the stock callback.
 */
#include "venta/caja/Calculocierre.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Czulsql.h"
#include "venta/nucleo/SqlVenta.h"

#include <cmath>

using plataforma::bd::Connection;
using plataforma::bd::Params;
using plataforma::bd::RecordStore;

namespace caja {

namespace {

// A cell as a number: integers and reals as they are, a decimal text read, null 0.
double numero(const RecordStore& r, int fila, int col) {
    // Text that parseNumber rejects, NULL and any other kind all give 0.
    switch (r.kind(fila, col)) {
    case RecordStore::Kind::Int: return static_cast<double>(r.intAt(fila, col));
    case RecordStore::Kind::Float: return r.floatAt(fila, col);
    case RecordStore::Kind::Text: {
        double v = 0;
        const std::string_view b = r.bytesAt(fila, col);
        return plataforma::texto::parseNumber(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), &v) ? v
                                                                                                                  : 0;
    }
    default: return 0;
    }
}

// A whole-number cell; nothing when null.
std::optional<qint64> entero(const RecordStore& r, int fila, int col) {
    if (r.isNull(fila, col)) return std::nullopt;
    if (r.kind(fila, col) == RecordStore::Kind::Int) return r.intAt(fila, col);
    // A non-integer cell is truncated toward zero: 3.9 gives 3 and -3.9 gives -3. Unparseable text
    // gives 0, not nothing.
    return static_cast<qint64>(std::trunc(numero(r, fila, col)));
}

// A text cell as read ('2', 'A'); the decimal text of a number.
QString texto(const RecordStore& r, int fila, int col) {
    // Kinds other than NULL and text go through the cell's QVariant.
    switch (r.kind(fila, col)) {
    case RecordStore::Kind::Null: return QString();
    case RecordStore::Kind::Text: {
        const std::string_view b = r.bytesAt(fila, col);
        return QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    }
    default: return r.value(fila, col).toString();
    }
}

// A one-character code ('0'..'9') as its digit, '10' and '11' as theirs; -1 otherwise.
int codigo(const RecordStore& r, int fila, int col) {
    // A numeric cell is truncated by the int cast; a NULL cell gives -1.
    if (r.kind(fila, col) != RecordStore::Kind::Text) return r.isNull(fila, col) ? -1 : static_cast<int>(numero(r, fila, col));
    const std::string_view b = r.bytesAt(fila, col);
    // Only one- or two-digit texts are read: "10" gives 10, while "007" and "1a" give -1.
    if (b.empty() || b.size() > 2) return -1;
    int n = 0;
    for (const char ch : b) {
        if (ch < '0' || ch > '9') return -1;
        n = n * 10 + (ch - '0');
    }
    return n;
}

// Calls the progress with `base` + `tramo` x done / total, only when the whole value changes.
class Avance {
public:
    // The callback is held by reference, so it must outlive the Avance. Here both live in the same
    // call.
    Avance(const std::function<void(int)>& progreso, int base, int tramo, int total)
        : progreso_(progreso), base_(base), tramo_(tramo), total_(total) {}
    void operator()(int hechas) {
        // Without a callback, or with no rows, nothing is reported.
        if (!progreso_ || total_ <= 0) return;
        // The product is taken in qint64 so large row counts cannot overflow it. With base 10,
        // span 30 and 200 rows, row 100 reports 10 + 30*100/200 = 25.
        const int v = base_ + static_cast<int>(static_cast<qint64>(tramo_) * hechas / total_);
        // ultimo_ starts at -1, so the first call always reports.
        if (v != ultimo_) progreso_(ultimo_ = v);
    }

private:
    const std::function<void(int)>& progreso_;
    int base_, tramo_, total_;
    int ultimo_ = -1;
};

Params parametros(const IdsCierre& ids) {
    return {{QStringLiteral("est"), ids.idEstablecimiento},
            {QStringLiteral("caja"), ids.idCaja},
            {QStringLiteral("lote"), ids.idLote}};
}

// Line columns of the statements below, after the ticket's own.
struct ColumnasLinea {
    // Column indexes into the result set of the statement that uses them.
    int tipo, cantidad, precio, descuento, impuesto;
};

// Unit price with its discount and tax, times the signed quantity.
double valorLinea(const RecordStore& r, int fila, const ColumnasLinea& k) {
    return valorUnitario(numero(r, fila, k.precio), numero(r, fila, k.descuento), numero(r, fila, k.impuesto)) *
           numero(r, fila, k.cantidad);
}

void leerArqueo(Connection& c, const IdsCierre& ids, CifrasCierre& f) {
    const auto r = c.select(QStringLiteral("Select Caja_Inicio, Fecha_Apertura, Importe_Retirado_Abrir, "
                                           "Importe_Insertado_Abrir from PV_ARQUEO where Id_Establecimiento = :est "
                                           " and Id_Caja = :caja and Id_Lote = :lote"),
                            parametros(ids));
    // Without an opening row, hayArqueo stays false and the opening figures keep their defaults.
    if (r->rowCount() == 0) return;
    f.hayArqueo = true;
    f.cajaInicio = redondearCentimos(numero(*r, 0, 0));
    // A NULL opening date leaves fechaApertura as it was.
    if (!r->isNull(0, 1)) f.fechaApertura = plataforma::texto::fromOleDate(numero(*r, 0, 1));
    f.retiradaInicio = redondearCentimos(numero(*r, 0, 2));
    f.dotacionInicio = redondearCentimos(numero(*r, 0, 3));
}

void contarTickets(Connection& c, const CZULSQL& d, const IdsCierre& ids, CifrasCierre& f,
                   const std::function<void(int)>& progreso) {
    // Reads every unaccounted ticket of the desk, of any batch.
    const auto r = c.select(QStringLiteral("Select ESTADO, NUMERO, IDLOTE from PV_FACTURAS where Id_Establecimiento "
                                           "= :est  and Id_Caja = :caja and Contabiliza = ") +
                                d.BooleanoSQL(false),
                            parametros(ids));
    if (progreso) progreso(10);
    Avance avance(progreso, 10, 30, r->rowCount());
    for (int i = 0; i < r->rowCount(); ++i) {
        // A NULL IDLOTE never equals the batch, so its ticket counts as earlier.
        const bool delLote = entero(*r, i, 2) == ids.idLote;
        const int estado = codigo(*r, i, 0);
        // Only states 0 to 10 are counted; unreadable codes (-1) and 11 are skipped.
        if (estado >= 0 && estado <= 10) ++(delLote ? f.estadosLote : f.estadosAnteriores)[static_cast<size_t>(estado)];
        if (delLote) {
            bool ok = false;
            const qint64 numero = texto(*r, i, 1).trimmed().toLongLong(&ok);
            // The last ticket is the highest NUMERO of this batch that reads as a whole number.
            if (ok && numero > f.ultimoTicket) f.ultimoTicket = numero;
        }
        avance(i + 1);
    }
}

// The value of the open tickets' lines by state, and the paid ones by user and series.
void sumarLineas(Connection& c, const CZULSQL& d, const IdsCierre& ids, CifrasCierre& f,
                 const std::function<void(int)>& progreso) {
    const auto r = c.select(
        QStringLiteral("SELECT f.ESTADO, f.IDLOTE, f.ID_USUARIO, f.SERIE, l.TIPO_LINEA, l.CANTIDAD, l.PRECIO_NETO, "
                       "l.DESCUENTO, l.IMPUESTO FROM PV_FACTURAS f INNER JOIN PV_FACTURAS_LINEAS l ON f.ID_FACTURA = "
                       "l.ID_FACTURA WHERE f.ID_CAJA = :caja AND f.ID_ESTABLECIMIENTO = :est AND f.CONTABILIZA = ") +
            d.BooleanoSQL(false) + QStringLiteral(" ORDER BY f.ID_FACTURA, l.LINEA"),
        parametros(ids));
    // Line columns follow the four ticket columns of the select.
    const ColumnasLinea k{4, 5, 6, 7, 8};
    // [this batch, earlier batches]
    double invitaciones[2] = {0, 0}, impagados[2] = {0, 0}, autoconsumo[2] = {0, 0}, creditos[2] = {0, 0};
    AcumuladorEstadistica usuarios, series;
    Avance avance(progreso, 40, 40, r->rowCount());
    for (int i = 0; i < r->rowCount(); ++i) {
        const int tipo = codigo(*r, i, k.tipo);
        const int cual = entero(*r, i, 1) == ids.idLote ? 0 : 1;
        // Only line types 0 and 2 carry value here.
        if (tipo == 0 || tipo == 2) {
            const double valor = valorLinea(*r, i, k);
            switch (codigo(*r, i, 0)) {
            // Paid tickets feed the per-user and per-series tables, which are not split by batch.
            case 2:
                usuarios.Sumar(texto(*r, i, 2), valor);
                series.Sumar(texto(*r, i, 3), valor);
                break;
            case 3: invitaciones[cual] += valor; break;
            case 4: impagados[cual] += valor; break;
            case 5: autoconsumo[cual] += valor; break;
            case 6:
            case 7: creditos[cual] += valor; break;
            default: break;
            }
        } else if (tipo == 5) {
            // What was given away: the price before the invitation's discount. Only on a
            // ticket this closing accounts and that was not split, merged or cancelled.
            const int estado = codigo(*r, i, 0);
            // Invitation lines are valued at price plus tax with no discount. The states taken are
            // 2 to 7 and 11.
            if ((estado >= 2 && estado <= 7) || estado == 11)
                invitaciones[cual] += valorUnitario(numero(*r, i, k.precio), 0, numero(*r, i, k.impuesto)) *
                                      numero(*r, i, k.cantidad);
        }
        avance(i + 1);
    }
    // Each total is rounded to cents once, after every line has been added.
    f.invitaciones = redondearCentimos(invitaciones[0]);
    f.invitacionesAnt = redondearCentimos(invitaciones[1]);
    f.impagados = redondearCentimos(impagados[0]);
    f.impagadosAnt = redondearCentimos(impagados[1]);
    f.autoconsumo = redondearCentimos(autoconsumo[0]);
    f.autoconsumoAnt = redondearCentimos(autoconsumo[1]);
    f.creditos = redondearCentimos(creditos[0]);
    f.creditosAnt = redondearCentimos(creditos[1]);
    f.usuarios = usuarios.Tabla();
    f.series = series.Tabla();
}

// Payments of the open tickets not settled through a credit collection or a merge, by kind.
// A cancelled ticket's payments leave with its sale: the money went back to the
// customer (or is rung again on the ticket that corrects it).
void calcularCobros(Connection& c, const CZULSQL& d, const IdsCierre& ids, CifrasCierre& f) {
    const auto r = c.select(
        QStringLiteral("SELECT f.IDLOTE, p.TIPO_COBRO, c.IMPORTE_COBRADO, f.ESTADO FROM (PV_FACTURAS f INNER JOIN "
                       "PV_FACTURAS_COBROS c ON c.ID_FACTURA = f.ID_FACTURA) INNER JOIN PV_FORMASPAGO p ON "
                       "p.ID_FORMAPAGO = c.ID_FORMAPAGO WHERE f.ID_CAJA = :caja AND f.ID_ESTABLECIMIENTO = :est AND "
                       "f.CONTABILIZA = ") +
            d.BooleanoSQL(false) + QStringLiteral(" AND COALESCE(f.ID_COBRO, 0) = 0"),
        parametros(ids));
    double metalico[2] = {0, 0}, tarjetas[2] = {0, 0}, vales[2] = {0, 0};
    for (int i = 0; i < r->rowCount(); ++i) {
        // Payments of state-10 tickets are skipped.
        if (codigo(*r, i, 3) == 10) continue;
        const int cual = entero(*r, i, 0) == ids.idLote ? 0 : 1;
        const double importe = numero(*r, i, 2);
        // Payment kind 1 goes to cash, 2 to card and 3 to vouchers. Other kinds and a NULL kind
        // add nothing.
        switch (entero(*r, i, 1).value_or(0)) {
        case 1: metalico[cual] += importe; break;
        case 2: tarjetas[cual] += importe; break;
        case 3:
            // Negative voucher amounts are dropped.
            if (importe > 0) vales[cual] += importe;
            break;
        default: break;
        }
    }
    f.metalico = redondearCentimos(metalico[0]);
    f.metalicoAnt = redondearCentimos(metalico[1]);
    f.tarjetas = redondearCentimos(tarjetas[0]);
    f.tarjetasAnt = redondearCentimos(tarjetas[1]);
    f.vales = redondearCentimos(vales[0]);
    f.valesAnt = redondearCentimos(vales[1]);
}

void creditosCobrados(Connection& c, const IdsCierre& ids, CifrasCierre& f, const std::function<void(int)>& progreso) {
    // Takes the collections of this batch only, matched by the credit's IDLOTE.
    const auto r = c.select(QStringLiteral("SELECT cc.ID_FORMAPAGO, cc.IMPORTE_COBRADO FROM PV_CREDITOS cr INNER "
                                           "JOIN PV_CREDITOS_COBROS cc ON cr.ID_COBRO = cc.ID_COBRO WHERE cr.IDLOTE = "
                                           ":lote AND cr.ID_CAJA = :caja AND cr.ID_ESTABLECIMIENTO = :est"),
                            parametros(ids));
    double efectivo = 0, tarjeta = 0, otros = 0;
    Avance avance(progreso, 80, 10, r->rowCount());
    for (int i = 0; i < r->rowCount(); ++i) {
        const double importe = numero(*r, i, 1);
        // Payment form 1 is cash and 2 is card; any other form, including NULL, goes to otros.
        switch (entero(*r, i, 0).value_or(0)) {
        case 1: efectivo += importe; break;
        case 2: tarjeta += importe; break;
        default: otros += importe; break;
        }
        avance(i + 1);
    }
    f.creditosEfectivo = redondearCentimos(efectivo);
    f.creditosTarjeta = redondearCentimos(tarjeta);
    f.creditosOtros = redondearCentimos(otros);
}

// The floats or withdrawals of the batch, less the one made at its opening.
Centimos adicional(Connection& c, const IdsCierre& ids, const QString& tabla, double alAbrir) {
    const QVariant suma = c.scalar(QStringLiteral("Select SUM(Importe) as ImporteTotal from ") + tabla +
                                       QStringLiteral(" where Id_Establecimiento = :est and Id_Caja = :caja and "
                                                      "Id_Lote = :lote"),
                                   parametros(ids));
    // The opening's amount is taken off in euros before rounding: a sum of 150.00 less 100.00
    // gives 5000.
    return redondearCentimos(suma.toDouble() - alAbrir);
}

// Lines of this batch's paid, credit or invoiced tickets, accounted or not.
void calcularVentas(Connection& c, const IdsCierre& ids, CifrasCierre& f) {
    // Only this batch's tickets in states 2, 6 and 11 are read, whether accounted or not.
    const auto r = c.select(QStringLiteral("SELECT l.TIPO_LINEA, l.CANTIDAD, l.PRECIO_NETO, l.DESCUENTO, l.IMPUESTO "
                                           "FROM PV_FACTURAS f INNER JOIN PV_FACTURAS_LINEAS l ON f.ID_FACTURA = "
                                           "l.ID_FACTURA WHERE f.ID_CAJA = :caja AND f.ID_ESTABLECIMIENTO = :est AND "
                                           "f.IDLOTE = :lote AND f.ESTADO IN ('2','6','11')"),
                            parametros(ids));
    const ColumnasLinea k{0, 1, 2, 3, 4};
    double ventas = 0, devoluciones = 0;
    for (int i = 0; i < r->rowCount(); ++i) {
        switch (codigo(*r, i, k.tipo)) {
        case 0:
        // Types 0 and 1 add their signed value.
        case 1: ventas += valorLinea(*r, i, k); break;
        case 2:
            // Returns use the truncated absolute quantity, so they add a positive amount: a
            // quantity of -2.5 counts as 2.
            devoluciones += valorUnitario(numero(*r, i, k.precio), numero(*r, i, k.descuento), numero(*r, i, k.impuesto)) *
                            std::trunc(std::fabs(numero(*r, i, k.cantidad)));
            break;
        default: break;
        }
    }
    f.ventas = redondearCentimos(ventas);
    f.devoluciones = redondearCentimos(devoluciones);
}

}  // namespace

IdsCierre idsCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& idLote,
                    const QString& idAlmacen) {
    IdsCierre ids;
    ids.idEstablecimiento = sqlventa::idEntero(idEstablecimiento, "establecimiento");
    ids.idCaja = sqlventa::idEntero(idCaja, "caja");
    ids.idLote = sqlventa::idEntero(idLote, "lote");
    // A warehouse that is not a number becomes 0.
    ids.idAlmacen = idAlmacen.trimmed().toInt();
    return ids;
}

double valorUnitario(double precioNeto, double descuento, double impuesto) {
    // 10.00 with a 10% discount gives 9.00, and 21% tax on that gives 10.89.
    double unidad = precioNeto - precioNeto * descuento * 0.01;
    unidad += unidad * impuesto * 0.01;
    return unidad;
}

void AcumuladorEstadistica::Sumar(const QString& clave, double importe) {
    // The search is linear and keys compare exactly, so entries keep the order in which their keys
    // first appeared.
    for (auto& [k, v] : entradas_)
        if (k == clave) {
            v += importe;
            return;
        }
    entradas_.emplace_back(clave, importe);
}

TablaEstadistica AcumuladorEstadistica::Tabla() const {
    TablaEstadistica t;
    t.reserve(entradas_.size());
    // Each entry is rounded on its own.
    for (const auto& [k, v] : entradas_) t.push_back({k, redondearCentimos(v)});
    return t;
}

CifrasCierre CargarCifras(Connection& c, const CZULSQL& dialecto, const IdsCierre& ids,
                          const std::function<void(int)>& progreso) {
    CifrasCierre f;
    if (progreso) progreso(5);
    // The opening must be read first, because the float and withdrawal totals below subtract its
    // opening amounts.
    leerArqueo(c, ids, f);
    contarTickets(c, dialecto, ids, f, progreso);
    sumarLineas(c, dialecto, ids, f, progreso);
    // Payments report no progress of their own.
    calcularCobros(c, dialecto, ids, f);
    creditosCobrados(c, ids, f, progreso);
    if (progreso) progreso(90);
    if (progreso) progreso(95);
    // The 90 and 95 steps are reported together, just before these two sums.
    f.dotacionAdicional = adicional(c, ids, QStringLiteral("PV_DOTACIONES_LINEAS"), aEuros(f.dotacionInicio));
    f.retiradaAdicional = adicional(c, ids, QStringLiteral("PV_RETIRADAS_LINEAS"), aEuros(f.retiradaInicio));
    if (progreso) progreso(100);
    // Sales are worked out after progress has already reached 100.
    calcularVentas(c, ids, f);
    f.modo = c.scalar(QStringLiteral("SELECT MODO FROM PV_CAJAS WHERE ID_CAJA = :caja"),
                      {{QStringLiteral("caja"), ids.idCaja}})
                 .toInt();
    return f;
}

QString TextoDesgloseTickets(int lote, const CifrasCierre& f) {
    QString s = QStringLiteral(" Desglose Tickets Lote nº : ") + QString::number(lote) +
                QStringLiteral(" (Lotes Ant.)\n  Último ticket :  \t") + QString::number(f.ultimoTicket) +
                QStringLiteral("\n\n");
    // A fixed label order for the breakdown; Pendientes follows a blank line.
    const struct {
        const char* rotulo;
        int estado;
    } filas[] = {
        {" \t Cobrados      \t", 2},  {" \t Impagados     \t", 4}, {" \t Invitaciones  \t", 3},
        {" \t Auto-Cons.    \t", 5},  {" \t Créditos      \t", 6}, {" \t Cargo Hab.    \t", 7},
        {" \t Anulados      \t", 10}, {"\n \t Pendientes    \t", 1},
    };
    for (const auto& fila : filas) {
        const int anteriores = f.estadosAnteriores[static_cast<size_t>(fila.estado)];
        s += QString::fromUtf8(fila.rotulo) + QString::number(f.estadosLote[static_cast<size_t>(fila.estado)]) +
             (anteriores >= 1 ? QStringLiteral("  (%1)").arg(anteriores) : QStringLiteral(" ")) + QLatin1Char('\n');
    }
    return s;
}

Centimos baseCaja(const CifrasCierre& cifras, const Arqueo& a) {
    // Without a counted drawer, the expected cash stands in for the count.
    return a.hayRecuento ? a.contado : cifras.efectivoEsperado();
}

// With 30000 counted and 20000 withdrawn, 10000 stays in the drawer.
Centimos cajaFin(const CifrasCierre& cifras, const Arqueo& a) { return baseCaja(cifras, a) - a.retirado; }

Centimos descuadre(const CifrasCierre& cifras, const Arqueo& a) {
    // With 29850 counted and 30000 expected, the difference is -150; without a count it is always
    // 0.
    return a.hayRecuento ? a.contado - cifras.efectivoEsperado() : 0;
}

int TicketsAbiertos(Connection& c, const IdsCierre& ids) {
    // Counts states '0' and '1' of any batch.
    return c.scalar(QStringLiteral("SELECT COUNT(*) from PV_FACTURAS where ID_ESTABLECIMIENTO = :est and ID_CAJA = "
                                   ":caja and ESTADO IN ('1','0')"),
                    {{QStringLiteral("est"), ids.idEstablecimiento}, {QStringLiteral("caja"), ids.idCaja}})
        .toInt();
}

std::optional<NumeracionCaja> LeerNumeracion(Connection& c, int idCaja) {
    const auto r = c.select(QStringLiteral("Select NUM_HASTA,NUM_SIGUIENTE from PV_CAJAS where Id_Caja = :caja"),
                            {{QStringLiteral("caja"), idCaja}});
    // A missing desk gives nothing, and NULL columns give 0.
    if (r->rowCount() == 0) return std::nullopt;
    return NumeracionCaja{entero(*r, 0, 0).value_or(0), entero(*r, 0, 1).value_or(0)};
}

bool SuperaLimiteEfectivo(Connection& c, int idCaja, const CifrasCierre& cifras) {
    const auto r = c.select(QStringLiteral("Select CONTROL_EFECTIVO,LIMITE_EFECTIVO from PV_CAJAS where Id_Caja = :caja"),
                            {{QStringLiteral("caja"), idCaja}});
    // A missing desk, or a control flag of NULL or 0, never exceeds the limit.
    if (r->rowCount() == 0 || entero(*r, 0, 0).value_or(0) == 0) return false;
    // The limit is rounded to cents, and the comparison is strict: cash equal to the limit does
    // not exceed it.
    return cifras.efectivoParaLimite() > redondearCentimos(numero(*r, 0, 1));
}

bool PuedeRetirar(Connection& c, const QString& idUsuario) {
    bool ok = false;
    const int id = idUsuario.trimmed().toInt(&ok);
    // A user id that is not a number is refused without a query.
    if (!ok) return false;
    return c.scalar(QStringLiteral("SELECT PV_RETIRADA FROM PV_USUARIOS WHERE ID_USUARIO = :id"),
                    {{QStringLiteral("id"), id}})
               .toInt() != 0;
}

void RegistrarCierre(Connection& c, const CZULSQL& d, const IdsCierre& ids, int idUsuario, const QDateTime& fecha,
                     const CifrasCierre& f, const Arqueo& a, const ConsumoStock& consumir) {
    const QString si = d.BooleanoSQL(true), no = d.BooleanoSQL(false);
    const Params p = parametros(ids);
    // A deadlock with another writer of the same rows (a delivery note's transfer,
    // another desk) undoes the whole closing, which is then written again.
    plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);

        // The desk's row first: it holds the batch open only once.
        Params lote = p;
        lote.push_back({QStringLiteral("siguiente"), ids.idLote + 1});
        // The update matches only if the batch is still this one and still active, and it moves
        // the desk on to the next batch, inactive. Zero rows means another closing got there
        // first, and the throw abandons the transaction.
        if (c.execute(QStringLiteral("Update PV_LOTE set Id_Lote = :siguiente, Activo = ") + no +
                          QStringLiteral(" where Id_Establecimiento = :est and Id_Caja = :caja and Id_Lote = :lote and "
                                         "Activo = ") +
                          si,
                      lote) == 0)
            throw plataforma::bd::DatabaseError(
                QStringLiteral("El lote %1 ya no está abierto en esta caja: otra pantalla lo ha cerrado. No se ha "
                               "escrito nada; salga de esta pantalla.")
                    .arg(ids.idLote));

        const auto euros = [](Centimos x) { return aEuros(x); };
        Params arqueo = p;
        // Each pair names a PV_ARQUEO column and its amount in cents. The column name is also used
        // as the parameter name.
        const std::pair<const char*, Centimos> cifras[] = {
            {"Caja_Fin", cajaFin(f, a)},
            {"Importe_Retirado", a.retirado},
            {"Dot_Adicional", f.dotacionAdicional},
            {"Ret_Adicional", f.retiradaAdicional},
            {"Descuadre", descuadre(f, a)},
            {"Ventas_Lote_Actual", f.ventas},
            {"Devoluciones_Lote_Actual", f.devoluciones},
            {"Total_Ventas_Lote_Actual", f.totalVentas()},
            {"Metalico", f.metalico},
            {"Metalico_Ant", f.metalicoAnt},
            {"Tarjeta", f.tarjetas},
            {"Tarjeta_Ant", f.tarjetasAnt},
            {"Vale_Cobrado", f.vales},
            {"Vale_Cobrado_Ant", f.valesAnt},
            {"Vale_Emitido", f.vales},
            {"Vale_Emitido_Ant", f.valesAnt},
            {"A_Credito", f.creditos},
            {"A_Credito_Ant", f.creditosAnt},
            {"Creditos_Cobrados_Efectivo", f.creditosEfectivo},
            {"Creditos_Cobrados_Tarjeta", f.creditosTarjeta},
            {"Invitaciones", f.invitaciones},
            {"Invitaciones_Ant", f.invitacionesAnt},
            {"Autoconsumo", f.autoconsumo},
            {"Autoconsumo_Ant", f.autoconsumoAnt},
            {"Impagados", f.impagados},
            {"Impagados_Ant", f.impagadosAnt},
        };
        QString asignaciones;
        for (const auto& [columna, valor] : cifras) {
            const QString nombre = QString::fromLatin1(columna);
            // Each entry adds, for example, ", Caja_Fin = :Caja_Fin".
            asignaciones += QStringLiteral(", %1 = :%1").arg(nombre);
            arqueo.push_back({nombre, euros(valor)});
        }
        arqueo.push_back({QStringLiteral("fecha"), plataforma::texto::toOleDate(fecha)});
        arqueo.push_back({QStringLiteral("usuario"), idUsuario});
        // Only an unaccounted row is closed, so a batch cannot be closed twice.
        if (c.execute(QStringLiteral("Update PV_ARQUEO set  Contabilizado = ") + si +
                          QStringLiteral(" , Fecha_Cierre = :fecha, Usuario_Cierre = :usuario") + asignaciones +
                          QStringLiteral(" where Id_Establecimiento = :est and Id_Caja = :caja and Id_Lote = :lote and "
                                         "Contabilizado = ") +
                          no,
                      arqueo) == 0)
            throw plataforma::bd::DatabaseError(
                QStringLiteral("El lote %1 no tiene su apertura pendiente de cierre en el arqueo de la caja: no se ha "
                               "cerrado. Consulte los cierres anteriores de la caja.")
                    .arg(ids.idLote));

        // The desk's settled tickets, of this batch and of earlier ones settled during
        // it, read first and then accounted by their key: the update locks no entry
        // of the desk's ticket index, which the other desks change as they sell (on
        // the server a scan of it would deadlock with them). The stock of the same
        // tickets is taken.
        const auto facturas = c.select(QStringLiteral("SELECT ID_FACTURA FROM PV_FACTURAS where ID_ESTABLECIMIENTO = :est "
                                                      "and ID_CAJA = :caja and ESTADO NOT IN ('0','1') and CONTABILIZA = ") +
                                           no + QStringLiteral(" ORDER BY ID_FACTURA"),
                                       {{QStringLiteral("est"), ids.idEstablecimiento}, {QStringLiteral("caja"), ids.idCaja}});
        LoteStock stock{ids.idEstablecimiento, ids.idCaja, ids.idLote, ids.idAlmacen, {}};
        stock.facturas.reserve(static_cast<size_t>(facturas->rowCount()));
        for (int i = 0; i < facturas->rowCount(); ++i)
            stock.facturas.push_back(static_cast<int>(entero(*facturas, i, 0).value_or(0)));
        // Each text from ListasDeIds is placed in an IN list, and the state filter is repeated on
        // the update.
        for (const QString& claves : ListasDeIds(stock.facturas))
            c.execute(QStringLiteral("UPDATE  PV_FACTURAS set CONTABILIZA = ") + si +
                      QStringLiteral(" where ID_FACTURA IN (") + claves + QStringLiteral(") and ESTADO NOT IN ('0','1')"));

        // The callback is optional. It runs on the same connection before the commit, with the
        // same ticket ids that were just accounted.
        if (consumir) consumir(c, d, stock);
        t.commit();
    });
}

}  // namespace caja
