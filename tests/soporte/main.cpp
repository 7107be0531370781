#include "CajasReales.h"

#include "plataforma/ui/Aplicacion.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

// Events go as Qt delivers them, an exception out to the test; while a test asks
// it, through the programs' own handling of errors.
class AplicacionDePrueba : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!soporte::eventosComoLosProgramas()) return QApplication::notify(receiver, event);
        bool hecho = false;
        plataforma::ui::runShowingErrors([&] { hecho = QApplication::notify(receiver, event); });
        return hecho;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Form tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacionDePrueba app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
