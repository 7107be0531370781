#include "venta/caja/Consumostock.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "venta/principal/DatosVenta.h"

#include <QString>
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

std::vector<Linea> leerLineas(Connection& c, const LoteStock& lote) {
    const auto f = c.select(
        QStringLiteral("SELECT PV_FACTURAS.ID_FACTURA, PV_FACTURAS_LINEAS.TIPO_LINEA, PV_FACTURAS_LINEAS.ID_ARTICULO, "
                       "PV_FACTURAS_LINEAS.CANTIDAD FROM PV_FACTURAS INNER JOIN PV_FACTURAS_LINEAS ON "
                       "PV_FACTURAS.ID_FACTURA = PV_FACTURAS_LINEAS.ID_FACTURA WHERE PV_FACTURAS.ID_CAJA = :caja AND "
                       "PV_FACTURAS.ID_ESTABLECIMIENTO = :est AND PV_FACTURAS.IDLOTE = :lote AND "
                       "PV_FACTURAS.ESTADO NOT IN ('8','10') "
                       "ORDER BY PV_FACTURAS.ID_FACTURA, PV_FACTURAS_LINEAS.LINEA"),
        {{QStringLiteral("caja"), lote.idCaja},
         {QStringLiteral("est"), lote.idEstablecimiento},
         {QStringLiteral("lote"), lote.idLote}});
    std::vector<Linea> lineas;
    lineas.reserve(static_cast<size_t>(f->rowCount()));
    for (int r = 0; r < f->rowCount(); ++r)
        lineas.push_back({f->value(r, 0).toInt(), f->value(r, 1).toString().trimmed(), f->value(r, 2).toInt(),
                          f->value(r, 3).toDouble()});
    return lineas;
}

// Draws `cantidad` units of a compound from its components.
void consumirCompuesto(Lecturas& l, std::map<int, Consumo>& consumos, int compuesto, qint64 cantidad) {
    for (const Componente& comp : l.componentes(compuesto)) {
        if (!l.articulo(comp.id)) continue;  // a component that is no longer an article
        Consumo& k = consumos[comp.id];
        qint64 unidades = cantidad;
        if (comp.dosis != 0) {
            qint64 quedan = k.abiertas.value_or(l.stock(comp.id).second) - comp.dosis * cantidad;
            unidades = 0;
            if (quedan < 0) {
                const qint64 porUnidad = std::max<qint64>(l.articulo(comp.id)->dosis, 1);
                unidades = (-quedan + porUnidad - 1) / porUnidad;
                quedan += unidades * porUnidad;
            }
            k.abiertas = quedan;
        }
        k.stock += static_cast<double>(unidades);
        k.unidades += unidades;
    }
}

std::map<int, Consumo> calcularConsumos(Lecturas& l, const std::vector<Linea>& lineas) {
    std::map<int, Consumo> consumos;
    qint64 cantidad = 0;  // of the line before, for the modifiers after it
    int factura = 0;
    for (const Linea& linea : lineas) {
        if (linea.idFactura != factura) {
            factura = linea.idFactura;
            cantidad = 0;
        }
        int id = 0;
        double exacta = 0;
        if (linea.tipo == TipoLinea::Articulo || linea.tipo == TipoLinea::Devolucion ||
            linea.tipo == TipoLinea::Invitacion) {
            cantidad = redondear(linea.cantidad);
            id = linea.idArticulo;
            exacta = linea.cantidad;
        } else if (linea.tipo == TipoLinea::Modificador) {
            const auto [articulo, porUnidad] = l.modificador(linea.idArticulo);
            cantidad = static_cast<qint64>(std::trunc(static_cast<double>(cantidad) * porUnidad));
            id = articulo;
            exacta = static_cast<double>(cantidad);
        }
        if (id == 0) continue;
        const std::optional<Articulo>& a = l.articulo(id);
        if (!a || !a->tieneStock) continue;
        if (a->compuesto) {
            consumirCompuesto(l, consumos, id, cantidad);
            continue;
        }
        Consumo& k = consumos[id];
        k.stock += a->pesaje ? exacta : static_cast<double>(cantidad);
        k.unidades += cantidad;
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

void DescontarStock(Connection& c, const CZULSQL& /*dialecto*/, const LoteStock& lote) {
    if (lote.idLote == 0) return;  // the merged invoices, which belong to no batch
    Lecturas l(c, lote.idAlmacen);
    const std::map<int, Consumo> consumos = calcularConsumos(l, leerLineas(c, lote));
    escribir(c, l, lote.idAlmacen, consumos);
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
