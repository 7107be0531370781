/*
 * Hosts back-office windows in frames of the main window's MDI area: AlojarEnMDI wraps a window
 * and shows it, TraerAlFrente brings a frame back, and SacarDeMDI takes the window out and deletes
 * only the frame.
 */
#include "admin/principal/VentanaMDI.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QMdiSubWindow* AlojarEnMDI(QWidget& ventana, QMdiArea& area, const QIcon& icono,
                           const std::function<void()>& alActivarse) {
    // Reset to a plain widget so that the frame, not the window, carries the title bar and
    // buttons.
    ventana.setWindowFlags(Qt::Widget);
    QMdiSubWindow* sub = area.addSubWindow(&ventana, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(ventana.windowTitle());
    sub->setWindowIcon(icono);
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    if (alActivarse)
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, &ventana,
                         [alActivarse](Qt::WindowStates antes, Qt::WindowStates ahora) {
                             // Runs only on the step from inactive to active, not on every later
                             // state change of a frame that stays active.
                             if (!(antes & Qt::WindowActive) && (ahora & Qt::WindowActive)) alActivarse();
                         });
    ventana.show();
    // Sized to the shown window first, so that the minimum taken from the hint reflects its real
    // contents.
    sub->adjustSize();
    sub->setMinimumSize(sub->minimumSizeHint());  // never narrower than its toolbar
    sub->show();
    return sub;
}

void TraerAlFrente(QMdiSubWindow& sub, QMdiArea& area) {
    if (sub.isMinimized() || sub.isHidden()) sub.showNormal();
    area.setActiveSubWindow(&sub);
    sub.raise();
}

void SacarDeMDI(QPointer<QMdiSubWindow>& sub) {
    QMdiSubWindow* s = sub;
    if (!s) return;
    // Out of the main window: the empty frame goes.
    s->setWidget(nullptr);
    sub = nullptr;
    // The window was taken out of the frame above, so deleting the frame leaves the window alive
    // for its owner.
    delete s;
}
