/*
 * Runs statements on a local SQLite (SQLCipher) file. The constructor checks an existing file
 * first, sometimes through a throwaway read-only open, and then opens it read-write with the key.
 * It sets WAL and installs a case- and accent-insensitive collation and LIKE. Statements go
 * through prepare(), which adapts the text, refuses a second statement and binds named parameters;
 * queryInBatches() steps rows into RecordStore batches, and execute() counts changed rows. Text
 * comparison folds each code point to its caseless base letter, so compareNoCase() and
 * likeMatch(), which are also callable by other code, treat "Árbol" and "arbol" as equal.
 */
#include "plataforma/bd/MotorSqlite.h"

#include "plataforma/bd/Adaptor.h"
#include "plataforma/bd/Error.h"
#include "plataforma/bd/EsperaSqlite.h"
#include "plataforma/bd/FicheroSqlite.h"
#include "plataforma/texto/Texto.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace plataforma::bd {

namespace {

// ---- Folding: case and accents -------------------------------------------------
//
// A character folds to the base letter of its canonical decomposition in its case-
// folded form; combining marks fold to nothing. Texts are folded one code point at a
// time, so comparing and matching allocate nothing.

inline unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// An empty text counts as ASCII.
bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// The first character of a canonical decomposition made of one base and marks only.
char32_t baseOf(char32_t c) {
    // Follows canonical decompositions as long as each is one base followed only by marks. For
    // example, U+01D5 goes to U+00DC and then to U. A compatibility decomposition, or one with a
    // second base, stops the walk at the current character.
    for (;;) {
        if (QChar::decompositionTag(c) != QChar::Canonical) return c;
        const QList<uint> d = QChar::decomposition(c).toUcs4();
        if (d.isEmpty()) return c;
        for (qsizetype i = 1; i < d.size(); ++i)
            if (!QChar::isMark(d[i])) return c;
        c = d.front();
    }
}

// A mark folds to 0, which callers read as "skip". Any other character takes its base, is
// case-folded, and then takes the base of the folded letter again.
char32_t foldSlow(char32_t c) {
    if (QChar::isMark(c)) return 0;
    return baseOf(QChar::toCaseFolded(baseOf(c)));
}

constexpr char32_t kTableSize = 0x800;  // Latin, Greek, Cyrillic and neighbours

// ASCII folds inline. Code points below kTableSize come from a table that foldSlow fills once, on
// first use; being a function-local static, it is filled once even across threads. All other code
// points are folded on each call.
char32_t foldChar(char32_t c) {
    if (c < 0x80) return lowerAscii(static_cast<unsigned char>(c));
    if (c < kTableSize) {
        static const std::vector<char32_t> table = [] {
            std::vector<char32_t> t(kTableSize);
            for (char32_t i = 0; i < kTableSize; ++i) t[i] = foldSlow(i);
            return t;
        }();
        return table[c];
    }
    return foldSlow(c);
}

// Reads the code point at i of a UTF-8 text and moves past it; a malformed
// sequence reads as U+FFFD, one byte long.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    // Callers keep i below s.size(). The lead byte gives the length: a continuation byte (below
    // 0xC0) is malformed, 0xC0 and up means two bytes, 0xE0 three, 0xF0 four. For example, C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    const int len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(len);
    return c;
}

// The next folded character of s from i (marks skipped), or 0 at the end.
char32_t nextFolded(std::string_view s, size_t& i) {
    // Characters that fold to 0 (marks) are skipped, so 0 comes back only at the end; "e" followed
    // by a combining acute thus reads as "e".
    while (i < s.size()) {
        if (const char32_t f = foldChar(nextCodePoint(s, i))) return f;
    }
    return 0;
}

// A folded text in a buffer on the stack when it is short.
class FoldedText {
public:
    // A folded text never has more code points than its UTF-8 has bytes, so s.size() slots are
    // enough. Texts up to 256 bytes use the array and longer ones use the vector.
    explicit FoldedText(std::string_view s) {
        char32_t* out = s.size() <= small_.size() ? small_.data() : (large_.resize(s.size()), large_.data());
        data_ = out;
        size_t i = 0;
        while (i < s.size())
            if (const char32_t f = foldChar(nextCodePoint(s, i))) out[size_++] = f;
    }
    const char32_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    std::array<char32_t, 256> small_;
    std::vector<char32_t> large_;
    const char32_t* data_ = nullptr;
    size_t size_ = 0;
};

// ---- LIKE -----------------------------------------------------------------------

// Matches a pattern over a text, element by element; Fold maps a character of
// either to its folded form (the identity when both are already folded).
template <typename C, typename Fold>
class LikeMatcher {
public:
    // The pattern is borrowed, not copied, so it must outlive the matcher.
    LikeMatcher(const C* p, size_t pn, char32_t escape, Fold fold) : p_(p), pn_(pn), esc_(escape), fold_(fold) {}

    // Matches greedily and backtracks to the latest '%'. starP is the pattern position after that
    // '%', and starT is the last text position it has taken. On a mismatch the '%' takes one more
    // character and matching resumes. For "a%c" over "abc": the '%' gives starP 2, 'c' fails on
    // 'b', starT becomes 2, and 'c' matches 'c'.
    bool match(const C* t, size_t tn) const {
        constexpr size_t none = static_cast<size_t>(-1);
        size_t pi = 0, ti = 0, starP = none, starT = 0;
        while (ti < tn) {
            if (pi < pn_ && isPercent(pi)) {
                starP = ++pi;
                starT = ti;
                continue;
            }
            if (pi < pn_) {
                bool ok = false;
                const size_t next = element(pi, fold_(t[ti]), ok);
                if (ok) {
                    pi = next;
                    ++ti;
                    continue;
                }
            }
            if (starP == none) return false;
            pi = starP;
            ti = ++starT;
        }
        while (pi < pn_ && isPercent(pi)) ++pi;
        return pi == pn_;
    }

private:
    // When the escape is '%' itself, '%' is never a wildcard. An escaped '%' under another escape
    // never reaches this test, because element() takes it together with its escape.
    bool isPercent(size_t i) const { return p_[i] == '%' && !(esc_ && esc_ == '%'); }

    // The pattern element at i, which stands for exactly one character: whether
    // it matches c (folded), and where the next element starts.
    size_t element(size_t i, char32_t c, bool& ok) const {
        const char32_t x = p_[i];
        // An escape as the last pattern character has nothing to escape and falls through to match
        // itself literally.
        if (esc_ && x == esc_ && i + 1 < pn_) {
            ok = fold_(p_[i + 1]) == c;
            return i + 2;
        }
        if (x == '_') {
            ok = true;
            return i + 1;
        }
        // A set such as [abc], a range [a-z], or either negated with ^ or !. A ']' right after the
        // opening, or after the negation, is a member, so "[]x]" holds ']' and 'x'. Members and
        // range ends are compared folded, so [a-z] also takes 'Q' and 'é'.
        if (x == '[') {
            size_t j = i + 1;
            bool negated = false;
            if (j < pn_ && (p_[j] == '^' || p_[j] == '!')) {
                negated = true;
                ++j;
            }
            const size_t first = j;
            size_t k = (first < pn_ && p_[first] == ']') ? first + 1 : first;
            while (k < pn_ && p_[k] != ']') ++k;
            if (k < pn_) {
                bool in = false;
                for (size_t m = first; m < k && !in;) {
                    const char32_t lo = fold_(p_[m]);
                    // A '-' makes a range only with a character on each side inside the brackets,
                    // so "[a-]" holds 'a' and '-'.
                    if (m + 2 < k && p_[m + 1] == '-') {
                        in = lo <= c && c <= fold_(p_[m + 2]);
                        m += 3;
                    } else {
                        in = lo == c;
                        ++m;
                    }
                }
                ok = in != negated;
                return k + 1;
            }
            // no closing bracket: a literal '['
        }
        ok = fold_(x) == c;
        return i + 1;
    }

    const C* p_;
    size_t pn_;
    char32_t esc_;
    Fold fold_;
};

// ---- SQLite callbacks -------------------------------------------------------------

int collationNoCase(void*, int na, const void* a, int nb, const void* b) {
    return compareNoCase(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                         std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

// A NULL value may give a null pointer; an empty view is used in its place.
std::string_view textOf(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
}

// SQLite calls like(pattern, text[, escape]) with the pattern first. Any NULL argument gives NULL.
// The escape must be exactly one code point: '!' works, but '' and '!!' raise an error.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    char32_t escape = 0;
    if (argc == 3) {
        const std::string_view e = textOf(argv[2]);
        const QList<uint> cps = QString::fromUtf8(e.data(), static_cast<qsizetype>(e.size())).toUcs4();
        if (cps.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = cps.front();
    }
    const std::string_view pattern = textOf(argv[0]);
    const std::string_view text = textOf(argv[1]);
    sqlite3_result_int(ctx, likeMatch(pattern, text, escape) ? 1 : 0);
}

// ---- Values -------------------------------------------------------------------------

ColumnType typeFromDeclared(const char* decl) {
    // The names are checked in order, so any declared type containing INT is Integer: "POINT" is
    // Integer and "VARCHAR(40)" is Text. A column with no declared type, such as an expression, is
    // Unknown.
    if (!decl || !*decl) return ColumnType::Unknown;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("INT")) return ColumnType::Integer;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB") || d.contains("MEMO")) return ColumnType::Text;
    if (d.contains("BLOB")) return ColumnType::Blob;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUMERIC") || d.contains("DECIMAL") ||
        d.contains("CURRENCY"))
        return ColumnType::Float;
    return ColumnType::Unknown;
}

// Booleans go in as -1 or 0, and integer types as 64-bit integers. Dates go in as their OLE-date
// double, byte arrays as blobs, and the rest as UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the
// bytes, which is needed because each QByteArray dies at the end of its block.
void bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    if (isIntegerMetaType(v.typeId())) {
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(st, i, v.toBool() ? -1 : 0); break;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(st, i, v.toDouble()); break;
    case QMetaType::QDateTime: sqlite3_bind_double(st, i, texto::toOleDate(v.toDateTime())); break;
    case QMetaType::QDate: sqlite3_bind_double(st, i, texto::toOleDate(v.toDate())); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

// What an error code of the engine means for the user.
ErrorKind kindOf(int extendedCode) {
    // Only the listed constraint codes are checked on the full extended code. Every other code
    // maps by its low byte, the primary code, so SQLITE_IOERR_WRITE maps as SQLITE_IOERR.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID: return ErrorKind::Duplicate;
    default: break;
    }
    switch (extendedCode & 0xFF) {
    case SQLITE_FULL: return ErrorKind::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return ErrorKind::Damaged;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return ErrorKind::NoPermission;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL: return ErrorKind::Io;
    default: return ErrorKind::Refused;
    }
}

// An open that could not allocate a handle leaves db null, and the text then says so.
QString engineText(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory"); }

const QString kUntouched = QStringLiteral(" No se ha modificado.");

// The first read of a file that is there failed, or did not find the caller's table.
[[noreturn]] void refuseFile(ErrorKind kind, const ConnectionParams& params, const QString& engine) {
    // Never returns. The details carry the file path and the engine's text on separate lines.
    const QString details = params.file + QLatin1Char('\n') + engine;
    switch (kind) {
    case ErrorKind::WrongKey:
        throw DatabaseError(kind,
                            QStringLiteral("No se puede leer la base de datos %1 con la contraseña de la configuración: "
                                           "o la contraseña no es la de este fichero, o el fichero está dañado o no es "
                                           "una base de datos de este programa (el cifrado no deja distinguirlo).")
                                    .arg(params.file) +
                                kUntouched +
                                QStringLiteral(" Compruebe la contraseña en la configuración; si es la correcta, "
                                               "recupere la última copia de seguridad del fichero."),
                            details);
    case ErrorKind::Damaged:
        throw DatabaseError(kind,
                            QStringLiteral("El fichero %1 está dañado o no es una base de datos.").arg(params.file) +
                                kUntouched +
                                QStringLiteral(" Recupere la última copia de seguridad del fichero y vuelva a abrir el "
                                               "programa."),
                            details);
    case ErrorKind::Foreign:
        throw DatabaseError(kind,
                            QStringLiteral("El fichero %1 es una base de datos, pero no la de este programa: no tiene "
                                           "la tabla %2.")
                                    .arg(params.file, params.requiredTable) +
                                kUntouched + QStringLiteral(" Compruebe en la configuración la carpeta de la base de datos."),
                            details);
    case ErrorKind::NoPermission:
        throw DatabaseError(kind,
                            QStringLiteral("El usuario del sistema que ejecuta el programa no puede leer y escribir el "
                                           "fichero de base de datos %1 o su carpeta. Los programas que comparten el "
                                           "fichero deben ejecutarse con el mismo usuario del sistema.")
                                .arg(params.file),
                            details);
    default: throw DatabaseError(kind, standardMessage(kind), details);
    }
}

// Whether the database has a table of that name (case-insensitive).
bool hasTable(sqlite3* db, const QString& table) {
    // Any failure to prepare counts as no table. The name is compared without case, so "Tickets"
    // finds "TICKETS".
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1, &raw,
                           nullptr) != SQLITE_OK)
        return false;
    const Stmt st(raw);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(raw, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return sqlite3_step(raw) == SQLITE_ROW;
}

}  // namespace

// ---- Public helpers ---------------------------------------------------------------------

int compareNoCase(std::string_view a, std::string_view b) {
    // Orders folded code points, not by locale. Texts are equal when both run out together, and a
    // prefix sorts first because the end reads as 0. ASCII stretches compare byte by byte; the
    // first non-ASCII byte on either side switches to nextFolded, which also skips marks. For
    // example, "cafe" and "CAFÉ" compare 0.
    size_t i = 0, j = 0;
    for (;;) {
        // ASCII runs without decoding
        while (i < a.size() && j < b.size()) {
            const auto ca = static_cast<unsigned char>(a[i]);
            const auto cb = static_cast<unsigned char>(b[j]);
            if ((ca | cb) >= 0x80) break;
            const unsigned char la = lowerAscii(ca), lb = lowerAscii(cb);
            if (la != lb) return la < lb ? -1 : 1;
            ++i;
            ++j;
        }
        const char32_t fa = nextFolded(a, i);
        const char32_t fb = nextFolded(b, j);
        if (fa != fb) return fa < fb ? -1 : 1;
        if (fa == 0) return 0;
    }
}

bool likeMatch(std::string_view pattern, std::string_view text, char32_t escape) {
    // When the pattern, the text and the escape are all ASCII, matching runs over the bytes with
    // ASCII lowercasing. Otherwise both texts are folded into code-point buffers first and matched
    // as they are, with the escape folded the same way.
    if (isAscii(pattern) && isAscii(text) && escape < 0x80) {
        const auto fold = [](char32_t c) -> char32_t { return c < 0x80 ? lowerAscii(static_cast<unsigned char>(c)) : c; };
        const LikeMatcher<unsigned char, decltype(fold)> m(reinterpret_cast<const unsigned char*>(pattern.data()),
                                                           pattern.size(), escape, fold);
        return m.match(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    const FoldedText p(pattern);
    const FoldedText t(text);
    const auto same = [](char32_t c) { return c; };
    const LikeMatcher<char32_t, decltype(same)> m(p.data(), p.size(), escape ? foldChar(escape) : 0, same);
    return m.match(t.data(), t.size());
}

// ---- Engine -------------------------------------------------------------------------------

SqliteEngine::SqliteEngine(const ConnectionParams& params) {
    // With params.create, createEmpty() may make a new file, which skips the checks. For ReadOnly
    // or Immutable, a temporary engine runs open() read-only: it sets the key, does the first read
    // and checks the table, then closes. A wrong key or a foreign file is thus refused before the
    // read-write open below.
    const bool isNew = params.create && fichero::createEmpty(params.file);
    const QByteArray file = QFile::encodeName(params.file);
    // An existing file is read with the key, and must hold the required table,
    // before anything may write to it or beside it (FicheroSqlite.h).
    if (!isNew) {
        fichero::check(params.file, !params.key.isEmpty());
        fichero::checkWritable(params.file);
        switch (fichero::firstRead(params.file)) {
        case fichero::FirstRead::Direct: break;
        case fichero::FirstRead::ReadOnly: SqliteEngine().open(params, file, SQLITE_OPEN_READONLY); break;
        case fichero::FirstRead::Immutable:
            SqliteEngine().open(params, fichero::immutableUri(params.file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            break;
        }
    }
    open(params, file, SQLITE_OPEN_READWRITE);
}

void SqliteEngine::open(const ConnectionParams& params, const QByteArray& name, int openFlags) {
    // SQLITE_OPEN_NOMUTEX leaves the connection unguarded against use from several threads at
    // once. A failed open may still leave a handle, so it is closed before the throw, and every
    // open failure is reported as NoPermission.
    if (sqlite3_open_v2(name.constData(), &db_, openFlags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString why = engineText(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        refuseFile(ErrorKind::NoPermission, params, why);
    }
    try {
        // The key is set before the first read; with no key the file is read as plain SQLite.
        if (!params.key.isEmpty()) {
            const QByteArray key = params.key.toUtf8();
            sqlite3_key(db_, key.constData(), static_cast<int>(key.size()));
            // Pages of 4 KiB: a quarter of the per-page decryption work of the default 1 KiB.
            // Part of the file format: every connection must say the same.
            run("PRAGMA cipher_page_size = 4096");
        }
        waitWhenBusy(db_, params.busyTimeoutMs);
        // The first read of a page. A wrong key or a non-database file shows up here as
        // SQLITE_NOTADB, reported as WrongKey when a key was given and as Damaged otherwise.
        const int rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_NOTADB)
            refuseFile(params.key.isEmpty() ? ErrorKind::Damaged : ErrorKind::WrongKey, params, engineText(db_));
        if (rc != SQLITE_OK) refuseFile(kindOf(sqlite3_extended_errcode(db_)), params, engineText(db_));
        if (!params.requiredTable.isEmpty() && !hasTable(db_, params.requiredTable))
            refuseFile(ErrorKind::Foreign, params, QStringLiteral("no such table: ") + params.requiredTable);
        // A read-only open serves only as the check: it closes here, and the caller's read-write
        // open follows.
        if (openFlags & SQLITE_OPEN_READONLY) {
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        // An open asked for read-write can still come back read-only, for example when the file
        // may not be written.
        if (sqlite3_db_readonly(db_, "main") == 1)
            refuseFile(ErrorKind::NoPermission, params, QStringLiteral("attempt to write a readonly database"));
        // WAL lets readers go on while one connection writes, and FULL syncs at each commit, so a
        // committed change is on disk when COMMIT returns.
        run("PRAGMA journal_mode=WAL");
        run("PRAGMA synchronous=FULL");
        run("PRAGMA foreign_keys=OFF");
        // Decrypted pages stay in memory between statements (up to 32 MiB).
        run("PRAGMA cache_size=-32768");
        // The collation and both arities of like take effect on this connection only.
        // SQLITE_DETERMINISTIC declares that their result depends only on the arguments.
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        if (sqlite3_create_collation(db_, kSqliteTextCollation, SQLITE_UTF8, nullptr, collationNoCase) != SQLITE_OK ||
            sqlite3_create_function(db_, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_create_function(db_, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) != SQLITE_OK)
            fail(QString());
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteEngine::~SqliteEngine() { sqlite3_close(db_); }

void SqliteEngine::fail(const QString& sql) const {
    // Reports the connection's last extended error code and its text. An empty sql means no
    // statement was involved.
    throw DatabaseError::fromEngine(kindOf(sqlite3_extended_errcode(db_)), engineText(db_), sql);
}

void SqliteEngine::run(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(QString::fromUtf8(sql));
}

sqlite3_stmt* SqliteEngine::prepare(const QString& sql, const Params& params) {
    // Returns an owned statement, or null when the text holds no statement, which callers treat as
    // an empty result. A tail that prepares to another statement, or fails to prepare, is refused.
    // Parameters bind by name without their prefix and case-insensitively, so ':Mesa' takes the
    // Param "mesa". Unmatched and anonymous parameters stay NULL.
    refuseNulText(sql, params);
    const QByteArray text = adaptStatement(sql, EngineKind::SQLCipher).toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &raw, &tail) != SQLITE_OK) fail(sql);
    Stmt st(raw);
    if (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const int rc = sqlite3_prepare_v2(db_, tail, -1, &next, nullptr);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next)
            throw DatabaseError(ErrorKind::Other, QStringLiteral("Solo se puede ejecutar una sentencia cada vez."), sql);
    }
    const int count = raw ? sqlite3_bind_parameter_count(raw) : 0;
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(raw, i);
        if (!name || !name[1]) continue;
        const QString n = QString::fromUtf8(name + 1);
        for (const Param& p : params) {
            if (p.name.compare(n, Qt::CaseInsensitive) == 0) {
                bindValue(raw, i, p.value);
                break;
            }
        }
    }
    return st.release();
}

void SqliteEngine::queryInBatches(const QString& sql, const Params& params, int batchRows,
                                  const std::function<void(RecordStore&)>& batch) {
    const Stmt st(prepare(sql, params));
    sqlite3_stmt* s = st.get();
    if (!s) {
        RecordStore none;
        batch(none);
        return;
    }
    const int n = sqlite3_column_count(s);
    std::vector<ColumnInfo> columns(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        ColumnInfo& info = columns[static_cast<size_t>(c)];
        info.name = QString::fromUtf8(sqlite3_column_name(s, c));
        info.table = QString::fromUtf8(sqlite3_column_table_name(s, c));
        info.originName = QString::fromUtf8(sqlite3_column_origin_name(s, c));
        info.type = typeFromDeclared(sqlite3_column_decltype(s, c));
    }
    RecordStore store(columns);
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail(sql);
        if (store.rowCount() == batchRows) {
            handOver(store, columns, batch);
        }
        const int r = store.appendRow();
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER: store.setInt(r, c, sqlite3_column_int64(s, c)); break;
            case SQLITE_FLOAT: store.setFloat(r, c, sqlite3_column_double(s, c)); break;
            case SQLITE_TEXT: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                store.setText(r, c, std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, c))));
                break;
            }
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(s, c));
                store.setBlob(r, c, std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, c))));
                break;
            }
            default: break;
            }
        }
    }
    batch(store);
}

long long SqliteEngine::execute(const QString& sql, const Params& params) {
    // Rows a statement returns are stepped through and dropped; an empty statement counts 0.
    const Stmt st(prepare(sql, params));
    if (!st) return 0;
    const int before = sqlite3_total_changes(db_);
    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail(sql);
    }
    // sqlite3_changes() keeps the count of the last INSERT/UPDATE/DELETE, so it
    // only answers for this statement when this statement changed something.
    return sqlite3_total_changes(db_) == before ? 0 : sqlite3_changes(db_);
}

long long SqliteEngine::lastInsertId() { return sqlite3_last_insert_rowid(db_); }

// BEGIN IMMEDIATE takes the write lock at once, so a busy database fails here rather than at the
// first write inside the transaction.
void SqliteEngine::begin() { run("BEGIN IMMEDIATE"); }

void SqliteEngine::commit() { run("COMMIT"); }

void SqliteEngine::rollback() {
    // A failed statement may already have ended the transaction.
    if (!sqlite3_get_autocommit(db_)) run("ROLLBACK");
}

// Doubling quotes is the only escaping SQLite literals need, so it's becomes 'it''s'.
QString SqliteEngine::quoteText(const QString& text) const {
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Views are listed too, in name order. Names beginning with sqlite_, in any case, are left out.
QStringList SqliteEngine::tableNames() {
    const auto store = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name"));
    QStringList names;
    for (int r = 0; r < store->rowCount(); ++r) {
        const QString name = store->value(r, 0).toString();
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) names << name;
    }
    return names;
}

}  // namespace plataforma::bd
