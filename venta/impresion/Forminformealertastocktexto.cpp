/*
 * Reads the articles whose stock must be reported and lays them out either as a receipt for the
 * desk's printer or as a semicolon-separated file, both through one shared TImpresoraTexto.
 * Imprimir reads the rows, applies the desk's format, sets the desk's printer and sends the
 * printout, throwing ErrorImpresion when it does not go out. ExportarCsv composes in file mode and
 * saves the result under a name stamped with the current moment. Both do nothing when no rows come
 * back. The CSV composer leaves the shared printer with Ancho 80 and no margins.
 */
#include "venta/impresion/Forminformealertastocktexto.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Mdatos.h"
#include "venta/impresion/Piezasimpresion.h"

#include <QStringList>
#include <algorithm>

using plataforma::texto::format;
using plataforma::texto::formatC;

// Starts null.
TfrmInfAlertaStockTexto* frmInfAlertaStockTexto = nullptr;

namespace {

const QString kTitulo = QStringLiteral("      ARTÍCULOS CON BAJA RESERVA");
const QString kDocumento = QStringLiteral("el aviso de artículos con baja reserva");

// A row of the list within the line the printer takes whole (AnchoLinea): the
// article's id and name, then its stock and minimum whole. A name too long for the
// line is shortened to what the figures leave it; when they leave not even the id
// room, the figures print on a line of their own, at its right, and each on a line
// of its own when both do not fit on one.
QStringList fila(const QString& cabeza, const QStringList& cifras, const TImpresoraTexto& imp, int id) {
    // Example with printed rows: the head is at least 25 characters and the figures 7 + 6 = 13.
    // Width 42 gives one line of 38. Width 32 shortens the head to 19 characters. Width 12 puts
    // the head alone, then each figure on its own line.
    const int ancho = imp.AnchoLinea();
    const QString juntas = cifras.join(QString());
    if (cabeza.size() + juntas.size() <= ancho) return {cabeza + juntas};
    const qsizetype queda = ancho - juntas.size();
    // The name is only shortened when more room is left than the id's digits need.
    if (queda > QString::number(id).size()) return {cabeza.left(queda) + juntas};
    QStringList lineas{cabeza.left(ancho)};
    if (juntas.size() <= ancho) return lineas << juntas.rightJustified(ancho);
    // ALaDerecha also splits a figure that is wider than the line.
    for (const QString& cifra : cifras) lineas << imp.ALaDerecha(cifra.trimmed());
    return lineas;
}

QStringList filaImpresa(const FilaAlertaStock& f, const TImpresoraTexto& imp) {
    return fila(formatC(QStringLiteral("%-7s %-17s"), {QString::number(f.IdArticulo), f.Nombre}),
                {formatC(QStringLiteral(" %6.1f"), {f.Stock}), formatC(QStringLiteral(" %5.1f"), {f.StockMin})}, imp,
                f.IdArticulo);
}

QStringList filaFichero(const FilaAlertaStock& f, const TImpresoraTexto& imp) {
    // Semicolons make the id, name and figures columns of the file; fila still fits the row to the
    // file's AnchoLinea.
    return fila(format(QStringLiteral("%-7s;%-17s"), {QString::number(f.IdArticulo), f.Nombre}),
                {format(QStringLiteral(";%6.1f"), {f.Stock}), format(QStringLiteral(";%5.1f"), {f.StockMin})}, imp,
                f.IdArticulo);
}

}  // namespace

std::vector<FilaAlertaStock> LeerAlertaStock(plataforma::bd::Connection& conexion, const std::vector<int>& articulos) {
    // An empty list returns at once, so the query never gets an empty IN ().
    if (articulos.empty()) return {};
    // The list is made of the ids as numbers.
    std::vector<int> ids = articulos;
    std::sort(ids.begin(), ids.end());
    // Duplicates go: [7, 3, 7] gives "3,7".
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QStringList lista;
    for (const int id : ids) lista << QString::number(id);
    // Only articles that keep stock come back, one row per article and warehouse, ordered by name
    // and then warehouse; an article held in two warehouses prints twice.
    const auto f = conexion.select(
        QStringLiteral("SELECT PV_ARTICULOS.ID_ARTICULO, PV_ARTICULOS.NOMBRE, PV_STOCK.STOCK, PV_STOCK.STOCK_MIN, "
                       "PV_STOCK.ID_ALMACEN, PV_STOCK.STOCK_MAX FROM PV_STOCK INNER JOIN PV_ARTICULOS ON PV_STOCK.ID_ARTICULO = PV_ARTICULOS.ID_ARTICULO "
                       "WHERE PV_ARTICULOS.ID_ARTICULO IN (") +
        lista.join(QLatin1Char(',')) +
        QStringLiteral(") AND PV_ARTICULOS.TIENE_STOCK <> 0 ORDER BY PV_ARTICULOS.NOMBRE, PV_STOCK.ID_ALMACEN"));
    std::vector<FilaAlertaStock> filas;
    for (int r = 0; r < f->rowCount(); ++r)
        filas.push_back({f->value(r, 0).toInt(), f->value(r, 1).toString(), f->value(r, 2).toDouble(),
                         f->value(r, 3).toDouble(), f->value(r, 4).toInt(), f->value(r, 5).toDouble()});
    return filas;
}

QByteArray ComponerAlertaStock(const std::vector<FilaAlertaStock>& filas, TImpresoraTexto& imp) {
    // Cleared before Abrir so the commands below are written.
    imp.ModoFichero = false;
    imp.Abrir();
    // The code page goes before any text so the printer reads the bytes as code page 858.
    imp.SeleccionarTablaCaracteres();
    imp.Avanzar(imp.MargenSuperior);
    imp.ActivarNegrita();
    for (const QString& l : {kTitulo, QString(), QStringLiteral(" Cod         ARTICULO      STOCK  MIN "),
                             QStringLiteral("------- ----------------- ------ -----")})
        imp.ImprimirLinea(l, false);
    imp.DesactivarNegrita();
    for (const FilaAlertaStock& f : filas)
        for (const QString& l : filaImpresa(f, imp)) imp.ImprimirLinea(l, false);
    imp.Avanzar(8);
    imp.Cortar();
    return imp.Terminar();
}

QByteArray ComponerAlertaStockCsv(const std::vector<FilaAlertaStock>& filas, const QDateTime& momento,
                                  TImpresoraTexto& imp) {
    // Width and margins are overwritten here and are not restored afterwards.
    imp.ModoFichero = true;
    imp.Ancho = 80;
    imp.MargenSuperior = imp.MargenIzquierdo = imp.MargenDerecho = 0;
    imp.Abrir();
    const QDate d = momento.date();
    const QTime t = momento.time();
    // The last heading ends with its own line feed, so an empty line follows it.
    for (const QString& l : {kTitulo, QString(58, QLatin1Char('*')), QString(), QString(),
                             formatC(QStringLiteral(" Fecha : %2d/%2d/%4d/  %2d:%2d"),
                                     {d.day(), d.month(), d.year(), t.hour(), t.minute()}),
                             QString(), QStringLiteral(" Cod;ARTICULO;STOCK;MIN"),
                             QStringLiteral("**********;***********************************;**************\n")})
        imp.ImprimirLinea(l, false);
    for (const FilaAlertaStock& f : filas)
        for (const QString& l : filaFichero(f, imp)) imp.ImprimirLinea(l, false);
    QByteArray bytes = imp.Terminar();
    // Reset so later printouts on the same printer write their commands again.
    imp.ModoFichero = false;
    return bytes;
}

TfrmInfAlertaStockTexto::TfrmInfAlertaStockTexto() : FicheroAjustes(plataforma::registro::defaultPath()) {}

TfrmInfAlertaStockTexto::~TfrmInfAlertaStockTexto() = default;

void TfrmInfAlertaStockTexto::Imprimir(const std::vector<int>& articulos, const QString& idCaja) {
    plataforma::bd::Connection& c = ModDatos->ADOConexion;
    const std::vector<FilaAlertaStock> filas = LeerAlertaStock(c, articulos);
    if (filas.empty()) return;
    // An id that is not a number becomes 0.
    const int caja = idCaja.trimmed().toInt();
    // The format is applied before composing, because ComponerAlertaStock lays out with the
    // printer's width and margins.
    AplicarFormato(Impresora, FormatoCajaObligatorio(c, caja, kDocumento));
    Impresora.Dispositivo = ModDatos->ImpresoraCaja(idCaja);
    EnviarImpreso(Impresora.Dispositivo, ComponerAlertaStock(filas, Impresora), kDocumento, ImpresoraTicketsCaja(caja),
                  QStringLiteral("Consulte el stock de esos artículos en la administración."));
}

void TfrmInfAlertaStockTexto::ExportarCsv(const std::vector<int>& articulos, const QString& /*idCaja*/) {
    const std::vector<FilaAlertaStock> filas = LeerAlertaStock(ModDatos->ADOConexion, articulos);
    if (filas.empty()) return;
    // One moment serves both the file name and the time written in the file, so they agree.
    const QDateTime momento = Ahora();
    GuardarExportacion(FicheroAjustes, NombreExportacion(QStringLiteral("ALERTA_STOCKS_"), momento),
                       ComponerAlertaStockCsv(filas, momento, Impresora));
}
