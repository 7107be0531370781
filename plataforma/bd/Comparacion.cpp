/*
 * Tests the cells of a RecordStore against search values by converting each value once, not once
 * per cell. The KeyMatcher constructor turns every key into a null flag, a zero/non-zero truth, a
 * number (exact integer when whole), UTF-8 text and, when case is ignored, folded code points;
 * matches then checks the keys in order and stops at the first that fails. The folded comparisons
 * decode the cell's UTF-8 with nextFolded one code point at a time and compare it with a u32string
 * folded once by foldCase, so no cell text is ever turned into a QString.
 */
#include "plataforma/bd/Comparacion.h"

#include "plataforma/texto/Texto.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace plataforma::bd {

namespace {

// Only 'A'..'Z' move, by 32 (e.g. 'A' 65 gives 'a' 97); every other byte comes back unchanged.
inline unsigned char lowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A search value as a number: numbers as they are, texts that read as one.
bool variantNumber(const QVariant& v, double* number, bool* integral, long long* integer) {
    // Integer types keep their exact value, so keys beyond 2^53 still compare exactly with Int
    // cells; the double copy serves Float cells.
    if (isIntegerMetaType(v.typeId())) {
        *integer = v.toLongLong();
        *number = static_cast<double>(*integer);
        *integral = true;
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: *number = v.toBool() ? 1 : 0; break;
    case QMetaType::Double:
    case QMetaType::Float: *number = v.toDouble(); break;
    // A date becomes its OLE date number, so it compares with a cell holding that number.
    case QMetaType::QDateTime: *number = texto::toOleDate(v.toDateTime()); break;
    case QMetaType::QDate: *number = texto::toOleDate(v.toDate()); break;
    default:
        // Any other type is read through its text; a text that is not a number makes this return
        // false, and such a key can then match only Text and Blob cells.
        if (!texto::parseNumber(v.toString(), number)) return false;
        break;
    }
    // A whole double inside long long range also takes the exact path: 3.0 gives integer 3, so an
    // Int cell holding 3 matches exactly. NaN and infinities fail isfinite and stay non-integral.
    if (std::isfinite(*number) && *number == std::trunc(*number) && std::fabs(*number) < 9.0e18) {
        *integral = true;
        *integer = static_cast<long long>(*number);
    }
    return true;
}

// A search value as the text a text column would hold.
QString variantText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return texto::generalText(v.toDouble());
    case QMetaType::QDateTime: return texto::dateTimeToStr(v.toDateTime());
    case QMetaType::QDate: return texto::dateToStr(v.toDate());
    default: return v.toString();
    }
}

// The next code point of a UTF-8 text, case-folded; a byte that does not start a
// well-formed sequence stands for itself.
inline char32_t nextFolded(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return lowerAscii(c);
    }
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return c;
    }
    // The last continuation byte sits at i + extra and must lie inside the text; when it does not,
    // only the lead byte is consumed and returned as it is.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return c;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        // A byte that is not of the form 10xxxxxx breaks the sequence; only the lead byte is
        // consumed, so the next call starts at that byte.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        // Six bits per continuation byte: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return QChar::toCaseFolded(cp);
}

}  // namespace

std::u32string foldCase(const QString& text) {
    std::u32string out;
    for (const char32_t cp : text.toUcs4()) out.push_back(QChar::toCaseFolded(cp));
    return out;
}

// One code point of the text against one of the folded key per step; equal only when both run out
// together, so an empty text equals only an empty key.
bool equalsFolded(std::string_view text, std::u32string_view folded) {
    size_t i = 0, j = 0;
    while (i < text.size()) {
        if (j >= folded.size() || nextFolded(text, i) != folded[j]) return false;
        ++j;
    }
    return j == folded.size();
}

// An empty key is a prefix of every text; a text that ends before the key does not match.
bool startsWithFolded(std::string_view text, std::u32string_view folded) {
    size_t i = 0;
    for (const char32_t f : folded)
        if (i >= text.size() || nextFolded(text, i) != f) return false;
    return true;
}

// When one text runs out first it orders first: "ab" against "abc" gives -1.
int compareFolded(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = nextFolded(a, i), y = nextFolded(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    return j < b.size() ? -1 : 0;
}

bool cellNumber(const RecordStore& store, int row, int col, double* out) {
    switch (store.kind(row, col)) {
    case RecordStore::Kind::Int: *out = static_cast<double>(store.intAt(row, col)); return true;
    case RecordStore::Kind::Float: *out = store.floatAt(row, col); return true;
    case RecordStore::Kind::Text: return texto::parseNumber(fromUtf8(store.bytesAt(row, col)), out);
    default: return false;
    }
}

// The tolerance is relative to the larger magnitude: 0.1 + 0.2 and 0.3 differ by about 5.6e-17,
// well under 3e-13, so they are the same.
bool sameNumber(double a, double b) {
    if (a == b) return true;
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

bool variantTruth(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        double d = 0;
        return texto::parseNumber(s, &d) && d != 0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d != 0;
}

// A key is boolean when its column is Boolean or its value is a bool; a number is tried for every
// non-null key. A QByteArray keeps its bytes as they are and gets no folded form; any other value
// becomes the text a text column would hold, folded once when case is ignored.
KeyMatcher::KeyMatcher(const std::vector<Key>& keys, bool caseInsensitive, bool partialKey)
    : caseInsensitive_(caseInsensitive), partialKey_(partialKey) {
    keys_.reserve(keys.size());
    for (const Key& k : keys) {
        Prepared p;
        p.column = k.column;
        p.isNull = !k.value.isValid() || k.value.isNull();
        if (!p.isNull) {
            if (k.type == ColumnType::Boolean || k.value.typeId() == QMetaType::Bool) {
                p.boolean = true;
                p.truth = variantTruth(k.value);
            }
            p.hasNumber = variantNumber(k.value, &p.number, &p.integral, &p.integer);
            if (k.value.typeId() == QMetaType::QByteArray) {
                const QByteArray b = k.value.toByteArray();
                p.text.assign(b.constData(), static_cast<size_t>(b.size()));
            } else {
                const QString t = variantText(k.value);
                p.text = t.toStdString();
                if (caseInsensitive) p.folded = foldCase(t);
            }
        }
        keys_.push_back(std::move(p));
    }
}

// A null key matches only a null cell, and a null cell matches no other key. A key with a fraction
// never equals an Int cell: 2.5 against 2 compares 2.0 with 2.5. Blob cells compare byte for byte,
// without folding or prefix.
bool KeyMatcher::matchKey(const Prepared& k, const RecordStore& store, int row) const {
    const RecordStore::Kind kind = store.kind(row, k.column);
    if (k.isNull) return kind == RecordStore::Kind::Null;
    switch (kind) {
    case RecordStore::Kind::Null: return false;
    case RecordStore::Kind::Int: {
        const int64_t v = store.intAt(row, k.column);
        if (k.boolean) return (v != 0) == k.truth;
        if (!k.hasNumber) return false;
        return k.integral ? v == k.integer : static_cast<double>(v) == k.number;
    }
    case RecordStore::Kind::Float: {
        const double v = store.floatAt(row, k.column);
        if (k.boolean) return (v != 0) == k.truth;
        return k.hasNumber && sameNumber(v, k.number);
    }
    case RecordStore::Kind::Text: {
        const std::string_view t = store.bytesAt(row, k.column);
        if (caseInsensitive_) return partialKey_ ? startsWithFolded(t, k.folded) : equalsFolded(t, k.folded);
        return partialKey_ ? t.substr(0, k.text.size()) == k.text : t == k.text;
    }
    case RecordStore::Kind::Blob: return store.bytesAt(row, k.column) == k.text;
    }
    return false;
}

// Every key must match; with no keys every row matches.
bool KeyMatcher::matches(const RecordStore& store, int row) const {
    for (const Prepared& k : keys_)
        if (!matchKey(k, store, row)) return false;
    return true;
}

}  // namespace plataforma::bd
