#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>

// What the touch dialogs share: a button sized and drawn for a finger, the
// pictures they put on their buttons, and the colours they are given as TColor.

// A TColor integer (0x00BBGGRR) as a colour.
QColor ColorTColor(int tcolor);

// Fills a window's background with a plain colour.
void PonerFondo(QWidget* ventana, const QColor& color);

// The pictures of the touch dialogs' buttons, drawn at any size; light arrows
// are for dark backgrounds.
enum class IconoTactil { Aceptar, Cancelar, Arriba, Abajo, Izquierda, Derecha };
QPixmap PintarIcono(IconoTactil icono, int lado, bool claro = false);

// A button glyph read from a bitmap: the colour of its bottom-left pixel is the
// transparent one, as glyph bitmaps are drawn.
QPixmap GlifoDeBitmap(const QImage& bitmap);

// A raised, rounded button: its picture (the icon, at iconSize) over its caption,
// which wraps onto as many lines as it needs; without a picture the caption is
// centred, without a caption the picture. Pressed it looks pushed in, disabled
// flat and greyed.
class BotonTactil : public QPushButton {
    Q_OBJECT
public:
    explicit BotonTactil(const QString& texto = QString(), QWidget* parent = nullptr);

    // Pixel size of the caption's bold font.
    void setTamanoTexto(int pixeles);
    // The picture on the left of the caption instead of over it.
    void setIconoAlLado(bool alLado);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool alLado_ = false;
};
