#pragma once

#include "plataforma/informes/Render.h"

#include <QDialog>
#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace plataforma::informes {

// The report on screen, maximised: page by page, zoomed, printed on its printer
// or saved as PDF.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(PageModel model, PrinterTarget target, QWidget* parent = nullptr);

    int page() const { return page_; }  // 0-based
    int pageCount() const { return model_.pageCount(); }
    double zoom() const { return zoom_; }  // 1 = the page's real size on a 96 dpi screen

    void showPage(int index);
    void setZoom(double zoom);
    void fitWidth();  // and keeps fitting it while the window changes size
    void printReport();  // on the target printer; what happened is told in a message box
    void saveAsPdf();    // asks for the file through choosePdfPath

    // Asks where to save the PDF ("" cancels); a file dialog unless replaced.
    std::function<QString(QWidget* parent, const QString& suggested)> choosePdfPath;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    PageModel model_;
    int shownIndex_ = -1;  // the page laid out for the screen (a model laid out on demand makes it anew)
    Page shown_;
    PrinterTarget target_;
    int page_ = 0;
    double zoom_ = 1;
    bool fitsWidth_ = true;  // until the user zooms
    QScrollArea* scroll_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* position_ = nullptr;
    QToolButton *first_ = nullptr, *previous_ = nullptr, *next_ = nullptr, *last_ = nullptr;
};

// Shows the preview modally (plataforma::ui::execModal), opened at page width.
void showPreview(const PageModel& model, const PrinterTarget& target = {});

}  // namespace plataforma::informes
