/*
 * Runs random writes on delivery notes for as long as asked. TrabajarAlbaranes builds one
 * Albaranes from the seed and calls paso in a loop, and each step draws one write. Every write
 * targets a note whose Estado is '0'; lines are reached through a join on that state. Each write
 * opens a Table on the row and hands it to the stocks module's save, delete, copy or transfer
 * functions, then prints one line through decir_. A DatabaseError ends only that step, so the loop
 * goes on after a refused write.
 */
#include "TareaAlbaranes.h"

#include "TareaAlAzar.h"

#include "admin/stocks/Albaranes.h"
#include "admin/stocks/Escritura.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"

#include <QDateTime>
#include <optional>

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::bd::Table;

namespace {

class Albaranes : public TareaAlAzar {
public:
    using TareaAlAzar::TareaAlAzar;

    void paso() {
        // A draw of 0 to 99 makes each threshold a percentage: 12 new notes, 38 new lines, 13
        // changed lines, 10 deleted lines, 8 copies, 5 deletions and 14 transfers.
        const int r = aleatorio(0, 99);
        try {
            if (r < 12) return nuevo();
            if (r < 50) return nuevaLinea();
            if (r < 63) return cambiarLinea();
            if (r < 73) return borrarLinea();
            if (r < 81) return copiar();
            if (r < 86) return borrar();
            return traspasar();
        } catch (const DatabaseError& e) {
            // Another driver changed the record, or took the number again after its one retry.
            const bool otro =
                e.kind() == plataforma::bd::ErrorKind::Changed || e.kind() == plataforma::bd::ErrorKind::Duplicate;
            // Only DatabaseError is caught; any other exception leaves paso and ends
            // TrabajarAlbaranes' loop.
            decirError(otro ? QStringLiteral("cambiado ") : QStringLiteral("error "), e);
        }
    }

private:
    std::optional<int> unAlbaran() {
        // The ORDER BY fixes the row order, so the index that alguno draws means the same note
        // whenever the rows are the same.
        const auto a = alguno(QStringLiteral("SELECT IdAlbaran FROM PV_ALBARANES WHERE Estado = '0' ORDER BY IdAlbaran"));
        return a ? std::optional<int>(a->first) : std::nullopt;
    }
    std::optional<std::pair<int, int>> unaLinea() {
        // Gives (IdAlbaran, Linea) of a line whose note is still in process.
        return alguno(QStringLiteral("SELECT L.IdAlbaran, L.Linea FROM PV_ALBARANES_LINEAS L INNER JOIN PV_ALBARANES A "
                                     "ON L.IdAlbaran = A.IdAlbaran WHERE A.Estado = '0' ORDER BY L.IdAlbaran, L.Linea"));
    }
    // The lines' table on that line (line 0: none); nothing when it is gone.
    void conLinea(int albaran, int linea, const std::function<void(Table&)>& f) {
        Table l(&c_);
        l.setTableName(QStringLiteral("PV_ALBARANES_LINEAS"));
        l.open();
        if (linea && !l.locate(QStringLiteral("IdAlbaran;Linea"), {albaran, linea})) return;
        f(l);
    }

    void nuevo() {
        Table t(&c_);
        t.setTableName(QStringLiteral("PV_ALBARANES"));
        t.open();
        t.append();
        // The number goes into the field and into GuardarAlbaran. The printed id is read back from
        // the field after the save, not taken from numero.
        const int numero = SiguienteAlbaran(c_);
        t.fieldByName(QStringLiteral("IdAlbaran"))->setAsInteger(numero);
        t.fieldByName(QStringLiteral("IdProveedor"))->setAsInteger(1);
        t.fieldByName(QStringLiteral("IdAlmacen"))->setAsInteger(aleatorio(1, 2));
        t.fieldByName(QStringLiteral("Estado"))->setAsString(CodigoEstado(EstadoAlbaran::EnProceso));
        GuardarAlbaran(c_, t, numero);
        decir_(QStringLiteral("albaran id=%1").arg(t.fieldByName(QStringLiteral("IdAlbaran"))->asInteger()));
    }

    void nuevaLinea() {
        const auto a = unAlbaran();
        if (!a) return;
        conLinea(*a, 0, [&](Table& l) {
            static const char* const unidades[] = {"CAJ", "UD", "XX"};
            l.append();
            l.fieldByName(QStringLiteral("IdAlbaran"))->setAsInteger(*a);
            l.fieldByName(QStringLiteral("Linea"))->setAsInteger(SiguienteLineaAlbaran(c_, *a));
            l.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(aleatorio(1, 6));
            l.fieldByName(QStringLiteral("Unidades"))->setAsString(QLatin1String(unidades[aleatorio(0, 2)]));
            l.fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(aleatorio(1, 4));
            // The price is in quarters: a draw of 7 gives 1.75, and the range runs from 0.25 to
            // 5.00.
            l.fieldByName(QStringLiteral("PrecioArticulo"))->setAsFloat(aleatorio(1, 20) / 4.0);
            l.fieldByName(QStringLiteral("IdAlmacen"))->setAsInteger(aleatorio(1, 2));
            l.fieldByName(QStringLiteral("FechaPedido"))->setAsDateTime(QDateTime::currentDateTime());
            if (aleatorio(0, 1)) {
                // Picked from an order line: of its article.
                const int pedido = aleatorio(1, 2), lineaPedido = aleatorio(1, 3);
                l.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(pedido);
                l.fieldByName(QStringLiteral("LineaPedido"))->setAsInteger(lineaPedido);
                const QVariant articulo = c_.scalar(QStringLiteral("SELECT IdArticulo FROM PV_PEDIDOS_LINEAS WHERE "
                                                                   "IdPedido = :p AND Linea = :l"),
                                                    {{QStringLiteral("p"), pedido}, {QStringLiteral("l"), lineaPedido}});
                if (articulo.isValid()) l.fieldByName(QStringLiteral("IdArticulo"))->setValue(articulo);
            }
            GuardarLineaAlbaran(c_, l);
            // Linea is read back after GuardarLineaAlbaran.
            decir_(QStringLiteral("linea id=%1 linea=%2").arg(*a).arg(l.fieldByName(QStringLiteral("Linea"))->asInteger()));
        });
    }

    void cambiarLinea() {
        const auto l = unaLinea();
        if (!l) return;
        conLinea(l->first, l->second, [&](Table& t) {
            // Only the quantity served changes; the line is saved through the same function as a
            // new one.
            t.edit();
            t.fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(aleatorio(1, 4));
            GuardarLineaAlbaran(c_, t);
            decir_(QStringLiteral("cambio id=%1 linea=%2").arg(l->first).arg(l->second));
        });
    }

    void borrarLinea() {
        const auto l = unaLinea();
        if (!l) return;
        conLinea(l->first, l->second, [&](Table& t) {
            BorrarLineaAlbaran(c_, t);
            decir_(QStringLiteral("borrada id=%1 linea=%2").arg(l->first).arg(l->second));
        });
    }

    void copiar() {
        const auto a = unAlbaran();
        if (!a) return;
        // Copies order 1 or 2 into the note; n is the count the copy returns, printed as its
        // lines.
        const int n = CopiarPedidoEnAlbaran(c_, *a, aleatorio(1, 2), aleatorio(0, 1));
        decir_(QStringLiteral("copia id=%1 lineas=%2").arg(*a).arg(n));
    }

    // A note in process, deleted with its lines. Whether it is still in process is
    // seen under the deletion's own lock: a note the other driver has transferred
    // meanwhile is left (deleting it would keep the stock it brought).
    void borrar() {
        const auto a = unAlbaran();
        if (!a) return;
        Table t(&c_);
        t.setTableName(QStringLiteral("PV_ALBARANES"));
        t.open();
        // The header may be gone since it was drawn; then nothing is written or printed.
        if (!t.locate(QStringLiteral("IdAlbaran"), {*a})) return;
        bool borrado = false;
        escritura::EnTransaccion(c_, [&] {
            const auto estado = c_.select(QStringLiteral("SELECT Estado FROM PV_ALBARANES WHERE IdAlbaran = :a") +
                                              c_.rowLock(),
                                          {{QStringLiteral("a"), *a}});
            // borrado is set inside the transaction and read after it. If the transaction throws,
            // paso's catch reports instead and this line's message never prints.
            borrado = estado->rowCount() == 1 && estado->value(0, 0).toString() == CodigoEstado(EstadoAlbaran::EnProceso);
            if (borrado) BorrarAlbaran(c_, t);
        });
        decir_(borrado ? QStringLiteral("borrado id=%1").arg(*a) : QStringLiteral("cambiado traspasado id=%1").arg(*a));
    }

    void traspasar() {
        const auto a = unAlbaran();
        if (!a) return;
        // Transfers the note with the current time as its moment.
        TraspasarAlbaran(c_, *a, QDateTime::currentDateTime());
        decir_(QStringLiteral("traspaso id=%1").arg(*a));
    }
};

}  // namespace

void TrabajarAlbaranes(Connection& c, quint64 semilla, int pasos, const std::function<void(const QString&)>& decir) {
    Albaranes a(c, semilla, decir);
    decir(QStringLiteral("inicio albaranes"));
    // pasos 0 loops without end, so "fin" prints only after a finite count. decir is held by
    // reference in the driver, and it stays alive here because it is this function's parameter.
    for (int i = 0; pasos == 0 || i < pasos; ++i) a.paso();
    decir(QStringLiteral("fin"));
}
