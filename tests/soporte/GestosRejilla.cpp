/*
 * Builds once, and shares, a table of grid gestures. Each gesture has a name, the row layout it
 * needs, a keyboard flag, and a function that sends the events to a QAbstractItemView. The helpers
 * find the highlighted row's centre or a point below the last row, and check with gtest that the
 * grid fits the gesture. The drag calls the view's protected doAutoScroll directly, through a
 * derived struct's using-declaration, instead of waiting for the view's timer.
 */
#include "GestosRejilla.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace soporte {

namespace {

// The view's own scrolling while a drag rests at its edge, as its timer calls it.
struct Desplazable : QAbstractItemView {
    using QAbstractItemView::doAutoScroll;
};

QPoint centroDeLaResaltada(QAbstractItemView& v) { return v.visualRect(v.currentIndex()).center(); }

QPoint debajoDeLasFilas(QAbstractItemView& v) {
    // The last row, in the first column.
    const QModelIndex ultima = v.model()->index(v.model()->rowCount() - 1, 0);
    // The point is 10 pixels in and 4 pixels above the viewport's bottom. If the last row reaches
    // it, the test fails but the point is still returned.
    const QPoint p(10, v.viewport()->height() - 4);
    EXPECT_LT(v.visualRect(ultima).bottom(), p.y()) << "no hay sitio debajo de las filas";
    return p;
}

void arrastrarAlPie(QAbstractItemView& v) {
    QWidget* zona = v.viewport();
    const QPoint desde = centroDeLaResaltada(v);
    const QPoint pie(desde.x(), zona->height() - 4);
    // ASSERT returns from this function on failure, before any mouse event is sent.
    ASSERT_TRUE(v.indexAt(pie).isValid());
    // The foot must lie on a row other than the last, so there are rows left for the grid to
    // scroll to.
    ASSERT_LT(v.indexAt(pie).row(), v.model()->rowCount() - 1) << "no hay filas debajo de la del pie";
    const int antes = v.verticalScrollBar()->value();
    QTest::mousePress(zona, Qt::LeftButton, {}, desde);
    QTest::mouseMove(zona, pie);
    // The cursor is moved as well as the mouse event, because the scrolling looks at where the
    // cursor is.
    QCursor::setPos(zona->mapToGlobal(pie));
    // Calls doAutoScroll through a pointer to member, at most five times, stopping as soon as the
    // scroll bar moves.
    for (int i = 0; i < 5 && v.verticalScrollBar()->value() == antes; ++i) (v.*(&Desplazable::doAutoScroll))();
    EXPECT_NE(v.verticalScrollBar()->value(), antes) << "la rejilla no se ha desplazado";
    QTest::mouseRelease(zona, Qt::LeftButton, {}, pie);
}

}  // namespace

const std::vector<GestoRejilla>& gestosDeRejilla() {
    using F = GestoRejilla::Filas;
    // One touch device is created on the first call and shared by every tap that follows.
    static QPointingDevice* const dedo = QTest::createTouchDevice();
    static const std::vector<GestoRejilla> gestos = {
        {"arrastrar la fila resaltada hasta el pie y esperar a que la rejilla se desplace", F::Debajo, false,
         arrastrarAlPie},
        {"un clic debajo de las filas", F::Hueco, false,
         [](QAbstractItemView& v) { QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, debajoDeLasFilas(v)); }},
        {"un toque debajo de las filas", F::Hueco, false,
         [](QAbstractItemView& v) {
             const QPoint p = debajoDeLasFilas(v);
             // A press and a release of touch point 0 at the same spot make a tap.
             QTest::touchEvent(v.viewport(), dedo).press(0, p, v.viewport());
             QTest::touchEvent(v.viewport(), dedo).release(0, p, v.viewport());
         }},
        {"Ctrl+clic en la fila resaltada", F::Hueco, false,
         [](QAbstractItemView& v) {
             QTest::mouseClick(v.viewport(), Qt::LeftButton, Qt::ControlModifier, centroDeLaResaltada(v));
         }},
        {"Ctrl+Espacio", F::Hueco, true,
         [](QAbstractItemView& v) {
             // The key is sent to the viewport, so the view needs the focus for the keystroke to
             // reach it.
             v.setFocus();
             QTest::keyClick(v.viewport(), Qt::Key_Space, Qt::ControlModifier);
         }},
    };
    return gestos;
}

}  // namespace soporte
