#pragma once

#include <QApplication>
#include <QString>
#include <functional>

class QTranslator;

namespace plataforma::ui {

// Runs an action of the user; a database error or any other exception it throws
// is shown in an error box with its own text (a database error's details in the
// box's details part), the action is abandoned and false returned.
bool runShowingErrors(const std::function<void()>& action);

// Qt's own texts (the file, folder and printer dialogs, their buttons, the edit
// menus) in Spanish: Qt's "qtbase_es" from `folder` (Qt's translations folder when
// empty) is installed into the application. A missing or unreadable file leaves
// them as Qt writes them, without a word. Returns the translator, owned by the
// application, or nullptr when nothing was loaded.
QTranslator* installQtTranslations(const QString& folder = QString());

// The programs' application object, with Qt's texts in Spanish: every event is
// delivered through runShowingErrors, so that an error thrown by an event handler
// is shown and the program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace plataforma::ui
