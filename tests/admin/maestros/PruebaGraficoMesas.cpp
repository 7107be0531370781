// The room designer: a room loaded at its size without writing it, the user's
// resizes stored as the room's size, the four tools on the table control, and the
// terminal's table map showing what the designer laid out, at the same places.
#include "admin/principal/ModuloAdmin.h"
#include "shared/tactil/SalasDePrueba.h"

#include "admin/maestros/Formgraficomesas.h"
#include "admin/maestros/RegistroMaestros.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Cmesas.h"
#include "shared/tactil/Formpropiedadesmesa.h"
#include "shared/tactil/Formseleccionarmesa.h"
#include "shared/tactil/Formseleccionarsalas.h"
#include "plataforma/ui/TileGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <map>

namespace {

using plataforma::ui::Answer;
using plataforma::ui::Shown;
using namespace salas_prueba;

class Disenador : public SalasDePrueba<admin_prueba::ModuloAdmin> {
protected:
    void TearDown() override {
        disenador.reset();
        SalasDePrueba::TearDown();
    }

    // Shown as the menu shows it, until the window is laid out.
    static void mostrar(TfrmGraficoMesas& d) {
        d.show();
        for (int i = 0; i < 50 && d.Cargando; ++i) QApplication::processEvents();
    }
    void abrir(int sala) {
        disenador = std::make_unique<TfrmGraficoMesas>();
        disenador->CargarSala(sala);
        mostrar(*disenador);
        ASSERT_FALSE(disenador->Cargando);
    }
    // What the rooms hold, one text a room.
    QString salas() {
        const auto s = conexion().select(QStringLiteral("SELECT ID_SALA, Largo, Ancho FROM PV_SALAS ORDER BY ID_SALA"));
        QString t;
        for (int r = 0; r < s->rowCount(); ++r)
            t += QStringLiteral("%1:%2x%3 ").arg(s->value(r, 0).toInt()).arg(s->value(r, 2).toInt()).arg(s->value(r, 1).toInt());
        return t;
    }
    QSize tamanoSala(int id) {
        const auto s = conexion().select(QStringLiteral("SELECT Ancho, Largo FROM PV_SALAS WHERE ID_SALA = :s"),
                                         {{QStringLiteral("s"), id}});
        return s->rowCount() ? QSize(s->value(0, 0).toInt(), s->value(0, 1).toInt()) : QSize();
    }

    std::unique_ptr<TfrmGraficoMesas> disenador;
};

// ---- Loading a room ------------------------------------------------------------------------

// The map takes the room's size (the designed one for a room without a row, the
// screen's at most) and its tables; nothing is written, whatever the window's
// first size changes; the table pictures are those of cash desk 1.
TEST_P(Disenador, CargaLaSalaSinEscribirNada) {
    mesa(QStringLiteral("1"), 1, MesaLibre, 1, 30, 40);
    mesa(QStringLiteral("2"), 1, MesaOcupada, 1, 200, 40);
    mesa(QStringLiteral("T1"), 2, MesaLibre, 1, 60, 60);
    sala(3, QStringLiteral("Jardín"), 2000, 3000);
    conexion().execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, RUTA_IMG) VALUES (5, 'Barra', 'Otra')"));
    modulo->IdCaja = QStringLiteral("5");
    const QString antes = salas();
    const QSize pantalla = QGuiApplication::primaryScreen()->availableGeometry().size();
    const struct {
        int sala;
        QSize plano;  // empty: within the screen
        int mesas;
    } casos[] = {{1, QSize(600, 400), 2}, {2, QSize(500, 300), 1}, {-1, QSize(600, 400), 0}, {3, QSize(), 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sala);
        TfrmGraficoMesas d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Gestión gráfica de Mesas"));
        EXPECT_TRUE(d.Cargando);
        EXPECT_EQ(HerramientaDelDisenador(d), HerramientaMesa::Mover);
        EXPECT_EQ(d.RutaImagenes, imagenes + QStringLiteral("\\"));
        d.CargarSala(c.sala);
        EXPECT_TRUE(d.Cargando);  // until shown and laid out
        mostrar(d);
        EXPECT_FALSE(d.Cargando);
        EXPECT_EQ(d.IdSala, c.sala);
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" SALA : ") + QString::number(c.sala));
        if (c.plano.isValid()) {
            EXPECT_EQ(d.Plano->size(), c.plano);
        } else {
            EXPECT_LE(d.width(), pantalla.width());
            EXPECT_LE(d.height(), pantalla.height());
        }
        EXPECT_EQ(d.Mesas().size(), c.mesas);
        for (TMesas* m : d.Mesas()) {
            EXPECT_EQ(m->parent(), d.Plano);
            EXPECT_TRUE(m->Transparente());
            EXPECT_EQ(ColorMesa(m), kMadera);  // every table free on the designer
        }
        EXPECT_EQ(salas(), antes);
    }
}

// Only the user's resizes are stored, as the map's size: a resize before the window
// is shown is not; reopened, the room has the size it was left with.
TEST_P(Disenador, ElUsuarioDaElTamanoDeLaSala) {
    TfrmGraficoMesas d;
    d.CargarSala(2);
    d.resize(d.width() + 40, d.height() + 40);
    EXPECT_EQ(tamanoSala(2), QSize(500, 300));
    mostrar(d);
    EXPECT_EQ(tamanoSala(2), QSize(500, 300));
    d.resize(d.width() + 120, d.height() + 60);
    QApplication::processEvents();
    const QSize plano = d.Plano->size();
    EXPECT_NE(plano, QSize(500, 300));
    EXPECT_EQ(tamanoSala(2), plano);
    EXPECT_EQ(tamanoSala(1), QSize(600, 400));
    d.close();

    abrir(2);
    EXPECT_EQ(disenador->Plano->size(), plano);
    EXPECT_TRUE(disenador->lblSala->text().contains(QStringLiteral("%1 × %2").arg(plano.width()).arg(plano.height())))
        << disenador->lblSala->text().toStdString();
}

// A tool clicked is down and the other three up, also when it was down already;
// the close button closes the window.
TEST_P(Disenador, UnaHerramientaCadaVez) {
    abrir(2);
    TfrmGraficoMesas& d = *disenador;
    const std::pair<QToolButton*, HerramientaMesa> herramientas[] = {
        {d.btnNuevaMesa, HerramientaMesa::Nueva},
        {d.btnBorrarMesa, HerramientaMesa::Borrar},
        {d.btnPropiedadesMesa, HerramientaMesa::Propiedades},
        {d.btnMoverMesa, HerramientaMesa::Mover},
    };
    QStringList ayudas;
    for (const auto& [boton, herramienta] : herramientas) {
        for (int vez = 0; vez < 2; ++vez) {
            QTest::mouseClick(boton, Qt::LeftButton);
            EXPECT_EQ(HerramientaDelDisenador(d), herramienta) << boton->objectName().toStdString();
            for (QToolButton* b : {d.btnNuevaMesa, d.btnMoverMesa, d.btnBorrarMesa, d.btnPropiedadesMesa})
                EXPECT_EQ(b->isChecked(), b == boton);
        }
        ayudas << d.lblAyuda->text();
    }
    ayudas.removeDuplicates();
    EXPECT_EQ(ayudas.size(), 4);
    QTest::mouseClick(d.ToolButton1, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(ui.shown().empty());
}

// ---- The table control's tools on the designer ---------------------------------------------

class DisenoMesas : public Disenador {
protected:
    void SetUp() override {
        Disenador::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        id = mesa(QStringLiteral("3"), 2, MesaOcupada, 1, 100, 120);
        otra = mesa(QStringLiteral("4"), 2, MesaLibre, 2, 300, 120);
        abrir(2);
        control = Buscar(disenador->Mesas(), QStringLiteral("3"));
        ASSERT_TRUE(control);
    }

    int id = 0, otra = 0;
    TMesas* control = nullptr;
};

TEST_P(DisenoMesas, ReconoceAlDisenador) {
    EXPECT_EQ(control->Disenador, disenador.get());
    EXPECT_EQ(control->Selector, nullptr);
    EXPECT_EQ(control->pos(), QPoint(100, 120));
    // The designer shows every table with its free picture.
    EXPECT_EQ(control->SufijoOcupacion(), QStringLiteral("L.bmp"));
    EXPECT_EQ(ColorMesa(control), kMadera);
    // Another owner of another class only shows the table.
    plataforma::bd::Query fila(&conexion());
    fila.setSQL(QStringLiteral("SELECT * FROM PV_MESAS WHERE ID_MESA = :id"));
    fila.setParam(QStringLiteral("id"), otra);
    fila.open();
    QWidget otro;
    TMesas vista(&otro, disenador->RutaImagenes, fila, nullptr);
    EXPECT_EQ(vista.Codigo, QStringLiteral("4"));
    EXPECT_EQ(vista.Disenador, nullptr);
    EXPECT_EQ(vista.Selector, nullptr);
}

// With the move or the new-table tool a press, a move of 30 pixels right and
// 10 down and a release store the new place; with no tool a press does nothing.
TEST_P(DisenoMesas, ArrastrarGuardaLaPosicion) {
    int x = 100;
    int y = 120;
    for (QToolButton* herramienta : {disenador->btnMoverMesa, disenador->btnNuevaMesa}) {
        SCOPED_TRACE(herramienta->objectName().toStdString());
        herramienta->click();
        Raton(control, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 25));
        EXPECT_TRUE(control->Arrastrando);
        Raton(control, QEvent::MouseMove, Qt::LeftButton, QPoint(35, 30));
        EXPECT_EQ(control->pos(), QPoint(x + 15, y + 5));
        EXPECT_EQ(columna(id, QStringLiteral("POSX")).toInt(), x);  // nothing stored while dragging
        // The control moved under the mouse: the same point again is 15 more.
        Raton(control, QEvent::MouseMove, Qt::LeftButton, QPoint(35, 30));
        x += 30;
        y += 10;
        EXPECT_EQ(control->pos(), QPoint(x, y));
        Raton(control, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(20, 25));
        EXPECT_FALSE(control->Arrastrando);
        EXPECT_EQ(columna(id, QStringLiteral("POSX")).toInt(), x);
        EXPECT_EQ(columna(id, QStringLiteral("POSY")).toInt(), y);
    }
    EXPECT_EQ(filasMesas(), 2);  // the new-table tool dragged, it made no table
    EXPECT_EQ(columna(otra, QStringLiteral("POSX")).toInt(), 300);

    disenador->btnNuevaMesa->setChecked(false);
    ASSERT_EQ(HerramientaDelDisenador(*disenador), HerramientaMesa::Ninguna);
    Raton(control, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 25));
    Raton(control, QEvent::MouseMove, Qt::LeftButton, QPoint(60, 60));
    Raton(control, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(60, 60));
    EXPECT_EQ(control->pos(), QPoint(x, y));
    EXPECT_TRUE(ui.shown().empty());
}

// The properties tool, and the right button whatever tool is down, open the
// dialog on the table; what is accepted is stored as typed, quotes and all.
TEST_P(DisenoMesas, PropiedadesGuardanElTextoTalCual) {
    const QString codigo = QStringLiteral("M'1\"; DROP TABLE PV_MESAS;--");
    const QString nombre = QStringLiteral("O'Brien \\ ' OR '1'='1 %_ ñ€");
    struct Paso {
        QToolButton* herramienta;
        Qt::MouseButton boton;
        bool aceptar;
    };
    const Paso pasos[] = {{disenador->btnPropiedadesMesa, Qt::LeftButton, false},
                          {disenador->btnPropiedadesMesa, Qt::LeftButton, true},
                          {disenador->btnBorrarMesa, Qt::RightButton, true}};
    int vez = 0;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(vez);
        ++vez;
        ui.onModal<TfrmPropiedadesMesa>([&](TfrmPropiedadesMesa& d) {
            EXPECT_TRUE(d.ModoEdicion);
            EXPECT_EQ(d.IdMesa(), id);
            EXPECT_EQ(d.lblIdMesa->text(), QString::number(id));
            EXPECT_EQ(d.Codigo(), control->Codigo);
            EXPECT_EQ(d.Imagen(), control->Imagen);
            d.edtCodigo->setText(codigo.left(codigo.size() - vez));
            d.edtNombre->setText(nombre);
            d.edtComensales->setText(QString::number(5 + vez));
            d.PonerImagen(QStringLiteral("Mesa6"));
            d.PonerTarifa(4);
            QTest::mouseClick(p.aceptar ? static_cast<QWidget*>(d.btnAceptar) : d.btnCancelar, Qt::LeftButton);
            return d.result();
        });
        p.herramienta->click();
        Pulsar(control, p.boton);
        EXPECT_EQ(frmPropiedadesMesa, nullptr);
        if (!p.aceptar) {
            EXPECT_EQ(columna(id, QStringLiteral("CODIGO")).toString(), QStringLiteral("3"));
            EXPECT_EQ(control->Codigo, QStringLiteral("3"));
            continue;
        }
        const QString esperado = codigo.left(codigo.size() - vez);
        EXPECT_EQ(columna(id, QStringLiteral("CODIGO")).toString(), esperado);
        EXPECT_EQ(columna(id, QStringLiteral("NOMBRE")).toString(), nombre);
        EXPECT_EQ(columna(id, QStringLiteral("Comensales")).toInt(), 5 + vez);
        EXPECT_EQ(columna(id, QStringLiteral("Imagen")).toString(), QStringLiteral("Mesa6"));
        EXPECT_EQ(columna(id, QStringLiteral("IDTarifa")).toInt(), 4);
        EXPECT_EQ(columna(id, QStringLiteral("Id_Sala")).toInt(), 2);
        EXPECT_EQ(columna(id, QStringLiteral("ESTADO")).toInt(), MesaOcupada);  // the state is not the dialog's
        EXPECT_EQ(control->Codigo, esperado);
        EXPECT_EQ(control->toolTip(), nombre);
        EXPECT_EQ(control->Imagen, QStringLiteral("Mesa6"));
        EXPECT_TRUE(control->isVisible());
    }
    EXPECT_EQ(filasMesas(), 2);
    EXPECT_EQ(columna(otra, QStringLiteral("CODIGO")).toString(), QStringLiteral("4"));
}

TEST_P(DisenoMesas, BorrarPreguntaAntes) {
    disenador->btnBorrarMesa->click();
    ui.answer(Answer::No);
    Pulsar(control);
    ASSERT_EQ(ui.shown().size(), 1u);
    const Shown& pregunta = ui.shown().front();
    EXPECT_EQ(pregunta.kind, Shown::Kind::YesNo);
    EXPECT_EQ(pregunta.title, QStringLiteral("Confirmación"));
    EXPECT_EQ(pregunta.text, QStringLiteral(" ¿Seguro que desea borrar la mesa 'Mesa 3' ?"));
    EXPECT_EQ(pregunta.icon, plataforma::ui::Icon::Question);
    EXPECT_TRUE(columna(id, QStringLiteral("ID_MESA")).isValid());
    EXPECT_TRUE(control->isVisible());

    ui.answer(Answer::Yes);
    Pulsar(control);
    EXPECT_FALSE(columna(id, QStringLiteral("ID_MESA")).isValid());
    EXPECT_FALSE(control->isVisible());
    EXPECT_EQ(control->parent(), disenador->Plano);
    EXPECT_EQ(filasMesas(), 1);
}

// A release on the free surface with the new-table tool: the accepted table is
// inserted once, in the designer's room, at the point; a cancelled one writes nothing.
TEST_P(DisenoMesas, NuevaMesaAlSoltar) {
    disenador->btnNuevaMesa->click();
    ui.onModal<TfrmPropiedadesMesa>([](TfrmPropiedadesMesa& d) {
        EXPECT_FALSE(d.ModoEdicion);
        QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
        return d.result();
    });
    Raton(disenador->Plano, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(330, 180));
    Raton(disenador->Plano, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(330, 180));
    EXPECT_EQ(filasMesas(), 2);
    EXPECT_EQ(disenador->Mesas().size(), 2);
    EXPECT_EQ(frmPropiedadesMesa, nullptr);
    EXPECT_EQ(columna(id, QStringLiteral("POSX")).toInt(), 100);

    // The statements of a control left without a table write nothing.
    TMesas sinMesa(disenador.get(), disenador->RutaImagenes, &disenador->qryUpdate, 2);
    EXPECT_EQ(sinMesa.Id_Mesa, 0);
    EXPECT_TRUE(sinMesa.Codigo.isEmpty());
    sinMesa.ModificarDatos();
    sinMesa.MoverA(7, 7);
    sinMesa.BorrarMesa();
    EXPECT_EQ(filasMesas(), 2);

    ui.onModal<TfrmPropiedadesMesa>([](TfrmPropiedadesMesa& d) {
        d.edtCodigo->setText(QStringLiteral("N'1"));
        d.edtNombre->setText(QStringLiteral("Nueva 'junto a la puerta'"));
        d.edtComensales->setText(QStringLiteral("6"));
        QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
        return d.result();
    });
    Raton(disenador->Plano, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(330, 180));
    Raton(disenador->Plano, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(330, 180));
    ASSERT_EQ(filasMesas(), 3);
    TMesas* nueva = Buscar(disenador->Mesas(), QStringLiteral("N'1"));
    ASSERT_TRUE(nueva);
    const int nuevaId = conexion().scalar(QStringLiteral("SELECT ID_MESA FROM PV_MESAS WHERE CODIGO = :c"),
                                          {{QStringLiteral("c"), QStringLiteral("N'1")}}).toInt();
    EXPECT_EQ(nueva->Id_Mesa, nuevaId);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("Id_Sala")).toInt(), 2);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("POSX")).toInt(), 330);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("POSY")).toInt(), 180);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("NOMBRE")).toString(), QStringLiteral("Nueva 'junto a la puerta'"));
    EXPECT_EQ(columna(nuevaId, QStringLiteral("Comensales")).toInt(), 6);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("ESTADO")).toInt(), MesaLibre);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("ACTIVO")).toInt(), si().toInt());
    EXPECT_EQ(nueva->geometry(), QRect(330, 180, 90, 90));
    EXPECT_EQ(nueva->parent(), disenador->Plano);
    EXPECT_EQ(nueva->Id_Sala, 2);
    EXPECT_TRUE(nueva->isVisible());
    EXPECT_TRUE(nueva->TieneImagen());
}



// A table stays whole on the map: a new one near an edge, and one dragged past it.
TEST_P(DisenoMesas, NoSaleDelPlano) {
    disenador->btnNuevaMesa->click();
    ui.onModal<TfrmPropiedadesMesa>([](TfrmPropiedadesMesa& d) {
        d.edtCodigo->setText(QStringLiteral("E"));
        QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
        return d.result();
    });
    Pulsar(disenador->Plano, Qt::LeftButton, QPoint(480, 290));
    TMesas* borde = Buscar(disenador->Mesas(), QStringLiteral("E"));
    ASSERT_TRUE(borde);
    EXPECT_EQ(borde->pos(), QPoint(410, 210));
    EXPECT_EQ(columna(borde->Id_Mesa, QStringLiteral("POSX")).toInt(), 410);
    EXPECT_EQ(columna(borde->Id_Mesa, QStringLiteral("POSY")).toInt(), 210);

    disenador->btnMoverMesa->click();
    Raton(control, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 10));
    Raton(control, QEvent::MouseMove, Qt::LeftButton, QPoint(-400, -400));
    Raton(control, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(-400, -400));
    EXPECT_EQ(control->pos(), QPoint(0, 0));
    EXPECT_EQ(columna(id, QStringLiteral("POSX")).toInt(), 0);
    EXPECT_EQ(columna(id, QStringLiteral("POSY")).toInt(), 0);
}

// A room laid out on the designer (its size, a new table, one moved, one edited,
// one deleted) is what the terminal's table map shows: the same tables at the same
// places of a map of the same size.
TEST_P(DisenoMesas, ElMapaDelTerminalMuestraLoDisenado) {
    disenador->resize(disenador->width() + 200, disenador->height() + 60);
    QApplication::processEvents();
    const QSize plano = disenador->Plano->size();
    ASSERT_EQ(plano, QSize(700, 360));

    disenador->btnNuevaMesa->click();
    ui.onModal<TfrmPropiedadesMesa>([](TfrmPropiedadesMesa& d) {
        d.edtCodigo->setText(QStringLiteral("T5"));
        d.PonerImagen(QStringLiteral("Mesa6"));
        QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
        return d.result();
    });
    Pulsar(disenador->Plano, Qt::LeftButton, QPoint(590, 250));
    disenador->btnMoverMesa->click();
    Raton(control, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 20));
    Raton(control, QEvent::MouseMove, Qt::LeftButton, QPoint(50, 30));
    Raton(control, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(50, 30));
    ui.onModal<TfrmPropiedadesMesa>([](TfrmPropiedadesMesa& d) {
        d.edtCodigo->setText(QStringLiteral("3B"));
        QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
        return d.result();
    });
    Pulsar(control, Qt::RightButton);
    disenador->btnBorrarMesa->click();
    ui.answer(Answer::Yes);
    Pulsar(Buscar(disenador->Mesas(), QStringLiteral("4")));

    std::map<int, QRect> disenadas;
    for (TMesas* m : disenador->Mesas())
        if (!m->isHidden()) disenadas[m->Id_Mesa] = m->geometry();
    ASSERT_EQ(disenadas.size(), 2u);
    EXPECT_EQ(disenadas[id], QRect(130, 130, 90, 90));
    disenador->close();
    disenador.reset();

    TfrmSeleccionarMesa mapa;
    mapa.MostrarSala(2);
    mapa.show();
    EXPECT_EQ(mapa.Plano->size(), plano);
    std::map<int, QRect> vistas;
    for (TMesas* m : mapa.Mesas()) vistas[m->Id_Mesa] = m->geometry();
    EXPECT_EQ(vistas, disenadas);
    ASSERT_TRUE(Buscar(mapa.Mesas(), QStringLiteral("3B")));
    ASSERT_TRUE(Buscar(mapa.Mesas(), QStringLiteral("T5")));
    EXPECT_EQ(Buscar(mapa.Mesas(), QStringLiteral("T5"))->Imagen, QStringLiteral("Mesa6"));
    EXPECT_FALSE(Buscar(mapa.Mesas(), QStringLiteral("4")));
}

MVLT_EN_AMBOS_MOTORES(DisenoMesas);

// ---- From the main menu --------------------------------------------------------------------

// "Configuración de Salas": the room chooser, then the designer on the room chosen,
// or on room -1 when the chooser is closed without a choice; both freed after.
TEST_P(Disenador, DesdeElMenu) {
    mesa(QStringLiteral("T1"), 2, MesaLibre, 1, 60, 60);
    RegistroMenu menu;
    RegistrarMaestros(menu);
    const RegistroMenu::Entrada* entrada = menu.Buscar(QStringLiteral("Grfica1Click"));
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->ventana, QStringLiteral("TfrmGraficoMesas"));
    TfrmPrincipal principal(menu, reg());
    for (const bool elegir : {true, false}) {
        SCOPED_TRACE(elegir);
        ui.onModal<TfrmSeleccionarSalas>([elegir](TfrmSeleccionarSalas& s) {
            s.show();
            if (elegir)
                QTest::mouseClick(s.DBCtrlGrid, Qt::LeftButton, {}, s.DBCtrlGrid->tileRect(2).center());
            else
                QTest::mouseClick(s.btnSalir, Qt::LeftButton);
            return s.result();
        });
        int vista = 0;
        ui.onModal<TfrmGraficoMesas>([&](TfrmGraficoMesas& d) {
            EXPECT_EQ(&d, frmGraficoMesas);
            EXPECT_EQ(frmSeleccionarSalas, nullptr);
            vista = d.IdSala;
            EXPECT_EQ(d.Mesas().size(), elegir ? 1 : 0);
            return 0;
        });
        entrada->abrir(principal);
        EXPECT_EQ(vista, elegir ? 2 : -1);
        EXPECT_EQ(frmGraficoMesas, nullptr);
    }
}

MVLT_EN_AMBOS_MOTORES(Disenador);

}  // namespace
