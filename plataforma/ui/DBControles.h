#pragma once

#include "plataforma/bd/Dataset.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QFocusEvent;

// Data-aware controls: each shows one field of the current record of a data
// source's dataset and, when editable, writes what the user changes into it.
namespace plataforma::ui {

class CharLimit;

// Keeps a line edit within n characters as a text column counts them
// (plataforma::texto::charCount; n <= 0: no limit), in place of QLineEdit's
// maxLength, which counts UTF-16 units and can split an emoji. Of what is typed,
// pasted or set past the limit, the end that does not fit is left out on whole
// characters; a text that is already longer stays as it is until it is shortened.
// The limit is the edit's validator; calling it again changes the limit.
void limitChars(QLineEdit* edit, int n);

// Binds a control to a field by data source and name. The control shows the field
// again whenever the record moves or changes, the field changes (for a calculated
// or looked-up field: any field of the record), or the dataset's state changes; it is disabled and shows nothing while there is no field to show
// (no data source, a closed dataset, a field the dataset does not have).
class FieldLink {
public:
    using Show = std::function<void(bd::Field*)>;  // nullptr: show nothing
    FieldLink(QWidget* control, Show show);
    ~FieldLink();
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    void setDataSource(bd::DataSource* source);
    bd::DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }
    bd::Field* field() const;

    // A read-only link refuses to write: the control shows the field again.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }

    // Shows the field in the control again.
    void refresh();
    // True while the control is being filled from the field (its own change
    // signals are then not the user's).
    bool refreshing() const { return refreshing_; }

    // Writes what the user changed: puts a browsing dataset into edit mode and
    // runs set on the field. The control is not refreshed meanwhile, so what the
    // user typed stays as typed. When the link is read-only or the field cannot
    // be written the control shows the field again; when set or the edit throws,
    // the control shows the field again and the error goes on.
    void write(const std::function<void(bd::Field&)>& set);

private:
    QWidget* control_;
    Show show_;
    QPointer<bd::DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection dataLink_, stateLink_;
    bool bound_ = false;
    bool readOnly_ = false;
    bool refreshing_ = false;
    bool writing_ = false;
};

// The binding every data-aware control has, with its accessors.
class DataAware {
public:
    void setDataSource(bd::DataSource* source) { link_.setDataSource(source); }
    bd::DataSource* dataSource() const { return link_.dataSource(); }
    void setFieldName(const QString& name) { link_.setFieldName(name); }
    const QString& fieldName() const { return link_.fieldName(); }
    bd::Field* field() const { return link_.field(); }
    // Shows the field again, dropping whatever the control shows otherwise.
    void refreshField() { link_.refresh(); }

protected:
    DataAware(QWidget* control, FieldLink::Show show) : link_(control, std::move(show)) {}
    ~DataAware() = default;
    FieldLink link_;
};

// Whether the focus leaving `control` (in its focus-out event) goes out of the
// control's window: to another window or a popup, or, in a main window's MDI area,
// out of the control's frame, as when Ctrl+Tab or a click activates another frame
// (the frame stops being the active one before its focus is taken away). The focus
// moving to another control of the same window, or to what holds the control, does
// not leave it.
bool focusLeavesWindow(const QWidget* control, const QFocusEvent& e);

// A control whose value was refused, by its field or by a rule of its window, is left
// to be corrected: it has the focus and, a box, its whole text selected, so that what
// is typed next replaces it. A DBEdit selects it again whenever it takes the focus
// back (its window active again after the message, or after another window), until
// its text is changed or the focus moves on to another control of its window. Every
// refusal ends here, whether its message comes before or after.
void correctIn(QWidget* control);

// An edit box on a field: shows the field's display text, and its plain text
// while it has the focus. Typing puts the dataset into edit mode and writes the
// text into the field at once; a text the field refuses (no number, out of its
// range, a number being typed) leaves the field as it was when the typing began and
// the box as typed, and is written again when the box loses the focus to another
// control of its window or on Enter, where it raises the field's error (each refusal
// once: the focus going out of its window (focusLeavesWindow) or to what holds the
// box tells nothing, and the record's acceptance tells it). It takes no more characters than the field's
// column holds (Field::textSize, as limitChars).
class DBEdit : public QLineEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    // Writes a text into the field as if it had been typed (a browsing dataset
    // goes into edit mode); the edit then shows it. An invalid text raises the
    // field's error.
    void writeText(const QString& text);
    // Writes a text typed and not yet in the field (a number being typed, or one
    // the field refused) as leaving the box does: an invalid one raises the field's
    // error, and the field and the box stay as they were, the box with the focus and
    // its text selected.
    void commit();
    // What the user reads beside the box: the caption set here, else the text of
    // the label whose buddy the box is, without its colon. Empty for none.
    void setCaption(const QString& caption) { caption_ = caption; }
    QString caption() const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Tab and Shift+Tab write the text typed before the focus moves: a refusal is told
    // with the focus kept in the box, so that nothing of the next box runs.
    bool focusNextPrevChild(bool next) override;

private:
    friend void correctIn(QWidget* control);

    void showField(bd::Field* f);
    void edited(const QString& text);
    void take(const QString& text, bool tell);
    // Shows the field again for the box with or without the focus, as it is shown
    // anew on a focus change: still to be corrected if it was.
    void showAgain();

    bool pending_ = false;  // the text typed is not in the field yet
    std::optional<QVariant> before_;  // the field's value when the typing began
    bool leaving_ = false;  // in focusOutEvent
    bool told_ = false;     // the text was refused and is to be corrected (correctIn)
    CharLimit* limit_ = nullptr;
    QString caption_;
};

// A label's text as a caption: without its mnemonic marks, the spaces around it and
// its colon ("&Precio :" -> "Precio").
QString captionText(const QString& label);

// Gives the field of every DBEdit inside `root` its box's caption
// (bd::Dataset::setCaption), so that a refusal of the field names what the user
// reads beside the box. Run once the window's boxes and labels are made.
void captionFields(QWidget* root);

// Writes what is typed and not yet written in every DBEdit inside `root`
// (DBEdit::commit), before a record is accepted: what the user reads in a box is
// what is saved, or the box's refusal is told. The first refusal is thrown, with
// the focus put in its box.
void commitTypedText(QWidget* root);

// A label showing a field's display text.
class DBText : public QLabel, public DataAware {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
};

// A check box on a boolean field; a null field shows unchecked. Given a pair of
// values, it works on a field of another type (an integer code): it is checked
// exactly while the field's text equals the checked value, and a click writes the
// checked or the unchecked value.
class DBCheckBox : public QCheckBox, public DataAware {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);
    void setValues(const QString& checked, const QString& unchecked);
    // Read-only: stays readable and ungreyed, but clicks do not change it.
    void setReadOnly(bool readOnly) { link_.setReadOnly(readOnly); }
    bool isReadOnly() const { return link_.readOnly(); }

protected:
    void nextCheckState() override;

private:
    void showField(bd::Field* f);

    std::optional<std::pair<QString, QString>> values_;  // checked, unchecked
};

// A multi-line text on a field; every change is written at once. It takes no
// more characters than the field's column holds, as DBEdit.
class DBMemo : public QPlainTextEdit, public DataAware {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

private:
    void changed();

    int max_ = 0;            // characters of the field's column, 0 unbounded
    qsizetype shown_ = 0;    // characters of the text before the last change
    int changeEnd_ = 0;      // where the last change of the document ended
    bool trimming_ = false;  // taking out what went past the limit
};

// The picture held in a blob field. Stretched, it fills the label keeping its
// proportions; otherwise it is shown at its own size, centred. A blob that is
// no picture shows nothing.
class DBImage : public QLabel, public DataAware {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);
    void setStretch(bool stretch);
    bool stretch() const { return stretch_; }
    const QImage& image() const { return image_; }
    // Read-only: writePicture refuses and the image shows the field again.
    void setReadOnly(bool readOnly) { link_.setReadOnly(readOnly); }
    bool isReadOnly() const { return link_.readOnly(); }
    // Writes a picture's bytes into the field as a change of the record (a browsing
    // dataset goes into edit mode); empty bytes empty the field. False when the
    // image is read-only or has no field to write.
    bool writePicture(const QByteArray& bytes);

Q_SIGNALS:
    // The left button released over the image.
    void clicked();
    void doubleClicked();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // The picture keeps its colours inside a disabled panel (a photograph is not greyed).
    void paintEvent(QPaintEvent* e) override;

private:
    void updatePixmap();

    QImage image_;
    bool stretch_ = false;
};

}  // namespace plataforma::ui
