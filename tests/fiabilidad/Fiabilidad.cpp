/*
 * Checks a point-of-sale database for broken rules after driver processes are killed mid-work, and
 * runs those drivers. Each check runs SQL written to return only offending rows and adds one text
 * per row to a list of broken rules; invariantes, invariantesStock, invariantesPendiente and
 * invariantesCatalogo each gather such a list. Conductor starts an external driver program with
 * QProcess, splits its merged output into lines in leidas, and lets a test wait for a prefix or a
 * line count, kill the driver, or read the tail of its output. BaseFiabilidad seeds a bar with
 * desks, a user, articles and tables and writes the driver's settings file. rondasDeVarios runs
 * rounds of several drivers, kills one at random and then the rest, and checks the rules after
 * each round.
 */
#include "Fiabilidad.h"

#include "soporte/ReglasCompras.h"

#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "shared/tactil/Formnumberpad.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace fiabilidad {

namespace {

// A cell as text; numbers with a decimal point, nulls apart from empty texts.
QString celda(const QVariant& v) {
    // Invalid and null values give the same marker, so a null cell never reads like an empty text,
    // which comes out quoted as ''.
    if (!v.isValid() || v.isNull()) return QStringLiteral("<nulo>");
    // Doubles are formatted by sqlNumber; other numeric types fall through to the quoted toString
    // form below.
    if (v.typeId() == QMetaType::Double) return plataforma::texto::sqlNumber(v.toDouble());
    // Byte arrays are shown as hex, which keeps binary columns on one line and keeps the '|'
    // separator out of them.
    if (v.typeId() == QMetaType::QByteArray) return QString::fromLatin1(v.toByteArray().toHex());
    // Everything else is quoted, e.g. the int 5 becomes '5'.
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

// The rows of a statement, one text a row.
QStringList filas(Connection& c, const QString& sql) {
    const auto s = c.select(sql);
    QStringList out;
    for (int r = 0; r < s->rowCount(); ++r) {
        QStringList cols;
        // Columns are joined with '|' in select order, e.g. the row (1, 'A', NULL) becomes
        // '1'|'A'|<nulo>.
        for (int k = 0; k < s->columnCount(); ++k) cols << celda(s->value(r, k));
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// Each row a statement returns breaks the rule `regla`.
void ninguna(Connection& c, QStringList& rotas, const QString& regla, const QString& sql) {
    // An empty result means the rule holds; otherwise each row is tagged with the rule's name.
    for (const QString& f : filas(c, sql)) rotas << regla + QStringLiteral(": ") + f;
}

// Checks the storage itself: the whole SQLite file under SQLCipher, or each sale table on the
// server.
void integridad(Connection& c, EngineKind motor, QStringList& rotas) {
    if (motor == EngineKind::SQLCipher) {
        const QStringList r = filas(c, QStringLiteral("PRAGMA integrity_check"));
        // integrity_check returns a single row 'ok' for a sound file, and the quotes come from
        // celda; any other result is reported whole.
        if (r != QStringList{QStringLiteral("'ok'")}) rotas << QStringLiteral("integridad del fichero: ") + r.join(' ');
        return;
    }
    for (const QString& t : tablasVenta()) {
        const auto s = c.select(QStringLiteral("CHECK TABLE ") + t);
        for (int r = 0; r < s->rowCount(); ++r) {
            // CHECK TABLE rows carry the table, the operation, the message type and the message
            // text, so columns 2 and 3 are the type and the text.
            const QString tipo = s->value(r, 2).toString();
            const QString texto = s->value(r, 3).toString();
            // A status row is broken unless its text is OK; any other row counts only when its
            // type is error, so notes and warnings pass.
            if (tipo.compare(QLatin1String("status"), Qt::CaseInsensitive) == 0 ? texto != QLatin1String("OK")
                                                                                : tipo == QLatin1String("error"))
                rotas << QStringLiteral("CHECK TABLE %1: %2 %3").arg(t, tipo, texto);
        }
    }
}

// Each series counter is the highest number its tickets took, and every series
// used has its counter.
void contadores(Connection& c, QStringList& rotas) {
    // Key "establishment/series" maps to the highest NUMERO seen for it.
    QMap<QString, long long> mayor;
    const auto t = c.select(QStringLiteral("SELECT ID_ESTABLECIMIENTO, SERIE, NUMERO FROM PV_FACTURAS"));
    for (int r = 0; r < t->rowCount(); ++r) {
        const QString clave = t->value(r, 0).toString() + QLatin1Char('/') + t->value(r, 1).toString();
        // NUMERO is read as trimmed text; a value that doesn't parse as a number counts as 0.
        mayor[clave] = std::max(mayor.value(clave, 0), t->value(r, 2).toString().trimmed().toLongLong());
    }
    QMap<QString, long long> contador;
    const auto s = c.select(QStringLiteral("SELECT IdEstablecimiento, SERIE, NUM FROM PV_SERIES"));
    for (int r = 0; r < s->rowCount(); ++r)
        contador[s->value(r, 0).toString() + QLatin1Char('/') + s->value(r, 1).toString()] =
            s->value(r, 2).toLongLong();
    // The union of both key sets means a series with tickets and no counter, or a counter with no
    // tickets, is compared against 0, e.g. counter 5 with no tickets is reported as 5 against 0.
    QStringList claves = mayor.keys() + contador.keys();
    claves.removeDuplicates();
    for (const QString& k : claves)
        if (mayor.value(k, 0) != contador.value(k, 0))
            rotas << QStringLiteral("contador de la serie %1: %2, número más alto usado %3")
                         .arg(k)
                         .arg(contador.value(k, 0))
                         .arg(mayor.value(k, 0));
}

// Every batch opening is whole or absent: the one unaccounted PV_ARQUEO row of a
// desk is its open batch (or, before the desk has started again, the batch its
// closed row is on: an opening cut short), floats and withdrawals have their
// line, an amount and their opening.
void aperturas(Connection& c, QStringList& rotas, bool recuperado) {
    // Batches are appended in row order, so comparing against a one-element list also fails when a
    // desk has two unaccounted rows.
    QMap<QString, QList<int>> abiertas;  // desk -> unaccounted batches
    const auto a =
        c.select(QStringLiteral("SELECT Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado FROM PV_ARQUEO"));
    for (int r = 0; r < a->rowCount(); ++r)
        if (a->value(r, 3).toInt() == 0)
            abiertas[a->value(r, 0).toString() + QLatin1Char('/') + a->value(r, 1).toString()]
                << a->value(r, 2).toInt();
    // Each PV_LOTE row gives one desk's current batch and whether it is open.
    const auto l = c.select(QStringLiteral("SELECT Id_Establecimiento, Id_Caja, Id_Lote, Activo FROM PV_LOTE"));
    QSet<QString> vistas;
    for (int r = 0; r < l->rowCount(); ++r) {
        const QString caja = l->value(r, 0).toString() + QLatin1Char('/') + l->value(r, 1).toString();
        vistas << caja;
        const int lote = l->value(r, 2).toInt();
        const bool activo = l->value(r, 3).toInt() != 0;
        const QList<int> sinCerrar = abiertas.value(caja);
        // An open desk must have exactly its own batch unaccounted. A closed desk must have none,
        // unless recuperado is false and only its own batch is left. E.g. closed on batch 7 with
        // [7] unaccounted passes only when recuperado is false.
        const bool bien = activo ? sinCerrar == QList<int>{lote}
                                 : sinCerrar.isEmpty() || (!recuperado && sinCerrar == QList<int>{lote});
        if (!bien) {
            QStringList lotes;
            for (int n : sinCerrar) lotes << QString::number(n);
            rotas << QStringLiteral("caja %1: PV_LOTE en el lote %2 %3, lotes de PV_ARQUEO sin contabilizar: [%4]")
                         .arg(caja)
                         .arg(lote)
                         .arg(activo ? QStringLiteral("abierto") : QStringLiteral("cerrado"))
                         .arg(lotes.join(','));
        }
    }
    // Desks with unaccounted PV_ARQUEO rows but no PV_LOTE row at all.
    for (auto it = abiertas.cbegin(); it != abiertas.cend(); ++it)
        if (!vistas.contains(it.key()))
            rotas << QStringLiteral("caja %1: PV_ARQUEO abierto sin fila en PV_LOTE").arg(it.key());

    // The same five checks run for floats and for withdrawals. %1 is the header table, with
    // %1_LINEAS its lines; %2 is the id column, or the opening's amount column in the last query.
    for (const auto& [tabla, id, importe] : {std::tuple{QStringLiteral("PV_DOTACIONES"), QStringLiteral("ID_DOTACION"),
                                                        QStringLiteral("Importe_Insertado_Abrir")},
                                             std::tuple{QStringLiteral("PV_RETIRADAS"), QStringLiteral("ID_RETIRADA"),
                                                        QStringLiteral("Importe_Retirado_Abrir")}}) {
        // A header whose id has no line.
        ninguna(c, rotas, tabla + QStringLiteral(" sin su línea"),
                QStringLiteral("SELECT d.%2 FROM %1 d WHERE NOT EXISTS (SELECT 1 FROM %1_LINEAS x WHERE x.%2 = d.%2)")
                    .arg(tabla, id));
        // A line whose id has no header.
        ninguna(c, rotas, tabla + QStringLiteral("_LINEAS sin su cabecera"),
                QStringLiteral("SELECT x.%2 FROM %1_LINEAS x WHERE NOT EXISTS (SELECT 1 FROM %1 d WHERE x.%2 = d.%2)")
                    .arg(tabla, id));
        // Catches lines whose amount is zero or negative.
        ninguna(c, rotas, tabla + QStringLiteral("_LINEAS sin importe"),
                QStringLiteral("SELECT x.%2, x.IMPORTE FROM %1_LINEAS x WHERE NOT x.IMPORTE > 0").arg(tabla, id));
        // A header whose batch has no PV_ARQUEO row for its establishment and desk.
        ninguna(c, rotas, tabla + QStringLiteral(" sin su apertura"),
                QStringLiteral("SELECT d.%2, d.Id_Lote FROM %1 d WHERE NOT EXISTS (SELECT 1 FROM PV_ARQUEO a WHERE "
                               "a.Id_Establecimiento = d.ID_ESTABLECIMIENTO AND a.Id_Caja = d.ID_CAJA AND "
                               "a.Id_Lote = d.Id_Lote)")
                    .arg(tabla, id));
        // An opening that recorded an amount above 0 must have the matching header. Here .arg puts
        // the amount column, not the id, into %2.
        ninguna(c, rotas, QStringLiteral("apertura sin su ") + tabla,
                QStringLiteral("SELECT a.Id_Caja, a.Id_Lote FROM PV_ARQUEO a WHERE a.%2 > 0 AND NOT EXISTS (SELECT 1 "
                               "FROM %1 d WHERE a.Id_Establecimiento = d.ID_ESTABLECIMIENTO AND a.Id_Caja = d.ID_CAJA "
                               "AND a.Id_Lote = d.Id_Lote)")
                    .arg(tabla, importe));
    }
}

// A table is occupied exactly while an active or pending ticket sits at it, and
// no two such tickets share one.
void mesas(Connection& c, QStringList& rotas) {
    // Correlated subquery on m.ID_MESA, shared by the two checks on PV_MESAS below.
    const QString abierto = QStringLiteral("SELECT 1 FROM PV_FACTURAS f WHERE f.ID_MESA = m.ID_MESA AND f.ESTADO IN "
                                           "('0','1')");
    // Tickets with ID_MESA 0 are left out of the grouping.
    ninguna(c, rotas, QStringLiteral("mesa con dos tickets abiertos"),
            QStringLiteral("SELECT ID_MESA, COUNT(*) FROM PV_FACTURAS WHERE ID_MESA <> 0 AND ESTADO IN ('0','1') "
                           "GROUP BY ID_MESA HAVING COUNT(*) > 1"));
    // COALESCE makes a null table state count as free.
    ninguna(c, rotas, QStringLiteral("mesa libre con un ticket abierto"),
            QStringLiteral("SELECT m.ID_MESA FROM PV_MESAS m WHERE COALESCE(m.ESTADO, 0) = 0 AND EXISTS (") + abierto +
                QLatin1Char(')'));
    // Only ESTADO 1 is checked for a missing ticket; other states aren't checked here.
    ninguna(c, rotas, QStringLiteral("mesa ocupada sin ticket abierto"),
            QStringLiteral("SELECT m.ID_MESA FROM PV_MESAS m WHERE m.ESTADO = 1 AND NOT EXISTS (") + abierto +
                QLatin1Char(')'));
}

// On the server, until no other session of the database is running a statement: a driver killed while the
// server ran its COMMIT leaves it to land afterwards.
void esperarSesionesAcabadas(Connection& c) {
    // Only the server has other sessions; under SQLCipher this returns at once.
    if (c.kind() != EngineKind::MariaDB) return;
    QElapsedTimer reloj;
    reloj.start();
    // Polls every 5 ms until no other non-sleeping session is connected to this database. After 30
    // s it stops waiting without any signal, and the checks run regardless.
    while (c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND "
                                   "ID <> CONNECTION_ID() AND COMMAND <> 'Sleep'"))
                   .toInt() > 0 &&
           reloj.elapsed() < 30000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

const QStringList& tablasVenta() {
    // Built once on first call; its order sets the order of CHECK TABLE runs and of volcado's
    // sections when callers pass it.
    static const QStringList t{QStringLiteral("PV_FACTURAS"),
                               QStringLiteral("PV_FACTURAS_LINEAS"),
                               QStringLiteral("PV_SERIES"),
                               QStringLiteral("PV_LOTE"),
                               QStringLiteral("PV_ARQUEO"),
                               QStringLiteral("PV_DOTACIONES"),
                               QStringLiteral("PV_DOTACIONES_LINEAS"),
                               QStringLiteral("PV_RETIRADAS"),
                               QStringLiteral("PV_RETIRADAS_LINEAS"),
                               QStringLiteral("PV_MESAS")};
    return t;
}

// Dumps each table as sorted row texts, so two dumps of the same data compare equal whatever the
// row order; the format is "T:\n  row\n  row".
QString volcado(Connection& c, const QStringList& tablas) {
    QStringList out;
    for (const QString& t : tablas) {
        QStringList f = filas(c, QStringLiteral("SELECT * FROM ") + t);
        f.sort();
        out << t + QStringLiteral(":\n  ") + f.join(QStringLiteral("\n  "));
    }
    return out.join(QLatin1Char('\n'));
}

// Rules run in a fixed order, so the order of messages is stable; recuperado only affects
// aperturas.
QStringList invariantes(Connection& c, EngineKind motor, bool recuperado) {
    QStringList rotas;
    integridad(c, motor, rotas);
    // No two tickets of one establishment and series may share a number.
    ninguna(c, rotas, QStringLiteral("número repetido en la serie"),
            QStringLiteral("SELECT ID_ESTABLECIMIENTO, SERIE, NUMERO, COUNT(*) FROM PV_FACTURAS "
                           "GROUP BY ID_ESTABLECIMIENTO, SERIE, NUMERO HAVING COUNT(*) > 1"));
    contadores(c, rotas);
    // Lines and payments must belong to an existing ticket.
    ninguna(c, rotas, QStringLiteral("línea sin su ticket"),
            QStringLiteral("SELECT l.ID_FACTURA, l.LINEA FROM PV_FACTURAS_LINEAS l WHERE NOT EXISTS "
                           "(SELECT 1 FROM PV_FACTURAS f WHERE f.ID_FACTURA = l.ID_FACTURA)"));
    ninguna(c, rotas, QStringLiteral("cobro sin su ticket"),
            QStringLiteral("SELECT p.ID_FACTURA, p.ID_FORMAPAGO FROM PV_FACTURAS_COBROS p WHERE NOT EXISTS "
                           "(SELECT 1 FROM PV_FACTURAS f WHERE f.ID_FACTURA = p.ID_FACTURA)"));
    aperturas(c, rotas, recuperado);
    mesas(c, rotas);
    return rotas;
}

// Expected stock per warehouse and article is what posted delivery notes brought minus what closed
// tickets took. Each article's ACUM_VENTAS must equal the units sold of it.
QStringList invariantesStock(Connection& c) {
    // Waits first so that commits of killed drivers land before anything is read.
    esperarSesionesAcabadas(c);
    QStringList rotas;
    QSet<int> conStock;
    const auto articulos = c.select(QStringLiteral("SELECT ID_ARTICULO, TIENE_STOCK, COALESCE(ACUM_VENTAS, 0) FROM "
                                                   "PV_ARTICULOS"));
    std::map<int, double> acumulado;
    for (int r = 0; r < articulos->rowCount(); ++r) {
        // Only articles with TIENE_STOCK nonzero take part in stock, but acumulado holds every
        // article.
        if (articulos->value(r, 1).toInt() != 0) conStock << articulos->value(r, 0).toInt();
        acumulado[articulos->value(r, 0).toInt()] = articulos->value(r, 2).toDouble();
    }
    std::map<int, int> almacenDeCaja;
    const auto cajas = c.select(QStringLiteral("SELECT ID_CAJA, COALESCE(ID_ALMACEN, 0) FROM PV_CAJAS"));
    // A desk with a null warehouse maps to 0.
    for (int r = 0; r < cajas->rowCount(); ++r) almacenDeCaja[cajas->value(r, 0).toInt()] = cajas->value(r, 1).toInt();

    // By warehouse and article: what the notes brought, what the closings took.
    std::map<std::pair<int, int>, double> traido, llevado, stock;
    std::map<int, double> vendido;
    // Only notes in state '1' with a served quantity above 0 count, converted to base units: e.g.
    // 3 served with Num_Unidades 6 gives 18.
    const auto notas = c.select(QStringLiteral(
        "SELECT L.IdAlmacen, L.IdArticulo, L.CantidadServida * U.Num_Unidades FROM (PV_ALBARANES_LINEAS L INNER JOIN "
        "PV_ALBARANES A ON L.IdAlbaran = A.IdAlbaran) INNER JOIN PV_UNIDADES U ON L.Unidades = U.Unidad WHERE "
        "A.Estado = '1' AND L.CantidadServida > 0"));
    for (int r = 0; r < notas->rowCount(); ++r)
        if (conStock.contains(notas->value(r, 1).toInt()))
            traido[{notas->value(r, 0).toInt(), notas->value(r, 1).toInt()}] += notas->value(r, 2).toDouble();
    // A line counts when its ticket has CONTABILIZA and IDLOTE nonzero and ESTADO not '8' or '10'.
    // The same query also runs on the copies the triggers from prepararAlmacenes keep of deleted
    // tickets, and UNION ALL keeps duplicate rows.
    const QString lineas = QStringLiteral(
        "SELECT f.ID_CAJA, l.TIPO_LINEA, l.ID_ARTICULO, l.CANTIDAD FROM %1 f INNER JOIN %2 l ON l.ID_FACTURA = "
        "f.ID_FACTURA WHERE f.CONTABILIZA <> 0 AND f.IDLOTE <> 0 AND f.ESTADO NOT IN ('8', '10')");
    const auto vendidas = c.select(lineas.arg(QStringLiteral("PV_FACTURAS"), QStringLiteral("PV_FACTURAS_LINEAS")) +
                                   QStringLiteral(" UNION ALL ") +
                                   lineas.arg(QStringLiteral("MVLT_TICKETS_BORRADOS"), QStringLiteral("MVLT_LINEAS_BORRADAS")));
    for (int r = 0; r < vendidas->rowCount(); ++r) {
        const QString tipo = vendidas->value(r, 1).toString().trimmed();
        const int articulo = vendidas->value(r, 2).toInt();
        // Only line types 0, 2 and 5 of stock articles count.
        if ((tipo != QLatin1String("0") && tipo != QLatin1String("2") && tipo != QLatin1String("5")) ||
            !conStock.contains(articulo))
            continue;
        // Quantities are rounded to the nearest whole, halves away from zero: 2.5 gives 3 and -1.5
        // gives -2.
        const double unidades = static_cast<double>(std::llround(vendidas->value(r, 3).toDouble()));
        vendido[articulo] += unidades;
        // operator[] yields 0 for a desk missing from PV_CAJAS, so its lines count toward vendido
        // but toward no warehouse.
        const int almacen = almacenDeCaja[vendidas->value(r, 0).toInt()];
        if (almacen != 0) llevado[{almacen, articulo}] += unidades;
    }
    const auto filas = c.select(QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO, STOCK FROM PV_STOCK"));
    for (int r = 0; r < filas->rowCount(); ++r)
        stock[{filas->value(r, 0).toInt(), filas->value(r, 1).toInt()}] = filas->value(r, 2).toDouble();

    // Keys from all three maps are joined, so a stock row with no movement must be 0 and movement
    // with no stock row is reported; operator[] supplies 0 for whatever is missing.
    std::set<std::pair<int, int>> claves;
    for (const auto* m : {&traido, &llevado, &stock})
        for (const auto& [k, v] : *m) claves.insert(k);
    for (const auto& k : claves) {
        // E.g. notes brought 18 and closings took 5, so the expected stock is 13; any difference
        // above 1e-6 is reported.
        const double esperado = traido[k] - llevado[k];
        if (std::fabs(stock[k] - esperado) > 1e-6)
            rotas << QStringLiteral("almacén %1, artículo %2: stock %3, sus albaranes traspasados traen %4 y los "
                                    "cierres se llevan %5")
                         .arg(k.first)
                         .arg(k.second)
                         .arg(stock[k])
                         .arg(traido[k])
                         .arg(llevado[k]);
    }
    // vendido has only stock articles, so an article without stock must show ACUM_VENTAS 0.
    for (const auto& [articulo, acumuladas] : acumulado)
        if (std::fabs(acumuladas - vendido[articulo]) > 1e-6)
            rotas << QStringLiteral("artículo %1: ACUM_VENTAS %2, los cierres se llevan %3")
                         .arg(articulo)
                         .arg(acumuladas)
                         .arg(vendido[articulo]);
    return rotas + invariantesPendiente(c);
}

QStringList invariantesPendiente(Connection& c) {
    // Both checks come from soporte and are concatenated in this order.
    return soporte::pendienteQueNoCuadra(c) + soporte::esperasQueNoCuadran(c);
}

QStringList invariantesCatalogo(Connection& c) {
    QStringList rotas;
    // ORDEN must equal both the count of supplier rows and the count of remote rows, so an article
    // saved without all its lines shows up.
    ninguna(c, rotas, QStringLiteral("artículo guardado a medias con sus líneas"),
            QStringLiteral("SELECT a.ID_ARTICULO, a.ORDEN FROM PV_ARTICULOS a WHERE a.ORDEN <> (SELECT COUNT(*) FROM "
                           "PV_ARTICULOS_PROVEEDOR p WHERE p.id_articulo = a.ID_ARTICULO) OR a.ORDEN <> (SELECT "
                           "COUNT(*) FROM PV_ARTICULOS_REMOTAS r WHERE r.ID_ARTICULO = a.ID_ARTICULO)"));
    return rotas;
}

// True when the message, with its detail sections removed, contains kTextoInyectado or a
// whole-word engine or SQL term, in any case.
bool hablaElMotor(const QString& mensaje) {
    static const QRegularExpression motor(
        QStringLiteral("\\b(insert|update|delete|select|values|where|constraint|failed|syntax|abort(ed)?|trigger|"
                       "signal|sqlstate|unhandled|user-defined|database is|no such|duplicate entry|not a database|"
                       "malformed|unable to)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // In a program's standard error a message's details run from its "Detalles:"
    // line to the next message, which starts with the program's caption.
    QStringList lineas;
    bool enDetalles = false;
    for (const QString& linea : mensaje.split(QLatin1Char('\n'))) {
        // A "Detalles:" line starts skipping, and a caption line ends it. The caption line itself
        // is kept because the flag is cleared before the line is tested.
        if (linea.startsWith(QLatin1String("Detalles:")))
            enDetalles = true;
        else if (linea.startsWith(QLatin1String("KVO Res:")) || linea.startsWith(QStringLiteral("Administración de datos KVO:")))
            enDetalles = false;
        if (!enDetalles) lineas << linea;
    }
    const QString visto = lineas.join(QLatin1Char('\n'));
    return visto.contains(kTextoInyectado) || motor.match(visto).hasMatch();
}

std::uint64_t semilla() {
    bool ok = false;
    // A parseable MVLT_SEMILLA reproduces a run; otherwise a fresh random_device value is used.
    const std::uint64_t s = qEnvironmentVariable("MVLT_SEMILLA").toULongLong(&ok);
    return ok ? s : std::random_device{}();
}

int rondasAlAzar(int porDefecto) {
    bool ok = false;
    // Only a positive MVLT_RONDAS counts; unset, zero, negative or non-numeric values fall back to
    // porDefecto.
    const int n = qEnvironmentVariable("MVLT_RONDAS").toInt(&ok);
    return ok && n > 0 ? n : porDefecto;
}

void escribirAjustes(const QString& fichero, EngineKind motor, const QString& jetdir, int caja) {
    // Writes the driver's settings under kClaveAjustes in the given file.
    plataforma::registro::RegistryKey k(fichero, kClaveAjustes, true);
    if (motor == EngineKind::SQLCipher) {
        // BDTYPE 0 selects the file engine, whose JETDIR is written with backslashes, e.g.
        // a/b/Datos becomes a\b\Datos.
        k.writeDword(QStringLiteral("BDTYPE"), 0);
        k.writeString(QStringLiteral("JETDIR"), QString(jetdir).replace(QLatin1Char('/'), QLatin1Char('\\')));
    } else {
        // BDTYPE 2 selects the server. The host comes from soporte, and user and password are
        // written as binary values.
        k.writeDword(QStringLiteral("BDTYPE"), 2);
        k.writeString(QStringLiteral("MYHOST"), soporte::servidorMariaDB());
        k.writeBinary(QStringLiteral("MYUSER"), QByteArrayLiteral("root"));
        k.writeBinary(QStringLiteral("MYPASS"), QByteArray());
    }
    // Establishment 1 always; the desk number is written as text.
    k.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
    k.writeString(QStringLiteral("Caja"), QString::number(caja));
}

// Each key is matched by a button's exact text and the first match is clicked. A missing key is a
// non-fatal failure, and the remaining keys are still pressed.
void pulsar(TfrmNumberPad& pad, const QStringList& teclas) {
    for (const QString& tecla : teclas) {
        bool hay = false;
        for (QPushButton* b : pad.findChildren<QPushButton*>())
            if (b->text() == tecla) {
                b->click();
                hay = true;
                break;
            }
        EXPECT_TRUE(hay) << "el teclado numérico no tiene la tecla " << tecla.toStdString();
    }
}

// ---- The driver ---------------------------------------------------------------------------

Conductor::Conductor(const QString& registro, const QString& base, int caja, const QStringList& argumentos) {
    // The desk is passed on the command line; --base is added only when a database name is known.
    QStringList args{QStringLiteral("--registro"), registro, QStringLiteral("--caja"), QString::number(caja)};
    if (!base.isEmpty()) args << QStringLiteral("--base") << base;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the driver run without a display; XDG_RUNTIME_DIR points at the
    // temp dir.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath());
    proceso_.setProcessEnvironment(env);
    // Merged channels put standard error into leidas too, which hablaElMotor and the "error"
    // checks read.
    proceso_.setProcessChannelMode(QProcess::MergedChannels);
    // Starting is asynchronous; a driver that fails to start is later seen as NotRunning.
    proceso_.start(QStringLiteral(MVLT_CONDUCTOR), args + argumentos);
}

Conductor::~Conductor() {
    // A driver still running when its Conductor goes away is killed, and its last output is
    // collected.
    if (proceso_.state() != QProcess::NotRunning) matar();
}

void Conductor::leer() {
    // Only complete lines move to leidas; a partial tail stays in resto_ until its newline
    // arrives.
    resto_ += proceso_.readAll();
    qsizetype fin;
    while ((fin = resto_.indexOf('\n')) >= 0) {
        leidas << QString::fromUtf8(resto_.left(fin));
        resto_.remove(0, fin + 1);
    }
}

bool Conductor::esperar(const QString& prefijo, int ms) {
    QElapsedTimer reloj;
    reloj.start();
    // visto remembers how far lines have been scanned, so each line is tested once across waits.
    for (qsizetype visto = 0;;) {
        for (; visto < leidas.size(); ++visto)
            if (leidas[visto].startsWith(prefijo)) return true;
        // After the process ends, one last read is made; with nothing new, the prefix can't come
        // any more.
        if (proceso_.state() == QProcess::NotRunning) {
            leer();
            if (visto == leidas.size()) return false;
            continue;
        }
        // waitForReadyRead may return early or with little data, so the loop recomputes the time
        // left each pass.
        const qint64 queda = ms - reloj.elapsed();
        if (queda <= 0) return false;
        proceso_.waitForReadyRead(static_cast<int>(queda));
        leer();
    }
}

// n is an absolute line count; callers pass the current size plus how many more lines they want.
bool Conductor::esperarLineas(int n, int ms) {
    QElapsedTimer reloj;
    reloj.start();
    while (leidas.size() < n) {
        if (proceso_.state() == QProcess::NotRunning) {
            leer();
            // A finished driver gets one last read, and the answer is whatever that gives.
            return leidas.size() >= n;
        }
        const qint64 queda = ms - reloj.elapsed();
        if (queda <= 0) return false;
        proceso_.waitForReadyRead(static_cast<int>(queda));
        leer();
    }
    return true;
}

void Conductor::matar() {
    // Kills, waits up to 30 s for exit, then reads what is left so salida shows the driver's last
    // output.
    proceso_.kill();
    proceso_.waitForFinished(30000);
    leer();
}

bool Conductor::terminar(int ms) {
    // On timeout the driver is killed but false is still returned; either way its output is read
    // first.
    const bool fin = proceso_.waitForFinished(ms);
    leer();
    if (!fin) matar();
    return fin;
}

QStringList Conductor::lineas(const QString& prefijo) const {
    QStringList out;
    for (const QString& l : leidas)
        if (l.startsWith(prefijo)) out << l;
    return out;
}

std::string Conductor::salida() const {
    // The end says most; a long run is cut from the front.
    const QStringList ultimas = leidas.mid(std::max<qsizetype>(0, leidas.size() - 40));
    return (ultimas.join(QLatin1Char('\n')) + QString::fromUtf8(resto_)).toStdString();
}

int valor(const QString& linea, const QString& clave) {
    // Matches "clave=" after a word boundary followed by an optional minus and digits, e.g.
    // "total=-12" gives -12. When the key is absent the result is -1.
    const QRegularExpression re(QStringLiteral("\\b") + clave + QStringLiteral("=(-?\\d+)"));
    const QRegularExpressionMatch m = re.match(linea);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// ---- The bar ------------------------------------------------------------------------------

void BaseFiabilidad::SetUp() {
    soporte::PruebaModulo::SetUp();
    // Nothing is seeded when the base setup skipped or failed.
    if (IsSkipped() || HasFatalFailure()) return;
    // verdad() supplies the value stored in the boolean columns seeded below.
    const QVariant si = verdad();
    sql(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE_ESTAB, SERIEF1, SERIEF2, "
                       "PEDIR_PASS_CIERRE, ACTIVO) VALUES (1, 'Bar', 'A', 'B', 0, :si)"),
        {{QStringLiteral("si"), si}});
    // Four desks, each numbering from 1 up to 1000000.
    for (int caja = 1; caja <= 4; ++caja)
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA, ACTIVO, NUM_HASTA, NUM_SIGUIENTE) "
                           "VALUES (:id, :nombre, 1, :si, 1000000, 1)"),
            {{QStringLiteral("id"), caja},
             {QStringLiteral("nombre"), QStringLiteral("Caja %1").arg(caja)},
             {QStringLiteral("si"), si}});
    sql(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE, USUARIO_PV, ACTIVO, PV_PASSWORD, "
                       "PV_CIERRE) VALUES (1, 'ana', 'Ana', :si, :si, '-', :si)"),
        {{QStringLiteral("si"), si}});
    sql(QStringLiteral(
        "INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, NOMBRE, PORCENTAJE) VALUES (1, 'G', 'General', 10)"));
    // Six articles priced 1.25 times their id, so article 4 costs 5.0.
    for (int a = 1; a <= 6; ++a)
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, NOMBRE_KVO, ID_IMPUESTO, PRECIO_1, PESAJE, "
                           "NECESITA_MODIFICADOR) VALUES (:id, :nombre, :nombre, 1, :precio, 0, 0)"),
            {{QStringLiteral("id"), a},
             {QStringLiteral("nombre"), QStringLiteral("Artículo %1").arg(a)},
             {QStringLiteral("precio"), 1.25 * a}});
    sql(QStringLiteral("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IMPORTE) VALUES (1, 'Poco hecho', 0)"));
    sql(QStringLiteral("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IMPORTE) VALUES (2, 'Sin sal', 0)"));
    // Four tables, all free (ESTADO 0) in sala 1.
    for (int m = 1; m <= 4; ++m)
        sql(QStringLiteral("INSERT INTO PV_MESAS (ID_MESA, CODIGO, NOMBRE, ESTADO, ACTIVO, Id_Sala) "
                           "VALUES (:id, :codigo, :codigo, 0, :si, 1)"),
            {{QStringLiteral("id"), m},
             {QStringLiteral("codigo"), QStringLiteral("M%1").arg(m)},
             {QStringLiteral("si"), si}});

    ajustesConductor = dir.filePath(QStringLiteral("conductor.reg"));
    // The settings file is written for desk 1; each driver gets its own desk through --caja.
    escribirAjustes(ajustesConductor, motor(), dir.filePath(QStringLiteral("Datos")), 1);
}

void BaseFiabilidad::TearDown() {
    // lote is released before sesion because LoteCaja is built from *sesion.
    lote.reset();
    sesion.reset();
    soporte::PruebaModulo::TearDown();
}

void BaseFiabilidad::prepararPuesto() {
    kvo.IdEstablecimiento = QStringLiteral("1");
    kvo.IdCaja = QStringLiteral("1");
    kvo.IdCajaNum = 1;
    kvo.IdUsuario = QStringLiteral("1");
    kvo.IdUsuarioNum = 1;
    kvo.Usuario = QStringLiteral("ana");
    kvo.TarifaNum = 1;
    kvo.SerieF1 = QStringLiteral("A");
    kvo.SerieF2 = QStringLiteral("B");
    modulo->qryEstablecimiento.setSQL(QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = 1"));
    modulo->qryEstablecimiento.open();
    // sesion must exist before lote, which is constructed from it.
    sesion = std::make_unique<SesionCamarero>(conexion(), kvo);
    lote = std::make_unique<LoteCaja>(*modulo, *BD, kvo, *sesion);
    // Each time a number pad opens modally, the queued teclas are pressed and cleared, so tests
    // fill teclas before the action that opens the pad.
    ui.onModal<TfrmNumberPad>([this](TfrmNumberPad& d) {
        pulsar(d, teclas);
        teclas.clear();
        return d.result();
    });
}

void BaseFiabilidad::prepararAlmacenes() {
    sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Central'), (2, 'Terraza')"));
    // Desks 1 and 2 use warehouse 1, desk 3 uses warehouse 2 and desk 4 none, so desk 4's sales
    // reach ACUM_VENTAS but no stock.
    sql(QStringLiteral("UPDATE PV_CAJAS SET ID_ALMACEN = CASE WHEN ID_CAJA <= 2 THEN 1 WHEN ID_CAJA = 3 THEN 2 ELSE 0 "
                       "END"));
    // Articles 1 to 4 keep stock with their counters reset; 5 and 6 stay without stock.
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si, ACUM_VENTAS = 0 WHERE ID_ARTICULO <= 4"),
        {{QStringLiteral("si"), verdad()}});
    // Every warehouse and stock article starts with a zero stock row.
    for (int almacen = 1; almacen <= 2; ++almacen)
        for (int articulo = 1; articulo <= 4; ++articulo)
            sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK) VALUES (:al, :ar, 0)"),
                {{QStringLiteral("al"), almacen}, {QStringLiteral("ar"), articulo}});

    // Copies of deleted tickets and lines let invariantesStock still count sales whose tickets
    // were later deleted.
    sql(QStringLiteral("CREATE TABLE MVLT_TICKETS_BORRADOS (ID_FACTURA INTEGER, ID_CAJA INTEGER, ESTADO VARCHAR(2), "
                       "IDLOTE INTEGER, CONTABILIZA INTEGER)"));
    sql(QStringLiteral("CREATE TABLE MVLT_LINEAS_BORRADAS (ID_FACTURA INTEGER, TIPO_LINEA VARCHAR(2), ID_ARTICULO "
                       "INTEGER, CANTIDAD DOUBLE)"));
    const QString ticket = QStringLiteral("INSERT INTO MVLT_TICKETS_BORRADOS VALUES (OLD.ID_FACTURA, OLD.ID_CAJA, "
                                          "OLD.ESTADO, OLD.IDLOTE, OLD.CONTABILIZA)");
    // The notes read no table: on the server a read inside a trigger of a DELETE locks the rows it reads, and
    // the notes must take no lock the deletions do not take themselves.
    const QString linea = QStringLiteral("INSERT INTO MVLT_LINEAS_BORRADAS VALUES (OLD.ID_FACTURA, OLD.TIPO_LINEA, "
                                         "OLD.ID_ARTICULO, OLD.CANTIDAD)");
    // SQLite triggers need a BEGIN ... END body; MariaDB takes a single FOR EACH ROW statement.
    const QString trigger = motor() == EngineKind::SQLCipher
                                ? QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3; END")
                                : QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW %3");
    sql(trigger.arg(QStringLiteral("mvlt_ticket_borrado"), QStringLiteral("PV_FACTURAS"), ticket));
    sql(trigger.arg(QStringLiteral("mvlt_linea_borrada"), QStringLiteral("PV_FACTURAS_LINEAS"), linea));
}

// Empty without a server, which makes Conductor leave out --base.
QString BaseFiabilidad::nombreBase() const { return servidor ? servidor->BaseDatos : QString(); }

std::unique_ptr<Conductor> BaseFiabilidad::conductor(int caja, const QStringList& argumentos) {
    return std::make_unique<Conductor>(ajustesConductor, nombreBase(), caja, argumentos);
}

bool BaseFiabilidad::arrancarPuesto(int caja, std::string* salida) {
    const auto c = conductor(caja, {QStringLiteral("--tarea"), QStringLiteral("arrancar")});
    // Success needs the driver to finish in time, terminoBien to hold and no output line starting
    // with "error".
    const bool bien = c->terminar() && c->terminoBien() && c->lineas(QStringLiteral("error")).isEmpty();
    if (salida) *salida = c->salida();
    return bien;
}

void BaseFiabilidad::rondasDeVarios(std::mt19937_64& azar, int rondas, int n,
                                    const std::function<std::unique_ptr<Conductor>(int, std::uint64_t)>& lanzar,
                                    const std::function<std::string()>& rotas) {
    // Uniform integer in the inclusive range [desde, hasta].
    auto entre = [&azar](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE("ronda " + std::to_string(ronda));
        std::vector<std::unique_ptr<Conductor>> c;
        // Each driver gets its index and a seed drawn from azar, so a round replays from the same
        // starting seed.
        for (int i = 0; i < n; ++i) c.push_back(lanzar(i, azar()));
        for (const auto& d : c) {
            // Every driver must print "inicio" before any of them is killed.
            ASSERT_TRUE(d->esperar(QStringLiteral("inicio"))) << d->salida();
        }
        const int primero = entre(0, n - 1);
        // The chosen driver runs between 1 and 30 more lines, then up to 1.5 ms, and is killed
        // mid-work.
        ASSERT_TRUE(c[primero]->esperarLineas(static_cast<int>(c[primero]->leidas.size()) + entre(1, 30)))
            << c[primero]->salida();
        std::this_thread::sleep_for(std::chrono::microseconds(entre(0, 1500)));
        c[primero]->matar();
        for (int i = 0; i < n; ++i) {
            if (i == primero) continue;
            // Each survivor must print 5 more lines, showing it is not left blocked by the dead
            // driver.
            EXPECT_TRUE(c[i]->esperarLineas(static_cast<int>(c[i]->leidas.size()) + 5))
                << "el conductor " << i << " se para cuando muere el " << primero << ":\n"
                << c[i]->salida();
        }
        // The others are then killed one by one, each after a random pause of up to 1.5 ms.
        for (int i = 0; i < n; ++i)
            if (i != primero) {
                std::this_thread::sleep_for(std::chrono::microseconds(entre(0, 1500)));
                c[i]->matar();
            }
        std::string salidas;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(c[i]->lineas(QStringLiteral("error")).isEmpty()) << c[i]->salida();
            salidas += "\nconductor " + std::to_string(i) + ":\n" + c[i]->salida();
        }
        // The rules are checked once all drivers are dead; the first broken round ends the loop,
        // and every driver's output is attached to the failure.
        const std::string r = rotas();
        EXPECT_TRUE(r.empty()) << r << salidas;
        if (!r.empty()) break;
    }
}

}  // namespace fiabilidad
