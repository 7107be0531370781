// A record that stored rows name is not deleted from its window: the user reads
// what names it, and nothing is deleted; one that nothing names goes (an article
// with its stock rows at 0). Each record below is named by one kind of row only,
// so that each kind is seen to refuse on its own.
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/informes/Informecierrescaja.h"
#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formcajas.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/Formestablecimientos.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Formformaspago.h"
#include "admin/maestros/Formgrupos.h"
#include "admin/maestros/Formimpuestos.h"
#include "admin/maestros/Formproveedores.h"
#include "admin/maestros/Formusuarios.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/texto/Texto.h"
#include "soporte/PaginasInforme.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/LineasTicket.h"
#include "venta/nucleo/TecladoCantidad.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <functional>
#include <memory>

namespace {

using plataforma::bd::DatasetState;

QString u(const char* texto) { return QString::fromUtf8(texto); }

class RegistrosEnUso : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        impresoras = std::make_unique<plataforma::dispositivos::FakePrinters>(QStringList{});
        const QVariant si = conexion().trueValue();
        const auto sql = [&](const char* s) { conexion().execute(u(s), {{QStringLiteral("si"), si}}); };

        // Taxes: 1 on articles 10 and 11, 2 on the others, 9 on none.
        sql("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, NOMBRE, PORCENTAJE, ACTIVO) VALUES (1, 'IVA general 21 %', 21, :si), "
            "(2, 'IVA reducido 10 %', 10, :si), (9, 'IVA 4 %', 4, :si)");
        // Groups: 1 of families 1, 2 and 3; 2 of none. Families: 1 of articles 10 to 17,
        // 2 of the compounds 20 and 21, 3 of none.
        sql("INSERT INTO PV_GRUPOS (ID_GRUPO, NOMBRE) VALUES (1, 'Barra'), (2, 'Cocina')");
        sql("INSERT INTO PV_FAMILIAS (ID_FAMILIA, NOMBRE, ID_GRUPO) VALUES (1, 'Bebidas', 1), (2, 'Combinados', 1), "
            "(3, 'Postres', 1)");
        sql("INSERT INTO PV_ARTICULOS (ID_ARTICULO, CODIGO, NOMBRE, NOMBRE_KVO, ID_FAMILIA, ID_IMPUESTO, PRECIO_1, "
            "TIENE_STOCK, ACTIVO) VALUES (10, '10', 'Agua', 'Agua', 1, 1, 11.57, :si, :si), "
            "(11, '11', 'Cola', 'Cola', 1, 1, 2, :si, :si), (12, '12', 'Tónica', 'Tónica', 1, 2, 2, :si, :si), "
            "(13, '13', 'Limón', 'Limón', 1, 2, 1, :si, :si), (14, '14', 'Ron', 'Ron', 1, 2, 3, :si, :si), "
            "(15, '15', 'Hielo', 'Hielo', 1, 2, 0, :si, :si), (16, '16', 'Café', 'Café', 1, 2, 1.2, :si, :si), "
            "(17, '17', 'Té', 'Té', 1, 2, 1.2, :si, :si), (20, '20', 'Cubata', 'Cubata', 2, 2, 6, 0, :si), "
            "(21, '21', 'Mojito', 'Mojito', 2, 2, 7, 0, :si)");
        // Article 10 on an order of supplier 1, 11 on a note of supplier 2; 12 in stock, 13
        // awaited; 14 in two compounds; 15 consumed by a modifier; 16 on a ticket not
        // counted yet; 17 on a counted ticket, its id on a modifier line of a ticket not
        // counted, and its stock rows at 0 in warehouses 1 and 2.
        sql("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Central'), (2, 'Terraza')");
        sql("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ', 'Caja', 12)");
        sql("INSERT INTO PV_PROVEEDORES (IdProveedor, RazonSocial) VALUES (1, 'Bebidas Norte'), (2, 'Lácteos Sur'), "
            "(3, 'Sin compras')");
        sql("INSERT INTO PV_PEDIDOS (IdPedido, IdProveedor, IdAlmacen, Estado) VALUES (1, 1, 1, '0')");
        sql("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, Unidades) VALUES "
            "(1, 1, 10, 2, 'CAJ')");
        sql("INSERT INTO PV_ALBARANES (IdAlbaran, IdProveedor, IdAlmacen, Estado) VALUES (1, 2, 1, '0')");
        sql("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdArticulo, Unidades, CantidadServida, IdAlmacen) "
            "VALUES (1, 1, 11, 'CAJ', 1, 1)");
        sql("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, PENDIENTE_RECIBIR) VALUES (1, 12, 5, 0), "
            "(1, 13, 0, 24), (2, 13, 0, 0), (1, 17, 0, 0), (2, 17, 0, 0), (1, 16, 0, 0)");
        sql("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES (20, 1, 14, 1), "
            "(20, 2, 14, 1), (21, 1, 14, 1)");
        sql("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, ID_FAMILIA, IDARTICULO, CANTIDAD) VALUES "
            "(17, 'Con hielo', 1, 15, 1)");

        // Desk 1 works on its open batch 5, opened by Javi (4); desk 2 holds tickets no
        // closing has counted; desk 3 was closed twice by Lucía (3); desk 4 had a batch
        // opened by Lucía that is no longer its open one, and a counted ticket.
        sql("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE) VALUES (1, 'Bar La Plaza'), "
            "(2, 'Terraza de verano')");
        sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE) VALUES (1, 'Barra'), (2, 'Terraza'), (3, 'Salón'), (4, 'Vieja')");
        sql("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 5, :si), (1, 3, 3, 0), "
            "(1, 4, 7, 0)");
        sql("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, Usuario_Apertura, "
            "Usuario_Cierre, Fecha_Cierre) VALUES (1, 1, 5, 0, 4, NULL, NULL), (1, 3, 1, :si, 3, 3, 46083.9), "
            "(1, 3, 2, :si, 3, 3, 46084.9), (1, 4, 6, 0, 3, NULL, NULL)");
        sql("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE) VALUES (2, 'Carmen', 'Carmen Soler'), "
            "(3, 'Lucía', 'Lucía Paz'), (4, 'Javi', 'Javier Mora')");
        sql("INSERT INTO Clientes (IdCliente, RazonSocial) VALUES (1, 'Ana Ruiz'), (2, 'Hotel Sol S.L.'), "
            "(3, 'Pedro Gil'), (4, 'Lucas Vidal'), (5, 'Marta Sanz'), (6, 'Aceros Norte S.A.'), "
            "(7, 'Viajes Brisa'), (8, 'Club Remo')");
        // Marta Sanz staying now in reservation 1 (state 2) and a guest of the past
        // reservation 2 (state 3); reservation 1 of the company Aceros Norte through
        // the agency Viajes Brisa, reservation 2 invoiced to Club Remo.
        sql("INSERT INTO HO_RESERVAS (Codigo, CodigoCliente, CodigoEmpresa, CodigoAgencia, CodigoClienteFacturar, "
            "Habitacion, Estado) VALUES (1, 5, 6, 7, 0, 101, 2), (2, 5, 0, 0, 8, 102, 3)");
        // Ticket 100 open (Carmen, Ana Ruiz), 101 on credit to Hotel Sol, 102 paid, none
        // of them counted; 103 on credit to Pedro Gil, collected and counted; 104 paid,
        // counted and invoiced to Lucas Vidal.
        sql("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, ESTADO, CONTABILIZA, "
            "IdCliente, ID_COBRO, Id_FacturarA) VALUES (100, 1, 2, 2, '0', 0, 1, 0, 0), (101, 1, 2, 0, '6', 0, 2, 0, 0), "
            "(102, 1, 2, 0, '2', 0, 0, 0, 0), (103, 1, 4, 3, '6', :si, 3, 7, 0), (104, 1, 4, 3, '2', :si, 0, 0, 4)");
        sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, ID_ARTICULO) VALUES "
            "(100, 1, 1, '0', 16), (100, 2, 1, '1', 17), (103, 1, 1, '0', 17)");
        // Payment method 4 on ticket 100, 5 on two buttons of desk 1, 6 only on a counted ticket.
        sql("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO) VALUES (4, 'Cheque restaurante', 3), "
            "(5, 'Bizum', 2), (6, 'Vale antiguo', 3)");
        sql("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) VALUES "
            "(100, 4, 5, 5), (103, 6, 1, 1)");
        sql("INSERT INTO PV_CONFIGCOBRO (ID_CAJA, FormaPagoB1, FormaPagoB2, FormaPagoRapido) VALUES (1, 1, 5, 5)");

        insertarPerfil(QStringLiteral("Encargado"));
        for (const char* f : {"frmImpuestos", "frmArticulos", "frmFamilias", "frmGrupos", "frmFormasPago",
                              "frmProveedores", "frmCajas", "frmEstablecimientos", "frmUsuarios", "frmClientes"})
            insertarAcceso(QStringLiteral("Encargado"), QLatin1String(f), 3);
        insertarUsuario(QStringLiteral("Jefa"), QString(), true, true);
        mdi.entrar(QStringLiteral("Jefa"));
    }

    void TearDown() override {
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        impresoras.reset();
        ModuloAdmin::TearDown();
    }

    // Every row of the tables the records and their uses are in, as text.
    QString volcado() {
        QString t;
        for (const char* tabla :
             {"PV_IMPUESTOS", "PV_GRUPOS", "PV_FAMILIAS", "PV_ARTICULOS", "PV_STOCK", "PV_COMPUESTOS",
              "PV_MODIFICADORES", "PV_PEDIDOS_LINEAS", "PV_ALBARANES_LINEAS", "PV_PROVEEDORES", "PV_ESTABLECIMIENTO",
              "PV_CAJAS", "PV_LOTE", "PV_ARQUEO", "PV_USUARIOS", "Clientes", "PV_FACTURAS", "PV_FACTURAS_LINEAS",
              "PV_FACTURAS_COBROS", "PV_FORMASPAGO", "PV_CONFIGCOBRO", "HO_RESERVAS"})
            t += soporte::filasComoTexto(conexion(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)) +
                 QLatin1Char(' ');
        return t;
    }

    template <class Ventana>
    TfrmCabecera& abrir(Ventana*& global) {
        AbrirEnMDI(global, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(global->NivelAcceso, 3);
        return *global;
    }

    // Borrar on the window's record whose `clave` is `valor`, answered Sí: the
    // messages shown after the question.
    QStringList borrar(TfrmCabecera& v, const char* clave, const QVariant& valor) {
        EXPECT_TRUE(v.tblPrincipal.locate(QLatin1String(clave), {valor})) << clave;
        const size_t desde = ui.shown().size();
        ui.answer(plataforma::ui::Answer::Yes);
        v.Borrar->trigger();
        EXPECT_EQ(ui.shown().at(desde).kind, plataforma::ui::Shown::Kind::YesNo);
        QStringList t;
        for (size_t i = desde + 1; i < ui.shown().size(); ++i) t << ui.shown()[i].text;
        return t;
    }

    admin_prueba::PrincipalDePrueba mdi;
    std::unique_ptr<plataforma::dispositivos::FakePrinters> impresoras;
};

TEST_P(RegistrosEnUso, CadaTablaConCadaUso) {
    // The windows, each opened (or brought forward) by the menu's way.
    using Ventana = std::function<TfrmCabecera&()>;
    const Ventana impuestos = [this]() -> TfrmCabecera& { return abrir(frmImpuestos); };
    const Ventana articulos = [this]() -> TfrmCabecera& { return abrir(frmArticulos); };
    const Ventana grupos = [this]() -> TfrmCabecera& { return abrir(frmGrupos); };
    const Ventana familias = [this]() -> TfrmCabecera& { return abrir(frmFamilias); };
    const Ventana formasPago = [this]() -> TfrmCabecera& { return abrir(frmFormasPago); };
    const Ventana proveedores = [this]() -> TfrmCabecera& { return abrir(frmProveedores); };
    const Ventana cajas = [this]() -> TfrmCabecera& { return abrir(frmCajas); };
    const Ventana establecimientos = [this]() -> TfrmCabecera& { return abrir(frmEstablecimientos); };
    const Ventana usuarios = [this]() -> TfrmCabecera& { return abrir(frmUsuarios); };
    const Ventana clientes = [this]() -> TfrmCabecera& { return abrir(frmClientes); };
    const struct {
        const char* caso;
        Ventana ventana;
        const char* clave;
        QVariant valor;
        const char* mensaje;  // nullptr: deleted
    } casos[] = {
        {"impuesto de artículos", impuestos, "ID_IMPUESTO", 1,
         "No se puede borrar el impuesto «IVA general 21 %»: lo usan 2 artículos."},
        {"impuesto sin usar", impuestos, "ID_IMPUESTO", 9, nullptr},
        {"artículo de un pedido", articulos, "ID_ARTICULO", 10,
         "No se puede borrar el artículo «Agua»: lo usa 1 línea de pedidos."},
        {"artículo de un albarán", articulos, "ID_ARTICULO", 11,
         "No se puede borrar el artículo «Cola»: lo usa 1 línea de albaranes."},
        {"artículo en existencias", articulos, "ID_ARTICULO", 12,
         "No se puede borrar el artículo «Tónica»: lo usa 1 fila de existencias que no está a cero."},
        {"artículo pendiente de recibir", articulos, "ID_ARTICULO", 13,
         "No se puede borrar el artículo «Limón»: lo usa 1 fila de existencias que no está a cero."},
        {"artículo de compuestos", articulos, "ID_ARTICULO", 14,
         "No se puede borrar el artículo «Ron»: lo usan 2 artículos compuestos."},
        {"artículo de un modificador", articulos, "ID_ARTICULO", 15,
         "No se puede borrar el artículo «Hielo»: lo usa 1 modificador."},
        {"artículo de un ticket sin contabilizar", articulos, "ID_ARTICULO", 16,
         "No se puede borrar el artículo «Café»: lo usa 1 línea de tickets sin contabilizar."},
        {"artículo de un ticket contabilizado, con existencias a cero", articulos, "ID_ARTICULO", 17, nullptr},
        {"grupo de familias", grupos, "ID_GRUPO", 1, "No se puede borrar el grupo «Barra»: lo usan 3 familias."},
        {"grupo sin usar", grupos, "ID_GRUPO", 2, nullptr},
        {"familia de artículos", familias, "ID_FAMILIA", 2,
         "No se puede borrar la familia «Combinados»: la usan 2 artículos."},
        {"familia sin usar", familias, "ID_FAMILIA", 3, nullptr},
        {"forma de pago de un ticket sin contabilizar", formasPago, "ID_FORMAPAGO", 4,
         "No se puede borrar la forma de pago «Cheque restaurante»: la usa 1 cobro de tickets sin contabilizar."},
        {"forma de pago de botones", formasPago, "ID_FORMAPAGO", 5,
         "No se puede borrar la forma de pago «Bizum»: la usan 2 botones de cobro."},
        {"forma de pago de un ticket contabilizado", formasPago, "ID_FORMAPAGO", 6, nullptr},
        {"proveedor de un pedido", proveedores, "IdProveedor", 1,
         "No se puede borrar el proveedor «Bebidas Norte»: lo usa 1 pedido."},
        {"proveedor de un albarán", proveedores, "IdProveedor", 2,
         "No se puede borrar el proveedor «Lácteos Sur»: lo usa 1 albarán."},
        {"proveedor sin compras", proveedores, "IdProveedor", 3, nullptr},
        {"caja con su lote abierto", cajas, "ID_CAJA", 1,
         "No se puede borrar la caja «Barra»: la usa 1 lote abierto."},
        {"caja con tickets sin contabilizar", cajas, "ID_CAJA", 2,
         "No se puede borrar la caja «Terraza»: la usan 3 tickets sin contabilizar."},
        {"caja con cierres", cajas, "ID_CAJA", 3, "No se puede borrar la caja «Salón»: la usan 2 cierres."},
        {"caja con un lote que ya no es el abierto", cajas, "ID_CAJA", 4, nullptr},
        {"establecimiento en uso", establecimientos, "ID_ESTABLECIMIENTO", 1,
         "No se puede borrar el establecimiento «Bar La Plaza»: lo usan 1 lote abierto, 3 tickets sin contabilizar y "
         "2 cierres."},
        {"establecimiento sin usar", establecimientos, "ID_ESTABLECIMIENTO", 2, nullptr},
        {"usuario con un ticket abierto", usuarios, "ID_USUARIO", 2,
         "No se puede borrar el usuario «Carmen»: lo usa 1 ticket abierto."},
        {"usuario con su lote abierto", usuarios, "ID_USUARIO", 4,
         "No se puede borrar el usuario «Javi»: lo usa 1 lote abierto."},
        {"usuario con cierres hechos", usuarios, "ID_USUARIO", 3, nullptr},
        {"cliente con un ticket abierto", clientes, "IdCliente", 1,
         "No se puede borrar el cliente «Ana Ruiz»: lo usa 1 ticket abierto."},
        {"cliente con un crédito sin cobrar", clientes, "IdCliente", 2,
         "No se puede borrar el cliente «Hotel Sol S.L.»: lo usa 1 crédito sin cobrar."},
        {"cliente con su crédito cobrado", clientes, "IdCliente", 3, nullptr},
        // A reprinted invoice reads the customer's NIF and address.
        {"cliente con un ticket facturado", clientes, "IdCliente", 4,
         "No se puede borrar el cliente «Lucas Vidal»: lo usa 1 ticket facturado."},
        // The traveller register and the sale to a room read a reservation's customers.
        {"cliente huésped de reservas", clientes, "IdCliente", 5,
         "No se puede borrar el cliente «Marta Sanz»: lo usan 2 reservas de hotel."},
        {"empresa de una reserva", clientes, "IdCliente", 6,
         "No se puede borrar el cliente «Aceros Norte S.A.»: lo usa 1 reserva de hotel."},
        {"agencia de una reserva", clientes, "IdCliente", 7,
         "No se puede borrar el cliente «Viajes Brisa»: lo usa 1 reserva de hotel."},
        {"a quien se factura una reserva", clientes, "IdCliente", 8,
         "No se puede borrar el cliente «Club Remo»: lo usa 1 reserva de hotel."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TfrmCabecera& v = c.ventana();
        const int filas = v.tblPrincipal.recordCount();
        const QString antes = volcado();
        const QStringList mensajes = borrar(v, c.clave, c.valor);
        const int quedan = conexion()
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :v")
                                           .arg(v.tblPrincipal.updateTable(), QLatin1String(c.clave)),
                                       {{QStringLiteral("v"), c.valor}})
                               .toInt();
        if (c.mensaje) {
            EXPECT_EQ(mensajes, QStringList{u(c.mensaje)});
            EXPECT_EQ(volcado(), antes);
            EXPECT_EQ(v.tblPrincipal.recordCount(), filas);
        } else {
            EXPECT_EQ(mensajes, QStringList{});
            EXPECT_EQ(quedan, 0);
            EXPECT_EQ(v.tblPrincipal.recordCount(), filas - 1);
        }
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    }
    // The article's stock rows at 0 went with it; the others stay.
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO FROM PV_STOCK ORDER BY "
                                                                 "ID_ARTICULO, ID_ALMACEN")),
              QStringLiteral("1:12 | 1:13 | 2:13 | 1:16"));
    // The closings Lucía made still print, without her name.
    TInfCierresCaja cierres(conexion());
    ASSERT_TRUE(cierres.CargarDatos(QStringLiteral("3"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                    QDateTime(QDate(2026, 3, 31), QTime(0, 0))));
    const plataforma::informes::PageModel m = cierres.Componer();
    QStringList lotes, nombres;
    for (const plataforma::informes::Element* e : m.page(0).all(QStringLiteral("Id_Lote"))) lotes << e->text;
    for (const plataforma::informes::Element* e : m.page(0).all(QStringLiteral("NombreUsuario"))) nombres << e->text;
    EXPECT_EQ(lotes, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(nombres, (QStringList{QString(), QString()}));
}

// The tax of the articles on sale is kept, so the terminal goes on charging it:
// 11,57 € net at 21 % is 14,00 €.
TEST_P(RegistrosEnUso, ElImpuestoQueSigueCobrandoElTerminal) {
    TfrmCabecera& v = abrir(frmImpuestos);
    EXPECT_EQ(borrar(v, "ID_IMPUESTO", 1),
              QStringList{u("No se puede borrar el impuesto «IVA general 21 %»: lo usan 2 artículos.")});

    conexion().execute(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO) VALUES "
                                      "(200, 1, 1, '0')"));
    TDatosTicket ticket;
    ticket.IdFacturaNum = 200;
    ticket.IdFactura = QStringLiteral("200");
    ticket.TarifaNum = 1;
    TecladoCantidad teclado;
    ASSERT_TRUE(LineasTicket(conexion(), ticket).AgregarArticulo(10, 0, teclado).Hecho);
    EXPECT_EQ(conexion().scalar(QStringLiteral("SELECT IMPUESTO FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 200")).toDouble(),
              21);
    EXPECT_EQ(plataforma::texto::formatFloat(QStringLiteral("#,##0.00"), ticket.Total), QStringLiteral("14,00"));
}

MVLT_EN_AMBOS_MOTORES(RegistrosEnUso);

}  // namespace
