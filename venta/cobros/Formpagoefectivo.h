#pragma once

#include "venta/cobros/ReglasPago.h"
#include "venta/cobros/VistaPago.h"

class QLabel;
class BotonTactil;

// The cash payment "Pago en efectivo": the cashier enters the amount handed
// over on the keypad or by tapping notes and coins and sees the change at
// once; the customer sees it on the pole display. Modal result 1 after Cobrar
// or Importe Exacto, 2 after Cancelar (or Esc); no other close ends it. An
// amount typed that is not a number is refused with a message and stays.
class TfrmPagoEfectivo : public cobros::DialogoPago {
    Q_OBJECT
public:
    explicit TfrmPagoEfectivo(QWidget* owner = nullptr);

    // The amount due, before the showing.
    void PonerImporte(double importe);
    // Where the two lines for the customer go; none shows nothing.
    void PonerVisor(cobros::Visor visor) { Reglas.visor = std::move(visor); }
    double ImporteCobrado() const { return caja::aEuros(Reglas.Cobrado); }
    double ImporteEntregado() const { return caja::aEuros(Reglas.Entregado); }

    // Cobrar; an amount handed over outside what the database keeps is refused
    // (cifras::) and the dialog stays open with it.
    void btnCobrarClick();
    void btnImporteExactoClick();
    void btnAnularClick();
    // A note or coin button of `valor` cents.
    void MonedaClick(cobros::Centimos valor);

    cobros::ReglasEfectivo Reglas;

    QLabel* Label1;
    QLabel* edtTotalPagar;
    QLabel* Label2;
    QLabel* edtCantidadEntregada;
    QLabel* lblNomDevolucion;
    QLabel* edtDevolucion;
    // 200, 100, 50, 20, 10 and 5 euros; 2 and 1 euros, 50, 20, 10, 5, 2 and 1 cents.
    BotonTactil* btnBilletes[6];
    BotonTactil* btnMonedas[8];
    cobros::TecladoPago* Teclado;
    BotonTactil* btnCobrar;
    BotonTactil* btnImporteExacto;
    BotonTactil* btnAnular;

protected:
    int ResultadoActual() const override { return Reglas.ResultadoModal; }
    void Cancelar() override { btnAnularClick(); }

private:
    // After every key: the amount typed, the change, the display.
    void Redibujar();
    // The boxes for what is typed, without the display.
    void Pintar(const cobros::ReglasEfectivo::Vista& v);
};

extern TfrmPagoEfectivo* frmPagoEfectivo;
