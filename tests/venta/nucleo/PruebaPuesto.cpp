/*
 * Checks that ComprobarPuesto accepts an establishment and desk pair only when both rows exist,
 * and otherwise throws PuestoInexistente with a message naming the missing one. SetUp opens a new
 * database for the engine under test, creates the schema and inserts the establishment and desk
 * rows. error() turns each call into text, empty on success, so a table of cases can be compared
 * one by one. When both are missing, the establishment's message is the one expected.
 */
#include "soporte/Motores.h"

#include "bd/Esquema.h"
#include "plataforma/bd/Connection.h"
#include "venta/nucleo/Puesto.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Establishments 1 and 2; desks 1 and 3.
class Puesto : public soporte::PruebaMotores {
protected:
    void SetUp() override {
        soporte::PruebaMotores::SetUp();
        // A skipped engine leaves the connection unopened, so the schema and rows must not be
        // written.
        if (IsSkipped()) return;
        conexion.open(soporte::baseNueva(motor()));
        bd::crearEsquema(conexion);
        for (int id : {1, 2})
            conexion.execute(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE) VALUES (:id, 'E')"),
                             {{QStringLiteral("id"), id}});
        // With only desks 1 and 3, desk 2 is a gap between existing ids, which the 1/2 case
        // exercises.
        for (int id : {1, 3})
            conexion.execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE) VALUES (:id, 'C')"),
                             {{QStringLiteral("id"), id}});
    }

    // The text ComprobarPuesto throws; empty when it passes.
    QString error(int establecimiento, int caja) {
        try {
            // Only PuestoInexistente is caught; any other exception escapes and fails the test
            // instead of being compared as text.
            ComprobarPuesto(conexion, establecimiento, caja);
            return QString();
        } catch (const PuestoInexistente& e) {
            return QString::fromUtf8(e.what());
        }
    }

    plataforma::bd::Connection conexion;
};

TEST_P(Puesto, ElEstablecimientoYLaCajaDebenExistir) {
    const QString sinEstablecimiento = QStringLiteral(
        "El establecimiento %1 de la configuración no existe en la base de datos; corrija el valor Establecimiento "
        "del fichero de configuración o dé de alta el establecimiento en la administración.");
    const QString sinCaja = QStringLiteral(
        "La caja %1 de la configuración no existe en la base de datos; corrija el valor Caja del fichero de "
        "configuración o dé de alta la caja en la administración.");
    const struct {
        int establecimiento, caja;
        QString error;
    } casos[] = {
        {1, 1, {}},
        {2, 3, {}},
        {1, 2, sinCaja.arg(2)},
        {1, 0, sinCaja.arg(0)},
        {3, 1, sinEstablecimiento.arg(3)},
        {99, 99, sinEstablecimiento.arg(99)},  // the establishment is named first
        {-1, 1, sinEstablecimiento.arg(-1)},
    };
    for (const auto& c : casos) {
        // The trace labels a failing case as "establecimiento/caja", for example "99/99".
        SCOPED_TRACE(testing::Message() << c.establecimiento << "/" << c.caja);
        EXPECT_EQ(error(c.establecimiento, c.caja), c.error);
    }
}

MVLT_EN_AMBOS_MOTORES(Puesto);

}  // namespace
