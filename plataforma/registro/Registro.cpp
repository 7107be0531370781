#include "plataforma/registro/Registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace plataforma::registro {

using detail::RegistryValue;

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kHeader4 = QStringLiteral("REGEDIT4");
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

// ---- Text of the lines ----------------------------------------------------------------------

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand for
// themselves, as in Latin-1.
constexpr char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<uchar>(c);
        text += (b >= 0x80 && b < 0xA0) ? QChar(kCp1252[b - 0x80]) : QChar(b);
    }
    return text;
}

// False when the text has a character that Windows-1252 lacks.
bool toCp1252(const QString& text, QByteArray* out) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out->append(static_cast<char>(u));
            continue;
        }
        const auto* at = std::find(std::begin(kCp1252), std::end(kCp1252), u);
        if (at == std::end(kCp1252))
            return false;
        out->append(static_cast<char>(0x80 + (at - std::begin(kCp1252))));
    }
    return true;
}

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return !utf8.hasError();
}

// The files are UTF-8 or, as older editors leave them, Windows-1252; each line is
// read in the one it is valid in.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? fromCp1252(bytes) : text;
}

// ---- The file as lines, keys and values -----------------------------------------------------

struct Line {
    QByteArray bytes;  // without its end
    QByteArray end;    // "\n", "\r\n", or empty for a last line without one
};

// One line of the file, or a value with its continuation lines. Lines are kept
// as read so that a rewrite leaves what it does not change as it was.
struct Item {
    QList<Line> lines;
    bool named = false;  // a "name"=... line
    RegistryValue value;
};

struct Section {
    QString name;  // empty for the lines before the first key
    Line header;   // "[KEY]"
    QList<Item> items;
};

struct Document {
    bool exists = false;  // a settings file is there: not missing, not blank
    QByteArray bom;
    QByteArray newline = "\n";  // the end of the lines a write adds: the file's own
    bool cp1252 = false;        // a line is not UTF-8: new text goes in Windows-1252 where it can
    QList<Section> sections;    // the first holds the lines before any key
};

// What a new file starts with.
Document newDocument() {
    Document doc;
    Section preamble;
    preamble.items.append(Item{{Line{kHeader.toLatin1(), "\n"}}, false, {}});
    preamble.items.append(Item{{Line{{}, "\n"}}, false, {}});
    doc.sections.append(preamble);
    return doc;
}

Line newLine(const Document& doc, const QString& text) {
    QByteArray bytes;
    if (!doc.cp1252 || !toCp1252(text, &bytes))
        bytes = text.toUtf8();
    return Line{bytes, doc.newline};
}

bool isBlank(const Line& line) {
    return decode(line.bytes).trimmed().isEmpty();
}

QString normalizedKey(const QString& key) {
    QString k = key.trimmed();
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    return k;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A quoted text of the format from pos (at the opening quote); backslash
// escapes the next character. Leaves pos after the closing quote.
bool readQuoted(const QString& s, qsizetype& pos, QString* out) {
    if (pos >= s.size() || s[pos] != QLatin1Char('"'))
        return false;
    out->clear();
    for (++pos; pos < s.size(); ++pos) {
        QChar c = s[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c == QLatin1Char('\\') && pos + 1 < s.size())
            c = s[++pos];
        *out += c;
    }
    return false;
}

QString quoted(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

bool parseHexBytes(const QString& text, QByteArray* out) {
    out->clear();
    const QString compact = QString(text).remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    if (compact.isEmpty())
        return true;
    for (const QString& token : compact.split(QLatin1Char(','))) {
        bool ok = false;
        const uint byte = token.toUInt(&ok, 16);
        if (!ok || token.size() > 2)
            return false;
        out->append(static_cast<char>(byte));
    }
    return true;
}

// Reads `"name"=value` (value text already joined from its continuation lines).
// Leaves the item unnamed for any other line; a named value that is not a
// well-formed text, dword or hex is of type Other.
void parseValue(const QString& text, Item* item) {
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    RegistryValue v;
    if (!readQuoted(text, pos, &v.name))
        return;
    const QString rest = text.mid(pos).trimmed();
    if (!rest.startsWith(QLatin1Char('=')))
        return;
    v.type = ValueType::Other;
    const QString data = rest.mid(1).trimmed();
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype p = 0;
        if (readQuoted(data, p, &v.text) && data.mid(p).trimmed().isEmpty())
            v.type = ValueType::String;
    } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6).trimmed();
        bool ok = false;
        v.dword = digits.toUInt(&ok, 16);
        if (ok && !digits.isEmpty() && digits.size() <= 8 && !digits.startsWith(QLatin1Char('+')))
            v.type = ValueType::Dword;
    } else if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        if (parseHexBytes(data.mid(4), &v.bytes))
            v.type = ValueType::Binary;
    }
    item->named = true;
    item->value = v;
}

QList<Line> splitLines(const QByteArray& bytes) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            lines.append(Line{bytes.mid(start), {}});
            break;
        }
        Line line{bytes.mid(start, nl - start), "\n"};
        if (line.bytes.endsWith('\r')) {
            line.bytes.chop(1);
            line.end = "\r\n";
        }
        lines.append(line);
        start = nl + 1;
    }
    return lines;
}

RegistryError notASettingsFile(const QString& path) {
    return RegistryError(QStringLiteral("El fichero de configuración %1 no es un fichero de ajustes: su primera "
                                        "línea debe ser \"%2\"; corríjalo.")
                             .arg(path, kHeader)
                             .toStdString());
}

Document parse(const QString& path, QByteArray bytes) {
    Document doc;
    if (bytes.startsWith(kBom)) {
        doc.bom = kBom;
        bytes.remove(0, kBom.size());
    }
    const QList<Line> lines = splitLines(bytes);
    const auto first = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return !isBlank(l); });
    if (first == lines.end())
        return newDocument();
    const QString header = decode(first->bytes).trimmed();
    if (header != kHeader && header != kHeader4)
        throw notASettingsFile(path);

    doc.exists = true;
    const auto ended = std::find_if(lines.begin(), lines.end(), [](const Line& l) { return !l.end.isEmpty(); });
    if (ended != lines.end())
        doc.newline = ended->end;
    doc.cp1252 = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return !isUtf8(l.bytes); });

    doc.sections.append(Section{});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = decode(lines[i].bytes).trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            doc.sections.append(Section{normalizedKey(trimmed.mid(1, trimmed.size() - 2)), lines[i], {}});
            continue;
        }
        Item item;
        item.lines << lines[i];
        QString joined = trimmed;
        // Only hex values run on over lines ending in a backslash.
        if (joined.contains(QLatin1String("=hex"), Qt::CaseInsensitive)) {
            while (joined.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
                joined.chop(1);
                item.lines << lines[++i];
                joined += decode(lines[i].bytes).trimmed();
            }
        }
        parseValue(joined, &item);
        doc.sections.last().items.append(item);
    }
    return doc;
}

// Reads the file; a missing or blank file gives the start of a new one.
Document load(const QString& path) {
    QFile f(path);
    if (!f.exists())
        return newDocument();
    if (!f.open(QIODevice::ReadOnly))
        throw RegistryError(QStringLiteral("No se puede leer el fichero de configuración %1 (%2): compruebe que es "
                                           "un fichero y que tiene permiso para leerlo.")
                                .arg(path, f.errorString())
                                .toStdString());
    return parse(path, f.readAll());
}

QList<RegistryValue> valuesOf(const Section& section) {
    QList<RegistryValue> values;
    for (const Item& item : section.items) {
        if (!item.named)
            continue;
        auto same = std::find_if(values.begin(), values.end(),
                                 [&](const RegistryValue& v) { return sameName(v.name, item.value.name); });
        if (same != values.end())
            *same = item.value;  // the last one counts, as an import would leave it
        else
            values.append(item.value);
    }
    return values;
}

Section* findSection(Document& doc, const QString& key) {
    for (qsizetype i = 1; i < doc.sections.size(); ++i)
        if (sameName(doc.sections[i].name, key))
            return &doc.sections[i];
    return nullptr;
}

// A new key at the end of the file, after a blank line, with a blank line of its own.
Section& addSection(Document& doc, const QString& key) {
    const Section& last = doc.sections.last();
    const bool endsBlank = !last.items.isEmpty() && isBlank(last.items.last().lines.last());
    if (!endsBlank)
        doc.sections.last().items.append(Item{{newLine(doc, QString())}, false, {}});
    doc.sections.append(Section{key, newLine(doc, QLatin1Char('[') + key + QLatin1Char(']')),
                                {Item{{newLine(doc, QString())}, false, {}}}});
    return doc.sections.last();
}

// The lines of a value as the format writes them; long binaries run on over
// lines ending in a backslash.
QStringList valueLines(const RegistryValue& v) {
    const QString name = quoted(v.name) + QLatin1Char('=');
    switch (v.type) {
    case ValueType::String: return {name + quoted(v.text)};
    case ValueType::Dword:
        return {name + QStringLiteral("dword:%1").arg(v.dword, 8, 16, QLatin1Char('0'))};
    case ValueType::Binary: {
        QStringList lines;
        QString line = name + QStringLiteral("hex:");
        for (qsizetype i = 0; i < v.bytes.size(); ++i) {
            line += QStringLiteral("%1").arg(static_cast<uchar>(v.bytes[i]), 2, 16, QLatin1Char('0'));
            if (i + 1 < v.bytes.size()) {
                line += QLatin1Char(',');
                if (line.size() > 76) {
                    lines << line + QLatin1Char('\\');
                    line = QStringLiteral("  ");
                }
            }
        }
        return lines << line;
    }
    case ValueType::None:
    case ValueType::Other: break;
    }
    return {};
}

QByteArray serialize(const Document& doc) {
    QList<const Line*> lines;
    for (qsizetype i = 0; i < doc.sections.size(); ++i) {
        const Section& s = doc.sections[i];
        if (i > 0)  // the first holds the lines before any key
            lines << &s.header;
        for (const Item& item : s.items)
            for (const Line& line : item.lines)
                lines << &line;
    }
    QByteArray out = doc.bom;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += lines[i]->bytes;
        // A last line without its end gets one when a write adds lines after it.
        out += lines[i]->end.isEmpty() && i + 1 < lines.size() ? doc.newline : lines[i]->end;
    }
    return out;
}

void save(const QString& path, const Document& doc) {
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw RegistryError(QStringLiteral("No se puede crear la carpeta %1 del fichero de configuración.")
                                .arg(dir)
                                .toStdString());

    QSaveFile f(path);
    const auto fail = [&] {
        throw RegistryError(QStringLiteral("No se puede escribir el fichero de configuración %1: %2")
                                .arg(path, f.errorString())
                                .toStdString());
    };
    if (!f.open(QIODevice::WriteOnly))
        fail();
    // It holds passwords: owner only, before any byte is in it.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail();
    if (f.write(serialize(doc)) < 0 || !f.commit())
        fail();
}

QString typeDescription(ValueType type) {
    switch (type) {
    case ValueType::String: return QStringLiteral("un texto");
    case ValueType::Dword: return QStringLiteral("un número (dword)");
    case ValueType::Binary: return QStringLiteral("un valor binario (hex)");
    case ValueType::None:
    case ValueType::Other: break;
    }
    return QStringLiteral("un valor conocido");
}

void checkText(const QString& text, const char* what) {
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        throw RegistryError(QStringLiteral("El %1 de un valor de configuración no puede tener saltos de línea")
                                .arg(QString::fromUtf8(what))
                                .toStdString());
}

}  // namespace

QString defaultPath() {
    const QString env = qEnvironmentVariable("MVLT_REGISTRO");
    return env.isEmpty() ? QStringLiteral("/etc/mvlt/mvlt.reg") : env;
}

RegistryKey::RegistryKey(const QString& file, const QString& keyPath, bool create, bool readOnly)
    : file_(file), key_(normalizedKey(keyPath)), readOnly_(readOnly) {
    Document doc = load(file_);
    if (Section* s = findSection(doc, key_)) {
        values_ = valuesOf(*s);
        return;
    }
    if (!create || readOnly_)
        throw RegistryError(QStringLiteral("No existe la clave %1 en el fichero de configuración %2.")
                                .arg(key_, file_)
                                .toStdString());
    checkText(key_, "nombre");
    addSection(doc, key_);
    save(file_, doc);
}

RegistryKey::RegistryKey(const QString& file, const QString& keyPath, bool readOnly, QList<RegistryValue> values)
    : file_(file), key_(keyPath), readOnly_(readOnly), values_(std::move(values)) {}

std::optional<RegistryKey> RegistryKey::openToRead(const QString& file, const QString& keyPath) {
    const QString key = normalizedKey(keyPath);
    Document doc = load(file);
    const Section* s = findSection(doc, key);
    if (!s)
        return std::nullopt;
    return RegistryKey(file, key, /*readOnly=*/true, valuesOf(*s));
}

bool RegistryKey::valueExists(const QString& name) const {
    return valueType(name) != ValueType::None;
}

ValueType RegistryKey::valueType(const QString& name) const {
    for (const RegistryValue& v : values_)
        if (sameName(v.name, name))
            return v.type;
    return ValueType::None;
}

QStringList RegistryKey::valueNames() const {
    QStringList names;
    for (const RegistryValue& v : values_)
        names << v.name;
    return names;
}

const RegistryValue& RegistryKey::value(const QString& name, ValueType type) const {
    for (const RegistryValue& v : values_) {
        if (!sameName(v.name, name))
            continue;
        if (v.type != type)
            throw RegistryError(QStringLiteral("El valor %1 del fichero de configuración %2 no es %3; corríjalo.")
                                    .arg(name, file_, typeDescription(type))
                                    .toStdString());
        return v;
    }
    throw RegistryError(
        QStringLiteral("Falta el valor %1 en el fichero de configuración %2; añádalo.").arg(name, file_).toStdString());
}

QString RegistryKey::readString(const QString& name) const {
    return value(name, ValueType::String).text;
}

quint32 RegistryKey::readDword(const QString& name) const {
    return value(name, ValueType::Dword).dword;
}

QByteArray RegistryKey::readBinary(const QString& name) const {
    return value(name, ValueType::Binary).bytes;
}

QString RegistryKey::readBinaryText(const QString& name, int maxBytes) const {
    const QByteArray& bytes = value(name, ValueType::Binary).bytes;
    if (bytes.size() > maxBytes)
        throw RegistryError(
            QStringLiteral("El valor %1 del fichero de configuración %2 ocupa más de %3 bytes; corríjalo.")
                .arg(name, file_)
                .arg(maxBytes)
                .toStdString());
    const qsizetype zero = bytes.indexOf('\0');
    return decode(zero < 0 ? bytes : bytes.left(zero));
}

void RegistryKey::writeString(const QString& name, const QString& value) {
    checkText(value, "texto");
    RegistryValue v{name, ValueType::String, value, 0, {}};
    store(name, &v);
}

void RegistryKey::writeDword(const QString& name, quint32 value) {
    RegistryValue v{name, ValueType::Dword, {}, value, {}};
    store(name, &v);
}

void RegistryKey::writeBinary(const QString& name, const QByteArray& value) {
    RegistryValue v{name, ValueType::Binary, {}, 0, value};
    store(name, &v);
}

void RegistryKey::deleteValue(const QString& name) {
    store(name, nullptr);
}

void RegistryKey::store(const QString& name, const RegistryValue* value) {
    if (readOnly_)
        throw RegistryError(
            QStringLiteral("La clave %1 está abierta solo para lectura").arg(key_).toStdString());
    checkText(name, "nombre");

    // Start from the file as it is now: another program may have changed it.
    Document doc = load(file_);
    Section* section = findSection(doc, key_);
    if (!section)
        section = &addSection(doc, key_);
    QList<Item>& items = section->items;

    qsizetype at = -1;
    QString storedName = name;  // a value that is there keeps the spelling of its name
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (items[i].named && sameName(items[i].value.name, name)) {
            storedName = items[i].value.name;
            items.removeAt(i);
            at = i;
        }
    }
    if (value) {
        if (at < 0) {  // a new value goes after the last one, before the blank lines
            at = items.size();
            while (at > 0 && items[at - 1].lines.size() == 1 && isBlank(items[at - 1].lines.first()))
                --at;
        }
        RegistryValue stored = *value;
        stored.name = storedName;
        Item item{{}, true, stored};
        for (const QString& line : valueLines(stored))
            item.lines << newLine(doc, line);
        items.insert(at, item);
    } else if (at < 0) {
        values_ = valuesOf(*section);
        return;  // nothing to delete
    }
    values_ = valuesOf(*section);
    save(file_, doc);
}

}  // namespace plataforma::registro
