// The supplier-order window: what it enables by state, a new order's defaults,
// "Completado", deleting by state, the article checks of a line, and printing the
// order on screen.
#include "BaseStocks.h"

#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaalmacenes.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/maestros/Bloquedireccion.h"
#include "admin/stocks/Albaranes.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/Render.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "soporte/PaginasInforme.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;

TEST(ReglasPedidos, AccionesPorEstadoDelPedido) {
    using S = DatasetState;
    // Completado, Artículos Proveedor, Imprimir/Previsualizar, Editar
    const struct {
        S cabecera;
        int estado;
        bool datos, editarBase;
        const char* esperado;
    } casos[] = {
        {S::Browse, 0, true, true, "0001"},   // en proceso: only edited
        {S::Browse, 1, true, true, "0010"},   // completado: printed, no longer edited
        {S::Browse, 3, true, true, "0010"},
        {S::Browse, 0, true, false, "0000"},  // the base's rule (access level, no rows) still holds
        {S::Insert, 0, true, false, "1000"},  // a new order: completed, its lines need it saved
        {S::Edit, 0, true, false, "1100"},
        {S::Edit, 0, false, false, "1000"},   // without supplier, warehouse or number
        {S::Edit, 1, true, false, "0000"},
        {S::Inactive, 0, false, false, "0000"},
    };
    for (const auto& c : casos) {
        EstadoVentanaPedido e{c.cabecera, c.estado, c.datos, c.datos, c.datos, c.editarBase};
        const AccionesPedido a = HabilitacionPedido(e);
        QString s;
        for (bool b : {a.Completado, a.ArticulosProveedor, a.Imprimir, a.Editar}) s += b ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(s, QLatin1String(c.esperado)) << int(c.cabecera) << " estado " << c.estado;
    }
}

class PruebaPedidos : public admin_prueba::BaseStocks {
protected:
    void elegirArticulo(int articulo) {
        ui.onModal<TfrmBusquedaArticulos>([articulo](TfrmBusquedaArticulos& b) {
            b.CodClave = QString::number(articulo);
            return 1;
        });
    }
    QString estado(int numero) {
        return valor(QStringLiteral("SELECT Estado FROM PV_PEDIDOS WHERE IdPedido = :n"), {{QStringLiteral("n"), numero}})
            .toString();
    }
};

TEST_P(PruebaPedidos, UnPedidoNuevoTomaElAlmacenDeLaCajaYSuDireccion) {
    TfrmPedidosAproveedores& v = abrirPedidos();
    v.Nuevo->trigger();
    EXPECT_EQ(v.edtIdPedido->text(), QStringLiteral("1"));  // the first of an empty table
    EXPECT_EQ(v.DBedtIdAlmacen->text(), QStringLiteral("1"));
    EXPECT_EQ(v.edtAlmacen->text(), QStringLiteral("Central"));
    EXPECT_EQ(v.DBEdit4->text(), QStringLiteral("Calle Mayor, 1"));
    EXPECT_EQ(v.Direccion->DBedtCP->text(), QStringLiteral("47001"));
    EXPECT_EQ(v.Direccion->edtNombrePoblacion->text(), QStringLiteral("Valladolid"));
    EXPECT_EQ(v.DBRadioGroup1->itemIndex(), 0);
    EXPECT_LT(v.tblPrincipal.fieldByName(QStringLiteral("Fecha"))->asDateTime().secsTo(QDateTime::currentDateTime()), 60);
    EXPECT_FALSE(v.lineas->Nuevo->isEnabled());  // lines once it is saved

    // Another warehouse brings its own address.
    ui.onModal<TfrmBusquedaAlmacenes>([](TfrmBusquedaAlmacenes& b) {
        b.CodClave = QStringLiteral("2");
        return 1;
    });
    v.SpeedButton5->click();
    EXPECT_EQ(v.edtAlmacen->text(), QStringLiteral("Terraza"));
    EXPECT_EQ(v.DBEdit4->text(), QStringLiteral("Calle del Río, 3"));
    EXPECT_EQ(v.Direccion->edtNombrePoblacion->text(), QStringLiteral("Laguna de Duero"));

    // Without supplier it is refused and stays as it was typed.
    v.Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral(" Aviso: Los campos Pedido, Proveedor y Álmacen son obligatorios."
                                                     "Por favor revise los datos")});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    v.edtIdProveedor->writeText(QStringLiteral("1"));
    // A warehouse number that names none is refused, naming it, and nothing is written.
    v.DBedtIdAlmacen->writeText(QStringLiteral("11"));
    v.Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No existe el almacén 11: elija uno de la lista.")});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), 0);
    v.DBedtIdAlmacen->writeText(QStringLiteral("2"));
    v.Aceptar->trigger();
    EXPECT_EQ(valor(QStringLiteral("SELECT direccion FROM PV_PEDIDOS WHERE IdPedido = 1")).toString(),
              QStringLiteral("Calle del Río, 3"));
    EXPECT_EQ(estado(1), QStringLiteral("0"));
    EXPECT_TRUE(v.Editar->isEnabled());
    EXPECT_FALSE(v.Imprimir->isEnabled());
}

// "Completado" saves the order first (new or edited) and marks it only when saved.
TEST_P(PruebaPedidos, CompletadoGuardaYMarca) {
    TfrmPedidosAproveedores& v = abrirPedidos();
    v.Nuevo->trigger();
    EXPECT_TRUE(v.ALCompletado->isEnabled());
    v.ALCompletado->trigger();  // no supplier: refused, nothing marked
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("Estado"))->asString(), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), 0);
    v.edtIdProveedor->writeText(QStringLiteral("1"));
    v.ALCompletado->trigger();
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(estado(1), QStringLiteral("1"));
    EXPECT_EQ(v.DBRadioGroup1->itemIndex(), 1);
    EXPECT_FALSE(v.Editar->isEnabled());  // a completed order is no longer edited
    EXPECT_TRUE(v.Imprimir->isEnabled());
    EXPECT_TRUE(v.Previsualizar->isEnabled());

    // An order being edited, with a line left pending: all saved, then marked.
    pedido(2, 1, 1);
    v.Refrescar->trigger();
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdPedido"), {2}));
    v.Editar->trigger();
    elegirArticulo(2);
    v.lineas->Nuevo->trigger();
    v.DBedtCantidadPedida->writeText(QStringLiteral("1"));
    v.DBedtUnidades->writeText(QStringLiteral("CAJ12"));
    v.ALCompletado->trigger();
    EXPECT_EQ(estado(2), QStringLiteral("1"));
    EXPECT_EQ(lineas(2), QStringList{QStringLiteral("1:2:1:CAJ12")});
    EXPECT_EQ(pendiente(1, 2), 12);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral(" Aviso: Los campos Pedido, Proveedor y Álmacen son obligatorios."
                                                     "Por favor revise los datos")});
}

TEST_P(PruebaPedidos, SoloSeBorranLosPedidosSinServir) {
    pedido(1, 1, 1, QStringLiteral("1"));
    pedido(2, 1, 1, QStringLiteral("2"));
    linea(2, 1, 1, 1, QStringLiteral("UD"));
    TfrmPedidosAproveedores& v = abrirPedidos(2);
    ASSERT_TRUE(v.Borrar->isEnabled());
    v.Borrar->trigger();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No se puede borrar un pedido cuyo estado es Servido ó semi-servido")});
    EXPECT_EQ(lineas(2).size(), 1);
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdPedido"), {1}));
    ui.answer(Answer::Yes);
    v.Borrar->trigger();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), 1);
}

// A window still showing an order as "Completado" after another back office
// received part of it deletes nothing; received and given back, it is as shown
// and goes.
TEST_P(PruebaPedidos, UnPedidoServidoDesdeOtraVentanaNoSeBorra) {
    for (const bool devuelto : {false, true}) {
        SCOPED_TRACE(devuelto ? "devuelto" : "recibido");
        cerrar();
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_STOCK", "PV_ALBARANES_LINEAS", "PV_ALBARANES"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        stock(1, 1, 0, 0, 48);
        pedido(1, 1, 1, QStringLiteral("1"));
        linea(1, 1, 1, 2, QStringLiteral("CAJ24"));
        TfrmPedidosAproveedores& v = abrirPedidos(1);
        // Meanwhile the other back office accepts a note line of one box picked from it.
        albaran(1, 1, 1);
        lineaNota(1, 1, {1, 1, QStringLiteral("CAJ24"), 1, 1, 1, 1});
        ActualizarServidoPedido(conexion(), 1, 1, true);
        if (devuelto) {
            sql(QStringLiteral("DELETE FROM PV_ALBARANES_LINEAS"));
            ActualizarServidoPedido(conexion(), 1, 1, false);
        }
        ASSERT_TRUE(v.Borrar->isEnabled());
        ui.answer(Answer::Yes);
        v.Borrar->trigger();
        if (devuelto) {
            EXPECT_EQ(textos(), QStringList());
            EXPECT_EQ(lineas(1), QStringList());
            EXPECT_DOUBLE_EQ(pendiente(1, 1), 0);
        } else {
            EXPECT_EQ(textos(), QStringList{QStringLiteral("El registro ha sido modificado o borrado por otro usuario.")});
            EXPECT_EQ(estado(1), QStringLiteral("2"));
            EXPECT_EQ(lineas(1), QStringList{QStringLiteral("1:1:2:CAJ24")});
            EXPECT_DOUBLE_EQ(pendiente(1, 1), 48);
        }
    }
}

TEST_P(PruebaPedidos, ArticulosQueUnaLineaNoAdmite) {
    pedido(1, 1, 1);
    linea(1, 1, 1, 1, QStringLiteral("UD"));
    TfrmPedidosAproveedores& v = abrirPedidos(1);
    v.Editar->trigger();
    const struct {
        int articulo;
        const char* mensaje;
    } casos[] = {
        {4, "Artículo compuesto: El artículo seleccionado no es válido \n No puede seleccionar un artículo que está "
            "formado por varios artículos \n Debe elegir los artículos por separado "},
        {1, "Artículo repetido: El artículo seleccionado ya está añadido en este pedido. "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.articulo);
        elegirArticulo(c.articulo);
        v.lineas->Nuevo->trigger();
        EXPECT_EQ(mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Browse);  // no line left behind
        EXPECT_EQ(v.lineas->tblLineas.recordCount(), 1);
    }

    // Another article brings the supplier's reference and price; a line needs its unit.
    elegirArticulo(2);
    v.lineas->Nuevo->trigger();
    EXPECT_EQ(v.DBedtRefProveedor->text(), QStringLiteral("BN-CO"));
    EXPECT_EQ(v.lineas->tblLineas.fieldByName(QStringLiteral("PrecioArticulo"))->asFloat(), 0.4);
    EXPECT_EQ(v.edtNombreArticulo->text(), QStringLiteral("Cola"));
    v.DBedtCantidadPedida->writeText(QStringLiteral("2"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Insuficiencia de datos: Los campos artículo,cantidad pedida y  "
                                                     "unidades son obligatorios.\n Por favor revise los datos")});
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Insert);
    // A price typed with a point takes a comma.
    v.DBedtPrecio->setFocus();
    v.DBedtPrecio->clear();
    QTest::keyClicks(v.DBedtPrecio, QStringLiteral("0.35"));
    EXPECT_EQ(v.DBedtPrecio->text(), QStringLiteral("0,35"));
    v.DBedtUnidades->writeText(QStringLiteral("UD"));
    v.lineas->Aceptar->trigger();
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Browse);
    EXPECT_EQ(valor(QStringLiteral("SELECT PrecioArticulo FROM PV_PEDIDOS_LINEAS WHERE Linea = 2")).toDouble(), 0.35);

    // Typing a compound article's number cancels the line.
    ui.onModal<TfrmBusquedaArticulos>([](TfrmBusquedaArticulos&) { return 0; });  // the search closed
    v.lineas->Nuevo->trigger();
    ASSERT_EQ(v.lineas->tblLineas.state(), DatasetState::Insert);
    mensajes();
    // Only digits reach the article edit, which is bound to an integer column.
    QTest::keyClicks(v.DBedtIdArticulo, QStringLiteral("a-."));
    EXPECT_EQ(v.DBedtIdArticulo->text(), QString());
    EXPECT_TRUE(mensajes().isEmpty());
    QTest::keyClicks(v.DBedtIdArticulo, QStringLiteral("4"));
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Artículo no válido: Artículo compuesto")});
    EXPECT_EQ(v.lineas->tblLineas.state(), DatasetState::Browse);
    v.Cancelar->trigger();
}

// Printed from the window: without prices, the order marked, its frame red.
TEST_P(PruebaPedidos, ImprimirElPedidoDeLaVentana) {
    pedido(1, 1, 1, QStringLiteral("0"));
    pedido(2, 1, 1, QStringLiteral("1"));
    linea(2, 1, 1, 3, QStringLiteral("CAJ24"), 4.8);
    TfrmPedidosAproveedores& v = abrirPedidos(2);
    EXPECT_EQ(v.edtProveedor->text(), QStringLiteral("Bebidas Norte S.L."));  // names shown from the opening
    EXPECT_FALSE(v.MarcoImpresoVisible());
    const plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Oficina")});
    plataforma::informes::FakePrintJobs trabajos;
    v.Imprimir->trigger();
    EXPECT_EQ(mensajes(), QStringList());
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    const plataforma::informes::PageModel& m = trabajos.jobs()[0].model;
    EXPECT_EQ(soporte::textoDe(m, QStringLiteral("lblPedido")), QStringLiteral("2"));
    EXPECT_EQ(soporte::elemento(m, QStringLiteral("PrecioArticulo")), nullptr);
    EXPECT_EQ(soporte::elemento(m, QStringLiteral("lblPrecioTotal")), nullptr);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE Impreso <> 0")).toInt(), 1);
    // Opened again on its first order; back on the printed one, the frame shows.
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("IdPedido"))->asInteger(), 1);
    EXPECT_FALSE(v.Imprimir->isEnabled());
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdPedido"), {2}));
    EXPECT_TRUE(v.MarcoImpresoVisible());
    EXPECT_TRUE(v.chkImpreso->isChecked());
}

// A window left on order 1 (in process, 3 boxes of water) while a delivery note
// picks 2 boxes of it elsewhere: its line lowered to 1 box is refused, nothing
// written (no line would stay served beyond what it orders), nor its header.
TEST_P(PruebaPedidos, UnaVentanaAtrasadaNoEscribeEnUnPedidoYaServido) {
    pedido(1, 1, 1);
    linea(1, 1, 1, 3, QStringLiteral("CAJ12"));
    stock(1, 1, 0, 0, 36);
    TfrmPedidosAproveedores& v = abrirPedidos(1);
    v.Editar->trigger();
    ASSERT_TRUE(v.lineas->tblLineas.locate(QStringLiteral("Linea"), {1}));
    v.lineas->Editar->trigger();
    v.DBedtCantidadPedida->writeText(QStringLiteral("1"));

    albaran(1, 1, 1);
    plataforma::bd::Table nota(&conexion());
    nota.setTableName(QStringLiteral("PV_ALBARANES_LINEAS"));
    nota.open();
    nota.append();
    for (const auto& [campo, valor] : {std::pair{"IdAlbaran", 1}, {"Linea", 1}, {"IdPedido", 1}, {"LineaPedido", 1},
                                       {"IdArticulo", 1}, {"IdAlmacen", 1}, {"CantidadServida", 2}})
        nota.fieldByName(QLatin1String(campo))->setAsInteger(valor);
    nota.fieldByName(QStringLiteral("Unidades"))->setAsString(QStringLiteral("CAJ12"));
    GuardarLineaAlbaran(conexion(), nota);
    ASSERT_EQ(estado(1), QStringLiteral("2"));
    mensajes();

    v.lineas->Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El registro ha sido modificado o borrado por otro usuario.")});
    v.Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El registro ha sido modificado o borrado por otro usuario.")});
    EXPECT_EQ(lineas(1), QStringList{QStringLiteral("1:1:3:CAJ12")});
    EXPECT_EQ(servido(1, 1), 2);
    EXPECT_EQ(estado(1), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(pendiente(1, 1), 36);
}

// Another back office serves the order and adds a line to it meanwhile: "Refrescar"
// shows the lines as stored, as it shows the header, and stays on the same line.
TEST_P(PruebaPedidos, RefrescarLeeDeNuevoLasLineasEnLaMismaLinea) {
    pedido(1, 1, 1);
    linea(1, 1, 1, 2, QStringLiteral("CAJ24"));
    linea(1, 2, 2, 3, QStringLiteral("CAJ12"));
    linea(1, 3, 5, 1, QStringLiteral("CAJ12"));
    TfrmPedidosAproveedores& v = abrirPedidos(1);
    ASSERT_TRUE(v.lineas->tblLineas.locate(QStringLiteral("Linea"), {2}));

    const auto otra = otraConexion();
    otra->execute(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = Linea WHERE IdPedido = 1"));
    otra->execute(QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, "
                                 "Unidades, CantidadServida) VALUES (1, 4, 3, 1, 'UD', 0)"));
    otra->execute(QStringLiteral("UPDATE PV_PEDIDOS SET Estado = '2' WHERE IdPedido = 1"));
    ASSERT_TRUE(v.Refrescar->isEnabled());
    v.Refrescar->trigger();

    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("Estado"))->asString(), QStringLiteral("2"));
    plataforma::bd::Table& l = v.lineas->tblLineas;
    EXPECT_EQ(l.fieldByName(QStringLiteral("Linea"))->asInteger(), 2);
    EXPECT_EQ(v.DBedtCantidadServida->text(), QStringLiteral("2"));
    EXPECT_EQ(v.lineas->Rejilla->currentIndex().row(), l.recNo() - 1);
    ASSERT_EQ(v.lineas->Rejilla->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(v.lineas->Rejilla->selectionModel()->selectedRows()[0].row(), l.recNo() - 1);
    QStringList servidas;
    const int actual = l.recNo();
    for (int r = 1; r <= l.recordCount(); ++r) {
        l.setRecNo(r);
        servidas << l.fieldByName(QStringLiteral("Linea"))->asString() + QLatin1Char(':') +
                        l.fieldByName(QStringLiteral("CantidadServida"))->asString();
    }
    l.setRecNo(actual);
    EXPECT_EQ(servidas.join(QStringLiteral(" | ")), QStringLiteral("1:1 | 2:2 | 3:3 | 4:0"));
}

MVLT_EN_AMBOS_MOTORES(PruebaPedidos);

}  // namespace
