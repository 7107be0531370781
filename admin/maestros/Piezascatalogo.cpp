/*
 * Assembles the catalogue windows' panels. The key panel joins a title, a read-only number and a
 * browse grid built by the shared builders. The data panel is a grid layout of code, name, active
 * flag and image, inserted into the window's data column. Toolbar actions are added as
 * text-under-icon buttons, and read-only helpers grey controls and take their focus away.
 */
#include "admin/maestros/Piezascatalogo.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/maestros/Imagencatalogo.h"
#include "admin/maestros/Piezasventana.h"
#include "admin/principal/Formcabecera.h"
#include "admin/principal/Iconosbarra.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "shared/datos/Mdatos.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace plataforma::ui;

// When ModDatos is null, the relative default folder is returned; otherwise the folder is looked
// up for the workstation's IdCaja.
QString CarpetaImagenesDelPuesto() {
    return ModDatos ? ModDatos->RutaImagenes(ModDatos->IdCaja) : QStringLiteral(".\\Imagenes\\");
}

ClaveCatalogo ConstruirClaveCatalogo(TfrmCabecera& v, const QString& etiquetaId, const QString& campoId,
                                     std::vector<GridColumn> columnas) {
    ClaveCatalogo c;
    // The title always shows the NOMBRE column; the object name lblNombre lets code find it by
    // name.
    c.Titulo = TituloRegistro(v.PanelClave, &v.dsPrincipal, QStringLiteral("NOMBRE"));
    c.Titulo->setObjectName(QStringLiteral("lblNombre"));
    v.Colocar(v.PanelClave, QString(), c.Titulo);
    // The number is the database's: never typed, so never under the layout step.
    c.Id = IdRegistro(v.PanelClave, &v.dsPrincipal, campoId, 80);
    v.Colocar(v.PanelClave, etiquetaId, c.Id, c.Titulo);

    // The grid is at least 110 pixels high, and each row is 22 pixels high.
    c.Rejilla = NuevaRejillaClave(v, "DBGPrincipal", std::move(columnas), 110);
    c.Rejilla->setRowHeight(22);
    return c;
}

DatosCatalogo ConstruirDatosCatalogo(TfrmCabecera& v, const QString& carpetaImagenes) {
    QWidget* panel = v.PanelDatos;
    DatosCatalogo d;
    d.Codigo = v.Enlazar(new DBEdit(panel), QStringLiteral("CODIGO"));
    d.Codigo->setMaximumWidth(220);
    d.Nombre = v.Enlazar(new DBEdit(panel), QStringLiteral("NOMBRE"));
    d.Activo = v.Enlazar(new DBCheckBox(QStringLiteral("Activo"), panel), QStringLiteral("ACTIVO"));
    d.Imagen = new ImagenCatalogo(v, panel, carpetaImagenes);
    // Four columns are filled: 0 labels, 1–3 edits, 4 the image button, 5 the picture. Row 2 is
    // left empty for the window's own fields. Column 3 stretches, so Nombre and the image path,
    // which span columns 1–3, take the extra width.
    d.Filas = new QGridLayout;
    d.Filas->setHorizontalSpacing(8);
    d.Filas->setVerticalSpacing(5);
    const auto rotulo = [panel](const QString& t, QWidget* c) {
        auto* l = new QLabel(t, panel);
        l->setBuddy(c);
        return l;
    };
    d.Filas->addWidget(rotulo(QStringLiteral("Código:"), d.Codigo), 0, 0, Qt::AlignRight);
    d.Filas->addWidget(d.Codigo, 0, 1);
    d.Filas->addWidget(d.Activo, 0, 2, 1, 2);
    d.Filas->addWidget(rotulo(QStringLiteral("Nombre:"), d.Nombre), 1, 0, Qt::AlignRight);
    d.Filas->addWidget(d.Nombre, 1, 1, 1, 3);
    d.Filas->addWidget(rotulo(QStringLiteral("Imagen:"), d.Imagen->edtImagen), 3, 0, Qt::AlignRight);
    d.Filas->addWidget(d.Imagen->edtImagen, 3, 1, 1, 3);
    d.Filas->addWidget(d.Imagen->btnImagen, 3, 4);
    // The picture spans rows 0–3 in column 5 and is anchored top right.
    d.Filas->addWidget(d.Imagen->Imagen, 0, 5, 4, 1, Qt::AlignRight | Qt::AlignTop);
    d.Filas->setColumnStretch(3, 1);
    auto* columna = static_cast<QBoxLayout*>(panel->layout());
    // Inserted before the last item of the panel's layout, so that item stays last. With an empty
    // layout the index is -1, which QBoxLayout takes as the end.
    columna->insertLayout(columna->count() - 1, d.Filas);
    return d;
}

// The action is parented to the window and shown through a new tool button, placed after a
// separator at the end of ToolBar1. The toolbar's minimum width is raised to its new size hint so
// the button is not pushed out of view. The returned action is what callers connect to.
QAction* AccionBarra(TfrmCabecera& v, const char* nombre, const QString& accionIcono, const QString& texto,
                     const QString& pista) {
    auto* accion = new QAction(IconoBarra(accionIcono), texto, &v);
    accion->setObjectName(QLatin1String(nombre));
    accion->setToolTip(pista);
    auto* boton = new QToolButton(v.ToolBar1);
    boton->setDefaultAction(accion);
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    boton->setAutoRaise(true);
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setMinimumWidth(58);
    v.ToolBar1->addSeparator();
    v.ToolBar1->addWidget(boton);
    v.ToolBar1->setMinimumWidth(v.ToolBar1->sizeHint().width());
    return accion;
}

// Only a QLineEdit is made read-only; any other control just loses focus and turns grey.
void SoloLectura(QWidget* control) {
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->setReadOnly(true);
    control->setFocusPolicy(Qt::NoFocus);
    FondoSoloLectura(control);
}

// Right-aligned, so values line up as numbers do.
DBEdit* EditSoloLectura(QWidget* padre, plataforma::bd::DataSource* fuente, const QString& campo) {
    auto* e = new DBEdit(padre);
    e->setDataSource(fuente);
    e->setFieldName(campo);
    e->setAlignment(Qt::AlignRight);
    SoloLectura(e);
    return e;
}
