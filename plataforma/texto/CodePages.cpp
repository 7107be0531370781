/*
 * Converts between Unicode text and two single-byte code pages, CP858 and Windows-1252. Each page
 * is a 128-entry table giving the character of bytes 80 to FF. A CodePage decodes by indexing that
 * table and encodes through a list of character-byte pairs, sorted and built once from the same
 * table. Each page is a function-local static built on first use, and the four public functions
 * only forward to it.
 */
#include "plataforma/texto/CodePages.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace plataforma::texto {

namespace {

// The characters of the bytes 80 to FF of a code page; 00 to 7F are ASCII.
using Table = std::array<char16_t, 128>;

// A byte the code page leaves unassigned.
constexpr char16_t kUnassigned = 0xFFFD;

constexpr Table kCp858 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x20AC, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Windows-1252: its own signs at 80 to 9F, Latin-1 from A0 on.
constexpr Table kCp1252 = [] {
    Table t{};
    constexpr std::array<char16_t, 32> signs = {
        0x20AC, kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,       // 80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,  // 88
        kUnassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,       // 90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,       // 98
    };
    // Bytes 80 to 9F come from signs; those the page leaves empty keep kUnassigned.
    for (size_t i = 0; i < signs.size(); ++i) t[i] = signs[i];
    // From A0 on, the byte is its own character: i = 32 gives 0x80 + 32 = 0xA0.
    for (size_t i = signs.size(); i < t.size(); ++i) t[i] = static_cast<char16_t>(0x80 + i);
    return t;
}();

// A code page both ways: the table for reading, the table sorted by character for
// writing.
class CodePage {
public:
    // Unassigned bytes are left out of byCharacter_, so encode never writes them.
    explicit CodePage(const Table& high) : high_(high) {
        for (size_t i = 0; i < high.size(); ++i)
            if (high[i] != kUnassigned) byCharacter_.emplace_back(high[i], static_cast<unsigned char>(0x80 + i));
        // Pairs sort by character first, which the lower_bound in byteOf needs.
        std::sort(byCharacter_.begin(), byCharacter_.end());
    }

    QByteArray encode(const QString& text) const {
        // Composing turns a letter followed by a combining accent into one precomposed character,
        // where Unicode has one, so it can match a single table entry instead of writing '?' for
        // the accent.
        const QString composed = text.normalized(QString::NormalizationForm_C);
        QByteArray out;
        out.reserve(composed.size());
        for (qsizetype i = 0; i < composed.size(); ++i) {
            const QChar c = composed.at(i);
            // A pair of surrogates is one character; no table has any of them.
            if (c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate()) ++i;
            // After skipping the low half, a surrogate pair writes a single '?'.
            out.append(byteOf(c.unicode()));
        }
        return out;
    }

    QString decode(const QByteArray& bytes) const {
        QString out;
        out.reserve(bytes.size());
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            // An unassigned byte decodes to kUnassigned, which encode turns back into '?' rather
            // than the original byte.
            out.append(QChar(b < 0x80 ? char16_t(b) : high_[b - 0x80]));
        }
        return out;
    }

private:
    using Code = std::pair<char16_t, unsigned char>;

    char byteOf(char16_t u) const {
        if (u < 0x80) return static_cast<char>(u);
        const auto at = std::lower_bound(byCharacter_.begin(), byCharacter_.end(), Code{u, 0},
                                         [](const Code& a, const Code& b) { return a.first < b.first; });
        // Any character the page lacks becomes '?', so the output is always one byte per
        // character.
        return at != byCharacter_.end() && at->first == u ? static_cast<char>(at->second) : '?';
    }

    // Only a reference is kept: the table must outlive the CodePage, as the namespace-scope tables
    // do.
    const Table& high_;
    std::vector<Code> byCharacter_;
};

const CodePage& cp858() {
    // Built once, on the first call; C++ makes that first initialisation thread-safe.
    static const CodePage page(kCp858);
    return page;
}

const CodePage& cp1252() {
    static const CodePage page(kCp1252);
    return page;
}

}  // namespace

QByteArray toCp858(const QString& text) { return cp858().encode(text); }

QString fromCp858(const QByteArray& bytes) { return cp858().decode(bytes); }

QByteArray toCp1252(const QString& text) { return cp1252().encode(text); }

QString fromCp1252(const QByteArray& bytes) { return cp1252().decode(bytes); }

}  // namespace plataforma::texto
