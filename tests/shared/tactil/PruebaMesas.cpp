// The table control, the table map, the table properties dialog and the room
// chooser over a database of each engine.
#include "ModuloTactil.h"
#include "SalasDePrueba.h"
#include "soporte/Ficheros.h"

#include "plataforma/bd/RecordStore.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Cmesas.h"
#include "shared/tactil/Formelegirtarifa.h"
#include "shared/tactil/Formpropiedadesmesa.h"
#include "shared/tactil/Formseleccionarmesa.h"
#include "shared/tactil/Formseleccionarsalas.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::ui::execModal;

using namespace salas_prueba;

using Mesas = SalasDePrueba<ModuloTactil>;

// ---- Table map --------------------------------------------------------------------------

class MapaMesas : public Mesas {
protected:
    // Three tables go in room 1 (free, occupied, and inactive with picture Mesa2) and one occupied
    // table in room 2. Each has a code, room, state, rate and position.
    void SetUp() override {
        Mesas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        libre = mesa(QStringLiteral("1"), 1, MesaLibre, 1, 30, 40);
        ocupada = mesa(QStringLiteral("2"), 1, MesaOcupada, 3, 200, 40);
        inactiva = mesa(QStringLiteral("3"), 1, MesaLibre, 2, 30, 200, QStringLiteral("Mesa2"), false);
        terraza = mesa(QStringLiteral("T1"), 2, MesaOcupada, 2, 60, 60);
    }
    // The ids returned by mesa(), zero until SetUp fills them.
    int libre = 0, ocupada = 0, inactiva = 0, terraza = 0;
};

TEST_P(MapaMesas, MuestraLasMesasDeLaSala) {
    TfrmSeleccionarMesa d;
    d.MostrarSala(1);
    // The title carries the room id, and lblSala its name.
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" SALA : 1"));
    // The plan takes the size stored for room 1.
    EXPECT_EQ(d.Plano->size(), QSize(600, 400));
    EXPECT_EQ(d.lblSala->text(), QStringLiteral("Salón"));
    const QList<TMesas*> mesas = d.Mesas();
    // The inactive table is still placed on the map.
    ASSERT_EQ(mesas.size(), 3);  // the inactive one too
    TMesas* uno = Buscar(mesas, QStringLiteral("1"));
    TMesas* dos = Buscar(mesas, QStringLiteral("2"));
    TMesas* tres = Buscar(mesas, QStringLiteral("3"));
    ASSERT_TRUE(uno && dos && tres);
    // Each table is 90×90 at its stored POSX/POSY.
    EXPECT_EQ(uno->geometry(), QRect(30, 40, 90, 90));
    EXPECT_EQ(tres->pos(), QPoint(30, 200));
    EXPECT_EQ(uno->toolTip(), QStringLiteral("Mesa 1"));
    EXPECT_EQ(dos->IDTarifa, 3);
    // Selector points at the map and Disenador is null, so the tables act for choosing rather than
    // designing.
    EXPECT_EQ(uno->Selector, &d);
    EXPECT_EQ(uno->Disenador, nullptr);
    // The occupied table shows its occupied picture, without the corner colour.
    EXPECT_TRUE(dos->TieneImagen());
    EXPECT_TRUE(dos->Transparente());
    // The occupied table's picture file ends in "O.bmp". ColorMesa reads the wood colour on the
    // free table and red on the occupied one.
    EXPECT_EQ(dos->SufijoOcupacion(), QStringLiteral("O.bmp"));
    EXPECT_EQ(ColorMesa(uno), kMadera);
    EXPECT_EQ(ColorMesa(dos), kRojo);
}

// Which tables a tap chooses in each mode; a tap that is not allowed keeps the map open.
TEST_P(MapaMesas, ElModoDecideQueMesaSeElige) {
    struct Caso {
        int modo;
        const char* codigo;
        bool elegida;
    };
    // All mode accepts every table. Free mode accepts 1 and 3, since 3 is inactive but free.
    // Occupied mode accepts only 2.
    const Caso casos[] = {
        {ModoTodasLasMesas, "1", true},   {ModoTodasLasMesas, "2", true},  {ModoTodasLasMesas, "3", true},
        {ModoMesasLibres, "1", true},     {ModoMesasLibres, "2", false},   {ModoMesasLibres, "3", true},
        {ModoMesasOcupadas, "1", false},  {ModoMesasOcupadas, "2", true},  {ModoMesasOcupadas, "3", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("modo %1, mesa %2").arg(c.modo).arg(QLatin1String(c.codigo)).toStdString());
        TfrmSeleccionarMesa d;
        d.MostrarSala(1);
        d.PonerModo(c.modo);
        d.show();
        TMesas* m = Buscar(d.Mesas(), QLatin1String(c.codigo));
        ASSERT_TRUE(m);
        // A right press and then a left press go to the table; the checks below hold after both.
        for (Qt::MouseButton boton : {Qt::RightButton, Qt::LeftButton}) Pulsar(m, boton);
        // A chosen table closes the map. A refused tap leaves it open with result 0, not 2, and
        // every id at 0.
        EXPECT_EQ(d.isVisible(), !c.elegida);
        EXPECT_EQ(d.Elegida, c.elegida);
        EXPECT_EQ(d.IdMesa(), c.elegida ? m->Id_Mesa : 0);
        EXPECT_EQ(d.IdTarifa(), c.elegida ? m->IDTarifa : 0);
        EXPECT_EQ(d.IdSala(), c.elegida ? 1 : 0);
        EXPECT_EQ(d.result(), c.elegida ? 1 : 0);
    }
}

// Closing without a table, by ToolButton1 or Esc, gives 2 and leaves every id at 0.
TEST_P(MapaMesas, CerrarSinElegir) {
    for (const bool tecla : {false, true}) {
        TfrmSeleccionarMesa d;
        d.MostrarSala(1);
        d.PonerModo(ModoMesasLibres);
        ui.onModal<TfrmSeleccionarMesa>([tecla](TfrmSeleccionarMesa& d) {
            d.show();
            if (tecla)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.ToolButton1, Qt::LeftButton);
            return d.result();
        });
        EXPECT_EQ(execModal(d), 2) << tecla;
        EXPECT_EQ(d.IdMesa(), 0);
        EXPECT_EQ(d.IdSala(), 0);
        EXPECT_EQ(d.IdTarifa(), 0);
    }
}

// The room button: a room chosen shows its tables, whose tap gives that room;
// a chooser closed without a room keeps the room on show, ready for a tap.
TEST_P(MapaMesas, OtraSala) {
    TfrmSeleccionarMesa d;
    d.MostrarSala(1);
    d.PonerModo(ModoMesasOcupadas);
    d.show();
    // In the room chooser, tile 2 is room 2, the room of the terrace table.
    ui.onModal<TfrmSeleccionarSalas>([](TfrmSeleccionarSalas& s) {
        s.show();
        QTest::mouseClick(s.DBCtrlGrid, Qt::LeftButton, {}, s.DBCtrlGrid->tileRect(2).center());
        return s.result();
    });
    QTest::mouseClick(d.bhSelSalas, Qt::LeftButton);
    // The global frmSeleccionarSalas is cleared once the chooser closes.
    EXPECT_EQ(frmSeleccionarSalas, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" SALA : 2"));
    // Room 2's plan size and its single table replace those of room 1.
    EXPECT_EQ(d.Plano->size(), QSize(500, 300));
    ASSERT_EQ(d.Mesas().size(), 1);
    Pulsar(d.Mesas().front());
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.IdMesa(), terraza);
    EXPECT_EQ(d.IdSala(), 2);
    // The tap gives the terrace table's own id, room 2 and rate 2.
    EXPECT_EQ(d.IdTarifa(), 2);

    // salir true leaves the chooser by Salir; false closes its window directly.
    for (const bool salir : {true, false}) {
        SCOPED_TRACE(salir ? "Salir" : "cerrada");
        TfrmSeleccionarMesa otro;
        otro.MostrarSala(1);
        otro.show();
        const QString nombre = otro.lblSala->text();
        // Room 1's name and table count are taken first, to compare them after the chooser closes.
        const int mesas = static_cast<int>(otro.Mesas().size());
        ui.onModal<TfrmSeleccionarSalas>([salir](TfrmSeleccionarSalas& s) {
            s.show();
            if (salir)
                QTest::mouseClick(s.btnSalir, Qt::LeftButton);
            else
                s.close();
            return s.result();
        });
        // The handler is called directly rather than through the button.
        otro.bhSelSalasClick();
        EXPECT_EQ(frmSeleccionarSalas, nullptr);
        EXPECT_EQ(otro.windowTitle(), QStringLiteral(" SALA : 1"));
        EXPECT_EQ(otro.lblSala->text(), nombre);
        EXPECT_EQ(otro.Plano->size(), QSize(600, 400));
        ASSERT_EQ(otro.Mesas().size(), mesas);
        // Room 1 must have tables, or the equal count above would prove nothing.
        ASSERT_GT(mesas, 0);
        TMesas* libre = Buscar(otro.Mesas(), QStringLiteral("1"));
        ASSERT_TRUE(libre);
        Pulsar(libre);
        EXPECT_EQ(otro.result(), 1);
        EXPECT_EQ(otro.IdSala(), 1);
        EXPECT_EQ(otro.IdMesa(), libre->Id_Mesa);
    }
}

// A picture that is missing, unreadable or named outside the tables' folder
// gives a green square with the code, drawn without a word to the user.
TEST_P(MapaMesas, ImagenQueFalla) {
    // RotaL.bmp starts like a BMP but holds text, so the picture "Rota" of a free table finds a
    // file that cannot be read.
    soporte::escribirFichero(imagenes + QStringLiteral("/mesas/RotaL.bmp"), QByteArray("BM no es un dibujo"));
    mesa(QStringLiteral("F1"), 3, MesaLibre, 1, 10, 10, QStringLiteral("NoExiste"));
    mesa(QStringLiteral("F2"), 3, MesaLibre, 1, 110, 10, QStringLiteral("Rota"));
    // A name that climbs out of the tables' folder with "..\" must not be loaded.
    mesa(QStringLiteral("F3"), 3, MesaLibre, 1, 210, 10, QStringLiteral("..\\mesas\\Mesa4"));
    // An empty picture name gets the same fallback.
    mesa(QStringLiteral("F4"), 3, MesaLibre, 1, 310, 10, QString());
    TfrmSeleccionarMesa d;
    d.MostrarSala(3);
    d.show();
    ASSERT_EQ(d.Mesas().size(), 4);
    for (TMesas* m : d.Mesas()) {
        SCOPED_TRACE(m->Codigo.toStdString());
        EXPECT_FALSE(m->TieneImagen());
        EXPECT_FALSE(m->Transparente());
        // Each failing picture gives a 90×90 square of green (0, 128, 0), as the pixel read at 5,
        // 5 confirms.
        EXPECT_EQ(m->Color(), QColor(0, 128, 0));
        EXPECT_EQ(m->size(), QSize(90, 90));
        EXPECT_EQ(m->grab().toImage().pixelColor(5, 5), QColor(0, 128, 0));
        m->repaint();
    }
    // Painting the whole map must not show any message, so ui.shown() stays empty.
    d.grab();
    EXPECT_TRUE(ui.shown().empty());
}

MVLT_EN_AMBOS_MOTORES(MapaMesas);

// ---- Table properties dialog ------------------------------------------------------------

using PropiedadesMesa = Mesas;

// Accepted untouched, a new table takes the first table type, rate 1, no diners,
// free and active, in room 1 at 0, 0 unless a room and a place are given.
TEST_P(PropiedadesMesa, NuevaSinTocarNada) {
    // With sala 0, PonerSala and PonerPosicion are not called, to check the defaults.
    for (const int sala : {0, 5}) {
        TfrmPropiedadesMesa d;
        if (sala) {
            d.PonerSala(sala);
            d.PonerPosicion(QPoint(25, 35));
        }
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Propiedades de la nueva mesa"));
        // The first table type, Barra, is the default picture, and its preview shows the wood
        // colour at 60, 60.
        EXPECT_EQ(d.Imagen(), QStringLiteral("Barra"));
        ASSERT_FALSE(d.ImgMesa->pixmap().isNull());
        EXPECT_EQ(d.ImgMesa->pixmap().toImage().pixelColor(60, 60), kMadera);
        ui.onModal<TfrmPropiedadesMesa>([](TfrmPropiedadesMesa& d) {
            d.show();
            // Return in the code field accepts the dialog.
            QTest::keyClick(d.edtCodigo, Qt::Key_Return);
            return d.result();
        });
        EXPECT_EQ(execModal(d), 1);
        const int id = d.IdMesa();
        // Accepting a new table inserts a row, whose id must not be 0.
        ASSERT_NE(id, 0);
        EXPECT_EQ(columna(id, QStringLiteral("CODIGO")).toString(), QString());
        EXPECT_EQ(columna(id, QStringLiteral("Imagen")).toString(), QStringLiteral("Barra"));
        EXPECT_EQ(columna(id, QStringLiteral("IDTarifa")).toInt(), 1);
        EXPECT_EQ(columna(id, QStringLiteral("Comensales")).toInt(), 0);
        EXPECT_EQ(columna(id, QStringLiteral("ESTADO")).toInt(), MesaLibre);
        // ACTIVO is compared with si() because each engine stores its own true value.
        EXPECT_EQ(columna(id, QStringLiteral("ACTIVO")).toInt(), si().toInt());
        EXPECT_EQ(columna(id, QStringLiteral("Id_Sala")).toInt(), sala ? sala : 1);
        EXPECT_EQ(columna(id, QStringLiteral("POSX")).toInt(), sala ? 25 : 0);
        EXPECT_EQ(columna(id, QStringLiteral("POSY")).toInt(), sala ? 35 : 0);
    }
    // Each of the two passes wrote exactly one row.
    EXPECT_EQ(filasMesas(), 2);
}

// The rate from the rate picker, the picture from the chooser's tiles.
TEST_P(PropiedadesMesa, TarifaEImagen) {
    TfrmPropiedadesMesa d;
    d.show();
    // The rate picker's handler chooses rate 3.
    ui.onModal<TfrmElegirTarifa>([](TfrmElegirTarifa& t) {
        QTest::mouseClick(t.btnTarifa3, Qt::LeftButton);
        return t.result();
    });
    QTest::mouseClick(d.btnTarifa, Qt::LeftButton);
    EXPECT_EQ(frmElegirTarifa, nullptr);
    EXPECT_EQ(d.IdTarifa(), 3);
    // The button then shows "Tarifa 3" with that rate's icon.
    EXPECT_EQ(d.btnTarifa->text(), QStringLiteral("Tarifa 3"));
    EXPECT_FALSE(d.btnTarifa->icon().isNull());  // KVO\T3.bmp
    // Cancelling the picker a second time keeps rate 3.
    ui.onModal<TfrmElegirTarifa>([](TfrmElegirTarifa& t) {
        QTest::mouseClick(t.LMDButton3, Qt::LeftButton);
        return t.result();
    });
    QTest::mouseClick(d.btnTarifa, Qt::LeftButton);
    EXPECT_EQ(d.IdTarifa(), 3);

    // A tap on the preview opens the picture panel, and with it tblTipoMesa.
    QTest::mouseClick(d.ImgMesa, Qt::LeftButton);
    ASSERT_TRUE(d.PanelImagenes->isVisible());
    EXPECT_TRUE(d.tblTipoMesa.active());
    // LMDSpeedButton1 closes the panel without changing the picture.
    QTest::mouseClick(d.LMDSpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(d.PanelImagenes->isVisible());
    EXPECT_EQ(d.Imagen(), QStringLiteral("Barra"));

    QTest::mouseClick(d.btnCamiarImagen, Qt::LeftButton);
    ASSERT_TRUE(d.PanelImagenes->isVisible());
    // Esc closes only the panel while it is open.
    QTest::keyClick(&d, Qt::Key_Escape);  // closes the chooser, not the dialog
    EXPECT_FALSE(d.PanelImagenes->isVisible());
    EXPECT_TRUE(d.isVisible());

    // Tile 4 is Mesa6, the fourth type in order. Choosing it closes the panel and tblTipoMesa.
    QTest::mouseClick(d.btnCamiarImagen, Qt::LeftButton);
    // Types in their order: Barra, Mesa2, Mesa4, Mesa6.
    QTest::mouseClick(d.DBCtrlGrid1, Qt::LeftButton, {}, d.DBCtrlGrid1->tileRect(4).center());
    EXPECT_FALSE(d.PanelImagenes->isVisible());
    EXPECT_FALSE(d.tblTipoMesa.active());
    EXPECT_EQ(d.Imagen(), QStringLiteral("Mesa6"));
    // The file used is Mesa6l.bmp, the free picture of Mesa6.
    EXPECT_TRUE(d.FicheroImagen.endsWith(QStringLiteral("Mesa6l.bmp")));

    QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
    EXPECT_EQ(d.result(), 1);
    // Accepting writes the rate and picture chosen to the new row.
    EXPECT_EQ(columna(d.IdMesa(), QStringLiteral("IDTarifa")).toInt(), 3);
    EXPECT_EQ(columna(d.IdMesa(), QStringLiteral("Imagen")).toString(), QStringLiteral("Mesa6"));
}

// In edit mode accepting hands the values back and writes nothing; cancelling
// writes nothing in either mode.
TEST_P(PropiedadesMesa, EditarYCancelarNoEscriben) {
    struct Caso {
        bool edicion, aceptar;
    };
    // Three cases are run: edit and accept, edit and cancel, and new and cancel.
    for (const Caso c : {Caso{true, true}, Caso{true, false}, Caso{false, false}}) {
        TfrmPropiedadesMesa d;
        if (c.edicion) {
            // Edit mode is set up with known values, which the handler then changes in part.
            d.PonerModoEdicion();
            d.PonerIdMesa(77);
            d.PonerCodigo(QStringLiteral("7"));
            d.PonerNombre(QStringLiteral("Mesa 7"));
            d.PonerComensales(6);
            d.PonerImagen(QStringLiteral("Mesa6"));
            d.PonerTarifa(2);
        }
        ui.onModal<TfrmPropiedadesMesa>([c](TfrmPropiedadesMesa& d) {
            d.show();
            d.edtNombre->setText(QStringLiteral("Mesa 7 bis"));
            // A non-numeric diner count reads back as 0.
            d.edtComensales->setText(QStringLiteral("x"));
            if (c.aceptar)
                QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        EXPECT_EQ(execModal(d), c.aceptar ? 1 : 2);
        if (c.edicion) {
            EXPECT_EQ(d.IdMesa(), 77);
            EXPECT_EQ(d.Codigo(), QStringLiteral("7"));
            // Both edit cases read the edited name, even when the dialog was cancelled.
            EXPECT_EQ(d.Nombre(), QStringLiteral("Mesa 7 bis"));
            EXPECT_EQ(d.Comensales(), 0);
            EXPECT_EQ(d.Imagen(), QStringLiteral("Mesa6"));
            EXPECT_EQ(d.IdTarifa(), 2);
        }
    }
    // No case wrote a row to the tables.
    EXPECT_EQ(filasMesas(), 0);
}

MVLT_EN_AMBOS_MOTORES(PropiedadesMesa);

// ---- Room chooser -----------------------------------------------------------------------

using SeleccionarSalas = Mesas;

// Seven rooms: six on the first page, the seventh on the next; a room without
// a picture is chosen by its tile all the same.
TEST_P(SeleccionarSalas, PaginasYEleccion) {
    QImage foto(240, 160, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    // Rooms 30 to 70 get a 240×160 photo and a 300×500 plan. Together with the fixture's rooms,
    // that makes the seven of this test.
    for (int id = 3; id <= 7; ++id) sala(id * 10, QStringLiteral("Sala %1").arg(id * 10), 300, 500, foto);
    TfrmSeleccionarSalas d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Selección de salas"));
    d.AbrirSalas();
    ui.onModal<TfrmSeleccionarSalas>([](TfrmSeleccionarSalas& d) {
        d.show();
        EXPECT_FALSE(d.btnArriba->isEnabled());
        EXPECT_TRUE(d.btnAbajo->isEnabled());
        // Tiles are at least 235×185, to hold the photo.
        EXPECT_GE(d.DBCtrlGrid->tileRect(1).width(), 235);
        EXPECT_GE(d.DBCtrlGrid->tileRect(1).height(), 185);
        // Records 1 to 6 fill the first page, and there is no tile for record 7 yet.
        EXPECT_FALSE(d.DBCtrlGrid->tileRect(6).isEmpty());
        EXPECT_TRUE(d.DBCtrlGrid->tileRect(7).isEmpty());
        QTest::mouseClick(d.btnAbajo, Qt::LeftButton);
        EXPECT_TRUE(d.btnArriba->isEnabled());
        EXPECT_FALSE(d.btnAbajo->isEnabled());
        QTest::mouseClick(d.btnArriba, Qt::LeftButton);
        // Going back up returns to record 1.
        EXPECT_EQ(d.DBCtrlGrid->firstRecord(), 1);
        QTest::mouseClick(d.btnAbajo, Qt::LeftButton);
        // On the second page, tile 7 is room 70.
        QTest::mouseClick(d.DBCtrlGrid, Qt::LeftButton, {}, d.DBCtrlGrid->tileRect(7).center());
        return d.result();
    });
    EXPECT_EQ(execModal(d), 1);
    EXPECT_EQ(d.IdSala(), 70);

    // A second chooser taps tile 1, room 1, which has no photo, and the tap still chooses it with
    // 1.
    TfrmSeleccionarSalas sinFoto;
    sinFoto.AbrirSalas();
    sinFoto.show();
    QTest::mouseClick(sinFoto.DBCtrlGrid, Qt::LeftButton, {}, sinFoto.DBCtrlGrid->tileRect(1).center());
    EXPECT_EQ(sinFoto.result(), 1);
    EXPECT_EQ(sinFoto.IdSala(), 1);
}

// Leaving by Salir or Esc gives 2 and leaves IdSala at -1.
TEST_P(SeleccionarSalas, SalirSinElegir) {
    for (const bool tecla : {false, true}) {
        TfrmSeleccionarSalas d;
        d.AbrirSalas();
        ui.onModal<TfrmSeleccionarSalas>([tecla](TfrmSeleccionarSalas& d) {
            d.show();
            if (tecla)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.btnSalir, Qt::LeftButton);
            return d.result();
        });
        EXPECT_EQ(execModal(d), 2) << tecla;
        EXPECT_EQ(d.IdSala(), -1);
    }
}

MVLT_EN_AMBOS_MOTORES(SeleccionarSalas);

}  // namespace
