/*
 * Builds a receipt printout in memory and sends it whole. Text lines and ESC/POS command bytes
 * collect in a buffer between Abrir and Terminar. Cerrar hands the buffer to EnviarBytes and turns
 * a failed send into ErrorImpresion carrying MensajeNoImpreso's text. Line width comes from Ancho,
 * the font B and double-size flags and the margins (Capacidad, then AnchoUtil, then AnchoLinea),
 * and every layout helper here measures against AnchoLinea. Modo holds the ESC ! bits, and each
 * style change resends that whole byte.
 */
#include "venta/impresion/Cimpresoratexto.h"

#include "plataforma/dispositivos/RawOutput.h"
#include "plataforma/texto/CodePages.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kNegrita = 0x08;
constexpr int kFuenteB = 0x01;
constexpr int kDoble = 0x30;

// Line feeds as the printer wants them: CR LF.
QByteArray conSaltosCrLf(const QByteArray& linea) {
    QByteArray out;
    out.reserve(linea.size() + 2);
    for (const char c : linea) {
        // Only a bare LF gains a CR before it: "AB\n" becomes "AB\r\n".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

// The text is kept twice: as UTF-8 for what(), and as a QString so Mensaje returns it unchanged.
ErrorImpresion::ErrorImpresion(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

bool EnviarBytes(const QString& dispositivo, const QByteArray& bytes, const QString& documento, QString* motivo) {
    return plataforma::dispositivos::writeRaw(dispositivo, bytes, documento, motivo);
}

void EnviarImpreso(const QString& dispositivo, const QByteArray& bytes, const QString& documento,
                   const QString& impresora, const QString& despues) {
    QString motivo;
    if (!EnviarBytes(dispositivo, bytes, documento, &motivo))
        throw ErrorImpresion(MensajeNoImpreso(documento, impresora, motivo, despues));
}

QString MensajeNoImpreso(const QString& documento, const QString& impresora, const QString& motivo,
                         const QString& despues) {
    QString m = QStringLiteral("No se ha podido imprimir %1 en %2: %3.\n"
                               "Compruebe que la impresora esté encendida y conectada, y su nombre en la "
                               "configuración de la caja.")
                    .arg(documento, impresora, motivo);
    // What became of the sale goes on its own line, and only when it was given.
    if (!despues.isEmpty()) m += QStringLiteral("\n") + despues;
    return m;
}

bool TImpresoraTexto::Abrir() {
    DobleActivo = false;
    bytes_.clear();
    abierta_ = true;
    Modo = 0;
    return true;
}

QByteArray TImpresoraTexto::Terminar() {
    abierta_ = false;
    // Hands the buffer out and leaves an empty one, so a second Terminar returns nothing.
    return std::exchange(bytes_, QByteArray());
}

void TImpresoraTexto::Cerrar(const QString& documento, const QString& impresora, const QString& despues) {
    // Terminar runs first, so the printer is closed and its buffer emptied even when the send
    // throws.
    EnviarImpreso(Dispositivo, Terminar(), documento, impresora, despues);
}

int TImpresoraTexto::Capacidad() const {
    int capacidad = std::max(Ancho, 0);
    // Integer arithmetic truncates; with both flags on, 48 becomes 64 and then 32.
    if (CondensadaActivo) capacidad = capacidad * 134 / 100;  // 40 -> 53, 42 -> 56, 48 -> 64
    if (DobleActivo) capacidad /= 2;
    return capacidad;
}

int TImpresoraTexto::AnchoUtil() const { return std::max(Capacidad() - MargenIzquierdo - MargenDerecho, 0); }

int TImpresoraTexto::AnchoLinea() const {
    // Example: Ancho 80, left margin 2, no flags. Capacidad is 80, above 79, so the width is
    // clamp(76, 0, 78) = 76, and 2 blanks + 76 characters + LF make 79 bytes.
    if (ModoFichero || Capacidad() <= kMaxLinea) return AnchoUtil();
    return std::clamp(kMaxLinea - 1 - std::max(MargenIzquierdo, 0), 0, AnchoUtil());
}

void TImpresoraTexto::ImprimirLinea(const QString& texto, bool centrado) {
    if (!abierta_) return;
    QByteArray linea = ModoFichero ? plataforma::texto::toCp1252(texto) : plataforma::texto::toCp858(texto);
    // The check runs on the encoded bytes and needs more than the two marks, so "#*" on its own
    // prints as text.
    const bool prefijoDoble = !ModoFichero && linea.size() > 2 && linea.startsWith("#*");
    if (prefijoDoble) {
        linea.remove(0, 2);
        // This must come before AnchoLinea below: double size halves Capacidad, so the text is cut
        // to the double-size width.
        ActivarDobleTamano();
    }
    const int ancho = AnchoLinea();
    // Both code pages use one byte per character, so cutting bytes cuts characters.
    linea.truncate(ancho);
    // Example: width 40 and 11 bytes of text give 14 leading blanks.
    if (centrado) linea.prepend(QByteArray((ancho - linea.size()) / 2, ' '));
    linea.prepend(QByteArray(std::max(MargenIzquierdo, 0), ' '));
    linea += '\n';
    // Example: Capacidad 42 with no margins. A full 42-character line plus its LF is 43 bytes, cut
    // to 42.
    if (!ModoFichero) linea.truncate(std::min(Capacidad(), kMaxLinea));
    bytes_ += conSaltosCrLf(linea);
    // Switched off only after the line's bytes are in the buffer, so only this line is double
    // size.
    if (prefijoDoble) DesactivarDobleTamano();
}

void TImpresoraTexto::ImprimirLineaIdentificador(const QString& texto, const QString& identificador) {
    const int ancho = AnchoLinea();
    if (texto.size() + identificador.size() <= ancho || ancho <= 0) {
        ImprimirLinea(texto + identificador, false);
        return;
    }
    ImprimirLinea(texto, false);
    // Trimmed so leading blanks of the identifier take no room on its right-aligned lines.
    for (const QString& linea : ALaDerecha(identificador.trimmed())) ImprimirLinea(linea, false);
}

QStringList TImpresoraTexto::ALaDerecha(const QString& texto) const {
    const int ancho = AnchoLinea();
    if (ancho <= 0) return {texto};
    QStringList lineas;
    // Example: width 10 and "ABCDEFGHIJKL" give "ABCDEFGHIJ" and then "        KL". An empty text
    // gives no lines.
    for (qsizetype desde = 0; desde < texto.size(); desde += ancho)
        lineas << texto.mid(desde, ancho).rightJustified(ancho);
    return lineas;
}

void TImpresoraTexto::ImprimirTexto(const QString& texto, bool centrado) {
    qsizetype desde = 0;
    while (desde < texto.size()) {
        qsizetype salto = texto.indexOf(QLatin1Char('\n'), desde);
        if (salto < 0) salto = texto.size();
        ImprimirLinea(texto.mid(desde, salto - desde), centrado);
        // A final line feed leaves desde at the end, so no empty last line is printed; an empty
        // text prints nothing.
        desde = salto + 1;
    }
}

QString TImpresoraTexto::Relleno(int cuenta, const QString& relleno) const {
    const int veces = AnchoLinea() - cuenta;
    // A single blank keeps neighbouring fields apart when no room is left.
    if (veces <= 0 || relleno.isEmpty()) return QStringLiteral(" ");
    return relleno.repeated(veces);
}

char TImpresoraTexto::ConvertirCaracter(QChar caracter) {
    const QByteArray b = plataforma::texto::toCp858(QString(caracter));
    return b.isEmpty() ? '?' : b.front();
}

void TImpresoraTexto::comando(std::initializer_list<char> bytes) {
    // Commands are dropped in file mode and while the printer is closed; the flags set by the
    // callers still change.
    if (!abierta_ || ModoFichero) return;
    for (const char b : bytes) bytes_ += b;
}

void TImpresoraTexto::EnviarModo() { comando({0x1B, 0x21, static_cast<char>(Modo & 0xFF)}); }

void TImpresoraTexto::ActivarNegrita() {
    Modo |= kNegrita;
    EnviarModo();
}

void TImpresoraTexto::DesactivarNegrita() {
    Modo &= ~kNegrita;
    EnviarModo();
}

void TImpresoraTexto::ActivarCondensada() {
    Modo |= kFuenteB;
    EnviarModo();
    CondensadaActivo = true;
}

void TImpresoraTexto::DesactivarCondensada() {
    Modo &= ~kFuenteB;
    EnviarModo();
    CondensadaActivo = false;
}

void TImpresoraTexto::ActivarDobleTamano() {
    Modo |= kDoble;
    DobleActivo = true;
    EnviarModo();
}

void TImpresoraTexto::DesactivarDobleTamano() {
    Modo &= ~kDoble;
    DobleActivo = false;
    EnviarModo();
}

void TImpresoraTexto::ImprimirLogo(int n) { comando({0x1C, 0x70, static_cast<char>(n & 0xFF), 0x00}); }

void TImpresoraTexto::Avanzar(int n) { comando({0x1B, 0x64, static_cast<char>(n & 0xFF)}); }

void TImpresoraTexto::Cortar() { comando({0x1B, 0x6D}); }

void TImpresoraTexto::SeleccionarTablaCaracteres() { comando({0x1B, 0x74, 0x13}); }
