#pragma once

#include "plataforma/bd/RecordStore.h"

#include <QString>
#include <functional>
#include <memory>

namespace plataforma::bd {

// A client-side filter text, parsed once and tested against store rows:
//   comparisons  FIELD = value, <>, <, >, <=, >= (the value may stand first),
//   FIELD IS NULL, FIELD IS NOT NULL, FIELD = NULL, FIELD <> NULL,
//   AND, OR, NOT and parentheses; values are numbers with a decimal point,
//   'quoted texts' ('' inside for a quote), true and false.
// Texts compare without regard to case; a null field satisfies no comparison.
// A boolean column compared with true, -1 or 1 means non-zero, with false or 0 zero.
class Filter {
public:
    // Throws DatabaseError when the text is not a valid filter.
    explicit Filter(const QString& text);
    ~Filter();
    Filter(Filter&&) noexcept;
    Filter& operator=(Filter&&) noexcept;

    // Ties the field names to the columns of a store. `columnOf` returns -1 for an
    // unknown name; binding then throws DatabaseError naming the field.
    void bind(const RecordStore& store, const std::function<int(const QString&)>& columnOf);
    // Only after bind(), with the same store layout.
    bool matches(const RecordStore& store, int row) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

// A text as a quoted text of a filter: between quotes, each quote doubled. Any
// text the user typed goes into a filter this way and stays one value.
QString quoteFilterText(const QString& text);

}  // namespace plataforma::bd
