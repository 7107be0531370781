/*
 * Implements the export window shared by the spreadsheet exports. The constructor lays out the two
 * labels and the button. Nombrar fixes the file's bare name and full path. Escribir and
 * EscribirPreguntando write through GuardarExportacion and then set the outcome through Resultado,
 * and the button closes with 1 only after a success. A subclass either calls Nombrar and then
 * Escribir itself, or sets GenerarAlMostrar and overrides GenerarFichero, which showEvent queues
 * once. Nombrar must come before any write, since both writes and the messages use NombreFichero
 * and RutaFichero.
 */
#include "admin/informes/Formexportacion.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/bd/Error.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Exportacion.h"
#include "shared/datos/Mdatos.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmExportacion::TfrmExportacion(const QString& nombre, const QString& titulo, QWidget* owner)
    : QDialog(owner), FicheroAjustes(ModDatos ? ModDatos->FicheroAjustes : plataforma::registro::defaultPath()) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, ColoresCabecera::Fondo);
    setPalette(fondo);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 18, 24, 14);
    v->setSpacing(14);
    lblTitulo1 = new QLabel(QStringLiteral("Exportando datos a fichero excel..."), this);
    lblTitulo1->setObjectName(QStringLiteral("lblTitulo1"));
    QFont negrita = lblTitulo1->font();
    negrita.setBold(true);
    lblTitulo1->setFont(negrita);
    lblTitulo1->setStyleSheet(QStringLiteral("color: navy;"));
    v->addWidget(lblTitulo1);
    lbltitulo2 = new QLabel(this);
    lbltitulo2->setObjectName(QStringLiteral("lbltitulo2"));
    lbltitulo2->setFont(negrita);
    lbltitulo2->setAlignment(Qt::AlignCenter);
    // One line, however long the file's name: the window widens to show it whole,
    // also when the outcome comes once it is shown.
    v->addWidget(lbltitulo2);
    // The strut keeps the column at least 420 wide even while the outcome label is empty.
    v->addStrut(420);
    btnCerrarOk = new QPushButton(QStringLiteral("Cerrar"), this);
    btnCerrarOk->setObjectName(QStringLiteral("btnCerrarOk"));
    btnCerrarOk->setMinimumWidth(100);
    v->addWidget(btnCerrarOk, 0, Qt::AlignCenter);
    connect(btnCerrarOk, &QPushButton::clicked, this, [this] { btnCerrarOkClick(); });
}

// The result depends on the button's text, which Resultado sets to "Ok" only after a success.
// Renaming either label changes what callers receive.
void TfrmExportacion::btnCerrarOkClick() { done(btnCerrarOk->text() == QLatin1String("Ok") ? 1 : 0); }

void TfrmExportacion::Nombrar(const QString& prefijo) {
    // Ahora can be replaced, so a fixed moment gives a predictable name. RutaFichero is derived
    // from the same settings file the write uses.
    NombreFichero = NombreExportacion(prefijo, Ahora());
    RutaFichero = RutaExportacion(FicheroAjustes, NombreFichero);
}

void TfrmExportacion::Resultado(bool generado) {
    generado_ = generado;
    lbltitulo2->setText(generado ? QStringLiteral("Archivo ") + NombreFichero + QStringLiteral(" generado correctamente")
                                 : QStringLiteral("Error al crear el Archivo "));
    lbltitulo2->setStyleSheet(generado ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    btnCerrarOk->setText(generado ? QStringLiteral("Ok") : QStringLiteral("Cerrar"));
}

void TfrmExportacion::Escribir(const std::function<void(EscritorExportacion&)>& escribir) {
    QString motivo, detalles;
    try {
        // The write is given the settings file and the bare name, not RutaFichero. The return
        // keeps a success out of the error path below.
        GuardarExportacion(FicheroAjustes, NombreFichero, escribir);
        Resultado(true);
        return;
    } catch (const ErrorExportacion& e) {
        motivo = e.Mensaje();
    } catch (const plataforma::bd::DatabaseError& e) {
        // Only database errors carry details, and they are passed to the message as its extra
        // text.
        motivo = e.message() + QStringLiteral("\nNo se ha guardado el fichero \"%1\": no queda nada de él.").arg(RutaFichero);
        detalles = e.details();  // the engine's own error and the statement, for support
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what()) +
                 QStringLiteral("\nNo se ha guardado el fichero \"%1\": no queda nada de él.").arg(RutaFichero);
    }
    // The window is switched to the failed state before the modal message, so it already shows red
    // behind it.
    Resultado(false);
    plataforma::ui::showMessage(QStringLiteral("Error generando el fichero. \n") + motivo, QStringLiteral(" Error"),
                                plataforma::ui::Icon::Error, detalles);
}

void TfrmExportacion::EscribirPreguntando(const std::function<void(EscritorExportacion&)>& escribir) {
    // The question is asked only when a file already exists at RutaFichero. Any answer other than
    // Yes cancels before anything is written.
    if (QFileInfo::exists(RutaFichero) &&
        plataforma::ui::askYesNo(QStringLiteral("¿ Este archivo ya existe. ¿ desea sobrescribirlo ?"),
                                 QStringLiteral("Atención , archivo existente")) != plataforma::ui::Answer::Yes) {
        plataforma::ui::showMessage(QStringLiteral("Se cerrará la pantalla ... "), QStringLiteral("Operación anulada"),
                                    plataforma::ui::Icon::Information);
        // A cancel counts as a failure: Generado is false, the button says "Cerrar" and the
        // dialog's result is 0.
        Resultado(false);
        return;
    }
    Escribir(escribir);
}

void TfrmExportacion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // mostrada_ keeps a hide and a later show from running the export a second time.
    if (!GenerarAlMostrar || mostrada_) return;
    mostrada_ = true;
    // The zero-delay timer lets showEvent return first, so the window is on screen before the
    // export and any question it asks.
    QTimer::singleShot(0, this, [this] { GenerarFichero(); });
}
