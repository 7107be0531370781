#pragma once

#include <QStringList>

class QWidget;

// The maintenance windows that hold a record being inserted or edited and not
// yet accepted. The base maintenance form reports each change of its state here;
// a window that is destroyed leaves the list by itself. Actions that must not
// run under a pending edit (the compaction) ask it first.
void MarcarEdicionPendiente(QWidget* ventana, bool pendiente);
// The captions of those windows, in the order they started editing.
QStringList VentanasConEdicionPendiente();
