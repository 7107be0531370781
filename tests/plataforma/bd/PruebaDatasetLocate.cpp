// Locate, lookup, lookup fields and calculated fields.
#include "BaseDataset.h"

#include <QElapsedTimer>

namespace prueba_bd {
namespace {

// Fixture: three families and six ARTICULOS rows in ID_ARTICULO order. The last row, Huérfano,
// names family 9, which no FAMILIAS row here has.
class PruebaLocate : public BaseDataset {
protected:
    void SetUp() override {
        BaseDataset::SetUp();
        if (IsSkipped()) return;
        familias({{1, "Bebidas", true, 1}, {2, "Cafés", true, 2}, {3, "Postres", false, 3}});
        const char* articulos[][3] = {{"1", "Agua", "1.5"},    {"1", "Agua con gas", "1.8"}, {"2", "Café solo", "1.2"},
                                      {"2", "Cortado", "1.3"}, {"3", "Flan", "3.5"},         {"9", "Huérfano", "2"}};
        for (const auto& a : articulos)
            ejecutar(QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE, PRECIO) VALUES (:f, :n, :p)"),
                     {{QStringLiteral("f"), QString::fromUtf8(a[0]).toInt()},
                      {QStringLiteral("n"), QString::fromUtf8(a[1])},
                      {QStringLiteral("p"), QString::fromUtf8(a[2]).toDouble()}});
        art.setConnection(&con);
        art.setTableName(QStringLiteral("ARTICULOS"));
        art.setIndexFieldNames(QStringLiteral("ID_ARTICULO"));
    }
    // Name of art's current record, used to check where each call left the cursor.
    QString nombre() { return art.fieldByName(QStringLiteral("NOMBRE"))->asString(); }
    Table art;
};

// Going by the cases, the first LocateOptions flag makes the compare ignore case, and the second
// lets the value match the start of the text. With neither flag set, "Agu" and "cortado" find
// nothing.
TEST_P(PruebaLocate, LocateBuscaYDejaElRegistroActual) {
    art.open();
    int desplazamientos = 0;
    art.afterScroll = [&](Dataset&) { ++desplazamientos; };
    struct Caso {
        const char* campos;
        QVariantList valores;
        LocateOptions opciones;
        const char* encontrado;  // nullptr: not found, the position stays
    };
    // Several fields are separated by ';' and take one value each, in order. Values may come as
    // text, so "1" matches ID_FAMILIA 1 and "3,5" matches Flan's PRECIO. Family 1 has no Flan, so
    // that pair fails as a whole, and a null value finds nothing.
    const std::vector<Caso> casos = {
        {"NOMBRE", {QStringLiteral("Cortado")}, {}, "Cortado"},
        {"NOMBRE", {QStringLiteral("cortado")}, {}, nullptr},
        {"NOMBRE", {QStringLiteral("cortado")}, {true, false}, "Cortado"},
        {"NOMBRE", {QStringLiteral("CAFÉ SOLO")}, {true, false}, "Café solo"},
        {"NOMBRE", {QStringLiteral("Agua")}, {false, true}, "Agua"},
        {"NOMBRE", {QStringLiteral("agua c")}, {true, true}, "Agua con gas"},
        {"NOMBRE", {QStringLiteral("café")}, {true, true}, "Café solo"},
        {"NOMBRE", {QStringLiteral("Agu")}, {}, nullptr},
        {"ID_FAMILIA;PRECIO", {2, 1.3}, {}, "Cortado"},
        {"id_familia;nombre", {QStringLiteral("1"), QStringLiteral("AGUA CON GAS")}, {true, false}, "Agua con gas"},
        {"PRECIO", {QStringLiteral("3,5")}, {}, "Flan"},
        {"ID_FAMILIA", {QStringLiteral("9")}, {false, true}, "Huérfano"},
        {"ID_FAMILIA;NOMBRE", {1, QStringLiteral("Flan")}, {}, nullptr},
        {"NOMBRE", {QVariant()}, {}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos);
        // Every case starts from the last record, Huérfano, so a miss must leave it current.
        // afterScroll fires exactly once on a hit and not at all on a miss; the count is read
        // after last(), so that move is left out.
        art.last();
        const int antes = desplazamientos;
        const bool ok = art.locate(QString::fromUtf8(c.campos), c.valores, c.opciones);
        EXPECT_EQ(ok, c.encontrado != nullptr);
        EXPECT_EQ(nombre(), c.encontrado ? QString::fromUtf8(c.encontrado) : QStringLiteral("Huérfano"));
        EXPECT_EQ(desplazamientos - antes, ok ? 1 : 0);
    }
    // An unknown field, or a number of values that differs from the number of fields, throws.
    EXPECT_THROW(art.locate(QStringLiteral("NO_EXISTE"), {1}), DatabaseError);
    EXPECT_THROW(art.locate(QStringLiteral("NOMBRE;PRECIO"), {1}), DatabaseError);

    // Only visible records are searched.
    art.setFilter(QStringLiteral("ID_FAMILIA = 2"));
    art.setFiltered(true);
    EXPECT_FALSE(art.locate(QStringLiteral("NOMBRE"), {QStringLiteral("Flan")}));
    EXPECT_TRUE(art.locate(QStringLiteral("NOMBRE"), {QStringLiteral("Cortado")}));
    EXPECT_EQ(art.recNo(), 2);
}

// lookup finds the first matching record and returns its result fields without moving the cursor.
// One field gives its value, several give a QVariantList in the order asked, and no match gives an
// invalid QVariant.
TEST_P(PruebaLocate, LookupDevuelveLosCamposSinMoverse) {
    art.open();
    art.setRecNo(2);
    EXPECT_EQ(art.lookup(QStringLiteral("NOMBRE"), {QStringLiteral("Flan")}, QStringLiteral("PRECIO")).toDouble(), 3.5);
    const QVariant dos = art.lookup(QStringLiteral("ID_FAMILIA;PRECIO"), {2, 1.2}, QStringLiteral("NOMBRE;ID_FAMILIA"));
    ASSERT_EQ(dos.typeId(), QMetaType::QVariantList);
    EXPECT_EQ(dos.toList().value(0).toString(), QStringLiteral("Café solo"));
    EXPECT_EQ(dos.toList().value(1).toInt(), 2);
    EXPECT_FALSE(art.lookup(QStringLiteral("NOMBRE"), {QStringLiteral("Nada")}, QStringLiteral("PRECIO")).isValid());
    EXPECT_EQ(art.recNo(), 2);
}

// The lookup field matches art's ID_FAMILIA against fam's ID_FAMILIA and shows fam's NOMBRE;
// onCalcFields fills the calculated PVP.
TEST_P(PruebaLocate, LosCamposDeBusquedaYCalculadosSeRecalculanAlGrabar) {
    Table fam(&con);
    fam.setTableName(QStringLiteral("FAMILIAS"));
    fam.open();
    Field* familia = art.addLookupField(QStringLiteral("FAMILIA"), QStringLiteral("ID_FAMILIA"), &fam,
                                        QStringLiteral("ID_FAMILIA"), QStringLiteral("NOMBRE"));
    Field* pvp = art.addCalculatedField(QStringLiteral("PVP"), ColumnType::Float);
    int llamadas = 0;
    // The handler runs once per record read and may write only calculated fields. Here it doubles
    // PRECIO: 1.5 gives 3, 1.8 gives 3,6 and 3.5 gives 7.
    art.onCalcFields = [&](Dataset& d) {
        ++llamadas;
        d.fieldByName(QStringLiteral("PVP"))->setAsFloat(d.fieldByName(QStringLiteral("PRECIO"))->asFloat() * 2);
        EXPECT_THROW(d.fieldByName(QStringLiteral("PRECIO"))->setAsFloat(0), DatabaseError);
    };
    art.open();
    // Six rows on open give six calls, and the two added fields come after the four table columns.
    EXPECT_EQ(llamadas, 6);
    EXPECT_EQ(art.fieldNames().mid(4), (QStringList{"FAMILIA", "PVP"}));
    EXPECT_EQ(columna(art, QStringLiteral("FAMILIA")),
              (QStringList{"Bebidas", "Bebidas", "Cafés", "Cafés", "Postres", ""}));
    EXPECT_EQ(columna(art, QStringLiteral("PVP")), (QStringList{"3", "3,6", "2,4", "2,6", "7", "4"}));
    EXPECT_EQ(pvp->kind(), FieldKind::Calculated);
    EXPECT_EQ(familia->kind(), FieldKind::Lookup);
    EXPECT_EQ(art.fieldByName(QStringLiteral("pvp")), pvp);
    EXPECT_THROW(pvp->setAsFloat(1), DatabaseError);  // not while browsing

    art.first();
    art.edit();
    art.fieldByName(QStringLiteral("ID_FAMILIA"))->setAsInteger(3);
    // Even before the post, the lookup follows the new ID_FAMILIA; lookup fields themselves cannot
    // be written.
    EXPECT_EQ(familia->asString(), QStringLiteral("Postres"));  // follows the edit
    EXPECT_THROW(familia->setAsString(QStringLiteral("x")), DatabaseError);
    art.fieldByName(QStringLiteral("PRECIO"))->setAsFloat(10);
    // The post recomputes PVP from the new price: 10 * 2 = 20.
    art.post();
    EXPECT_EQ(familia->asString(), QStringLiteral("Postres"));
    EXPECT_DOUBLE_EQ(pvp->asFloat(), 20);
    // The appended record posts with family 2 and price 1, so its lookup reads Cafés and its PVP
    // is 2.
    art.append();
    art.fieldByName(QStringLiteral("ID_FAMILIA"))->setAsInteger(2);
    art.fieldByName(QStringLiteral("PRECIO"))->setAsFloat(1);
    art.post();
    EXPECT_EQ(familia->asString(), QStringLiteral("Cafés"));
    EXPECT_DOUBLE_EQ(pvp->asFloat(), 2);

    // Definitions survive close and open; the field objects too.
    art.close();
    EXPECT_EQ(art.findField(QStringLiteral("PVP")), pvp);
    // Adding a second field under an existing name throws, even while the dataset is closed.
    EXPECT_THROW(art.addCalculatedField(QStringLiteral("PVP"), ColumnType::Float), DatabaseError);
    art.open();
    // Six rows plus the appended one give 7. The first record is the one edited, so its PVP is
    // still 20.
    EXPECT_EQ(art.recordCount(), 7);
    art.first();
    EXPECT_DOUBLE_EQ(pvp->asFloat(), 20);
    // New fields are refused while the dataset is open.
    EXPECT_THROW(art.addCalculatedField(QStringLiteral("OTRO"), ColumnType::Float), DatabaseError);
}

// A locate over 100.000 records compares the stored cells directly.
TEST_P(PruebaLocate, LocateEnCienMilRegistrosEsRapido) {
    // The two engines spell text concatenation differently.
    const QString concat =
        motor() == EngineKind::SQLCipher ? QStringLiteral("'Nombre ' || i") : QStringLiteral("CONCAT('Nombre ', i)");
    // The session limit is raised to 200000 so the recursion can reach the 100000 rows built here.
    if (motor() == EngineKind::MariaDB) ejecutar(QStringLiteral("SET SESSION max_recursive_iterations = 200000"));
    Query q(&con);
    q.setSQL(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                            "SELECT i AS ID, %1 AS NOMBRE, i * 0.5 AS IMPORTE, i % 7 AS GRUPO FROM n")
                 .arg(concat));
    q.open();
    ASSERT_EQ(q.recordCount(), 100000);
    // Runs f three times, each from the first record, and returns the fastest run in milliseconds;
    // every run must find its record.
    auto mejor = [&](const std::function<bool()>& f) {
        qint64 ns = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            q.first();
            QElapsedTimer reloj;
            reloj.start();
            const bool hallado = f();
            EXPECT_TRUE(hallado);
            ns = std::min(ns, reloj.nsecsElapsed());
        }
        return ns / 1000000.0;
    };
    EXPECT_LT(mejor([&] { return q.locate(QStringLiteral("NOMBRE"), {QStringLiteral("Nombre 99999")}); }), 20.0);
    // Rows are expected in the order of i, so "Nombre 99999" is record 99999.
    EXPECT_EQ(q.recNo(), 99999);
    EXPECT_LT(mejor([&] {
                  return q.locate(QStringLiteral("NOMBRE"), {QStringLiteral("NOMBRE 99998")}, {true, false});
              }),
              20.0);
    // 99997 % 7 is 2, so the text "2" for GRUPO together with ID 99997 picks out one record.
    EXPECT_LT(mejor([&] { return q.locate(QStringLiteral("GRUPO;ID"), {QStringLiteral("2"), 99997}); }), 20.0);
    // IMPORTE is i * 0.5, so 49999.5 is the row with i = 99999, which brings the cursor back to
    // record 99999.
    EXPECT_LT(mejor([&] { return q.locate(QStringLiteral("IMPORTE"), {49999.5}); }), 20.0);
    EXPECT_EQ(q.recNo(), 99999);
}

MVLT_EN_AMBOS_MOTORES(PruebaLocate);

}  // namespace
}  // namespace prueba_bd
