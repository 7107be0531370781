/*
 * Runs the touch screen that closes a cash-desk batch or, with ModoCierre set, only consults it.
 * ServiciosCierre holds thin forwarders for stock discounting, low-stock alerts and reports, and
 * PonerServicios can replace them. Configurar stores the ids and the mode; on the first real show
 * the screen hides behind a progress window while a zero-interval timer runs CargarLote, which
 * fills Cifras and the displays. The drawer buttons adjust Recuento (count and withdrawal) and the
 * final balance shown. Aceptar writes the closing with caja::RegistrarCierre and then Salidas
 * prints, exports or shows the outputs, while the consultation accept only prints a summary and
 * closes with 2.
 */
#include "venta/caja/Formcerrarcaja.h"

#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "shared/tactil/Formnumberpad.h"
#include "shared/tactil/Formprogreso.h"
#include "shared/tactil/Modales.h"
#include "venta/caja/Formrecuento.h"
#include "venta/caja/Formretiradaefectivo.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Forminformealertastocktexto.h"
#include "venta/impresion/Informealertastock.h"
#include "venta/impresion/Informecerradocaja.h"
#include "venta/impresion/Informeconscerradocaja.h"
#include "venta/nucleo/AvisoNumeracion.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmCerrarCaja* frmCerrarCaja = nullptr;

using caja::Centimos;
using caja::textoImporte;

// ---- The units the closing uses -----------------------------------------------------------

void ServiciosCierre::DescontarStock(plataforma::bd::Connection& c, const CZULSQL& dialecto,
                                     const caja::LoteStock& lote) {
    // Hands the stock discount to caja. It is called from inside RegistrarCierre, through the
    // lambda in btnAceptarClick, with that call's connection and dialect.
    caja::DescontarStock(c, dialecto, lote);
}

std::vector<int> ServiciosCierre::ArticulosBajoMinimo(plataforma::bd::Connection& c) {
    return caja::ArticulosBajoMinimo(c);
}

// Each output builds a short-lived report object and uses it once.
void ServiciosCierre::ImprimirAlertaStock(const std::vector<int>& articulos, const QString& idCaja) {
    TfrmInfAlertaStockTexto().Imprimir(articulos, idCaja);
}

void ServiciosCierre::ExportarAlertaStock(const std::vector<int>& articulos, const QString& idCaja) {
    TfrmInfAlertaStockTexto().ExportarCsv(articulos, idCaja);
}

void ServiciosCierre::MostrarAlertaStock(const std::vector<int>& articulos, const QString& idCaja) {
    // The desk id is passed as an integer, and text that is not a number gives 0.
    MostrarAlertaStocks(*ModDatos, articulos, idCaja.trimmed().toInt());
}

void ServiciosCierre::ImprimirCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                     const caja::CuentaEstados& cuentas, const TablaEstadistica& usuarios) {
    TInfCierreCajaTexto().ImprimirCierre(idEstablecimiento, idCaja, lote, TextoResumenFacturas(cuentas), usuarios);
}

void ServiciosCierre::ExportarCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                     const caja::CuentaEstados& cuentas, const TablaEstadistica& usuarios,
                                     const TablaEstadistica& series) {
    TInfCierreCajaTexto().ExportarCsv(idEstablecimiento, idCaja, lote, TextoResumenFacturas(cuentas), usuarios,
                                      series);
}

void ServiciosCierre::ImprimirConsulta(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                       const caja::CuentaEstados& cuentas, const CifrasConsulta& cifras,
                                       const TablaEstadistica& usuarios) {
    TInfCierreCajaTexto().ImprimirConsulta(idEstablecimiento, idCaja, lote, TextoResumenFacturas(cuentas), cifras,
                                           usuarios);
}

// The leading :: calls the free function of the same name rather than this member, which would
// call itself.
void ServiciosCierre::MostrarInformeCierre(const QString& idEstablecimiento, const QString& idCaja,
                                           const QString& lote, const caja::CuentaEstados& cuentas) {
    ::MostrarInformeCierre(*ModDatos, idEstablecimiento, idCaja, lote, TextoResumenFacturas(cuentas));
}

// Forwards to the free function and returns its text to the caller.
QString ServiciosCierre::ImprimirInformeConsulta(const QString& idEstablecimiento, const QString& idCaja,
                                                 const QString& lote, const caja::CuentaEstados& cuentas,
                                                 const CifrasConsulta& cifras) {
    return ::ImprimirInformeConsulta(*ModDatos, idEstablecimiento, idCaja, lote, TextoResumenFacturas(cuentas),
                                     cifras);
}

// ---- The screen ---------------------------------------------------------------------------

namespace {

const QColor kFondo(0xe6, 0xea, 0xf0);
const QColor kMarino(0x1d, 0x34, 0x61);
constexpr int kImprimeSi = 5088765;   // TColor of the print panel when printing
constexpr int kImprimeNo = 15921906;  // and when not

QFont Letra(int pixeles, bool negrita) {
    QFont f;
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

// Label with a chosen size and weight, bold 14 px by default.
QLabel* Rotulo(const QString& texto, QWidget* padre, int pixeles = 14, bool negrita = true) {
    auto* l = new QLabel(texto, padre);
    l->setFont(Letra(pixeles, negrita));
    return l;
}

// Read-only figure display that takes no focus, right-aligned, showing 0 unless given another
// starting text.
QLineEdit* Cifra(QWidget* padre, const QString& inicial = QStringLiteral("0"), int alto = 26) {
    auto* e = new QLineEdit(inicial, padre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFont(Letra(15, true));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedHeight(alto);
    e->setMinimumWidth(86);
    return e;
}

// Touch button that never takes focus and never becomes the dialog's default.
BotonTactil* Boton(const QString& texto, QWidget* padre) {
    auto* b = new BotonTactil(texto, padre);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setTamanoTexto(15);
    return b;
}

void Cabecera(QLabel* l) {
    l->setStyleSheet(QStringLiteral("color: white; background: #1d3461; padding: 2px 6px;"));
}

// The #objectName selector limits the style to this widget, so its children keep their own look;
// the widget's object name must be set before this call.
void Fondo(QWidget* w, const QColor& color) {
    w->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 6px; }").arg(w->objectName(), color.name()));
}

// Amount text followed by the euro sign, as the drawer displays use it.
QString conEuro(Centimos c) { return textoImporte(c) + QStringLiteral(" €"); }

// Takes the list by value and drops repeated messages, then shows them all in one warning, or
// nothing when none are left.
void mostrarFallos(QStringList fallos) {
    fallos.removeDuplicates();
    if (fallos.isEmpty()) return;
    plataforma::ui::showMessage(fallos.join(QStringLiteral("\n\n")), QStringLiteral("Impresión"),
                                plataforma::ui::Icon::Warning);
}

}  // namespace

// servicios_ starts with the default services. tblUsuario gets no connection while the data module
// is missing, and CargarLote supplies it later.
TfrmCerrarCaja::TfrmCerrarCaja(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      tblUsuario(ModDatos ? &ModDatos->ADOConexion : nullptr),
      dsUsuario(&tblUsuario),
      servicios_(std::make_unique<ServiciosCierre>()) {
    setObjectName(QStringLiteral("frmCerrarCaja"));
    setWindowTitle(QStringLiteral("Cerrar Caja"));
    setFixedSize(696, 729);
    setStyleSheet(QStringLiteral("TfrmCerrarCaja { background: #e6eaf0; border: 2px solid #1d3461; }"));
    tblUsuario.setTableName(QStringLiteral("PV_USUARIOS"));
    // Single-shot with interval 0, so it fires once control is back in the event loop after the
    // show, and the screen and progress window appear before the blocking load.
    Temporizador.setSingleShot(true);
    Temporizador.setInterval(0);
    connect(&Temporizador, &QTimer::timeout, this, &TfrmCerrarCaja::TemporizadorTimer);

    lblTitulo = new QLabel(QStringLiteral("  CIERRE DE CAJA"), this);
    lblTitulo->setFont(Letra(22, true));
    lblTitulo->setFixedHeight(42);
    lblTitulo->setStyleSheet(QStringLiteral("background: #1d3461; color: white;"));

    // ---- Left: the sales of the batch and of earlier batches
    auto* ventas = new QGridLayout;
    ventas->setHorizontalSpacing(6);
    ventas->setVerticalSpacing(3);
    ventas->setColumnStretch(1, 1);
    ventas->setColumnStretch(2, 1);
    // Row counter shared by the lambdas below; each call moves it forward.
    int fila = 0;
    auto* lblVentas = Rotulo(QStringLiteral("VENTAS"), this, 16);
    Cabecera(lblVentas);
    ventas->addWidget(lblVentas, fila++, 0, 1, 3);
    ventas->addWidget(Rotulo(QStringLiteral("LOTE"), this, 13), fila, 0);
    ventas->addWidget(Rotulo(QStringLiteral("Actual"), this, 13), fila, 1, Qt::AlignRight);
    ventas->addWidget(Rotulo(QStringLiteral("Anteriores"), this, 13), fila++, 2, Qt::AlignRight);
    // Adds one row: the caption, the current-batch figure and, when anterior is given, the
    // earlier-batches figure in the third column.
    const auto par = [&](const QString& rotulo, QLineEdit*& actual, QLineEdit** anterior) {
        ventas->addWidget(Rotulo(rotulo, this), fila, 0);
        actual = Cifra(this);
        ventas->addWidget(actual, fila, 1);
        if (anterior) {
            *anterior = Cifra(this);
            ventas->addWidget(*anterior, fila, 2);
        }
        ++fila;
    };
    // Section caption spanning all three columns.
    const auto apartado = [&](const QString& texto) {
        auto* l = Rotulo(texto, this, 13);
        l->setStyleSheet(QStringLiteral("color: #1d3461; border-bottom: 1px solid #1d3461;"));
        ventas->addWidget(l, fila++, 0, 1, 3);
    };
    par(QStringLiteral(" €  Metálico"), edtMetalico, &edtMetalicoAnt);
    par(QStringLiteral(" € Tarjetas "), edtTarjetas, &edtTarjetasAnt);
    par(QStringLiteral(" € Vales"), edtVales, &edtValesAnt);
    par(QStringLiteral(" € Créditos "), edtCreditosConcedidos, &edtCreditosConcedidosAnt);
    // An empty 6 px row separates the payment kinds from the totals.
    ventas->setRowMinimumHeight(fila++, 6);
    par(QStringLiteral("Ventas"), edtVentas, nullptr);
    par(QStringLiteral("Devoluciones"), edtDevoluciones, nullptr);
    par(QStringLiteral("Total  Ventas"), edtTotal, nullptr);
    apartado(QStringLiteral("CREDITOS COBRADOS"));
    par(QStringLiteral("Efectivo"), edtCreditosEfec, nullptr);
    par(QStringLiteral("Tarjeta"), edtCreditosTarjeta, nullptr);
    apartado(QStringLiteral("INVITACIONES"));
    par(QStringLiteral(" € Invitaciones "), edtInvitaciones, &edtInvitacionesAnt);
    apartado(QStringLiteral("AUTOCONSUMO"));
    par(QStringLiteral(" € Autoconsumo "), edtAutoconsumo, &edtAutoconsumoAnt);
    apartado(QStringLiteral("IMPAGADOS"));
    par(QStringLiteral(" € Impagados "), edtImpagados, &edtImpagadosAnt);
    apartado(QStringLiteral("Dotación adicional"));
    par(QStringLiteral(" € Dotación "), edtDotacionAdicional, nullptr);
    apartado(QStringLiteral("Retirada de efectivo adicional"));
    par(QStringLiteral(" € Retirada "), edtRetiradaAdicional, nullptr);
    // The last row absorbs spare height, so the figures stay at the top.
    ventas->setRowStretch(fila, 1);

    // ---- Right: who, the batch's tickets and the drawer
    DBImage1 = new plataforma::ui::DBImage(this);
    DBImage1->setFixedSize(64, 78);
    DBImage1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DBImage1->setStretch(true);
    DBImage1->setStyleSheet(QStringLiteral("background: white; border: 1px solid #8a93a0;"));
    DBImage1->setDataSource(&dsUsuario);
    DBImage1->setFieldName(QStringLiteral("FOTOGRAFIA"));
    lblUsuario = Rotulo(QString(), this, 18);
    lblUsuario->setStyleSheet(QStringLiteral("color: #1d3461;"));
    lblLOTE = new QLabel(this);
    // Holds the batch id as text and is never shown.
    lblLOTE->hide();
    lblSaldo2 = Rotulo(QString(), this, 13, false);
    lblSaldo = Rotulo(QString(), this, 13, true);
    lblSaldo->setStyleSheet(QStringLiteral("color: #7a1010;"));
    lblDatosGeneralesLote = Rotulo(QString(), this, 13, false);
    // Plain text, so the ticket breakdown is shown literally whatever characters it contains.
    lblDatosGeneralesLote->setTextFormat(Qt::PlainText);
    lblDatosGeneralesLote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDatosGeneralesLote->setStyleSheet(QStringLiteral("background: white; border: 1px solid #8a93a0; padding: 3px;"));
    lblDatosGeneralesLote->setMinimumHeight(186);
    lblPagosPendientes = Rotulo(QString(), this, 14);
    lblPagosPendientes->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblPagosPendientes->hide();

    btnRecuento = Boton(QStringLiteral("Recuento\r\nCaja"), this);
    btnVaciarCaja = Boton(QStringLiteral("Vaciar\r\nCaja"), this);
    btnCancelarVaciado = Boton(QStringLiteral("Cancelar\r\nVaciado Caja"), this);
    btnRetirarDinero = Boton(QStringLiteral("Retirar\r\nefectivo"), this);
    for (BotonTactil* b : {btnRecuento, btnVaciarCaja, btnCancelarVaciado, btnRetirarDinero}) b->setFixedSize(132, 50);
    edtCaja = Cifra(this, QStringLiteral("0 €"), 32);
    edtRecuento = Cifra(this, QStringLiteral("0 €"), 32);
    edtRetirado = Cifra(this, QStringLiteral("0 €"), 32);
    edtSaldoFinal = Cifra(this, QStringLiteral("0 €"), 32);
    edtDescuadre = Cifra(this, QStringLiteral("0 €"), 28);
    lblDescuadre = Rotulo(QString(), this, 13);
    lblDescuadre->setAlignment(Qt::AlignCenter);
    // These two show only when a count differs from the expected cash, and they keep their grid
    // space while hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{lblDescuadre, edtDescuadre}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
        w->hide();
    }
    btnCancelarVaciado->hide();

    auto* nombre = new QHBoxLayout;
    nombre->setSpacing(0);
    nombre->addWidget(Rotulo(QStringLiteral("  Usuario : "), this));
    nombre->addWidget(lblUsuario, 1);
    auto* datos = new QVBoxLayout;
    datos->setSpacing(2);
    datos->addLayout(nombre);
    datos->addWidget(lblSaldo2);
    datos->addWidget(lblSaldo);
    datos->addStretch();
    auto* quien = new QHBoxLayout;
    quien->setSpacing(8);
    auto* foto = new QVBoxLayout;
    foto->addWidget(DBImage1);
    foto->addStretch();
    quien->addLayout(foto);
    quien->addLayout(datos, 1);

    auto* cajon = new QGridLayout;
    cajon->setHorizontalSpacing(8);
    cajon->setVerticalSpacing(6);
    cajon->addWidget(Rotulo(QStringLiteral(" Saldo Caja"), this, 15), 0, 0);
    cajon->addWidget(edtCaja, 0, 1);
    cajon->addWidget(btnRecuento, 1, 0);
    cajon->addWidget(edtRecuento, 1, 1);
    cajon->addWidget(lblDescuadre, 2, 0);
    cajon->addWidget(edtDescuadre, 2, 1);
    cajon->addWidget(btnVaciarCaja, 3, 0);
    // Shares its cell with btnVaciarCaja, and only one of the two is visible at a time.
    cajon->addWidget(btnCancelarVaciado, 3, 0);
    cajon->addWidget(btnRetirarDinero, 4, 0);
    cajon->addWidget(edtRetirado, 4, 1);
    auto* lblSaldoFinal = Rotulo(QStringLiteral(" Saldo Final"), this, 15);
    cajon->addWidget(lblSaldoFinal, 5, 0);
    cajon->addWidget(edtSaldoFinal, 5, 1);
    cajon->setColumnStretch(1, 1);

    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(6);
    derecha->addLayout(quien);
    derecha->addWidget(lblDatosGeneralesLote);
    derecha->addWidget(lblPagosPendientes);
    derecha->addLayout(cajon);
    derecha->addStretch();

    // ---- Bottom: accept, print toggle, cancel
    btnAceptar = Boton(QString(), this);
    btnAceptar->setIcon(QIcon(PintarIcono(IconoTactil::Aceptar, 40)));
    btnAceptar->setIconSize(QSize(40, 40));
    edtAceptar_V = Boton(QStringLiteral("  Aceptar"), this);
    edtAceptar_V->setIcon(QIcon(PintarIcono(IconoTactil::Aceptar, 28)));
    edtAceptar_V->setIconSize(QSize(28, 28));
    edtAceptar_V->setIconoAlLado(true);
    btnCancelar = Boton(QStringLiteral("   Cancelar"), this);
    btnCancelar->setIcon(QIcon(PintarIcono(IconoTactil::Cancelar, 28)));
    btnCancelar->setIconSize(QSize(28, 28));
    btnCancelar->setIconoAlLado(true);
    pnlImprimir = new QWidget(this);
    pnlImprimir->setObjectName(QStringLiteral("pnlImprimir"));
    pnlImprimir->setAttribute(Qt::WA_StyledBackground);
    btnImprimir = Boton(QString(), pnlImprimir);
    btnImprimir->setIcon(QIcon(PintarIcono(IconoTactil::Abajo, 28)));
    btnImprimir->setIconSize(QSize(28, 28));
    btnImprimir->setFixedSize(56, 50);
    lblImprimir = Rotulo(QStringLiteral("Imprime Ticket"), pnlImprimir, 15);
    auto* imprimir = new QHBoxLayout(pnlImprimir);
    imprimir->setContentsMargins(6, 4, 10, 4);
    imprimir->addWidget(btnImprimir);
    imprimir->addWidget(lblImprimir, 1);
    QSizePolicy retener = lblImprimir->sizePolicy();
    retener.setRetainSizeWhenHidden(true);
    lblImprimir->setSizePolicy(retener);
    for (BotonTactil* b : {btnAceptar, edtAceptar_V, btnCancelar}) b->setFixedSize(150, 58);
    pnlImprimir->setFixedHeight(58);

    auto* pie = new QHBoxLayout;
    pie->setSpacing(12);
    auto* aceptar = new QGridLayout;
    aceptar->setContentsMargins(0, 0, 0, 0);
    aceptar->addWidget(btnAceptar, 0, 0);
    // Shares a cell with btnAceptar; FormActivate shows one or the other depending on the mode.
    aceptar->addWidget(edtAceptar_V, 0, 0);
    pie->addLayout(aceptar);
    pie->addWidget(pnlImprimir, 1);
    pie->addWidget(btnCancelar);

    auto* columnas = new QHBoxLayout;
    columnas->setSpacing(14);
    columnas->addLayout(ventas, 1);
    columnas->addLayout(derecha, 1);

    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(10, 8, 10, 10);
    cuerpo->setSpacing(8);
    cuerpo->addLayout(columnas, 1);
    cuerpo->addLayout(pie);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(0);
    raiz->addWidget(lblTitulo);
    raiz->addLayout(cuerpo, 1);

    // The print panel starts in the printing colour, and Configurar switches it off in
    // consultation mode.
    Fondo(pnlImprimir, ColorTColor(kImprimeSi));
    edtAceptar_V->hide();

    connect(btnRecuento, &QPushButton::clicked, this, &TfrmCerrarCaja::btnRecuentoClick);
    connect(btnVaciarCaja, &QPushButton::clicked, this, &TfrmCerrarCaja::btnVaciarCajaClick);
    connect(btnCancelarVaciado, &QPushButton::clicked, this, &TfrmCerrarCaja::btnCancelarVaciadoClick);
    connect(btnRetirarDinero, &QPushButton::clicked, this, &TfrmCerrarCaja::btnRetirarDineroClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmCerrarCaja::btnImprimirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCerrarCaja::btnCancelarClick);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmCerrarCaja::btnAceptarClick);
    connect(edtAceptar_V, &QPushButton::clicked, this, &TfrmCerrarCaja::edtAceptar_VClick);
}

// frmProgreso is a global. Only a window whose parent is this screen is deleted here, and the
// global is then cleared so a later check creates a new one.
TfrmCerrarCaja::~TfrmCerrarCaja() {
    // A progress window still up goes with the screen that showed it.
    if (frmProgreso && frmProgreso->parent() == this) {
        delete frmProgreso;
        frmProgreso = nullptr;
    }
}

// modoCierre 1 sets ModoCierre, the consultation: the drawer buttons are disabled and printing is
// off. Any other value means a closing. Call this before the screen is shown, since the first show
// loads the batch from these ids.
void TfrmCerrarCaja::Configurar(const QString& usuario, const QString& idUsuario, const QString& idEstablecimiento,
                                const QString& idCaja, const QString& idAlmacen, const QString& idLote,
                                int modoCierre) {
    Usuario = usuario;
    IdUsuario = idUsuario;
    IdEstablecimiento = idEstablecimiento;
    IdCaja = idCaja;
    IdAlmacen = idAlmacen;
    IdLote = idLote;
    ModoCierre = modoCierre == 1;
    lblUsuario->setText(QStringLiteral("   ") + Usuario);
    lblLOTE->setText(IdLote);
    for (BotonTactil* b : {btnRecuento, btnCancelarVaciado, btnRetirarDinero, btnVaciarCaja}) b->setEnabled(!ModoCierre);
    if (ModoCierre) {
        Imprimir = false;
        lblImprimir->hide();
        Fondo(pnlImprimir, ColorTColor(kImprimeNo));
    }
    FormActivate();
}

QString TfrmCerrarCaja::Lote() const { return IdLote; }

void TfrmCerrarCaja::PonerServicios(std::unique_ptr<ServiciosCierre> servicios) { servicios_ = std::move(servicios); }

// Every database call on this screen takes its ids from here, so all of them use the same stored
// fields.
caja::IdsCierre TfrmCerrarCaja::Ids() const { return caja::idsCierre(IdEstablecimiento, IdCaja, IdLote, IdAlmacen); }

// Picks the accept button for the mode (the closing one when ModoCierre is false, the consultation
// one when it is true) and sets the matching title.
void TfrmCerrarCaja::FormActivate() {
    btnAceptar->setEnabled(!ModoCierre);
    btnAceptar->setVisible(!ModoCierre);
    edtAceptar_V->setVisible(ModoCierre);
    lblTitulo->setText(ModoCierre ? QStringLiteral("  CONSULTA CAJA") : QStringLiteral("  CIERRE DE CAJA"));
}

void TfrmCerrarCaja::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    // Reapplied on each activation, so coming back from another window restores the mode's title
    // and buttons.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TfrmCerrarCaja::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Spontaneous shows from the window system, and any show after the first, are ignored, so the
    // batch loads only once.
    if (evento->spontaneous() || mostrado_) return;
    mostrado_ = true;
    // Centres over the parent if there is one, otherwise over the screen.
    if (QWidget* padre = parentWidget())
        move(padre->geometry().center() - rect().center());
    else if (QScreen* pantalla = screen())
        move(pantalla->geometry().center() - rect().center());
    // The timer cannot fire before this handler returns, so the progress window below is up before
    // loading starts.
    Temporizador.start();
    if (!frmProgreso) frmProgreso = new TfrmProgreso(this);
    frmProgreso->Progreso->setValue(0);
    frmProgreso->MostrarGradual();
    // The screen stays transparent until TemporizadorTimer restores it, so its half-filled state
    // is never seen.
    setWindowOpacity(0.0);
}

void TfrmCerrarCaja::TemporizadorTimer() {
    Temporizador.stop();
    // However the loading ends, the screen becomes visible and the progress window goes.
    struct Final {
        TfrmCerrarCaja* f;
        // Deleting and nulling the global also turns the progress callback in CargarLote into a
        // no-op from then on.
        ~Final() {
            f->setWindowOpacity(1.0);
            delete frmProgreso;
            frmProgreso = nullptr;
        }
    } final{this};
    CargarLote();
}

// Dereferences ModDatos and BD, so both must be set.
void TfrmCerrarCaja::CargarLote() {
    const caja::IdsCierre ids = Ids();
    plataforma::bd::Connection& c = ModDatos->ADOConexion;
    // The callback moves the bar and lets the event loop repaint it. It leaves out user input, so
    // nothing on the half-loaded screen can be pressed, and it does nothing when no progress
    // window exists.
    Cifras = caja::CargarCifras(c, *BD, ids, [](int v) {
        if (!frmProgreso) return;
        frmProgreso->Progreso->setValue(v);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });

    // The user's photo.
    if (!tblUsuario.connection()) tblUsuario.setConnection(&c);
    bool esNumero = false;
    const int usuario = IdUsuario.trimmed().toInt(&esNumero);
    // Reopening rereads the user rows, and the filter is applied afterwards: a numeric id such as
    // " 12" gives " ID_USUARIO = 12", and anything else gives " ID_USUARIO IS NULL".
    tblUsuario.close();
    tblUsuario.open();
    tblUsuario.setFilter(esNumero ? QStringLiteral(" ID_USUARIO = ") + QString::number(usuario)
                                  : QStringLiteral(" ID_USUARIO IS NULL"));
    tblUsuario.setFiltered(true);

    // The figures are displayed first, then the numbering warning; the cash-limit offer appears
    // only in consultation mode.
    MostrarCifras();
    ComprobarNumeracion();
    if (ModoCierre) ComprobarLimiteEfectivo();
}

// Fills every display from Cifras; rows without an earlier-batch edit show current-batch values
// only.
void TfrmCerrarCaja::MostrarCifras() {
    const caja::CifrasCierre& f = Cifras;
    lblSaldo->setText(QStringLiteral("   Saldo al iniciar : ") + textoImporte(f.cajaInicio) + QStringLiteral(" € "));
    // An invalid opening date leaves the date part empty.
    lblSaldo2->setText(QStringLiteral("   Fecha apertura : ") +
                       (f.fechaApertura.isValid()
                            ? plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), f.fechaApertura)
                            : QString()) +
                       QStringLiteral("  "));
    lblDatosGeneralesLote->setText(caja::TextoDesgloseTickets(Ids().idLote, f));
    const std::pair<QLineEdit*, Centimos> cifras[] = {
        {edtMetalico, f.metalico},
        {edtMetalicoAnt, f.metalicoAnt},
        {edtTarjetas, f.tarjetas},
        {edtTarjetasAnt, f.tarjetasAnt},
        {edtVales, f.vales},
        {edtValesAnt, f.valesAnt},
        {edtCreditosConcedidos, f.creditos},
        {edtCreditosConcedidosAnt, f.creditosAnt},
        {edtVentas, f.ventas},
        {edtDevoluciones, f.devoluciones},
        {edtTotal, f.totalVentas()},
        {edtCreditosEfec, f.creditosEfectivo},
        {edtCreditosTarjeta, f.creditosTarjeta},
        {edtInvitaciones, f.invitaciones},
        {edtInvitacionesAnt, f.invitacionesAnt},
        {edtAutoconsumo, f.autoconsumo},
        {edtAutoconsumoAnt, f.autoconsumoAnt},
        {edtImpagados, f.impagados},
        {edtImpagadosAnt, f.impagadosAnt},
        {edtDotacionAdicional, f.dotacionAdicional},
        {edtRetiradaAdicional, f.retiradaAdicional},
    };
    for (const auto& [edit, valor] : cifras) edit->setText(textoImporte(valor));
    const int sinCobrar = f.ticketsSinCobrar();
    lblPagosPendientes->setText(QStringLiteral("Cobros no abonados : %1 tickets ").arg(sinCobrar));
    // Shown only while at least one ticket is still unpaid.
    lblPagosPendientes->setVisible(sinCobrar > 0);
    edtCaja->setText(conEuro(f.efectivoEsperado()));
    // Any count already held in Recuento is included in the final balance.
    MostrarSaldoFinal(caja::cajaFin(f, Recuento));
}

void TfrmCerrarCaja::MostrarSaldoFinal(Centimos saldo) { edtSaldoFinal->setText(conEuro(saldo)); }

void TfrmCerrarCaja::ComprobarNumeracion() {
    // When the desk has no numbering there is no warning, and Ninguno shows nothing either.
    const std::optional<caja::NumeracionCaja> n = caja::LeerNumeracion(ModDatos->ADOConexion, Ids().idCaja);
    if (!n) return;
    const QString titulo = QStringLiteral(" Aviso numeración tickets ");
    switch (avisoNumeracion(n->hasta, n->siguiente)) {
    case AvisoNumeracion::Agotada:
        plataforma::ui::showMessage(QStringLiteral(" Se ha llegado al número máximo de tickets en esta caja\n\tPor favor "
                                                   "seleccione otro rango de tickets"),
                                    titulo, plataforma::ui::Icon::Information);
        break;
    case AvisoNumeracion::CercaDelLimite:
        plataforma::ui::showMessage(
            QStringLiteral(" Esta a punto de sobrepasar el número máximo de tickets. ( Quedan menos del 5% )\n\nEs "
                           "recomendable que seleccione otro rango de tickets para esta caja"),
            titulo, plataforma::ui::Icon::Information);
        break;
    case AvisoNumeracion::Ninguno: break;
    }
}

void TfrmCerrarCaja::ComprobarLimiteEfectivo() {
    plataforma::bd::Connection& c = ModDatos->ADOConexion;
    // The offer is made only when the cash is over the desk's limit and this user may withdraw;
    // both reads use the same connection.
    if (!caja::SuperaLimiteEfectivo(c, Ids().idCaja, Cifras) || !caja::PuedeRetirar(c, IdUsuario)) return;
    const plataforma::ui::Answer r = plataforma::ui::askYesNo(
        QStringLiteral(" ¡ Superado el limite de dinero (metálico) en caja !\n Sería recomendable realizar una "
                       "retirada de efectivo\n\n ¿ Desea realizar una retirada de dinero en metálico ?\n\n * Pulse SI "
                       "si desea realizar una retirada de efectivo ahora\n * Pulse NO si lo quiere dejar para más "
                       "adelante "),
        QStringLiteral(" Aviso "), plataforma::ui::Icon::Information);
    if (r != plataforma::ui::Answer::Yes) return;
    // The withdrawal screen runs modally at 100,100 for this batch, desk and user; nothing on this
    // screen is reloaded after it.
    conFormulario(frmRetEfectivo, this, [&](TfrmRetEfectivo& retirada) {
        retirada.Posicionar(100, 100, IdLote, IdEstablecimiento, IdCaja, IdUsuario);
        plataforma::ui::execModal(retirada);
    });
}

// Desglose is handed to the count screen by address, and only a result of 1 records the counted
// total.
void TfrmCerrarCaja::btnRecuentoClick() {
    conFormulario(frmRecuento, this, [&](TfrmRecuento& recuento) {
        recuento.lblTitulo->setText(QStringLiteral("Recuento Caja - Desglose monetario "));
        recuento.CargarDesglose(&Desglose);
        if (plataforma::ui::execModal(recuento) != 1) return;
        Recuento.hayRecuento = true;
        Recuento.contado = recuento.TotalCentimos();
    });
    // With no count yet nothing changes. An earlier accepted count leaves hayRecuento set, so
    // cancelling a later count redisplays the earlier total.
    if (!Recuento.hayRecuento) return;
    edtRecuento->setText(conEuro(Recuento.contado));
    MostrarSaldoFinal(caja::cajaFin(Cifras, Recuento));
    // A positive difference means more money was counted than expected and a negative one less;
    // zero hides the mismatch row.
    const Centimos diferencia = caja::descuadre(Cifras, Recuento);
    const bool hay = diferencia != 0;
    lblDescuadre->setVisible(hay);
    edtDescuadre->setVisible(hay);
    if (!hay) return;
    const bool sobra = diferencia > 0;
    lblDescuadre->setText(sobra ? QStringLiteral("SOBRA EN CAJA") : QStringLiteral("FALTA EN CAJA"));
    // clMoneyGreen and clMaroon.
    lblDescuadre->setStyleSheet(sobra ? QStringLiteral("background: #c0dcc0; color: black; padding: 4px;")
                                      : QStringLiteral("background: #800000; color: white; padding: 4px;"));
    // %5.2f gives two decimals, padded to at least five characters.
    edtDescuadre->setText(plataforma::texto::format(QStringLiteral("%5.2f €"), {caja::aEuros(diferencia)}));
}

// Emptying withdraws the whole base amount, so the final balance becomes 0. A chosen withdrawal
// stays disabled until the emptying is cancelled.
void TfrmCerrarCaja::btnVaciarCajaClick() {
    MostrarSaldoFinal(0);
    btnCancelarVaciado->show();
    btnVaciarCaja->hide();
    btnRetirarDinero->setEnabled(false);
    // Computed from Cifras and the current Recuento, with any count included.
    Recuento.retirado = caja::baseCaja(Cifras, Recuento);
    edtRetirado->setText(conEuro(Recuento.retirado));
    edtRetirado->show();
}

// Undoes the emptying: the withdrawal goes back to 0 before the base is computed, and that base is
// shown as the final balance.
void TfrmCerrarCaja::btnCancelarVaciadoClick() {
    btnVaciarCaja->show();
    Recuento.retirado = 0;
    MostrarSaldoFinal(caja::baseCaja(Cifras, Recuento));
    edtRetirado->setText(QStringLiteral("0 €"));
    btnCancelarVaciado->hide();
    btnRetirarDinero->setEnabled(true);
}

// Each press replaces the withdrawal rather than adding to it, because retirado is reset and the
// base recomputed first.
void TfrmCerrarCaja::btnRetirarDineroClick() {
    edtRetirado->show();
    Recuento.retirado = 0;
    const Centimos base = caja::baseCaja(Cifras, Recuento);
    MostrarSaldoFinal(base);
    std::optional<Centimos> importe;
    conFormulario(frmNumberPad, this, [&](TfrmNumberPad& pad) {
        if (plataforma::ui::execModal(pad) == 1) importe = caja::centimosDeTexto(pad.Resultado().trimmed());
    });
    // A cancelled pad, or text that does not parse, leaves retirado at 0 and the base as the final
    // balance.
    if (!importe) return;
    // Withdrawing the whole base is allowed. For example, with a base of 12000 cents, typing 5000
    // leaves 7000; typing 15000 is refused with a message, the final balance goes back to 12000
    // and the withdrawn edit is hidden.
    if (base - *importe >= 0) {
        Recuento.retirado = *importe;
        edtRetirado->setText(conEuro(*importe));
        MostrarSaldoFinal(base - *importe);
        return;
    }
    plataforma::ui::showMessage(QStringLiteral("No se puede retirar más dinero del que hay en caja ..."),
                                QStringLiteral(" Error "), plataforma::ui::Icon::Information);
    MostrarSaldoFinal(base);
    edtRetirado->hide();
    edtRetirado->setText(QStringLiteral("0 €"));
}

// Toggles whether Salidas and the consultation accept print; the panel colour and the label show
// the state.
void TfrmCerrarCaja::btnImprimirClick() {
    Imprimir = !Imprimir;
    Fondo(pnlImprimir, ColorTColor(Imprimir ? kImprimeSi : kImprimeNo));
    lblImprimir->setVisible(Imprimir);
}

// Setting Cancelado makes done() give 2.
void TfrmCerrarCaja::btnCancelarClick() {
    Cancelado = true;
    done(2);
}

// Goes on only outside consultation mode and while Cancelado is true; otherwise it returns at
// once.
void TfrmCerrarCaja::btnAceptarClick() {
    if (ModoCierre || !Cancelado) return;
    const caja::IdsCierre ids = Ids();
    plataforma::bd::Connection& c = ModDatos->ADOConexion;
    // Open tickets need confirmation; declining leaves the screen open with nothing written.
    if (caja::TicketsAbiertos(c, ids) > 0) {
        const bool seguir = conFormulario(frmAceptarCancelar, this, [](TfrmAceptarCancelar& caja) {
            caja.PonerTextos(QStringLiteral("Existen tickets pendientes"),
                             QStringLiteral("¿Desea dejarlos Pendientes y Continuar"), QStringLiteral("Cerrando la caja?"),
                             2);
            return plataforma::ui::execModal(caja) == 1;
        });
        if (!seguir) return;
    }
    // Writes the closing with the Cifras and Recuento on screen and the user id as an integer (0
    // if not numeric). Stock is discounted through servicios_, so replaced services take part. If
    // this throws, Cancelado stays set, nothing is printed and the screen stays open.
    caja::RegistrarCierre(c, *BD, ids, IdUsuario.trimmed().toInt(), QDateTime::currentDateTime(), Cifras, Recuento,
                          [this](plataforma::bd::Connection& conexion, const CZULSQL& dialecto,
                                 const caja::LoteStock& lote) { servicios_->DescontarStock(conexion, dialecto, lote); });
    // Cleared only after the write, so done(1) below gives 1.
    Cancelado = false;
    Salidas();
    done(1);
}

// Runs after the closing is written. It gathers every failure and shows them once at the end, so
// one failing output does not stop the others.
void TfrmCerrarCaja::Salidas() {
    QStringList fallos;
    // modo 1 shows the reports on screen; any other modo prints them and exports a CSV.
    const bool grafico = Cifras.modo == 1;
    std::vector<int> bajoMinimo;
    // Only a database error is caught here and turned into a message; any other exception leaves
    // this method.
    try {
        bajoMinimo = servicios_->ArticulosBajoMinimo(ModDatos->ADOConexion);
    } catch (const plataforma::bd::DatabaseError& e) {
        fallos << QStringLiteral("El lote está cerrado, pero no se ha podido comprobar el stock bajo mínimo: ") +
                      e.message();
    }
    // Low-stock alerts go out whenever some article is below minimum, whatever the print toggle
    // says.
    if (!bajoMinimo.empty()) {
        if (grafico) {
            IntentarImpresion(fallos, [&] { servicios_->MostrarAlertaStock(bajoMinimo, IdCaja); });
        } else {
            IntentarImpresion(fallos, [&] { servicios_->ImprimirAlertaStock(bajoMinimo, IdCaja); });
            IntentarImpresion(fallos, [&] { servicios_->ExportarAlertaStock(bajoMinimo, IdCaja); });
        }
    }
    // Only the closing report depends on the print toggle.
    if (Imprimir) {
        if (grafico) {
            IntentarImpresion(fallos, [&] {
                servicios_->MostrarInformeCierre(IdEstablecimiento, IdCaja, IdLote, Cifras.estadosLote);
            });
        } else {
            IntentarImpresion(fallos, [&] {
                servicios_->ImprimirCierre(IdEstablecimiento, IdCaja, IdLote, Cifras.estadosLote, Cifras.usuarios);
            });
            IntentarImpresion(fallos, [&] {
                servicios_->ExportarCierre(IdEstablecimiento, IdCaja, IdLote, Cifras.estadosLote, Cifras.usuarios,
                                           Cifras.series);
            });
        }
    }
    mostrarFallos(fallos);
}

// Consultation accept: prints a summary when Imprimir is set, then always closes with 2, since
// nothing is written.
void TfrmCerrarCaja::edtAceptar_VClick() {
    if (Imprimir) {
        QStringList fallos;
        const caja::CifrasCierre& f = Cifras;
        CifrasConsulta cifras;
        // Cash adds the credits collected in cash to the current and earlier metálico; for
        // example, 1000, 2000 and 3000 cents give 6000 cents as text.
        cifras.efectivo = textoImporte(f.creditosEfectivo + f.metalicoAnt + f.metalico);
        cifras.tarjetas = textoImporte(f.creditosTarjeta + f.tarjetasAnt + f.tarjetas);
        cifras.vales = textoImporte(f.valesAnt + f.vales);
        cifras.totalVentas = textoImporte(f.totalVentas());
        cifras.invitaciones = textoImporte(f.invitaciones);
        cifras.autoconsumo = textoImporte(f.autoconsumo);
        // Unpaid sums the current and earlier batches, while invitations and autoconsumo take the
        // current batch only.
        cifras.impagados = textoImporte(f.impagadosAnt + f.impagados);
        cifras.dotacionAdicional = textoImporte(f.dotacionAdicional);
        cifras.retiradaAdicional = textoImporte(f.retiradaAdicional);
        cifras.creditosConcedidos = textoImporte(f.creditos);
        cifras.efectivoEsperadoCentimos = f.efectivoEsperado();
        cifras.descuadreCentimos = caja::descuadre(f, Recuento);
        // Same modo rule as Salidas: modo 1 shows the report on screen.
        if (f.modo == 1) {
            IntentarImpresion(fallos, [&] {
                return servicios_->ImprimirInformeConsulta(IdEstablecimiento, IdCaja, IdLote, f.estadosLote, cifras);
            });
        } else {
            IntentarImpresion(fallos, [&] {
                servicios_->ImprimirConsulta(IdEstablecimiento, IdCaja, IdLote, f.estadosLote, cifras, f.usuarios);
            });
        }
        mostrarFallos(fallos);
    }
    done(2);
}

// Gives 1 only for done(1) while Cancelado is false; cancelling, reject() with 0 and any other
// close give 2.
void TfrmCerrarCaja::done(int resultado) {
    // 1 only once the closing is written: every other close gives 2.
    QDialog::done(resultado == 1 && !Cancelado ? 1 : 2);
}
