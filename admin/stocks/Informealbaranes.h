#pragma once

#include "plataforma/informes/PageModel.h"

#include <QDate>
#include <QString>
#include <vector>

namespace plataforma::bd {
class Connection;
}

// The printed list of delivery notes: one line per note of a day range, of every
// supplier or one, every warehouse or one, every state or one. A4 portrait, the
// establishment (the first one stored) at the top of every page, no page footer.
class TInfAlbaranes {
public:
    explicit TInfAlbaranes(plataforma::bd::Connection& conexion);

    // proveedor / almacen: the id, empty for all; the names say which in the
    // page header. estado: 0 all, 1 in process, 2 transferred.
    void CargarDatos(const QString& proveedor, const QString& almacen, const QString& nombreAlmacen,
                     const QString& nombreProveedor, int estado, const QDate& hasta, const QDate& desde);
    plataforma::informes::PageModel Componer();

    // What the page header says.
    QString Info, Estado, Proveedores, Almacenes;
    // One printed note.
    struct Nota {
        int albaran = 0;
        QString fecha, estado, almacen, proveedor, traspaso;
    };
    std::vector<Nota> Notas;

private:
    plataforma::bd::Connection& conexion_;
};

extern TInfAlbaranes* InfAlbaranes;
