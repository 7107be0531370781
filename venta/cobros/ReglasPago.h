#pragma once

#include "venta/cobros/Cobros.h"

#include <QString>
#include <functional>
#include <optional>

// What the keys of the cash, card and voucher dialogs do, without their
// windows: the amount typed, the amount charged, what the screen shows and the
// two lines the pole display gets. The forms draw what these compute.
namespace cobros {

// The customer's pole display as the payment dialogs reach it: two lines of
// text. Empty: nothing is shown.
using Visor = std::function<void(const QString& linea1, const QString& linea2)>;

// An amount typed on a keypad (decimal comma or point), in cents; nothing when
// the text is not a number ("", ",", "5,5,").
std::optional<Centimos> ImporteTecleado(const QString& texto);
// The amount with a printf pattern: TextoEuros("%5.2f €", 1250) is "12,50 €".
QString TextoEuros(const char* patron, Centimos c);

// The refusal of an amount that cannot be charged, shown in a message box: a
// text that is no number, or none or 0.
QString TituloImporteNoValido();
QString MensajeImporteNoValido(const QString& tecleado);

// The amount as typed on the keys 0 to 9 and ",".
struct TextoTecleado {
    QString Texto;
    bool PrimeraTecla = true;  // the next digit 1-9 replaces the text

    // 1 to 9 replace the text while PrimeraTecla, else are appended; 0 is
    // appended and leaves PrimeraTecla as it is.
    void Digito(int digito);
    // "," is appended; PrimeraTecla stays.
    void Coma();
    // "C": "0", and the next digit replaces it.
    void Borrar();
};

// What the three dialogs share: the amount due, the amount charged, the
// result the window closes with and the display.
class ReglasPago {
public:
    // The amount due, rounded to cents.
    void PonerImporte(double importe);
    Centimos ImporteAPagar = 0;
    Centimos Cobrado = 0;
    // 1 after a payment, 2 after Cancelar; 0 while the window must stay open.
    int ResultadoModal = 0;
    TextoTecleado Tecleado;
    Visor visor;

protected:
    // " TOTAL pagado FALTA " (v below the amount due a) or " TOTAL pagado DEVOL."
    // over a, v and the difference d.
    void MostrarFaltaODevolucion(Centimos v, Centimos d);
    void Mostrar(const QString& linea1, const QString& linea2) const;
};

// The cash dialog. The keypad and the note and coin buttons are exclusive
// until "C": the first note or coin locks the keypad.
class ReglasEfectivo : public ReglasPago {
public:
    ReglasEfectivo() { Tecleado.Texto = QStringLiteral("0"); }

    // The keypad keys do nothing while locked.
    void Digito(int digito);
    void Coma();
    void Borrar();
    // A note or coin of `valor` cents adds to the amount typed and locks the
    // keypad. False (nothing changes) when the typed text is not a number.
    bool Moneda(Centimos valor);

    // What the screen shows for the text typed; Entregado becomes its amount
    // (0 when it is not one).
    struct Vista {
        QString Entregado;         // "%8s €" of the text
        bool NoEsNumero = false;   // the text is no number: the amount in red
        bool Falta = false;        // less than the amount due was handed over
        Centimos Diferencia = 0;   // the change, or what is missing
        QString NombreDevolucion;  // "Devolución :" or "Falta          :"
        QString Devolucion;        // "%5.2f €" of the change or of what is missing
        bool CobrarHabilitado = false;  // a number above 0
    };
    Vista Dibujar();
    // Dibujar, and the two lines of the change on the display.
    Vista CambioTecleado();

    // Charges the whole amount due when enough was handed over, else the amount
    // typed (a partial payment). False, and nothing changes, when the typed
    // text is not a number or is 0.
    bool Cobrar();
    void ImporteExacto();
    void Anular();

    Centimos Entregado = 0;
    bool TecladoBloqueado = false;
};

// What the card and voucher dialogs share: the amount typed is drawn as a text,
// Cobrar takes it only while it is a number above 0, and one key gives the
// amount due.
class ReglasImporte : public ReglasPago {
public:
    virtual ~ReglasImporte() = default;
    // What the box of the amount typed shows.
    virtual QString Dibujar() const = 0;
    // What Cobrar would charge for the text typed; nothing when it is no number
    // (or when nothing was typed).
    virtual std::optional<Centimos> ImporteACobrar() const = 0;
    // The text typed is no number: the amount is drawn in red.
    bool NoEsNumero() const { return !Tecleado.Texto.isEmpty() && !ImporteACobrar(); }
    bool CobrarHabilitado() const { return ImporteACobrar().value_or(0) > 0; }
    // False, and nothing changes, unless CobrarHabilitado.
    virtual bool Cobrar() = 0;
    virtual void Exacto() = 0;
    void Cancelar() { ResultadoModal = 2; }
};

// The card dialog: opens proposing the amount due; a card never pays more.
class ReglasTarjeta : public ReglasImporte {
public:
    // The amount due, proposed as the amount typed ("12,50 €").
    void ProponerImporte(double importe);
    // "%8s" of the text typed.
    QString Dibujar() const override;
    // The amount due when the text before a euro sign reaches it (a proposal
    // followed by 0 or "," stays in force), else the text typed.
    std::optional<Centimos> ImporteACobrar() const override;
    bool Cobrar() override;
    void Exacto() override;
};

// The voucher dialog: a voucher is charged at its full value, also above the
// amount due.
class ReglasVale : public ReglasImporte {
public:
    // The amount due; the amount typed stays empty.
    void ProponerImporte(double importe);
    // "#,##0.00 €" of the amount typed, "%8s €" of a text that is none, and
    // nothing while nothing was typed.
    QString Dibujar() const override;
    std::optional<Centimos> ImporteACobrar() const override;
    bool Cobrar() override;
    // The "+" key: the amount due, without the display.
    void Exacto() override;
};

}  // namespace cobros
