#pragma once

#include <QApplication>
#include <functional>

namespace plataforma::ui {

// Runs an action of the user; a database error or any other exception it throws
// is shown in an error box with its own text (a database error's details in the
// box's details part), the action is abandoned and false returned.
bool runShowingErrors(const std::function<void()>& action);

// The programs' application object: every event is delivered through
// runShowingErrors, so that an error thrown by an event handler is shown and the
// program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace plataforma::ui
