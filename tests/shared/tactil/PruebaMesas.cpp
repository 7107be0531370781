// The table control, the table map, the table properties dialog and the room
// chooser over a database of each engine.
#include "GraficoMesas.h"
#include "ModuloTactil.h"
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
#include <QBuffer>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::ui::Answer;
using plataforma::ui::execModal;
using plataforma::ui::Shown;

const QColor kMadera(200, 150, 80);
const QColor kRojo(200, 30, 30);

// A table picture as the pictures are drawn: a white corner colour around the table.
QImage DibujoMesa(const QColor& color) {
    QImage i(90, 90, QImage::Format_RGB32);
    i.fill(Qt::white);
    QPainter p(&i);
    p.fillRect(10, 10, 70, 70, color);
    return i;
}

void Raton(QWidget* w, QEvent::Type tipo, Qt::MouseButton boton, const QPoint& punto) {
    const Qt::MouseButtons pulsados = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(boton);
    QMouseEvent e(tipo, QPointF(punto), w->mapToGlobal(QPointF(punto)), tipo == QEvent::MouseMove ? Qt::NoButton : boton,
                  pulsados, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Pulsar(QWidget* w, Qt::MouseButton boton = Qt::LeftButton, const QPoint& punto = QPoint(20, 20)) {
    Raton(w, QEvent::MouseButtonPress, boton, punto);
    Raton(w, QEvent::MouseButtonRelease, boton, punto);
}

class Mesas : public ModuloTactil {
protected:
    void SetUp() override {
        ModuloTactil::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Cash desk 1 keeps the pictures; the tables' ones are found whatever their case.
        imagenes = dir.filePath(QStringLiteral("Imagenes"));
        ASSERT_TRUE(QDir().mkpath(imagenes + QStringLiteral("/mesas")));
        ASSERT_TRUE(QDir().mkpath(imagenes + QStringLiteral("/KVO")));
        for (const char* tipo : {"Mesa2", "Mesa4", "Mesa6", "Barra"}) {
            ASSERT_TRUE(DibujoMesa(kMadera).save(imagenes + QStringLiteral("/mesas/%1l.bmp").arg(QLatin1String(tipo)), "BMP"));
            ASSERT_TRUE(DibujoMesa(kRojo).save(imagenes + QStringLiteral("/mesas/%1O.BMP").arg(QLatin1String(tipo)), "BMP"));
        }
        QImage glifo(48, 48, QImage::Format_RGB32);
        glifo.fill(Qt::blue);
        ASSERT_TRUE(glifo.save(imagenes + QStringLiteral("/KVO/T3.bmp"), "BMP"));
        conexion().execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, RUTA_IMG) VALUES (1, 'Caja', :r)"),
                           {{QStringLiteral("r"), imagenes}});
        conexion().execute(QStringLiteral(
            "INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOM_TARIFA1, NOM_TARIFA2, NOM_TARIFA3, "
            "NOM_TARIFA4, NOM_TARIFA5) VALUES (1, 'Bar', 'Salón', 'Terraza', 'Barra', 'Happy hour', 'Empleados')"));
        modulo->IdCaja = QStringLiteral("1");
        sala(1, QStringLiteral("Salón"), 400, 600);
        sala(2, QStringLiteral("Terraza"), 300, 500);
    }

    void sala(int id, const QString& nombre, int largo, int ancho, const QImage& imagen = QImage()) {
        QByteArray bytes;
        if (!imagen.isNull()) {
            QBuffer b(&bytes);
            b.open(QIODevice::WriteOnly);
            imagen.save(&b, "PNG");
        }
        conexion().execute(QStringLiteral("INSERT INTO PV_SALAS (ID_SALA, Descripción, Tipo, Largo, Ancho, Imagen) "
                                          "VALUES (:id, :d, 'S', :l, :a, :i)"),
                           {{QStringLiteral("id"), id},
                            {QStringLiteral("d"), nombre},
                            {QStringLiteral("l"), largo},
                            {QStringLiteral("a"), ancho},
                            {QStringLiteral("i"), bytes.isEmpty() ? QVariant() : QVariant(bytes)}});
    }

    int mesa(const QString& codigo, int sala, int estado, int tarifa, int x, int y,
             const QString& imagen = QStringLiteral("Mesa4"), bool activo = true) {
        conexion().execute(
            QStringLiteral("INSERT INTO PV_MESAS (CODIGO, NOMBRE, ESTADO, ACTIVO, Comensales, Id_Sala, IDTarifa, POSX, "
                           "POSY, Imagen) VALUES (:c, :n, :e, :a, 4, :s, :t, :x, :y, :i)"),
            {{QStringLiteral("c"), codigo},
             {QStringLiteral("n"), QStringLiteral("Mesa ") + codigo},
             {QStringLiteral("e"), estado},
             {QStringLiteral("a"), activo ? si() : QVariant(0)},
             {QStringLiteral("s"), sala},
             {QStringLiteral("t"), tarifa},
             {QStringLiteral("x"), x},
             {QStringLiteral("y"), y},
             {QStringLiteral("i"), imagen}});
        return static_cast<int>(conexion().lastInsertId());
    }

    // A column of a table's row; invalid when the row is not there.
    QVariant columna(int id, const QString& nombre) {
        return conexion().scalar(QStringLiteral("SELECT ") + nombre + QStringLiteral(" FROM PV_MESAS WHERE ID_MESA = :id"),
                                 {{QStringLiteral("id"), id}});
    }
    int filasMesas() { return conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM PV_MESAS")).toInt(); }

    static TMesas* buscar(const QList<TMesas*>& mesas, const QString& codigo) {
        for (TMesas* m : mesas)
            if (m->Codigo == codigo) return m;
        return nullptr;
    }
    // The colour of the picture's table inside a control.
    static QColor colorMesa(TMesas* m) { return m->grab().toImage().pixelColor(15, 15); }

    QString imagenes;
};

// ---- Table map --------------------------------------------------------------------------

class MapaMesas : public Mesas {
protected:
    void SetUp() override {
        Mesas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        libre = mesa(QStringLiteral("1"), 1, MesaLibre, 1, 30, 40);
        ocupada = mesa(QStringLiteral("2"), 1, MesaOcupada, 3, 200, 40);
        inactiva = mesa(QStringLiteral("3"), 1, MesaLibre, 2, 30, 200, QStringLiteral("Mesa2"), false);
        terraza = mesa(QStringLiteral("T1"), 2, MesaOcupada, 2, 60, 60);
    }
    int libre = 0, ocupada = 0, inactiva = 0, terraza = 0;
};

TEST_P(MapaMesas, MuestraLasMesasDeLaSala) {
    TfrmSeleccionarMesa d;
    d.MostrarSala(1);
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" SALA : 1"));
    EXPECT_EQ(d.Plano->size(), QSize(600, 400));
    EXPECT_EQ(d.lblSala->text(), QStringLiteral("Salón"));
    const QList<TMesas*> mesas = d.Mesas();
    ASSERT_EQ(mesas.size(), 3);  // the inactive one too
    TMesas* uno = buscar(mesas, QStringLiteral("1"));
    TMesas* dos = buscar(mesas, QStringLiteral("2"));
    TMesas* tres = buscar(mesas, QStringLiteral("3"));
    ASSERT_TRUE(uno && dos && tres);
    EXPECT_EQ(uno->geometry(), QRect(30, 40, 90, 90));
    EXPECT_EQ(tres->pos(), QPoint(30, 200));
    EXPECT_EQ(uno->toolTip(), QStringLiteral("Mesa 1"));
    EXPECT_EQ(dos->IDTarifa, 3);
    EXPECT_EQ(uno->Selector, &d);
    EXPECT_EQ(uno->Disenador, nullptr);
    // The occupied table shows its occupied picture, without the corner colour.
    EXPECT_TRUE(dos->TieneImagen());
    EXPECT_TRUE(dos->Transparente());
    EXPECT_EQ(dos->SufijoOcupacion(), QStringLiteral("O.bmp"));
    EXPECT_EQ(colorMesa(uno), kMadera);
    EXPECT_EQ(colorMesa(dos), kRojo);
}

// Which tables a tap chooses in each mode; a tap that is not allowed keeps the map open.
TEST_P(MapaMesas, ElModoDecideQueMesaSeElige) {
    struct Caso {
        int modo;
        const char* codigo;
        bool elegida;
    };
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
        TMesas* m = buscar(d.Mesas(), QLatin1String(c.codigo));
        ASSERT_TRUE(m);
        for (Qt::MouseButton boton : {Qt::RightButton, Qt::LeftButton}) Pulsar(m, boton);
        EXPECT_EQ(d.isVisible(), !c.elegida);
        EXPECT_EQ(d.Elegida, c.elegida);
        EXPECT_EQ(d.IdMesa(), c.elegida ? m->Id_Mesa : 0);
        EXPECT_EQ(d.IdTarifa(), c.elegida ? m->IDTarifa : 0);
        EXPECT_EQ(d.IdSala(), c.elegida ? 1 : 0);
        EXPECT_EQ(d.result(), c.elegida ? 1 : 0);
    }
}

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
    ui.onModal<TfrmSeleccionarSalas>([](TfrmSeleccionarSalas& s) {
        s.show();
        QTest::mouseClick(s.DBCtrlGrid, Qt::LeftButton, {}, s.DBCtrlGrid->tileRect(2).center());
        return s.result();
    });
    QTest::mouseClick(d.bhSelSalas, Qt::LeftButton);
    EXPECT_EQ(frmSeleccionarSalas, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral(" SALA : 2"));
    EXPECT_EQ(d.Plano->size(), QSize(500, 300));
    ASSERT_EQ(d.Mesas().size(), 1);
    Pulsar(d.Mesas().front());
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.IdMesa(), terraza);
    EXPECT_EQ(d.IdSala(), 2);
    EXPECT_EQ(d.IdTarifa(), 2);

    for (const bool salir : {true, false}) {
        SCOPED_TRACE(salir ? "Salir" : "cerrada");
        TfrmSeleccionarMesa otro;
        otro.MostrarSala(1);
        otro.show();
        const QString nombre = otro.lblSala->text();
        const int mesas = static_cast<int>(otro.Mesas().size());
        ui.onModal<TfrmSeleccionarSalas>([salir](TfrmSeleccionarSalas& s) {
            s.show();
            if (salir)
                QTest::mouseClick(s.btnSalir, Qt::LeftButton);
            else
                s.close();
            return s.result();
        });
        otro.bhSelSalasClick();
        EXPECT_EQ(frmSeleccionarSalas, nullptr);
        EXPECT_EQ(otro.windowTitle(), QStringLiteral(" SALA : 1"));
        EXPECT_EQ(otro.lblSala->text(), nombre);
        EXPECT_EQ(otro.Plano->size(), QSize(600, 400));
        ASSERT_EQ(otro.Mesas().size(), mesas);
        ASSERT_GT(mesas, 0);
        TMesas* libre = buscar(otro.Mesas(), QStringLiteral("1"));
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
    soporte::escribirFichero(imagenes + QStringLiteral("/mesas/RotaL.bmp"), QByteArray("BM no es un dibujo"));
    mesa(QStringLiteral("F1"), 3, MesaLibre, 1, 10, 10, QStringLiteral("NoExiste"));
    mesa(QStringLiteral("F2"), 3, MesaLibre, 1, 110, 10, QStringLiteral("Rota"));
    mesa(QStringLiteral("F3"), 3, MesaLibre, 1, 210, 10, QStringLiteral("..\\mesas\\Mesa4"));
    mesa(QStringLiteral("F4"), 3, MesaLibre, 1, 310, 10, QString());
    TfrmSeleccionarMesa d;
    d.MostrarSala(3);
    d.show();
    ASSERT_EQ(d.Mesas().size(), 4);
    for (TMesas* m : d.Mesas()) {
        SCOPED_TRACE(m->Codigo.toStdString());
        EXPECT_FALSE(m->TieneImagen());
        EXPECT_FALSE(m->Transparente());
        EXPECT_EQ(m->Color(), QColor(0, 128, 0));
        EXPECT_EQ(m->size(), QSize(90, 90));
        EXPECT_EQ(m->grab().toImage().pixelColor(5, 5), QColor(0, 128, 0));
        m->repaint();
    }
    d.grab();
    EXPECT_TRUE(ui.shown().empty());
}

MVLT_EN_AMBOS_MOTORES(MapaMesas);

// ---- The control in the room designer ---------------------------------------------------

class DisenoMesas : public Mesas {
protected:
    void SetUp() override {
        Mesas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        id = mesa(QStringLiteral("3"), 2, MesaOcupada, 1, 100, 120);
        otra = mesa(QStringLiteral("4"), 2, MesaLibre, 2, 300, 120);
        disenador = std::make_unique<TfrmGraficoMesas>(modulo->RutaImagenes(QStringLiteral("1")), 2);
        disenador->CargarMesas();
        disenador->show();
        control = buscar(disenador->Mesas(), QStringLiteral("3"));
        ASSERT_TRUE(control);
    }
    void TearDown() override {
        disenador.reset();
        Mesas::TearDown();
    }

    int id = 0, otra = 0;
    std::unique_ptr<TfrmGraficoMesas> disenador;
    TMesas* control = nullptr;
};

TEST_P(DisenoMesas, ReconoceAlDisenador) {
    EXPECT_EQ(control->Disenador, disenador.get());
    EXPECT_EQ(control->Selector, nullptr);
    EXPECT_EQ(control->pos(), QPoint(100, 120));
    // The designer shows every table with its free picture.
    EXPECT_EQ(control->SufijoOcupacion(), QStringLiteral("L.bmp"));
    EXPECT_EQ(colorMesa(control), kMadera);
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
    EXPECT_EQ(control->parent(), disenador.get());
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
    Raton(disenador.get(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(400, 300));
    Raton(disenador.get(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(400, 300));
    EXPECT_EQ(filasMesas(), 2);
    EXPECT_EQ(disenador->Mesas().size(), 2);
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
    Raton(disenador.get(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(400, 300));
    Raton(disenador.get(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(400, 300));
    ASSERT_EQ(filasMesas(), 3);
    TMesas* nueva = buscar(disenador->Mesas(), QStringLiteral("N'1"));
    ASSERT_TRUE(nueva);
    const int nuevaId = conexion().scalar(QStringLiteral("SELECT ID_MESA FROM PV_MESAS WHERE CODIGO = :c"),
                                          {{QStringLiteral("c"), QStringLiteral("N'1")}}).toInt();
    EXPECT_EQ(nueva->Id_Mesa, nuevaId);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("Id_Sala")).toInt(), 2);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("POSX")).toInt(), 400);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("POSY")).toInt(), 300);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("NOMBRE")).toString(), QStringLiteral("Nueva 'junto a la puerta'"));
    EXPECT_EQ(columna(nuevaId, QStringLiteral("Comensales")).toInt(), 6);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("ESTADO")).toInt(), MesaLibre);
    EXPECT_EQ(columna(nuevaId, QStringLiteral("ACTIVO")).toInt(), si().toInt());
    EXPECT_EQ(nueva->geometry(), QRect(400, 300, 90, 90));
    EXPECT_EQ(nueva->Id_Sala, 2);
    EXPECT_TRUE(nueva->isVisible());
    EXPECT_TRUE(nueva->TieneImagen());
}

MVLT_EN_AMBOS_MOTORES(DisenoMesas);

// ---- Table properties dialog ------------------------------------------------------------

using PropiedadesMesa = Mesas;

// Accepted untouched, a new table takes the first table type, rate 1, no diners,
// free and active, in room 1 unless a room is given.
TEST_P(PropiedadesMesa, NuevaSinTocarNada) {
    for (const int sala : {0, 5}) {
        TfrmPropiedadesMesa d;
        if (sala) d.PonerSala(sala);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Propiedades de la nueva mesa"));
        EXPECT_EQ(d.Imagen(), QStringLiteral("Barra"));
        ASSERT_FALSE(d.ImgMesa->pixmap().isNull());
        EXPECT_EQ(d.ImgMesa->pixmap().toImage().pixelColor(60, 60), kMadera);
        ui.onModal<TfrmPropiedadesMesa>([](TfrmPropiedadesMesa& d) {
            d.show();
            QTest::keyClick(d.edtCodigo, Qt::Key_Return);
            return d.result();
        });
        EXPECT_EQ(execModal(d), 1);
        const int id = d.IdMesa();
        ASSERT_NE(id, 0);
        EXPECT_EQ(columna(id, QStringLiteral("CODIGO")).toString(), QString());
        EXPECT_EQ(columna(id, QStringLiteral("Imagen")).toString(), QStringLiteral("Barra"));
        EXPECT_EQ(columna(id, QStringLiteral("IDTarifa")).toInt(), 1);
        EXPECT_EQ(columna(id, QStringLiteral("Comensales")).toInt(), 0);
        EXPECT_EQ(columna(id, QStringLiteral("ESTADO")).toInt(), MesaLibre);
        EXPECT_EQ(columna(id, QStringLiteral("ACTIVO")).toInt(), si().toInt());
        EXPECT_EQ(columna(id, QStringLiteral("Id_Sala")).toInt(), sala ? sala : 1);
    }
    EXPECT_EQ(filasMesas(), 2);
}

// The rate from the rate picker, the picture from the chooser's tiles.
TEST_P(PropiedadesMesa, TarifaEImagen) {
    TfrmPropiedadesMesa d;
    d.show();
    ui.onModal<TfrmElegirTarifa>([](TfrmElegirTarifa& t) {
        QTest::mouseClick(t.btnTarifa3, Qt::LeftButton);
        return t.result();
    });
    QTest::mouseClick(d.btnTarifa, Qt::LeftButton);
    EXPECT_EQ(frmElegirTarifa, nullptr);
    EXPECT_EQ(d.IdTarifa(), 3);
    EXPECT_EQ(d.btnTarifa->text(), QStringLiteral("Tarifa 3"));
    EXPECT_FALSE(d.btnTarifa->icon().isNull());  // KVO\T3.bmp
    ui.onModal<TfrmElegirTarifa>([](TfrmElegirTarifa& t) {
        QTest::mouseClick(t.LMDButton3, Qt::LeftButton);
        return t.result();
    });
    QTest::mouseClick(d.btnTarifa, Qt::LeftButton);
    EXPECT_EQ(d.IdTarifa(), 3);

    QTest::mouseClick(d.ImgMesa, Qt::LeftButton);
    ASSERT_TRUE(d.PanelImagenes->isVisible());
    EXPECT_TRUE(d.tblTipoMesa.active());
    QTest::mouseClick(d.LMDSpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(d.PanelImagenes->isVisible());
    EXPECT_EQ(d.Imagen(), QStringLiteral("Barra"));

    QTest::mouseClick(d.btnCamiarImagen, Qt::LeftButton);
    ASSERT_TRUE(d.PanelImagenes->isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);  // closes the chooser, not the dialog
    EXPECT_FALSE(d.PanelImagenes->isVisible());
    EXPECT_TRUE(d.isVisible());

    QTest::mouseClick(d.btnCamiarImagen, Qt::LeftButton);
    // Types in their order: Barra, Mesa2, Mesa4, Mesa6.
    QTest::mouseClick(d.DBCtrlGrid1, Qt::LeftButton, {}, d.DBCtrlGrid1->tileRect(4).center());
    EXPECT_FALSE(d.PanelImagenes->isVisible());
    EXPECT_FALSE(d.tblTipoMesa.active());
    EXPECT_EQ(d.Imagen(), QStringLiteral("Mesa6"));
    EXPECT_TRUE(d.FicheroImagen.endsWith(QStringLiteral("Mesa6l.bmp")));

    QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(columna(d.IdMesa(), QStringLiteral("IDTarifa")).toInt(), 3);
    EXPECT_EQ(columna(d.IdMesa(), QStringLiteral("Imagen")).toString(), QStringLiteral("Mesa6"));
}

// In edit mode accepting hands the values back and writes nothing; cancelling
// writes nothing in either mode.
TEST_P(PropiedadesMesa, EditarYCancelarNoEscriben) {
    struct Caso {
        bool edicion, aceptar;
    };
    for (const Caso c : {Caso{true, true}, Caso{true, false}, Caso{false, false}}) {
        TfrmPropiedadesMesa d;
        if (c.edicion) {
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
            EXPECT_EQ(d.Nombre(), QStringLiteral("Mesa 7 bis"));
            EXPECT_EQ(d.Comensales(), 0);
            EXPECT_EQ(d.Imagen(), QStringLiteral("Mesa6"));
            EXPECT_EQ(d.IdTarifa(), 2);
        }
    }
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
    for (int id = 3; id <= 7; ++id) sala(id * 10, QStringLiteral("Sala %1").arg(id * 10), 300, 500, foto);
    TfrmSeleccionarSalas d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Selección de salas"));
    d.AbrirSalas();
    ui.onModal<TfrmSeleccionarSalas>([](TfrmSeleccionarSalas& d) {
        d.show();
        EXPECT_FALSE(d.btnArriba->isEnabled());
        EXPECT_TRUE(d.btnAbajo->isEnabled());
        EXPECT_GE(d.DBCtrlGrid->tileRect(1).width(), 235);
        EXPECT_GE(d.DBCtrlGrid->tileRect(1).height(), 185);
        EXPECT_FALSE(d.DBCtrlGrid->tileRect(6).isEmpty());
        EXPECT_TRUE(d.DBCtrlGrid->tileRect(7).isEmpty());
        QTest::mouseClick(d.btnAbajo, Qt::LeftButton);
        EXPECT_TRUE(d.btnArriba->isEnabled());
        EXPECT_FALSE(d.btnAbajo->isEnabled());
        QTest::mouseClick(d.btnArriba, Qt::LeftButton);
        EXPECT_EQ(d.DBCtrlGrid->firstRecord(), 1);
        QTest::mouseClick(d.btnAbajo, Qt::LeftButton);
        QTest::mouseClick(d.DBCtrlGrid, Qt::LeftButton, {}, d.DBCtrlGrid->tileRect(7).center());
        return d.result();
    });
    EXPECT_EQ(execModal(d), 1);
    EXPECT_EQ(d.IdSala(), 70);

    TfrmSeleccionarSalas sinFoto;
    sinFoto.AbrirSalas();
    sinFoto.show();
    QTest::mouseClick(sinFoto.DBCtrlGrid, Qt::LeftButton, {}, sinFoto.DBCtrlGrid->tileRect(1).center());
    EXPECT_EQ(sinFoto.result(), 1);
    EXPECT_EQ(sinFoto.IdSala(), 1);
}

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
