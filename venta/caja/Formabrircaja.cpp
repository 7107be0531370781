/*
 * Runs the touch dialog that opens a cash-desk batch. Configurar stores the user and desk ids and
 * filters the user table for the photo. The first real show centres the dialog and reads the
 * previous balance. Both the float button and the withdrawal button go through PedirMovimiento,
 * which asks for an amount on a number pad, checks it and recomputes the drawer total through
 * RecalcularSaldo, keeping the chosen movement in TipoMovimiento and ImporteMovimiento. Aceptar
 * sends those fields, the reason and the current time to caja::registrarApertura, and only then
 * sets LoteAbierto, which done() needs before it reports 1.
 */
#include "venta/caja/Formabrircaja.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/nucleo/CifrasTecleadas.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

// Global instance, defined here and starting null; this file neither creates nor frees it.
TfrmAbrirCaja* frmAbrirCaja = nullptr;

using caja::Centimos;

namespace {

// TColor clMedGray, and clWindow.
const QColor kGris = ColorTColor(0xA4A0A0);
const QColor kVentana = Qt::white;

// Sets the Base role (the edit's background) on a copy of its palette and applies it; the grey and
// white pair marks which amount is the active one.
void Colorear(QLineEdit* edit, const QColor& color) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, color);
    edit->setPalette(p);
}

// Sizes are in pixels rather than points, so the fixed-size touch layout keeps its proportions.
QFont Letra(int pixeles, bool negrita) {
    QFont f;
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

// Field caption in bold 17 px, owned by the given parent.
QLabel* Etiqueta(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setFont(Letra(17, true));
    return l;
}

// Amount display: it cannot take focus, so touching it leaves focus where it was, and only code
// sets its text.
QLineEdit* Importe(QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setReadOnly(true);  // amounts come from the number pad
    e->setFocusPolicy(Qt::NoFocus);
    e->setFont(Letra(22, true));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedHeight(42);
    e->setTextMargins(6, 0, 6, 0);
    return e;
}

// Without auto-default, a focused button does not become the dialog's default, so Enter does not
// press it.
BotonTactil* Boton(const QString& texto, QWidget* padre) {
    auto* b = new BotonTactil(texto, padre);
    b->setAutoDefault(false);
    b->setMinimumHeight(70);
    return b;
}

// Frees a touch dialog held in its global and empties the global, however the
// block that used it ends.
template <class Dialogo>
class Liberar {
public:
    // Holds a reference to the global itself, so the destructor deletes whatever the global points
    // to when the block ends, also after an exception, and leaves it null for the next creation
    // check.
    explicit Liberar(Dialogo*& global) : global_(global) {}
    ~Liberar() {
        delete global_;
        global_ = nullptr;
    }
    Liberar(const Liberar&) = delete;
    Liberar& operator=(const Liberar&) = delete;

private:
    Dialogo*& global_;
};

}  // namespace

// tblUsuario gets no connection if the data module does not exist yet, and CargarSaldoAnterior
// sets it later. dsUsuario is built over tblUsuario, which relies on tblUsuario being declared
// before it.
TfrmAbrirCaja::TfrmAbrirCaja(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      tblUsuario(ModDatos ? &ModDatos->ADOConexion : nullptr),
      dsUsuario(&tblUsuario) {
    setObjectName(QStringLiteral("frmAbrirCaja"));
    setWindowTitle(QStringLiteral("Abrir Caja"));
    setFixedSize(685, 474);
    setStyleSheet(QStringLiteral("TfrmAbrirCaja { background: #e6eaf0; border: 2px solid #1d3461; }"));
    tblUsuario.setTableName(QStringLiteral("PV_USUARIOS"));

    lblTitulo = new QLabel(QStringLiteral("  APERTURA DE CAJA "), this);
    lblTitulo->setFont(Letra(22, true));
    lblTitulo->setFixedHeight(46);
    lblTitulo->setStyleSheet(QStringLiteral("background: #1d3461; color: white;"));

    DBImage1 = new plataforma::ui::DBImage(this);
    DBImage1->setFixedSize(100, 120);
    DBImage1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DBImage1->setStretch(true);
    DBImage1->setStyleSheet(QStringLiteral("background: white; border: 1px solid #8a93a0;"));
    // The photo follows the current row of tblUsuario through dsUsuario, so it shows the user
    // selected by FiltrarUsuario.
    DBImage1->setDataSource(&dsUsuario);
    DBImage1->setFieldName(QStringLiteral("FOTOGRAFIA"));

    lblUsuarioTitulo = Etiqueta(QStringLiteral("  Usuario : "), this);
    lblUsuario = new QLabel(this);
    lblUsuario->setFont(Letra(22, true));
    lblUsuario->setStyleSheet(QStringLiteral("color: #1d3461;"));
    lblSaldo = new QLabel(this);
    lblSaldo->setFont(Letra(19, true));
    lblSaldo->setStyleSheet(QStringLiteral("color: #7a1010;"));

    lblEnCaja = Etiqueta(QStringLiteral("€ en caja :"), this);
    lblAnadidos = Etiqueta(QStringLiteral("€  Añadidos >"), this);
    lblRestados = Etiqueta(QStringLiteral("€  Restados >"), this);
    lblObservaciones = Etiqueta(QStringLiteral("Observaciones"), this);
    edtSaldoAnterior = Importe(this);
    edtDotacion = Importe(this);
    edtRestarDotacion = Importe(this);
    edtMotivo = new QLineEdit(this);
    edtMotivo->setFont(Letra(18, false));
    // Caps the reason at 50 characters.
    plataforma::ui::limitChars(edtMotivo, 50);
    edtMotivo->setFixedHeight(42);
    edtMotivo->setTextMargins(6, 0, 6, 0);

    // The CR LF splits the caption over two lines.
    btnTecladoVirtual = Boton(QStringLiteral("   Teclado\r\n    Virtual"), this);
    btnAceptar = Boton(QStringLiteral("  Aceptar"), this);
    btnAceptar->setIcon(QIcon(PintarIcono(IconoTactil::Aceptar, 32)));
    btnAceptar->setIconSize(QSize(32, 32));
    btnInsDotacion = Boton(QStringLiteral("   Dotación"), this);
    btnInsDotacion->setIcon(QIcon(PintarIcono(IconoTactil::Arriba, 28)));
    btnInsDotacion->setIconSize(QSize(28, 28));
    btnRestarDotacion = Boton(QStringLiteral("   Retirar"), this);
    btnRestarDotacion->setIcon(QIcon(PintarIcono(IconoTactil::Abajo, 28)));
    btnRestarDotacion->setIconSize(QSize(28, 28));
    btnCancelar = Boton(QStringLiteral("   Cancelar"), this);
    btnCancelar->setIcon(QIcon(PintarIcono(IconoTactil::Cancelar, 32)));
    btnCancelar->setIconSize(QSize(32, 32));
    for (BotonTactil* b : {btnAceptar, btnInsDotacion, btnRestarDotacion, btnCancelar}) b->setFixedSize(150, 84);
    btnTecladoVirtual->setFixedSize(120, 70);

    // Who opens and what the drawer held.
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(lblUsuarioTitulo);
    nombre->addWidget(lblUsuario, 1);
    auto* quien = new QVBoxLayout;
    quien->addSpacing(10);
    quien->addLayout(nombre);
    quien->addStretch();
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    cabecera->addWidget(DBImage1);
    cabecera->addLayout(quien, 1);

    // The amounts, and the reason with its keyboard.
    auto* importes = new QGridLayout;
    importes->setHorizontalSpacing(12);
    importes->setVerticalSpacing(8);
    importes->addWidget(lblEnCaja, 0, 0);
    importes->addWidget(edtSaldoAnterior, 0, 1, 1, 2);
    importes->addWidget(lblAnadidos, 1, 0);
    importes->addWidget(edtDotacion, 1, 1, 1, 2);
    importes->addWidget(lblRestados, 2, 0);
    importes->addWidget(edtRestarDotacion, 2, 1, 1, 2);
    importes->addWidget(lblObservaciones, 3, 0);
    importes->addWidget(edtMotivo, 3, 1);
    importes->addWidget(btnTecladoVirtual, 3, 2);
    importes->setColumnMinimumWidth(0, 140);
    importes->setColumnStretch(1, 1);

    auto* izquierda = new QVBoxLayout;
    izquierda->setSpacing(0);
    izquierda->addLayout(cabecera);
    izquierda->addSpacing(8);
    izquierda->addWidget(lblSaldo);
    izquierda->addSpacing(12);
    izquierda->addLayout(importes);
    izquierda->addStretch();

    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(10);
    derecha->addWidget(btnInsDotacion);
    derecha->addWidget(btnRestarDotacion);
    derecha->addStretch();
    derecha->addWidget(btnAceptar);
    derecha->addWidget(btnCancelar);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setContentsMargins(16, 14, 16, 16);
    cuerpo->setSpacing(18);
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(derecha);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(0);
    raiz->addWidget(lblTitulo);
    raiz->addLayout(cuerpo, 1);

    // As created: no movement yet, the amount edits grey, the reason hidden.
    Colorear(edtSaldoAnterior, kVentana);
    Colorear(edtDotacion, kGris);
    Colorear(edtRestarDotacion, kGris);
    // What is shown later keeps its place meanwhile: the screen does not move under the finger.
    for (QWidget* w : std::initializer_list<QWidget*>{lblAnadidos, lblRestados, lblObservaciones, edtMotivo}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
    }
    lblAnadidos->hide();
    lblRestados->hide();
    lblObservaciones->hide();
    edtMotivo->hide();
    // PedirMovimiento enables it once a movement is chosen.
    btnTecladoVirtual->setEnabled(false);

    connect(btnInsDotacion, &QPushButton::clicked, this, &TfrmAbrirCaja::btnInsDotacionClick);
    connect(btnRestarDotacion, &QPushButton::clicked, this, &TfrmAbrirCaja::btnRestarDotacionClick);
    connect(btnTecladoVirtual, &QPushButton::clicked, this, &TfrmAbrirCaja::btnTecladoVirtualClick);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmAbrirCaja::btnAceptarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAbrirCaja::btnCancelarClick);
}

TfrmAbrirCaja::~TfrmAbrirCaja() = default;

// Only stores the values, shows the name and sets the user filter; the balance for
// IdEstablecimiento and IdCaja is read on the first show, so this call should come before it.
void TfrmAbrirCaja::Configurar(const QString& usuario, const QString& idUsuario, const QString& idEstablecimiento,
                               const QString& idCaja, int lote) {
    Usuario = usuario;
    IdUsuario = idUsuario;
    IdEstablecimiento = idEstablecimiento;
    IdCaja = idCaja;
    NumLote = lote;
    lblUsuario->setText(QStringLiteral("   ") + Usuario);
    FiltrarUsuario();
}

// Builds the filter from the id read as a number: " 7 " gives " ID_USUARIO = 7", and an empty or
// non-numeric id gives " ID_USUARIO IS NULL", so the raw text never goes into the filter.
void TfrmAbrirCaja::FiltrarUsuario() {
    bool esNumero = false;
    const int id = IdUsuario.trimmed().toInt(&esNumero);
    tblUsuario.setFilter(esNumero ? QStringLiteral(" ID_USUARIO = ") + QString::number(id)
                                  : QStringLiteral(" ID_USUARIO IS NULL"));
    tblUsuario.setFiltered(true);
}

void TfrmAbrirCaja::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Spontaneous show events come from the window system, for instance on restore. Those, and any
    // show after the first, are skipped, so the dialog is centred and the balance read only once.
    if (evento->spontaneous() || Mostrado) return;
    Mostrado = true;
    if (QScreen* pantalla = screen()) move(pantalla->geometry().center() - rect().center());
    CargarSaldoAnterior();
}

// Dereferences ModDatos and BD without checks, so both must be set by now.
void TfrmAbrirCaja::CargarSaldoAnterior() {
    SaldoAnterior = caja::leerSaldoAnterior(ModDatos->ADOConexion, *BD, IdEstablecimiento, IdCaja);
    const QString texto = caja::textoImporte(SaldoAnterior);
    lblSaldo->setText(QStringLiteral("   Saldo en caja anterior : ") + texto + QStringLiteral(" € "));
    edtSaldoAnterior->setText(texto);

    // Supplies the connection the constructor could not give when the data module was missing.
    if (!tblUsuario.connection()) tblUsuario.setConnection(&ModDatos->ADOConexion);
    // Closing and reopening rereads the table, so a photo changed since the last use is shown; the
    // filter is applied again on the reopened table.
    tblUsuario.close();
    tblUsuario.open();
    FiltrarUsuario();
}

// Recomputes from SaldoAnterior each time, not from the displayed total, so a second amount
// replaces the first instead of adding to it. ImporteMovimiento takes whatever amount
// recalcularSaldo returns.
void TfrmAbrirCaja::RecalcularSaldo(char operacion, Centimos importe) {
    const caja::Recalculo r = caja::recalcularSaldo(SaldoAnterior, operacion, importe);
    ImporteMovimiento = r.importe;
    edtSaldoAnterior->setText(caja::textoImporte(r.saldo));
    // A withdrawal that is not excessive leaves the computed total shown. Otherwise the withdrawal
    // edit is reset to 0 and the user is asked for another amount.
    if (!r.excede) return;
    edtRestarDotacion->setText(QStringLiteral("0"));
    plataforma::ui::showMessage(QStringLiteral("¡ Está intentando restar más dinero del que hay en la caja !\n\n"
                                               " Por favor. Introduzca otra cantidad"),
                                QStringLiteral(" Error "), plataforma::ui::Icon::Information);
}

// Both buttons share this path, and tipo picks which edit becomes active and which is cleared.
// Grey marks the inactive amounts and white the one being typed.
void TfrmAbrirCaja::PedirMovimiento(int tipo) {
    const bool dotacion = tipo == caja::MovimientoDotacion;
    QLineEdit* propio = dotacion ? edtDotacion : edtRestarDotacion;
    QLineEdit* otro = dotacion ? edtRestarDotacion : edtDotacion;
    Colorear(edtSaldoAnterior, kGris);
    Colorear(otro, kGris);
    Colorear(propio, kVentana);
    // Only one movement can be pending: choosing a withdrawal wipes a typed float and the other
    // way round, and the reason is cleared as well.
    otro->clear();
    lblAnadidos->setVisible(dotacion);
    lblRestados->setVisible(!dotacion);
    lblObservaciones->show();
    edtMotivo->show();
    edtMotivo->clear();
    btnTecladoVirtual->setEnabled(true);

    // If the pad does not exist it is created with this dialog as parent; liberar frees it when
    // this method returns or throws.
    if (!frmNumberPad) frmNumberPad = new TfrmNumberPad(this);
    const Liberar<TfrmNumberPad> liberar(frmNumberPad);
    // If the cancelled or refused movement is the one already recorded, its earlier amount and
    // total stay. Otherwise the state falls back to no movement. For example, after a float of 20
    // €, pressing Retirar and cancelling the pad leaves TipoMovimiento at SinMovimiento,
    // ImporteMovimiento at 0 and the previous balance on screen.
    const auto sinImporte = [&] {
        if (TipoMovimiento == tipo) return;
        // The other amount is gone and none was typed: the drawer keeps the previous balance.
        TipoMovimiento = caja::SinMovimiento;
        ImporteMovimiento = 0;
        edtSaldoAnterior->setText(caja::textoImporte(SaldoAnterior));
    };
    // Any pad result other than 1 counts as cancelling.
    if (plataforma::ui::execModal(*frmNumberPad) != 1) return sinImporte();
    const QString texto = frmNumberPad->Resultado();
    // The check's caption names the movement; the state is reset first, then the exception goes on
    // to the caller.
    try {
        cifras::ComprobarImporte(TModDatos::ImporteDeTexto(texto),
                                 dotacion ? QStringLiteral("Dotación") : QStringLiteral("Retirar"));
    } catch (...) {
        // Refused: as if nothing was typed.
        sinImporte();
        throw;
    }
    propio->setText(texto);
    // The dot is turned into a comma before parsing, and text that does not parse counts as 0
    // cents.
    RecalcularSaldo(dotacion ? 'S' : 'R', caja::centimosDeTexto(TModDatos::PuntoAComa(texto)).value_or(0));
    // Recorded only after the amount passed the check, so sinImporte can tell a repeat of this
    // movement from a new one.
    TipoMovimiento = tipo;
}

void TfrmAbrirCaja::btnInsDotacionClick() { PedirMovimiento(caja::MovimientoDotacion); }

void TfrmAbrirCaja::btnRestarDotacionClick() { PedirMovimiento(caja::MovimientoRetirada); }

// Focus moves to the reason first. The keyboard starts empty, and its text replaces the reason
// only when it returns 1.
void TfrmAbrirCaja::btnTecladoVirtualClick() {
    edtMotivo->setFocus();
    if (!frmKeyBoard) frmKeyBoard = new TfrmKeyBoard(this);
    const Liberar<TfrmKeyBoard> liberar(frmKeyBoard);
    frmKeyBoard->LimpiarTexto();
    if (plataforma::ui::execModal(*frmKeyBoard) == 1) edtMotivo->setText(frmKeyBoard->Resultado());
}

// Gathers the whole opening from the fields, so whatever TipoMovimiento and ImporteMovimiento hold
// at this moment is what gets written.
void TfrmAbrirCaja::btnAceptarClick() {
    caja::AperturaLote a;
    a.idEstablecimiento = IdEstablecimiento;
    a.idCaja = IdCaja;
    a.idUsuario = IdUsuario;
    a.lote = NumLote;
    a.saldoAnterior = SaldoAnterior;
    a.tipoMovimiento = TipoMovimiento;
    a.importe = ImporteMovimiento;
    a.motivo = edtMotivo->text();
    a.fecha = QDateTime::currentDateTime();
    // If this throws, LoteAbierto stays empty and done(1) is never reached, so the dialog stays
    // open.
    caja::registrarApertura(ModDatos->ADOConexion, *BD, a);
    // Set before done(1), since done reports 1 only when LoteAbierto is not empty.
    LoteAbierto = QString::number(NumLote);
    Cancelado = false;
    done(1);
}

void TfrmAbrirCaja::btnCancelarClick() {
    Cancelado = true;
    done(2);
}

// Maps every result: done(1) before an opening is written, reject() with 0 and done(2) all give 2.
void TfrmAbrirCaja::done(int resultado) {
    // 1 only once the opening is written (accept() alone writes nothing).
    QDialog::done(resultado == 1 && !LoteAbierto.isEmpty() ? 1 : 2);
}
