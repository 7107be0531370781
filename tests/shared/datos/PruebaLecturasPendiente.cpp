// What setting an order's wait reads on the server does not grow with the notes of
// the article's history, whatever the server's statistics say. Here they say the
// notes' table holds one note (as for tables filled since they were last counted),
// which leads a planner left to itself to read every stored note first and look for
// the order's lines in each of them; the lines of the notes that name the order are
// read first, by the order's key, once.
#include "shared/datos/Pendiente.h"

#include "soporte/EstadisticasViejas.h"
#include "soporte/Motores.h"

#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using plataforma::bd::Connection;

// A count the server keeps of this session's reads: rows looked up by a key (Handler_read_key), rows read in
// a table's own order, as a read of the whole table does (Handler_read_rnd_next).
long long lecturas(Connection& c, const char* cuenta) {
    return c.select(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(cuenta)))->value(0, 1).toLongLong();
}

// `cuantas` rows in one INSERT of `cabecera`, the text of row i from `fila`.
template <class Fila>
void insertar(Connection& c, const QString& cabecera, int cuantas, Fila fila) {
    QStringList v;
    for (int i = 0; i < cuantas; ++i) v << QLatin1Char('(') + fila(i) + QLatin1Char(')');
    c.execute(cabecera + QStringLiteral(" VALUES ") + v.join(QLatin1Char(',')));
}

TEST(LecturasPendiente, LoQueEsperaUnPedidoSeLeePorSuClaveNoPorLaHistoria) {
    if (soporte::servidorMariaDB().isEmpty()) GTEST_SKIP() << "sin servidor MariaDB (MVLT_TEST_MARIADB)";
    Connection c;
    c.open(soporte::baseNueva(plataforma::bd::EngineKind::MariaDB));
    bd::crearEsquema(c);
    // A restaurant's history: 300 past orders of the same 200 articles, each received
    // whole by its own transferred note of 200 lines.
    constexpr int kPedidos = 300, kArticulos = 200, kNuevo = kPedidos + 1;
    const QString lineasPedido =
        QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, Unidades, CantidadPedida)");
    const QString lineasAlbaran = QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdArticulo, Unidades, "
                                                 "CantidadServida, IdPedido, LineaPedido)");
    c.execute(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ', 'Caja', 12)"));
    insertar(c, QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK)"), kArticulos,
             [](int i) { return QStringLiteral("%1, 'Artículo %1', 1").arg(i + 1); });
    insertar(c, QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, IdProveedor, IdAlmacen, Estado)"), kNuevo,
             [](int i) { return QStringLiteral("%1, 1, 1, '%2'").arg(i + 1).arg(i + 1 < kNuevo ? 3 : 0); });
    insertar(c, QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, IdProveedor, IdAlmacen, Estado)"), kNuevo,
             [](int i) { return QStringLiteral("%1, 1, 1, '%2'").arg(i + 1).arg(i + 1 < kNuevo ? 1 : 0); });
    for (int p = 1; p <= kPedidos; ++p) {
        insertar(c, lineasPedido, kArticulos, [p](int i) { return QStringLiteral("%1, %2, %2, 'CAJ', 2").arg(p).arg(i + 1); });
        insertar(c, lineasAlbaran, kArticulos,
                 [p](int i) { return QStringLiteral("%1, %2, %2, 'CAJ', 2, %1, %2").arg(p).arg(i + 1); });
    }
    // A new order of 20 articles, 3 boxes of article 7, picked whole by the note in process.
    insertar(c, lineasPedido, 20,
             [](int i) { return QStringLiteral("%1, %2, %2, 'CAJ', %3").arg(kNuevo).arg(i + 1).arg(i == 6 ? 3 : 1); });
    insertar(c, lineasAlbaran, 20,
             [](int i) { return QStringLiteral("%1, %2, %2, 'CAJ', 1, %1, %2").arg(kNuevo).arg(i + 1); });
    // What the server's statistics say of the notes: one note of 200 lines of one order.
    soporte::estadisticasDeUnAlbaran(c);

    pendiente::Cambios cambios;
    cambios.Pedido(kNuevo, 7, 1);
    const long long antes = lecturas(c, "Handler_read_key"), enOrden = lecturas(c, "Handler_read_rnd_next");
    c.beginTransaction();
    pendiente::Recalcular(c, cambios);
    c.commit();
    // Looked up once by the order's key, not in each of the 300 stored notes; no stored note nor their lines
    // read whole.
    const long long hechas = lecturas(c, "Handler_read_key") - antes;
    EXPECT_LT(hechas, kPedidos / 2) << "búsquedas por clave: " << hechas;
    const long long seguidas = lecturas(c, "Handler_read_rnd_next") - enOrden;
    EXPECT_LT(seguidas, kArticulos) << "filas leídas en el orden de su tabla: " << seguidas;
    EXPECT_EQ(soporte::filasComoTexto(c, QStringLiteral("SELECT Espera FROM PV_PEDIDOS_ESPERA WHERE IdPedido = :p"),
                                      {{QStringLiteral("p"), kNuevo}}),
              QStringLiteral("36"));
}

}  // namespace
