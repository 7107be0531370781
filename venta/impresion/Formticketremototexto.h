#pragma once

#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Piezasimpresion.h"

#include <QByteArray>
#include <QString>
#include <vector>

class TModDatos;
namespace plataforma::bd {
class Connection;
}

// Everything an order for one remote printer prints.
struct DatosPedidoRemoto {
    FormatoTicket Formato;  // the desk's own ticket format
    bool ImprimirReferencia = false;
    QString Referencia;
    CabeceraTicket Cabecera;
    QString TextoMesa = QStringLiteral(" ");  // the table's code (CodigoMesa), " " without a table
    std::vector<LineaImpresa> Lineas;          // the lines routed to the printer
};

// One order as the remote printer receives it.
QByteArray ComponerPedidoRemoto(const DatosPedidoRemoto& datos, TImpresoraTexto& impresora);

// Which of the ticket's lines go to a remote printer: an article line whose article
// is printed and routed to it (PV_ARTICULOS_REMOTAS), and a printed modifier line
// whose article line (the nearest line above it that is not a modifier) goes.
// `lineas` in line order.
std::vector<LineaImpresa> LineasDeRemota(plataforma::bd::Connection& conexion, const std::vector<LineaImpresa>& lineas,
                                         int idRemota);

// The orders on the remote printers (kitchen, bar).
class TfrmTicketRemotoTexto {
public:
    explicit TfrmTicketRemotoTexto(TModDatos& modDatos);

    // Prints one order on each active remote printer that has lines of the ticket,
    // in the order of their ids; nothing records what was sent, so each call sends
    // every routed line again. A printer that cannot be reached does not stop the
    // others; afterwards one ErrorImpresion names every printer that got nothing and
    // says what becomes of the order: with `otroCobro` (the ticket is charged in part)
    // it goes out again with the ticket's next payment on "Cobrar" ("Facturar" sends
    // no order), else the kitchen is to be told in person. ErrorImpresion also when
    // the desk has no ticket format in the establishment (then nothing is sent).
    void ImprimirRemotas(int idEstablecimiento, int idCaja, int idFactura, bool otroCobro = false);
    // Loads the order of one remote printer: its path into Impresora.Dispositivo and
    // the lines routed to it.
    void CargarDatos(int idEstablecimiento, int idCaja, int idRemota, int idFactura);
    bool HayLineasRemota() const { return !Datos.Lineas.empty(); }
    // The loaded order's bytes.
    QByteArray Componer();

    TImpresoraTexto Impresora;
    DatosPedidoRemoto Datos;

private:
    TModDatos& modDatos_;
};

extern TfrmTicketRemotoTexto* frmTicketRemotoTexto;
