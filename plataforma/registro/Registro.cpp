#include "plataforma/registro/Registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace plataforma::registro {

using detail::RegistryValue;

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");

// One line of the file, or a value with its continuation lines. Lines are kept
// as read so that a rewrite leaves what it does not change as it was.
struct Item {
    QStringList lines;
    bool named = false;  // a "name"=... line; type None when of a kind we do not read
    RegistryValue value;
};

struct Section {
    QString header;  // "[KEY]"; empty for the lines before the first key
    QString name;
    QList<Item> items;
};

using Document = QList<Section>;

QString decodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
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
// Returns false for any other line.
bool parseValue(const QString& text, Item* item) {
    qsizetype pos = 0;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    RegistryValue& v = item->value;
    if (!readQuoted(text, pos, &v.name))
        return false;
    const QString rest = text.mid(pos).trimmed();
    if (!rest.startsWith(QLatin1Char('=')))
        return false;
    item->named = true;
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
    return true;
}

bool continues(const QString& line) {
    return line.trimmed().endsWith(QLatin1Char('\\'));
}

Document parse(const QByteArray& content) {
    QByteArray bytes = content;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast();

    Document doc{Section{}};
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QByteArray lineBytes = raw[i];
        if (lineBytes.endsWith('\r'))
            lineBytes.chop(1);
        const QString line = decodeLine(lineBytes);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            doc.append(Section{line, normalizedKey(trimmed.mid(1, trimmed.size() - 2)), {}});
            continue;
        }
        Item item;
        item.lines << line;
        QString joined = trimmed;
        // Only hex values run on over lines ending in a backslash.
        if (joined.contains(QLatin1String("=hex"), Qt::CaseInsensitive)) {
            while (continues(item.lines.last()) && i + 1 < raw.size()) {
                joined = joined.trimmed();
                joined.chop(1);
                QByteArray next = raw[++i];
                if (next.endsWith('\r'))
                    next.chop(1);
                item.lines << decodeLine(next);
                joined += item.lines.last().trimmed();
            }
        }
        parseValue(joined, &item);
        doc.last().items.append(item);
    }
    return doc;
}

// Reads the file; a missing file gives an empty document.
Document load(const QString& path, bool* exists) {
    QFile f(path);
    *exists = f.exists();
    if (!*exists)
        return Document{Section{}};
    if (!f.open(QIODevice::ReadOnly))
        throw RegistryError(QStringLiteral("No se puede leer el fichero de configuración %1: %2")
                                .arg(path, f.errorString())
                                .toStdString());
    return parse(f.readAll());
}

QList<RegistryValue> valuesOf(const Section& section) {
    QList<RegistryValue> values;
    for (const Item& item : section.items) {
        if (item.value.type == ValueType::None)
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
    for (Section& s : doc)
        if (!s.header.isEmpty() && sameName(s.name, key))
            return &s;
    return nullptr;
}

Section& addSection(Document& doc, const QString& key) {
    Section& last = doc.last();
    if (!last.items.isEmpty() && !last.items.last().lines.last().trimmed().isEmpty())
        last.items.append(Item{{QString()}, false, {}});
    doc.append(Section{QLatin1Char('[') + key + QLatin1Char(']'), key, {Item{{QString()}, false, {}}}});
    return doc.last();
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
    case ValueType::None: break;
    }
    return {};
}

void save(const QString& path, Document doc) {
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        throw RegistryError(
            QStringLiteral("No se puede crear la carpeta %1 del fichero de configuración").arg(dir).toStdString());

    // The format opens with its header line.
    Section& preamble = doc.first();
    const bool hasHeader = std::any_of(preamble.items.begin(), preamble.items.end(), [](const Item& it) {
        const QString t = it.lines.first().trimmed();
        return t.startsWith(QLatin1String("Windows Registry Editor")) || t == QLatin1String("REGEDIT4");
    });
    if (!hasHeader)
        preamble.items.prepend(Item{{kHeader, QString()}, false, {}});

    QString text;
    for (const Section& s : doc) {
        if (!s.header.isEmpty())
            text += s.header + QLatin1Char('\n');
        for (const Item& item : s.items)
            for (const QString& line : item.lines)
                text += line + QLatin1Char('\n');
    }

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
    if (f.write(text.toUtf8()) < 0 || !f.commit())
        fail();
}

QString typeName(ValueType type) {
    switch (type) {
    case ValueType::String: return QStringLiteral("cadena");
    case ValueType::Dword: return QStringLiteral("número (dword)");
    case ValueType::Binary: return QStringLiteral("binario");
    case ValueType::None: break;
    }
    return QStringLiteral("desconocido");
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
    bool exists = false;
    Document doc = load(file_, &exists);
    if (const Section* s = findSection(doc, key_)) {
        values_ = valuesOf(*s);
        return;
    }
    if (!create || readOnly_)
        throw RegistryError(QStringLiteral("No existe la clave %1 en el fichero de configuración %2")
                                .arg(key_, file_)
                                .toStdString());
    checkText(key_, "nombre");
    addSection(doc, key_);
    save(file_, doc);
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
            throw RegistryError(QStringLiteral("El valor %1 de la clave %2 no es de tipo %3")
                                    .arg(name, key_, typeName(type))
                                    .toStdString());
        return v;
    }
    throw RegistryError(QStringLiteral("No existe el valor %1 en la clave %2").arg(name, key_).toStdString());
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
        throw RegistryError(QStringLiteral("El valor %1 de la clave %2 ocupa más de %3 bytes")
                                .arg(name, key_)
                                .arg(maxBytes)
                                .toStdString());
    const qsizetype zero = bytes.indexOf('\0');
    return decodeLine(zero < 0 ? bytes : bytes.left(zero));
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
    bool exists = false;
    Document doc = load(file_, &exists);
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
            while (at > 0 && items[at - 1].lines.size() == 1 && items[at - 1].lines.first().trimmed().isEmpty())
                --at;
        }
        RegistryValue stored = *value;
        stored.name = storedName;
        items.insert(at, Item{valueLines(stored), true, stored});
    } else if (at < 0) {
        values_ = valuesOf(*section);
        return;  // nothing to delete
    }
    values_ = valuesOf(*section);
    save(file_, doc);
}

}  // namespace plataforma::registro
