// The confirmation box, the progress window and the calendar.
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "shared/tactil/Formcalendariokvo.h"
#include "shared/tactil/Formprogreso.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <functional>
#include <vector>

namespace {

using plataforma::ui::execModal;
using plataforma::ui::ScriptedUi;

// ---- Confirmation box ---------------------------------------------------------------------

TEST(AceptarCancelar, TextosYModos) {
    // One case per mode: the expected left edge of Aceptar and whether Cancelar is shown.
    struct Caso {
        int modo;
        int izquierdaAceptar;  // as designed, or centred in mode 1
        bool cancelar;         // btnCancelar is shown
    };
    TfrmAceptarCancelar diseno;
    // A box left as designed, with no PonerTextos call, gives the reference x of Aceptar for modes
    // 2 and 0.
    const int disenada = diseno.btnAceptar->x();
    EXPECT_EQ(diseno.size(), QSize(688, 446));
    EXPECT_GT(disenada, diseno.btnCancelar->x());  // Aceptar on the right
    // Mode 1 hides Cancelar and centres Aceptar at 231, which matches (688 - 225) / 2 rounded
    // down. Modes 2 and 0 keep the designed place and show Cancelar.
    for (const Caso c : {Caso{1, 231, false}, Caso{2, disenada, true}, Caso{0, disenada, true}}) {
        TfrmAceptarCancelar d;
        d.PonerTextos(QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres"), c.modo);
        EXPECT_EQ(d.lblLinea1->text(), QStringLiteral("uno"));
        EXPECT_EQ(d.lblLinea2->text(), QStringLiteral("dos"));
        EXPECT_EQ(d.lblLinea3->text(), QStringLiteral("tres"));
        // The three lines must stay stacked from top to bottom in the order they were passed.
        EXPECT_LT(d.lblLinea1->y(), d.lblLinea2->y());
        EXPECT_LT(d.lblLinea2->y(), d.lblLinea3->y());
        EXPECT_EQ(d.btnAceptar->geometry().size(), QSize(225, 145));
        EXPECT_EQ(d.btnAceptar->x(), c.izquierdaAceptar) << c.modo;
        EXPECT_FALSE(d.btnAceptar->isHidden()) << c.modo;
        // The box is never shown here, so isVisible would be false for every child; isHidden tests
        // only the button's own state.
        EXPECT_EQ(!d.btnCancelar->isHidden(), c.cancelar) << c.modo;
        EXPECT_EQ(d.btnAceptar->text(), QStringLiteral("Aceptar"));
        EXPECT_EQ(d.btnCancelar->text(), QStringLiteral("Cancelar"));
    }
}

// In each case the onModal handler plays the user. It shows the box, runs the case's action and
// returns the box's result, and execModal must hand that result back.
TEST(AceptarCancelar, ResultadoModal) {
    using Accion = std::function<void(TfrmAceptarCancelar&)>;
    const struct {
        const char* nombre;
        int modo;
        Accion accion;
        int resultado;
    } casos[] = {
        {"Aceptar", 2, [](TfrmAceptarCancelar& d) { QTest::mouseClick(d.btnAceptar, Qt::LeftButton); }, 1},
        {"Cancelar", 2, [](TfrmAceptarCancelar& d) { QTest::mouseClick(d.btnCancelar, Qt::LeftButton); }, 2},
        {"Intro", 2, [](TfrmAceptarCancelar& d) { QTest::keyClick(&d, Qt::Key_Return); }, 1},
        {"Esc", 2, [](TfrmAceptarCancelar& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        // Without Cancelar, Esc leaves the box open and only Aceptar closes it.
        {"Esc sin Cancelar", 1,
         [](TfrmAceptarCancelar& d) {
             // In mode 1 Esc must leave the box open, which the visibility check proves before
             // Aceptar closes it.
             QTest::keyClick(&d, Qt::Key_Escape);
             EXPECT_TRUE(d.isVisible());
             QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
         },
         1},
    };
    for (const auto& c : casos) {
        ScriptedUi ui;
        // The global frmAceptarCancelar gets a fresh box on each pass. The box is deleted at the
        // end of the pass and the pointer set back to nullptr, so no later pass sees a stale one.
        frmAceptarCancelar = new TfrmAceptarCancelar();
        frmAceptarCancelar->PonerTextos(QStringLiteral("¿Cerrar"), QStringLiteral("la mesa"), QStringLiteral("?"),
                                        c.modo);
        // The handler captures by reference, and it runs inside execModal during this same
        // iteration, so c is always the current case.
        ui.onModal<TfrmAceptarCancelar>([&](TfrmAceptarCancelar& d) {
            d.show();
            c.accion(d);
            return d.result();
        });
        // Accepting, by button or Return, gives 1; cancelling, by button or Esc, gives 2.
        EXPECT_EQ(execModal(*frmAceptarCancelar), c.resultado) << c.nombre;
        // Whichever way the box closes, it must end up hidden.
        EXPECT_FALSE(frmAceptarCancelar->isVisible()) << c.nombre;
        delete frmAceptarCancelar;
        frmAceptarCancelar = nullptr;
    }
}

// ---- Progress window ----------------------------------------------------------------------

TEST(Progreso, AparecePorPasosDeCinco) {
    // Uses the global frmProgreso, deleted and reset to nullptr at the end.
    frmProgreso = new TfrmProgreso();
    EXPECT_TRUE(frmProgreso->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frmProgreso->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(frmProgreso->size(), QSize(336, 149));
    EXPECT_EQ(frmProgreso->LMDLabel1->text(), QStringLiteral("Realizando cálculos ..."));
    // The bar starts at 0 so that the later setValue(40) is a visible change.
    frmProgreso->Progreso->setValue(0);

    // MostrarGradual shows the window without making it modal and starts tmrGradual from alpha 0.
    frmProgreso->MostrarGradual();
    EXPECT_TRUE(frmProgreso->isVisible());
    EXPECT_FALSE(frmProgreso->isModal());
    std::vector<int> alfas{frmProgreso->Alfa()};
    // The test drives the timer by hand instead of waiting for real ticks. The cap of 100 steps
    // ends the loop even if the timer never stops.
    while (frmProgreso->tmrGradual.isActive() && alfas.size() < 100) {
        frmProgreso->tmrGradualTimer();
        alfas.push_back(frmProgreso->Alfa());
    }
    // 52 values are the starting 0 plus 51 ticks. The alpha rises by 5 up to 255 (51 × 5), and
    // then the timer stops itself.
    ASSERT_EQ(alfas.size(), 52u);
    // Each value is 5 times its position: 0, 5, 10 … 255.
    for (size_t i = 0; i < alfas.size(); ++i) EXPECT_EQ(alfas[i], static_cast<int>(i) * 5);
    EXPECT_FALSE(frmProgreso->tmrGradual.isActive());

    // Its caller sets the bar while it works, and shows it again after a fade.
    frmProgreso->Progreso->setValue(40);
    // The bar's text is its value as a percentage.
    EXPECT_EQ(frmProgreso->Progreso->text(), QStringLiteral("40%"));
    // A second MostrarGradual restarts the fade from alpha 0 with the timer running again.
    frmProgreso->MostrarGradual();
    EXPECT_EQ(frmProgreso->Alfa(), 0);
    EXPECT_TRUE(frmProgreso->tmrGradual.isActive());
    delete frmProgreso;
    frmProgreso = nullptr;
}

// ---- Calendar -----------------------------------------------------------------------------

TEST(CalendarioKvo, FechaElegida) {
    // The expected text uses the same dateToStr formatting that Fecha() returns, as in
    // "14/09/2006" below.
    const QString hoy = plataforma::texto::dateToStr(QDate::currentDate());
    using Accion = std::function<void(TfrmCalendarioKvo&)>;
    const struct {
        const char* nombre;
        Accion accion;
        int resultado;
        QString fecha;
    } casos[] = {
        {"Aceptar sin tocar", [](TfrmCalendarioKvo& d) { QTest::mouseClick(d.btnAceptar, Qt::LeftButton); }, 1, hoy},
        {"un día y Aceptar",
         [](TfrmCalendarioKvo& d) {
             // setSelectedDate alone does not emit clicked, so the signal is emitted by hand to
             // act as a tap on that day.
             d.Calendario->setSelectedDate(QDate(2006, 9, 14));
             Q_EMIT d.Calendario->clicked(QDate(2006, 9, 14));
             QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
         },
         1, QStringLiteral("14/09/2006")},
        // Moving the selection without a click is not a choice.
        {"sin clic",
         [](TfrmCalendarioKvo& d) {
             // Without the clicked signal the date chosen stays today; moving the selection only
             // does not count as a choice.
             d.Calendario->setSelectedDate(QDate(2006, 9, 14));
             QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
         },
         1, hoy},
        {"Cancelar", [](TfrmCalendarioKvo& d) { QTest::mouseClick(d.btnCancelar, Qt::LeftButton); }, 2, hoy},
        {"Esc", [](TfrmCalendarioKvo& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2, hoy},
    };
    // Each case builds a new global frmCalendarioKvo, checks that it starts on today, and deletes
    // and clears it afterwards.
    for (const auto& c : casos) {
        ScriptedUi ui;
        frmCalendarioKvo = new TfrmCalendarioKvo();
        EXPECT_EQ(frmCalendarioKvo->Calendario->selectedDate(), QDate::currentDate());
        ui.onModal<TfrmCalendarioKvo>([&](TfrmCalendarioKvo& d) {
            d.show();
            c.accion(d);
            return d.result();
        });
        EXPECT_EQ(execModal(*frmCalendarioKvo), c.resultado) << c.nombre;
        // Fecha is checked after Cancelar and Esc too; both must leave it at today.
        EXPECT_EQ(frmCalendarioKvo->Fecha(), c.fecha) << c.nombre;
        delete frmCalendarioKvo;
        frmCalendarioKvo = nullptr;
    }
}

}  // namespace
