#pragma once

// The database of the sale-road benchmarks: one restaurant (establishment 1, cash
// desks 1 and 2, 120 articles, 10 modifiers, 40 tables in two rooms, five users,
// cash, card and voucher) with a year of closed tickets: kTickets tickets of
// kLineasPorTicket lines each, and the payment row of every paid one. The same
// rows on both engines, from a fixed seed.
//
// Built once and kept: the SQLCipher file in a folder (MVLT.mdb, the desktop
// key), the MariaDB database on the run's server. A kept database is used again
// when its mark matches this build (the schema's DDL and the data's version); it is
// then brought back to its built state: the tickets a run added, their lines and
// payments go, and the series counter and the tables are as built.

#include <QString>

namespace baseventa {

constexpr int kTickets = 100000;
constexpr int kLineasPorTicket = 10;
constexpr int kArticulos = 120;
constexpr int kModificadores = 10;
constexpr int kMesas = 40;
constexpr int kUsuarios = 5;
inline const QString kClave = QStringLiteral("puntoventa");

struct Preparada {
    bool Construida = false;  // built now (else kept from an earlier run)
    double Segundos = 0;      // what building, or checking and cleaning, took
};

// The SQLCipher file carpeta/MVLT.mdb.
Preparada prepararSqlite(const QString& carpeta);
// The database `base` on the server at the socket.
Preparada prepararMariaDB(const QString& socket, const QString& base);

// The price of an article at a rate (net of tax) and its tax percentage, as built.
double precioNeto(int articulo, int tarifa);
int impuestoArticulo(int articulo);

}  // namespace baseventa
