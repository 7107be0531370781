#pragma once

#include <QFont>
#include <QLabel>

namespace plataforma::ui {

// A label for a figure (an amount, a count): its text on one line, whole, in the
// label's font when it fits the label's width and smaller when it does not, as much
// smaller as it must; never cut. It asks its layout for no more than a little width.
class FittingLabel : public QLabel {
public:
    explicit FittingLabel(QWidget* parent = nullptr);
    explicit FittingLabel(const QString& text, QWidget* parent = nullptr);

    // The font the text shows in at the label's present width.
    QFont shownFont() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plataforma::ui
