#pragma once

#include <QKeyCombination>
#include <QObject>

namespace plataforma::ui {

// A key combination caught in every window of the program while it has the
// keyboard, also while a modal dialog is open and whatever widget has the focus:
// an event filter on the application object sees each key press before the
// widget does. (A QShortcut with Qt::ApplicationShortcut would not do: Qt
// refuses it while a modal dialog blocks the shortcut's own window.) The key
// press is consumed; key repeats are ignored. It works while the object lives.
class ApplicationHotKey : public QObject {
    Q_OBJECT
public:
    explicit ApplicationHotKey(QKeyCombination keys, QObject* parent = nullptr);
    ~ApplicationHotKey() override;

    QKeyCombination keys() const { return keys_; }

Q_SIGNALS:
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QKeyCombination keys_;
};

}  // namespace plataforma::ui
