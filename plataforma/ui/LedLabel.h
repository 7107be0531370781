#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace plataforma::ui {

// A display of LED digits ("  12,50 €", "00:00"): digits, blanks and minus as
// seven segments, with the segments that are off shown faintly; point, comma and
// colon as dots; any other character (letters, "€", "*") in a bold font of the
// LED colour. The characters are as high as the widget allows and keep their
// proportions; the text is right-aligned unless told otherwise.
class LedLabel : public QWidget {
    Q_OBJECT
public:
    explicit LedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    void setColor(const QColor& on);
    QColor color() const { return on_; }
    // The colour of segments that are off; an invalid colour takes a faint shade of
    // the LED colour, the background colour hides them.
    void setOffColor(const QColor& off);
    QColor offColor() const;
    void setBackgroundColor(const QColor& background);
    QColor backgroundColor() const { return background_; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }
    // The least number of characters the display is sized for: shorter texts are
    // padded with blank digits, so that changing texts keep one size. 0: the text's.
    void setDigitCount(int count);
    int digitCount() const { return digits_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText() const;

    QString text_;
    QColor on_{255, 48, 32};
    QColor off_;
    QColor background_{18, 18, 18};
    Qt::Alignment alignment_ = Qt::AlignRight | Qt::AlignVCenter;
    int digits_ = 0;
};

}  // namespace plataforma::ui
