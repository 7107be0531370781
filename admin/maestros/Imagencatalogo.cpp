#include "admin/maestros/Imagencatalogo.h"

#include "admin/maestros/ReglasCatalogo.h"
#include "admin/principal/Formcabecera.h"
#include "plataforma/texto/Rutas.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/Imagenes.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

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
    // A path typed by hand is tried when the user leaves it.
    connect(edtImagen, &QLineEdit::editingFinished, this, [this] {
        if (!edtImagen->isReadOnly()) Mostrar(true);
    });
    connect(&ventana.dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        if (!f || f->fieldName().compare(QLatin1String("IMAGEN"), Qt::CaseInsensitive) == 0) Mostrar(false);
    });
}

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
        // Only a file the user named is told about, and only while the row is edited.
        const DatasetState estado = ventana_.tblPrincipal.state();
        if (avisar && !ruta.isEmpty() && (estado == DatasetState::Edit || estado == DatasetState::Insert))
            plataforma::ui::showMessage(QStringLiteral("El archivo seleccionado no es una imagén válida"));
        return false;
    }
    Imagen->setPixmap(QPixmap::fromImage(
        imagen.scaled(Imagen->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

bool ImagenCatalogo::Elegir() {
    if (btnImagen->isHidden() || !btnImagen->isEnabled() || edtImagen->isReadOnly()) return false;
    const std::optional<QString> fichero = plataforma::ui::openFileDialog(
        QStringLiteral("Seleccionar imagen"), plataforma::texto::localPath(RutaImagenes), QStringLiteral("Bitmaps (*.bmp)"));
    if (!fichero) return false;
    edtImagen->writeText(RutaImagenRelativa(RutaImagenes, *fichero));
    Mostrar(true);
    return true;
}
