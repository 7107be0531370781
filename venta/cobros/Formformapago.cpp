/*
 * Builds and runs the payment screen. CargarBotones fills the eight method buttons from the desk's
 * configuration; each button looks up its method and opens the cash, card or voucher dialog. Every
 * payment taken is kept in Cobros, added to Pagado and listed. Redibujar recomputes the labels,
 * the table and which buttons can be pressed from ImporteAPagar, Pagado, Cobros and
 * EspecialesActivos, so the setters and AnadirCobro call it after changing them. Aceptar writes
 * the payments and the completion step, Especial runs the completion step alone, and the done
 * override turns any unaccepted close back into the state set up before the screen opened.
 */
#include "venta/cobros/Formformapago.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/Imagenes.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "venta/cobros/ClienteTicket.h"
#include "venta/cobros/Formpagoacredito.h"
#include "venta/cobros/Formpagoconvale.h"
#include "venta/cobros/Formpagocontarjeta.h"
#include "venta/cobros/Formpagoefectivo.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Modales.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

TfrmFormaPago* frmFormaPago = nullptr;

using cobros::Centimos;

namespace {

// Two rows of four method buttons; btnB is declared with the same count.
constexpr int kNumBotones = 8;
const QSize kBoton(145, 85);
const QSize kGlifo(40, 40);

QFont Letra(int pixeles, bool negrita = true) {
    QFont f;
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

QLabel* Texto(const QString& texto, QWidget* padre, int pixeles, const char* color) {
    auto* l = new QLabel(texto, padre);
    l->setFont(Letra(pixeles));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(color)));
    return l;
}

BotonTactil* Boton(const QString& texto, QWidget* padre, QSize tamano) {
    auto* b = new BotonTactil(texto, padre);
    b->setAutoDefault(false);
    b->setFixedSize(tamano);
    return b;
}

// The card and voucher dialogs take one amount the same way: the pending amount
// set and proposed, the amount charged read after OK.
template <class Dialogo>
std::optional<Centimos> TomarImporte(Dialogo*& global, QWidget* owner, const cobros::Visor& visor,
                                     Centimos pendiente) {
    // Returns nullopt when the dialog is not accepted; otherwise the amount its rules charged,
    // which the caller adds as given, so anything below the pending amount leaves the rest
    // pending.
    return conFormulario(global, owner, [&](Dialogo& d) -> std::optional<Centimos> {
        d.PonerVisor(visor);
        d.PonerImporte(caja::aEuros(pendiente));
        d.ProponerImporte(caja::aEuros(pendiente));
        if (plataforma::ui::execModal(d) != 1) return std::nullopt;
        return d.Reglas.Cobrado;
    });
}

}  // namespace

// Both queries go to the data module's connection, or to none when ModDatos does not exist yet.
TfrmFormaPago::TfrmFormaPago(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      qryConfig(ModDatos ? &ModDatos->ADOConexion : nullptr),
      qryFormaPago(ModDatos ? &ModDatos->ADOConexion : nullptr) {
    setObjectName(QStringLiteral("frmFormaPago"));
    setWindowTitle(QStringLiteral("Forma de Pago"));
    setFixedSize(960, 610);
    setStyleSheet(QStringLiteral(
        "TfrmFormaPago { background: #e6eaf0; border: 2px solid #1d3461; }"
        "QFrame#pnlImportes { background: #c0dcc0; border: 1px solid #5d8a5d; border-radius: 6px; }"
        "QTableWidget { background: white; border: 1px solid #8a93a0; border-radius: 4px; font-size: 17px; }"
        "QHeaderView::section { background: #d4dae3; color: #1d2b40; border: none; border-bottom: 1px solid "
        "#8a93a0; padding: 4px 4px; font-size: 14px; font-weight: bold; }"));
    // Unfiltered placeholder; CargarBotones replaces it with the desk's own row.
    qryConfig.setSQL(QStringLiteral("SELECT * FROM PV_CONFIGCOBRO"));

    lblTitulo = new QLabel(QStringLiteral("  Forma de Pago"), this);
    lblTitulo->setFont(Letra(22));
    lblTitulo->setFixedHeight(46);
    lblTitulo->setStyleSheet(QStringLiteral("background: #1d3461; color: white;"));

    // The amounts on the money-green panel.
    auto* pnlImportes = new QFrame(this);
    pnlImportes->setObjectName(QStringLiteral("pnlImportes"));
    Label2 = Texto(QStringLiteral("Cantidad a pagar:"), pnlImportes, 30, "#10151c");
    lblCantidadAPagar = Texto(QString(), pnlImportes, 40, "#10151c");
    Label4 = Texto(QStringLiteral("€"), pnlImportes, 40, "#10151c");
    Label3 = Texto(QStringLiteral("Cantidad pendiente de pagar:"), pnlImportes, 22, "#10151c");
    lblCantidadPorPagar = Texto(QString(), pnlImportes, 30, "#c0141c");
    Label5 = Texto(QStringLiteral("€"), pnlImportes, 30, "#c0141c");
    for (QLabel* l : {lblCantidadAPagar, lblCantidadPorPagar}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* importes = new QGridLayout(pnlImportes);
    importes->setContentsMargins(20, 10, 20, 10);
    importes->setHorizontalSpacing(10);
    importes->setVerticalSpacing(2);
    importes->addWidget(Label2, 0, 0);
    importes->addWidget(lblCantidadAPagar, 0, 1);
    importes->addWidget(Label4, 0, 2);
    importes->addWidget(Label3, 1, 0);
    importes->addWidget(lblCantidadPorPagar, 1, 1);
    importes->addWidget(Label5, 1, 2);
    importes->setColumnStretch(1, 1);

    Label1 = Texto(QStringLiteral("Seleccione la forma de pago"), this, 20, "#1d2b40");

    // The payment buttons: each row from right to left, btnB1 to btnB4 over btnB5 to btnB8.
    auto* botones = new QGridLayout;
    botones->setSpacing(8);
    // Each method button starts empty, with Tag 0 and disabled, until CargarBotones gives it a
    // method id. The click passes the button itself, so one handler serves all eight.
    for (int i = 0; i < kNumBotones; ++i) {
        BotonTactil* b = Boton(QString(), this, kBoton);
        b->setObjectName(QStringLiteral("btnB%1").arg(i + 1));
        b->setTamanoTexto(17);
        b->setIconSize(kGlifo);
        b->setProperty("Tag", 0);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, b] { btnBClick(b); });
        // Example: i = 0 goes to row 0, column 3 and i = 4 to row 1, column 3, so btnB5 sits under
        // btnB1; i = 5 lands at row 1, column 2.
        botones->addWidget(b, i / 4, 3 - i % 4);
        btnB[i] = b;
    }
    btnImpagados = Boton(QStringLiteral("No\nPagado"), this, kBoton);
    btnCredito = Boton(QStringLiteral("Crédito"), this, kBoton);
    btnInvitacion = Boton(QStringLiteral("Invi-\ntación"), this, kBoton);
    btnAutoconsumo = Boton(QStringLiteral("Auto-\nconsumo"), this, kBoton);
    btnImpagados->setObjectName(QStringLiteral("btnImpagados"));
    btnCredito->setObjectName(QStringLiteral("btnCredito"));
    btnInvitacion->setObjectName(QStringLiteral("btnInvitacion"));
    btnAutoconsumo->setObjectName(QStringLiteral("btnAutoconsumo"));
    int columna = 0;
    for (BotonTactil* b : {btnImpagados, btnCredito, btnInvitacion, btnAutoconsumo}) {
        b->setTamanoTexto(17);
        // The four special outcomes fill row 2 from left to right, under the method buttons.
        botones->addWidget(b, 2, columna++);
    }
    connect(btnCredito, &QPushButton::clicked, this, &TfrmFormaPago::btnCreditoClick);
    connect(btnImpagados, &QPushButton::clicked, this, &TfrmFormaPago::btnImpagadosClick);
    connect(btnInvitacion, &QPushButton::clicked, this, &TfrmFormaPago::btnInvitacionClick);
    connect(btnAutoconsumo, &QPushButton::clicked, this, &TfrmFormaPago::btnAutoconsumoClick);

    auto* izquierda = new QVBoxLayout;
    izquierda->setSpacing(8);
    izquierda->addWidget(Label1);
    izquierda->addLayout(botones);
    izquierda->addStretch();

    // The payments taken, until they are written.
    lblCobros = Texto(QStringLiteral("Cobros"), this, 20, "#1d2b40");
    lstCobros = new QTableWidget(0, 3, this);
    lstCobros->setObjectName(QStringLiteral("lstCobros"));
    lstCobros->setHorizontalHeaderLabels(
        {QStringLiteral("Forma de pago"), QStringLiteral("Importe"), QStringLiteral("Entregado")});
    lstCobros->verticalHeader()->hide();
    lstCobros->verticalHeader()->setDefaultSectionSize(36);
    lstCobros->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstCobros->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstCobros->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    lstCobros->horizontalHeader()->setHighlightSections(false);
    lstCobros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstCobros->setSelectionMode(QAbstractItemView::NoSelection);
    lstCobros->setFocusPolicy(Qt::NoFocus);
    lstCobros->setShowGrid(false);
    lstCobros->setFixedWidth(300);
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(8);
    derecha->addWidget(lblCobros);
    derecha->addWidget(lstCobros, 1);

    auto* medio = new QHBoxLayout;
    medio->setSpacing(18);
    medio->addLayout(izquierda);
    medio->addLayout(derecha, 1);

    btnAceptar = Boton(QStringLiteral("Aceptar"), this, QSize(289, 81));
    btnCancelar = Boton(QStringLiteral("Cancelar"), this, QSize(289, 81));
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (BotonTactil* b : {btnAceptar, btnCancelar}) {
        b->setTamanoTexto(22);
        b->setIconSize(QSize(36, 36));
        b->setIconoAlLado(true);
    }
    btnAceptar->setIcon(QIcon(PintarIcono(IconoTactil::Aceptar, 36)));
    btnCancelar->setIcon(QIcon(PintarIcono(IconoTactil::Cancelar, 36)));
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmFormaPago::btnAceptarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmFormaPago::btnCancelarClick);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(btnAceptar);
    abajo->addStretch();
    abajo->addWidget(btnCancelar);

    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(18, 14, 18, 16);
    cuerpo->setSpacing(12);
    cuerpo->addWidget(pnlImportes);
    cuerpo->addLayout(medio, 1);
    cuerpo->addLayout(abajo);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(0);
    raiz->addWidget(lblTitulo);
    raiz->addLayout(cuerpo, 1);

    // Draws the empty state: zero amounts, no payments and the method buttons disabled.
    Redibujar();
}

TfrmFormaPago::~TfrmFormaPago() = default;

// ---- Set-up ----------------------------------------------------------------------------------

void TfrmFormaPago::CargarBotones(int idCaja) {
    IdCaja = idCaja;
    // The query is closed before its SQL and parameters change, then reopened filtered by the
    // desk.
    qryConfig.close();
    qryConfig.setSQL(QStringLiteral("SELECT * FROM PV_CONFIGCOBRO WHERE ID_CAJA = :caja"));
    qryConfig.clearParams();
    qryConfig.setParam(QStringLiteral("caja"), idCaja);
    qryConfig.open();
    for (int i = 0; i < kNumBotones; ++i) {
        BotonTactil* b = btnB[i];
        const QString n = QString::number(i + 1);
        // A desk with no configuration row gives 0 for every button. Otherwise button n reads
        // FormaPagoBn, TextoBn and ImgBn: with FormaPagoB3 = 5, btnB3 shows TextoB3 and carries
        // Tag 5, the PV_FORMASPAGO id that btnBClick looks up.
        const int forma =
            qryConfig.isEmpty() ? 0 : qryConfig.fieldByName(QStringLiteral("FormaPagoB") + n)->asInteger();
        // A method id below 1 clears the button; Redibujar then keeps it disabled.
        if (forma < 1) {
            b->setIcon(QIcon());
            b->setText(QString());
            b->setProperty("Tag", 0);
            continue;
        }
        b->setText(qryConfig.fieldByName(QStringLiteral("TextoB") + n)->asString());
        b->setIcon(GlifoDeBitmap(
            plataforma::ui::decodeImage(qryConfig.fieldByName(QStringLiteral("ImgB") + n)->asBytes())));
        b->setProperty("Tag", forma);
    }
    qryConfig.close();
    // Redraws so the new tags decide which buttons are enabled.
    Redibujar();
}

void TfrmFormaPago::PonerImporte(double importe) {
    // Amounts are kept in whole cents, so comparisons with Pagado are made in cents, not in
    // doubles.
    ImporteAPagar = caja::redondearCentimos(importe);
    Redibujar();
}

void TfrmFormaPago::PonerImportePagado(double importe) {
    // Both start at the earlier payments. Pagado grows with each payment taken, while PagadoAntes
    // stays put so a cancel or a special outcome can return to it.
    Pagado = PagadoAntes = caja::redondearCentimos(importe);
    Redibujar();
}

void TfrmFormaPago::ModoTicket(int idFactura, const QString& numero) {
    IdDocumento = idFactura;
    NumeroDocumento = numero;
    // Turns the special outcomes back on, so an opener that wants them off must disable them after
    // this call.
    Documento = cobros::Documento::Ticket;
    DesactivarEspeciales(false);
}

bool TfrmFormaPago::ModoCredito(int idCobro, const QString& numero) {
    IdDocumento = idCobro;
    NumeroDocumento = numero;
    Documento = cobros::Documento::Credito;
    // A credit collection never offers the special outcomes and always reports success.
    DesactivarEspeciales(true);
    return true;
}

void TfrmFormaPago::DesactivarEspeciales(bool desactivar) {
    EspecialesActivos = !desactivar;
    Redibujar();
}

void TfrmFormaPago::RegistrarCobro(int idFormaPago, const QString& clave, double cobrado, double recibido) {
    bool ok = false;
    // Surrounding blanks are ignored: " 42 " gives id 42, while "4a" or an empty key throws. The
    // amounts are rounded to cents before the row is written.
    const int id = clave.trimmed().toInt(&ok);
    if (!ok)
        throw plataforma::bd::DatabaseError(
            QStringLiteral("El documento «%1» no es un número válido: no se ha anotado el cobro.").arg(clave));
    cobros::RegistrarCobro(ModDatos->ADOConexion, Documento, id, idFormaPago, caja::redondearCentimos(cobrado),
                           caja::redondearCentimos(recibido));
}

// ---- On screen -------------------------------------------------------------------------------

void TfrmFormaPago::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only a show driven by the application recentres and redraws; a spontaneous show from the
    // window system keeps the current position.
    if (evento->spontaneous()) return;
    if (QScreen* pantalla = screen()) move(pantalla->geometry().center() - rect().center());
    Redibujar();
}

void TfrmFormaPago::Redibujar() {
    lblCantidadAPagar->setText(caja::textoImporte(ImporteAPagar));
    lblCantidadPorPagar->setText(caja::textoImporte(Pendiente()));
    // A payment needs something pending: a voucher above the amount leaves nothing to take.
    for (BotonTactil* b : btnB) b->setEnabled(b->property("Tag").toInt() > 0 && Pendiente() > 0);
    // The special outcomes depend only on the mode, not on what is pending.
    for (BotonTactil* b : {btnImpagados, btnInvitacion, btnAutoconsumo}) b->setEnabled(EspecialesActivos);
    // A credit takes what is pending.
    btnCredito->setEnabled(EspecialesActivos && Pendiente() > 0);

    // The table is rebuilt from Cobros on each redraw; setItem replaces the previous cell, which
    // the table deletes.
    lstCobros->setRowCount(static_cast<int>(Cobros.size()));
    for (int i = 0; i < static_cast<int>(Cobros.size()); ++i) {
        const cobros::Cobro& c = Cobros[i];
        // The Entregado column is filled only for cash: a cash payment of 1850 cents with 2000
        // handed over shows both amounts, while a card payment leaves the third cell empty.
        const QString importes[] = {c.Nombre, caja::textoImporte(c.Cobrado) + QStringLiteral(" €"),
                                    c.IdFormaPago == cobros::TipoCobro::Efectivo
                                        ? caja::textoImporte(c.Recibido) + QStringLiteral(" €")
                                        : QString()};
        for (int columna = 0; columna < 3; ++columna) {
            auto* celda = new QTableWidgetItem(importes[columna]);
            celda->setTextAlignment(Qt::AlignVCenter | (columna == 0 ? Qt::AlignLeft : Qt::AlignRight));
            lstCobros->setItem(i, columna, celda);
        }
    }
}

// ---- Payments --------------------------------------------------------------------------------

void TfrmFormaPago::btnBClick(QPushButton* boton) {
    const int forma = boton->property("Tag").toInt();
    // Repeats Redibujar's enabling rule, so a click that arrives anyway takes nothing.
    if (forma < 1 || Pendiente() <= 0) return;
    qryFormaPago.close();
    qryFormaPago.setSQL(QStringLiteral("SELECT * FROM PV_FORMASPAGO WHERE ID_FORMAPAGO = :forma"));
    qryFormaPago.clearParams();
    qryFormaPago.setParam(QStringLiteral("forma"), forma);
    qryFormaPago.open();
    // An id missing from PV_FORMASPAGO takes nothing and leaves the screen as it was.
    if (qryFormaPago.isEmpty()) return;
    const int tipo = qryFormaPago.fieldByName(QStringLiteral("Tipo_cobro"))->asInteger();
    const bool imprime = qryFormaPago.fieldByName(QStringLiteral("Imprime_Ticket"))->asBoolean();
    const bool abre = qryFormaPago.fieldByName(QStringLiteral("Abre_Cajon"))->asBoolean();
    NombreForma = qryFormaPago.fieldByName(QStringLiteral("NOMBRE"))->asString().trimmed();
    // A blank method name in the table falls back to the button's caption for the list.
    if (NombreForma.isEmpty()) NombreForma = boton->text();
    // Every field needed is read before the query closes and the payment dialog opens.
    qryFormaPago.close();

    bool tomado = false;
    switch (tipo) {
    case cobros::TipoCobro::Efectivo: tomado = PagoEfectivo(); break;
    case cobros::TipoCobro::Tarjeta: tomado = PagoTarjeta(); break;
    case cobros::TipoCobro::Vale: tomado = PagoVale(); break;
    // Any other method kind takes no payment.
    default: return;
    }
    if (!tomado) return;
    // Set from the last payment taken, so a later method replaces an earlier method's print
    // choice.
    Imprimir = imprime;
    // The drawer opens as the money comes, before the payments are written.
    if (abre) {
        // CajonAbierto stays true once any payment's method has opened the drawer, even if the
        // payments are later dropped.
        CajonAbierto = true;
        ModDatos->AbrirCajon(IdCaja, IdUsuario);
    }
    // Only exactly nothing pending accepts by itself. With 1200 due and 1200 paid the screen
    // accepts; a partial payment, or an amount above the total that leaves Pendiente negative,
    // waits for Aceptar.
    if (Pendiente() == 0) Aceptar();
}

bool TfrmFormaPago::PagoEfectivo() {
    return conFormulario(frmPagoEfectivo, this, [&](TfrmPagoEfectivo& d) {
        d.PonerVisor(Visor);
        // The cash dialog is offered what is still pending, converted back to euros.
        d.PonerImporte(caja::aEuros(Pendiente()));
        if (plataforma::ui::execModal(d) != 1) return false;
        // Both figures come from the dialog's rules: the amount charged and the amount handed
        // over, which Cambio later compares.
        AnadirCobro(cobros::TipoCobro::Efectivo, d.Reglas.Cobrado, d.Reglas.Entregado);
        return true;
    });
}

bool TfrmFormaPago::PagoTarjeta() {
    const std::optional<Centimos> cobrado = TomarImporte(frmPagoConTarjeta, this, Visor, Pendiente());
    // Card and voucher payments record nothing handed over, so they add no change.
    if (cobrado) AnadirCobro(cobros::TipoCobro::Tarjeta, *cobrado, 0);
    return cobrado.has_value();
}

bool TfrmFormaPago::PagoVale() {
    const std::optional<Centimos> cobrado = TomarImporte(frmPagoConVale, this, Visor, Pendiente());
    if (cobrado) AnadirCobro(cobros::TipoCobro::Vale, *cobrado, 0);
    return cobrado.has_value();
}

void TfrmFormaPago::AnadirCobro(int tipo, Centimos cobrado, Centimos recibido) {
    // Each payment adds its own row, even when the same method is used twice. NombreForma is the
    // name the button click just looked up.
    Cobros.push_back({tipo, cobrado, recibido, NombreForma});
    Pagado += cobrado;
    // One payment is enough to mark the ticket as paid; whether the total is reached is
    // CobroCompleto's separate check.
    CodigoEstado = EstadoTicket::Cobrado;
    Redibujar();
}

// ---- Outcomes --------------------------------------------------------------------------------

cobros::Desenlace TfrmFormaPago::DesenlaceActual() const {
    // A snapshot of the state, amounts and credit choice for the completion step.
    cobros::Desenlace d;
    d.Estado = CodigoEstado;
    d.Importe = ImporteAPagar;
    d.Pagado = Pagado;
    d.Completo = CobroCompleto();
    d.IdCliente = ClienteCredito;
    d.IdHabitacion = HabitacionCredito;
    return d;
}

void TfrmFormaPago::Aceptar() {
    if (SoloEntregar) {
        // Example: 2000 due and 1650 taken leaves 350 pending, so the message names that amount
        // and the screen stays open with its payments.
        if (Pendiente() > 0) {
            plataforma::ui::showMessage(
                QStringLiteral("Faltan %1 por cobrar.\n\nCobre el resto con otra forma de pago, o pulse Cancelar "
                               "para no cobrar nada.")
                    .arg(cobros::TextoEuros("%.2f €", Pendiente())),
                windowTitle(), plataforma::ui::Icon::Information);
            return;
        }
        CodigoEstado = EstadoTicket::Cobrado;
    } else {
        // A credit or room charge may accept with no payments at all, since the credit itself
        // settles the pending amount.
        const bool credito = CodigoEstado == EstadoTicket::Credito || CodigoEstado == EstadoTicket::CargoHabitacion;
        if (Cobros.empty() && !credito) {
            // Accepting with nothing taken and no credit closes as a cancel: done resets the state
            // and nothing is written.
            done(2);
            return;
        }
        const cobros::Desenlace desenlace = DesenlaceActual();
        std::function<void()> cierre;
        // The lambda holds desenlace by reference, which stays alive until RegistrarCobros
        // returns.
        if (CierreCobro) cierre = [&] { CierreCobro(desenlace); };
        // If writing throws, the exception leaves before Aceptado is set, so the screen stays open
        // with Cobros intact.
        cobros::RegistrarCobros(ModDatos->ADOConexion, Documento, IdDocumento, Cobros, cierre);
    }

    // The cash totals are gathered in both branches, so delivered payments also feed the change
    // figures.
    Efectivo = cobros::SumarEfectivo(Cobros);
    PagoEnEfectivo = Efectivo.Hay;
    EfectivoCobrado = caja::aEuros(Efectivo.Cobrado);
    EfectivoRecibido = caja::aEuros(Efectivo.Recibido);
    // Aceptado must be set before done, because the override otherwise treats the close as a
    // cancel.
    Aceptado = true;
    done(1);
}

void TfrmFormaPago::Especial(const QString& codigo) {
    // The payments taken are dropped: the outcome stands for the whole ticket.
    cobros::Desenlace desenlace = DesenlaceActual();
    // The outcome reports only what earlier payments paid: with 500 paid before, 1200 due and 300
    // taken now, Pagado is 500 and Completo is false.
    desenlace.Estado = codigo;
    desenlace.Pagado = PagadoAntes;
    desenlace.Completo = PagadoAntes >= ImporteAPagar;
    if (CierreCobro) {
        // The completion step runs in its own transaction on the data module's connection, wrapped
        // in retryOnDeadlock. An error leaves the fields below unchanged and the screen open.
        plataforma::bd::retryOnDeadlock(ModDatos->ADOConexion, [&] {
            plataforma::bd::Transaction t(ModDatos->ADOConexion);
            CierreCobro(desenlace);
            t.commit();
        });
    }
    // The fields change only after the commit. They then mirror the outcome: printing on, Pagado
    // back to PagadoAntes and no cash to give change for.
    CodigoEstado = codigo;
    Imprimir = true;
    Pagado = PagadoAntes;
    PagoEnEfectivo = false;
    Aceptado = true;
    done(1);
}

void TfrmFormaPago::btnCreditoClick() {
    const Centimos pendiente = Pendiente();
    if (!EspecialesActivos || pendiente <= 0) return;
    struct Eleccion {
        QString Estado;
        int Cliente = 0, Habitacion = 0;
    };
    const Eleccion e = conFormulario(frmPagoACredito, this, [&](TfrmPagoACredito& d) -> Eleccion {
        d.PonerImporte(caja::aEuros(pendiente));
        d.PonerTicket(IdDocumento, NumeroDocumento);
        if (plataforma::ui::execModal(d) != 1) return {};
        return {cobros::EstadoCredito(d.IdCliente(), d.IdHabitacion()), d.IdCliente(), d.IdHabitacion()};
    });
    // A cancelled credit dialog yields an empty Estado, which ends the click with nothing changed.
    if (e.Estado.isEmpty()) return;
    // The credit completes the amount: the payments taken before it are written
    // with the ticket's credit state. When that fails, the screen is as before.
    const QString antes = CodigoEstado;
    CodigoEstado = e.Estado;
    ClienteCredito = e.Cliente;
    HabitacionCredito = e.Habitacion;
    // The credit covers exactly what was pending: 2000 due and 500 paid makes pendiente 1500 and
    // Pagado 2000, so CobroCompleto holds when Aceptar builds the outcome.
    Pagado += pendiente;
    try {
        Aceptar();
    } catch (...) {
        CodigoEstado = antes;
        ClienteCredito = HabitacionCredito = 0;
        Pagado -= pendiente;
        Redibujar();
        // The error is rethrown after the screen is restored, so it still reaches the caller.
        throw;
    }
    // Printing is forced after a credit acceptance, whatever the last method's setting.
    Imprimir = true;
}

void TfrmFormaPago::btnImpagadosClick() { Especial(EstadoTicket::Impagado); }

void TfrmFormaPago::btnInvitacionClick() { Especial(EstadoTicket::Invitacion); }

void TfrmFormaPago::btnAutoconsumoClick() { Especial(EstadoTicket::Autoconsumo); }

void TfrmFormaPago::btnAceptarClick() { Aceptar(); }

void TfrmFormaPago::btnCancelarClick() { done(2); }

// The requested code is ignored: Aceptado alone decides between 1 and 2.
void TfrmFormaPago::done(int) {
    if (Aceptado) {
        QDialog::done(1);
        return;
    }
    // Whatever closes the screen unaccepted drops the payments taken.
    CodigoEstado.clear();
    PagoEnEfectivo = false;
    Pagado = PagadoAntes;
    QDialog::done(2);
}
