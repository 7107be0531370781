/*
 * Tests the sales ticket against a database: how new tickets are numbered per establishment and
 * series, that identifiers which are not numbers write nothing, that two desks never draw the same
 * number, how state changes touch the ticket and its table, and parking, table assignment and
 * clearing. The fixture builds each Ticket on a connection with the shared dialect, the working
 * state kvo and the ticket data `datos`. It points the ticket's clock at the base's clock, so
 * written opening and closing times can be compared with sqlNumber(toOleDate(reloj())). Results
 * are read back through filas(), which joins columns with ":" and rows with " | ".
 */
#include "BaseVenta.h"

#include "plataforma/bd/Error.h"
#include "venta/principal/Ticket.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <thread>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::texto::sqlNumber;
using plataforma::texto::toOleDate;

class TicketVenta : public BaseVenta {
protected:
    // Returns the Ticket by value with Ahora set to the base clock. Tickets built directly with
    // the constructor, as in the threaded test, do not get this setting.
    Ticket ticket(Connection& c, TDatosTicket& d) {
        Ticket t(c, *dialecto, kvo, d);
        t.Ahora = &BaseVenta::reloj;
        return t;
    }
    // The columns a new ticket writes, as "SERIE:NUMERO:ESTAB:CAJA:USUARIO:LOTE:ESTADO:CUBIERTOS:MESA:TIPOVENTA:CONTABILIZA:APERTURA".
    QString filaTicket(int id) {
        return filas(QStringLiteral("SELECT SERIE, NUMERO, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, IDLOTE, ESTADO, "
                                    "CUBIERTOS, ID_MESA, ID_TIPOVENTA, CONTABILIZA, FECHA_APERTURA FROM PV_FACTURAS "
                                    "WHERE ID_FACTURA = %1")
                         .arg(id));
    }
    // Counts the tickets of one establishment, so a refused ticket can be shown to have added no
    // row.
    int ticketsDe(int establecimiento) {
        return conexion
            .scalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ID_ESTABLECIMIENTO = %1").arg(establecimiento))
            .toInt();
    }
};

// One numbering scenario. Its `previas` statements run first. Then one NuevoTicket runs per entry
// of usarF2, and tickets[i] gives the outcome expected for usarF2[i]. Each case uses its own
// establishment, so counters and rows never mix between cases.
struct CasoNumeracion {
    const char* nombre;
    int establecimiento;
    QStringList previas;  // statements run first
    QString serieF1;
    std::vector<int> usarF2;  // one new ticket each
    QStringList tickets;      // "SERIE/NUMERO" of each, or "fin"
    QString contadores;       // PV_SERIES of the establishment: "SERIE:NUM | ..."
};

TEST_P(TicketVenta, NumeracionDeTicketsNuevos) {
    // Traced example: in "el contador sigue" the counter for A starts at 41, so the two tickets
    // get A/42 and A/43 and the counter ends at 43. In "fin de la numeración" a counter of -2
    // refuses both tickets and stays at -2.
    const CasoNumeracion casos[] = {
        {"el primer ticket de una serie sin contador", 1, {}, "A", {0}, {"A/1"}, "A:1"},
        {"el contador sigue",
         2,
         {"INSERT INTO PV_SERIES (IdEstablecimiento,SERIE,NUM) VALUES (2,'A',41)"},
         "A",
         {0, 0},
         {"A/42", "A/43"},
         "A:43"},
        {"dos series con contadores propios", 3, {}, "A", {0, 1, 0, 1, 1}, {"A/1", "B/1", "A/2", "B/2", "B/3"},
         "A:2 | B:3"},
        {"una serie vacía es un blanco", 4, {}, "", {0}, {" /1"}, " :1"},
        {"fin de la numeración",
         5,
         {"INSERT INTO PV_SERIES (IdEstablecimiento,SERIE,NUM) VALUES (5,'A',-2)"},
         "A",
         {0, 0},
         {"fin", "fin"},
         "A:-2"},
        // Another establishment already has A/1: the new ticket is its own row.
        {"el mismo número en otro establecimiento",
         6,
         {"INSERT INTO PV_FACTURAS (NUMERO,ID_CAJA,ID_USUARIO,ID_ESTABLECIMIENTO,ESTADO,IDLOTE,SERIE) "
          "VALUES ('1',2,3,99,'0',4,'A')"},
         "A",
         {0},
         {"A/1"},
         "A:1"},
    };
    // The expected FECHA_APERTURA text, which works because ticket() points the Ticket at the same
    // clock.
    const QString apertura = sqlNumber(toOleDate(reloj()));
    for (const CasoNumeracion& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString& s : c.previas) sql(s);
        kvo.IdEstablecimiento = QString::number(c.establecimiento);
        kvo.SerieF1 = c.serieF1;
        // Tariff 2 is set so the ticket's TarifaNum and Tarifa can be checked as 2 and "2".
        kvo.TarifaNum = 2;
        for (size_t i = 0; i < c.usarF2.size(); ++i) {
            kvo.UsarSerieF2 = c.usarF2[i];
            // Cleared before each ticket so Serie, Numero and the id cannot carry over from the
            // previous one.
            datos = TDatosTicket{};
            const int antes = ticketsDe(c.establecimiento);
            // Only messages shown after this count are compared, since `ui` keeps those of earlier
            // tickets.
            const int mensajes = static_cast<int>(ui.texts().size());
            const bool abierto = ticket(conexion, datos).NuevoTicket();
            // A refused ticket shows exactly one message, adds no row and leaves IdFacturaNum at
            // 0.
            if (c.tickets[i] == QLatin1String("fin")) {
                EXPECT_FALSE(abierto);
                EXPECT_EQ(ui.texts().mid(mensajes), QStringList{QStringLiteral("Fin de la numeración")});
                EXPECT_EQ(ticketsDe(c.establecimiento), antes);
                EXPECT_EQ(datos.IdFacturaNum, 0);
                continue;
            }
            ASSERT_TRUE(abierto);
            const QStringList serieNumero = c.tickets[i].split(QLatin1Char('/'));
            EXPECT_EQ(datos.Serie, serieNumero[0]);
            EXPECT_EQ(datos.Numero, serieNumero[1]);
            EXPECT_EQ(datos.IdFactura, QString::number(datos.IdFacturaNum));
            EXPECT_EQ(datos.TarifaNum, 2);
            EXPECT_EQ(datos.Tarifa, QStringLiteral("2"));
            // The fixed 2, 3 and 4 are the desk, user and batch each new row is expected to carry.
            // The zeros are ESTADO, CUBIERTOS, table, sale type and CONTABILIZA.
            EXPECT_EQ(filaTicket(datos.IdFacturaNum), QStringLiteral("%1:%2:%3:2:3:4:0:0:0:0:0:%4")
                                                          .arg(serieNumero[0], serieNumero[1])
                                                          .arg(c.establecimiento)
                                                          .arg(apertura));
        }
        // The counter table of the establishment after all its tickets, one "SERIE:NUM" per
        // series.
        EXPECT_EQ(filas(QStringLiteral("SELECT SERIE, NUM FROM PV_SERIES WHERE IdEstablecimiento = %1 ORDER BY SERIE")
                            .arg(c.establecimiento)),
                  c.contadores);
    }
}

TEST_P(TicketVenta, IdentificadoresQueNoSonNumerosNoEscribenNada) {
    const struct {
        QString TDatosKVO::*miembro;
        const char* valor;
    } casos[] = {{&TDatosKVO::IdLote, ""}, {&TDatosKVO::IdUsuario, "3 OR 1=1"}, {&TDatosKVO::IdCaja, "dos"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        TDatosKVO bueno = kvo;
        // Writes through a pointer to member, so one loop covers the three fields.
        kvo.*c.miembro = QString::fromUtf8(c.valor);
        EXPECT_THROW(ticket(conexion, datos).NuevoTicket(), DatabaseError);
        kvo = bueno;
    }
    // No counter row and no ticket may be left by any of the refused attempts, not even the series
    // counter a first ticket would create.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PV_SERIES")), QStringLiteral("0"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS")), QStringLiteral("0"));
}

// Two desks of one establishment numbering one series never share a number:
// taking turns, and at the same time from two threads (the series has no
// counter row yet, so both may try to create it).
TEST_P(TicketVenta, DosCajasNoCompartenNumero) {
    // A second connection on the same schema stands for a second desk.
    Connection otra;
    otra.open(params);
    otra.setSchema(conexion.schema());
    TDatosTicket datosOtra;
    QStringList numeros;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ticket(conexion, datos).NuevoTicket());
        ASSERT_TRUE(ticket(otra, datosOtra).NuevoTicket());
        numeros << datos.Numero << datosOtra.Numero;
    }
    // Alternating desks must continue one sequence 1 to 6 on the shared counter.
    EXPECT_EQ(numeros, QStringList({"1", "2", "3", "4", "5", "6"}));

    // A fresh series with no counter row, so both threads may race to insert it.
    kvo.SerieF1 = QStringLiteral("C");
    constexpr int porCaja = 25;
    std::vector<int> tomados[2];
    std::string errores[2];
    // Each thread opens its own connection. Exceptions are stored in errores rather than left to
    // escape the thread, and an empty text means success.
    auto caja = [&](int n) {
        try {
            Connection c;
            c.open(params);
            TDatosTicket d;
            for (int i = 0; i < porCaja; ++i) {
                Ticket t(c, *dialecto, kvo, d);
                // A refused number is turned into an error so it shows up in errores.
                if (!t.NuevoTicket()) throw std::runtime_error("sin número");
                tomados[n].push_back(d.Numero.toInt());
            }
        } catch (const std::exception& e) {
            errores[n] = e.what();
        }
    };
    std::thread a(caja, 0), b(caja, 1);
    a.join();
    b.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    std::vector<int> todos = tomados[0];
    todos.insert(todos.end(), tomados[1].begin(), tomados[1].end());
    // After merging and sorting, the 50 numbers must be exactly 1 to 50: no duplicate and no gap.
    std::sort(todos.begin(), todos.end());
    std::vector<int> esperados(2 * porCaja);
    for (int i = 0; i < 2 * porCaja; ++i) esperados[i] = i + 1;
    EXPECT_EQ(todos, esperados);
    EXPECT_EQ(filas(QStringLiteral("SELECT NUM FROM PV_SERIES WHERE SERIE = 'C'")), QString::number(2 * porCaja));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM PV_FACTURAS WHERE SERIE = 'C'")),
              QString::number(2 * porCaja));
}

// One state change on a fresh ticket and table. `cambia` is CambiarEstado's expected result, and
// `fila` is the ticket row read back afterwards.
struct CasoEstado {
    const char* estadoInicial;
    const char* codigo;
    int cliente, habitacion, facturarA;
    bool cambia;
    // ESTADO:ID_CAJA:ID_USUARIO:FECHA_CIERRE:IdCliente:Habitacion:Id_FacturarA, %F the closing time
    const char* fila;
    int estadoMesa;  // of the ticket's table afterwards (occupied, 1, before)
};

TEST_P(TicketVenta, CambiarEstado) {
    // As the rows show, codes 2, 6 and 7 write the closing time, the desk and user 2:3 and the
    // client, room or bill-to, and free the table (0). Codes 0 and 1 keep desk 7:8 and the open
    // table. Codes 10 and 11 take desk 2:3 but no closing time. Tickets already in state 8, 9 or
    // 10 do not change.
    const CasoEstado casos[] = {
        {"0", "1", 0, 0, 0, true, "1:7:8::0:0:0", 1},
        {"1", "0", 0, 0, 0, true, "0:7:8::0:0:0", 1},
        {"0", "2", 0, 0, 0, true, "2:2:3:%F:0:0:0", 0},
        {"1", "6", 11, 0, 0, true, "6:2:3:%F:11:0:0", 0},
        {"0", "7", 0, 12, 0, true, "7:2:3:%F:0:12:0", 0},
        {"0", "2", 0, 0, 13, true, "2:2:3:%F:0:0:13", 0},
        {"0", "10", 0, 0, 0, true, "10:2:3::0:0:0", 1},
        {"1", "11", 0, 0, 0, true, "11:2:3::0:0:0", 1},
        {"8", "2", 0, 0, 0, false, "8:7:8::0:0:0", 1},
        {"9", "0", 0, 0, 0, false, "9:7:8::0:0:0", 1},
        {"10", "1", 5, 5, 5, false, "10:7:8::0:0:0", 1},
    };
    const QString cierre = sqlNumber(toOleDate(reloj()));
    // Ids start at 101. The first case leaves ticket 101 in state 1, and the checks at the end
    // rely on that.
    int id = 100;
    for (const CasoEstado& c : casos) {
        ++id;
        SCOPED_TRACE(std::string(c.estadoInicial) + " -> " + c.codigo);
        // Every case has its own table, created occupied (ESTADO 1), so its state afterwards
        // belongs only to that ticket.
        sql(QStringLiteral("INSERT INTO PV_MESAS (ID_MESA, CODIGO, ESTADO, Id_Sala) VALUES (%1, 'M%1', 1, 1)").arg(id));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA,NUMERO,ID_CAJA,ID_USUARIO,ID_ESTABLECIMIENTO,ID_MESA,"
                           "ESTADO,IDLOTE,SERIE) VALUES (%1,'%1',7,8,1,%1,'%2',4,'A')")
                .arg(id)
                .arg(QLatin1String(c.estadoInicial)));
        EXPECT_EQ(ticket(conexion, datos)
                      .CambiarEstado(id, QLatin1String(c.codigo), c.cliente, c.habitacion, c.facturarA),
                  c.cambia);
        EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO, ID_CAJA, ID_USUARIO, FECHA_CIERRE, IdCliente, Habitacion, "
                                       "Id_FacturarA FROM PV_FACTURAS WHERE ID_FACTURA = %1")
                            .arg(id)),
                  QString::fromLatin1(c.fila).replace(QStringLiteral("%F"), cierre));
        EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_MESAS WHERE ID_MESA = %1").arg(id)),
                  QString::number(c.estadoMesa));
    }

    // No row; no ticket on screen; a closing without a waiter is refused whole.
    EXPECT_FALSE(ticket(conexion, datos).CambiarEstado(999, QStringLiteral("2")));
    // No ticket on screen, so there is nothing to park.
    datos.IdFacturaNum = 0;
    EXPECT_FALSE(ticket(conexion, datos).PonerPendiente());
    kvo.IdUsuario.clear();
    EXPECT_THROW(ticket(conexion, datos).CambiarEstado(101, QStringLiteral("2")), DatabaseError);
    EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = 101")), QStringLiteral("1"));
    EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_MESAS WHERE ID_MESA = 101")), QStringLiteral("1"));
}

TEST_P(TicketVenta, PendientesMesaYLimpieza) {
    // Open tickets: of this desk (parked), of another desk, of another establishment; a paid one.
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA,ID_ESTABLECIMIENTO,ID_CAJA,ESTADO) VALUES "
                       "(1,1,2,'0'),(2,1,3,'0'),(3,9,2,'0'),(4,1,2,'2')"));
    // Only row 1 (establishment 1, desk 2, open) is parked. Other desks, other establishments and
    // paid tickets keep their state.
    ticket(conexion, datos).PasarAPendientes();
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ESTADO FROM PV_FACTURAS ORDER BY ID_FACTURA")),
              QStringLiteral("1:1 | 2:0 | 3:0 | 4:2"));

    sql(QStringLiteral("INSERT INTO PV_MESAS (ID_MESA, CODIGO, Id_Sala) VALUES (5, 'T5', 1)"));
    Ticket t = ticket(conexion, datos);
    // A known table shows its CODIGO. An unknown id shows the number itself, and datos still takes
    // the room and table.
    EXPECT_EQ(t.PonerMesa(1, 5), QStringLiteral("Sala: 1, Mesa :T5"));
    EXPECT_EQ(t.PonerMesa(2, 77), QStringLiteral("Sala: 2, Mesa :77"));
    EXPECT_EQ(datos.IdSala, 2);
    EXPECT_EQ(datos.IdMesa, 77);

    datos.Referencia = QStringLiteral("Terraza");
    ASSERT_TRUE(t.NuevoTicket());
    t.LimpiarTicket();
    EXPECT_EQ(datos.IdFacturaNum, 0);
    EXPECT_EQ(datos.IdFactura, QStringLiteral("0"));
    EXPECT_EQ(datos.Numero, QString());
    EXPECT_EQ(datos.Serie, QString());
    EXPECT_EQ(datos.TarifaNum, 0);
    EXPECT_EQ(datos.Tarifa, QString());
    EXPECT_EQ(datos.IdMesa, 0);
    EXPECT_EQ(datos.IdSala, 0);
    EXPECT_EQ(datos.Referencia, QStringLiteral("Terraza"));
}

MVLT_EN_AMBOS_MOTORES(TicketVenta);

}  // namespace
