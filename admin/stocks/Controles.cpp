/*
 * Builds the small pieces the stock windows share: a read-only edit showing a looked-up field, a
 * title text at a given point size, and two key filters for line edits. Each filter is created
 * with the edit as its parent, so it lives as long as that edit. A filter drops a key press by
 * returning true from eventFilter, and lets it through by returning false.
 */
#include "admin/stocks/Controles.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/DBControles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

using plataforma::ui::DBEdit;
using plataforma::ui::DBText;

DBEdit* NombreDe(QWidget* padre, plataforma::bd::DataSource* origen, const QString& campo, int ancho) {
    // The edit is named after its field ("edt" + campo), so each bound field gets one distinct
    // object name.
    auto* e = new DBEdit(padre);
    e->setObjectName(QStringLiteral("edt") + campo);
    e->setDataSource(origen);
    e->setFieldName(campo);
    // It is read-only and takes no focus, so it only shows the name and is skipped when tabbing;
    // Tag 0 keeps the layout step off it.
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(ancho);
    PonerTag(e, 0);
    FondoSoloLectura(e);
    return e;
}

DBText* TituloDe(QWidget* padre, plataforma::bd::DataSource* origen, const QString& campo, double puntos) {
    DBText* t = TituloRegistro(padre, origen, campo);
    t->setObjectName(QStringLiteral("lbl") + campo);
    QFont f = t->font();
    f.setPointSizeF(puntos);
    t->setFont(f);
    return t;
}

namespace {

class FiltroComa : public QObject {
public:
    using QObject::QObject;

protected:
    // A "." press is not passed on. A new "," press with the same modifiers is sent to the same
    // object, and true stops the original.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text() != QLatin1String(".")) return false;
        QKeyEvent coma(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
        QCoreApplication::sendEvent(o, &coma);
        return true;
    }
};

class FiltroDigitos : public QObject {
public:
    using QObject::QObject;

protected:
    // Drops a press only when its text starts with a printable character and holds a non-digit.
    // "7" passes, "a" or "-" is dropped, and Backspace or the arrows pass because their text is
    // empty or not printable.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const QString texto = static_cast<QKeyEvent*>(e)->text();
        // A printable character that is no digit goes nowhere; control keys pass.
        return !texto.isEmpty() && texto.at(0).isPrint() &&
               std::any_of(texto.begin(), texto.end(), [](QChar c) { return c < u'0' || c > u'9'; });
    }
};

}  // namespace

void ComaDecimal(QLineEdit* edit) { edit->installEventFilter(new FiltroComa(edit)); }

void SoloDigitos(QLineEdit* edit) { edit->installEventFilter(new FiltroDigitos(edit)); }

BloqueDireccion::Rotulos RotulosDireccion() {
    return {QStringLiteral("CP"), QStringLiteral("País"), QStringLiteral("Provincia"), QStringLiteral("Población")};
}
