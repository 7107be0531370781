/*
 * Binds three list widgets to a field through DataAware: each constructor hands DataAware a
 * function that shows the field, and user choices go back through link_.write. DBComboBox and
 * DBRadioGroup match the field's text against fixed values without regard to case.
 * DBLookupComboBox fills its items from another data source's rows, with the key as item data,
 * rebuilds them when that source's records or state change, and matches keys with sameKey. Writing
 * happens only on activated signals or on button clicks, never while a field is being shown.
 */
#include "plataforma/ui/DBListas.h"

#include "plataforma/bd/Dataset.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>

namespace plataforma::ui {

using bd::DataSource;
using bd::Field;

namespace {

// Integer types as bd::isIntegerMetaType counts them, plus Double and Float; anything else, text
// included, is compared as a string by sameKey.
bool isNumber(const QVariant& v) {
    const int t = v.typeId();
    return bd::isIntegerMetaType(t) || t == QMetaType::Double || t == QMetaType::Float;
}

// Key values as the engines give them: numbers by value, texts without regard to case.
bool sameKey(const QVariant& a, const QVariant& b) {
    // An invalid QVariant on either side never matches. Two numbers are compared as doubles, so an
    // int 5 matches a double 5.0; any other pair is compared as text, so "ab" matches "AB".
    if (!a.isValid() || !b.isValid()) return false;
    if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// DBComboBox

DBComboBox::DBComboBox(QWidget* parent)
    : QComboBox(parent), DataAware(this, [this](Field* f) {
          // -1 shows no item: that happens with no field or with no matching value, and the first
          // matching item wins over later duplicates.
          int shown = -1;
          if (f) {
              const QString value = f->asString();
              for (int i = 0; i < count() && shown < 0; ++i)
                  if (valueAt(i).compare(value, Qt::CaseInsensitive) == 0) shown = i;
          }
          setCurrentIndex(shown);
      }) {
    // activated comes only from a user's choice, not from setCurrentIndex in the show function, so
    // showing a field never writes it back.
    connect(this, &QComboBox::activated, this,
            [this](int index) { link_.write([&](Field& f) { f.setAsString(valueAt(index)); }); });
}

void DBComboBox::setItems(const QStringList& items) {
    {
        // Signals are held while the list is rebuilt, so listeners see no passing index changes;
        // the refresh afterwards shows the field against the new items.
        const QSignalBlocker block(this);
        clear();
        addItems(items);
    }
    link_.refresh();
}

void DBComboBox::setValues(const QStringList& values) {
    values_ = values;
    link_.refresh();
}

// A value list shorter than the items leaves the rest valued by their text: values {"A","B"} over
// three items write "A", "B" and the third item's text.
QString DBComboBox::valueAt(int index) const { return index < values_.size() ? values_[index] : itemText(index); }

void DBComboBox::showPopup() {
    if (!link_.readOnly()) QComboBox::showPopup();
}

// ---------------------------------------------------------------------------
// DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), DataAware(this, [this](Field* f) { showField(f); }) {
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QVariant key = itemData(index);
        link_.write([&](Field& f) { f.setValue(key); });
    });
}

DBLookupComboBox::~DBLookupComboBox() {
    disconnect(listData_);
    disconnect(listState_);
}

void DBLookupComboBox::setListSource(DataSource* source) {
    if (source == listSource_) return;
    disconnect(listData_);
    disconnect(listState_);
    listSource_ = source;
    if (source) {
        // A record moving in the list source changes nothing shown here; any
        // change of its rows arrives as a record change (nullptr) too.
        listData_ = connect(source, &DataSource::dataChanged, this, [this](Field* f) {
            // A nullptr field marks a change of whole records; a change within one record keeps
            // the list as it is.
            if (!f) fillList();
        });
        listState_ = connect(source, &DataSource::stateChanged, this, &DBLookupComboBox::fillList);
    }
    fillList();
}

void DBLookupComboBox::setKeyField(const QString& name) {
    keyField_ = name;
    fillList();
}

void DBLookupComboBox::setListField(const QString& name) {
    listField_ = name;
    fillList();
}

void DBLookupComboBox::fillList() {
    {
        const QSignalBlocker block(this);
        clear();
        bd::Dataset* ds = listSource_ ? listSource_->dataSet() : nullptr;
        // The fields are looked up only in an active dataset; with no source, a closed dataset or
        // either name unknown, the list stays empty.
        const Field* key = ds && ds->active() ? ds->findField(keyField_) : nullptr;
        const Field* shown = ds && ds->active() ? ds->findField(listField_) : nullptr;
        if (key && shown) {
            // Read from the rows themselves: moving the list source's cursor would
            // run its scroll events.
            const bd::RecordStore& rows = *ds->store();
            const int n = ds->recordCount();
            for (int i = 0; i < n; ++i) {
                // rowAt(i) gives the store row of the i-th record, so the items follow the
                // dataset's record order.
                const int row = ds->rowAt(i);
                addItem(rows.value(row, shown->index()).toString(), rows.value(row, key->index()));
            }
        }
    }
    link_.refresh();
}

void DBLookupComboBox::showField(Field* f) {
    int shown = -1;
    if (f) {
        const QVariant value = f->value();
        for (int i = 0; i < count() && shown < 0; ++i)
            if (sameKey(itemData(i), value)) shown = i;
    }
    setCurrentIndex(shown);
}

void DBLookupComboBox::showPopup() {
    if (!link_.readOnly()) QComboBox::showPopup();
}

// ---------------------------------------------------------------------------
// DBRadioGroup

namespace {

// A radio button that the group decides about: a click only asks.
class GroupButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    std::function<void()> clickedByUser;

protected:
    // A click makes QAbstractButton call nextCheckState to toggle the button. Replacing it leaves
    // the check untouched and hands the click to the group, so only showField checks or unchecks
    // buttons.
    void nextCheckState() override {
        if (clickedByUser) clickedByUser();
    }
};

}  // namespace

DBRadioGroup::DBRadioGroup(QWidget* parent) : DBRadioGroup(QString(), parent) {}

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), DataAware(this, [this](Field* f) { showField(f); }) {
    new QGridLayout(this);
}

void DBRadioGroup::setItems(const QStringList& items) {
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new GroupButton(items[i], this);
        b->setAutoExclusive(false);
        // The handler captures the index, so its value is looked up at click time, after any later
        // setValues; exclusivity comes from showField, not from Qt.
        b->clickedByUser = [this, i] {
            const QString value = valueAt(i);
            link_.write([&](Field& f) { f.setAsString(value); });
            // The refresh re-checks the buttons from the field, whatever the write did, read-only
            // included.
            link_.refresh();
        };
        buttons_ << b;
    }
    layOut();
    link_.refresh();
}

QStringList DBRadioGroup::items() const {
    QStringList out;
    for (const QRadioButton* b : buttons_) out << b->text();
    return out;
}

void DBRadioGroup::setValues(const QStringList& values) {
    values_ = values;
    link_.refresh();
}

void DBRadioGroup::setColumns(int columns) {
    columns_ = std::max(1, columns);
    layOut();
}

void DBRadioGroup::layOut() {
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rows per column are rounded up: 5 buttons in 2 columns give 3 rows, with buttons 0-2 down
    // the first column and 3-4 down the second.
    const int rows = (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < buttons_.size(); ++i) grid->addWidget(buttons_[i], i % std::max(rows, 1), i / std::max(rows, 1));
}

int DBRadioGroup::itemIndex() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i;
    return -1;
}

QRadioButton* DBRadioGroup::button(int index) const { return buttons_.value(index); }

void DBRadioGroup::setReadOnly(bool readOnly) { link_.setReadOnly(readOnly); }

QString DBRadioGroup::valueAt(int index) const {
    return index < values_.size() ? values_[index] : buttons_[index]->text();
}

void DBRadioGroup::showField(Field* f) {
    // A null field or a null value leaves every button unchecked; among duplicate values only the
    // first match is checked.
    const QString value = f && !f->isNull() ? f->asString() : QString();
    bool found = false;
    for (int i = 0; i < buttons_.size(); ++i) {
        const bool on = f && !found && !f->isNull() && valueAt(i).compare(value, Qt::CaseInsensitive) == 0;
        found = found || on;
        buttons_[i]->setChecked(on);
    }
}

}  // namespace plataforma::ui
