// What supplier orders book as pending to receive, written through the order
// window: after every write of a line, of an order moved to another warehouse or
// of a deleted line or order, the figure of each stock row it touches is what its
// orders book, never below 0; and a line changed meanwhile by another window is not
// written over.
#include "BaseStocks.h"

#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/stocks/Albaranes.h"
#include "plataforma/ui/DBControles.h"

#include <QAction>
#include <functional>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;

TEST(ReglasPedidos, LoQueReservaUnaLinea) {
    const struct {
        int cantidad;
        double porUnidad;
        bool tieneStock;
        long long esperado;
    } casos[] = {
        {3, 24, true, 72},    {3, 24, false, 0},  // an article without kept stock books nothing
        {2, 0, true, 0},      {0, 24, true, 0},   // a unit of no articles, no quantity
        {2, 2.5, true, 6},    {2, 2.4, true, 4},  // units per order unit to the nearest whole number
        {-1, 12, true, -12},
    };
    for (const auto& c : casos)
        EXPECT_EQ(pendiente::Reservado(c.cantidad, c.porUnidad, c.tieneStock), c.esperado)
            << c.cantidad << " x " << c.porUnidad << " " << c.tieneStock;
}

class PruebaReservas : public admin_prueba::BaseStocks {
protected:
    // Order 1 of supplier 1 in warehouse 1 with line 1: 3 boxes of 24 of article 1,
    // booked; article 2 has a stock row, article 5 none.
    void preparar() {
        cerrar();
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_STOCK"}) sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        stock(1, 1, 10, 20, 72);
        stock(1, 2, 30, 20, 0);
        pedido(1, 1, 1);
        linea(1, 1, 1, 3, QStringLiteral("CAJ24"));
    }

    // A new line of the article, through its search, with quantity and unit; not accepted yet.
    void nuevaLinea(TfrmPedidosAproveedores& v, int articulo, int cantidad, const QString& unidad) {
        ui.onModal<TfrmBusquedaArticulos>([articulo](TfrmBusquedaArticulos& b) {
            b.CodClave = QString::number(articulo);
            return 1;
        });
        ASSERT_TRUE(v.lineas->Nuevo->isEnabled());
        v.lineas->Nuevo->trigger();
        ASSERT_EQ(v.lineas->tblLineas.state(), DatasetState::Insert);
        v.DBedtCantidadPedida->writeText(QString::number(cantidad));
        v.DBedtUnidades->writeText(unidad);
    }
    void editarLinea(TfrmPedidosAproveedores& v, int numero) {
        ASSERT_TRUE(v.lineas->tblLineas.locate(QStringLiteral("Linea"), {numero}));
        v.lineas->Editar->trigger();
        ASSERT_EQ(v.lineas->tblLineas.state(), DatasetState::Edit);
    }
};

TEST_P(PruebaReservas, ComoSeReservaLoPendienteDeRecibir) {
    using Accion = std::function<void(TfrmPedidosAproveedores&)>;
    struct Caso {
        const char* nombre;
        Accion accion;
        // PENDIENTE_RECIBIR of (1,1), (1,2), (1,3), (1,5), (2,1); -1: no stock row.
        std::array<double, 5> pendientes;
        QStringList lineas;
    };
    const QString uno = QStringLiteral("1:1:3:CAJ24");
    const Caso casos[] = {
        {"línea nueva", [this](auto& v) {
             nuevaLinea(v, 2, 2, QStringLiteral("CAJ12"));
             v.lineas->Aceptar->trigger();
         }, {72, 24, -1, -1, -1}, {uno, QStringLiteral("2:2:2:CAJ12")}},
        {"línea nueva sin fila de stock: se crea", [this](auto& v) {
             nuevaLinea(v, 5, 1, QStringLiteral("CAJ24"));
             v.lineas->Aceptar->trigger();
         }, {72, 0, -1, 24, -1}, {uno, QStringLiteral("2:5:1:CAJ24")}},
        {"artículo que no guarda stock", [this](auto& v) {
             nuevaLinea(v, 3, 5, QStringLiteral("UD"));
             v.lineas->Aceptar->trigger();
         }, {72, 0, -1, -1, -1}, {uno, QStringLiteral("2:3:5:UD")}},
        {"unidad de cero artículos; una que no existe no se guarda", [this](auto& v) {
             nuevaLinea(v, 2, 5, QStringLiteral("CERO"));
             v.lineas->Aceptar->trigger();
             nuevaLinea(v, 5, 5, QStringLiteral("XX"));
             v.lineas->Aceptar->trigger();
             EXPECT_EQ(textos(), QStringList{QStringLiteral("No existe la unidad XX: elija una de la lista.")});
             v.lineas->Cancelar->trigger();
         }, {72, 0, -1, -1, -1}, {uno, QStringLiteral("2:2:5:CERO")}},
        {"línea editada: la cantidad", [this](auto& v) {
             editarLinea(v, 1);
             v.DBedtCantidadPedida->writeText(QStringLiteral("1"));
             v.lineas->Aceptar->trigger();
         }, {24, 0, -1, -1, -1}, {QStringLiteral("1:1:1:CAJ24")}},
        {"línea editada dos veces: se reserva una vez", [this](auto& v) {
             for (int i = 0; i < 2; ++i) {
                 editarLinea(v, 1);
                 v.DBedtCantidadPedida->writeText(QStringLiteral("4"));
                 v.lineas->Aceptar->trigger();
             }
         }, {96, 0, -1, -1, -1}, {QStringLiteral("1:1:4:CAJ24")}},
        {"línea editada: la unidad", [this](auto& v) {
             editarLinea(v, 1);
             v.DBedtUnidades->writeText(QStringLiteral("CAJ12"));
             v.lineas->Aceptar->trigger();
         }, {36, 0, -1, -1, -1}, {QStringLiteral("1:1:3:CAJ12")}},
        {"línea editada: el artículo", [this](auto& v) {
             editarLinea(v, 1);
             v.DBedtIdArticulo->writeText(QStringLiteral("2"));
             v.lineas->Aceptar->trigger();
         }, {0, 72, -1, -1, -1}, {QStringLiteral("1:2:3:CAJ24")}},
        {"línea pendiente guardada al aceptar el pedido", [this](auto& v) {
             editarLinea(v, 1);
             v.DBedtCantidadPedida->writeText(QStringLiteral("2"));
             v.Aceptar->trigger();
         }, {48, 0, -1, -1, -1}, {QStringLiteral("1:1:2:CAJ24")}},
        {"línea borrada", [this](auto& v) {
             ASSERT_TRUE(v.lineas->Borrar->isEnabled());
             ui.answer(Answer::Yes);
             v.lineas->Borrar->trigger();
         }, {0, 0, -1, -1, -1}, {}},
        {"pedido borrado con sus líneas", [this](auto& v) {
             v.Cancelar->trigger();
             ui.answer(Answer::Yes);
             v.Borrar->trigger();
         }, {0, 0, -1, -1, -1}, {}},
        {"almacén cambiado: sus líneas se llevan la reserva", [](auto& v) {
             v.DBedtIdAlmacen->writeText(QStringLiteral("2"));
             v.Aceptar->trigger();
         }, {0, 0, -1, -1, 72}, {uno}},
        {"nunca por debajo de cero", [this](auto& v) {
             sql(QStringLiteral("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = 10 WHERE ID_ARTICULO = 1"));
             ui.answer(Answer::Yes);
             v.lineas->Borrar->trigger();
         }, {0, 0, -1, -1, -1}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        preparar();
        TfrmPedidosAproveedores& v = abrirPedidos(1);
        ASSERT_TRUE(v.Editar->isEnabled());
        v.Editar->trigger();
        c.accion(v);
        EXPECT_EQ(mensajes(), QStringList());
        const std::array<double, 5> vistos{pendiente(1, 1), pendiente(1, 2), pendiente(1, 3), pendiente(1, 5),
                                           pendiente(2, 1)};
        EXPECT_EQ(vistos, c.pendientes);
        EXPECT_EQ(lineas(1), c.lineas);
        EXPECT_NE(v.lineas->tblLineas.state(), DatasetState::Insert);
        if (v.tblPrincipal.state() == DatasetState::Edit) v.Cancelar->trigger();
    }
}

// Two windows on one line: the second writes over nothing, and books nothing twice.
TEST_P(PruebaReservas, UnaLineaCambiadaPorOtraVentanaNoSePisa) {
    preparar();
    TfrmPedidosAproveedores& v = abrirPedidos(1);
    v.Editar->trigger();
    editarLinea(v, 1);
    v.DBedtCantidadPedida->writeText(QStringLiteral("2"));
    // Meanwhile another window made it 5 boxes (and booked them).
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadPedida = 5 WHERE IdPedido = 1 AND Linea = 1"));
    sql(QStringLiteral("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = 120 WHERE ID_ALMACEN = 1 AND ID_ARTICULO = 1"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El registro ha sido modificado o borrado por otro usuario.")});
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Edit);  // what was typed stays
    EXPECT_EQ(lineas(1), QStringList{QStringLiteral("1:1:5:CAJ24")});
    EXPECT_EQ(pendiente(1, 1), 120);
    v.Cancelar->trigger();
    // Read again, the same change goes through.
    v.lineas->tblLineas.refresh();
    v.Editar->trigger();
    editarLinea(v, 1);
    v.DBedtCantidadPedida->writeText(QStringLiteral("2"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(lineas(1), QStringList{QStringLiteral("1:1:2:CAJ24")});
    EXPECT_EQ(pendiente(1, 1), 48);
    v.Cancelar->trigger();
}

// The order moved to another warehouse by another window after this one read it:
// saving this one's notes, or its automatic lines, books where the order is.
TEST_P(PruebaReservas, UnPedidoMovidoPorOtraVentanaReservaDondeEsta) {
    preparar();
    stock(2, 2, 0, 100, 0, 1, QStringLiteral("CAJ12"));
    TfrmPedidosAproveedores& v = abrirPedidos(1);
    v.Editar->trigger();
    v.tblPrincipal.fieldByName(QStringLiteral("Notas"))->setAsString(QStringLiteral("urgente"));
    // Meanwhile the other window moves it (and its booking) to warehouse 2.
    sql(QStringLiteral("UPDATE PV_PEDIDOS SET IdAlmacen = 2 WHERE IdPedido = 1"));
    sql(QStringLiteral("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = 0 WHERE ID_ALMACEN = 1 AND ID_ARTICULO = 1"));
    sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, PENDIENTE_RECIBIR) VALUES (2, 1, 72)"));
    v.Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList());
    EXPECT_EQ(pendiente(1, 1), 0);
    EXPECT_EQ(pendiente(2, 1), 72);
    EXPECT_EQ(valor(QStringLiteral("SELECT IdAlmacen FROM PV_PEDIDOS WHERE IdPedido = 1")).toInt(), 2);
}

// An order received through a delivery note that was transferred, and deleted
// afterwards, leaves what the other open order awaits, also when it was received
// beyond what it booked (the excess answers for no other order).
TEST_P(PruebaReservas, UnPedidoRecibidoYBorradoNoDevuelveDosVeces) {
    const struct {
        const char* nombre;
        int cajas;                      // order 1's line, boxes of 24
        std::function<void()> recibir;  // note 1's lines from order 1
        double pendiente;               // after the deletion; order 2 books 24
    } casos[] = {
        {"albarán copiado del pedido", 1, [this] { CopiarPedidoEnAlbaran(conexion(), 1, 1, true); }, 24},
        {"línea elegida del pedido", 2, [this] { lineaNota(1, 1, {1, 1, QStringLiteral("CAJ24"), 1.0, 1, 1, 1}); }, 24},
        {"recibido más de lo pedido", 1, [this] { lineaNota(1, 1, {1, 2, QStringLiteral("CAJ24"), 1.0, 1, 1}); }, 24},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        cerrar();
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_ALBARANES_LINEAS", "PV_ALBARANES", "PV_STOCK"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        pedido(1, 1, 1, QStringLiteral("1"));
        linea(1, 1, 1, c.cajas, QStringLiteral("CAJ24"));
        pedido(2, 1, 1);
        linea(2, 1, 1, 1, QStringLiteral("CAJ24"));
        stock(1, 1, 0, 0, 24 * c.cajas + 24);
        albaran(1, 1, 1);
        c.recibir();
        TraspasarAlbaran(conexion(), 1, QDateTime::currentDateTime());

        TfrmPedidosAproveedores& v = abrirPedidos(1);
        ASSERT_TRUE(v.Borrar->isEnabled());
        ui.answer(Answer::Yes);
        v.Borrar->trigger();
        EXPECT_EQ(mensajes(), QStringList());
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido = 1")).toInt(), 0);
        EXPECT_DOUBLE_EQ(pendiente(1, 1), c.pendiente);
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaReservas);

}  // namespace
