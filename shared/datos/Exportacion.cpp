/*
 * Builds the semicolon-separated files exported for a spreadsheet. It names them from a date and
 * time, quotes values that hold a separator, and turns text into Windows-1252 bytes with CR LF
 * line ends. GuardarExportacion checks the folder and any existing file, then opens a QSaveFile
 * unbuffered and hands an EscritorExportacion to the caller's callback. It writes out what the
 * writer still holds and commits, so the file gets its name only at the end. The writer keeps
 * bytes in pendiente_ until they reach kTrozo, and any throw cancels the save file.
 */
#include "shared/datos/Exportacion.h"

#include "plataforma/texto/CodePages.h"
#include "shared/datos/Ajustes.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// 1 << 20 is 1,048,576 bytes. Bytes writes once pendiente_ reaches it, so a written piece can pass
// it by up to the last chunk appended.
constexpr qsizetype kTrozo = 1 << 20;  // what is kept before it goes to the file

const QString kComprobar = QStringLiteral("\nCompruebe la carpeta de exportaciones (EXCELDIR) en la configuración "
                                          "del puesto y que se pueda escribir en ella.");

QString NoEscritoEntero(const QString& ruta) {
    return QStringLiteral("No se ha guardado el fichero \"%1\": no se ha podido escribir entero (puede que el disco "
                          "esté lleno); no queda nada de él.")
               .arg(ruta) +
           kComprobar;
}

// These are the characters that would split a field or a row when unquoted: the separator, the
// quote and both line-break characters.
bool necesitaComillas(const QString& valor) {
    for (const QChar c : valor)
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    return false;
}

}  // namespace

ErrorExportacion::ErrorExportacion(const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

QString NombreExportacion(const QString& prefijo, const QDateTime& momento) {
    const QDate d = momento.date();
    const QTime t = momento.time();
    const QString punto = QStringLiteral("·");
    return prefijo + QString::number(d.year()) + punto + QString::number(d.month()) + punto + QString::number(d.day()) +
           punto + punto + QString::number(t.hour()) + punto + QString::number(t.minute()) + punto +
           QString::number(t.second()) + QStringLiteral(".csv");
}

QString RutaExportacion(const QString& ficheroAjustes, const QString& nombre) {
    return QDir(CarpetaExportaciones(ficheroAjustes)).filePath(nombre);
}

QByteArray BytesExportacion(const QString& texto) {
    QByteArray b = plataforma::texto::toCp1252(texto);
    // The conversion comes first and the replacement works on the bytes; the contains test skips
    // the copy that replace would make for a text without a line break.
    if (b.contains('\n')) b.replace("\n", "\r\n");
    return b;
}

QString TextoSinFormula(const QString& texto) {
    // Only a first character below 0x80 is tested, because EmpiezaFormula takes a char and the
    // cast would cut a wider one. "=SUMA(A1)" becomes " =SUMA(A1)", and an empty text comes back
    // as it is.
    if (texto.isEmpty() || texto.front().unicode() >= 0x80 || !EmpiezaFormula(static_cast<char>(texto.front().unicode())))
        return texto;
    return QLatin1Char(' ') + texto;
}

QString CampoExportacion(const QString& separador, const QString& valor) {
    if (!necesitaComillas(valor)) return separador + valor;
    // The trailing blanks of the separator are counted off, so the quote goes between the ";" or
    // line break and the blanks. "\n  " with a"b gives \n"  a""b".
    qsizetype blancos = separador.size();
    while (blancos > 0 && separador.at(blancos - 1) == QLatin1Char(' ')) --blancos;
    QString dentro = valor;
    dentro.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return separador.left(blancos) + QLatin1Char('"') + separador.mid(blancos) + dentro + QLatin1Char('"');
}

// ---- The writer ---------------------------------------------------------------------------

EscritorExportacion::EscritorExportacion(QSaveFile& fichero, const QString& ruta) : fichero_(fichero), ruta_(ruta) {}

EscritorExportacion& EscritorExportacion::operator<<(const QString& texto) { return Bytes(BytesExportacion(texto)); }

EscritorExportacion& EscritorExportacion::operator<<(const char* ascii) {
    QByteArray b(ascii);
    if (b.contains('\n')) b.replace("\n", "\r\n");
    return Bytes(b);
}

EscritorExportacion& EscritorExportacion::Campo(const QString& separador, const QString& valor) {
    return *this << CampoExportacion(separador, valor);
}

EscritorExportacion& EscritorExportacion::CampoRepetido(const QString& separador, const QString& valor) {
    // The NUL keeps pairs apart that would join into the same text. ";" with " x" and "; " with
    // "x" both read "; x" without it.
    const QString clave = separador + QChar(0) + valor;
    auto hecho = repetidos_.constFind(clave);
    // The converted bytes are kept for the writer's whole life, which is one file, so each
    // distinct pair is converted only once.
    if (hecho == repetidos_.constEnd()) hecho = repetidos_.insert(clave, BytesExportacion(CampoExportacion(separador, valor)));
    return Bytes(*hecho);
}

EscritorExportacion& EscritorExportacion::Bytes(const QByteArray& bytes) {
    pendiente_ += bytes;
    if (pendiente_.size() >= kTrozo) Vaciar();
    return *this;
}

void EscritorExportacion::Vaciar() {
    if (pendiente_.isEmpty()) return;
    // A short write throws, and GuardarExportacion's catch then cancels the save file, so nothing
    // of it is left.
    if (fichero_.write(pendiente_) != pendiente_.size()) throw ErrorExportacion(NoEscritoEntero(ruta_));
    pendiente_.truncate(0);  // its room kept for the next piece
}

QString GuardarExportacion(const QString& ficheroAjustes, const QString& nombre,
                           const std::function<void(EscritorExportacion&)>& escribir) {
    const QString carpeta = CarpetaExportaciones(ficheroAjustes);
    // mkpath is also true when the folder is already there, so only a folder that cannot be made
    // stops the export here.
    if (!QDir().mkpath(carpeta))
        throw ErrorExportacion(QStringLiteral("No se ha guardado el fichero %1: no se puede crear la carpeta de "
                                              "exportaciones \"%2\".")
                                   .arg(nombre, carpeta) +
                               kComprobar);
    const QString ruta = QDir(carpeta).filePath(nombre);
    // A file of that name that is protected, or that this user may not write, is
    // not replaced behind its back (the name would take the new file whatever its
    // protection, since only the folder is written).
    const QFileInfo anterior(ruta);
    if (anterior.exists() && anterior.isFile() &&
        (!anterior.isWritable() || !anterior.permissions().testFlag(QFileDevice::WriteOwner)))
        throw ErrorExportacion(QStringLiteral("No se ha guardado el fichero \"%1\": ya existe y no se puede "
                                              "sustituir; ciérrelo o quite su protección.")
                                   .arg(ruta));
    // Written aside and renamed at the end: a failed write leaves no partial file.
    // Unbuffered: the writer hands over its own pieces, and each one's error (a
    // full disk) is seen at its write, not lost in the last flush of commit().
    QSaveFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ErrorExportacion(
            QStringLiteral("No se ha guardado el fichero \"%1\": no se puede crear en esa carpeta.").arg(ruta) +
            kComprobar);
    try {
        EscritorExportacion escritor(fichero, ruta);
        escribir(escritor);
        // This writes the last piece, which is smaller than kTrozo; without it that tail would
        // never reach the file before commit.
        escritor.Vaciar();
    } catch (...) {
        // The catch takes anything: the writer's ErrorExportacion or whatever the callback throws.
        // The rethrow passes it on with its own type, after the partial file has been discarded.
        fichero.cancelWriting();
        throw;
    }
    // commit is the step that puts the file under its name. When it fails, the file under that
    // name is left as it was, and the same message as for a short write is given.
    if (!fichero.commit()) throw ErrorExportacion(NoEscritoEntero(ruta));
    return ruta;
}

QString GuardarExportacion(const QString& ficheroAjustes, const QString& nombre, const QByteArray& bytes) {
    // The bytes go in as given, with no conversion. Capturing by reference holds because the
    // callback runs before this call returns.
    return GuardarExportacion(ficheroAjustes, nombre, [&](EscritorExportacion& e) { e.Bytes(bytes); });
}
