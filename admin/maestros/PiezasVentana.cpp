/*
 * Creates four free-standing widgets for maintenance windows: a large bold navy title bound to a
 * field, a grey read-only id edit, a white framed picture of fixed size, and a focusless button.
 * None is placed in a layout, so the caller positions each one.
 */
#include "admin/maestros/PiezasVentana.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/DBControles.h"

#include <QToolButton>

using namespace plataforma::ui;

DBText* TituloRegistro(QWidget* panel, plataforma::bd::DataSource* fuente, const QString& campo) {
    auto* t = new DBText(panel);
    t->setDataSource(fuente);
    t->setFieldName(campo);
    t->setFont(QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold));
    QPalette p = t->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
    t->setPalette(p);
    t->setMinimumHeight(26);
    return t;
}

// The Base colour is set to Luz3D, which gives the grey read-only background. The width is capped
// at `ancho` pixels.
DBEdit* IdRegistro(QWidget* panel, plataforma::bd::DataSource* fuente, const QString& campo, int ancho) {
    auto* e = new DBEdit(panel);
    e->setDataSource(fuente);
    e->setFieldName(campo);
    e->setReadOnly(true);
    e->setMaximumWidth(ancho);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    e->setPalette(p);
    return e;
}

// A fixed policy plus a fixed size keep the frame exactly ancho by alto. The white fill shows
// inside the box frame when there is no picture.
DBImage* MarcoImagen(QWidget* padre, int ancho, int alto, const QString& pista) {
    auto* i = new DBImage(padre);
    i->setFixedSize(ancho, alto);
    i->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);  // the layout keeps its size
    i->setStretch(true);
    i->setFrameStyle(QFrame::Box | QFrame::Plain);
    i->setAutoFillBackground(true);
    QPalette p = i->palette();
    p.setColor(QPalette::Window, Qt::white);
    i->setPalette(p);
    i->setToolTip(pista);
    return i;
}

// NoFocus keeps Tab off the button. The horizontal Expanding policy lets the button widen to share
// its row.
QToolButton* BotonImagen(const QString& texto, const QString& pista, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}
