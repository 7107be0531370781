#pragma once

#include "plataforma/bd/RecordStore.h"
#include "plataforma/bd/Types.h"

#include <QString>
#include <QVariant>
#include <string>
#include <string_view>
#include <vector>

// Comparing the cells of a RecordStore with values, without building a QVariant
// per cell: what locate, lookup and the client-side filter run over every row.
namespace plataforma::bd {

// Texts without regard to case, compared code point by code point after simple
// case folding, straight on the UTF-8 bytes of the cells (no allocation).
std::u32string foldCase(const QString& text);
bool equalsFolded(std::string_view text, std::u32string_view folded);
bool startsWithFolded(std::string_view text, std::u32string_view folded);
// Order of two UTF-8 texts by their folded code points (<0, 0, >0).
int compareFolded(std::string_view a, std::string_view b);

// The number a cell holds: Int and Float cells, and Text cells that read as a
// number (comma or point). False for nulls, blobs and other texts.
bool cellNumber(const RecordStore& store, int row, int col, double* out);

// Equality of doubles that went through text or arithmetic (relative 1e-12).
bool sameNumber(double a, double b);

// The first-row test of locate and lookup: one search value per key column,
// converted once.
class KeyMatcher {
public:
    struct Key {
        int column;
        ColumnType type;  // Boolean columns compare as zero / non-zero
        QVariant value;
    };
    KeyMatcher(const std::vector<Key>& keys, bool caseInsensitive, bool partialKey);
    bool matches(const RecordStore& store, int row) const;

private:
    struct Prepared {
        int column = 0;
        bool isNull = false;
        bool boolean = false;  // compare as zero / non-zero
        bool truth = false;
        bool hasNumber = false;
        bool integral = false;
        long long integer = 0;
        double number = 0;
        std::string text;       // UTF-8
        std::u32string folded;  // when case-insensitive
    };
    bool matchKey(const Prepared& k, const RecordStore& store, int row) const;

    std::vector<Prepared> keys_;
    bool caseInsensitive_;
    bool partialKey_;
};

// Truth of a value written or searched for a boolean column: bool, any non-zero
// number, or the texts "True" / "-1" / "1" (any case).
bool variantTruth(const QVariant& v);

}  // namespace plataforma::bd
