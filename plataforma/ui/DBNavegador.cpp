/*
 * Draws four arrow tool buttons and keeps their enabled state in step with a data source's
 * dataset. updateButtons runs on every record-level dataChanged, every stateChanged, every enable
 * change of the widget and after each click. A click moves the cursor only while its button is
 * enabled. The connections are kept as handles and cut when the source changes and in the
 * destructor.
 */
#include "plataforma/ui/DBNavegador.h"

#include "plataforma/bd/Dataset.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace plataforma::ui {

using bd::DatasetState;

namespace {

// A triangle pointing left or right, with a bar for First and Last.
QIcon arrowIcon(DBNavigator::Button b) {
    QIcon icon;
    // Each icon gets one pixmap per mode, with one ink for Normal and another for Disabled, drawn
    // at 32 pixels and shown at 16.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = mode == QIcon::Normal ? QColor(0x24, 0x4a, 0x7a) : QColor(0xa8, 0xa8, 0xa8);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        const bool left = b == DBNavigator::First || b == DBNavigator::Prior;
        const bool bar = b == DBNavigator::First || b == DBNavigator::Last;
        QPainterPath tri;
        // The tip lies on the side the arrow points: left arrows run from x 9 to 21, right ones
        // from 23 back to 11, and the bar sits against the tip.
        const qreal tip = left ? 9 : 23, base = left ? 21 : 11;
        tri.moveTo(tip, 16);
        tri.lineTo(base, 8);
        tri.lineTo(base, 24);
        tri.closeSubpath();
        p.drawPath(tri);
        if (bar) p.drawRect(left ? QRectF(6, 8, 3, 16) : QRectF(23, 8, 3, 16));
        icon.addPixmap(pm, mode);
    }
    return icon;
}

}  // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    const char* names[] = {"Primero", "Anterior", "Siguiente", "Último"};
    // The loop relies on First..Last being 0..3, which are also the indexes of names and buttons_.
    for (int i = First; i <= Last; ++i) {
        auto* b = new QToolButton(this);
        b->setIcon(arrowIcon(static_cast<Button>(i)));
        b->setIconSize(QSize(16, 16));
        b->setToolTip(QString::fromUtf8(names[i]));
        b->setAutoRaise(true);
        // With NoFocus, clicking a button leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(26, 26);
        connect(b, &QToolButton::clicked, this, [this, i] { click(static_cast<Button>(i)); });
        buttons_[i] = b;
        row->addWidget(b);
    }
    updateButtons();
}

DBNavigator::~DBNavigator() {
    disconnect(dataLink_);
    disconnect(stateLink_);
}

void DBNavigator::setDataSource(bd::DataSource* source) {
    disconnect(dataLink_);
    disconnect(stateLink_);
    source_ = source;
    if (source) {
        dataLink_ = connect(source, &bd::DataSource::dataChanged, this, [this](bd::Field* f) {
            if (!f) updateButtons();
        });
        stateLink_ = connect(source, &bd::DataSource::stateChanged, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::click(Button b) {
    bd::Dataset* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds || !isEnabled() || !buttons_[b]->isEnabled()) return;
    switch (b) {
    case First: ds->first(); break;
    case Prior: ds->prior(); break;
    case Next: ds->next(); break;
    case Last: ds->last(); break;
    }
    updateButtons();
}

void DBNavigator::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) updateButtons();
}

void DBNavigator::updateButtons() {
    bd::Dataset* ds = source_ ? source_->dataSet() : nullptr;
    const bool browsing = ds && ds->state() == DatasetState::Browse && isEnabled();
    const int n = browsing ? ds->recordCount() : 0;
    // recNo is read as 1-based. With 5 records at 1, First and Prior are off and Next and Last are
    // on; at 5 it is the reverse. A single record, or any state but Browse, disables all four.
    const int at = browsing ? ds->recNo() : 0;
    buttons_[First]->setEnabled(n > 0 && at > 1);
    buttons_[Prior]->setEnabled(n > 0 && at > 1);
    buttons_[Next]->setEnabled(n > 0 && at < n);
    buttons_[Last]->setEnabled(n > 0 && at < n);
}

}  // namespace plataforma::ui
