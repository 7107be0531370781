#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// The settings file that stands for the registry: a text file in the Windows
// ".reg" export format, whose path is $MVLT_REGISTRO or /etc/mvlt/mvlt.reg.
//
// Reading never writes. A write rewrites only the lines of the value it changes:
// every other byte of the file (its encoding, line ends, comments, other keys and
// values) stays as it was. A new file opens with the header line
// "Windows Registry Editor Version 5.00"; a file whose first non-blank line is
// neither that nor "REGEDIT4" is not a settings file, and nothing reads it or
// writes over it. A file with nothing but blank lines counts as no file.
namespace plataforma::registro {

// A failed read or write: missing key or value, a value of another type, a file
// that cannot be read or written, or that is not a settings file. what() is a
// Spanish sentence that names the file (and the value) and says what to do.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Other: a value of a kind this layer does not read (hex(2), a malformed dword...).
enum class ValueType { None, String, Dword, Binary, Other };

namespace detail {
// One value of a key as the settings file holds it.
struct RegistryValue {
    QString name;
    ValueType type = ValueType::None;
    QString text;       // String
    quint32 dword = 0;  // Dword
    QByteArray bytes;   // Binary
};
}  // namespace detail

// The default path of the settings file.
QString defaultPath();

// One key of the file, e.g. "HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA".
// Reads go to the file as it is when the key is opened; every write rewrites the
// file at once (atomically, mode 0600), keeping the other keys and values.
class RegistryKey {
public:
    // Opens a key. With create, a missing key (and file) is made at once; without
    // it a missing key throws RegistryError. readOnly refuses every write.
    RegistryKey(const QString& file, const QString& keyPath, bool create, bool readOnly = false);

    // Opens a key to read it, writing nothing: empty when the file is missing or
    // blank or has no such key. Throws RegistryError when the file cannot be read
    // or is not a settings file.
    static std::optional<RegistryKey> openToRead(const QString& file, const QString& keyPath);

    bool valueExists(const QString& name) const;     // of any type
    ValueType valueType(const QString& name) const;  // None when absent
    QStringList valueNames() const;

    // Each throws RegistryError when the value is missing or of another type.
    QString readString(const QString& name) const;
    quint32 readDword(const QString& name) const;
    QByteArray readBinary(const QString& name) const;  // the whole value
    // A binary value as text: its bytes up to the first zero byte or its end.
    // Throws when absent, of another type, or longer than maxBytes.
    QString readBinaryText(const QString& name, int maxBytes) const;

    void writeString(const QString& name, const QString& value);
    void writeDword(const QString& name, quint32 value);
    void writeBinary(const QString& name, const QByteArray& value);
    void deleteValue(const QString& name);

    const QString& file() const { return file_; }
    const QString& keyPath() const { return key_; }

private:
    RegistryKey(const QString& file, const QString& keyPath, bool readOnly, QList<detail::RegistryValue> values);
    const detail::RegistryValue& value(const QString& name, ValueType type) const;
    void store(const QString& name, const detail::RegistryValue* value);  // nullptr deletes

    QString file_, key_;
    bool readOnly_;
    QList<detail::RegistryValue> values_;  // the key as the file held it when last read or written
};

}  // namespace plataforma::registro
