/*
 * Lets a report read a dataset. Report rows count from 0 and the dataset's record numbers from 1,
 * so moveTo puts the cursor on record row + 1, and value and text then read the current record's
 * fields by name. A field name the dataset lacks throws ReportError.
 */
#include "plataforma/informes/DatasetSource.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

namespace plataforma::informes {

namespace {
bd::Field* fieldOf(const bd::Dataset& ds, const QString& name) {
    bd::Field* f = ds.findField(name);
    if (!f)
        throw ReportError(QStringLiteral("El informe pide el campo «%1», que sus datos no tienen.").arg(name));
    return f;
}
}  // namespace

int DatasetSource::rowCount() {
    // An inactive dataset reports no rows.
    return dataset_.active() ? dataset_.recordCount() : 0;
}

void DatasetSource::moveTo(int row) {
    // The cursor is set only when it is on another record; row 0 is record 1.
    if (dataset_.recNo() != row + 1)
        dataset_.setRecNo(row + 1);
}

QVariant DatasetSource::value(const QString& field) const {
    const bd::Field* f = fieldOf(dataset_, field);
    // Null is tested first, so a null date-time or boolean gives an invalid QVariant.
    if (f->isNull())
        return {};
    switch (f->dataType()) {
    case bd::ColumnType::DateTime: return f->asDateTime();
    case bd::ColumnType::Boolean: return f->asBoolean();
    default: return f->value();
    }
}

QString DatasetSource::text(const QString& field, const QString& mask) const {
    bd::Field* f = fieldOf(dataset_, field);
    if (mask.isEmpty())
        return f->displayText();
    // The field's own formatting, with the item's mask in place of its format.
    const QString own = f->displayFormat();
    // The mask replaces the display format for this one reading only, and the field's own format
    // is put back afterwards.
    f->setDisplayFormat(mask);
    const QString text = f->displayText();
    f->setDisplayFormat(own);
    return text;
}

}  // namespace plataforma::informes
