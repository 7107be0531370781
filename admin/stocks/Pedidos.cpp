/*
 * Supplier-order writes: each one runs its body in escritura::EnTransaccion and first holds the
 * order's row through BloquearPedido, directly or through pedidoComoSeVio. Before writing, it
 * compares the stored state and rows with what the window's dataset read, and throws
 * DatabaseError::changedByOther when they differ. It records in a pendiente::Cambios each (order,
 * article, warehouse) whose figures follow from the write. Within the transaction the order is
 * fixed: the dataset's writePost, writeDelete or deleteRecord, then pendiente::Recalcular, then
 * the held references. takePost or takeDelete runs only after EnTransaccion returns, so a failed
 * write leaves the dataset's pending row untouched.
 */
#include "admin/stocks/Pedidos.h"

#include "admin/stocks/Escritura.h"
#include "admin/stocks/ReferenciasCompras.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Pendiente.h"

#include <algorithm>
#include <map>

using plataforma::bd::Connection;
using plataforma::bd::Dataset;
using plataforma::bd::DatabaseError;
using plataforma::bd::DatasetState;
using plataforma::bd::ErrorKind;
using escritura::P;

QString CodigoEstado(EstadoPedido estado) { return QString::number(static_cast<int>(estado)); }

// Built once, on the first call; its index is the state code, so
// TextosEstadoPedido()[EstadoComoNumero("2")] is " Semi - servido".
const QStringList& TextosEstadoPedido() {
    static const QStringList t{QStringLiteral(" En Proceso"), QStringLiteral(" Completado"),
                               QStringLiteral(" Semi - servido"), QStringLiteral(" Servido")};
    return t;
}

// Because this goes through IdDeTexto, an empty or unreadable state reads 0, the same as
// EnProceso.
int EstadoComoNumero(const QString& estado) { return IdDeTexto(estado); }

// parseInteger gives no value when the text is not a number, and value_or turns that into 0: "12"
// gives 12 and "abc" gives 0.
int IdDeTexto(const QString& texto) { return plataforma::texto::parseInteger(texto).value_or(0); }

std::optional<int> BloquearPedido(Connection& c, int pedido, QString* estado) {
    // The row lock is part of the SELECT's text, so the read itself takes the hold; column 0 is
    // IdAlmacen and column 1 is Estado.
    const auto fila = c.select(QStringLiteral("SELECT IdAlmacen, Estado FROM PV_PEDIDOS WHERE IdPedido = :pedido") +
                                   c.rowLock(),
                               P({{"pedido", pedido}}));
    // When there is no row, *estado is left as the caller set it.
    if (fila->rowCount() == 0) return std::nullopt;
    if (estado) *estado = fila->value(0, 1).toString();
    return fila->value(0, 0).toInt();
}

namespace {

// A line as stored: its article, quantity and unit (and, when read whole, its
// number and served quantity).
struct FilaLinea {
    int articulo = 0;
    int cantidad = 0;
    QString unidad;
    // lineaGuardada reads only the first three columns, so these two stay 0 in its result.
    int linea = 0;
    double servido = 0;
};

std::optional<FilaLinea> lineaGuardada(Connection& c, int pedido, int linea) {
    const auto fila = c.select(QStringLiteral("SELECT IdArticulo, CantidadPedida, Unidades FROM PV_PEDIDOS_LINEAS "
                                              "WHERE IdPedido = :pedido AND Linea = :linea"),
                               P({{"pedido", pedido}, {"linea", linea}}));
    if (fila->rowCount() == 0) return std::nullopt;
    return FilaLinea{fila->value(0, 0).toInt(), fila->value(0, 1).toInt(), fila->value(0, 2).toString()};
}

// The order's lines; held until the transaction ends when `bloquear`.
std::vector<FilaLinea> lineasGuardadas(Connection& c, int pedido, bool bloquear = false) {
    // Ordered by Linea, so the vector follows line numbers; the lock clause is added only when
    // bloquear.
    const auto filas = c.select(QStringLiteral("SELECT IdArticulo, CantidadPedida, Unidades, Linea, CantidadServida FROM "
                                               "PV_PEDIDOS_LINEAS WHERE IdPedido = :pedido ORDER BY Linea") +
                                    (bloquear ? c.rowLock() : QString()),
                                P({{"pedido", pedido}}));
    std::vector<FilaLinea> l;
    for (int r = 0; r < filas->rowCount(); ++r)
        l.push_back({filas->value(r, 0).toInt(), filas->value(r, 1).toInt(), filas->value(r, 2).toString(),
                     filas->value(r, 3).toInt(), filas->value(r, 4).toDouble()});
    return l;
}

// True while the dataset still holds an insert or edit; after a failed save this decides whether
// the state field can be restored.
bool enEdicion(const Dataset& ds) { return ds.state() == DatasetState::Edit || ds.state() == DatasetState::Insert; }

bool existePedido(Connection& c, int pedido) {
    // Used only to choose which refusal message a typed number gets.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido = :pedido"), P({{"pedido", pedido}}))
               .toInt() > 0;
}

// The order's waits for the lines' articles, and their stock rows in the warehouse.
void cambiosDe(const std::vector<FilaLinea>& lineas, int pedido, int almacen, pendiente::Cambios& cambios) {
    // Called once per line, so an article on two lines is passed twice.
    for (const FilaLinea& l : lineas) cambios.Pedido(pedido, l.articulo, almacen);
}

// The order's row held, and the state it is stored in must be the one the window
// read (`estadoVisto`, when given): a window left open on an order that a delivery
// note served meanwhile writes nothing. Its warehouse.
int pedidoComoSeVio(Connection& c, int pedido, const std::optional<QString>& estadoVisto) {
    QString estado;
    const std::optional<int> almacen = BloquearPedido(c, pedido, &estado);
    // A missing order and a different state raise the same error; with no estadoVisto only the
    // existence check applies.
    if (!almacen || (estadoVisto && estado != *estadoVisto)) throw DatabaseError::changedByOther();
    return *almacen;
}

void anadirLineas(Connection& c, int pedido, int almacen, const std::vector<LineaAutomatica>& lineas,
                  pendiente::Cambios& cambios) {
    int n = SiguienteLinea(c, pedido);
    for (const LineaAutomatica& l : lineas) {
        c.execute(QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido,Linea,IdArticulo,RefProveedor,CantidadPedida,"
                                 "Unidades,PrecioArticulo)  VALUES ( :pedido, :linea, :articulo, :referencia, "
                                 ":cantidad, :unidad, :precio )"),
                  P({{"pedido", pedido},
                     {"linea", n},
                     {"articulo", l.articulo},
                     {"referencia", l.referencia},
                     {"cantidad", l.cantidad},
                     {"unidad", l.unidad},
                     {"precio", l.precio}}));
        // Recorded under the warehouse passed in, which is the one the order is written with.
        cambios.Pedido(pedido, l.articulo, almacen);
        ++n;
    }
}

}  // namespace

bool NombradoPorAlbaranes(Connection& c, int pedido) {
    // Counts note lines naming the number whether or not that order still exists.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ALBARANES_LINEAS WHERE IdPedido = :pedido"),
                    P({{"pedido", pedido}}))
               .toInt() > 0;
}

int SiguientePedido(Connection& c) {
    // MAX over no rows is null, which reads 0, so with both tables empty the result is 1. If
    // orders reach 40 and notes name 45 (an order since deleted), the result is 46.
    const int pedidos = c.scalar(QStringLiteral("Select max(IdPedido) as Ultimo from PV_PEDIDOS")).toInt();
    const int nombrados = c.scalar(QStringLiteral("SELECT MAX(IdPedido) FROM PV_ALBARANES_LINEAS")).toInt();
    return std::max(pedidos, nombrados) + 1;
}

int SiguienteLinea(Connection& c, int pedido) {
    // The order's number goes into the query text; a null maximum reads 0, so the first line is 1.
    return c.scalar(QStringLiteral("Select max(linea) as Ultimo from PV_PEDIDOS_LINEAS where idPedido = ") +
                    QString::number(pedido))
               .toInt() +
           1;
}

std::vector<LineaAutomatica> ArticulosBajoMinimo(Connection& c, int proveedor, int almacen) {
    const auto filas = c.select(
        QStringLiteral(
            " SELECT PV_ARTICULOS_PROVEEDOR.id_articulo, PV_ARTICULOS_PROVEEDOR.id_proveedor, "
            "PV_ARTICULOS_PROVEEDOR.ref_proveedor, PV_ARTICULOS_PROVEEDOR.precio, PV_STOCK.ID_ALMACEN, "
            "PV_STOCK.ID_ARTICULO, PV_STOCK.STOCK, PV_STOCK.STOCK_MIN ,PV_STOCK.CANTIDAD_A_PEDIR, "
            "PV_STOCK.UNIDADES_A_PEDIR  FROM PV_ARTICULOS_PROVEEDOR INNER JOIN PV_STOCK ON "
            "PV_ARTICULOS_PROVEEDOR.id_articulo = PV_STOCK.ID_ARTICULO   WHERE ID_ALMACEN = :almacen and   STOCK_MIN  > "
            "(STOCK + PENDIENTE_RECIBIR)   AND PV_ARTICULOS_PROVEEDOR.id_proveedor = :proveedor "
            "ORDER BY PV_STOCK.ID_ARTICULO"),
        P({{"almacen", almacen}, {"proveedor", proveedor}}));
    std::vector<LineaAutomatica> l;
    for (int r = 0; r < filas->rowCount(); ++r)
        l.push_back({filas->value(r, 5).toInt(), filas->value(r, 2).toString(), filas->value(r, 3).toDouble(),
                     filas->value(r, 8).toInt(), filas->value(r, 9).toString()});
    return l;
}

void GuardarPedido(Connection& c, Dataset& cabecera, const OpcionesPedido& o) {
    // Fixed once before the loop, so a retry still treats the row as new.
    const bool nuevo = cabecera.state() == DatasetState::Insert;
    plataforma::bd::Field* numero = cabecera.fieldByName(QStringLiteral("IdPedido"));
    plataforma::bd::Field* almacen = cabecera.fieldByName(QStringLiteral("IdAlmacen"));
    plataforma::bd::Field* estado = cabecera.fieldByName(QStringLiteral("Estado"));
    // Kept so that a failed write with completar can put the state back.
    const QString estadoAntes = estado->asString();
    // The number this write chose: the one proposed, or the one it took in its place.
    std::optional<int> elegido = nuevo ? o.numeroPropuesto : std::nullopt;
    // At most two passes: the catch allows a second one only after a Duplicate error on a write
    // that proposed its number.
    for (int intento = 1;; ++intento) {
        try {
            escritura::EnTransaccion(c, [&] {
                pendiente::Cambios cambios;
                // Read from the field on each pass. If proposed 50 was taken, siguiente 51
                // replaces it; if inserting 51 then fails as Duplicate, the retry sees 51 as
                // chosen and moves on to 52 when siguiente is 52.
                int id = numero->asInteger();
                if (nuevo) {
                    // A number another order took meanwhile, or one that delivery-note
                    // lines name (of that order, or of a deleted one: their goods would
                    // count against this one), is never written: the proposed one gives
                    // way to the next free one, a typed one is refused.
                    const int siguiente = SiguientePedido(c);
                    // Only a number still equal to the one this write last chose counts as
                    // proposed; any other number is one the user typed.
                    if (elegido && id == *elegido && id < siguiente) {
                        id = siguiente;
                        numero->setAsInteger(id);
                        elegido = id;
                    } else if (NombradoPorAlbaranes(c, id)) {
                        throw DatabaseError(
                            ErrorKind::Refused,
                            (existePedido(c, id) ? QStringLiteral("El número de pedido %1 ya es el de otro pedido: dé al "
                                                                  "pedido otro número.")
                                                 : QStringLiteral("El número de pedido %1 lo nombran líneas de albarán "
                                                                  "de un pedido borrado: dé al pedido otro número."))
                                .arg(id));
                    }
                } else {
                    // valueAsRead always gives a state here, so edits always check it.
                    const int guardado =
                        pedidoComoSeVio(c, id, cabecera.valueAsRead(QStringLiteral("Estado")).toString());
                    // The warehouse the order ends in: the one typed when this edit
                    // changed it (the post writes it), else the stored one, even when
                    // another window moved the order after this one read it.
                    const int leido = cabecera.valueAsRead(QStringLiteral("IdAlmacen")).toInt();
                    // If the read warehouse is 1 and 2 is typed, destino is 2. If the field still
                    // says 1 but another window moved the order to 3, destino is guardado, 3, and
                    // nothing moves.
                    const int destino = almacen->asInteger() != leido ? almacen->asInteger() : guardado;
                    if (guardado != destino) {
                        // Its waits stay; the figures move with it.
                        for (const FilaLinea& l : lineasGuardadas(c, id)) {
                            // Both warehouses per article go straight into pares; no order wait is
                            // added, since the waits stay.
                            cambios.pares.insert({l.articulo, guardado});
                            cambios.pares.insert({l.articulo, destino});
                        }
                    }
                    anadirLineas(c, id, destino, o.lineas, cambios);
                }
                // Set before writePost so the post carries it; the catch undoes it.
                if (o.completar) estado->setAsString(CodigoEstado(EstadoPedido::Completado));
                cabecera.writePost();
                // Runs after the header row is written; its changes are merged so that one
                // Recalcular covers all of them.
                if (o.escribirConElPedido) cambios.Unir(o.escribirConElPedido(c));
                pendiente::Recalcular(c, cambios);
                // What the order and its lines name, held (an article in its pass above).
                referencias::ExigirReferencias(c, ReferenciasDePedido(cabecera, o.lineas));
                if (o.nombradosConElPedido) referencias::ExigirReferencias(c, o.nombradosConElPedido());
            });
            // Runs after commit and before takePost, so those rows are taken before the order's
            // row.
            if (o.tomarConElPedido) o.tomarConElPedido();
            cabecera.takePost();
            return;
        } catch (const DatabaseError& e) {
            // Only while the dataset still holds its insert or edit.
            if (o.completar && enEdicion(cabecera)) estado->setAsString(estadoAntes);
            // Another order took the number between the look and the write: once more.
            if (!elegido || e.kind() != ErrorKind::Duplicate || intento == 2) throw;
        }
    }
}

void BorrarPedido(Connection& c, Dataset& cabecera, const Dataset* lineas) {
    const int id = cabecera.fieldByName(QStringLiteral("IdPedido"))->asInteger();
    // What the window shows: the state it read, and the served quantity of each line.
    const QString estadoVisto = cabecera.valueAsRead(QStringLiteral("Estado")).toString();
    std::optional<std::map<int, double>> servidoVisto;
    // With no active lines dataset, servidoVisto stays empty and served quantities are not
    // checked.
    if (lineas && lineas->active()) {
        servidoVisto.emplace();
        const int pedido = lineas->fieldByName(QStringLiteral("IdPedido"))->index();
        const int linea = lineas->fieldByName(QStringLiteral("Linea"))->index();
        const int servido = lineas->fieldByName(QStringLiteral("CantidadServida"))->index();
        for (int i = 0; i < lineas->recordCount(); ++i) {
            const int fila = lineas->rowAt(i);
            // Only the window's rows of this order count, keyed by line number.
            if (lineas->store()->value(fila, pedido).toInt() == id)
                (*servidoVisto)[lineas->store()->value(fila, linea).toInt()] = lineas->store()->value(fila, servido).toDouble();
        }
    }
    escritura::EnTransaccion(c, [&] {
        QString estado;
        const std::optional<int> almacen = BloquearPedido(c, id, &estado);
        if (!almacen || estado != estadoVisto) throw DatabaseError::changedByOther();
        // The lines are held, so none can be served between this check and their deletion.
        const std::vector<FilaLinea> guardadas = lineasGuardadas(c, id, true);
        if (servidoVisto)
            for (const FilaLinea& l : guardadas) {
                const auto visto = servidoVisto->find(l.linea);
                // A stored line the window does not show is compared with 0: one added elsewhere
                // with nothing served passes, one with 2 served refuses the delete.
                if (l.servido != (visto == servidoVisto->end() ? 0 : visto->second)) throw DatabaseError::changedByOther();
            }
        pendiente::Cambios cambios;
        cambiosDe(guardadas, id, *almacen, cambios);
        // The lines go before Recalcular so the figures no longer count them.
        c.execute(QStringLiteral("DELETE FROM PV_PEDIDOS_LINEAS WHERE IdPedido = :pedido"), P({{"pedido", id}}));
        // Without its lines the order awaits nothing: its row goes last, through the dataset.
        pendiente::Recalcular(c, cambios);
        // Inside the transaction, so the header row is removed only together with its lines.
        cabecera.deleteRecord();
    });
}

pendiente::Cambios AntesDeGuardarLinea(Connection& c, Dataset& linea, const std::optional<QString>& estadoVisto) {
    const bool nueva = linea.state() == DatasetState::Insert;
    const int pedido = linea.fieldByName(QStringLiteral("IdPedido"))->asInteger();
    plataforma::bd::Field* numero = linea.fieldByName(QStringLiteral("Linea"));
    const int almacen = pedidoComoSeVio(c, pedido, estadoVisto);
    pendiente::Cambios cambios;
    // The article now in the field; an edit also records the stored one, so changing article 10 to
    // 12 recalculates both.
    cambios.Pedido(pedido, linea.fieldByName(QStringLiteral("IdArticulo"))->asInteger(), almacen);
    if (nueva) {
        if (lineaGuardada(c, pedido, numero->asInteger())) numero->setAsInteger(SiguienteLinea(c, pedido));
    } else {
        const std::optional<FilaLinea> guardada = lineaGuardada(c, pedido, numero->asInteger());
        // Written over only as this dataset read it.
        if (!guardada || guardada->articulo != linea.valueAsRead(QStringLiteral("IdArticulo")).toInt() ||
            guardada->cantidad != linea.valueAsRead(QStringLiteral("CantidadPedida")).toInt() ||
            guardada->unidad != linea.valueAsRead(QStringLiteral("Unidades")).toString())
            throw DatabaseError::changedByOther();
        cambios.Pedido(pedido, guardada->articulo, almacen);
    }
    // The unit the line names anew, held before its size is read: a size changed
    // meanwhile is the one the figures read, and one changed after waits and sees the line.
    referencias::ExigirReferencias(c, referencias::SinTabla(ReferenciasDeLineaPedido(linea), "PV_ARTICULOS"));
    return cambios;
}

void TrasGuardarLinea(Connection& c, const Dataset& linea, const pendiente::Cambios& cambios) {
    pendiente::Recalcular(c, cambios);
    referencias::ExigirReferencias(c, ReferenciasDeLineaPedido(linea));
}

void GuardarLinea(Connection& c, Dataset& linea, const std::optional<QString>& estadoVisto) {
    // Check, post and recalculation share one transaction; if it throws, takePost is skipped and
    // the dataset keeps its pending line.
    escritura::EnTransaccion(c, [&] {
        const pendiente::Cambios cambios = AntesDeGuardarLinea(c, linea, estadoVisto);
        linea.writePost();
        TrasGuardarLinea(c, linea, cambios);
    });
    linea.takePost();
}

pendiente::Cambios AntesDeBorrarLinea(Connection& c, const Dataset& linea, const std::optional<QString>& estadoVisto) {
    const int pedido = linea.fieldByName(QStringLiteral("IdPedido"))->asInteger();
    const int numero = linea.fieldByName(QStringLiteral("Linea"))->asInteger();
    QString estado;
    // Unlike a save, a missing order refuses nothing; the state is checked only when the order is
    // stored and estadoVisto is given.
    const std::optional<int> almacen = BloquearPedido(c, pedido, &estado);
    if (almacen && estadoVisto && estado != *estadoVisto) throw DatabaseError::changedByOther();
    const std::optional<FilaLinea> l = lineaGuardada(c, pedido, numero);
    pendiente::Cambios cambios;
    // A line already gone, or an order not stored, records nothing to recalculate.
    if (l && almacen) cambios.Pedido(pedido, l->articulo, *almacen);
    return cambios;
}

void BorrarLinea(Connection& c, Dataset& linea, const std::optional<QString>& estadoVisto) {
    escritura::EnTransaccion(c, [&] {
        const pendiente::Cambios cambios = AntesDeBorrarLinea(c, linea, estadoVisto);
        // The delete is written before Recalcular, so the figures see the line gone.
        linea.writeDelete();
        pendiente::Recalcular(c, cambios);
    });
    linea.takeDelete();
}

void MarcarImpresos(Connection& c, const std::vector<int>& pedidos) {
    // Without this, an empty list would give "in ()".
    if (pedidos.empty()) return;
    QStringList lista;
    for (int p : pedidos) lista << QString::number(p);
    // For {3,7} the condition is "where idPedido in (3,7)".
    c.execute(QStringLiteral("Update PV_PEDIDOS set Impreso = ") + BD->BooleanoSQL(true) +
              QStringLiteral(" where idPedido in (") + lista.join(QLatin1Char(',')) + QLatin1Char(')'));
}
