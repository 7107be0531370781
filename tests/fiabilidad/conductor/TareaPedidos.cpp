/*
 * Runs random writes on supplier orders, their lines and stock rows. TrabajarPedidos builds one
 * Pedidos from the seed and calls paso in a loop, and each step draws one write. Targets come from
 * every order and every line, with no filter on their state. Each write locates its row in a Table
 * and saves or deletes it through the stocks module, then prints one line through decir_. A
 * DatabaseError ends only that step; paso sorts it by its kind into one of four prefixes.
 */
#include "TareaPedidos.h"

#include "TareaAlAzar.h"

#include "admin/stocks/Existencias.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"


using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::bd::Table;

namespace {

class Pedidos : public TareaAlAzar {
public:
    using TareaAlAzar::TareaAlAzar;

    void paso() {
        // Out of 100 draws: 15 new orders, 35 new lines, 15 changed lines, 10 deleted lines, 7
        // deleted orders, 6 warehouse changes, 6 stock-row moves and 6 automatic fills.
        const int r = aleatorio(0, 99);
        try {
            if (r < 15) return nuevo();
            if (r < 50) return nuevaLinea();
            if (r < 65) return cambiarLinea();
            if (r < 75) return borrarLinea();
            if (r < 82) return borrarPedido();
            if (r < 88) return otroAlmacen();
            if (r < 94) return moverFila();
            return automaticas();
        } catch (const DatabaseError& e) {
            // What a person may read and repeat: the record was changed by another
            // window, another one took the number this one took again too, or the
            // server broke a deadlock with the other driver at every try.
            const auto kind = e.kind();
            using plataforma::bd::ErrorKind;
            // Changed, Duplicate and Deadlock each have their own prefix; any other kind prints
            // "error ". Exceptions of other types are not caught and end the loop.
            const QString como = kind == ErrorKind::Changed     ? QStringLiteral("cambiado ")
                                 : kind == ErrorKind::Duplicate ? QStringLiteral("repetido ")
                                 : kind == ErrorKind::Deadlock  ? QStringLiteral("ocupado ")
                                                                : QStringLiteral("error ");
            decirError(como, e);
        }
    }

private:
    std::optional<int> unPedido() {
        const auto p = alguno(QStringLiteral("SELECT IdPedido FROM PV_PEDIDOS ORDER BY IdPedido"));
        return p ? std::optional<int>(p->first) : std::nullopt;
    }

    void nuevo() {
        Table t(&c_);
        t.setTableName(QStringLiteral("PV_PEDIDOS"));
        t.open();
        t.append();
        // The number is set in the field and proposed to GuardarPedido through numeroPropuesto.
        // The printed id is read from the field after the save.
        const int numero = SiguientePedido(c_);
        t.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(numero);
        t.fieldByName(QStringLiteral("IdProveedor"))->setAsInteger(1);
        t.fieldByName(QStringLiteral("IdAlmacen"))->setAsInteger(aleatorio(1, 2));
        t.fieldByName(QStringLiteral("Estado"))->setAsString(QStringLiteral("0"));
        OpcionesPedido o;
        o.numeroPropuesto = numero;
        GuardarPedido(c_, t, o);
        decir_(QStringLiteral("pedido id=%1").arg(t.fieldByName(QStringLiteral("IdPedido"))->asInteger()));
    }

    // New and changed lines both take an article from 1 to 6, a quantity from 1 to 5 and one of
    // three unit codes, so a change rewrites all three fields.
    void datosDeLinea(Table& l) {
        static const char* const unidades[] = {"CAJ", "UD", "XX"};
        l.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(aleatorio(1, 6));
        l.fieldByName(QStringLiteral("CantidadPedida"))->setAsInteger(aleatorio(1, 5));
        l.fieldByName(QStringLiteral("Unidades"))->setAsString(QLatin1String(unidades[aleatorio(0, 2)]));
    }

    // The line table on that line (line 0: none).
    void conLinea(int pedido, int linea, const std::function<void(Table&)>& f) {
        Table l(&c_);
        l.setTableName(QStringLiteral("PV_PEDIDOS_LINEAS"));
        l.open();
        if (linea && !l.locate(QStringLiteral("IdPedido;Linea"), {pedido, linea})) return;
        f(l);
    }

    void nuevaLinea() {
        const auto p = unPedido();
        if (!p) return;
        conLinea(*p, 0, [&](Table& l) {
            l.append();
            l.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(*p);
            l.fieldByName(QStringLiteral("Linea"))->setAsInteger(SiguienteLinea(c_, *p));
            datosDeLinea(l);
            GuardarLinea(c_, l);
            decir_(QStringLiteral("linea id=%1 linea=%2").arg(*p).arg(l.fieldByName(QStringLiteral("Linea"))->asInteger()));
        });
    }

    void cambiarLinea() {
        // Drawn from the lines of every order.
        const auto l = alguno(QStringLiteral("SELECT IdPedido, Linea FROM PV_PEDIDOS_LINEAS ORDER BY IdPedido, Linea"));
        if (!l) return;
        conLinea(l->first, l->second, [&](Table& t) {
            t.edit();
            datosDeLinea(t);
            GuardarLinea(c_, t);
            decir_(QStringLiteral("cambio id=%1 linea=%2").arg(l->first).arg(l->second));
        });
    }

    void borrarLinea() {
        const auto l = alguno(QStringLiteral("SELECT IdPedido, Linea FROM PV_PEDIDOS_LINEAS ORDER BY IdPedido, Linea"));
        if (!l) return;
        conLinea(l->first, l->second, [&](Table& t) {
            BorrarLinea(c_, t);
            decir_(QStringLiteral("borrada id=%1 linea=%2").arg(l->first).arg(l->second));
        });
    }

    // The order's header on that order; nothing when it is gone.
    void conPedido(int pedido, const std::function<void(Table&)>& f) {
        Table t(&c_);
        t.setTableName(QStringLiteral("PV_PEDIDOS"));
        t.open();
        // A missing header skips f, so nothing is written or printed.
        if (t.locate(QStringLiteral("IdPedido"), {pedido})) f(t);
    }

    void borrarPedido() {
        const auto p = unPedido();
        if (!p) return;
        conPedido(*p, [&](Table& t) {
            BorrarPedido(c_, t);
            decir_(QStringLiteral("pedido-borrado id=%1").arg(*p));
        });
    }

    void otroAlmacen() {
        const auto p = unPedido();
        if (!p) return;
        conPedido(*p, [&](Table& t) {
            // With warehouses 1 and 2 this swaps them: 1 becomes 2 and 2 becomes 1.
            const int almacen = 3 - t.fieldByName(QStringLiteral("IdAlmacen"))->asInteger();
            t.edit();
            t.fieldByName(QStringLiteral("IdAlmacen"))->setAsInteger(almacen);
            // Saved without options, unlike nuevo and automaticas.
            GuardarPedido(c_, t);
            decir_(QStringLiteral("almacen id=%1 almacen=%2").arg(*p).arg(almacen));
        });
    }

    // The stock window moves a stock row of article 3 or 4 to the other warehouse, or
    // to the other article, whichever has no row there.
    void moverFila() {
        const auto f = alguno(QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO FROM PV_STOCK WHERE ID_ARTICULO IN (3, 4) "
                                             "ORDER BY ID_ALMACEN, ID_ARTICULO"));
        if (!f) return;
        Table t(&c_);
        t.setTableName(QStringLiteral("PV_STOCK"));
        t.open();
        // Two targets are tried in turn: the same article in the other warehouse, then the other
        // article in the same warehouse (7 - 3 = 4 and 7 - 4 = 3). For a row (1,3) the targets are
        // (2,3), then (1,4). A target that already has a row is skipped; if both have one, nothing
        // happens.
        for (const auto& [almacen, articulo] : {std::pair{3 - f->first, f->second}, std::pair{f->first, 7 - f->second}}) {
            if (t.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {almacen, articulo})) continue;
            // The edit must be made on the source row, so that row is located again after the
            // search for the target. If another driver has moved or removed it, nothing is
            // written.
            if (!t.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {f->first, f->second})) return;
            t.edit();
            t.fieldByName(QStringLiteral("ID_ALMACEN"))->setAsInteger(almacen);
            t.fieldByName(QStringLiteral("ID_ARTICULO"))->setAsInteger(articulo);
            GuardarFilaStock(c_, t);
            decir_(QStringLiteral("fila %1:%2 a %3:%4").arg(f->first).arg(f->second).arg(almacen).arg(articulo));
            // Only the first free target is used.
            return;
        }
    }

    void automaticas() {
        const auto p = unPedido();
        if (!p) return;
        conPedido(*p, [&](Table& t) {
            OpcionesPedido o;
            // Fills the options with the articles below their minimum in the order's warehouse.
            // None means nothing is saved or printed.
            o.lineas = ArticulosBajoMinimo(c_, 1, t.fieldByName(QStringLiteral("IdAlmacen"))->asInteger());
            if (o.lineas.empty()) return;
            t.edit();
            // The notes take a number from 1 to 999, so each fill writes a header change too.
            t.fieldByName(QStringLiteral("Notas"))->setAsString(QStringLiteral("automáticas %1").arg(aleatorio(1, 999)));
            GuardarPedido(c_, t, o);
            decir_(QStringLiteral("automaticas id=%1 lineas=%2").arg(*p).arg(o.lineas.size()));
        });
    }
};

}  // namespace

void TrabajarPedidos(Connection& c, quint64 semilla, int pasos, const std::function<void(const QString&)>& decir) {
    Pedidos p(c, semilla, decir);
    decir(QStringLiteral("inicio pedidos"));
    // pasos 0 loops without end, and "fin" prints only after a finite count.
    for (int i = 0; pasos == 0 || i < pasos; ++i) p.paso();
    decir(QStringLiteral("fin"));
}
