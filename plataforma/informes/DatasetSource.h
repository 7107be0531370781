#pragma once

#include "plataforma/informes/RowSource.h"

namespace plataforma::bd {
class Dataset;
}

namespace plataforma::informes {

// A dataset's visible rows (its filter, sort and master-detail link apply), read
// through its fields: a date-time as a QDateTime, a boolean as a bool. Without a
// mask a field prints its own display text (its display format, if it has one).
// Moving through the rows moves the dataset's cursor.
class DatasetSource : public RowSource {
public:
    explicit DatasetSource(bd::Dataset& dataset) : dataset_(dataset) {}

    int rowCount() override;
    void moveTo(int row) override;
    QVariant value(const QString& field) const override;
    QString text(const QString& field, const QString& mask) const override;

private:
    bd::Dataset& dataset_;
};

}  // namespace plataforma::informes
