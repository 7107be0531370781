// The address windows and the address block: the checks of provinces, towns and
// postal codes, the postal-code look-up of a record with an address, the region of
// a province looked up by its country, the next town code and the number of a new
// postal code; and the suppliers, whose address is such a block.
#include "BaseDirecciones.h"

#include "admin/maestros/Bloquedireccion.h"
#include "admin/maestros/Formcodpostales.h"
#include "admin/maestros/Formpoblaciones.h"
#include "admin/maestros/Formproveedores.h"
#include "admin/maestros/Formprovincias.h"
#include "admin/maestros/ReglasDirecciones.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "plataforma/bd/Connection.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using F = FocoDireccion;

// ---- The checks, as rules ----------------------------------------------------------------

TEST(ReglasDirecciones, CadaComprobacionEnSuOrden) {
    const QString noPuede =
        QStringLiteral(" ¡ No puede modificar estos datos !\n\n Borre los datos erróneos he introduzca los nuevos datos");
    const struct {
        char ventana;  // 'R' province, 'T' town, 'C' postal code
        DatosDireccion d;
        bool existe;
        const char* mensaje;  // "" accepted
        F foco;
    } casos[] = {
        {'R', {"", "47", "", "Valladolid", "", 1}, false, " ¡ Código de país no válido !", F::NoSeMueve},
        {'R', {"0", "47", "", "Valladolid", "", 1}, false, " ¡ Código de país no válido !", F::NoSeMueve},
        {'R', {"108", "0", "", "", "", 1}, false, " ¡ Código de provincia no válido !", F::NoSeMueve},
        {'R', {"108", "47", "", "", "", 1}, true, " ¡ Nombre de provincia vacío !\n\nIntroduzca un dato válido",
         F::NoSeMueve},
        {'R', {"108", "47", "", "Valladolid", "", 1}, true,
         " ¡ Ya existe el código de esta provincia en este país !\n\nIntroduzca otro código válido", F::Provincia},
        {'R', {"108", "47", "", "Valladolid", "", 1}, false, "", F::NoSeMueve},
        {'R', {"108", "47", "", "Valladolid", "", 2}, true, nullptr, F::NoSeMueve},
        {'T', {"", "", "", "", "", 1}, false, " ¡ Código de país no válido !", F::Pais},
        {'T', {"108", "", "1", "X", "", 1}, false, " ¡ Código de provincia no válido !", F::Provincia},
        {'T', {"108", "47", "0", "X", "", 1}, false, " ¡ Código de población no válido !", F::Poblacion},
        {'T', {"108", "47", "18", "", "", 1}, false, " ¡ Nombre de población vacío !\n\nIntroduzca un dato válido",
         F::Nombre},
        {'T', {"108", "47", "18", "X", "", 1}, true,
         " ¡ Ya existe el código de esta población en esta provincia !\n\nIntroduzca otro código válido", F::Poblacion},
        {'T', {"108", "47", "18", "X", "", 2}, true, nullptr, F::NoSeMueve},
        {'T', {"108", "47", "18", "X", "", 2}, false, "", F::NoSeMueve},
        {'C', {"108", "47", "186", "", "", 1}, false, " ¡ Código Postal no válido !", F::CodPostal},
        {'C', {"108", "47", "0", "", "47001", 1}, false, " ¡ Código de población no válido !", F::Poblacion},
        {'C', {"108", "", "186", "", "47001", 1}, false, " ¡ Código de provincia no válido !", F::Provincia},
        {'C', {"108", "47", "186", "", "47001", 2}, true, "", F::NoSeMueve},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(1, c.ventana) + " " + c.d.Pais.toStdString() + "/" + c.d.Provincia.toStdString() +
                     "/" + c.d.Poblacion.toStdString() + " modo " + std::to_string(c.d.ModoEdicion));
        int preguntas = 0;
        const auto existe = [&] {
            ++preguntas;
            return c.existe;
        };
        const std::optional<RechazoDireccion> r = c.ventana == 'R'   ? RechazoProvincia(c.d, existe)
                                                  : c.ventana == 'T' ? RechazoPoblacion(c.d, existe)
                                                                     : RechazoCodigoPostal(c.d);
        if (c.mensaje && !*c.mensaje) {
            EXPECT_FALSE(r) << r->Mensaje.toStdString();
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Mensaje, c.mensaje ? QString::fromUtf8(c.mensaje) : noPuede);
        EXPECT_EQ(r->Foco, c.foco);
        // The stored record is looked for only once the record is complete.
        if (r->Mensaje.contains(QStringLiteral("no válido")) || r->Mensaje.contains(QStringLiteral("vacío"))) {
            EXPECT_EQ(preguntas, 0);
        }
    }
}

class Direcciones : public admin_prueba::BaseDirecciones {
protected:
    void TearDown() override {
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        BaseDirecciones::TearDown();
    }
    QString campos(TfrmCabecera& v, const QStringList& nombres) {
        QStringList t;
        for (const QString& n : nombres) t << v.tblPrincipal.fieldByName(n)->asString();
        return t.join(QLatin1Char('/'));
    }
};

// ---- The address block (in the suppliers' window) ----------------------------------------

// A postal code left after typing it: one town fills the three codes and their
// names, a code of two towns the country and province, an unknown one zeros; a
// code of up to four digits is stored with five; letters are not typed.
TEST_P(Direcciones, CodigoPostalDelBloque) {
    TfrmProveedores& v = abrir(frmProveedores);
    v.Nuevo->trigger();
    BloqueDireccion& b = *v.Direccion;
    const QStringList codigos{QStringLiteral("CodPostal"), QStringLiteral("CodPais"), QStringLiteral("CodProvincia"),
                              QStringLiteral("CodPoblacion")};
    const struct {
        const char* tecleado;
        const char* guardado;  // CodPostal/CodPais/CodProvincia/CodPoblacion
        const char* nombres;   // country/province/town
    } casos[] = {
        {"47001", "47001/108/47/186", "ESPAÑA/Valladolid/Valladolid"},
        {"47100", "47100/108/47/0", "ESPAÑA/Valladolid/"},
        {"47999", "47999/0/0/0", "//"},
        {"4a7b0c0d1", "47001/108/47/186", "ESPAÑA/Valladolid/Valladolid"},
        {"4700", "04700/0/0/0", "//"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        teclear(b.DBedtCP, QString::fromUtf8(c.tecleado));
        EXPECT_EQ(campos(v, codigos), QString::fromUtf8(c.guardado));
        EXPECT_EQ(b.edtNombrePais->text() + QLatin1Char('/') + b.edtNombreProvincia->text() + QLatin1Char('/') +
                      b.edtNombrePoblacion->text(),
                  QString::fromUtf8(c.nombres));
    }
    // Codes typed by hand stay when the postal code is left as it was, even when
    // they are not the table's.
    teclear(b.DBedtCP, QStringLiteral("47001"));
    v.tblPrincipal.fieldByName(QStringLiteral("CodPoblacion"))->setAsInteger(76);
    b.DBedtCP->setFocus();
    b.DBedtCP->clearFocus();
    EXPECT_EQ(campos(v, codigos), QStringLiteral("47001/108/47/76"));
    EXPECT_EQ(b.edtNombrePoblacion->text(), QStringLiteral("Laguna de Duero"));
    // Enter goes on to the country.
    b.DBedtCP->setFocus();
    QTest::keyClick(b.DBedtCP, Qt::Key_Return);
    EXPECT_TRUE(b.DBedtPais->hasFocus());
    EXPECT_TRUE(dichos().isEmpty());
}

// Tab and Shift+Tab leave a postal-code field for the next and the previous field,
// as in every other field: in the address block and in the postal-code window. The
// keys come as the keyboard sends them, Shift+Tab both as Tab with Shift and as
// Backtab, each with its tab character.
TEST_P(Direcciones, TabuladorEnElCodigoPostal) {
    const auto tecla = [](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::sendKeyEvent(QTest::Click, w, k, QStringLiteral("\t"), m);
        return QApplication::focusWidget();
    };
    const auto recorrer = [&](QLineEdit* cp) {
        cp->setFocus();
        ASSERT_TRUE(cp->hasFocus());
        QWidget* siguiente = tecla(cp, Qt::Key_Tab, Qt::NoModifier);
        EXPECT_NE(siguiente, cp);
        EXPECT_EQ(tecla(siguiente, Qt::Key_Backtab, Qt::ShiftModifier), cp);
        for (const Qt::Key atras : {Qt::Key_Backtab, Qt::Key_Tab}) {
            SCOPED_TRACE(atras == Qt::Key_Tab ? "Mayúsculas+Tab" : "Backtab");
            cp->setFocus();
            QWidget* anterior = tecla(cp, atras, Qt::ShiftModifier);
            EXPECT_NE(anterior, cp);
            EXPECT_NE(anterior, siguiente);
            EXPECT_EQ(tecla(anterior, Qt::Key_Tab, Qt::NoModifier), cp);
        }
        EXPECT_EQ(cp->text(), QStringLiteral("47001"));
    };
    {
        SCOPED_TRACE("bloque de dirección");
        TfrmProveedores& v = abrir(frmProveedores);
        v.Nuevo->trigger();
        teclear(v.Direccion->DBedtCP, QStringLiteral("47001"));
        recorrer(v.Direccion->DBedtCP);
        delete frmProveedores;
    }
    {
        SCOPED_TRACE("códigos postales");
        TfrmCodPostales& v = abrir(frmCodPostales);
        v.Nuevo->trigger();
        teclear(v.DBedtCodigo, QStringLiteral("47001"));
        recorrer(v.DBedtCodigo);
    }
    EXPECT_TRUE(dichos().isEmpty());
}

// A supplier needs nothing but a name; F7 brings the one chosen in the search.
TEST_P(Direcciones, ProveedorSoloConNombreYBuscado) {
    TfrmProveedores& v = abrir(frmProveedores);
    v.Nuevo->trigger();
    teclear(v.DBedtRazonSocial, QStringLiteral("Panadería La Espiga"));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    v.Nuevo->trigger();
    teclear(v.DBedtRazonSocial, QStringLiteral("Cafés El Tostadero"));
    v.Aceptar->trigger();
    EXPECT_EQ(filas("SELECT IdProveedor, RazonSocial, CIF, CodPais FROM PV_PROVEEDORES ORDER BY IdProveedor"),
              QStringLiteral("1:Panadería La Espiga:: | 2:Cafés El Tostadero::"));
    ui.onModal<TfrmBusquedaProveedores>([](TfrmBusquedaProveedores& b) {
        EXPECT_TRUE(b.qryConsulta.locate(QStringLiteral("RazonSocial"), {QStringLiteral("Panadería La Espiga")}));
        b.ALAceptarExecute();
        return 1;
    });
    v.btnBuscarProv->click();
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("IdProveedor"))->asInteger(), 1);
    EXPECT_TRUE(dichos().isEmpty());
}

// ---- Provinces ---------------------------------------------------------------------------

// The region beside a province is its own country's region of that code; a country
// code the countries' table lacks is told when it is left; a repeated province is
// refused, and so is any change made through Editar, which Cancelar undoes.
TEST_P(Direcciones, Provincias) {
    TfrmProvincias& v = abrir(frmProvincias);
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("CodPais;Codigo"), {351, 13}));
    EXPECT_EQ(v.edtAutonomia->text(), QStringLiteral("Norte"));
    EXPECT_EQ(v.edtPais->text(), QStringLiteral("PORTUGAL"));
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("CodPais;Codigo"), {108, 47}));
    EXPECT_EQ(v.edtAutonomia->text(), QStringLiteral("Castilla y León"));
    EXPECT_TRUE(dichos().isEmpty());

    v.Nuevo->trigger();
    teclear(v.DBedtCodPais, QStringLiteral("999"));
    EXPECT_EQ(dichos(), QStringList{QStringLiteral("No se ha encontrado este País")});
    teclear(v.DBedtCodPais, QStringLiteral("108"));
    EXPECT_TRUE(dichos().isEmpty());
    EXPECT_EQ(v.edtNombrePais->text(), QStringLiteral("ESPAÑA"));
    teclear(v.DBedtCodAutonomia, QStringLiteral("7"));
    teclear(v.DBedtCodigo, QStringLiteral("47"));
    teclear(v.DBedtNombre, QStringLiteral("Otra"));
    v.Aceptar->trigger();
    EXPECT_EQ(dichos(), QStringList{QStringLiteral(
                            " ¡ Ya existe el código de esta provincia en este país !\n\nIntroduzca otro código válido")});
    EXPECT_EQ(ui.shown().back().title, QStringLiteral(" Error "));
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    teclear(v.DBedtCodigo, QStringLiteral("34"));
    v.Aceptar->trigger();
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(v.edtAutonomia->text(), QStringLiteral("Castilla y León"));

    v.Editar->trigger();
    teclear(v.DBedtNombre, QStringLiteral("Palencia"));
    v.Aceptar->trigger();
    EXPECT_EQ(dichos().value(0).left(35), QStringLiteral(" ¡ No puede modificar estos datos !"));
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
    v.Cancelar->trigger();
    EXPECT_EQ(filas("SELECT CodPais, Codigo, Nombre, CodAutonomia FROM ZULProvincias ORDER BY CodPais, Codigo"),
              QStringLiteral("108:34:Otra:7 | 108:47:Valladolid:7 | 351:13:Porto:7"));
}

// ---- Towns -------------------------------------------------------------------------------

// Entering the code of a new town proposes the province's next; a province without
// towns gets 1; without a province there is nothing to propose and nothing is said.
TEST_P(Direcciones, SiguienteCodigoDePoblacion) {
    TfrmPoblaciones& v = abrir(frmPoblaciones);
    v.Nuevo->trigger();
    EXPECT_EQ(v.DBedtPais->text(), QStringLiteral("108"));
    v.DBedtCodPoblacion->setFocus();
    EXPECT_EQ(v.DBedtCodPoblacion->text(), QString());
    EXPECT_TRUE(dichos().isEmpty());
    teclear(v.DBedtProvincia, QStringLiteral("47"));
    v.DBedtCodPoblacion->setFocus();
    EXPECT_EQ(v.DBedtCodPoblacion->text(), QStringLiteral("187"));
    teclear(v.DBedtProvincia, QStringLiteral("48"));
    v.DBedtCodPoblacion->setFocus();  // not empty any more: it stays
    EXPECT_EQ(v.DBedtCodPoblacion->text(), QStringLiteral("187"));
    v.DBedtCodPoblacion->selectAll();
    QTest::keyClick(v.DBedtCodPoblacion, Qt::Key_Backspace);
    v.DBedtCodPoblacion->clearFocus();
    v.DBedtCodPoblacion->setFocus();
    EXPECT_EQ(v.DBedtCodPoblacion->text(), QStringLiteral("1"));
    EXPECT_EQ(SiguientePoblacion(conexion(), QStringLiteral("108"), QStringLiteral("1 OR 1=1")), std::nullopt);
    // A town that is there already is refused.
    teclear(v.DBedtProvincia, QStringLiteral("47"));
    teclear(v.DBedtCodPoblacion, QStringLiteral("17"));
    teclear(v.DBedtNombre, QStringLiteral("Cigales"));
    v.Aceptar->trigger();
    EXPECT_EQ(dichos(), QStringList{QStringLiteral(
                            " ¡ Ya existe el código de esta población en esta provincia !\n\nIntroduzca otro código válido")});
    EXPECT_TRUE(v.DBedtCodPoblacion->hasFocus());
    teclear(v.DBedtCodPoblacion, QStringLiteral("18"));
    v.Aceptar->trigger();
    EXPECT_EQ(valor("SELECT Nombre FROM ZULPoblaciones WHERE Pais = 108 AND Provincia = 47 AND Codigo = 18").toString(),
              QStringLiteral("Cigales"));
}

// ---- Postal codes ------------------------------------------------------------------------

// A new postal code shows the next number and Spain; it is stored with the number
// free when it is stored, also when another station took the one shown; its code
// is stored with five digits.
TEST_P(Direcciones, NumeroDeUnCodigoPostalNuevo) {
    sql("DELETE FROM ZULCodPos");
    TfrmCodPostales& v = abrir(frmCodPostales);
    v.Nuevo->trigger();
    EXPECT_EQ(v.DBedtIdentificativo->text(), QStringLiteral("1"));
    EXPECT_EQ(v.DBedtPais->text(), QStringLiteral("108"));
    EXPECT_EQ(v.edtPais->text(), QStringLiteral("ESPAÑA"));
    EXPECT_TRUE(v.DBedtProvincia->hasFocus());
    teclear(v.DBedtProvincia, QStringLiteral("47"));
    teclear(v.DBedtPoblacion, QStringLiteral("186"));
    EXPECT_EQ(v.edtPoblacion->text(), QStringLiteral("Valladolid"));
    teclear(v.DBedtCodigo, QStringLiteral("8a001"));
    EXPECT_EQ(v.DBedtCodigo->text(), QStringLiteral("08001"));
    // Meanwhile another station stores number 1.
    sql("INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (1, '47002', 108, 47, 186)");
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(filas("SELECT Identificativo, Codigo, Pais, Provincia, Poblacion FROM ZULCodPos ORDER BY Identificativo"),
              QStringLiteral("1:47002:108:47:186 | 2:08001:108:47:186"));
    EXPECT_TRUE(dichos().isEmpty());
}

// The number is taken again once when another station stored it between the
// reading of the highest number and the insert. On the desktop file no other
// station writes inside the transaction; on the server one can.
TEST_P(Direcciones, NumeroRepetidoSeTomaOtraVez) {
    if (motor() != plataforma::bd::EngineKind::MariaDB)
        GTEST_SKIP() << "el fichero de escritorio no deja escribir a otro puesto dentro de la transacción";
    plataforma::bd::Connection otra;
    otra.open(BD->ParametrosMotor());
    TfrmCodPostales& v = abrir(frmCodPostales);
    v.Nuevo->trigger();
    teclear(v.DBedtProvincia, QStringLiteral("47"));
    teclear(v.DBedtPoblacion, QStringLiteral("186"));
    teclear(v.DBedtCodigo, QStringLiteral("47999"));
    int intentos = 0;
    v.tblPrincipal.beforePost = [&](plataforma::bd::Dataset& d) {
        // The other station stores the number just read, once.
        if (++intentos == 1)
            otra.execute(QStringLiteral("INSERT INTO ZULCodPos (Identificativo, Codigo) VALUES (:id, 'OTRA')"),
                         {{QStringLiteral("id"), d.fieldByName(QStringLiteral("Identificativo"))->asInteger()}});
    };
    v.Aceptar->trigger();
    EXPECT_TRUE(dichos().isEmpty());
    EXPECT_EQ(intentos, 2);
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(filas("SELECT Identificativo, Codigo FROM ZULCodPos WHERE Identificativo > 4 ORDER BY Identificativo"),
              QStringLiteral("5:OTRA | 6:47999"));
    EXPECT_FALSE(conexion().inTransaction());
}

MVLT_EN_AMBOS_MOTORES(Direcciones);

}  // namespace
