/*
 * Turns exceptions from user actions and event handlers into error boxes. runShowingErrors catches
 * them, and installQtTranslations loads Qt's Spanish texts. Application's constructor installs
 * those texts, and its notify delivers every event through runShowingErrors.
 */
#include "plataforma/ui/Aplicacion.h"

#include "plataforma/bd/Error.h"
#include "plataforma/ui/Dialogos.h"

#include <QLibraryInfo>
#include <QTranslator>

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

QTranslator* installQtTranslations(const QString& folder) {
    auto* qt = new QTranslator(QCoreApplication::instance());
    const QString path = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // On failure the translator is deleted, so no unused one stays with the application.
    if (!qt->load(QStringLiteral("qtbase_es"), path) || !QCoreApplication::installTranslator(qt)) {
        delete qt;
        return nullptr;
    }
    return qt;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { installQtTranslations(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    // When an exception is caught, handled stays false and the event counts as not handled.
    runShowingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace plataforma::ui
