// Several desks selling on one database at the same moment: every ticket its
// own number, every tap on the ticket, the lines of a ticket numbered 1 to n,
// every table one open ticket at most.

#include "Fiabilidad.h"

#include <QMap>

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

MVLT_EN_AMBOS_MOTORES(Concurrencia);

}  // namespace
}  // namespace fiabilidad
