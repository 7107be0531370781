/*
 * Maps the physical keyboard onto the voucher dialog's own buttons, so a key press goes through
 * the same handlers as a tap.
 */
#include "venta/cobros/Formpagoconvale.h"

#include "shared/tactil/Botontactil.h"

#include <QKeyEvent>

TfrmPagoConVale* frmPagoConVale = nullptr;

TfrmPagoConVale::TfrmPagoConVale(QWidget* owner)
    : cobros::DialogoImporte(QStringLiteral("Pago con Vale"), QStringLiteral("Importe VALE:"),
                             QStringLiteral("   Cobrar"), false, owner) {
    setObjectName(QStringLiteral("frmPagoConVale"));
    UsarReglas(&Reglas);
}

void TfrmPagoConVale::keyPressEvent(QKeyEvent* evento) {
    const QString t = evento->text();
    // Only a one-character text is examined; a key with no text or with several characters gives a
    // null character.
    const QChar c = t.size() == 1 ? t[0] : QChar();
    if (evento->key() == Qt::Key_Backspace) {
        Teclado->btnBorrar->click();
    } else if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        btnCobrarClick();
    } else if (c == QChar(23) || (evento->key() == Qt::Key_W && (evento->modifiers() & Qt::ControlModifier))) {
        btnCancelarClick();
    } else if (c == QLatin1Char('+')) {
        btnExactoClick();
    } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        Teclado->btnPunto->click();
    } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        // digitValue is 0 to 9 here and indexes the pad's ten digit buttons.
        Teclado->btn[c.digitValue()]->click();
    } else {
        // Other keys, Esc among them, go to the base dialog.
        cobros::DialogoImporte::keyPressEvent(evento);
    }
}
