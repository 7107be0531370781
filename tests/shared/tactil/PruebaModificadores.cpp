// The modifier picker over a database of each engine.
#include "ModuloTactil.h"

#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formbusmodificadoreskvo.h"
#include "shared/tactil/Formkeyboard.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

using plataforma::ui::execModal;
using plataforma::ui::TileGrid;

// Fixture for the modifier picker. SetUp seeds PV_MODIFICADORES with ten rows, and the helpers
// read the dialog's query and drive the on-screen keyboard through the scripted modal handler. The
// tests are parameterised and instantiated at the end with MVLT_EN_AMBOS_MOTORES.
class BusModificadores : public ModuloTactil {
protected:
    void SetUp() override {
        ModuloTactil::SetUp();
        // A skipped or already failed base setup leaves no usable connection, so no rows are
        // inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            int id;
            const char* codigo;
            const char* nombre;
            int familia;  // 0: none
            // ORDEN breaks ties between equal names. The two "Extra queso" rows list as id 9
            // (orden 1) before id 8 (orden 9).
            int orden;
            bool activo;
        } filas[] = {
            {1, "10", "Poco hecho", 3, 2, true},
            {2, "11", "Al punto", 3, 1, true},
            {3, "12", "Casero", 3, 0, false},
            {4, "13", "Cebolla caramelizada", 3, 5, true},
            {5, "14", "Sin cáscara", 3, 4, true},
            {6, "20", "Vaca", 1, 0, true},
            {7, "30", "Con hielo", 0, 0, true},
            {8, "15", "Extra queso", 3, 9, true},
            {9, "16", "Extra queso", 3, 1, true},
            {10, "17", "Más hielo", 0, 0, true},
        };
        // Family 0 is bound as a null QVariant. ACTIVO gets the engine's own true value from si()
        // or 0, so counts follow: nine rows are active, and six of them are active in family 3.
        for (const auto& f : filas)
            conexion().execute(
                QStringLiteral("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, CODIGO, NOMBRE, ID_FAMILIA, ORDEN, ACTIVO, "
                               "IMPRIMIR, IMPRIMIR_REMOTAS) VALUES (:id, :c, :n, :f, :o, :a, :si, 0)"),
                {{QStringLiteral("id"), f.id},
                 {QStringLiteral("c"), QString::fromLatin1(f.codigo)},
                 {QStringLiteral("n"), QString::fromUtf8(f.nombre)},
                 {QStringLiteral("f"), f.familia ? QVariant(f.familia) : QVariant()},
                 {QStringLiteral("o"), f.orden},
                 {QStringLiteral("a"), f.activo ? si() : QVariant(0)},
                 {QStringLiteral("si"), si()}});
    }

    // The identifiers listed, in order.
    static QList<int> listados(TfrmBusModificadoresKVO& d) {
        QList<int> ids;
        auto& q = d.qryConsulta;
        // setRecNo is 1-based, so records 1 to recordCount are walked in the query's own order.
        for (int r = 1; r <= q.recordCount(); ++r) {
            q.setRecNo(r);
            ids << q.fieldByName(QStringLiteral("ID_MODIFICADOR"))->asInteger();
        }
        // The cursor is put back on the first record so the dialog is not left on the last row. An
        // empty query is left alone.
        if (q.recordCount() > 0) q.first();
        return ids;
    }

    // Types on the on-screen keyboard.
    void teclado(TfrmBusModificadoresKVO& d, const QString& texto) {
        // The handler is registered before the click that opens the keyboard. It puts the text in
        // and returns 1, which accepts the keyboard.
        ui.onModal<TfrmKeyBoard>([texto](TfrmKeyBoard& k) {
            k.PonerTexto(texto);
            return 1;
        });
        QTest::mouseClick(d.LMDButton1, Qt::LeftButton);
        // The form's global keyboard pointer must be cleared once the keyboard closes.
        EXPECT_EQ(frmKeyBoard, nullptr);
    }
};

TEST_P(BusModificadores, FamiliaYTextoTecleado) {
    frmBusModificadoresKVO = new TfrmBusModificadoresKVO();
    TfrmBusModificadoresKVO& d = *frmBusModificadoresKVO;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Modificadores de artículos"));
    EXPECT_EQ(d.LMDButton1->text(), QStringLiteral("Teclado"));
    EXPECT_EQ(d.CampoActivo, d.NOMBRE);
    EXPECT_EQ(listados(d).size(), 9);  // every active one

    d.FiltrarFamilia(QStringLiteral("3"));
    EXPECT_EQ(listados(d).size(), 6);
    teclado(d, QStringLiteral("ca"));
    EXPECT_EQ(d.NOMBRE->text(), QStringLiteral("ca"));
    EXPECT_EQ(d.qryConsulta.sql(),
              QStringLiteral("SELECT CODIGO,NOMBRE,ID_MODIFICADOR,IMPRIMIR,IMPRIMIR_REMOTAS,ACTIVO FROM PV_MODIFICADORES "
                             "WHERE ID_FAMILIA = 3  AND  NOMBRE like '%c[aàáâÀÁÂ]%'  ORDER BY NOMBRE,Orden"));
    // Active family 3 names holding "c" and an a-form are "Cebolla caramelizada" (4) and "Sin
    // cáscara" (5), in name order.
    EXPECT_EQ(listados(d), (QList<int>{4, 5}));  // not the inactive "Casero", nor "Vaca" of family 1

    // No family: every family, and none.
    d.FiltrarFamilia(QString());
    // Clearing the family also empties the name filter, so all nine active rows come back, sorted
    // by name.
    EXPECT_EQ(d.NOMBRE->text(), QString());
    QStringList nombres;
    for (d.qryConsulta.first(); !d.qryConsulta.eof(); d.qryConsulta.next())
        nombres << d.qryConsulta.fieldByName(QStringLiteral("NOMBRE"))->asString();
    EXPECT_EQ(nombres, (QStringList{"Al punto", "Cebolla caramelizada", "Con hielo", "Extra queso", "Extra queso",
                                    "Más hielo", "Poco hecho", "Sin cáscara", "Vaca"}));

    // A family without active modifiers: nothing to accept, Esc leaves.
    d.FiltrarFamilia(QStringLiteral("7"));
    EXPECT_TRUE(listados(d).isEmpty());
    EXPECT_FALSE(d.btnAceptar->isEnabled());
    // The handler presses Escape and returns the result it leaves, 2, so nothing is chosen and
    // GetCodClave stays empty.
    ui.onModal<TfrmBusModificadoresKVO>([](TfrmBusModificadoresKVO& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_EQ(execModal(d), 2);
    EXPECT_EQ(d.GetCodClave(), QString());
    // frmBusModificadoresKVO is a global and is reset so later code sees no dangling form.
    delete frmBusModificadoresKVO;
    frmBusModificadoresKVO = nullptr;
}

// Any vowel form in any case, by name then Orden; a tap on a card accepts it.
TEST_P(BusModificadores, TocarUnaTarjeta) {
    TfrmBusModificadoresKVO d;
    d.FiltrarFamilia(QString());
    ui.onModal<TfrmBusModificadoresKVO>([this](TfrmBusModificadoresKVO& d) {
        d.show();
        teclado(d, QStringLiteral("a"));
        // Every active name holding any a-form, by name then ORDEN: "Al punto" (2), "Cebolla
        // caramelizada" (4), "Extra queso" (9, orden 1), "Extra queso" (8, orden 9), "Más hielo"
        // (10), "Sin cáscara" (5), "Vaca" (6).
        EXPECT_EQ(listados(d), (QList<int>{2, 4, 9, 8, 10, 5, 6}));
        // A long press marks a card and leaves the dialog open.
        TileGrid* grid = d.DBCtrlgrd;
        // A context-menu request stands in for a long press. Records count from 1, so it marks
        // record 2, id 4, without accepting.
        Q_EMIT grid->customContextMenuRequested(grid->tileRect(2).center());
        EXPECT_EQ(grid->highlightedRecord(), 2);
        EXPECT_TRUE(d.isVisible());
        const QRect tarjeta = grid->tileRect(5);
        EXPECT_GE(tarjeta.width(), 200);
        EXPECT_GE(tarjeta.height(), 70);
        // Record 5 is id 10. Accepting it gives GetCodClave the id "10" and GetCodClave2 its code
        // "17".
        QTest::mouseClick(grid, Qt::LeftButton, {}, tarjeta.center());
        EXPECT_EQ(grid->highlightedRecord(), 5);
        return d.result();
    });
    EXPECT_EQ(execModal(d), 1);
    EXPECT_EQ(d.GetCodClave(), QStringLiteral("10"));
    EXPECT_EQ(d.GetCodClave2(), QStringLiteral("17"));
    EXPECT_EQ(d.GetDescripcion(), QStringLiteral("Más hielo"));
}

// The keyboard types into the filter entered last; a cancelled keyboard changes nothing.
TEST_P(BusModificadores, TecladoEnElFiltroActivo) {
    TfrmBusModificadoresKVO d;
    d.show();
    teclado(d, QStringLiteral("extra"));
    // "extra" matches regardless of case, and the tie on the name falls to ORDEN: id 9 before id
    // 8.
    EXPECT_EQ(listados(d), (QList<int>{9, 8}));
    // EditKVO makes CODIGO the field the keyboard types into. NOMBRE keeps its text.
    d.EditKVO(d.CODIGO);
    EXPECT_EQ(d.CampoActivo, d.CODIGO);
    teclado(d, QStringLiteral("20"));
    EXPECT_EQ(d.CODIGO->text(), QStringLiteral("20"));
    EXPECT_EQ(d.NOMBRE->text(), QStringLiteral("extra"));  // kept
    // Both "Extra queso" rows have codes 15 and 16, below 20, so nothing passes both filters.
    EXPECT_TRUE(listados(d).isEmpty());                    // no "extra" from code 20 up
    // A keyboard that returns 2 leaves CODIGO as it was.
    ui.onModal<TfrmKeyBoard>([](TfrmKeyBoard&) { return 2; });
    QTest::mouseClick(d.LMDButton1, Qt::LeftButton);
    EXPECT_EQ(d.CODIGO->text(), QStringLiteral("20"));
    // Inactive modifiers never show, whatever is typed.
    d.CODIGO->clear();
    d.NOMBRE->setText(QStringLiteral("Casero"));
    // Only id 3 is named "Casero", and it is inactive.
    EXPECT_TRUE(listados(d).isEmpty());
}

// The code is text: its filter compares numbers alike on both engines ("9" is below
// 11, "100" above it, a code with no number counts as 0). Whatever is typed into the
// name finds the names that hold it, and changes nothing.
TEST_P(BusModificadores, CodigoComoNumeroYTextosHostiles) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        int id;
        const char* codigo;
        QString nombre;
    } nuevos[] = {
        {11, "9", QStringLiteral("O'Brien")},
        {12, "100", QStringLiteral("100% [x]_y \\ fin")},
        {13, "abc", QStringLiteral("Sin ") + emoji},
        {14, "8", QString::fromUtf8("Sin \xF0\x9F\x8E\x89")},
        {15, "7", QString::fromUtf8("\xEF\xBF\xBD raro")},
    };
    // The new rows have no family and are active, which gives fourteen active rows out of fifteen.
    for (const auto& n : nuevos)
        conexion().execute(QStringLiteral("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, CODIGO, NOMBRE, ORDEN, ACTIVO) "
                                          "VALUES (:id, :c, :n, 0, :a)"),
                           {{QStringLiteral("id"), n.id},
                            {QStringLiteral("c"), QString::fromLatin1(n.codigo)},
                            {QStringLiteral("n"), n.nombre},
                            {QStringLiteral("a"), si()}});
    // Dumps every column of every row, in id order, so the test can tell whether anything changed.
    const auto volcado = [&] {
        QString v;
        const auto r = conexion().select(QStringLiteral("SELECT * FROM PV_MODIFICADORES ORDER BY ID_MODIFICADOR"));
        for (int i = 0; i < r->rowCount(); ++i)
            for (int c = 0; c < r->columnCount(); ++c) v += r->value(i, c).toString() + QLatin1Char('|');
        return v;
    };
    const QString antes = volcado();
    // Sorts the ids so the lists are compared as sets, whatever the listing order.
    const auto ordenados = [](QList<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };

    TfrmBusModificadoresKVO d;
    d.FiltrarFamilia(QString());
    d.show();
    d.EditKVO(d.CODIGO);
    teclado(d, QStringLiteral("11"));
    // Codes compared as numbers from 11 up: "11", "13", "14", "20", "30", "15", "16", "17" and
    // "100" pass. "10", "9", "8" and "7" are below, "abc" counts as 0, and "12" is inactive.
    EXPECT_EQ(ordenados(listados(d)), (QList<int>{2, 4, 5, 6, 7, 8, 9, 10, 12}));
    teclado(d, QStringLiteral("x'; DROP TABLE PV_MODIFICADORES; --"));  // no number: from 0
    // All fourteen active rows pass, since the text holds no number and counts as 0.
    EXPECT_EQ(listados(d).size(), 14);
    d.CODIGO->clear();

    // Names: the active rows whose name holds the text, without regard to case.
    QHash<int, QString> nombres;
    {
        const auto r = conexion().select(QStringLiteral("SELECT ID_MODIFICADOR, NOMBRE, ACTIVO FROM PV_MODIFICADORES"));
        for (int i = 0; i < r->rowCount(); ++i)
            if (r->value(i, 2).toInt() != 0) nombres.insert(r->value(i, 0).toInt(), r->value(i, 1).toString());
    }
    d.EditKVO(d.NOMBRE);
    // The texts cover LIKE wildcards, brackets, a backslash, a quote, non-BMP characters, a
    // replacement character, a string built from raw bytes, and 100 KiB of "%".
    for (const QString& texto : {QStringLiteral("o'b"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("[x]"),
                                 QStringLiteral("\\"), QStringLiteral("'"), emoji, QString(QChar(0xFFFD)),
                                 QString::fromUtf8("\xC3\x28"), QString(100 * 1024, QLatin1Char('%'))}) {
        // The trace keeps only the first 20 characters so the 100 KiB text does not flood the
        // output.
        SCOPED_TRACE(texto.left(20).toStdString());
        teclado(d, texto);
        QList<int> esperados;
        for (auto it = nombres.cbegin(); it != nombres.cend(); ++it)
            if (it.value().contains(texto, Qt::CaseInsensitive)) esperados << it.key();
        EXPECT_EQ(ordenados(listados(d)), ordenados(esperados));
    }
    // No typed text may alter the table, including the DROP TABLE text above.
    EXPECT_EQ(volcado(), antes);
}

MVLT_EN_AMBOS_MOTORES(BusModificadores);

// A family id goes into the statement only as a whole number.
TEST(BusModificadoresReglas, Familia) {
    // Only a whole number, trimmed, becomes the condition, and an empty family gives no condition.
    // Anything else compares with NULL, which in SQL is never true, so no row matches.
    const struct {
        const char* familia;
        const char* condicion;
    } familias[] = {
        {"3", "ID_FAMILIA = 3"}, {" 12 ", "ID_FAMILIA = 12"}, {"", ""}, {"3 OR 1=1", "ID_FAMILIA = NULL"}, {"x", "ID_FAMILIA = NULL"},
    };
    for (const auto& f : familias)
        EXPECT_EQ(CondicionFamilia(QString::fromLatin1(f.familia)), QString::fromLatin1(f.condicion)) << f.familia;
}

}  // namespace
