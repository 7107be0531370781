/*
 * Shared pieces for printed tickets, invoices and credit receipts, all read through
 * named-parameter queries on a Connection. They cover the desk's ticket format, the ticket
 * heading, the establishment and its rate names, and the customer's address names. They also cover
 * the lines with their printed names, the line amounts and the payment blocks. Readers return an
 * empty optional or a default object when the row is missing. The Obligatorio variants turn that
 * into ErrorImpresion naming the document. EmpezarImpreso gives the printer its format, opens it
 * and selects its character table before anything is printed.
 */
#include "venta/impresion/Piezasimpresion.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Ajustes.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Totales.h"


using plataforma::bd::Connection;
using plataforma::bd::Params;
using plataforma::bd::Query;
using plataforma::texto::format;

namespace {

// Binds each named parameter before opening, so the SQL must use exactly these names.
void abrir(Query& q, const QString& sql, const Params& params) {
    q.setSQL(sql);
    for (const auto& [nombre, valor] : params) q.setParam(nombre, valor);
    q.open();
}

// These read the query's current record by column name.
QString texto(const Query& q, const char* columna) { return q.fieldByName(QLatin1String(columna))->asString(); }
int entero(const Query& q, const char* columna) { return q.fieldByName(QLatin1String(columna))->asInteger(); }
double doble(const Query& q, const char* columna) { return q.fieldByName(QLatin1String(columna))->asFloat(); }
bool booleano(const Query& q, const char* columna) { return q.fieldByName(QLatin1String(columna))->asBoolean(); }

// The Nombre of a lookup that finds exactly one row.
QString nombreUnico(Connection& conexion, const QString& sql, const Params& params) {
    // Empty when the lookup finds no row, or more than one.
    Query q(&conexion);
    abrir(q, sql, params);
    return q.recordCount() == 1 ? texto(q, "Nombre") : QString();
}

// Amounts for the payment blocks: 12.5 gives " 12.50 €", padded to width 6 before the sign.
QString euros(double importe) { return format(QStringLiteral("%6.2f €"), {importe}); }

// Cents back to euros, e.g. 730 gives 7.30.
double aEuros(std::int64_t centimos) { return static_cast<double>(centimos) / 100; }

}  // namespace

// ---- Ticket format ------------------------------------------------------------------------------

std::optional<FormatoTicket> LeerFormatoTicket(Connection& conexion, int idEstablecimiento, int idCaja) {
    Query q(&conexion);
    abrir(q,
          QStringLiteral("Select * from PV_FORMATO_TICKETS where ID_ESTABLECIMIENTO = :establecimiento and "
                         "id_Caja = :caja"),
          {{QStringLiteral("establecimiento"), idEstablecimiento}, {QStringLiteral("caja"), idCaja}});
    // Without a row there is no format. Otherwise the first record is read, including the right
    // margin and the unit decimals that the invoice format lacks.
    if (q.isEmpty()) return std::nullopt;
    FormatoTicket f;
    f.Ancho = entero(q, "ANCHO");
    f.MargenSuperior = entero(q, "MARGEN_SUPERIOR");
    f.MargenIzquierdo = entero(q, "MARGEN_IZQUIERDO");
    f.MargenDerecho = entero(q, "MARGEN_DERECHO");
    f.DecimalesUds = entero(q, "NUM_DECIMALES_UDS");
    return f;
}

FormatoTicket FormatoTicketObligatorio(Connection& conexion, int idEstablecimiento, int idCaja,
                                       const QString& documento) {
    // Same lookup as LeerFormatoTicket, but a missing format throws, naming the document, the desk
    // and the establishment.
    if (const auto f = LeerFormatoTicket(conexion, idEstablecimiento, idCaja)) return *f;
    throw ErrorImpresion(QStringLiteral("No se ha impreso %1: la caja %2 no tiene formato de ticket en el "
                                        "establecimiento %3.\nDefina el formato en la administración, en "
                                        "\"Formatos de los tickets\".")
                             .arg(documento)
                             .arg(idCaja)
                             .arg(idEstablecimiento));
}

// Ignores the establishment: of the desk's rows, the one with the lowest ID_ESTABLECIMIENTO is
// used.
FormatoTicket FormatoCajaObligatorio(Connection& conexion, int idCaja, const QString& documento) {
    const auto f = conexion.select(QStringLiteral("Select ANCHO, MARGEN_SUPERIOR, MARGEN_IZQUIERDO, MARGEN_DERECHO, "
                                                  "NUM_DECIMALES_UDS from PV_FORMATO_TICKETS where ID_CAJA = :caja "
                                                  "Order by ID_ESTABLECIMIENTO"),
                                   {{QStringLiteral("caja"), idCaja}});
    if (f->rowCount() == 0)
        throw ErrorImpresion(QStringLiteral("No se ha impreso %1: la caja %2 no tiene formato de ticket.\nDefina el "
                                            "formato en la administración, en \"Formatos de los tickets\".")
                                 .arg(documento)
                                 .arg(idCaja));
    // Positional: the five columns fill FormatoTicket's members in declaration order, so the
    // select's column order must follow it.
    return {f->value(0, 0).toInt(), f->value(0, 1).toInt(), f->value(0, 2).toInt(), f->value(0, 3).toInt(),
            f->value(0, 4).toInt()};
}

QString ImpresoraTicketsCaja(int idCaja) { return QStringLiteral("la impresora de tickets de la caja %1").arg(idCaja); }

// DecimalesUds is not copied; the printer only takes the width and the margins.
void AplicarFormato(TImpresoraTexto& impresora, const FormatoTicket& formato) {
    impresora.Ancho = formato.Ancho;
    impresora.MargenSuperior = formato.MargenSuperior;
    impresora.MargenIzquierdo = formato.MargenIzquierdo;
    impresora.MargenDerecho = formato.MargenDerecho;
}

// The format is applied before Abrir, and the character table is selected right after opening.
void EmpezarImpreso(TImpresoraTexto& impresora, const FormatoTicket& formato) {
    AplicarFormato(impresora, formato);
    impresora.Abrir();
    impresora.SeleccionarTablaCaracteres();
}

// ---- Heading data ----------------------------------------------------------------------------------

std::optional<CabeceraTicket> LeerCabeceraTicket(Connection& conexion, int idFactura) {
    // A desk or a waiter that is gone leaves its name empty; the ticket still prints.
    Query q(&conexion);
    abrir(q,
          QStringLiteral("SELECT PV_FACTURAS.ID_FACTURA, PV_FACTURAS.NUMERO, PV_FACTURAS.FECHA_APERTURA, "
                         "PV_FACTURAS.ESTADO, PV_CAJAS.NOMBRE, GUUsuarios.USUARIO "
                         "FROM (PV_FACTURAS LEFT JOIN PV_CAJAS ON PV_CAJAS.ID_CAJA = PV_FACTURAS.ID_CAJA) "
                         "LEFT JOIN GUUsuarios ON PV_FACTURAS.ID_USUARIO = GUUsuarios.ID_USUARIO "
                         "WHERE PV_FACTURAS.ID_FACTURA = :factura"),
          {{QStringLiteral("factura"), idFactura}});
    // Without the ticket, the caller decides whether to throw, as CabeceraObligatoria does.
    if (q.isEmpty()) return std::nullopt;
    CabeceraTicket c;
    c.IdFactura = entero(q, "ID_FACTURA");
    c.Numero = texto(q, "NUMERO");
    c.NombreCaja = texto(q, "NOMBRE");
    c.Usuario = texto(q, "USUARIO");
    // The opening date is kept as a date-time; FechaTexto16 or FechaTexto19 turn it into text.
    c.Apertura = q.fieldByName(QStringLiteral("FECHA_APERTURA"))->asDateTime();
    c.Estado = entero(q, "ESTADO");
    return c;
}

// cuenta only chooses the wording of the message: "la cuenta" or "el ticket".
CabeceraTicket CabeceraObligatoria(Connection& conexion, int idFactura, bool cuenta) {
    if (std::optional<CabeceraTicket> c = LeerCabeceraTicket(conexion, idFactura)) return *c;
    throw ErrorImpresion(QStringLiteral("No se ha impreso %1: el ticket no está en la base de datos.")
                             .arg(cuenta ? QStringLiteral("la cuenta") : QStringLiteral("el ticket")));
}

// CodigoTicket relies on this pattern's fixed positions.
QString FechaTexto19(const QDateTime& fecha) {
    return plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), fecha);
}

QString FechaTexto16(const QDateTime& fecha) {
    return plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), fecha);
}

// From "dd/mm/yyyy hh:nn:ss": the two last year digits (8,2), the day (0,2), the month (3,2), the
// hour (11,2) and the minutes (14,2). The invoice id follows, padded to six, so id 42 ends in
// "000042".
QString CodigoTicket(const QDateTime& apertura, int idFactura) {
    const QString f = FechaTexto19(apertura);
    return f.mid(8, 2) + f.mid(0, 2) + f.mid(3, 2) + f.mid(11, 2) + f.mid(14, 2) +
           format(QStringLiteral("%06d"), {idFactura});
}

// Statuses 8, 9 and 10 all print as "Anulada". 6 and any unlisted value give a single space, so
// the padded column keeps its width.
QString TextoEstadoTicket(int estado) {
    switch (estado) {
    case 0: return QStringLiteral("Abierta");
    case 1: return QStringLiteral("Pendiente");
    case 2: return QStringLiteral("Cobrada");
    case 3: return QStringLiteral("Invitación");
    case 4: return QStringLiteral("Impagado");
    case 5: return QStringLiteral("Autoconsumo");
    case 7: return QStringLiteral("Cargo Hab.");
    case 8:
    case 9:
    case 10: return QStringLiteral("Anulada");
    default: return QStringLiteral(" ");
    }
}

// No table gives empty text. A table whose code cannot be read falls back to its id as a number.
QString CodigoMesa(Connection& conexion, int idMesa) {
    if (idMesa == 0) return QString();
    const QVariant codigo = conexion.scalar(QStringLiteral("SELECT CODIGO FROM PV_MESAS WHERE ID_MESA = :mesa"),
                                            {{QStringLiteral("mesa"), idMesa}});
    return codigo.isValid() ? codigo.toString() : QString::number(idMesa);
}

// ---- Establishment ----------------------------------------------------------------------------------

EstablecimientoImpreso LeerEstablecimiento(Connection& conexion, int idEstablecimiento) {
    Query q(&conexion);
    abrir(q, QStringLiteral("Select * from PV_ESTABLECIMIENTO where ID_ESTABLECIMIENTO = :establecimiento"),
          {{QStringLiteral("establecimiento"), idEstablecimiento}});
    // A missing establishment returns a default object with all names empty and the print flags at
    // their defaults.
    EstablecimientoImpreso e;
    if (q.isEmpty()) return e;
    e.Nombre = texto(q, "NOMBRE");
    e.Nif = texto(q, "NIF");
    e.Direccion = texto(q, "DIRECCION");
    e.Poblacion = texto(q, "POBLACION");
    e.Provincia = texto(q, "PROVINCIA");
    e.CPostal = texto(q, "CPOSTAL");
    // The columns are CABECERA_1..4, PIE_1..3 and NOM_TARIFA1..5, kept in the arrays in the same
    // order.
    for (int i = 0; i < 4; ++i) e.Cabeceras[i] = q.fieldByName(QStringLiteral("CABECERA_%1").arg(i + 1))->asString();
    for (int i = 0; i < 3; ++i) e.Pies[i] = q.fieldByName(QStringLiteral("PIE_%1").arg(i + 1))->asString();
    for (int i = 0; i < 5; ++i) e.NomTarifas[i] = q.fieldByName(QStringLiteral("NOM_TARIFA%1").arg(i + 1))->asString();
    e.ImprimirLogoTicket = booleano(q, "IMPRIMIR_LOGO_TICKET");
    e.ImprimirLogoFactura = booleano(q, "IMPRIMIR_LOGO_FACTURA");
    e.ImprimirTarifa = booleano(q, "IMPRIMIR_TARIFA");
    e.ImprimirReferencia = booleano(q, "IMPRIMIR_REFERENCIA");
    return e;
}

// Only rates 1 to 5 have names; any other gives empty text.
QString NombreTarifa(const EstablecimientoImpreso& estab, int tarifa) {
    return tarifa >= 1 && tarifa <= 5 ? estab.NomTarifas[tarifa - 1] : QString();
}

// Rate 3 gives "T3: " plus its name, while rate 7 gives just "T7".
QString TextoTarifa(const EstablecimientoImpreso& estab, int tarifa) {
    QString t = QStringLiteral("T") + QString::number(tarifa);
    if (tarifa >= 1 && tarifa <= 5) t += QStringLiteral(": ") + NombreTarifa(estab, tarifa);
    return t;
}

// Same rule as TextoTarifa, with "Tarifa " for the subtitle between groups of lines.
QString SubtituloTarifa(const EstablecimientoImpreso& estab, int tarifa) {
    QString t = QStringLiteral("Tarifa ") + QString::number(tarifa);
    if (tarifa >= 1 && tarifa <= 5) t += QStringLiteral(": ") + NombreTarifa(estab, tarifa);
    return t;
}

// One group means every line shares one rate. An invoice with no lines has zero groups, so it also
// gets no single rate.
std::optional<int> TarifaUnica(Connection& conexion, int idFactura) {
    const auto filas = conexion.select(
        QStringLiteral("Select Count(Linea), Tarifa from PV_FACTURAS_LINEAS where ID_FACTURA = :factura "
                       "Group by Tarifa"),
        {{QStringLiteral("factura"), idFactura}});
    if (filas->rowCount() != 1) return std::nullopt;
    return filas->value(0, 1).toInt();
}

// ---- Customer and address names -----------------------------------------------------------------

std::optional<ClienteImpreso> ExisteCliente(Connection& conexion, int idCliente) {
    Query q(&conexion);
    abrir(q, QStringLiteral("SELECT * FROM CLIENTES WHERE IDCLIENTE = :cliente"),
          {{QStringLiteral("cliente"), idCliente}});
    // Only a customer row that exists yields a block; the codes are kept for the country, province
    // and town lookups.
    if (q.isEmpty()) return std::nullopt;
    ClienteImpreso c;
    c.IdCliente = entero(q, "IDCLIENTE");
    c.CIF = texto(q, "CIF");
    c.RazonSocial = texto(q, "RazonSocial");
    c.DireccionFacturacion = texto(q, "DireccionFacturacion");
    c.CodPostal = texto(q, "CodPostal");
    c.CodPais = entero(q, "codPais");
    c.CodProvincia = entero(q, "codProvincia");
    c.CodPoblacion = entero(q, "codPoblacion");
    return c;
}

// Each of these three lookups gives an empty name unless exactly one row matches, as nombreUnico
// decides.
QString NombrePais(Connection& conexion, int pais) {
    return nombreUnico(conexion, QStringLiteral("SELECT * From ZULPaises where Codigo = :pais"),
                       {{QStringLiteral("pais"), pais}});
}

QString NombreProvincia(Connection& conexion, int pais, int provincia) {
    return nombreUnico(conexion,
                       QStringLiteral("SELECT * From ZULProvincias where Codigo = :provincia AND CodPais = :pais"),
                       {{QStringLiteral("provincia"), provincia}, {QStringLiteral("pais"), pais}});
}

QString NombrePoblacion(Connection& conexion, int pais, int provincia, int poblacion) {
    return nombreUnico(conexion,
                       QStringLiteral("SELECT * From ZULPoblaciones where Codigo = :poblacion AND "
                                      "Provincia = :provincia AND Pais = :pais"),
                       {{QStringLiteral("poblacion"), poblacion},
                        {QStringLiteral("provincia"), provincia},
                        {QStringLiteral("pais"), pais}});
}

// A town that is not found leaves just the postal code and a space.
QString LineaPoblacion(Connection& conexion, const ClienteImpreso& cliente) {
    return cliente.CodPostal + QStringLiteral(" ") +
           NombrePoblacion(conexion, cliente.CodPais, cliente.CodProvincia, cliente.CodPoblacion);
}

// E.g. "province ( country )". Failed lookups leave empty names inside the fixed separators.
QString LineaProvincia(Connection& conexion, const ClienteImpreso& cliente) {
    return NombreProvincia(conexion, cliente.CodPais, cliente.CodProvincia) + QStringLiteral(" ( ") +
           NombrePais(conexion, cliente.CodPais) + QStringLiteral(" )");
}

// ---- Lines -------------------------------------------------------------------------------------------

NombreImpreso NombreArticulo(Connection& conexion, const QString& tipoLinea, int idArticulo, bool completo) {
    Query q(&conexion);
    // Modifier lines read PV_MODIFICADORES. Articles read NOMBRE when completo, or else NOMBRE_KVO
    // aliased as NOMBRE, so both read the same column name below.
    abrir(q,
          tipoLinea == TipoLinea::Modificador
              ? QStringLiteral("Select NOMBRE, IMPRIMIR FROM PV_MODIFICADORES WHERE ID_MODIFICADOR = :id")
          : completo ? QStringLiteral("Select NOMBRE, Imprimir from PV_ARTICULOS where ID_ARTICULO = :id")
                     : QStringLiteral("Select NOMBRE_KVO as NOMBRE, Imprimir from PV_ARTICULOS where ID_ARTICULO = :id"),
          {{QStringLiteral("id"), idArticulo}});
    // An id that is not found gives a default NombreImpreso.
    if (q.isEmpty()) return {};
    return {texto(q, "NOMBRE"), booleano(q, "IMPRIMIR")};
}

std::vector<LineaImpresa> LeerLineasImpresas(Connection& conexion, int idFactura, bool porTarifa, bool completo) {
    Query q(&conexion);
    // porTarifa groups the lines by rate, keeping their line order within each rate.
    abrir(q,
          QStringLiteral("Select * from PV_FACTURAS_LINEAS where ID_FACTURA = :factura Order by ") +
              (porTarifa ? QStringLiteral("TARIFA, LINEA") : QStringLiteral("LINEA")),
          {{QStringLiteral("factura"), idFactura}});
    std::vector<LineaImpresa> lineas;
    for (q.first(); !q.eof(); q.next()) {
        LineaImpresa l;
        l.Fila.IdFactura = idFactura;
        l.Fila.Linea = entero(q, "LINEA");
        l.Fila.Cantidad = doble(q, "CANTIDAD");
        l.Fila.TipoLinea = texto(q, "TIPO_LINEA");
        l.Fila.Tarifa = entero(q, "TARIFA");
        l.Fila.IdArticulo = entero(q, "ID_ARTICULO");
        l.Fila.Descuento = doble(q, "DESCUENTO");
        l.Fila.PrecioNeto = doble(q, "PRECIO_NETO");
        l.Fila.Impuesto = doble(q, "IMPUESTO");
        lineas.push_back(std::move(l));
    }
    // Names are looked up only after all rows are read, with one query per line.
    for (LineaImpresa& l : lineas) {
        const NombreImpreso n = NombreArticulo(conexion, l.Fila.TipoLinea, l.Fila.IdArticulo, completo);
        l.Nombre = n.Nombre;
        l.Imprimir = n.Imprimir;
    }
    return lineas;
}

// Ticket amounts include tax, unlike the invoice's net ImportesDeLineaFactura. The price and the
// total are rounded to 2 decimals, and the discount is taken from the unrounded total.
ImportesLinea ImportesDeLinea(const LineaTicket& linea) {
    const double precio = PrecioIVA(linea.PrecioNeto, linea.Impuesto);
    const double importe = TotalLinea(linea.Cantidad, precio);
    return {Redondear(precio, 2), Redondear(importe, 2), Redondear(importe * linea.Descuento * 0.01, 2)};
}

// Same calculation that the invoice uses for its total, taken here in euros.
double TotalCobrable(Connection& conexion, int idFactura) {
    TDatosTicket ticket;
    ticket.IdFacturaNum = idFactura;
    return CalcularTotales(conexion, ticket).Total;
}

// ---- Payment blocks -----------------------------------------------------------------------------------

QString BloqueCobro(const QString& nombreForma, int idFormaPago, double cobrado, double recibido) {
    // Both amounts go to cents first, so the change is exact: 12.30 paid with 20.00 gives 7.70.
    // Only payment method 1 adds the delivered and change lines.
    const std::int64_t cobradoCts = Centimos(cobrado);
    const std::int64_t recibidoCts = Centimos(recibido);
    QString b = nombreForma + QStringLiteral(" : ") + euros(aEuros(cobradoCts)) + QStringLiteral(".\n");
    if (idFormaPago == 1) {
        b += QStringLiteral("   Entregado : ") + euros(aEuros(recibidoCts)) + QStringLiteral(".\n");
        b += QStringLiteral("   Cambio    : ") + euros(aEuros(recibidoCts - cobradoCts)) + QStringLiteral(".\n");
    }
    return b;
}

namespace {

// One block per payment row of a statement that gives ID_FORMAPAGO, IMPORTE_COBRADO,
// RECIBIDO and the method's NOMBRE.
QStringList bloquesDe(Connection& conexion, const QString& sql, const Params& params) {
    // Blocks come out in the statement's order, which is by payment method in both callers.
    Query q(&conexion);
    abrir(q, sql, params);
    QStringList bloques;
    for (q.first(); !q.eof(); q.next())
        bloques << BloqueCobro(texto(q, "NOMBRE"), entero(q, "ID_FORMAPAGO"), doble(q, "IMPORTE_COBRADO"),
                               doble(q, "RECIBIDO"));
    return bloques;
}

}  // namespace

// The ticket's payments, joined to their method names.
QStringList BloquesCobro(Connection& conexion, int idFactura) {
    return bloquesDe(conexion,
                     QStringLiteral("Select PV_FACTURAS_COBROS.ID_FORMAPAGO, PV_FACTURAS_COBROS.IMPORTE_COBRADO, "
                                    "PV_FACTURAS_COBROS.RECIBIDO, PV_FORMASPAGO.NOMBRE "
                                    "FROM PV_FACTURAS_COBROS INNER JOIN PV_FORMASPAGO "
                                    "ON PV_FACTURAS_COBROS.ID_FORMAPAGO = PV_FORMASPAGO.ID_FORMAPAGO "
                                    "where PV_FACTURAS_COBROS.ID_FACTURA = :factura "
                                    "Order by PV_FACTURAS_COBROS.ID_FORMAPAGO"),
                     {{QStringLiteral("factura"), idFactura}});
}

// The same blocks for one credit payment, read from PV_CREDITOS_COBROS by ID_COBRO.
QStringList BloquesCobroCredito(Connection& conexion, int idCobro) {
    return bloquesDe(conexion,
                     QStringLiteral("Select PV_CREDITOS_COBROS.ID_FORMAPAGO, PV_CREDITOS_COBROS.IMPORTE_COBRADO, "
                                    "PV_CREDITOS_COBROS.RECIBIDO, PV_FORMASPAGO.NOMBRE "
                                    "FROM PV_CREDITOS_COBROS INNER JOIN PV_FORMASPAGO "
                                    "ON PV_CREDITOS_COBROS.ID_FORMAPAGO = PV_FORMASPAGO.ID_FORMAPAGO "
                                    "where PV_CREDITOS_COBROS.ID_COBRO = :cobro "
                                    "Order by PV_CREDITOS_COBROS.ID_FORMAPAGO"),
                     {{QStringLiteral("cobro"), idCobro}});
}
