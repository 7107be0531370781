/*
 * Table-driven checks of how SQL text is rewritten for each engine, and of the conversion of named
 * parameters to positional ones. The cases cover #date# literals, True/False, DELETE *, spaces
 * before aggregate parentheses and, on MariaDB only, bracketed LIKE patterns. They also check that
 * quoted text, identifiers and parameter names are left untouched.
 */
#include "plataforma/bd/Adaptor.h"

#include <gtest/gtest.h>

using namespace plataforma::bd;

namespace {

// Input SQL and the exact text expected back, both as UTF-8.
struct Caso {
    const char* sql;
    const char* esperado;
};

// SCOPED_TRACE names the input SQL in any failure, and EXPECT lets the remaining cases run after
// one fails.
void comprobar(const std::vector<Caso>& casos, EngineKind motor) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(adaptStatement(QString::fromUtf8(c.sql), motor).toStdString(), std::string(c.esperado));
    }
}

// True becomes -1. Both date orders give the same number, and #1899/12/30 12:00# giving 0.5 shows
// the time becomes a fraction of a day. Only whole-word True outside quotes changes, and bracket
// patterns pass through unchanged.
TEST(PruebaAdaptor, SQLCipher) {
    comprobar({
                  {"SELECT * FROM Tickets WHERE FECHA >= #2006/09/14#", "SELECT * FROM Tickets WHERE FECHA >= 38974"},
                  {"SELECT * FROM Tickets WHERE FECHA<#09/14/2006#", "SELECT * FROM Tickets WHERE FECHA<38974"},
                  {"SELECT 1 WHERE F = #2006/09/14 18:30:00#", "SELECT 1 WHERE F = 38974.7708333333"},
                  {"SELECT 1 WHERE F = #1899/12/30 12:00#", "SELECT 1 WHERE F = 0.5"},
                  {"SELECT '#2006/09/14#', #no es fecha#", "SELECT '#2006/09/14#', #no es fecha#"},
                  {"UPDATE Mesas SET OCUPADA = True, ABIERTA=false WHERE NOMBRE = 'True'",
                   "UPDATE Mesas SET OCUPADA = -1, ABIERTA=0 WHERE NOMBRE = 'True'"},
                  {"SELECT TrueValue, EsTrue, TRUE_ FROM T WHERE \"True\" = :True",
                   "SELECT TrueValue, EsTrue, TRUE_ FROM T WHERE \"True\" = :True"},
                  {"SELECT 'It''s True', True", "SELECT 'It''s True', -1"},
                  {"DELETE * FROM LineasTicket WHERE ID = 3", "DELETE FROM LineasTicket WHERE ID = 3"},
                  {"delete\t*\n from Mesas", "delete\tfrom Mesas"},
                  {"DELETE*FROM Mesas", "DELETE FROM Mesas"},
                  {"DELETE FROM Mesas", "DELETE FROM Mesas"},
                  {"SELECT MAX (ID), count  (*), Sum(IMPORTE), AVG\n(X), MIN (Y) FROM T",
                   "SELECT MAX(ID), count(*), Sum(IMPORTE), AVG(X), MIN(Y) FROM T"},
                  {"SELECT MAXIMO (X), MAX AS M FROM T", "SELECT MAXIMO (X), MAX AS M FROM T"},
                  {"SELECT * FROM Articulos WHERE NOMBRE LIKE '%P[eé]rez%'",
                   "SELECT * FROM Articulos WHERE NOMBRE LIKE '%P[eé]rez%'"},
                  {"SELECT a.ID FROM LineasTicket a, lineasticket b, LINEASTICKET c",
                   "SELECT a.ID FROM LineasTicket a, lineasticket b, LINEASTICKET c"},
                  {"SELECT 'C:\\' WHERE X = 'a:b' AND Y = :y", "SELECT 'C:\\' WHERE X = 'a:b' AND Y = :y"},
              },
              EngineKind::SQLCipher);
}

// True becomes 1, and a backslash-escaped quote keeps the string open. Only a literal right after
// LIKE is rewritten: a class of one letter with accents becomes that plain lowercase letter, other
// classes and [!x] become _, [[] becomes [, and [%] becomes \%.
TEST(PruebaAdaptor, MariaDB) {
    comprobar({
                  {"SELECT * FROM Tickets WHERE FECHA >= #2006/09/14#", "SELECT * FROM Tickets WHERE FECHA >= 38974"},
                  {"SELECT * FROM Tickets WHERE FECHA<#09/14/2006#", "SELECT * FROM Tickets WHERE FECHA<38974"},
                  {"UPDATE Mesas SET OCUPADA = True, ABIERTA=FALSE WHERE NOMBRE = 'True'",
                   "UPDATE Mesas SET OCUPADA = 1, ABIERTA=0 WHERE NOMBRE = 'True'"},
                  {"SELECT 'It\\'s True', \"False\", True", "SELECT 'It\\'s True', \"False\", 1"},
                  {"DELETE * FROM LineasTicket", "DELETE FROM LineasTicket"},
                  {"SELECT COUNT (*) FROM T", "SELECT COUNT(*) FROM T"},
                  {"SELECT * FROM Clientes WHERE NOMBRE LIKE '%P[eé]rez%'", "SELECT * FROM Clientes WHERE NOMBRE LIKE '%Perez%'"},
                  {"SELECT * FROM T WHERE A LIKE '[EÉé]l [a-c]%' AND B NOT LIKE '[!x]_'",
                   "SELECT * FROM T WHERE A LIKE 'el _%' AND B NOT LIKE '__'"},
                  {"SELECT * FROM T WHERE A LIKE '100[[]%' OR A LIKE '[%]%' OR A LIKE '[ab]'",
                   "SELECT * FROM T WHERE A LIKE '100[%' OR A LIKE '\\%%' OR A LIKE '_'"},
                  {"SELECT * FROM T WHERE A LIKE '%a[\\\\]b%'", "SELECT * FROM T WHERE A LIKE '%a\\\\\\\\b%'"},
                  {"SELECT * FROM T WHERE A = '[eé]' AND B LIKE 'x' + '[eé]'",
                   "SELECT * FROM T WHERE A = '[eé]' AND B LIKE 'x' + '[eé]'"},
                  {"SELECT a.ID FROM LineasTicket a, lineasticket b", "SELECT a.ID FROM LineasTicket a, lineasticket b"},
                  {"SELECT 'a:b', X FROM T WHERE Y = :y", "SELECT 'a:b', X FROM T WHERE Y = :y"},
              },
              EngineKind::MariaDB);
}

// Each :name outside quotes becomes ?, and names are returned in order with repeats. The :: cast
// and text after a backslash-escaped quote stay as they are.
TEST(PruebaAdaptor, ParametrosFueraDeComillas) {
    QStringList nombres;
    EXPECT_EQ(positionalParameters(QStringLiteral("SELECT ':no', 'x\\':no', x::int, :Uno FROM T WHERE B = :dos_2 AND C=:Uno"), &nombres),
              QStringLiteral("SELECT ':no', 'x\\':no', x::int, ? FROM T WHERE B = ? AND C=?"));
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("Uno"), QStringLiteral("dos_2"), QStringLiteral("Uno")}));
}

}  // namespace
