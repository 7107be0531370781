#pragma once

#include "plataforma/bd/Types.h"
#include "plataforma/informes/PageModel.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <vector>

namespace plataforma::bd {
class Connection;
}

// The printed supplier order: per order, pages with the supplier's data, the
// order's number, date and delivery address, the buyer (the establishment of the
// settings' "Establecimiento"), and its lines with their units and, when asked,
// prices, each order's totals and the printout's. A4 portrait.
class TInfPedidoProveedores {
public:
    explicit TInfPedidoProveedores(plataforma::bd::Connection& conexion);

    // The orders of a supplier ("-1": every supplier) by date (tipo 'F', the whole of
    // both days) or by number (any other tipo, from desde to hasta), only those never
    // printed (noImpresos), only those not yet sent (noEnviados: "En Proceso").
    void CargarDatos(const QString& proveedor, char tipo, int desde, int hasta, const QDateTime& fechaDesde,
                     const QDateTime& fechaHasta, bool noImpresos, bool noEnviados, bool precios, bool total,
                     int copias);
    // One order, one copy, without prices or totals.
    void CargarPedido(const QString& idPedido);
    // Laid out from what was loaded.
    plataforma::informes::PageModel Componer();
    // Every order of the printout marked as printed.
    void MarcarImpresos();

    // "(" + the orders' numbers joined by "," + ")"; "(-1)" when there are none.
    QString ListaPedidos;
    std::vector<int> Pedidos;
    int Copias = 1;
    bool Precios = false, Total = false;

    // What the page header shows of an order and its supplier; `fechaPedido`, its
    // date as the order's footer shows it ("dd/mm/yy hh:mm").
    struct Cabecera {
        QString fecha, fechaPedido, direccionEntrega, notas;
        QString razonSocial, cif, direccion, poblacion, telefonos;
    };
    // One printed line.
    struct Linea {
        int pedido = 0;
        QString referencia, articulo, unidad, descripcionUnidad;
        int cantidad = 0;
        double unidadesArticulo = 0;
        double precio = 0;
        long long centimosLinea = 0;  // price x quantity, to the cent
    };
    std::map<int, Cabecera> Cabeceras;
    std::vector<Linea> Lineas;

private:
    void Cargar(const QString& seleccion, const plataforma::bd::Params& parametros, bool precios, bool total,
                int copias);

    plataforma::bd::Connection& conexion_;
    int establecimiento_ = 0;
};

extern TInfPedidoProveedores* InfPedidoProveedores;
