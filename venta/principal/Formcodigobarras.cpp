// TfrmCodigoBarras: codes scanned or typed onto the ticket.
#include "venta/principal/Formcodigobarras.h"

#include "plataforma/ui/Dialogos.h"
#include "venta/principal/Kvoresmain.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The single barcode window used by the screen; it starts null.
TfrmCodigoBarras* frmCodigoBarras = nullptr;

namespace {

// The fixed client size; the title's width below is derived from it.
const QSize kCliente(217, 81);
// The border width in pixels, used both by the style sheet and by the layout margins.
constexpr int kMarco = 5;
const QColor kGranate(128, 0, 0);

}  // namespace

QString TextoCodigoDesconocido(const QString& codigo) {
    // The code is trimmed before it is quoted, so padding around a scanned code is left out of the
    // message.
    return QStringLiteral("Ningún artículo tiene el código de barras \"%1\".\n\n"
                          "Compruebe el código y vuelva a pasarlo, o añada el artículo con su tecla.")
        .arg(codigo.trimmed());
}

// The window is frameless, so the style sheet's coloured border is the only frame the box shows.
TfrmCodigoBarras::TfrmCodigoBarras(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmCodigoBarras"));
    setWindowTitle(QStringLiteral("Código de barras"));
    setFixedSize(kCliente);
    // What is typed is shown as blanks: the echo character of the edit, which
    // the style gives when the edit's echo mode is set.
    setStyleSheet(QStringLiteral("QDialog#frmCodigoBarras { background: white; border: %1px solid %2; }"
                                 "QLineEdit { lineedit-password-character: 32; }")
                      .arg(kMarco)
                      .arg(kGranate.name()));

    QFont negrita = font();
    negrita.setBold(true);
    negrita.setPixelSize(12);
    lblTitulo = new QLabel(QStringLiteral("INTRODUZCA CÓDIGO DE BARRAS"), this);
    // The title in one line across the box, whatever the letters' widths.
    const int ancho = kCliente.width() - 2 * (kMarco + 6);
    // The title shrinks one pixel at a time from 12; it stops at 8 even if it is still wider than
    // the box.
    while (negrita.pixelSize() > 8 && QFontMetrics(negrita).horizontalAdvance(lblTitulo->text()) > ancho)
        negrita.setPixelSize(negrita.pixelSize() - 1);
    lblTitulo->setFont(negrita);
    lblTitulo->setAlignment(Qt::AlignCenter);
    edtCodBarras = new QLineEdit(this);
    edtCodBarras->setObjectName(QStringLiteral("edtCodBarras"));
    // Password mode is what makes the style's echo character (32, a space) apply to the typed
    // text.
    edtCodBarras->setEchoMode(QLineEdit::Password);
    // The filter sees the edit's keys before the edit does, so Enter and Esc never reach the edit
    // itself.
    edtCodBarras->installEventFilter(this);
    QFont pequena = font();
    pequena.setPixelSize(11);
    lblSalir = new QLabel(QStringLiteral("(ESC para salir)"), this);
    lblSalir->setFont(pequena);
    lblSalir->setAlignment(Qt::AlignCenter);

    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(kMarco + 6, kMarco + 3, kMarco + 6, kMarco + 2);
    forma->setSpacing(2);
    forma->addWidget(lblTitulo);
    forma->addWidget(edtCodBarras);
    forma->addWidget(lblSalir);
    edtCodBarras->setFocus();
}

bool TfrmCodigoBarras::eventFilter(QObject* objeto, QEvent* evento) {
    // Only keys that edtCodBarrasKeyPress reports as handled are swallowed; every other key goes
    // on to the edit.
    if (objeto == edtCodBarras && evento->type() == QEvent::KeyPress &&
        edtCodBarrasKeyPress(static_cast<QKeyEvent*>(evento)->key()))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

bool TfrmCodigoBarras::edtCodBarrasKeyPress(int tecla) {
    switch (tecla) {
    case Qt::Key_Escape:
        // The first Esc only empties a typed code; a second Esc on the empty edit closes the
        // window with reject.
        if (edtCodBarras->text().isEmpty())
            reject();
        else
            edtCodBarras->clear();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QString codigo = edtCodBarras->text();
        // The edit is cleared before the lookup, so the next scan starts empty even while the
        // warning is open.
        edtCodBarras->clear();
        // A blank code, or a missing main screen, is consumed without any message.
        if (codigo.trimmed().isEmpty() || !frmKVOMain) return true;
        const int id = frmKVOMain->BuscarCodigoBarras(codigo);
        // A result of -1 from BuscarCodigoBarras means no article carries the code.
        if (id == -1)
            plataforma::ui::showMessage(TextoCodigoDesconocido(codigo), QStringLiteral("Código de barras"),
                                        plataforma::ui::Icon::Warning);
        else
            frmKVOMain->AgregarArticulo(id);
        return true;
    }
    default: return false;
    }
}
