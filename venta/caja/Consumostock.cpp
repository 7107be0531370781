#include "venta/caja/Consumostock.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Pendiente.h"
#include "venta/nucleo/DatosVenta.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

using plataforma::bd::Connection;
using plataforma::bd::RecordStore;

namespace caja {

namespace {

struct Linea {
    int idFactura = 0;
    QString tipo;
    int idArticulo = 0;
    double cantidad = 0;
};

struct Articulo {
    bool tieneStock = false, compuesto = false, pesaje = false;
    qint64 dosis = 0;  // doses per unit
};

struct Componente {
    int id = 0;
    qint64 dosis = 0;  // doses per unit of the compound; 0: whole units
};

// What the batch takes from one article of the warehouse, before its row is read: the whole units, and the
// doses drawn, in order, which open (or fill) units according to the doses left in the row's opened unit.
struct Consumo {
    double stock = 0;           // out of STOCK
    qint64 unidades = 0;        // into ACUM_VENTAS
    qint64 porUnidad = 1;       // doses per unit, for the doses drawn
    std::vector<qint64> dosis;  // the doses each draw takes (given back: negative)
};

// What a Consumo takes once the row it draws from is read: whether the warehouse has the row and the doses left
// in its opened unit.
struct Toma {
    double stock = 0;
    qint64 unidades = 0;
    std::optional<qint64> abiertas;  // the doses left in the opened unit, when doses were drawn
};

qint64 redondear(double cantidad) { return std::llround(cantidad); }

bool consumeArticulo(const QString& tipo) {
    return tipo == TipoLinea::Articulo || tipo == TipoLinea::Devolucion || tipo == TipoLinea::Invitacion;
}

// Runs `antes` + a list of ids + `despues` for the ids, a list at a time (ListasDeIds), handing each row to `fila`.
template <class Fila>
void leerPorIds(Connection& c, const QString& antes, const QString& despues, const std::set<int>& ids,
                const plataforma::bd::Params& params, Fila fila) {
    for (const QString& lista : ListasDeIds(std::vector<int>(ids.begin(), ids.end()))) {
        const auto f = c.select(antes + lista + despues, params);
        for (int r = 0; r < f->rowCount(); ++r) fila(*f, r);
    }
}

// The catalogue that the lines need, read together before anything is taken: the modifiers of the modifier lines,
// every article the lines and those modifiers name, the components of the compounds that keep stock and their
// articles. The warehouse's stock rows are read each in its article's pass, held (escribir).
class Lecturas {
public:
    Lecturas(Connection& c, const std::vector<Linea>& lineas) : c_(c) {
        std::set<int> modificadores, articulos;
        for (const Linea& l : lineas) {
            if (l.idArticulo == 0) continue;
            if (consumeArticulo(l.tipo))
                articulos.insert(l.idArticulo);
            else if (l.tipo == TipoLinea::Modificador)
                modificadores.insert(l.idArticulo);
        }
        leerPorIds(c_,
                   QStringLiteral("SELECT ID_MODIFICADOR, IDARTICULO, CANTIDAD FROM PV_MODIFICADORES WHERE "
                                  "ID_MODIFICADOR IN ("),
                   QStringLiteral(")"), modificadores, {}, [&](const RecordStore& f, int r) {
                       const int articulo = f.value(r, 1).toInt();
                       modificadores_.emplace(f.value(r, 0).toInt(), std::pair{articulo, f.value(r, 2).toDouble()});
                       if (articulo != 0) articulos.insert(articulo);
                   });
        leerArticulos(articulos);

        std::set<int> compuestos, componentes;
        for (const auto& [id, a] : articulos_)
            if (a && a->tieneStock && a->compuesto) compuestos.insert(id);
        leerPorIds(c_,
                   QStringLiteral("SELECT ID_ARTICULO, ID_COMPONENTE, DOSIS FROM PV_COMPUESTOS WHERE ID_ARTICULO IN ("),
                   QStringLiteral(") ORDER BY ID_ARTICULO, LINEA"), compuestos, {}, [&](const RecordStore& f, int r) {
                       const Componente comp{f.value(r, 1).toInt(), f.value(r, 2).toLongLong()};
                       componentes_[f.value(r, 0).toInt()].push_back(comp);
                       if (!articulos_.count(comp.id)) componentes.insert(comp.id);
                   });
        leerArticulos(componentes);
    }

    // None for an id that is not an article.
    const std::optional<Articulo>& articulo(int id) const { return buscar(articulos_, id); }

    // The modifier's stock article (0 for none) and its quantity per unit; none for a modifier that is gone.
    const std::pair<int, double>& modificador(int id) const { return buscar(modificadores_, id); }

    const std::vector<Componente>& componentes(int id) const { return buscar(componentes_, id); }

private:
    // The value read for the id; without one, the empty value of its kind.
    template <class Mapa>
    static const typename Mapa::mapped_type& buscar(const Mapa& mapa, int id) {
        static const typename Mapa::mapped_type ninguno{};
        const auto it = mapa.find(id);
        return it != mapa.end() ? it->second : ninguno;
    }

    // The articles of `ids` (none for an id that is not one).
    void leerArticulos(const std::set<int>& ids) {
        for (int id : ids) articulos_.emplace(id, std::nullopt);
        leerPorIds(c_,
                   QStringLiteral("SELECT ID_ARTICULO, TIENE_STOCK, COMPUESTO, PESAJE, DOSIS FROM PV_ARTICULOS WHERE "
                                  "ID_ARTICULO IN ("),
                   QStringLiteral(")"), ids, {}, [&](const RecordStore& f, int r) {
                       articulos_[f.value(r, 0).toInt()] =
                           Articulo{f.value(r, 1).toInt() != 0, f.value(r, 2).toInt() != 0,
                                    f.value(r, 3).toInt() != 0, f.value(r, 4).toLongLong()};
                   });
    }

    Connection& c_;
    std::map<int, std::optional<Articulo>> articulos_;
    std::map<int, std::pair<int, double>> modificadores_;
    std::map<int, std::vector<Componente>> componentes_;
};

// The lines of the tickets `donde` selects (on PV_FACTURAS), in ticket and line order.
std::vector<Linea> leerLineas(Connection& c, const QString& donde, const plataforma::bd::Params& params) {
    const auto f = c.select(
        QStringLiteral("SELECT PV_FACTURAS.ID_FACTURA, PV_FACTURAS_LINEAS.TIPO_LINEA, PV_FACTURAS_LINEAS.ID_ARTICULO, "
                       "PV_FACTURAS_LINEAS.CANTIDAD FROM PV_FACTURAS INNER JOIN PV_FACTURAS_LINEAS ON "
                       "PV_FACTURAS.ID_FACTURA = PV_FACTURAS_LINEAS.ID_FACTURA WHERE ") +
            donde + QStringLiteral(" ORDER BY PV_FACTURAS.ID_FACTURA, PV_FACTURAS_LINEAS.LINEA"),
        params);
    std::vector<Linea> lineas;
    lineas.reserve(static_cast<size_t>(f->rowCount()));
    for (int r = 0; r < f->rowCount(); ++r)
        lineas.push_back({f->value(r, 0).toInt(), f->value(r, 1).toString().trimmed(), f->value(r, 2).toInt(),
                          f->value(r, 3).toDouble()});
    return lineas;
}

// Draws `cantidad` units of a compound from its components (`signo` 1), or gives them back (-1): whole units, or
// doses, which the article's pass turns into units (tomar).
void consumirCompuesto(const Lecturas& l, std::map<int, Consumo>& consumos, int compuesto, qint64 cantidad, int signo) {
    for (const Componente& comp : l.componentes(compuesto)) {
        if (!l.articulo(comp.id)) continue;  // a component that is no longer an article
        Consumo& k = consumos[comp.id];
        if (comp.dosis != 0) {
            k.porUnidad = std::max<qint64>(l.articulo(comp.id)->dosis, 1);
            k.dosis.push_back(signo * comp.dosis * cantidad);
            continue;
        }
        k.stock += static_cast<double>(signo * cantidad);
        k.unidades += signo * cantidad;
    }
}

// What a Consumo takes from the row as it is held: whether the warehouse has it and the doses left in its opened
// unit. Each draw of doses takes from the opened unit, opening as many units as it lacks; given back, the doses go
// back into the opened unit and every whole unit they fill goes back to the stock. Without a row (a desk without a
// warehouse keeps none) the closing drew from an empty unit: a return then gives back every unit the doses started.
Toma tomar(const Consumo& k, bool conFila, qint64 abiertas, int signo) {
    Toma t{k.stock, k.unidades, std::nullopt};
    for (const qint64 dosis : k.dosis) {
        qint64 quedan = t.abiertas.value_or(conFila || signo > 0 ? abiertas : k.porUnidad - 1) - dosis;
        qint64 unidades = 0;
        if (quedan < 0)
            unidades = (-quedan + k.porUnidad - 1) / k.porUnidad;  // units opened
        else if (signo < 0)
            unidades = -(quedan / k.porUnidad);  // whole units filled again
        quedan += unidades * k.porUnidad;
        t.abiertas = quedan;
        t.stock += static_cast<double>(unidades);
        t.unidades += unidades;
    }
    return t;
}

// What the lines take out of the warehouse (`signo` 1), or, with -1, what they put back: the same quantities,
// negative.
std::map<int, Consumo> calcularConsumos(const Lecturas& l, const std::vector<Linea>& lineas, int signo) {
    std::map<int, Consumo> consumos;
    qint64 modificada = 0;  // units of the ticket's last article line, which the modifiers after it modify
    int factura = 0;
    for (const Linea& linea : lineas) {
        if (linea.idFactura != factura) {
            factura = linea.idFactura;
            modificada = 0;
        }
        int id = 0;
        qint64 cantidad = 0;
        double exacta = 0;
        if (consumeArticulo(linea.tipo)) {
            cantidad = modificada = redondear(linea.cantidad);
            id = linea.idArticulo;
            exacta = linea.cantidad;
        } else if (linea.tipo == TipoLinea::Modificador) {
            const auto [articulo, porUnidad] = l.modificador(linea.idArticulo);
            cantidad = static_cast<qint64>(std::trunc(static_cast<double>(modificada) * porUnidad));
            id = articulo;
            exacta = static_cast<double>(cantidad);
        }
        if (id == 0) continue;
        const std::optional<Articulo>& a = l.articulo(id);
        if (!a || !a->tieneStock) continue;
        if (a->compuesto) {
            consumirCompuesto(l, consumos, id, cantidad, signo);
            continue;
        }
        Consumo& k = consumos[id];
        k.stock += signo * (a->pesaje ? exacta : static_cast<double>(cantidad));
        k.unidades += signo * cantidad;
    }
    return consumos;
}

// Writes of an article's row that meet a row made meanwhile, read held and written again, before the write is
// given up as a deadlock (the caller's transaction written again).
constexpr int kIntentosFila = 3;

// What one article takes out of the warehouse (`signo` 1) or gives back (-1), in its pass: its row in the warehouse
// read held (with its rows in the other warehouses) and the doses worked out from it, the row updated, or made when
// there is none; then its ACUM_VENTAS.
// A desk without a warehouse (0) touches no stock.
void escribirArticulo(Connection& c, int almacen, int id, const Consumo& k, int signo) {
    using plataforma::bd::DatabaseError;
    using plataforma::bd::ErrorKind;
    const auto valores = [&](double stock, const QVariant& abiertas) {
        return plataforma::bd::Params{{QStringLiteral("almacen"), almacen},
                                      {QStringLiteral("id"), id},
                                      {QStringLiteral("stock"), stock},
                                      {QStringLiteral("abiertas"), abiertas}};
    };
    Toma t;
    for (int intento = 1;; ++intento) {
        // The article's rows held as every writer of stock rows takes them; the doses of the warehouse's row read
        // once it is held, and the row written by its key alone.
        const bool conFila = pendiente::TomarFilas(c, id).count(almacen) > 0;
        const qint64 abiertas =
            conFila && !k.dosis.empty()
                ? c.scalar(QStringLiteral("SELECT DOSIS FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :id"),
                           {{QStringLiteral("almacen"), almacen}, {QStringLiteral("id"), id}})
                      .toLongLong()
                : 0;
        t = tomar(k, conFila, abiertas, signo);
        if (almacen == 0) break;
        if (conFila) {
            if (t.stock != 0 || t.abiertas)
                c.execute(QStringLiteral("UPDATE PV_STOCK") + c.throughIndex(QStringLiteral("PRIMARY")) +
                              QStringLiteral(" SET STOCK = STOCK - :stock, DOSIS = COALESCE(:abiertas, DOSIS) WHERE "
                                             "ID_ALMACEN = :almacen AND ID_ARTICULO = :id"),
                          valores(t.stock, t.abiertas ? QVariant(*t.abiertas) : QVariant()));
            break;
        }
        try {
            c.execute(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, DOSIS) VALUES (:almacen, "
                                     ":id, :stock, :abiertas)"),
                      valores(-t.stock, t.abiertas.value_or(0)));
            break;
        } catch (const DatabaseError& e) {
            // Another writer made the row since it was read: it is read held and taken from.
            if (e.kind() != ErrorKind::Duplicate) throw;
            if (intento == kIntentosFila)
                throw DatabaseError(ErrorKind::Deadlock, plataforma::bd::standardMessage(ErrorKind::Deadlock),
                                    e.details());
        }
    }
    if (t.unidades != 0)
        c.execute(QStringLiteral("UPDATE PV_ARTICULOS SET ACUM_VENTAS = COALESCE(ACUM_VENTAS, 0) + :unidades "
                                 "WHERE ID_ARTICULO = :id"),
                  {{QStringLiteral("unidades"), t.unidades}, {QStringLiteral("id"), id}});
}

// Article by article in ascending id (the stock lock order): its stock row, then its row of PV_ARTICULOS.
void escribir(Connection& c, int almacen, const std::map<int, Consumo>& consumos, int signo) {
    for (const auto& [id, k] : consumos) escribirArticulo(c, almacen, id, k, signo);
}

}  // namespace

std::vector<QString> ListasDeIds(const std::vector<int>& ids, int porLista) {
    std::vector<QString> listas;
    for (size_t desde = 0; desde < ids.size(); desde += static_cast<size_t>(porLista)) {
        QString lista;
        for (size_t i = desde; i < std::min(ids.size(), desde + static_cast<size_t>(porLista)); ++i) {
            if (i > desde) lista += QLatin1Char(',');
            lista += QString::number(ids[i]);
        }
        listas.push_back(lista);
    }
    return listas;
}

void DescontarStock(Connection& c, const CZULSQL& /*dialecto*/, const LoteStock& lote) {
    std::vector<Linea> lineas;
    for (const QString& lista : ListasDeIds(lote.facturas)) {
        const std::vector<Linea> parte =
            leerLineas(c,
                       QStringLiteral("PV_FACTURAS.ID_FACTURA IN (") + lista +
                           QStringLiteral(") AND PV_FACTURAS.IDLOTE <> 0 AND PV_FACTURAS.ESTADO NOT IN ('8','10')"),
                       {});
        lineas.insert(lineas.end(), parte.begin(), parte.end());
    }
    const Lecturas l(c, lineas);
    escribir(c, lote.idAlmacen, calcularConsumos(l, lineas, 1), 1);
}

bool StockConsumido(Connection& c, const CZULSQL& dialecto, int idFactura, int* idAlmacen) {
    const auto f = c.select(QStringLiteral("SELECT COALESCE(PV_CAJAS.ID_ALMACEN, 0) FROM PV_FACTURAS LEFT JOIN PV_CAJAS "
                                           "ON PV_CAJAS.ID_CAJA = PV_FACTURAS.ID_CAJA WHERE PV_FACTURAS.ID_FACTURA = :id "
                                           "AND PV_FACTURAS.IDLOTE <> 0 AND PV_FACTURAS.CONTABILIZA = ") +
                                dialecto.BooleanoSQL(true),
                            {{QStringLiteral("id"), idFactura}});
    if (f->rowCount() == 0) return false;
    if (idAlmacen) *idAlmacen = f->value(0, 0).toInt();
    return true;
}

bool DevolverStock(Connection& c, const CZULSQL& dialecto, int idFactura) {
    int almacen = 0;
    if (!StockConsumido(c, dialecto, idFactura, &almacen)) return false;
    const std::vector<Linea> lineas =
        leerLineas(c, QStringLiteral("PV_FACTURAS.ID_FACTURA = :id"), {{QStringLiteral("id"), idFactura}});
    const Lecturas l(c, lineas);
    escribir(c, almacen, calcularConsumos(l, lineas, -1), -1);
    return true;
}

std::vector<int> ArticulosBajoMinimo(Connection& c) {
    const auto f =
        c.select(QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO FROM PV_STOCK WHERE STOCK < STOCK_MIN "
                                "ORDER BY ID_ALMACEN, ID_ARTICULO"));
    std::vector<int> ids;
    for (int r = 0; r < f->rowCount(); ++r) ids.push_back(f->value(r, 1).toInt());
    return ids;
}

}  // namespace caja
