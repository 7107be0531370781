#pragma once

// The server's statistics made to say that the delivery notes' tables hold one note
// of 200 lines of one order, as after an ANALYZE TABLE run when they were nearly
// empty, however many rows they hold: rows of the server's own statistics tables
// (which it prefers to its engine's) for the connection's database, the tables
// flushed so that the next statements plan by them. For a test or a benchmark of
// what a read costs when the planner is misled; the server only (MariaDB).

#include "plataforma/bd/Connection.h"

namespace soporte {

inline void estadisticasDeUnAlbaran(plataforma::bd::Connection& c) {
    const plataforma::bd::Params base{{QStringLiteral("b"), c.scalar(QStringLiteral("SELECT DATABASE()"))}};
    c.execute(QStringLiteral("INSERT INTO mysql.table_stats (db_name, table_name, cardinality) VALUES (:b, 'pv_albaranes', "
                             "1), (:b, 'pv_albaranes_lineas', 200)"),
              base);
    c.execute(QStringLiteral("INSERT INTO mysql.index_stats (db_name, table_name, index_name, prefix_arity, avg_frequency) "
                             "VALUES (:b, 'pv_albaranes_lineas', 'PRIMARY', 1, 200), (:b, 'pv_albaranes_lineas', 'PRIMARY', "
                             "2, 1), (:b, 'pv_albaranes_lineas', 'IX_PV_ALBARANES_LINEAS_PEDIDO', 1, 200), (:b, "
                             "'pv_albaranes_lineas', 'IX_PV_ALBARANES_LINEAS_PEDIDO', 2, 200)"),
              base);
    c.execute(QStringLiteral("FLUSH TABLES PV_ALBARANES, PV_ALBARANES_LINEAS"));
    c.execute(QStringLiteral("SET SESSION use_stat_tables = PREFERABLY_FOR_QUERIES"));
}

}  // namespace soporte
