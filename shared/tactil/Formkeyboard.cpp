/*
 * An on-screen Spanish keyboard dialog. It lays out Esc, the function keys, five rows of character
 * and modifier keys, and a strip of modifier indicators around the edit line txtTexto. Every tap
 * goes to reglas_, which holds the text and the modifier flags. Afterwards MostrarTexto copies
 * reglas_.Texto into txtTexto, and MostrarModificadores copies the flags into the indicators and
 * the held modifier buttons. Typing on the physical keyboard goes into txtTexto, and textEdited
 * copies it back into reglas_.Texto. Enter and Esc from the physical keyboard are caught by
 * eventFilter. The result text comes from reglas_.TextoResultado, and the modal code from
 * reglas_.ResultadoModal(), whatever value done is given.
 */
#include "shared/tactil/Formkeyboard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmKeyBoard* frmKeyBoard = nullptr;

namespace {

// Sets both the width of a plain key and the height of every key row. Enter is 2 * kTecla = 106
// high so that it spans rows two and three.
constexpr int kTecla = 53;        // side of a key, in pixels
constexpr int kMargenTecla = 2;   // between a key's cell and its face
constexpr int kAltoFunciones = 40;
constexpr int kAltoFranja = 30;   // the edit line and the indicators

// Key buttons with the dynamic property "funcion" set get their own gradient, and btnEnter and
// btnEsc are styled by object name. An indicator label turns black through the "activo" property,
// so changing that property also needs a repolish, which pintarIndicador does.
const char* const kEstilo = R"(
TfrmKeyBoard { background: #e3e6ea; }
QPushButton {
    margin: 2px;
    border: 1px solid #8d939c;
    border-bottom: 2px solid #6f7580;
    border-radius: 6px;
    color: #1e2228;
    font-size: 14px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.6 #f1f2f4, stop:1 #d9dce1);
}
QPushButton:pressed {
    border-bottom: 1px solid #6f7580;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c2c7cf, stop:1 #dde0e5);
}
QPushButton[funcion="true"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e9ecf0, stop:1 #c3c9d2);
}
QPushButton[funcion="true"]:pressed, QPushButton:checked {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8fb8e8, stop:1 #c4dbf5);
    border-color: #3f6fa8;
}
QPushButton#btnEnter {
    color: white;
    font-size: 16px;
    font-weight: bold;
    border-color: #1f6e1b;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6fd36b, stop:0.5 #34a82f, stop:1 #23871e);
}
QPushButton#btnEnter:pressed { background: #1f7a1b; }
QPushButton#btnEsc {
    color: white;
    font-weight: bold;
    border-color: #87201a;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f08078, stop:0.5 #d23a30, stop:1 #a8261d);
}
QPushButton#btnEsc:pressed { background: #841a13; }
QPushButton:disabled { background: #d5d8dd; border-color: #b4b9c1; }
/* Indicators: black while their modifier is on, the inactive-border grey while off. */
QLabel {
    border: 2px solid;
    border-color: #9aa0a8 #ffffff #ffffff #9aa0a8;
    background: #eef0f3;
    font-size: 12px;
    font-weight: bold;
    color: #d4d0c8;
}
QLabel[activo="true"] { color: black; }
QLineEdit {
    border: 2px solid;
    border-color: #7d838c #ffffff #ffffff #7d838c;
    background: #ffffe1;
    color: black;
    padding: 0 4px;
}
)";

// A character key, its characters where a Spanish keyboard prints them: a
// letter in the middle; else the Shift character above the plain one; the AltGr
// character at the bottom right.
class TeclaCaracter : public QPushButton {
public:
    // The button has no text of its own, so its face shows only what paintEvent draws. It keeps a
    // reference to the Tecla, so that Tecla must live as long as the button.
    TeclaCaracter(const ReglasTeclado::Tecla& tecla, QWidget* padre) : QPushButton(padre), tecla_(tecla) {}

protected:
    // The base class draws the frame and the pressed state first, and the legends are painted on
    // top inside the face rectangle.
    void paintEvent(QPaintEvent* evento) override {
        QPushButton::paintEvent(evento);
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRect cara = rect().adjusted(kMargenTecla + 6, kMargenTecla + 3, -kMargenTecla - 6,
                                           -kMargenTecla - 5);
        // A key counts as a letter when uppercasing its plain character gives its Shift character.
        // 'a' with 'A' passes, while '1' with '!' fails because "1" uppercased is still "1".
        const bool letra = tecla_.normal != tecla_.mayusculas && tecla_.normal.toString().toUpper() == tecla_.mayusculas;
        QFont f = font();
        // The tab key draws its own label and returns early, so no AltGr legend is drawn on it.
        if (tecla_.normal == u"\t") {
            f.setPixelSize(15);
            p.setFont(f);
            p.drawText(cara, Qt::AlignCenter, QStringLiteral("Tab ⇥"));
            return;
        }
        if (letra) {
            f.setPixelSize(21);
            p.setFont(f);
            p.drawText(cara, Qt::AlignCenter, tecla_.mayusculas.toString());
        } else if (tecla_.normal != u" ") {
            f.setPixelSize(tecla_.muerta ? 22 : 17);  // accents are small glyphs
            p.setFont(f);
            p.drawText(cara, Qt::AlignLeft | Qt::AlignTop, tecla_.mayusculas.toString());
            p.drawText(cara, Qt::AlignLeft | Qt::AlignBottom, tecla_.normal.toString());
        }
        // An AltGr legend is drawn in blue, and only when the key has one that is neither empty
        // nor a space.
        if (!tecla_.altGr.isEmpty() && tecla_.altGr != u" ") {
            f.setPixelSize(14);
            p.setFont(f);
            p.setPen(QColor(0x1f, 0x5f, 0xb0));
            p.drawText(cara, Qt::AlignRight | Qt::AlignBottom, tecla_.altGr.toString());
        }
    }

private:
    const ReglasTeclado::Tecla& tecla_;
};

// NoFocus keeps a tap from taking focus away from txtTexto. Turning off autoDefault stops any key
// from becoming the dialog's default button.
QPushButton* nuevaTecla(QPushButton* b, const char* nombre, int ancho, int alto = kTecla) {
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFixedSize(ancho, alto);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QLabel* nuevoIndicador(QWidget* padre, const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedHeight(kAltoFranja);
    return l;
}

// Returns early when the state is already shown. Otherwise it unpolishes and polishes the label,
// because a stylesheet property selector is matched only at polish time.
void pintarIndicador(QLabel* indicador, bool activo) {
    if (indicador->property("activo").toBool() == activo) return;
    indicador->setProperty("activo", activo);
    indicador->style()->unpolish(indicador);
    indicador->style()->polish(indicador);
}

// Spacing is 0 because the gap between keys comes from the stylesheet's 2px button margin.
QHBoxLayout* fila() {
    auto* f = new QHBoxLayout;
    f->setSpacing(0);
    return f;
}

}  // namespace

TfrmKeyBoard::TfrmKeyBoard(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmKeyBoard"));
    setWindowTitle(QStringLiteral("Teclado Virtual"));
    setStyleSheet(QString::fromLatin1(kEstilo));
    // A client area of 832 x 355 inside a border of 3.
    constexpr int kBorde = 3;
    // The fixed size works out to 838 x 361.
    setFixedSize(832 + 2 * kBorde, 355 + 2 * kBorde);
    move(108, 370);

    // The edit line between the indicators.
    txtControl = nuevoIndicador(this, "txtControl", QStringLiteral("CONTROL"));
    txtAlt = nuevoIndicador(this, "txtAlt", QStringLiteral("ALT"));
    txtAltGr = nuevoIndicador(this, "txtAltGr", QStringLiteral("ALT GR"));
    txtMayus = nuevoIndicador(this, "txtMayus", QStringLiteral("MAYÚS"));
    txtBloq = nuevoIndicador(this, "txtBloq", QStringLiteral("BLOQ MAYÚS"));
    txtTexto = new QLineEdit(this);
    txtTexto->setObjectName(QStringLiteral("txtTexto"));
    txtTexto->setFixedSize(337, kAltoFranja);
    QFont fija(QStringLiteral("DejaVu Sans Mono"));
    fija.setStyleHint(QFont::TypeWriter);
    fija.setPixelSize(17);  // a character cell 20 pixels high
    txtTexto->setFont(fija);
    txtTexto->installEventFilter(this);
    // textEdited fires only for the user's own edits and not for setText. So reglas_ follows
    // physical typing, while MostrarTexto's setText does not echo back into it.
    connect(txtTexto, &QLineEdit::textEdited, this, [this](const QString& texto) { reglas_.Texto = texto; });
    auto* franja = fila();
    franja->setSpacing(6);
    franja->addWidget(txtControl, 5);
    franja->addWidget(txtAlt, 3);
    franja->addWidget(txtTexto);
    franja->addWidget(txtAltGr, 4);
    franja->addWidget(txtMayus, 4);
    franja->addWidget(txtBloq, 6);

    // Esc and the function keys, in three groups of four.
    auto* funciones = fila();
    auto* btnEsc = nuevaTecla(new QPushButton(QStringLiteral("Esc"), this), "btnEsc", kTecla, kAltoFunciones);
    connect(btnEsc, &QPushButton::clicked, this, &TfrmKeyBoard::btnEscClick);
    funciones->addWidget(btnEsc);
    for (int f = 1; f <= 12; ++f) {
        // f % 4 == 1 holds for F1, F5 and F9, so a stretch goes before each group of four and the
        // three groups spread across the row.
        if (f % 4 == 1) funciones->addStretch();
        const QByteArray nombre = "btnF" + QByteArray::number(f);
        auto* b = nuevaTecla(new QPushButton(QStringLiteral("F%1").arg(f), this), nombre.constData(), kTecla,
                             kAltoFunciones);
        b->setProperty("funcion", true);
        funciones->addWidget(b);
    }

    // The character keys, numbered row by row.
    auto teclas = [this](QHBoxLayout* f, int desde, int hasta) {
        for (int n = desde; n <= hasta; ++n) {
            const ReglasTeclado::Tecla& t = ReglasTeclado::TeclaNumero(n);
            const int ancho = t.tipo == ReglasTeclado::Tipo::Espacio ? 300 : t.normal == u"\t" ? 85 : kTecla;
            auto* b = nuevaTecla(new TeclaCaracter(t, this), t.nombre, ancho);
            connect(b, &QPushButton::clicked, this, [this, n] { btnTeclaClick(n); });
            f->addWidget(b);
        }
    };
    // A key that can be held (fijable) is checkable, so MostrarModificadores can show it pressed.
    // A null handler leaves the button unconnected, as btnInerte is.
    auto funcion = [this](QHBoxLayout* f, const char* nombre, const QString& texto, int ancho,
                          void (TfrmKeyBoard::*manejador)(), bool fijable = false) {
        auto* b = nuevaTecla(new QPushButton(texto, this), nombre, ancho);
        b->setProperty("funcion", true);
        b->setCheckable(fijable);
        if (manejador) connect(b, &QPushButton::clicked, this, manejador);
        f->addWidget(b);
        return b;
    };

    auto* fila1 = fila();
    teclas(fila1, 1, 13);
    // The backspace key is 2 * 53 + 1 = 107 wide.
    funcion(fila1, "btnBorrar", QStringLiteral("⌫"), 2 * kTecla + 1, &TfrmKeyBoard::btnBorrarClick)
        ->setStyleSheet(QStringLiteral("font-size: 26px;"));

    auto* fila2 = fila();
    teclas(fila2, 14, 26);
    auto* fila3 = fila();
    btnBloqMay = funcion(fila3, "btnBloqMay", QStringLiteral("Bloq\nMayús"), 85, &TfrmKeyBoard::btnBloqMayClick, true);
    teclas(fila3, 27, 38);
    // Rows two and three are stacked in one column so that the double-height Enter key can sit
    // beside both of them.
    auto* filas23 = new QVBoxLayout;
    filas23->setSpacing(0);
    filas23->addLayout(fila2);
    filas23->addLayout(fila3);
    auto* bloque23 = fila();
    bloque23->addLayout(filas23);
    auto* btnEnter = nuevaTecla(new QPushButton(QStringLiteral("Intro\n↵"), this), "btnEnter", 75, 2 * kTecla);
    connect(btnEnter, &QPushButton::clicked, this, &TfrmKeyBoard::btnEnterClick);
    bloque23->addWidget(btnEnter);

    auto* fila4 = fila();
    btnMayL = funcion(fila4, "btnMayL", QStringLiteral("⇧"), 66, &TfrmKeyBoard::btnMayLClick, true);
    teclas(fila4, 39, 49);
    btnMayR = funcion(fila4, "btnMayR", QStringLiteral("⇧ Mayús"), 147, &TfrmKeyBoard::btnMayRClick, true);

    auto* fila5 = fila();
    btnCtrlL = funcion(fila5, "btnCtrlL", QStringLiteral("Ctrl"), 70, &TfrmKeyBoard::btnCtrlLClick, true);
    funcion(fila5, "btnLimpiar", QStringLiteral("Limpiar"), 71, &TfrmKeyBoard::btnLimpiarClick);
    btnAlt = funcion(fila5, "btnAlt", QStringLiteral("Alt"), 71, &TfrmKeyBoard::btnAltClick, true);
    teclas(fila5, 50, 50);
    btnAltgr = funcion(fila5, "btnAltgr", QStringLiteral("Alt Gr"), 71, &TfrmKeyBoard::btnAltgrClick, true);
    funcion(fila5, "btnInerte", QString(), 71, nullptr);
    funcion(fila5, "btnSalir", QStringLiteral("Salir"), 71, &TfrmKeyBoard::btnSalirClick);
    btnCtrlR = funcion(fila5, "btnCtrlR", QStringLiteral("Ctrl"), 71, &TfrmKeyBoard::btnCtrlRClick, true);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(kBorde + 18, kBorde + 4, kBorde + 18, kBorde + 4);
    todo->setSpacing(0);
    todo->addLayout(franja);
    todo->addSpacing(6);
    todo->addLayout(funciones);
    todo->addSpacing(6);
    // The layout order from top to bottom is the indicator strip, the function keys, row one, rows
    // two and three with Enter, row four, then row five.
    for (QLayout* f : {static_cast<QLayout*>(fila1), static_cast<QLayout*>(bloque23), static_cast<QLayout*>(fila4),
                       static_cast<QLayout*>(fila5)})
        todo->addLayout(f);
    todo->addStretch();

    // Brings the indicators and held keys into line with reglas_'s starting flags.
    MostrarModificadores();
}

// reglas_ owns the text, so the edit line is refreshed from it after each change.
void TfrmKeyBoard::LimpiarTexto() {
    reglas_.LimpiarTexto();
    txtTexto->setText(reglas_.Texto);
}

void TfrmKeyBoard::PonerTexto(const QString& texto) {
    reglas_.PonerTexto(texto);
    txtTexto->setText(reglas_.Texto);
}

QString TfrmKeyBoard::Resultado() const { return reglas_.TextoResultado; }

// The argument is ignored. Enter, Esc and Salir all close with whatever reglas_.ResultadoModal()
// returns.
void TfrmKeyBoard::done(int) { QDialog::done(reglas_.ResultadoModal()); }

// Only key presses on txtTexto are handled here, and returning true consumes the event.
bool TfrmKeyBoard::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtTexto && evento->type() == QEvent::KeyPress)
        return txtTextoKeyPress(static_cast<QKeyEvent*>(evento)->key());
    return QDialog::eventFilter(objeto, evento);
}

bool TfrmKeyBoard::txtTextoKeyPress(int tecla) {
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: btnEnterClick(); return true;
    case Qt::Key_Escape: btnEscClick(); return true;
    default: return false;  // typed by the edit line at its caret
    }
}

// Both the modifier display and the text are refreshed after reglas_ handles the key, because a
// key press may change either.
void TfrmKeyBoard::btnTeclaClick(int numero) {
    reglas_.PulsarTecla(numero);
    MostrarModificadores();
    MostrarTexto();
}

void TfrmKeyBoard::btnBorrarClick() {
    reglas_.Borrar();
    MostrarModificadores();
    MostrarTexto();
}

// The dialog stays open when reglas_.Enter() returns false.
void TfrmKeyBoard::btnEnterClick() {
    if (reglas_.Enter()) done(Accepted);
}

// The edit line is reset from reglas_ before closing.
void TfrmKeyBoard::btnEscClick() {
    reglas_.Esc();
    txtTexto->setText(reglas_.Texto);
    done(Rejected);
}

// Passes Accepted, but the real result still comes from reglas_.ResultadoModal().
void TfrmKeyBoard::btnSalirClick() { done(Accepted); }

void TfrmKeyBoard::btnLimpiarClick() { LimpiarTexto(); }

void TfrmKeyBoard::btnBloqMayClick() {
    reglas_.PulsarBloqMayusculas();
    MostrarModificadores();
}

void TfrmKeyBoard::btnMayLClick() {
    reglas_.PulsarMayusculas();
    MostrarModificadores();
}

// Both Shift buttons act on the one flag, so MostrarModificadores checks them together; the two
// Ctrl buttons work the same way.
void TfrmKeyBoard::btnMayRClick() { btnMayLClick(); }

void TfrmKeyBoard::btnCtrlLClick() {
    reglas_.PulsarControl();
    MostrarModificadores();
}

void TfrmKeyBoard::btnCtrlRClick() { btnCtrlLClick(); }

void TfrmKeyBoard::btnAltClick() {
    reglas_.PulsarAlt();
    MostrarModificadores();
}

void TfrmKeyBoard::btnAltgrClick() {
    reglas_.PulsarAltGr();
    MostrarModificadores();
}

// Focus goes back to txtTexto with the caret at the end, so physical typing continues after the
// tapped text.
void TfrmKeyBoard::MostrarTexto() {
    txtTexto->setText(reglas_.Texto);
    txtTexto->setFocus();
    txtTexto->setCursorPosition(static_cast<int>(reglas_.Texto.size()));
}

// Each indicator is repolished only when its state changes.
void TfrmKeyBoard::MostrarModificadores() {
    pintarIndicador(txtControl, reglas_.Control);
    pintarIndicador(txtAlt, reglas_.Alt);
    pintarIndicador(txtAltGr, reglas_.AltGr);
    pintarIndicador(txtMayus, reglas_.Mayusculas);
    pintarIndicador(txtBloq, reglas_.BloqMayusculas);
    // The modifier keys stay down while their modifier is on.
    btnMayL->setChecked(reglas_.Mayusculas);
    btnMayR->setChecked(reglas_.Mayusculas);
    btnBloqMay->setChecked(reglas_.BloqMayusculas);
    btnCtrlL->setChecked(reglas_.Control);
    btnCtrlR->setChecked(reglas_.Control);
    btnAlt->setChecked(reglas_.Alt);
    btnAltgr->setChecked(reglas_.AltGr);
}
