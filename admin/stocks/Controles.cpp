#include "admin/stocks/Controles.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/DBControles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

using plataforma::ui::DBEdit;
using plataforma::ui::DBText;

void PintarGris(QWidget* control) {
    QPalette p = control->palette();
    p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    control->setPalette(p);
}

DBEdit* NombreDe(QWidget* padre, plataforma::bd::DataSource* origen, const QString& campo, int ancho) {
    auto* e = new DBEdit(padre);
    e->setObjectName(QStringLiteral("edt") + campo);
    e->setDataSource(origen);
    e->setFieldName(campo);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(ancho);
    PonerTag(e, 0);
    PintarGris(e);
    return e;
}

DBText* TituloDe(QWidget* padre, plataforma::bd::DataSource* origen, const QString& campo, double puntos) {
    auto* t = new DBText(padre);
    t->setObjectName(QStringLiteral("lbl") + campo);
    t->setDataSource(origen);
    t->setFieldName(campo);
    QFont f = t->font();
    f.setBold(true);
    f.setPointSizeF(puntos);
    t->setFont(f);
    QPalette p = t->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
    t->setPalette(p);
    t->setMinimumHeight(22);
    return t;
}

namespace {

class FiltroComa : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text() != QLatin1String(".")) return false;
        QKeyEvent coma(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
        QCoreApplication::sendEvent(o, &coma);
        return true;
    }
};

}  // namespace

void ComaDecimal(QLineEdit* edit) { edit->installEventFilter(new FiltroComa(edit)); }
