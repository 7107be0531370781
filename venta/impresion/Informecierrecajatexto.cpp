/*
 * Reads a batch's closing row (PV_ARQUEO), counts its tickets by state and lays out three outputs
 * on a TImpresoraTexto: the closing printout, the consult printout and the closing as a
 * semicolon-separated export file. TInfCierreCajaTexto ties these together. Each public call first
 * loads a DatosCierreTexto through cargar, which parses the ids, reads the row and resolves user
 * ids to names. It then hands that data to one of the Componer functions and sends or saves the
 * bytes they return. The two printouts first go through prepararImpresora, which applies the
 * desk's ticket format and picks its device; the export skips this step. The printer object is
 * shared, so each Componer function sets ModoFichero before Abrir.
 */
#include "venta/impresion/Informecierrecajatexto.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Mdatos.h"
#include "venta/impresion/Piezasimpresion.h"

#include <cmath>

using plataforma::bd::Connection;
using plataforma::texto::format;
using plataforma::texto::formatC;
using plataforma::texto::formatDateTime;

TInfCierreCajaTexto* InfCierreCajaTexto = nullptr;

namespace {

// An id received as text, as the whole number it holds.
std::optional<int> entero(const QString& texto) {
    // Surrounding spaces are trimmed first, so " 12 " gives 12. Empty text, "12a" or a number out
    // of int range gives none.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool distintoDeCero(double importe) { return std::llround(importe * 100) != 0; }

QString fechaHora(const QDateTime& fecha) { return formatDateTime(QStringLiteral("dd/mm/yyyy - hh:nn"), fecha); }
QString momento(const QDateTime& fecha) { return formatDateTime(QStringLiteral("(dd/mm/yyyy - hh:mm)"), fecha); }

}  // namespace

// The three ids are bound as parameters. No row gives none. Otherwise the fields are read from the
// row the query stands on after open. The user ids are read as text and every amount as a float in
// euros.
std::optional<ArqueoImpreso> LeerArqueoImpreso(Connection& c, int est, int caja, int lote) {
    plataforma::bd::Query q(&c);
    q.setSQL(
        QStringLiteral("Select * from PV_ARQUEO where Id_Establecimiento = :est and Id_Caja = :caja and "
                       "Id_Lote = :lote"));
    q.setParam(QStringLiteral("est"), est);
    q.setParam(QStringLiteral("caja"), caja);
    q.setParam(QStringLiteral("lote"), lote);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    const auto n = [&](const char* col) { return q.fieldByName(QLatin1String(col))->asFloat(); };
    ArqueoImpreso a;
    a.UsuarioApertura = q.fieldByName(QStringLiteral("Usuario_Apertura"))->asString();
    a.UsuarioCierre = q.fieldByName(QStringLiteral("Usuario_Cierre"))->asString();
    a.FechaApertura = q.fieldByName(QStringLiteral("Fecha_Apertura"))->asDateTime();
    a.FechaCierre = q.fieldByName(QStringLiteral("Fecha_Cierre"))->asDateTime();
    a.CajaInicio = n("Caja_Inicio");
    a.CajaFin = n("Caja_Fin");
    a.ImporteRetirado = n("Importe_Retirado");
    a.VentasLoteActual = n("Ventas_Lote_Actual");
    a.DevolucionesLoteActual = n("Devoluciones_Lote_Actual");
    a.TotalVentasLoteActual = n("Total_Ventas_Lote_Actual");
    a.Metalico = n("Metalico");
    a.MetalicoAnt = n("Metalico_Ant");
    a.Tarjeta = n("Tarjeta");
    a.TarjetaAnt = n("Tarjeta_Ant");
    a.ValeCobrado = n("Vale_Cobrado");
    a.ValeCobradoAnt = n("Vale_Cobrado_Ant");
    a.ValeEmitido = n("Vale_Emitido");
    a.ValeEmitidoAnt = n("Vale_Emitido_Ant");
    a.ACredito = n("A_Credito");
    a.ACreditoAnt = n("A_Credito_Ant");
    a.CreditosCobradosEfectivo = n("Creditos_Cobrados_Efectivo");
    a.CreditosCobradosTarjeta = n("Creditos_Cobrados_Tarjeta");
    a.Invitaciones = n("Invitaciones");
    a.InvitacionesAnt = n("Invitaciones_Ant");
    a.Autoconsumo = n("Autoconsumo");
    a.AutoconsumoAnt = n("Autoconsumo_Ant");
    a.Impagados = n("Impagados");
    a.ImpagadosAnt = n("Impagados_Ant");
    a.DotAdicional = n("Dot_Adicional");
    a.RetAdicional = n("Ret_Adicional");
    a.Descuadre = n("Descuadre");
    return a;
}

namespace {

// The heading both printouts share, up to the opening's amount.
void imprimirCabecera(const DatosCierreTexto& d, const QString& titulo, TImpresoraTexto& imp) {
    // The star rules and the title are centred; from the blank line on, everything is
    // left-aligned. The lines use the caller's id texts as passed, not the parsed numbers.
    const QString estrellas(26, QLatin1Char('*'));
    imp.ImprimirLinea(estrellas, true);
    imp.ImprimirLinea(titulo, true);
    imp.ImprimirLinea(estrellas, true);
    imp.ImprimirLinea(momento(d.Momento), true);
    imp.ImprimirLinea(QString(), false);
    imp.ImprimirLinea(QStringLiteral("Establecimiento :") + d.Establecimiento, false);
    imp.ImprimirLinea(QStringLiteral("Caja            :") + d.Caja, false);
    imp.ImprimirLinea(QStringLiteral("Lote            :") + d.Lote, false);
    imp.ImprimirLinea(
        QStringLiteral("APERTURA : [") + d.Arqueo.UsuarioApertura + QStringLiteral("] ") + d.NombreApertura, false);
    imp.ImprimirLinea(QStringLiteral("   Fecha Apertura :") + fechaHora(d.Arqueo.FechaApertura), false);
    imp.ImprimirLinea(formatC(QStringLiteral("   En caja : %5.2f €"), {d.Arqueo.CajaInicio}), false);
}

// InfoFacturas goes out as one block of text, so its own line breaks (one state a line) become the
// printout's lines.
void imprimirResumen(const DatosCierreTexto& d, TImpresoraTexto& imp) {
    imp.ImprimirLinea(QStringLiteral(" INFORME TICKETS"), true);
    imp.ImprimirLinea(QStringLiteral("-----------------"), true);
    imp.ImprimirTexto(d.InfoFacturas, false);
}

void imprimirEstadisticasUsuario(const DatosCierreTexto& d, TImpresoraTexto& imp) {
    const QString estrellas(32, QLatin1Char('*'));
    imp.ImprimirLinea(estrellas, true);
    imp.ImprimirLinea(QStringLiteral("*** ESTADÍSTICAS POR USUARIO ***"), true);
    imp.ImprimirLinea(estrellas, true);
    imp.ImprimirLinea(QString(), false);
    // The rows print in the order cargar built them, with names left-aligned in 15 columns and
    // amounts in euros with two decimals. An empty table prints only the heading and the blank
    // lines.
    for (const auto& [nombre, importe] : d.Usuarios)
        imp.ImprimirLinea(formatC(QStringLiteral("%-15s : %7.2f €"), {nombre, importe}), false);
    imp.ImprimirLinea(QString(), false);
}

// Bold is switched off again after the single line, so only that line prints bold.
void imprimirNegrita(const QString& linea, bool centrada, TImpresoraTexto& imp) {
    imp.ActivarNegrita();
    imp.ImprimirLinea(linea, centrada);
    imp.DesactivarNegrita();
}

}  // namespace

std::array<int, 11> ContarEstadosLote(Connection& c, int idEstablecimiento, int idCaja, int idLote) {
    // Only the ESTADO column is fetched, for tickets matching all three ids.
    const auto f = c.select(QStringLiteral("Select ESTADO from PV_FACTURAS where Id_Establecimiento = :est and "
                                           "Id_Caja = :caja and IdLote = :lote"),
                            {{QStringLiteral("est"), idEstablecimiento},
                             {QStringLiteral("caja"), idCaja},
                             {QStringLiteral("lote"), idLote}});
    std::array<int, 11> cuentas{};
    for (int r = 0; r < f->rowCount(); ++r) {
        const QString estado = f->value(r, 0).toString();
        // Each row is compared as text with "0" to "10", so a row adds to at most one count. A
        // value such as "02", " 2" or "11" matches none of them and is not counted.
        for (int e = 0; e <= 10; ++e)
            if (estado == QString::number(e)) ++cuentas[static_cast<size_t>(e)];
    }
    return cuentas;
}

QString TextoResumenFacturas(const std::array<int, 11>& cuentas) {
    // Nine lines in this fixed order, each pairing a label with the state index it reads. States 8
    // and 9 are counted by ContarEstadosLote but have no line here.
    static const std::pair<const char*, int> lineas[] = {
        {" Cobrados         : ", 2}, {" Activos          : ", 0}, {" Pendientes       : ", 1},
        {" Impagados        : ", 4}, {" Invitaciones     : ", 3}, {" AutoConsumos     : ", 5},
        {" Créditos         : ", 6}, {" Cargo Habitación : ", 7}, {" Anulados         : ", 10},
    };
    QString texto;
    for (const auto& [rotulo, estado] : lineas) {
        // Every line ends in a newline, including the last, so the result can be printed as a
        // block by ImprimirTexto.
        texto += QString::fromUtf8(rotulo) + QString::number(cuentas[static_cast<size_t>(estado)]) + QLatin1Char('\n');
    }
    return texto;
}

QByteArray ComponerCierreTexto(const DatosCierreTexto& d, TImpresoraTexto& imp) {
    const ArqueoImpreso& a = d.Arqueo;
    const auto linea = [&](const char* formato, double importe) {
        imp.ImprimirLinea(formatC(QString::fromUtf8(formato), {importe}), false);
    };
    const auto centrada = [&](const char* texto) { imp.ImprimirLinea(QString::fromUtf8(texto), true); };
    // This is set before Abrir so the printer opens in printer mode, not file mode, even if the
    // same object was last used for the export.
    imp.ModoFichero = false;
    imp.Abrir();
    // Only the closing printout selects the character table; the consult printout does not make
    // this call.
    imp.SeleccionarTablaCaracteres();
    imprimirCabecera(d, QStringLiteral("* INFORME CIERRE DE CAJA *"), imp);
    // The shared heading ends at the opening's amount, so the closing's own user, date, drawer
    // amount and withdrawal follow it here.
    imp.ImprimirLinea(QStringLiteral("CIERRE : [") + a.UsuarioCierre + QStringLiteral("] ") + d.NombreCierre, false);
    imp.ImprimirLinea(QStringLiteral("   Fecha Cierre :") + fechaHora(a.FechaCierre), false);
    linea("   En caja : %5.2f €", a.CajaFin);
    linea("   Retirado al Cierre: %6.2f €", a.ImporteRetirado);
    imp.ImprimirLinea(QString(), false);
    imprimirResumen(d, imp);
    imprimirNegrita(QStringLiteral(" Desglose Lote actual "), true, imp);
    linea("   - Ventas        : %6.2f €", a.VentasLoteActual);
    linea("   - Devoluciones  : %6.2f €", a.DevolucionesLoteActual);
    linea("   - Total Ventas  : %6.2f €", a.TotalVentasLoteActual);
    imp.ImprimirLinea(QStringLiteral("__________________________"), false);
    imprimirNegrita(QStringLiteral(" DESGLOSE VENTAS "), true, imp);
    linea("  * Metálico     : %6.2f €", a.Metalico);
    linea("    [ant]        : %6.2f €", a.MetalicoAnt);
    linea("  * Tarjetas     : %6.2f €", a.Tarjeta);
    linea("   [ant]        : %6.2f €", a.TarjetaAnt);
    linea("  * Vales cob.   : %6.2f €", a.ValeCobrado);
    linea("   [ant]         : %6.2f €", a.ValeCobradoAnt);
    linea("  * Vales emit.  : %6.2f €", a.ValeEmitido);
    linea("   [ant]         : %6.2f €", a.ValeEmitidoAnt);
    linea("  * Créditos.    : %6.2f €", a.ACredito);
    linea("   [ant]         : %6.2f €", a.ACreditoAnt);
    centrada("___ Créditos cobrados  ___");
    linea("  - Efectivo     : %6.2f €", a.CreditosCobradosEfectivo);
    linea("  - Tarjeta      : %6.2f €", a.CreditosCobradosTarjeta);
    centrada(" _______________");
    linea("  * Invitaciones   : %6.2f €", a.Invitaciones);
    linea("   [ant]         : %6.2f €", a.InvitacionesAnt);
    linea("  * Autoconsumos  : %6.2f €", a.Autoconsumo);
    linea("   [ant]         : %6.2f €", a.AutoconsumoAnt);
    linea("  * Impagados    : %6.2f €", a.Impagados);
    linea("   [ant]         : %6.2f €", a.ImpagadosAnt);
    centrada(" _______________");
    linea("  * Dotaciones          : %6.2f €", a.DotAdicional);
    linea("  * Retiradas         : %6.2f €", a.RetAdicional);
    centrada(" _______________");
    // The counted cash is derived, not read: CajaFin plus ImporteRetirado. For example, 150.00
    // left in the drawer and 300.00 withdrawn print as 450.00.
    linea("  * Recuento Caja      : %6.2f €", a.CajaFin + a.ImporteRetirado);
    // The mismatch line appears only when it is non-zero in whole cents (see distintoDeCero);
    // otherwise the line is left out entirely.
    if (distintoDeCero(a.Descuadre)) linea("  * DESCUADRE      : %6.2f €", a.Descuadre);
    imprimirEstadisticasUsuario(d, imp);
    // Feeds seven lines before the cut, then Terminar returns the bytes built since Abrir.
    imp.Avanzar(7);
    imp.Cortar();
    return imp.Terminar();
}

QByteArray ComponerConsultaTexto(const DatosCierreTexto& d, const CifrasConsulta& cifras, TImpresoraTexto& imp) {
    const auto texto = [&](const char* rotulo, const QString& valor) {
        imp.ImprimirLinea(QString::fromUtf8(rotulo) + valor, false);
    };
    const QString euro = QStringLiteral(" €");
    imp.ModoFichero = false;
    imp.Abrir();
    imprimirCabecera(d, QStringLiteral("* INFORME CONSULTA DE CAJA *"), imp);
    imprimirResumen(d, imp);
    imp.ImprimirLinea(QStringLiteral(" INFORME TOTALES"), true);
    imp.ImprimirLinea(QStringLiteral("-----------------"), true);
    // The consult's amounts are pre-formatted texts from CifrasConsulta and are printed verbatim;
    // only the unpaid, withdrawal and funding lines get " €" appended here.
    texto("  * Total Metálico     : ", cifras.efectivo);
    texto("  * Total Tarjetas     : ", cifras.tarjetas);
    texto("  * Total Vales        : ", cifras.vales);
    texto("  * Total Creditos     : ", cifras.creditosConcedidos);
    imprimirNegrita(QStringLiteral("  * Total Ventas       : ") + cifras.totalVentas, false, imp);
    texto("  * Total Invitaciones : ", cifras.invitaciones);
    texto("  * Total Autoconsumos : ", cifras.autoconsumo);
    texto("  * Total Impagados    : ", cifras.impagados + euro);
    texto("  * Retiradas          : ", cifras.retiradaAdicional + euro);
    texto("  * Dotaciones         : ", cifras.dotacionAdicional + euro);
    imp.ImprimirLinea(QString(), false);
    // Worked in cents to avoid float drift. An expected 45000 with a mismatch of -250 gives 44750,
    // which prints as 447.50.
    const qint64 recuento = cifras.efectivoEsperadoCentimos + cifras.descuadreCentimos;
    imp.ImprimirLinea(
        formatC(QStringLiteral("  * Recuento Caja      : %6.2f €"), {static_cast<double>(recuento) / 100}), false);
    if (cifras.descuadreCentimos != 0)
        imp.ImprimirLinea(formatC(QStringLiteral("  * DESCUADRE      : %6.2f €"),
                                  {static_cast<double>(cifras.descuadreCentimos) / 100}),
                          false);
    imprimirEstadisticasUsuario(d, imp);
    // Unlike the closing printout, the consult printout feeds lines but issues no cut before
    // Terminar.
    imp.Avanzar(7);
    return imp.Terminar();
}

QByteArray ComponerCierreCsv(const DatosCierreTexto& d, TImpresoraTexto& imp) {
    const ArqueoImpreso& a = d.Arqueo;
    const auto plana = [&](const QString& linea) { imp.ImprimirLinea(linea, false); };
    const auto vacia = [&] { plana(QString()); };
    // Lines with amounts: the amounts with a decimal comma, the rest of the line as it is.
    const auto importe = [&](const char* formato, const QVariantList& valores) {
        plana(format(QString::fromUtf8(formato), valores));
    };
    // File mode, an 80-column width and zero margins are set before Abrir so the export carries no
    // printer layout.
    imp.ModoFichero = true;
    imp.Ancho = 80;
    imp.MargenSuperior = imp.MargenIzquierdo = imp.MargenDerecho = 0;
    imp.Abrir();
    plana(QStringLiteral("INFORME CIERRE DE CAJA"));
    plana(QStringLiteral("----------------------"));
    plana(momento(d.Momento));
    vacia();
    plana(QStringLiteral("Establecimiento ;") + d.Establecimiento);
    plana(QStringLiteral("Caja            ;") + d.Caja);
    plana(QStringLiteral("Lote            ;") + d.Lote);
    vacia();
    plana(QStringLiteral("APERTURA ; [") + a.UsuarioApertura + QStringLiteral("] ") + d.NombreApertura);
    plana(QStringLiteral("   Fecha Apertura ;") + fechaHora(a.FechaApertura));
    importe("En caja ;%5.2f", {a.CajaInicio});
    vacia();
    plana(QStringLiteral("CIERRE ; [") + a.UsuarioCierre + QStringLiteral("] ") + d.NombreCierre);
    plana(QStringLiteral("Fecha Cierre ;") + fechaHora(a.FechaCierre));
    importe("En caja ; %5.2f", {a.CajaFin});
    importe("Retirado al Cierre; %6.2f", {a.ImporteRetirado});
    vacia();
    plana(QStringLiteral("INFORME TICKETS"));
    plana(QStringLiteral("----------------"));
    // The colons in the ticket summary become semicolons, so " Cobrados         : 41" splits into
    // a label field and a count field. The replace acts on a copy; d is left unchanged.
    imp.ImprimirTexto(QString(d.InfoFacturas).replace(QLatin1Char(':'), QLatin1Char(';')), false);
    vacia();
    plana(QStringLiteral("DESGLOSE LOTE ACTUAL "));
    importe("Ventas;%6.2f", {a.VentasLoteActual});
    importe("Devoluciones;%6.2f", {a.DevolucionesLoteActual});
    importe("Total Ventas;%6.2f", {a.TotalVentasLoteActual});
    vacia();
    plana(QStringLiteral("DESGLOSE VENTAS "));
    importe("Metalico;%6.2f", {a.Metalico});
    importe("[ant];%6.2f", {a.MetalicoAnt});
    importe("Tarjetas;%6.2f", {a.Tarjeta});
    importe("[ant];%6.2f", {a.TarjetaAnt});
    importe("Vales cobro; %6.2f", {a.ValeCobrado});
    importe("[Ant]; %6.2f", {a.ValeCobradoAnt});
    importe("Vales emitidos; %6.2f", {a.ValeEmitido});
    importe("[ant]; %6.2f", {a.ValeEmitidoAnt});
    importe("Creditos; %6.2f", {a.ACredito});
    importe("[ant]; %6.2f", {a.ACreditoAnt});
    vacia();
    plana(QStringLiteral("CREDITOS COBRADOS"));
    importe("Efectivo; %6.2f", {a.CreditosCobradosEfectivo});
    importe("Tarjeta; %6.2f", {a.CreditosCobradosTarjeta});
    vacia();
    vacia();
    importe("Invitaciones; %6.2f", {a.Invitaciones});
    importe("[ant];%6.2f", {a.InvitacionesAnt});
    importe("Autoconsumos;%6.2f", {a.Autoconsumo});
    importe("[ant];%6.2f", {a.AutoconsumoAnt});
    importe("Impagados;%6.2f", {a.Impagados});
    importe("[ant];%6.2f", {a.ImpagadosAnt});
    vacia();
    importe("Dotaciones;%6.2f", {a.DotAdicional});
    importe("Retiradas ; %6.2f", {a.RetAdicional});
    vacia();
    importe("Recuento Caja; %6.2f", {a.CajaFin + a.ImporteRetirado});
    // The else keeps the file's line count the same whether or not there is a mismatch line.
    if (distintoDeCero(a.Descuadre))
        importe("DESCUADRE; %6.2f", {a.Descuadre});
    else
        vacia();
    vacia();
    plana(QStringLiteral("ESTADÍSTICAS POR USUARIO"));
    vacia();
    // User rows carry names already resolved by cargar, while series rows below carry the raw
    // series codes.
    for (const auto& [nombre, euros] : d.Usuarios) importe("%-15s; %7.2f", {nombre, euros});
    vacia();
    vacia();
    plana(QStringLiteral("ESTADÍSTICAS POR SERIE"));
    vacia();
    for (const auto& [serie, euros] : d.Series) importe("Serie :%-5s; %7.2f", {serie, euros});
    vacia();
    QByteArray bytes = imp.Terminar();
    // ModoFichero is put back to false after Terminar, so a later printout on this same object
    // starts in printer mode.
    imp.ModoFichero = false;
    return bytes;
}

// ---- The printouts ---------------------------------------------------------------------------------------

TInfCierreCajaTexto::TInfCierreCajaTexto() : FicheroAjustes(plataforma::registro::defaultPath()) {}

TInfCierreCajaTexto::~TInfCierreCajaTexto() = default;

// An id that is not a whole number (including "") returns "----" without any query. A user id with
// no USUARIO result also gives "----".
QString TInfCierreCajaTexto::NombreUsuario(const QString& idUsuario) {
    const std::optional<int> id = entero(idUsuario);
    if (!id) return QStringLiteral("----");
    const QVariant nombre = ModDatos->ADOConexion.scalar(
        QStringLiteral("Select USUARIO from PV_USUARIOS where id_usuario = :id"), {{QStringLiteral("id"), *id}});
    return nombre.isValid() ? nombre.toString() : QStringLiteral("----");
}

DatosCierreTexto TInfCierreCajaTexto::cargar(const QString& idEstablecimiento, const QString& idCaja,
                                             const QString& lote, const QString& infoFacturas,
                                             const TablaEstadistica& usuarios, const QString& documento) {
    // All three ids must parse before the row is looked up. If any fails, arqueo stays empty and
    // the same error as for a missing row is thrown.
    const std::optional<int> est = entero(idEstablecimiento), caja = entero(idCaja), numero = entero(lote);
    std::optional<ArqueoImpreso> arqueo;
    if (est && caja && numero) arqueo = LeerArqueoImpreso(ModDatos->ADOConexion, *est, *caja, *numero);
    // The message names the document being made and quotes the id texts exactly as the caller
    // passed them.
    if (!arqueo)
        throw ErrorImpresion(
            QStringLiteral("No se ha podido hacer %1: el lote %2 de la caja %3 del establecimiento %4 no "
                           "está en la base de datos.")
                .arg(documento, lote, idCaja, idEstablecimiento));
    DatosCierreTexto d;
    d.Establecimiento = idEstablecimiento;
    d.Caja = idCaja;
    d.Lote = lote;
    d.InfoFacturas = infoFacturas;
    // The timestamp comes from Ahora, which can be swapped for a fixed clock, and the export uses
    // it both in its heading and in its file name.
    d.Momento = Ahora();
    d.Arqueo = *arqueo;
    d.NombreApertura = NombreUsuario(d.Arqueo.UsuarioApertura);
    d.NombreCierre = NombreUsuario(d.Arqueo.UsuarioCierre);
    for (const ImporteEstadistica& u : usuarios)
        d.Usuarios.emplace_back(NombreUsuario(u.clave), static_cast<double>(u.centimos) / 100);
    return d;
}

void TInfCierreCajaTexto::prepararImpresora(const QString& idCaja, const QString& documento) {
    // An idCaja that does not parse is passed as desk 0. The format call is expected to throw when
    // the desk has no ticket format, so nothing is printed in that case.
    AplicarFormato(Impresora, FormatoCajaObligatorio(ModDatos->ADOConexion, entero(idCaja).value_or(0), documento));
    Impresora.Dispositivo = ModDatos->ImpresoraCaja(idCaja);
}

void TInfCierreCajaTexto::ImprimirCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                         const QString& infoFacturas, const TablaEstadistica& usuarios) {
    const QString documento = QStringLiteral("el informe de cierre del lote %1").arg(lote);
    // The printer is set up before the data is loaded, so a missing ticket format is reported
    // before the batch row is looked up. Either failure throws and nothing is sent.
    prepararImpresora(idCaja, documento);
    const DatosCierreTexto d = cargar(idEstablecimiento, idCaja, lote, infoFacturas, usuarios, documento);
    EnviarImpreso(Impresora.Dispositivo, ComponerCierreTexto(d, Impresora), documento,
                  ImpresoraTicketsCaja(entero(idCaja).value_or(0)),
                  QStringLiteral("El cierre está guardado: puede reimprimir el informe desde Utilidades, en "
                                 "\"Cierres Anteriores\"."));
}

void TInfCierreCajaTexto::ImprimirConsulta(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                           const QString& infoFacturas, const CifrasConsulta& cifras,
                                           const TablaEstadistica& usuarios) {
    const QString documento = QStringLiteral("el informe de consulta del lote %1").arg(lote);
    prepararImpresora(idCaja, documento);
    const DatosCierreTexto d = cargar(idEstablecimiento, idCaja, lote, infoFacturas, usuarios, documento);
    EnviarImpreso(Impresora.Dispositivo, ComponerConsultaTexto(d, cifras, Impresora), documento,
                  ImpresoraTicketsCaja(entero(idCaja).value_or(0)),
                  QStringLiteral("Vuelva a consultar la caja cuando la impresora esté lista."));
}

void TInfCierreCajaTexto::ExportarCsv(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                      const QString& infoFacturas, const TablaEstadistica& usuarios,
                                      const TablaEstadistica& series) {
    // The export never calls prepararImpresora, so it needs no ticket format or device. It still
    // fails like the printouts if the batch row is missing.
    DatosCierreTexto d = cargar(idEstablecimiento, idCaja, lote, infoFacturas, usuarios,
                                QStringLiteral("el fichero del cierre del lote %1").arg(lote));
    // Series keys stay as their codes, not names, and their cents are converted to euros.
    for (const ImporteEstadistica& s : series) d.Series.emplace_back(s.clave, static_cast<double>(s.centimos) / 100);
    // The file name is built from the "CIERRE_" prefix and the printed moment; FicheroAjustes is
    // where the export folder is read.
    GuardarExportacion(FicheroAjustes, NombreExportacion(QStringLiteral("CIERRE_"), d.Momento),
                       ComponerCierreCsv(d, Impresora));
}
