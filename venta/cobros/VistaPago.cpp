/*
 * Builds the touch windows of the payment dialogs and the pictures of euro notes and coins; the
 * amounts themselves are computed by the ReglasPago classes. DialogoPago is the frameless, centred
 * frame, and its done closes the window only once ResultadoActual is non-zero. DialogoImporte lays
 * out the amount boxes, a TecladoPago keypad and the action buttons. After UsarReglas it forwards
 * each key to the rules' Tecleado and redraws from them, and its buttons call Cobrar, Exacto or
 * Cancelar and then close with ResultadoModal. UsarReglas has to come before any other
 * DialogoImporte method that reads reglas_.
 */
#include "venta/cobros/VistaPago.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "venta/nucleo/CifrasTecleadas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

namespace cobros {

namespace {

// This is the frame's style, inserted into the selector in the DialogoPago constructor.
const char* const kMarco = "background: #e6eaf0; border: 2px solid #1d3461;";

// Sizes are given in pixels, matching the fixed pixel sizes of the touch layouts.
QFont Letra(int pixeles, bool negrita = true) {
    QFont f;
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

}  // namespace

// ---- The frame -------------------------------------------------------------------------------

DialogoPago::DialogoPago(const QString& titulo, QSize tamano, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(titulo);
    setFixedSize(tamano);
    // Qt style sheets write the namespace separator "::" as "--". A type selector matches the
    // dialog and its subclasses only, so child widgets do not take the border.
    setStyleSheet(QStringLiteral("cobros--DialogoPago { %1 }").arg(QLatin1String(kMarco)));
    lblTitulo = new QLabel(QStringLiteral("  ") + titulo, this);
    lblTitulo->setFont(Letra(22));
    lblTitulo->setFixedHeight(46);
    lblTitulo->setStyleSheet(QStringLiteral("background: #1d3461; color: white;"));
}

void DialogoPago::done(int) {
    // Every close request, reject() and accept() included, passes through here. The argument is
    // ignored, and the window stays open while ResultadoActual gives 0.
    const int resultado = ResultadoActual();
    if (resultado != 0) QDialog::done(resultado);
}

void DialogoPago::keyPressEvent(QKeyEvent* evento) {
    // Plain Escape calls Cancelar instead of QDialog's reject, so the cancellation is recorded
    // before closing. Escape with modifiers falls through to the base class.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        Cancelar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void DialogoPago::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only a show requested by the program centres the window on its screen. Spontaneous shows
    // sent by the window system keep the window's current position.
    if (evento->spontaneous()) return;
    if (QScreen* pantalla = screen()) move(pantalla->geometry().center() - rect().center());
}

// ---- Amounts and buttons ---------------------------------------------------------------------

QLabel* EtiquetaPago(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setFont(Letra(22));
    l->setStyleSheet(QStringLiteral("color: #1d2b40;"));
    return l;
}

QLabel* CajaImporte(QWidget* padre, bool grande) {
    auto* l = new QLabel(padre);
    l->setFont(Letra(grande ? 34 : 28));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedHeight(grande ? 54 : 48);
    l->setMinimumWidth(220);
    PonerRojo(l, false);
    return l;
}

void PonerRojo(QLabel* caja, bool rojo) {
    // The whole style sheet is replaced on each call, so the frame and padding are rewritten
    // together with the colour.
    caja->setStyleSheet(QStringLiteral("background: white; border: 1px solid #8a93a0; border-radius: 4px; "
                                       "padding: 0 10px; color: %1;")
                            .arg(rojo ? QLatin1String("#c0141c") : QLatin1String("#10151c")));
}

BotonTactil* BotonPago(const QString& texto, QWidget* padre, Marca marca) {
    auto* b = new BotonTactil(texto, padre);
    // With autoDefault off, pressing Enter does not click a touch button in the dialog.
    b->setAutoDefault(false);
    b->setTamanoTexto(20);
    if (marca != Marca::Ninguna) {
        // A 32 px icon is drawn beside the text: Aceptar gets the accept icon and every other mark
        // the cancel icon.
        b->setIcon(QIcon(PintarIcono(marca == Marca::Aceptar ? IconoTactil::Aceptar : IconoTactil::Cancelar, 32)));
        b->setIconSize(QSize(32, 32));
        b->setIconoAlLado(true);
    }
    return b;
}

// ---- Keypad ----------------------------------------------------------------------------------

TecladoPago::TecladoPago(QWidget* padre, int lado) : QWidget(padre) {
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->setSpacing(6);
    const auto tecla = [&](const QString& nombre, const QString& texto, int fila, int columna, int filas,
                           int columnas) {
        auto* b = new BotonTactil(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        b->setTamanoTexto(30);
        // A key that spans several cells also covers the gaps between them. For example, with a
        // side of 70, the 0 key (2 columns) is 70 * 2 + 6 = 146 px wide and C (4 rows) is 70 * 4 +
        // 18 = 298 px tall.
        b->setFixedSize(lado * columnas + 6 * (columnas - 1), lado * filas + 6 * (filas - 1));
        rejilla->addWidget(b, fila, columna, filas, columnas);
        return b;
    };
    for (int d = 1; d <= 9; ++d) {
        // The keys follow a calculator layout: 7 8 9 in row 1, 4 5 6 in row 2 and 1 2 3 in row 3.
        // For example, d = 5 gives row 3 - 4 / 3 = 2 and column 4 % 3 = 1.
        btn[d] = tecla(QStringLiteral("btn%1").arg(d), QString::number(d), 3 - (d - 1) / 3, (d - 1) % 3, 1, 1);
        connect(btn[d], &QPushButton::clicked, this, [this, d] { Q_EMIT Digito(d); });
    }
    // The 0 key spans columns 0–1 of row 4 and the comma takes column 2. C fills column 3 from row
    // 1 to row 4.
    btn[0] = tecla(QStringLiteral("btn0"), QStringLiteral("0"), 4, 0, 1, 2);
    connect(btn[0], &QPushButton::clicked, this, [this] { Q_EMIT Digito(0); });
    btnPunto = tecla(QStringLiteral("btnPunto"), QStringLiteral(","), 4, 2, 1, 1);
    connect(btnPunto, &QPushButton::clicked, this, &TecladoPago::Coma);
    btnBorrar = tecla(QStringLiteral("btnBorrar"), QStringLiteral("C"), 1, 3, 4, 1);
    connect(btnBorrar, &QPushButton::clicked, this, &TecladoPago::Borrar);
}

void TecladoPago::HabilitarTeclas(bool habilitar) {
    // C is not disabled here, so a locked keypad can still be cleared.
    for (QPushButton* b : btn) b->setEnabled(habilitar);
    btnPunto->setEnabled(habilitar);
}

// ---- Card and voucher ------------------------------------------------------------------------

DialogoImporte::DialogoImporte(const QString& titulo, const QString& etiquetaImporte, const QString& textoCobrar,
                               bool conExacto, QWidget* owner)
    : DialogoPago(titulo, QSize(640, 504), owner) {
    Label1 = EtiquetaPago(QStringLiteral("Total a Pagar"), this);
    edtImportePorPagar = CajaImporte(this);
    Label2 = EtiquetaPago(etiquetaImporte, this);
    edtImporteAPagar = CajaImporte(this, true);
    auto* importes = new QGridLayout;
    importes->setHorizontalSpacing(14);
    importes->setVerticalSpacing(8);
    importes->addWidget(Label1, 0, 0);
    importes->addWidget(edtImportePorPagar, 0, 1);
    importes->addWidget(Label2, 1, 0);
    importes->addWidget(edtImporteAPagar, 1, 1);
    importes->setColumnStretch(1, 1);

    Teclado = new TecladoPago(this);
    btnCobrar = BotonPago(textoCobrar, this, Marca::Aceptar);
    // When there is no Exacto button it is null, and it is skipped in the layout loop and in
    // UsarReglas.
    btnExacto = conExacto ? BotonPago(QStringLiteral("Exacto"), this) : nullptr;
    btnCancelar = BotonPago(QStringLiteral("Cancelar"), this, Marca::Cancelar);
    btnCobrar->setObjectName(QStringLiteral("btnCobrar"));
    if (btnExacto) btnExacto->setObjectName(QStringLiteral("btnExacto"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* botones = new QVBoxLayout;
    botones->setSpacing(12);
    for (BotonTactil* b : {btnCobrar, btnExacto, btnCancelar}) {
        if (!b) continue;
        b->setFixedSize(230, 84);
        botones->addWidget(b);
    }
    botones->addStretch();

    auto* medio = new QHBoxLayout;
    medio->setSpacing(24);
    medio->addWidget(Teclado, 0, Qt::AlignTop);
    medio->addStretch();
    medio->addLayout(botones);

    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(18, 14, 18, 16);
    cuerpo->setSpacing(18);
    cuerpo->addLayout(importes);
    cuerpo->addLayout(medio, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(0);
    raiz->addWidget(lblTitulo);
    raiz->addLayout(cuerpo, 1);
}

void DialogoImporte::UsarReglas(ReglasImporte* reglas) {
    // The pointer is stored as given, and every slot below uses it, so it has to stay valid while
    // the dialog can receive keys.
    reglas_ = reglas;
    connect(Teclado, &TecladoPago::Digito, this, [this](int d) {
        // Keys go straight to Tecleado rather than through ReglasEfectivo's locking methods, so
        // these dialogs have no keypad lock.
        reglas_->Tecleado.Digito(d);
        Redibujar();
    });
    connect(Teclado, &TecladoPago::Coma, this, [this] {
        reglas_->Tecleado.Coma();
        Redibujar();
    });
    connect(Teclado, &TecladoPago::Borrar, this, [this] {
        reglas_->Tecleado.Borrar();
        Redibujar();
    });
    connect(btnCobrar, &QPushButton::clicked, this, &DialogoImporte::btnCobrarClick);
    if (btnExacto) connect(btnExacto, &QPushButton::clicked, this, &DialogoImporte::btnExactoClick);
    connect(btnCancelar, &QPushButton::clicked, this, &DialogoImporte::btnCancelarClick);
    // This first draw fills the boxes before the dialog is shown.
    Redibujar();
}

void DialogoImporte::PonerImporte(double importe) {
    reglas_->PonerImporte(importe);
    Redibujar();
}

void DialogoImporte::ProponerImporte(double importe) {
    Proponer(importe);
    Redibujar();
}

void DialogoImporte::Redibujar() {
    edtImportePorPagar->setText(TextoEuros("%5.2f €", reglas_->ImporteAPagar));
    edtImporteAPagar->setText(reglas_->Dibujar());
    // The box turns red only for a non-empty text that is not a number.
    PonerRojo(edtImporteAPagar, reglas_->NoEsNumero());
    btnCobrar->setEnabled(reglas_->CobrarHabilitado());
}

void DialogoImporte::btnCobrarClick() {
    cifras::ComprobarImporte(TModDatos::ImporteDeTexto(reglas_->Tecleado.Texto), Label2->text());
    // A refused charge shows the warning and leaves the dialog open.
    if (!reglas_->Cobrar()) return RechazarImporte(reglas_->Tecleado.Texto);
    // This passes through DialogoPago::done, which closes only for a non-zero result.
    done(reglas_->ResultadoModal);
}

void DialogoImporte::btnExactoClick() {
    reglas_->Exacto();
    done(reglas_->ResultadoModal);
}

void DialogoImporte::btnCancelarClick() {
    reglas_->Cancelar();
    done(reglas_->ResultadoModal);
}

void RechazarImporte(const QString& tecleado) {
    plataforma::ui::showMessage(MensajeImporteNoValido(tecleado), TituloImporteNoValido(),
                                plataforma::ui::Icon::Warning);
}

// ---- Notes and coins -------------------------------------------------------------------------

QPixmap PintarBillete(Centimos valor, QSize tamano) {
    struct Color {
        Centimos valor;
        QColor claro, oscuro;
    };
    static const Color colores[] = {
        {500, QColor(0xc9, 0xcc, 0xcf), QColor(0x7c, 0x82, 0x88)},
        {1000, QColor(0xf4, 0xa8, 0xa0), QColor(0xb8, 0x3a, 0x32)},
        {2000, QColor(0xa6, 0xc4, 0xf0), QColor(0x2f, 0x5f, 0xb0)},
        {5000, QColor(0xfc, 0xc8, 0x80), QColor(0xd0, 0x78, 0x12)},
        {10000, QColor(0xa8, 0xdc, 0xa4), QColor(0x2e, 0x8a, 0x3a)},
        {20000, QColor(0xf6, 0xe2, 0x8c), QColor(0xb8, 0x98, 0x1a)},
    };
    // A value with no entry in the table is drawn in the first entry's colours. The loop scans the
    // whole table, so the last matching entry is used.
    Color c = colores[0];
    for (const Color& x : colores)
        if (x.valor == valor) c = x;

    QPixmap pm(tamano);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The rectangle is inset by one pixel so the 1.5 px border is not clipped at the edge of the
    // pixmap.
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fondo(r.topLeft(), r.bottomRight());
    fondo.setColorAt(0, c.claro.lighter(112));
    fondo.setColorAt(1, c.claro);
    p.setPen(QPen(c.oscuro, 1.5));
    p.setBrush(fondo);
    p.drawRoundedRect(r, 4, 4);
    // The window and its arch on the left, the stars' ring on the right.
    const QRectF ventana(r.left() + r.width() * 0.08, r.top() + r.height() * 0.2, r.width() * 0.26, r.height() * 0.62);
    QPainterPath arco;
    arco.moveTo(ventana.bottomLeft());
    arco.lineTo(ventana.left(), ventana.top() + ventana.width() / 2);
    // The arch is a half circle as wide as the window, drawn from the left (180°) over the top to
    // the right. The straight sides start half a width below the top.
    arco.arcTo(QRectF(ventana.left(), ventana.top(), ventana.width(), ventana.width()), 180, -180);
    arco.lineTo(ventana.bottomRight());
    arco.closeSubpath();
    p.setPen(QPen(c.oscuro, 1.2));
    p.setBrush(c.claro.lighter(125));
    p.drawPath(arco);
    p.setPen(Qt::NoPen);
    p.setBrush(c.oscuro.lighter(130));
    const QPointF centro(r.right() - r.width() * 0.16, r.top() + r.height() * 0.3);
    const qreal radio = r.height() * 0.16;
    for (int i = 0; i < 12; ++i) {
        // This places twelve dots 30° apart (π/6) around the centre.
        const qreal ang = i * 3.14159265 / 6;
        p.drawEllipse(centro + QPointF(radio * std::cos(ang), radio * std::sin(ang)), 1.2, 1.2);
    }
    p.setPen(c.oscuro.darker(140));
    p.setFont(Letra(int(r.height() * 0.42)));
    p.drawText(QRectF(r.left() + r.width() * 0.36, r.top(), r.width() * 0.5, r.height() * 0.72),
               Qt::AlignLeft | Qt::AlignVCenter, QString::number(valor / 100));
    p.setFont(Letra(int(r.height() * 0.16)));
    p.drawText(QRectF(r.left() + r.width() * 0.36, r.top() + r.height() * 0.66, r.width() * 0.6, r.height() * 0.3),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("EURO"));
    return pm;
}

QPixmap PintarMoneda(Centimos valor, int lado) {
    const QColor cobre(0xc0, 0x74, 0x3c), cobreClaro(0xee, 0xaa, 0x70);
    const QColor oro(0xc8, 0xa0, 0x2a), oroClaro(0xf6, 0xdc, 0x78);
    const QColor plata(0x9a, 0xa0, 0xa6), plataClara(0xe8, 0xec, 0xf0);
    // Values of 100 or more are drawn bimetallic, 10 to 99 gold, and values below 10 copper.
    const bool bimetalica = valor >= 100;
    const bool dorada = valor >= 10 && valor < 100;
    // The ring and the centre: 1 € silver in gold, 2 € gold in silver.
    const QColor anillo = bimetalica ? (valor == 100 ? oro : plata) : dorada ? oro : cobre;
    const QColor anilloClaro = bimetalica ? (valor == 100 ? oroClaro : plataClara) : dorada ? oroClaro : cobreClaro;
    const QColor centro = bimetalica ? (valor == 100 ? plata : oro) : anillo;
    const QColor centroClaro = bimetalica ? (valor == 100 ? plataClara : oroClaro) : anilloClaro;
    // Larger coins are drawn larger.
    const qreal escala = valor == 200 ? 1.0 : valor == 100 ? 0.94 : valor == 50 ? 0.96 : valor == 20 ? 0.88
                       : valor == 10 ? 0.8 : valor == 5 ? 0.84 : valor == 2 ? 0.76 : 0.68;

    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QPointF m(lado / 2.0, lado / 2.0);
    // A disc lit from the top left.
    const auto disco = [&](qreal radio, const QColor& claro, const QColor& color, const QColor& borde, qreal grosor) {
        // The light spot is offset up and to the left by 30% of the radius, giving light from the
        // top left.
        QRadialGradient g(m - QPointF(radio * 0.3, radio * 0.3), radio * 1.3);
        g.setColorAt(0, claro);
        g.setColorAt(1, color);
        p.setPen(QPen(borde, grosor));
        p.setBrush(g);
        p.drawEllipse(m, radio, radio);
    };
    // One pixel is left for the border. For example, with lado 64, a 2 € coin gives r = 31 and,
    // being bimetallic, ri = 20.46.
    const qreal r = (lado / 2.0 - 1) * escala;
    const qreal ri = bimetalica ? r * 0.66 : r * 0.8;
    disco(r, anilloClaro, anillo, anillo.darker(150), 1.2);
    disco(ri, centroClaro, centro, centro.darker(130), 0.8);
    p.setPen(centro.darker(bimetalica ? 230 : 200));
    // Euros are shown for 100 and above (200 prints "2"), cents below that (50 prints "50"). The
    // word EURO or CENT beneath matches.
    const QString cifra = valor >= 100 ? QString::number(valor / 100) : QString::number(valor);
    p.setFont(Letra(int(ri * 0.95)));
    p.drawText(QRectF(m.x() - ri, m.y() - ri * 0.95, 2 * ri, ri * 1.3), Qt::AlignCenter, cifra);
    // The font is at least 7 px, so the small word can still be drawn on the smallest coins.
    p.setFont(Letra(std::max(7, int(ri * 0.36))));
    p.drawText(QRectF(m.x() - ri, m.y() + ri * 0.2, 2 * ri, ri * 0.6), Qt::AlignCenter,
               valor >= 100 ? QStringLiteral("EURO") : QStringLiteral("CENT"));
    return pm;
}

}  // namespace cobros
