// TfrmAceptarCancelar: a yes/no box for a finger.
#include "shared/tactil/Formaceptarcancelar.h"

#include "shared/tactil/Botontactil.h"

#include <QKeyEvent>
#include <QLabel>

// Global instance, null until some caller creates it.
TfrmAceptarCancelar* frmAceptarCancelar = nullptr;

namespace {

// Results passed to done(): 1 for "Aceptar", 2 for "Cancelar".
constexpr int kAceptado = 1;
constexpr int kCancelado = 2;
// The labels and buttons are placed by fixed geometry computed from these sizes, not by a layout.
const QSize kCliente(688, 446);
const QSize kBoton(225, 145);
constexpr int kMargen = 28;
constexpr int kAltoLinea = 70;

}  // namespace

TfrmAceptarCancelar::TfrmAceptarCancelar(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAceptarCancelar"));
    setWindowTitle(QStringLiteral("Miran Velta"));
    PonerFondo(this, QColor(192, 220, 192));  // money green
    setFixedSize(kCliente);

    QFont letra = font();
    letra.setBold(true);
    letra.setPixelSize(30);
    // Pointers to the three members, so the loop can store each label it makes.
    QLabel** lineas[] = {&lblLinea1, &lblLinea2, &lblLinea3};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("lblLinea%1").arg(i + 1));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setFont(letra);
        l->setStyleSheet(QStringLiteral("color: #14321a;"));
        // Line i starts at y 28 + 70 i, that is 28, 98 and 168, and spans 688 - 56 = 632 pixels.
        l->setGeometry(kMargen, kMargen + i * kAltoLinea, kCliente.width() - 2 * kMargen, kAltoLinea);
        *lineas[i] = l;
    }

    // Both buttons' top: 446 - 28 - 145 = 273.
    const int arriba = kCliente.height() - kMargen - kBoton.height();
    btnCancelar = new BotonTactil(QStringLiteral("Cancelar"), this);
    btnCancelar->setIcon(PintarIcono(IconoTactil::Cancelar, 64));
    btnCancelar->setIconSize(QSize(64, 64));
    btnCancelar->setTamanoTexto(24);
    btnCancelar->setGeometry(QRect(QPoint(kMargen, arriba), kBoton));
    btnAceptar = new BotonTactil(QStringLiteral("Aceptar"), this);
    btnAceptar->setIcon(PintarIcono(IconoTactil::Aceptar, 64));
    btnAceptar->setIconSize(QSize(64, 64));
    btnAceptar->setTamanoTexto(24);
    // Right-aligned: 688 - 28 - 225 = 435.
    btnAceptar->setGeometry(QRect(QPoint(kCliente.width() - kMargen - kBoton.width(), arriba), kBoton));
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { done(kAceptado); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(kCancelado); });
}

void TfrmAceptarCancelar::PonerTextos(const QString& linea1, const QString& linea2, const QString& linea3, int modo) {
    lblLinea1->setText(linea1);
    lblLinea2->setText(linea2);
    lblLinea3->setText(linea3);
    if (modo == 1) {
        // Centred: (688 - 225) / 2 = 231. Modes other than 1 change no button.
        btnAceptar->move(IzquierdaCentrada(width(), btnAceptar->width()), btnAceptar->y());
        btnAceptar->show();
        btnCancelar->hide();
    }
}

// Enter is "Aceptar" wherever the focus is: the buttons take none.
void TfrmAceptarCancelar::keyPressEvent(QKeyEvent* event) {
    // Only plain Enter, and only while "Aceptar" is shown.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
        !btnAceptar->isHidden()) {
        btnAceptar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc is "Cancelar", and does nothing while that button is hidden.
void TfrmAceptarCancelar::reject() {
    // QDialog::reject is never called, so Esc ends the dialog only through the button, with result
    // 2.
    if (!btnCancelar->isHidden()) btnCancelar->click();
}
