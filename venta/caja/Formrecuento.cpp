/*
 * Builds the money-count dialog: fourteen picture buttons with count edits, notes on the left and
 * coins on the right, plus a keypad, a total and three buttons. All counting rules live in Reglas.
 * Each tap, key or edit calls a Reglas method, and Refrescar then copies Reglas.Textos and its
 * total back into the widgets. The event filter tells Reglas which count is selected and drops
 * keys it refuses. done turns every close into 2 unless Aceptar set Aceptado and asked for 1.
 */
#include "venta/caja/Formrecuento.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/tactil/Botontactil.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

TfrmRecuento* frmRecuento = nullptr;

namespace {

const QColor kMarino(0x1d, 0x34, 0x61);

// The label drawn on a picture and its fill colour.
struct Denominacion {
    const char* texto;
    QColor color;
};

// Notes in their colours, coins in gold, copper or two metals.
const Denominacion kDenominaciones[15] = {
    {"", {}},
    {"200 €", QColor(0xe8, 0xc8, 0x4a)}, {"100 €", QColor(0x6a, 0xb0, 0x62)}, {"50 €", QColor(0xf0, 0x94, 0x3c)},
    {"20 €", QColor(0x5a, 0x8c, 0xd8)},  {"10 €", QColor(0xd8, 0x5a, 0x5a)},  {"5 €", QColor(0x9a, 0x9a, 0x9a)},
    {"2 €", QColor(0xd8, 0xb8, 0x48)},   {"1 €", QColor(0xc8, 0xc8, 0xc8)},   {"50 c", QColor(0xe0, 0xc0, 0x50)},
    {"20 c", QColor(0xe0, 0xc0, 0x50)},  {"10 c", QColor(0xe0, 0xc0, 0x50)},  {"5 c", QColor(0xc0, 0x70, 0x40)},
    {"2 c", QColor(0xc0, 0x70, 0x40)},   {"1 c", QColor(0xc0, 0x70, 0x40)},
};

// Indexes 1 to 6 are notes and 7 to 14 are coins; entry 0 is never drawn, so n indexes the table
// directly.
constexpr int kBilletes = 6;

// A bank note: a rounded rectangle with its value; a coin: a disc (two metals for 1 and 2 €).
QPixmap Dibujo(int n, QSize tamano) {
    // Drawn at twice the size with a pixel ratio of 2, so a 118×62 note is 236×124 pixels but is
    // painted in logical units.
    QPixmap p(tamano * 2);
    p.setDevicePixelRatio(2);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const Denominacion& d = kDenominaciones[n];
    // The 1-pixel inset keeps the 1.5-wide outline inside the pixmap.
    const QRectF r(1, 1, tamano.width() - 2, tamano.height() - 2);
    QFont f;
    f.setBold(true);
    if (n <= kBilletes) {
        g.setPen(QPen(d.color.darker(160), 1.5));
        g.setBrush(d.color);
        g.drawRoundedRect(r, 5, 5);
        g.setBrush(d.color.lighter(130));
        g.setPen(Qt::NoPen);
        // A lighter circle on the left of the note; a 62-high note has r 60 high, so the circle is
        // 48 across.
        g.drawEllipse(QRectF(r.left() + 6, r.top() + 6, r.height() - 12, r.height() - 12));
        // The value's text is 42% of the note's height: 60 gives 25 pixels.
        f.setPixelSize(static_cast<int>(r.height() * 0.42));
    } else {
        // Coins are 52×52, so the disc is 50 across and centred in r.
        const qreal lado = std::min(r.width(), r.height());
        const QRectF disco(r.center().x() - lado / 2, r.center().y() - lado / 2, lado, lado);
        g.setPen(QPen(d.color.darker(170), 1.5));
        // 2 €: a silver ring round a gold centre; 1 €: the other way round.
        g.setBrush(n == 7 ? QColor(0xc8, 0xc8, 0xc8) : n == 8 ? QColor(0xd8, 0xb8, 0x48) : d.color);
        g.drawEllipse(disco);
        if (n == 7 || n == 8) {
            g.setBrush(d.color);
            // The centre disc is inset by 18% on each side: 9 pixels of a 50-pixel coin, leaving
            // 32.
            g.drawEllipse(disco.adjusted(lado * 0.18, lado * 0.18, -lado * 0.18, -lado * 0.18));
        }
        // 30% of the disc: 15 pixels for a 50-pixel coin.
        f.setPixelSize(static_cast<int>(lado * 0.3));
    }
    g.setFont(f);
    g.setPen(Qt::black);
    // Read as UTF-8 so the euro sign is drawn.
    g.drawText(r, Qt::AlignCenter, QString::fromUtf8(d.texto));
    return p;
}

// One count edit, right-aligned and the same fixed size for every denomination.
QLineEdit* Cuenta(QWidget* padre) {
    auto* e = new QLineEdit(padre);
    QFont f;
    f.setPixelSize(20);
    f.setBold(true);
    e->setFont(f);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedSize(78, 38);
    return e;
}

}  // namespace

TfrmRecuento::TfrmRecuento(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmRecuento"));
    setWindowTitle(QStringLiteral("Recuento"));
    setFixedSize(631, 568);
    PonerFondo(this, kMarino);

    lblTitulo = new QLabel(this);
    QFont titulo;
    titulo.setPixelSize(20);
    titulo.setBold(true);
    lblTitulo->setFont(titulo);
    lblTitulo->setFixedHeight(40);
    lblTitulo->setStyleSheet(QStringLiteral("color: white; background: #10203f; padding-left: 6px;"));

    auto* panel = new QWidget(this);
    // Gives every edit in the panel a white background against the navy.
    panel->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));

    // Notes with their edit at the left, coins with theirs at the right.
    auto* billetes = new QGridLayout;
    billetes->setVerticalSpacing(8);
    auto* monedas = new QGridLayout;
    monedas->setVerticalSpacing(4);
    for (int n = 1; n <= ReglasRecuento::kDenominaciones; ++n) {
        const bool billete = n <= kBilletes;
        const QSize tamano = billete ? QSize(118, 62) : QSize(52, 52);
        auto* b = new BotonTactil(QString(), panel);
        b->setIcon(QIcon(Dibujo(n, tamano)));
        b->setIconSize(tamano);
        b->setFixedSize(tamano + QSize(10, 8));
        // The button and the edit of a denomination both carry n in "Tag", which Numero reads back
        // in the event filter.
        b->setProperty("Tag", n);
        b->setAutoDefault(false);
        // Unfocusable, so tapping a picture leaves the focus in the edit being typed into.
        b->setFocusPolicy(Qt::NoFocus);
        btnImagen[static_cast<size_t>(n)] = b;
        QLineEdit* e = Cuenta(panel);
        e->setProperty("Tag", n);
        e->installEventFilter(this);
        edt[static_cast<size_t>(n)] = e;
        if (billete) {
            // Notes fill rows 0 to 5 with the edit first; coins fill rows 0 to 7 (n − 1 − 6) with
            // the picture first.
            billetes->addWidget(e, n - 1, 0);
            billetes->addWidget(b, n - 1, 1);
        } else {
            monedas->addWidget(b, n - 1 - kBilletes, 0);
            monedas->addWidget(e, n - 1 - kBilletes, 1);
        }
        connect(b, &QPushButton::clicked, this, [this, n] { TocarImagen(n); });
        // textEdited fires only for the user's typing, so Refrescar's setText does not feed back
        // into Reglas.Editar.
        connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) {
            Reglas.Editar(n, t);
            Refrescar();
        });
    }

    // The keypad, the total and the buttons.
    auto* teclado = new QGridLayout;
    teclado->setSpacing(6);
    // Keypad keys are unfocusable and send their text to PulsarTecla, which leaves it to Reglas to
    // apply it.
    const auto tecla = [&](const QString& texto) {
        auto* b = new BotonTactil(texto, panel);
        b->setTamanoTexto(24);
        b->setFixedSize(58, 54);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, texto] { PulsarTecla(texto); });
        return b;
    };
    for (int d = 0; d <= 9; ++d) btnDigito[static_cast<size_t>(d)] = tecla(QString::number(d));
    // Row 2 − (d − 1) / 3 puts 7 8 9 on top and 1 2 3 at the bottom: d = 8 goes to row 0, column
    // 1.
    for (int d = 1; d <= 9; ++d) teclado->addWidget(btnDigito[static_cast<size_t>(d)], 2 - (d - 1) / 3, (d - 1) % 3);
    // The 0 key spans two columns: 2 × 58 plus the 6-pixel spacing is 122.
    btnDigito[0]->setFixedSize(58 * 2 + 6, 54);
    teclado->addWidget(btnDigito[0], 3, 0, 1, 2);
    btnBorrar = tecla(QStringLiteral("C"));
    teclado->addWidget(btnBorrar, 3, 2);

    auto* lblTotal = new QLabel(QStringLiteral(" TOTAL"), panel);
    lblTotal->setFont(titulo);
    lblTotal->setStyleSheet(QStringLiteral("color: white;"));
    edtTotal = new QLineEdit(panel);
    // The total cannot be edited or focused; only Refrescar changes it.
    edtTotal->setReadOnly(true);
    edtTotal->setFocusPolicy(Qt::NoFocus);
    QFont grande;
    grande.setPixelSize(26);
    grande.setBold(true);
    edtTotal->setFont(grande);
    edtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtTotal->setFixedHeight(44);

    btnAceptar = new BotonTactil(QStringLiteral("  Aceptar"), panel);
    btnAceptar->setIcon(QIcon(PintarIcono(IconoTactil::Aceptar, 28)));
    btnAceptar->setIconSize(QSize(28, 28));
    btnAceptar->setIconoAlLado(true);
    btnCancelar = new BotonTactil(QStringLiteral("   Cancelar"), panel);
    btnCancelar->setIcon(QIcon(PintarIcono(IconoTactil::Cancelar, 28)));
    btnCancelar->setIconSize(QSize(28, 28));
    btnCancelar->setIconoAlLado(true);
    btnLimpiar = new BotonTactil(QStringLiteral("Borrar Datos"), panel);
    for (BotonTactil* b : {btnAceptar, btnCancelar, btnLimpiar}) {
        b->setFixedHeight(52);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(8);
    derecha->addLayout(teclado);
    derecha->addSpacing(6);
    derecha->addWidget(lblTotal);
    derecha->addWidget(edtTotal);
    derecha->addStretch();
    derecha->addWidget(btnAceptar);
    derecha->addWidget(btnCancelar);
    derecha->addWidget(btnLimpiar);

    auto* cuerpo = new QHBoxLayout(panel);
    cuerpo->setContentsMargins(12, 10, 12, 12);
    cuerpo->setSpacing(16);
    cuerpo->addLayout(billetes);
    cuerpo->addLayout(monedas);
    cuerpo->addStretch();
    cuerpo->addLayout(derecha);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(lblTitulo);
    raiz->addWidget(panel, 1);

    connect(btnAceptar, &QPushButton::clicked, this, &TfrmRecuento::btnAceptarClick);
    // Cancelar closes through done, which gives 2.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(2); });
    connect(btnLimpiar, &QPushButton::clicked, this, &TfrmRecuento::btnLimpiarClick);
}

TfrmRecuento::~TfrmRecuento() = default;

// The record is kept, not copied, so that Aceptar can write into it; a null record starts an empty
// count.
void TfrmRecuento::CargarDesglose(TDesgloseMonedas* desglose) {
    Desglose = desglose;
    Reglas.Cargar(desglose ? *desglose : TDesgloseMonedas{});
    Refrescar();
}

void TfrmRecuento::Refrescar() {
    for (int n = 1; n <= ReglasRecuento::kDenominaciones; ++n) {
        QLineEdit* e = edt[static_cast<size_t>(n)];
        const QString& t = Reglas.Textos[static_cast<size_t>(n)];
        // Only edits whose text differs are set, so the edit being typed into keeps its cursor.
        if (e->text() != t) e->setText(t);
    }
    // Cached so that Total() reads the last refreshed text.
    TextoTotal = Reglas.Total();
    edtTotal->setText(TextoTotal);
}

void TfrmRecuento::PulsarTecla(const QString& tecla) {
    const QString aviso = Reglas.PulsarTecla(tecla);
    // A warning from the rules is shown and the display is left as it was.
    if (!aviso.isEmpty()) {
        plataforma::ui::showMessage(aviso);
        return;
    }
    Refrescar();
}

void TfrmRecuento::TocarImagen(int n) {
    try {
        Reglas.TocarImagen(n);
    } catch (...) {
        EnfocarSeleccionado();
        // Rethrown after the count to correct is focused, so the caller shows the error; nothing
        // is refreshed.
        throw;
    }
    Refrescar();
}

void TfrmRecuento::btnAceptarClick() {
    TDesgloseMonedas contado;
    try {
        contado = Reglas.Aceptar();
    } catch (...) {
        EnfocarSeleccionado();
        throw;
    }
    // The caller's record changes only after Reglas.Aceptar has passed, and only when a record was
    // given.
    if (Desglose) *Desglose = contado;
    // Set before done(1), because done passes 1 through only with Aceptado.
    Aceptado = true;
    done(1);
}

void TfrmRecuento::EnfocarSeleccionado() {
    // With no count selected (outside 1 to 14), the focus stays where it is.
    if (Reglas.Seleccionado < 1 || Reglas.Seleccionado > ReglasRecuento::kDenominaciones) return;
    QLineEdit* e = edt[static_cast<size_t>(Reglas.Seleccionado)];
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
}

void TfrmRecuento::btnLimpiarClick() {
    Reglas.Limpiar();
    Refrescar();
}

// Esc reaches here as done(0) through reject and becomes 2, as does any 1 without Aceptado.
void TfrmRecuento::done(int resultado) { QDialog::done(resultado == 1 && Aceptado ? 1 : 2); }

// An object without "Tag" reads as 0, which the filter's ≥ 1 check turns away.
int TfrmRecuento::Numero(QObject* edit) const { return edit->property("Tag").toInt(); }

bool TfrmRecuento::eventFilter(QObject* objeto, QEvent* evento) {
    if (auto* e = qobject_cast<QLineEdit*>(objeto); e && Numero(e) >= 1) {
        if (evento->type() == QEvent::MouseButtonPress) {
            // A press on a count selects it in Reglas; the event still goes on to the edit.
            Reglas.Seleccionar(Numero(e));
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // Moving within the edit is allowed; any other key but digits and backspace is dropped.
            const bool movimiento = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right || k->key() == Qt::Key_Home ||
                                    k->key() == Qt::Key_End || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
            // Returning true swallows the key before it reaches the edit.
            if (!movimiento && !ReglasRecuento::TeclaPermitida(k->key(), k->text())) return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmRecuento::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Centred after the base showEvent, on the screen the window is shown on.
    if (QScreen* pantalla = screen()) move(pantalla->geometry().center() - rect().center());
}
