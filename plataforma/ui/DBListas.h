#pragma once

#include "plataforma/ui/DBControles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

// Data-aware lists: a field chosen from a fixed list or from another dataset.
namespace plataforma::ui {

// A list of fixed items on a field. The item whose value equals the field (without
// regard to case) is shown; choosing an item writes its value. The values are the
// items themselves unless a list of values is given, one per item.
class DBComboBox : public QComboBox, public DataAware {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    void setValues(const QStringList& values);
    // Read-only: stays readable and ungreyed, but the list does not open and
    // choices made with the keyboard are undone.
    void setReadOnly(bool readOnly) { link_.setReadOnly(readOnly); }
    bool isReadOnly() const { return link_.readOnly(); }
    void showPopup() override;

private:
    QString valueAt(int index) const;

    QStringList values_;
};

// A list of the records of another dataset (the list source) on a field: it shows
// listField of the record whose keyField equals the field, and choosing a record
// writes its key into the field. The list follows the list source's records.
class DBLookupComboBox : public QComboBox, public DataAware {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;
    void setListSource(bd::DataSource* source);
    bd::DataSource* listSource() const { return listSource_; }
    void setKeyField(const QString& name);
    const QString& keyField() const { return keyField_; }
    void setListField(const QString& name);
    const QString& listField() const { return listField_; }
    // The key of the record chosen; invalid when none is.
    QVariant currentKey() const { return currentData(); }
    void setReadOnly(bool readOnly) { link_.setReadOnly(readOnly); }
    bool isReadOnly() const { return link_.readOnly(); }
    void showPopup() override;

private:
    void fillList();
    void showField(bd::Field* f);

    QPointer<bd::DataSource> listSource_;
    QString keyField_, listField_;
    QMetaObject::Connection listData_, listState_;
};

// A framed group of radio buttons on a field, one button per item, in one column
// unless told otherwise. The button whose value equals the field (without regard to
// case) is checked, none when no value does; clicking a button writes its value.
// The values are the items themselves unless a list of values is given.
class DBRadioGroup : public QGroupBox, public DataAware {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    explicit DBRadioGroup(const QString& title, QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    QStringList items() const;
    void setValues(const QStringList& values);
    void setColumns(int columns);
    // The index of the checked button, -1 when none is.
    int itemIndex() const;
    QRadioButton* button(int index) const;
    // Read-only: stays readable and ungreyed, but clicks do not change it.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return link_.readOnly(); }

private:
    void showField(bd::Field* f);
    QString valueAt(int index) const;
    void layOut();

    QList<QRadioButton*> buttons_;
    QStringList values_;
    int columns_ = 1;
};

}  // namespace plataforma::ui
