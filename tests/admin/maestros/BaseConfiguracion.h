#pragma once

// Header only: the back office of a small bar, where the configuration windows of
// the establishment (establishments, ticket and invoice formats, series) are
// opened inside a main window by a manager with full access to them.

#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formestablecimientos.h"
#include "admin/maestros/Formformatofacturas.h"
#include "admin/maestros/Formformatotickets.h"
#include "admin/maestros/Formseries.h"
#include "admin/principal/Apertura.h"
#include "plataforma/texto/Texto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QImage>

namespace admin_prueba {

// Establishment 1 "Bar La Plaza" with desks 1 "Caja barra" and 2 "Terraza", and
// establishment 2 "Hotel Sur"; waiter 3 "Carmen"; articles 10 "Caña" and 11
// "Bocadillo"; payment methods 1 "Efectivo" and 2 "Tarjeta". The settings name
// establishment 1 and desk 1; "Jefa" is logged in.
class BaseConfiguracion : public ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPuesto(1, QStringLiteral("Bar La Plaza"), 1, QStringLiteral("Caja barra"));
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE) VALUES (2, 'Terraza')"));
        sql(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOMBRE_ESTAB) VALUES (2, "
                           "'Hotel Sur', 'Hotel Sur')"));
        sql(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO) VALUES (3, 'Carmen')"));
        const QVariant si = conexion().trueValue();
        for (const auto& [id, nombre] : {std::pair{10, QStringLiteral("Caña")}, std::pair{11, QStringLiteral("Bocadillo")}})
            sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, NOMBRE_KVO, IMPRIMIR, ACTIVO) VALUES "
                               "(:id, :n, :n, :si, :si)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("n"), nombre}, {QStringLiteral("si"), si}});
        sql(QStringLiteral("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO) VALUES (1, 'Efectivo', 1), "
                           "(2, 'Tarjeta', 2)"));
        insertarPerfil(QStringLiteral("Encargado"));
        for (const char* pantalla : {"frmEstablecimientos", "frmFormatoTickets", "frmFormatoFacturas", "frmSeries"})
            insertarAcceso(QStringLiteral("Encargado"), QString::fromLatin1(pantalla), 3);
        insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true);
        mdi.entrar(QStringLiteral("Jefa"));
        posicionarEstablecimiento(QStringLiteral("1"));
    }

    void TearDown() override {
        delete frmEstablecimientos;
        delete frmFormatoTickets;
        delete frmFormatoFacturas;
        delete frmSeries;
        ModuloAdmin::TearDown();
    }

    // Opens a window of the menu inside the main window.
    template <class Ventana>
    Ventana& abrir(Ventana*& global) {
        AbrirEnMDI(global, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(global->NivelAcceso, 3);
        return *global;
    }

    // The data module's establishment (empty: none), as the main window sets it from
    // the settings at start.
    void posicionarEstablecimiento(const QString& id) {
        modulo->IdEstablecimiento = id;
        plataforma::bd::Query& q = modulo->qryEstablecimiento;
        q.close();
        q.setSQL(QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = ") +
                 modulo->IdEstablecimiento);
        if (!modulo->IdEstablecimiento.isEmpty()) q.open();
    }

    // A ticket of the waiter, opened on 15/03/2024 at 21:30, with 2 "Caña" at 1,00 and
    // 1 "Bocadillo" at 5,00 (10 % tax, rate 1), paid 6,00 in cash (10,00 handed over)
    // and 2,40 by card. Returns its id.
    int ticket(int establecimiento, int caja, const QString& serie, int numero, const QString& estado) {
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (NUMERO, ID_CAJA, ID_USUARIO, ID_ESTABLECIMIENTO, ID_MESA, "
                           "ESTADO, FECHA_APERTURA, IDLOTE, SERIE) VALUES (:n, :c, 3, :e, 0, :estado, :f, 1, :s)"),
            {{QStringLiteral("n"), QString::number(numero)},
             {QStringLiteral("c"), caja},
             {QStringLiteral("e"), establecimiento},
             {QStringLiteral("estado"), estado},
             {QStringLiteral("f"), plataforma::texto::toOleDate(QDateTime(QDate(2024, 3, 15), QTime(21, 30)))},
             {QStringLiteral("s"), serie}});
        const int id = conexion().lastInsertId();
        for (const auto& [linea, cantidad, articulo, precio] :
             {std::tuple{1, 2.0, 10, 1.0}, std::tuple{2, 1.0, 11, 5.0}})
            sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, "
                               "ID_ARTICULO, DESCUENTO, PRECIO_NETO, IMPUESTO) VALUES (:id, :l, :c, '0', 1, :a, 0, :p, "
                               "10)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("l"), linea},
                 {QStringLiteral("c"), cantidad},
                 {QStringLiteral("a"), articulo},
                 {QStringLiteral("p"), precio}});
        sql(QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) "
                           "VALUES (:id, 1, 6, 10), (:id, 2, 2.4, 2.4)"),
            {{QStringLiteral("id"), id}});
        return id;
    }

    // A bitmap file of the size and colour; its bytes in `bytes` when asked.
    QString bmp(const QString& nombre, QSize tamano, const QColor& color, QByteArray* bytes = nullptr) {
        QImage imagen(tamano, QImage::Format_RGB32);
        imagen.fill(color);
        const QString ruta = dir.filePath(nombre);
        EXPECT_TRUE(imagen.save(ruta, "BMP"));
        if (bytes) {
            QFile f(ruta);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            *bytes = f.readAll();
        }
        return ruta;
    }

    void sql(const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); }
    QVariant escalar(const QString& s, const plataforma::bd::Params& p = {}) { return conexion().scalar(s, p); }
    // The rows of a statement, columns joined by ":" and rows by " | ".
    QString filas(const QString& consulta) { return soporte::filasComoTexto(conexion(), consulta); }

    PrincipalDePrueba mdi;
};

}  // namespace admin_prueba
