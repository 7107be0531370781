/*
 * Builds the key panel of a catalogue window on the window's PanelClave, with every control
 * reading dsPrincipal. It places the bold title bound to NOMBRE first, then the read-only number
 * edit next to it, then inserts the browse grid into the panel's box layout. The caller gets the
 * three pointers back in a ClaveCatalogo and can restyle them afterwards, as the articles window
 * does with the grid's height and column stretch.
 */
#include "admin/maestros/Clavecatalogo.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>

using namespace plataforma::ui;

ClaveCatalogo ConstruirClaveCatalogo(TfrmCabecera& v, const QString& etiquetaId, const QString& campoId,
                                     std::vector<GridColumn> columnas) {
    ClaveCatalogo c;
    c.Titulo = new DBText(v.PanelClave);
    c.Titulo->setObjectName(QStringLiteral("lblNombre"));
    c.Titulo->setDataSource(&v.dsPrincipal);
    c.Titulo->setFieldName(QStringLiteral("NOMBRE"));
    {
        QFont f(QStringLiteral("DejaVu Sans"), 13, QFont::Bold);
        c.Titulo->setFont(f);
        QPalette p = c.Titulo->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
        c.Titulo->setPalette(p);
        c.Titulo->setMinimumHeight(26);
    }
    // The title goes in first, with no label, because the number edit is placed relative to it.
    v.Colocar(v.PanelClave, QString(), c.Titulo);

    // The number is the database's: never typed, so never under the layout step.
    c.Id = new DBEdit(v.PanelClave);
    c.Id->setDataSource(&v.dsPrincipal);
    c.Id->setFieldName(campoId);
    c.Id->setReadOnly(true);
    c.Id->setMaximumWidth(80);
    {
        QPalette p = c.Id->palette();
        p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
        c.Id->setPalette(p);
    }
    // Passing c.Titulo as the last argument puts the number next to the title rather than on a row
    // of its own.
    v.Colocar(v.PanelClave, etiquetaId, c.Id, c.Titulo);

    c.Rejilla = new DBGrid(v.PanelClave);
    c.Rejilla->setObjectName(QStringLiteral("DBGPrincipal"));
    c.Rejilla->setDataSource(&v.dsPrincipal);
    c.Rejilla->setColumns(std::move(columnas));
    c.Rejilla->horizontalHeader()->setStretchLastSection(true);
    c.Rejilla->setTabKeyNavigation(false);
    c.Rejilla->setRowHeight(22);
    c.Rejilla->setMinimumHeight(110);
    SeleccionVisibleSinFoco(c.Rejilla);
    PonerTag(c.Rejilla, 1);
    // Index 1 puts the grid right after the panel's first item, and stretch 1 gives it the spare
    // height. The cast assumes PanelClave's layout is a QBoxLayout.
    static_cast<QBoxLayout*>(v.PanelClave->layout())->insertWidget(1, c.Rejilla, 1);
    return c;
}
