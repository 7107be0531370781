#pragma once

#include "plataforma/bd/Types.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace plataforma::bd {

// Rewrites the parts of a statement written for the desktop database that the
// engine cannot read, and nothing else; text inside quotes is left alone except
// LIKE patterns on MariaDB:
//  - date literals #yyyy/mm/dd# and #mm/dd/yyyy# (optionally with hh:mm[:ss])
//    become OLE date numbers;
//  - the words True and False become the engine's boolean values;
//  - "DELETE * FROM" becomes "DELETE FROM";
//  - a blank between an aggregate (MAX, MIN, SUM, COUNT, AVG) and its parenthesis goes;
//  - on MariaDB, bracket classes inside LIKE patterns, which it does not know, are
//    rewritten (a class of one letter with its accents and cases becomes the letter,
//    the accent-insensitive collation does the rest; any other class becomes '_').
QString adaptStatement(const QString& sql, EngineKind engine);

// Replaces every ":name" outside quotes by "?" and lists the names in order, for
// engines that bind by position. A "::" or a colon inside a quoted text is left alone.
QString positionalParameters(const QString& sql, QStringList* names);

// Replaces every ":name" outside quotes by value(name), for engines that paste
// parameters as literals. Quoted texts are read as MariaDB reads them (a backslash
// escapes the next character), as in positionalParameters.
QString replaceParameters(const QString& sql, const std::function<QString(const QString& name)>& value);

}  // namespace plataforma::bd
