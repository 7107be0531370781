// The waiter and rate pickers over a database of each engine.
#include "ModuloTactil.h"

#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formelegirtarifa.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

using plataforma::ui::execModal;

// Fixture whose usuario() inserts one row of PV_USUARIOS per call.
class ElegirCamarero : public ModuloTactil {
protected:
    // A user with a photo, of the terminal or not, active or not.
    void usuario(int id, const QString& nombre, bool terminal, bool activo) {
        // A 40×50 picture is encoded as PNG into memory, and those bytes are stored as FOTOGRAFIA.
        QImage foto(40, 50, QImage::Format_RGB32);
        foto.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        foto.save(&b, "PNG");
        // The terminal and active flags store si() when true, so each engine gets its own true
        // value, and 0 when false. NOMBRE is the user name followed by " Pérez".
        conexion().execute(
            QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE, USUARIO_PV, ACTIVO, FOTOGRAFIA) "
                           "VALUES (:id, :u, :n, :pv, :activo, :foto)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("u"), nombre},
             {QStringLiteral("n"), nombre + QStringLiteral(" Pérez")},
             {QStringLiteral("pv"), terminal ? si() : QVariant(0)},
             {QStringLiteral("activo"), activo ? si() : QVariant(0)},
             {QStringLiteral("foto"), bytes}});
    }
};

// Five users fit on one page, so both page buttons start disabled.
TEST_P(ElegirCamarero, UnaPaginaYCancelar) {
    for (int id = 1; id <= 5; ++id) usuario(id, QStringLiteral("cam%1").arg(id), true, true);
    frmElegirCamarero = new TfrmElegirCamarero();
    EXPECT_EQ(frmElegirCamarero->windowTitle(), QStringLiteral("Elegir Camarero"));
    EXPECT_EQ(frmElegirCamarero->TotalCamareros, 5);
    EXPECT_FALSE(frmElegirCamarero->btnArriba->isEnabled());
    EXPECT_FALSE(frmElegirCamarero->btnAbajo->isEnabled());
    // The handler presses CANCELAR, checking its text first.
    ui.onModal<TfrmElegirCamarero>([](TfrmElegirCamarero& d) {
        EXPECT_EQ(d.LMDButton3->text(), QStringLiteral("CANCELAR"));
        QTest::mouseClick(d.LMDButton3, Qt::LeftButton);
        return d.result();
    });
    // Cancelling gives 2, marks Cancelado and leaves IdUsuario at -1. The users table is closed
    // afterwards.
    EXPECT_EQ(execModal(*frmElegirCamarero), 2);
    EXPECT_TRUE(frmElegirCamarero->Cancelado);
    EXPECT_EQ(frmElegirCamarero->IdUsuario(), -1);
    EXPECT_FALSE(frmElegirCamarero->tblUsuarios.active());
    delete frmElegirCamarero;
    frmElegirCamarero = nullptr;
}

// Six users of the terminal among an inactive one and one of the back office
// only: the second page holds the sixth, whose photo chooses it.
TEST_P(ElegirCamarero, SegundaPaginaYFoto) {
    const QStringList terminal{QStringLiteral("ana"),  QStringLiteral("luis"), QStringLiteral("eva"),
                               QStringLiteral("juan"), QStringLiteral("rosa"), QStringLiteral("pepe")};
    // Ids trace as ana 10, luis 11, baja 12 (inactive), eva 13, juan 14, oficina 15 (not of the
    // terminal), rosa 16, pepe 17.
    int id = 10;
    for (const QString& u : terminal) {
        usuario(id++, u, true, true);
        if (id == 12) usuario(id++, QStringLiteral("baja"), true, false);
        if (id == 15) usuario(id++, QStringLiteral("oficina"), false, true);
    }
    TfrmElegirCamarero d;
    // TotalCamareros counts only the six users who are both active and of the terminal.
    ASSERT_EQ(d.TotalCamareros, 6);
    QStringList ofrecidos;
    // Walking tblUsuarios before the dialog is shown checks its filter and order apart from the
    // grid: the six, in insertion order.
    for (d.tblUsuarios.first(); !d.tblUsuarios.eof(); d.tblUsuarios.next())
        ofrecidos << d.tblUsuarios.fieldByName(QStringLiteral("USUARIO"))->asString();
    EXPECT_EQ(ofrecidos, terminal);

    ui.onModal<TfrmElegirCamarero>([](TfrmElegirCamarero& d) {
        d.show();
        EXPECT_FALSE(d.btnArriba->isEnabled());
        EXPECT_TRUE(d.btnAbajo->isEnabled());
        QTest::mouseClick(d.btnAbajo, Qt::LeftButton);
        // Five users per page, so the second page starts at record 6. PrimeroVisible and the
        // grid's firstRecord must agree.
        EXPECT_EQ(d.PrimeroVisible, 6);
        EXPECT_EQ(d.DBCtrlGridUsuarios->firstRecord(), 6);
        EXPECT_TRUE(d.btnArriba->isEnabled());
        EXPECT_FALSE(d.btnAbajo->isEnabled());
        // Nothing beside the sixth on its page.
        EXPECT_TRUE(d.DBCtrlGridUsuarios->tileRect(7).isEmpty());
        const QRect panel = d.DBCtrlGridUsuarios->tileRect(6);
        // The lone tile of the page sits at the grid's top-left corner.
        EXPECT_EQ(panel.topLeft(), QPoint(0, 0));
        EXPECT_GE(panel.width(), 140);
        EXPECT_GE(panel.height(), 150);
        // A tap at the centre of the tile chooses that user and closes the dialog with 1.
        QTest::mouseClick(d.DBCtrlGridUsuarios, Qt::LeftButton, {}, panel.center());
        return d.result();
    });
    EXPECT_EQ(execModal(d), 1);
    EXPECT_FALSE(d.Cancelado);
    // Usuario() returns the USUARIO column, and IdUsuario() the id traced above: 17.
    EXPECT_EQ(d.Usuario(), QStringLiteral("pepe"));
    EXPECT_EQ(d.IdUsuario(), 17);
}

// Eleven users give pages starting at 1, 6 and 11. Abajo turns off on the last page and Arriba on
// the first.
TEST_P(ElegirCamarero, VueltaALaPrimeraPagina) {
    for (int id = 1; id <= 11; ++id) usuario(id, QStringLiteral("c%1").arg(id), true, true);
    TfrmElegirCamarero d;
    d.show();
    for (int pagina : {6, 11}) {
        ASSERT_TRUE(d.btnAbajo->isEnabled());
        QTest::mouseClick(d.btnAbajo, Qt::LeftButton);
        EXPECT_EQ(d.PrimeroVisible, pagina);
        EXPECT_EQ(d.DBCtrlGridUsuarios->firstRecord(), pagina);
    }
    EXPECT_FALSE(d.btnAbajo->isEnabled());
    for (int pagina : {6, 1}) {
        QTest::mouseClick(d.btnArriba, Qt::LeftButton);
        EXPECT_EQ(d.PrimeroVisible, pagina);
        EXPECT_EQ(d.DBCtrlGridUsuarios->firstRecord(), pagina);
    }
    EXPECT_FALSE(d.btnArriba->isEnabled());
    // A tap on record 2 of the first page chooses it even outside execModal, setting the result to
    // 1 directly.
    QTest::mouseClick(d.DBCtrlGridUsuarios, Qt::LeftButton, {}, d.DBCtrlGridUsuarios->tileRect(2).center());
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.IdUsuario(), 2);
}

// Each TEST_P of this fixture runs against every database engine.
MVLT_EN_AMBOS_MOTORES(ElegirCamarero);

// ---- Rate picker --------------------------------------------------------------------------

class ElegirTarifa : public ModuloTactil {
protected:
    // Runs after the base SetUp and stops early if that was skipped or failed fatally.
    void SetUp() override {
        ModuloTactil::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The cash desk's picture folder holds only the glyph of rate 3.
        const QString imagenes = dir.filePath(QStringLiteral("Imagenes"));
        // An Imagenes/kvo folder under the test directory holds only t3.BMP, so rate 3 is the only
        // one with a picture.
        ASSERT_TRUE(QDir().mkpath(imagenes + QStringLiteral("/kvo")));
        QImage glifo(48, 48, QImage::Format_RGB32);
        glifo.fill(Qt::blue);
        ASSERT_TRUE(glifo.save(imagenes + QStringLiteral("/kvo/t3.BMP"), "BMP"));
        // Cash desk 1 points RUTA_IMG at that folder, and setting modulo->IdCaja to "1" makes the
        // pickers read that desk.
        conexion().execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, RUTA_IMG) VALUES (1, 'Caja', :r)"),
                           {{QStringLiteral("r"), imagenes}});
        modulo->IdCaja = QStringLiteral("1");
        // Rate 2 has an empty name; the other four are named.
        conexion().execute(QStringLiteral(
            "INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOM_TARIFA1, NOM_TARIFA2, NOM_TARIFA3, "
            "NOM_TARIFA4, NOM_TARIFA5) VALUES (1, 'Bar', 'Salón', '', 'Barra', 'Happy hour', 'Empleados')"));
    }
};

TEST_P(ElegirTarifa, UnaTarifaSinNombreNoSeElige) {
    // qryEstablecimiento is closed beforehand and is opened by the dialog's constructor.
    ASSERT_FALSE(modulo->qryEstablecimiento.active());
    TfrmElegirTarifa d;
    EXPECT_TRUE(modulo->qryEstablecimiento.active());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Elegir Tarifa"));
    const BotonTactil* botones[] = {d.btnTarifa1, d.btnTarifa2, d.btnTarifa3, d.btnTarifa4, d.btnTarifa5};
    // A rate with an empty name shows " TARIFA 2 " and its button is disabled.
    const QString textos[] = {QStringLiteral("Salón"), QStringLiteral(" TARIFA 2 "), QStringLiteral("Barra"),
                              QStringLiteral("Happy hour"), QStringLiteral("Empleados")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(botones[i]->text(), textos[i]) << i + 1;
        EXPECT_EQ(botones[i]->isEnabled(), i != 1) << i + 1;
        // Only button 3 has an icon, since its glyph is the only file in the folder.
        EXPECT_EQ(!botones[i]->icon().isNull(), i == 2) << i + 1;  // only T3 is there
        EXPECT_GE(botones[i]->height(), 100);
    }

    ui.onModal<TfrmElegirTarifa>([](TfrmElegirTarifa& d) {
        d.show();
        // A click on the disabled button is ignored, so the picker stays open.
        QTest::mouseClick(d.btnTarifa2, Qt::LeftButton);  // disabled: nothing happens
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.btnTarifa4, Qt::LeftButton);
        return d.result();
    });
    // The click on rate 4 accepts with 1, and Tarifa() returns 4.
    EXPECT_EQ(execModal(d), 1);
    EXPECT_FALSE(d.Cancelado);
    EXPECT_EQ(d.Tarifa(), 4);
}

TEST_P(ElegirTarifa, Cancelar) {
    // Both ways of cancelling are checked: the LMDButton3 button and Esc.
    for (const bool tecla : {false, true}) {
        TfrmElegirTarifa d;
        ui.onModal<TfrmElegirTarifa>([tecla](TfrmElegirTarifa& d) {
            if (tecla)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(d.LMDButton3, Qt::LeftButton);
            return d.result();
        });
        EXPECT_EQ(execModal(d), 2) << tecla;
        EXPECT_TRUE(d.Cancelado);
        // Whichever way it is cancelled, the result is 2, Cancelado is set and Tarifa() is -1.
        EXPECT_EQ(d.Tarifa(), -1);
    }
}

MVLT_EN_AMBOS_MOTORES(ElegirTarifa);

}  // namespace
