/*
 * Lays out the cash dialog and forwards every input to cobros::ReglasEfectivo, which holds the
 * amounts and the modal result. Keypad signals and note or coin taps update the rules, and
 * Redibujar then repaints the boxes from the rules' CambioTecleado view; PonerImporte repaints
 * from Dibujar instead. Each of the three buttons asks the rules to act and closes with the result
 * the rules then hold, except that a refused Cobrar leaves the dialog open.
 */
#include "venta/cobros/Formpagoefectivo.h"

#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "venta/nucleo/CifrasTecleadas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfrmPagoEfectivo* frmPagoEfectivo = nullptr;

using cobros::Centimos;

namespace {

// Values are in cents, largest first, matching the order of btnBilletes and btnMonedas.
constexpr Centimos kBilletes[6] = {20000, 10000, 5000, 2000, 1000, 500};
constexpr Centimos kMonedas[8] = {200, 100, 50, 20, 10, 5, 2, 1};
const QSize kBillete(112, 56);
constexpr int kMoneda = 58;
// Four coin buttons take the width of three note buttons.
constexpr int kAnchoMoneda = (3 * (112 + 16) + 2 * 6 - 3 * 6) / 4;

}  // namespace

TfrmPagoEfectivo::TfrmPagoEfectivo(QWidget* owner)
    : cobros::DialogoPago(QStringLiteral("Pago en efectivo"), QSize(780, 664), owner) {
    setObjectName(QStringLiteral("frmPagoEfectivo"));

    Label1 = cobros::EtiquetaPago(QStringLiteral("Total a pagar:"), this);
    edtTotalPagar = cobros::CajaImporte(this);
    Label2 = cobros::EtiquetaPago(QStringLiteral("Entregado :"), this);
    edtCantidadEntregada = cobros::CajaImporte(this, true);
    lblNomDevolucion = cobros::EtiquetaPago(QStringLiteral("Devolución :"), this);
    edtDevolucion = cobros::CajaImporte(this, true);

    auto* importes = new QGridLayout;
    importes->setHorizontalSpacing(14);
    importes->setVerticalSpacing(8);
    importes->addWidget(Label1, 0, 0);
    importes->addWidget(edtTotalPagar, 0, 1);
    importes->addWidget(Label2, 1, 0);
    importes->addWidget(edtCantidadEntregada, 1, 1);
    importes->addWidget(lblNomDevolucion, 2, 0);
    importes->addWidget(edtDevolucion, 2, 1);
    importes->setColumnStretch(1, 1);

    // Notes in two rows of three, coins in two rows of four.
    auto* billetes = new QGridLayout;
    billetes->setSpacing(6);
    for (int i = 0; i < 6; ++i) {
        auto* b = new BotonTactil(QString(), this);
        // For example, 20000 cents divided by 100 names the button "btn200Euros".
        b->setObjectName(QStringLiteral("btn%1Euros").arg(kBilletes[i] / 100));
        b->setAutoDefault(false);
        b->setIcon(cobros::PintarBillete(kBilletes[i], kBillete));
        b->setIconSize(kBillete);
        b->setFixedSize(kBillete + QSize(16, 18));
        // Each lambda captures its own note value.
        connect(b, &QPushButton::clicked, this, [this, v = kBilletes[i]] { MonedaClick(v); });
        billetes->addWidget(b, i / 3, i % 3);
        btnBilletes[i] = b;
    }
    auto* monedas = new QGridLayout;
    monedas->setHorizontalSpacing(6);
    monedas->setVerticalSpacing(6);
    for (int i = 0; i < 8; ++i) {
        auto* b = new BotonTactil(QString(), this);
        const Centimos v = kMonedas[i];
        // For example, 200 gives btn2Euros and 50 gives btn50Cents; 100 and 1 get singular names.
        b->setObjectName(v == 100 ? QStringLiteral("btn1Euro")
                         : v == 1 ? QStringLiteral("btn1Cent")
                         : v >= 100 ? QStringLiteral("btn%1Euros").arg(v / 100)
                                    : QStringLiteral("btn%1Cents").arg(v));
        b->setAutoDefault(false);
        b->setIcon(cobros::PintarMoneda(kMonedas[i], kMoneda));
        b->setIconSize(QSize(kMoneda, kMoneda));
        b->setFixedSize(kAnchoMoneda, kMoneda + 18);
        connect(b, &QPushButton::clicked, this, [this, v = kMonedas[i]] { MonedaClick(v); });
        monedas->addWidget(b, i / 4, i % 4);
        btnMonedas[i] = b;
    }
    auto* dinero = new QVBoxLayout;
    dinero->setSpacing(12);
    dinero->addLayout(billetes);
    dinero->addLayout(monedas);
    dinero->addStretch();

    Teclado = new cobros::TecladoPago(this);
    connect(Teclado, &cobros::TecladoPago::Digito, this, [this](int d) {
        Reglas.Digito(d);
        Redibujar();
    });
    connect(Teclado, &cobros::TecladoPago::Coma, this, [this] {
        Reglas.Coma();
        Redibujar();
    });
    connect(Teclado, &cobros::TecladoPago::Borrar, this, [this] {
        Reglas.Borrar();
        Redibujar();
        // After Borrar the digit keys are enabled again, undoing the lock set by a note or coin
        // tap.
        Teclado->HabilitarTeclas(true);
    });

    auto* medio = new QHBoxLayout;
    medio->setSpacing(24);
    medio->addLayout(dinero);
    medio->addStretch();
    medio->addWidget(Teclado, 0, Qt::AlignTop);

    btnCobrar = cobros::BotonPago(QStringLiteral("Cobrar"), this, cobros::Marca::Aceptar);
    // Pintar enables Cobrar only when the rules' view allows it.
    btnCobrar->setEnabled(false);
    btnImporteExacto = cobros::BotonPago(QStringLiteral("Importe Exacto"), this);
    btnAnular = cobros::BotonPago(QStringLiteral("Cancelar"), this, cobros::Marca::Cancelar);
    btnCobrar->setObjectName(QStringLiteral("btnCobrar"));
    btnImporteExacto->setObjectName(QStringLiteral("btnImporteExacto"));
    btnAnular->setObjectName(QStringLiteral("btnAnular"));
    auto* botones = new QHBoxLayout;
    botones->setSpacing(14);
    for (BotonTactil* b : {btnCobrar, btnImporteExacto, btnAnular}) {
        b->setFixedHeight(74);
        botones->addWidget(b);
    }
    connect(btnCobrar, &QPushButton::clicked, this, &TfrmPagoEfectivo::btnCobrarClick);
    connect(btnImporteExacto, &QPushButton::clicked, this, &TfrmPagoEfectivo::btnImporteExactoClick);
    connect(btnAnular, &QPushButton::clicked, this, &TfrmPagoEfectivo::btnAnularClick);

    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(18, 14, 18, 16);
    cuerpo->setSpacing(14);
    cuerpo->addLayout(importes);
    cuerpo->addLayout(medio, 1);
    cuerpo->addLayout(botones);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->setSpacing(0);
    // lblTitulo comes from the base DialogoPago.
    raiz->addWidget(lblTitulo);
    raiz->addLayout(cuerpo, 1);

    // Paints the initial state before any amount is set.
    Pintar(Reglas.Dibujar());
}

void TfrmPagoEfectivo::PonerImporte(double importe) {
    Reglas.PonerImporte(importe);
    Pintar(Reglas.Dibujar());
}

void TfrmPagoEfectivo::Redibujar() {
    Pintar(Reglas.CambioTecleado());
}

void TfrmPagoEfectivo::Pintar(const cobros::ReglasEfectivo::Vista& v) {
    // The total always comes from Reglas.ImporteAPagar, not from the view.
    edtTotalPagar->setText(cobros::TextoEuros("%5.2f €", Reglas.ImporteAPagar));
    edtCantidadEntregada->setText(v.Entregado);
    cobros::PonerRojo(edtCantidadEntregada, v.NoEsNumero);
    lblNomDevolucion->setText(v.NombreDevolucion);
    edtDevolucion->setText(v.Devolucion);
    cobros::PonerRojo(edtDevolucion, v.Falta);
    btnCobrar->setEnabled(v.CobrarHabilitado);
}

void TfrmPagoEfectivo::MonedaClick(Centimos valor) {
    // A refused coin leaves the display unchanged and passes the typed text to RechazarImporte.
    if (!Reglas.Moneda(valor)) return cobros::RechazarImporte(Reglas.Tecleado.Texto);
    Redibujar();
    // Once money is tapped, the digit keys lock, so typed digits and tapped money do not mix until
    // Borrar.
    Teclado->HabilitarTeclas(false);
}

void TfrmPagoEfectivo::btnCobrarClick() {
    // The typed amount is checked before the rules act, with Label2's caption naming the field.
    cifras::ComprobarImporte(TModDatos::ImporteDeTexto(Reglas.Tecleado.Texto), Label2->text());
    // A failed Cobrar keeps the dialog open with the typed text.
    if (!Reglas.Cobrar()) return cobros::RechazarImporte(Reglas.Tecleado.Texto);
    done(Reglas.ResultadoModal);
}

void TfrmPagoEfectivo::btnImporteExactoClick() {
    Reglas.ImporteExacto();
    // Closes with whatever result the rules set for the exact amount.
    done(Reglas.ResultadoModal);
}

void TfrmPagoEfectivo::btnAnularClick() {
    // Closes with whatever result the rules set for cancelling.
    Reglas.Anular();
    done(Reglas.ResultadoModal);
}
