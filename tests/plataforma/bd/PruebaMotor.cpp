/*
 * Runs the same checks of the Engine interface on each engine the suite is instantiated for, so
 * that code above it can issue one SQL text and get one behaviour from MariaDB and from the
 * encrypted SQLite file. The fixture opens a new database for every test and keeps it in db_,
 * while params_ lets a test open a second connection to the same database. Its helpers return the
 * few column type spellings that differ between the two engines, so every test builds one schema
 * on both. The checks cover parameters, column metadata, case- and accent-blind text,
 * transactions, insert ids, row counts, quoting, batched reads and errors.
 */
#include "plataforma/bd/Engine.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "soporte/Motores.h"

#include <QDateTime>

using namespace plataforma::bd;

namespace {

class PruebaMotor : public soporte::PruebaMotores {
protected:
    // Tests run in the order base SetUp, then this body; the base can mark the test skipped, and
    // returning then keeps a skipped test from opening any database.
    void SetUp() override {
        soporte::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        // A new database per test means table names reused across tests (Mesas, Tickets) never
        // meet rows or tables left by another test.
        params_ = soporte::baseNueva(motor());
        db_ = openEngine(params_);
    }
    // A text column that compares without regard to case or accents on either engine.
    QString textoSinCaso() const {
        return motor() == EngineKind::MariaDB ? QStringLiteral("VARCHAR(100) COLLATE utf8mb4_unicode_ci")
                                             : QStringLiteral("VARCHAR(100) COLLATE MVLT_NOCASE");
    }
    // SQLite accepts AUTOINCREMENT only on an INTEGER PRIMARY KEY column, and MariaDB spells the
    // same idea AUTO_INCREMENT.
    QString autonumerico() const {
        return motor() == EngineKind::MariaDB ? QStringLiteral("INTEGER PRIMARY KEY AUTO_INCREMENT")
                                             : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    // On MariaDB a plain BLOB holds at most 64 KiB, so the larger LONGBLOB is used there.
    QString blob() const { return motor() == EngineKind::MariaDB ? QStringLiteral("LONGBLOB") : QStringLiteral("BLOB"); }

    // Kept so that a test can open a second, independent connection to the same database, as
    // CadaConexionVeSuPropioUltimoId does.
    ConnectionParams params_;
    std::unique_ptr<Engine> db_;
};

TEST_P(PruebaMotor, CadaTipoDeValorVuelveIgualPorUnParametro) {
    db_->execute(QStringLiteral("CREATE TABLE Valores (ID %1, ENTERO BIGINT, REAL_ DOUBLE, TEXTO %2, DATOS %3, BOOLEANO SMALLINT, FECHA DOUBLE)")
                     .arg(autonumerico(), textoSinCaso(), blob()));
    // The text carries a quote, a backslash, guillemets, an ñ and both LIKE wildcards; all must
    // come back unchanged when sent as a parameter.
    const QString texto = QStringLiteral("O'Brien \\ «ñandú» %_");
    // The length 5 is passed explicitly because the bytes hold NULs; built from the literal alone
    // the array would stop at the first one.
    const QByteArray datos("a\0b\0\xff", 5);
    // FECHA is a DOUBLE column, and the read-back at 192 goes through fromOleDate, so the engine
    // must store a QDateTime parameter as that date number.
    const QDateTime fecha(QDate(2006, 9, 14), QTime(18, 30));
    // The placeholders differ in case from the map keys (:entero against ENTERO, :Real against
    // real), so binding has to match names without regard to case.
    const long long cambiadas = db_->execute(
        QStringLiteral("INSERT INTO Valores (ENTERO, REAL_, TEXTO, DATOS, BOOLEANO, FECHA) VALUES (:entero, :Real, :texto, :datos, :booleano, :fecha)"),
        {{QStringLiteral("ENTERO"), QVariant(qlonglong(-1234567890123LL))},
         {QStringLiteral("real"), QVariant(2.5)},
         {QStringLiteral("texto"), QVariant(texto)},
         {QStringLiteral("datos"), QVariant(datos)},
         {QStringLiteral("booleano"), QVariant(true)},
         {QStringLiteral("fecha"), QVariant(fecha)}});
    EXPECT_EQ(cambiadas, 1);
    // Only :a is bound, and to a null QVariant; :b has no entry, yet the row must still go in with
    // both columns null, as the query at 199 shows.
    db_->execute(QStringLiteral("INSERT INTO Valores (ENTERO, TEXTO) VALUES (:a, :b)"), {{QStringLiteral("a"), QVariant()}});

    // Only the first row can match: the second has TEXTO null, and a comparison with null is never
    // true. The key T is again in another case than :t.
    auto rs = db_->query(QStringLiteral("SELECT ENTERO, REAL_, TEXTO, DATOS, BOOLEANO, FECHA FROM Valores WHERE TEXTO = :t"),
                         {{QStringLiteral("T"), QVariant(texto)}});
    ASSERT_EQ(rs->rowCount(), 1);
    EXPECT_EQ(rs->value(0, 0).toLongLong(), -1234567890123LL);
    EXPECT_EQ(rs->value(0, 1).toDouble(), 2.5);
    EXPECT_EQ(rs->value(0, 2).toString(), texto);
    EXPECT_EQ(rs->value(0, 3).toByteArray(), datos);
    // A true parameter reads back as the engine's own trueValue(), not as a fixed 1.
    EXPECT_EQ(rs->value(0, 4).toInt(), db_->trueValue());
    EXPECT_EQ(plataforma::texto::fromOleDate(rs->value(0, 5).toDouble()), fecha);

    // The types come from the declarations, so BIGINT must report Integer and DOUBLE must report
    // Float on both engines.
    EXPECT_EQ(rs->column(0).type, ColumnType::Integer);
    EXPECT_EQ(rs->column(1).type, ColumnType::Float);
    EXPECT_EQ(rs->column(2).type, ColumnType::Text);
    EXPECT_EQ(rs->column(3).type, ColumnType::Blob);

    auto nulos = db_->query(QStringLiteral("SELECT ENTERO, TEXTO FROM Valores WHERE TEXTO IS NULL"));
    ASSERT_EQ(nulos->rowCount(), 1);
    EXPECT_TRUE(nulos->isNull(0, 0));
    EXPECT_TRUE(nulos->isNull(0, 1));
}


TEST_P(PruebaMotor, LasColumnasDicenSuTablaYColumnaDeOrigen) {
    db_->execute(QStringLiteral("CREATE TABLE Tickets (ID INTEGER, NOMBRE %1)").arg(textoSinCaso()));
    db_->execute(QStringLiteral("CREATE TABLE LineasTicket (ID INTEGER, TICKET INTEGER, NOMBRE %1)").arg(textoSinCaso()));
    db_->execute(QStringLiteral("INSERT INTO Tickets (ID, NOMBRE) VALUES (1, 'Mesa 1')"));
    db_->execute(QStringLiteral("INSERT INTO LineasTicket (ID, TICKET, NOMBRE) VALUES (7, 1, 'Caña')"));

    // The tables are reached through the aliases t and l, and one column is renamed; the reported
    // name is the alias, while table and originName still point at the source. The computed 1 + 1
    // has no source, so both are empty.
    auto rs = db_->query(QStringLiteral("SELECT t.ID, t.NOMBRE, l.ID, l.NOMBRE AS ARTICULO, 1 + 1 AS DOS "
                                        "FROM Tickets t, LineasTicket l WHERE l.TICKET = t.ID"));
    ASSERT_EQ(rs->columnCount(), 5);
    ASSERT_EQ(rs->rowCount(), 1);
    struct Esperado {
        const char* nombre;
        const char* tabla;
        const char* origen;
    };
    const Esperado esperados[] = {{"ID", "Tickets", "ID"},
                                  {"NOMBRE", "Tickets", "NOMBRE"},
                                  {"ID", "LineasTicket", "ID"},
                                  {"ARTICULO", "LineasTicket", "NOMBRE"},
                                  {"DOS", "", ""}};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        const ColumnInfo& info = rs->column(c);
        EXPECT_EQ(info.name, QLatin1String(esperados[c].nombre));
        // MariaDB with lower_case_table_names=1 reports table names in lower case.
        EXPECT_EQ(info.table.compare(QLatin1String(esperados[c].tabla), Qt::CaseInsensitive), 0) << info.table.toStdString();
        EXPECT_EQ(info.originName, QLatin1String(esperados[c].origen));
    }
    EXPECT_EQ(rs->value(0, 0).toInt(), 1);
    EXPECT_EQ(rs->value(0, 2).toInt(), 7);
    EXPECT_EQ(rs->value(0, 3).toString(), QStringLiteral("Caña"));
    EXPECT_EQ(rs->value(0, 4).toInt(), 2);
}

TEST_P(PruebaMotor, LikeEIgualdadNoDistinguenMayusculasNiAcentos) {
    db_->execute(QStringLiteral("CREATE TABLE Clientes (NOMBRE %1)").arg(textoSinCaso()));
    for (const char* n : {"Pérez", "PEREZ", "Perea", "Gómez"})
        db_->execute(QStringLiteral("INSERT INTO Clientes (NOMBRE) VALUES (:n)"), {{QStringLiteral("n"), QString::fromUtf8(n)}});
    // ORDER BY under a case-blind collation leaves Pérez and PEREZ as equals in no fixed order, so
    // the lambda sorts again by code point: PEREZ comes before Perea ('E' below 'e'), and Perea
    // comes before Pérez ('e' below 'é').
    const auto nombres = [&](const QString& where, const Params& params = {}) {
        auto rs = db_->query(QStringLiteral("SELECT NOMBRE FROM Clientes WHERE ") + where + QStringLiteral(" ORDER BY NOMBRE"), params);
        QStringList l;
        for (int r = 0; r < rs->rowCount(); ++r) l << rs->value(r, 0).toString();
        l.sort();
        return l.join(QLatin1Char('|')).toStdString();
    };
    // %pe% matches Perea, PEREZ and Pérez but not Gómez, since the comparison ignores both case
    // and accents.
    EXPECT_EQ(nombres(QStringLiteral("NOMBRE LIKE :p"), {{QStringLiteral("p"), QStringLiteral("%pe%")}}),
              "PEREZ|Perea|Pérez");
    // The bracket class is not standard LIKE syntax, so this passes only if the engine gives [eé]
    // its class meaning; PEREZ matches as well because case is ignored.
    EXPECT_EQ(nombres(QStringLiteral("NOMBRE LIKE '%P[eé]rez%'")), "PEREZ|Pérez");
    // The _ matches the single character m, and go matches Gó because accents are ignored.
    EXPECT_EQ(nombres(QStringLiteral("NOMBRE LIKE 'go_ez'")), "Gómez");
    EXPECT_EQ(nombres(QStringLiteral("NOMBRE = 'perez'")), "PEREZ|Pérez");
    // With no wildcard, LIKE has to match the whole value, so pe alone finds nothing.
    EXPECT_EQ(nombres(QStringLiteral("NOMBRE LIKE 'pe'")), "");
}

TEST_P(PruebaMotor, UnaTransaccionDeshechaTrasUnFalloNoDejaNada) {
    db_->execute(QStringLiteral("CREATE TABLE Mesas (ID INTEGER PRIMARY KEY, NOMBRE %1)").arg(textoSinCaso()));
    db_->begin();
    db_->execute(QStringLiteral("INSERT INTO Mesas (ID, NOMBRE) VALUES (1, 'Terraza')"));
    try {
        // The second insert reuses ID 1 inside the open transaction; the error must be classed as
        // Duplicate and carry the failing statement in details().
        db_->execute(QStringLiteral("INSERT INTO Mesas (ID, NOMBRE) VALUES (1, 'Repetida')"));
        FAIL() << "una clave repetida debe fallar";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Duplicate);
        EXPECT_TRUE(e.details().contains(QStringLiteral("INSERT INTO Mesas (ID, NOMBRE) VALUES (1, 'Repetida')"))) << e.what();
    }
    // After the failed statement the transaction is still open, and rolling it back also removes
    // the Terraza row, which gives the count of 0.
    db_->rollback();
    EXPECT_EQ(db_->query(QStringLiteral("SELECT COUNT(*) FROM Mesas"))->value(0, 0).toInt(), 0);

    // The session must accept a new transaction after the rollback, and its commit leaves exactly
    // the one row.
    db_->begin();
    db_->execute(QStringLiteral("INSERT INTO Mesas (ID, NOMBRE) VALUES (2, 'Barra')"));
    db_->commit();
    EXPECT_EQ(db_->query(QStringLiteral("SELECT COUNT(*) FROM Mesas"))->value(0, 0).toInt(), 1);
}

TEST_P(PruebaMotor, CadaConexionVeSuPropioUltimoId) {
    db_->execute(QStringLiteral("CREATE TABLE Tickets (ID %1, NOMBRE %2)").arg(autonumerico(), textoSinCaso()));
    // A second connection to the same database, so the two insert ids come from separate sessions.
    auto otra = openEngine(params_);
    db_->execute(QStringLiteral("INSERT INTO Tickets (NOMBRE) VALUES ('uno')"));
    otra->execute(QStringLiteral("INSERT INTO Tickets (NOMBRE) VALUES ('dos')"));
    // The table is new, so its autonumbering starts at 1, and the two inserts get 1 and 2. Each
    // connection must report its own id, not the latest one on the database.
    EXPECT_EQ(db_->lastInsertId(), 1);
    EXPECT_EQ(otra->lastInsertId(), 2);
    // Statements that insert nothing leave it as it was.
    db_->execute(QStringLiteral("UPDATE Tickets SET NOMBRE = 'uno' WHERE ID = 1"));
    db_->query(QStringLiteral("SELECT * FROM Tickets"));
    EXPECT_EQ(db_->lastInsertId(), 1);
}

TEST_P(PruebaMotor, ExecuteCuentaLasFilasQueCumplenLaCondicion) {
    db_->execute(QStringLiteral("CREATE TABLE Mesas (ID INTEGER, LIBRE SMALLINT)"));
    // A multi-row VALUES list counts all three rows, while a statement such as CREATE TABLE
    // reports 0.
    EXPECT_EQ(db_->execute(QStringLiteral("INSERT INTO Mesas (ID, LIBRE) VALUES (1, 0), (2, -1), (3, 0)")), 3);
    EXPECT_EQ(db_->execute(QStringLiteral("CREATE TABLE Otra (ID INTEGER)")), 0);
    // One of the two rows already holds the value: both count, as on the desktop file.
    EXPECT_EQ(db_->execute(QStringLiteral("UPDATE Mesas SET LIBRE = True WHERE ID >= 2")), 2);
    EXPECT_EQ(db_->query(QStringLiteral("SELECT LIBRE FROM Mesas WHERE ID = 3"))->value(0, 0).toInt(), db_->trueValue());
    // DELETE * FROM is not plain SQL for either engine, so the engine must accept it. After the
    // update only row 1 is still false, which gives 1.
    EXPECT_EQ(db_->execute(QStringLiteral("DELETE * FROM Mesas WHERE LIBRE = False")), 1);
    EXPECT_EQ(db_->execute(QStringLiteral("DELETE FROM Mesas WHERE ID = 99")), 0);
}

TEST_P(PruebaMotor, TextoEntrecomilladoYListaDeTablas) {
    // The strings hold a doubled quote case, a backslash before a quote with injected SQL after
    // it, a trailing backslash, and text that looks like a parameter, a True keyword or a date
    // literal; quoteText must make each one a plain literal that reads back unchanged.
    for (const QString& t : {QStringLiteral("O'Brien"), QStringLiteral("a\\'; DROP TABLE x; --"), QStringLiteral("C:\\fotos\\"),
                             QStringLiteral("dice \"hola\" :p True #2006/09/14#")}) {
        auto rs = db_->query(QStringLiteral("SELECT ") + db_->quoteText(t) + QStringLiteral(" AS T"));
        EXPECT_EQ(rs->value(0, 0).toString(), t);
    }
    db_->execute(QStringLiteral("CREATE TABLE Articulos (ID INTEGER)"));
    db_->execute(QStringLiteral("CREATE VIEW VistaArticulos AS SELECT ID FROM Articulos"));
    // tableNames() must include views. The names are lowered and sorted because MariaDB may report
    // them in lower case and in any order.
    QStringList tablas = db_->tableNames();
    for (QString& t : tablas) t = t.toLower();
    tablas.sort();
    EXPECT_EQ(tablas.join(QLatin1Char('|')).toStdString(), "articulos|vistaarticulos");
}

// A result read in batches: every row once, in order, in stores of at most the
// size asked; the last (or only) one always comes, with the columns. A batch
// that throws stops the reading and the session goes on.
TEST_P(PruebaMotor, UnResultadoPorTandasEnOrdenYSinQuedarsePendiente) {
    db_->execute(QStringLiteral("CREATE TABLE Numeros (N INTEGER, T %1)").arg(textoSinCaso()));
    for (int i = 1; i <= 5; ++i)
        db_->execute(QStringLiteral("INSERT INTO Numeros (N, T) VALUES (:n, :t)"),
                     {{QStringLiteral("n"), i}, {QStringLiteral("t"), QStringLiteral("fila %1").arg(i)}});
    const QString sql = QStringLiteral("SELECT N, T FROM Numeros WHERE N > :desde ORDER BY N");
    const struct {
        int desde, tanda;
        std::vector<int> tamanos;
    } casos[] = {{0, 2, {2, 2, 1}}, {0, 5, {5}}, {3, 10, {2}}, {5, 2, {0}}};
    for (const auto& c : casos) {
        std::vector<int> tamanos;
        QStringList textos;
        db_->queryInBatches(sql, {{QStringLiteral("desde"), c.desde}}, c.tanda, [&](RecordStore& filas) {
            // An ASSERT inside the callback leaves only that call of the lambda, not the test; the
            // checks at 339 and 340 then catch any shortfall.
            ASSERT_EQ(filas.columnCount(), 2);
            EXPECT_EQ(filas.column(1).name, QStringLiteral("T"));
            tamanos.push_back(filas.rowCount());
            for (int r = 0; r < filas.rowCount(); ++r) textos << filas.value(r, 1).toString();
        });
        EXPECT_EQ(tamanos, c.tamanos) << c.desde << "/" << c.tanda;
        EXPECT_EQ(textos.size(), 5 - c.desde);
        if (!textos.isEmpty()) {
            EXPECT_EQ(textos.first(), QStringLiteral("fila %1").arg(c.desde + 1));
        }
    }
    int tandas = 0;
    // The callback throws on its second batch; the exception has to come out of queryInBatches
    // unchanged, with no third call, so tandas stays at 2.
    EXPECT_THROW(db_->queryInBatches(sql, {{QStringLiteral("desde"), 0}}, 1,
                                     [&](RecordStore&) {
                                         if (++tandas == 2) throw std::runtime_error("el disco está lleno");
                                     }),
                 std::runtime_error);
    EXPECT_EQ(tandas, 2);
    // A new query on the same connection has to work, which it cannot if the interrupted result
    // were still pending.
    EXPECT_EQ(db_->query(QStringLiteral("SELECT COUNT(*) FROM Numeros"))->value(0, 0).toInt(), 5);
}

TEST_P(PruebaMotor, UnaSentenciaErroneaLanzaDatabaseError) {
    // Both a query and an execute on a missing table must throw DatabaseError rather than return
    // an empty result or a zero count.
    EXPECT_THROW(db_->query(QStringLiteral("SELECT * FROM NoExiste")), DatabaseError);
    EXPECT_THROW(db_->execute(QStringLiteral("UPDATE NoExiste SET A = 1")), DatabaseError);
    // the session goes on
    EXPECT_EQ(db_->query(QStringLiteral("SELECT 1 + 1"))->value(0, 0).toInt(), 2);
}

}  // namespace

// Instantiates the TEST_P cases of PruebaMotor, and motor() then gives the engine of each
// instance.
MVLT_EN_AMBOS_MOTORES(PruebaMotor);
