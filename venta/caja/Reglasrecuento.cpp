/*
 * Keeps the count text of each denomination and turns the texts into counts and a total in cents.
 * Taps, clicks, hand edits and keypad keys change Textos and Seleccionado. BorrarAlTeclear is set
 * by Corregir, and makes the next keypad key replace the selected text instead of appending to it.
 * Aceptar checks every text and the total through cifras:: before handing out Desglose; on a
 * refusal it leaves the texts as typed and selects the count to correct.
 */
#include "venta/caja/Reglasrecuento.h"

#include "plataforma/texto/Texto.h"
#include "venta/nucleo/CifrasTecleadas.h"

#include <limits>
#include <qnamespace.h>

namespace {

// Indexed by denomination, with entry 0 unused: 1 is 20000 cents (200 €) and 14 is 1 cent, so
// index and value fall together.
constexpr std::array<caja::Centimos, 15> kValores{0, 20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1};

bool valida(int n) { return n >= 1 && n <= ReglasRecuento::kDenominaciones; }

// A count text as its check reads it: an empty count is 0; a text the record cannot
// take as a whole number is NaN, refused whatever it says.
double numero(const QString& texto) {
    if (texto.isEmpty()) return 0;
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? n : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Out of range, including 0 and -1 (nothing selected), gives 0 cents.
caja::Centimos ReglasRecuento::Valor(int n) { return valida(n) ? kValores[static_cast<size_t>(n)] : 0; }

bool ReglasRecuento::TeclaPermitida(int tecla, const QString& texto) {
    if (tecla == Qt::Key_Backspace) return true;
    // Any key other than backspace must carry exactly one character from '0' to '9'. A key with
    // empty text, such as an arrow, is refused.
    return texto.size() == 1 && texto[0] >= QLatin1Char('0') && texto[0] <= QLatin1Char('9');
}

int ReglasRecuento::Cuenta(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    // An empty or non-numeric text counts as 0 here, unlike numero, which turns a non-numeric text
    // into NaN so the check refuses it.
    return ok ? n : 0;
}

QString ReglasRecuento::Nombre(int n) {
    const caja::Centimos v = Valor(n);
    // The format depends on the value in cents. Denomination 9 (50 cents) has a remainder of 50
    // and gets two decimals, "0,50 €"; denomination 1 (20000) has no remainder, giving "200 €".
    return plataforma::texto::formatFloat(v % 100 ? QStringLiteral("0.00 €") : QStringLiteral("0 €"), caja::aEuros(v));
}

void ReglasRecuento::Cargar(const TDesgloseMonedas& desglose) {
    for (int n = 1; n <= kDenominaciones; ++n) Textos[static_cast<size_t>(n)] = QString::number(desglose[static_cast<size_t>(n)]);
}

void ReglasRecuento::TocarImagen(int n) {
    if (!valida(n)) return;
    // Taken or refused, the keypad replaces the count tapped.
    Corregir(n);
    QString& t = Textos[static_cast<size_t>(n)];
    cifras::ComprobarCuenta(numero(t) + 1, Nombre(n));
    // The check has passed, so the text is a valid count or empty; an empty text becomes "1".
    t = QString::number(Cuenta(t) + 1);
}

void ReglasRecuento::Seleccionar(int n) {
    // An index out of range leaves the previous selection in place.
    if (valida(n)) Seleccionado = n;
}

void ReglasRecuento::Editar(int n, const QString& texto) {
    if (!valida(n)) return;
    Textos[static_cast<size_t>(n)] = texto;
    // BorrarAlTeclear is left as it was, so a pending replace still applies to the next keypad
    // key.
    Seleccionado = n;
}

QString ReglasRecuento::PulsarTecla(const QString& tecla) {
    if (!valida(Seleccionado)) return kSeleccioneDenominacion;
    QString& t = Textos[static_cast<size_t>(Seleccionado)];
    // After a correction the first key replaces the count. For example, with "3" pending
    // replacement, pressing "5" gives "5", not "35". Later keys append.
    if (BorrarAlTeclear) {
        t.clear();
        BorrarAlTeclear = false;
    }
    // Keys are appended without checking; a text that grows too long is refused by Aceptar, not
    // here.
    if (tecla == QLatin1String("C"))
        t.clear();
    else
        t += tecla;
    return QString();
}

void ReglasRecuento::Limpiar() {
    for (int n = 1; n <= kDenominaciones; ++n) Textos[static_cast<size_t>(n)] = QStringLiteral("0");
}

caja::Centimos ReglasRecuento::TotalCentimos() const {
    caja::Centimos total = 0;
    // A worked total: 3 of denomination 9 (50 cents) plus 2 of denomination 7 (200) give 150 + 400
    // = 550 cents. Unreadable texts add nothing.
    for (int n = 1; n <= kDenominaciones; ++n) total += Cuenta(Textos[static_cast<size_t>(n)]) * kValores[static_cast<size_t>(n)];
    return total;
}

TDesgloseMonedas ReglasRecuento::Desglose() const {
    TDesgloseMonedas d{};
    for (int n = 1; n <= kDenominaciones; ++n) d[static_cast<size_t>(n)] = Cuenta(Textos[static_cast<size_t>(n)]);
    return d;
}

TDesgloseMonedas ReglasRecuento::Aceptar() {
    // The counts are checked from 200 € downward, so the first refused is the largest bad
    // denomination.
    for (int n = 1; n <= kDenominaciones; ++n) {
        try {
            cifras::ComprobarCuenta(numero(Textos[static_cast<size_t>(n)]), Nombre(n));
        } catch (...) {
            Corregir(n);
            throw;
        }
    }
    const TDesgloseMonedas d = Desglose();
    try {
        cifras::ComprobarImporte(caja::aEuros(TotalCentimos()), QStringLiteral("Total"));
    } catch (...) {
        // Starts at the selected count if it holds any; otherwise from 1, it moves to the first
        // non-zero count. For example, with 9 selected but empty and only denomination 5 counted,
        // n is 5. The loop stops at 14.
        int n = valida(Seleccionado) && d[static_cast<size_t>(Seleccionado)] ? Seleccionado : 1;
        while (n < kDenominaciones && !d[static_cast<size_t>(n)]) ++n;
        Corregir(n);
        throw;
    }
    return d;
}

void ReglasRecuento::Corregir(int n) {
    Seleccionado = n;
    BorrarAlTeclear = true;
}
