/*
 * Turns row values into printed text and marks values as figures, texts the layout must not cut.
 * FigureText wraps a string so its type can be told apart; identifier() turns stored values into
 * it. formatValue() picks a format by the value's type and the mask, and RowSource::text() applies
 * it to a field of the current row. VectorSource serves the values of in-memory rows by column
 * name.
 */
#include "plataforma/informes/RowSource.h"

#include "plataforma/bd/Types.h"
#include "plataforma/informes/PageModel.h"
#include "plataforma/texto/Texto.h"

#include <QDateTime>

namespace plataforma::informes {

namespace texto = plataforma::texto;


QVariant figures(const QString& text) { return QVariant::fromValue(FigureText{text}); }

bool isFigureText(const QVariant& value) { return value.metaType() == QMetaType::fromType<FigureText>(); }

QVariant identifier(const QVariant& stored) {
    // Invalid, null and FigureText values come back unchanged, so applying identifier twice
    // changes nothing; an integer 4321 becomes FigureText "4321".
    if (!stored.isValid() || stored.isNull() || isFigureText(stored))
        return stored;
    return figures(stored.toString());
}

QString formatValue(const QVariant& value, const QString& mask) {
    // Invalid and null values print as empty text, whatever the mask.
    if (!value.isValid() || value.isNull())
        return {};
    if (isFigureText(value))
        return value.value<FigureText>().text;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        // A QDate becomes that day at midnight, so dates and date-times share one path; an empty
        // mask uses the default date-time text.
        const QDateTime dt = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                                                 : value.toDateTime();
        return mask.isEmpty() ? texto::dateTimeToStr(dt) : texto::formatDateTime(mask, dt);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return texto::formatFloat(mask, value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        // Blob values print nothing; images read them another way.
        return {};
    default:
        if (bd::isIntegerMetaType(value.typeId()))
            return mask.isEmpty() ? value.toString() : texto::formatFloat(mask, value.toDouble());
        return value.toString();
    }
}

QString RowSource::text(const QString& field, const QString& mask) const {
    return formatValue(value(field), mask);
}

VectorSource::VectorSource(QStringList columns, std::vector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

QVariant VectorSource::value(const QString& field) const {
    // Columns match without regard to case, the first match winning.
    int column = -1;
    for (int i = 0; i < columns_.size() && column < 0; ++i)
        if (columns_[i].compare(field, Qt::CaseInsensitive) == 0)
            column = i;
    if (column < 0)
        throw ReportError(QStringLiteral("El informe pide el campo «%1», que sus datos no tienen.").arg(field));
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        return {};
    const QVariantList& row = rows_[current_];
    // A row shorter than the column list gives an invalid value for its missing columns.
    return column < row.size() ? row[column] : QVariant();
}

}  // namespace plataforma::informes
