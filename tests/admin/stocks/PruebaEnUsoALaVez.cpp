// A unit, a warehouse or an article deleted by one back office while another
// writes a row that names it, each on a connection of its own: whichever goes
// first, no record is deleted while a stored row names it. The deletion waits for
// a write under way and then counts its row; a write that comes after the deletion
// is refused. On the desktop file the transactions take turns.
#include "BaseStocks.h"

#include "admin/principal/RegistrosEnUso.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"

#include <QThread>
#include <functional>
#include <latch>
#include <memory>
#include <thread>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::EngineKind;
using plataforma::bd::Table;

// What a side met: "" when it went through, else its message.
std::string desenlace(const std::function<void()>& hacer) {
    try {
        hacer();
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Deletes the record of `tabla` whose `clave` is `valor`, on `c`, as its window does.
void borrar(Connection& c, const char* tabla, const char* clave, const QVariant& valor) {
    Table t(&c);
    t.setTableName(QLatin1String(tabla));
    t.open();
    if (!t.locate(QLatin1String(clave), {valor})) throw std::runtime_error("no está");
    referencias::BorrarSiNoSeUsa(c, t);
}

// On `c`, as the order window writes them: line `linea` of order 1 of one unit
// of the article; or a new order `numero` of supplier 1 into the warehouse.
void lineaDePedido(Connection& c, int linea, int articulo, const QString& unidad) {
    Table l(&c);
    l.setTableName(QStringLiteral("PV_PEDIDOS_LINEAS"));
    l.open();
    l.append();
    for (const auto& [campo, v] : {std::pair{"IdPedido", 1}, {"Linea", linea}, {"IdArticulo", articulo}, {"CantidadPedida", 1}})
        l.fieldByName(QLatin1String(campo))->setAsInteger(v);
    l.fieldByName(QStringLiteral("Unidades"))->setAsString(unidad);
    GuardarLinea(c, l);
}
void pedidoNuevo(Connection& c, int numero, int almacen) {
    Table p(&c);
    p.setTableName(QStringLiteral("PV_PEDIDOS"));
    p.open();
    p.append();
    for (const auto& [campo, v] : {std::pair{"IdPedido", numero}, {"IdProveedor", 1}, {"IdAlmacen", almacen}})
        p.fieldByName(QLatin1String(campo))->setAsInteger(v);
    p.fieldByName(QStringLiteral("Estado"))->setAsString(QStringLiteral("0"));
    GuardarPedido(c, p);
}

class PruebaEnUsoALaVez : public admin_prueba::BaseStocks {
protected:
    void SetUp() override {
        BaseStocks::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (3, 'Bodega')"));
        pedido(1, 1, 1);
    }

    // The stored rows that name a unit, a warehouse or an article that is gone.
    QString sinRegistro() {
        return soporte::filasComoTexto(
            conexion(),
            QStringLiteral("SELECT 'linea', Linea FROM PV_PEDIDOS_LINEAS WHERE Unidades NOT IN (SELECT Unidad FROM "
                           "Unidades) OR IdArticulo NOT IN (SELECT ID_ARTICULO FROM PV_ARTICULOS) UNION ALL SELECT "
                           "'pedido', IdPedido FROM PV_PEDIDOS WHERE IdAlmacen NOT IN (SELECT ID_ALMACEN FROM "
                           "PV_ALMACEN) UNION ALL SELECT 'existencias', ID_ARTICULO FROM PV_STOCK WHERE ID_ARTICULO "
                           "NOT IN (SELECT ID_ARTICULO FROM PV_ARTICULOS)"));
    }
};

struct CasoALaVez {
    const char* caso;
    const char *tabla, *clave;
    QVariant valor;
    std::function<void(Connection&)> escribir;
    const char* mensaje;  // the deletion's refusal once the write is in
    const char* ausente;  // the write's refusal once the record is gone
};

std::vector<CasoALaVez> casos() {
    return {
        {"una línea en una unidad", "Unidades", "Unidad", QStringLiteral("MEDIA"),
         [](Connection& c) { lineaDePedido(c, 1, 3, QStringLiteral("MEDIA")); },
         "No se puede borrar la unidad «MEDIA»: la usa 1 línea de pedidos.",
         "No existe la unidad MEDIA: elija una de la lista."},
        {"un pedido en un almacén", "PV_ALMACEN", "ID_ALMACEN", 3,
         [](Connection& c) { pedidoNuevo(c, 2, 3); },
         "No se puede borrar el almacén 3: lo usa 1 pedido.", "No existe el almacén 3: elija uno de la lista."},
        // The line books 1 on the article's stock row in warehouse 1, made by the write.
        {"una línea de un artículo", "PV_ARTICULOS", "ID_ARTICULO", 5,
         [](Connection& c) { lineaDePedido(c, 1, 5, QStringLiteral("UD")); },
         "No se puede borrar el artículo «Tónica»: lo usan 1 línea de pedidos y 1 fila de existencias que no está a "
         "cero.",
         "No existe el artículo 5: elija uno de la lista."},
    };
}

// The write goes first and holds its transaction open while the deletion starts:
// the deletion waits for it, then counts its row and refuses.
TEST_P(PruebaEnUsoALaVez, LaEscrituraPrimero) {
    for (const CasoALaVez& c : casos()) {
        SCOPED_TRACE(c.caso);
        const auto visto = unoTrasOtro(c.escribir, [&](Connection& b) { borrar(b, c.tabla, c.clave, c.valor); });
        EXPECT_EQ(visto[0], "");
        EXPECT_EQ(visto[1], QString::fromUtf8(c.mensaje).toStdString());
        EXPECT_EQ(sinRegistro(), QString());
        sql(QStringLiteral("DELETE FROM PV_PEDIDOS_LINEAS"));
        sql(QStringLiteral("DELETE FROM PV_PEDIDOS WHERE IdPedido <> 1"));
        sql(QStringLiteral("DELETE FROM PV_STOCK"));
    }
}

// The deletion goes first and holds its transaction open while the write starts:
// the write waits for it, finds the record gone and refuses; nothing of it stays.
TEST_P(PruebaEnUsoALaVez, ElBorradoPrimero) {
    for (const CasoALaVez& c : casos()) {
        SCOPED_TRACE(c.caso);
        const auto visto = unoTrasOtro([&](Connection& a) { borrar(a, c.tabla, c.clave, c.valor); }, c.escribir);
        EXPECT_EQ(visto[0], "");
        EXPECT_EQ(visto[1], QString::fromUtf8(c.ausente).toStdString());
        EXPECT_EQ(sinRegistro(), QString());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS_LINEAS")).toInt(), 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), 1);
    }
}

// Thirty rounds, each a deletion and a write of one unit or warehouse released at
// the same moment: whichever wins, no row names a record that is gone, and each
// side either went through or was refused.
TEST_P(PruebaEnUsoALaVez, TreintaRondasALaVez) {
    const auto escribe = otraConexion();
    const auto borra = otraConexion();
    int borrados = 0, escritos = 0;
    for (int ronda = 1; ronda <= 30; ++ronda) {
        SCOPED_TRACE(ronda);
        const bool unidad = ronda % 2 == 1;
        const QString codigo = QStringLiteral("R%1").arg(ronda);
        const int almacen = 100 + ronda;
        if (unidad)
            sql(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES (:u, 'Ronda', 6)"),
                {{QStringLiteral("u"), codigo}});
        else
            sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (:a, 'Ronda')"),
                {{QStringLiteral("a"), almacen}});
        std::latch salida(1);
        std::string borrado, escrito;
        std::thread b([&] {
            salida.wait();
            borrado = desenlace([&] {
                if (unidad)
                    borrar(*borra, "Unidades", "Unidad", codigo);
                else
                    borrar(*borra, "PV_ALMACEN", "ID_ALMACEN", almacen);
            });
        });
        std::thread e([&] {
            salida.wait();
            escrito = desenlace([&] {
                if (unidad)
                    lineaDePedido(*escribe, ronda, 3, codigo);
                else
                    pedidoNuevo(*escribe, 1000 + ronda, almacen);
            });
        });
        salida.count_down();
        b.join();
        e.join();
        if (borrado.empty()) ++borrados;
        if (escrito.empty()) ++escritos;
        // One of the two, never both.
        EXPECT_NE(borrado.empty(), escrito.empty()) << borrado << " / " << escrito;
        if (!escrito.empty()) {
            EXPECT_EQ(QString::fromStdString(escrito),
                      unidad ? QStringLiteral("No existe la unidad %1: elija una de la lista.").arg(codigo)
                             : QStringLiteral("No existe el almacén %1: elija uno de la lista.").arg(almacen));
        }
        EXPECT_EQ(sinRegistro(), QString());
    }
    EXPECT_EQ(borrados + escritos, 30);
}

MVLT_EN_AMBOS_MOTORES(PruebaEnUsoALaVez);

}  // namespace
