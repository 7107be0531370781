#pragma once

#include "plataforma/ui/DBControles.h"

class QCheckBox;
class QDateTimeEdit;

namespace plataforma::ui {

// A date picker on a date-time field, with an optional check box in front: an
// unchecked box is a null field, shown blank; checking it takes today. The editor shows "dd/MM/yyyy" unless told
// otherwise (editor()->setDisplayFormat); the time of the field is kept when only
// the date is shown. Changes are written at once.
class DBDateTimePicker : public QWidget, public DataAware {
    Q_OBJECT
public:
    explicit DBDateTimePicker(QWidget* parent = nullptr);
    void setShowCheckBox(bool show);
    bool showCheckBox() const { return showCheckBox_; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return link_.readOnly(); }
    // Whether forms that switch it between editable and read-only also enable it
    // only while it is editable (off: it stays enabled, read-only and readable).
    void setEnabledWhileEditable(bool on) { enabledWhileEditable_ = on; }
    bool enabledWhileEditable() const { return enabledWhileEditable_; }

    QDateTimeEdit* editor() const { return editor_; }
    QCheckBox* checkBox() const { return check_; }

private:
    void showField(bd::Field* f);
    void updateEditor();

    QCheckBox* check_;
    QDateTimeEdit* editor_;
    bool showCheckBox_ = false;
    bool enabledWhileEditable_ = false;
};

}  // namespace plataforma::ui
