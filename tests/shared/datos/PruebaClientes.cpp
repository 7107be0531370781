// The customer rules both programs share, on both engines: what a postal code
// gives, the names of the codes, the letters of the police register's lists and
// a room taken from the guests in it.
#include "shared/datos/Clientes.h"

#include "soporte/ModuloPrueba.h"

#include <gtest/gtest.h>

namespace {

using soporte::filasComoTexto;

// Spain with Valladolid: 47001 one town, 47100 two towns (the first by its row
// number is Laguna), 99000 codes without names; two towns of one code in two
// provinces would still give the first row's country and province.
class ReglasClientes : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* s : {
                 "INSERT INTO ZULPaises (Codigo, Nombre) VALUES (108, 'ESPAÑA')",
                 "INSERT INTO ZULProvincias (CodPais, Codigo, Nombre) VALUES (108, 47, 'Valladolid')",
                 "INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (108, 47, 186, 'Valladolid')",
                 "INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (108, 47, 76, 'Laguna de Duero')",
                 "INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (1, '47001', 108, 47, "
                 "186)",
                 "INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (3, '47100', 108, 47, "
                 "186)",
                 "INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (2, '47100', 108, 47, "
                 "76)",
                 "INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (4, '99000', 99, 1, 1)",
             })
            conexion().execute(QString::fromUtf8(s));
    }
};

TEST_P(ReglasClientes, CodigoPostalUnaFilaVariasONinguna) {
    const struct {
        const char* codigo;
        const char* codigos;  // Pais/Provincia/Poblacion
        bool unico;
    } casos[] = {
        {"47001", "108/47/186", true},   // one row: its three codes
        {"47100", "108/47/0", false},    // two towns: the first row's country and province
        {"47002", "0/0/0", false},       // none
        {"99000", "99/1/1", true},       // codes the tables do not name
        {"4700'", "0/0/0", false},       // typed text is bound, never part of the statement
        {"", "0/0/0", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const clientes::CodigosPostales r = clientes::BuscarCodigoPostal(conexion(), QString::fromUtf8(c.codigo));
        EXPECT_EQ(r.Pais + QLatin1Char('/') + r.Provincia + QLatin1Char('/') + r.Poblacion, QString::fromLatin1(c.codigos));
        EXPECT_EQ(r.Unico, c.unico);
    }
}

TEST_P(ReglasClientes, NombresDeLosCodigos) {
    auto& c = conexion();
    EXPECT_EQ(clientes::NombrePais(c, QStringLiteral("108")), QStringLiteral("ESPAÑA"));
    EXPECT_EQ(clientes::NombreProvincia(c, QStringLiteral("108"), QStringLiteral("47")), QStringLiteral("Valladolid"));
    EXPECT_EQ(clientes::NombrePoblacion(c, QStringLiteral("108"), QStringLiteral("47"), QStringLiteral("76")),
              QStringLiteral("Laguna de Duero"));
    // A province is one of its country's: the same code in another country names nothing.
    EXPECT_EQ(clientes::NombreProvincia(c, QStringLiteral("99"), QStringLiteral("47")), QString());
    EXPECT_EQ(clientes::NombrePais(c, QStringLiteral("1 OR 1=1")), QString());
    EXPECT_EQ(clientes::NombrePais(c, QString()), QString());
}

// Room 12 given to customer 2: customer 1 loses it, customer 2 keeps its row's
// value; with no customer excepted every guest in it loses it; room 0 touches nothing.
TEST_P(ReglasClientes, HabitacionDeUnSoloHuesped) {
    auto& c = conexion();
    c.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, Habitacion) VALUES (1, 'Uno', 12), "
                             "(2, 'Dos', 12), (3, 'Tres', 14), (4, 'Cuatro', 0)"));
    const auto habitaciones = [&] {
        return filasComoTexto(c, QStringLiteral("SELECT IdCliente, Habitacion FROM Clientes ORDER BY IdCliente"));
    };
    EXPECT_EQ(clientes::ClientesEnHabitacion(c, 12), 2);
    clientes::LiberarHabitacion(c, 0);
    clientes::LiberarHabitacion(c, -1);
    EXPECT_EQ(habitaciones(), QStringLiteral("1:12 | 2:12 | 3:14 | 4:0"));
    clientes::LiberarHabitacion(c, 12, 2);
    EXPECT_EQ(habitaciones(), QStringLiteral("1:0 | 2:12 | 3:14 | 4:0"));
    clientes::LiberarHabitacion(c, 14);
    EXPECT_EQ(habitaciones(), QStringLiteral("1:0 | 2:12 | 3:0 | 4:0"));
}

MVLT_EN_AMBOS_MOTORES(ReglasClientes);

// Every document type of the lists and the letter the police register reads for
// it, both ways; the sexes as stored.
TEST(ReglasClientesListas, LetrasDeLasListas) {
    const QStringList letras{QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("P"),
                             QStringLiteral("I"), QStringLiteral("X"), QStringLiteral("N")};
    ASSERT_EQ(clientes::TiposDocumento().size(), letras.size());
    for (int i = 0; i < letras.size(); ++i) {
        EXPECT_EQ(clientes::LetraTipoDoc(i), letras[i]) << clientes::TiposDocumento()[i].toStdString();
        EXPECT_EQ(clientes::IndiceTipoDoc(letras[i]), i);
    }
    EXPECT_EQ(clientes::TiposDocumento()[4], QStringLiteral("PERMISO RESIDENCIA C.E."));
    EXPECT_EQ(clientes::TiposDocumento()[5], QStringLiteral("PERMISO RESIDENCIA ESPAÑOL"));
    for (const char* nada : {"", " ", "d", "Z", "DC"}) EXPECT_EQ(clientes::IndiceTipoDoc(QString::fromLatin1(nada)), -1) << nada;
    EXPECT_EQ(clientes::LetraTipoDoc(-1), QString());
    EXPECT_EQ(clientes::LetraTipoDoc(6), QString());
    EXPECT_EQ(clientes::LetraSexo(QStringLiteral("MASCULINO")), QStringLiteral("M"));
    EXPECT_EQ(clientes::LetraSexo(QStringLiteral("FEMENINO")), QStringLiteral("F"));
    EXPECT_EQ(clientes::LetraSexo(QString()), QStringLiteral(" "));
}

}  // namespace
