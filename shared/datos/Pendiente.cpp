#include "shared/datos/Pendiente.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"

#include <QStringList>
#include <cmath>
#include <stdexcept>
#include <vector>

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::bd::ErrorKind;
using plataforma::bd::Params;

namespace pendiente {

namespace {

// Below this an order awaits nothing: what is left of quantities with decimals.
constexpr double kNada = 1e-9;

bool servidor(const Connection& c) { return c.kind() == plataforma::bd::EngineKind::MariaDB; }

// The row's key, and other values when given.
Params clave(const Par& p, Params otros = {}) {
    otros.push_back({QStringLiteral("almacen"), p.almacen});
    otros.push_back({QStringLiteral("articulo"), p.articulo});
    return otros;
}

Params articulo(int id) { return {{QStringLiteral("articulo"), id}}; }

// The ids as lists for IN (...), a few hundred at a time.
template <class Ids>
QStringList listas(const Ids& ids) {
    constexpr size_t kPorLista = 500;
    QStringList l;
    size_t i = 0;
    for (int id : ids) {
        if (i++ % kPorLista == 0) l << QString();
        if (!l.back().isEmpty()) l.back() += QLatin1Char(',');
        l.back() += QString::number(id);
    }
    return l;
}

// The warehouses the article has a stock row in, read with `bloqueo` through the
// index of articles (held: each row's entry there, then the row, as TomarFilas);
// with `sinEspera`, a row another transaction holds stops the read at once.
std::set<int> tomarFilas(Connection& c, int id, const QString& bloqueo, bool sinEspera = false) {
    const QString sql = QStringLiteral("SELECT ID_ALMACEN FROM PV_STOCK") +
                        c.throughIndex(QStringLiteral("IX_PV_STOCK_ARTICULO")) +
                        QStringLiteral(" WHERE ID_ARTICULO = :articulo") + bloqueo;
    const auto filas = c.select(sinEspera ? c.withoutWaiting(sql) : sql, articulo(id));
    std::set<int> almacenes;
    for (int r = 0; r < filas->rowCount(); ++r) almacenes.insert(filas->value(r, 0).toInt());
    return almacenes;
}

// The SELECT as it reads its tables on the server: in the order its FROM names them.
// Left to itself, the server plans by its statistics, which for tables filled since
// they were last counted may lead it to read every stored note and all their lines;
// the lines' table named first is read by the orders' key.
QString tablasEnOrden(const Connection& c, const QString& select) {
    return servidor(c) ? QStringLiteral("SELECT STRAIGHT_JOIN") + select.mid(QStringLiteral("SELECT").size()) : select;
}

// What each order awaits of an article, by order: booked less received.
struct Cuenta {
    bool lineas = false;  // the order has lines of the article
    double reservado = 0, recibido = 0;
    double espera() const { return reservado - recibido; }
};

// Adds what the order lines book and the transferred note lines received, of the
// rows `donde` selects (%1 standing for the lines' table), to the orders' accounts,
// keyed by (order, article). `porPedidos`: `donde` names the orders, whose lines and
// headers are then reached by the orders' keys and the notes' by theirs, whatever
// the server's statistics say of the tables (the first opening makes the indexes a
// database lacks); otherwise the server reads as it plans.
void contar(Connection& c, const QString& donde, const Params& params, std::map<std::pair<int, int>, Cuenta>& cuentas,
            bool porPedidos = false) {
    const auto por = [&](const char* indice) {
        return porPedidos ? c.throughIndex(QLatin1String(indice)) : QString();
    };
    const auto lineas = c.select(tablasEnOrden(c,
        QStringLiteral("SELECT PV_PEDIDOS_LINEAS.IdPedido, PV_PEDIDOS_LINEAS.IdArticulo, PV_PEDIDOS_LINEAS.CantidadPedida, "
                       "PV_UNIDADES.Num_Unidades FROM (PV_PEDIDOS_LINEAS") + por("PRIMARY") +
            QStringLiteral(" INNER JOIN PV_PEDIDOS") + por("PRIMARY") +
            QStringLiteral(" ON PV_PEDIDOS_LINEAS.IdPedido = PV_PEDIDOS.IdPedido) LEFT JOIN PV_UNIDADES ON "
                           "PV_PEDIDOS_LINEAS.Unidades = PV_UNIDADES.Unidad") +
            donde.arg(QStringLiteral("PV_PEDIDOS_LINEAS"))),
        params);
    for (int r = 0; r < lineas->rowCount(); ++r) {
        Cuenta& k = cuentas[{lineas->value(r, 0).toInt(), lineas->value(r, 1).toInt()}];
        k.lineas = true;
        k.reservado += static_cast<double>(Reservado(lineas->value(r, 2).toInt(), lineas->value(r, 3).toDouble(), true));
    }
    const auto recibidas = c.select(tablasEnOrden(c,
        QStringLiteral("SELECT PV_ALBARANES_LINEAS.IdPedido, PV_ALBARANES_LINEAS.IdArticulo, "
                       "PV_ALBARANES_LINEAS.CantidadServida, PV_UNIDADES.Num_Unidades FROM (PV_ALBARANES_LINEAS") +
            por("IX_PV_ALBARANES_LINEAS_PEDIDO") + QStringLiteral(" INNER JOIN PV_ALBARANES") + por("PRIMARY") +
            QStringLiteral(" ON PV_ALBARANES_LINEAS.IdAlbaran = PV_ALBARANES.IdAlbaran) INNER JOIN PV_UNIDADES ON "
                           "PV_ALBARANES_LINEAS.Unidades = PV_UNIDADES.Unidad") +
            donde.arg(QStringLiteral("PV_ALBARANES_LINEAS")) +
            QStringLiteral(" AND PV_ALBARANES.Estado = '1' AND PV_ALBARANES_LINEAS.CantidadServida > 0")),
        params);
    for (int r = 0; r < recibidas->rowCount(); ++r) {
        const auto k = cuentas.find({recibidas->value(r, 0).toInt(), recibidas->value(r, 1).toInt()});
        if (k != cuentas.end())  // an order without lines of the article awaits none of it
            k->second.recibido += Recibido(recibidas->value(r, 2).toDouble(), recibidas->value(r, 3).toDouble());
    }
}

// Sets what each of the orders awaits of the article, from their rows: a row for
// an order with lines of it, none otherwise.
void ponerEsperas(Connection& c, int id, const std::set<int>& pedidos) {
    if (pedidos.empty()) return;
    std::map<std::pair<int, int>, Cuenta> cuentas;
    // On the desktop file the article's index would read its whole history: the
    // orders' keys find the rows.
    const QString porArticulo =
        servidor(c) ? QStringLiteral("%1.IdArticulo = :articulo") : QStringLiteral("+%1.IdArticulo = :articulo");
    for (const QString& lista : listas(pedidos))
        contar(c, QStringLiteral(" WHERE %1.IdPedido IN (") + lista + QStringLiteral(") AND ") + porArticulo,
               articulo(id), cuentas, true);
    for (int pedido : pedidos) {
        const Params k{{QStringLiteral("pedido"), pedido}, {QStringLiteral("articulo"), id}};
        const auto cuenta = cuentas.find({pedido, id});
        if (cuenta == cuentas.end()) {
            c.execute(QStringLiteral("DELETE FROM PV_PEDIDOS_ESPERA WHERE IdPedido = :pedido AND IdArticulo = :articulo"), k);
            continue;
        }
        Params v = k;
        v.push_back({QStringLiteral("espera"), cuenta->second.espera()});
        if (c.execute(QStringLiteral("UPDATE PV_PEDIDOS_ESPERA SET Espera = :espera WHERE IdPedido = :pedido AND "
                                     "IdArticulo = :articulo"),
                      v) == 0)
            c.execute(QStringLiteral("INSERT INTO PV_PEDIDOS_ESPERA (IdPedido, IdArticulo, Espera) VALUES (:pedido, "
                                     ":articulo, :espera)"),
                      v);
    }
}

bool tieneStock(Connection& c, int id) {
    return c.scalar(QStringLiteral("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo"), articulo(id))
               .toInt() != 0;
}

// The stored orders that still await the article, through the index of what they
// await: each one's number, warehouse and wait (above 0), in order of number.
struct Esperando {
    int pedido = 0, almacen = 0;
    double espera = 0;
};
std::vector<Esperando> esperando(Connection& c, int id) {
    const auto filas = c.select(
        QStringLiteral("SELECT PV_PEDIDOS.IdPedido, PV_PEDIDOS.IdAlmacen, PV_PEDIDOS_ESPERA.Espera FROM "
                       "PV_PEDIDOS_ESPERA INNER JOIN PV_PEDIDOS ON PV_PEDIDOS_ESPERA.IdPedido = PV_PEDIDOS.IdPedido "
                       "WHERE PV_PEDIDOS_ESPERA.IdArticulo = :articulo AND PV_PEDIDOS_ESPERA.Espera > :nada ORDER BY "
                       "PV_PEDIDOS.IdPedido"),
        {{QStringLiteral("articulo"), id}, {QStringLiteral("nada"), kNada}});
    std::vector<Esperando> e;
    for (int r = 0; r < filas->rowCount(); ++r)
        e.push_back({filas->value(r, 0).toInt(), filas->value(r, 1).toInt(), filas->value(r, 2).toDouble()});
    return e;
}

// What the article has pending to receive in each of the warehouses: the orders
// that still await it, each once (its wait is never below 0 then).
std::map<int, double> figuras(Connection& c, int id, const std::set<int>& almacenes) {
    std::map<int, double> figura;
    for (int a : almacenes) figura[a] = 0;
    if (!tieneStock(c, id)) return figura;
    for (const Esperando& e : esperando(c, id)) {
        const auto f = figura.find(e.almacen);
        if (f != figura.end()) f->second += e.espera;
    }
    return figura;
}

// A write that would wait for a row another writer holds: it stops, to be written again.
DatabaseError sinEsperar(const DatabaseError& e) {
    return DatabaseError(ErrorKind::Deadlock, plataforma::bd::standardMessage(ErrorKind::Deadlock), e.details());
}

}  // namespace

long long ArticulosPorUnidad(double unidadesPorPedido) { return std::llround(unidadesPorPedido); }

long long Reservado(int cantidad, double unidadesPorPedido, bool tieneStock) {
    if (!tieneStock) return 0;
    return static_cast<long long>(cantidad) * ArticulosPorUnidad(unidadesPorPedido);
}

double Recibido(double cantidad, double unidadesPorPedido) {
    return cantidad * static_cast<double>(ArticulosPorUnidad(unidadesPorPedido));
}

std::set<int> TomarFilas(Connection& c, int articulo) { return tomarFilas(c, articulo, c.rowLock()); }

void Filas::BloquearFilas(Connection& c, int id) {
    if (!filas_.count(id)) filas_.emplace(id, TomarFilas(c, id));
}

void Filas::Bloquear(Connection& c, const Pares& pares) {
    for (auto it = pares.begin(); it != pares.end();) {
        const int id = it->articulo;
        const bool enPaso = articulos_.count(id) == 0;  // this article's pass starts here
        if (enPaso && !articulos_.empty() && id < *articulos_.rbegin())
            throw std::logic_error("pendiente::Filas::Bloquear: los artículos van en orden ascendente");
        BloquearFilas(c, id);
        std::set<int>& hay = filas_[id];
        for (; it != pares.end() && it->articulo == id; ++it) {
            const Par& p = *it;
            if (!pares_.insert(p).second || hay.count(p.almacen)) continue;
            if (!enPaso) throw std::logic_error("pendiente::Filas::Bloquear: fila nueva tras la del artículo");
            try {
                c.execute(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR) VALUES "
                                         "(:almacen, :articulo, 0)"),
                          clave(p));
                hechas_.insert(p);
            } catch (const DatabaseError& e) {
                // Another writer made it meanwhile: it is held as it is, as the article's rows are.
                if (e.kind() != ErrorKind::Duplicate) throw;
                TomarFilas(c, id);
            }
            hay.insert(p.almacen);
        }
        if (enPaso) BloquearArticulo(c, id);
    }
}

void Filas::BloquearArticulo(Connection& c, int id) {
    if (articulos_.count(id)) return;
    if (!articulos_.empty() && id < *articulos_.rbegin())
        throw std::logic_error("pendiente::Filas::BloquearArticulo: los artículos van en orden ascendente");
    BloquearFilas(c, id);
    c.select(QStringLiteral("SELECT TIENE_STOCK FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo") + c.rowLock(!escribe_),
             articulo(id));
    articulos_.insert(id);
}

void Filas::Tomadas(int articulo, const std::set<int>& almacenes) { filas_[articulo].insert(almacenes.begin(), almacenes.end()); }

void Filas::TomarNuevas(Connection& c, int id) {
    const Pares ahora = ParesDelArticulo(c, id);
    std::set<int>& hay = filas_[id];
    try {
        // Rows of the article this write holds are its own; any other, whoever holds it, stops it.
        for (int almacen : tomarFilas(c, id, c.rowLock(), true)) {
            hay.insert(almacen);
            pares_.insert({id, almacen});
        }
        for (const Par& p : ahora) {
            if (!pares_.insert(p).second || hay.count(p.almacen)) continue;
            c.execute(c.withoutWaiting(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR) "
                                                      "VALUES (:almacen, :articulo, 0)")),
                      clave(p));
            hechas_.insert(p);
            hay.insert(p.almacen);
        }
    } catch (const DatabaseError& e) {
        if (e.kind() == ErrorKind::Busy || e.kind() == ErrorKind::Duplicate) throw sinEsperar(e);
        throw;
    }
}

void Filas::Recalcular(Connection& c, const Esperas& esperas) {
    std::map<int, std::set<int>> pedidos, almacenes;  // by article
    for (const Espera& e : esperas) {
        if (!articulos_.count(e.articulo))
            throw std::logic_error("pendiente::Filas::Recalcular: la espera de un artículo sin tomar");
        pedidos[e.articulo].insert(e.pedido);
    }
    for (const Par& p : pares_) almacenes[p.articulo].insert(p.almacen);
    for (int id : articulos_) {
        ponerEsperas(c, id, pedidos[id]);
        for (const auto& [almacen, figura] : figuras(c, id, almacenes[id])) {
            const Par p{id, almacen};
            if (hechas_.count(p) && figura == 0) {
                c.execute(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :articulo"),
                          clave(p));
            } else if (c.execute(QStringLiteral("UPDATE PV_STOCK") + c.throughIndex(QStringLiteral("PRIMARY")) +
                                     QStringLiteral(" SET PENDIENTE_RECIBIR = :figura WHERE ID_ALMACEN = :almacen AND "
                                                    "ID_ARTICULO = :articulo"),
                                 clave(p, {{QStringLiteral("figura"), figura}})) == 0 &&
                       figura != 0) {
                c.execute(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR) VALUES "
                                         "(:almacen, :articulo, :figura)"),
                          clave(p, {{QStringLiteral("figura"), figura}}));
            }
        }
    }
    *this = Filas(escribe_);
}

void Recalcular(Connection& c, const Cambios& cambios) {
    std::map<int, std::pair<Pares, Esperas>> porArticulo;
    for (const Par& p : cambios.pares) porArticulo[p.articulo].first.insert(p);
    for (const Espera& e : cambios.esperas) porArticulo[e.articulo].second.insert(e);
    for (const auto& [id, a] : porArticulo) {
        Filas f;
        f.Bloquear(c, a.first);
        f.BloquearArticulo(c, id);
        f.Recalcular(c, a.second);
    }
}

Pares ParesDelArticulo(Connection& c, int id) {
    Pares p;
    for (int almacen : tomarFilas(c, id, QString())) p.insert({id, almacen});
    for (const Esperando& e : esperando(c, id)) p.insert({id, e.almacen});
    return p;
}

std::vector<int> PedidosQueEsperan(Connection& c, const Par& par) {
    std::vector<int> pedidos;
    if (!tieneStock(c, par.articulo)) return pedidos;
    for (const Esperando& e : esperando(c, par.articulo))
        if (e.almacen == par.almacen) pedidos.push_back(e.pedido);
    return pedidos;
}

void LlenarEsperas(Connection& c, const QString& destino) {
    std::map<std::pair<int, int>, Cuenta> cuentas;
    contar(c, QStringLiteral(" WHERE %1.IdPedido <> 0"), {}, cuentas);
    constexpr int kPorInsercion = 200;
    QStringList valores;
    const auto insertar = [&] {
        if (valores.isEmpty()) return;
        c.execute(QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" (IdPedido, IdArticulo, Espera) VALUES ") +
                  valores.join(QLatin1Char(',')));
        valores.clear();
    };
    for (const auto& [k, cuenta] : cuentas) {
        if (!cuenta.lineas) continue;
        valores << QStringLiteral("(%1,%2,%3)").arg(k.first).arg(k.second).arg(plataforma::texto::sqlNumber(cuenta.espera()));
        if (valores.size() == kPorInsercion) insertar();
    }
    insertar();
}

}  // namespace pendiente
