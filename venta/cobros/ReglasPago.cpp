/*
 * Keeps the keypad and charging rules of the cash, card and voucher payment dialogs as plain state
 * in cents. The dialog first sets the amount due. Key methods then change Tecleado, Dibujar turns
 * it into what the window shows, and Cobrar, Exacto or Anular set Cobrado and ResultadoModal, the
 * result the window closes with. Every typed amount goes through ImporteTecleado, so a text that
 * is not a number is never charged. The pole display receives its two lines only when a visor
 * callback is set.
 */
#include "venta/cobros/ReglasPago.h"

#include "plataforma/texto/Texto.h"

namespace cobros {

namespace texto = plataforma::texto;

std::optional<Centimos> ImporteTecleado(const QString& texto) { return caja::centimosDeTexto(texto); }

QString TextoEuros(const char* patron, Centimos c) {
    return texto::format(QString::fromUtf8(patron), {caja::aEuros(c)});
}

QString TituloImporteNoValido() { return QStringLiteral("Importe no válido"); }

QString MensajeImporteNoValido(const QString& tecleado) {
    // A text that parses, 0 included, gets the "no amount" message. This is the case when Cobrar
    // refuses a valid number that is not above 0.
    if (tecleado.trimmed().isEmpty() || ImporteTecleado(tecleado))
        return QStringLiteral("No ha tecleado ningún importe.\n\nTeclee el importe con las teclas numéricas.");
    return QStringLiteral("El importe tecleado «%1» no es un número.\n\nPulse C para borrarlo y teclee el importe "
                          "de nuevo.")
        .arg(tecleado);
}

// ---- Keys ------------------------------------------------------------------------------------

void TextoTecleado::Digito(int digito) {
    const QString d = QString::number(digito);
    // A 0 never ends PrimeraTecla. After Borrar, typing 0 gives "00", and a following 5 then
    // replaces the whole text with "5".
    if (digito == 0) {
        Texto += d;
    } else if (PrimeraTecla) {
        Texto = d;
        PrimeraTecla = false;
    } else {
        Texto += d;
    }
}

void TextoTecleado::Coma() { Texto += QLatin1Char(','); }

void TextoTecleado::Borrar() {
    Texto = QStringLiteral("0");
    PrimeraTecla = true;
}

// ---- Shared ----------------------------------------------------------------------------------

void ReglasPago::PonerImporte(double importe) { ImporteAPagar = caja::redondearCentimos(importe); }

void ReglasPago::MostrarFaltaODevolucion(Centimos v, Centimos d) {
    const Centimos a = ImporteAPagar;
    // The label is FALTA when v is below the amount due and DEVOL. otherwise, an exact amount
    // included. The three figures are the amount due, v and d as passed in.
    Mostrar(v < a ? QStringLiteral(" TOTAL pagado FALTA ") : QStringLiteral(" TOTAL pagado DEVOL."),
            texto::format(QStringLiteral("%5.2f€ %5.2f€ %5.2f€"),
                          {caja::aEuros(a), caja::aEuros(v), caja::aEuros(d)}));
}

void ReglasPago::Mostrar(const QString& linea1, const QString& linea2) const {
    // Without a visor nothing is shown, so these rules also work without a display.
    if (visor) visor(linea1, linea2);
}

// ---- Cash ------------------------------------------------------------------------------------

void ReglasEfectivo::Digito(int digito) {
    // Once a note or coin has locked the keypad, digits and comma are ignored. Only Borrar unlocks
    // it.
    if (!TecladoBloqueado) Tecleado.Digito(digito);
}

void ReglasEfectivo::Coma() {
    if (!TecladoBloqueado) Tecleado.Coma();
}

void ReglasEfectivo::Borrar() {
    Tecleado.Borrar();
    TecladoBloqueado = false;
}

bool ReglasEfectivo::Moneda(Centimos valor) {
    // For example, a typed "5" plus a 2000-cent note gives 500 + 2000 = 2500 cents, which is
    // written back as the text. A further coin adds to that total.
    const std::optional<Centimos> tecleado = ImporteTecleado(Tecleado.Texto);
    if (!tecleado) return false;
    Tecleado.Texto = caja::textoImporte(*tecleado + valor);
    TecladoBloqueado = true;
    return true;
}

ReglasEfectivo::Vista ReglasEfectivo::Dibujar() {
    const std::optional<Centimos> tecleado = ImporteTecleado(Tecleado.Texto);
    // Dibujar is not const: it stores the amount handed over in Entregado, which CambioTecleado
    // then sends to the display.
    Entregado = tecleado.value_or(0);
    Vista v;
    v.Entregado = texto::format(QStringLiteral("%8s €"), {Tecleado.Texto});
    v.NoEsNumero = !tecleado;
    v.Falta = Entregado < ImporteAPagar;
    v.NombreDevolucion = v.Falta ? QStringLiteral("Falta          :") : QStringLiteral("Devolución :");
    // For example, with 1250 due, typing "20" gives 2000; that is not short, so 750 is shown under
    // Devolución. Typing "10" is short, so 250 is shown under Falta.
    v.Diferencia = v.Falta ? ImporteAPagar - Entregado : Entregado - ImporteAPagar;
    v.Devolucion = TextoEuros("%5.2f €", v.Diferencia);
    // Cash may exceed the amount due; only zero or a text that is not a number disables charging.
    v.CobrarHabilitado = Entregado > 0;
    return v;
}

ReglasEfectivo::Vista ReglasEfectivo::CambioTecleado() {
    Vista v = Dibujar();
    MostrarFaltaODevolucion(Entregado, v.Diferencia);
    return v;
}

bool ReglasEfectivo::Cobrar() {
    const std::optional<Centimos> t = ImporteTecleado(Tecleado.Texto);
    // value_or(0) folds the non-number case into the ≤ 0 refusal, so t always holds a value from
    // here on.
    if (t.value_or(0) <= 0) return false;
    // The comparison is with what is still due. For example, with 1250 due and 500 already
    // charged, typing 800 settles the ticket and Cobrado becomes 1250. Typing 300 instead makes
    // Cobrado 800 and clears the text for the next partial payment.
    if (*t >= ImporteAPagar - Cobrado) {
        Cobrado = ImporteAPagar;
    } else {
        Cobrado += *t;
        Tecleado.Texto = QStringLiteral("0");
    }
    ResultadoModal = 1;
    return true;
}

void ReglasEfectivo::ImporteExacto() {
    Cobrado = ImporteAPagar;
    Entregado = ImporteAPagar;
    ResultadoModal = 1;
    Mostrar(TextoEuros("Entregado : %6.2f €", ImporteAPagar), TextoEuros("Devolución: %6.2f €", 0));
}

void ReglasEfectivo::Anular() {
    // Cobrado is set to the amount due here too. Only ResultadoModal 2 tells this apart from a
    // payment.
    Cobrado = ImporteAPagar;
    Entregado = 0;
    Mostrar(TextoEuros("Entregado : %6.2f €", ImporteAPagar), TextoEuros("Devolución: %6.2f €", 0));
    ResultadoModal = 2;
}

// ---- Card ------------------------------------------------------------------------------------

void ReglasTarjeta::ProponerImporte(double importe) {
    PonerImporte(importe);
    // The proposal is written with its euro sign. Because PrimeraTecla is set, the first digit
    // from 1 to 9 replaces the whole proposal.
    Tecleado.Texto = TextoEuros("%5.2f €", ImporteAPagar);
    Tecleado.PrimeraTecla = true;
}

QString ReglasTarjeta::Dibujar() const { return texto::format(QStringLiteral("%8s"), {Tecleado.Texto}); }

namespace {

// The text before a euro sign, 0 when it is no number.
Centimos AntesDelEuro(const QString& texto) {
    // Only the text before the first € counts, so a 0 or comma typed after a proposal keeps it. A
    // text with no € is parsed whole.
    return ImporteTecleado(texto.section(QStringLiteral("€"), 0, 0)).value_or(0);
}

}  // namespace

std::optional<Centimos> ReglasTarjeta::ImporteACobrar() const {
    // The amount is capped at the amount due. For example, typing "20" against 1250 due charges
    // 1250.
    if (AntesDelEuro(Tecleado.Texto) >= ImporteAPagar) return ImporteAPagar;
    return ImporteTecleado(Tecleado.Texto);
}

bool ReglasTarjeta::Cobrar() {
    if (!CobrarHabilitado()) return false;
    const Centimos v = AntesDelEuro(Tecleado.Texto);
    const Centimos a = ImporteAPagar;
    // Unlike cash, this compares with the whole amount due, not with what remains after Cobrado.
    if (v >= a) {
        Cobrado = a;
    } else {
        // Here v is below the amount due, so ImporteACobrar parses the whole text.
        // CobrarHabilitado has already ensured it is a number above 0.
        Cobrado += *ImporteACobrar();
        Tecleado.Texto = QStringLiteral("0");
    }
    ResultadoModal = 1;
    MostrarFaltaODevolucion(v, v - a);
    return true;
}

void ReglasTarjeta::Exacto() {
    Cobrado = ImporteAPagar;
    ResultadoModal = 1;
    MostrarFaltaODevolucion(ImporteAPagar, 0);
}

// ---- Voucher ---------------------------------------------------------------------------------

void ReglasVale::ProponerImporte(double importe) {
    PonerImporte(importe);
    // Tecleado.Texto is left as it is, which is empty on a fresh ReglasVale, so the box shows
    // nothing until a key is pressed.
    Tecleado.PrimeraTecla = true;
}

QString ReglasVale::Dibujar() const {
    if (Tecleado.Texto.isEmpty()) return {};
    const std::optional<Centimos> v = ImporteACobrar();
    if (v) return texto::formatFloat(QStringLiteral("#,##0.00 €"), caja::aEuros(*v));
    return texto::format(QStringLiteral("%8s €"), {Tecleado.Texto});
}

std::optional<Centimos> ReglasVale::ImporteACobrar() const { return ImporteTecleado(Tecleado.Texto); }

bool ReglasVale::Cobrar() {
    if (!CobrarHabilitado()) return false;
    const std::optional<Centimos> v = ImporteACobrar();
    // Only an exact match sets Cobrado to the amount due. Any other value, above or below, is
    // added to Cobrado. For example, a 1500 voucher against 1000 due makes Cobrado 1500.
    if (*v == ImporteAPagar) {
        Cobrado = ImporteAPagar;
    } else {
        Cobrado += *v;
        Tecleado.Texto = QStringLiteral("0");
    }
    ResultadoModal = 1;
    MostrarFaltaODevolucion(*v, *v - ImporteAPagar);
    return true;
}

void ReglasVale::Exacto() {
    // Unlike the card's Exacto, this leaves the display untouched.
    Cobrado = ImporteAPagar;
    ResultadoModal = 1;
}

}  // namespace cobros
