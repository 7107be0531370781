/*
 * Tests Ticket against a real database for each engine: numbering of new tickets, state changes,
 * parking and recovering pending tickets, seating at tables, loading a stored ticket and its
 * reference. Every Ticket is built by ticket() on the fixture's kvo and a TDatosTicket passed by
 * reference, so the tests check a call's effect on the screen record through that record and its
 * effect on the database through filas(), whose results join columns with ":" and rows with " | ".
 * The clock is fixed, so opening and closing times can be compared exactly. dosCajasALaVez and
 * DosCajasNoCompartenNumero run two threads, each on its own connection, to check that numbers,
 * recoveries and seats are never handed to both desks.
 */
#include "BaseVenta.h"

#include "plataforma/bd/Error.h"
#include "venta/nucleo/Ticket.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <array>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::texto::sqlNumber;
using plataforma::texto::toOleDate;

class TicketVenta : public BaseVenta {
protected:
    Ticket ticket(Connection& c, TDatosTicket& d) {
        // The record d is held by reference, so fields the ticket fills, such as IdFacturaNum or
        // Numero, are read back from the caller's variable after the call.
        Ticket t(c, *dialecto, kvo, d);
        // With the fixed clock, FECHA_APERTURA and FECHA_CIERRE equal
        // sqlNumber(toOleDate(reloj())), which the tests compute on their own side.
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
    // Runs `trabajo` at two desks at once (0 and 1), each on a connection of its
    // own with its own ticket on screen; what each met, "" when nothing went wrong.
    std::array<std::string, 2> dosCajasALaVez(const std::function<void(int, Ticket&, TDatosTicket&)>& trabajo) {
        // Both entries start empty, so a desk that finishes without an exception reports "".
        std::array<std::string, 2> errores;
        auto caja = [&](int n) {
            try {
                Connection c;
                // Each desk opens its own connection and takes the fixture's schema, so the two
                // desks are separate database sessions working on the same tables.
                c.open(params);
                c.setSchema(conexion.schema());
                TDatosTicket suyo;
                Ticket t(c, *dialecto, kvo, suyo);
                trabajo(n, t, suyo);
            } catch (const std::exception& e) {
                errores[static_cast<size_t>(n)] = e.what();
            }
        };
        // Both threads are started before either is joined, so their work overlaps.
        std::thread a(caja, 0), b(caja, 1);
        a.join();
        b.join();
        return errores;
    }
    int ticketsDe(int establecimiento) {
        // Counting the rows of one establishment shows whether a refused ticket wrote anything.
        return conexion
            .scalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ID_ESTABLECIMIENTO = %1").arg(establecimiento))
            .toInt();
    }
};

// One numbering scenario: usarF2 holds the UsarSerieF2 value for each new ticket, and tickets
// holds the expected result at the same index, so both lists have the same length.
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
    // All cases share one database, so each uses its own establishment to keep PV_SERIES counters
    // apart. Example: with the counter of A at 41, two tickets get A/42 and A/43 and the counter
    // ends at 43; with the counter at -2 both are refused and the counter stays -2.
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
    // Computed once, since the clock is fixed and every new ticket is stamped with the same time.
    const QString apertura = sqlNumber(toOleDate(reloj()));
    for (const CasoNumeracion& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const QString& s : c.previas) sql(s);
        // The establishment changes per case, while TarifaNum stays 2 and is expected back in
        // datos.
        kvo.IdEstablecimiento = QString::number(c.establecimiento);
        kvo.SerieF1 = c.serieF1;
        kvo.TarifaNum = 2;
        for (size_t i = 0; i < c.usarF2.size(); ++i) {
            kvo.UsarSerieF2 = c.usarF2[i];
            // A fresh record for each ticket keeps values from the previous ticket from passing as
            // this one's.
            datos = TDatosTicket{};
            const int antes = ticketsDe(c.establecimiento);
            // Messages shown before this ticket are counted, so mid() compares only those this
            // ticket added.
            const int mensajes = static_cast<int>(ui.texts().size());
            const bool abierto = ticket(conexion, datos).NuevoTicket();
            // A refused ticket must show exactly one message, write no row and leave IdFacturaNum
            // at 0.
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
            // The desk, user and lot columns are expected as 2, 3 and 4 in every case, and ESTADO
            // through TIPOVENTA as 0; only series, number, establishment and opening time vary.
            EXPECT_EQ(filaTicket(datos.IdFacturaNum), QStringLiteral("%1:%2:%3:2:3:4:0:0:0:0:0:%4")
                                                          .arg(serieNumero[0], serieNumero[1])
                                                          .arg(c.establecimiento)
                                                          .arg(apertura));
        }
        // The counters are read after all tickets of the case; an empty series shows its blank, as
        // in " :1".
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
        // kvo is copied and restored after each case, so every case changes a single field.
        TDatosKVO bueno = kvo;
        kvo.*c.miembro = QString::fromUtf8(c.valor);
        EXPECT_THROW(ticket(conexion, datos).NuevoTicket(), DatabaseError);
        kvo = bueno;
    }
    // No counter and no ticket may exist afterwards, so each refusal happened before anything was
    // written.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PV_SERIES")), QStringLiteral("0"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS")), QStringLiteral("0"));
}

// Two desks of one establishment numbering one series never share a number:
// taking turns, and at the same time from two threads (the series has no
// counter row yet, so both may try to create it).
TEST_P(TicketVenta, DosCajasNoCompartenNumero) {
    Connection otra;
    otra.open(params);
    otra.setSchema(conexion.schema());
    TDatosTicket datosOtra;
    QStringList numeros;
    for (int i = 0; i < 3; ++i) {
        // Alternating the two connections on one series must give consecutive numbers, 1 to 6,
        // with none repeated.
        ASSERT_TRUE(ticket(conexion, datos).NuevoTicket());
        ASSERT_TRUE(ticket(otra, datosOtra).NuevoTicket());
        numeros << datos.Numero << datosOtra.Numero;
    }
    EXPECT_EQ(numeros, QStringList({"1", "2", "3", "4", "5", "6"}));

    // Series C has no counter row yet, so both threads may meet a missing counter at the start.
    kvo.SerieF1 = QStringLiteral("C");
    constexpr int porCaja = 25;
    std::vector<int> tomados[2];
    std::string errores[2];
    auto caja = [&](int n) {
        try {
            Connection c;
            c.open(params);
            TDatosTicket d;
            for (int i = 0; i < porCaja; ++i) {
                // A new Ticket per number, each reusing the same record d.
                Ticket t(c, *dialecto, kvo, d);
                // A refusal becomes an exception so the thread records it as "sin número" and
                // stops.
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
    // Sorted together, the numbers must equal 1 to 50 exactly: a repeated number or a gap makes
    // the vectors differ.
    std::sort(todos.begin(), todos.end());
    std::vector<int> esperados(2 * porCaja);
    for (int i = 0; i < 2 * porCaja; ++i) esperados[i] = i + 1;
    EXPECT_EQ(todos, esperados);
    // The counter must end at 50 and the stored tickets must hold 50 distinct numbers.
    EXPECT_EQ(filas(QStringLiteral("SELECT NUM FROM PV_SERIES WHERE SERIE = 'C'")), QString::number(2 * porCaja));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(DISTINCT NUMERO) FROM PV_FACTURAS WHERE SERIE = 'C'")),
              QString::number(2 * porCaja));
}

// One state change of a ticket that sits at a table whose state starts at 1.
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
    // Closing codes 2, 6 and 7 stamp desk 2, user 3 and the closing time and free the table; codes
    // 0, 1, 10 and 11 leave the table at 1 and write no closing time, with 0 and 1 keeping desk 7
    // and waiter 8. From 8, 9 or 10 nothing changes and the call returns false.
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
    // Ids start at 101, and each case uses the same id for its ticket, number and table.
    int id = 100;
    for (const CasoEstado& c : casos) {
        ++id;
        SCOPED_TRACE(std::string(c.estadoInicial) + " -> " + c.codigo);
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
    // With no ticket on screen there is nothing to park.
    datos.IdFacturaNum = 0;
    EXPECT_FALSE(ticket(conexion, datos).PonerPendiente());
    kvo.IdUsuario.clear();
    // Without a user the closing of ticket 101 throws, and its state (1, from the first case) and
    // its table stay as they were.
    EXPECT_THROW(ticket(conexion, datos).CambiarEstado(101, QStringLiteral("2")), DatabaseError);
    EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = 101")), QStringLiteral("1"));
    EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_MESAS WHERE ID_MESA = 101")), QStringLiteral("1"));
}

TEST_P(TicketVenta, PendientesMesaYLimpieza) {
    // Open tickets: of this desk (parked), of another desk, of another establishment; a paid one.
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA,ID_ESTABLECIMIENTO,ID_CAJA,ESTADO) VALUES "
                       "(1,1,2,'0'),(2,1,3,'0'),(3,9,2,'0'),(4,1,2,'2')"));
    ticket(conexion, datos).PasarAPendientes();
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ESTADO FROM PV_FACTURAS ORDER BY ID_FACTURA")),
              QStringLiteral("1:1 | 2:0 | 3:0 | 4:2"));

    sql(QStringLiteral("INSERT INTO PV_MESAS (ID_MESA, CODIGO, Id_Sala) VALUES (5, 'T5', 1)"));
    Ticket t = ticket(conexion, datos);
    // The label uses the table's code when the table exists and its number otherwise, as 77 shows;
    // datos keeps the room and table of the last call.
    EXPECT_EQ(t.PonerMesa(1, 5), QStringLiteral("Sala: 1, Mesa :T5"));
    EXPECT_EQ(t.PonerMesa(2, 77), QStringLiteral("Sala: 2, Mesa :77"));
    EXPECT_EQ(datos.IdSala, 2);
    EXPECT_EQ(datos.IdMesa, 77);

    datos.Referencia = QStringLiteral("Terraza");
    ASSERT_TRUE(t.NuevoTicket());
    // Clearing resets id, number, series, rate and table but keeps Referencia, which stays
    // "Terraza".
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

// A pending ticket comes back once: a desk that finds it taken by another (its
// own connection) writes nothing; closed and missing tickets do not come back;
// the ticket on screen is parked by the one that does.
TEST_P(TicketVenta, RecuperarSoloMientrasEstaPendiente) {
    // Ticket 20 is on screen and active; 21 and 23 are pending, 22 paid and 24 cancelled.
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO) VALUES (20,'20','0'),(21,'21','1'),"
                       "(22,'22','2'),(23,'23','1'),(24,'24','10')"));
    datos.IdFacturaNum = 20;
    datos.IdFactura = QStringLiteral("20");
    Ticket t = ticket(conexion, datos);

    Connection otra;
    otra.open(params);
    otra.setSchema(conexion.schema());
    TDatosTicket suyo;
    // Another desk takes 23 first, so this desk must fail on it, as it does on paid, cancelled and
    // missing tickets.
    ASSERT_TRUE(ticket(otra, suyo).RecuperarTicket(23));
    EXPECT_FALSE(t.RecuperarTicket(23));
    EXPECT_FALSE(t.RecuperarTicket(22));
    EXPECT_FALSE(t.RecuperarTicket(24));
    EXPECT_FALSE(t.RecuperarTicket(999));
    // None of the failed recoveries parked ticket 20, which is still 0.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ESTADO FROM PV_FACTURAS ORDER BY ID_FACTURA")),
              QStringLiteral("20:0 | 21:1 | 22:2 | 23:0 | 24:10"));

    // A successful recovery parks the ticket on screen (20 goes from 0 to 1) and makes 21 active.
    EXPECT_TRUE(t.RecuperarTicket(21));
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ESTADO FROM PV_FACTURAS ORDER BY ID_FACTURA")),
              QStringLiteral("20:1 | 21:0 | 22:2 | 23:0 | 24:10"));
}

// Two desks try to bring back the same pending tickets at the same moment: each
// ticket comes back at one desk only.
TEST_P(TicketVenta, DosCajasNoRecuperanElMismoTicket) {
    constexpr int kTickets = 20;
    for (int id = 1; id <= kTickets; ++id)
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO) VALUES (%1,'%1','1')").arg(id));
    std::vector<int> recuperados[2];
    const auto errores = dosCajasALaVez([&](int caja, Ticket& t, TDatosTicket&) {
        for (int id = 1; id <= kTickets; ++id)
            if (t.RecuperarTicket(id)) recuperados[caja].push_back(id);
    });
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    std::vector<int> todos = recuperados[0];
    todos.insert(todos.end(), recuperados[1].begin(), recuperados[1].end());
    std::sort(todos.begin(), todos.end());
    std::vector<int> esperados(kTickets);
    std::iota(esperados.begin(), esperados.end(), 1);
    // A ticket recovered by both desks would appear twice and make the sorted lists differ.
    EXPECT_EQ(todos, esperados);
    // All twenty end active, each at exactly one desk.
    EXPECT_EQ(conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ESTADO = '0'")).toInt(), kTickets);
}

// A ticket that leaves its table (cancelled, or closed by a payment) frees it
// only when no other active or pending ticket sits at it.
TEST_P(TicketVenta, LaMesaQuedaLibreSiNadieMasEstaEnElla) {
    const struct {
        const char* nombre;
        const char* codigo;      // "10": cancelled on screen (AnularTicket); else the state written
        const char* estado;      // of the ticket before
        const char* otro;        // state of another ticket at the same table; nullptr: none
        const char* queda;       // the ticket's state afterwards
        int mesa;                // the table's state afterwards
    } casos[] = {
        {"anular un activo solo en su mesa", "10", "0", nullptr, "10", 0},
        {"anular un pendiente solo en su mesa", "10", "1", nullptr, "10", 0},
        {"anular con otro pendiente en la mesa", "10", "0", "1", "10", 1},
        {"anular con otro activo en la mesa", "10", "0", "0", "10", 1},
        {"anular con otro ya cobrado en la mesa", "10", "0", "2", "10", 0},
        {"anular uno cobrado no cambia nada", "10", "2", nullptr, "2", 1},
        {"cobrar solo en su mesa", "2", "0", nullptr, "2", 0},
        {"cobrar con otro pendiente en la mesa", "2", "0", "1", "2", 1},
        {"impagado con otro anulado en la mesa", "4", "0", "10", "4", 0},
    };
    // Ids start at 201, each case using the same id for its ticket and its table; the other ticket
    // at the table takes id + 1000.
    int id = 200;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int mesa = ++id;
        sql(QStringLiteral("INSERT INTO PV_MESAS (ID_MESA, CODIGO, ESTADO, Id_Sala) VALUES (%1, 'M', 1, 1)").arg(mesa));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_MESA, ESTADO) VALUES (%1, '1', %1, '%2')")
                .arg(id)
                .arg(QLatin1String(c.estado)));
        if (c.otro)
            sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_MESA, ESTADO) VALUES (%1, '2', %2, '%3')")
                    .arg(id + 1000)
                    .arg(mesa)
                    .arg(QLatin1String(c.otro)));
        datos.IdFacturaNum = id;
        datos.IdFactura = QString::number(id);
        Ticket t = ticket(conexion, datos);
        const QString codigo = QLatin1String(c.codigo);
        // AnularTicket must return true exactly when the state changes, so cancelling a paid
        // ticket returns false and leaves it at 2.
        if (codigo == EstadoTicket::Anulado)
            EXPECT_EQ(t.AnularTicket(), QLatin1String(c.queda) != QLatin1String(c.estado));
        else
            EXPECT_TRUE(t.CambiarEstado(id, codigo));
        EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = %1").arg(id)),
                  QLatin1String(c.queda));
        EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_MESAS WHERE ID_MESA = %1").arg(mesa)),
                  QString::number(c.mesa));
        // The other ticket at the table must keep its own state.
        if (c.otro) {
            EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = %1").arg(id + 1000)),
                      QLatin1String(c.otro));
        }
    }
    // Cancelling does not stamp the desk or the waiter, nor a closing time; a
    // ticket without a table frees none.
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_USUARIO, ID_MESA, ESTADO) "
                       "VALUES (300, '3', 7, 8, 0, '1')"));
    datos.IdFacturaNum = 300;
    datos.IdFactura = QStringLiteral("300");
    const QString mesas = filas(QStringLiteral("SELECT ID_MESA, ESTADO FROM PV_MESAS ORDER BY ID_MESA"));
    EXPECT_TRUE(ticket(conexion, datos).AnularTicket());
    EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO, ID_CAJA, ID_USUARIO, FECHA_CIERRE FROM PV_FACTURAS WHERE "
                                   "ID_FACTURA = 300")),
              QStringLiteral("10:7:8:"));
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_MESA, ESTADO FROM PV_MESAS ORDER BY ID_MESA")), mesas);
    // A ticket id with no row cannot be cancelled.
    datos.IdFacturaNum = 999;
    EXPECT_FALSE(ticket(conexion, datos).AnularTicket());
}

// A ticket of the database onto the screen: its row, the amount collected, its
// table and the rate: the table's, or the desk's when the table has none or no row.
TEST_P(TicketVenta, CargarTicket) {
    kvo.TarifaNum = 2;
    // Table 5 has rate 3 and table 6 a NULL rate; table 77 has no row.
    sql(QStringLiteral("INSERT INTO PV_MESAS (ID_MESA, CODIGO, Id_Sala, IDTarifa) VALUES (5, 'T5', 2, 3), "
                       "(6, 'T6', 4, NULL), (7, 'T7', 4, 9)"));
    const QString apertura = sqlNumber(toOleDate(reloj()));
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, Referencia, ID_MESA, ESTADO, "
                       "FECHA_APERTURA) VALUES (30,'12','A','Terraza',5,'0',%1),(31,'13','B',NULL,6,'0',%1),"
                       "(32,'14','A','',0,'0',%1),(33,'15','A','',77,'0',%1),(34,'16','A','',7,'0',%1)")
            .arg(apertura));
    // Ticket 30 collects 5.5 + 2.25 = 7.75, ticket 31 collects 1, and the rest collect 0.
    sql(QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO) VALUES "
                       "(30, 1, 5.5), (30, 2, 2.25), (31, 1, 1)"));
    const struct {
        int id;
        const char* datos;  // Numero:Serie:Referencia:Cobrado:IdMesa:IdSala:TarifaNum:Tarifa
        const char* mesa;   // lblMesa; nullptr: no table
    } casos[] = {
        {30, "12:A:Terraza:7.75:5:2:3:3", "Sala: 2, Mesa :T5"},
        {31, "13:B::1:6:4:2:2", "Sala: 4, Mesa :T6"},
        {32, "14:A::0:0:0:2:2", nullptr},
        {33, "15:A::0:77:0:2:2", "Sala: 0, Mesa :77"},
        {34, "16:A::0:7:4:2:2", "Sala: 4, Mesa :T7"},
    };
    // One Ticket loads every case, each load overwriting the same record.
    Ticket t = ticket(conexion, datos);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // The trace adds each case's id; the first, 30, gives rate 3 from table 5 and "Sala: 2,
        // Mesa :T5", while 32 at table 0 has no label and keeps the desk's rate 2.
        const std::optional<Ticket::TicketCargado> cargado = t.CargarTicket(c.id);
        ASSERT_TRUE(cargado);
        EXPECT_EQ(cargado->Apertura, reloj());
        EXPECT_EQ(cargado->ConMesa, c.mesa != nullptr);
        EXPECT_EQ(cargado->TextoMesa, c.mesa ? QString::fromUtf8(c.mesa) : QString());
        EXPECT_EQ(datos.IdFacturaNum, c.id);
        EXPECT_EQ(datos.IdFactura, QString::number(c.id));
        EXPECT_EQ(QStringList({datos.Numero, datos.Serie, datos.Referencia, sqlNumber(datos.Cobrado),
                               QString::number(datos.IdMesa), QString::number(datos.IdSala),
                               QString::number(datos.TarifaNum), datos.Tarifa})
                      .join(QLatin1Char(':')),
                  QLatin1String(c.datos));
    }
    // A missing ticket is not loaded and leaves the record at the last one loaded, 34.
    EXPECT_FALSE(t.CargarTicket(999));
    EXPECT_EQ(datos.IdFacturaNum, 34);
}

// The reference: its first 20 whole characters are shown and stored, bound as a
// value whatever it holds; an empty one clears the screen's and keeps the stored.
TEST_P(TicketVenta, Referencia) {
    // Only ticket 40 is written to; 41 must still read "Otro" at the end.
    sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO, Referencia) VALUES (40,'40','0','Antes'),"
                       "(41,'41','0','Otro')"));
    datos.IdFacturaNum = 40;
    datos.IdFactura = QStringLiteral("40");
    const QString a19(19, QLatin1Char('a'));
    const struct {
        QString tecleado;
        QString guardado;
    } casos[] = {
        {QStringLiteral("Mesa del fondo"), QStringLiteral("Mesa del fondo")},
        {QStringLiteral("O'Brien \"el de siempre\""), QStringLiteral("O'Brien \"el de siemp")},
        {QStringLiteral("'; DROP TABLE PV_FACTURAS; --"), QStringLiteral("'; DROP TABLE PV_FAC")},
        {QStringLiteral("\\' OR 1=1 -- \\"), QStringLiteral("\\' OR 1=1 -- \\")},
        {QString(25, QChar(0x00F1)), QString(20, QChar(0x00F1))},
        {a19 + QStringLiteral("e\u0301"), a19},  // a letter and its accent go whole or not at all
        {a19 + QStringLiteral("\U0001F600z"), a19 + QStringLiteral("\U0001F600")},
        {a19 + QStringLiteral("\U0001F44D\U0001F3FD"), a19},
    };
    Ticket t = ticket(conexion, datos);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        EXPECT_EQ(t.PonerReferencia(c.tecleado), c.guardado);
        EXPECT_EQ(datos.Referencia, c.guardado);
        EXPECT_EQ(conexion.scalar(QStringLiteral("SELECT Referencia FROM PV_FACTURAS WHERE ID_FACTURA = 40")).toString(),
                  c.guardado);
    }
    // An empty reference clears the screen's copy, while ticket 40 keeps the 19 a of the last
    // stored case.
    EXPECT_EQ(t.PonerReferencia(QString()), QString());
    EXPECT_EQ(datos.Referencia, QString());
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, Referencia FROM PV_FACTURAS ORDER BY ID_FACTURA")),
              QStringLiteral("40:") + a19 + QStringLiteral(" | 41:Otro"));
}

// Seating the ticket on screen (10) at a table: tables 1 and 2 free, 3 taken by
// pending ticket 70, 4 stored without a state. The ticket may already sit at a
// table, with another ticket there too. Anything but a seating writes nothing.
TEST_P(TicketVenta, AsignarMesa) {
    using A = Ticket::Asiento;
    const struct {
        const char* nombre;
        const char* estado;  // of ticket 10
        int desde;           // its table before
        const char* otro;    // state of ticket 11 at that table; nullptr: none
        int hacia;
        A asiento;
        const char* mesas;  // ID_MESA:ESTADO of the tables afterwards
    } casos[] = {
        {"su primera mesa", "0", 0, nullptr, 1, A::Sentado, "1:1 | 2:0 | 3:1 | 4:"},
        {"de una mesa a otra: la anterior queda libre", "0", 1, nullptr, 2, A::Sentado, "1:0 | 2:1 | 3:1 | 4:"},
        {"la anterior sigue ocupada por otro pendiente", "0", 1, "1", 2, A::Sentado, "1:1 | 2:1 | 3:1 | 4:"},
        {"la anterior sigue ocupada por otro abierto", "0", 1, "0", 2, A::Sentado, "1:1 | 2:1 | 3:1 | 4:"},
        {"en la anterior solo queda uno cobrado", "0", 1, "2", 2, A::Sentado, "1:0 | 2:1 | 3:1 | 4:"},
        {"un ticket pendiente también se sienta", "1", 0, nullptr, 2, A::Sentado, "1:0 | 2:1 | 3:1 | 4:"},
        {"una mesa sin estado está libre", "0", 0, nullptr, 4, A::Sentado, "1:0 | 2:0 | 3:1 | 4:1"},
        {"la mesa en la que ya está", "0", 1, nullptr, 1, A::Sentado, "1:1 | 2:0 | 3:1 | 4:"},
        {"una mesa ocupada", "0", 1, nullptr, 3, A::MesaOcupada, "1:1 | 2:0 | 3:1 | 4:"},
        {"una mesa que ya no existe", "0", 1, nullptr, 99, A::MesaInexistente, "1:1 | 2:0 | 3:1 | 4:"},
        {"un ticket ya cobrado", "2", 0, nullptr, 1, A::TicketCerrado, "1:0 | 2:0 | 3:1 | 4:"},
        {"un ticket anulado", "10", 1, nullptr, 2, A::TicketCerrado, "1:1 | 2:0 | 3:1 | 4:"},
    };
    // The rate is 2 while tables carry rates 3 and 4, so any copy of a table's rate into datos
    // would be seen.
    datos.IdFacturaNum = 10;
    datos.IdFactura = QStringLiteral("10");
    datos.TarifaNum = 2;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Tables and tickets are rebuilt for each case, so cases do not depend on one another.
        sql(QStringLiteral("DELETE FROM PV_MESAS"));
        sql(QStringLiteral("DELETE FROM PV_FACTURAS"));
        // Table 1 starts occupied only when ticket 10 starts there; table 4 has a NULL state.
        sql(QStringLiteral("INSERT INTO PV_MESAS (ID_MESA, CODIGO, ESTADO, Id_Sala, IDTarifa) VALUES (1,'M1',%1,1,3),"
                           "(2,'M2',0,1,4),(3,'M3',1,1,3),(4,'M4',NULL,1,3)")
                .arg(c.desde == 1 ? 1 : 0));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO, ID_MESA) VALUES (10,'10','%1',%2),"
                           "(70,'70','1',3)")
                .arg(QLatin1String(c.estado))
                .arg(c.desde));
        if (c.otro)
            sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO, ID_MESA) VALUES (11,'11','%1',%2)")
                    .arg(QLatin1String(c.otro))
                    .arg(c.desde));
        const QString facturas =
            QStringLiteral("SELECT ID_FACTURA, ESTADO, ID_MESA FROM PV_FACTURAS ORDER BY ID_FACTURA");
        // The rows are captured before the call, so a refusal can be checked to have written
        // nothing.
        const QString antes = filas(facturas);

        // For example, moving from table 1 to 2 with ticket 11 pending at 1 seats ticket 10 at 2
        // and leaves table 1 at 1.
        EXPECT_EQ(ticket(conexion, datos).AsignarMesa(c.hacia), c.asiento);
        EXPECT_EQ(filas(QStringLiteral("SELECT ID_MESA, ESTADO FROM PV_MESAS ORDER BY ID_MESA")),
                  QLatin1String(c.mesas));
        // The ticket must be at its new table only when seated, and otherwise at the one it came
        // from.
        const int sentado = c.asiento == A::Sentado ? c.hacia : c.desde;
        EXPECT_EQ(filas(QStringLiteral("SELECT ID_MESA FROM PV_FACTURAS WHERE ID_FACTURA = 10")),
                  QString::number(sentado));
        if (c.asiento != A::Sentado) {
            EXPECT_EQ(filas(facturas), antes);
        }
        // Every outcome, refusals included, must leave no transaction open on the connection.
        EXPECT_FALSE(conexion.inTransaction());
        // The screen's record changes only through PonerMesa and PonerTarifa.
        EXPECT_EQ(datos.IdMesa, 0);
        EXPECT_EQ(datos.TarifaNum, 2);
    }
    // A ticket with no row is refused as TicketCerrado and free table 2 stays 0.
    datos.IdFacturaNum = 999;
    EXPECT_EQ(ticket(conexion, datos).AsignarMesa(2), A::TicketCerrado);
    EXPECT_EQ(filas(QStringLiteral("SELECT ESTADO FROM PV_MESAS WHERE ID_MESA = 2")), QStringLiteral("0"));
}

// Two desks seat their tickets at the same free tables at the same moment, each
// ticket leaving a table of its own: every table takes one ticket, the other desk
// finds it taken and its ticket stays where it was; the winner's old table is freed.
TEST_P(TicketVenta, DosCajasNoSientanDosTicketsEnLaMismaMesa) {
    constexpr int kMesas = 15;
    // Tables 1 to 15 are free; tables 101 to 115 and 201 to 215 are each occupied by a ticket with
    // the same id.
    for (int m = 1; m <= kMesas; ++m)
        for (int caja : {0, 100, 200}) {
            sql(QStringLiteral("INSERT INTO PV_MESAS (ID_MESA, CODIGO, ESTADO, Id_Sala) VALUES (%1, 'M', %2, 1)")
                    .arg(caja + m)
                    .arg(caja == 0 ? 0 : 1));
            if (caja != 0)
                sql(QStringLiteral(
                        "INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO, ID_MESA) VALUES (%1,'%1','0',%1)")
                        .arg(caja + m));
        }
    std::vector<Ticket::Asiento> asientos[2];
    const auto errores = dosCajasALaVez([&](int caja, Ticket& t, TDatosTicket& suyo) {
        for (int m = 1; m <= kMesas; ++m) {
            // Desk 0 moves tickets 101 to 115 and desk 1 tickets 201 to 215, each m-th ticket to
            // table m.
            suyo.IdFacturaNum = (caja + 1) * 100 + m;
            asientos[caja].push_back(t.AsignarMesa(m));
        }
    });
    ASSERT_EQ(errores[0], "");
    ASSERT_EQ(errores[1], "");
    for (int m = 1; m <= kMesas; ++m) {
        SCOPED_TRACE(m);
        const Ticket::Asiento x = asientos[0][static_cast<size_t>(m - 1)];
        const Ticket::Asiento y = asientos[1][static_cast<size_t>(m - 1)];
        // For each table exactly one desk must be seated and the other told the table is taken.
        ASSERT_TRUE((x == Ticket::Asiento::Sentado && y == Ticket::Asiento::MesaOcupada) ||
                    (y == Ticket::Asiento::Sentado && x == Ticket::Asiento::MesaOcupada));
        // Desk 0 owns tickets in the hundreds and desk 1 those in the two hundreds, so the result
        // tells whose ticket won.
        const int ganador = (x == Ticket::Asiento::Sentado ? 100 : 200) + m;
        const int perdedor = (x == Ticket::Asiento::Sentado ? 200 : 100) + m;
        EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA FROM PV_FACTURAS WHERE ID_MESA = %1").arg(m)),
                  QString::number(ganador));
        EXPECT_EQ(filas(QStringLiteral("SELECT ID_MESA FROM PV_FACTURAS WHERE ID_FACTURA = %1").arg(perdedor)),
                  QString::number(perdedor));
        // For m = 1 with ticket 101 winning: "1:1 | 101:0 | 201:1", the winner's old table freed
        // and the loser's still taken; ORDER BY puts the smaller id first.
        EXPECT_EQ(filas(QStringLiteral("SELECT ID_MESA, ESTADO FROM PV_MESAS WHERE ID_MESA IN (%1, %2, %3) ORDER BY "
                                       "ID_MESA")
                            .arg(m)
                            .arg(ganador)
                            .arg(perdedor)),
                  QStringLiteral("%1:1 | %2:%3 | %4:%5")
                      .arg(m)
                      .arg(std::min(ganador, perdedor))
                      .arg(ganador < perdedor ? 0 : 1)
                      .arg(std::max(ganador, perdedor))
                      .arg(ganador < perdedor ? 1 : 0));
    }
}

// The ticket brought back from table 5: its one pending ticket, else its one
// ticket open at another desk; none when there are several. Tickets: P pending,
// A open at another desk, S the one on screen, C paid, X cancelled.
TEST_P(TicketVenta, TicketDeMesa) {
    const struct {
        const char* nombre;
        // Each letter of tickets becomes one ticket at table 5 with id 51 plus its position.
        const char* tickets;  // at table 5, ids 51, 52, ...
        int elegido;          // its index; -1: none
    } casos[] = {
        {"un pendiente", "P", 0},
        {"dos pendientes", "PP", -1},
        {"uno abierto en otra caja", "A", 0},
        {"dos abiertos en otras cajas", "AA", -1},
        {"un pendiente y otro abierto en otra caja", "AP", 1},
        {"el de la pantalla no cuenta", "SP", 1},
        {"solo el de la pantalla", "S", -1},
        {"cobrados y anulados no cuentan", "CXP", 2},
        {"solo cobrados y anulados", "CX", -1},
        {"ninguno", "", -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("DELETE FROM PV_FACTURAS"));
        // Ticket 90 is pending at table 6, so a search that ignored the table would pick it.
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO, ID_MESA) VALUES (90,'90','1',6)"));
        datos.IdFacturaNum = 0;
        const QString tickets = QLatin1String(c.tickets);
        for (int i = 0; i < tickets.size(); ++i) {
            const QChar t = tickets[i];
            // S and A are both stored as open (0); only S is marked as the ticket on screen.
            const QString estado = t == QLatin1Char('P')   ? QStringLiteral("1")
                                   : t == QLatin1Char('C') ? QStringLiteral("2")
                                   : t == QLatin1Char('X') ? QStringLiteral("10")
                                                           : QStringLiteral("0");
            sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO, ID_MESA) VALUES (%1,'%1','%2',5)")
                    .arg(51 + i)
                    .arg(estado));
            if (t == QLatin1Char('S')) datos.IdFacturaNum = 51 + i;
        }
        // For example, "CXP" has 51 paid, 52 cancelled and 53 pending, so 53 is expected; several
        // candidates give 0.
        EXPECT_EQ(ticket(conexion, datos).TicketDeMesa(5), c.elegido < 0 ? 0 : 51 + c.elegido);
    }
    // Table 0 brings back no ticket, even with pending tickets left in the database.
    EXPECT_EQ(ticket(conexion, datos).TicketDeMesa(0), 0);
}

MVLT_EN_AMBOS_MOTORES(TicketVenta);

}  // namespace
