#pragma once

#include <QString>

// What the users window stores from what was typed into its PIN and password edits.
// The columns hold hashes; "" and "-" mean none.
enum class ClaveTecleada {
    Conservar,  // nothing typed: the row keeps its value
    Ninguna,    // "-": stored as "-" (the terminal asks no PIN)
    Nueva,      // stored as the hash of the text
    NoValida,   // refused on acceptance
};

// A PIN is "-", or one to five digits from 1 to 8 (the keys the edit takes); a
// PIN that mixes "-" with digits is no PIN.
ClaveTecleada LeerPin(const QString& tecleado);
// A back-office password is any text (up to the edit's ten characters); "-" is none.
ClaveTecleada LeerPassword(const QString& tecleado);
