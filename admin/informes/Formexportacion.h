#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>

class EscritorExportacion;
class QLabel;
class QPushButton;

// The small window of an export to a file for a spreadsheet: "Exportando datos a
// fichero excel...", a line with the outcome and one button. The outcome line is
// green with "Archivo <name> generado correctamente" and the button says "Ok" only
// when the file was written whole; otherwise it is red, "Error al crear el
// Archivo ", the button says "Cerrar", and a message has told what went wrong.
class TfrmExportacion : public QDialog {
    Q_OBJECT
public:
    TfrmExportacion(const QString& nombre, const QString& titulo, QWidget* owner = nullptr);

    QLabel* lblTitulo1 = nullptr;
    QLabel* lbltitulo2 = nullptr;
    QPushButton* btnCerrarOk = nullptr;

    // The settings file whose EXCELDIR is the folder: the data module's (the program's) by default.
    QString FicheroAjustes;
    // The moment the file's name is made of.
    std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };
    // The bare name of the file and its full path.
    QString NombreFichero, RutaFichero;

    // The result 1 when the button says "Ok", else 0; the window closes.
    void btnCerrarOkClick();
    // Whether the last export wrote its file.
    bool Generado() const { return generado_; }
    // The export of a window that writes its file once it is shown.
    virtual void GenerarFichero() {}

protected:
    // Names the file with `prefijo` and the moment, in the export folder.
    void Nombrar(const QString& prefijo);
    // Writes the file whole through `escribir` and shows the outcome; an error
    // (the database's, or the file's) is told in a message, and nothing of the
    // file is left.
    void Escribir(const std::function<void(EscritorExportacion&)>& escribir);
    // The same, but a file of that name already there is replaced only after the
    // user agrees (asked before anything is written).
    void EscribirPreguntando(const std::function<void(EscritorExportacion&)>& escribir);
    // The outcome line and the button.
    void Resultado(bool generado);
    // Runs GenerarFichero once the window is first shown (its activation).
    bool GenerarAlMostrar = false;
    void showEvent(QShowEvent* event) override;

private:
    bool generado_ = false;
    bool mostrada_ = false;
};
