// The main screen of the sales terminal over a database of each engine: its
// start-up on a cash desk, and a sale on the demo restaurant driven by taps.
#include "BasePantalla.h"

#include "bd/demo/Demo.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/FittingLabel.h"
#include "plataforma/ui/LedLabel.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formnumberpad.h"
#include "soporte/GestosRejilla.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/nucleo/DispositivosCaja.h"
#include "venta/principal/Kvoresmain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

namespace {

using plataforma::bd::Dataset;
using plataforma::registro::RegistryKey;
using plataforma::texto::sqlNumber;
using plataforma::ui::TileGrid;

// A small picture file under the folder.
void dibujo(const QString& carpeta, const QString& nombre) {
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QImage imagen(24, 24, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    ASSERT_TRUE(imagen.save(carpeta + QLatin1Char('/') + nombre, "BMP"));
}

// Cash desk 2 of establishment 1 starts: the working state comes from the
// desk's rows, the tickets it left open are parked and the other desk's are not.
TEST_P(PantallaVenta, ArranqueEnUnaCaja) {
    const QString imagenes = dir.filePath(QStringLiteral("Img"));
    dibujo(imagenes + QStringLiteral("/kvo"), QStringLiteral("t2.BMP"));
    QByteArray icono;
    {
        QImage i(16, 16, QImage::Format_RGB32);
        i.fill(Qt::red);
        QBuffer b(&icono);
        b.open(QIODevice::WriteOnly);
        i.save(&b, "BMP");
    }
    sql(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE_ESTAB, SERIEF1, SERIEF2, "
                       "HAY_HABITACIONES, MODULO_HOTEL) VALUES (1, 'Casa Pepe', 'A', 'B', %1, 0)")
            .arg(si()));
    sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA, ID_SALA, ID_ALMACEN, RUTA_IMG, BEEP_ARTICULO, "
                       "BASCULA, VISOR) VALUES (2, 'Terraza', 2, 3, NULL, :ruta, %1, 0, 0)")
            .arg(si()),
        {{QStringLiteral("ruta"), imagenes}});
    sql(QStringLiteral("INSERT INTO PV_CONFIGCOBRO (ID_CAJA, FormaPagoRapido, ImgPagoRapido) VALUES (2, 4, :img)"),
        {{QStringLiteral("img"), icono}});
    // Open on this desk twice, open on desk 1, paid on this desk, open on desk 2 of establishment 9.
    for (const auto& [caja, estab, estado] : {std::tuple{2, 1, "0"}, std::tuple{2, 1, "0"}, std::tuple{1, 1, "0"},
                                              std::tuple{2, 1, "2"}, std::tuple{2, 9, "0"}})
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (NUMERO, ID_CAJA, ID_ESTABLECIMIENTO, ESTADO, FECHA_APERTURA) "
                           "VALUES ('7', :caja, :estab, :estado, 45000)"),
            {{QStringLiteral("caja"), caja}, {QStringLiteral("estab"), estab}, {QStringLiteral("estado"), estado}});
    puesto(QStringLiteral("1"), QStringLiteral(" 2"));

    pantalla = std::make_unique<TfrmKVOMain>(nullptr, reg());
    EXPECT_TRUE(ui.shown().empty()) << ui.texts().join(QLatin1Char('|')).toStdString();

    EXPECT_EQ(DatosKVO.IdEstablecimiento, QStringLiteral("1"));
    EXPECT_EQ(DatosKVO.IdCaja, QStringLiteral("2"));
    EXPECT_EQ(DatosKVO.IdCajaNum, 2);
    EXPECT_EQ(DatosKVO.TarifaNum, 2);
    EXPECT_EQ(DatosKVO.Tarifa, QStringLiteral("2"));
    EXPECT_EQ(DatosKVO.IdSala, 3);
    EXPECT_EQ(DatosKVO.IdAlmacen, QStringLiteral("0"));
    EXPECT_EQ(DatosKVO.RutaImagenes, imagenes + QLatin1Char('\\'));
    EXPECT_EQ(DatosKVO.SerieF1, QStringLiteral("A"));
    EXPECT_EQ(DatosKVO.SerieF2, QStringLiteral("B"));
    EXPECT_EQ(DatosKVO.UsarSerieF2, 0);
    EXPECT_TRUE(DatosKVO.Usuario.isEmpty());
    EXPECT_TRUE(DatosKVO.IdLote.isEmpty());
    EXPECT_TRUE(ModDatos->HayHabitaciones);
    EXPECT_FALSE(ModDatos->ModuloHotel);
    EXPECT_TRUE(pantalla->BeepArticulo);
    EXPECT_TRUE(pantalla->HayCobroRapido);
    EXPECT_EQ(pantalla->FormaPagoRapido, 4);
    EXPECT_FALSE(pantalla->btnCobroRapido->icon().isNull());
    EXPECT_FALSE(pantalla->btnTarifa->icon().isNull());
    // No display and no scale: nothing to set up and nothing failed.
    EXPECT_TRUE(pantalla->VisorApagado());
    EXPECT_FALSE(pantalla->ErrorBascula());

    EXPECT_EQ(filas(QStringLiteral("SELECT ID_CAJA, ID_ESTABLECIMIENTO, ESTADO FROM PV_FACTURAS ORDER BY ID_FACTURA")),
              QStringLiteral("2:1:1 | 2:1:1 | 1:1:0 | 2:1:2 | 2:9:1"));
    EXPECT_EQ(pantalla->qryFacturasPdtes.recordCount(), 3);

    QStringList paneles;
    for (int i = 0; i < 12; ++i) paneles << pantalla->PanelEstado(i)->text();
    EXPECT_EQ(paneles, (QStringList{"Establecimiento", "1", "Casa Pepe", "Caja", "2", "Terraza", "Usuario", "", "", "",
                                    "", ""}));
    EXPECT_FALSE(pantalla->GridFamilias->isEnabled());
    EXPECT_FALSE(pantalla->GridArticulos->isEnabled());
    EXPECT_EQ(pantalla->lblTotalPagar->text(), QStringLiteral("0,00 €"));
    EXPECT_EQ(pantalla->lblCantidad->text(), QStringLiteral("      1"));
    EXPECT_EQ(pantalla->lblAuxCant->text(), QStringLiteral("Cant.   "));
    pantalla->ActualizarAcciones();
    EXPECT_FALSE(pantalla->btnNuevaVenta->isEnabled());  // no batch yet
    EXPECT_TRUE(pantalla->btnSalir->isEnabled());
}

// Devices configured on a desk whose serial ports are not there: the scale
// fails its set-up and a weighed article takes the typed quantity after the
// engine's message; a shared port that fails turns both devices off; the
// display's idle text falls back on the establishment's name.
// A desk without the picture of its rate starts all the same, its rate button
// without a picture.
TEST_P(PantallaVenta, DispositivosQueNoArrancan) {
    const QString imagenes = dir.filePath(QStringLiteral("Img"));
    dibujo(imagenes + QStringLiteral("/KVO"), QStringLiteral("T1.bmp"));
    const QString sinImagenes = dir.filePath(QStringLiteral("SinImg"));
    ASSERT_TRUE(QDir().mkpath(sinImagenes + QStringLiteral("/KVO")));
    sql(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE_ESTAB, SERIEF1) "
                       "VALUES (1, 'Casa Pepe', 'A')"));
    sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, PORCENTAJE) VALUES (1, 'G', 10)"));
    sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE_KVO, ID_IMPUESTO, PRECIO_1, PESAJE) "
                       "VALUES (5, 'Queso', 1, 20, %1)")
            .arg(si()));
    puesto(QStringLiteral("1"), QStringLiteral("1"));
    for (int n = 1; n <= 3; ++n)
        RegistryKey(reg(), kClaveAjustes, true)
            .writeString(QStringLiteral("PUERTO%1").arg(n), dir.filePath(QStringLiteral("ttyNinguno%1").arg(n)));

    struct Caso {
        const char* nombre;
        const char* puertoBascula;
        const char* puertoVisor;
        bool errorBascula;
        bool compartido;
        bool imagenTarifa = true;
    };
    for (const Caso& caso : {Caso{"puertos distintos", "COM 1", "COM 2", true, false},
                             Caso{"un puerto para los dos", "COM 3", "COM 3", true, true},
                             Caso{"sin la imagen de la tarifa", "COM 1", "COM 2", true, false, false}}) {
        SCOPED_TRACE(caso.nombre);
        sql(QStringLiteral("DELETE FROM PV_CAJAS"));
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA, RUTA_IMG, BASCULA, PUERTO_BASCULA, "
                           "PROTOCOLO_BASCULA, VISOR, PUERTO_VISOR, PROTOCOLO_VISOR, TEXTO_VISOR, TIEMPO_VISOR) "
                           "VALUES (1, 'Barra', 1, :ruta, %1, :pb, 'COMPUTER SET', %1, :pv, 'AEDEX', '', NULL)")
                .arg(si()),
            {{QStringLiteral("ruta"), caso.imagenTarifa ? imagenes : sinImagenes},
             {QStringLiteral("pb"), QString::fromLatin1(caso.puertoBascula)},
             {QStringLiteral("pv"), QString::fromLatin1(caso.puertoVisor)}});
        const size_t mostrados = ui.shown().size();
        DatosKVO = TDatosKVO();
        pantalla = std::make_unique<TfrmKVOMain>(nullptr, reg());
        EXPECT_EQ(ui.shown().size(), mostrados) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(pantalla->btnTarifa->icon().isNull(), !caso.imagenTarifa);
        EXPECT_EQ(DatosKVO.IdAlmacen, QStringLiteral("0"));
        EXPECT_EQ(pantalla->ErrorBascula(), caso.errorBascula);
        EXPECT_TRUE(pantalla->VisorApagado());
        EXPECT_EQ(pantalla->VisorDeCaja->Compartido, caso.compartido);
        if (caso.compartido) {
            EXPECT_EQ(pantalla->VisorDeCaja->TextoVisor, QStringLiteral("Casa Pepe"));
            EXPECT_EQ(pantalla->TimerVisor->interval(), 30000);
        }

        // A ticket without the login: the waiter and the batch by hand.
        DatosKVO.IdUsuario = QStringLiteral("1");
        DatosKVO.IdLote = QStringLiteral("1");
        pantalla->NuevoTicket();
        ASSERT_NE(DatosTicket.IdFacturaNum, 0);
        pantalla->btnTeclaClick(QStringLiteral("2"));
        pantalla->AgregarArticulo(5);
        const QString sinPeso = QStringLiteral("PESO NO ESTABILIZADO.\n VUELVA A PULSAR EL PRODUCTO");
        const QString malConfigurada = QStringLiteral("BALANZA MAL CONFIGURADA.\n INTRODUCIR CANTIDAD A MANO ");
        EXPECT_EQ(ui.texts().value(ui.texts().size() - 1), caso.errorBascula ? malConfigurada : sinPeso);
        EXPECT_EQ(filas(QStringLiteral("SELECT CANTIDAD FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1")
                            .arg(DatosTicket.IdFacturaNum)),
                  caso.errorBascula ? QStringLiteral("2") : QString());
        // The engine's messages reach the status bar without a display.
        if (caso.errorBascula) {
            EXPECT_EQ(pantalla->PanelEstado(9)->text().trimmed(), QStringLiteral("Queso"));
        }
        pantalla.reset();
    }
}

// The demo restaurant: the waiter logs in, opens the batch and a ticket, adds
// lines with the tiles and the keypad, deletes one; the lines written and the
// totals shown agree.
TEST_P(PantallaVenta, VentaConTeselasYTeclado) {
    demo();
    abrirCajaAcepta();
    const int javi =
        conexion().scalar(QStringLiteral("SELECT ID_USUARIO FROM PV_USUARIOS WHERE USUARIO = 'Javi'")).toInt();

    ASSERT_NO_FATAL_FAILURE(arrancar());
    ASSERT_EQ(DatosKVO.Usuario, QStringLiteral("Javi"));
    EXPECT_EQ(DatosKVO.IdUsuarioNum, javi);
    EXPECT_EQ(DatosKVO.IdLote, QStringLiteral("5"));  // the demo closed desk 1's batches 1 to 4
    EXPECT_EQ(pantalla->PanelEstado(7)->text(), QStringLiteral("Javi"));
    EXPECT_TRUE(pantalla->DBNombreUsuario->isVisible());
    EXPECT_EQ(pantalla->DBNombreUsuario->text(), QStringLiteral("Javier Martín Sanz"));
    ASSERT_TRUE(pantalla->btnNuevaVenta->isEnabled());
    EXPECT_FALSE(pantalla->btnCobrar->isEnabled());

    QTest::mouseClick(pantalla->btnNuevaVenta, Qt::LeftButton);
    const int ticket = DatosTicket.IdFacturaNum;
    ASSERT_NE(ticket, 0);
    EXPECT_EQ(pantalla->lblNumFactura->text(), DatosTicket.Numero);
    EXPECT_TRUE(pantalla->GridArticulos->isEnabled());
    EXPECT_EQ(pantalla->PanelEstado(9)->text(), QStringLiteral("NUEVO"));
    QApplication::processEvents();
    EXPECT_FALSE(pantalla->btnNuevaVenta->isEnabled());

    Dataset& familias = pantalla->tblFamilias;
    Dataset& articulos = pantalla->qryArticulos;
    const QString nombre = QStringLiteral("NOMBRE");
    const QString corto = QStringLiteral("NOMBRE_KVO");
    tocar(pantalla->GridFamilias, familias, nombre, QStringLiteral("Cañas y vinos"));
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Caña"));
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Caña"));  // adds to its line
    teclear(QStringLiteral("3"));
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Rioja crianza"));
    tocar(pantalla->GridFamilias, familias, nombre, QStringLiteral("Tapas"));
    teclear(QStringLiteral("2X"));
    EXPECT_EQ(pantalla->lblAuxCant->text(), QStringLiteral("2 X     "));
    EXPECT_FALSE(pantalla->btnPrecio->isEnabled());
    teclear(QStringLiteral("4.5"));
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Bravas"));
    EXPECT_EQ(pantalla->lblAuxCant->text(), QStringLiteral("Cant.   "));
    EXPECT_EQ(pantalla->lblCantidad->text(), QStringLiteral("      1"));
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Croquetas"));
    tocar(pantalla->GridFamilias, familias, nombre, QStringLiteral("Cafés"));
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Café solo"));
    EXPECT_EQ(pantalla->LineaActual(), 5);

    // The croquetas go: the line before the last, and the last becomes current.
    QTest::mouseClick(pantalla->btnArriba, Qt::LeftButton);
    ASSERT_EQ(pantalla->LineaActual(), 4);
    QTest::mouseClick(pantalla->btnEliminar, Qt::LeftButton);
    EXPECT_EQ(pantalla->LineaActual(), 5);

    // A favourite adds to the current line of the same article.
    QTest::mouseClick(pantalla->btnFavoritos, Qt::LeftButton);
    EXPECT_TRUE(pantalla->PanelFavoritos->isVisible());
    EXPECT_FALSE(pantalla->btnFavoritos->isVisible());
    EXPECT_EQ(articulos.fieldByName(corto)->asString(), QStringLiteral("Caña"));  // ORDENFAV 1 first
    tocar(pantalla->GridArticulosF, articulos, corto, QStringLiteral("Café solo"));

    const auto idDe = [&](const char* codigo) {
        return conexion()
            .scalar(
                QStringLiteral("SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE CODIGO = '%1'").arg(QLatin1String(codigo)))
            .toString() +
               QLatin1Char(':');
    };
    const auto neto = [&](const char* codigo) {
        return sqlNumber(conexion()
                             .scalar(QStringLiteral("SELECT PRECIO_1 FROM PV_ARTICULOS WHERE CODIGO = '%1'")
                                         .arg(QLatin1String(codigo)))
                             .toDouble());
    };
    EXPECT_EQ(filas(QStringLiteral("SELECT LINEA, ID_ARTICULO, CANTIDAD, TIPO_LINEA, TARIFA, PRECIO_NETO, IMPUESTO "
                                   "FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1 ORDER BY LINEA")
                        .arg(ticket)),
              QStringList({QStringLiteral("1:") + idDe("CV01") + QStringLiteral("2:0:1:") + neto("CV01") +
                               QStringLiteral(":10"),
                           QStringLiteral("2:") + idDe("CV06") + QStringLiteral("3:0:1:") + neto("CV06") +
                               QStringLiteral(":10"),
                           QStringLiteral("3:") + idDe("TP03") + QStringLiteral("2:0:1:4.0909:10"),
                           QStringLiteral("5:") + idDe("CF01") + QStringLiteral("2:0:1:") + neto("CF01") +
                               QStringLiteral(":10")})
                  .join(QStringLiteral(" | ")));
    EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO, ID_USUARIO, ID_CAJA, IDLOTE FROM PV_FACTURAS WHERE ID_FACTURA = %1")
                        .arg(ticket)),
              QStringLiteral("0:%1:1:5").arg(javi));  // the demo closed desk 1's batches 1 to 4

    // 2 × 1,80 + 3 × 2,80 + 2 × 4,50 + 2 × 1,30 with tax.
    EXPECT_EQ(pantalla->lblTotal->text(), QStringLiteral(" 23,60 €"));
    EXPECT_EQ(pantalla->lblTotalPagar->text(), QStringLiteral(" 23,60 €"));
    EXPECT_EQ(pantalla->lblCobrado->text(), QStringLiteral("  0,00 €"));
    const double sinIva =
        conexion()
            .scalar(QStringLiteral("SELECT SUM(CANTIDAD * PRECIO_NETO) FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1")
                        .arg(ticket))
            .toDouble();
    EXPECT_EQ(pantalla->lblTotalNeto->text(), plataforma::texto::format(QStringLiteral("%6.2f €"), {sinIva}));
    EXPECT_EQ(pantalla->lblTotalIVA->text(), plataforma::texto::format(QStringLiteral("%6.2f €"), {sinIva * 0.1}));

    // The grid shows the article names and the formatted quantities.
    QAbstractItemModel* modelo = pantalla->DBGFacturasLineas->model();
    ASSERT_EQ(modelo->rowCount(), 4);
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Artículo"));
    EXPECT_EQ(modelo->index(0, 1).data().toString(), QStringLiteral("Caña"));
    EXPECT_EQ(modelo->index(2, 0).data().toString(), QStringLiteral("2,0"));
    EXPECT_EQ(modelo->index(3, 5).data().toString(), QStringLiteral("2,60"));

    // The identifier in a tile's corner inserts a line of its own even for the article
    // of the current line, then the lines are read again (the first becomes current);
    // a right click adds like a tap, here to that first line.
    const auto cantidades = [&] {
        return filas(QStringLiteral("SELECT LINEA, CANTIDAD FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1 ORDER BY "
                                    "LINEA")
                         .arg(ticket));
    };
    ASSERT_TRUE(articulos.locate(corto, {QStringLiteral("Café solo")}));
    QTest::mouseClick(pantalla->GridArticulosF, Qt::LeftButton, {},
                      pantalla->GridArticulosF->cornerRect(articulos.recNo()).center());
    EXPECT_EQ(cantidades(), QStringLiteral("1:2 | 2:3 | 3:2 | 5:2 | 6:1"));
    EXPECT_EQ(pantalla->LineaActual(), 1);
    ASSERT_TRUE(articulos.locate(corto, {QStringLiteral("Caña")}));
    const QPoint enCana = pantalla->GridArticulosF->tileRect(articulos.recNo()).center();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, enCana, pantalla->GridArticulosF->mapToGlobal(enCana));
    QApplication::sendEvent(pantalla->GridArticulosF, &menu);
    EXPECT_EQ(cantidades(), QStringLiteral("1:3 | 2:3 | 3:2 | 5:2 | 6:1"));
}


// A desk whose last opening wrote its PV_ARQUEO row but was cut short before its
// batch row: it starts, says so, goes on in that batch and sells.
TEST_P(PantallaVenta, AperturaInterrumpidaSigueAbierta) {
    demo();
    // The demo's batch 4 of desk 1 is closed and its batch row says 5.
    sql(QStringLiteral("UPDATE PV_LOTE SET Id_Lote = 5, Activo = 0 WHERE Id_Establecimiento = 1 AND Id_Caja = 1"));
    sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, Caja_Inicio) "
                       "VALUES (1, 1, 5, 0, 50)"));
    int continuar = 0;
    ui.onModal<TfrmAceptarCancelar>([&](TfrmAceptarCancelar& d) {
        ++continuar;
        d.btnAceptar->click();
        return d.result();
    });
    ui.onModal<TfrmAbrirCaja>([](TfrmAbrirCaja& d) {
        ADD_FAILURE() << "no opening was expected";
        d.btnCancelarClick();
        return d.result();
    });

    ASSERT_NO_FATAL_FAILURE(arrancar());
    const QString aviso = QStringLiteral(
        "La apertura del lote 5 había quedado interrumpida.\n\nEl lote 5 sigue abierto: puede seguir vendiendo en él.");
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral(" Apertura de caja |") + aviso});
    EXPECT_EQ(continuar, 1);
    EXPECT_EQ(DatosKVO.Usuario, QStringLiteral("Javi"));
    EXPECT_EQ(DatosKVO.IdLote, QStringLiteral("5"));
    EXPECT_EQ(filas(QStringLiteral("SELECT Id_Lote, Activo FROM PV_LOTE WHERE Id_Establecimiento = 1 AND Id_Caja = 1")),
              QStringLiteral("5:") + si().trimmed());
    ASSERT_TRUE(pantalla->btnNuevaVenta->isEnabled());
    QTest::mouseClick(pantalla->btnNuevaVenta, Qt::LeftButton);
    ASSERT_NE(DatosTicket.IdFacturaNum, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT IDLOTE FROM PV_FACTURAS WHERE ID_FACTURA = %1")
                        .arg(DatosTicket.IdFacturaNum)),
              QStringLiteral("5"));
    // A later activation says nothing again.
    QEvent activar(QEvent::WindowActivate);
    QApplication::sendEvent(pantalla.get(), &activar);
    EXPECT_EQ(mensajes().size(), 1);
}

// Another program holds a write for longer than a statement waits (a ticket of
// this desk being made there, not yet committed): with no ticket left open by this
// desk the start writes nothing and reaches the waiter picker at once.
TEST_P(PantallaVenta, ArrancaSinEsperarAOtroProgramaQueEscribe) {
    demo();
    abrirCajaAcepta();
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO) VALUES "
                       "(901, 1, 1, '1'), (902, 1, 2, '0')"));
    if (motor() == plataforma::bd::EngineKind::MariaDB)
        sql(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 10"));  // the desktop file's wait
    plataforma::bd::Connection otro;
    otro.open(conexion().params());
    otro.beginTransaction();
    otro.execute(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO) VALUES "
                                "(903, 1, 1, '0')"));
    QElapsedTimer reloj;
    qint64 hastaElSelector = -1;
    alElegir = [&] {
        hastaElSelector = reloj.elapsed();
        otro.rollback();
    };
    reloj.start();
    ASSERT_NO_FATAL_FAILURE(arrancar());
    EXPECT_EQ(selectores, 1);
    EXPECT_GE(hastaElSelector, 0);
    EXPECT_LT(hastaElSelector, 5000);
    EXPECT_EQ(mensajes().join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(DatosKVO.Usuario, QStringLiteral("Javi"));
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ESTADO FROM PV_FACTURAS WHERE ID_FACTURA > 900 ORDER BY "
                                   "ID_FACTURA")),
              QStringLiteral("901:1 | 902:0"));
}

// What the desk left open ('0') is pending after its start, in any establishment;
// another desk's open tickets are left alone.
TEST_P(PantallaVenta, LoQueLaCajaDejoAbiertoQuedaPendiente) {
    demo();
    abrirCajaAcepta();
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO) VALUES "
                       "(901, 1, 1, '0'), (902, 2, 1, '0'), (903, 1, 2, '0'), (904, 1, 1, '2')"));
    ASSERT_NO_FATAL_FAILURE(arrancar());
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ESTADO FROM PV_FACTURAS WHERE ID_FACTURA > 900 ORDER BY "
                                   "ID_FACTURA")),
              QStringLiteral("901:1 | 902:1 | 903:0 | 904:2"));
}

// A first login that ends the program (no waiter chosen, or the PIN not given):
// the activations still queued then, such as the window manager's once the
// picker has closed, ask for nobody again.
TEST_P(PantallaVenta, LoginFallidoNoPreguntaOtraVez) {
    const struct {
        const char* nombre;
        QString camarero;
    } casos[] = {{"sin camarero", QString()}, {"PIN no dado", QStringLiteral("Carmen")}};
    demo();
    int pads = 0;
    ui.onModal<TfrmNumberPad>([&](TfrmNumberPad& d) {
        ++pads;
        d.reject();
        return d.result();
    });
    alElegir = [this] { QCoreApplication::postEvent(pantalla.get(), new QEvent(QEvent::WindowActivate)); };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DatosKVO = TDatosKVO();
        camarero = caso.camarero;
        selectores = pads = 0;

        pantalla = std::make_unique<TfrmKVOMain>(nullptr, reg());
        pantalla->show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_FALSE(pantalla->isVisible());
        QEvent activar(QEvent::WindowActivate);
        QApplication::sendEvent(pantalla.get(), &activar);
        QApplication::processEvents();
        EXPECT_EQ(selectores, 1);
        EXPECT_EQ(pads, camarero.isEmpty() ? 0 : 1);
        EXPECT_TRUE(DatosKVO.Usuario.isEmpty());
        pantalla.reset();
    }
}


// The line grid at 1024x768 shows every column's longest value whole: a 3-digit
// quantity, a 4-digit amount, an invited line ("INVITA.") and a discount of 100.
TEST_P(PantallaVenta, RejillaDeLineasSeLeeEntera) {
    ASSERT_NO_FATAL_FAILURE(ventaNuevaEnPantallaPequena());

    Dataset& articulos = pantalla->qryArticulos;
    const QString corto = QStringLiteral("NOMBRE_KVO");
    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Cañas y vinos"));
    teclear(QStringLiteral("450"));
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Rioja crianza"));  // 450 × 2,80
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Caña"));
    QTest::mouseClick(pantalla->btnInvitar, Qt::LeftButton);
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Botella Rioja"));
    teclear(QStringLiteral("100"));
    QTest::mouseClick(pantalla->btnDtos, Qt::LeftButton);
    tocar(pantalla->GridArticulos, articulos, corto, QStringLiteral("Tinto de verano"));

    plataforma::ui::DBGrid* rejilla = pantalla->DBGFacturasLineas;
    QAbstractItemModel* modelo = rejilla->model();
    ASSERT_EQ(modelo->rowCount(), 4);
    const auto celda = [&](int fila, int columna) { return modelo->index(fila, columna).data().toString(); };
    EXPECT_EQ(celda(0, 0), QStringLiteral("450,0"));
    EXPECT_EQ(celda(0, 5).indexOf(QLatin1Char(',')), 4) << celda(0, 5).toStdString();
    EXPECT_EQ(celda(1, 4), QStringLiteral("100,0"));  // invited
    EXPECT_EQ(celda(2, 4), QStringLiteral("100,0"));

    // What a cell draws, in its font, fits the room the style leaves for text;
    // the name (column 1) may be cut, nothing else. So do the titles.
    const int margen = 2 * (rejilla->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(titulo.toStdString());
        EXPECT_LE(QFontMetrics(rejilla->horizontalHeader()->font()).horizontalAdvance(titulo) + 2 * 3 + 1,
                  rejilla->columnWidth(c));
        if (c == 1) continue;
        QFont letra = rejilla->font();
        letra.setBold(c == 5);
        for (int f = 0; f < modelo->rowCount(); ++f) {
            const QString texto = c == 5 && f == 1 ? QStringLiteral("INVITA.") : celda(f, c);
            EXPECT_LE(QFontMetrics(letra).horizontalAdvance(texto) + margen, rejilla->columnWidth(c))
                << texto.toStdString();
        }
    }
    // The name keeps room for a usual article name.
    EXPECT_GE(rejilla->columnWidth(1),
              QFontMetrics(rejilla->font()).horizontalAdvance(QStringLiteral("Rioja crianza")) + margen);
}

// After any gesture of the mouse or a finger on the ticket's lines one line is
// highlighted, the current one, and the line button deletes that one.
TEST_P(PantallaVenta, EliminarQuitaLaLineaResaltadaTrasCadaGesto) {
    ASSERT_NO_FATAL_FAILURE(ventaNuevaEnPantallaPequena());
    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Cañas y vinos"));
    Dataset& lineas = pantalla->qryFacturasLineas;
    plataforma::ui::DBGrid& rejilla = *pantalla->DBGFacturasLineas;
    const auto lineasGuardadas = [&] {
        return filas(QStringLiteral("SELECT LINEA FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1 ORDER BY LINEA")
                         .arg(DatosTicket.IdFacturaNum));
    };
    int otra = 0;
    for (const soporte::GestoRejilla& gesto : soporte::gestosDeRejilla()) {
        if (gesto.teclado) continue;  // the grid never takes the focus
        SCOPED_TRACE(gesto.nombre);
        // Three lines, or more than the grid shows: each tap after another
        // article's makes a line.
        const int cuantas = gesto.filas == soporte::GestoRejilla::Filas::Debajo ? 25 : 3;
        while (lineas.recordCount() > cuantas) QTest::mouseClick(pantalla->btnEliminar, Qt::LeftButton);
        while (lineas.recordCount() < cuantas)
            tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"),
                  (otra++ % 2) ? QStringLiteral("Caña") : QStringLiteral("Rioja crianza"));
        lineas.setRecNo(2);
        QApplication::processEvents();

        gesto.hacer(rejilla);
        const QModelIndexList resaltadas = rejilla.selectionModel()->selectedRows();
        EXPECT_EQ(resaltadas.size(), 1);
        if (resaltadas.size() == 1) {
            EXPECT_EQ(resaltadas[0].row(), lineas.recNo() - 1);
        }
        const QString linea = QString::number(pantalla->LineaActual());
        QStringList quedan = lineasGuardadas().split(QStringLiteral(" | "));
        quedan.removeOne(linea);
        QTest::mouseClick(pantalla->btnEliminar, Qt::LeftButton);
        EXPECT_EQ(lineasGuardadas(), quedan.join(QStringLiteral(" | ")));
    }
}

// The totals at 1024x768 show every digit of a ticket of the largest line the
// keypad takes (99.999,99 at 9.999.999,99 €: its figures shrink to their boxes
// rather than lose a digit), and a usual ticket's at their own size. A picture of
// the panel under build/informes/.
TEST_P(PantallaVenta, TotalesEnterosConLaMayorLinea) {
    ASSERT_NO_FATAL_FAILURE(ventaNuevaEnPantallaPequena());
    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Cañas y vinos"));
    const auto totales = [&] {
        return std::vector<std::pair<const char*, QLabel*>>{{"lblTotalNeto", pantalla->lblTotalNeto},
                                                            {"lblTotalIVA", pantalla->lblTotalIVA},
                                                            {"lblTotal", pantalla->lblTotal},
                                                            {"lblCobrado", pantalla->lblCobrado},
                                                            {"lblTotalPagar", pantalla->lblTotalPagar}};
    };
    // Each text in the font it shows in fits its label: none is cut.
    const auto enteros = [&](bool designados) {
        QApplication::processEvents();
        for (const auto& [nombre, l] : totales()) {
            SCOPED_TRACE(nombre);
            const auto* ajustada = dynamic_cast<const plataforma::ui::FittingLabel*>(l);
            const QFont letra = ajustada ? ajustada->shownFont() : l->font();
            EXPECT_LE(QFontMetricsF(letra).horizontalAdvance(l->text()), l->contentsRect().width())
                << l->text().toStdString();
            if (designados) {
                EXPECT_EQ(letra, l->font());
            }
        }
    };
    tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Caña"));
    enteros(true);
    teclear(QStringLiteral("99999.99X9999999.99"));
    tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Rioja crianza"));
    // Twelve digits before the comma.
    EXPECT_GE(QString(pantalla->lblTotal->text()).remove(QRegularExpression(QStringLiteral("\\D"))).size(), 14)
        << pantalla->lblTotal->text().toStdString();
    enteros(false);
    QWidget* panel = pantalla->lblTotalPagar->parentWidget();
    const QString carpeta = QCoreApplication::applicationDirPath() + QStringLiteral("/../informes");
    QDir().mkpath(carpeta);
    panel->grab().save(QDir(carpeta).filePath(QStringLiteral("totales_terminal.png")));
}

// The keypad's quantity and price beyond what a quantity (99.999,99) and an
// amount (9.999.999,99 €) hold are refused in the back office's words, at the
// tap on the article, at the line's quantity that a tap adds up to and at
// "Cambiar Unidades": nothing is written and the keypad keeps what was typed. The
// largest that fit are taken as ever.
TEST_P(PantallaVenta, TecladoFueraDeRango) {
    ASSERT_NO_FATAL_FAILURE(ventaNuevaEnPantallaPequena());
    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Cañas y vinos"));
    const QString kCantidad = QStringLiteral("El campo «Cantidad» admite de -99.999,99 a 99.999,99.");
    const QString kPrecio = QStringLiteral("El campo «Precio» admite de -9.999.999,99 € a 9.999.999,99 €.");
    const QString cana = QStringLiteral("Caña"), rioja = QStringLiteral("Rioja crianza");
    const struct {
        const char* teclas;  // after "C"; none: the keypad as it is
        QString articulo;    // tapped; none: "Cambiar Unidades" on the current line
        QString mensaje, pantalla, lineas;
    } pasos[] = {
        {"100000", cana, kCantidad, QStringLiteral("100000"), QString()},
        {"99999.99", cana, QString(), QStringLiteral("1"), QStringLiteral("1:99999.99")},
        {nullptr, cana, kCantidad, QStringLiteral("1"), QStringLiteral("1:99999.99")},  // adds up to 100.000,99
        {"2X10000000", rioja, kPrecio, QStringLiteral("10000000"), QStringLiteral("1:99999.99")},
        {"2X9999999.99", rioja, QString(), QStringLiteral("1"), QStringLiteral("1:99999.99 | 2:2")},
        {"100000", QString(), kCantidad, QStringLiteral("100000"), QStringLiteral("1:99999.99 | 2:2")},
        {"99999.99", QString(), QString(), QStringLiteral("1"), QStringLiteral("1:99999.99 | 2:99999.99")},
    };
    const int ticket = DatosTicket.IdFacturaNum;
    for (const auto& paso : pasos) {
        SCOPED_TRACE(std::string(paso.teclas ? paso.teclas : "") + " " + paso.articulo.toStdString());
        const qsizetype vistos = mensajes().size();
        if (paso.teclas) {
            QTest::mouseClick(pantalla->btnBorrarC, Qt::LeftButton);
            teclear(QString::fromLatin1(paso.teclas));
        }
        plataforma::ui::runShowingErrors([&] {
            if (paso.articulo.isEmpty())
                QTest::mouseClick(pantalla->btnCambiarUnidades, Qt::LeftButton);
            else
                tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), paso.articulo);
        });
        QStringList textos = mensajes().mid(vistos);
        for (QString& m : textos) m = m.section(QLatin1Char('|'), 1);  // the error box's title is the program's
        EXPECT_EQ(textos, paso.mensaje.isEmpty() ? QStringList() : QStringList{paso.mensaje});
        EXPECT_EQ(pantalla->lblCantidad->text().trimmed(), paso.pantalla);
        EXPECT_EQ(filas(QStringLiteral("SELECT LINEA, CANTIDAD FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1 ORDER BY "
                                       "LINEA")
                            .arg(ticket)),
                  paso.lineas);
        EXPECT_FALSE(conexion().inTransaction());
    }
    // The price of the largest line went in as typed, with its tax.
    EXPECT_EQ(filas(QStringLiteral("SELECT PRECIO_NETO FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = %1 AND LINEA = 2")
                        .arg(ticket)),
              QStringLiteral("9090909.0818"));
}

MVLT_EN_AMBOS_MOTORES(PantallaVenta);

}  // namespace
