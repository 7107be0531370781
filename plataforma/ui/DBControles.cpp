#include "plataforma/ui/DBControles.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Imagenes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <exception>

namespace plataforma::ui {

using bd::DataSource;
using bd::DatasetState;
using bd::Field;
using texto::charCount;

namespace {

// The part of a text to take out after a change that ended at `end` made it longer
// than `max` characters: whole characters just before `end`, as many as bring it
// back to max but no more than the change added to the `before` it had. Empty
// (start == end) when nothing has to go.
struct Excess {
    qsizetype start = 0, end = 0;
};

Excess excessBefore(const QString& text, qsizetype end, qsizetype max, qsizetype before) {
    const qsizetype count = charCount(text);
    end = std::clamp<qsizetype>(end, 0, text.size());
    if (max <= 0 || count <= max || count <= before) return {end, end};
    const qsizetype need = std::min(count - max, count - before);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(end);
    qsizetype start = end, removed = 0;
    while (removed < need && start > 0) {
        const qsizetype previous = std::max<qsizetype>(graphemes.toPreviousBoundary(), 0);
        removed += charCount(QStringView(text).mid(previous, start - previous));
        start = previous;
    }
    return {start, end};
}

}  // namespace

// ---------------------------------------------------------------------------
// CharLimit: a validator that never refuses, it takes out what goes past the limit.

class CharLimit : public QValidator {
public:
    CharLimit(int max, const QString& shown, QObject* parent) : QValidator(parent), max_(max), last_(charCount(shown)) {}
    void setMax(int max) { max_ = max; }
    // The edit is about to show this text as it is, whatever its length.
    void allow(const QString& text) { last_ = charCount(text); }

    State validate(QString& input, int& pos) const override {
        const Excess e = excessBefore(input, pos, max_, last_);
        if (e.start < e.end) {
            input.remove(e.start, e.end - e.start);
            pos = static_cast<int>(e.start);
        }
        last_ = charCount(input);
        return Acceptable;
    }

private:
    int max_;
    mutable qsizetype last_;  // characters of the text last let through
};

namespace {

CharLimit* charLimit(QLineEdit* edit) {
    auto* limit = dynamic_cast<CharLimit*>(const_cast<QValidator*>(edit->validator()));
    if (!limit) {
        limit = new CharLimit(0, edit->text(), edit);
        edit->setValidator(limit);
    }
    return limit;
}

}  // namespace

void limitChars(QLineEdit* edit, int n) { charLimit(edit)->setMax(n); }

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
        // A calculated or lookup field is computed from the others: it is shown
        // again whenever any field of the record changes.
        dataLink_ = QObject::connect(source, &DataSource::dataChanged, control_, [this](Field* f) {
            const Field* propio = field();
            if (!f || f == propio || (propio && propio->kind() != bd::FieldKind::Data)) refresh();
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

QString captionText(const QString& label) {
    QString t;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] == QLatin1Char('&') && i + 1 < label.size()) ++i;  // "&&" is one "&"
        t += label[i];
    }
    t = t.trimmed();
    if (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

// ---------------------------------------------------------------------------
// DBEdit

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), DataAware(this, [this](Field* f) { showField(f); }) {
    limit_ = charLimit(this);
    connect(this, &QLineEdit::textEdited, this, &DBEdit::edited);
    // Enter; the focus leaving is told by focusOutEvent.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (!leaving_) commit();
    });
}

void DBEdit::showField(Field* f) {
    pending_ = told_ = false;
    before_.reset();
    const QString text = !f ? QString() : hasFocus() ? f->asString() : f->displayText();
    limit_->setMax(f ? f->textSize() : 0);
    limit_->allow(text);
    setText(text);
}

void DBEdit::edited(const QString& text) {
    told_ = false;
    take(text, false);
}

void DBEdit::commit() {
    if (!pending_) return;
    try {
        take(text(), true);
    } catch (...) {
        correctIn(this);
        throw;
    }
}

// A refused text is corrected where it was typed. A box the focus is leaving for
// another control of its window is given it back when the move is over. A DBEdit
// shows its field anew whenever it takes the focus, which drops the selection: it
// selects its text again then while it is to be corrected.
void correctIn(QWidget* control) {
    if (!control) return;
    auto* box = qobject_cast<QLineEdit*>(control);
    auto* field = qobject_cast<DBEdit*>(control);
    if (field) field->told_ = true;
    if (box) box->selectAll();
    if (!field || !field->leaving_) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    QTimer::singleShot(0, field, [field] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

namespace {

// The window a control is in: its top-level window, or its frame inside an MDI area.
const QWidget* ownWindow(const QWidget* w) {
    while (w && !w->isWindow() && w->windowType() != Qt::SubWindow) w = w->parentWidget();
    return w;
}

}  // namespace

bool focusLeavesWindow(const QWidget* control, const QFocusEvent& e) {
    if (e.reason() == Qt::ActiveWindowFocusReason || e.reason() == Qt::PopupFocusReason) return true;
    const QWidget* window = ownWindow(control);
    if (!window) return false;
    if (window->windowType() == Qt::SubWindow && !(window->windowState() & Qt::WindowActive)) return true;
    const QWidget* to = QApplication::focusWidget();
    return to && to != window && !window->isAncestorOf(to);
}

// Writes the box's text into the field. A refused text puts the field back to what
// it held when the typing began, so that only a text typed in full is ever stored,
// and stays in the box (no refresh) to be corrected; `tell` raises the refusal.
void DBEdit::take(const QString& text, bool tell) {
    std::exception_ptr refused;
    link_.write([&](Field& f) {
        if (!before_) before_ = f.value();
        try {
            f.setAsString(text);
            pending_ = false;
        } catch (const bd::DatabaseError&) {
            f.putBack(*before_);
            pending_ = true;
            if (tell) refused = std::current_exception();
        }
    });
    if (refused) std::rethrow_exception(refused);
}

void commitTypedText(QWidget* root) {
    if (!root) return;
    for (DBEdit* e : root->findChildren<DBEdit*>()) e->commit();
}

QString DBEdit::caption() const {
    if (!caption_.isEmpty()) return caption_;
    const QWidget* top = window();
    for (const QLabel* l : top->findChildren<QLabel*>())
        if (l->buddy() == this) return captionText(l->text());
    return {};
}

void captionFields(QWidget* root) {
    if (!root) return;
    for (DBEdit* e : root->findChildren<DBEdit*>()) {
        bd::Dataset* ds = e->dataSource() ? e->dataSource()->dataSet() : nullptr;
        const QString caption = e->caption();
        if (ds && !e->fieldName().isEmpty() && !caption.isEmpty()) ds->setCaption(e->fieldName(), caption);
    }
}

void DBEdit::writeText(const QString& text) {
    link_.write([&](Field& f) {
        f.setAsString(text);
        pending_ = false;
    });
    link_.refresh();
}

void DBEdit::showAgain() {
    const bool told = told_;
    link_.refresh();
    told_ = told;
}

void DBEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!pending_) showAgain();  // and the typing begins from the field as it is
    if (told_) selectAll();
}

bool DBEdit::focusNextPrevChild(bool next) {
    if (pending_ && !runShowingErrors([this] { commit(); })) return true;
    return QLineEdit::focusNextPrevChild(next);
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    // A refused text stays as typed, told when the record is accepted, when the focus
    // goes to what holds the box (a click on no control: a tool bar button, a label),
    // which never stops the click (Cancelar cancels at once), or out of the box's
    // window: a message box or a question opening over the window is never joined by
    // the refusal's own, and the window activated in its place (Ctrl+Tab) stays the
    // active one, taking the keys.
    const QWidget* to = QApplication::focusWidget();
    const bool untold = focusLeavesWindow(this, *e) || (to && to != this && to->isAncestorOf(this));
    if (!untold) told_ = false;  // moving on; a refusal now makes it to be corrected again
    {
        QScopedValueRollback<bool> leaving(leaving_, true);
        QLineEdit::focusOutEvent(e);
        // Told here, whether the line edit finished its editing now or, for a text
        // refused and told before, when the message took the focus.
        if (!untold) commit();
    }
    if (!pending_) showAgain();
}

// ---------------------------------------------------------------------------
// DBText

DBText::DBText(QWidget* parent)
    : QLabel(parent), DataAware(this, [this](Field* f) { setText(f ? f->displayText() : QString()); }) {}

// ---------------------------------------------------------------------------
// DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), DataAware(this, [this](Field* f) { showField(f); }) {
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        link_.write([this, checked](Field& f) {
            if (values_)
                f.setAsString(checked ? values_->first : values_->second);
            else
                f.setAsBoolean(checked);
        });
    });
}

void DBCheckBox::setValues(const QString& checked, const QString& unchecked) {
    values_.emplace(checked, unchecked);
    link_.refresh();
}

void DBCheckBox::showField(Field* f) {
    if (!f || f->isNull())
        setChecked(false);
    else
        setChecked(values_ ? f->asString() == values_->first : f->asBoolean());
}

void DBCheckBox::nextCheckState() {
    const Field* f = link_.field();
    if (f && !link_.readOnly() && !f->readOnly()) QCheckBox::nextCheckState();
}

// ---------------------------------------------------------------------------
// DBMemo

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), DataAware(this, [this](Field* f) {
          const QString text = f ? f->asString() : QString();
          max_ = f ? f->textSize() : 0;
          shown_ = charCount(text);
          setPlainText(text);
      }) {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { changeEnd_ = position + added; });
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::changed);
}

void DBMemo::changed() {
    if (link_.refreshing() || isReadOnly() || trimming_) return;
    const Excess e = excessBefore(toPlainText(), changeEnd_, max_, shown_);
    if (e.start < e.end) {
        QScopedValueRollback<bool> guard(trimming_, true);
        QTextCursor c(document());
        c.setPosition(static_cast<int>(e.start));
        c.setPosition(static_cast<int>(e.end), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    const QString text = toPlainText();
    shown_ = charCount(text);
    link_.write([&](Field& f) { f.setAsString(text); });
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

bool DBImage::writePicture(const QByteArray& bytes) {
    const Field* f = field();
    if (isReadOnly() || !f || f->readOnly() || f->kind() != bd::FieldKind::Data) return false;
    link_.write([&](Field& campo) {
        if (bytes.isEmpty())
            campo.clear();
        else
            campo.setAsBytes(bytes);
    });
    link_.refresh();  // a write leaves the control as it is: here it shows the new picture
    return true;
}

void DBImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawFrame(&p);
    const QPixmap shown = pixmap();
    if (shown.isNull()) return;
    const QRect area = contentsRect();
    QRect r(QPoint(0, 0), shown.deviceIndependentSize().toSize());
    r.moveCenter(area.center());
    p.setClipRect(area);
    p.drawPixmap(r.topLeft(), shown);
}

void DBImage::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT clicked();
}

void DBImage::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    Q_EMIT doubleClicked();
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
