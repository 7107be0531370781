/*
 * Sends a ticket's kitchen and bar orders to the remote text printers. ImprimirRemotas walks the
 * active remotes by id and, for each one, calls CargarDatos. That call replaces Datos and points
 * Impresora.Dispositivo at the remote's path, keeping only the lines that LineasDeRemota routes
 * there. Componer then turns Datos into printer bytes through ComponerPedidoRemoto, and
 * EnviarBytes sends them. Datos and Impresora are shared by every remote in the loop, so each load
 * must come before its Componer. Failures are gathered and reported in one ErrorImpresion once
 * every remote has been tried.
 */
#include "venta/impresion/Formticketremototexto.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Mdatos.h"
#include "venta/nucleo/DatosVenta.h"

#include <algorithm>

using plataforma::bd::Connection;
using plataforma::texto::format;

TfrmTicketRemotoTexto* frmTicketRemotoTexto = nullptr;

namespace {

// An article goes to a remote when PV_ARTICULOS_REMOTAS has at least one row for the pair; this
// runs one query per printed article line.
bool articuloEnRemota(Connection& conexion, int idArticulo, int idRemota) {
    return conexion
        .scalar(QStringLiteral("Select COUNT(*) from PV_ARTICULOS_REMOTAS WHERE Id_Articulo = :articulo and "
                               "Id_Remota = :remota"),
                {{QStringLiteral("articulo"), idArticulo}, {QStringLiteral("remota"), idRemota}})
        .toInt() > 0;
}

QString documento(const CabeceraTicket& c) { return QStringLiteral("el pedido nº ") + c.Numero; }

void imprimirCabecera(const DatosPedidoRemoto& d, TImpresoraTexto& imp) {
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    const auto R = [&](int n) { return imp.Relleno(n, QStringLiteral(" ")); };
    imp.ActivarNegrita();
    // With references on, the header shows the reference, or "#" and the order number when the
    // reference is empty.
    if (d.ImprimirReferencia) {
        const QString estrellas = imp.Relleno(0, QStringLiteral("*"));
        plana(estrellas);
        plana(d.Referencia.isEmpty() ? format(QStringLiteral("*** Ref : #%4s %s***"), {d.Cabecera.Numero, R(19)})
                                     : format(QStringLiteral("*** Ref : %-20s %s***"), {d.Referencia, R(34)}));
        plana(estrellas);
    } else {
        // The order number centred between star ends, on the line's width.
        const int w = imp.AnchoLinea();
        const QString estrellas(std::max(w, 0), QLatin1Char('*'));
        const QString blancos(std::max((w - 18) / 2, 0), QLatin1Char(' '));
        plana(estrellas);
        // A number that is not numeric after trimming prints as 00000, and 42 prints as 00042.
        plana(QStringLiteral("***") + blancos + QStringLiteral("PEDIDO ") +
              format(QStringLiteral("%05d"), {d.Cabecera.Numero.trimmed().toInt()}) + blancos + QStringLiteral("***"));
        plana(estrellas);
    }
    imp.DesactivarNegrita();
    plana(QString());
    plana(format(QStringLiteral("%-10s %s %16s"), {d.Cabecera.NombreCaja, R(28), FechaTexto16(d.Cabecera.Apertura)}));
    plana(format(QStringLiteral("Camarero: %-s"), {d.Cabecera.Usuario}));
    // " " is the no-table value that DatosPedidoRemoto starts with, so the table line appears only
    // when CargarDatos found a table.
    if (d.TextoMesa != QLatin1String(" ")) plana(format(QStringLiteral("Mesa    : %-s"), {d.TextoMesa}));
    plana(CodigoTicket(d.Cabecera.Apertura, d.Cabecera.IdFactura));
    plana(QString());
    plana(QStringLiteral(" Uds.            Artículo      "));
    plana(format(QStringLiteral("------ %s"), {imp.Relleno(7, QStringLiteral("-"))}));
}

// Names are cut to 30 characters. A modifier prints condensed, indented eight columns and without
// a quantity. An article shows its quantity with two decimals, so 2 prints as " 2.00".
void imprimirLineas(const DatosPedidoRemoto& d, TImpresoraTexto& imp) {
    for (const LineaImpresa& l : d.Lineas) {
        const QString nombre = l.Nombre.left(30);
        if (l.Fila.TipoLinea == TipoLinea::Modificador) {
            imp.ActivarCondensada();
            imp.ImprimirLinea(format(QStringLiteral("        %-30s "), {nombre}), false);
            imp.DesactivarCondensada();
        } else {
            const QString cantidad = format(QStringLiteral("%5.2f"), {l.Fila.Cantidad});
            imp.ImprimirLinea(format(QStringLiteral("%5s  %-30s "), {cantidad, nombre}), false);
        }
    }
}

}  // namespace

// The desk's format is applied before the printer is opened. The order then follows: header,
// lines, a dashed rule, an 8-line feed and a cut. Only what Terminar returns is sent.
QByteArray ComponerPedidoRemoto(const DatosPedidoRemoto& datos, TImpresoraTexto& impresora) {
    AplicarFormato(impresora, datos.Formato);
    impresora.Abrir();
    impresora.SeleccionarTablaCaracteres();
    imprimirCabecera(datos, impresora);
    imprimirLineas(datos, impresora);
    impresora.ImprimirLinea(impresora.Relleno(0, QStringLiteral("-")), false);
    impresora.Avanzar(8);
    impresora.Cortar();
    return impresora.Terminar();
}

// articuloEnviado carries the last article line's decision to the modifiers that follow it. It
// starts false, so a modifier before any article line is dropped. Example: A routed, m1, B not
// routed, m2 gives A and m1.
std::vector<LineaImpresa> LineasDeRemota(Connection& conexion, const std::vector<LineaImpresa>& lineas, int idRemota) {
    std::vector<LineaImpresa> enviadas;
    bool articuloEnviado = false;  // whether the article line above goes
    for (const LineaImpresa& l : lineas) {
        if (l.Fila.TipoLinea == TipoLinea::Modificador) {
            if (articuloEnviado && l.Imprimir) enviadas.push_back(l);
            continue;
        }
        // Thanks to the &&, lines that are not printed skip the database query.
        articuloEnviado = l.Imprimir && articuloEnRemota(conexion, l.Fila.IdArticulo, idRemota);
        if (articuloEnviado) enviadas.push_back(l);
    }
    return enviadas;
}

TfrmTicketRemotoTexto::TfrmTicketRemotoTexto(TModDatos& modDatos) : modDatos_(modDatos) {}

// Datos is rebuilt from scratch on each call, so nothing from the previous remote survives. When
// the ticket has no header, the lines stay empty and the remote is skipped.
void TfrmTicketRemotoTexto::CargarDatos(int idEstablecimiento, int idCaja, int idRemota, int idFactura) {
    Connection& c = modDatos_.ADOConexion;
    DatosPedidoRemoto d;
    Impresora.Dispositivo = modDatos_.RutaRemota(QString::number(idRemota));
    const std::optional<CabeceraTicket> cabecera = LeerCabeceraTicket(c, idFactura);
    if (cabecera) {
        d.Cabecera = *cabecera;
        d.Lineas = LineasDeRemota(c, LeerLineasImpresas(c, idFactura, false), idRemota);
    }
    // The format is read only when some line goes to this remote. It depends only on the desk, so
    // a missing format fails at the first remote that has lines, before anything is sent.
    if (!d.Lineas.empty()) {
        d.Formato = FormatoTicketObligatorio(c, idEstablecimiento, idCaja, documento(d.Cabecera));
        const auto factura =
            c.select(QStringLiteral("Select ID_MESA, Referencia from PV_FACTURAS where ID_FACTURA = :factura"),
                     {{QStringLiteral("factura"), idFactura}});
        // An ID_MESA of 0 means no table, and TextoMesa keeps " ".
        const int idMesa = factura->value(0, 0).toInt();
        if (idMesa != 0) d.TextoMesa = CodigoMesa(c, idMesa);
        d.Referencia = factura->value(0, 1).toString();
        d.ImprimirReferencia = LeerEstablecimiento(c, idEstablecimiento).ImprimirReferencia;
    }
    Datos = std::move(d);
}

QByteArray TfrmTicketRemotoTexto::Componer() { return ComponerPedidoRemoto(Datos, Impresora); }

void TfrmTicketRemotoTexto::ImprimirRemotas(int idEstablecimiento, int idCaja, int idFactura, bool otroCobro) {
    const auto remotas =
        modDatos_.ADOConexion.select(QStringLiteral("SELECT ID_REMOTA, NOMBRE FROM PV_REMOTAS WHERE ACTIVO <> 0 "
                                                    "ORDER BY ID_REMOTA"));
    QStringList fallos;
    for (int r = 0; r < remotas->rowCount(); ++r) {
        CargarDatos(idEstablecimiento, idCaja, remotas->value(r, 0).toInt(), idFactura);
        if (!HayLineasRemota()) continue;
        QString motivo;
        // A failed remote is recorded by its NOMBRE and reason, and the loop goes on to the next
        // remote.
        if (!EnviarBytes(Impresora.Dispositivo, Componer(), documento(Datos.Cabecera), &motivo))
            fallos << remotas->value(r, 1).toString() + QStringLiteral(": ") + motivo;
    }
    if (fallos.isEmpty()) return;
    const QString despues =
        otroCobro ? QStringLiteral(": el pedido entero se volverá a enviar con el próximo cobro en «Cobrar» de este "
                                   "ticket (si corre prisa, avise en persona). El cobro ha quedado registrado.")
                  : QStringLiteral(", y avise en persona de lo que no ha llegado. La venta ha quedado registrada.");
    // Every load reads the same idFactura, so the last loaded header names the order correctly for
    // all the failures.
    throw ErrorImpresion(QStringLiteral("No se ha podido enviar %1 a estas impresoras remotas:\n%2\nCompruebe que estén "
                                        "encendidas y conectadas%3")
                             .arg(documento(Datos.Cabecera), fallos.join(QLatin1Char('\n')), despues));
}
