#pragma once

#include "plataforma/bd/Types.h"

#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plataforma::bd {

// Rows of a result held column by column: per cell one kind byte and eight bytes of
// payload; texts and blobs live in one arena per column. Rows are only ever appended;
// a dataset keeps its own order of row numbers over them, so deleting or inserting
// a record never moves stored cells.
class RecordStore {
public:
    enum class Kind : uint8_t { Null, Int, Float, Text, Blob };

    RecordStore() = default;
    explicit RecordStore(std::vector<ColumnInfo> columns);

    int columnCount() const { return static_cast<int>(columns_.size()); }
    int rowCount() const { return rows_; }
    const ColumnInfo& column(int c) const { return columns_[c]; }
    ColumnInfo& column(int c) { return columns_[c]; }
    const std::vector<ColumnInfo>& columns() const { return columns_; }

    // Adds a column of nulls for every existing row (calculated and lookup fields).
    int addColumn(const ColumnInfo& info);

    void reserve(int rows);
    // Drops every row, keeping the columns and the room taken (the next batch of a
    // large result fills it again).
    void clearRows();
    int appendRow();  // a row of nulls; returns its number

    Kind kind(int row, int col) const { return cols_[col].kinds[row]; }
    bool isNull(int row, int col) const { return kind(row, col) == Kind::Null; }
    int64_t intAt(int row, int col) const { return cols_[col].cells[row].i; }
    double floatAt(int row, int col) const { return cols_[col].cells[row].d; }
    std::string_view bytesAt(int row, int col) const;  // Text (UTF-8) or Blob

    void setNull(int row, int col);
    void setInt(int row, int col, int64_t v);
    void setFloat(int row, int col, double v);
    void setText(int row, int col, std::string_view utf8);
    void setBlob(int row, int col, std::string_view bytes);

    // Null -> invalid QVariant, Int -> qlonglong, Float -> double, Text -> QString,
    // Blob -> QByteArray.
    QVariant value(int row, int col) const;
    // Stores a QVariant by its type: bool as 1/0 (callers store the engine's own
    // true themselves), integers, doubles, byte arrays as blobs, anything else as text.
    void setValue(int row, int col, const QVariant& v);

    // Copies every cell of row `from` of `other` (same column layout) into `row`.
    void copyRow(int row, const RecordStore& other, int from);

    size_t memoryUsage() const;

private:
    union Cell {
        int64_t i;
        double d;
        struct {
            uint32_t offset;  // into the column's arena
            uint32_t length;
        } s;
    };
    struct Column {
        std::vector<Kind> kinds;
        std::vector<Cell> cells;
        std::string arena;
    };
    void putBytes(int row, int col, Kind k, std::string_view bytes);

    std::vector<ColumnInfo> columns_;
    std::vector<Column> cols_;
    int rows_ = 0;
};

}  // namespace plataforma::bd
