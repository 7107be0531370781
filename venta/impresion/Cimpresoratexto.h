#pragma once

#include "plataforma/bd/Error.h"
#include "shared/datos/Exportacion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <type_traits>

// A printout that did not reach its printer, or could not be laid out. The text
// is the one message for the waiter; the sale stays recorded.
class ErrorImpresion : public std::runtime_error {
public:
    explicit ErrorImpresion(const QString& mensaje);
    QString Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// Runs a printout; when it does not go out its message joins `fallos` and the
// caller goes on with the next one (the messages are shown together at the end).
// A printout that returns a text returns a notice (it went to another printer
// than the desk's): a notice that is not empty joins `fallos` too; so does a file
// exported beside it that could not be written. A printout
// that could not read its data is told the same way: what it printed for is done.
template <class Impresion>
void IntentarImpresion(QStringList& fallos, Impresion&& impresion) {
    try {
        if constexpr (std::is_same_v<decltype(impresion()), QString>) {
            const QString aviso = impresion();
            if (!aviso.isEmpty()) fallos << aviso;
        } else {
            impresion();
        }
    } catch (const ErrorImpresion& e) {
        fallos << e.Mensaje();
    } catch (const ErrorExportacion& e) {
        fallos << e.Mensaje();
    } catch (const plataforma::bd::DatabaseError& e) {
        qWarning("%s", qPrintable(e.details()));
        fallos << e.message();
    }
}

// Sends a finished printout to a printer value (an installed printer, a device or a
// file, see plataforma/dispositivos/RawOutput.h) in one piece. `documento` names it
// in the printer's queue ("el ticket nº 27"). Returns false, with why in `motivo`,
// when not all the bytes went out.
bool EnviarBytes(const QString& dispositivo, const QByteArray& bytes, const QString& documento, QString* motivo);
// EnviarBytes, or ErrorImpresion with MensajeNoImpreso when the printout did not go out.
void EnviarImpreso(const QString& dispositivo, const QByteArray& bytes, const QString& documento,
                   const QString& impresora, const QString& despues = QString());
// The message of a printout that did not go out: what, on whose printer, why, what
// to check, and `despues` (what became of the sale, how to print it again).
QString MensajeNoImpreso(const QString& documento, const QString& impresora, const QString& motivo,
                         const QString& despues);

// A receipt printer that takes text in code page 858 and a few ESC/POS commands.
// The printout is built in memory, from Abrir to Terminar or Cerrar, so that a whole
// printout is plain bytes; Cerrar sends them to Dispositivo in one piece.
//
// Bytes of the commands: ESC t 19 (1B 74 13) code page 858; ESC ! m (1B 21 m) print
// mode, bits 0x01 font B, 0x08 bold, 0x30 double height and width; FS p n 0
// (1C 70 n 00) stored logo n; ESC d n (1B 64 n) feed n lines; ESC m (1B 6D) cut.
class TImpresoraTexto {
public:
    QString Dispositivo;            // printer value Cerrar sends to
    bool DobleActivo = false;       // double size on: half the capacity
    bool CondensadaActivo = false;  // font B on: capacity Ancho * 1.34
    int Modo = 0;                   // the ESC ! byte (low byte sent)
    int MargenSuperior = 0;         // lines the owner feeds at the start
    int MargenDerecho = 0;          // columns left free at the right
    int MargenIzquierdo = 0;        // blanks before every line
    int Ancho = 0;                  // line width in columns of the normal font
    // A file instead of a printer (the semicolon-separated files): the text is in
    // Windows-1252, as a spreadsheet reads it; every line is cut to the usable width
    // and ends with CR LF however long it is, "#*" is plain text, and no command is
    // written.
    bool ModoFichero = false;

    // A line never holds more than this many bytes, its line feed included.
    static constexpr int kMaxLinea = 79;

    // Starts a printout: empties the buffer, double size off, Modo 0; sends nothing.
    // Font B stays as it was. Always succeeds: whether the printer can be reached
    // is known when the printout is sent.
    bool Abrir();
    // The printout so far, and the printer closed (nothing is sent).
    QByteArray Terminar();
    // Terminar, then sends the printout to Dispositivo (EnviarBytes); throws
    // ErrorImpresion with MensajeNoImpreso when it did not go out.
    void Cerrar(const QString& documento, const QString& impresora, const QString& despues = QString());
    bool Abierta() const { return abierta_; }
    const QByteArray& Bytes() const { return bytes_; }

    // One line: a text that starts with "#*" (and has more) is printed in double
    // size without them; the text is cut to AnchoLinea, centred on it when asked,
    // put after MargenIzquierdo blanks and ended with a line feed; of that, at most
    // the capacity and at most kMaxLinea bytes are sent (under 80 columns a line that
    // fills the capacity loses its line feed). A line feed is sent as CR LF. Nothing
    // when the printer is not open.
    void ImprimirLinea(const QString& texto, bool centrado);
    // A line that ends in an identifier (a NIF, a document number, a code): as one
    // line when it fits AnchoLinea; else `texto`, then the identifier ALaDerecha:
    // never cut.
    void ImprimirLineaIdentificador(const QString& texto, const QString& identificador);
    // `texto` at the right of lines of AnchoLinea, in pieces of that width when it is
    // wider: nothing of it is cut.
    QStringList ALaDerecha(const QString& texto) const;
    // Each piece between line feeds through ImprimirLinea: a final line feed adds
    // no empty line, two in a row print one.
    void ImprimirTexto(const QString& texto, bool centrado);
    // `relleno` repeated (AnchoLinea - cuenta) times; " " when that is empty.
    QString Relleno(int cuenta, const QString& relleno) const;
    // The code page 858 byte of one character ("?" when it has none).
    static char ConvertirCaracter(QChar caracter);

    // Line capacity in characters with the current font and size, and the usable
    // width (capacity less both margins, never below 0).
    int Capacidad() const;
    int AnchoUtil() const;
    // How wide the text of a line may be for the paper to show it whole and end it
    // where it ends. Under 80 columns, the usable width: a line that fills the
    // capacity is sent without its line feed, and the printer goes on on the next
    // line by itself. From 80 columns up, a line is sent in kMaxLinea bytes: its
    // margin, its text and its line feed must all fit in them (a line that loses its
    // feed there does not fill the paper, and the next one runs on after it), so
    // 78 - MargenIzquierdo, never more than the usable width. In a file, the usable
    // width: its lines always end.
    int AnchoLinea() const;

    void EnviarModo();
    void ActivarNegrita();
    void DesactivarNegrita();
    void ActivarCondensada();
    void DesactivarCondensada();
    void ActivarDobleTamano();
    void DesactivarDobleTamano();
    void ImprimirLogo(int n);
    void Avanzar(int n);
    void Cortar();
    void SeleccionarTablaCaracteres();

private:
    void comando(std::initializer_list<char> bytes);

    QByteArray bytes_;
    bool abierta_ = false;
};
