/*
 * Builds the shared cash-movement dialog from an Aspecto: the movement type, object name, titles,
 * colours and height. Both edits report each change to edtCajaChange, which enables Aceptar. The
 * event filter shapes what is typed into the amount. On Aceptar, btnAceptarClick builds a
 * caja::MovimientoCaja from DatosKVO and the two edits and hands it to caja::registrarMovimiento.
 * The dialog is accepted only after that returns; a MovimientoRechazado is shown and the window
 * stays open.
 */
#include "venta/caja/Formmovimientocaja.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "shared/tactil/Modales.h"
#include "venta/caja/Movimientocaja.h"
#include "venta/caja/Ventanacaja.h"
#include "venta/nucleo/CifrasTecleadas.h"
#include "venta/nucleo/DatosVenta.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The shared caption of the input-error messages from the key filter and from edtCajaChange.
const QString kErrorDatos = QStringLiteral("Error al Introducir datos");

// The buttons that open the number pad and the keyboard.
BotonTactil* BotonTeclado(const QString& texto, QWidget* padre) {
    // These buttons are not auto-default, so they never become the dialog's default button; both
    // have the same fixed size in the grid's third column.
    auto* b = new BotonTactil(texto, padre);
    b->setAutoDefault(false);
    b->setFixedSize(100, 56);
    b->setTamanoTexto(13);
    return b;
}

}  // namespace

// tipo_ is stored once here and copied into every movement that btnAceptarClick builds; the width
// is fixed at 490 and the height comes from aspecto.alto.
TfrmMovimientoCaja::TfrmMovimientoCaja(const Aspecto& aspecto, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), tipo_(aspecto.tipo) {
    setObjectName(aspecto.nombre);
    // The title bar keeps the padded text, but the window title is trimmed because btnAceptarClick
    // uses windowTitle() as the caption of refusal messages.
    setWindowTitle(aspecto.titulo.trimmed());
    setFixedSize(490, aspecto.alto);
    PonerFondo(this, aspecto.fondo);
    // The selector names the object, so the border and background apply to this dialog only and
    // not to its children; this needs setObjectName to have run first.
    setStyleSheet(QStringLiteral("QDialog#%1 { background: %2; border: 2px solid %3; }")
                      .arg(aspecto.nombre, aspecto.fondo.name(), aspecto.barra.name()));

    lblTitulo = new QLabel(aspecto.titulo, this);
    lblTitulo->setFont(LetraCaja(20, true));
    lblTitulo->setFixedHeight(40);
    lblTitulo->setAutoFillBackground(true);
    lblTitulo->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(aspecto.barra.name()));

    lblCantidad = new QLabel(aspecto.cantidad, this);
    lblMotivo = new QLabel(QStringLiteral(" Motivo"), this);
    // Narrow labels, on two lines when they need them: the edits get the width.
    for (QLabel* l : {lblCantidad, lblMotivo}) {
        l->setFont(LetraCaja(16, true));
        l->setWordWrap(true);
        l->setFixedWidth(112);
    }

    edtCaja = new QLineEdit(this);
    edtCaja->setFont(LetraCaja(24, true));
    // Eight characters, so an amount such as "12345.67" fits and a longer one cannot be typed.
    edtCaja->setMaxLength(8);
    edtCaja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtCaja->setFixedHeight(46);
    edtCaja->setTextMargins(6, 0, 6, 0);
    edtCaja->installEventFilter(this);
    edtMotivo = new QLineEdit(this);
    edtMotivo->setFont(LetraCaja(17, false));
    // Matches the 50 characters that insertarMovimiento keeps of the reason.
    plataforma::ui::limitChars(edtMotivo, 50);
    edtMotivo->setFixedHeight(46);
    edtMotivo->setTextMargins(6, 0, 6, 0);

    btnRecuento = BotonTeclado(QStringLiteral("Teclado\nNumérico"), this);
    btnTecladoVirtual = BotonTeclado(QStringLiteral("Teclado\nVirtual"), this);
    btnAceptar = BotonConIcono(QStringLiteral("  Aceptar"), IconoTactil::Aceptar, 150, 60, this);
    btnCancelar = BotonConIcono(QStringLiteral("   Cancelar"), IconoTactil::Cancelar, 150, 60, this);

    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(10);
    campos->setVerticalSpacing(10);
    campos->addWidget(lblCantidad, 0, 0);
    campos->addWidget(edtCaja, 0, 1);
    campos->addWidget(btnRecuento, 0, 2);
    campos->addWidget(lblMotivo, 1, 0);
    campos->addWidget(edtMotivo, 1, 1);
    campos->addWidget(btnTecladoVirtual, 1, 2);
    campos->setColumnStretch(1, 1);

    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(12, 10, 12, 10);
    cuerpo->addLayout(campos);
    cuerpo->addStretch();
    cuerpo->addLayout(FilaAceptarCancelar(btnAceptar, btnCancelar));
    MontarConTitulo(this, lblTitulo, cuerpo);

    // Aceptar starts disabled because the amount is empty and edtCajaChange runs only when the
    // text changes.
    btnAceptar->setEnabled(false);

    connect(edtCaja, &QLineEdit::textChanged, this, &TfrmMovimientoCaja::edtCajaChange);
    // A change to the reason re-checks the amount too, so with two points in the amount the
    // message appears again.
    connect(edtMotivo, &QLineEdit::textChanged, this, &TfrmMovimientoCaja::edtCajaChange);
    connect(btnRecuento, &QPushButton::clicked, this, &TfrmMovimientoCaja::btnRecuentoClick);
    connect(btnTecladoVirtual, &QPushButton::clicked, this, &TfrmMovimientoCaja::btnTecladoVirtualClick);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmMovimientoCaja::btnAceptarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmMovimientoCaja::~TfrmMovimientoCaja() = default;

// Only top and left are used; the movement's ids come from DatosKVO in btnAceptarClick.
void TfrmMovimientoCaja::Posicionar(int top, int left, const QString&, const QString&, const QString&,
                                    const QString&) {
    move(left, top);
}

bool TfrmMovimientoCaja::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != edtCaja || evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    // Keys that type nothing (arrows, Tab, Enter, Esc) and backspace keep their work.
    if (texto.isEmpty() || !texto.at(0).isPrint()) return false;
    // The comma is swallowed and a point is inserted at the cursor: typing "12,5" leaves "12.5".
    if (texto == QLatin1String(",")) {
        edtCaja->insert(QStringLiteral("."));
        return true;
    }
    const QChar c = texto.at(0);
    // Only one digit or point at a time reaches the edit; letters, signs and multi-character text
    // get the message and are dropped.
    if (texto.size() == 1 && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))) return false;
    plataforma::ui::showMessage(QStringLiteral("Sólo están permitidos caracteres numéricos"), kErrorDatos,
                                plataforma::ui::Icon::Information);
    return true;
}

// Exactly "0" or "." keeps Aceptar off, but "0.0" or "00" enable it; "1.2.3" has two points, so
// Aceptar goes off and the message is shown.
void TfrmMovimientoCaja::edtCajaChange() {
    const QString importe = edtCaja->text();
    if (importe.isEmpty() || importe == QLatin1String("0") || importe == QLatin1String(".")) {
        btnAceptar->setEnabled(false);
        return;
    }
    if (importe.count(QLatin1Char('.')) < 2) {
        btnAceptar->setEnabled(true);
        return;
    }
    btnAceptar->setEnabled(false);
    plataforma::ui::showMessage(QStringLiteral("Número no válido - Más de un identificador decimal - "), kErrorDatos,
                                plataforma::ui::Icon::Information);
    edtCaja->setFocus();
}

void TfrmMovimientoCaja::btnRecuentoClick() {
    conFormulario(frmNumberPad, this, [this](TfrmNumberPad& pad) {
        // The pad sits 2 pixels under the title bar, shifted right from this window by its own
        // width plus 20.
        pad.Posicionar(y() + lblTitulo->height() + 2, x() + pad.width() + 20);
        // Only result 1 replaces the amount, and setting the text runs edtCajaChange through
        // textChanged.
        if (plataforma::ui::execModal(pad) == 1) edtCaja->setText(pad.Resultado().trimmed());
    });
}

void TfrmMovimientoCaja::btnTecladoVirtualClick() {
    edtMotivo->setFocus();
    conFormulario(frmKeyBoard, this, [this](TfrmKeyBoard& teclado) {
        // The keyboard is cleared each time, so an earlier reason does not reappear; only result 1
        // replaces the reason.
        teclado.LimpiarTexto();
        if (plataforma::ui::execModal(teclado) == 1) edtMotivo->setText(teclado.Resultado());
    });
}

void TfrmMovimientoCaja::btnAceptarClick() {
    caja::MovimientoCaja m;
    m.tipo = tipo_;
    m.idEstablecimiento = DatosKVO.IdEstablecimiento;
    m.idCaja = DatosKVO.IdCaja;
    m.idUsuario = DatosKVO.IdUsuario;
    m.lote = DatosKVO.IdLote;
    // An amount that does not parse is taken as 0 cents.
    m.importe = caja::centimosDeTexto(edtCaja->text()).value_or(0);
    // Whatever this check throws is not caught here, so nothing is written and the window stays
    // open.
    cifras::ComprobarImporte(caja::aEuros(m.importe), lblCantidad->text());
    m.motivo = edtMotivo->text();
    // The movement is stamped at the moment Aceptar is pressed.
    m.fecha = QDateTime::currentDateTime();
    try {
        caja::registrarMovimiento(ModDatos->ADOConexion, *BD, m);
    } catch (const caja::MovimientoRechazado& e) {
        plataforma::ui::showMessage(e.Mensaje(), windowTitle(), plataforma::ui::Icon::Information);
        edtCaja->setFocus();
        return;
    }
    // The result is 1 only after registrarMovimiento has committed the movement.
    accept();
}
