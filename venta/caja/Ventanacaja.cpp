/*
 * Builds the parts the cash-desk dialogs share: a font by pixel size and weight, and a fixed-size
 * touch button with a 28-pixel painted icon beside its caption. It also gives a right-aligned row
 * of two widgets 10 pixels apart, and a dialog layout that stacks a title over a body taking all
 * extra height.
 */
#include "venta/caja/Ventanacaja.h"

#include "shared/tactil/Botontactil.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QFont LetraCaja(int pixeles, bool negrita) {
    QFont f;
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

BotonTactil* BotonConIcono(const QString& texto, IconoTactil icono, int ancho, int alto, QWidget* padre) {
    auto* b = new BotonTactil(texto, padre);
    // The button does not become the dialog's default when it gets focus, so Enter does not press
    // it just because it was touched last.
    b->setAutoDefault(false);
    b->setFixedSize(ancho, alto);
    b->setIcon(QIcon(PintarIcono(icono, 28)));
    b->setIconSize(QSize(28, 28));
    b->setIconoAlLado(true);
    return b;
}

QHBoxLayout* FilaAceptarCancelar(QWidget* aceptar, QWidget* cancelar) {
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(aceptar);
    fila->addSpacing(10);
    fila->addWidget(cancelar);
    return fila;
}

void MontarConTitulo(QDialog* ventana, QLabel* titulo, QLayout* cuerpo) {
    auto* raiz = new QVBoxLayout(ventana);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(0);
    raiz->addWidget(titulo);
    raiz->addLayout(cuerpo, 1);
}
