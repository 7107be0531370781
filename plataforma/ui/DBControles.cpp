#include "plataforma/ui/DBControles.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/ui/Imagenes.h"

#include <QPixmap>
#include <QScopedValueRollback>

namespace plataforma::ui {

using bd::DataSource;
using bd::DatasetState;
using bd::Field;

// ---------------------------------------------------------------------------
// FieldLink

FieldLink::FieldLink(QWidget* control, Show show) : control_(control), show_(std::move(show)) {
    control_->setEnabled(false);
}

FieldLink::~FieldLink() {
    QObject::disconnect(dataLink_);
    QObject::disconnect(stateLink_);
}

void FieldLink::setDataSource(DataSource* source) {
    if (source == source_) return;
    QObject::disconnect(dataLink_);
    QObject::disconnect(stateLink_);
    source_ = source;
    if (source) {
        dataLink_ = QObject::connect(source, &DataSource::dataChanged, control_, [this](Field* f) {
            if (!f || f == field()) refresh();
        });
        stateLink_ = QObject::connect(source, &DataSource::stateChanged, control_, [this] { refresh(); });
    }
    refresh();
}

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    refresh();
}

Field* FieldLink::field() const {
    bd::Dataset* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds || !ds->active() || fieldName_.isEmpty()) return nullptr;
    return ds->findField(fieldName_);
}

void FieldLink::refresh() {
    if (writing_) return;
    Field* f = field();
    if ((f != nullptr) != bound_) {
        bound_ = f != nullptr;
        control_->setEnabled(bound_);
    }
    QScopedValueRollback<bool> guard(refreshing_, true);
    show_(f);
}

void FieldLink::write(const std::function<void(Field&)>& set) {
    Field* f = field();
    if (!f || readOnly_ || f->readOnly() || f->kind() != bd::FieldKind::Data) {
        refresh();
        return;
    }
    try {
        QScopedValueRollback<bool> guard(writing_, true);
        bd::Dataset& ds = f->dataset();
        if (ds.state() == DatasetState::Browse) ds.edit();
        set(*f);
    } catch (...) {
        refresh();
        throw;
    }
}

// ---------------------------------------------------------------------------
// DBEdit

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), DataAware(this, [this](Field* f) { showField(f); }) {
    connect(this, &QLineEdit::textEdited, this, &DBEdit::edited);
    connect(this, &QLineEdit::editingFinished, this, &DBEdit::commit);
}

void DBEdit::showField(Field* f) {
    pending_ = false;
    setText(!f ? QString() : hasFocus() ? f->asString() : f->displayText());
}

void DBEdit::edited(const QString& text) {
    link_.write([&](Field& f) {
        try {
            f.setAsString(text);
            pending_ = false;
        } catch (const bd::DatabaseError&) {
            pending_ = true;  // not a value yet; commit() tells
        }
    });
}

void DBEdit::commit() {
    if (!pending_) return;
    link_.write([&](Field& f) {
        f.setAsString(text());
        pending_ = false;
    });
}

void DBEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!pending_) link_.refresh();
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);  // editingFinished: commit()
    if (!pending_) link_.refresh();
}

// ---------------------------------------------------------------------------
// DBText

DBText::DBText(QWidget* parent)
    : QLabel(parent), DataAware(this, [this](Field* f) { setText(f ? f->displayText() : QString()); }) {}

// ---------------------------------------------------------------------------
// DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), DataAware(this, [this](Field* f) { setChecked(f && f->asBoolean()); }) {
    connect(this, &QAbstractButton::clicked, this,
            [this](bool checked) { link_.write([checked](Field& f) { f.setAsBoolean(checked); }); });
}

void DBCheckBox::nextCheckState() {
    const Field* f = link_.field();
    if (f && !link_.readOnly() && !f->readOnly()) QCheckBox::nextCheckState();
}

// ---------------------------------------------------------------------------
// DBMemo

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), DataAware(this, [this](Field* f) { setPlainText(f ? f->asString() : QString()); }) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (link_.refreshing() || isReadOnly()) return;
        const QString text = toPlainText();
        link_.write([&](Field& f) { f.setAsString(text); });
    });
}

// ---------------------------------------------------------------------------
// DBImage

DBImage::DBImage(QWidget* parent)
    : QLabel(parent), DataAware(this, [this](Field* f) {
          image_ = f ? decodeImage(f->asBytes()) : QImage();
          updatePixmap();
      }) {
    setAlignment(Qt::AlignCenter);
    // The form gives the size; the picture follows it and never pushes it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void DBImage::setStretch(bool stretch) {
    stretch_ = stretch;
    updatePixmap();
}

void DBImage::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (stretch_) updatePixmap();
}

void DBImage::updatePixmap() {
    if (image_.isNull()) {
        clear();
        return;
    }
    const QImage shown = stretch_ && !size().isEmpty()
                             ? image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : image_;
    setPixmap(QPixmap::fromImage(shown));
}

}  // namespace plataforma::ui
