/*
 * Tests RegistryKey, which reads and writes a text file in the registry export format: a header
 * line, bracketed key sections and quoted value names holding strings, dwords or hex bytes. The
 * fixture gives each test a fresh temporary folder, with helpers to put raw bytes in the file and
 * read them back, so most expectations compare the file's exact bytes. The cases cover round trips
 * of each type, the line ends, encodings and headers accepted on reading, writes that keep every
 * other line in place, errors that never show a value, owner-only permissions, and opening to read
 * without ever creating or changing a file. They also cover the default path taken from
 * MVLT_REGISTRO.
 */
#include "plataforma/registro/Registro.h"
#include "soporte/Ficheros.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Binary values are printed percent-encoded, so bytes such as zero or 0xff stay visible. The
// characters listed are left as they are, which keeps the format's punctuation readable.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << '"' << b.toPercentEncoding(" \"\\=:;,[]()@./-").toStdString() << '"';
}
QT_END_NAMESPACE

using namespace plataforma::registro;

namespace {

// Key lookups ignore case: another test opens this key in lower case, and a file with
// "SOFTWARE\\zul\\MiranVelta" still matches it.
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA");

class Registro : public ::testing::Test {
protected:
    // Names may include subfolders, as in "etc/mvlt/mvlt.reg", which the creation test relies on.
    QString path(const QString& name = QStringLiteral("mvlt.reg")) const { return dir_.filePath(name); }

    void put(const QByteArray& content) const { soporte::escribirFichero(path(), content); }
    QByteArray contents() const { return soporte::contenidoFichero(path()); }

    // Returns the permission bits together with setuid, setgid and sticky, or 0 when stat fails,
    // for example when the file does not exist.
    static unsigned mode(const QString& file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(Registro, NewFileHasTheExportFormat) {
    RegistryKey key(path(), kKey, true);
    key.writeDword(QStringLiteral("BDTYPE"), 0);
    key.writeString(QStringLiteral("JETDIR"), QStringLiteral("./Datos"));
    key.writeBinary(QStringLiteral("SSUSER"), QByteArray("root", 5));
    // A new file gets the header, a blank line, the key, the values in the order written and a
    // closing blank line. A dword is eight hex digits, and binary is lower-case hex separated by
    // commas: "root" with 5 bytes includes its final zero byte, 00.
    EXPECT_EQ(contents(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA]\n"
              "\"BDTYPE\"=dword:00000000\n"
              "\"JETDIR\"=\"./Datos\"\n"
              "\"SSUSER\"=hex:72,6f,6f,74,00\n"
              "\n");
}

TEST_F(Registro, EachTypeReadsBackAsWritten) {
    // 300 bytes, 0 to 255 and then 0 to 43, which is long enough to need continuation lines.
    QByteArray long300;
    for (int i = 0; i < 300; ++i)
        long300.append(static_cast<char>(i % 256));
    {
        RegistryKey key(path(), kKey, true);
        key.writeString(QStringLiteral("JETDIR"), QStringLiteral(R"(C:\Datos\"MVLT" ñandú €)"));
        key.writeString(QStringLiteral("Vacio"), QString());
        key.writeDword(QStringLiteral("BDTYPE"), 2);
        key.writeDword(QStringLiteral("Max"), 0xffffffffu);
        // The bytes include a zero and 0xff, to show binary values are not treated as text.
        key.writeBinary(QStringLiteral("SSPASS"), QByteArray("a\0b\xff", 4));
        key.writeBinary(QStringLiteral("Nada"), QByteArray());
        key.writeBinary(QStringLiteral("Largo"), long300);
    }
    // In the file, backslashes and double quotes inside a string are escaped with a backslash.
    EXPECT_TRUE(contents().contains(R"("JETDIR"="C:\\Datos\\\"MVLT\" )"));
    // A long hex value continues on the next line after a backslash, and the next line starts with
    // two spaces.
    EXPECT_TRUE(contents().contains("\\\n  "));  // the long value runs on over lines

    // The fourth argument opens the key read-only, as the test of a read-only key that cannot be
    // created shows.
    const RegistryKey key(path(), kKey, false, true);
    EXPECT_EQ(key.readString(QStringLiteral("JETDIR")), QStringLiteral(R"(C:\Datos\"MVLT" ñandú €)"));
    EXPECT_EQ(key.readString(QStringLiteral("Vacio")), QString());
    EXPECT_EQ(key.readDword(QStringLiteral("BDTYPE")), 2u);
    EXPECT_EQ(key.readDword(QStringLiteral("Max")), 0xffffffffu);
    EXPECT_EQ(key.readBinary(QStringLiteral("SSPASS")), QByteArray("a\0b\xff", 4));
    EXPECT_EQ(key.readBinary(QStringLiteral("Nada")), QByteArray());
    EXPECT_EQ(key.readBinary(QStringLiteral("Largo")), long300);
    // Names come back in the order they were written, not sorted.
    EXPECT_EQ(key.valueNames(), (QStringList{"JETDIR", "Vacio", "BDTYPE", "Max", "SSPASS", "Nada", "Largo"}));
    EXPECT_EQ(key.valueType(QStringLiteral("jetdir")), ValueType::String);
    EXPECT_EQ(key.valueType(QStringLiteral("BDTYPE")), ValueType::Dword);
    EXPECT_EQ(key.valueType(QStringLiteral("SSPASS")), ValueType::Binary);
    EXPECT_EQ(key.valueType(QStringLiteral("NOHAY")), ValueType::None);
    EXPECT_FALSE(key.valueExists(QStringLiteral("NOHAY")));
}

TEST_F(Registro, ReadsFilesAsExportedOrEdited) {
    // This is a file as an export or a hand edit leaves it: a default value "@", a comment,
    // upper-case dword digits (0000000A is 10), mixed-case hex bytes, a continued hex line and a
    // hex(2) value.
    const QByteArray lf =
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\zul\\MiranVelta]\n"
        "@=\"por defecto\"\n"
        "; a comment\n"
        "\"BDTYPE\"=dword:0000000A\n"
        "\"JETDIR\"=\"\\\\\\\\servidor\\\\Datos\"\n"
        "\"SSUSER\"=hex:72,6F,6f,\\\n"
        "  74,00\n"
        "\"Ruta\"=hex(2):25,00,00,00\n"
        "\n";
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QByteArray regedit4 = lf;
    regedit4.replace("Windows Registry Editor Version 5.00", "REGEDIT4");
    // The same content with LF, CR LF, a UTF-8 byte-order mark, blank and whitespace-only lines
    // before the header, and the REGEDIT4 header. Every variant must read the same.
    const QByteArray files[] = {lf, crlf, "\xEF\xBB\xBF" + crlf, "\n  \r\n\t\n" + lf, regedit4};
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.left(40).toStdString());
        put(file);
        const RegistryKey key(path(), kKey, false, true);
        EXPECT_EQ(key.readDword(QStringLiteral("BDTYPE")), 10u);
        EXPECT_EQ(key.readString(QStringLiteral("JETDIR")), QStringLiteral(R"(\\servidor\Datos)"));
        EXPECT_EQ(key.readBinary(QStringLiteral("SSUSER")), QByteArray("root", 5));
        // A kind this layer does not read is there, of another type.
        EXPECT_EQ(key.valueNames(), (QStringList{"BDTYPE", "JETDIR", "SSUSER", "Ruta"}));
        EXPECT_EQ(key.valueType(QStringLiteral("Ruta")), ValueType::Other);
        EXPECT_THROW(key.readString(QStringLiteral("Ruta")), RegistryError);
        EXPECT_THROW(key.readBinary(QStringLiteral("Ruta")), RegistryError);
    }
}

TEST_F(Registro, NonUtf8TextReadsAsLatin1) {
    // A lone 0xf1 is not valid UTF-8, so that string is read as Latin-1. The valid UTF-8 pair
    // reads as the same "ñ". Binary text follows the same rule and stops at the zero byte.
    put("Windows Registry Editor Version 5.00\n\n[" + kKey.toUtf8() +
        "]\n\"Nombre\"=\"Espa\xf1" "a\"\n\"Otro\"=\"Espa\xc3\xb1" "a\"\n"
        "\"Clave\"=hex:63,61,f1,00\n\"Utf\"=hex:63,c3,b1\n");
    const RegistryKey key(path(), kKey, false);
    EXPECT_EQ(key.readString(QStringLiteral("Nombre")), QStringLiteral("España"));
    EXPECT_EQ(key.readString(QStringLiteral("Otro")), QStringLiteral("España"));
    EXPECT_EQ(key.readBinaryText(QStringLiteral("Clave"), 200), QStringLiteral("cañ"));
    EXPECT_EQ(key.readBinaryText(QStringLiteral("Utf"), 200), QStringLiteral("cñ"));
}

// Each typed read throws when the stored value has another type, and an absent name throws too.
TEST_F(Registro, ReadsOfTheWrongTypeOrMissingValuesThrow) {
    RegistryKey key(path(), kKey, true);
    key.writeString(QStringLiteral("S"), QStringLiteral("1"));
    key.writeDword(QStringLiteral("D"), 1);
    key.writeBinary(QStringLiteral("B"), "1");
    EXPECT_THROW(key.readDword(QStringLiteral("S")), RegistryError);
    EXPECT_THROW(key.readBinary(QStringLiteral("S")), RegistryError);
    EXPECT_THROW(key.readBinaryText(QStringLiteral("S"), 200), RegistryError);
    EXPECT_THROW(key.readString(QStringLiteral("D")), RegistryError);
    EXPECT_THROW(key.readBinary(QStringLiteral("D")), RegistryError);
    EXPECT_THROW(key.readString(QStringLiteral("B")), RegistryError);
    EXPECT_THROW(key.readDword(QStringLiteral("B")), RegistryError);
    // An empty name also throws.
    for (const char* name : {"NOHAY", ""}) {
        EXPECT_THROW(key.readString(QString::fromLatin1(name)), RegistryError);
        EXPECT_THROW(key.readDword(QString::fromLatin1(name)), RegistryError);
        EXPECT_THROW(key.readBinary(QString::fromLatin1(name)), RegistryError);
        EXPECT_THROW(key.readBinaryText(QString::fromLatin1(name), 200), RegistryError);
    }
}

TEST_F(Registro, ErrorsNeverShowTheValue) {
    RegistryKey key(path(), kKey, true);
    key.writeString(QStringLiteral("SSPASS"), QStringLiteral("secreto"));
    key.writeBinary(QStringLiteral("MYPASS"), "secreto");
    // The unary + turns each capture-less lambda into a plain function pointer, so the braced list
    // has a single element type.
    for (const auto& read : {+[](const RegistryKey& k) { k.readDword(QStringLiteral("SSPASS")); },
                             +[](const RegistryKey& k) { k.readString(QStringLiteral("MYPASS")); },
                             +[](const RegistryKey& k) { k.readBinaryText(QStringLiteral("MYPASS"), 3); }}) {
        try {
            read(key);
            ADD_FAILURE() << "no error";
        } catch (const RegistryError& e) {
            EXPECT_EQ(std::string(e.what()).find("secreto"), std::string::npos) << e.what();
        }
    }
}

// The text stops at the first zero byte. An empty value gives an empty string. With a limit of
// 200, 200 bytes are read and 201 throw.
TEST_F(Registro, BinaryTextStopsAtZeroAndHasALimit) {
    RegistryKey key(path(), kKey, true);
    key.writeBinary(QStringLiteral("U"), QByteArray("root\0basura", 11));
    key.writeBinary(QStringLiteral("V"), QByteArray());
    key.writeBinary(QStringLiteral("A200"), QByteArray(200, 'x'));
    key.writeBinary(QStringLiteral("A201"), QByteArray(201, 'x'));
    EXPECT_EQ(key.readBinaryText(QStringLiteral("U"), 200), QStringLiteral("root"));
    EXPECT_EQ(key.readBinaryText(QStringLiteral("V"), 200), QString());
    EXPECT_EQ(key.readBinaryText(QStringLiteral("A200"), 200), QString(200, 'x'));
    EXPECT_THROW(key.readBinaryText(QStringLiteral("A201"), 200), RegistryError);
}

TEST_F(Registro, MissingKeyThrowsWithoutCreate) {
    // Without create, a missing file throws and no file is left behind.
    EXPECT_THROW(RegistryKey(path(), kKey, false), RegistryError);  // no file
    EXPECT_FALSE(QFile::exists(path()));
    put("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Otra]\n\"A\"=\"1\"\n");
    EXPECT_THROW(RegistryKey(path(), kKey, false), RegistryError);
    // Asking to create a key and to open it read-only at once is refused.
    EXPECT_THROW(RegistryKey(path(), kKey, true, true), RegistryError);  // read-only cannot create
    // A subkey of an existing key is not found through its parent, so opening it throws.
    EXPECT_THROW(RegistryKey(path(), kKey + QStringLiteral("\\Sub"), false), RegistryError);
}

TEST_F(Registro, CreateMakesFolderAndFileOwnerOnly) {
    // The missing folders etc/mvlt are made on the way to the file.
    const QString file = path(QStringLiteral("etc/mvlt/mvlt.reg"));
    RegistryKey key(file, kKey, true);
    EXPECT_EQ(mode(file), 0600u);
    key.writeBinary(QStringLiteral("SSPASS"), "secreto");
    EXPECT_EQ(mode(file), 0600u);
    // Both the key and the value name match when given in lower case.
    EXPECT_EQ(RegistryKey(file, kKey.toLower(), false).readBinaryText(QStringLiteral("sspass"), 200),
              QStringLiteral("secreto"));
}

TEST_F(Registro, RewriteMakesAnExistingFileOwnerOnly) {
    put("Windows Registry Editor Version 5.00\n\n[" + kKey.toUtf8() + "]\n");
    // The file starts as 0604, readable by others, and the first write narrows it to 0600.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_EQ(mode(path()), 0604u);
    RegistryKey(path(), kKey, false).writeString(QStringLiteral("MYPASS"), QStringLiteral("x"));
    EXPECT_EQ(mode(path()), 0600u);
}

// A file with other keys, comments, defaults and value kinds this layer does not read.
const QByteArray kOthers =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; written by hand\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Otra]\r\n"
    "@=\"x\"\r\n"
    "\"A\"=\"uno\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA]\r\n"
    "\"BDTYPE\"=dword:00000000\r\n"
    "\"Ruta\"=hex(2):25,00,\\\r\n"
    "  00,00\r\n"
    "\"JETDIR\"=\"./Datos\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Tercera]\r\n"
    "\"B\"=dword:00000001\r\n";

TEST_F(Registro, WritesKeepEverythingElseInItsPlace) {
    put(kOthers);
    RegistryKey key(path(), kKey, false);
    QByteArray expected = kOthers;

    // The line is rewritten where it stands and keeps its stored spelling "BDTYPE", even though it
    // was written as "bdtype". The CR LF line ends and every other line stay the same.
    key.writeDword(QStringLiteral("bdtype"), 2);  // changed where it stands, its name kept
    expected.replace("\"BDTYPE\"=dword:00000000", "\"BDTYPE\"=dword:00000002");
    EXPECT_EQ(contents(), expected);

    // A new value goes after the key's last value, before the blank line that separates it from
    // the next key.
    key.writeString(QStringLiteral("Caja"), QStringLiteral("1"));  // added after the last value
    expected.replace("\"JETDIR\"=\"./Datos\"\r\n", "\"JETDIR\"=\"./Datos\"\r\n\"Caja\"=\"1\"\r\n");
    EXPECT_EQ(contents(), expected);

    // Replacing a value of a kind that cannot be read also drops its continuation line.
    key.writeString(QStringLiteral("Ruta"), QStringLiteral("/tmp"));  // replaces a kind we do not read
    expected.replace("\"Ruta\"=hex(2):25,00,\\\r\n  00,00\r\n", "\"Ruta\"=\"/tmp\"\r\n");
    EXPECT_EQ(contents(), expected);

    key.deleteValue(QStringLiteral("JETDIR"));
    expected.replace("\"JETDIR\"=\"./Datos\"\r\n", "");
    EXPECT_EQ(contents(), expected);
    EXPECT_FALSE(key.valueExists(QStringLiteral("JETDIR")));

    // Deleting a value that is not there leaves the file as it was and does not throw.
    key.deleteValue(QStringLiteral("NOHAY"));
    EXPECT_EQ(contents(), expected);

    const RegistryKey other(path(), QStringLiteral("HKEY_CURRENT_USER\\Software\\Tercera"), false);
    EXPECT_EQ(other.readDword(QStringLiteral("B")), 1u);
}

TEST_F(Registro, CreatingAMissingKeyAppendsIt) {
    put(kOthers);
    // The trailing backslash is dropped from the key's name. The new section is appended with a
    // blank line before and after it, using the file's CR LF line ends.
    RegistryKey key(path(), QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Nueva\\"), true);
    key.writeString(QStringLiteral("X"), QStringLiteral("y"));
    EXPECT_EQ(contents(), kOthers + "\r\n[HKEY_LOCAL_MACHINE\\Software\\Nueva]\r\n\"X\"=\"y\"\r\n\r\n");
    EXPECT_EQ(RegistryKey(path(), kKey, false).readString(QStringLiteral("JETDIR")), QStringLiteral("./Datos"));
}

TEST_F(Registro, WriteKeepsWhatOthersWroteSinceOpening) {
    RegistryKey first(path(), kKey, true);
    RegistryKey second(path(), kKey, false);
    second.writeString(QStringLiteral("Caja"), QStringLiteral("3"));
    // A key answers reads from the file as it was when opened, so second's write is not seen here
    // yet.
    EXPECT_FALSE(first.valueExists(QStringLiteral("Caja")));  // reads keep the file as opened
    first.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
    // first's own write keeps "Caja", which second wrote to the file in the meantime, and first
    // now reads it too.
    EXPECT_EQ(first.readString(QStringLiteral("Caja")), QStringLiteral("3"));
    EXPECT_EQ(RegistryKey(path(), kKey, false).valueNames(), (QStringList{"Caja", "Establecimiento"}));
}

TEST_F(Registro, ReadOnlyKeyRefusesWrites) {
    put(kOthers);
    RegistryKey key(path(), kKey, false, true);
    EXPECT_THROW(key.writeString(QStringLiteral("A"), QStringLiteral("b")), RegistryError);
    EXPECT_THROW(key.writeDword(QStringLiteral("A"), 1), RegistryError);
    EXPECT_THROW(key.writeBinary(QStringLiteral("A"), "b"), RegistryError);
    EXPECT_THROW(key.deleteValue(QStringLiteral("JETDIR")), RegistryError);
    // The refused writes and delete leave the file's bytes untouched.
    EXPECT_EQ(contents(), kOthers);
}

TEST_F(Registro, LineBreaksCannotBeStored) {
    RegistryKey key(path(), kKey, true);
    const QByteArray before = contents();
    EXPECT_THROW(key.writeString(QStringLiteral("A"), QStringLiteral("uno\ndos")), RegistryError);
    // A name with a line break would start a new section such as "[B]", so it is refused too, and
    // the file keeps its bytes.
    EXPECT_THROW(key.writeDword(QStringLiteral("A\r\n[B]"), 1), RegistryError);
    EXPECT_EQ(contents(), before);
}

// The states a settings file can be found in, for the reading tests.
const QByteArray kWithKey = "Windows Registry Editor Version 5.00\n\n[" + kKey.toUtf8() +
                            "]\n\"Nombre\"=\"Espa\xf1" "a\"";  // Windows-1252, no final line end
// A file with only another key, using CR LF line ends.
const QByteArray kOtherKeyOnly = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Otra]\r\n";

TEST_F(Registro, ReadingNeverWrites) {
    const struct {
        const char* name;
        std::optional<QByteArray> file;  // none: no file
        bool hasKey;
    } cases[] = {
        {"no file", std::nullopt, false},
        {"empty file", QByteArray(), false},
        {"blank lines", QByteArray("\n \r\n\t\n"), false},
        {"another key only", kOtherKeyOnly, false},
        {"the key", kWithKey, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        if (c.file) put(*c.file);
        // Returns no key when there is no file, when the file is empty or blank, or when the key
        // is missing.
        auto key = RegistryKey::openToRead(path(), kKey);
        EXPECT_EQ(key.has_value(), c.hasKey);
        if (key) {
            EXPECT_EQ(key->readString(QStringLiteral("Nombre")), QStringLiteral("España"));
            // A key returned by openToRead refuses writes.
            EXPECT_THROW(key->writeString(QStringLiteral("A"), QString()), RegistryError);
        }
        try {
            // Without create, the constructor may throw or may open the key, but either way it
            // must not make or change the file, as the checks below show.
            RegistryKey(path(), kKey, false);
        } catch (const RegistryError&) {
        }
        EXPECT_EQ(QFile::exists(path()), c.file.has_value());
        if (c.file) {
            EXPECT_EQ(contents(), *c.file);
        }
    }
}

TEST_F(Registro, AFileThatIsNotASettingsFileIsNeitherReadNorWritten) {
    // A wrong first line, a comment before the header, a missing header, a lower-case header,
    // UTF-16 text and PNG bytes are all rejected. The message names the path and the header the
    // file needs.
    const QByteArray files[] = {
        "hola\n",
        "; a comment first\nWindows Registry Editor Version 5.00\n",
        "[HKEY_LOCAL_MACHINE\\Software\\ZUL\\MIRANVELTA]\n\"BDTYPE\"=dword:00000000\n",
        "windows registry editor version 5.00\n",
        QByteArray("\xFF\xFEW\0i\0n\0", 8),  // UTF-16
        QByteArray("\x89PNG\r\n\x1a\n\0\0", 10),
    };
    for (const QByteArray& file : files) {
        SCOPED_TRACE(file.toStdString());
        put(file);
        try {
            RegistryKey::openToRead(path(), kKey);
            ADD_FAILURE() << "read";
        } catch (const RegistryError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("El fichero de configuración %1 no es un fichero de ajustes: su primera línea "
                                     "debe ser \"Windows Registry Editor Version 5.00\"; corríjalo.")
                          .arg(path()));
        }
        // Even with create set, such a file is refused and its bytes are kept.
        EXPECT_THROW(RegistryKey(path(), kKey, true), RegistryError);
        EXPECT_EQ(contents(), file);
    }
}

TEST_F(Registro, AFileThatCannotBeReadSaysSo) {
    // A folder where the file should be makes the read fail. The message names the path and then
    // opens a parenthesis with the cause.
    ASSERT_TRUE(QDir().mkpath(path()));  // a folder where the file should be
    try {
        RegistryKey::openToRead(path(), kKey);
        ADD_FAILURE() << "read";
    } catch (const RegistryError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("No se puede leer el fichero de configuración %1 (").arg(path())))
            << e.what();
    }
}

// Writes keep the file's encoding, line ends, byte-order mark, header and lines that are not
// values. A file whose bytes are not UTF-8 stores é as 0xe9 and € as 0x80, as in Windows-1252,
// while UTF-8 files get multi-byte sequences. In the first case, the last line had no line end, so
// one is added before the appended value.
TEST_F(Registro, AWriteChangesOnlyTheLinesOfItsValue) {
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"Windows-1252, LF, no final line end",
         "Windows Registry Editor Version 5.00\n"
         "; Configuraci\xf3n de la caja\n"
         "[" + kKey.toUtf8() + "]\n"
         "\"Nombre\"=\"Bar Jos\xe9\"\n"
         "una l\xednea que no es un valor\n"
         "\"Clave\"=\"vieja\"\n"
         "\"Otro\"=dword:00000001",
         "Windows Registry Editor Version 5.00\n"
         "; Configuraci\xf3n de la caja\n"
         "[" + kKey.toUtf8() + "]\n"
         "\"Nombre\"=\"Bar Jos\xe9\"\n"
         "una l\xednea que no es un valor\n"
         "\"Clave\"=\"Caf\xe9 \x80\"\n"
         "\"Otro\"=dword:00000001\n"
         "\"Nueva\"=\"Caf\xe9 \x80\"\n"},
        {"UTF-8 with its mark, CR LF",
         "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
         "[" + kKey.toUtf8() + "]\r\n"
         "\"Clave\"=\"vieja\"\r\n"
         "\"Nombre\"=\"Bar Jos\xc3\xa9\"\r\n"
         "\r\n",
         "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
         "[" + kKey.toUtf8() + "]\r\n"
         "\"Clave\"=\"Caf\xc3\xa9 \xe2\x82\xac\"\r\n"
         "\"Nombre\"=\"Bar Jos\xc3\xa9\"\r\n"
         "\"Nueva\"=\"Caf\xc3\xa9 \xe2\x82\xac\"\r\n"
         "\r\n"},
        {"REGEDIT4 keeps its header",
         "REGEDIT4\n\n[" + kKey.toUtf8() + "]\n\"Clave\"=\"vieja\"\n\"Nombre\"=\"Bar Jos\xc3\xa9\"\n",
         "REGEDIT4\n\n[" + kKey.toUtf8() + "]\n\"Clave\"=\"Caf\xc3\xa9 \xe2\x82\xac\"\n\"Nombre\"=\"Bar Jos\xc3\xa9\"\n"
         "\"Nueva\"=\"Caf\xc3\xa9 \xe2\x82\xac\"\n"},
    };
    // é and € are stored as different bytes in the two encodings, so this one text tests both.
    const QString text = QStringLiteral("Café €");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.before);
        RegistryKey key(path(), kKey, false);
        key.writeString(QStringLiteral("Clave"), text);
        key.writeString(QStringLiteral("Nueva"), text);
        EXPECT_EQ(contents(), c.after);
        // Reading the file again must decode the new values and the old "Nombre" alike.
        const auto read = RegistryKey::openToRead(path(), kKey);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->readString(QStringLiteral("Clave")), text);
        EXPECT_EQ(read->readString(QStringLiteral("Nueva")), text);
        EXPECT_EQ(read->readString(QStringLiteral("Nombre")), QStringLiteral("Bar José"));
    }
}

TEST_F(Registro, ABlankFileIsWrittenAsANewOne) {
    put("\n\n");
    // A file of only blank lines is written as if it were new, header included.
    RegistryKey(path(), kKey, true).writeDword(QStringLiteral("BDTYPE"), 0);
    EXPECT_EQ(contents(), "Windows Registry Editor Version 5.00\n\n[" + kKey.toUtf8() +
                              "]\n\"BDTYPE\"=dword:00000000\n\n");
}

TEST(RegistroRuta, DefaultPathComesFromTheEnvironment) {
    // qgetenv returns a null array when the variable is unset, so the old value is restored only
    // if there was one.
    const QByteArray saved = qgetenv("MVLT_REGISTRO");
    qputenv("MVLT_REGISTRO", "/tmp/otro.reg");
    EXPECT_EQ(defaultPath(), QStringLiteral("/tmp/otro.reg"));
    qunsetenv("MVLT_REGISTRO");
    // With the variable unset, the path is /etc/mvlt/mvlt.reg.
    EXPECT_EQ(defaultPath(), QStringLiteral("/etc/mvlt/mvlt.reg"));
    if (!saved.isNull())
        qputenv("MVLT_REGISTRO", saved);
}

}  // namespace
