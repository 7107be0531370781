#pragma once

#include "venta/nucleo/LineasTicket.h"
#include "venta/nucleo/TecladoCantidad.h"

#include "plataforma/bd/Dataset.h"

struct TDatosTicket;

// A tap on an article as the main screen makes it (TfrmKVOMain::AgregarArticulo
// without its widgets): qryArticulosCB opened on the article, the unit's
// LineasTicket::AgregarArticulo on the current line, and the line grid read
// again on the ticket and placed on the line the unit returns.
class ToquePantalla {
public:
    // `ticket` is the ticket on screen; it must outlive the object.
    ToquePantalla(plataforma::bd::Connection& conexion, TDatosTicket& ticket);

    // Returns the grid's current line after the tap; `msUnidad`, when given, takes
    // the time of the unit's call alone. Throws plataforma::bd::DatabaseError when
    // the unit wrote no line.
    int tocar(int articulo, int lineaActual, double* msUnidad = nullptr);

private:
    TDatosTicket& ticket_;
    LineasTicket lineas_;
    TecladoCantidad teclado_;
    plataforma::bd::Query articuloCB_;
    plataforma::bd::Query lineasPantalla_;
};
