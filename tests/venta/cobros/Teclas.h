#pragma once

// Header only: presses the keys of the cash, card and voucher dialogs.

#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <ostream>
#include <stdexcept>

// Texts in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace pruebas_cobros {

// The button named so in the dialog.
inline QPushButton* boton(QDialog& d, const QString& nombre) {
    auto* b = d.findChild<QPushButton*>(nombre);
    if (!b) throw std::logic_error("no button " + nombre.toStdString());
    return b;
}

// Presses keys given as words separated by blanks: a digit, "," , "C", a note
// or coin ("20€", "1€", "50c", "1c"), "cobrar", "exacto", "cancelar". A key that
// is disabled is pressed all the same: it does nothing, as on the screen.
inline void pulsar(QDialog& d, const QString& teclas) {
    static const QRegularExpression euros(QStringLiteral("^(\\d+)€$")), cents(QStringLiteral("^(\\d+)c$"));
    for (const QString& t : teclas.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString nombre;
        if (t.size() == 1 && t[0].isDigit()) {
            nombre = QStringLiteral("btn") + t;
        } else if (t == QLatin1String(",")) {
            nombre = QStringLiteral("btnPunto");
        } else if (t == QLatin1String("C")) {
            nombre = QStringLiteral("btnBorrar");
        } else if (const auto m = euros.match(t); m.hasMatch()) {
            nombre = m.captured(1) == QLatin1String("1") ? QStringLiteral("btn1Euro")
                                                         : QStringLiteral("btn%1Euros").arg(m.captured(1));
        } else if (const auto c = cents.match(t); c.hasMatch()) {
            nombre = c.captured(1) == QLatin1String("1") ? QStringLiteral("btn1Cent")
                                                         : QStringLiteral("btn%1Cents").arg(c.captured(1));
        } else if (t == QLatin1String("cobrar")) {
            nombre = QStringLiteral("btnCobrar");
        } else if (t == QLatin1String("exacto")) {
            nombre = d.findChild<QPushButton*>(QStringLiteral("btnImporteExacto")) ? QStringLiteral("btnImporteExacto")
                                                                                   : QStringLiteral("btnExacto");
        } else if (t == QLatin1String("cancelar")) {
            nombre = d.findChild<QPushButton*>(QStringLiteral("btnAnular")) ? QStringLiteral("btnAnular")
                                                                            : QStringLiteral("btnCancelar");
        } else {
            throw std::logic_error("unknown key " + t.toStdString());
        }
        boton(d, nombre)->click();
    }
}

}  // namespace pruebas_cobros
