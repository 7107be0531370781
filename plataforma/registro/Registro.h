#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

// The settings file that stands for the registry: a text file in the Windows
// ".reg" export format, whose path is $MVLT_REGISTRO or /etc/mvlt/mvlt.reg.
namespace plataforma::registro {

// A failed read or write: missing key or value, a value of another type, a file
// that cannot be read or written. what() is a Spanish text.
class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ValueType { None, String, Dword, Binary };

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
    // Opens a key. With create, a missing key (and file) is made; without it a
    // missing key throws RegistryError. readOnly refuses every write.
    RegistryKey(const QString& file, const QString& keyPath, bool create, bool readOnly = false);

    bool valueExists(const QString& name) const;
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
    const detail::RegistryValue& value(const QString& name, ValueType type) const;
    void store(const QString& name, const detail::RegistryValue* value);  // nullptr deletes

    QString file_, key_;
    bool readOnly_;
    QList<detail::RegistryValue> values_;  // the key as the file held it when last read or written
};

}  // namespace plataforma::registro
