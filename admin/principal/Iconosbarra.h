#pragma once

#include <QIcon>
#include <QString>

// The 32x32 pictures of the main window's toolbar, drawn in code; an empty icon
// for an action without one.
QIcon IconoBarra(const QString& accion);
