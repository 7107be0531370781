/*
 * Carries out the ticket's line operations on PV_FACTURAS_LINEAS through one connection, shows
 * what changed on the pole display when one was given, and returns freshly computed totals once a
 * change has gone through. An article tap goes through anadir: it reads the article and its tax,
 * picks a typed or rate price, may weigh, then either raises the current line's quantity or
 * inserts a line numbered by SiguienteLinea. Deleting a line and inserting a modifier take the
 * ticket's lock inside one transaction, because both remove or renumber runs of lines that another
 * desk could be touching. The helpers in the anonymous namespace only read rows and map their
 * fields.
 */
#include "venta/nucleo/LineasTicket.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "venta/nucleo/CifrasTecleadas.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Perifericos.h"
#include "venta/nucleo/SqlVenta.h"
#include "venta/nucleo/TecladoCantidad.h"

using plataforma::bd::Connection;
using plataforma::bd::Params;
using plataforma::bd::Query;
using plataforma::bd::Transaction;
using plataforma::texto::generalText;

namespace {

// Shown when the scale gives no weight; the tap writes nothing and the cashier must tap the
// article again.
const QString kPesoNoEstabilizado = QStringLiteral("PESO NO ESTABILIZADO.\n VUELVA A PULSAR EL PRODUCTO");
const QString kErrorPesaje = QStringLiteral("ERROR DE PESAJE");
// Shown when the scale reports a set-up error; the tap does not stop there but goes on with the
// typed quantity.
const QString kBalanzaMalConfigurada = QStringLiteral("BALANZA MAL CONFIGURADA.\n INTRODUCIR CANTIDAD A MANO ");
const QString kErrorConfiguracion = QStringLiteral("ERROR DE CONFIGURACIÓN");
// What a refused figure of the keypad is called: the quantity, or the price with
// tax typed after "X".
const QString kCajaCantidad = QStringLiteral("Cantidad");
const QString kCajaPrecio = QStringLiteral("Precio");

// Opens a statement of one row at most on the connection.
void abrir(Query& q, const QString& sql, const Params& params) {
    q.setSQL(sql);
    // Each named parameter is bound before open, so the SQL may use any subset of them by name.
    for (const auto& [nombre, valor] : params) q.setParam(nombre, valor);
    q.open();
}

// Nothing when the article has no row, which makes anadir return without writing.
std::optional<ArticuloVenta> leerArticulo(Connection& conexion, int idArticulo) {
    Query q(&conexion);
    abrir(q, QStringLiteral("Select * from PV_Articulos Where Id_Articulo = :articulo"),
          {{QStringLiteral("articulo"), idArticulo}});
    if (q.isEmpty()) return std::nullopt;
    ArticuloVenta a;
    a.IdArticulo = idArticulo;
    a.NombreKvo = q.fieldByName(QStringLiteral("NOMBRE_KVO"))->asString();
    a.IdImpuesto = q.fieldByName(QStringLiteral("ID_IMPUESTO"))->asInteger();
    // Precios[i] takes PRECIO_(i+1): Precios[0] is PRECIO_1, up to Precios[4] from PRECIO_5.
    for (int i = 0; i < 5; ++i) a.Precios[i] = q.fieldByName(QStringLiteral("PRECIO_%1").arg(i + 1))->asFloat();
    a.Pesaje = q.fieldByName(QStringLiteral("PESAJE"))->asBoolean();
    a.NecesitaModificador = q.fieldByName(QStringLiteral("NECESITA_MODIFICADOR"))->asBoolean();
    return a;
}

// The tax percentage, decimals included; 0 when the tax has no row.
double leerImpuesto(Connection& conexion, int idImpuesto) {
    return conexion
        .scalar(QStringLiteral("SELECT PORCENTAJE FROM PV_IMPUESTOS WHERE ID_IMPUESTO = :impuesto"),
                {{QStringLiteral("impuesto"), idImpuesto}})
        .toDouble();
}

// bloqueo is appended to the SELECT as it stands: callers pass conexion_.rowLock() to hold the row
// until their transaction ends, or nothing for a plain read.
std::optional<LineaTicket> leerLinea(Connection& conexion, int idFactura, int linea, const QString& bloqueo = {}) {
    Query q(&conexion);
    abrir(q, QStringLiteral("SELECT * FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura AND LINEA = :linea") + bloqueo,
          {{QStringLiteral("factura"), idFactura}, {QStringLiteral("linea"), linea}});
    if (q.isEmpty()) return std::nullopt;
    LineaTicket l;
    l.IdFactura = idFactura;
    l.Linea = linea;
    l.Cantidad = q.fieldByName(QStringLiteral("CANTIDAD"))->asFloat();
    l.TipoLinea = q.fieldByName(QStringLiteral("TIPO_LINEA"))->asString();
    l.Tarifa = q.fieldByName(QStringLiteral("TARIFA"))->asInteger();
    l.IdArticulo = q.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger();
    l.Descuento = q.fieldByName(QStringLiteral("DESCUENTO"))->asFloat();
    l.PrecioNeto = q.fieldByName(QStringLiteral("PRECIO_NETO"))->asFloat();
    l.Impuesto = q.fieldByName(QStringLiteral("IMPUESTO"))->asFloat();
    return l;
}

// The two key parameters of every per-line statement; callers push their other parameters onto the
// returned copy.
Params claveLinea(int idFactura, int linea) {
    return {{QStringLiteral("factura"), idFactura}, {QStringLiteral("linea"), linea}};
}

}  // namespace

LineasTicket::LineasTicket(Connection& conexion, TDatosTicket& ticket) : conexion_(conexion), ticket_(ticket) {}

LineasTicket::Resultado LineasTicket::AgregarArticulo(int idArticulo, int lineaActual, TecladoCantidad& teclado) {
    Fallo fallo = Fallo::Ninguno;
    Resultado r = anadir(idArticulo, lineaActual, teclado, &fallo);
    // After a failed weighing on an equal current line the keypad stays as avisarPeso left it; any
    // other return resets it. A refusal from cifras:: leaves by exception before this line, so the
    // keypad keeps what was typed.
    if (fallo != Fallo::PesoDeLineaIgual) teclado.ReiniciarCantidad(true);
    return r;
}

LineasTicket::Resultado LineasTicket::InsertarLineaArticulo(int idArticulo, TecladoCantidad& teclado) {
    Fallo fallo = Fallo::Ninguno;
    // lineaActual 0 means the line is never merged; the failure kind is ignored because the keypad
    // is not reset here.
    Resultado r = anadir(idArticulo, 0, teclado, &fallo);
    // Forced false, so a tile insert never leads the caller to ask for a modifier.
    r.NecesitaModificador = false;
    return r;
}

// lineaActual 0: never merged.
LineasTicket::Resultado LineasTicket::anadir(int idArticulo, int lineaActual, TecladoCantidad& teclado, Fallo* fallo) {
    Resultado r;
    // No ticket on screen: a default Resultado (Hecho false, default totals) and nothing written.
    if (ticket_.IdFacturaNum == 0) return r;
    const std::optional<ArticuloVenta> articulo = leerArticulo(conexion_, idArticulo);
    if (!articulo) return r;
    const double impuesto = leerImpuesto(conexion_, articulo->IdImpuesto);
    const int tarifa = ticket_.TarifaNum;
    // The typed price is range-checked first; neto then removes the tax from it, otherwise it is
    // the article's price for the ticket's rate.
    if (teclado.ModoPrecio) cifras::ComprobarImporte(TextoAImporte(teclado.PrecioTecleado()), kCajaPrecio);
    const double neto = teclado.ModoPrecio ? PrecioNetoDeTecleado(teclado.PrecioTecleado(), impuesto)
                                           : PrecioArticulo(*articulo, tarifa);

    // The scale is read before the write, so that no lock is held while it is polled.
    const std::optional<LineaTicket> previa =
        lineaActual > 0 ? leerLinea(conexion_, ticket_.IdFacturaNum, lineaActual) : std::nullopt;
    // Only a first guess made without a lock; it is checked again under the row lock below.
    const bool igual = previa && LineaIgual(*previa, idArticulo, neto);
    QString textoCantidad = teclado.CantidadTecleada();
    bool pesado = false;
    // Weighing happens only for PESAJE articles on a desk with a scale; a scale in error shows its
    // message and the typed quantity is used instead.
    if (bascula_ && articulo->Pesaje) {
        if (bascula_->Error()) {
            plataforma::ui::showMessage(kBalanzaMalConfigurada, kErrorConfiguracion, plataforma::ui::Icon::Error);
        } else {
            const QString peso = bascula_->LeerPeso();
            if (peso.isEmpty()) {
                *fallo = igual ? Fallo::PesoDeLineaIgual : Fallo::PesoDeLineaNueva;
                avisarPeso(teclado);
                return r;
            }
            // The weight text replaces the typed quantity; pesado skips the typed-quantity check
            // below, and the merged quantity is still checked at the update.
            textoCantidad = peso;
            pesado = true;
        }
    }
    const double cantidadTecleada = TextoAImporte(textoCantidad);
    if (!pesado) cifras::ComprobarCantidad(cantidadTecleada, kCajaCantidad);

    Transaction t(conexion_);
    // The line is read again under the row lock only when the unlocked read matched; if another
    // desk changed or deleted it meanwhile, the tap becomes a new line.
    const std::optional<LineaTicket> actual =
        igual ? leerLinea(conexion_, ticket_.IdFacturaNum, lineaActual, conexion_.rowLock()) : std::nullopt;
    if (actual && LineaIgual(*actual, idArticulo, neto)) {
        // A weight replaces the line's quantity; a typed quantity adds to it.
        const double cantidad = pesado ? cantidadTecleada : actual->Cantidad + cantidadTecleada;
        cifras::ComprobarCantidad(cantidad, kCajaCantidad);
        Params p = claveLinea(ticket_.IdFacturaNum, lineaActual);
        p.push_back({QStringLiteral("cantidad"), cantidad});
        conexion_.execute(
            QStringLiteral("UPDATE PV_FACTURAS_LINEAS SET CANTIDAD = :cantidad WHERE ID_FACTURA = :factura AND LINEA = :linea"),
            p);
        t.commit();
        // The display price comes from the stored line's net price and tax, not from the article's
        // current price.
        const double conIva = PrecioIVA(actual->PrecioNeto, actual->Impuesto);
        mostrar(VisorNombre(articulo->NombreKvo), VisorLinea(generalText(cantidad), conIva, cantidad * conIva));
        r.Hecho = true;
        r.Linea = lineaActual;
    } else {
        // Called inside this transaction, so the ticket stays locked from reading the number until
        // the insert commits.
        const int linea = SiguienteLinea();
        Params p = claveLinea(ticket_.IdFacturaNum, linea);
        p.push_back({QStringLiteral("cantidad"), cantidadTecleada});
        p.push_back({QStringLiteral("tarifa"), tarifa});
        p.push_back({QStringLiteral("articulo"), idArticulo});
        p.push_back({QStringLiteral("precio"), neto});
        p.push_back({QStringLiteral("impuesto"), impuesto});
        // TIPO_LINEA '0' marks an article line; tarifa, price and tax are copied at insert, so
        // later price changes do not touch this line.
        conexion_.execute(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS"
                                         " (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA,TARIFA"
                                         ",ID_ARTICULO, PRECIO_NETO, IMPUESTO)"
                                         " VALUES(:factura,:linea,:cantidad,'0',:tarifa,:articulo,:precio,:impuesto)"),
                          p);
        t.commit();
        // Tax 21 and net 10: (0.21 + 1) * 10 = 12.1; with 2 units the display total is 24.2.
        const double conIva = (impuesto * 0.01 + 1) * neto;
        mostrar(VisorNombre(articulo->NombreKvo), VisorLinea(textoCantidad, conIva, cantidadTecleada * conIva));
        r.Hecho = true;
        r.Linea = linea;
        r.NecesitaModificador = articulo->NecesitaModificador;
    }
    // Only reached after a write; the early returns above leave Importes at its default.
    r.Importes = CalcularTotales();
    return r;
}

void LineasTicket::avisarPeso(TecladoCantidad& teclado) {
    teclado.AnularCantidad();
    plataforma::ui::showMessage(kPesoNoEstabilizado, kErrorPesaje, plataforma::ui::Icon::Error);
}

// A single UPDATE with no transaction; a missing or disabled line only returns the totals and
// leaves the keypad untouched.
Totales LineasTicket::CambiarUnidades(int linea, TecladoCantidad& teclado) {
    const std::optional<LineaTicket> l = leerLinea(conexion_, ticket_.IdFacturaNum, linea);
    if (!l || !HabilitarBotonesLinea(true, l->TipoLinea).CambiarUnidades) return CalcularTotales();
    const double cantidad = TextoAImporte(teclado.TextoCantidad);
    // A refused quantity throws here, before the write and before the keypad reset.
    cifras::ComprobarCantidad(cantidad, kCajaCantidad);
    Params p = claveLinea(ticket_.IdFacturaNum, linea);
    p.push_back({QStringLiteral("cantidad"), cantidad});
    conexion_.execute(
        QStringLiteral("UPDATE PV_FACTURAS_LINEAS SET CANTIDAD = :cantidad WHERE ID_FACTURA = :factura AND LINEA = :linea"), p);
    teclado.ReiniciarCantidad(true);
    const double conIva = PrecioIVA(l->PrecioNeto, l->Impuesto);
    mostrar(VisorNombre(nombreArticulo(l->IdArticulo)), VisorLinea(generalText(cantidad), conIva, cantidad * conIva));
    return CalcularTotales();
}

Totales LineasTicket::Descuento(int linea, TecladoCantidad& teclado) {
    const std::optional<LineaTicket> l = leerLinea(conexion_, ticket_.IdFacturaNum, linea);
    if (!l || !HabilitarBotonesLinea(true, l->TipoLinea).Dtos) return CalcularTotales();
    Params p = claveLinea(ticket_.IdFacturaNum, linea);
    // DescuentoDeTexto turns the keypad's text into the discount that is stored.
    p.push_back({QStringLiteral("descuento"), DescuentoDeTexto(teclado.TextoCantidad)});
    conexion_.execute(
        QStringLiteral("UPDATE PV_FACTURAS_LINEAS SET DESCUENTO = :descuento WHERE ID_FACTURA = :factura AND LINEA = :linea"),
        p);
    teclado.ReiniciarCantidad(true);
    return CalcularTotales();
}

Totales LineasTicket::Invitar(int linea, TecladoCantidad& teclado) {
    const std::optional<LineaTicket> l = leerLinea(conexion_, ticket_.IdFacturaNum, linea);
    if (!l || !HabilitarBotonesLinea(true, l->TipoLinea).Invitar) return CalcularTotales();
    // A toggle: an invitation goes back to an article line with discount 0; any other enabled line
    // becomes an invitation with discount 100.
    const bool invitada = l->TipoLinea == TipoLinea::Invitacion;
    Params p = claveLinea(ticket_.IdFacturaNum, linea);
    p.push_back({QStringLiteral("tipo"), QString(invitada ? TipoLinea::Articulo : TipoLinea::Invitacion)});
    p.push_back({QStringLiteral("descuento"), invitada ? 0 : 100});
    conexion_.execute(QStringLiteral("UPDATE PV_FACTURAS_LINEAS SET TIPO_LINEA = :tipo, DESCUENTO = :descuento "
                                     "WHERE ID_FACTURA = :factura AND LINEA = :linea"),
                      p);
    teclado.ReiniciarCantidad(true);
    // The display shows the invitation with the line's stored quantity, not the keypad's.
    mostrar(VisorNombreInvitacion(nombreArticulo(l->IdArticulo)), VisorInvitacion(generalText(l->Cantidad)));
    return CalcularTotales();
}

LineasTicket::Eliminado LineasTicket::EliminarLinea(int linea) {
    const int factura = ticket_.IdFacturaNum;
    const QString borrar =
        QStringLiteral("DELETE FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura AND LINEA = :linea");
    Transaction t(conexion_);
    // Deleting and renumbering (a modifier inserted by another desk) take turns.
    sqlventa::bloquearFactura(conexion_, factura);
    // Under the row lock; when the line is already gone nothing is deleted, but the commit and the
    // choice of the current line still happen.
    const std::optional<LineaTicket> l = leerLinea(conexion_, factura, linea, conexion_.rowLock());
    if (l) {
        conexion_.execute(borrar, claveLinea(factura, linea));
        // A modifier line is deleted alone; an article line takes the modifiers after it.
        if (l->TipoLinea != TipoLinea::Modificador) {
            // The modifier lines right after the article go with it.
            Query siguientes(&conexion_);
            abrir(siguientes,
                  QStringLiteral("SELECT LINEA, TIPO_LINEA FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura "
                                 "AND LINEA > :linea ORDER BY LINEA") +
                      conexion_.rowLock(),
                  claveLinea(factura, linea));
            for (; !siguientes.eof(); siguientes.next()) {
                if (siguientes.fieldByName(QStringLiteral("TIPO_LINEA"))->asString() != TipoLinea::Modificador) break;
                conexion_.execute(borrar, claveLinea(factura, siguientes.fieldByName(QStringLiteral("LINEA"))->asInteger()));
            }
        }
    }
    t.commit();

    // As a grid does: the next line becomes current, or else the one before.
    Eliminado e;
    // Lines are not renumbered, so the gap stays. In the example the next line is 6; with no later
    // line the highest earlier one is taken; with neither, the null value gives 0.
    QVariant actual = conexion_.scalar(
        QStringLiteral("SELECT MIN(LINEA) FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura AND LINEA > :linea"),
        claveLinea(factura, linea));
    if (actual.isNull())
        actual = conexion_.scalar(
            QStringLiteral("SELECT MAX(LINEA) FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura AND LINEA < :linea"),
            claveLinea(factura, linea));
    e.LineaActual = actual.toInt();
    e.Importes = CalcularTotales();
    return e;
}

std::optional<QString> LineasTicket::FamiliaModificador(int lineaSeleccionada) {
    const QVariant articulo =
        conexion_.scalar(QStringLiteral("Select ID_ARTICULO from Pv_facturas_lineas where id_Factura = :factura and "
                                        "linea <= :linea and (tipo_linea = '0') Order by linea DESC"),
                         claveLinea(ticket_.IdFacturaNum, lineaSeleccionada));
    // An invalid value means no article line at or above the selected one, so there is no
    // narrowing.
    if (!articulo.isValid()) return std::nullopt;
    Query familia(&conexion_);
    abrir(familia, QStringLiteral("SELECT ID_FAMILIA FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo"),
          {{QStringLiteral("articulo"), articulo.toInt()}});
    if (familia.isEmpty()) return std::nullopt;
    // Returned as text, so a family stored empty comes back as "" rather than nothing.
    return familia.fieldByName(QStringLiteral("ID_FAMILIA"))->asString();
}

LineasTicket::ResultadoModificador LineasTicket::InsertarModificador(int lineaSeleccionada, int idModificador) {
    ResultadoModificador r;
    const int factura = ticket_.IdFacturaNum;
    const QVariant importe =
        conexion_.scalar(QStringLiteral("Select IMPORTE from PV_MODIFICADORES WHERE ID_MODIFICADOR = :modificador"),
                         {{QStringLiteral("modificador"), idModificador}});
    // The modifier's price is read before any lock; with no row nothing is written.
    if (!importe.isValid()) {
        r.Estado = Modificado::SinModificador;
        r.Importes = CalcularTotales();
        return r;
    }

    Transaction t(conexion_);
    // The ticket is locked before reading the lines above, so another desk's renumbering cannot
    // shift them between the read and the insert.
    sqlventa::bloquearFactura(conexion_, factura);
    Params p = claveLinea(factura, lineaSeleccionada);
    p.push_back({QStringLiteral("modificador"), idModificador});
    Query arriba(&conexion_);
    abrir(arriba,
          QStringLiteral("Select * from Pv_facturas_lineas where id_Factura = :factura and linea <= :linea and "
                         "(tipo_linea = '0' or (tipo_linea = '1' and id_Articulo = :modificador)) Order by linea DESC"),
          p);
    if (arriba.isEmpty()) {
        r.Estado = Modificado::SinArticulo;
    } else if (arriba.fieldByName(QStringLiteral("TIPO_LINEA"))->asString() != TipoLinea::Articulo) {
        r.Estado = Modificado::YaEsta;
    } else {
        const int linea = lineaSeleccionada + 1;
        Params insercion = claveLinea(factura, linea);
        // Quantity, rate and tax are copied from the article row before the query is closed.
        insercion.push_back({QStringLiteral("cantidad"), arriba.fieldByName(QStringLiteral("CANTIDAD"))->asFloat()});
        insercion.push_back({QStringLiteral("tarifa"), arriba.fieldByName(QStringLiteral("TARIFA"))->asInteger()});
        insercion.push_back({QStringLiteral("modificador"), idModificador});
        insercion.push_back({QStringLiteral("precio"), importe.toDouble()});
        insercion.push_back({QStringLiteral("impuesto"), arriba.fieldByName(QStringLiteral("IMPUESTO"))->asFloat()});
        // Closed before DesplazarLineas renumbers the rows it read.
        arriba.close();
        // Moves every later line down one place, freeing lineaSeleccionada + 1 for the insert.
        DesplazarLineas(lineaSeleccionada, 1);
        conexion_.execute(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS"
                                         " (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA,TARIFA"
                                         ",ID_ARTICULO, PRECIO_NETO, IMPUESTO)"
                                         " VALUES(:factura,:linea,:cantidad,'1',:tarifa,:modificador,:precio,:impuesto)"),
                          insercion);
        r.Estado = Modificado::Insertado;
        r.Linea = linea;
    }
    // Committed in every branch; for YaEsta and SinArticulo nothing was written.
    t.commit();
    r.Importes = CalcularTotales();
    return r;
}

// Two steps, so that no line takes a number another still holds on the way:
// first 1000 places more than asked, then back by 1000.
void LineasTicket::DesplazarLineas(int linea, int n) {
    const Params p = claveLinea(ticket_.IdFacturaNum, linea);
    Params primero = p;
    primero.push_back({QStringLiteral("n"), n + 1000});
    conexion_.execute(
        QStringLiteral(" Update pv_facturas_lineas set linea = linea + :n where id_factura = :factura And linea > :linea"),
        primero);
    conexion_.execute(QStringLiteral(" Update pv_facturas_lineas set linea = linea - 1000 where id_factura = :factura "
                                     "And linea > :linea"),
                      p);
}

int LineasTicket::BuscarCodigoBarras(const QString& codigo) {
    const QString limpio = codigo.trimmed();
    // Only blanks or nothing: -1 without querying. "  123 " is looked up as "123".
    if (limpio.isEmpty()) return -1;
    const QVariant id =
        conexion_.scalar(QStringLiteral("select id_Articulo from PV_Articulos WHERE CODIGOBARRAS = :codigo"),
                         {{QStringLiteral("codigo"), limpio}});
    return id.isValid() ? id.toInt() : -1;
}

// The free function also stores the rounded total in the ticket, as the class comment says.
Totales LineasTicket::CalcularTotales() { return ::CalcularTotales(conexion_, ticket_); }

// Inside the transaction that inserts the line: the ticket is held from the read
// of the number to the commit (sqlventa::bloquearFactura; on the desktop file the
// transaction's write lock), so two desks adding to one ticket never take one number.
int LineasTicket::SiguienteLinea() {
    sqlventa::bloquearFactura(conexion_, ticket_.IdFacturaNum);
    return conexion_
               .scalar(QStringLiteral("SELECT MAX(LINEA) AS ULTLINEA FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = :factura"),
                       {{QStringLiteral("factura"), ticket_.IdFacturaNum}})
               .toInt() +
           1;
}

// A plain read with no row lock, for use outside any transaction.
std::optional<LineaTicket> LineasTicket::LeerLinea(int linea) { return leerLinea(conexion_, ticket_.IdFacturaNum, linea); }

QString LineasTicket::NombreModificador(int idModificador) {
    Query q(&conexion_);
    abrir(q, QStringLiteral("Select * from PV_MODIFICADORES WHERE ID_MODIFICADOR = :modificador"),
          {{QStringLiteral("modificador"), idModificador}});
    // The placeholder stands in the grid when the modifier has no row.
    return q.isEmpty() ? QStringLiteral("---------") : q.fieldByName(QStringLiteral("Nombre"))->asString();
}

QString LineasTicket::nombreArticulo(int idArticulo) {
    // An empty name when the article has no row, since a null value converts to an empty string.
    return conexion_
        .scalar(QStringLiteral("SELECT NOMBRE_KVO FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo"),
                {{QStringLiteral("articulo"), idArticulo}})
        .toString();
}

void LineasTicket::mostrar(const QString& linea1, const QString& linea2) {
    // Without a display nothing is shown; the line is still written.
    if (visor_) visor_->Mostrar(linea1, linea2);
}
