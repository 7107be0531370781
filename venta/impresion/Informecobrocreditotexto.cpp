/*
 * Builds and prints the receipt for a collected credit payment on the desk's text printer.
 * CargarDatos reads the payment, its desk name, the ticket format, the establishment, the client
 * block and each listed invoice into Datos. It also picks the desk's printer device. Componer lays
 * Datos out as heading, one line per invoice, and a footer with the total. Imprimir sends that
 * output, so CargarDatos must run first.
 */
#include "venta/impresion/Informecobrocreditotexto.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Mdatos.h"
#include "venta/nucleo/Totales.h"

#include <algorithm>

using plataforma::texto::format;

TinfCobroCreditoTexto* infCobroCreditoTexto = nullptr;

namespace {

double euros(std::int64_t centimos) { return static_cast<double>(centimos) / 100; }

QString nombreDocumento(int idCobro) { return QStringLiteral("el recibo del cobro nº %1").arg(idCobro); }

void imprimirCabecera(const DatosCobroCreditoTexto& d, TImpresoraTexto& imp) {
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    const auto R = [&](int n) { return imp.Relleno(n, QStringLiteral(" ")); };
    ImprimirCabeceraEstablecimiento(imp, d.Estab);
    plana(format(QStringLiteral("Cobro nº : %-10s %s %10s"),
                 {QString::number(d.IdCobro), R(35), QStringLiteral("PAGADO")}));
    plana(format(QStringLiteral("%-10s %s %16s"), {d.NombreCaja, R(28), FechaTexto16(d.Fecha)}));
    if (d.Cliente) ImprimirBloqueCliente(imp, *d.Cliente);
    plana(QString());
    plana(QStringLiteral("NºFactura        Fecha      Importe"));
    plana(QStringLiteral("------------ ------------- ------------ "));
}

// The total is summed in whole cents while printing and only converted to euros at the footer, so
// the printed lines and the total cannot drift apart.
std::int64_t imprimirLineas(const DatosCobroCreditoTexto& d, TImpresoraTexto& imp) {
    std::int64_t total = 0;
    for (const FacturaCobrada& f : d.Facturas) {
        total += f.Importe;
        imp.ImprimirLinea(format(QStringLiteral(" %6s        %-10s   %8s"),
                                 {f.Numero, plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yyyy"), f.Cierre),
                                  format(QStringLiteral("%6.2f"), {euros(f.Importe)})}),
                          false);
    }
    return total;
}

void imprimirPie(const DatosCobroCreditoTexto& d, std::int64_t total, TImpresoraTexto& imp) {
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    plana(QStringLiteral("--------------------------------------- "));
    imp.ActivarNegrita();
    plana(format(QStringLiteral("                    TOTAL : %8.2f€"), {euros(total)}));
    imp.DesactivarNegrita();
    plana(format(QStringLiteral("%s I.V.A. Incluído"), {imp.Relleno(16, QStringLiteral(" "))}));
    // The extra blocks from BloquesCobroCredito print in order after the tax note, each as its own
    // text block.
    for (const QString& bloque : d.Bloques) imp.ImprimirTexto(bloque, false);
    imp.Avanzar(7);
}

}  // namespace

std::vector<int> IdsDeFacturas(const QString& lista) {
    std::vector<int> ids;
    // Empty or all-blank text gives no ids and no error.
    if (lista.trimmed().isEmpty()) return ids;
    // "3, 7,12" gives {3, 7, 12}. An empty piece such as in "3,,7" or a trailing comma fails to
    // parse and throws, as does any id of zero or less.
    for (const QString& pieza : lista.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = pieza.trimmed().toInt(&ok);
        if (!ok || id <= 0)
            throw ErrorImpresion(QStringLiteral("No se ha impreso el recibo del cobro: \"%1\" no es un número de "
                                                "ticket.")
                                     .arg(pieza.trimmed()));
        ids.push_back(id);
    }
    return ids;
}

QByteArray ComponerCobroCreditoTexto(const DatosCobroCreditoTexto& datos, TImpresoraTexto& impresora) {
    EmpezarImpreso(impresora, datos.Formato);
    imprimirCabecera(datos, impresora);
    const std::int64_t total = imprimirLineas(datos, impresora);
    imprimirPie(datos, total, impresora);
    impresora.Cortar();
    return impresora.Terminar();
}

TinfCobroCreditoTexto::TinfCobroCreditoTexto(TModDatos& modDatos) : modDatos_(modDatos) {}

void TinfCobroCreditoTexto::CargarDatos(int idEstablecimiento, int idCaja, int idCobro, const QString& facturas) {
    plataforma::bd::Connection& c = modDatos_.ADOConexion;
    DatosCobroCreditoTexto d;
    idCaja_ = idCaja;
    d.IdCobro = idCobro;
    // The invoice list is parsed before any query, so a malformed list throws before the database
    // is touched.
    const std::vector<int> ids = IdsDeFacturas(facturas);
    // A desk that is gone leaves its name empty; the receipt still prints.
    const auto cobro = c.select(QStringLiteral("SELECT PV_CREDITOS.IDCLIENTE, PV_CREDITOS.FECHA, PV_CAJAS.NOMBRE "
                                               "FROM PV_CREDITOS LEFT JOIN PV_CAJAS ON PV_CAJAS.ID_CAJA = "
                                               "PV_CREDITOS.ID_CAJA WHERE PV_CREDITOS.ID_COBRO = :cobro"),
                                {{QStringLiteral("cobro"), idCobro}});
    // Only a missing payment row stops the receipt; a missing desk only blanks the name thanks to
    // the LEFT JOIN.
    if (cobro->rowCount() == 0)
        throw ErrorImpresion(QStringLiteral("No se ha impreso %1: el cobro no está en la base de datos.")
                                 .arg(nombreDocumento(idCobro)));
    const int idCliente = cobro->value(0, 0).toInt();
    d.Fecha = plataforma::texto::fromOleDate(cobro->value(0, 1).toDouble());
    d.NombreCaja = cobro->value(0, 2).toString();
    d.Formato = FormatoTicketObligatorio(c, idEstablecimiento, idCaja, nombreDocumento(idCobro));
    d.Estab = LeerEstablecimiento(c, idEstablecimiento);
    if (const std::optional<ClienteImpreso> cliente = ExisteCliente(c, idCliente))
        d.Cliente = LeerBloqueCliente(c, *cliente);
    for (const int id : ids) {
        const auto f = c.select(QStringLiteral("Select NUMERO, FECHA_CIERRE from PV_FACTURAS where ID_FACTURA = :f"),
                                {{QStringLiteral("f"), id}});
        // Invoice ids with no row are skipped silently, so they add neither a line nor an amount
        // to the total.
        if (f->rowCount() == 0) continue;
        d.Facturas.push_back({f->value(0, 0).toString(), plataforma::texto::fromOleDate(f->value(0, 1).toDouble()),
                              Centimos(TotalCobrable(c, id))});
    }
    d.Bloques = BloquesCobroCredito(c, idCobro);
    Impresora.Dispositivo = modDatos_.ImpresoraCaja(QString::number(idCaja));
    // Datos is replaced only after everything loaded, so a throw earlier leaves the previous Datos
    // as it was.
    Datos = std::move(d);
}

QByteArray TinfCobroCreditoTexto::Componer() { return ComponerCobroCreditoTexto(Datos, Impresora); }

void TinfCobroCreditoTexto::Imprimir() {
    EnviarImpreso(Impresora.Dispositivo, Componer(), nombreDocumento(Datos.IdCobro), ImpresoraTicketsCaja(idCaja_),
                  QStringLiteral("El cobro ha quedado registrado."));
}
