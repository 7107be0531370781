#pragma once

class QWidget;

namespace plataforma::ui {

// Blocks the mouse on a control and on everything inside it: clicks, double
// clicks, the wheel and the context menu do nothing, so a list or a calendar
// cannot be opened with the mouse. The control stays enabled, readable and
// ungreyed; the keyboard is left alone (read-only controls refuse it themselves).
// Children added to the control after the call are blocked by the next call.
void setMouseBlocked(QWidget* control, bool blocked);
bool isMouseBlocked(const QWidget* control);

}  // namespace plataforma::ui
