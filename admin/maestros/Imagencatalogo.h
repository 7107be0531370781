#pragma once

#include <QObject>
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class TfrmCabecera;

namespace plataforma::bd {
class Field;
}
namespace plataforma::ui {
class DBEdit;
}

// The picture of a catalogue row (a group, a family, an article): a file named in
// the row's IMAGEN column by its path relative to the images folder of the
// workstation's cash desk. Made inside a window's data panel: the edit of the path
// ("Imagen:"), the button "Imagen" that chooses a bitmap file, and the picture.
// The picture is shown again at every change of the window's data: the record
// moving, entering edit, a field changing. While the row is edited, a picture file
// that cannot be loaded is told about at each of those changes; a text being
// typed counts as one change, told when its edit is left or Enter is pressed.
class ImagenCatalogo : public QObject {
    Q_OBJECT
public:
    ImagenCatalogo(TfrmCabecera& ventana, QWidget* panel, const QString& carpeta);

    QString RutaImagenes;  // ends in a backslash
    plataforma::ui::DBEdit* edtImagen = nullptr;
    QPushButton* btnImagen = nullptr;
    QLabel* Imagen = nullptr;

    // Shows the picture of the row: "SinImg.bmp" of the folder for an empty path.
    // A file that cannot be loaded clears the picture and, unless the row is only
    // being browsed, the user is told. False when nothing was shown.
    bool Mostrar();
    // The button: a bitmap chosen in the picture dialog, which starts in the images
    // folder, goes into the path by its relative path and is shown. A cancelled
    // dialog changes nothing. False when nothing was chosen.
    bool Elegir();

private:
    bool Mostrar(bool avisar);
    void DatosCambiados(plataforma::bd::Field* campo);

    TfrmCabecera& ventana_;
    bool eligiendo_ = false;                 // Elegir shows what it chose itself
    QMetaObject::Connection avisoTecleado_;  // the edit being typed in, until it is left
};
