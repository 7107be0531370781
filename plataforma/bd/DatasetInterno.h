#pragma once

// Helpers shared by the units of the dataset layer (not for its users).

#include "plataforma/bd/RecordStore.h"

#include "plataforma/bd/Dataset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace plataforma::bd::interno {

inline bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "A;B;C" (or commas) as trimmed names, empty parts left out.
QStringList splitNames(const QString& list);

// Copies one cell, from the same store or another; bytes are copied first because
// appending to a column's arena may move the cell being read.
void copyCell(RecordStore& dst, int dstRow, int dstCol, const RecordStore& src, int srcRow, int srcCol);

}  // namespace plataforma::bd::interno

namespace plataforma::bd {

// What writePost wrote of a record and takePost takes: for an insert, the number the
// database gave it and the row read back (defaults filled in); or the record that
// writeDelete deleted, which takeDelete takes out.
struct Dataset::Written {
    unsigned long long rollbacks = 0;  // the connection's when it was written
    int deleted = -1;                  // the physical row deleted, -1 for a post
    bool insert = false;
    QVariant newId;
    int autoField = -1;
    std::vector<int> columns;
    std::unique_ptr<RecordStore> back;
};

}  // namespace plataforma::bd
