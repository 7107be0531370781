// Speed and memory of the dataset layer on both engines.
//   build/bin/mvlt_bench                      SQLCipher only
//   MVLT_TEST_MARIADB=/path/mysqld.sock build/bin/mvlt_bench   also MariaDB
#include "Motores.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/ui/Dialogos.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace {

using namespace plataforma::bd;

// Rows of "filas", which is read by the query benchmarks.
constexpr int kFilasConsulta = 100000;
// Rows of "grande", the table AnadirYGrabar appends to.
constexpr int kFilasTabla = 1000000;

// The two benchmark tables: "filas" (10 columns) and "grande" (autonumber key).
class EsquemaBench : public SchemaInfo {
public:
    // Both tables are keyed on ID, and that same column is the autonumber. Any other table has no
    // key, so keyColumns is empty and value(0) gives an empty string.
    bool hasTable(const QString& t) const override { return clave(t) != nullptr; }
    QStringList keyColumns(const QString& t) const override {
        return clave(t) ? QStringList{QString::fromLatin1(clave(t))} : QStringList{};
    }
    QString autoIncrementColumn(const QString& t) const override { return keyColumns(t).value(0); }
    // A column named FECHA in any table is a date-time; every other column is left Unknown.
    ColumnType columnType(const QString&, const QString& c) const override {
        return c.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0 ? ColumnType::DateTime : ColumnType::Unknown;
    }

private:
    static const char* clave(const QString& t) {
        if (t.compare(QLatin1String("filas"), Qt::CaseInsensitive) == 0) return "ID";
        if (t.compare(QLatin1String("grande"), Qt::CaseInsensitive) == 0) return "ID";
        return nullptr;
    }
};

QString autonumero(EngineKind k) {
    return k == EngineKind::SQLCipher ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                      : QStringLiteral("INT NOT NULL AUTO_INCREMENT PRIMARY KEY");
}

// Writes the rows in multi-row INSERTs of 1000, each batch in its own transaction, and the last
// batch is shorter. For example, 2500 rows go in as 1000, 1000 and 500. ID is left to the
// autonumber. Row 1234 becomes 'A1234', FAMILIA 34, PRECIO 70.25, CANTIDAD 12, ACTIVO 0 (odd rows
// get -1), FECHA 41234.5, 'Nota 4' and STOCK 234.
void llenar(Connection& c, const QString& tabla, int filas) {
    const int lote = 1000;
    for (int i = 0; i < filas; i += lote) {
        Transaction t(c);
        QString sql = QStringLiteral("INSERT INTO %1 (CODIGO, NOMBRE, FAMILIA, PRECIO, CANTIDAD, ACTIVO, FECHA, NOTAS, "
                                     "STOCK) VALUES ")
                          .arg(tabla);
        for (int j = 0; j < lote && i + j < filas; ++j) {
            const int n = i + j;
            if (j) sql += QLatin1Char(',');
            sql += QStringLiteral("('A%1', 'Artículo número %1', %2, %3.25, %4, %5, %6.5, 'Nota %7', %8)")
                       .arg(n)
                       .arg(n % 50)
                       .arg(n % 97)
                       .arg(n % 13)
                       .arg(n % 2 ? -1 : 0)
                       .arg(40000 + n % 3000)
                       .arg(n % 10)
                       .arg(n % 1000);
        }
        c.execute(sql);
        t.commit();
    }
}

// Kept for the whole process. dir owns the temporary folder holding the SQLCipher file, and
// esquema is the object the connection is given by address.
struct Base {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Connection> conexion;
    EsquemaBench esquema;
};

// Built once per engine and cached in a function-static map. The first benchmark on an engine pays
// for creating and filling 1.1 million rows, but it does so before its timed loop.
Base* base(EngineKind k) {
    static std::map<EngineKind, std::unique_ptr<Base>> bases;
    auto& b = bases[k];
    if (b) return b.get();
    b = std::make_unique<Base>();
    ConnectionParams p;
    if (k == EngineKind::SQLCipher) {
        b->dir = std::make_unique<QTemporaryDir>();
        p.file = b->dir->filePath(QStringLiteral("bench.mdb"));
        p.create = true;
        p.key = QStringLiteral("puntoventa");
    } else {
        p = baseMariaDBNueva(QStringLiteral("mvlt_bench"));
    }
    b->conexion = std::make_unique<Connection>();
    b->conexion->open(p);
    b->conexion->setSchema(&b->esquema);
    const QString texto = k == EngineKind::SQLCipher ? QStringLiteral("VARCHAR(%1)") : QStringLiteral("VARCHAR(%1)");
    // Both tables get the same columns; only their row counts differ.
    for (const QString& t : {QStringLiteral("filas"), QStringLiteral("grande")}) {
        b->conexion->execute(QStringLiteral("CREATE TABLE %1 (ID %2, CODIGO %3, NOMBRE %4, FAMILIA INTEGER, PRECIO "
                                            "DOUBLE, CANTIDAD INTEGER, ACTIVO SMALLINT, FECHA DOUBLE, NOTAS %5, STOCK "
                                            "DOUBLE)")
                                 .arg(t, autonumero(k), texto.arg(20), texto.arg(100), texto.arg(50)));
    }
    llenar(*b->conexion, QStringLiteral("filas"), kFilasConsulta);
    llenar(*b->conexion, QStringLiteral("grande"), kFilasTabla);
    return b.get();
}

// Each iteration builds and opens a new query over all 100000 rows. The MB counter keeps the last
// iteration's memoryUsage, so 52428800 bytes reads as 50.
void AbrirConsulta(benchmark::State& state, EngineKind k) {
    if (!hayMotor(state, k)) return;
    Base* b = base(k);
    size_t memoria = 0;
    for (auto _ : state) {
        Query q(b->conexion.get());
        q.setSQL(QStringLiteral("SELECT * FROM filas"));
        q.open();
        memoria = q.memoryUsage();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.counters["MB"] = static_cast<double>(memoria) / (1024.0 * 1024.0);
}

// The query is opened and the field looked up once, outside the timed loop. Each iteration then
// walks every row from first to eof.
void RecorrerConsulta(benchmark::State& state, EngineKind k) {
    if (!hayMotor(state, k)) return;
    Base* b = base(k);
    Query q(b->conexion.get());
    q.setSQL(QStringLiteral("SELECT * FROM filas"));
    q.open();
    Field* precio = q.fieldByName(QStringLiteral("PRECIO"));
    for (auto _ : state) {
        double suma = 0;
        for (q.first(); !q.eof(); q.next()) suma += precio->asFloat();
        benchmark::DoNotOptimize(suma);
    }
}

// Stored names read 'Artículo número n'. The searched text differs from row 99990's only in letter
// case and lies near the end, so each iteration scans almost the whole result from first.
void Localizar(benchmark::State& state, EngineKind k) {
    if (!hayMotor(state, k)) return;
    Base* b = base(k);
    Query q(b->conexion.get());
    q.setSQL(QStringLiteral("SELECT * FROM filas"));
    q.open();
    for (auto _ : state) {
        q.first();
        const bool ok = q.locate(QStringLiteral("NOMBRE"), {QStringLiteral("ARTÍCULO NÚMERO 99990")},
                                 LocateOptions{true, false});
        // A miss marks the run skipped but the loop goes on.
        if (!ok) state.SkipWithError("no encontrado");
    }
}

// Each append is also timed by hand, besides the framework's timing. Codes run N1, N2… within the
// run, and ID is left to the autonumber.
void AnadirYGrabar(benchmark::State& state, EngineKind k) {
    if (!hayMotor(state, k)) return;
    Base* b = base(k);
    Table t(b->conexion.get());
    t.setTableName(QStringLiteral("grande"));
    t.open();
    std::vector<double> tiempos;
    int n = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        t.append();
        t.fieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("N%1").arg(++n));
        t.fieldByName(QStringLiteral("NOMBRE"))->setAsString(QStringLiteral("Nuevo"));
        t.fieldByName(QStringLiteral("PRECIO"))->setAsFloat(1.5);
        t.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(true);
        t.post();
        tiempos.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }
    std::sort(tiempos.begin(), tiempos.end());
    // Index size/2 is the upper median: with 500 samples it is element 250.
    if (!tiempos.empty()) state.counters["mediana_ms"] = tiempos[tiempos.size() / 2];
    state.counters["filas"] = t.recordCount();
}

// The second registration has no trailing semicolon, so the macro's use supplies it.
#define MVLT_BENCH(funcion)                                                                                     \
    BENCHMARK_CAPTURE(funcion, SQLCipher, EngineKind::SQLCipher)->Unit(benchmark::kMillisecond);                \
    BENCHMARK_CAPTURE(funcion, MariaDB, EngineKind::MariaDB)->Unit(benchmark::kMillisecond)

MVLT_BENCH(AbrirConsulta);
MVLT_BENCH(RecorrerConsulta);
MVLT_BENCH(Localizar);
// A fixed 500 iterations, so each engine's "grande" grows by 500 rows per run.
BENCHMARK_CAPTURE(AnadirYGrabar, SQLCipher, EngineKind::SQLCipher)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK_CAPTURE(AnadirYGrabar, MariaDB, EngineKind::MariaDB)->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace

int main(int argc, char** argv) {
    // The dialogs some benchmarks open are painted without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A message box no one can answer writes itself to standard error, details too, and the run goes on.
    if (!qEnvironmentVariableIsSet(plataforma::ui::kDialogsToStderr)) qputenv(plataforma::ui::kDialogsToStderr, "stderr");
    // QApplication receives argc/argv before benchmark::Initialize, so it can remove the Qt
    // options it recognizes. Initialize then parses the benchmark flags.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The exit code is 0 whatever the benchmarks reported.
    return 0;
}
