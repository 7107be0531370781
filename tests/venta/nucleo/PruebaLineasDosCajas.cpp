#include "BaseVenta.h"

#include "venta/nucleo/LineasTicket.h"
#include "venta/nucleo/TecladoCantidad.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using plataforma::bd::Connection;

// One ticket open at two desks at once (recovered at the second while still on the
// first): each desk has its own connection and its own copy of the ticket on screen.
class LineasDosCajas : public BaseVenta {
protected:
    // A desk of its own with ticket 7 on its screen.
    struct Caja {
        Caja(const plataforma::bd::ConnectionParams& params, const plataforma::bd::SchemaInfo* esquema) {
            conexion.open(params);
            conexion.setSchema(esquema);
            ticket.IdFacturaNum = 7;
            ticket.IdFactura = QStringLiteral("7");
            ticket.TarifaNum = 1;
        }
        Connection conexion;
        TDatosTicket ticket;
    };

    void SetUp() override {
        BaseVenta::SetUp();
        if (IsSkipped()) return;
        sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, CODIGO, NOMBRE, PORCENTAJE) VALUES (1,'N','Normal',10)"));
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, NOMBRE_KVO, ID_FAMILIA, ID_IMPUESTO, PRECIO_1, "
                           "PESAJE, NECESITA_MODIFICADOR, ACTIVO) VALUES "
                           "(1,'Caña de cerveza','Caña',1,1,1.1,0,0,%1),(2,'Tapa del día','Tapa',1,1,2,0,0,%1)")
                .arg(verdad()));
        sql(QStringLiteral("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IMPORTE) VALUES (1,'Poco hecho',0)"));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO) VALUES (7,'7','0')"));
        // a line already there, and another ticket's lines, which do not count
        sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA,LINEA,CANTIDAD,TIPO_LINEA,TARIFA,ID_ARTICULO,"
                           "PRECIO_NETO,IMPUESTO) VALUES (7,1,1,'0',1,1,1.1,10),(8,1,1,'0',1,1,1.1,10),"
                           "(8,2,1,'0',1,2,2,10)"));
    }
};

// Both desks tap articles on the ticket as fast as they can, each tap a new line
// (the current line is another article's). Every tap is written, and the ticket's
// lines are numbered 1, 2, 3, ... with no number twice and none skipped.
TEST_P(LineasDosCajas, CadaToqueTieneSuNumeroDeLinea) {
    constexpr int kToques = 40;
    struct Tocado {
        std::vector<int> lineas;
        std::string error;
    } cajas[2];
    auto tocar = [&](Tocado& caja, int primerArticulo) {
        try {
            Caja suya(params, conexion.schema());
            LineasTicket lineas(suya.conexion, suya.ticket);
            TecladoCantidad teclado;
            int actual = 0;
            for (int i = 0; i < kToques; ++i) {
                const LineasTicket::Resultado r =
                    lineas.AgregarArticulo(i % 2 == 0 ? primerArticulo : 3 - primerArticulo, actual, teclado);
                if (!r.Hecho) throw std::runtime_error("toque sin línea");
                caja.lineas.push_back(r.Linea);
                actual = r.Linea;
            }
        } catch (const std::exception& e) {
            caja.error = e.what();
        }
    };
    std::thread a(tocar, std::ref(cajas[0]), 1), b(tocar, std::ref(cajas[1]), 2);
    a.join();
    b.join();
    EXPECT_EQ(cajas[0].error, "");
    EXPECT_EQ(cajas[1].error, "");

    std::vector<int> devueltas = cajas[0].lineas;
    devueltas.insert(devueltas.end(), cajas[1].lineas.begin(), cajas[1].lineas.end());
    std::sort(devueltas.begin(), devueltas.end());
    std::vector<int> esperadas(2 * kToques);
    std::iota(esperadas.begin(), esperadas.end(), 2);
    EXPECT_EQ(devueltas, esperadas);

    QStringList todas;
    for (int n = 1; n <= 2 * kToques + 1; ++n) todas << QString::number(n);
    EXPECT_EQ(filas(QStringLiteral("SELECT LINEA FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 7 ORDER BY LINEA")).toStdString(),
              todas.join(QStringLiteral(" | ")).toStdString());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 8")).toStdString(), "2");
}

// One desk inserts modifiers after the ticket's first line, each renumbering
// every line below it, while the other taps new lines at the end: nothing is
// lost, no number is taken twice, and the lines end up as the first article,
// the modifiers, then the taps.
TEST_P(LineasDosCajas, RenumerarMientrasOtraCajaToca) {
    constexpr int kVeces = 30;
    std::string errores[2];
    auto caja = [&](int cual) {
        try {
            Caja suya(params, conexion.schema());
            LineasTicket lineas(suya.conexion, suya.ticket);
            TecladoCantidad teclado;
            for (int i = 0; i < kVeces; ++i) {
                if (cual == 0) {
                    if (lineas.InsertarModificador(1, 1).Estado != LineasTicket::Modificado::Insertado)
                        throw std::runtime_error("modificador sin línea");
                } else if (!lineas.AgregarArticulo(2, 0, teclado).Hecho) {
                    throw std::runtime_error("toque sin línea");
                }
            }
        } catch (const std::exception& e) {
            errores[cual] = e.what();
        }
    };
    std::thread a(caja, 0), b(caja, 1);
    a.join();
    b.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");

    QStringList esperadas{QStringLiteral("1:0:1")};
    for (int n = 2; n <= kVeces + 1; ++n) esperadas << QStringLiteral("%1:1:1").arg(n);
    for (int n = kVeces + 2; n <= 2 * kVeces + 1; ++n) esperadas << QStringLiteral("%1:0:2").arg(n);
    EXPECT_EQ(filas(QStringLiteral("SELECT LINEA, TIPO_LINEA, ID_ARTICULO FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA = 7 "
                                   "ORDER BY LINEA"))
                  .toStdString(),
              esperadas.join(QStringLiteral(" | ")).toStdString());
}

MVLT_EN_AMBOS_MOTORES(LineasDosCajas);

}  // namespace
