// GridModel and DBGrid over a dataset: rows and texts follow the dataset, the
// selected row is its current record both ways, and the cell painter draws only
// what is on screen.
#include "BaseRejillas.h"
#include "soporte/GestosRejilla.h"

#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/GridModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <set>

namespace prueba_ui {
namespace {

using plataforma::ui::DBGrid;
using plataforma::ui::GridColumn;
using plataforma::ui::GridModel;

QStringList columna(const GridModel& m, int c) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) out << m.index(r, c).data().toString();
    return out;
}

// The texts of column c in the rows the view was told of (its own count, which
// differs from the model's when the model told it of a change twice).
QStringList columnaVista(const DBGrid& g, int c) {
    QStringList out;
    for (int r = 0; r < g.verticalHeader()->count(); ++r) out << g.model()->index(r, c).data().toString();
    return out;
}

class PruebaGrid : public BaseRejillas {
protected:
    // Bebidas, Cafés, Postres and Tapas, open, in a grid of their names.
    void cuatroFamiliasEn(DBGrid& grid) {
        familias({QStringLiteral("Bebidas"), QStringLiteral("Cafés"), QStringLiteral("Postres"),
                  QStringLiteral("Tapas")});
        tabla.open();
        grid.setColumns({{QStringLiteral("NOMBRE")}});
        grid.setDataSource(&fuente);
        grid.resize(300, 300);
    }
};

TEST_F(PruebaGrid, ElModeloSigueAlConjuntoDeDatos) {
    familias({QStringLiteral("Bebidas"), QStringLiteral("Cafés"), QStringLiteral("Postres"),
              QStringLiteral("Tapas")});
    GridModel m(&fuente);
    // Checks every signal of the model against the rows and columns it reports.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.setColumns({{QStringLiteral("NOMBRE"), QStringLiteral("Familia")}, {QStringLiteral("PRECIO")}});
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Familia"));

    tabla.open();
    tabla.fieldByName(QStringLiteral("PRECIO"))->setDisplayFormat(QStringLiteral("0.00"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("PRECIO"));
    EXPECT_EQ(columna(m, 0), QStringList({"Bebidas", "Cafés", "Postres", "Tapas"}));
    EXPECT_EQ(columna(m, 1), QStringList({"1,00", "2,00", "3,00", "4,00"}));
    EXPECT_EQ(m.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);

    tabla.setFilter(QStringLiteral("PRECIO >= 2"));
    tabla.setFiltered(true);
    EXPECT_EQ(columna(m, 0), QStringList({"Cafés", "Postres", "Tapas"}));
    tabla.setSort(QStringLiteral("NOMBRE DESC"));
    EXPECT_EQ(columna(m, 0), QStringList({"Tapas", "Postres", "Cafés"}));

    // An edit shows in its row before it is posted, and tells the view that row.
    tabla.setRecNo(2);
    QSignalSpy cambios(&m, &QAbstractItemModel::dataChanged);
    tabla.edit();
    cambios.clear();
    tabla.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Dulces"));
    ASSERT_EQ(cambios.size(), 1);
    EXPECT_EQ(cambios[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(cambios[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(columna(m, 0), QStringList({"Tapas", "Dulces", "Cafés"}));
    tabla.post();
    EXPECT_EQ(columna(m, 0), QStringList({"Tapas", "Dulces", "Cafés"}));

    // A new record is a row of its own while it is being inserted.
    tabla.insert();
    tabla.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Vinos"));
    EXPECT_EQ(columna(m, 0), QStringList({"Tapas", "Vinos", "Dulces", "Cafés"}));
    tabla.cancel();
    EXPECT_EQ(columna(m, 0), QStringList({"Tapas", "Dulces", "Cafés"}));
    tabla.append();
    tabla.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Vinos"));
    tabla.fieldByName(QStringLiteral("PRECIO"))->setAsFloat(9);
    tabla.post();
    EXPECT_EQ(columna(m, 0), QStringList({"Tapas", "Dulces", "Cafés", "Vinos"}));

    tabla.setRecNo(1);
    tabla.deleteRecord();
    EXPECT_EQ(columna(m, 0), QStringList({"Dulces", "Cafés", "Vinos"}));
    tabla.last();
    tabla.deleteRecord();
    EXPECT_EQ(columna(m, 0), QStringList({"Dulces", "Cafés"}));

    tabla.refresh();
    EXPECT_EQ(m.rowCount(), 2);
    tabla.close();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.index(0, 0).data().toString(), QString());
}

TEST_F(PruebaGrid, SinColumnasMuestraLosCamposVisibles) {
    familias({QStringLiteral("Bebidas")});
    tabla.open();
    tabla.fieldByName(QStringLiteral("FOTO"))->setVisible(false);
    tabla.fieldByName(QStringLiteral("NOMBRE"))->setDisplayLabel(QStringLiteral("Nombre"));
    GridModel m(&fuente);
    ASSERT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.column(1).fieldName, QStringLiteral("NOMBRE"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("Bebidas"));
}

TEST_F(PruebaGrid, LaFilaElegidaEsElRegistroActual) {
    DBGrid grid;
    cuatroFamiliasEn(grid);
    ASSERT_EQ(grid.model()->columnCount(), 1);
    grid.setRowHeight(40);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    EXPECT_EQ(grid.rowHeight(0), 40);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 0)).center());
    EXPECT_EQ(tabla.recNo(), 3);
    EXPECT_EQ(tabla.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("Postres"));

    tabla.setRecNo(2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.selectionModel()->selectedRows(), QModelIndexList({grid.model()->index(1, 0)}));

    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    EXPECT_EQ(tabla.recNo(), 3);

    // Nothing is edited in the grid unless it is asked to.
    const QPoint celda = grid.visualRect(grid.model()->index(3, 0)).center();
    QSignalSpy elegidos(&grid, &DBGrid::recordActivated);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, celda);  // a double click starts as a click
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, celda);
    EXPECT_TRUE(grid.findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(tabla.state(), DatasetState::Browse);
    QTest::keyClick(grid.viewport(), Qt::Key_Return);
    ASSERT_EQ(elegidos.size(), 2);
    EXPECT_EQ(elegidos[0][0].toInt(), 4);
    EXPECT_EQ(elegidos[1][0].toInt(), 4);

    // While a record is inserted, a click elsewhere posts it and goes where was clicked.
    tabla.setRecNo(1);
    tabla.insert();
    tabla.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Aperitivos"));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 0)).center());
    EXPECT_EQ(tabla.state(), DatasetState::Browse);
    EXPECT_EQ(tabla.recordCount(), 5);
    EXPECT_EQ(tabla.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("Cafés"));
    EXPECT_EQ(grid.currentIndex().row(), 2);
}

// Rows that go while the grid shows them: the view lists what the dataset holds,
// and its highlighted row is the record the dataset is on (the one after a deleted
// record, the last when the last goes, the one that was current when an insert is
// cancelled), with no record skipped.
TEST_F(PruebaGrid, LasFilasQueSeVanDejanElRestoYLaSiguienteElegida) {
    const struct {
        const char* caso;
        int registro;  // the current record when the row goes
        bool insertando;  // a new record inserted before it, then cancelled
        QStringList quedan;
        QString actual;
    } casos[] = {
        {"borrar el primero", 1, false, {"Cafés", "Postres", "Tapas"}, "Cafés"},
        {"borrar el segundo", 2, false, {"Bebidas", "Postres", "Tapas"}, "Postres"},
        {"borrar el tercero", 3, false, {"Bebidas", "Cafés", "Tapas"}, "Tapas"},
        {"borrar el último", 4, false, {"Bebidas", "Cafés", "Postres"}, "Postres"},
        {"cancelar uno nuevo", 2, true, {"Bebidas", "Cafés", "Postres", "Tapas"}, "Cafés"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        con.execute(QStringLiteral("DELETE FROM FAMILIAS"));
        DBGrid grid;
        cuatroFamiliasEn(grid);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualRect(grid.model()->index(c.registro - 1, 0)).center());
        ASSERT_EQ(tabla.recNo(), c.registro);
        if (c.insertando) {
            tabla.insert();
            tabla.cancel();
        } else {
            tabla.deleteRecord();
        }
        EXPECT_EQ(columnaVista(grid, 0).join(u", ").toStdString(), c.quedan.join(u", ").toStdString());
        EXPECT_EQ(tabla.recordCount(), c.quedan.size());
        EXPECT_EQ(tabla.fieldByName(QStringLiteral("NOMBRE"))->asString().toStdString(), c.actual.toStdString());
        const int fila = static_cast<int>(c.quedan.indexOf(c.actual));
        EXPECT_EQ(grid.currentIndex().row(), fila);
        const QModelIndexList elegidas = grid.selectionModel()->selectedRows();
        ASSERT_EQ(elegidas.size(), 1);
        EXPECT_EQ(elegidas[0].row(), fila);
        tabla.close();
    }
}

// A row partly shown at the grid's foot, pressed and released: the highlighted row
// is the record the dataset is on, while the button is down and after, so what is
// deleted is what was highlighted. A move by the keyboard or by the program still
// brings its row into sight.
TEST_F(PruebaGrid, LaFilaPulsadaAlPieEsLaResaltadaYElRegistro) {
    DBGrid grid;
    cuatroFamiliasEn(grid);
    grid.setRowHeight(40);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Two rows whole and half of the third in sight.
    grid.resize(600, grid.height() - grid.viewport()->height() + 100);
    QApplication::processEvents();
    ASSERT_EQ(grid.viewport()->height(), 100);
    const auto resaltada = [&] {
        const QModelIndexList filas = grid.selectionModel()->selectedRows();
        return filas.size() == 1 ? filas[0].data().toString().toStdString() : std::string("(") +
                                                                                 std::to_string(filas.size()) + " filas)";
    };
    const auto registro = [&] { return tabla.fieldByName(QStringLiteral("NOMBRE"))->asString().toStdString(); };
    const auto entera = [&](int fila) {
        return grid.viewport()->rect().contains(grid.visualRect(grid.model()->index(fila, 0)));
    };
    ASSERT_FALSE(entera(2));

    const QRect tercera = grid.visualRect(grid.model()->index(2, 0));
    const QPoint pie(tercera.center().x(), (tercera.top() + grid.viewport()->height()) / 2);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, pie);
    EXPECT_EQ(registro(), "Postres");
    EXPECT_EQ(resaltada(), "Postres");
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, pie);
    EXPECT_EQ(registro(), "Postres");
    EXPECT_EQ(resaltada(), "Postres");
    EXPECT_EQ(grid.currentIndex().row(), 2);
    tabla.deleteRecord();
    EXPECT_EQ(columnaVista(grid, 0), QStringList({"Bebidas", "Cafés", "Tapas"}));
    EXPECT_EQ(registro(), "Tapas");
    EXPECT_EQ(resaltada(), "Tapas");

    // The keyboard and the program: the row comes into sight.
    tabla.first();
    EXPECT_TRUE(entera(0));
    grid.setFocus();
    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    EXPECT_EQ(registro(), "Tapas");
    EXPECT_EQ(resaltada(), "Tapas");
    EXPECT_TRUE(entera(2));
    tabla.first();
    EXPECT_EQ(resaltada(), "Bebidas");
    EXPECT_TRUE(entera(0));
    tabla.last();
    EXPECT_EQ(resaltada(), "Tapas");
    EXPECT_TRUE(entera(2));
}

// After every gesture of the mouse, a finger or the keyboard, one row is highlighted
// and it is the dataset's record, so a deletion takes what the user sees highlighted.
TEST_F(PruebaGrid, TrasCadaGestoLaFilaResaltadaEsElRegistro) {
    const QStringList seis = {"Bebidas", "Cafés", "Postres", "Tapas", "Vinos", "Zumos"};
    for (const soporte::GestoRejilla& gesto : soporte::gestosDeRejilla()) {
        SCOPED_TRACE(gesto.nombre);
        con.execute(QStringLiteral("DELETE FROM FAMILIAS"));
        familias(seis);
        DBGrid grid;
        tabla.open();
        grid.setColumns({{QStringLiteral("NOMBRE")}});
        grid.setDataSource(&fuente);
        grid.setRowHeight(40);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        // Two rows whole and half the third in sight, or every row and room below.
        const int alto = gesto.filas == soporte::GestoRejilla::Filas::Debajo ? 100 : 400;
        grid.resize(300, grid.height() - grid.viewport()->height() + alto);
        QApplication::processEvents();
        ASSERT_EQ(grid.viewport()->height(), alto);
        tabla.setRecNo(2);

        gesto.hacer(grid);
        const QString registro = tabla.fieldByName(QStringLiteral("NOMBRE"))->asString();
        const QModelIndexList resaltadas = grid.selectionModel()->selectedRows();
        EXPECT_EQ(resaltadas.size(), 1);
        if (resaltadas.size() == 1) {
            EXPECT_EQ(resaltadas[0].data().toString(), registro);
            EXPECT_EQ(grid.currentIndex().row(), resaltadas[0].row());
        }

        tabla.deleteRecord();
        QStringList quedan = seis;
        quedan.removeOne(registro);
        EXPECT_EQ(columnaVista(grid, 0), quedan);
        tabla.close();
    }
}

TEST_F(PruebaGrid, ConCienMilRegistrosSoloSeDibujaLoQueSeVe) {
    Query q(&con);
    q.setSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                            "SELECT i AS NUMERO, 'fila ' || i AS TEXTO FROM n"));
    DataSource fuenteQ(&q);
    DBGrid grid;
    grid.setDataSource(&fuenteQ);
    grid.setRowHeight(30);
    grid.resize(400, 300);
    std::set<int> registros;
    std::set<QString> campos;
    grid.setCellPainter([&](QPainter* p, const QStyleOptionViewItem& o, int registro, const QString& campo) {
        registros.insert(registro);
        campos.insert(campo);
        if (campo != QLatin1String("TEXTO")) return false;
        p->fillRect(o.rect, Qt::red);
        return true;
    });
    q.open();
    ASSERT_EQ(grid.model()->rowCount(), 100000);
    ASSERT_EQ(grid.model()->columnCount(), 2);

    const QImage imagen = grid.grab().toImage();
    const int visibles = grid.viewport()->height() / 30 + 1;
    ASSERT_FALSE(registros.empty());
    EXPECT_EQ(*registros.begin(), 1);
    EXPECT_LE(*registros.rbegin(), visibles);
    EXPECT_EQ(campos, std::set<QString>({QStringLiteral("NUMERO"), QStringLiteral("TEXTO")}));
    // What the painter drew is on screen: the TEXTO cells are red.
    const QRect celda = grid.visualRect(grid.model()->index(1, 1));
    const QPoint dentro = grid.viewport()->mapTo(&grid, celda.center());
    EXPECT_EQ(imagen.pixelColor(dentro * imagen.devicePixelRatio()), QColor(Qt::red));

    // Moving the dataset selects and shows its row.
    registros.clear();
    q.last();
    EXPECT_EQ(grid.currentIndex().row(), 99999);
    grid.grab();
    ASSERT_FALSE(registros.empty());
    EXPECT_GE(*registros.begin(), 100000 - visibles);
    EXPECT_EQ(*registros.rbegin(), 100000);
}

}  // namespace
}  // namespace prueba_ui
