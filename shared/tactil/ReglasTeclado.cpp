/*
 * Turns presses of the on-screen keyboard's numbered character keys into text on the edit line,
 * keeping Shift, Caps Lock, Ctrl, Alt, AltGr and a pending accent in the object's public fields.
 * kTabla holds each key's three columns, and TeclaNumero and NumeroDe convert between a key's
 * number and its component name. PulsarTecla picks a column from AltGr, Shift and Caps Lock, holds
 * a dead key's accent instead of typing it, and merges that accent into the next key's text
 * through Componer. Enter and Esc set TextoResultado and Cancelado for the window.
 */
#include "shared/tactil/ReglasTeclado.h"

#include "plataforma/texto/Texto.h"

#include <stdexcept>

namespace {

using Tipo = ReglasTeclado::Tipo;

// Numbered in the order of the keyboard's rows, left to right.
constexpr ReglasTeclado::Tecla kTabla[ReglasTeclado::kTeclas] = {
    {"btnNum", u"º", u"ª", u"\\", Tipo::Otra, false},
    {"btn1", u"1", u"!", u"|", Tipo::Otra, false},
    {"btn2", u"2", u"\"", u"@", Tipo::Otra, false},
    {"btn3", u"3", u"·", u"#", Tipo::Otra, false},
    {"btn4", u"4", u"$", u"~", Tipo::Otra, false},
    {"btn5", u"5", u"%", u"€", Tipo::Otra, false},
    {"btn6", u"6", u"&", u"¬", Tipo::Otra, false},
    {"btn7", u"7", u"/", u"", Tipo::Otra, false},
    {"btn8", u"8", u"(", u"", Tipo::Otra, false},
    {"btn9", u"9", u")", u"", Tipo::Otra, false},
    {"btn0", u"0", u"=", u"", Tipo::Otra, false},
    {"btnInt1", u"'", u"?", u"", Tipo::Otra, false},
    {"btnInt2", u"¡", u"¿", u"", Tipo::Otra, false},

    {"btnTab", u"\t", u"\t", u"", Tipo::Otra, false},
    {"btnQ", u"q", u"Q", u"", Tipo::Letra, false},
    {"btnW", u"w", u"W", u"", Tipo::Letra, false},
    {"btnE", u"e", u"E", u"€", Tipo::Letra, false},
    {"btnR", u"r", u"R", u"", Tipo::Letra, false},
    {"btnT", u"t", u"T", u"", Tipo::Letra, false},
    {"btnY", u"y", u"Y", u"", Tipo::Letra, false},
    {"btnU", u"u", u"U", u"", Tipo::Letra, false},
    {"btnI", u"i", u"I", u"", Tipo::Letra, false},
    {"btnO", u"o", u"O", u"", Tipo::Letra, false},
    {"btnP", u"p", u"P", u"", Tipo::Letra, false},
    {"btnUp", u"`", u"^", u"[", Tipo::Otra, true},
    {"btnPor", u"+", u"*", u"]", Tipo::Otra, false},

    {"btn", u"a", u"A", u"", Tipo::Letra, false},
    {"btnS", u"s", u"S", u"", Tipo::Letra, false},
    {"btnD", u"d", u"D", u"", Tipo::Letra, false},
    {"btnF", u"f", u"F", u"", Tipo::Letra, false},
    {"btnG", u"g", u"G", u"", Tipo::Letra, false},
    {"btnH", u"h", u"H", u"", Tipo::Letra, false},
    {"btnJ", u"j", u"J", u"", Tipo::Letra, false},
    {"btnK", u"k", u"K", u"", Tipo::Letra, false},
    {"btnL", u"l", u"L", u"", Tipo::Letra, false},
    {"btnNE", u"ñ", u"Ñ", u"", Tipo::Letra, false},
    {"btnAbreLLave", u"´", u"¨", u"{", Tipo::Otra, true},
    {"btnCierraLLave", u"ç", u"Ç", u"}", Tipo::Letra, false},

    {"btnMayor", u"<", u">", u"", Tipo::Letra, false},
    {"btnZ", u"z", u"Z", u"", Tipo::Letra, false},
    {"btnX", u"x", u"X", u"", Tipo::Letra, false},
    {"btnC", u"c", u"C", u"", Tipo::Letra, false},
    {"btnV", u"v", u"V", u"", Tipo::Letra, false},
    {"btnB", u"b", u"B", u"", Tipo::Letra, false},
    {"btnN", u"n", u"N", u"", Tipo::Letra, false},
    {"btnM", u"m", u"M", u"", Tipo::Letra, false},
    {"btnComa", u",", u";", u"", Tipo::Otra, false},
    {"btnPunto", u".", u":", u"", Tipo::Otra, false},
    {"btnGuion", u"-", u"_", u"", Tipo::Otra, false},

    {"btnSpace", u" ", u" ", u" ", Tipo::Espacio, false},
};

// Componer uses a vowel's index here to pick the same index in an accented string: 'o' is index 3,
// so with '´' it gives 'ó'.
constexpr QStringView kVocales = u"aeiouAEIOU";

// The vowels of kVocales with each accent.
struct Acentuadas {
    char16_t acento;
    QStringView vocales;
};
// Each string must keep kVocales' order and its ten characters, or a vowel would map to the wrong
// accented letter.
constexpr Acentuadas kAcentuadas[] = {
    {u'^', u"âêîôûÂÊÎÔÛ"},
    {u'`', u"àèìòùÀÈÌÒÙ"},
    {u'¨', u"äëïöüÄËÏÖÜ"},
    {u'´', u"áéíóúÁÉÍÓÚ"},
};

}  // namespace

const ReglasTeclado::Tecla& ReglasTeclado::TeclaNumero(int numero) {
    // Numbers start at 1, so 0 and 51 throw and kTabla is read only at indexes 0 to 49.
    if (numero < 1 || numero > kTeclas) throw std::out_of_range("ReglasTeclado: no key carries that number");
    return kTabla[numero - 1];
}

// Exact, case-sensitive comparison over the whole table; the first key with that name wins.
int ReglasTeclado::NumeroDe(QStringView nombre) {
    for (int i = 0; i < kTeclas; ++i)
        if (nombre == QLatin1String(kTabla[i].nombre)) return i + 1;
    throw std::out_of_range("ReglasTeclado: no character key has that name");
}

QString ReglasTeclado::Componer(QChar acento, const QString& texto) {
    // Only one typed character can merge: '´' with "a" gives "á", with "x" gives "´x", and with an
    // empty text gives the accent alone.
    if (texto.size() == 1) {
        const qsizetype vocal = kVocales.indexOf(texto[0]);
        if (vocal >= 0)
            for (const Acentuadas& a : kAcentuadas)
                if (a.acento == acento) return a.vocales.at(vocal);
    }
    return acento + texto;
}

void ReglasTeclado::PulsarTecla(int numero) {
    const Tecla& tecla = TeclaNumero(numero);
    QString texto;
    if (AltGr) {
        texto = tecla.altGr.toString();
    } else {
        // For letters the two locks cancel out: Shift alone or Caps Lock alone gives upper case,
        // and both together give lower case. Other keys follow Shift only.
        const bool mayusculas = tecla.tipo == Tipo::Letra ? Mayusculas != BloqMayusculas : Mayusculas;
        texto = (mayusculas ? tecla.mayusculas : tecla.normal).toString();
        // With AltGr this branch is skipped, so a dead key's AltGr column, such as "[", is typed
        // at once.
        if (tecla.muerta) {
            TeclaMuerta = texto[0];
            TeclaMuertaNueva = true;
            texto.clear();
        }
    }
    // TeclaMuertaNueva keeps an accent set by this same press from merging with its own empty
    // text; the next key uses the accent and clears it.
    if (!TeclaMuerta.isNull() && !TeclaMuertaNueva) {
        texto = Componer(TeclaMuerta, texto);
        TeclaMuerta = QChar();
    }
    TeclaMuertaNueva = false;
    // The text has already been chosen, so a one-shot modifier lasts exactly one key.
    SoltarModificadores();
    Texto += texto;
}

void ReglasTeclado::Borrar() {
    // The last whole character: an emoji or an accented letter goes at once.
    Texto = plataforma::texto::leftChars(Texto, plataforma::texto::charCount(Texto) - 1);
    // A pending accent goes away with the deleted character instead of waiting for the next key.
    TeclaMuerta = QChar();
    SoltarModificadores();
}

void ReglasTeclado::LimpiarTexto() { Texto.clear(); }

void ReglasTeclado::PonerTexto(const QString& texto) {
    TextoResultado = texto;
    Texto = texto;
}

void ReglasTeclado::PulsarMayusculas() { Mayusculas = !Mayusculas; }

// Shift goes off so that Shift followed by Caps Lock does not type the next letter in lower case.
void ReglasTeclado::PulsarBloqMayusculas() {
    BloqMayusculas = !BloqMayusculas;
    Mayusculas = false;
}

void ReglasTeclado::PulsarControl() { Control = !Control; }

void ReglasTeclado::PulsarAlt() { Alt = !Alt; }

void ReglasTeclado::PulsarAltGr() { AltGr = !AltGr; }

// Whether or not the window closes, TextoResultado already holds the line.
bool ReglasTeclado::Enter() {
    TextoResultado = Texto;
    return CerrarConEnter;
}

// ResultadoModal returns 2 from here on, because nothing in this file sets Cancelado back to
// false.
void ReglasTeclado::Esc() {
    Texto.clear();
    TextoResultado.clear();
    Cancelado = true;
}

// Caps Lock and the pending accent are left as they are.
void ReglasTeclado::SoltarModificadores() {
    Mayusculas = false;
    Control = false;
    Alt = false;
    AltGr = false;
}
