// The main screen on the demo restaurant: the pending tickets' strip and its
// actions, modifiers, the reference, the barcode window and the series hot key.
#include "BasePantalla.h"

#include "plataforma/ui/DBGrid.h"
#include "shared/tactil/Formbusmodificadoreskvo.h"
#include "shared/tactil/Formkeyboard.h"
#include "venta/principal/Formcodigobarras.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

namespace {

using plataforma::bd::Connection;

class PendientesPantalla : public PantallaVenta {
protected:
    // The tile of a pending ticket is tapped.
    void tocarPendiente(int id) {
        tocar(pantalla->DBGridPdtes, pantalla->qryFacturasPdtes, QStringLiteral("ID_FACTURA"), QString::number(id));
        QApplication::processEvents();
    }

    // The pending tickets in the strip's order, "id:text of the tile".
    QStringList tira() {
        QStringList t;
        plataforma::bd::Dataset& q = pantalla->qryFacturasPdtes;
        for (int r = 1; r <= q.recordCount(); ++r) {
            const int fila = q.rowAt(r - 1);
            t << q.fieldByName(QStringLiteral("ID_FACTURA"))->displayTextAt(fila) + QLatin1Char(':') +
                     q.fieldByName(QStringLiteral("TextoPdte"))->displayTextAt(fila);
        }
        return t;
    }

    QString visor() const { return pantalla->PanelEstado(9)->text() + QLatin1Char('|') + pantalla->PanelEstado(10)->text(); }
    // LINEA:TIPO_LINEA:article or modifier name:CANTIDAD of the ticket's lines.
    QString lineas(int id) {
        return filas(QStringLiteral(
                         "SELECT l.LINEA, l.TIPO_LINEA, COALESCE(a.NOMBRE_KVO, m.NOMBRE), l.CANTIDAD FROM "
                         "PV_FACTURAS_LINEAS l LEFT JOIN PV_ARTICULOS a ON l.TIPO_LINEA <> '1' AND a.ID_ARTICULO = "
                         "l.ID_ARTICULO LEFT JOIN PV_MODIFICADORES m ON l.TIPO_LINEA = '1' AND m.ID_MODIFICADOR = "
                         "l.ID_ARTICULO WHERE l.ID_FACTURA = %1 ORDER BY l.LINEA")
                         .arg(id));
    }
    // The modifier picker chooses the modifier of that name (empty: Cancelar) and
    // notes the modifiers it listed.
    void elegirModificador(const QString& nombre) {
        ui.onModal<TfrmBusModificadoresKVO>([this, nombre](TfrmBusModificadoresKVO& d) {
            ++pickers;
            listados.clear();
            for (d.qryConsulta.first(); !d.qryConsulta.eof(); d.qryConsulta.next())
                listados << d.qryConsulta.fieldByName(QStringLiteral("NOMBRE"))->asString();
            dueno = d.parentWidget() ? QString::fromLatin1(d.parentWidget()->metaObject()->className()) : QString();
            if (nombre.isEmpty()) return 2;
            EXPECT_TRUE(d.qryConsulta.locate(QStringLiteral("NOMBRE"), {nombre})) << nombre.toStdString();
            d.DBCtrlgrdClick();
            return d.result();
        });
    }
    // The names of the modifiers of a demo family.
    QStringList modificadoresDe(const QString& familia) {
        QStringList n;
        const auto r = conexion().select(
            QStringLiteral("SELECT m.NOMBRE FROM PV_MODIFICADORES m JOIN PV_FAMILIAS f ON f.ID_FAMILIA = m.ID_FAMILIA "
                           "WHERE f.NOMBRE = :f"),
            {{QStringLiteral("f"), familia}});
        for (int i = 0; i < r->rowCount(); ++i) n << r->value(i, 0).toString();
        n.sort();
        return n;
    }

    int pickers = 0;
    QStringList listados;
    QString dueno;  // the class of the picker's owner
};

// Park, tap, recover: the strip lists the pending tickets by opening time with
// their reference, table or time; the tapped tile stands out and "Recuperar"
// brings it back, parking the one on screen. A missing tile picture says nothing.
TEST_P(PendientesPantalla, AparcarYRecuperar) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Imagenes/KVO/TicketAmarillomio25.bmp"))));
    ui.onModal<TfrmKeyBoard>([](TfrmKeyBoard& d) {
        d.PonerTexto(QStringLiteral("Familia García"));
        return 1;
    });
    QApplication::processEvents();
    for (QPushButton* b : {pantalla->LMDButton14, pantalla->btnAnular, pantalla->btnRecuperar, pantalla->ntnReferencia,
                           pantalla->LMDButton1, pantalla->btnCodigoBarras})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    const int a = nuevo(QStringLiteral("Cañas y vinos"), {QStringLiteral("Caña")});
    pulsar(pantalla->LMDButton14);
    EXPECT_EQ(estado(a), QStringLiteral("1"));
    EXPECT_EQ(visor(), QStringLiteral("Ticket %1 |Pendiente").arg(numero(a)));
    EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
    EXPECT_EQ(pantalla->DBGFacturasLineas->model()->rowCount(), 0);
    EXPECT_FALSE(pantalla->LMDButton14->isEnabled());

    const int b = nuevo(QStringLiteral("Cafés"), {QStringLiteral("Café solo"), QStringLiteral("Café solo")});
    pulsar(pantalla->ntnReferencia);
    EXPECT_EQ(pantalla->lblReferencia->text(), QStringLiteral("Familia García"));
    pulsar(pantalla->LMDButton14);
    EXPECT_TRUE(pantalla->lblReferencia->text().isEmpty());
    const int c = nuevo(QStringLiteral("Refrescos"), {QStringLiteral("Agua")});
    EXPECT_EQ(tira(), (QStringList{QStringLiteral("%1:21:30").arg(a), QStringLiteral("%1:Familia García").arg(b)}));
    EXPECT_FALSE(pantalla->btnRecuperar->isEnabled());
    EXPECT_EQ(pantalla->DBGridPdtes->highlightedRecord(), 0);

    tocarPendiente(a);
    EXPECT_TRUE(pantalla->btnRecuperar->isEnabled());
    EXPECT_EQ(pantalla->DBGridPdtes->highlightedRecord(), 1);
    EXPECT_EQ(pantalla->IdFacturaPdte(), a);
    EXPECT_FALSE(pantalla->DBGridPdtes->grab().isNull());  // painted without its yellow picture
    pulsar(pantalla->btnRecuperar);
    EXPECT_EQ(DatosTicket.IdFacturaNum, a);
    EXPECT_EQ(estado(a), QStringLiteral("0"));
    EXPECT_EQ(estado(c), QStringLiteral("1"));
    EXPECT_EQ(pantalla->lblNumFactura->text(), numero(a));
    EXPECT_EQ(pantalla->lblFecha->text(), QStringLiteral("15/03/2024 21:30"));
    EXPECT_EQ(pantalla->lblTotalPagar->text(), QStringLiteral("  1,80 €"));
    EXPECT_EQ(pantalla->DBGFacturasLineas->model()->rowCount(), 1);
    EXPECT_TRUE(pantalla->GridArticulos->isEnabled());
    EXPECT_TRUE(pantalla->btnCodigoBarras->isEnabled());
    EXPECT_EQ(visor(), QStringLiteral("Ticket %1 |Recuperado").arg(numero(a)));
    EXPECT_FALSE(pantalla->btnRecuperar->isEnabled());
    EXPECT_EQ(pantalla->DBGridPdtes->highlightedRecord(), 0);
    EXPECT_EQ(tira(), (QStringList{QStringLiteral("%1:Familia García").arg(b), QStringLiteral("%1:21:32").arg(c)}));

    // The ticket with a reference comes back with it; the tapped one stays chosen
    // while the strip is read again by a parking.
    tocarPendiente(b);
    pulsar(pantalla->LMDButton14);
    EXPECT_EQ(pantalla->IdFacturaPdte(), b);
    pulsar(pantalla->btnRecuperar);
    EXPECT_EQ(DatosTicket.IdFacturaNum, b);
    EXPECT_EQ(pantalla->lblReferencia->text(), QStringLiteral("Familia García"));
    EXPECT_EQ(pantalla->lblTotalPagar->text(), QStringLiteral("  2,60 €"));
    EXPECT_EQ(tira(), (QStringList{QStringLiteral("%1:21:30").arg(a), QStringLiteral("%1:21:32").arg(c)}));
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
}

// A ticket without lines, parked and recovered over one with lines, shows
// "0,00 €" in its five totals, as a ticket just opened does.
TEST_P(PendientesPantalla, RecuperadoSinLineas) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const int a = nuevo(QStringLiteral("Cañas y vinos"), {});
    pulsar(pantalla->LMDButton14);
    nuevo(QStringLiteral("Refrescos"), {QStringLiteral("Agua")});
    tocarPendiente(a);
    pulsar(pantalla->btnRecuperar);
    ASSERT_EQ(DatosTicket.IdFacturaNum, a);
    for (QLabel* l : {pantalla->lblTotalNeto, pantalla->lblTotalIVA, pantalla->lblTotal, pantalla->lblCobrado,
                      pantalla->lblTotalPagar})
        EXPECT_EQ(l->text(), QStringLiteral("0,00 €"));
}

// Another desk takes the tapped ticket first: nothing changes here but the strip,
// and the waiter reads why.
TEST_P(PendientesPantalla, OtraCajaLoRecuperaAntes) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const int a = nuevo(QStringLiteral("Cañas y vinos"), {QStringLiteral("Caña")});
    pulsar(pantalla->LMDButton14);
    const int c = nuevo(QStringLiteral("Refrescos"), {QStringLiteral("Agua")});
    tocarPendiente(a);

    Connection otra;
    otra.open(conexion().params());
    otra.setSchema(conexion().schema());
    TDatosKVO suyo = DatosKVO;
    TDatosTicket suTicket;
    ASSERT_TRUE(Ticket(otra, *BD, suyo, suTicket).RecuperarTicket(a));
    const QString antes = visor();

    pulsar(pantalla->btnRecuperar);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Recuperar ticket|") + TextoTicketNoPendiente(numero(a))});
    EXPECT_EQ(DatosTicket.IdFacturaNum, c);
    EXPECT_EQ(estado(c), QStringLiteral("0"));
    EXPECT_EQ(estado(a), QStringLiteral("0"));
    EXPECT_TRUE(tira().isEmpty());
    EXPECT_FALSE(pantalla->btnRecuperar->isEnabled());
    EXPECT_EQ(visor(), antes);
    EXPECT_EQ(TextoTicketNoPendiente(QStringLiteral("7")),
              QStringLiteral("El ticket 7 ya no está pendiente: otra caja lo ha recuperado o cerrado.\n\n"
                             "La lista de tickets pendientes se ha actualizado. Elija otro ticket."));
}

// "Anular" asks first, then cancels the ticket on screen; its table is freed only
// once no other active or pending ticket sits at it.
TEST_P(PendientesPantalla, AnularYSuMesa) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const auto mesa = conexion().select(QStringLiteral("SELECT ID_MESA, CODIGO FROM PV_MESAS ORDER BY ID_MESA"));
    ASSERT_GT(mesa->rowCount(), 0);
    const int idMesa = mesa->value(0, 0).toInt();
    const QString codigo = mesa->value(0, 1).toString();
    const auto sentarEnLaMesa = [&](int id) {
        sql(QStringLiteral("UPDATE PV_FACTURAS SET ID_MESA = %1 WHERE ID_FACTURA = %2").arg(idMesa).arg(id));
        sql(QStringLiteral("UPDATE PV_MESAS SET ESTADO = 1 WHERE ID_MESA = %1").arg(idMesa));
    };
    const int a = nuevo(QStringLiteral("Cañas y vinos"), {QStringLiteral("Caña")});
    sentarEnLaMesa(a);
    pulsar(pantalla->LMDButton14);
    EXPECT_EQ(tira(), QStringList{QStringLiteral("%1:Mesa: %2").arg(a).arg(codigo)});
    const int b = nuevo(QStringLiteral("Cañas y vinos"), {QStringLiteral("Caña")});
    sentarEnLaMesa(b);
    const QString mesaOcupada = QStringLiteral("SELECT ESTADO FROM PV_MESAS WHERE ID_MESA = %1").arg(idMesa);

    // Asked first: No changes nothing.
    const std::size_t mostrados = ui.shown().size();
    ui.answer(plataforma::ui::Answer::No);
    pulsar(pantalla->btnAnular);
    ASSERT_EQ(ui.shown().size(), mostrados + 1);
    EXPECT_EQ(ui.shown().back().kind, plataforma::ui::Shown::Kind::YesNo);
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("¿Desea anular el ticket nº %1?").arg(numero(b)));
    EXPECT_EQ(ui.shown().back().byDefault, plataforma::ui::Answer::No);  // Enter, or a scanner's, does not cancel
    EXPECT_EQ(estado(b), QStringLiteral("0"));
    EXPECT_EQ(DatosTicket.IdFacturaNum, b);
    EXPECT_EQ(filas(mesaOcupada), QStringLiteral("1"));
    EXPECT_NE(visor(), QStringLiteral("Ticket Anulado|"));

    ui.answer(plataforma::ui::Answer::Yes);
    pulsar(pantalla->btnAnular);
    EXPECT_EQ(estado(b), QStringLiteral("10"));
    EXPECT_EQ(filas(mesaOcupada), QStringLiteral("1"));
    EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
    EXPECT_EQ(visor(), QStringLiteral("Ticket Anulado|"));

    tocarPendiente(a);
    pulsar(pantalla->btnRecuperar);
    EXPECT_EQ(pantalla->lblMesa->text(), QStringLiteral("Sala: %1, Mesa :%2")
                                             .arg(conexion()
                                                      .scalar(QStringLiteral("SELECT Id_Sala FROM PV_MESAS WHERE "
                                                                             "ID_MESA = %1")
                                                                  .arg(idMesa))
                                                      .toInt())
                                             .arg(codigo));
    ui.answer(plataforma::ui::Answer::Yes);
    pulsar(pantalla->btnAnular);
    EXPECT_EQ(estado(a), QStringLiteral("10"));
    EXPECT_EQ(filas(mesaOcupada), QStringLiteral("0"));
    EXPECT_TRUE(tira().isEmpty());
}

// An article that needs a modifier opens the picker by itself, narrowed to its
// family; "Modificadores" after a line in the middle puts the modifier right
// under it and moves the lines below; a cancelled picker changes nothing.
TEST_P(PendientesPantalla, Modificadores) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    elegirModificador(QStringLiteral("Al punto"));
    const int t = nuevo(QStringLiteral("Platos"), {QStringLiteral("Filete ternera")});
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(dueno, QStringLiteral("TfrmKVOMain"));
    listados.sort();
    EXPECT_EQ(listados, modificadoresDe(QStringLiteral("Platos")));
    EXPECT_EQ(pantalla->LineaActual(), 2);
    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Cañas y vinos"));
    teclear(QStringLiteral("3"));
    tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Caña"));
    tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Tercio"));
    EXPECT_EQ(pickers, 1);

    QTest::mouseClick(pantalla->btnArriba, Qt::LeftButton);
    ASSERT_EQ(pantalla->LineaActual(), 3);
    elegirModificador(QStringLiteral("Con limón"));
    pulsar(pantalla->LMDButton1);
    listados.sort();
    EXPECT_EQ(listados, modificadoresDe(QStringLiteral("Cañas y vinos")));
    EXPECT_EQ(lineas(t), QStringLiteral("1:0:Filete ternera:1 | 2:1:Al punto:1 | 3:0:Caña:3 | 4:1:Con limón:3 | "
                                        "5:0:Tercio:1"));
    EXPECT_EQ(pantalla->LineaActual(), 4);
    QAbstractItemModel* modelo = pantalla->DBGFacturasLineas->model();
    ASSERT_EQ(modelo->rowCount(), 5);
    EXPECT_EQ(modelo->index(3, 1).data().toString(), QStringLiteral("Con limón"));

    elegirModificador(QString());
    pulsar(pantalla->LMDButton1);
    EXPECT_EQ(pickers, 3);
    EXPECT_EQ(lineas(t), QStringLiteral("1:0:Filete ternera:1 | 2:1:Al punto:1 | 3:0:Caña:3 | 4:1:Con limón:3 | "
                                        "5:0:Tercio:1"));

    // A modifier deleted meanwhile: nothing is written and the waiter is told.
    ui.onModal<TfrmBusModificadoresKVO>([this](TfrmBusModificadoresKVO& d) {
        d.qryConsulta.first();
        d.DBCtrlgrdClick();
        sql(QStringLiteral("DELETE FROM PV_MODIFICADORES WHERE ID_MODIFICADOR = ") + d.GetCodClave());
        return d.result();
    });
    pulsar(pantalla->LMDButton1);
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Modificadores|") + TextoModificadorDesaparecido()});
    EXPECT_EQ(modelo->rowCount(), 5);
}

// The reference typed on the keyboard: 20 whole characters on screen, on the
// pending tile and in the ticket's row.
TEST_P(PendientesPantalla, ReferenciaDeVeinteCaracteres) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const QString tecleado = QStringLiteral("Cumpleaños de Ángela 🎂 y su gente");
    ui.onModal<TfrmKeyBoard>([&](TfrmKeyBoard& d) {
        d.PonerTexto(tecleado);
        return 1;
    });
    const int t = nuevo(QStringLiteral("Cafés"), {QStringLiteral("Café solo")});
    pulsar(pantalla->ntnReferencia);
    const QString veinte = QStringLiteral("Cumpleaños de Ángela");
    EXPECT_EQ(pantalla->lblReferencia->text(), veinte);
    EXPECT_EQ(filas(QStringLiteral("SELECT Referencia FROM PV_FACTURAS WHERE ID_FACTURA = %1").arg(t)), veinte);
    pulsar(pantalla->LMDButton14);
    EXPECT_EQ(tira(), QStringList{QStringLiteral("%1:").arg(t) + veinte});
}

// Scanned codes add their articles, one that names none says so, Esc empties the
// edit and then closes the window; an article that needs a modifier opens the
// picker over the window.
TEST_P(PendientesPantalla, CodigoDeBarras) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET CODIGOBARRAS = '2000000000015' WHERE CODIGO = 'PL05'"));
    elegirModificador(QStringLiteral("Poco hecho"));
    QTest::mouseClick(pantalla->btnNuevaVenta, Qt::LeftButton);
    const int t = DatosTicket.IdFacturaNum;
    bool abiertaTrasElPrimerEsc = false;
    QString textoTrasUnDesconocido = QStringLiteral("?");
    ui.onModal<TfrmCodigoBarras>([&](TfrmCodigoBarras& d) {
        QTimer::singleShot(0, &d, [&] {
            QLineEdit* e = d.edtCodBarras;
            for (const char* codigo : {"8412345000010", "8412345000010", "2000000000015", "9999"}) {
                QTest::keyClicks(e, QString::fromLatin1(codigo));
                QTest::keyClick(e, Qt::Key_Return);
            }
            textoTrasUnDesconocido = e->text();
            QTest::keyClicks(e, QStringLiteral("84123"));
            QTest::keyClick(e, Qt::Key_Escape);
            abiertaTrasElPrimerEsc = d.isVisible() && e->text().isEmpty();
            QTest::keyClick(e, Qt::Key_Escape);
        });
        return d.exec();
    });
    pulsar(pantalla->btnCodigoBarras);
    EXPECT_TRUE(abiertaTrasElPrimerEsc);
    EXPECT_EQ(textoTrasUnDesconocido, QString());
    EXPECT_EQ(lineas(t), QStringLiteral("1:0:Tercio:2 | 2:0:Entrecot:1 | 3:1:Poco hecho:1"));
    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(dueno, QStringLiteral("TfrmCodigoBarras"));
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Código de barras|") + TextoCodigoDesconocido(QStringLiteral("9999"))});
    EXPECT_EQ(frmCodigoBarras, nullptr);
}

// Ctrl+Alt+B switches the series of the next ticket in any window of the
// terminal, a dialog open included; the utilities button shows its picture only
// with the first series.
TEST_P(PendientesPantalla, AtajoDeLaSerie) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const auto atajo = [](QWidget* w) { QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier); };
    EXPECT_EQ(pantalla->ImagenUtilidades(), 0);
    EXPECT_FALSE(pantalla->btnUtilidades->icon().isNull());

    atajo(pantalla.get());
    EXPECT_EQ(DatosKVO.UsarSerieF2, 1);
    EXPECT_EQ(pantalla->ImagenUtilidades(), 1);
    EXPECT_TRUE(pantalla->btnUtilidades->icon().isNull());
    QTest::mouseClick(pantalla->btnNuevaVenta, Qt::LeftButton);
    EXPECT_EQ(DatosTicket.Serie, QStringLiteral("B"));
    const int enB = DatosTicket.IdFacturaNum;

    // The barcode window is open: the key combination is not typed into its edit.
    QString tecleado = QStringLiteral("?");
    ui.onModal<TfrmCodigoBarras>([&](TfrmCodigoBarras& d) {
        QTimer::singleShot(0, &d, [&] {
            atajo(d.edtCodBarras);
            tecleado = d.edtCodBarras->text();
            QTest::keyClick(d.edtCodBarras, Qt::Key_Escape);
        });
        return d.exec();
    });
    pulsar(pantalla->btnCodigoBarras);
    EXPECT_EQ(tecleado, QString());
    EXPECT_EQ(DatosKVO.UsarSerieF2, 0);
    EXPECT_EQ(pantalla->ImagenUtilidades(), 0);
    EXPECT_FALSE(pantalla->btnUtilidades->icon().isNull());
    EXPECT_EQ(DatosTicket.Serie, QStringLiteral("B"));  // the ticket on screen keeps its series

    pulsar(pantalla->LMDButton14);
    pulsar(pantalla->btnNuevaVenta);
    EXPECT_EQ(DatosTicket.Serie, QStringLiteral("A"));
    EXPECT_EQ(filas(QStringLiteral("SELECT SERIE FROM PV_FACTURAS WHERE ID_FACTURA = %1").arg(enB)), QStringLiteral("B"));
}

MVLT_EN_AMBOS_MOTORES(PendientesPantalla);

// The pictures of the pending tiles.
TEST(PendientesImagenes, ImagenDelTicket) {
    EXPECT_EQ(ImagenTicketPendiente(false, false), QStringLiteral("KVO\\TicketBlanco25.bmp"));
    EXPECT_EQ(ImagenTicketPendiente(false, true), QStringLiteral("KVO\\TicketBlancomio25.bmp"));
    EXPECT_EQ(ImagenTicketPendiente(true, false), QStringLiteral("KVO\\TicketAmarillo25.bmp"));
    EXPECT_EQ(ImagenTicketPendiente(true, true), QStringLiteral("KVO\\TicketAmarillomio25.bmp"));
}

}  // namespace
