// The controls the maintenance windows need: the record navigator, the radio group,
// the mouse-blocked state and the grid's editing and title switches.
#include "plataforma/bd/BaseDataset.h"
#include "plataforma/ui/BloqueoRaton.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/DBNavegador.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using namespace plataforma::bd;
using namespace plataforma::ui;

// Fixture with three FAMILIAS rows, codes 1 to 3, opened in a Table indexed by CODIGO so that
// recNo follows the code. The fuente data source is bound to that table for the controls.
class ControlesMantenimiento : public prueba_bd::BaseDataset {
protected:
    void SetUp() override {
        prueba_bd::BaseDataset::SetUp();
        // When the base setup has skipped the test, the table is left unopened.
        if (IsSkipped()) return;
        familias({{1, "Bebidas", true, 1}, {2, "Postres", false, 2}, {3, "Cafés", true, 3}});
        tabla.setConnection(&con);
        tabla.setTableName(QStringLiteral("FAMILIAS"));
        tabla.setIndexFieldNames(QStringLiteral("CODIGO"));
        tabla.open();
    }
    // Counts rows in the database rather than in the dataset, so a delete posted by the grid would
    // show up here.
    int familiasGuardadas() { return valor(QStringLiteral("SELECT COUNT(*) FROM FAMILIAS")).toInt(); }

    Table tabla;
    // tabla is declared before fuente, so it is already constructed when fuente takes its address.
    DataSource fuente{&tabla};
};

// Which of First, Prior, Next, Last are available.
std::vector<bool> botones(const DBNavigator& n) {
    // The order is First, Prior, Next, Last.
    return {n.button(DBNavigator::First)->isEnabled(), n.button(DBNavigator::Prior)->isEnabled(),
            n.button(DBNavigator::Next)->isEnabled(), n.button(DBNavigator::Last)->isEnabled()};
}

TEST_P(ControlesMantenimiento, NavegadorMueveYSoloNavegando) {
    DBNavigator nav;
    nav.setDataSource(&fuente);
    using V = std::vector<bool>;
    // On record 1, only Next and Last are available.
    EXPECT_EQ(botones(nav), (V{false, false, true, true}));
    // A real mouse click and the click() method must both move the record.
    QTest::mouseClick(nav.button(DBNavigator::Next), Qt::LeftButton);
    EXPECT_EQ(tabla.recNo(), 2);
    EXPECT_EQ(botones(nav), (V{true, true, true, true}));
    nav.click(DBNavigator::Last);
    EXPECT_EQ(tabla.recNo(), 3);
    EXPECT_EQ(botones(nav), (V{true, true, false, false}));
    nav.click(DBNavigator::Prior);
    EXPECT_EQ(tabla.recNo(), 2);
    nav.click(DBNavigator::First);
    EXPECT_EQ(tabla.recNo(), 1);

    // Editing, disabled or closed: no move.
    tabla.edit();
    // While the dataset is editing, all four buttons are disabled and a click does not move it.
    EXPECT_EQ(botones(nav), (V{false, false, false, false}));
    nav.click(DBNavigator::Last);
    EXPECT_EQ(tabla.recNo(), 1);
    tabla.cancel();
    // cancel returns the dataset to browsing, and the buttons reflect record 1 again.
    EXPECT_EQ(botones(nav), (V{false, false, true, true}));
    nav.setEnabled(false);
    nav.click(DBNavigator::Next);
    EXPECT_EQ(tabla.recNo(), 1);
    // A disabled navigator shows every button disabled; enabling it again restores the state that
    // matches the record.
    EXPECT_EQ(botones(nav), (V{false, false, false, false}));
    nav.setEnabled(true);
    EXPECT_EQ(botones(nav), (V{false, false, true, true}));
    tabla.close();
    // With the table closed, nothing can be moved.
    EXPECT_EQ(botones(nav), (V{false, false, false, false}));
}

TEST_P(ControlesMantenimiento, GrupoDeRadioMuestraEscribeYSoloLectura) {
    // The items carry leading spaces, while the values are the strings matched against ORDEN.
    DBRadioGroup grupo(QStringLiteral("Orden"));
    grupo.setItems({QStringLiteral(" Uno"), QStringLiteral(" Dos"), QStringLiteral(" Tres")});
    grupo.setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    grupo.setDataSource(&fuente);
    grupo.setFieldName(QStringLiteral("ORDEN"));
    grupo.show();
    // Record 1 holds ORDEN 1, so the first item is checked; moving to record 2 checks the second.
    EXPECT_EQ(grupo.itemIndex(), 0);
    tabla.next();
    EXPECT_EQ(grupo.itemIndex(), 1);

    // Clicking the third button puts the dataset in Edit and writes value "3", which reads back as
    // integer 3.
    QTest::mouseClick(grupo.button(2), Qt::LeftButton);
    EXPECT_EQ(tabla.state(), DatasetState::Edit);
    EXPECT_EQ(tabla.fieldByName(QStringLiteral("ORDEN"))->asInteger(), 3);
    EXPECT_EQ(grupo.itemIndex(), 2);
    // post stores the row, and the database is queried directly to confirm it.
    tabla.post();
    EXPECT_EQ(valor(QStringLiteral("SELECT ORDEN FROM FAMILIAS WHERE CODIGO = 2")).toInt(), 3);

    // Read-only: a click changes nothing and leaves the dataset browsing.
    grupo.setReadOnly(true);
    QTest::mouseClick(grupo.button(0), Qt::LeftButton);
    EXPECT_EQ(tabla.state(), DatasetState::Browse);
    EXPECT_EQ(grupo.itemIndex(), 2);
    // Read-only leaves the group enabled, unlike disabling it.
    EXPECT_TRUE(grupo.isEnabled());

    // A value no item has checks none.
    ejecutar(QStringLiteral("UPDATE FAMILIAS SET ORDEN = 9 WHERE CODIGO = 2"));
    // refresh re-reads the row; ORDEN 9 matches no value, so the index becomes -1.
    tabla.refresh();
    EXPECT_EQ(grupo.itemIndex(), -1);
}

TEST_P(ControlesMantenimiento, RatonBloqueadoNoAbreNiCambiaPeroSeLee) {
    DBComboBox lista;
    lista.setItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    lista.setDataSource(&fuente);
    lista.setFieldName(QStringLiteral("ORDEN"));
    lista.show();
    // The combo waits for its window to be exposed so that clicks reach a mapped widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    const auto rueda = [&] {
        // One wheel notch downward (angle delta -120) at local point (5,5), delivered straight to
        // the widget.
        QWheelEvent e(QPointF(5, 5), lista.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&lista, &e);
    };

    setMouseBlocked(&lista, true);
    EXPECT_TRUE(isMouseBlocked(&lista));
    // While blocked, a click must not open the popup and the wheel must not change the selection,
    // yet the control stays enabled and keeps showing its value.
    QTest::mouseClick(&lista, Qt::LeftButton);
    EXPECT_FALSE(lista.view()->isVisible());
    rueda();
    EXPECT_EQ(lista.currentIndex(), 0);
    EXPECT_TRUE(lista.isEnabled());
    EXPECT_EQ(lista.currentText(), QStringLiteral("1"));

    setMouseBlocked(&lista, false);
    QTest::mouseClick(&lista, Qt::LeftButton);
    // Once unblocked, the same click opens the popup, which is then closed.
    EXPECT_TRUE(lista.view()->isVisible());
    lista.hidePopup();

    // A date picker is blocked with the editor inside it.
    DBDateTimePicker fecha;
    fecha.setDataSource(&fuente);
    fecha.setFieldName(QStringLiteral("ALTA"));
    // The block is set on the picker before it is shown, and a wheel notch sent to its inner
    // editor must not change the date or start editing.
    setMouseBlocked(&fecha, true);
    fecha.show();
    const QDateTime antes = fecha.editor()->dateTime();
    QWheelEvent e(QPointF(5, 5), fecha.editor()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(fecha.editor(), &e);
    EXPECT_EQ(fecha.editor()->dateTime(), antes);
    EXPECT_EQ(tabla.state(), DatasetState::Browse);
}

TEST_P(ControlesMantenimiento, RejillaConmutaEdicionYTitulosYNuncaBorra) {
    DBGrid rejilla;
    rejilla.setDataSource(&fuente);
    rejilla.show();
    // The defaults are not editable, with titles visible.
    EXPECT_FALSE(rejilla.editable());
    EXPECT_TRUE(rejilla.titlesVisible());
    rejilla.setTitlesVisible(false);
    EXPECT_FALSE(rejilla.titlesVisible());
    EXPECT_TRUE(rejilla.horizontalHeader()->isHidden());
    rejilla.setEditable(true);
    EXPECT_TRUE(rejilla.editable());
    EXPECT_NE(rejilla.editTriggers(), QAbstractItemView::NoEditTriggers);
    rejilla.setEditable(false);
    rejilla.setTitlesVisible(true);
    EXPECT_EQ(rejilla.editTriggers(), QAbstractItemView::NoEditTriggers);

    // No key of the grid deletes the selected record, editable or not.
    for (const bool editable : {false, true}) {
        // Delete and Ctrl+Delete are tried both read-only and editable.
        rejilla.setEditable(editable);
        rejilla.setFocus();
        tabla.first();
        for (const auto mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)})
            QTest::keyClick(&rejilla, Qt::Key_Delete, mods);
        // Any edit the keys started is cancelled, so the count is read with the dataset browsing.
        // Both the dataset and the database must still hold 3 rows.
        if (tabla.state() != DatasetState::Browse) tabla.cancel();
        EXPECT_EQ(tabla.recordCount(), 3);
        EXPECT_EQ(familiasGuardadas(), 3);
    }
}

// The TEST_P cases above run only for the parameter sets this macro instantiates.
MVLT_EN_AMBOS_MOTORES(ControlesMantenimiento);

}  // namespace
