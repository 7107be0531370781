/*
 * Guards the back office's master records on both sides of a reference. A static table gives each
 * master table its key and name columns, its Spanish wording and the queries that count what uses
 * a record. BorrarSiNoSeUsa locks the record, counts those uses and deletes only when none remain,
 * turning the counts into the refusal message. For writes, ReferenciasNuevas and
 * ReferenciasDeFilas gather the keys that a record or a set of rows names, and ExigirReferencias
 * checks, in a fixed order, that each of them exists, throwing NoExiste otherwise.
 */
#include "admin/principal/RegistrosEnUso.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "shared/datos/Clientes.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Lotes.h"

#include <QStringList>
#include <algorithm>

using plataforma::bd::Connection;
using plataforma::bd::Dataset;
using plataforma::bd::DatasetState;

namespace referencias {

namespace {

// Converts from UTF-8, since the messages and queries hold accented text such as línea.
QString q(const char* texto) { return QString::fromUtf8(texto); }

// A use counted by one COUNT query; fijaTamano defaults to false, so ContarUsos with soloTamano
// skips it.
Uso filas(const char* singular, const char* plural, const char* consulta, bool fijaTamano = false) {
    return {singular, plural, Cuenta::Filas, q(consulta), fijaTamano};
}

// Tickets that no closing has counted yet: the closing of their desk reads them.
const char* const kSinContabilizar = "CONTABILIZA = 0";

// The table. Ticket states: '0' open, '1' pending (both still to be settled).
std::vector<Maestra> construirTabla() {
    const QString creditoSinCobrar = clientes::CondicionCreditoSinCobrar();
    QStringList botones;
    // One CASE term per column, FormaPagoB1 to FormaPagoB8 plus FormaPagoRapido, each 1 when that
    // column holds the method. Summed over all PV_CONFIGCOBRO rows, a row with FormaPagoB2 = 3 and
    // FormaPagoRapido = 3 adds 2 for method 3.
    for (int b = 1; b <= 8; ++b) botones << QStringLiteral("(CASE WHEN FormaPagoB%1 = :id THEN 1 ELSE 0 END)").arg(b);
    botones << QStringLiteral("(CASE WHEN FormaPagoRapido = :id THEN 1 ELSE 0 END)");
    // Its query must return establishment, desk and batch in columns 0 to 2; ContarUsos counts
    // only the rows that lotes::LoteAbierto reports open.
    const auto lotes = [](const char* consulta) {
        return Uso{"lote abierto", "lotes abiertos", Cuenta::LotesAbiertos, q(consulta)};
    };
    // Tickets whose given column holds the key and that no closing has counted; the column name is
    // pasted into the SQL text.
    const auto sinContabilizar = [](const char* columna) {
        return Uso{"ticket sin contabilizar", "tickets sin contabilizar", Cuenta::Filas,
                   QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE %1 = :id AND ").arg(QLatin1String(columna)) +
                       QLatin1String(kSinContabilizar)};
    };

    // Each entry gives, in order: the table, the key column, the name column (null: messages name
    // the record by its key), the record with its article, the pronoun and the uses. Articles also
    // add a query locked before the record and a statement run just before its delete. Since the
    // articles' stock use counts only rows that are not at 0, that DELETE removes only rows at 0.
    return {
        {"Unidades", "Unidad", "Unidad", "la unidad", "la",
         {filas("línea de pedidos", "líneas de pedidos", "SELECT COUNT(*) FROM PV_PEDIDOS_LINEAS WHERE Unidades = :id",
                true),
          filas("línea de albaranes", "líneas de albaranes",
                "SELECT COUNT(*) FROM PV_ALBARANES_LINEAS WHERE Unidades = :id", true),
          filas("fila de existencias", "filas de existencias",
                "SELECT COUNT(*) FROM PV_STOCK WHERE UNIDADES_A_PEDIR = :id")}},
        {"PV_ALMACEN", "ID_ALMACEN", nullptr, "el almacén", "lo",
         {{"la caja", "las cajas", Cuenta::Claves,
           q("SELECT ID_CAJA FROM PV_CAJAS WHERE ID_ALMACEN = :id ORDER BY ID_CAJA")},
          filas("fila de existencias", "filas de existencias", "SELECT COUNT(*) FROM PV_STOCK WHERE ID_ALMACEN = :id"),
          filas("pedido", "pedidos", "SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdAlmacen = :id"),
          // The note's own warehouse, or that of any of its lines.
          filas("albarán", "albaranes",
                "SELECT COUNT(*) FROM PV_ALBARANES WHERE IdAlmacen = :id OR IdAlbaran IN "
                "(SELECT IdAlbaran FROM PV_ALBARANES_LINEAS WHERE IdAlmacen = :id)")}},
        // The terminal charges an article the percentage of its tax.
        {"PV_IMPUESTOS", "ID_IMPUESTO", "NOMBRE", "el impuesto", "lo",
         {filas("artículo", "artículos", "SELECT COUNT(*) FROM PV_ARTICULOS WHERE ID_IMPUESTO = :id")}},
        // Purchases name it; the closing takes its stock for the tickets it has not
        // counted, for the compounds it is part of and the modifiers that consume it.
        // Its stock rows go with it while they are at 0.
        {"PV_ARTICULOS", "ID_ARTICULO", "NOMBRE", "el artículo", "lo",
         {filas("línea de pedidos", "líneas de pedidos", "SELECT COUNT(*) FROM PV_PEDIDOS_LINEAS WHERE IdArticulo = :id"),
          filas("línea de albaranes", "líneas de albaranes",
                "SELECT COUNT(*) FROM PV_ALBARANES_LINEAS WHERE IdArticulo = :id"),
          filas("fila de existencias que no está a cero", "filas de existencias que no están a cero",
                "SELECT COUNT(*) FROM PV_STOCK WHERE ID_ARTICULO = :id AND (COALESCE(STOCK, 0) <> 0 OR "
                "COALESCE(PENDIENTE_RECIBIR, 0) <> 0)"),
          filas("artículo compuesto", "artículos compuestos",
                "SELECT COUNT(DISTINCT ID_ARTICULO) FROM PV_COMPUESTOS WHERE ID_COMPONENTE = :id"),
          filas("modificador", "modificadores", "SELECT COUNT(*) FROM PV_MODIFICADORES WHERE IDARTICULO = :id"),
          // A modifier line names a modifier, not an article.
          {"línea de tickets sin contabilizar", "líneas de tickets sin contabilizar", Cuenta::Filas,
           q("SELECT COUNT(*) FROM PV_FACTURAS_LINEAS l INNER JOIN PV_FACTURAS f ON f.ID_FACTURA = l.ID_FACTURA WHERE "
             "l.ID_ARTICULO = :id AND COALESCE(l.TIPO_LINEA, '0') <> '1' AND f.") +
               QLatin1String(kSinContabilizar)}},
         "SELECT ID_ALMACEN FROM PV_STOCK WHERE ID_ARTICULO = :id ORDER BY ID_ALMACEN",
         "DELETE FROM PV_STOCK WHERE ID_ARTICULO = :id"},
        {"PV_FAMILIAS", "ID_FAMILIA", "NOMBRE", "la familia", "la",
         {filas("artículo", "artículos", "SELECT COUNT(*) FROM PV_ARTICULOS WHERE ID_FAMILIA = :id")}},
        {"PV_GRUPOS", "ID_GRUPO", "NOMBRE", "el grupo", "lo",
         {filas("familia", "familias", "SELECT COUNT(*) FROM PV_FAMILIAS WHERE ID_GRUPO = :id")}},
        // The closing sums the payments of the tickets it counts by their method's kind.
        {"PV_FORMASPAGO", "ID_FORMAPAGO", "NOMBRE", "la forma de pago", "la",
         {{"cobro de tickets sin contabilizar", "cobros de tickets sin contabilizar", Cuenta::Filas,
           q("SELECT COUNT(*) FROM PV_FACTURAS_COBROS c INNER JOIN PV_FACTURAS f ON f.ID_FACTURA = c.ID_FACTURA "
             "WHERE c.ID_FORMAPAGO = :id AND f.") +
               QLatin1String(kSinContabilizar)},
          {"botón de cobro", "botones de cobro", Cuenta::Filas,
           QStringLiteral("SELECT SUM(%1) FROM PV_CONFIGCOBRO").arg(botones.join(QStringLiteral(" + ")))}}},
        {"PV_PROVEEDORES", "IdProveedor", "RazonSocial", "el proveedor", "lo",
         {filas("pedido", "pedidos", "SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdProveedor = :id"),
          filas("albarán", "albaranes", "SELECT COUNT(*) FROM PV_ALBARANES WHERE IdProveedor = :id")}},
        // A desk's terminal works on its open batch; its closing reads it for the tickets
        // it has not counted (their stock comes from its warehouse); the closings report
        // is asked for by desk.
        {"PV_CAJAS", "ID_CAJA", "NOMBRE", "la caja", "la",
         {lotes("SELECT Id_Establecimiento, Id_Caja, Id_Lote FROM PV_LOTE WHERE Id_Caja = :id"),
          sinContabilizar("ID_CAJA"),
          filas("cierre", "cierres", "SELECT COUNT(*) FROM PV_ARQUEO WHERE Id_Caja = :id AND Contabilizado <> 0")}},
        // The same for an establishment; the closings report is headed with it.
        {"PV_ESTABLECIMIENTO", "ID_ESTABLECIMIENTO", "NOMBRE", "el establecimiento", "lo",
         {lotes("SELECT Id_Establecimiento, Id_Caja, Id_Lote FROM PV_LOTE WHERE Id_Establecimiento = :id"),
          sinContabilizar("ID_ESTABLECIMIENTO"),
          filas("cierre", "cierres",
                "SELECT COUNT(*) FROM PV_ARQUEO WHERE Id_Establecimiento = :id AND Contabilizado <> 0")}},
        // The closings a user made keep printing without the user.
        {"PV_USUARIOS", "ID_USUARIO", "USUARIO", "el usuario", "lo",
         {filas("ticket abierto", "tickets abiertos",
                "SELECT COUNT(*) FROM PV_FACTURAS WHERE ID_USUARIO = :id AND ESTADO IN ('0', '1')"),
          lotes("SELECT Id_Establecimiento, Id_Caja, Id_Lote FROM PV_ARQUEO WHERE Usuario_Apertura = :id AND "
                "Contabilizado = 0")}},
        {"Clientes", "IdCliente", "RazonSocial", "el cliente", "lo",
         {filas("ticket abierto", "tickets abiertos",
                "SELECT COUNT(*) FROM PV_FACTURAS WHERE (IdCliente = :id OR Id_FacturarA = :id) AND ESTADO IN "
                "('0', '1')"),
          {"crédito sin cobrar", "créditos sin cobrar", Cuenta::Filas,
           q("SELECT COUNT(*) FROM PV_FACTURAS WHERE IdCliente = :id AND ") + creditoSinCobrar},
          // A reprinted invoice reads the customer's NIF and address; an open ticket
          // is counted above.
          filas("ticket facturado", "tickets facturados",
                "SELECT COUNT(*) FROM PV_FACTURAS WHERE Id_FacturarA = :id AND ESTADO NOT IN ('0', '1')"),
          // The traveller register and the terminal's sale to a room read the guests
          // of the reservations (and whom they invoice) from here, in any state.
          filas("reserva de hotel", "reservas de hotel",
                "SELECT COUNT(*) FROM HO_RESERVAS WHERE CodigoCliente = :id OR CodigoEmpresa = :id OR "
                "CodigoAgencia = :id OR CodigoClienteFacturar = :id")}},
    };
}

// Every query names its key :id, so this one map binds the key for all of them.
plataforma::bd::Params id(const QVariant& clave) { return {{QStringLiteral("id"), clave}}; }

// A record a write names that is not there (never was, or another desk deleted it
// meanwhile): «No existe el almacén 11: elija uno de la lista.»
NoExiste RegistroQueNoExiste(const Maestra& m, const Referencia& r) {
    // The pronoun sets the gender of the hint: with la, the message reads «No existe la caja 4:
    // elija una de la lista.». The key is trimmed of padding.
    const bool femenino = QLatin1String(m.pronombre) == QLatin1String("la");
    return NoExiste(QStringLiteral("No existe ") + q(m.registro) + QLatin1Char(' ') + r.clave.toString().trimmed() +
                        (femenino ? QStringLiteral(": elija una de la lista.") : QStringLiteral(": elija uno de la lista.")),
                    r);
}

// "1 fila" or "3 filas".
QString cuantos(int n, const char* uno, const char* varios) {
    return QString::number(n) + QLatin1Char(' ') + q(n == 1 ? uno : varios);
}


// A key or a name: nothing when empty or 0.
bool vacio(const QVariant& v) {
    // Invalid, null, blank and 0 (after trimming) all mean no reference, so ExigirReferencias
    // never checks a key of 0.
    if (!v.isValid() || v.isNull()) return true;
    const QString t = v.toString().trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

// Keys in order: numbers as numbers, texts as texts.
bool antes(const QVariant& a, const QVariant& b) {
    // Compares as numbers only when both values convert with toLongLong: 9 sorts before 10, while
    // A9 and A10 compare as text, so A10 comes first.
    bool na = false, nb = false;
    const qlonglong x = a.toLongLong(&na), y = b.toLongLong(&nb);
    if (na && nb) return x < y;
    return a.toString() < b.toString();
}

}  // namespace

const std::vector<Maestra>& TablaDeReferencias() {
    // Built on the first call. ContarUsos keeps pointers to its uses, and those pointers stay
    // valid for the whole run.
    static const std::vector<Maestra> t = construirTabla();
    return t;
}

const Maestra* MaestraDe(const QString& tabla) {
    // Matches the table name case-insensitively; the first match wins, and the result is null when
    // none matches.
    for (const Maestra& m : TablaDeReferencias())
        if (tabla.compare(QLatin1String(m.tabla), Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

// Runs each use's query in table order, counting as its kind says, and keeps only the uses above
// 0, so an unused record gives an empty vector. With soloTamano, only the uses marked fijaTamano
// run.
std::vector<UsoContado> ContarUsos(Connection& c, const Maestra& m, const QVariant& clave, bool soloTamano) {
    std::vector<UsoContado> contados;
    for (const Uso& u : m.usos) {
        if (soloTamano && !u.fijaTamano) continue;
        UsoContado k{&u, 0, {}};
        switch (u.cuenta) {
        // A NULL result, such as the buttons' SUM over an empty PV_CONFIGCOBRO, becomes 0, and the
        // use is dropped.
        case Cuenta::Filas: k.filas = c.scalar(u.consulta, id(clave)).toInt(); break;
        case Cuenta::Claves: {
            const auto r = c.select(u.consulta, id(clave));
            for (int i = 0; i < r->rowCount(); ++i) k.claves << r->value(i, 0);
            k.filas = static_cast<int>(k.claves.size());
            break;
        }
        case Cuenta::LotesAbiertos: {
            const auto r = c.select(u.consulta, id(clave));
            for (int i = 0; i < r->rowCount(); ++i)
                if (lotes::LoteAbierto(c, *BD, r->value(i, 0).toInt(), r->value(i, 1).toInt(), r->value(i, 2).toInt()))
                    ++k.filas;
            break;
        }
        }
        if (k.filas > 0) contados.push_back(std::move(k));
    }
    return contados;
}

// Builds one part per counted use and joins them with Enumerar. Claves uses list their keys, the
// other uses give a count, and the verb agrees with the total of all counts. A warehouse used by
// desks 1 and 2 and by 3 orders gives «lo usan las cajas 1 y 2 y 3 pedidos»; no uses give an empty
// string.
QString TextoUsos(const Maestra& m, const std::vector<UsoContado>& usos) {
    QStringList partes;
    int total = 0;
    for (const UsoContado& k : usos) {
        total += k.filas;
        if (k.uso->cuenta == Cuenta::Claves) {
            QStringList claves;
            for (const QVariant& v : k.claves) claves << v.toString();
            partes << q(k.filas == 1 ? k.uso->singular : k.uso->plural) + QLatin1Char(' ') + Enumerar(claves);
        } else {
            partes << cuantos(k.filas, k.uso->singular, k.uso->plural);
        }
    }
    if (partes.isEmpty()) return QString();
    return q(m.pronombre) + (total == 1 ? QStringLiteral(" usa ") : QStringLiteral(" usan ")) + Enumerar(partes);
}

QString NombreRegistro(const Maestra& m, const QVariant& clave, const QString& nombre) {
    const QString registro = q(m.registro) + QLatin1Char(' ');
    // The key stands in when the table has no name column or the name is blank: el almacén 7, but
    // el artículo «Café».
    if (!m.nombre || nombre.trimmed().isEmpty()) return registro + clave.toString();
    return registro + QStringLiteral("«%1»").arg(nombre);
}

// Reads the key and the name with the connection's row lock appended. A row that has gone since
// the dataset read it throws changedByOther. Returns the name, or the key as text when the table
// has no name column.
QString BloquearRegistro(Connection& c, const Maestra& m, const QVariant& clave) {
    const QString columnas = QLatin1String(m.clave) + (m.nombre ? QStringLiteral(", ") + QLatin1String(m.nombre) : QString());
    const auto fila = c.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(columnas, QLatin1String(m.tabla),
                                                                                      QLatin1String(m.clave)) +
                                   c.rowLock(),
                               id(clave));
    if (fila->rowCount() == 0)
        throw plataforma::bd::DatabaseError::changedByOther();
    return fila->value(0, m.nombre ? 1 : 0).toString();
}

// A dataset whose table is not in the reference table is deleted without any checks.
void BorrarSiNoSeUsa(Connection& c, Dataset& ds) {
    const Maestra* m = MaestraDe(ds.updateTable());
    if (!m) {
        ds.deleteRecord();
        return;
    }
    const QVariant clave = ds.fieldByName(QLatin1String(m->clave))->value();
    plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        // The order inside the transaction is: articles lock their stock rows by warehouse; then
        // the record is locked and its uses are counted; with no uses, the extra statement and the
        // delete run before the commit.
        if (m->antes) c.select(QLatin1String(m->antes) + c.rowLock(), id(clave));
        const QString nombre = BloquearRegistro(c, *m, clave);
        const std::vector<UsoContado> usos = ContarUsos(c, *m, clave);
        // Refuses before anything is deleted, with a message such as «No se puede borrar la
        // familia «Bebidas»: la usan 4 artículos.»
        if (!usos.empty())
            throw EnUso((QStringLiteral("No se puede borrar ") + NombreRegistro(*m, clave, nombre) +
                         QStringLiteral(": ") + TextoUsos(*m, usos) + QLatin1Char('.'))
                            .toStdString());
        if (m->conElRegistro) c.execute(QLatin1String(m->conElRegistro), id(clave));
        ds.deleteRecord();
        t.commit();
    });
}

// Checks that each non-empty referenced record exists. It throws NoExiste for the first missing
// one in sorted order, and logic_error for a table that is not in the reference table.
void ExigirReferencias(Connection& c, const std::vector<Referencia>& referencias) {
    std::vector<Referencia> r;
    for (const Referencia& x : referencias)
        if (!vacio(x.clave)) r.push_back(x);
    // The same order in every write: by table, then by key (articles ascending, as
    // the closing and the transfer take them).
    std::sort(r.begin(), r.end(), [](const Referencia& a, const Referencia& b) {
        // Tables compare first, case-insensitively, and then keys through antes: PV_ARTICULOS 12,
        // PV_ALMACEN 1 and PV_ARTICULOS 3 become PV_ALMACEN 1, PV_ARTICULOS 3, PV_ARTICULOS 12.
        const int t = a.tabla.compare(b.tabla, Qt::CaseInsensitive);
        return t != 0 ? t < 0 : antes(a.clave, b.clave);
    });
    for (size_t i = 0; i < r.size(); ++i) {
        // Sorting puts repeats side by side, so each table and key is checked only once. Keys
        // compare as text here, so the number 12 and the text 12 count as the same key.
        if (i > 0 && r[i].tabla.compare(r[i - 1].tabla, Qt::CaseInsensitive) == 0 &&
            r[i].clave.toString() == r[i - 1].clave.toString())
            continue;
        const Maestra* m = MaestraDe(r[i].tabla);
        if (!m) throw std::logic_error("ExigirReferencias: " + r[i].tabla.toStdString() + " no está en la tabla");
        // Selects just the key column with rowLock(true) appended; no row means the record does
        // not exist.
        const auto fila = c.select(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :id").arg(QLatin1String(m->clave),
                                                                                        QLatin1String(m->tabla)) +
                                       c.rowLock(true),
                                   id(r[i].clave));
        if (fila->rowCount() == 0) throw RegistroQueNoExiste(*m, r[i]);
    }
}

// Only an insert or an edit gives references. An insert gives every listed column, empty ones too
// (ExigirReferencias drops those). An edit gives only the columns whose text differs from the
// value as read, so an untouched key is not checked again.
std::vector<Referencia> ReferenciasNuevas(const Dataset& ds, const std::vector<ColumnaReferencia>& columnas) {
    std::vector<Referencia> r;
    if (ds.state() != DatasetState::Insert && ds.state() != DatasetState::Edit) return r;
    for (const auto& [columna, tabla] : columnas) {
        const QVariant valor = ds.fieldByName(QLatin1String(columna))->value();
        if (ds.state() == DatasetState::Edit && valor.toString() == ds.valueAsRead(QLatin1String(columna)).toString())
            continue;
        r.push_back({QLatin1String(tabla), valor});
    }
    return r;
}

QString Enumerar(const QStringList& partes) {
    // [a] gives a, [a, b, c] gives a, b y c, and an empty list gives an empty string.
    if (partes.size() < 2) return partes.join(QString());
    return partes.mid(0, partes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + partes.last();
}

std::vector<Referencia> SinTabla(std::vector<Referencia> referencias, const char* tabla) {
    // Drops every reference to that table, matched case-insensitively, and keeps the others in
    // their order.
    std::erase_if(referencias, [tabla](const Referencia& r) { return r.tabla.compare(QLatin1String(tabla), Qt::CaseInsensitive) == 0; });
    return referencias;
}

std::vector<Referencia> ReferenciasDeFilas(const plataforma::bd::RecordStore& filas,
                                           const std::vector<std::pair<int, const char*>>& columnas) {
    std::vector<Referencia> r;
    // Goes row by row, one reference per listed column index, with no filtering; empty and
    // repeated keys are left for ExigirReferencias to skip.
    for (int i = 0; i < filas.rowCount(); ++i)
        for (const auto& [columna, tabla] : columnas) r.push_back({QLatin1String(tabla), filas.value(i, columna)});
    return r;
}

}  // namespace referencias
