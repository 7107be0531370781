/*
 * Polls every 10 ms for visible message boxes and closes them the way a user would. Each poll
 * records the most boxes seen open at once and follows the active modal box. After five polls on
 * the same box it closes that box and activates the window beneath it. Questions (more than one
 * button) are answered with the texts queued by responder, in order. Single-button messages are
 * closed by the key or click of the mode. The shared flag is raised for the object's lifetime, and
 * masALaVez and vistas reset their value on each call, so each call covers only what happened
 * since the last one.
 */
#include "CajasReales.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace soporte {

namespace {

constexpr int kVueltasAbierta = 5;  // looks, 10 ms apart, before a box is closed

// Only visible top-level boxes count, so a box that has been closed but not yet deleted is left
// out.
QList<QMessageBox*> abiertas() {
    QList<QMessageBox*> cajas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible()) cajas << c;
    return cajas;
}

}  // namespace

bool& eventosComoLosProgramas() {
    // One flag for the whole process, returned by reference so the constructor and destructor can
    // raise and lower it.
    static bool si = false;
    return si;
}

CierraCajas::CierraCajas(Modo modo, QWidget* ventana) : modo_(modo), ventana_(ventana) {
    eventosComoLosProgramas() = true;
    reloj_.setInterval(10);
    connect(&reloj_, &QTimer::timeout, this, &CierraCajas::mirar);
    reloj_.start();
}

CierraCajas::~CierraCajas() { eventosComoLosProgramas() = false; }

void CierraCajas::esperar(QWidget* foco) {
    // qWaitFor keeps processing events, so the timer goes on closing boxes during the wait; both
    // conditions must hold at the same moment.
    const bool listo = QTest::qWaitFor([&] { return abiertas().isEmpty() && QApplication::focusWidget() == foco; }, 2000);
    EXPECT_TRUE(listo) << "al cabo de dos segundos queda una caja abierta o el foco está en otro sitio";
}

int CierraCajas::masALaVez() { return std::exchange(masALaVez_, 0); }

QStringList CierraCajas::vistas() { return std::exchange(vistas_, {}); }

void CierraCajas::mirar() {
    const QList<QMessageBox*> cajas = abiertas();
    // Counted on every poll before anything is closed, so a question opened over a message still
    // open gives 2.
    masALaVez_ = std::max(masALaVez_, static_cast<int>(cajas.size()));
    auto* arriba = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!arriba || !arriba->isVisible()) return;
    // A different topmost box restarts the count and its text is recorded once; if it covers a box
    // before that box's fifth poll, the covered box starts again from zero when it is on top
    // again.
    if (arriba != actual_) {
        actual_ = arriba;
        vueltas_ = 0;
        vistas_ << arriba->text();
    }
    // At 10 ms a box is closed on the fifth poll that sees it on top, some 40 to 50 ms after it
    // was first seen.
    if (++vueltas_ < kVueltasAbierta) return;
    // Cleared before closing, so the next box seen, even this same object shown again, counts from
    // zero and is recorded again.
    actual_ = nullptr;
    cerrar(*arriba);
    activarDebajo();
}

void CierraCajas::cerrar(QMessageBox& caja) {
    const QList<QAbstractButton*> botones = caja.buttons();
    // A box with one button or none is handled as a message.
    if (botones.size() > 1) {  // a question
        // Answers are used in the order responder queued them; with none queued, an empty text is
        // looked for.
        const QString boton = respuestas_.isEmpty() ? QString() : respuestas_.takeFirst();
        for (QAbstractButton* b : botones)
            if (b->text() == boton) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        // The failure is recorded and the box is still rejected, so the test does not hang waiting
        // on it.
        ADD_FAILURE() << "pregunta sin respuesta: " << caja.text().toStdString();
        caja.reject();
        return;
    }
    // What has the focus in the box takes the key, as on a keyboard.
    QWidget* foco = caja.focusWidget() ? caja.focusWidget() : &caja;
    switch (modo_) {
    case Modo::Intro: QTest::keyClick(foco, Qt::Key_Return); break;
    case Modo::Escape: QTest::keyClick(foco, Qt::Key_Escape); break;
    case Modo::Clic:
        // A box with no buttons stays open in this mode; since actual_ was cleared, it is seen as
        // new, recorded again and retried five polls later.
        if (!botones.isEmpty()) QTest::mouseClick(botones.front(), Qt::LeftButton);
        break;
    }
}

// What a window manager does when a box closes: the window under it is active again,
// another box that is still open before the program's window.
void CierraCajas::activarDebajo() {
    // Another box still open takes precedence; ventana_ is a QPointer, so a destroyed window reads
    // as null and nothing is activated.
    QWidget* debajo = QApplication::activeModalWidget();
    if (!debajo) debajo = ventana_;
    if (debajo && debajo->isVisible()) debajo->activateWindow();
}

}  // namespace soporte
