// The components of a compound article: line numbers, taken again when the line is
// written; the compounds window opened by the articles window, which takes another
// article only while nothing is edited in it, and shown modally over a modal
// articles window.
#include "admin/maestros/BaseCatalogo.h"

#include "plataforma/ui/DBControles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;

class PruebaCompuestos : public admin_prueba::BaseCatalogo {
protected:
    void SetUp() override {
        BaseCatalogo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET COMPUESTO = :si WHERE ID_ARTICULO IN (1, 3)"),
            {{QStringLiteral("si"), conexion().trueValue()}});
    }

    // "Gestión Compuestos" of the article, edited in the articles window.
    void gestionar(TfrmArticulos& a, int articulo) {
        if (a.tblPrincipal.state() != DatasetState::Browse) a.Cancelar->trigger();
        ASSERT_TRUE(a.tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {articulo}));
        a.Editar->trigger();
        ASSERT_TRUE(a.btnCompuestos->isEnabled());
        a.btnCompuestos->click();
    }
    // A component line: the article and its doses.
    static void linea(TfrmCompuestos& c, int componente, int dosis) {
        c.Nuevo->trigger();
        c.edtComponente->writeText(QString::number(componente));
        c.edtDosis->writeText(QString::number(dosis));
        c.Aceptar->trigger();
        EXPECT_EQ(c.tblPrincipal.state(), DatasetState::Browse);
    }
    QString lineas(int articulo) {
        return filas(QStringLiteral("SELECT LINEA, ID_COMPONENTE FROM PV_COMPUESTOS WHERE ID_ARTICULO = %1 ORDER BY "
                                    "LINEA")
                         .arg(articulo));
    }
};

TEST_P(PruebaCompuestos, NumerosDeLineaTomadosAlGrabar) {
    TfrmArticulos& a = abrir(frmArticulos);
    gestionar(a, 1);
    ASSERT_NE(frmCompuestos, nullptr);
    TfrmCompuestos& c = *frmCompuestos;
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Gestión de artículos compuestos"));
    EXPECT_NE(c.SubVentana(), nullptr);
    EXPECT_EQ(c.IdArticulo, 1);
    EXPECT_EQ(c.lblArticulo->text(), QStringLiteral("Caña"));

    c.Nuevo->trigger();
    EXPECT_EQ(c.edtLinea->text(), QStringLiteral("1"));
    EXPECT_EQ(c.tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger(), 1);
    c.Cancelar->trigger();
    linea(c, 2, 1);
    linea(c, 3, 2);
    linea(c, 2, 3);
    ASSERT_TRUE(c.tblPrincipal.locate(QStringLiteral("LINEA"), {2}));
    ui.answer(Answer::Yes);
    c.Borrar->trigger();
    c.Nuevo->trigger();
    EXPECT_EQ(c.edtLinea->text(), QStringLiteral("4"));
    c.edtComponente->writeText(QStringLiteral("3"));
    c.Aceptar->trigger();
    EXPECT_EQ(lineas(1), QStringLiteral("1:2 | 3:2 | 4:3"));

    // Another desk writes line 5 of the same article while this one is typed.
    c.Nuevo->trigger();
    EXPECT_EQ(c.edtLinea->text(), QStringLiteral("5"));
    c.edtComponente->writeText(QStringLiteral("2"));
    sql(QStringLiteral("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES (1, 5, 3, 1)"));
    const size_t vistos = ui.shown().size();
    c.Aceptar->trigger();
    EXPECT_EQ(ui.shown().size(), vistos);
    EXPECT_EQ(c.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(c.edtLinea->text(), QStringLiteral("6"));
    EXPECT_EQ(lineas(1), QStringLiteral("1:2 | 3:2 | 4:3 | 5:3 | 6:2"));
    // Another article's lines start again at 1; the names and doses of the components show.
    sql(QStringLiteral("UPDATE PV_ARTICULOS SET DOSIS = 4 WHERE ID_ARTICULO = 2"));
    c.tblArticulos.refresh();
    gestionar(a, 3);
    EXPECT_EQ(c.IdArticulo, 3);
    linea(c, 2, 1);
    EXPECT_EQ(lineas(3), QStringLiteral("1:2"));
    EXPECT_EQ(c.lblComponente->text(), QStringLiteral("Jarra"));
    EXPECT_EQ(c.edtDosisArticulo->text(), QStringLiteral("4"));
    // The articles window shows the components it was given.
    EXPECT_EQ(a.tblCompuestos.recordCount(), 0);
    a.btnCompuestos->click();
    EXPECT_EQ(a.tblCompuestos.recordCount(), 1);
}

// An open compounds window takes the article of "Gestión Compuestos" while it is
// browsed; with a line being written it is brought forward as it is.
TEST_P(PruebaCompuestos, LaVentanaAbiertaSoloCambiaDeArticuloSinEdiciones) {
    TfrmArticulos& a = abrir(frmArticulos);
    gestionar(a, 1);
    TfrmCompuestos* c = frmCompuestos;
    ASSERT_NE(c, nullptr);
    linea(*c, 2, 1);
    gestionar(a, 3);
    EXPECT_EQ(frmCompuestos, c);
    EXPECT_EQ(c->IdArticulo, 3);
    EXPECT_EQ(c->lblArticulo->text(), QStringLiteral("Cola"));
    EXPECT_EQ(c->tblPrincipal.recordCount(), 0);

    c->Nuevo->trigger();
    c->edtComponente->writeText(QStringLiteral("2"));
    gestionar(a, 1);
    EXPECT_EQ(frmCompuestos, c);
    EXPECT_EQ(c->IdArticulo, 3);
    EXPECT_EQ(c->tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(c->edtComponente->text(), QStringLiteral("2"));
    EXPECT_EQ(c->SubVentana(), c->SubVentana()->mdiArea()->activeSubWindow());
    c->Aceptar->trigger();
    EXPECT_EQ(lineas(3), QStringLiteral("1:2"));
}

// Over the articles of a family, shown modally, the compounds window is modal too.
TEST_P(PruebaCompuestos, SobreLaVentanaModalDeUnaFamiliaEsModal) {
    bool mostrado = false;
    ui.onModal<TfrmCompuestos>([&mostrado](TfrmCompuestos& c) {
        mostrado = true;
        EXPECT_EQ(c.SubVentana(), nullptr);
        EXPECT_EQ(c.IdArticulo, 1);
        linea(c, 3, 2);
        return 0;
    });
    ui.onModal<TfrmArticulos>([this](TfrmArticulos& a) {
        gestionar(a, 1);
        EXPECT_EQ(a.tblCompuestos.recordCount(), 1);  // shown again after it
        a.Cancelar->trigger();
        return 0;
    });
    AbrirModal(frmArticulos, &mdi.principal, std::function<void(TfrmArticulos&)>([](TfrmArticulos& a) {
                   a.FiltrarFamilia(QStringLiteral("1"));
               }));
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(frmCompuestos, nullptr);
    EXPECT_EQ(lineas(1), QStringLiteral("1:3"));
}

MVLT_EN_AMBOS_MOTORES(PruebaCompuestos);

}  // namespace
