#pragma once

// Deleting a warehouse or an order unit without their windows. Neither is deleted
// while anything names it: the lines of an order or a delivery note in a deleted
// unit would book nothing and the transfer would skip them, and the stock rows,
// orders, notes and desks of a deleted warehouse would point at nothing.

#include <QList>
#include <QString>
#include <stdexcept>

namespace plataforma::bd {
class Connection;
class Dataset;
}  // namespace plataforma::bd

// What names an order unit: order lines, delivery-note lines and stock rows (the
// unit in which the article is ordered).
struct UsosUnidad {
    int lineasPedidos = 0;
    int lineasAlbaranes = 0;
    int filasStock = 0;
};
UsosUnidad UsosDeUnidad(plataforma::bd::Connection& c, const QString& unidad);

// What names a warehouse: the desks that take their stock from it, its stock rows,
// orders delivered to it and delivery notes received into it (by the note or by
// any of its lines).
struct UsosAlmacen {
    QList<int> cajas;
    int filasStock = 0;
    int pedidos = 0;
    int albaranes = 0;
};
UsosAlmacen UsosDeAlmacen(plataforma::bd::Connection& c, int almacen);

// What the user reads when a unit or a warehouse in use is not deleted; empty when
// nothing uses it. Only what is used is named.
QString MensajeUnidadEnUso(const QString& unidad, const UsosUnidad& usos);
QString MensajeAlmacenEnUso(int almacen, const UsosAlmacen& usos);

// The deletion was refused because something uses the record; what() is the
// message for the user.
class EnUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deletes the current record of the order units' (`Unidades`) or the warehouses'
// dataset in one transaction, after counting what uses it: EnUso, and nothing
// deleted, when anything does.
void BorrarUnidad(plataforma::bd::Connection& c, plataforma::bd::Dataset& unidades);
void BorrarAlmacen(plataforma::bd::Connection& c, plataforma::bd::Dataset& almacenes);
