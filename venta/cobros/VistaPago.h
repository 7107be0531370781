#pragma once

#include "venta/cobros/Cobros.h"
#include "venta/cobros/ReglasPago.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class BotonTactil;

// What the payment screens share on screen: their frame and title, the large
// amount boxes, the numeric keypad, the big action buttons and the pictures of
// the euro notes and coins.
namespace cobros {

// A payment screen: borderless, framed, with its caption in a title band, a
// fixed size and centred on the screen when shown. It closes only with the
// result its subclass holds (ResultadoActual): while that is 0 every attempt to
// close it is refused. Esc runs Cancelar.
class DialogoPago : public QDialog {
    Q_OBJECT
public:
    DialogoPago(const QString& titulo, QSize tamano, QWidget* owner);

    void done(int resultado) override;
    void reject() override {}

    QLabel* lblTitulo;

protected:
    virtual int ResultadoActual() const = 0;
    virtual void Cancelar() = 0;
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};

// A caption beside an amount box.
QLabel* EtiquetaPago(const QString& texto, QWidget* padre);
// A large right-aligned amount box; `grande` for the figure that matters most.
QLabel* CajaImporte(QWidget* padre, bool grande = false);
// Draws the amount box's text in red (what is missing) or in the usual colour.
void PonerRojo(QLabel* caja, bool rojo);

// A finger-sized button with its caption and, optionally, the accept or cancel mark.
enum class Marca { Ninguna, Aceptar, Cancelar };
BotonTactil* BotonPago(const QString& texto, QWidget* padre, Marca marca = Marca::Ninguna);

// The keys 7 8 9 / 4 5 6 / 1 2 3 / 0 (double) "," with a tall "C" on the right.
class TecladoPago : public QWidget {
    Q_OBJECT
public:
    explicit TecladoPago(QWidget* padre, int lado = 68);

    // The keys 0-9 and "," (not "C").
    void HabilitarTeclas(bool habilitar);

    QPushButton* btn[10];
    QPushButton* btnPunto;
    QPushButton* btnBorrar;

Q_SIGNALS:
    void Digito(int digito);
    void Coma();
    void Borrar();
};

// The card and voucher screens: the amount due, the amount typed on the keypad
// and, beside the keypad, Cobrar, Exacto (when `conExacto`) and Cancelar.
class DialogoImporte : public DialogoPago {
    Q_OBJECT
public:
    DialogoImporte(const QString& titulo, const QString& etiquetaImporte, const QString& textoCobrar,
                   bool conExacto, QWidget* owner);

    QLabel* Label1;
    QLabel* edtImportePorPagar;
    QLabel* Label2;
    QLabel* edtImporteAPagar;
    TecladoPago* Teclado;
    BotonTactil* btnCobrar;
    BotonTactil* btnExacto;  // null without the button
    BotonTactil* btnCancelar;

    // Sets the amount due, or proposes it, and redraws.
    void PonerImporte(double importe);
    void ProponerImporte(double importe);
    void PonerVisor(Visor visor) { reglas_->visor = std::move(visor); }
    double ImporteCobrado() const { return caja::aEuros(reglas_->Cobrado); }

    // Cobrar; an amount typed outside what the database keeps is refused
    // (cifras::) and the dialog stays open with it.
    void btnCobrarClick();
    void btnExactoClick();
    void btnCancelarClick();

protected:
    // The subclass's rules, set in its constructor.
    void UsarReglas(ReglasImporte* reglas);
    virtual void Proponer(double importe) = 0;
    int ResultadoActual() const override { return reglas_->ResultadoModal; }
    void Cancelar() override { btnCancelarClick(); }
    void Redibujar();

private:
    ReglasImporte* reglas_ = nullptr;
};

// The refusal of an amount typed that is not a number, in a message box.
void RechazarImporte(const QString& tecleado);

// The pictures of the notes (5 to 200 euros) and coins (1 cent to 2 euros) of
// the cash dialog, in cents.
QPixmap PintarBillete(Centimos valor, QSize tamano);
QPixmap PintarMoneda(Centimos valor, int lado);

}  // namespace cobros
