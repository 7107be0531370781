#pragma once

#include <QPointer>
#include <functional>

class QIcon;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Back-office windows inside the main window's MDI area.

// Puts the window in a frame of its own inside the area, with the window's title
// and the icon, never smaller than the window needs, and shows it. Closing the
// frame deletes it and the window with it. `alActivarse` runs each time the frame
// becomes the active one. Returns the frame.
QMdiSubWindow* AlojarEnMDI(QWidget& ventana, QMdiArea& area, const QIcon& icono,
                           const std::function<void()>& alActivarse = {});

// Shows the frame again (restored when minimised), in front and active.
void TraerAlFrente(QMdiSubWindow& sub, QMdiArea& area);

// Takes the window out of its frame, which is deleted; `sub` is emptied. Nothing
// when it is already empty.
void SacarDeMDI(QPointer<QMdiSubWindow>& sub);
