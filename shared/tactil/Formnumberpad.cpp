/*
 * Builds the numeric keypad window: a title line that stays hidden until set, an LED display and a
 * grid of fixed-size keys, with every entry rule kept in reglas_. Each key handler passes its key
 * to reglas_ and then calls Redibujar, which copies reglas_.Pantalla to the display, so the
 * display shows the rules' state after every key. Ok closes with reglas_.ResultadoModal after
 * reglas_.Ok. Any close that goes through the done override runs reglas_.Esc first, whatever code
 * was asked for.
 */
#include "shared/tactil/Formnumberpad.h"

#include "plataforma/ui/LedLabel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNumberPad* frmNumberPad = nullptr;

namespace {

// A key spanning several grid cells is kTecla times its span: Btn0 spans two columns and is
// 106x53, while C and Ok span two rows and are 53x106.
constexpr int kTecla = 53;  // side of a key, in pixels
// This is the size without a title; PonerTitulo adds kAltoTitulo plus kEspacio, so 229x319 becomes
// 229x355.
const QSize kTamano(229, 319);
constexpr int kAltoTitulo = 30;
constexpr int kEspacio = 6;  // between the rows of the panel

// The keys on a black panel: grey faces, Ok green, Esc red, "C" amber.
const char* const kEstilo = R"(
TfrmNumberPad { background: black; }
QLabel#lblTitulo { color: white; font-size: 17px; font-weight: bold; }
QFrame#marcoCantidad { border: 1px solid #4a4a4a; }
QPushButton {
    margin: 2px;
    border: 1px solid #0d0d0d;
    border-radius: 7px;
    color: #1b1b1b;
    font-size: 24px;
    font-weight: bold;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfbfb, stop:0.5 #e3e5e8, stop:1 #c3c7cd);
}
QPushButton:pressed {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #a9aeb5, stop:1 #d4d7dc);
}
QPushButton:disabled {
    border: 1px solid #262626;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a3a3a, stop:1 #232323);
}
QPushButton#BtnOk {
    color: white;
    font-size: 22px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6fd36b, stop:0.5 #34a82f, stop:1 #1f7a1b);
}
QPushButton#BtnOk:pressed { background: #1b6618; }
QPushButton#BtnEsc {
    color: white;
    font-size: 18px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f08078, stop:0.5 #d23a30, stop:1 #9c2018);
}
QPushButton#BtnEsc:pressed { background: #841a13; }
QPushButton#btnBorrar {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffd98a, stop:0.5 #f2b233, stop:1 #c98a10);
}
QPushButton#btnBorrar:pressed { background: #b07a0e; }
)";

}  // namespace

TfrmNumberPad::TfrmNumberPad(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmNumberPad"));
    setWindowTitle(QStringLiteral("Teclado Numérico"));
    // The style sheet picks keys by the object names given in tecla, so renaming BtnOk, BtnEsc or
    // btnBorrar drops that key's colour.
    setStyleSheet(QString::fromLatin1(kEstilo));
    setFixedSize(kTamano);
    // This fixed opening position holds until Posicionar moves the pad.
    move(511, 216);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setFixedHeight(kAltoTitulo);
    lblTitulo->hide();

    lblCantidad = new plataforma::ui::LedLabel(this);
    lblCantidad->setObjectName(QStringLiteral("lblCantidad"));
    lblCantidad->setFixedSize(225, 33);
    lblCantidad->setColor(Qt::white);
    lblCantidad->setOffColor(QColor(0x40, 0x40, 0x40));
    lblCantidad->setBackgroundColor(Qt::black);
    // The display holds as many digits as ReglasNumberPad::kMaxCaracteres, so the longest entry
    // the rules allow fits without scrolling.
    lblCantidad->setDigitCount(ReglasNumberPad::kMaxCaracteres);

    auto* teclas = new QGridLayout;
    teclas->setSpacing(0);
    // Creates a named key, sizes it by its row and column span, places it in the grid and returns
    // it so the caller can connect or disable it. NoFocus keeps a touched key from taking focus,
    // and autoDefault false keeps Enter from clicking a key.
    auto tecla = [&](const char* nombre, const QString& texto, int fila, int columna, int filas = 1,
                     int columnas = 1) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setFixedSize(kTecla * columnas, kTecla * filas);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        teclas->addWidget(b, fila, columna, filas, columnas);
        return b;
    };
    connect(tecla("BtnEsc", QStringLiteral("Esc"), 0, 0), &QPushButton::clicked, this, &TfrmNumberPad::BtnEscClick);
    // Three blank, disabled keys fill the top row beside Esc; appending '0'+i gives the names
    // LMDMMButton11, LMDMMButton12 and LMDMMButton13.
    for (int i = 1; i <= 3; ++i)
        tecla(QByteArray("LMDMMButton1").append(char('0' + i)).constData(), QString(), 0, i)->setEnabled(false);

    // Component names as in the keypad's design: "Btn5" is the key "2" and
    // "LMDMMButton5" the key "5".
    struct TeclaDigito {
        const char* nombre;
        int digito, fila, columna;
    };
    const TeclaDigito digitos[] = {
        {"Btn7", 7, 1, 0}, {"Btn8", 8, 1, 1}, {"Btn9", 9, 1, 2},         {"Btn4", 4, 2, 0},
        {"LMDMMButton5", 5, 2, 1}, {"Btn6", 6, 2, 2}, {"Btn1", 1, 3, 0}, {"Btn5", 2, 3, 1},
        {"Btn3", 3, 3, 2},
    };
    // Each lambda captures its digit by value as n, so every key sends its own digit after the
    // local array is gone.
    for (const TeclaDigito& d : digitos)
        connect(tecla(d.nombre, QString::number(d.digito), d.fila, d.columna), &QPushButton::clicked, this,
                [this, n = d.digito] { Digito(n); });
    connect(tecla("Btn0", QStringLiteral("0"), 4, 0, 1, 2), &QPushButton::clicked, this, [this] { Digito(0); });
    connect(tecla("BtnPunto", QStringLiteral("."), 4, 2), &QPushButton::clicked, this, &TfrmNumberPad::btnPunto_Click);
    connect(tecla("btnBorrar", QStringLiteral("C"), 1, 3, 2), &QPushButton::clicked, this,
            &TfrmNumberPad::btnBorrar_Click);
    connect(tecla("BtnOk", QStringLiteral("Ok"), 3, 3, 2), &QPushButton::clicked, this, &TfrmNumberPad::btnOk_Click);

    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 5, 0, 0);
    panel->setSpacing(kEspacio);
    panel->addWidget(lblTitulo);
    // The display in a thin frame, as a window in the black panel.
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("marcoCantidad"));
    auto* enMarco = new QVBoxLayout(marco);
    enMarco->setContentsMargins(1, 1, 1, 1);
    enMarco->addWidget(lblCantidad);
    panel->addWidget(marco, 0, Qt::AlignHCenter);
    panel->addLayout(teclas);
    panel->setAlignment(teclas, Qt::AlignHCenter | Qt::AlignTop);
    panel->addStretch();

    Redibujar();
}

void TfrmNumberPad::Limpiar() {
    reglas_.Limpiar();
    Redibujar();
}

void TfrmNumberPad::ModoPassword(bool activo) { reglas_.EsPassword = activo; }

// The two moves end at (left, top); the parameter order is top before left.
void TfrmNumberPad::Posicionar(int top, int left) {
    move(x(), top);
    move(left, y());
}

void TfrmNumberPad::PonerTitulo(const QString& titulo) {
    lblTitulo->setText(titulo);
    lblTitulo->setVisible(!titulo.isEmpty());
    // The height grows by the title line plus the layout spacing, and an empty title returns the
    // pad to kTamano.
    setFixedSize(kTamano.width(), kTamano.height() + (titulo.isEmpty() ? 0 : kAltoTitulo + kEspacio));
}

QString TfrmNumberPad::Resultado() const { return reglas_.TextoResultado; }

// The code passed in is ignored: reglas_.Esc runs before ResultadoModal picks the modal result, so
// Esc, reject and BtnEscClick all end the same way.
void TfrmNumberPad::done(int) {
    reglas_.Esc();
    QDialog::done(reglas_.ResultadoModal());
}

void TfrmNumberPad::Digito(int digito) {
    reglas_.Digito(digito);
    Redibujar();
}

void TfrmNumberPad::btnPunto_Click() {
    reglas_.Punto();
    Redibujar();
}

void TfrmNumberPad::btnBorrar_Click() { Limpiar(); }

// Ok calls QDialog::done directly. Going through the override would run reglas_.Esc and lose the
// confirmed entry.
void TfrmNumberPad::btnOk_Click() {
    reglas_.Ok();
    QDialog::done(reglas_.ResultadoModal());
}

// Rejected only starts the override, which ignores it.
void TfrmNumberPad::BtnEscClick() { done(Rejected); }

void TfrmNumberPad::Redibujar() { lblCantidad->setText(reglas_.Pantalla); }
