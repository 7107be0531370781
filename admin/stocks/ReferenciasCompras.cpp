/*
 * Turns each purchasing write into the warehouse, article and unit references it names, pairing
 * each source column with its table name. The three table names are kept in one place so that
 * every builder tags each kind of reference the same way.
 */
#include "admin/stocks/ReferenciasCompras.h"

#include "admin/stocks/Pedidos.h"

using referencias::Referencia;

namespace {
const char* const kAlmacenes = "PV_ALMACEN";
const char* const kArticulos = "PV_ARTICULOS";
const char* const kUnidades = "Unidades";
}  // namespace

std::vector<Referencia> ReferenciasDePedido(const plataforma::bd::Dataset& cabecera,
                                            const std::vector<LineaAutomatica>& lineas) {
    std::vector<Referencia> r = referencias::ReferenciasNuevas(cabecera, {{"IdAlmacen", kAlmacenes}});
    for (const LineaAutomatica& l : lineas) {
        // Automatic lines have no dataset to compare, so each one adds its article and unit
        // whatever they hold. A header with two lines gives at most one warehouse reference and
        // four line references.
        r.push_back({QLatin1String(kArticulos), l.articulo});
        r.push_back({QLatin1String(kUnidades), l.unidad});
    }
    return r;
}

std::vector<Referencia> ReferenciasDeLineaPedido(const plataforma::bd::Dataset& linea) {
    return referencias::ReferenciasNuevas(linea, {{"IdArticulo", kArticulos}, {"Unidades", kUnidades}});
}

std::vector<Referencia> ReferenciasDeAlbaran(const plataforma::bd::Dataset& cabecera) {
    return referencias::ReferenciasNuevas(cabecera, {{"IdAlmacen", kAlmacenes}});
}

std::vector<Referencia> ReferenciasDeLineaAlbaran(const plataforma::bd::Dataset& linea) {
    return referencias::ReferenciasNuevas(
        linea, {{"IdArticulo", kArticulos}, {"Unidades", kUnidades}, {"IdAlmacen", kAlmacenes}});
}

std::vector<Referencia> ReferenciasDeCopia(const plataforma::bd::RecordStore& pedido,
                                           const plataforma::bd::RecordStore& lineas) {
    // Columns are picked by position, not by name: index 2 of the order row, and 0 and 1 of each
    // line row. A query with another column order would tag the wrong values.
    std::vector<Referencia> r = referencias::ReferenciasDeFilas(pedido, {{2, kAlmacenes}});
    const std::vector<Referencia> l = referencias::ReferenciasDeFilas(lineas, {{0, kArticulos}, {1, kUnidades}});
    r.insert(r.end(), l.begin(), l.end());
    return r;
}
