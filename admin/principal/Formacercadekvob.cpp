/*
 * Extends the base about box with a gradient banner that carries the product name and version. The
 * banner goes into the base's Contenido layout, and the box replaces the base's phone line.
 * Closing the window only hides it, so the same instance, with its figures, is shown again.
 */
#include "admin/principal/Formacercadekvob.h"

#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

TfrmAcercaDeKVOB* frmAcercaDeKVOB = nullptr;

namespace {

// The banner under the maker's panel: a colour gradient behind the product's name.
class BandaDegradada : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient runs across the current width and is rebuilt on every paint, so it follows
    // resizing.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x0d, 0x47, 0xa1));
        g.setColorAt(1, QColor(0x42, 0xa5, 0xf5));
        p.fillRect(rect(), g);
    }
};

}  // namespace

TfrmAcercaDeKVOB::TfrmAcercaDeKVOB(QWidget* parent) : TfrmAcercaDe(parent) {
    setObjectName(QStringLiteral("frmAcercaDeKVOB"));
    setWindowTitle(QStringLiteral("Acerca de MIRAN VELTA"));
    // The base constructor has already run at this point, so this overwrites the text it set.
    lblTelefonos->setText(QStringLiteral("Tel. 910 000 010 · Fax 910 000 011"));

    LMDPanelFill1 = new BandaDegradada(this);
    LMDPanelFill1->setFixedHeight(90);
    auto* producto = new QLabel(QStringLiteral("MIRAN VELTA"), LMDPanelFill1);
    QFont grande(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    producto->setFont(grande);
    producto->setStyleSheet(QStringLiteral("color: white"));
    // Parented to the label, so it is deleted along with it.
    auto* sombra = new QGraphicsDropShadowEffect(producto);
    sombra->setOffset(2, 2);
    sombra->setBlurRadius(3);
    sombra->setColor(QColor(0, 0, 0, 160));
    producto->setGraphicsEffect(sombra);
    LMDLabel4 = new QLabel(QStringLiteral("Versión 2.6.1 "), LMDPanelFill1);
    LMDLabel4->setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
    LMDLabel4->setStyleSheet(QStringLiteral("color: white"));
    auto* banda = new QVBoxLayout(LMDPanelFill1);
    banda->addWidget(producto, 0, Qt::AlignCenter);
    banda->addWidget(LMDLabel4, 0, Qt::AlignRight | Qt::AlignBottom);
    // Contenido lies directly under Panel1, so the banner appears below the maker's panel and
    // above the machine figures.
    Contenido->addWidget(LMDPanelFill1);
}

// Ignoring the event keeps the window alive. Hiding it means the next showing reuses this object
// rather than building a new one.
void TfrmAcercaDeKVOB::closeEvent(QCloseEvent* e) {
    e->ignore();
    hide();
}
