// What a failed statement tells: a Spanish message of its kind for the user, the
// engine's text and the statement for support.

#include "BaseDataset.h"

#include <functional>

namespace prueba_bd {
namespace {

// Fixture for the error tests: it makes con and ejecutar public so the case lambdas can reach
// them.
class ErroresDelTrabajo : public BaseDataset {
public:
    // For the cases of the table.
    using BaseDataset::con;
    using BaseDataset::ejecutar;
    // True for SQLCipher; the cases use this to pick SQL for it or for the other engine.
    bool sqlite() const { return motor() == EngineKind::SQLCipher; }

    // Opened in one case with a zero busy timeout, and reset after each case so its locks go away.
    std::unique_ptr<Engine> otra;  // a second desk, which does not wait for locks
};

// One error case: preparar sets up the database and returns the failing statement, ejecutar runs
// it, tipo is the expected kind, and enDetalles must appear in the details, ignoring case.
struct CasoError {
    const char* nombre;
    // Prepares the database; returns the statement that fails.
    std::function<QString(ErroresDelTrabajo&)> preparar;
    // Runs it; null: on the connection, without parameters.
    std::function<void(ErroresDelTrabajo&, const QString&)> ejecutar;
    ErrorKind tipo;
    const char* enDetalles;  // a piece of the engine's text
};

// Written once in preparar, the same line run again hits the same key and gives Duplicate.
const QString kLinea = QStringLiteral("INSERT INTO LINEAS (ID_FACTURA, LINEA, TEXTO) VALUES (7, 1, 'Caña')");

TEST_P(ErroresDelTrabajo, DicenQuePasaYGuardanElTextoDelMotorYLaSentencia) {
    const CasoError casos[] = {
        {"clave repetida",
         [](ErroresDelTrabajo& t) {
             t.ejecutar(kLinea);
             return kLinea;
         },
         nullptr, ErrorKind::Duplicate, "LINEAS"},
        {"un disparador lo rechaza",
         [](ErroresDelTrabajo& t) {
             // A trigger raises its own text on any insert into ARTICULOS, and that text must
             // reach the details.
             t.ejecutar(t.sqlite() ? QStringLiteral("CREATE TRIGGER Falla BEFORE INSERT ON ARTICULOS BEGIN "
                                                    "SELECT RAISE(ABORT, 'fallo inyectado'); END")
                                   : QStringLiteral("CREATE TRIGGER Falla BEFORE INSERT ON ARTICULOS FOR EACH ROW "
                                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'fallo inyectado'"));
             return QStringLiteral("INSERT INTO ARTICULOS (NOMBRE) VALUES ('Café')");
         },
         nullptr, ErrorKind::Refused, "fallo inyectado"},
        {"una tabla que no existe", [](ErroresDelTrabajo&) { return QStringLiteral("SELECT * FROM NoExiste"); },
         [](ErroresDelTrabajo& t, const QString& sql) { t.con.select(sql); }, ErrorKind::Refused, "NoExiste"},
        {"disco lleno",
         [](ErroresDelTrabajo& t) {
             // SQLite caps the file at 8 pages and MariaDB caps the memory table at 16384 bytes;
             // either way, 10000 inserts of 1000 characters overflow.
             if (t.sqlite()) {
                 t.ejecutar(QStringLiteral("PRAGMA max_page_count = 8"));
                 t.ejecutar(QStringLiteral("CREATE TABLE Llena (D TEXT)"));
             } else {
                 t.ejecutar(QStringLiteral("SET SESSION max_heap_table_size = 16384"));
                 t.ejecutar(QStringLiteral("CREATE TABLE Llena (D VARCHAR(1000)) ENGINE=MEMORY"));
             }
             return QStringLiteral("INSERT INTO Llena (D) VALUES (:d)");
         },
         [](ErroresDelTrabajo& t, const QString& sql) {
             for (int i = 0; i < 10000; ++i) t.ejecutar(sql, {{QStringLiteral("d"), QString(1000, QLatin1Char('x'))}});
         },
         ErrorKind::DiskFull, "full"},
        {"otro puesto tiene la base",
         [](ErroresDelTrabajo& t) {
             // This line gives the lock a row to hold.
             t.ejecutar(kLinea);
             ConnectionParams p = t.con.params();
             // With no wait, the second engine fails at once on a lock instead of waiting for it.
             p.busyTimeoutMs = 0;
             t.otra = openEngine(p);
             t.con.beginTransaction();
             // In SQLite, con's uncommitted UPDATE holds the write lock, so otra's UPDATE is
             // refused.
             if (t.sqlite()) {
                 t.ejecutar(QStringLiteral("UPDATE LINEAS SET TEXTO = 'x'"));
                 return QStringLiteral("UPDATE LINEAS SET TEXTO = 'y'");
             }
             // In MariaDB, con locks the row with FOR UPDATE, and otra asks for the same row with
             // NOWAIT inside its own transaction.
             t.ejecutar(QStringLiteral("SELECT * FROM LINEAS WHERE ID_FACTURA = 7 FOR UPDATE"));
             return QStringLiteral("SELECT * FROM LINEAS WHERE ID_FACTURA = 7 FOR UPDATE NOWAIT");
         },
         [](ErroresDelTrabajo& t, const QString& sql) {
             if (!t.sqlite()) t.otra->begin();
             t.otra->execute(sql);
         },
         ErrorKind::Busy, "lock"},
        {"un carácter nulo en la sentencia",
         [](ErroresDelTrabajo&) {
             // The NUL sits inside the statement text; the details show it as a backslash followed
             // by 0.
             return QStringLiteral("INSERT INTO LINEAS (ID_FACTURA, LINEA, TEXTO) VALUES (7, 1, 'a") + QChar(0) +
                    QStringLiteral("b')");
         },
         nullptr, ErrorKind::NulCharacter, "'a\\0b'"},
        {"un carácter nulo en un parámetro",
         [](ErroresDelTrabajo&) {
             return QStringLiteral("INSERT INTO LINEAS (ID_FACTURA, LINEA, TEXTO) VALUES (7, 1, :texto)");
         },
         [](ErroresDelTrabajo& t, const QString& sql) {
             // The NUL sits inside a bound value; the details name the parameter :texto.
             t.ejecutar(sql, {{QStringLiteral("texto"), QStringLiteral("Caña") + QChar(0) + QStringLiteral("fría")}});
         },
         ErrorKind::NulCharacter, ":texto"},
    };
    bool primero = true;
    for (const CasoError& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case after the first calls SetUp again to get a fresh database; the test framework
        // already called it before the first case.
        if (!primero) SetUp();  // a new database for each case
        primero = false;
        const QString sql = c.preparar(*this);
        try {
            if (c.ejecutar)
                c.ejecutar(*this, sql);
            else
                ejecutar(sql);
            ADD_FAILURE() << "no falló";
            continue;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), c.tipo) << e.what() << "\n" << e.details().toStdString();
            // The user message depends only on the error kind, through standardMessage.
            EXPECT_EQ(e.message(), standardMessage(c.tipo));
            // The details hold the engine's text and the statement.
            EXPECT_TRUE(e.details().contains(QString::fromUtf8(c.enDetalles), Qt::CaseInsensitive))
                << e.details().toStdString();
            // The details carry the statement as it was sent, with each NUL written as \0.
            EXPECT_TRUE(e.details().contains(QString(sql).replace(QChar(0), QStringLiteral("\\0"))))
                << e.details().toStdString();
        }
        // Dropping otra and rolling back con release every lock and open transaction before the
        // rows are counted.
        otra.reset();
        if (con.inTransaction()) con.rollback();
        // Nothing was written by the statement that failed.
        EXPECT_LE(valor(QStringLiteral("SELECT COUNT(*) FROM LINEAS")).toInt(), 1);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ARTICULOS")).toInt(), 0);
    }
}

// A text with a NUL typed into a record: the post is refused before anything is
// sent, and the record stays in edition with what was typed.
TEST_P(ErroresDelTrabajo, UnCaracterNuloNoBorraLoEscrito) {
    familias({{1, "Bebidas", true, 1}});
    Table t(&con);
    t.setTableName(QStringLiteral("FAMILIAS"));
    t.open();
    t.edit();
    const QString tecleado = QStringLiteral("Cafés") + QChar(0) + QStringLiteral(" y tés");
    // Setting the field accepts the NUL; the check happens at post.
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(tecleado);
    try {
        t.post();
        ADD_FAILURE() << "se guardó";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NulCharacter);
        EXPECT_EQ(e.message(), QStringLiteral("El texto contiene un carácter nulo (código 0), que no se puede guardar: "
                                              "quítelo y repita."));
    }
    EXPECT_EQ(t.state(), DatasetState::Edit);
    EXPECT_EQ(t.fieldByName(QStringLiteral("NOMBRE"))->asString(), tecleado);
    // The stored name is still the old one, so nothing was sent.
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS")).toString(), QStringLiteral("Bebidas"));
    // Once the text has no NUL, the same edit posts.
    t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Cafés y tés"));
    t.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT NOMBRE FROM FAMILIAS")).toString(), QStringLiteral("Cafés y tés"));
}

// A transaction the server undid to break a deadlock is run again, a few times
// and only when it is the outermost one; any other error goes on at once.
TEST_P(ErroresDelTrabajo, UnInterbloqueoRepiteLaTransaccionEntera) {
    // Each case gives the kind thrown, how many attempts fail first, whether a caller's
    // transaction is open, the number of attempts expected, and whether the error reaches the
    // caller.
    struct Caso {
        const char* nombre;
        ErrorKind tipo;
        int fallos;          // failures before it works
        bool dentro;         // inside a caller's transaction
        int llamadasEsperadas;
        bool lanza;
    };
    // Two deadlocks then success take 3 attempts. Three deadlocks also stop at 3 and throw, so
    // three attempts is the limit. Busy, and a deadlock inside an open transaction, throw after
    // the first attempt.
    const Caso casos[] = {
        {"dos interbloqueos y bien", ErrorKind::Deadlock, 2, false, 3, false},
        {"tres interbloqueos", ErrorKind::Deadlock, 3, false, 3, true},
        {"ocupada no se repite", ErrorKind::Busy, 1, false, 1, true},
        {"dentro de otra transacción", ErrorKind::Deadlock, 1, true, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.dentro) con.beginTransaction();
        int llamadas = 0;
        try {
            // The lambda fails its first c.fallos calls and then returns 42, which retryOnDeadlock
            // must pass through.
            const int r = retryOnDeadlock(con, [&] {
                ++llamadas;
                if (llamadas <= c.fallos) throw DatabaseError::fromEngine(c.tipo, QStringLiteral("x"), QString());
                return 42;
            });
            EXPECT_FALSE(c.lanza);
            EXPECT_EQ(r, 42);
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(c.lanza);
            EXPECT_EQ(e.kind(), c.tipo);
        }
        EXPECT_EQ(llamadas, c.llamadasEsperadas);
        // Rolling back the caller's transaction means the next case starts outside one.
        if (c.dentro) con.rollback();
    }
}

MVLT_EN_AMBOS_MOTORES(ErroresDelTrabajo);

}  // namespace
}  // namespace prueba_bd
