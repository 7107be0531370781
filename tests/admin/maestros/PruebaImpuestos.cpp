// The taxes (ids the window gives, also when two windows race; the grid after a
// deletion) and the modifiers (their defaults and the names beside their ids).
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formimpuestos.h"
#include "admin/maestros/Formmodificadores.h"
#include "admin/principal/Apertura.h"
#include "admin/principal/Formbusquedafamilias.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;

// Fixture for the tax and modifier windows. Each test starts logged in as a user whose profile has
// access level 3 to both windows, and any window opened through the frmImpuestos or
// frmModificadores globals is deleted at teardown.
class PruebaCatalogo : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        // Returns before inserting anything when the base fixture skipped or failed, so a skipped
        // engine never gets the profile rows.
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPerfil(QStringLiteral("Encargado"));
        // The profile must exist before its access rows, and level 3 here is what ventana() later
        // expects to find in NivelAcceso.
        for (const char* f : {"frmImpuestos", "frmModificadores"}) insertarAcceso(QStringLiteral("Encargado"), QLatin1String(f), 3);
        insertarUsuario(QStringLiteral("Jefa"), QString(), true, true);
        // Logs in only after the user row exists; the windows read their access level from this
        // login.
        mdi.entrar(QStringLiteral("Jefa"));
    }

    void TearDown() override {
        // Deleting a null global does nothing, so tests that only opened windows through ventana()
        // are unaffected; these run before the base teardown.
        delete frmImpuestos;
        delete frmModificadores;
        ModuloAdmin::TearDown();
    }

    // Inserts with an explicit id, so a test can leave gaps; impuesto(7, 10) gives id 7 named "IVA
    // 10" at 10 percent.
    void impuesto(int id, int porcentaje) {
        conexion().execute(
            QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, NOMBRE, PORCENTAJE) VALUES (:i, :n, :p)"),
            {{QStringLiteral("i"), id}, {QStringLiteral("n"), QStringLiteral("IVA %1").arg(porcentaje)},
             {QStringLiteral("p"), porcentaje}});
    }
    QList<int> ids() {
        QList<int> l;
        // Sorted by id, so comparisons with list literals such as {1, 2, 3} are order-exact.
        const auto s = conexion().select(QStringLiteral("SELECT ID_IMPUESTO FROM PV_IMPUESTOS ORDER BY ID_IMPUESTO"));
        for (int r = 0; r < s->rowCount(); ++r) l << s->value(r, 0).toInt();
        return l;
    }

    // A window of its own (not through the global), open and shown.
    template <class Ventana>
    std::unique_ptr<Ventana> ventana() {
        // Owned by the returned pointer and not by the global, so TearDown's deletes never touch
        // it and two such windows can be open at once.
        auto v = std::make_unique<Ventana>();
        v->Abrir();
        v->MostrarEnMDI(mdi.area);
        // Lets the show and layout take effect before the test clicks or reads focus.
        QApplication::processEvents();
        // Confirms the access level granted in SetUp reached the window.
        EXPECT_EQ(v->NivelAcceso, 3);
        return v;
    }

    admin_prueba::PrincipalDePrueba mdi;
};

// A new tax is numbered the greatest id plus one (1 on an empty table) and is
// active; the number is shown at once and stored with the tax.
TEST_P(PruebaCatalogo, UnImpuestoNuevoTomaElSiguienteIdYEstaActivo) {
    // A borrado of 0 means nothing is deleted. With {1, 2, 7} and 7 deleted the greatest left is
    // 2, so the new id is 3; with {1, 2, 3} and 2 deleted the greatest is still 3, so the gap is
    // not reused and the id is 4.
    const struct {
        const char* caso;
        QList<int> antes;
        int borrado;  // 0: none
        int id;
    } casos[] = {
        {"tabla vacía", {}, 0, 1},
        {"el mayor más uno", {1, 2, 7}, 0, 8},
        {"tras borrar el último", {1, 2, 7}, 7, 3},
        {"tras borrar uno de en medio", {1, 2, 3}, 2, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from an empty table so earlier cases leave no rows behind.
        conexion().execute(QStringLiteral("DELETE FROM PV_IMPUESTOS"));
        for (int id : c.antes) impuesto(id, 10);
        auto v = ventana<TfrmImpuestos>();
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Impuestos"));
        if (c.borrado) {
            ASSERT_TRUE(v->tblPrincipal.locate(QStringLiteral("ID_IMPUESTO"), {c.borrado}));
            // The deletion is confirmed through the window, so the new id is worked out after the
            // row is gone.
            ui.answer(plataforma::ui::Answer::Yes);
            v->Borrar->trigger();
        }
        v->Nuevo->trigger();
        // The id must already show right after Nuevo, before anything is saved.
        EXPECT_EQ(v->DBEdtIdImpuesto->text(), QString::number(c.id));
        EXPECT_TRUE(v->DBEdtIdImpuesto->isReadOnly());
        EXPECT_TRUE(v->DBChkActivo->isChecked());
        v->DBEdtNombre->writeText(QStringLiteral("Reducido"));
        v->DBEdtPorcentaje->writeText(QStringLiteral("4"));
        v->Aceptar->trigger();
        ASSERT_EQ(v->tblPrincipal.state(), DatasetState::Browse);
        // A count of exactly 1 proves the row was stored under the id shown, active, with the
        // typed name and percentage.
        EXPECT_EQ(conexion()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM PV_IMPUESTOS WHERE ID_IMPUESTO = :i AND ACTIVO <> 0 "
                                             "AND PORCENTAJE = 4 AND NOMBRE = 'Reducido'"),
                              {{QStringLiteral("i"), c.id}})
                      .toInt(),
                  1);
    }
}

// Two windows start a tax each with the same number: the second one saved takes
// the next, and neither is lost.
TEST_P(PruebaCatalogo, DosVentanasQueCompitenPorElId) {
    // With only id 1 present both windows compute 2 when they start their taxes.
    impuesto(1, 21);
    auto a = ventana<TfrmImpuestos>();
    auto b = ventana<TfrmImpuestos>();
    a->Nuevo->trigger();
    b->Nuevo->trigger();
    EXPECT_EQ(a->DBEdtIdImpuesto->text(), QStringLiteral("2"));
    EXPECT_EQ(b->DBEdtIdImpuesto->text(), QStringLiteral("2"));
    a->DBEdtNombre->writeText(QStringLiteral("Reducido"));
    b->DBEdtNombre->writeText(QStringLiteral("Superreducido"));
    a->DBEdtPorcentaje->writeText(QStringLiteral("10"));
    b->DBEdtPorcentaje->writeText(QStringLiteral("4"));
    // The first window saves and takes 2; the second must then find 2 taken and save under 3, with
    // no message shown.
    a->Aceptar->trigger();
    b->Aceptar->trigger();
    EXPECT_EQ(a->tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(b->tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3}));
    // The second window's box shows the renumbered id, not the 2 it started with.
    EXPECT_EQ(b->DBEdtIdImpuesto->text(), QStringLiteral("3"));
    EXPECT_EQ(conexion().scalar(QStringLiteral("SELECT NOMBRE FROM PV_IMPUESTOS WHERE ID_IMPUESTO = 3")).toString(),
              QStringLiteral("Superreducido"));
    EXPECT_TRUE(ui.shown().empty());
}

// The percentage is a whole number from 0 to 100, typed: an emptied one, one never
// typed in a new tax, one with decimals and one out of range are refused and told,
// with the focus on it and what was typed kept; 0 typed on purpose is a rate.
TEST_P(PruebaCatalogo, ElPorcentajeDelImpuesto) {
    impuesto(1, 21);
    const QString vacio = QStringLiteral("Escriba el porcentaje del impuesto (0 si no lleva impuesto).");
    const QString fuera = QStringLiteral("El campo «Porcentaje» admite de 0 a 100.");
    const QString entero = QStringLiteral("El campo «Porcentaje» admite números enteros de 0 a 100.");
    // Returns only the messages shown from index desde on, so messages from earlier steps are not
    // counted.
    const auto mensajesDesde = [this](size_t desde) {
        QStringList t;
        for (size_t i = desde; i < ui.shown().size(); ++i) t << ui.shown()[i].text;
        return t;
    };
    const auto guardado = [this](int id) {
        return conexion()
            .scalar(QStringLiteral("SELECT PORCENTAJE FROM PV_IMPUESTOS WHERE ID_IMPUESTO = :i"), {{QStringLiteral("i"), id}});
    };
    auto v = ventana<TfrmImpuestos>();

    // A new tax with a name but no percentage is refused: it stays in Insert, the percentage box
    // gets the focus and the name is kept.
    v->Nuevo->trigger();
    v->DBEdtNombre->writeText(QStringLiteral("Exento"));
    size_t vistos = ui.shown().size();
    v->Aceptar->trigger();
    EXPECT_EQ(mensajesDesde(vistos), QStringList{vacio});
    EXPECT_EQ(v->tblPrincipal.state(), DatasetState::Insert);
    EXPECT_TRUE(v->DBEdtPorcentaje->hasFocus());
    EXPECT_EQ(v->DBEdtNombre->text(), QStringLiteral("Exento"));
    v->DBEdtPorcentaje->writeText(QStringLiteral("0"));
    v->Aceptar->trigger();
    ASSERT_EQ(v->tblPrincipal.state(), DatasetState::Browse);
    // The null check separates a stored 0 from no value at all.
    EXPECT_FALSE(guardado(2).isNull());
    EXPECT_EQ(guardado(2).toInt(), 0);

    // Every case below edits tax 1, the one at 21 percent.
    ASSERT_TRUE(v->tblPrincipal.locate(QStringLiteral("ID_IMPUESTO"), {1}));
    const struct {
        const char* tecleado;
        QString mensaje;    // empty: accepted
        // Only checked on refusal. A negative decimal such as -0,5 gets the whole-number message,
        // not the range one.
        const char* queda;  // what the box shows after a refusal
    } casos[] = {
        {"", vacio, ""},          {"-4", fuera, "-4"},      {"-0,5", entero, "-0,5"}, {"101", fuera, "101"},
        {"10,5", entero, "10,5"}, {"0,25", entero, "0,25"}, {"10", QString(), ""}, {"0", QString(), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        const QVariant antes = guardado(1);
        v->Editar->trigger();
        // Selecting all and pressing Delete before typing makes the box really empty, as a user
        // would leave it, so the "" case tests an emptied value.
        v->DBEdtPorcentaje->selectAll();
        QTest::keyClick(v->DBEdtPorcentaje, Qt::Key_Delete);
        QTest::keyClicks(v->DBEdtPorcentaje, QLatin1String(c.tecleado));
        vistos = ui.shown().size();
        v->Aceptar->trigger();
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(mensajesDesde(vistos), QStringList{});
            EXPECT_EQ(v->tblPrincipal.state(), DatasetState::Browse);
            EXPECT_EQ(guardado(1).toInt(), QString::fromLatin1(c.tecleado).toInt());
        } else {
            EXPECT_EQ(mensajesDesde(vistos), QStringList{c.mensaje});
            EXPECT_EQ(v->tblPrincipal.state(), DatasetState::Edit);
            EXPECT_TRUE(v->DBEdtPorcentaje->hasFocus());
            EXPECT_EQ(v->DBEdtPorcentaje->text(), QLatin1String(c.queda));
            // Cancelling after each refusal must restore the stored value, checked against antes,
            // and returns the window to browsing for the next case.
            v->Cancelar->trigger();
            EXPECT_EQ(guardado(1), antes);
        }
    }
}

// A tax picked in the grid and deleted: the grid lists every other tax, and the
// highlighted one, which the next action works on, is the tax after it.
TEST_P(PruebaCatalogo, BorrarUnImpuestoDejaLosDemasEnLaRejilla) {
    // Taxes 1 to 4 at 5, 10, 15 and 20 percent.
    for (int id : {1, 2, 3, 4}) impuesto(id, id * 5);
    auto v = ventana<TfrmImpuestos>();
    plataforma::ui::DBGrid* rejilla = v->DBGImpuestos;
    const auto idsVistos = [rejilla] {
        // Counts the vertical header's rows, which the view tracks, so a model that dropped a row
        // without notifying the view would show up here.
        QStringList l;  // the rows the view was told of, not the model's count
        for (int r = 0; r < rejilla->verticalHeader()->count(); ++r) l << rejilla->model()->index(r, 0).data().toString();
        return l.join(u' ').toStdString();
    };
    ASSERT_EQ(idsVistos(), "1 2 3 4");
    // Clicking the centre of row 1 makes tax 2 current, as the id box then confirms.
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                      rejilla->visualRect(rejilla->model()->index(1, 0)).center());
    ASSERT_EQ(v->DBEdtIdImpuesto->text(), QStringLiteral("2"));

    ui.answer(plataforma::ui::Answer::Yes);
    v->Borrar->trigger();
    EXPECT_EQ(ids(), (QList<int>{1, 3, 4}));
    EXPECT_EQ(idsVistos(), "1 3 4");
    EXPECT_EQ(v->DBEdtIdImpuesto->text(), QStringLiteral("3"));
    // After deleting row 1 the current row index stays 1, now holding tax 3, with exactly that one
    // row selected.
    EXPECT_EQ(rejilla->currentIndex().row(), 1);
    EXPECT_EQ(rejilla->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(rejilla->selectionModel()->isRowSelected(1, {}));

    // The next deletion takes the tax that is highlighted.
    ui.answer(plataforma::ui::Answer::Yes);
    // Deletes tax 3 because it is the highlighted one, leaving tax 4 current.
    v->Borrar->trigger();
    EXPECT_EQ(ids(), (QList<int>{1, 4}));
    EXPECT_EQ(idsVistos(), "1 4");
    EXPECT_EQ(v->DBEdtIdImpuesto->text(), QStringLiteral("4"));
}

TEST_P(PruebaCatalogo, LaVentanaDeImpuestosNoBusca) {
    impuesto(1, 21);
    auto v = ventana<TfrmImpuestos>();
    // Both search buttons are hidden while inserting stays available; the active checkbox is
    // hidden even though a new tax starts active.
    for (QToolButton* b : {v->bhBuscarReg, v->bhBuscar}) EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_TRUE(v->bhInsertar->isVisible());
    EXPECT_FALSE(v->BuscarBtn->isEnabled());
    EXPECT_FALSE(v->DBChkActivo->isVisible());
}

TEST_P(PruebaCatalogo, UnModificadorNuevoConSusValores) {
    auto v = ventana<TfrmModificadores>();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Modificadores"));
    v->Nuevo->trigger();
    // Values a new modifier must hold; booleans are compared as nonzero numbers, other fields as
    // doubles.
    const struct {
        const char* campo;
        QVariant valor;
    } esperados[] = {
        {"IMPORTE", 0.0},   {"ORDEN", 999},      {"TEXTO_ABIERTO", false}, {"IMPRIMIR", true},
        {"IMPRIMIR_REMOTAS", false}, {"ACTIVO", true}, {"IDARTICULO", 0}, {"ID_FAMILIA", 0}, {"CANTIDAD", 0.0},
    };
    // Runs the same checks against two readers: the dataset fields before saving and the stored
    // row after. A failed ASSERT_FALSE returns from this lambda only, skipping the remaining
    // fields.
    const auto comprobar = [&](const std::function<QVariant(const char*)>& leer) {
        for (const auto& e : esperados) {
            SCOPED_TRACE(e.campo);
            const QVariant v = leer(e.campo);
            ASSERT_FALSE(v.isNull());
            if (e.valor.typeId() == QMetaType::Bool)
                EXPECT_EQ(v.toInt() != 0, e.valor.toBool());
            else
                EXPECT_EQ(v.toDouble(), e.valor.toDouble());
        }
    };
    comprobar([&](const char* c) { return v->tblPrincipal.fieldByName(QLatin1String(c))->value(); });
    EXPECT_TRUE(v->DBChkImprimir->isChecked());
    EXPECT_FALSE(v->DBChkImprimirRemotas->isChecked());
    // Accepted at once, the row holds exactly these values.
    v->Aceptar->trigger();
    ASSERT_EQ(v->tblPrincipal.state(), DatasetState::Browse);
    comprobar([&](const char* c) {
        // No WHERE clause is needed because the table holds only the modifier just saved.
        return conexion().scalar(QStringLiteral("SELECT %1 FROM PV_MODIFICADORES").arg(QLatin1String(c)));
    });
}

// The names beside the family and the article follow their ids, typed or chosen.
TEST_P(PruebaCatalogo, LosNombresJuntoALosIds) {
    // The test relies on these rows getting ids 1 and 2 in insertion order, so family 1 is Cafés
    // and article 1 is Leche.
    conexion().execute(QStringLiteral("INSERT INTO PV_FAMILIAS (NOMBRE) VALUES ('Cafés'), ('Postres')"));
    conexion().execute(QStringLiteral("INSERT INTO PV_ARTICULOS (NOMBRE) VALUES ('Leche'), ('Nata')"));
    conexion().execute(QStringLiteral("INSERT INTO PV_MODIFICADORES (NOMBRE, ID_FAMILIA, IDARTICULO, CANTIDAD) "
                                      "VALUES ('Con leche', 1, 1, 0.1)"));
    auto v = ventana<TfrmModificadores>();
    EXPECT_EQ(v->DBEdtNombreFamilia->text(), QStringLiteral("Cafés"));
    EXPECT_EQ(v->DBEdtNombreArticulo->text(), QStringLiteral("Leche"));
    EXPECT_EQ(v->tblPrincipal.fieldByName(QStringLiteral("NombreArticulo"))->asString(), QStringLiteral("Leche"));
    v->Editar->trigger();
    // Typing id 2 must update the article's name at once, before anything is saved.
    v->DBEdtArticulo->writeText(QStringLiteral("2"));
    EXPECT_EQ(v->DBEdtNombreArticulo->text(), QStringLiteral("Nata"));
    // The family search is answered as accepted with code 2 and its description; btnFamilia must
    // copy both into the field and the name beside it.
    ui.onModal<TfrmBusquedaFamilias>([](TfrmBusquedaFamilias& b) {
        b.CodClave = QStringLiteral("2");
        b.Descripcion = QStringLiteral("Postres");
        return int(QDialog::Accepted);
    });
    v->btnFamilia->click();
    EXPECT_EQ(v->tblPrincipal.fieldByName(QStringLiteral("ID_FAMILIA"))->asInteger(), 2);
    EXPECT_EQ(v->DBEdtNombreFamilia->text(), QStringLiteral("Postres"));
    v->Aceptar->trigger();
    // ID_FAMILIA * 10 + IDARTICULO checks both ids in one value: 2 * 10 + 2 = 22.
    EXPECT_EQ(conexion().scalar(QStringLiteral("SELECT ID_FAMILIA * 10 + IDARTICULO FROM PV_MODIFICADORES")).toInt(), 22);
}

MVLT_EN_AMBOS_MOTORES(PruebaCatalogo);

}  // namespace
