/*
 * Blocks the mouse on a control through one filter object, a child of the control found again by
 * its object name. The filter is installed on the control and on each child it has at the time of
 * the call, and it swallows clicks, double clicks, the wheel and context-menu events. A dynamic
 * property holds the blocked flag that isMouseBlocked reads. Unblocking removes the filter from
 * every watched widget but keeps the object for the next call.
 */
#include "plataforma/ui/BloqueoRaton.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace plataforma::ui {

namespace {

constexpr char kBlocked[] = "mouseBlocked";

// One per blocked control, its child: swallows the mouse on the control and its children.
class MouseBlocker : public QObject {
public:
    explicit MouseBlocker(QWidget* control) : QObject(control) { setObjectName(QStringLiteral("mouseBlocker")); }

    void watch(QWidget* w) {
        // Skipping widgets already watched lets a repeated call add only the children that are
        // new, without duplicates in the list.
        if (watched_.contains(w)) return;
        w->installEventFilter(this);
        watched_ << w;
    }
    void release() {
        // A watched child that has been deleted turns its QPointer null, so it is skipped.
        for (const QPointer<QWidget>& w : watched_)
            if (w) w->removeEventFilter(this);
        watched_.clear();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        // Accepting and returning true stops the event before the widget sees it; keys and all
        // other events pass on.
        case QEvent::ContextMenu: event->accept(); return true;
        default: return false;
        }
    }

private:
    QList<QPointer<QWidget>> watched_;
};

MouseBlocker* blockerOf(const QWidget* control) {
    return control->findChild<MouseBlocker*>(QStringLiteral("mouseBlocker"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void setMouseBlocked(QWidget* control, bool blocked) {
    control->setProperty(kBlocked, blocked);
    MouseBlocker* blocker = blockerOf(control);
    if (!blocked) {
        if (blocker) blocker->release();
        return;
    }
    if (!blocker) blocker = new MouseBlocker(control);
    blocker->watch(control);
    for (QWidget* child : control->findChildren<QWidget*>()) blocker->watch(child);
}

bool isMouseBlocked(const QWidget* control) { return control->property(kBlocked).toBool(); }

}  // namespace plataforma::ui
