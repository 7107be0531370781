#include "plataforma/ui/AtajoAplicacion.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace plataforma::ui {

namespace {

// The modifiers that tell combinations apart (the keypad flag does not).
constexpr Qt::KeyboardModifiers kModificadores =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

ApplicationHotKey::ApplicationHotKey(QKeyCombination keys, QObject* parent) : QObject(parent), keys_(keys) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

ApplicationHotKey::~ApplicationHotKey() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool ApplicationHotKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<const QKeyEvent*>(event);
    if (tecla->key() != keys_.key() || (tecla->modifiers() & kModificadores) != keys_.keyboardModifiers())
        return false;
    // Consumed: the widget with the focus never types it, and it does not travel
    // up to the widget's parents (which would pass here again).
    if (!tecla->isAutoRepeat()) Q_EMIT activated();
    return true;
}

}  // namespace plataforma::ui
