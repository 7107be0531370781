// ApplicationHotKey: a key combination caught in every window, modal dialogs included.
#include "plataforma/ui/AtajoAplicacion.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

using plataforma::ui::ApplicationHotKey;

constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// While a dialog runs modally over a window, the combination typed in the
// dialog's edit is caught once a press (not typed into the edit, key repeats
// ignored); other keys and combinations are not caught. Once the hot
// key is gone the combination does nothing.
TEST(PruebaAtajo, FuncionaConUnDialogoModalAbierto) {
    QWidget ventana;
    ventana.show();
    auto atajo = std::make_unique<ApplicationHotKey>(QKeyCombination(kCtrlAlt, Qt::Key_B));
    int veces = 0;
    QObject::connect(atajo.get(), &ApplicationHotKey::activated, [&] { ++veces; });

    QDialog dialogo(&ventana);
    auto* edit = new QLineEdit(&dialogo);
    (new QVBoxLayout(&dialogo))->addWidget(edit);
    QString tecleado;
    QTimer::singleShot(0, &dialogo, [&] {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_B, kCtrlAlt);
        QKeyEvent repetida(QEvent::KeyPress, Qt::Key_B, kCtrlAlt, QString(), true);
        QApplication::sendEvent(edit, &repetida);
        QTest::keyClick(edit, Qt::Key_B);
        tecleado = edit->text();
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_N, kCtrlAlt);
        dialogo.accept();
    });
    EXPECT_EQ(dialogo.exec(), QDialog::Accepted);
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(tecleado, QStringLiteral("b"));

    // In the window itself too; gone with the object.
    QTest::keyClick(&ventana, Qt::Key_B, kCtrlAlt | Qt::KeypadModifier);
    EXPECT_EQ(veces, 2);
    atajo.reset();
    QTest::keyClick(&ventana, Qt::Key_B, kCtrlAlt);
    EXPECT_EQ(veces, 2);
}

}  // namespace
