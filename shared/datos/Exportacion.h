#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <stdexcept>

class QSaveFile;

// The files exported for a spreadsheet into the export folder (EXCELDIR of the
// settings): their names, their text and their writing, whole or not at all.

// An exported file that was not written. The text says which file or folder,
// why, and that nothing was left of it.
class ErrorExportacion : public std::runtime_error {
public:
    explicit ErrorExportacion(const QString& mensaje);
    QString Mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// The name of an exported file: the prefix, then year, month, day, hour, minute and
// second without leading zeros, joined by "·" with "··" between day and hour, and
// ".csv": 5/3/2026 09:07:03 gives CIERRE_2026·3·5··9·7·3.csv.
QString NombreExportacion(const QString& prefijo, const QDateTime& momento);

// Where the file `nombre` goes: the export folder of the settings file. Throws
// plataforma::registro::RegistryError when the settings cannot be read.
QString RutaExportacion(const QString& ficheroAjustes, const QString& nombre);

// The text of a semicolon-separated file as written: Windows-1252 (a character
// outside it is "?"), every "\n" as CR LF. Whatever `escribir` gives it goes to
// the file in pieces (GuardarExportacion).
class EscritorExportacion {
public:
    // Text as it is: separators, line breaks, values that need no quotes.
    EscritorExportacion& operator<<(const QString& texto);
    EscritorExportacion& operator<<(const char* ascii);
    // A value with the separator written before it (";", "; ", "\n  " or none):
    // a value that holds ";", a double quote or a line break is quoted, the quote
    // right after the separator's ";" (or line break) and before its blanks, each
    // quote inside doubled: "; " and Agua; fría give ;" Agua; fría".
    EscritorExportacion& Campo(const QString& separador, const QString& valor);
    // The same for a value that repeats (an article's name): its bytes are kept.
    EscritorExportacion& CampoRepetido(const QString& separador, const QString& valor);

    // Bytes already in Windows-1252 with CR LF line ends.
    EscritorExportacion& Bytes(const QByteArray& bytes);

private:
    friend QString GuardarExportacion(const QString&, const QString&,
                                      const std::function<void(EscritorExportacion&)>&);
    explicit EscritorExportacion(QSaveFile& fichero, const QString& ruta);
    void Vaciar();

    QSaveFile& fichero_;
    QString ruta_;
    QByteArray pendiente_;
    QHash<QString, QByteArray> repetidos_;
};

// Whether a spreadsheet would run a text cell that begins with this character as
// a formula: "=", "+", "-", "@", a tab or a carriage return.
constexpr bool EmpiezaFormula(char primero) {
    return primero == '=' || primero == '+' || primero == '-' || primero == '@' || primero == '\t' || primero == '\r';
}
// A text cell as the file holds it: one that a spreadsheet would run as a formula
// gets one blank before it, and is shown as written. Texts only: a number's
// column (a price, a negative stock) is never passed through it.
QString TextoSinFormula(const QString& texto);

// The text of one value as EscritorExportacion::Campo writes it (a QString).
QString CampoExportacion(const QString& separador, const QString& valor);
// A text as the file holds it: Windows-1252, each "\n" as CR LF.
QByteArray BytesExportacion(const QString& texto);

// Writes as the file `nombre` of the export folder of the settings file (created
// when missing) what `escribir` gives, and returns its path. The file is written
// aside and takes its name at the end: when writing fails, or `escribir` throws
// (the database's error while the rows are read), nothing of the new file is
// left and a file of that name already there is as it was. A file of that
// name that is read-only, or that this user may not write, is not replaced.
// Throws ErrorExportacion, naming the folder or the file, when it cannot be
// written; what `escribir` throws passes through.
QString GuardarExportacion(const QString& ficheroAjustes, const QString& nombre,
                           const std::function<void(EscritorExportacion&)>& escribir);
// The same with bytes already made.
QString GuardarExportacion(const QString& ficheroAjustes, const QString& nombre, const QByteArray& bytes);
