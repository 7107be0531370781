/*
 * Shows the cash charged, the amount handed over and the change in large figures on a pale panel,
 * with the change in its own blue inner panel. The opener fills it with MostrarImportes and shows
 * it. showEvent centres it on its screen and starts the single-shot Timer1, and either the timer
 * or any press on the dialog closes it. Every panel and label lets presses through to the dialog,
 * so a touch anywhere reaches mousePressEvent.
 */
#include "venta/cobros/Formdevolucion.h"

#include "plataforma/texto/Texto.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

// The shared instance pointer; nothing in this file assigns it.
TfrmDevolucion* frmDevolucion = nullptr;

namespace {

QString Importe(double v) { return plataforma::texto::format(QStringLiteral("%6.2f €"), {v}); }

// Vertical centring is always added to the given alignment; the transparent background and missing
// border let the panel's colour show behind the text.
QLabel* Texto(const QString& texto, QWidget* padre, int pixeles, Qt::Alignment alineacion, const char* color) {
    auto* l = new QLabel(texto, padre);
    QFont f;
    f.setPixelSize(pixeles);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(alineacion | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(QLatin1String(color)));
    // A touch on a text is a touch on the screen.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

}  // namespace

TfrmDevolucion::TfrmDevolucion(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmDevolucion"));
    setWindowTitle(QStringLiteral("Pago en Metálico"));
    setFixedSize(672, 412);
    // The active caption's colour round a panel in the colour of tooltips.
    setStyleSheet(QStringLiteral("TfrmDevolucion { background: #1d3461; }"
                                 "QFrame#LMDSimplePanel1 { background: #ffffe1; border: 1px solid #0d1f3c; "
                                 "border-radius: 6px; }"
                                 "QFrame#LMDSimplePanel2 { background: #dde8fb; border: 2px solid #1f3fae; "
                                 "border-radius: 6px; }"));

    // The panels also pass presses through, so presses reach the dialog beneath them.
    LMDSimplePanel1 = new QFrame(this);
    LMDSimplePanel1->setObjectName(QStringLiteral("LMDSimplePanel1"));
    LMDSimplePanel1->setAttribute(Qt::WA_TransparentForMouseEvents);
    LMDSimpleLabel1 = Texto(QStringLiteral("Pago en Metálico"), LMDSimplePanel1, 40, Qt::AlignHCenter, "#000080");
    LMDSimpleLabel2 = Texto(QStringLiteral("TOTAL A PAGAR"), LMDSimplePanel1, 34, Qt::AlignLeft, "#000080");
    lblAPagar = Texto(QString(), LMDSimplePanel1, 37, Qt::AlignRight, "#000080");
    LMDSimpleLabel3 = Texto(QStringLiteral("ENTREGADO"), LMDSimplePanel1, 34, Qt::AlignLeft, "#000080");
    lblEntregado = Texto(QString(), LMDSimplePanel1, 37, Qt::AlignRight, "#000080");
    LMDSimplePanel2 = new QFrame(LMDSimplePanel1);
    LMDSimplePanel2->setObjectName(QStringLiteral("LMDSimplePanel2"));
    LMDSimplePanel2->setAttribute(Qt::WA_TransparentForMouseEvents);
    LMDSimpleLabel4 = Texto(QStringLiteral("CAMBIO"), LMDSimplePanel2, 44, Qt::AlignLeft, "#0000ff");
    lblDevolucion = Texto(QString(), LMDSimplePanel2, 52, Qt::AlignRight, "#0000ff");

    // The change row sits inside LMDSimplePanel2, with the caption on the left and the amount
    // pushed to the right.
    auto* cambio = new QHBoxLayout(LMDSimplePanel2);
    cambio->setContentsMargins(18, 8, 18, 8);
    cambio->addWidget(LMDSimpleLabel4);
    cambio->addStretch();
    cambio->addWidget(lblDevolucion);

    auto* filas = new QGridLayout;
    filas->setHorizontalSpacing(20);
    filas->setVerticalSpacing(10);
    filas->addWidget(LMDSimpleLabel2, 0, 0);
    filas->addWidget(lblAPagar, 0, 1);
    filas->addWidget(LMDSimpleLabel3, 1, 0);
    filas->addWidget(lblEntregado, 1, 1);
    filas->setColumnStretch(1, 1);

    auto* separador = new QFrame(LMDSimplePanel1);
    separador->setFixedHeight(2);
    separador->setStyleSheet(QStringLiteral("background: #c8c0a0; border: none;"));

    auto* panel = new QVBoxLayout(LMDSimplePanel1);
    panel->setContentsMargins(28, 18, 28, 24);
    panel->setSpacing(14);
    panel->addWidget(LMDSimpleLabel1);
    panel->addWidget(separador);
    // The stretches above and below the two rows keep them centred between the title and the
    // change panel.
    panel->addStretch();
    panel->addLayout(filas);
    panel->addStretch();
    panel->addWidget(LMDSimplePanel2);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->addWidget(LMDSimplePanel1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A single shot of 5000 ms; showEvent starts it, so the 5 seconds count from each programmatic
    // showing.
    Timer1->setInterval(5000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfrmDevolucion::Timer1Timer);
}

void TfrmDevolucion::MostrarImportes(double cobrado, double entregado, double devolucion) {
    lblAPagar->setText(Importe(cobrado));
    lblEntregado->setText(Importe(entregado));
    lblDevolucion->setText(Importe(devolucion));
}

void TfrmDevolucion::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, such as a restore; skipping them keeps
    // the position and does not restart the 5 seconds.
    if (evento->spontaneous()) return;
    // Centres the dialog by moving its centre onto the screen's: on a 1920 by 1080 screen at (0,
    // 0) the centres are (959, 539) and (335, 205), so the dialog goes to (624, 334).
    if (QScreen* pantalla = screen()) move(pantalla->geometry().center() - rect().center());
    Timer1->start();
}

void TfrmDevolucion::Timer1Timer() {
    // Stopping first keeps the timer idle once the screen is closed.
    Timer1->stop();
    close();
}

void TfrmDevolucion::FormClick() {
    // Stops the pending 5-second timeout so that it does not fire after a touch has closed the
    // screen.
    Timer1->stop();
    close();
}

// Any press on the dialog closes it at once, including presses over the labels and panels that
// pass them through.
void TfrmDevolucion::mousePressEvent(QMouseEvent*) { FormClick(); }
