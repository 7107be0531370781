#include "plataforma/ui/Aplicacion.h"

#include "plataforma/bd/Error.h"
#include "plataforma/ui/Dialogos.h"

namespace plataforma::ui {

bool runShowingErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const bd::DatabaseError& e) {
        showError(e.message(), QString(), e.details());
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()));
    }
    return false;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    runShowingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace plataforma::ui
