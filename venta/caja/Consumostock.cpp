#include "venta/caja/Consumostock.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "shared/datos/Czulsql.h"
#include "venta/nucleo/DatosVenta.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

using plataforma::bd::Connection;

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

// The catalogue and the warehouse as the consumption reads them, each row once.
class Lecturas {
public:
    Lecturas(Connection& c, int idAlmacen) : c_(c), almacen_(idAlmacen) {}

    const std::optional<Articulo>& articulo(int id) {
        auto it = articulos_.find(id);
        if (it != articulos_.end()) return it->second;
        const auto f = c_.select(QStringLiteral("SELECT TIENE_STOCK, COMPUESTO, PESAJE, DOSIS FROM PV_ARTICULOS "
                                                "WHERE ID_ARTICULO = :id"),
                                 {{QStringLiteral("id"), id}});
        std::optional<Articulo> a;
        if (f->rowCount() > 0)
            a = Articulo{f->value(0, 0).toInt() != 0, f->value(0, 1).toInt() != 0, f->value(0, 2).toInt() != 0,
                         f->value(0, 3).toLongLong()};
        return articulos_.emplace(id, a).first->second;
    }

    // The modifier's stock article (0 for none) and its quantity per unit; none for a modifier that is gone.
    std::pair<int, double> modificador(int id) {
        const auto f = c_.select(QStringLiteral("SELECT IDARTICULO, CANTIDAD FROM PV_MODIFICADORES "
                                                "WHERE ID_MODIFICADOR = :id"),
                                 {{QStringLiteral("id"), id}});
        if (f->rowCount() == 0) return {0, 0};
        return {f->value(0, 0).toInt(), f->value(0, 1).toDouble()};
    }

    const std::vector<Componente>& componentes(int id) {
        auto it = componentes_.find(id);
        if (it != componentes_.end()) return it->second;
        const auto f = c_.select(QStringLiteral("SELECT ID_COMPONENTE, DOSIS FROM PV_COMPUESTOS "
                                                "WHERE ID_ARTICULO = :id ORDER BY LINEA"),
                                 {{QStringLiteral("id"), id}});
        std::vector<Componente> v;
        for (int r = 0; r < f->rowCount(); ++r) v.push_back({f->value(r, 0).toInt(), f->value(r, 1).toLongLong()});
        return componentes_.emplace(id, std::move(v)).first->second;
    }

    // Whether the warehouse has the article's row, and the doses left in its opened unit (0 without a row).
    std::pair<bool, qint64> stock(int id) {
        auto it = stock_.find(id);
        if (it != stock_.end()) return it->second;
        const auto f = c_.select(QStringLiteral("SELECT DOSIS FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND "
                                                "ID_ARTICULO = :id"),
                                 {{QStringLiteral("almacen"), almacen_}, {QStringLiteral("id"), id}});
        const std::pair<bool, qint64> s{f->rowCount() > 0, f->rowCount() > 0 ? f->value(0, 0).toLongLong() : 0};
        return stock_.emplace(id, s).first->second;
    }

private:
    Connection& c_;
    int almacen_;
    std::map<int, std::optional<Articulo>> articulos_;
    std::map<int, std::vector<Componente>> componentes_;
    std::map<int, std::pair<bool, qint64>> stock_;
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
void consumirCompuesto(Lecturas& l, std::map<int, Consumo>& consumos, int compuesto, qint64 cantidad, int signo) {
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
std::map<int, Consumo> calcularConsumos(Lecturas& l, const std::vector<Linea>& lineas, int signo) {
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
        if (linea.tipo == TipoLinea::Articulo || linea.tipo == TipoLinea::Devolucion ||
            linea.tipo == TipoLinea::Invitacion) {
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
void escribirStock(Connection& c, Lecturas& l, int almacen, int id, const Consumo& k) {
    if (!l.stock(id).first) {
        c.execute(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, DOSIS) "
                                 "VALUES (:almacen, :id, :stock, :abiertas)"),
                  {{QStringLiteral("almacen"), almacen},
                   {QStringLiteral("id"), id},
                   {QStringLiteral("stock"), -k.stock},
                   {QStringLiteral("abiertas"), k.abiertas.value_or(0)}});
    } else if (k.stock != 0 || k.abiertas) {
        c.execute(QStringLiteral("UPDATE PV_STOCK SET STOCK = STOCK - :consumo, DOSIS = COALESCE(:abiertas, DOSIS) "
                                 "WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :id"),
                  {{QStringLiteral("consumo"), k.stock},
                   {QStringLiteral("abiertas"), k.abiertas ? QVariant(*k.abiertas) : QVariant()},
                   {QStringLiteral("almacen"), almacen},
                   {QStringLiteral("id"), id}});
    }
}

void escribir(Connection& c, Lecturas& l, int almacen, const std::map<int, Consumo>& consumos) {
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
    Lecturas l(c, lote.idAlmacen);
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
    Lecturas l(c, almacen);
    const std::vector<Linea> lineas =
        leerLineas(c, QStringLiteral("PV_FACTURAS.ID_FACTURA = :id"), {{QStringLiteral("id"), idFactura}});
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
