#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// Rows of named values that a report walks.
namespace plataforma::informes {

// A text built of figures and their captions (" Cobrados : 1250", "Pedido : 12
// 05/03/2026", an identifier of digits): as a value, a figure (Report.h), printed
// as it is whatever the mask.
struct FigureText {
    QString text;
    bool operator==(const FigureText&) const = default;
};
QVariant figures(const QString& text);
bool isFigureText(const QVariant& value);
// An identifier as it is stored (a code, a reference, a bar code, a NIF, a document
// number): a figure of its text, so that it prints whole however long; null or
// invalid stays so (prints nothing).
QVariant identifier(const QVariant& stored);

// The text a value prints as with a mask, Spanish whatever the machine's locale:
// numbers with "#,##0.00 €", "0.00", "'Total : '#,##0" (texto::formatFloat);
// date-times with "dd/mm/yy hh:mm", "dddd", "mmmm", "dd 'de' mmmm 'de' yyyy",
// "yyyymmdd" (texto::formatDateTime). Without a mask: numbers as "12,5", dates as
// "dd/mm/yyyy[ hh:nn:ss]". A null value prints "", a text (or a FigureText) prints as
// it is.
QString formatValue(const QVariant& value, const QString& mask);

// The report reads its rows through this: how many there are, which is current,
// and the current row's values by name (case-insensitive).
class RowSource {
public:
    virtual ~RowSource() = default;
    // Called when the report starts reading and whenever a linked master row changes.
    virtual int rowCount() = 0;
    virtual void moveTo(int row) = 0;  // 0-based
    // Invalid for a null; throws ReportError for a name the rows do not have.
    virtual QVariant value(const QString& field) const = 0;
    // The printed text of a field; formatValue by default.
    virtual QString text(const QString& field, const QString& mask) const;
};

// Rows held in memory: columns by name, one QVariantList per row.
class VectorSource : public RowSource {
public:
    VectorSource() = default;
    VectorSource(QStringList columns, std::vector<QVariantList> rows);
    void append(QVariantList row) { rows_.push_back(std::move(row)); }

    int rowCount() override { return static_cast<int>(rows_.size()); }
    void moveTo(int row) override { current_ = row; }
    QVariant value(const QString& field) const override;

private:
    QStringList columns_;
    std::vector<QVariantList> rows_;
    int current_ = -1;
};

}  // namespace plataforma::informes

Q_DECLARE_METATYPE(plataforma::informes::FigureText)
