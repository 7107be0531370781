#include "venta/caja/Consumostock.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "shared/datos/Czulsql.h"
#include "venta/nucleo/DatosVenta.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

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

// What the batch takes from one article of the warehouse.
struct Consumo {
    double stock = 0;                // out of STOCK
    qint64 unidades = 0;             // into ACUM_VENTAS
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

// The catalogue and the warehouse rows that the lines need, read together before anything is taken: the
// modifiers of the modifier lines, every article the lines and those modifiers name, the components of the
// compounds that keep stock and their articles, and the warehouse's stock row of each of those articles.
class Lecturas {
public:
    Lecturas(Connection& c, int idAlmacen, const std::vector<Linea>& lineas) : c_(c) {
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

        std::set<int> existentes;
        for (const auto& [id, a] : articulos_)
            if (a) existentes.insert(id);
        leerPorIds(c_,
                   QStringLiteral("SELECT ID_ARTICULO, DOSIS FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND "
                                  "ID_ARTICULO IN ("),
                   QStringLiteral(")"), existentes, {{QStringLiteral("almacen"), idAlmacen}},
                   [&](const RecordStore& f, int r) { stock_.emplace(f.value(r, 0).toInt(), f.value(r, 1).toLongLong()); });
    }

    // None for an id that is not an article.
    const std::optional<Articulo>& articulo(int id) const { return buscar(articulos_, id); }

    // The modifier's stock article (0 for none) and its quantity per unit; none for a modifier that is gone.
    const std::pair<int, double>& modificador(int id) const { return buscar(modificadores_, id); }

    const std::vector<Componente>& componentes(int id) const { return buscar(componentes_, id); }

    // Whether the warehouse has the article's row, and the doses left in its opened unit (0 without a row).
    std::pair<bool, qint64> stock(int id) const {
        const auto it = stock_.find(id);
        return it != stock_.end() ? std::pair<bool, qint64>{true, it->second} : std::pair<bool, qint64>{false, 0};
    }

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
    std::map<int, qint64> stock_;  // the doses left in the opened unit, of the rows the warehouse has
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

// Draws `cantidad` units of a compound from its components (`signo` 1), or gives them back (-1): the doses go
// back into the opened unit, and every whole unit they fill goes back to the stock.
void consumirCompuesto(const Lecturas& l, std::map<int, Consumo>& consumos, int compuesto, qint64 cantidad, int signo) {
    for (const Componente& comp : l.componentes(compuesto)) {
        if (!l.articulo(comp.id)) continue;  // a component that is no longer an article
        Consumo& k = consumos[comp.id];
        qint64 unidades = signo * cantidad;
        if (comp.dosis != 0) {
            const qint64 porUnidad = std::max<qint64>(l.articulo(comp.id)->dosis, 1);
            // Without a stock row (a desk without a warehouse keeps none) the closing drew from an empty unit: a
            // return then gives back every unit the doses started.
            const auto [conFila, abiertas] = l.stock(comp.id);
            qint64 quedan = k.abiertas.value_or(conFila || signo > 0 ? abiertas : porUnidad - 1) -
                            signo * comp.dosis * cantidad;
            unidades = 0;
            if (quedan < 0)
                unidades = (-quedan + porUnidad - 1) / porUnidad;  // units opened
            else if (signo < 0)
                unidades = -(quedan / porUnidad);  // whole units filled again
            quedan += unidades * porUnidad;
            k.abiertas = quedan;
        }
        k.stock += static_cast<double>(unidades);
        k.unidades += unidades;
    }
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

// What one article takes out of the warehouse: its row updated, or made when it has none.
void escribirStock(Connection& c, const Lecturas& l, int almacen, int id, const Consumo& k) {
    const auto restar = [&] {
        c.execute(QStringLiteral("UPDATE PV_STOCK SET STOCK = STOCK - :consumo, DOSIS = COALESCE(:abiertas, DOSIS) "
                                 "WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :id"),
                  {{QStringLiteral("consumo"), k.stock},
                   {QStringLiteral("abiertas"), k.abiertas ? QVariant(*k.abiertas) : QVariant()},
                   {QStringLiteral("almacen"), almacen},
                   {QStringLiteral("id"), id}});
    };
    if (!l.stock(id).first) {
        try {
            c.execute(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, DOSIS) "
                                     "VALUES (:almacen, :id, :stock, :abiertas)"),
                      {{QStringLiteral("almacen"), almacen},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("stock"), -k.stock},
                       {QStringLiteral("abiertas"), k.abiertas.value_or(0)}});
        } catch (const plataforma::bd::DatabaseError& e) {
            // A delivery note's transfer made the row since it was read: it is taken from.
            if (e.kind() != plataforma::bd::ErrorKind::Duplicate) throw;
            restar();
        }
    } else if (k.stock != 0 || k.abiertas) {
        restar();
    }
}

void escribir(Connection& c, const Lecturas& l, int almacen, const std::map<int, Consumo>& consumos) {
    for (const auto& [id, k] : consumos) {
        if (almacen != 0) escribirStock(c, l, almacen, id, k);  // a desk without a warehouse keeps no stock
        if (k.unidades != 0)
            c.execute(QStringLiteral("UPDATE PV_ARTICULOS SET ACUM_VENTAS = COALESCE(ACUM_VENTAS, 0) + :unidades "
                                     "WHERE ID_ARTICULO = :id"),
                      {{QStringLiteral("unidades"), k.unidades}, {QStringLiteral("id"), id}});
    }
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
    const Lecturas l(c, lote.idAlmacen, lineas);
    escribir(c, l, lote.idAlmacen, calcularConsumos(l, lineas, 1));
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
    const Lecturas l(c, almacen, lineas);
    escribir(c, l, almacen, calcularConsumos(l, lineas, -1));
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
