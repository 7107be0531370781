/*
 * Keeps a catalogue row's picture in step with its IMAGEN column. The constructor builds the path
 * edit, the choose button and the 96×96 picture in the given panel; the object itself is parented
 * to the window and listens to the window's main data source. Each data change, and each entry
 * into Edit, reloads the picture through Mostrar. Elegir writes the relative path of a chosen file
 * and shows it once itself, with eligiendo_ silencing the data change that its own write causes.
 */
#include "admin/maestros/Imagencatalogo.h"

#include "admin/maestros/ReglasCatalogo.h"
#include "admin/principal/Formcabecera.h"
#include "plataforma/texto/Rutas.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/Imagenes.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>

using plataforma::bd::DatasetState;

ImagenCatalogo::ImagenCatalogo(TfrmCabecera& ventana, QWidget* panel, const QString& carpeta)
    : QObject(&ventana), RutaImagenes(carpeta), ventana_(ventana) {
    edtImagen = ventana.Enlazar(new plataforma::ui::DBEdit(panel), QStringLiteral("IMAGEN"));
    edtImagen->setObjectName(QStringLiteral("edtImagen"));
    btnImagen = new QPushButton(QStringLiteral("Imagen"), panel);
    btnImagen->setObjectName(QStringLiteral("btnImagen"));
    btnImagen->setToolTip(QStringLiteral("Elegir el archivo de la imagen"));
    btnImagen->setFocusPolicy(Qt::NoFocus);
    PonerTag(btnImagen, 1);
    Imagen = new QLabel(panel);
    Imagen->setObjectName(QStringLiteral("Imagen"));
    Imagen->setFixedSize(96, 96);
    Imagen->setAlignment(Qt::AlignCenter);
    Imagen->setFrameStyle(QFrame::Box | QFrame::Plain);
    Imagen->setAutoFillBackground(true);
    {
        QPalette p = Imagen->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, QColor(0xb0, 0xb0, 0xb0));
        Imagen->setPalette(p);
    }

    connect(btnImagen, &QPushButton::clicked, this, [this] { plataforma::ui::runShowingErrors([this] { Elegir(); }); });
    connect(&ventana.dsPrincipal, &plataforma::bd::DataSource::dataChanged, this,
            [this](plataforma::bd::Field* f) { DatosCambiados(f); });
    // Entering edit is a change of the record as the window shows it.
    connect(&ventana.dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] {
        if (ventana_.tblPrincipal.state() == DatasetState::Edit) Mostrar();
    });
}

void ImagenCatalogo::DatosCambiados(plataforma::bd::Field* campo) {
    if (eligiendo_) return;
    // An edit writes its field at every key: what is typed is told about once, when
    // the edit is finished, not at each key.
    auto* tecleando = qobject_cast<plataforma::ui::DBEdit*>(QApplication::focusWidget());
    // A change not typed into the focused edit bound to that very field (a move, a null field, a
    // change made by code) is shown at once, with its message.
    if (!campo || !tecleando || tecleando->field() != campo || !tecleando->isModified()) {
        Mostrar();
        return;
    }
    // While typing, the picture follows the text without messages. A single-shot connection on
    // editingFinished then shows it with the message, and it is only made when avisoTecleado_ does
    // not already hold one.
    Mostrar(false);
    if (!avisoTecleado_)
        avisoTecleado_ =
            connect(tecleando, &QLineEdit::editingFinished, this, [this] { Mostrar(); }, Qt::SingleShotConnection);
}

bool ImagenCatalogo::Mostrar() { return Mostrar(true); }

bool ImagenCatalogo::Mostrar(bool avisar) {
    const plataforma::bd::Dataset& tabla = ventana_.tblPrincipal;
    const plataforma::bd::Field* f = tabla.active() ? tabla.findField(QStringLiteral("IMAGEN")) : nullptr;
    const QString ruta = f ? f->asString() : QString();
    QImage imagen;
    if (tabla.active()) {
        const QString fichero = plataforma::ui::findPictureFile(RutaImagenes, NombreImagenMostrada(ruta));
        if (!fichero.isEmpty()) imagen = plataforma::ui::loadImageFile(fichero);
    }
    if (imagen.isNull()) {
        Imagen->clear();
        // Only a file the row names is told about (an empty path names none), and only
        // while the row is edited.
        const DatasetState estado = ventana_.tblPrincipal.state();
        if (avisar && !ruta.isEmpty() && (estado == DatasetState::Edit || estado == DatasetState::Insert))
            plataforma::ui::showMessage(QStringLiteral("El archivo seleccionado no es una imagén válida"));
        return false;
    }
    // Scaled to the label's contents, keeping proportions: inside the 1-pixel box frame that area
    // is 94×94, so a 200×100 bitmap shows as 94×47.
    Imagen->setPixmap(QPixmap::fromImage(
        imagen.scaled(Imagen->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

bool ImagenCatalogo::Elegir() {
    // Refuses when the row cannot be changed through the edit, so a call outside editing writes
    // nothing.
    if (btnImagen->isHidden() || !btnImagen->isEnabled() || edtImagen->isReadOnly()) return false;
    const std::optional<QString> fichero = plataforma::ui::openFileDialog(
        QStringLiteral("Seleccionar imagen"), plataforma::texto::localPath(RutaImagenes), QStringLiteral("Bitmaps (*.bmp)"));
    if (!fichero) return false;
    {
        // The rollback restores eligiendo_ even if writeText throws. While it is set,
        // DatosCambiados ignores the change the write causes, and Mostrar below shows the result
        // once.
        QScopedValueRollback<bool> guarda(eligiendo_, true);
        edtImagen->writeText(RutaImagenRelativa(RutaImagenes, *fichero));
    }
    Mostrar();
    return true;
}
