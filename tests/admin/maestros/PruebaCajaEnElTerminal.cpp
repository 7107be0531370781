// A cash desk and its payment buttons made in the back office's windows, then
// used by the terminal's own code: its payment screen shows the buttons with
// their captions and pictures, and a sale is charged on that desk and its
// receipt written to the printer path typed in the desk, as typed.
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"
#include "venta/principal/BasePantalla.h"

#include "../../venta/cobros/Teclas.h"
#include "soporte/Ficheros.h"

#include "admin/maestros/Formcajas.h"
#include "admin/maestros/Formconfigformapago.h"
#include "bd/FormasPagoBasicas.h"
#include "plataforma/texto/CodePages.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formelegircamarero.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/cobros/Formdevolucion.h"
#include "venta/cobros/Formformapago.h"
#include "venta/cobros/Formpagoefectivo.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/principal/Kvoresmain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;

// Establishment 1 with series "A" and "B", the payment methods of a new database,
// one tax of 10 %, the family "Bebidas" with "Caña" at 2,50 € before tax, the
// waiter "ana" (no PIN).
class CajaEnElTerminal : public admin_prueba::ModuloAdmin {
protected:
    // Resets the terminal's global sale and ticket data before the base setup, so nothing from an
    // earlier test's batch or ticket carries into this one. The inserts need the base's
    // connection, so a skipped or fatally failed base setup returns before any of them.
    void SetUp() override {
        DatosKVO = TDatosKVO();
        DatosTicket = TDatosTicket();
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Takes the true value from the connection, so the same inserts work on whichever engine
        // the fixture runs on.
        const plataforma::bd::Params si{{QStringLiteral("si"), conexion().trueValue()}};
        sql(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOMBRE_ESTAB, CABECERA_1, SERIEF1, "
                           "SERIEF2, PEDIR_PASS_CIERRE, ACTIVO) VALUES (1, 'Bar Prueba SL', 'Bar Prueba', 'Bar Prueba', "
                           "'A', 'B', 0, :si)"),
            si);
        // The buttons configured below name payment methods "1" and "2", which must already exist
        // from these basic methods.
        bd::crearFormasPagoBasicas(conexion());
        sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, NOMBRE, PORCENTAJE) VALUES (1, 'R', 'Reducido', 10)"));
        sql(QStringLiteral("INSERT INTO PV_FAMILIAS (ID_FAMILIA, NOMBRE, ACTIVO, ORDEN) VALUES (1, 'Bebidas', :si, 1)"), si);
        // A price of 2.5 with the 10 % tax gives a line of 2.75. That is the amount checked on the
        // stored payment and on the receipt, and 5 paid against it leaves the 2,25 € change.
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, NOMBRE_KVO, ID_FAMILIA, ID_IMPUESTO, PRECIO_1, "
                           "ACTIVO, IMPRIMIR, PESAJE, NECESITA_MODIFICADOR) VALUES (1, 'Caña', 'Caña', 1, 1, 2.5, :si, :si, 0, 0)"),
            si);
        sql(QStringLiteral("INSERT INTO PV_USUARIOS (USUARIO, NOMBRE, USUARIO_PV, ACTIVO, PV_PASSWORD, PV_CIERRE) "
                           "VALUES ('ana', 'Ana', :si, :si, '-', :si)"),
            si);
        // The profile gets level 3 access to the desk window and the payment-button window. "Jefa"
        // is the user who later logs into the test main window.
        insertarPerfil(QStringLiteral("Encargado"));
        for (const char* p : {"frmCajas", "frmConfigFormaPago"})
            insertarAcceso(QStringLiteral("Encargado"), QLatin1String(p), 3);
        insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true);
    }

    // Clears the global main-window pointer before the window it points to is destroyed. The two
    // back-office windows are also deleted here, which covers a test that stops on a failed
    // assertion before it deletes them itself.
    void TearDown() override {
        frmKVOMain = nullptr;
        pantalla.reset();
        delete frmCajas;
        delete frmConfigFormaPago;
        ModuloAdmin::TearDown();
    }

    void sql(const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); }

    // A picture with a white frame (a glyph takes its bottom-left colour as clear).
    QString dibujo(const QString& nombre, QColor color) {
        // Paints a 48×48 white image with a 32×32 square of the colour from 8 to 39 on each side.
        // The centre of any scaled copy lands inside the square, so the icon check reads the fill
        // colour there.
        QImage i(48, 48, QImage::Format_RGB32);
        i.fill(Qt::white);
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 40; ++x) i.setPixelColor(x, y, color);
        const QString f = dir.filePath(nombre);
        // Uses EXPECT rather than ASSERT because the helper returns a value. A failed save is
        // reported and the path is still returned.
        EXPECT_TRUE(i.save(f, "BMP"));
        return f;
    }

    // Taps the tile of the record whose field holds the value.
    void tocar(plataforma::ui::TileGrid* grid, plataforma::bd::Dataset& datos, const QString& campo, const QString& valor) {
        // Moves the dataset to the record first, because its record number is what selects the
        // tile.
        ASSERT_TRUE(datos.locate(campo, {valor})) << qPrintable(valor);
        const QRect tile = grid->tileRect(datos.recNo());
        // An empty rectangle means the tile is not laid out. The assertion only leaves this
        // helper, and the caller goes on.
        ASSERT_FALSE(tile.isEmpty()) << qPrintable(valor);
        QTest::mouseClick(grid, Qt::LeftButton, {}, tile.center());
    }

    // Owns the terminal's main window. It is reset in TearDown after the global pointer to it is
    // cleared.
    std::unique_ptr<TfrmKVOMain> pantalla;
};

TEST_P(CajaEnElTerminal, SeVendeYSeCobraEnUnaCajaHechaAqui) {
    admin_prueba::PrincipalDePrueba mdi;
    mdi.entrar(QStringLiteral("Jefa"));
    const QString imagenes = dir.filePath(QStringLiteral("Imagenes"));
    ASSERT_TRUE(QDir().mkpath(imagenes));
    // The ticket printer: a file whose name a shell would run parts of.
    const QString impresora = dir.filePath(QStringLiteral("tique $(touch hecho); `touch hecho2` | z.txt"));

    // ---- The desk.
    AbrirEnMDI(frmCajas, mdi.area);
    TfrmCajas& cajas = *frmCajas;
    cajas.Nuevo->trigger();
    cajas.DBEdtNombre->writeText(QStringLiteral("Terraza"));
    cajas.DBEdtCodigo->writeText(QStringLiteral("TE"));
    cajas.DBChkActivo->click();
    cajas.DBChkImprimeTicket->click();
    ASSERT_TRUE(cajas.Ticket.Texto->isChecked());
    cajas.Ticket.Puerto->writeText(impresora);
    // Queues the answer for the folder dialog that the picture-folder button opens next.
    ui.answerPath(imagenes);
    cajas.btnDirImg->click();
    cajas.Aceptar->trigger();
    ASSERT_EQ(cajas.tblPrincipal.state(), DatasetState::Browse);
    // The desk's id is read only after Aceptar has stored the record. That id ties the 40-column
    // ticket format, the payment buttons and the terminal's post to this desk.
    const int caja = cajas.tblPrincipal.fieldByName(QStringLiteral("ID_CAJA"))->asInteger();
    delete frmCajas;
    sql(QStringLiteral("INSERT INTO PV_FORMATO_TICKETS (ID_ESTABLECIMIENTO, ID_CAJA, ANCHO) VALUES (1, :caja, 40)"),
        {{QStringLiteral("caja"), caja}});

    // ---- Its payment buttons: cash, card and the quick payment, with pictures.
    AbrirEnMDI(frmConfigFormaPago, mdi.area);
    TfrmConfigFormaPago& botones = *frmConfigFormaPago;
    botones.Nuevo->trigger();
    botones.DBEdtIdCaja->writeText(QString::number(caja));
    // Each entry refers to a group of controls in the window. The quick payment gets no caption
    // and is not one of the payment screen's buttons, so the third expected button there is empty,
    // tagged 0 and has no icon.
    const struct {
        TfrmConfigFormaPago::GrupoBoton& grupo;
        const char* forma;
        const char* texto;
        QString imagen;
    } puestos[] = {{botones.Botones[0], "1", "Efectivo", dibujo(QStringLiteral("efectivo.bmp"), Qt::darkGreen)},
                   {botones.Botones[1], "2", "Tarjeta", dibujo(QStringLiteral("tarjeta.bmp"), Qt::darkBlue)},
                   {botones.CobroRapido, "1", nullptr, dibujo(QStringLiteral("rapido.bmp"), Qt::darkRed)}};
    for (const auto& p : puestos) {
        p.grupo.FormaPago->writeText(QString::fromUtf8(p.forma));
        if (p.texto) p.grupo.Texto->writeText(QString::fromUtf8(p.texto));
        // Each picture is answered before its button is clicked, because one queued answer serves
        // one dialog.
        ui.answerPath(p.imagen);
        p.grupo.btnImagen->click();
    }
    botones.Aceptar->trigger();
    ASSERT_EQ(botones.tblPrincipal.state(), DatasetState::Browse);
    delete frmConfigFormaPago;

    // ---- The terminal on that desk: the batch opened as proposed, "ana" serves.
    ponerPuesto(QStringLiteral("1"), QString::number(caja));
    PermisoUsr = nullptr;
    // The modal handlers are registered in advance. They answer in the order the terminal opens
    // them: waiter, batch opening, payment screen, cash payment, then change.
    ui.onModal<TfrmElegirCamarero>([](TfrmElegirCamarero& d) {
        EXPECT_TRUE(d.tblUsuarios.locate(QStringLiteral("USUARIO"), {QStringLiteral("ana")}));
        d.DBImagenClick(d.tblUsuarios.recNo());
        return d.result();
    });
    ui.onModal<TfrmAbrirCaja>([](TfrmAbrirCaja& d) {
        d.btnAceptarClick();
        return d.result();
    });
    // Counts how often the payment screen opens. One sale and one payment must open it exactly
    // once.
    int mostrada = 0;
    ui.onModal<TfrmFormaPago>([&mostrada](TfrmFormaPago& d) {
        ++mostrada;
        // The buttons as configured: caption, picture and method.
        const struct {
            const char* texto;
            int forma;
            QColor color;
        } esperados[] = {{"Efectivo", 1, Qt::darkGreen}, {"Tarjeta", 2, Qt::darkBlue}, {"", 0, QColor()}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const auto& e = esperados[i];
            EXPECT_EQ(d.btnB[i]->text(), QString::fromUtf8(e.texto));
            EXPECT_EQ(d.btnB[i]->property("Tag").toInt(), e.forma);
            EXPECT_EQ(d.btnB[i]->icon().isNull(), !e.color.isValid());
            if (e.color.isValid()) {
                // Renders the icon at 32×32 and compares its centre pixel with the colour painted
                // into the picture for that button.
                const QImage glifo = d.btnB[i]->icon().pixmap(32, 32).toImage();
                EXPECT_EQ(glifo.pixelColor(glifo.width() / 2, glifo.height() / 2), e.color);
            }
        }
        d.show();
        // Button 0 carries method 1, which is cash, so the cash payment dialog follows.
        d.btnB[0]->click();
        return d.result();
    });
    ui.onModal<TfrmPagoEfectivo>([](TfrmPagoEfectivo& d) {
        // Pays with the 5 € key: 5 − 2.75 leaves the 2,25 € that the change dialog shows.
        pruebas_cobros::pulsar(d, QStringLiteral("5€ cobrar"));
        return d.result();
    });
    QString cambio;
    ui.onModal<TfrmDevolucion>([&cambio](TfrmDevolucion& d) {
        cambio = d.lblDevolucion->text();
        return 1;
    });
    ASSERT_NO_FATAL_FAILURE(arrancarPantalla(pantalla, reg()));
    // The batch id is empty if the opening never happened. On failure, everything the UI displayed
    // is printed to explain why.
    ASSERT_FALSE(DatosKVO.IdLote.isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pantalla->HayCobroRapido);
    EXPECT_FALSE(pantalla->btnCobroRapido->icon().isNull());

    QTest::mouseClick(pantalla->btnNuevaVenta, Qt::LeftButton);
    // Starting a new sale assigns the ticket number, which is later used to find the stored
    // invoice.
    const int ticket = DatosTicket.IdFacturaNum;
    ASSERT_NE(ticket, 0);
    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Bebidas"));
    tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Caña"));
    // Lets the added line reach the screen before the charge button's state is checked.
    QApplication::processEvents();
    ASSERT_TRUE(pantalla->btnCobrar->isEnabled());
    QTest::mouseClick(pantalla->btnCobrar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(mostrada, 1);
    EXPECT_EQ(cambio.trimmed(), QStringLiteral("2,25 €"));

    const auto fila = conexion().select(
        QStringLiteral("SELECT f.ID_CAJA, f.ESTADO, c.ID_FORMAPAGO, c.IMPORTE_COBRADO, c.RECIBIDO FROM PV_FACTURAS f "
                       "JOIN PV_FACTURAS_COBROS c ON c.ID_FACTURA = f.ID_FACTURA WHERE f.ID_FACTURA = :t"),
        {{QStringLiteral("t"), ticket}});
    // Exactly one payment row is expected: the single cash payment of 2.75 with 5 received.
    ASSERT_EQ(fila->rowCount(), 1);
    EXPECT_EQ(fila->value(0, 0).toInt(), caja);
    EXPECT_EQ(fila->value(0, 1).toString(), QStringLiteral("2"));
    EXPECT_EQ(fila->value(0, 2).toInt(), 1);
    EXPECT_DOUBLE_EQ(fila->value(0, 3).toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(fila->value(0, 4).toDouble(), 5);

    // The receipt went to the file named as typed; nothing of its name ran.
    ASSERT_TRUE(QFileInfo::exists(impresora)) << ui.texts().join(QLatin1Char('\n')).toStdString();
    // The receipt file is decoded as code page 858 before its text is searched.
    const QString recibo = plataforma::texto::fromCp858(soporte::contenidoFichero(impresora));
    EXPECT_TRUE(recibo.contains(QStringLiteral("Bar Prueba"))) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QStringLiteral("Caña"))) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(QStringLiteral("2,75"))) << recibo.toStdString();
    for (const char* f : {"hecho", "hecho2"}) {
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QLatin1String(f)))) << f;
        EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QLatin1String(f)))) << f;
    }
}

MVLT_EN_AMBOS_MOTORES(CajaEnElTerminal);

}  // namespace
