/*
 * Look helpers for the record windows: a bold navy title and a read-only grey id, both bound to
 * the window's main data source and placed in its key panel through Colocar, plus the removal of
 * the two search buttons from its toolbar.
 */
#include "admin/maestros/Aspecto.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/DBControles.h"

#include <QAction>
#include <QFrame>
#include <QToolBar>
#include <QToolButton>

plataforma::ui::DBText* RotuloNombre(TfrmCabecera& ventana, const QString& campo) {
    auto* rotulo = new plataforma::ui::DBText(ventana.PanelClave);
    rotulo->setDataSource(&ventana.dsPrincipal);
    rotulo->setFieldName(campo);
    // The title's font is fixed at bold 13 points, whatever the application font is.
    QFont f(QStringLiteral("DejaVu Sans"), 13, QFont::Bold);
    rotulo->setFont(f);
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
    rotulo->setPalette(p);
    rotulo->setMinimumHeight(26);
    ventana.Colocar(ventana.PanelClave, QString(), rotulo);
    return rotulo;
}

plataforma::ui::DBEdit* IdSoloLectura(TfrmCabecera& ventana, const QString& etiqueta, const QString& campo) {
    auto* id = new plataforma::ui::DBEdit(ventana.PanelClave);
    id->setDataSource(&ventana.dsPrincipal);
    id->setFieldName(campo);
    id->setReadOnly(true);  // Tag 0: the layout step leaves it so
    id->setMaximumWidth(80);
    FondoSoloLectura(id);
    ventana.Colocar(ventana.PanelClave, etiqueta, id);
    return id;
}

void FondoSoloLectura(QWidget* control) {
    QPalette p = control->palette();
    // Only the Base role changes, and edits paint their text area with it, so the text colour
    // stays as it was.
    p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    control->setPalette(p);
}

void SinBusquedas(TfrmCabecera& ventana) {
    QToolBar* barra = ventana.ToolBar1;
    const QList<QAction*> acciones = barra->actions();
    for (qsizetype i = 0; i < acciones.size(); ++i) {
        QWidget* w = barra->widgetForAction(acciones[i]);
        // Actions are matched through the widgets the toolbar made for them against the window's
        // two search buttons; every other action is left as it is.
        if (w != ventana.bhBuscarReg && w != ventana.bhBuscar) continue;
        acciones[i]->setVisible(false);
        // The separator just before a hidden button is hidden with it, so no bare separator
        // remains. Actions are hidden, not removed.
        if (i > 0 && acciones[i - 1]->isSeparator()) acciones[i - 1]->setVisible(false);
    }
    // The minimum width is taken from the size hint computed after the hiding, so it fits the
    // buttons that remain.
    barra->setMinimumWidth(barra->sizeHint().width());
}
