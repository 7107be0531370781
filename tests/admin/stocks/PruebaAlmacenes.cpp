// The stock window (one row per warehouse and article, the minimum shown in red),
// the warehouses with their postal-code look-up, and the order units written to
// Unidades and read as PV_UNIDADES.
#include "BaseStocks.h"

#include "admin/principal/Formbusquedaartstock.h"
#include "admin/maestros/Bloquedireccion.h"
#include "admin/stocks/Formalmacen.h"
#include "admin/stocks/Formgestionstocks.h"
#include "admin/stocks/Formunidadespedidos.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/GridModel.h"

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QItemSelectionModel>
#include <QTest>

#include <algorithm>

namespace {

using plataforma::bd::DatasetState;

TEST(ReglasStocks, BajoMinimo) {
    EXPECT_FALSE(BajoMinimo(5, 5));
    EXPECT_TRUE(BajoMinimo(4.5, 5));
    EXPECT_FALSE(BajoMinimo(6, 5));
    EXPECT_FALSE(BajoMinimo(0, 0));  // empty values count as 0
}

class PruebaAlmacenes : public admin_prueba::BaseStocks {
protected:
    void TearDown() override {
        delete frmGestionStocks;
        delete frmAlmacen;
        delete frmUnidadesPedidos;
        BaseStocks::TearDown();
    }
    QString filasComoTexto() {
        return soporte::filasComoTexto(conexion(), QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO, STOCK, PENDIENTE_RECIBIR "
                                                                  "FROM PV_STOCK ORDER BY ID_ALMACEN, ID_ARTICULO"));
    }
    template <class Ventana>
    Ventana& abrir(Ventana*& global) {
        AbrirEnMDI(global, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(global->NivelAcceso, 3);
        return *global;
    }
};

TEST_P(PruebaAlmacenes, StocksUnaFilaPorAlmacenYArticulo) {
    stock(1, 1, 5, 5, 0);
    stock(1, 2, 4.5, 5, 12);
    stock(2, 1, 0, 0, 0);
    TfrmGestionStocks& v = abrir(frmGestionStocks);
    const struct {
        const char* nombre;
        bool nuevo;
        int fila;  // the row edited (by position)
        const char *almacen, *articulo;
        const char* mensaje;  // nullptr: accepted
    } casos[] = {
        {"nueva sin almacén", true, 0, "", "5", " La caja de texto almacén está vacía. \n Por favor,Introduzca un dato válido"},
        {"nueva con artículo 0", true, 0, "1", "0",
         " La caja de texto artículo está vacía. \n Por favor,Introduzca un dato válido"},
        {"nueva que ya existe", true, 0, "1", "2",
         " El artículo que intenta añadir ya existe en este almacén  \n Debe modificar este registro"},
        {"nueva", true, 0, "2", "2", nullptr},
        {"editada sin tocar la clave", false, 0, "1", "1", nullptr},
        {"editada a un artículo que ya está en el almacén", false, 0, "1", "2",
         " No puede modificar este artículo pues ya existe en este mismo almacén  \n Cancele la operación y modifique "
         "el registro"},
        {"editada a un almacén libre", false, 0, "2", "5", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.nuevo) {
            v.Nuevo->trigger();
            EXPECT_EQ(v.ModoEdicion, 1);
        } else {
            v.tblPrincipal.setRecNo(c.fila + 1);
            v.Editar->trigger();
            EXPECT_EQ(v.ModoEdicion, 2);
        }
        v.edtIdAlmacen->writeText(QLatin1String(c.almacen));
        v.edtIdArticulo->writeText(QLatin1String(c.articulo));
        v.edtStock->writeText(QStringLiteral("7"));
        mensajes();
        v.Aceptar->trigger();
        if (c.mensaje) {
            EXPECT_EQ(mensajes(), QStringList{QStringLiteral(" Error : ") + QString::fromUtf8(c.mensaje)});
            EXPECT_NE(v.tblPrincipal.state(), DatasetState::Browse);
            v.Cancelar->trigger();
            EXPECT_EQ(v.ModoEdicion, 0);
        } else {
            EXPECT_EQ(mensajes(), QStringList());
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        }
    }
    EXPECT_EQ(filasComoTexto(), QStringLiteral("1:2:4.5:12 | 2:1:0:0 | 2:2:7:0 | 2:5:7:0"));
}

// Orders 12 and 13 await a box of 24 of water each in warehouse 1. The row moved to
// warehouse 2 leaves its 48 behind (its pair made again) and takes none along; moved
// to cola it is cola's row, with what cola awaits; a row that orders await is not
// deleted, one that awaits nothing is.
TEST_P(PruebaAlmacenes, StocksUnaFilaMovidaOBorradaSigueASusPedidos) {
    for (int numero : {12, 13}) {
        pedido(numero, 1, 1);
        linea(numero, 1, 1, 1, QStringLiteral("CAJ24"));
    }
    stock(1, 1, 10, 0, 48);
    TfrmGestionStocks& v = abrir(frmGestionStocks);
    const auto editar = [&](int almacen, int articulo, const char* columna, int valor) {
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {almacen, articulo}));
        v.Editar->trigger();
        (QLatin1String(columna) == QLatin1String("ID_ALMACEN") ? v.edtIdAlmacen : v.edtIdArticulo)
            ->writeText(QString::number(valor));
        v.Aceptar->trigger();
        EXPECT_EQ(mensajes(), QStringList());
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    };
    const auto borrar = [&](int almacen, int articulo) {
        v.Refrescar->trigger();
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {almacen, articulo}));
        ui.answer(plataforma::ui::Answer::Yes);
        v.Borrar->trigger();
    };

    editar(1, 1, "ID_ALMACEN", 2);
    EXPECT_EQ(filasComoTexto(), QStringLiteral("1:1:0:48 | 2:1:10:0"));
    editar(2, 1, "ID_ARTICULO", 2);
    EXPECT_EQ(filasComoTexto(), QStringLiteral("1:1:0:48 | 2:2:10:0"));

    borrar(1, 1);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No se puede borrar la fila de «Agua» en el almacén «Central»: la "
                                                   "esperan los pedidos 12 y 13.")});
    plataforma::bd::Table t(&conexion());
    t.setTableName(QStringLiteral("PV_PEDIDOS"));
    t.open();
    ASSERT_TRUE(t.locate(QStringLiteral("IdPedido"), {12}));
    BorrarPedido(conexion(), t);
    borrar(1, 1);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No se puede borrar la fila de «Agua» en el almacén «Central»: la "
                                                   "espera el pedido 13.")});
    borrar(2, 2);
    EXPECT_EQ(textos(), QStringList());
    EXPECT_EQ(filasComoTexto(), QStringLiteral("1:1:0:24"));
}

// A row moved to a lower-numbered article keeps what is stored in it (the stock another
// desk took since the window read it) with what the user typed over it; a row another
// back office deleted meanwhile is refused, and nothing is left of the move.
TEST_P(PruebaAlmacenes, StocksUnaFilaLlevadaAUnArticuloMenor) {
    stock(1, 2, 10, 0, 0);
    stock(2, 5, 7, 0, 0);
    TfrmGestionStocks& v = abrir(frmGestionStocks);
    const auto mover = [&](int almacen, int articulo) {
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {almacen, articulo}));
        v.Editar->trigger();
        v.edtIdArticulo->writeText(QStringLiteral("1"));
        v.edtStockMin->writeText(QStringLiteral("3"));
    };
    mover(1, 2);
    sql(QStringLiteral("UPDATE PV_STOCK SET STOCK = 6 WHERE ID_ARTICULO = 2"));
    v.Aceptar->trigger();
    EXPECT_EQ(mensajes(), QStringList());
    EXPECT_EQ(filasComoTexto(), QStringLiteral("1:1:6:0 | 2:5:7:0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT STOCK_MIN FROM PV_STOCK WHERE ID_ARTICULO = 1")).toDouble(), 3);

    mover(2, 5);
    sql(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ARTICULO = 5"));
    v.Aceptar->trigger();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("El registro ha sido modificado o borrado por otro usuario.")});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
    EXPECT_EQ(filasComoTexto(), QStringLiteral("1:1:6:0"));
    v.Cancelar->trigger();
}

// Order 12 awaits a box of 24 of water and one of 12 of tonic in warehouse 1. A row
// moved to another article or warehouse: the window shows every row as stored (the
// pair it left made again with what the order awaits, the moved row with what its
// new pair awaits) and stays on the moved row, under its new key.
TEST_P(PruebaAlmacenes, StocksTrasMoverUnaFilaMuestraLoGuardado) {
    const struct {
        const char* nombre;
        int almacen, articulo;  // the row moved
        const char* columna;
        int valor;
        const char* rejilla;  // "warehouse:article:stock:pending" per row of the grid
        int fila;             // the moved row's, in the grid
    } casos[] = {
        {"agua a cola", 1, 1, "ID_ARTICULO", 2, "Central:1:0:24 | Central:2:10:0 | Central:5:3:12", 1},
        {"agua a la terraza", 1, 1, "ID_ALMACEN", 2, "Central:1:0:24 | Central:5:3:12 | Terraza:1:10:0", 2},
        {"tónica a cola, de id menor", 1, 5, "ID_ARTICULO", 2, "Central:1:10:24 | Central:2:3:0 | Central:5:0:12", 1},
    };
    pedido(12, 1, 1);
    linea(12, 1, 1, 1, QStringLiteral("CAJ24"));
    linea(12, 2, 5, 1, QStringLiteral("CAJ12"));
    TfrmGestionStocks& v = abrir(frmGestionStocks);
    const auto rejilla = [&] {
        const plataforma::ui::GridModel& m = *v.DBGrid1->gridModel();
        QStringList filas;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList celdas;
            for (const char* campo : {"NombreAlmacen", "ID_ARTICULO", "STOCK", "PENDIENTE_RECIBIR"})
                for (int c = 0; c < m.columnCount(); ++c)
                    if (m.column(c).fieldName == QLatin1String(campo)) celdas << m.index(r, c).data().toString();
            filas << celdas.join(QLatin1Char(':'));
        }
        return filas.join(QStringLiteral(" | "));
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("DELETE FROM PV_STOCK"));
        stock(1, 1, 10, 0, 24);
        stock(1, 5, 3, 0, 12);
        v.Refrescar->trigger();
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {c.almacen, c.articulo}));
        v.Editar->trigger();
        (QLatin1String(c.columna) == QLatin1String("ID_ALMACEN") ? v.edtIdAlmacen : v.edtIdArticulo)
            ->writeText(QString::number(c.valor));
        v.Aceptar->trigger();
        EXPECT_EQ(mensajes(), QStringList());
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        QApplication::processEvents();

        EXPECT_EQ(rejilla(), QString::fromUtf8(c.rejilla));
        EXPECT_EQ(rejilla(), soporte::filasComoTexto(conexion(),
                                                     QStringLiteral("SELECT a.NOMBRE, s.ID_ARTICULO, s.STOCK, "
                                                                    "s.PENDIENTE_RECIBIR FROM PV_STOCK s JOIN "
                                                                    "PV_ALMACEN a ON a.ID_ALMACEN = s.ID_ALMACEN ORDER "
                                                                    "BY s.ID_ALMACEN, s.ID_ARTICULO")));
        const int almacen = QLatin1String(c.columna) == QLatin1String("ID_ALMACEN") ? c.valor : c.almacen;
        const int articulo = QLatin1String(c.columna) == QLatin1String("ID_ARTICULO") ? c.valor : c.articulo;
        EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("ID_ALMACEN"))->asInteger(), almacen);
        EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger(), articulo);
        EXPECT_EQ(v.edtRecibir->text(), QStringLiteral("0"));
        EXPECT_EQ(v.DBGrid1->currentIndex().row(), c.fila);
        const QModelIndexList resaltadas = v.DBGrid1->selectionModel()->selectedRows();
        ASSERT_EQ(resaltadas.size(), 1);
        EXPECT_EQ(resaltadas[0].row(), c.fila);
    }
}

TEST_P(PruebaAlmacenes, StocksBajoMinimoEnRojoYLaFilaGranate) {
    stock(1, 1, 5, 5, 0);
    stock(1, 2, 4.5, 5, 0);
    TfrmGestionStocks& v = abrir(frmGestionStocks);
    QImage lienzo(200, 30, QImage::Format_ARGB32);
    QPainter p(&lienzo);
    QStyleOptionViewItem o;
    o.rect = QRect(0, 0, 200, 30);
    const plataforma::ui::DBGrid::CellPainter& pintar = v.DBGrid1->cellPainter();
    const struct {
        int fila;
        QColor texto;
        bool propia;  // the grid draws the name's cell itself
    } casos[] = {{1, Qt::black, false}, {2, Qt::red, true}};
    for (const auto& c : casos) {
        v.tblPrincipal.setRecNo(c.fila);
        EXPECT_EQ(v.edtStock->palette().color(QPalette::Text), c.texto) << c.fila;
        EXPECT_EQ(pintar(&p, o, c.fila, QStringLiteral("NombreArticulo")), c.propia) << c.fila;
        // The names above follow the row.
        EXPECT_EQ(v.lblArticulo->text(), c.fila == 1 ? QStringLiteral("Agua") : QStringLiteral("Cola"));
    }
    // Editing the stock below its minimum turns it red at once.
    v.tblPrincipal.setRecNo(1);
    v.Editar->trigger();
    v.edtStock->writeText(QStringLiteral("4"));
    EXPECT_EQ(v.edtStock->palette().color(QPalette::Text), QColor(Qt::red));
    v.Cancelar->trigger();
    // Pending to receive is the orders' own: never written here.
    EXPECT_TRUE(v.edtRecibir->isReadOnly());
    // F7 finds a row by article and warehouse.
    ui.onModal<TfrmBusquedaArtStock>([](TfrmBusquedaArtStock& b) {
        b.CodClave = QStringLiteral("2");
        b.CodClave2 = QStringLiteral("1");
        return 1;
    });
    ASSERT_TRUE(v.BuscarBtn->isEnabled());
    v.BuscarBtn->trigger();
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger(), 2);
}

// A stock counts the article's own units (a quantity times an order unit's size):
// 5 sacks of 25.000 g make 125.000 and the counted 124.500 is typed as it is, up to
// 9.999.999.999,99 either way; the boxes and the grid show the widest whole.
TEST_P(PruebaAlmacenes, StocksEnUnidadesDelArticulo) {
    stock(1, 1, 125000, 5, 0);
    TfrmGestionStocks& v = abrir(frmGestionStocks);
    const QString rango = QStringLiteral("admite de -9.999.999.999,99 a 9.999.999.999,99.");
    const struct {
        const char* tecleado;
        double guardado;
        bool rechazado;
    } casos[] = {{"124500", 124500, false},
                 {"9999999999,99", 9999999999.99, false},
                 {"-9999999999,99", -9999999999.99, false},
                 {"10000000000", -9999999999.99, true},
                 {"-9999999999,991", -9999999999.99, true}};
    const auto guardado = [&] {
        return conexion().scalar(QStringLiteral("SELECT STOCK FROM PV_STOCK WHERE ID_ALMACEN = 1 AND ID_ARTICULO = 1"))
            .toDouble();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        mensajes();
        v.Editar->trigger();
        v.edtStock->setFocus();
        v.edtStock->selectAll();
        QTest::keyClicks(v.edtStock, QString::fromUtf8(c.tecleado));
        v.Aceptar->trigger();
        const QStringList vistos = mensajes();
        if (c.rechazado) {
            EXPECT_TRUE(std::any_of(vistos.begin(), vistos.end(), [&](const QString& m) { return m.endsWith(rango); }))
                << vistos.join(QLatin1Char('\n')).toStdString();
            v.Cancelar->trigger();
            if (v.tblPrincipal.state() != DatasetState::Browse) v.Cancelar->trigger();
        } else {
            EXPECT_EQ(vistos, QStringList{});
        }
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        EXPECT_DOUBLE_EQ(guardado(), c.guardado);
    }
    // The widest figures, whole in their boxes and in the grid's cells.
    sql(QStringLiteral("UPDATE PV_STOCK SET STOCK = -9999999999.99, STOCK_MIN = -9999999999.98, "
                       "STOCK_MAX = -9999999999.97, PENDIENTE_RECIBIR = -9999999999.96"));
    v.Refrescar->trigger();
    QApplication::processEvents();
    const auto cabe = [](const QWidget* w, const QFont& letra, const QString& texto, int ancho) {
        return QFontMetrics(letra).horizontalAdvance(texto) <= ancho ? ::testing::AssertionSuccess()
                                                                   : ::testing::AssertionFailure()
                                                                         << w->objectName().toStdString() << ": "
                                                                         << texto.toStdString() << " en " << ancho;
    };
    for (const auto& [caja, texto] : {std::pair{v.edtStock, "-9999999999,99"}, std::pair{v.edtStockMin, "-9999999999,98"},
                                      std::pair{v.edtStockMax, "-9999999999,97"},
                                      std::pair{v.edtRecibir, "-9999999999,96"}}) {
        EXPECT_EQ(caja->text(), QLatin1String(texto));
        // A line edit's text stands 2 pixels in from its frame at each side.
        EXPECT_TRUE(cabe(caja, caja->font(), caja->text(), caja->contentsRect().width() - 4));
    }
    const plataforma::ui::GridModel* modelo = v.DBGrid1->gridModel();
    for (int columna = 0; columna < modelo->columnCount(); ++columna) {
        const QModelIndex celda = modelo->index(0, columna);
        const QString texto = modelo->data(celda, Qt::DisplayRole).toString();
        if (!texto.startsWith(QLatin1String("-9999999999,9"))) continue;
        QFont letra = v.DBGrid1->font();
        letra.setBold(texto == QLatin1String("-9999999999,99"));  // the stock, in bold
        EXPECT_TRUE(cabe(v.DBGrid1, letra, texto, v.DBGrid1->visualRect(celda).width() - 6));
    }
    if (const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS"); !carpeta.isEmpty())
        v.grab().save(carpeta + QStringLiteral("/stocks_cifras_%1.png").arg(QString::fromStdString(soporte::nombreMotor(GetParam()))));
}

TEST_P(PruebaAlmacenes, UnidadesDePedido) {
    TfrmUnidadesPedidos& v = abrir(frmUnidadesPedidos);
    const struct {
        const char *unidad, *numero;
        const char* mensaje;
    } casos[] = {
        {"", "6", "El campo unidades es obligatorio.\n Por favor revise los datos"},
        {"PAQUETE", "6", "El código de la unidad tiene como máximo 5 caracteres.\n Por favor revise los datos"},
        {"PAQ6", "", "El campo número de unidades es obligatorio.\n Por favor revise los datos"},
        {"PAQ6", "6", nullptr},
        {"GRAT", "0", nullptr},  // no units is a value
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidad);
        v.Nuevo->trigger();
        // The edit takes 5 characters: a longer code comes only from elsewhere.
        v.tblPrincipal.fieldByName(QStringLiteral("Unidad"))->setAsString(QLatin1String(c.unidad));
        v.DBedtDescripcion->writeText(QStringLiteral("Paquete"));
        if (*c.numero) v.DBedtNumUnidades->writeText(QLatin1String(c.numero));
        mensajes();
        v.Aceptar->trigger();
        if (c.mensaje) {
            EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Error al introducir datos: ") + QString::fromUtf8(c.mensaje)});
            v.Cancelar->trigger();
        } else {
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        }
    }
    EXPECT_EQ(v.DBedtUnidad->maxLength(), 5);
    // What every reader reads.
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT Unidad, Num_Unidades FROM PV_UNIDADES WHERE "
                                                                 "Unidad IN ('PAQ6', 'GRAT') ORDER BY Unidad")),
              QStringLiteral("GRAT:0 | PAQ6:6"));
}

// A unit or a warehouse that something uses stays when it is deleted, and the user
// reads what uses it (and only what does); one that nothing uses goes after the
// question.
TEST_P(PruebaAlmacenes, UnidadesYAlmacenesEnUsoNoSeBorran) {
    // Warehouse 1: desks 1 and 2, two stock rows, three orders and a note. Warehouse
    // 2: a line of that note. Warehouse 3: nothing. Unit CAJ24: three order lines,
    // two note lines and a stock row; CAJ12: a stock row; MEDIA: nothing.
    sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, ID_ALMACEN) VALUES (2, 'Terraza', 1), (3, 'Sala', 0)"));
    sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (3, 'Bodega')"));
    stock(1, 1, 5, 0, 0, 1, QStringLiteral("CAJ24"));
    stock(1, 2, 5, 0, 0, 1, QStringLiteral("CAJ12"));
    for (int p = 1; p <= 3; ++p) pedido(p, 1, 1);
    linea(1, 1, 1, 2, QStringLiteral("CAJ24"));
    linea(1, 2, 2, 2, QStringLiteral("CAJ24"));
    linea(2, 1, 1, 1, QStringLiteral("CAJ24"));
    linea(3, 1, 5, 1, QStringLiteral("UD"));
    albaran(1, 1, 1);
    lineaNota(1, 1, {.articulo = 1, .cantidad = 1, .unidad = QStringLiteral("CAJ24")});
    lineaNota(1, 2, {.articulo = 2, .cantidad = 1, .unidad = QStringLiteral("CAJ24"), .almacen = 2});

    const auto mensajesDesde = [this](size_t desde) {
        QStringList t;
        for (size_t i = desde; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == plataforma::ui::Shown::Kind::Message) t << ui.shown()[i].text;
        return t;
    };
    const struct {
        const char* caso;
        bool almacen;
        QVariant clave;
        const char* mensaje;  // nullptr: deleted
    } casos[] = {
        {"unidad de pedidos, albaranes y existencias", false, QStringLiteral("CAJ24"),
         "No se puede borrar la unidad «CAJ24»: la usan 3 líneas de pedidos, 2 líneas de albaranes y 1 fila de "
         "existencias."},
        {"unidad de una fila de existencias", false, QStringLiteral("CAJ12"),
         "No se puede borrar la unidad «CAJ12»: la usa 1 fila de existencias."},
        {"unidad sin usar", false, QStringLiteral("MEDIA"), nullptr},
        {"almacén de cajas, existencias, pedidos y un albarán", true, 1,
         "No se puede borrar el almacén 1: lo usan las cajas 1 y 2, 2 filas de existencias, 3 pedidos y 1 albarán."},
        {"almacén de una línea de albarán", true, 2, "No se puede borrar el almacén 2: lo usa 1 albarán."},
        {"almacén sin usar", true, 3, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TfrmCabecera& v = c.almacen ? static_cast<TfrmCabecera&>(abrir(frmAlmacen))
                                    : static_cast<TfrmCabecera&>(abrir(frmUnidadesPedidos));
        const QString clave = c.almacen ? QStringLiteral("ID_ALMACEN") : QStringLiteral("Unidad");
        ASSERT_TRUE(v.tblPrincipal.locate(clave, {c.clave}));
        const int filas = v.tblPrincipal.recordCount();
        const size_t vistos = ui.shown().size();
        ui.answer(plataforma::ui::Answer::Yes);
        v.Borrar->trigger();
        EXPECT_EQ(ui.shown().at(vistos).kind, plataforma::ui::Shown::Kind::YesNo);
        const QString tabla = c.almacen ? QStringLiteral("PV_ALMACEN") : QStringLiteral("Unidades");
        const int quedan = valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :c").arg(tabla, clave),
                                 {{QStringLiteral("c"), c.clave}})
                               .toInt();
        if (c.mensaje) {
            EXPECT_EQ(mensajesDesde(vistos), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(quedan, 1);
            EXPECT_EQ(v.tblPrincipal.recordCount(), filas);
        } else {
            EXPECT_EQ(mensajesDesde(vistos), QStringList{});
            EXPECT_EQ(quedan, 0);
            EXPECT_EQ(v.tblPrincipal.recordCount(), filas - 1);
        }
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    }
}

// A unit keeps the size the lines that hold its code count in, and the code every
// row that names it holds; the rest of it changes freely.
TEST_P(PruebaAlmacenes, UnidadEnUsoConservaTamanoYCodigo) {
    // CAJ24: three order lines, two note lines and a stock row; CAJ12: a stock row.
    stock(1, 1, 5, 0, 0, 1, QStringLiteral("CAJ24"));
    stock(1, 2, 5, 0, 0, 1, QStringLiteral("CAJ12"));
    pedido(1, 1, 1);
    for (int l = 1; l <= 3; ++l) linea(1, l, 1, 1, QStringLiteral("CAJ24"));
    albaran(1, 1, 1);
    for (int l = 1; l <= 2; ++l) lineaNota(1, l, {.articulo = 1, .cantidad = 1, .unidad = QStringLiteral("CAJ24")});

    TfrmUnidadesPedidos& v = abrir(frmUnidadesPedidos);
    const struct {
        const char *unidad, *codigo, *numero, *descripcion;
        const char* mensaje;  // nullptr: accepted
    } casos[] = {
        {"CAJ24", "CAJ24", "12", "Caja de 24",
         "No se puede cambiar la unidad «CAJ24»: la usan 3 líneas de pedidos y 2 líneas de albaranes. Cree otra "
         "unidad para el nuevo tamaño."},
        {"CAJ24", "CJ24", "24", "Caja de 24",
         "No se puede cambiar la unidad «CAJ24»: la usan 3 líneas de pedidos, 2 líneas de albaranes y 1 fila de "
         "existencias. Cree otra unidad con el nuevo código."},
        {"CAJ24", "CAJ24", "24", "Caja grande", nullptr},
        {"CAJ12", "CJ12", "12", "Caja de 12",
         "No se puede cambiar la unidad «CAJ12»: la usa 1 fila de existencias. Cree otra unidad con el nuevo "
         "código."},
        {"CAJ12", "CAJ12", "10", "Caja de 10", nullptr},  // a stock row counts in no size
        {"MEDIA", "MED", "3", "Tres", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.unidad) + " a " + c.codigo + " de " + c.numero);
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("Unidad"), {QLatin1String(c.unidad)}));
        v.Editar->trigger();
        v.DBedtUnidad->writeText(QLatin1String(c.codigo));
        v.DBedtNumUnidades->writeText(QLatin1String(c.numero));
        v.DBedtDescripcion->writeText(QString::fromUtf8(c.descripcion));
        const size_t desde = ui.shown().size();
        v.Aceptar->trigger();
        QStringList vistos;
        for (size_t i = desde; i < ui.shown().size(); ++i) vistos << ui.shown()[i].text;
        if (c.mensaje) {
            EXPECT_EQ(vistos, QStringList{QString::fromUtf8(c.mensaje)});
            // Nothing typed is lost, nothing is written.
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
            EXPECT_EQ(v.DBedtNumUnidades->text(), QLatin1String(c.numero));
            v.Cancelar->trigger();
        } else {
            EXPECT_EQ(vistos, QStringList{});
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        }
    }
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT Unidad, Num_Unidades, Descripcion FROM Unidades "
                                                                 "WHERE Unidad IN ('CAJ24', 'CAJ12', 'MED', 'MEDIA') "
                                                                 "ORDER BY Unidad")),
              QStringLiteral("CAJ12:10:Caja de 10 | CAJ24:24:Caja grande | MED:3:Tres"));
}

// The postal code of a warehouse fills country, province and town, once it changes.
TEST_P(PruebaAlmacenes, CodigoPostalDeUnAlmacen) {
    TfrmAlmacen& v = abrir(frmAlmacen);
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ALMACEN"), {1}));
    v.Editar->trigger();
    BloqueDireccion& b = *v.Direccion;
    // Leaving it unchanged keeps the codes the warehouse has.
    b.DBedtCP->setFocus();
    b.DBedtPais->setFocus();
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("CodPoblacion"))->asInteger(), 186);

    const struct {
        const char *tecleado, *guardado;
        int pais, provincia, poblacion;
    } casos[] = {
        {"47010", "47010", 34, 47, 0},   // several towns: none
        {"8001", "08001", 0, 0, 0},      // none, and written with five digits
        {"47a14b0", "47140", 34, 47, 76},  // one town; only digits are typed
    };
    const auto campo = [&v](const char* nombre) { return v.tblPrincipal.fieldByName(QLatin1String(nombre)); };
    for (const auto& c : casos) {
        b.DBedtCP->setFocus();
        b.DBedtCP->selectAll();
        QTest::keyClicks(b.DBedtCP, QLatin1String(c.tecleado));
        QTest::keyClick(b.DBedtCP, Qt::Key_Return);  // on to the country
        EXPECT_TRUE(b.DBedtPais->hasFocus()) << c.tecleado;
        EXPECT_EQ(campo("CodPostal")->asString(), QLatin1String(c.guardado));
        EXPECT_EQ(std::tuple(campo("CodPais")->asInteger(), campo("CodProvincia")->asInteger(),
                             campo("CodPoblacion")->asInteger()),
                  std::tuple(c.pais, c.provincia, c.poblacion))
            << c.tecleado;
    }
    EXPECT_EQ(b.edtNombrePoblacion->text(), QStringLiteral("Laguna de Duero"));
    v.Aceptar->trigger();
    EXPECT_EQ(soporte::filasComoTexto(conexion(), QStringLiteral("SELECT CodPostal, CodPais, CodProvincia, CodPoblacion "
                                                                 "FROM PV_ALMACEN WHERE ID_ALMACEN = 1")),
              QStringLiteral("47140:34:47:76"));

    // A new warehouse takes its number from the database.
    v.Nuevo->trigger();
    v.DBedtNombre->writeText(QStringLiteral("Bodega"));
    v.Aceptar->trigger();
    EXPECT_EQ(v.DBedtIdAlmacen->text(), QStringLiteral("3"));
}

MVLT_EN_AMBOS_MOTORES(PruebaAlmacenes);

}  // namespace
