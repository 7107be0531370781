#pragma once

// The back office's data module on a new database of each engine, with a small
// bar that buys: two warehouses with their addresses, order units, articles with
// and without kept stock (and a compound one), two suppliers and what they sell,
// stock rows, the workstation's cash desk on warehouse 1, and a user with full
// access to the stock windows, logged in a main window of the test.

#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/stocks/Formalbaranes.h"
#include "admin/stocks/Formlanzadoralbaranes.h"
#include "admin/stocks/Formpedidosaproveedores.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Pendiente.h"
#include "soporte/PaginasInforme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

// Texts as they read, in the failures of these tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace admin_prueba {

class BaseStocks : public ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qputenv("MVLT_REGISTRO", reg().toUtf8());  // the printout's establishment
        CambiarImpresoraInformes(QString());
        sql(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOMBRE_ESTAB, NIF, DIRECCION, "
                           "CPOSTAL, POBLACION, PROVINCIA, LOGOTIPO) VALUES (1, 'Bar La Plaza', 'La Plaza', 'B47000001', "
                           "'Plaza Mayor, 1', '47001', 'Valladolid', 'Valladolid', :logo)"),
            {{QStringLiteral("logo"), soporte::logoPng()}});
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, ID_ALMACEN) VALUES (1, 'Barra', 1)"));
        ModDatos->qryCaja.close();
        ModDatos->qryCaja.setSQL(QStringLiteral(" SELECT * FROM PV_CAJAS WHERE ID_CAJA = 1"));
        ModDatos->qryCaja.open();

        sql(QStringLiteral("INSERT INTO ZULPaises (Codigo, Nombre) VALUES (34, 'España')"));
        sql(QStringLiteral("INSERT INTO ZULProvincias (CodPais, Codigo, Nombre) VALUES (34, 47, 'Valladolid')"));
        sql(QStringLiteral("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (34, 47, 186, "
                           "'Valladolid'), (34, 47, 76, 'Laguna de Duero')"));
        sql(QStringLiteral("INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES "
                           "(1, '47001', 34, 47, 186), (2, '47140', 34, 47, 76), (3, '47010', 34, 47, 186), "
                           "(4, '47010', 34, 47, 76)"));
        sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE, DIRECCION, CodPostal, CodPais, CodProvincia, "
                           "CodPoblacion) VALUES (1, 'Central', 'Calle Mayor, 1', '47001', 34, 47, 186), "
                           "(2, 'Terraza', 'Calle del Río, 3', '47140', 34, 47, 76)"));
        sql(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('UD', 'Unidad', 1), "
                           "('CAJ24', 'Caja de 24', 24), ('CAJ12', 'Caja de 12', 12), ('CERO', 'Sin unidades', 0), "
                           "('MEDIA', 'Dos y media', 2.5)"));
        // Articles 1, 2 and 5 keep stock; 3 does not; 4 is made of others.
        const QVariant si = conexion().trueValue();
        for (const auto& [id, nombre, stock, compuesto] :
             {std::tuple{1, "Agua", true, false}, std::tuple{2, "Cola", true, false},
              std::tuple{3, "Servilletas", false, false}, std::tuple{4, "Menú del día", false, true},
              std::tuple{5, "Tónica", true, false}})
            sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK, COMPUESTO) VALUES (:i, :n, "
                               ":s, :c)"),
                {{QStringLiteral("i"), id},
                 {QStringLiteral("n"), QString::fromUtf8(nombre)},
                 {QStringLiteral("s"), stock ? si : QVariant(0)},
                 {QStringLiteral("c"), compuesto ? si : QVariant(0)}});
        // Supplier 2's town is in no address table.
        sql(QStringLiteral("INSERT INTO PV_PROVEEDORES (IdProveedor, RazonSocial, CIF, Direccion, Telefono, Fax, "
                           "CodPostal, CodPais, CodProvincia, CodPoblacion) VALUES (1, 'Bebidas Norte S.L.', "
                           "'B47111111', 'Polígono Norte, 7', '983100100', '983100101', '47001', 34, 47, 186), "
                           "(2, 'Bebidas Sur S.A.', 'A41222222', 'Avenida Sur, 9', '954200200', '', '41004', 34, 41, "
                           "91)"));
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS_PROVEEDOR (id_articulo, id_proveedor, ref_proveedor, precio) "
                           "VALUES (1, 1, 'BN-AG', 0.2), (2, 1, 'BN-CO', 0.4), (2, 2, 'BS-CO', 0.38), "
                           "(5, 1, 'BN-TO', 0.45), (3, 1, 'BN-SE', 1.5)"));

        insertarPerfil(QStringLiteral("Compras"));
        for (const char* p : {"frmPedidosAproveedores", "frmGestionStocks", "frmAlmacen", "frmUnidadesPedidos",
                              "frmLanzadorInformeProveedor", "frmAlbaranes", "frmLanzadorAlbaranes"})
            insertarAcceso(QStringLiteral("Compras"), QLatin1String(p), 3);
        insertarUsuario(QStringLiteral("compras"), QString(), true, false, QStringLiteral("Compras"));
        mdi.entrar(QStringLiteral("compras"));
    }

    void TearDown() override {
        delete frmPedidosAproveedores;
        delete frmAlbaranes;
        delete frmLanzadorAlbaranes;
        qunsetenv("MVLT_REGISTRO");
        CambiarImpresoraInformes(QString());
        ModuloAdmin::TearDown();
    }

    long long sql(const QString& s, const plataforma::bd::Params& p = {}) { return conexion().execute(s, p); }
    QVariant valor(const QString& s, const plataforma::bd::Params& p = {}) { return conexion().scalar(s, p); }

    // A connection of its own to the test's database, as a second back office or desk has.
    std::unique_ptr<plataforma::bd::Connection> otraConexion() {
        auto c = std::make_unique<plataforma::bd::Connection>();
        c->open(conexion().params());
        c->setSchema(conexion().schema());
        return c;
    }

    // Whether every one of those server connections (CONNECTION_ID) waits for a row
    // lock (within 30 s). The server renews what it tells of its transactions only
    // when it was not asked in the last 0,1 s: it is asked less often.
    bool esperanTodas(const QStringList& ids) {
        const QString consulta = QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_state = "
                                                "'LOCK WAIT' AND trx_mysql_thread_id IN (%1)")
                                     .arg(ids.join(QLatin1Char(',')));
        for (int i = 0; i < 150; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (valor(consulta).toInt() == ids.size()) return true;
        }
        return false;
    }

    using Escritura = std::function<void(plataforma::bd::Connection&)>;

    // What each writer met ("" when nothing went wrong), the one after the other:
    // `primero` done on its connection and held (its transaction open) until
    // `segundo`, started on another, waits for it (on the server; a moment on the
    // desktop file), then committed.
    std::vector<std::string> unoTrasOtro(const Escritura& primero, const Escritura& segundo) {
        std::vector<std::string> errores(2);
        const auto a = otraConexion(), b = otraConexion();
        const QString id = motor() == plataforma::bd::EngineKind::MariaDB ? b->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString()
                                                          : QString();
        a->beginTransaction();
        try {
            primero(*a);
        } catch (const std::exception& e) {
            errores[0] = e.what();
        }
        std::thread hilo([&] {
            try {
                segundo(*b);
            } catch (const std::exception& e) {
                errores[1] = e.what();
            }
        });
        if (motor() == plataforma::bd::EngineKind::MariaDB)
            EXPECT_TRUE(esperanTodas({id})) << "el segundo no llegó a esperar al primero";
        else
            QThread::msleep(200);
        a->commit();
        hilo.join();
        return errores;
    }

    // What each writer met, both released at the same instant on connections of their own.
    std::vector<std::string> aLaVez(const Escritura& uno, const Escritura& otro) {
        std::vector<std::string> errores(2);
        const auto a = otraConexion(), b = otraConexion();
        std::latch salida(2);
        const auto correr = [&salida](const Escritura& e, plataforma::bd::Connection& c, std::string& error) {
            salida.arrive_and_wait();
            try {
                e(c);
            } catch (const plataforma::bd::DatabaseError& x) {
                error = x.what() + std::string(" | ") + x.details().toStdString();
            } catch (const std::exception& x) {
                error = x.what();
            }
        };
        std::thread h1(correr, std::cref(uno), std::ref(*a), std::ref(errores[0]));
        std::thread h2(correr, std::cref(otro), std::ref(*b), std::ref(errores[1]));
        h1.join();
        h2.join();
        return errores;
    }

    // Desk 1 (warehouse 1) sold 3 of article 1 in ticket 1 and 4 of article 2 in ticket
    // 2, both paid in its batch 1 and not yet counted by a closing.
    void ventasDelLote() {
        for (const auto& [ticket, articulo, cantidad] : {std::tuple{1, 1, 3}, std::tuple{2, 2, 4}}) {
            sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, IDLOTE, "
                               "CONTABILIZA) VALUES (:t, 1, 1, '2', 1, 0)"),
                {{QStringLiteral("t"), ticket}});
            sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, ID_ARTICULO) "
                               "VALUES (:t, 1, :q, '0', :a)"),
                {{QStringLiteral("t"), ticket}, {QStringLiteral("q"), cantidad}, {QStringLiteral("a"), articulo}});
        }
    }

    // Rounds of writers released at once: `enServidor` on the server; on the desktop
    // file, where they take turns, a few show the figures.
    int rondasALaVez(int enServidor) const { return motor() == plataforma::bd::EngineKind::MariaDB ? enServidor : 3; }

    // A stock row: stock, minimum, pending to receive, what an automatic line orders.
    void stock(int almacen, int articulo, const QVariant& existencias, const QVariant& minimo, const QVariant& pendiente,
               int cantidad = 0, const QString& unidad = QString()) {
        sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN, PENDIENTE_RECIBIR, "
                           "CANTIDAD_A_PEDIR, UNIDADES_A_PEDIR) VALUES (:al, :ar, :s, :m, :p, :q, :u)"),
            {{QStringLiteral("al"), almacen},
             {QStringLiteral("ar"), articulo},
             {QStringLiteral("s"), existencias},
             {QStringLiteral("m"), minimo},
             {QStringLiteral("p"), pendiente},
             {QStringLiteral("q"), cantidad},
             {QStringLiteral("u"), unidad}});
    }

    // PENDIENTE_RECIBIR of the warehouse and article; -1 when it has no stock row.
    double pendiente(int almacen, int articulo) {
        const QVariant v = valor(QStringLiteral("SELECT PENDIENTE_RECIBIR FROM PV_STOCK WHERE ID_ALMACEN = :a AND "
                                                "ID_ARTICULO = :r"),
                                 {{QStringLiteral("a"), almacen}, {QStringLiteral("r"), articulo}});
        return v.isValid() ? v.toDouble() : -1;
    }

    // An order as stored, and its lines as "line:article:quantity:unit".
    void pedido(int numero, int proveedor, int almacen, const QString& estado = QStringLiteral("0"),
                const QDateTime& fecha = QDateTime(QDate(2026, 3, 2), QTime(10, 0))) {
        sql(QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, direccion, Estado, Impreso) "
                           "VALUES (:n, :f, :p, :a, 'Calle Mayor, 1', :e, 0)"),
            {{QStringLiteral("n"), numero},
             {QStringLiteral("f"), plataforma::texto::toOleDate(fecha)},
             {QStringLiteral("p"), proveedor},
             {QStringLiteral("a"), almacen},
             {QStringLiteral("e"), estado}});
    }
    void linea(int numero, int linea, int articulo, int cantidad, const QString& unidad, double precio = 1) {
        sql(QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, RefProveedor, CantidadPedida, "
                           "Unidades, PrecioArticulo) VALUES (:n, :l, :a, :r, :q, :u, :p)"),
            {{QStringLiteral("n"), numero},
             {QStringLiteral("l"), linea},
             {QStringLiteral("a"), articulo},
             {QStringLiteral("r"), QStringLiteral("R-%1").arg(articulo)},
             {QStringLiteral("q"), cantidad},
             {QStringLiteral("u"), unidad},
             {QStringLiteral("p"), precio}});
        rehacerEsperas();
    }
    // What every order awaits, made again from the rows: after order or note rows
    // written here by hand, as the back office's writes keep it.
    void rehacerEsperas() {
        sql(QStringLiteral("DELETE FROM PV_PEDIDOS_ESPERA"));
        pendiente::LlenarEsperas(conexion());
    }
    QStringList lineas(int numero) {
        QStringList l;
        const auto s = conexion().select(QStringLiteral("SELECT Linea, IdArticulo, CantidadPedida, Unidades FROM "
                                                        "PV_PEDIDOS_LINEAS WHERE IdPedido = :n ORDER BY Linea"),
                                         {{QStringLiteral("n"), numero}});
        for (int r = 0; r < s->rowCount(); ++r)
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(s->value(r, 0).toInt())
                     .arg(s->value(r, 1).toInt())
                     .arg(s->value(r, 2).toInt())
                     .arg(s->value(r, 3).toString());
        return l;
    }

    // A delivery note as stored, and one of its lines (quantity in order units).
    void albaran(int numero, int proveedor, int almacen, const QString& estado = QStringLiteral("0"),
                 const QDateTime& fecha = QDateTime(QDate(2026, 3, 5), QTime(11, 0))) {
        sql(QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, Fecha, IdProveedor, IdAlmacen, Estado, Impreso) VALUES "
                           "(:n, :f, :p, :a, :e, 0)"),
            {{QStringLiteral("n"), numero},
             {QStringLiteral("f"), plataforma::texto::toOleDate(fecha)},
             {QStringLiteral("p"), proveedor},
             {QStringLiteral("a"), almacen},
             {QStringLiteral("e"), estado}});
    }
    struct LineaNota {
        int articulo = 0;
        QVariant cantidad;
        QString unidad;
        QVariant precio = 1.0;
        int almacen = 1;
        int pedido = 0, lineaPedido = 0;
    };
    void lineaNota(int numero, int linea, const LineaNota& l,
                   const QDateTime& fechaPedido = QDateTime(QDate(2026, 3, 2), QTime(10, 0))) {
        sql(QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, LineaPedido, IdArticulo, "
                           "Unidades, CantidadServida, RefProveedor, PrecioArticulo, FechaPedido, IdProveedor, IdAlmacen) "
                           "VALUES (:n, :l, :p, :lp, :a, :u, :q, 'R', :pr, :f, 1, :al)"),
            {{QStringLiteral("n"), numero},
             {QStringLiteral("l"), linea},
             {QStringLiteral("p"), l.pedido ? QVariant(l.pedido) : QVariant()},
             {QStringLiteral("lp"), l.lineaPedido ? QVariant(l.lineaPedido) : QVariant()},
             {QStringLiteral("a"), l.articulo},
             {QStringLiteral("u"), l.unidad},
             {QStringLiteral("q"), l.cantidad},
             {QStringLiteral("pr"), l.precio},
             {QStringLiteral("f"), plataforma::texto::toOleDate(fechaPedido)},
             {QStringLiteral("al"), l.almacen}});
        rehacerEsperas();
    }
    // The served quantity of an order line (-1 when empty) and an order's state.
    int servido(int numero, int linea) {
        const QVariant v = valor(QStringLiteral("SELECT CantidadServida FROM PV_PEDIDOS_LINEAS WHERE IdPedido = :n AND "
                                                "Linea = :l"),
                                 {{QStringLiteral("n"), numero}, {QStringLiteral("l"), linea}});
        return v.isValid() && !v.isNull() ? v.toInt() : -1;
    }
    QString estadoPedido(int numero) {
        return valor(QStringLiteral("SELECT Estado FROM PV_PEDIDOS WHERE IdPedido = :n"), {{QStringLiteral("n"), numero}})
            .toString();
    }
    // STOCK of the warehouse and article; -1 when it has no stock row.
    double existencias(int almacen, int articulo) {
        const QVariant v = valor(QStringLiteral("SELECT STOCK FROM PV_STOCK WHERE ID_ALMACEN = :a AND ID_ARTICULO = :r"),
                                 {{QStringLiteral("a"), almacen}, {QStringLiteral("r"), articulo}});
        return v.isValid() ? v.toDouble() : -1;
    }

    // The note window inside the main window, on note `numero` (none: the first).
    TfrmAlbaranes& abrirAlbaranes(int numero = 0) {
        AbrirEnMDI(frmAlbaranes, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(frmAlbaranes->NivelAcceso, 3);
        if (numero) {
            EXPECT_TRUE(frmAlbaranes->tblPrincipal.locate(QStringLiteral("IdAlbaran"), {numero}));
        }
        return *frmAlbaranes;
    }

    // The order window inside the main window, on order `numero` (none: the first).
    TfrmPedidosAproveedores& abrirPedidos(int numero = 0) {
        AbrirEnMDI(frmPedidosAproveedores, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(frmPedidosAproveedores->NivelAcceso, 3);
        if (numero) {
            EXPECT_TRUE(frmPedidosAproveedores->tblPrincipal.locate(QStringLiteral("IdPedido"), {numero}));
        }
        return *frmPedidosAproveedores;
    }
    void cerrar() {
        delete frmPedidosAproveedores;
        delete frmAlbaranes;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The messages shown since the last call, "title: text".
    QStringList mensajes() {
        QStringList out;
        for (size_t i = vistos_; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == plataforma::ui::Shown::Kind::Message)
                out << ui.shown()[i].title + QStringLiteral(": ") + ui.shown()[i].text;
        vistos_ = ui.shown().size();
        return out;
    }

    // The texts of the messages shown since the last call.
    QStringList textos() {
        QStringList out;
        for (const QString& m : mensajes()) out << m.section(QStringLiteral(": "), 1);
        return out;
    }

    PrincipalDePrueba mdi;
    size_t vistos_ = 0;
};

}  // namespace admin_prueba
