/*
 * Writes and deletes stock rows so that a row's key change and the pending-receipt figures it
 * touches are stored together. parActual reads the article and warehouse pair as edited, and
 * parLeido reads it as first read; CambiaDeFila compares them to spot a new or moved row.
 * GuardarFilaStock and BorrarFilaStock each work inside one transaction retried on deadlock, write
 * through the dataset there, and let the dataset take the write only after the transaction
 * returns.
 */
#include "admin/stocks/Existencias.h"

#include "admin/principal/RegistrosEnUso.h"
#include "admin/stocks/Escritura.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/RecordStore.h"
#include "shared/datos/Pendiente.h"

#include <QStringList>
#include <set>

using plataforma::bd::Connection;
using plataforma::bd::Dataset;
using plataforma::bd::DatasetState;
using escritura::P;

namespace {

// The pair as currently edited in the dataset's fields.
pendiente::Par parActual(const Dataset& fila) {
    return {fila.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger(),
            fila.fieldByName(QStringLiteral("ID_ALMACEN"))->asInteger()};
}

// The pair as read from the store, before any pending change.
pendiente::Par parLeido(const Dataset& fila) {
    return {fila.valueAsRead(QStringLiteral("ID_ARTICULO")).toInt(), fila.valueAsRead(QStringLiteral("ID_ALMACEN")).toInt()};
}

}  // namespace

bool CambiaDeFila(const Dataset& fila) {
    if (fila.state() == DatasetState::Insert) return true;
    // An edit that keeps both ids is not a move, even if other columns change.
    return fila.state() == DatasetState::Edit && parActual(fila) != parLeido(fila);
}

void GuardarFilaStock(Connection& c, Dataset& fila) {
    escritura::EnTransaccion(c, [&] {
        const pendiente::Par nuevo = parActual(fila);
        // Holds the new pair, plus the old pair for an edit. When they are equal the set has one
        // element.
        pendiente::Pares pares{nuevo};
        if (fila.state() == DatasetState::Edit) pares.insert(parLeido(fila));
        const std::vector<referencias::Referencia> nombrados = referencias::ReferenciasNuevas(
            fila, {{"ID_ALMACEN", "PV_ALMACEN"}, {"ID_ARTICULO", "PV_ARTICULOS"}, {"UNIDADES_A_PEDIR", "Unidades"}});
        // Named warehouses and units are checked now. Named articles are checked at the end, once
        // every article pass holds its rows.
        referencias::ExigirReferencias(c, referencias::SinTabla(nombrados, "PV_ARTICULOS"));

        const auto delArticulo = [&pares](int articulo) {
            pendiente::Pares suyos;
            for (const pendiente::Par& p : pares)
                if (p.articulo == articulo) suyos.insert(p);
            return suyos;
        };
        // std::set visits each article id once and in ascending order.
        std::set<int> articulos;
        for (const pendiente::Par& p : pares) articulos.insert(p.articulo);
        const pendiente::Par viejo = parLeido(fila);
        // A row moved to a lower-numbered article is written in its old article's pass,
        // the new key made and held in the new article's, before.
        const bool aMenor = fila.state() == DatasetState::Edit && nuevo.articulo < viejo.articulo;
        // Example: a row moved from article 9 to article 4 is written in the pass of 9. The pass
        // of 4 comes first and inserts the bare key (4, warehouse) so it is held ahead of time.
        const int pasoDelRegistro = aMenor ? viejo.articulo : nuevo.articulo;
        pendiente::Filas filas;
        for (int a : articulos) {
            // The record's pass: its article's rows, the record written, then the article's row.
            filas.BloquearFilas(c, a);
            if (aMenor && a == nuevo.articulo) {
                c.execute(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO) VALUES (:almacen, :articulo)"),
                          P({{"almacen", nuevo.almacen}, {"articulo", nuevo.articulo}}));
                filas.Tomadas(a, {nuevo.almacen});
            }
            if (a == pasoDelRegistro) {
                // The old row, held, takes the new key with the user's changes over what it
                // stores; the key made for it gives way to it. Gone by now: refused.
                if (aMenor)
                    c.execute(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ALMACEN = :almacen AND ID_ARTICULO = :articulo"),
                              P({{"almacen", nuevo.almacen}, {"articulo", nuevo.articulo}}));
                fila.writePost();
                filas.Tomadas(nuevo.articulo, {nuevo.almacen});
            }
            // Holds this article's pairs from the set after its rows and, where due, the record
            // are written.
            filas.Bloquear(c, delArticulo(a));
        }
        // Checks every named reference, articles included, once all passes are done.
        referencias::ExigirReferencias(c, nombrados);
        filas.Recalcular(c);
    });
    // Reached only when the transaction returned without throwing. On failure the dataset keeps
    // its pending record.
    fila.takePost();
}

void BorrarFilaStock(Connection& c, Dataset& fila) {
    // The pair is read once, before the transaction, so every retry works on the same pair.
    const pendiente::Par par = parActual(fila);
    escritura::EnTransaccion(c, [&] {
        pendiente::Filas filas;
        // The article is held before the orders awaiting the pair are read.
        filas.BloquearArticulo(c, par.articulo);
        const std::vector<int> pedidos = pendiente::PedidosQueEsperan(c, par);
        if (!pedidos.empty()) {
            QStringList numeros;
            for (int p : pedidos) numeros << QString::number(p);
            const auto nombre = [&c](const QString& sql, int id) {
                const QString n = c.scalar(sql, P({{"id", id}})).toString();
                // Falls back to the id when the name is empty.
                return n.isEmpty() ? QString::number(id) : n;
            };
            const QString articulo =
                nombre(QStringLiteral("SELECT NOMBRE FROM PV_ARTICULOS WHERE ID_ARTICULO = :id"), par.articulo);
            const QString almacen = nombre(QStringLiteral("SELECT NOMBRE FROM PV_ALMACEN WHERE ID_ALMACEN = :id"), par.almacen);
            // Throwing inside the transaction leaves nothing deleted. One order reads "la espera
            // el pedido 12"; several are joined by Enumerar.
            throw referencias::EnUso(
                QStringLiteral("No se puede borrar la fila de «%1» en el almacén «%2»: %3.")
                    .arg(articulo, almacen,
                         numeros.size() == 1 ? QStringLiteral("la espera el pedido ") + numeros.first()
                                             : QStringLiteral("la esperan los pedidos ") + referencias::Enumerar(numeros))
                    .toStdString());
        }
        fila.writeDelete();
    });
    // The dataset drops the row only after the delete is committed.
    fila.takeDelete();
}
