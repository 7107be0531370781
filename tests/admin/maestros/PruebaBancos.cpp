// Banks and branches: the kind of institution, the checks of a bank (its code not
// another bank's, for a new bank and for a changed code), the branches of the bank
// typed in the key panel, the bank kept while a branch is edited.
#include "BaseDirecciones.h"

#include "admin/maestros/Formbancos.h"
#include "admin/maestros/Formsucursales.h"
#include "admin/maestros/ReglasBancos.h"
#include "admin/principal/Formbusquedabanco.h"
#include "plataforma/ui/DBGrid.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;

TEST(ReglasBancos, DescripcionDelTipo) {
    const struct {
        const char* tipo;
        const char* descripcion;
    } casos[] = {{"BP01", "BANCO "},      {"CA", "CAJA DE AHORROS "},  {"ca99", "CAJA DE AHORROS "},
                 {"Cc", "COOPERATIVAS DE CREDITO "}, {"CO12", "CREDITO OFICIAL"}, {"CR", ""},
                 {"C", ""},            {"", ""},                    {" BP", ""}};
    for (const auto& c : casos) EXPECT_EQ(DescripcionTipoBanco(QLatin1String(c.tipo)), QString::fromUtf8(c.descripcion)) << c.tipo;
    EXPECT_EQ(FiltroSucursales(QStringLiteral("1234")), QStringLiteral(" CodBanco = '1234'"));
    EXPECT_EQ(FiltroSucursales(QStringLiteral("O'B")), QStringLiteral(" CodBanco = 'O''B'"));
}

class Bancos : public admin_prueba::BaseDirecciones {
protected:
    void TearDown() override {
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        BaseDirecciones::TearDown();
    }
    QString bancos() { return filas("SELECT CODBE, NOMBRE50 FROM ZULBancos ORDER BY CODBE"); }
};

// A bank needs a code and a name; its code may not be a stored bank's, whether it
// is new or its code was changed; a bank edited with its own code is accepted.
TEST_P(Bancos, ComprobacionesDeUnBanco) {
    TfrmBancos& v = abrir(frmBancos);
    const QString antes = bancos();
    const QString vacio = QStringLiteral("El campo de texto banco está vacío\n Por favor , introduce un dato válido");
    const QString sinNombre = QStringLiteral("El campo de texto Nombre está vacío\n Por favor , introduce un dato válido");
    const QString repetido = QStringLiteral("Ya existe este Banco ...\n Por favor introducir datos válidos");
    const struct {
        bool nuevo;
        const char* codigo;
        const char* nombre;
        QString mensaje;
    } casos[] = {
        {true, "", "Banco Nuevo", vacio},
        {true, "3000", "", sinNombre},
        {true, "2100", "Otra caja", repetido},
        {false, "2100", "Banco del Duero", repetido},  // 1234 given another bank's code
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("CODBE"), {QStringLiteral("1234")}));
        (c.nuevo ? v.Nuevo : v.Editar)->trigger();
        teclear(v.DBedtCodigo, QString::fromUtf8(c.codigo));
        teclear(v.DBedtNombre, QString::fromUtf8(c.nombre));
        v.Aceptar->trigger();
        EXPECT_EQ(dichos(), QStringList{c.mensaje});
        EXPECT_EQ(v.tblPrincipal.state(), c.nuevo ? DatasetState::Insert : DatasetState::Edit);
        EXPECT_TRUE((c.mensaje == sinNombre ? v.DBedtNombre : v.DBedtCodigo)->hasFocus());
        v.Cancelar->trigger();
    }
    EXPECT_EQ(bancos(), antes);

    // Its own code, and a code no bank has, are accepted.
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("CODBE"), {QStringLiteral("1234")}));
    v.Editar->trigger();
    teclear(v.DBedtNombre, QStringLiteral("Banco del Duero y Pisuerga"));
    v.Aceptar->trigger();
    v.Editar->trigger();
    teclear(v.DBedtCodigo, QStringLiteral("1235"));
    v.Aceptar->trigger();
    EXPECT_TRUE(dichos().isEmpty());
    EXPECT_EQ(bancos(), QStringLiteral("1235:Banco del Duero y Pisuerga | 2100:Caja del Pisuerga"));
    // The kind of institution follows the type as it is typed.
    v.Editar->trigger();
    teclear(v.DBedtTipo, QStringLiteral("ca"));
    EXPECT_EQ(v.DBedtDescTipo->text(), QStringLiteral("CAJA DE AHORROS "));
    v.Cancelar->trigger();
}

// The key panel lists the branches of the bank typed in it (all until one is
// typed; a quote is part of the code); the bank of a branch being edited cannot
// change, and a new branch can take one again afterwards.
TEST_P(Bancos, SucursalesDelBancoTecleado) {
    TfrmSucursales& v = abrir(frmSucursales);
    EXPECT_TRUE(v.EdtCodBanco->isVisible());
    EXPECT_EQ(v.tblPrincipal.recordCount(), 3);
    // Every bank listed: no bank name beside the empty box, and the grid says whose
    // each branch is.
    EXPECT_TRUE(v.EdtNomBanco->text().isEmpty());
    const QAbstractItemModel* rejilla = v.DBGridPrincipal->gridModel();
    QStringList titulos, fila;
    for (int c = 0; c < rejilla->columnCount(); ++c) {
        titulos << rejilla->headerData(c, Qt::Horizontal).toString();
        fila << rejilla->data(rejilla->index(0, c)).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Banco", "Nombre del banco", "Sucursal", "Nombre"}));
    EXPECT_EQ(fila.mid(0, 2), (QStringList{v.tblPrincipal.fieldByName(QStringLiteral("CodBanco"))->asString(),
                                           v.tblPrincipal.fieldByName(QStringLiteral("NombreBanco"))->asString()}));
    EXPECT_FALSE(fila[1].isEmpty());
    // No search of its own: none offered.
    EXPECT_TRUE(v.bhBuscarReg->isHidden());
    EXPECT_FALSE(v.BuscarBtn->isEnabled());
    v.EdtCodBanco->setText(QStringLiteral("1234"));
    EXPECT_EQ(v.tblPrincipal.recordCount(), 2);
    EXPECT_EQ(v.EdtNomBanco->text(), QStringLiteral("Banco del Duero"));
    v.EdtCodBanco->setText(QStringLiteral("12'4"));
    EXPECT_EQ(v.tblPrincipal.recordCount(), 0);
    v.EdtCodBanco->setText(QString());
    EXPECT_EQ(v.tblPrincipal.recordCount(), 0);  // the branches whose bank is empty
    v.EdtCodBanco->setText(QStringLiteral("2100"));
    ASSERT_EQ(v.tblPrincipal.recordCount(), 1);

    v.Editar->trigger();
    EXPECT_TRUE(v.DBedtCodBanco->isReadOnly());
    EXPECT_FALSE(v.btnBuscarBanco2->isEnabled());
    // The locked bank code is passed by: the focus starts on the branch.
    EXPECT_FALSE(v.DBedtCodBanco->hasFocus());
    EXPECT_TRUE(v.DBedtCodSucursal->hasFocus());
    EXPECT_FALSE(v.DBedtNombre->isReadOnly());
    EXPECT_FALSE(v.EdtCodBanco->isEnabled());  // listing another bank would drop the edit
    v.Cancelar->trigger();
    EXPECT_TRUE(v.EdtCodBanco->isEnabled());

    v.Nuevo->trigger();
    EXPECT_FALSE(v.DBedtCodBanco->isReadOnly());
    EXPECT_TRUE(v.btnBuscarBanco2->isEnabled());
    ui.onModal<TfrmBusquedaBanco>([](TfrmBusquedaBanco& b) {
        EXPECT_TRUE(b.qryConsulta.locate(QStringLiteral("CODBE"), {QStringLiteral("1234")}));
        b.ALAceptarExecute();
        return 1;
    });
    v.btnBuscarBanco2->click();
    EXPECT_EQ(v.DBedtCodBanco->text(), QStringLiteral("1234"));
    EXPECT_EQ(v.edtNombreBanco->text(), QStringLiteral("Banco del Duero"));
    EXPECT_TRUE(v.DBedtCodSucursal->hasFocus());
    teclear(v.DBedtCodSucursal, QStringLiteral("0777"));
    // A new branch without a name takes its bank's on entering the name.
    v.DBedtNombre->setFocus();
    EXPECT_EQ(v.DBedtNombre->text(), QStringLiteral("Banco del Duero"));
    // Enter in the notes accepts.
    v.DBedtObservaciones->setFocus();
    QTest::keyClick(v.DBedtObservaciones, Qt::Key_Return);
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(valor("SELECT Nombre FROM ZULSucursales WHERE CodBanco = '1234' AND CodSucursal = '0777'").toString(),
              QStringLiteral("Banco del Duero"));
    EXPECT_TRUE(dichos().isEmpty());
}

MVLT_EN_AMBOS_MOTORES(Bancos);

}  // namespace
