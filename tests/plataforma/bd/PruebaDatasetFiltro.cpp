// Client-side filter and sort.
#include "BaseDataset.h"

#include "plataforma/bd/Filtro.h"

namespace prueba_bd {
namespace {

// Fixture: five FAMILIAS rows read through a Table ordered by CODIGO, so every expected list of
// codes below comes in code order.
class PruebaFiltro : public BaseDataset {
protected:
    void SetUp() override {
        BaseDataset::SetUp();
        if (IsSkipped()) return;
        // Codes 1 to 4 carry names; among them only code 2 is inactive, and O'Brien puts a quote
        // inside a stored text.
        familias({{1, "Bebidas", true, 3}, {2, "Cafés", false, 1}, {3, "Postres", true, 2}, {4, "O'Brien", true, 5}});
        // Row 5 is written without a name, so it is the only row whose NOMBRE is NULL; it is
        // inactive, has ORDEN 4, and is the only row given ALTA and PRECIO here.
        ejecutar(QStringLiteral(
            "INSERT INTO FAMILIAS (CODIGO, ACTIVO, ORDEN, ALTA, PRECIO) VALUES (5, 0, 4, 38974.5, 2.5)"));
        t.setConnection(&con);
        t.setTableName(QStringLiteral("FAMILIAS"));
        t.setIndexFieldNames(QStringLiteral("CODIGO"));
        t.open();
    }
    Table t;
};

TEST_P(PruebaFiltro, ElFiltroDejaSoloLosRegistrosQueCumplen) {
    // Each case pairs a filter text with the codes it keeps. True may be written as true, 1 or -1.
    // AND binds tighter than OR, so "CODIGO = 1 OR CODIGO = 2 AND ACTIVO = true" keeps only 1,
    // because 2 is inactive. Text compares ignore case. "NOMBRE >= 'P'" keeps only Postres,
    // because O'Brien sorts before P and the NULL of row 5 matches no comparison. "= NULL" acts as
    // IS NULL.
    const std::vector<std::pair<const char*, QStringList>> casos = {
        {"Activo = true", {"1", "3", "4"}},
        {"activo = -1", {"1", "3", "4"}},
        {"ACTIVO = 1", {"1", "3", "4"}},
        {"ACTIVO = false", {"2", "5"}},
        {"ACTIVO <> True", {"2", "5"}},
        {" CODIGO = 3", {"3"}},
        {"3 = CODIGO", {"3"}},
        {"CODIGO > 1 AND ACTIVO = 0", {"2", "5"}},
        {"CODIGO > 1 AND ACTIVO = 0 AND ORDEN <= 1", {"2"}},
        {"CODIGO = 1 OR CODIGO = 4", {"1", "4"}},
        {"CODIGO = 1 OR CODIGO = 2 AND ACTIVO = true", {"1"}},
        {"(CODIGO = 1 OR CODIGO = 2) AND ACTIVO = false", {"2"}},
        {"NOT (CODIGO < 3)", {"3", "4", "5"}},
        {"not activo = true", {"2", "5"}},
        {"NOMBRE = 'bebidas'", {"1"}},
        {"NOMBRE = 'O''Brien'", {"4"}},
        {"NOMBRE >= 'P'", {"3"}},
        {"NOMBRE <> 'Postres'", {"1", "2", "4"}},
        {"NOMBRE IS NULL", {"5"}},
        {"nombre is not null and orden < 2.5", {"2", "3"}},
        {"NOMBRE = NULL", {"5"}},
        {"PRECIO = 2.5", {"5"}},
        {"ALTA >= '14/09/2006'", {"5"}},
        {"CODIGO = '4'", {"4"}},
        {"[ORDEN] > 4", {"4"}},
        {"FAMILIAS.CODIGO < 2", {"1"}},
        {"CODIGO = 99", {}},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        t.setFilter(QString::fromUtf8(texto));
        t.setFiltered(true);
        EXPECT_EQ(columna(t, QStringLiteral("CODIGO")), esperado);
        EXPECT_EQ(t.recordCount(), esperado.size());
        // Dropping the filter must give back all five rows, so no case leaks into the next one.
        t.setFiltered(false);
        EXPECT_EQ(t.recordCount(), 5);
    }
}

// A rejected filter throws a DatabaseError before anything changes: the text stays "ACTIVO = true"
// and its three rows (1, 3, 4) stay visible. Syntax errors start with "El filtro"; an unknown
// field has a message of its own.
TEST_P(PruebaFiltro, UnFiltroMalEscritoSeRechazaYNoCambiaNada) {
    t.setFilter(QStringLiteral("ACTIVO = true"));
    t.setFiltered(true);
    for (const char* malo : {"CODIGO =", "CODIGO = 'abc", "(CODIGO = 1", "CODIGO 1", "CODIGO = 1 AND", "= 1",
                             "CODIGO = 1)", "CODIGO IS 1", "CODIGO < NULL", "CODIGO = 1 ; DROP"}) {
        SCOPED_TRACE(malo);
        try {
            t.setFilter(QString::fromUtf8(malo));
            ADD_FAILURE() << "aceptado";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("El filtro"))) << e.what();
        }
        EXPECT_EQ(t.filter(), QStringLiteral("ACTIVO = true"));
        EXPECT_EQ(t.recordCount(), 3);
    }
    try {
        t.setFilter(QStringLiteral("NO_EXISTE = 1"));
        ADD_FAILURE() << "aceptado";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No se encuentra el campo 'NO_EXISTE'."));
    }
    EXPECT_EQ(t.filter(), QStringLiteral("ACTIVO = true"));
    EXPECT_EQ(t.recordCount(), 3);
}

// Any text, quoted for a filter, is one value compared with the column.
TEST_P(PruebaFiltro, UnTextoCitadoEsUnSoloValor) {
    // quoteFilterText turns any text into one literal. Pasted raw, the text with quotes would
    // match every named row; quoted, it matches no name at all.
    const std::vector<std::pair<const char*, QStringList>> casos = {
        {"O'Brien", {"4"}},
        {"bebidas", {"1"}},
        {"x' OR NOMBRE <> 'x", {}},
        {"'", {}},
        {"", {}},
    };
    for (const auto& [texto, esperado] : casos) {
        SCOPED_TRACE(texto);
        t.setFilter(QStringLiteral("NOMBRE = ") + quoteFilterText(QString::fromUtf8(texto)));
        t.setFiltered(true);
        EXPECT_EQ(columna(t, QStringLiteral("CODIGO")), esperado);
        t.setFiltered(false);
    }
}

// After last() on the active rows the current code is 4. The new filter "CODIGO >= 3" keeps 3 and
// 4 and goes back to the first of them, code 3, at position 1 and at bof.
TEST_P(PruebaFiltro, CambiarElFiltroVuelveAlPrimerRegistro) {
    t.setFilter(QStringLiteral("ACTIVO = true"));
    t.setFiltered(true);
    t.last();
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODIGO"))->asInteger(), 4);
    t.setFilter(QStringLiteral("CODIGO >= 3"));
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODIGO"))->asInteger(), 3);
    t.setFilter(QString());  // no filter text: everything
    EXPECT_EQ(t.recordCount(), 5);

    // A filter set before opening applies when the dataset opens.
    Table otra(&con);
    otra.setTableName(QStringLiteral("FAMILIAS"));
    otra.setFilter(QStringLiteral("activo = -1"));
    otra.setFiltered(true);
    otra.open();
    EXPECT_EQ(otra.recordCount(), 3);
    // Closing and opening again keeps both the filter text and the Filtered flag.
    otra.close();
    otra.open();
    EXPECT_EQ(otra.recordCount(), 3);
}

TEST_P(PruebaFiltro, ElOrdenDelClienteEsEstableYAceptaDesc) {
    // Rows sort ascending on ACTIVO, then by ORDEN descending within each group. Inactive: 5
    // (ORDEN 4) before 2 (ORDEN 1). Active: 4 (5), 1 (3), 3 (2).
    t.setSort(QStringLiteral("ACTIVO;ORDEN DESC"));
    // ACTIVO is -1 or 1 for true depending on the engine: compare the orders of the two groups.
    const QStringList codigos = columna(t, QStringLiteral("CODIGO"));
    const QStringList falsos = {"5", "2"}, verdaderos = {"4", "1", "3"};
    EXPECT_EQ(codigos, verdadero() < 0 ? verdaderos + falsos : falsos + verdaderos);
    t.setSort(QStringLiteral("NOMBRE"));
    // NULL sorts first, then the names in alphabetical order: row 5, Bebidas, Cafés, O'Brien,
    // Postres.
    EXPECT_EQ(columna(t, QStringLiteral("CODIGO")), (QStringList{"5", "1", "2", "4", "3"}));
    // Position 3 in the NOMBRE order is code 2; in the order 5, 4, 3, 2, 1 that record sits at
    // position 4.
    t.setRecNo(3);
    t.setSort(QStringLiteral("CODIGO DESC"));  // keeps the current record
    EXPECT_EQ(t.fieldByName(QStringLiteral("CODIGO"))->asInteger(), 2);
    EXPECT_EQ(t.recNo(), 4);
    // A sort on an unknown field throws and leaves the previous sort text in place.
    EXPECT_THROW(t.setSort(QStringLiteral("NO_EXISTE")), DatabaseError);
    EXPECT_EQ(t.sort(), QStringLiteral("CODIGO DESC"));
    // An empty sort falls back to the order of the CODIGO index.
    t.setSort(QString());
    EXPECT_EQ(columna(t, QStringLiteral("CODIGO")), (QStringList{"1", "2", "3", "4", "5"}));
}

// The field list accepts lower case. By ORDEN the codes come as 2 (1), 3 (2), 1 (3), 5 (4), 4 (5).
TEST_P(PruebaFiltro, IndexFieldNamesOrdenaEnElServidor) {
    Table f(&con);
    f.setTableName(QStringLiteral("FAMILIAS"));
    f.setIndexFieldNames(QStringLiteral("orden;id_familia"));
    f.open();
    EXPECT_EQ(columna(f, QStringLiteral("CODIGO")), (QStringList{"2", "3", "1", "5", "4"}));
    // Position 2 is code 3; re-reading by CODIGO keeps that record current, now at position 3.
    f.setRecNo(2);
    f.setIndexFieldNames(QStringLiteral("CODIGO"));  // re-read, the current record stays
    EXPECT_EQ(f.fieldByName(QStringLiteral("CODIGO"))->asInteger(), 3);
    EXPECT_EQ(f.recNo(), 3);
}

MVLT_EN_AMBOS_MOTORES(PruebaFiltro);

}  // namespace
}  // namespace prueba_bd
