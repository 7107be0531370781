#pragma once

#include <QObject>
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class TfrmCabecera;

namespace plataforma::ui {
class DBEdit;
}

// The picture of a catalogue row (a group, a family, an article): a file named in
// the row's IMAGEN column by its path relative to the images folder of the
// workstation's cash desk. Made inside a window's data panel: the edit of the path
// ("Imagen:"), the button "Imagen" that chooses a bitmap file, and the picture.
// The window shows the picture again when its record moves or the path changes.
class ImagenCatalogo : public QObject {
    Q_OBJECT
public:
    ImagenCatalogo(TfrmCabecera& ventana, QWidget* panel, const QString& carpeta);

    QString RutaImagenes;  // ends in a backslash
    plataforma::ui::DBEdit* edtImagen = nullptr;
    QPushButton* btnImagen = nullptr;
    QLabel* Imagen = nullptr;

    // Shows the picture of the row: "SinImg.bmp" of the folder for an empty path.
    // A file that cannot be loaded clears the picture; `avisar` then tells the
    // user while the row is being edited. False when nothing was shown.
    bool Mostrar(bool avisar);
    // The button: a bitmap chosen in the picture dialog, which starts in the images
    // folder, goes into the path by its relative path and is shown. A cancelled
    // dialog changes nothing. False when nothing was chosen.
    bool Elegir();

private:
    TfrmCabecera& ventana_;
};
