// Cursor moves, field reads and writes, field names and misuse errors.
#include "BaseDataset.h"

#include <QDate>
#include <QTime>

namespace prueba_bd {
namespace {

// PruebaCursor adds nothing to BaseDataset; it only gives these TEST_P cases their own suite,
// which the macro at the end of the file instantiates.
class PruebaCursor : public BaseDataset {};

// One scripted cursor step, paired with the cursor state expected right after it.
struct Paso {
    const char* accion;  // first, last, next, prior, moveBy:N, recNo:N
    int devuelve;        // what moveBy returns (ignored for the others)
    // Expected recNo after the step; 0 means there is no current record, and the test then expects
    // CODIGO to read as null instead of comparing it.
    int recNo;
    bool bof;
    bool eof;
};

// Maps the step's text to one Dataset call, so "open" matches no branch and only checks the state
// open() left; mid(7) and mid(6) skip the "moveBy:" and "recNo:" prefixes before the number is
// parsed.
void dar(Dataset& ds, const Paso& p, int* devuelto) {
    const QString a = QString::fromLatin1(p.accion);
    *devuelto = 0;
    if (a == QLatin1String("first"))
        ds.first();
    else if (a == QLatin1String("last"))
        ds.last();
    else if (a == QLatin1String("next"))
        ds.next();
    else if (a == QLatin1String("prior"))
        ds.prior();
    else if (a.startsWith(QLatin1String("moveBy:")))
        *devuelto = ds.moveBy(a.mid(7).toInt());
    else if (a.startsWith(QLatin1String("recNo:")))
        ds.setRecNo(a.mid(6).toInt());
}

// Each case empties FAMILIAS, fills it with the given number of rows, opens the table sorted by
// CODIGO and replays the steps, checking recNo, bof and eof after each one together with what
// moveBy returned.
TEST_P(PruebaCursor, SeMueveComoUnCursorEstatico) {
    struct Caso {
        int filas;
        std::vector<Paso> pasos;  // the first one is the state right after open ("open")
    };
    // Worked trace for 3 rows: at record 2, moveBy:-5 can only move 1 back, so it returns -1 and
    // lands on 1 with bof set; moveBy:10 from 1 returns 2 and stops on 3 with eof; recNo:1 lands
    // on 1 without setting bof, and recNo:9 is out of range and leaves the cursor on 1.
    const std::vector<Caso> casos = {
        {0,
         {{"open", 0, 0, true, true},
          {"next", 0, 0, true, true},
          {"prior", 0, 0, true, true},
          {"last", 0, 0, true, true},
          {"first", 0, 0, true, true},
          {"moveBy:3", 0, 0, true, true}}},
        {1,
         {{"open", 0, 1, true, false},
          {"next", 0, 1, false, true},
          {"next", 0, 1, false, true},
          {"prior", 0, 1, true, false},
          {"last", 0, 1, false, true},
          {"first", 0, 1, true, false}}},
        {3,
         {{"open", 0, 1, true, false},
          {"prior", 0, 1, true, false},
          {"next", 0, 2, false, false},
          {"next", 0, 3, false, false},
          {"next", 0, 3, false, true},
          {"prior", 0, 2, false, false},
          {"moveBy:-5", -1, 1, true, false},
          {"moveBy:10", 2, 3, false, true},
          {"moveBy:-1", -1, 2, false, false},
          {"recNo:1", 0, 1, false, false},
          {"recNo:9", 0, 1, false, false},
          {"last", 0, 3, false, true},
          {"first", 0, 1, true, false}}},
    };
    for (const Caso& caso : casos) {
        ejecutar(QStringLiteral("DELETE FROM FAMILIAS"));
        // CODIGO is i, and the index on CODIGO keeps the rows in that order, so the CODIGO of the
        // current row equals recNo, which the check on the CODIGO value relies on.
        for (int i = 1; i <= caso.filas; ++i) familias({{i, "F", true, i}});
        Table t(&con);
        t.setTableName(QStringLiteral("FAMILIAS"));
        t.setIndexFieldNames(QStringLiteral("CODIGO"));
        t.open();
        EXPECT_EQ(t.recordCount(), caso.filas);
        EXPECT_EQ(t.isEmpty(), caso.filas == 0);
        for (const Paso& p : caso.pasos) {
            int devuelto = 0;
            dar(t, p, &devuelto);
            // The trace is declared after the step runs, so any failure below names the row count
            // and the action.
            SCOPED_TRACE(::testing::Message() << caso.filas << " filas, " << p.accion);
            EXPECT_EQ(devuelto, p.devuelve);
            EXPECT_EQ(t.recNo(), p.recNo);
            EXPECT_EQ(t.bof(), p.bof);
            EXPECT_EQ(t.eof(), p.eof);
            // With no current record, the field still exists and reads as null instead of
            // throwing.
            if (p.recNo > 0)
                EXPECT_EQ(t.fieldByName(QStringLiteral("CODIGO"))->asInteger(), p.recNo);
            else
                EXPECT_TRUE(t.fieldByName(QStringLiteral("CODIGO"))->isNull());
        }
    }
}

// Records the order of beforeScroll and afterScroll, and counts record-wide dataChanged signals,
// across open and three moves.
TEST_P(PruebaCursor, CadaMovimientoAvisaConEventosDeDesplazamiento) {
    familias({{1, "A", true, 1}, {2, "B", true, 2}});
    Table t(&con);
    t.setTableName(QStringLiteral("FAMILIAS"));
    QStringList log;
    t.beforeScroll = [&](Dataset& d) { log << QStringLiteral("antes %1").arg(d.recNo()); };
    t.afterScroll = [&](Dataset& d) { log << QStringLiteral("despues %1").arg(d.recNo()); };
    DataSource ds(&t);
    int cambios = 0;
    // Only signals with a null field count: the comparison adds 1 for a whole-record change and 0
    // for a change of a single field.
    QObject::connect(&ds, &DataSource::dataChanged, [&](Field* f) { cambios += f == nullptr; });
    t.open();
    t.next();
    t.next();  // at the end: scroll events, no change
    t.first();
    // open fires only afterScroll; a next that cannot move still fires both events around the
    // unchanged record 2.
    EXPECT_EQ(log, (QStringList{"despues 1", "antes 1", "despues 2", "antes 2", "despues 2", "antes 2", "despues 1"}));
    EXPECT_EQ(cambios, 3);  // open, next, first
}

// Reads every FAMILIAS column through accessors of other types, along with a text column that
// holds a number and a column left null.
TEST_P(PruebaCursor, LeeLosCamposSinExigirElTipoExacto) {
    // ALTA is stored as a day number: 38974.75 is 14/09/2006 plus 0.75 of a day, which is 18:00,
    // as the asDateTime check expects.
    ejecutar(QStringLiteral(
                 "INSERT INTO FAMILIAS (CODIGO, NOMBRE, ACTIVO, ALTA, PRECIO) VALUES (7, 'Café', :a, 38974.75, 12.5)"),
             {{QStringLiteral("a"), verdadero()}});
    Query q(&con);
    // The extra column is a text literal with a decimal comma, which asFloat must still read as
    // 3.5.
    q.setSQL(QStringLiteral("SELECT F.*, '3,5' AS TEXTO_NUMERO FROM FAMILIAS F"));
    q.open();
    // The lowercase name still finds ACTIVO, so field lookup ignores case.
    Field* activo = q.fieldByName(QStringLiteral("activo"));
    Field* alta = q.fieldByName(QStringLiteral("ALTA"));
    Field* precio = q.fieldByName(QStringLiteral("PRECIO"));
    Field* codigo = q.fieldByName(QStringLiteral("CODIGO"));
    Field* nombre = q.fieldByName(QStringLiteral("NOMBRE"));
    // ORDEN is absent from the INSERT, so it is null and is used below for the null reads.
    Field* orden = q.fieldByName(QStringLiteral("ORDEN"));

    EXPECT_EQ(activo->dataType(), ColumnType::Boolean);
    EXPECT_TRUE(activo->asBoolean());
    EXPECT_EQ(activo->asString(), QStringLiteral("True"));
    EXPECT_EQ(activo->asInteger(), verdadero());

    EXPECT_EQ(alta->dataType(), ColumnType::DateTime);
    EXPECT_EQ(alta->asDateTime(), QDateTime(QDate(2006, 9, 14), QTime(18, 0)));
    EXPECT_DOUBLE_EQ(alta->asOleDate(), 38974.75);
    EXPECT_EQ(alta->asString(), QStringLiteral("14/09/2006 18:00:00"));
    // With this display format the date shows without its time part, while asString above keeps
    // the time.
    alta->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(alta->displayText(), QStringLiteral("14/09/2006"));

    // The float prints with a decimal comma.
    EXPECT_EQ(precio->asString(), QStringLiteral("12,5"));
    EXPECT_EQ(precio->asInteger(), 12);  // half to even
    precio->setDisplayFormat(QStringLiteral("#,##0.00 €"));
    EXPECT_EQ(precio->displayText(), QStringLiteral("12,50 €"));

    EXPECT_EQ(codigo->asString(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(codigo->asFloat(), 7.0);
    EXPECT_EQ(nombre->asString(), QStringLiteral("Café"));
    // Text that is not a number reads as integer 0 instead of throwing.
    EXPECT_EQ(nombre->asInteger(), 0);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("TEXTO_NUMERO"))->asFloat(), 3.5);
    // NOTAS was not in the INSERT, so this value comes from the database.
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOTAS"))->asString(), QStringLiteral("sin notas"));

    // Every accessor of a null field returns an empty, zero, false or invalid value without
    // throwing, and a display format does not make it show anything.
    EXPECT_TRUE(orden->isNull());
    EXPECT_FALSE(orden->value().isValid());
    EXPECT_EQ(orden->asString(), QString());
    EXPECT_EQ(orden->asInteger(), 0);
    EXPECT_FALSE(orden->asBoolean());
    EXPECT_FALSE(orden->asDateTime().isValid());
    orden->setDisplayFormat(QStringLiteral("0.00"));
    EXPECT_EQ(orden->displayText(), QString());
}

// Sets each column through a setter of a different type and checks what reaches the database after
// post.
TEST_P(PruebaCursor, EscribeConvirtiendoSegunElTipoDeLaColumna) {
    familias({{1, "A", false, 1}});
    Table t(&con);
    t.setTableName(QStringLiteral("FAMILIAS"));
    t.open();
    t.edit();
    // The decimal comma is parsed for the float column.
    t.fieldByName(QStringLiteral("PRECIO"))->setAsString(QStringLiteral("2,75"));
    // Surrounding spaces and a ".0" are accepted for the integer column ORDEN, which stores 4.
    t.fieldByName(QStringLiteral("ORDEN"))->setAsString(QStringLiteral(" 4.0 "));
    t.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(true);
    // 15/09/2006 with no time is stored as 38975.0, one whole day after the 38974 of 14/09.
    t.fieldByName(QStringLiteral("ALTA"))->setAsString(QStringLiteral("15/09/2006"));
    // setValue with a string still stores the integer 12.
    t.fieldByName(QStringLiteral("CODIGO"))->setValue(QStringLiteral("12"));
    // A float put into the text column NOMBRE is stored as its text with a decimal comma, "2,5".
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsFloat(2.5);
    // Text that cannot be converted throws DatabaseError instead of storing a null or zero.
    EXPECT_THROW(t.fieldByName(QStringLiteral("PRECIO"))->setAsString(QStringLiteral("abc")), DatabaseError);
    EXPECT_THROW(t.fieldByName(QStringLiteral("ACTIVO"))->setAsString(QStringLiteral("quizá")), DatabaseError);
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("PRECIO"))->asFloat(), 2.75);  // the bad text changed nothing
    t.post();

    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PRECIO FROM FAMILIAS")).toDouble(), 2.75);
    EXPECT_EQ(valor(QStringLiteral("SELECT ORDEN FROM FAMILIAS")).toInt(), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT ACTIVO FROM FAMILIAS")).toInt(), verdadero());
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ALTA FROM FAMILIAS")).toDouble(), 38975.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO FROM FAMILIAS")).toInt(), 12);
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS")).toString(), QStringLiteral("2,5"));

    t.edit();
    // 06:00 is a quarter of a day, so this date is stored as 38974.25.
    t.fieldByName(QStringLiteral("ALTA"))->setAsDateTime(QDateTime(QDate(2006, 9, 14), QTime(6, 0)));
    t.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(false);
    // clear() makes PRECIO null, which reads back as an invalid QVariant.
    t.fieldByName(QStringLiteral("PRECIO"))->clear();
    t.post();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ALTA FROM FAMILIAS")).toDouble(), 38974.25);
    EXPECT_EQ(valor(QStringLiteral("SELECT ACTIVO FROM FAMILIAS")).toInt(), 0);
    EXPECT_FALSE(valor(QStringLiteral("SELECT PRECIO FROM FAMILIAS")).isValid());
}

// Each misuse must throw DatabaseError carrying this exact Spanish message.
TEST_P(PruebaCursor, UnUsoIndebidoSeExplicaEnEspanol) {
    // Returns the message of the DatabaseError the call throws, or a marker text when nothing is
    // thrown, so a missing error shows up in the comparison.
    auto mensaje = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DatabaseError& e) {
            return e.message();
        }
        return QStringLiteral("(sin error)");
    };
    Table t(&con);
    t.setTableName(QStringLiteral("FAMILIAS"));
    EXPECT_EQ(mensaje([&] { t.next(); }), QStringLiteral("El conjunto de datos no está abierto."));
    EXPECT_EQ(mensaje([&] { t.edit(); }), QStringLiteral("El conjunto de datos no está abierto."));
    t.open();
    // fieldByName throws for an unknown name, while findField returns nullptr for the same name.
    EXPECT_EQ(mensaje([&] { t.fieldByName(QStringLiteral("NO_EXISTE")); }),
              QStringLiteral("No se encuentra el campo 'NO_EXISTE'."));
    EXPECT_EQ(t.findField(QStringLiteral("NO_EXISTE")), nullptr);
    EXPECT_EQ(mensaje([&] { t.deleteRecord(); }),
              QStringLiteral("No se puede realizar esta operación en un conjunto de datos vacío."));
    // The row is added behind the open table, so refresh() is needed before the cursor sees it.
    familias({{1, "A", true, 1}});
    t.refresh();
    // In Browse state, writing to a field is refused until edit() or insert() is called.
    EXPECT_EQ(mensaje([&] { t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("B")); }),
              QStringLiteral("El conjunto de datos no está en modo de edición."));
    // Once the table is closed its fields are gone, so even a real column is not found.
    t.close();
    EXPECT_EQ(mensaje([&] { t.fieldByName(QStringLiteral("NOMBRE")); }),
              QStringLiteral("No se encuentra el campo 'NOMBRE'."));

    // A Table with no table name fails to open and stays inactive, and a query on a missing table
    // is left Inactive.
    Table sinTabla(&con);
    EXPECT_THROW(sinTabla.open(), DatabaseError);
    EXPECT_FALSE(sinTabla.active());
    Query mala(&con);
    mala.setSQL(QStringLiteral("SELECT NADA FROM NINGUNA_TABLA"));
    EXPECT_THROW(mala.open(), DatabaseError);
    EXPECT_EQ(mala.state(), DatasetState::Inactive);
}

// In a join where both tables have NOMBRE, the bare name gives the FAMILIAS column and a
// "table.column" prefix in any case selects the other one.
TEST_P(PruebaCursor, TablaPuntoColumnaDistingueNombresRepetidosDeUnJoin) {
    familias({{1, "Bebidas", true, 1}});
    ejecutar(QStringLiteral(
        "INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE, PRECIO) SELECT ID_FAMILIA, 'Agua', 1.5 FROM FAMILIAS"));
    Query q(&con);
    q.setSQL(QStringLiteral("SELECT * FROM FAMILIAS F INNER JOIN ARTICULOS A ON A.ID_FAMILIA = F.ID_FAMILIA"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("Bebidas"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("ARTICULOS.NOMBRE"))->asString(), QStringLiteral("Agua"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("familias.nombre"))->asString(), QStringLiteral("Bebidas"));
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("Articulos.Precio"))->asFloat(), 1.5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("FAMILIAS.CODIGO"))->asInteger(), 1);
    // originTable is compared in upper case, so only the letters of the reported name matter.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ARTICULOS.NOMBRE"))->originTable().toUpper(), QStringLiteral("ARTICULOS"));
    // ARTICULOS has no CODIGO column, so the qualified name finds nothing instead of falling back
    // to FAMILIAS.CODIGO.
    EXPECT_EQ(q.findField(QStringLiteral("ARTICULOS.CODIGO")), nullptr);

    // Writing needs to know the table.
    try {
        // Editing a join with no update table throws and leaves the query in Browse.
        q.edit();
        FAIL() << "editar un join sin tabla de actualización";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("varias tablas"))) << e.what();
    }
    EXPECT_EQ(q.state(), DatasetState::Browse);
    // With ARTICULOS as the update table, post writes only that table; the FAMILIAS row keeps its
    // name.
    q.setUpdateTable(QStringLiteral("ARTICULOS"));
    q.edit();
    q.fieldByName(QStringLiteral("ARTICULOS.NOMBRE"))->setAsString(QStringLiteral("Agua con gas"));
    q.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM ARTICULOS")).toString(), QStringLiteral("Agua con gas"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS")).toString(), QStringLiteral("Bebidas"));
}

// For a query on a single table, the update table is found from the SQL, and the aliased
// DESCRIPCION writes back to NOMBRE while the computed DOBLE sits alongside.
TEST_P(PruebaCursor, UnaConsultaDeUnaTablaSeEditaConAlias) {
    familias({{1, "A", true, 1}});
    Query q(&con);
    q.setSQL(QStringLiteral("SELECT ID_FAMILIA, NOMBRE AS DESCRIPCION, CODIGO * 2 AS DOBLE FROM FAMILIAS"));
    q.open();
    EXPECT_EQ(q.updateTable().toUpper(), QStringLiteral("FAMILIAS"));
    q.edit();
    q.fieldByName(QStringLiteral("DESCRIPCION"))->setAsString(QStringLiteral("B"));
    q.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS")).toString(), QStringLiteral("B"));
}

// The bookmark is taken on record 2 ("B", ACTIVO false).
TEST_P(PruebaCursor, LosMarcadoresVuelvenAlRegistroMientrasSeVea) {
    familias({{1, "A", true, 1}, {2, "B", false, 2}, {3, "C", true, 3}});
    Table t(&con);
    t.setTableName(QStringLiteral("FAMILIAS"));
    t.open();
    t.setRecNo(2);
    const Dataset::Bookmark b = t.bookmark();
    t.last();
    EXPECT_TRUE(t.gotoBookmark(b));
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("B"));
    // The filter hides B, so gotoBookmark returns false and the cursor is left on the first
    // visible row.
    t.setFilter(QStringLiteral("ACTIVO = true"));
    t.setFiltered(true);
    EXPECT_FALSE(t.gotoBookmark(b));
    EXPECT_EQ(t.recNo(), 1);
    // Once the filter is off, the same bookmark finds B again as record 2.
    t.setFiltered(false);
    EXPECT_TRUE(t.gotoBookmark(b));
    EXPECT_EQ(t.recNo(), 2);
}

MVLT_EN_AMBOS_MOTORES(PruebaCursor);

}  // namespace
}  // namespace prueba_bd
