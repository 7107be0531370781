/*
 * Rewrites SQL text for the engine given by EngineKind and turns named parameters into values or
 * positional markers. Both entry points scan the text once, left to right, copying quoted text
 * whole through quotedEnd so nothing inside quotes is changed, and act only on words, hashes and
 * colons outside quotes. adaptStatement turns date literals between hashes into OLE date numbers
 * and TRUE and FALSE into numbers, drops the star in DELETE * FROM and the blanks before an
 * aggregate's parenthesis, and for MariaDB rewrites bracket classes in LIKE patterns.
 * positionalParameters builds on replaceParameters and collects the parameter names in order.
 */
#include "plataforma/bd/Adaptor.h"

#include "plataforma/texto/Texto.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <optional>

namespace plataforma::bd {

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }

// Returns the first index at or after i that holds no word character, which is i itself when s[i]
// is not one.
qsizetype wordEnd(const QString& s, qsizetype i) {
    while (i < s.size() && isWordChar(s[i])) ++i;
    return i;
}

qsizetype skipBlanks(const QString& s, qsizetype i) {
    while (i < s.size() && s[i].isSpace()) ++i;
    return i;
}

bool isQuote(QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'); }

// The index just past the quoted text that opens at i: a doubled quote stays
// inside; with `backslash` (MariaDB) a backslash escapes the next character in
// '...' and "...". An unterminated text runs to the end.
qsizetype quotedEnd(const QString& s, qsizetype i, bool backslash) {
    const QChar q = s[i];
    // Backquoted names never take backslash escapes, even for MariaDB.
    const bool escapes = backslash && q != QLatin1Char('`');
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (escapes && s[j] == QLatin1Char('\\')) {
            // Steps over the escaped character too, so an escaped quote does not close the text; a
            // trailing backslash pushes j past the end, and the function then returns s.size().
            j += 2;
            continue;
        }
        if (s[j] == q) {
            // In 'it''s' the pair of quotes is stepped over and scanning goes on to the final
            // quote.
            if (j + 1 < s.size() && s[j + 1] == q) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

// "#yyyy/mm/dd#" or "#mm/dd/yyyy#", optionally with "hh:mm[:ss]": the OLE date
// number, or nothing when the text between the hashes is not a date.
std::optional<double> dateLiteral(const QString& inner) {
    // ymd needs four leading digits and mdy at most two, so at most one of them can match.
    static const QRegularExpression ymd(QStringLiteral(R"(^\s*(\d{4})/(\d{1,2})/(\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    static const QRegularExpression mdy(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch match = ymd.match(inner);
    if (match.hasMatch()) {
        y = match.captured(1).toInt();
        m = match.captured(2).toInt();
        d = match.captured(3).toInt();
    } else {
        match = mdy.match(inner);
        if (!match.hasMatch()) return std::nullopt;
        m = match.captured(1).toInt();
        d = match.captured(2).toInt();
        y = match.captured(3).toInt();
    }
    const QDate date(y, m, d);
    // Absent time groups capture as empty strings, which toInt turns into 0, so a date alone means
    // midnight.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    const double days = texto::toOleDate(date);
    // 18:00 is 64800000 ms, a fraction of 0.75; with days at -1 the result is -1.75.
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    // Before 1899/12/30 the integer part is negative and the fraction still counts forward.
    return days >= 0 ? days + fraction : days - fraction;
}

// Gives an accent- and case-insensitive form: NFD splits accents off as combining marks, which are
// dropped before case folding, so 'É' becomes 'e'.
QString fold(const QString& s) {
    const QString nfd = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(nfd.size());
    for (const QChar c : nfd)
        if (!c.isMark()) out.append(c);
    return out.toCaseFolded();
}

// One bracket class of a LIKE pattern (between '[' and ']', exclusive) as MariaDB
// reads patterns: the one character all its members fold to, else '_'.
QString rewriteClass(const QString& members) {
    // An empty or negated class (leading ^ or !) can match many characters, so it becomes the
    // one-character wildcard.
    if (members.isEmpty() || members[0] == QLatin1Char('^') || members[0] == QLatin1Char('!')) return QStringLiteral("_");
    // A hyphen after the first member and before the last marks a range such as a-z.
    if (members.size() > 2 && members.indexOf(QLatin1Char('-'), 1) >= 1 && members.indexOf(QLatin1Char('-'), 1) < members.size() - 1)
        return QStringLiteral("_");  // a range
    QString one;
    for (const QChar c : members) {
        const QString f = fold(QString(c));
        // All members must fold to the same single character, so [aA] or [éE] becomes 'a' or 'e'
        // while [ab] becomes '_'.
        if (f.size() != 1 || (!one.isEmpty() && f != one)) return QStringLiteral("_");
        one = f;
    }
    const QChar c = one[0];
    if (c.isLetterOrNumber()) return one;
    // A class holding only '%' or only '_' is escaped with a backslash so LIKE matches that
    // character literally.
    if (c == QLatin1Char('%') || c == QLatin1Char('_')) return QLatin1Char('\\') + one;
    // A backslash reaches the class as the text's own escape, two backslashes; LIKE
    // needs each escaped once more.
    if (c == QLatin1Char('\\')) return QStringLiteral("\\\\\\\\");
    // A bare quote would end the literal, so it becomes '_' instead.
    if (c == QLatin1Char('\'')) return QStringLiteral("_");
    return one;
}

// A quoted LIKE pattern with its bracket classes rewritten for MariaDB.
QString rewriteLikePattern(const QString& literal) {
    QString out;
    out.reserve(literal.size());
    const qsizetype last = literal.size() - 1;  // the closing quote
    qsizetype i = 0;
    while (i < literal.size()) {
        // Index 0 is the opening quote and never starts a class, and a class must close before the
        // final quote.
        if (literal[i] == QLatin1Char('[') && i > 0 && i < last) {
            qsizetype j = i + 1;
            if (j < last && (literal[j] == QLatin1Char('^') || literal[j] == QLatin1Char('!'))) ++j;
            // A ']' right after '[' or after the negation mark is a member, not the end: in '[]a]'
            // the members are "]a", which becomes '_'.
            qsizetype k = j < last && literal[j] == QLatin1Char(']') ? j + 1 : j;
            while (k < last && literal[k] != QLatin1Char(']')) ++k;
            // Without a closing ']' the '[' is copied as ordinary text.
            if (k < last) {
                out += rewriteClass(literal.mid(i + 1, k - i - 1));
                i = k + 1;
                continue;
            }
        }
        out += literal[i];
        ++i;
    }
    return out;
}

bool isAggregate(const QString& upper) {
    return upper == QLatin1String("MAX") || upper == QLatin1String("MIN") || upper == QLatin1String("SUM") ||
           upper == QLatin1String("COUNT") || upper == QLatin1String("AVG");
}

}  // namespace

QString adaptStatement(const QString& sql, EngineKind engine) {
    const bool maria = engine == EngineKind::MariaDB;
    QString out;
    out.reserve(sql.size() + 16);
    QString lastWord;  // the last word outside quotes, upper case, when nothing but blanks followed it
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (isQuote(c)) {
            const qsizetype j = quotedEnd(sql, i, maria);
            const QString literal = sql.mid(i, j - i);
            // Only a single-quoted text following LIKE with nothing but blanks between them is a
            // pattern; any other character clears lastWord.
            if (maria && c == QLatin1Char('\'') && lastWord == QLatin1String("LIKE"))
                out += rewriteLikePattern(literal);
            else
                out += literal;
            lastWord.clear();
            i = j;
            continue;
        }
        if (c == QLatin1Char('#')) {
            // Searched from i + 1, close is positive whenever a second hash exists; text between
            // hashes that is not a date falls through and the '#' is copied as an ordinary
            // character.
            const qsizetype close = sql.indexOf(QLatin1Char('#'), i + 1);
            if (close > 0) {
                if (const auto ole = dateLiteral(sql.mid(i + 1, close - i - 1))) {
                    out += texto::sqlNumber(*ole);
                    lastWord.clear();
                    i = close + 1;
                    continue;
                }
            }
        }
        // The whole parameter name is copied at once so its letters are never taken for TRUE,
        // FALSE, LIKE or another keyword.
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1] == QLatin1Char(':') || isWordStart(sql[i + 1]))) {
            // "::" or a parameter name: copied as it is
            const qsizetype j = sql[i + 1] == QLatin1Char(':') ? i + 2 : wordEnd(sql, i + 1);
            out += QStringView(sql).mid(i, j - i);
            lastWord.clear();
            i = j;
            continue;
        }
        if (isWordChar(c)) {
            const qsizetype j = wordEnd(sql, i);
            const QStringView word = QStringView(sql).mid(i, j - i);
            // A word starting with a digit gets an empty upper, so a number matches no keyword and
            // clears lastWord.
            const QString upper = isWordStart(c) ? word.toString().toUpper() : QString();
            if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
                // FALSE becomes 0; TRUE becomes 1 for MariaDB and -1 otherwise.
                out += upper == QLatin1String("FALSE") ? QStringLiteral("0") : (maria ? QStringLiteral("1") : QStringLiteral("-1"));
                lastWord.clear();
                i = j;
                continue;
            }
            out += word;
            lastWord = upper;
            i = j;
            // The star is dropped but the blanks before it are kept, or one blank is added when
            // there were none, and scanning resumes at FROM: 'DELETE*FROM t' becomes 'DELETE FROM
            // t'.
            if (upper == QLatin1String("DELETE")) {
                const qsizetype star = skipBlanks(sql, j);
                if (star < n && sql[star] == QLatin1Char('*')) {
                    const qsizetype from = skipBlanks(sql, star + 1);
                    const qsizetype fromEnd = wordEnd(sql, from);
                    if (QStringView(sql).mid(from, fromEnd - from).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0) {
                        out += star > j ? QStringView(sql).mid(j, star - j) : QStringView(u" ");
                        i = from;
                    }
                }
            } else if (isAggregate(upper)) {
                const qsizetype paren = skipBlanks(sql, j);
                // 'COUNT (x)' becomes 'COUNT(x)'; a name not followed by '(' is left as it is.
                if (paren > j && paren < n && sql[paren] == QLatin1Char('(')) i = paren;
            }
            continue;
        }
        out += c;
        // Blanks keep lastWord, so LIKE followed by several spaces and a quote still marks a
        // pattern.
        if (!c.isSpace()) lastWord.clear();
        ++i;
    }
    return out;
}

// Backslash escapes are honoured in quotes here whatever the engine; value is called once for each
// :name, in text order, and '::' is copied first so a cast such as x::int is not taken for a
// parameter.
QString replaceParameters(const QString& sql, const std::function<QString(const QString& name)>& value) {
    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (isQuote(c)) {
            const qsizetype j = quotedEnd(sql, i, true);
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
            out += QLatin1String("::");
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordStart(sql[i + 1])) {
            const qsizetype j = wordEnd(sql, i + 1);
            out += value(sql.mid(i + 1, j - i - 1));
            i = j;
        } else if (isWordChar(c)) {
            const qsizetype j = wordEnd(sql, i);
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Each parameter becomes '?' and, when names is not null, its name is appended, repeats included,
// so the list lines up with the markers by position.
QString positionalParameters(const QString& sql, QStringList* names) {
    return replaceParameters(sql, [names](const QString& name) {
        if (names) names->append(name);
        return QStringLiteral("?");
    });
}

}  // namespace plataforma::bd
