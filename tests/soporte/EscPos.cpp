/*
 * Turns ESC/POS byte streams into readable tokens and compares them in tests. decodificarEscPos
 * walks the bytes once and gathers printable bytes into a text run. The run becomes a token at CR
 * LF, at any command or control byte, at the end of the stream, or when it fills the paper's
 * capacity. The print mode set by ESC ! is kept because it changes that capacity. mismoFlujo
 * compares the raw bytes first; only when they differ does it decode both streams and align the
 * tokens with a longest-common-subsequence diff. comoFicheroDorado compares against a file on
 * disk, or rewrites that file when the environment asks for it.
 */
#include "EscPos.h"

#include "Ficheros.h"

#include "plataforma/texto/CodePages.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>

namespace soporte {

namespace {

// Bits 0x10 and 0x20 together read DOUBLE, one alone its half; 0x08 is bold and 0x01 font B. Any
// other bit is shown in hex: 0x39 gives [BOLD+DOUBLE+FONT B], 0x80 gives [0x80], 0 gives [NORMAL].
QString modo(unsigned char m) {
    QStringList partes;
    if (m & 0x08) partes << QStringLiteral("BOLD");
    if ((m & 0x30) == 0x30) partes << QStringLiteral("DOUBLE");
    else if (m & 0x10) partes << QStringLiteral("DOUBLE HEIGHT");
    else if (m & 0x20) partes << QStringLiteral("DOUBLE WIDTH");
    if (m & 0x01) partes << QStringLiteral("FONT B");
    if (m & ~0x39) partes << QStringLiteral("0x%1").arg(m & ~0x39, 2, 16, QLatin1Char('0'));
    return partes.isEmpty() ? QStringLiteral("[NORMAL]") : QStringLiteral("[") + partes.join(QLatin1Char('+')) + QStringLiteral("]");
}

QString hex(unsigned char b) { return QStringLiteral("[0x%1]").arg(b, 2, 16, QLatin1Char('0')); }

// The tokens of two lists that differ, with two of context, as "-"/"+"/" " lines.
QStringList diferencias(const QStringList& a, const QStringList& b) {
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    // lcs[i][j] is the length of the longest common subsequence of a from i and b from j, filled
    // from the ends backwards; it takes (n+1)×(m+1) cells.
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    struct Paso {
        char tipo;
        QString token;
    };
    std::vector<Paso> pasos;
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            pasos.push_back({' ', a[i++]});
            ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            pasos.push_back({'-', a[i++]});
        } else {
            pasos.push_back({'+', b[j++]});
        }
    }
    QStringList out;
    const int total = static_cast<int>(pasos.size());
    int ultimo = -1;
    // A step is printed when any step within two places of it is a change, and gaps between
    // printed steps show as "  ...". For example, ten equal tokens with a change at index 5 print
    // steps 3 to 7.
    for (int k = 0; k < total; ++k) {
        bool cerca = false;
        for (int c = std::max(0, k - 2); c <= std::min(total - 1, k + 2) && !cerca; ++c) cerca = pasos[c].tipo != ' ';
        if (!cerca) continue;
        if (ultimo >= 0 && k > ultimo + 1) out << QStringLiteral("  ...");
        out << QString(QLatin1Char(pasos[k].tipo)) + QLatin1Char(' ') + pasos[k].token;
        ultimo = k;
    }
    return out;
}

}  // namespace

QString textoDeLinea(const QString& linea) {
    // Drops the marker, then the first and last characters, which are the bars: "|abc|[SIN SALTO]"
    // gives "abc".
    return QString(linea).remove(QStringLiteral("[SIN SALTO]")).mid(1).chopped(1);
}

bool terminaEnElPapel(const QString& linea, int ancho) {
    // A CR LF line always ends. Without one, the line ends only under 80 columns and only when its
    // text is exactly the width, e.g. 42 characters on 42 columns.
    return !linea.endsWith(QStringLiteral("[SIN SALTO]")) || (ancho < 80 && textoDeLinea(linea).size() == ancho);
}

QStringList decodificarEscPos(const QByteArray& bytes, int ancho) {
    QStringList tokens;
    QByteArray texto;
    bool hayTexto = false;
    unsigned char modoActual = 0;
    const auto capacidad = [&] {
        // Integer arithmetic on 42 columns: font B gives 42*134/100 = 56, width and height doubled
        // together give 21, and both give 28. Double width alone leaves the capacity unchanged.
        int c = (modoActual & 0x01) ? ancho * 134 / 100 : ancho;
        return (modoActual & 0x30) == 0x30 ? c / 2 : c;
    };
    const auto cerrarTexto = [&](bool conSalto) {
        if (!hayTexto && !conSalto) return;
        // A lone CR inside the text is shown as \r so it stays visible in the token.
        QString t = QStringLiteral("|") + plataforma::texto::fromCp858(texto).replace(QLatin1Char('\r'), QStringLiteral("\\r")) + QStringLiteral("|");
        if (!conSalto) t += QStringLiteral("[SIN SALTO]");
        tokens << t;
        texto.clear();
        hayTexto = false;
    };
    const int n = static_cast<int>(bytes.size());
    const auto byte = [&](int i) { return i < n ? static_cast<unsigned char>(bytes[i]) : 0; };
    for (int i = 0; i < n;) {
        const unsigned char b = byte(i);
        if (b == 0x0D && i + 1 < n && byte(i + 1) == 0x0A) {
            hayTexto = true;
            cerrarTexto(true);
            i += 2;
        } else if (b == 0x1B && i + 1 < n) {
            cerrarTexto(false);
            const unsigned char c = byte(i + 1);
            if (c == 't' && i + 2 < n) {
                tokens << (byte(i + 2) == 19 ? QStringLiteral("[INIT CP858]") : QStringLiteral("[CODEPAGE %1]").arg(byte(i + 2)));
                i += 3;
            } else if (c == '!' && i + 2 < n) {
                modoActual = byte(i + 2);
                tokens << modo(modoActual);
                i += 3;
            } else if (c == 'd' && i + 2 < n) {
                tokens << QStringLiteral("[FEED %1]").arg(byte(i + 2));
                i += 3;
            } else if (c == 'm') {
                tokens << QStringLiteral("[CUT]");
                i += 2;
            } else if (c == 'p' && i + 4 < n) {
                tokens << QStringLiteral("[DRAWER %1 %2 %3]").arg(byte(i + 2)).arg(byte(i + 3)).arg(byte(i + 4));
                i += 5;
            } else if (c == '@') {
                tokens << QStringLiteral("[INIT]");
                i += 2;
            } else {
                tokens << hex(b);
                // For an unknown or truncated command only the ESC byte is consumed, so the bytes
                // after it are decoded again as text or control bytes.
                i += 1;
            }
        } else if (b == 0x1C && byte(i + 1) == 'p' && i + 3 < n) {
            cerrarTexto(false);
            tokens << QStringLiteral("[LOGO %1]").arg(byte(i + 2));
            i += 4;
        } else if (b == 0x0A) {
            cerrarTexto(false);
            tokens << QStringLiteral("[LF]");
            ++i;
        } else if (b < 0x20 && b != 0x0D) {
            cerrarTexto(false);
            tokens << hex(b);
            ++i;
        } else {
            texto += static_cast<char>(b);
            hayTexto = true;
            ++i;
            // When the run fills the paper exactly before a CR LF, it is left for the CR LF to
            // close. This gives one ended line instead of a split line followed by "||".
            const bool saltoDetras = i + 1 < n && byte(i) == 0x0D && byte(i + 1) == 0x0A;
            // With ancho 0 the runs are never split by width.
            if (ancho > 0 && texto.size() >= capacidad() && !saltoDetras) cerrarTexto(false);
        }
    }
    cerrarTexto(false);
    return tokens;
}

::testing::AssertionResult mismoFlujo(const QByteArray& esperado, const QByteArray& obtenido, int ancho) {
    if (esperado == obtenido) return ::testing::AssertionSuccess();
    qsizetype primero = 0;
    while (primero < esperado.size() && primero < obtenido.size() && esperado[primero] == obtenido[primero]) ++primero;
    return ::testing::AssertionFailure()
           << "los flujos difieren desde el byte " << primero << " (esperados " << esperado.size() << " bytes, obtenidos "
           << obtenido.size() << ")\n"
           << diferencias(decodificarEscPos(esperado, ancho), decodificarEscPos(obtenido, ancho)).join(QLatin1Char('\n')).toStdString();
}

QString carpetaFuentes(const QString& relativa) {
    // MVLT_FUENTES is a string macro that must be defined when this file is compiled.
    return QDir(QStringLiteral(MVLT_FUENTES)).filePath(relativa);
}

::testing::AssertionResult comoFicheroDorado(const QString& carpeta, const QString& nombre, const QByteArray& obtenido,
                                             int ancho) {
    const QString fichero = QDir(carpeta).filePath(nombre);
    // The value must be exactly "1". The file is then overwritten and the assertion passes without
    // comparing; a failed write throws.
    if (qEnvironmentVariable("MVLT_ACTUALIZAR_DORADOS") == QLatin1String("1")) {
        escribirFichero(fichero, obtenido);
        return ::testing::AssertionSuccess();
    }
    // A missing file fails and prints the decoded stream that was obtained, so it can be checked
    // before the file is written.
    if (!QFile::exists(fichero))
        return ::testing::AssertionFailure() << "falta el fichero dorado " << fichero.toStdString()
                                             << " (MVLT_ACTUALIZAR_DORADOS=1 lo escribe); obtenido:\n"
                                             << decodificarEscPos(obtenido, ancho).join(QLatin1Char('\n')).toStdString();
    // leerFichero throws if the file exists but cannot be read.
    auto r = mismoFlujo(leerFichero(fichero), obtenido, ancho);
    if (!r) r << "\n(fichero dorado " << fichero.toStdString() << ")";
    return r;
}

}  // namespace soporte
