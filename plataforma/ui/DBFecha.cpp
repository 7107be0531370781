/*
 * Shows a date field in a date editor, with an optional check box that stands for the field
 * holding a date. showField fills both from the field while the link is refreshing, so the
 * editor's change signal is not taken as the user's. A changed date, or a click on the box, is
 * written through the link. While the box is shown and unchecked, the editor is disabled and set
 * to its minimum date, which the special value text shows as a blank.
 */
#include "plataforma/ui/DBFecha.h"

#include "plataforma/bd/Dataset.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace plataforma::ui {

using bd::Field;

DBDateTimePicker::DBDateTimePicker(QWidget* parent)
    : QWidget(parent),
      DataAware(this, [this](Field* f) { showField(f); }),
      check_(new QCheckBox(this)),
      editor_(new QDateTimeEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(check_);
    layout->addWidget(editor_, 1);
    check_->setVisible(false);
    editor_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editor_->setCalendarPopup(true);
    // The earliest date the editor takes stands for none: shown blank.
    editor_->setSpecialValueText(QStringLiteral(" "));
    // Focus given to the picker goes to the editor.
    setFocusProxy(editor_);

    connect(editor_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        // Dates set while filling from the field, or while the box says there is no date, are not
        // written.
        if (link_.refreshing() || (showCheckBox_ && !check_->isChecked())) return;
        link_.write([&](Field& f) { f.setAsDateTime(value); });
    });
    connect(check_, &QCheckBox::clicked, this, [this](bool checked) {
        // Checking a blank editor moves it to today at midnight. The blocker keeps the handler
        // above from writing that change, so only the write below, which depends on the box, takes
        // place.
        if (checked && editor_->dateTime() == editor_->minimumDateTime()) {
            const QSignalBlocker quieto(editor_);
            editor_->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        }
        updateEditor();
        const QDateTime value = editor_->dateTime();
        link_.write([&](Field& f) {
            if (checked)
                f.setAsDateTime(value);
            else
                f.clear();
        });
    });
}

void DBDateTimePicker::setShowCheckBox(bool show) {
    showCheckBox_ = show;
    check_->setVisible(show);
    link_.refresh();
}

void DBDateTimePicker::setReadOnly(bool readOnly) {
    link_.setReadOnly(readOnly);
    editor_->setReadOnly(readOnly);
}

void DBDateTimePicker::showField(Field* f) {
    const QDateTime value = f ? f->asDateTime() : QDateTime();
    // A null field gives an invalid value, so the box shows unchecked.
    check_->setChecked(value.isValid());
    // A null field shows blank behind its check box (checking it takes today), or
    // today without one.
    editor_->setDateTime(value.isValid() ? value
                         : showCheckBox_ ? editor_->minimumDateTime()
                                         : QDateTime(QDate::currentDate(), QTime(0, 0)));
    updateEditor();
}

void DBDateTimePicker::updateEditor() { editor_->setEnabled(!showCheckBox_ || check_->isChecked()); }

}  // namespace plataforma::ui
