// Several desks selling on one database at the same moment: every ticket its
// own number, every tap on the ticket, the lines of a ticket numbered 1 to n,
// every table one open ticket at most. A closing and the deletion of a series
// with its tickets, each caught half way by the other: a ticket's stock is taken
// exactly when the closing accounted it before the ticket went.

#include "Fiabilidad.h"

#include "admin/maestros/ReglasSeries.h"
#include "venta/caja/Calculocierre.h"
#include "venta/caja/Consumostock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <thread>

namespace fiabilidad {
namespace {

class Concurrencia : public BaseFiabilidad {
protected:
    // Starts `cajas` drivers at once, each with its arguments, and waits for all.
    std::vector<std::unique_ptr<Conductor>> todas(const std::vector<int>& cajas, const QStringList& argumentos) {
        std::vector<std::unique_ptr<Conductor>> d;
        for (int caja : cajas)
            d.push_back(
                conductor(caja, argumentos + QStringList{QStringLiteral("--semilla"), QString::number(caja * 7919)}));
        for (auto& c : d) {
            EXPECT_TRUE(c->terminar()) << c->salida();
            EXPECT_TRUE(c->terminoBien()) << c->salida();
            EXPECT_TRUE(c->lineas(QStringLiteral("error")).isEmpty()) << c->salida();
        }
        return d;
    }

    // The taps the drivers reported, by ticket.
    static QMap<int, int> toques(const std::vector<std::unique_ptr<Conductor>>& d) {
        QMap<int, int> n;
        for (const auto& c : d)
            for (const QString& l : c->lineas(QStringLiteral("toque "))) ++n[valor(l, QStringLiteral("id"))];
        return n;
    }

    // Tickets whose lines are not numbered 1 to n, as "ticket: lines".
    QStringList lineasConHuecos() {
        QMap<int, QList<int>> lineas;
        const auto s = conexion().select(
            QStringLiteral("SELECT ID_FACTURA, LINEA FROM PV_FACTURAS_LINEAS ORDER BY ID_FACTURA, LINEA"));
        for (int r = 0; r < s->rowCount(); ++r) lineas[s->value(r, 0).toInt()] << s->value(r, 1).toInt();
        QStringList malas;
        for (auto it = lineas.cbegin(); it != lineas.cend(); ++it)
            for (int i = 0; i < it.value().size(); ++i)
                if (it.value()[i] != i + 1) {
                    malas << QStringLiteral("%1: %2 en la posición %3").arg(it.key()).arg(it.value()[i]).arg(i + 1);
                    break;
                }
        return malas;
    }
};

// Four desks of one establishment take numbers of the same series while they
// tap, seat and close tickets: the numbers are 1 to n with none twice, the
// counter is n, each ticket holds exactly the quantity tapped on it, and no two
// open tickets share one of the four tables.
TEST_P(Concurrencia, CuatroCajasVendiendo) {
    const auto d = todas({1, 2, 3, 4}, {QStringLiteral("--tarea"), QStringLiteral("rafaga"), QStringLiteral("--pasos"),
                                        QStringLiteral("120")});
    int nuevos = 0, sentados = 0;
    for (const auto& c : d) {
        nuevos += static_cast<int>(c->lineas(QStringLiteral("nuevo ")).size());
        sentados += static_cast<int>(c->lineas(QStringLiteral("mesa ")).size());
    }
    ASSERT_GT(nuevos, 4);
    EXPECT_GT(sentados, 0);

    const std::string rotas = invariantes(conexion(), motor(), true).join('\n').toStdString();
    EXPECT_TRUE(rotas.empty()) << rotas;
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE SERIE = 'A'")).toInt(), nuevos);
    EXPECT_EQ(escalar(QStringLiteral("SELECT MAX(NUM) FROM PV_SERIES WHERE SERIE = 'A'")).toInt(), nuevos);

    const QMap<int, int> esperado = toques(d);
    QMap<int, int> guardado;
    const auto s = conexion().select(
        QStringLiteral("SELECT ID_FACTURA, SUM(CANTIDAD) FROM PV_FACTURAS_LINEAS GROUP BY ID_FACTURA"));
    for (int r = 0; r < s->rowCount(); ++r) guardado[s->value(r, 0).toInt()] = qRound(s->value(r, 1).toDouble());
    EXPECT_EQ(guardado, esperado);
    const QStringList huecos = lineasConHuecos();
    EXPECT_TRUE(huecos.isEmpty()) << huecos.join('\n').toStdString();
}

// Two desks tap on the same open ticket at once, each tap a new line: every tap
// is a line and the lines are numbered 1 to n.
TEST_P(Concurrencia, DosCajasEnUnTicket) {
    sql(QStringLiteral(
        "INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, IDLOTE) "
        "VALUES (50, '1', 'A', 1, 1, '0', 1)"));
    sql(QStringLiteral("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, NUM) VALUES (1, 'A', 1)"));
    const auto d = todas({1, 2}, {QStringLiteral("--tarea"), QStringLiteral("tocar"), QStringLiteral("--ticket"),
                                  QStringLiteral("50"), QStringLiteral("--pasos"), QStringLiteral("150")});
    EXPECT_EQ(toques(d).value(50), 300);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 50")).toInt(), 300);
    const QStringList huecos = lineasConHuecos();
    EXPECT_TRUE(huecos.isEmpty()) << huecos.join('\n').toStdString();
}

// Desk 1's batch 1 open, with ticket 100 of series "S1" paid in it (two of article 1,
// which keeps stock in the desk's warehouse 1), and the statements a test runs on
// connections of its own, in threads, while it watches the server's lock waits.
class CierreYSerie : public BaseFiabilidad {
protected:
    void SetUp() override {
        BaseFiabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prepararAlmacenes();
        sql(QStringLiteral("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, NUM) VALUES (1, 'S1', 1)"));
        sql(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 1, :si)"),
            {{QStringLiteral("si"), verdad()}});
        sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado) "
                           "VALUES (1, 1, 1, 0)"));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, "
                           "IDLOTE, CONTABILIZA) VALUES (100, '1', 'S1', 1, 1, '2', 1, 0)"));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, ID_ARTICULO) "
                           "VALUES (100, 1, 2, '0', 1)"));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO) "
                           "VALUES (100, 1, 5)"));
    }

    // The closing of batch 1 of desk 1, its stock taken after `antes` ran inside its transaction.
    void cerrar(Connection& c, const std::function<void()>& antes = {}) {
        caja::RegistrarCierre(c, *BD, caja::idsCierre(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                                      QStringLiteral("1")),
                              1, QDateTime::currentDateTime(), caja::CifrasCierre{}, caja::Arqueo{},
                              [&](Connection& k, const CZULSQL& d, const caja::LoteStock& lote) {
                                  if (antes) antes();
                                  caja::DescontarStock(k, d, lote);
                              });
    }
    static void borrarSerie(Connection& c) { BorrarSerieConDocumentos(c, 1, QStringLiteral("S1")); }

    // `trabajo` on a new connection of its own, in a thread; what it throws goes to `error`.
    std::thread enHilo(const std::function<void(Connection&)>& trabajo, std::string& error) {
        return std::thread([this, trabajo, &error] {
            try {
                Connection otra;
                otra.open(BD->ParametrosMotor());
                otra.setSchema(conexion().schema());
                trabajo(otra);
            } catch (const std::exception& e) {
                error = e.what();
            }
        });
    }

    // On the server, until `n` sessions of this database wait for a row lock. The server refreshes its table of
    // transactions only when nobody has read it for 0.1 s.
    bool esperanBloqueo(int n) {
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 20000) {
            if (escalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX t INNER JOIN "
                                       "information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id WHERE "
                                       "p.DB = DATABASE() AND t.trx_state = 'LOCK WAIT'"))
                    .toInt() >= n)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return false;
    }

    // What ticket 100 left: "stock of article 1 in warehouse 1 : its ACUM_VENTAS : CONTABILIZA of the ticket
    // when it was deleted (not 0: accounted)", and the stock rule.
    std::string resultado() {
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS")).toInt(), 0);
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS_LINEAS")).toInt(), 0);
        EXPECT_NE(escalar(QStringLiteral("SELECT Contabilizado FROM PV_ARQUEO")).toInt(), 0) << "el lote no se ha cerrado";
        const QStringList rotas = invariantesStock(conexion());
        EXPECT_TRUE(rotas.isEmpty()) << rotas.join(QLatin1Char('\n')).toStdString();
        return (soporte::filasComoTexto(conexion(), QStringLiteral("SELECT STOCK FROM PV_STOCK WHERE ID_ALMACEN = 1 AND "
                                                                  "ID_ARTICULO = 1")) +
               QLatin1Char(':') +
               soporte::filasComoTexto(conexion(), QStringLiteral("SELECT ACUM_VENTAS FROM PV_ARTICULOS WHERE "
                                                                  "ID_ARTICULO = 1")) +
               QLatin1Char(':') +
               soporte::filasComoTexto(conexion(), QStringLiteral("SELECT CASE WHEN CONTABILIZA <> 0 THEN 1 ELSE 0 "
                                                                  "END FROM MVLT_TICKETS_BORRADOS")))
            .toStdString();
    }
};

// The series is deleted while the closing that accounts its ticket runs: the
// deletion reads the ticket as not yet accounted, deletes its lines (on the server
// then it waits for the ticket's row, which the closing holds; on the desktop file
// it waits for the closing's transaction), and deletes it once the closing has
// committed. The closing, reading the lines after its deletion began, still reads
// them as they were committed: it takes their stock, and the ticket it deleted was
// an accounted one, whose consumption stays.
TEST_P(CierreYSerie, LaSerieSeBorraMientrasSeCierra) {
    std::string error, errorCierre;
    std::thread borrado;
    try {
        cerrar(conexion(), [&] {
        borrado = enHilo(borrarSerie, error);
            if (motor() != EngineKind::MariaDB) return;
            EXPECT_TRUE(esperanBloqueo(1)) << "el borrado no espera al cierre";
            // What the deletion read: the ticket as committed, not yet accounted.
            Connection otra;
            otra.open(BD->ParametrosMotor());
            EXPECT_EQ(otra.scalar(QStringLiteral("SELECT CONTABILIZA FROM PV_FACTURAS WHERE ID_FACTURA = 100")).toInt(),
                      0);
        });
    } catch (const std::exception& e) {
        errorCierre = e.what();
    }
    if (borrado.joinable()) borrado.join();
    EXPECT_EQ(errorCierre, "");
    EXPECT_EQ(error, "");
    EXPECT_EQ(resultado(), "-2:2:1");
}

// The series is deleted while the closing waits for its ticket: the closing had read
// the ticket among those it accounts, but its accounting finds it gone, and it takes
// no stock for it. On the server a third session holds the ticket's row until the
// deletion and then the closing wait for it, in that order; on the desktop file the
// deletion runs whole before the closing.
TEST_P(CierreYSerie, LaSerieSeBorraAntesDeContabilizar) {
    std::string errorBorrado, errorCierre;
    if (motor() == EngineKind::MariaDB) {
        Connection tercera;
        tercera.open(BD->ParametrosMotor());
        plataforma::bd::Transaction t(tercera);
        tercera.select(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = 100 FOR UPDATE"));
        std::thread borrado = enHilo(borrarSerie, errorBorrado);
        EXPECT_TRUE(esperanBloqueo(1)) << "el borrado no espera";
        std::thread cierre = enHilo([this](Connection& c) { cerrar(c); }, errorCierre);
        EXPECT_TRUE(esperanBloqueo(2)) << "el cierre no espera";
        t.commit();
        borrado.join();
        cierre.join();
    } else {
        borrarSerie(conexion());
        cerrar(conexion());
    }
    EXPECT_EQ(errorBorrado, "");
    EXPECT_EQ(errorCierre, "");
    EXPECT_EQ(resultado(), "0:0:0");
}

MVLT_EN_AMBOS_MOTORES(Concurrencia);
MVLT_EN_AMBOS_MOTORES(CierreYSerie);

}  // namespace
}  // namespace fiabilidad
