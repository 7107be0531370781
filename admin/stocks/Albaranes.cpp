/*
 * Keeps purchase delivery notes and the orders they receive for in step, each write in one
 * transaction. Saving or deleting a note or a line holds the note's row and then the orders named
 * in ascending id, collects the order-line links it touches as Vinculos (Nuevo, Mantenido,
 * Deshecho), writes the row, and then ActualizarServidos recounts each linked line's served
 * quantity and its order's state. The transfer to stock marks the note, holds its orders, then
 * goes through the articles in id order: for each one its stock rows first, then its article row,
 * then the new stock, the weighted average price and the purchase totals. Dataset writes go out
 * with writePost or writeDelete inside the transaction and are taken with takePost or takeDelete
 * only after it ends.
 */
#include "admin/stocks/Albaranes.h"

#include "admin/stocks/Escritura.h"
#include "admin/stocks/Pedidos.h"
#include "admin/stocks/ReferenciasCompras.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Pendiente.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

using plataforma::bd::Connection;
using plataforma::bd::Dataset;
using plataforma::bd::DatabaseError;
using plataforma::bd::DatasetState;
using plataforma::bd::ErrorKind;
using escritura::EnTransaccion;
using escritura::P;

// The state is stored as the enum's number written as text, so every state check below compares
// strings.
QString CodigoEstado(EstadoAlbaran estado) { return QString::number(static_cast<int>(estado)); }

// Only EnProceso always has a label; Traspasado has one only when `largo` is set, and any other
// code gives an empty text.
QString TextoEstadoAlbaran(const QString& estado, bool largo) {
    if (estado == CodigoEstado(EstadoAlbaran::EnProceso)) return QStringLiteral("En Proceso");
    if (largo && estado == CodigoEstado(EstadoAlbaran::Traspasado)) return QStringLiteral("Traspasado a Stock");
    return {};
}

QString MensajeYaTraspasado() { return QStringLiteral("El albarán ya ha sido traspasado a stock."); }

// With the margin, a sum of 2.9999999999 counts as 3, while 2.6 still counts as 2.
int ServidoDeNotas(double recibido, int pedido) {
    // Quantities with decimals add up a little short of a whole unit they make.
    long long r = static_cast<long long>(std::floor(recibido + 1e-9));
    // Clamped to 0..pedido: 7.4 received on a line of 5 gives 5, and a negative sum gives 0.
    if (r < 0) r = 0;
    if (r > pedido) r = pedido;
    return static_cast<int>(r);
}

// Recounts one order line from the note lines that name it and reworks its order's state; false
// when the link is empty or the order line is gone, and the caller decides whether that matters.
bool ActualizarServidoPedido(Connection& c, int pedido, int lineaPedido, bool puesta) {
    if (pedido == 0 || lineaPedido == 0) return false;
    // The order's row is held before its lines are read, as every writer of an order's lines does.
    BloquearPedido(c, pedido);
    const auto fila = c.select(QStringLiteral("SELECT CantidadPedida, IdArticulo FROM PV_PEDIDOS_LINEAS WHERE IdPedido = "
                                              ":pedido AND Linea = :linea"),
                               P({{"pedido", pedido}, {"linea", lineaPedido}}));
    if (fila->rowCount() == 0) return false;
    const QVariant pedida = fila->value(0, 0);
    // A note line of another article that names it (a link an older database may
    // hold) serves it nothing.
    const double recibido = c.scalar(QStringLiteral("SELECT SUM(CantidadServida) FROM PV_ALBARANES_LINEAS WHERE "
                                                    "IdPedido = :pedido AND LineaPedido = :linea AND IdArticulo = "
                                                    ":articulo"),
                                     P({{"pedido", pedido}, {"linea", lineaPedido}, {"articulo", fila->value(0, 1)}}))
                                .toDouble();
    c.execute(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = :servido WHERE IdPedido = :pedido AND "
                             "Linea = :linea"),
              P({{"servido", ServidoDeNotas(recibido, pedida.toInt())}, {"pedido", pedido}, {"linea", lineaPedido}}));
    const QString condicion = puesta ? QStringLiteral("COALESCE(CantidadPedida, 0) <> COALESCE(CantidadServida, 0)")
                                     : QStringLiteral("COALESCE(CantidadServida, 0) <> 0");
    const bool alguna = c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS_LINEAS WHERE IdPedido = :pedido AND ") +
                                     condicion,
                                 P({{"pedido", pedido}}))
                            .toInt() > 0;
    const EstadoPedido estado = alguna ? EstadoPedido::SemiServido
                                       : (puesta ? EstadoPedido::Servido : EstadoPedido::Completado);
    c.execute(QStringLiteral("UPDATE PV_PEDIDOS SET Estado = :estado WHERE IdPedido = :pedido"),
              P({{"estado", CodigoEstado(estado)}, {"pedido", pedido}}));
    return true;
}

// Nuevo and Mantenido links recount with `puesta` true, Deshecho ones with false. Only a new link
// to an order line that no longer exists aborts as changed by another; a kept or undone link to a
// vanished line is skipped.
void ActualizarServidos(Connection& c, const Vinculos& vinculos) {
    for (const auto& [linea, v] : vinculos)
        if (!ActualizarServidoPedido(c, linea.first, linea.second, v != Vinculo::Deshecho) && v == Vinculo::Nuevo)
            throw DatabaseError::changedByOther();
}

// Example: 10 in stock at 2, 5 units of 4 at price 3 give 20 articles, 30 in all, and an average
// of (20 + 60) / 30 ≈ 2.67. From −5 in stock, the same 20 give 15 at exactly 3. If the stock is
// still ≤ 0 afterwards, the old average stays.
SalidaTraspaso CalcularTraspaso(const EntradaTraspaso& e) {
    SalidaTraspaso s;
    s.articulos = e.cantidad * e.porUnidad;
    const double despues = e.stockTotal + s.articulos;
    if (despues <= 0)
        s.precioMedio = e.precioMedio;
    else if (e.stockTotal < 0)  // the goods sold before they were booked in are paid at this price
        s.precioMedio = e.precio;
    else
        s.precioMedio = (e.stockTotal * e.precioMedio + e.precio * s.articulos) / despues;
    return s;
}

namespace {

// Reported as Changed, the same kind as a row changed by another writer, with the
// already-transferred message.
DatabaseError yaTraspasado() { return DatabaseError(ErrorKind::Changed, MensajeYaTraspasado()); }

// Holds the note's row until the transaction ends; its state, nothing when the
// note is not stored.
std::optional<QString> bloquearAlbaran(Connection& c, int albaran) {
    const auto fila = c.select(QStringLiteral("SELECT Estado FROM PV_ALBARANES WHERE IdAlbaran = :albaran") +
                                   c.rowLock(),
                               P({{"albaran", albaran}}));
    if (fila->rowCount() == 0) return std::nullopt;
    return fila->value(0, 0).toString();
}

// The note is stored and in process, held until the transaction ends.
void albaranEnProceso(Connection& c, int albaran) {
    const std::optional<QString> estado = bloquearAlbaran(c, albaran);
    // A missing note counts as changed by another; any state other than in process means it was
    // already transferred.
    if (!estado) throw DatabaseError::changedByOther();
    if (*estado != CodigoEstado(EstadoAlbaran::EnProceso)) throw yaTraspasado();
}

// A note line's link to an order line, as stored; none when the line is not stored.
std::optional<std::pair<int, int>> vinculoGuardado(Connection& c, int albaran, int linea) {
    const auto fila = c.select(QStringLiteral("SELECT IdPedido, LineaPedido FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = "
                                              ":albaran AND Linea = :linea"),
                               P({{"albaran", albaran}, {"linea", linea}}));
    if (fila->rowCount() == 0) return std::nullopt;
    return std::pair{fila->value(0, 0).toInt(), fila->value(0, 1).toInt()};
}

// A link exists only when both the order and its line are non-zero; a 0 in either means the note
// line names no order line.
bool completo(const std::pair<int, int>& v) { return v.first != 0 && v.second != 0; }

// Holds the orders, in ascending order, until the transaction ends; the warehouse of each one stored.
std::map<int, int> bloquearPedidos(Connection& c, const std::set<int>& pedidos) {
    std::map<int, int> almacen;
    // A set iterates in ascending order, which gives the ascending lock order; orders that are no
    // longer stored are missing from the result.
    for (int p : pedidos)
        if (const std::optional<int> a = BloquearPedido(c, p)) almacen[p] = *a;
    return almacen;
}

int entero(const Dataset& ds, const char* campo) { return ds.fieldByName(QLatin1String(campo))->asInteger(); }

// A note line of `articulo` names only an order line of that article, as stored
// (its order held before: every writer of an order's lines holds it). An order
// line that is gone passes here (ActualizarServidos sees it).
void exigirArticuloDelPedido(Connection& c, const std::pair<int, int>& vinculo, int articulo) {
    const QVariant delPedido = c.scalar(QStringLiteral("SELECT IdArticulo FROM PV_PEDIDOS_LINEAS WHERE IdPedido = "
                                                       ":pedido AND Linea = :linea"),
                                        P({{"pedido", vinculo.first}, {"linea", vinculo.second}}));
    // A missing order line (invalid scalar) or one of the same article passes; only a stored line
    // of another article refuses the write, naming both articles.
    if (!delPedido.isValid() || delPedido.toInt() == articulo) return;
    const auto nombre = [&c](const QVariant& id) {
        return c.scalar(QStringLiteral("SELECT NOMBRE FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo"),
                        P({{"articulo", id}}))
            .toString();
    };
    throw DatabaseError(ErrorKind::Refused,
                        QStringLiteral("La línea %1 del pedido %2 es de «%3», no de «%4»: cancele la línea (o bórrela, "
                                       "si ya estaba guardada) y añádala de nuevo, eligiendo con «P» la línea de su "
                                       "artículo o tecleando el artículo sin «P».")
                            .arg(QString::number(vinculo.second), QString::number(vinculo.first), nombre(delPedido),
                                 nombre(articulo)));
}

bool existeAlbaran(Connection& c, int albaran) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES WHERE IdAlbaran = :albaran"),
                    P({{"albaran", albaran}}))
               .toInt() > 0;
}

// A line of a note as the transfer takes it.
struct LineaTraspaso {
    int almacen = 0;
    double cantidad = 0;   // order units received
    double porUnidad = 0;  // articles in one order unit
    double precio = 0;
    double fecha = 0;      // of the purchase, an OLE date
};

// The transfer of one article's lines (in line order): its stock rows held and
// read, the rows its warehouses lack made, the rows of the orders' waits it touches
// (`cambios`) held, its article row held and read, the waits and pending quantities
// set, then its prices and purchases written once, and each stock row's stock once.
void traspasarArticulo(Connection& c, int articulo, const std::vector<LineaTraspaso>& lineas,
                       const pendiente::Cambios& cambios) {
    // Only lines with a positive quantity add to STOCK: two lines of 2 boxes of 12 into warehouse
    // 1 give 48. All lines still go through the price loop below.
    std::map<int, double> recibe;  // articles into STOCK, by warehouse
    for (const LineaTraspaso& l : lineas)
        if (l.cantidad > 0) recibe[l.almacen] += l.cantidad * l.porUnidad;

    // The article's rows held, then what they store read; a row another writer made
    // meanwhile, met by the insert below, is held the same way, counted and added to.
    std::map<int, bool> filas;  // the warehouses with a row, and whether this transfer made it
    std::map<int, double> existencias;  // by warehouse, what the rows held and not made here store
    // Takes the article's stock rows and reads the stock only of rows it did not insert itself, so
    // an inserted row's quantity is never counted as stock that was there before.
    const auto tomar = [&] {
        const std::set<int> hay = pendiente::TomarFilas(c, articulo);
        for (int almacen : hay) filas.emplace(almacen, false);
        const auto stock = c.select(QStringLiteral("SELECT ID_ALMACEN, STOCK FROM PV_STOCK WHERE ID_ARTICULO = :articulo"),
                                    P({{"articulo", articulo}}));
        for (int r = 0; r < stock->rowCount(); ++r) {
            const int almacen = stock->value(r, 0).toInt();
            if (hay.count(almacen) && !filas.at(almacen)) existencias[almacen] = stock->value(r, 1).toDouble();
        }
        return hay;
    };
    pendiente::Filas pendiente(true);  // on the rows just held: every row of the article
    pendiente.Tomadas(articulo, tomar());
    for (const auto& [almacen, articulos] : recibe) {
        if (filas.count(almacen)) continue;
        // A warehouse with no row gets one holding what it receives, marked as made here so the
        // later UPDATE skips it.
        try {
            c.execute(QStringLiteral("INSERT INTO PV_STOCK (Id_Almacen, ID_ARTICULO, STOCK) VALUES (:almacen, "
                                     ":articulo, :articulos)"),
                      P({{"almacen", almacen}, {"articulo", articulo}, {"articulos", articulos}}));
            filas[almacen] = true;
        } catch (const DatabaseError& e) {
            // Only a duplicate is absorbed: another writer made the row meanwhile, so taking the
            // rows again holds it and reads its stock, and it is then updated like any existing
            // row.
            if (e.kind() != ErrorKind::Duplicate) throw;
            pendiente.Tomadas(articulo, tomar());
        }
        // Either way the warehouse's row is now held and is reported to the pending figures.
        pendiente.Tomadas(articulo, {almacen});
    }
    // The stock before this note: rows made here had nothing before and are not in `existencias`.
    double total = 0;  // in every warehouse
    for (const auto& [almacen, stock] : existencias) total += stock;
    pendiente.Bloquear(c, cambios.pares);  // the orders' warehouses' rows, then the article's row

    // The article's row is held only after its stock rows, the order in which the closing and the
    // transfer hold them.
    double medio =
        c.scalar(QStringLiteral("SELECT PRECIO_MEDIO FROM PV_ARTICULOS WHERE ID_ARTICULO = :articulo") +
                     c.rowLock(),
                 P({{"articulo", articulo}}))
            .toDouble();
    pendiente.Recalcular(c, cambios.esperas);
    double compras = 0;
    // Lines move the average one by one in line order, each starting from the stock and average
    // that the previous line left.
    for (const LineaTraspaso& l : lineas) {
        const SalidaTraspaso s = CalcularTraspaso({total, medio, l.cantidad, l.porUnidad, l.precio});
        medio = s.precioMedio;
        total += s.articulos;
        compras += s.articulos;
    }
    // Purchases add up every line's articles, while the last-purchase date and price come from the
    // last line in line order.
    c.execute(QStringLiteral("UPDATE PV_ARTICULOS SET PRECIO_MEDIO = :medio, ACUM_COMPRAS = COALESCE(ACUM_COMPRAS, 0) + "
                             ":articulos, FECHA_ULT_COMPRA = :fecha, PRECIO_ULT_COMPRA = :precio WHERE ID_ARTICULO = "
                             ":articulo"),
              P({{"medio", medio},
                 {"articulos", compras},
                 {"fecha", lineas.back().fecha},
                 {"precio", lineas.back().precio},
                 {"articulo", articulo}}));
    // A row made by this transfer already holds its amount; every other receiving row is
    // increased.
    for (const auto& [almacen, articulos] : recibe) {
        if (filas[almacen]) continue;  // made with what it receives
        c.execute(QStringLiteral("UPDATE PV_STOCK") + c.throughIndex(QStringLiteral("PRIMARY")) +
                      QStringLiteral(" SET STOCK = COALESCE(STOCK, 0) + :articulos WHERE ID_ALMACEN = :almacen AND "
                                     "ID_ARTICULO = :articulo"),
                  P({{"articulos", articulos}, {"almacen", almacen}, {"articulo", articulo}}));
    }
}

}  // namespace

// The highest number plus one, or 1 for an empty table (a null max reads as 0). Nothing is held,
// so two writers can get the same number; GuardarAlbaran retries on the duplicate.
int SiguienteAlbaran(Connection& c) {
    return c.scalar(QStringLiteral("Select max(IdAlbaran) as Ultimo from PV_ALBARANES")).toInt() + 1;
}

// Same for lines within one note: a note with no lines starts at 1.
int SiguienteLineaAlbaran(Connection& c, int albaran) {
    return c.scalar(QStringLiteral("Select max(linea) as Ultimo from PV_ALBARANES_LINEAS WHERE IDALBARAN = :albaran"),
                    P({{"albaran", albaran}}))
               .toInt() +
           1;
}

void TraspasarAlbaran(Connection& c, int albaran, const QDateTime& momento) {
    EnTransaccion(c, [&] {
        // Marked first, and only if nobody marked it before: a second transfer stops here.
        const long long marcadas = c.execute(
            QStringLiteral("UPDATE PV_ALBARANES SET Estado = :traspasado, Fecha_Traspaso_Stock = :momento WHERE "
                           "IdAlbaran = :albaran AND Estado = :enProceso"),
            P({{"traspasado", CodigoEstado(EstadoAlbaran::Traspasado)},
               {"momento", plataforma::texto::toOleDate(momento)},
               {"albaran", albaran},
               {"enProceso", CodigoEstado(EstadoAlbaran::EnProceso)}}));
        // Zero rows means the note is gone or no longer in process; both are reported as already
        // transferred.
        if (marcadas != 1) throw yaTraspasado();

        // The orders the lines name, held: their warehouses stay as read.
        const auto nombrados = c.select(QStringLiteral("SELECT DISTINCT IdPedido FROM PV_ALBARANES_LINEAS WHERE "
                                                       "IdAlbaran = :albaran AND IdPedido <> 0 ORDER BY IdPedido"),
                                        P({{"albaran", albaran}}));
        std::set<int> pedidos;
        for (int r = 0; r < nombrados->rowCount(); ++r) pedidos.insert(nombrados->value(r, 0).toInt());
        const std::map<int, int> almacenDePedido = bloquearPedidos(c, pedidos);

        // Inner joins: a line whose unit or article is missing is not read and is neither
        // transferred nor counted for waits.
        const auto filas = c.select(
            QStringLiteral("SELECT PV_ALBARANES_LINEAS.Linea, PV_ARTICULOS.ID_ARTICULO, PV_ALBARANES_LINEAS.IdAlmacen, "
                           "PV_ALBARANES_LINEAS.CantidadServida, PV_ALBARANES_LINEAS.PrecioArticulo, "
                           "PV_ALBARANES_LINEAS.FechaPedido, PV_UNIDADES.Num_Unidades, PV_ALBARANES_LINEAS.IdPedido, "
                           "PV_ARTICULOS.TIENE_STOCK FROM PV_ARTICULOS INNER JOIN (PV_ALBARANES_LINEAS INNER JOIN "
                           "PV_UNIDADES ON PV_ALBARANES_LINEAS.Unidades = PV_UNIDADES.Unidad) ON "
                           "PV_ARTICULOS.ID_ARTICULO = PV_ALBARANES_LINEAS.IdArticulo WHERE "
                           "PV_ALBARANES_LINEAS.IdAlbaran = :albaran ORDER BY PV_ALBARANES_LINEAS.Linea"),
            P({{"albaran", albaran}}));
        // The lines of the articles whose stock is kept, by article in ascending id,
        // each article's in line order; by article, what the stored orders the lines
        // received for await of it (whether its stock is kept or not).
        std::map<int, std::vector<LineaTraspaso>> porArticulo;
        std::map<int, pendiente::Cambios> cambios;
        for (int r = 0; r < filas->rowCount(); ++r) {
            const QVariant cantidad = filas->value(r, 3), precio = filas->value(r, 4), fecha = filas->value(r, 5);
            const int articulo = filas->value(r, 1).toInt();
            const int pedido = filas->value(r, 7).toInt();
            const auto a = almacenDePedido.find(pedido);
            // Every line with a positive quantity for a stored order changes that order's waits,
            // including lines of articles without stock.
            if (a != almacenDePedido.end() && cantidad.toDouble() > 0) cambios[articulo].Pedido(pedido, articulo, a->second);
            // TIENE_STOCK 0: the article's waits still change, but no stock or price is written
            // for it.
            if (filas->value(r, 8).toInt() == 0) continue;
            // A line with no quantity or price refuses the whole transfer, naming the line, before
            // any stock is written.
            if (cantidad.isNull() || !cantidad.isValid() || precio.isNull() || !precio.isValid())
                throw DatabaseError(ErrorKind::Refused,
                                    QStringLiteral("La línea %1 del albarán no tiene cantidad recibida o precio. "
                                                   "Complétela antes de traspasar el albarán a stock.")
                                        .arg(filas->value(r, 0).toInt()));
            porArticulo[articulo].push_back(
                {filas->value(r, 2).toInt(), cantidad.toDouble(), filas->value(r, 6).toDouble(), precio.toDouble(),
                 fecha.isValid() && !fecha.isNull() ? fecha.toDouble() : plataforma::texto::toOleDate(momento)});
        }
        // The union, in ascending id, of articles with stock lines and articles with changed
        // waits, so articles are held in id order.
        std::set<int> articulos;
        for (const auto& a : porArticulo) articulos.insert(a.first);
        for (const auto& a : cambios) articulos.insert(a.first);
        for (int articulo : articulos) {
            const auto lineas = porArticulo.find(articulo);
            if (lineas != porArticulo.end())
                traspasarArticulo(c, articulo, lineas->second, cambios[articulo]);
            else
                pendiente::Recalcular(c, cambios[articulo]);  // an article whose stock is not kept: its waits
        }
    });
}

int CopiarPedidoEnAlbaran(Connection& c, int albaran, int pedido, bool copiarCantidades) {
    int copiadas = 0;
    EnTransaccion(c, [&] {
        // Reset at the start of the body so that a repeated run of it does not count the lines
        // twice.
        copiadas = 0;
        // The note must be stored and still in process, and it stays held while lines are added to
        // it.
        albaranEnProceso(c, albaran);
        const auto cab = c.select(QStringLiteral("SELECT Fecha, IdProveedor, IdAlmacen FROM PV_PEDIDOS WHERE IdPedido = "
                                                 ":pedido"),
                                  P({{"pedido", pedido}}));
        if (cab->rowCount() == 0) throw DatabaseError::changedByOther();
        const auto lineas = c.select(QStringLiteral("SELECT IdArticulo, Unidades, CantidadPedida, CantidadServida, "
                                                    "RefProveedor, PrecioArticulo FROM PV_PEDIDOS_LINEAS WHERE IdPedido "
                                                    "= :pedido ORDER BY Linea"),
                                     P({{"pedido", pedido}}));
        // Copied lines are numbered after the note's existing lines.
        int n = SiguienteLineaAlbaran(c, albaran);
        for (int r = 0; r < lineas->rowCount(); ++r, ++n, ++copiadas) {
            // What is still to serve; a line served whole, or beyond (an order line
            // lowered after a pick), is copied with nothing.
            const int pendiente = std::max(0, lineas->value(r, 2).toInt() - lineas->value(r, 3).toInt());
            // Ordered 10 with 4 served copies 6 as ordered; with copiarCantidades those 6 are also
            // entered as received, otherwise 0.
            c.execute(QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, IdPedido, Linea, IdArticulo, Unidades, "
                                     "CantidadPedida, CantidadServida, RefProveedor, PrecioArticulo, FechaPedido, "
                                     "IdProveedor, IdAlmacen) VALUES (:albaran, :pedido, :linea, :articulo, :unidad, "
                                     ":pedida, :servida, :referencia, :precio, :fecha, :proveedor, :almacen)"),
                      P({{"albaran", albaran},
                         {"pedido", pedido},
                         {"linea", n},
                         {"articulo", lineas->value(r, 0)},
                         {"unidad", lineas->value(r, 1)},
                         {"pedida", pendiente},
                         {"servida", copiarCantidades ? pendiente : 0},
                         {"referencia", lineas->value(r, 4)},
                         {"precio", lineas->value(r, 5)},
                         {"fecha", cab->value(0, 0)},
                         {"proveedor", cab->value(0, 1)},
                         {"almacen", cab->value(0, 2)}}));
        }
        // The units, articles, warehouse and supplier just copied are checked inside the same
        // transaction, so a record deleted meanwhile refuses the copy.
        referencias::ExigirReferencias(c, ReferenciasDeCopia(*cab, *lineas));
    });
    return copiadas;
}

// For a new note, a number the user left as proposed is replaced by the next free one if it is
// already stored (say 41 taken → 42), and a duplicate on the write is retried once. An edited note
// must still be in process.
void GuardarAlbaran(Connection& c, Dataset& cabecera, std::optional<int> numeroPropuesto,
                    const std::function<void(Connection&)>& escribirLinea, const std::function<void()>& tomarLinea) {
    const bool nuevo = cabecera.state() == DatasetState::Insert;
    plataforma::bd::Field* numero = cabecera.fieldByName(QStringLiteral("IdAlbaran"));
    std::optional<int> elegido = nuevo ? numeroPropuesto : std::nullopt;
    for (int intento = 1;; ++intento) {
        try {
            EnTransaccion(c, [&] {
                if (nuevo) {
                    const int id = numero->asInteger();
                    // Only a number still equal to the proposed one is moved; one the user typed
                    // is kept and its duplicate fails.
                    if (elegido && id == *elegido && existeAlbaran(c, id)) {
                        numero->setAsInteger(SiguienteAlbaran(c));
                        // The new number becomes the chosen one, so the retry checks it again.
                        elegido = numero->asInteger();
                    }
                } else {
                    albaranEnProceso(c, numero->asInteger());
                }
                cabecera.writePost();
                if (escribirLinea) escribirLinea(c);
                referencias::ExigirReferencias(c, ReferenciasDeAlbaran(cabecera));
            });
            // The line first: the record's taking moves its lines with it.
            if (tomarLinea) tomarLinea();
            cabecera.takePost();
            return;
        } catch (const DatabaseError& e) {
            // Another note took the number between the look and the write: once more.
            if (!elegido || e.kind() != ErrorKind::Duplicate || intento == 2) throw;
        }
    }
}

// Holds the note, then its orders in ascending id, undoes every full link, and for a transferred
// note recalculates the waits of the orders its received lines count for.
void BorrarAlbaran(Connection& c, Dataset& cabecera) {
    const int id = entero(cabecera, "IdAlbaran");
    EnTransaccion(c, [&] {
        const std::optional<QString> estado = bloquearAlbaran(c, id);
        if (!estado) throw DatabaseError::changedByOther();
        const bool traspasado = *estado == CodigoEstado(EstadoAlbaran::Traspasado);
        const auto lineas = c.select(QStringLiteral("SELECT IdPedido, LineaPedido, IdArticulo, CantidadServida FROM "
                                                    "PV_ALBARANES_LINEAS WHERE IdAlbaran = :albaran"),
                                     P({{"albaran", id}}));
        Vinculos vinculos;
        std::set<int> pedidos;
        for (int r = 0; r < lineas->rowCount(); ++r) {
            const std::pair<int, int> v{lineas->value(r, 0).toInt(), lineas->value(r, 1).toInt()};
            if (completo(v)) vinculos[v] = Vinculo::Deshecho;
            if (v.first != 0) pedidos.insert(v.first);
        }
        const std::map<int, int> almacenDePedido = bloquearPedidos(c, pedidos);
        // What a transferred note received no longer counts for its orders.
        pendiente::Cambios cambios;
        if (traspasado)
            for (int r = 0; r < lineas->rowCount(); ++r) {
                const int pedido = lineas->value(r, 0).toInt();
                const auto a = almacenDePedido.find(pedido);
                if (a != almacenDePedido.end() && lineas->value(r, 3).toDouble() > 0)
                    cambios.Pedido(pedido, lineas->value(r, 2).toInt(), a->second);
            }
        // The lines go before the recount so that the served sums no longer include them; the
        // header row is deleted last through its dataset.
        c.execute(QStringLiteral("DELETE FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = :albaran"), P({{"albaran", id}}));
        ActualizarServidos(c, vinculos);
        pendiente::Recalcular(c, cambios);
        cabecera.deleteRecord();
    });
}

// A new line whose number is already stored is renumbered. An edited line must still be stored,
// and its stored link is undone. The current link is then Nuevo, or Mantenido when it is the same
// as before: moving from (7,2) to (9,1) gives (7,2) Deshecho and (9,1) Nuevo, with orders 7 and 9
// held in that order.
Vinculos AntesDeGuardarLineaAlbaran(Connection& c, Dataset& linea) {
    const bool nueva = linea.state() == DatasetState::Insert;
    const int albaran = entero(linea, "IdAlbaran");
    plataforma::bd::Field* numero = linea.fieldByName(QStringLiteral("Linea"));
    albaranEnProceso(c, albaran);
    const std::optional<std::pair<int, int>> guardado = vinculoGuardado(c, albaran, numero->asInteger());
    Vinculos vinculos;
    if (nueva) {
        if (guardado) numero->setAsInteger(SiguienteLineaAlbaran(c, albaran));
    } else {
        if (!guardado) throw DatabaseError::changedByOther();
        if (completo(*guardado)) vinculos[*guardado] = Vinculo::Deshecho;
    }
    const std::pair<int, int> ahora{entero(linea, "IdPedido"), entero(linea, "LineaPedido")};
    if (completo(ahora)) {
        vinculos[ahora] = vinculos.count(ahora) ? Vinculo::Mantenido : Vinculo::Nuevo;
        std::set<int> pedidos;
        for (const auto& v : vinculos) pedidos.insert(v.first.first);
        bloquearPedidos(c, pedidos);
        exigirArticuloDelPedido(c, ahora, entero(linea, "IdArticulo"));
    }
    // The line's own references are checked after the orders are held, inside the caller's
    // transaction.
    referencias::ExigirReferencias(c, ReferenciasDeLineaAlbaran(linea));
    return vinculos;
}

void GuardarLineaAlbaran(Connection& c, Dataset& linea) {
    EnTransaccion(c, [&] {
        const Vinculos vinculos = AntesDeGuardarLineaAlbaran(c, linea);
        // Written before the recount so that the served sum includes the new quantity.
        linea.writePost();
        ActualizarServidos(c, vinculos);
    });
    linea.takePost();
}

Vinculos AntesDeBorrarLineaAlbaran(Connection& c, const Dataset& linea) {
    const int albaran = entero(linea, "IdAlbaran");
    albaranEnProceso(c, albaran);
    const std::optional<std::pair<int, int>> guardado = vinculoGuardado(c, albaran, entero(linea, "Linea"));
    // A line that is not stored, or has no full link, leaves nothing to recount.
    if (!guardado || !completo(*guardado)) return {};
    return {{*guardado, Vinculo::Deshecho}};
}

void BorrarLineaAlbaran(Connection& c, Dataset& linea) {
    EnTransaccion(c, [&] {
        const Vinculos vinculos = AntesDeBorrarLineaAlbaran(c, linea);
        // Deleted before the recount so that the served sum no longer counts it.
        linea.writeDelete();
        ActualizarServidos(c, vinculos);
    });
    linea.takeDelete();
}
