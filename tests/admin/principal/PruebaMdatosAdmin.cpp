// The back office's operations of the data module: bank account check digits,
// five-digit postal codes, the next free number and the compaction of the file.
#include "ModuloAdmin.h"

#include "admin/principal/Edicionespendientes.h"
#include "admin/principal/Kvoadminmain.h"
#include "plataforma/bd/Compactacion.h"
#include "plataforma/bd/Error.h"
#include "soporte/Ficheros.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>
#include <csignal>
#include <stdexcept>

#include <sys/resource.h>

namespace {

using plataforma::bd::EngineKind;
using plataforma::ui::ScriptedUi;

// The one text ValidarCCC shows when it refuses an account; the tests compare the whole list of
// shown texts with it, so each refusal must show it exactly once and nothing else.
const QString kCuentaMal = QStringLiteral("Los datos de la cuenta corriente no son válidos");

// Result 1 accepts the account, 0 refuses it; blanks around each part are trimmed. Bank and branch
// are taken together as up to ten digits, and eleven are refused. For the first row, the sums 231
// and 280 give remainders 0 and 5 on division by 11, so 11 minus each gives 11, written 0, and 6:
// control "06".
TEST(ValidarCCC, TablaDeCuentas) {
    const struct {
        const char* banco;
        const char* sucursal;
        const char* control;
        const char* cuenta;
        int resultado;
    } casos[] = {
        {"1234", "5678", "06", "1234567890", 1},    // sums 231 and 280
        {"1234", "5678", "60", "1234567890", 0},    // the digits swapped
        {" 1234 ", "5678 ", " 06", "1234567890 ", 1},  // blanks around
        {"2100", "0418", "45", "0200051332", 1},    // a real account's digits
        {"0049", "1500", "05", "1234567892", 1},
        {"0049", "1500", "15", "1234567892", 0},
        {"0000", "0002", "10", "0000000000", 1},  // remainder 1 gives 10, written 1; a zero sum gives 0
        {"1234", "56789", "16", "1234567890", 1},  // 9 digits of bank and branch: weighted all the same
        {"1234", "567890", "66", "1234567890", 1},  // 10 digits
        {"12345", "678901", "06", "1234567890", 0},  // 11 digits: refused with the message
        {"1234", "5678", "06", "12345678901", 0},    // an 11-digit account
        {"", "", "00", "", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + "/" + c.sucursal + "/" + c.control + "/" + c.cuenta);
        // A fresh ScriptedUi for each case, so each case's list of shown texts starts empty.
        ScriptedUi ui;
        const int r = TModDatos::ValidarCCC(QString::fromUtf8(c.banco), QString::fromUtf8(c.sucursal),
                                            QString::fromUtf8(c.control), QString::fromUtf8(c.cuenta));
        EXPECT_EQ(r, c.resultado);
        // An accepted account shows nothing; a refused one shows the message once.
        EXPECT_EQ(ui.texts(), c.resultado ? QStringList() : QStringList{kCuentaMal});
    }
}

// The first digits of these cases, worked by hand.
TEST(ValidarCCC, CasosDeLasSumas) {
    // One ScriptedUi serves all three calls, so the empty list at the end shows that none of them
    // was refused.
    ScriptedUi ui;
    // 0000 0001: sum 1*6 = 6, 11 - 6 = 5; empty account: 0.
    EXPECT_EQ(TModDatos::ValidarCCC(QStringLiteral("0000"), QStringLiteral("0001"), QStringLiteral("50"), QString()), 1);
    // 10 alone: sum 0*6 + 1*3 = 3, digit 8; account 1: 6, digit 5.
    EXPECT_EQ(TModDatos::ValidarCCC(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("85"), QStringLiteral("1")), 1);
    // a 4 eighth from the right: 4*4 = 16, remainder 5, digit 6; nothing before it: 0.
    EXPECT_EQ(TModDatos::ValidarCCC(QString(), QString(), QStringLiteral("06"), QStringLiteral("0040000000")), 1);
    EXPECT_TRUE(ui.texts().isEmpty());
}

// A character that is not a digit throws instead of refusing, and no message is shown for it.
TEST(ValidarCCC, UnCaracterQueNoEsDigitoEsUnError) {
    ScriptedUi ui;
    for (const auto& cuenta : {QStringLiteral("12345a7890"), QStringLiteral("-123")}) {
        SCOPED_TRACE(cuenta.toStdString());
        EXPECT_THROW(TModDatos::ValidarCCC(QStringLiteral("1234"), QStringLiteral("5678"), QStringLiteral("06"), cuenta),
                     std::invalid_argument);
    }
    EXPECT_TRUE(ui.texts().isEmpty());
}

// One to four digits are padded with leading zeros to five, so "7" gives "00007". Five or six
// digits stand as given. An empty text, a letter, a sign or the eleven-digit value give an empty
// text.
TEST(CodigoCincoDigitos, TablaDeCodigos) {
    const struct {
        const char* codigo;
        const char* resultado;
    } casos[] = {
        {"", ""},         {"abc", ""},          {"-1", ""},           {"7", "00007"},
        {"123", "00123"}, {"0123", "00123"},    {"1234", "01234"},    {"12345", "12345"},
        {"123456", "123456"}, {"08001", "08001"}, {"12a", ""},         {"99999999999", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TModDatos::CodigoCincoDigitos(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.resultado))
            << c.codigo;
}

// ---- On the database ------------------------------------------------------------------------

class MdatosAdmin : public admin_prueba::ModuloAdmin {};

// The next number is the column's largest value plus one, whatever the insertion order: 3, 41 and
// 7 give 42. An empty table gives 1.
TEST_P(MdatosAdmin, SiguienteIdEsElMayorMasUno) {
    EXPECT_EQ(modulo->SiguienteId(QStringLiteral("ZULPoblaciones"), QStringLiteral("Codigo")), 1);
    for (int codigo : {3, 41, 7})
        conexion().execute(QStringLiteral("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (1, 1, :c, 'x')"),
                           {{QStringLiteral("c"), codigo}});
    EXPECT_EQ(modulo->SiguienteId(QStringLiteral("ZULPoblaciones"), QStringLiteral("Codigo")), 42);
    // The query used for the maximum stays open after the call.
    EXPECT_TRUE(modulo->qryCons.active());

    EXPECT_THROW(modulo->SiguienteId(QStringLiteral("NoHay"), QStringLiteral("Codigo")), plataforma::bd::DatabaseError);
    // Table names that do not exist, or that carry a second statement, raise DatabaseError. The
    // count on PV_LOTE below still succeeds, so that table was not dropped.
    EXPECT_THROW(modulo->SiguienteId(QStringLiteral("ZULPoblaciones; DROP TABLE PV_LOTE"), QStringLiteral("Codigo")),
                 plataforma::bd::DatabaseError);
    EXPECT_EQ(conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM PV_LOTE")).toInt(), 0);
}

// The compaction, through the main window's menu action.
class Compactacion : public admin_prueba::ModuloAdmin {
protected:
    // Fills GUPantallas with 3000 rows of 100 characters in one transaction, then deletes nearly
    // all of them, leaving free pages to give back. The main window is built last, after the
    // workstation row exists, so that it reads that row.
    void SetUp() override {
        ModuloAdmin::SetUp();
        // A skipped or failed base setup leaves nothing to build on.
        if (IsSkipped() || HasFatalFailure()) return;
        // Rows, most of them then deleted: free pages to give back.
        plataforma::bd::Transaction t(conexion());
        for (int i = 0; i < 3000; ++i)
            conexion().execute(QStringLiteral("INSERT INTO GUPantallas (Pantalla, Descripcion) VALUES (:p, :d)"),
                               {{QStringLiteral("p"), QStringLiteral("frm%1").arg(i)},
                                {QStringLiteral("d"), QString(100, QLatin1Char('x'))}});
        // 'frm1_' matches only frm10 to frm19, so ten rows remain and 2990 are deleted.
        conexion().execute(QStringLiteral("DELETE FROM GUPantallas WHERE Pantalla NOT LIKE 'frm1_'"));
        t.commit();
        insertarPuesto(1, QStringLiteral("Bar Uno"), 1, QStringLiteral("Caja Uno"));
        ventana = std::make_unique<TfrmPrincipal>(reg());
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down.
        ventana.reset();
        ModuloAdmin::TearDown();
    }

    QString fichero() const { return dir.filePath(QStringLiteral("Datos/MVLT.mdb")); }
    QString filas() {
        return soporte::filasComoTexto(conexion(), QStringLiteral("SELECT Pantalla FROM GUPantallas ORDER BY Pantalla"));
    }
    // The file's bytes with every committed change in it: the module's connection
    // is closed (which empties the log into the file) and opened again.
    QByteArray contenido() {
        // The parameters are kept before closing, so the connection reopens with the same file and
        // key.
        const plataforma::bd::ConnectionParams p = conexion().params();
        conexion().close();
        const QByteArray bytes = soporte::contenidoFichero(fichero());
        conexion().open(p);
        return bytes;
    }

    std::unique_ptr<TfrmPrincipal> ventana;
};

TEST_P(Compactacion, ReduceElFicheroYConservaDatosClaveYFormato) {
    // On MariaDB the action only explains that it applies to the desktop database, and it leaves
    // the rows unchanged.
    if (motor() == EngineKind::MariaDB) {
        const QString antes = filas();
        ventana->ALCompactarExecute();
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("La compactación solo se aplica a la base de datos de escritorio.")});
        EXPECT_EQ(filas(), antes);
        return;
    }
    const QString antes = filas();
    // Called only for its close and reopen, so that the size below counts every committed change
    // held in the log.
    contenido();
    const qint64 tamano = QFileInfo(fichero()).size();
    ventana->ALCompactarExecute();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("BASE DE DATOS COMPACTADA CON ÉXITO")});
    ASSERT_TRUE(conexion().isOpen());
    EXPECT_EQ(filas(), antes);
    // With 2990 of 3000 rows gone, the rewritten file must be less than two thirds of its former
    // size.
    EXPECT_LT(QFileInfo(fichero()).size(), tamano * 2 / 3);
    // Key, page size, log mode and collation as before; the file's mode too.
    EXPECT_EQ(conexion().scalar(QStringLiteral("PRAGMA page_size")).toInt(), 4096);
    EXPECT_EQ(conexion().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // The stored row is 'frm10', so finding 'FRM10' shows that the case-ignoring comparison
    // survives the rewrite.
    EXPECT_EQ(conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM GUPantallas WHERE Pantalla = 'FRM10'")).toInt(), 1);
    // Only the owner may read and write the rewritten file, as before.
    EXPECT_EQ(QFile::permissions(fichero()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    plataforma::bd::ConnectionParams otraClave = conexion().params();
    otraClave.key = QStringLiteral("otra");
    // The file still opens only with its own key; another key fails.
    EXPECT_THROW(plataforma::bd::Connection().open(otraClave), plataforma::bd::DatabaseError);
    // The workstation's rows are read again.
    EXPECT_TRUE(modulo->qryEstablecimiento.active());
    EXPECT_TRUE(modulo->qryCaja.active());
    // Panel 2 shows the establishment inserted by insertarPuesto, read again after the compaction.
    EXPECT_EQ(ventana->Panel(2), QStringLiteral("Bar Uno"));
}

// A second connection that has read from the file blocks the compaction. The user sees the message
// and non-empty details, the module's connection stays open, and the file's bytes do not change.
TEST_P(Compactacion, OtraConexionAbiertaLaImpideSinTocarElFichero) {
    if (motor() == EngineKind::MariaDB) GTEST_SKIP() << "la compactación es del fichero";
    const QByteArray antes = contenido();
    {
        plataforma::bd::Connection otra;
        otra.open(conexion().params());
        otra.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_LOTE"));
        // Runs while `otra` is still open, inside the block.
        ventana->ALCompactarExecute();
    }
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text,
              QStringLiteral("NO SE HA PODIDO COMPACTAR LA BASE DE DATOS\nCOMPRUBE QUE NO HAY MAS USUARIOS CONECTADOS"));
    EXPECT_FALSE(ui.shown()[0].details.isEmpty());
    EXPECT_TRUE(conexion().isOpen());
    EXPECT_EQ(contenido(), antes);
}

TEST_P(Compactacion, UnFalloDeEscrituraDejaElFicheroComoEstaba) {
    if (motor() == EngineKind::MariaDB) GTEST_SKIP() << "la compactación es del fichero";
    // Captured with every change written into the file, so the byte comparison at the end is
    // exact.
    const QByteArray antes = contenido();
    const plataforma::bd::ConnectionParams p = conexion().params();
    conexion().close();
    // No file may grow past a quarter of the database: the rewrite cannot be written.
    rlimit limite{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
    const rlimit original = limite;
    // A quarter of the file's size, so a 400 KB file allows writes of at most 100 KB, too little
    // for the rewrite.
    limite.rlim_cur = static_cast<rlim_t>(antes.size() / 4);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto anterior = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    bool fallo = false;
    QString detalles;
    try {
        // Called directly, with the module's connection closed, so only the rewrite itself meets
        // the limit.
        plataforma::bd::compactFile(p);
    } catch (const plataforma::bd::DatabaseError& e) {
        fallo = true;
        detalles = e.details();
    }
    // The limit and the signal are restored before the checks, and before reopening, which may
    // write.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, anterior);
    EXPECT_TRUE(fallo);
    EXPECT_FALSE(detalles.isEmpty());
    // The bytes are compared both with the connection closed and after reopening, which shows the
    // failed rewrite left nothing behind.
    EXPECT_EQ(soporte::contenidoFichero(fichero()), antes);
    conexion().open(p);
    EXPECT_EQ(contenido(), antes);
}

TEST_P(Compactacion, NoSeHaceConUnaEdicionPendiente) {
    QWidget articulos;
    articulos.setWindowTitle(QStringLiteral("Artículos"));
    // A window marked as having unaccepted changes makes the compaction refuse and name that
    // window by its title.
    MarcarEdicionPendiente(&articulos, true);
    // Only SQLCipher has a file to compare; on MariaDB the compaction does not apply.
    const QByteArray antes = motor() == EngineKind::SQLCipher ? contenido() : QByteArray();
    ventana->ALCompactarExecute();
    // The mark is cleared right after the call, so that it does not reach later tests.
    MarcarEdicionPendiente(&articulos, false);
    if (motor() == EngineKind::MariaDB) {
        // On MariaDB the engine message comes first, even with an edit pending.
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("La compactación solo se aplica a la base de datos de escritorio.")});
        return;
    }
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("No se puede compactar la base de datos mientras hay cambios sin "
                                                     "aceptar en: Artículos.\nAcepte o cancele esos cambios y vuelva a "
                                                     "intentarlo.")});
    EXPECT_EQ(contenido(), antes);
    // A window that is closed leaves the list.
    {
        QWidget otra;
        otra.setWindowTitle(QStringLiteral("Cajas"));
        MarcarEdicionPendiente(&otra, true);
        EXPECT_EQ(VentanasConEdicionPendiente(), QStringList{QStringLiteral("Cajas")});
    }
    // Destroying a marked widget removes it from the list without an explicit unmark.
    EXPECT_TRUE(VentanasConEdicionPendiente().isEmpty());
}

// Instantiates the parameterised tests, whose motor() branches between MariaDB and SQLCipher.
MVLT_EN_AMBOS_MOTORES(MdatosAdmin);
MVLT_EN_AMBOS_MOTORES(Compactacion);

}  // namespace
