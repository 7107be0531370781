/*
 * Shows a laid-out report in a dialog one page at a time: a row of navigation, zoom, print, PDF
 * and close buttons above a scroll area whose label holds the current page painted as an image.
 * Every change of page or zoom goes through showPage, setZoom or fitWidth, and each of them ends
 * in refresh. refresh updates the position text and button states, lays out a page only when the
 * index changed, and repaints it at 96 dpi times the zoom. Fitting to the width stays on until a
 * zoom call clears it, and resizeEvent fits again after each resize. Printing and saving as PDF
 * pass the whole model on and show any ReportError in a message box.
 */
#include "plataforma/informes/Preview.h"

#include "plataforma/ui/Dialogos.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace plataforma::informes {

namespace {

// At zoom 1 a page is drawn at this many pixels per inch, its real size on such a screen.
constexpr double kScreenDpi = 96;
// Zoom is held between a quarter and four times the real size.
constexpr double kMinZoom = 0.25, kMaxZoom = 4;

// Adds a text-only button of at least 36 by 36 to row; parented to parent, so the dialog owns it.
QToolButton* button(QWidget* parent, QHBoxLayout* row, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(36);
    b->setMinimumWidth(36);
    b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);  // its text never cut
    row->addWidget(b);
    return b;
}

}  // namespace

PreviewWindow::PreviewWindow(PageModel model, PrinterTarget target, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), target_(std::move(target)) {
    setWindowTitle(model_.title.isEmpty() ? QStringLiteral("Vista previa") : QStringLiteral("Vista previa - ") + model_.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The default chooser is a save dialog filtered to PDF files; an empty path it returns cancels
    // the save.
    choosePdfPath = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Guardar como PDF"), suggested,
                                            QStringLiteral("Documentos PDF (*.pdf)"));
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    layout->addLayout(bar);
    first_ = button(this, bar, QStringLiteral("|◀"), QStringLiteral("Primera página"));
    previous_ = button(this, bar, QStringLiteral("◀"), QStringLiteral("Página anterior (RePág)"));
    position_ = new QLabel(this);
    position_->setAlignment(Qt::AlignCenter);
    position_->setMinimumWidth(100);
    bar->addWidget(position_);
    next_ = button(this, bar, QStringLiteral("▶"), QStringLiteral("Página siguiente (AvPág)"));
    last_ = button(this, bar, QStringLiteral("▶|"), QStringLiteral("Última página"));
    bar->addSpacing(8);
    QToolButton* out = button(this, bar, QStringLiteral("−"), QStringLiteral("Alejar"));
    QToolButton* in = button(this, bar, QStringLiteral("+"), QStringLiteral("Acercar"));
    QToolButton* width = button(this, bar, QStringLiteral("Ancho de página"), QStringLiteral("Ajustar al ancho"));
    QToolButton* whole = button(this, bar, QStringLiteral("100 %"), QStringLiteral("Tamaño real"));
    bar->addStretch();
    QToolButton* printButton = button(this, bar, QStringLiteral("Imprimir"), QStringLiteral("Imprimir el informe"));
    QToolButton* pdf = button(this, bar, QStringLiteral("Guardar PDF"), QStringLiteral("Guardar el informe como PDF"));
    QToolButton* close = button(this, bar, QStringLiteral("Cerrar"), QStringLiteral("Cerrar la vista previa (Esc)"));
    printButton->setObjectName(QStringLiteral("imprimir"));
    pdf->setObjectName(QStringLiteral("guardarPdf"));

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Created without a parent; setWidget hands it to the scroll area, which then owns it.
    picture_ = new QLabel;
    picture_->setMargin(12);
    scroll_->setWidget(picture_);
    // Not resizable, so the label keeps the image's size and scroll bars appear when the page is
    // larger than the view.
    scroll_->setWidgetResizable(false);
    layout->addWidget(scroll_, 1);

    connect(first_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    // Each step multiplies or divides by 1.25, so five steps up from 1 reach about 3.05; setZoom
    // clamps the result.
    connect(out, &QToolButton::clicked, this, [this] { setZoom(zoom_ / 1.25); });
    connect(in, &QToolButton::clicked, this, [this] { setZoom(zoom_ * 1.25); });
    connect(width, &QToolButton::clicked, this, [this] { fitWidth(); });
    // Also ends fitting to the width, since setZoom clears fitsWidth_.
    connect(whole, &QToolButton::clicked, this, [this] { setZoom(1); });
    connect(printButton, &QToolButton::clicked, this, [this] { printReport(); });
    connect(pdf, &QToolButton::clicked, this, [this] { saveAsPdf(); });
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    // The first paint is at zoom 1; fitting to the width waits for the first resize, when the
    // scroll area has a size.
    refresh();
}

void PreviewWindow::showPage(int index) {
    // The upper bound max(n - 1, 0) keeps the range valid with no pages, leaving page_ at 0; with
    // 3 pages, 5 becomes 2 and -1 becomes 0.
    page_ = std::clamp(index, 0, std::max(pageCount() - 1, 0));
    refresh();
    scroll_->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(double zoom) {
    // Any explicit zoom stops fitting; fitWidth sets the flag again after its own call.
    fitsWidth_ = false;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    refresh();
}

void PreviewWindow::fitWidth() {
    // The room beside a vertical scroll bar, which a page fitted to the width always has.
    const double pageWidth = model_.setup.width() / 25.4 * kScreenDpi;
    // Example: a 1200-pixel viewport, a 17-pixel scroll bar and a 12-pixel margin leave 1200 − 17
    // − 24 − 2 = 1157, a zoom of about 1.458.
    const double room = scroll_->maximumViewportSize().width() - scroll_->verticalScrollBar()->sizeHint().width() -
                        2 * picture_->margin() - 2;
    // Before the window is laid out the room can be zero or less; the zoom is kept, and the flag
    // still set lets the next resize try again.
    if (pageWidth > 0 && room > 0)
        setZoom(room / pageWidth);
    fitsWidth_ = true;
}

void PreviewWindow::refresh() {
    const int n = pageCount();
    position_->setText(n == 0 ? QStringLiteral("Sin páginas")
                              : QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(n));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    // Next and last are off on the last page and also with no pages, where 0 + 1 < 0 fails.
    next_->setEnabled(page_ + 1 < n);
    last_->setEnabled(page_ + 1 < n);
    if (n == 0) {
        picture_->setPixmap(QPixmap());
        picture_->adjustSize();
        return;
    }
    // The image is painted in physical pixels and tagged with the ratio, so it shows at its
    // logical size without blurring on high-density screens.
    const qreal ratio = devicePixelRatioF();
    // A page is laid out only when the index changes; zoom changes repaint the cached page, which
    // matters for a model laid out on demand.
    if (shownIndex_ != page_) {
        shown_ = model_.page(page_);
        shownIndex_ = page_;
    }
    QImage image = pageImage(shown_, kScreenDpi * zoom_ * ratio);
    image.setDevicePixelRatio(ratio);
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->adjustSize();
}

void PreviewWindow::printReport() {
    try {
        const PrinterChoice choice = print(model_, target_);
        // A notice means the asked printer was not found and another one was used.
        if (!choice.notice.isEmpty())
            ui::showMessage(choice.notice, QStringLiteral("Impresión"), ui::Icon::Warning);
    } catch (const ReportError& e) {
        // Errors from choosing the printer or printing end here in a message box and are not
        // passed on.
        ui::showError(e.message(), QStringLiteral("Impresión"));
    }
}

void PreviewWindow::saveAsPdf() {
    const QString suggested = (model_.title.isEmpty() ? QStringLiteral("informe") : model_.title) + QStringLiteral(".pdf");
    // No chooser counts as a cancel.
    const QString path = choosePdfPath ? choosePdfPath(this, suggested) : QString();
    if (path.isEmpty())
        return;
    try {
        writePdf(model_, path);
    } catch (const ReportError& e) {
        ui::showError(e.message(), QStringLiteral("Guardar como PDF"));
    }
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Page Up and Page Down move one page, clamped by showPage; Ctrl+Home and Ctrl+End go to the
    // ends; every other key, Esc included, goes to QDialog.
    case Qt::Key_PageDown: showPage(page_ + 1); return;
    case Qt::Key_PageUp: showPage(page_ - 1); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) { showPage(0); return; }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) { showPage(pageCount() - 1); return; }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A zero-delay timer defers fitting until the layout has resized the viewport; the flag is
    // checked again because a zoom may come first.
    if (fitsWidth_)  // once the layout has given the scroll area its new size
        QTimer::singleShot(0, this, [this] {
            if (fitsWidth_)
                fitWidth();
        });
}

// The dialog lives on the stack only for the modal run, with its own copies of the model and
// target.
void showPreview(const PageModel& model, const PrinterTarget& target) {
    PreviewWindow window(model, target);
    // The whole screen also where no window manager applies the maximised state.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    // Maximised after the geometry is set, so the window covers the available screen area either
    // way.
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    ui::execModal(window);
}

}  // namespace plataforma::informes
