// TfrmProgreso: "please wait" over the batch closing.
#include "shared/tactil/Formprogreso.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmProgreso* frmProgreso = nullptr;

TfrmProgreso::TfrmProgreso(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmProgreso"));
    // Only the controls show.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(336, 149);

    LMDLabel1 = new QLabel(QStringLiteral("Realizando cálculos ..."), this);
    LMDLabel1->setAlignment(Qt::AlignCenter);
    QFont f = LMDLabel1->font();
    f.setBold(true);
    f.setPixelSize(24);
    LMDLabel1->setFont(f);
    LMDLabel1->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background-color: rgba(28, 40, 58, 225); border: 2px solid #0d1622;"
        " border-radius: 12px; padding: 10px; }"));

    Progreso = new QProgressBar(this);
    Progreso->setRange(0, 100);
    Progreso->setValue(0);
    Progreso->setFormat(QStringLiteral("%p%"));
    Progreso->setAlignment(Qt::AlignCenter);
    Progreso->setFixedHeight(44);
    QFont g = Progreso->font();
    g.setBold(true);
    g.setPixelSize(20);
    Progreso->setFont(g);
    Progreso->setStyleSheet(QStringLiteral(
        "QProgressBar { color: #10202c; background-color: rgba(240, 244, 248, 235); border: 2px solid #0d1622;"
        " border-radius: 10px; }"
        "QProgressBar::chunk { border-radius: 8px; margin: 2px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f6fd1, stop:1 #38c172); }"));

    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(6, 10, 6, 10);
    forma->setSpacing(12);
    forma->addWidget(LMDLabel1, 1);
    forma->addWidget(Progreso);

    // With an interval of 0, the timer fires each time the event loop is idle, so a fade from 0 to
    // 255 in steps of 5 takes 51 ticks.
    tmrGradual.setInterval(0);
    connect(&tmrGradual, &QTimer::timeout, this, &TfrmProgreso::tmrGradualTimer);
}

void TfrmProgreso::MostrarGradual() {
    // alfa_ starts at 255, so opacity is set to 0 before show to keep the window from appearing
    // fully opaque; it is set again once shown, before the ticks start.
    PonerAlfa(0);
    // The window is centred on the primary screen, or keeps its position when there is none.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->geometry().center() - rect().center());
    show();
    PonerAlfa(0);
    tmrGradual.start();
}

void TfrmProgreso::tmrGradualTimer() {
    PonerAlfa(SiguienteAlfa(alfa_));
    // The timer stops once SiguienteAlfa clamps: from 250, 255 is not below 255, so the value is
    // 255 and the fade ends.
    if (alfa_ >= 255) tmrGradual.stop();
}

void TfrmProgreso::PonerAlfa(int alfa) {
    alfa_ = alfa;
    // 0 to 255 maps to an opacity of 0.0 to 1.0; for example, 51 gives 0.2.
    setWindowOpacity(alfa / 255.0);
}
