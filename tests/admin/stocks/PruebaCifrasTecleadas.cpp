// Sizes and quantities that make no sense are refused in the box where they are
// typed, when the line or the record is accepted, each naming its field and the range
// it takes; what is refused is not saved and the record stays to be corrected. A
// note line's negative quantity (goods given back) is taken.
#include "BaseStocks.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formcajas.h"
#include "admin/maestros/Formimpuestos.h"
#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/stocks/Formgestionstocks.h"
#include "admin/stocks/Formunidadespedidos.h"
#include "plataforma/ui/DBControles.h"
#include "soporte/CajasReales.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

class PruebaCifrasTecleadas : public admin_prueba::BaseStocks {
protected:
    void TearDown() override {
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        BaseStocks::TearDown();
    }
    // What the user does: the box's text replaced by what is typed, key by key.
    static void teclear(DBEdit* caja, const QString& texto) {
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
};

TEST_P(PruebaCifrasTecleadas, CadaCajaRechazaLoQueNoAdmiteAlAceptar) {
    pedido(1, 1, 1);
    linea(1, 1, 1, 2, QStringLiteral("UD"));
    albaran(1, 1, 1);
    const QString rangoCantidad = QStringLiteral("de 0 a 99.999,99."),
                  pedida = QStringLiteral("El campo «Cantidad Pedida» admite de 0 a 99.999."),
                  pedidaEntera = QStringLiteral("El campo «Cantidad Pedida» admite números enteros de 0 a 99.999.");
    // Each case: the window made ready, the box, what is typed, the acceptance, the
    // refusal (empty: taken) and, once accepted, what is stored.
    struct Caso {
        const char* caso;
        std::function<void()> preparar;
        std::function<DBEdit*()> caja;
        const char* tecleado;
        std::function<void()> aceptar;
        std::function<DatasetState()> estado;
        QString rechazo = {};
        QString consulta = {}, guardado = {};
    };
    TfrmUnidadesPedidos* unidades = nullptr;
    const auto unidadNueva = [&] {
        AbrirEnMDI(frmUnidadesPedidos, mdi.area);
        unidades = frmUnidadesPedidos;
        if (unidades->tblPrincipal.state() == DatasetState::Browse) {
            unidades->Nuevo->trigger();
            unidades->DBedtUnidad->writeText(QStringLiteral("CAJ6"));
            unidades->DBedtDescripcion->writeText(QStringLiteral("Caja de 6"));
        }
    };
    const auto lineaPedido = [&](int articulo) {
        TfrmPedidosAproveedores& v = frmPedidosAproveedores ? *frmPedidosAproveedores : abrirPedidos(1);
        if (v.tblPrincipal.state() == DatasetState::Browse) v.Editar->trigger();
        if (v.lineas->tblLineas.state() == DatasetState::Browse) {
            ui.onModal<TfrmBusquedaArticulos>([articulo](TfrmBusquedaArticulos& b) {
                b.CodClave = QString::number(articulo);
                return 1;
            });
            v.lineas->Nuevo->trigger();
            v.DBedtUnidades->writeText(QStringLiteral("CAJ24"));
        }
    };
    const auto lineaNota = [&] {
        // The order's refused line given up first: its box would tell its refusal
        // again when the focus leaves it for the other window.
        if (frmPedidosAproveedores) frmPedidosAproveedores->lineas->Cancelar->trigger();
        TfrmAlbaranes& v = frmAlbaranes ? *frmAlbaranes : abrirAlbaranes(1);
        if (v.tblPrincipal.state() == DatasetState::Browse) v.Editar->trigger();
        if (v.lineas->tblLineas.state() == DatasetState::Browse) {
            v.lineas->Nuevo->trigger();
            v.lineas->tblLineas.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(5);
            v.DBedtUnidades->writeText(QStringLiteral("UD"));
        }
    };
    const Caso casos[] = {
        {"unidad de -6", unidadNueva, [&] { return unidades->DBedtNumUnidades; }, "-6",
         [&] { unidades->Aceptar->trigger(); }, [&] { return unidades->tblPrincipal.state(); },
         QStringLiteral("El campo «Número Uds» admite ") + rangoCantidad},
        {"unidad de 0", unidadNueva, [&] { return unidades->DBedtNumUnidades; }, "0",
         [&] { unidades->Aceptar->trigger(); }, [&] { return unidades->tblPrincipal.state(); }, {},
         QStringLiteral("SELECT Num_Unidades FROM PV_UNIDADES WHERE Unidad = 'CAJ6'"), QStringLiteral("0")},
        {"línea de pedido de -5", [&] { lineaPedido(2); }, [&] { return frmPedidosAproveedores->DBedtCantidadPedida; }, "-5",
         [&] { frmPedidosAproveedores->lineas->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); }, pedida},
        {"línea de pedido de 100000", [&] { lineaPedido(2); }, [&] { return frmPedidosAproveedores->DBedtCantidadPedida; },
         "100000", [&] { frmPedidosAproveedores->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); }, pedida},
        // A whole number of order units: the server would round what the file keeps.
        {"línea de pedido de 2,5", [&] { lineaPedido(2); }, [&] { return frmPedidosAproveedores->DBedtCantidadPedida; },
         "2,5", [&] { frmPedidosAproveedores->lineas->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); }, pedidaEntera},
        {"línea de pedido de 99.999,99", [&] { lineaPedido(2); },
         [&] { return frmPedidosAproveedores->DBedtCantidadPedida; }, "99999,99",
         [&] { frmPedidosAproveedores->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); }, pedidaEntera},
        {"línea de pedido de 5", [&] { lineaPedido(2); }, [&] { return frmPedidosAproveedores->DBedtCantidadPedida; }, "5",
         [&] { frmPedidosAproveedores->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->tblPrincipal.state(); }, {},
         QStringLiteral("SELECT CantidadPedida, Unidades FROM PV_PEDIDOS_LINEAS WHERE IdPedido = 1 AND Linea = 2"),
         QStringLiteral("5:CAJ24")},
        {"precio de línea de pedido de 10.000.000 €", [&] { lineaPedido(5); },
         [&] { return frmPedidosAproveedores->DBedtPrecio; }, "10000000",
         [&] { frmPedidosAproveedores->lineas->Aceptar->trigger(); },
         [&] { return frmPedidosAproveedores->lineas->tblLineas.state(); },
         QStringLiteral("El campo «Precio proveedor / Und.» admite de -9.999.999,99 € a 9.999.999,99 €.")},
        {"línea de albarán de 100000", lineaNota, [&] { return frmAlbaranes->DBedtCantidadServida; }, "100000",
         [&] { frmAlbaranes->lineas->Aceptar->trigger(); },
         [&] { return frmAlbaranes->lineas->tblLineas.state(); },
         QStringLiteral("El campo «Cantidad Recibidas» admite de -99.999,99 a 99.999,99.")},
        {"línea de albarán de -3 (devolución)", lineaNota, [&] { return frmAlbaranes->DBedtCantidadServida; }, "-3",
         [&] { frmAlbaranes->Aceptar->trigger(); }, [&] { return frmAlbaranes->tblPrincipal.state(); }, {},
         QStringLiteral("SELECT IdArticulo, CantidadServida FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = 1"),
         QStringLiteral("5:-3")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        c.preparar();
        QApplication::processEvents();
        textos();
        teclear(c.caja(), QString::fromUtf8(c.tecleado));
        EXPECT_EQ(c.caja()->text(), QString::fromUtf8(c.tecleado));
        c.aceptar();
        if (!c.rechazo.isEmpty()) {
            EXPECT_EQ(textos(), QStringList{c.rechazo});
            EXPECT_NE(c.estado(), DatasetState::Browse);  // still to be corrected
        } else {
            EXPECT_EQ(textos(), QStringList{});
            EXPECT_EQ(c.estado(), DatasetState::Browse);
            EXPECT_EQ(soporte::filasComoTexto(conexion(), c.consulta), c.guardado);
        }
    }
    // Nothing refused reached the database.
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT Unidad, Num_Unidades FROM PV_UNIDADES WHERE "
                                                                 "Num_Unidades < 0 OR Num_Unidades > 99999.99")),
              QString());
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT IdPedido, Linea, CantidadPedida FROM "
                                                                 "PV_PEDIDOS_LINEAS ORDER BY IdPedido, Linea")),
              QStringLiteral("1:1:2 | 1:2:5"));
}

// An order line stored with decimals in its whole quantity (by an older version, on
// the desktop file) opens as it is, and its other boxes are saved without touching it.
TEST_P(PruebaCifrasTecleadas, UnaLineaGuardadaConDecimalesSeAbreYSeGuarda) {
    pedido(1, 1, 1);
    linea(1, 1, 1, 2, QStringLiteral("UD"));
    sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadPedida = 2.5"));
    const QString cantidad = valor(QStringLiteral("SELECT CantidadPedida FROM PV_PEDIDOS_LINEAS")).toString();
    TfrmPedidosAproveedores& v = abrirPedidos(1);
    v.Editar->trigger();
    v.lineas->Editar->trigger();
    ASSERT_EQ(v.lineas->tblLineas.state(), DatasetState::Edit);
    QApplication::processEvents();
    textos();
    teclear(v.DBedtPrecio, QStringLiteral("0,75"));
    v.lineas->Aceptar->trigger();
    v.Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT CantidadPedida, PrecioArticulo FROM "
                                                                 "PV_PEDIDOS_LINEAS")),
              cantidad + QStringLiteral(":0.75"));
}

// A number refused as it is typed, key by key: the record keeps what it held when the
// box took the focus, and what follows it on screen shows that too; the box keeps
// what was typed, with the focus and selected; Aceptar refuses it again in the same
// words and nothing is stored; Cancelar cancels at its first click.
TEST_P(PruebaCifrasTecleadas, UnNumeroRechazadoNoSeGuardaNiAMedias) {
    for (const char* p : {"frmArticulos", "frmImpuestos", "frmCajas"})
        insertarAcceso(QStringLiteral("Compras"), QLatin1String(p), 3);
    mdi.entrar(QStringLiteral("compras"));
    sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, NOMBRE, PORCENTAJE, ACTIVO) VALUES (1, 'IVA 10', 10, "
                       ":si)"),
        {{QStringLiteral("si"), conexion().trueValue()}});
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET PRECIO_1 = 10, ID_IMPUESTO = 1, DOSIS = 4 WHERE ID_ARTICULO = 1"));
    sql(QStringLiteral("UPDATE PV_CAJAS SET NUM_DESDE = 1, NUM_HASTA = 999999, NUM_SIGUIENTE = 1 WHERE ID_CAJA = 1"));
    stock(1, 1, 5, 10, 0);  // under its minimum: shown in red

    const auto ventana = [&](auto*& global, const char* clave, const QVariant& valor) -> TfrmCabecera& {
        AbrirEnMDI(global, mdi.area);
        QApplication::processEvents();
        EXPECT_TRUE(global->tblPrincipal.locate(QString::fromUtf8(clave), {valor}));
        return *global;
    };
    const auto pvp = [] { return frmArticulos->edtPVP[0]->text(); };
    const auto color = [] { return frmGestionStocks->edtStock->palette().color(QPalette::Text).name(); };
    const struct {
        const char* caso;
        std::function<TfrmCabecera&()> abrir;  // on its record
        std::function<DBEdit*()> caja;
        const char* tecleado;
        const char* rechazo;                 // part of the message
        const char* consulta;                // what is stored
        std::function<QString()> siguiente;  // what follows the field on screen
    } casos[] = {
        {"precio neto", [&]() -> TfrmCabecera& { return ventana(frmArticulos, "ID_ARTICULO", 1); },
         [] { return frmArticulos->edtPrecio[0]; }, "10000000", "admite de",
         "SELECT PRECIO_1 FROM PV_ARTICULOS WHERE ID_ARTICULO = 1", pvp},
        {"dosis", [&]() -> TfrmCabecera& { return ventana(frmArticulos, "ID_ARTICULO", 1); },
         [] { return frmArticulos->edtDosis; }, "40000", "admite de",
         "SELECT DOSIS FROM PV_ARTICULOS WHERE ID_ARTICULO = 1", {}},
        {"porcentaje", [&]() -> TfrmCabecera& { return ventana(frmImpuestos, "ID_IMPUESTO", 1); },
         [] { return frmImpuestos->DBEdtPorcentaje; }, "101", "admite de",
         "SELECT PORCENTAJE FROM PV_IMPUESTOS WHERE ID_IMPUESTO = 1", {}},
        {"porcentaje que no es un número", [&]() -> TfrmCabecera& { return ventana(frmImpuestos, "ID_IMPUESTO", 1); },
         [] { return frmImpuestos->DBEdtPorcentaje; }, "12abc", "no es un valor numérico válido",
         "SELECT PORCENTAJE FROM PV_IMPUESTOS WHERE ID_IMPUESTO = 1", {}},
        {"unidades de un envase", [&]() -> TfrmCabecera& { return ventana(frmUnidadesPedidos, "Unidad", "CAJ24"); },
         [] { return frmUnidadesPedidos->DBedtNumUnidades; }, "100000", "admite de",
         "SELECT Num_Unidades FROM PV_UNIDADES WHERE Unidad = 'CAJ24'", {}},
        {"stock", [&]() -> TfrmCabecera& { return ventana(frmGestionStocks, "ID_ARTICULO", 1); },
         [] { return frmGestionStocks->edtStock; }, "10000000000", "admite de",
         "SELECT STOCK FROM PV_STOCK WHERE ID_ALMACEN = 1 AND ID_ARTICULO = 1", color},
        {"Nº Hasta", [&]() -> TfrmCabecera& { return ventana(frmCajas, "ID_CAJA", 1); },
         [] { return frmCajas->DBEdtNumHasta; }, "3000000000", "admite de",
         "SELECT NUM_HASTA FROM PV_CAJAS WHERE ID_CAJA = 1", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TfrmCabecera& v = c.abrir();
        v.Editar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
        DBEdit* caja = c.caja();
        const QString consulta = QString::fromUtf8(c.consulta), tecleado = QString::fromUtf8(c.tecleado);
        const QString guardado = soporte::filasComoTexto(conexion(), consulta), tenia = caja->field()->asString(),
                      seguia = c.siguiente ? c.siguiente() : QString();
        caja->setFocus();
        QApplication::processEvents();
        textos();
        teclear(caja, tecleado);
        EXPECT_EQ(caja->text(), tecleado);
        EXPECT_EQ(caja->field()->asString(), tenia);
        if (c.siguiente) { EXPECT_EQ(c.siguiente(), seguia); }
        QString dicho;
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            QTest::mouseClick(v.bhAceptar, Qt::LeftButton);  // as the user does: the box loses the focus
            const QStringList t = textos();
            ASSERT_EQ(t.size(), 1) << t.join(QStringLiteral(" / ")).toStdString();
            EXPECT_TRUE(t[0].contains(QString::fromUtf8(c.rechazo))) << t[0].toStdString();
            if (vez == 2) { EXPECT_EQ(t[0], dicho); }  // the same words
            dicho = t[0];
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
            EXPECT_EQ(caja->text(), tecleado);
            EXPECT_EQ(caja->selectedText(), tecleado);
            EXPECT_EQ(QApplication::focusWidget(), caja);
            EXPECT_EQ(caja->field()->asString(), tenia);
            if (c.siguiente) { EXPECT_EQ(c.siguiente(), seguia); }
            EXPECT_EQ(soporte::filasComoTexto(conexion(), consulta), guardado);
        }
        QTest::mouseClick(v.bhCancelar, Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList{});
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        EXPECT_EQ(caja->field()->asString(), tenia);
        if (c.siguiente) { EXPECT_EQ(c.siguiente(), seguia); }
        EXPECT_EQ(soporte::filasComoTexto(conexion(), consulta), guardado);
    }
}

// With real message boxes, as the user meets them: each refusal is one box, however
// it is told (Aceptar clicked or its key F4 pressed in the box, Return in the box,
// Shift+Tab to the box before it) and whether the box is closed by Return, by Escape
// or by a click; afterwards the refused box has the focus with its text selected, so
// that what is typed next replaces it. Closing the window over a refused box asks its question
// alone, and the refusal that Sí brings follows it: one box at a time.
TEST_P(PruebaCifrasTecleadas, CadaRechazoEsUnSoloMensaje) {
    for (const char* p : {"frmArticulos", "frmImpuestos"}) insertarAcceso(QStringLiteral("Compras"), QLatin1String(p), 3);
    mdi.entrar(QStringLiteral("compras"));
    sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, NOMBRE, PORCENTAJE, ACTIVO) VALUES (1, 'IVA 10', 10, "
                       ":si)"),
        {{QStringLiteral("si"), conexion().trueValue()}});
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET PRECIO_1 = 10, ID_IMPUESTO = 1, DOSIS = 4 WHERE ID_ARTICULO = 1"));
    const QString pregunta = QStringLiteral("¿Desea Guardar los cambios realizados antes de salir?");
    const struct {
        const char* caso;
        std::function<TfrmCabecera*()> abrir;  // on its record
        std::function<DBEdit*()> caja;
        const char *rotulo, *primero, *segundo;  // two refused texts
        const char* consulta;
    } casos[] = {
        {"dosis",
         [&] {
             AbrirEnMDI(frmArticulos, mdi.area);
             frmArticulos->tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {1});
             return static_cast<TfrmCabecera*>(frmArticulos);
         },
         [] { return frmArticulos->edtDosis; }, "Dosis", "40000", "50000", "SELECT DOSIS FROM PV_ARTICULOS"},
        {"porcentaje",
         [&] {
             AbrirEnMDI(frmImpuestos, mdi.area);
             frmImpuestos->tblPrincipal.locate(QStringLiteral("ID_IMPUESTO"), {1});
             return static_cast<TfrmCabecera*>(frmImpuestos);
         },
         [] { return frmImpuestos->DBEdtPorcentaje; }, "Porcentaje", "101", "12abc",
         "SELECT PORCENTAJE FROM PV_IMPUESTOS"},
    };
    ui.showBoxes(true);
    for (const auto modo : {soporte::CierraCajas::Modo::Intro, soporte::CierraCajas::Modo::Escape,
                            soporte::CierraCajas::Modo::Clic}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + ", cerrado con " + std::to_string(static_cast<int>(modo)));
            soporte::CierraCajas cierre(modo, &mdi.principal);
            TfrmCabecera* v = c.abrir();
            QApplication::processEvents();
            v->Editar->trigger();
            DBEdit* caja = c.caja();
            const QString guardado = soporte::filasComoTexto(conexion(), QString::fromUtf8(c.consulta));
            const QString rechazo = QStringLiteral("El campo «%1» admite ").arg(QString::fromUtf8(c.rotulo));
            caja->setFocus();
            caja->selectAll();
            QApplication::processEvents();
            // Typed where the focus is, over what is selected there.
            const auto teclearAhi = [&](const char* t) {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(t));
                EXPECT_EQ(caja->text(), QString::fromUtf8(t));
            };
            const auto comprobar = [&](const char* tecleado, const QStringList& antes) {
                const QStringList vistas = cierre.vistas();
                ASSERT_EQ(vistas.size(), antes.size() + 1) << vistas.join(QStringLiteral(" / ")).toStdString();
                EXPECT_EQ(vistas.mid(0, antes.size()), antes);
                EXPECT_TRUE(vistas.last().startsWith(rechazo)) << vistas.last().toStdString();
                EXPECT_EQ(cierre.masALaVez(), 1);
                EXPECT_EQ(QApplication::focusWidget(), caja);
                EXPECT_EQ(caja->text(), QString::fromUtf8(tecleado));
                EXPECT_EQ(caja->selectedText(), caja->text());
                EXPECT_EQ(v->tblPrincipal.state(), DatasetState::Edit);
                EXPECT_EQ(soporte::filasComoTexto(conexion(), QString::fromUtf8(c.consulta)), guardado);
            };
            const struct {
                const char* como;
                const char* tecleado;
                std::function<void()> decir;
            } rechazos[] = {
                {"Aceptar pulsado", c.primero, [&] { QTest::mouseClick(v->bhAceptar, Qt::LeftButton); }},
                {"Aceptar pulsado otra vez", c.primero, [&] { QTest::mouseClick(v->bhAceptar, Qt::LeftButton); }},
                {"F4", c.segundo, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); }},
                {"Intro en la caja", c.primero, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
                {"Mayús+Tab a la caja anterior", c.segundo,
                 [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); }},
            };
            for (const auto& r : rechazos) {
                SCOPED_TRACE(r.como);
                if (caja->text() != QString::fromUtf8(r.tecleado)) teclearAhi(r.tecleado);
                r.decir();
                cierre.esperar(caja);
                comprobar(r.tecleado, {});
            }
            // The window closed with the focus in the box: its question, then Sí's refusal.
            teclearAhi(c.primero);
            cierre.responder(QStringLiteral("Sí"));
            v->SubVentana()->close();
            cierre.esperar(caja);
            comprobar(c.primero, {pregunta});
            cierre.responder(QStringLiteral("No"));
            v->SubVentana()->close();
            QApplication::processEvents();
            EXPECT_EQ(cierre.vistas(), QStringList{pregunta});
            EXPECT_EQ(cierre.masALaVez(), 1);
            EXPECT_EQ(soporte::filasComoTexto(conexion(), QString::fromUtf8(c.consulta)), guardado);
        }
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaCifrasTecleadas);

}  // namespace
