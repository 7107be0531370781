// Code page 858, the bytes of text printers and pole displays, and Windows-1252,
// the bytes of the semicolon-separated files.
#include "plataforma/texto/CodePages.h"

#include <gtest/gtest.h>

#include <set>

using plataforma::texto::fromCp1252;
using plataforma::texto::fromCp858;
using plataforma::texto::toCp1252;
using plataforma::texto::toCp858;

namespace {

std::string hex(const QByteArray& b) { return b.toHex(' ').toUpper().toStdString(); }

QByteArray todosLosBytes() {
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.append(char(b));
    return todos;
}

// The letters and signs of Spanish texts, each with the byte that printers and
// displays show it as, taken from the code page's published chart.
TEST(CodePage858, CaracteresConocidos) {
    const struct {
        const char* texto;  // UTF-8
        const char* bytes;
    } casos[] = {
        {"€", "D5"},
        {"¿", "A8"},
        {"à", "85"},
        {"·", "FA"},
        {"ª º ¡", "A6 20 A7 20 AD"},
        {"ÁÂÃÄÇÉÊËÍÎÏÑÓÔÕÖÚÛÜ", "B5 B6 C7 8E 80 90 D2 D3 D6 D7 D8 A5 E0 E2 E5 99 E9 EA 9A"},
        {"áâãäçéêëíîïñóôõöúûüÿ", "A0 83 C6 84 87 82 88 89 A1 8C 8B A4 A2 93 E4 94 A3 96 81 98"},
        {"─│┌┐└┘├┤┬┴┼", "C4 B3 DA BF C0 D9 C3 B4 C2 C1 C5"},
        {"═║╔╗╚╝╠╣╦╩╬", "CD BA C9 BB C8 BC CC B9 CB CA CE"},
        {"░▒▓█▄▀■", "B0 B1 B2 DB DC DF FE"},
        {"£¥¢ƒ×÷±°²³¹½¼¾§¶µß", "9C BE BD 9F 9E F6 F1 F8 FD FC FB AB AC F3 F5 F4 E6 E1"},
        {"\u00a0\u00ad‗", "FF F0 F2"},
        {"Caña 3,50", "43 61 A4 61 20 33 2C 35 30"},
        {"\t\r\n\x7f", "09 0D 0A 7F"},  // ASCII as it is
        // Characters that the code page lacks: one "?" each.
        {"ı", "3F"},  // the dotless i that code page 850 has at D5
        {"“ok”", "3F 6F 6B 3F"},
        {"Œ œ Š", "3F 20 3F 20 3F"},
        {"🍺x", "3F 78"},  // one character outside the basic plane
        {"e\u0301", "82"},  // a letter and its combining accent, composed
        {"n\u0303o\u0308", "A4 94"},
        {"q\u0301", "71 3F"},  // no composed form: the accent alone has no code
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(hex(toCp858(QString::fromUtf8(c.texto))), c.bytes);
    }
    // A lone surrogate is a character without a code.
    EXPECT_EQ(hex(toCp858(QString(QChar(0xD83C)) + QLatin1Char('a'))), "3F 61");
}

// Every byte is one character, no two bytes the same character, and each
// character goes back to its byte: the table is complete and has no slip.
TEST(CodePage858, CadaByteIdaYVuelta) {
    const QByteArray todos = todosLosBytes();
    const QString texto = fromCp858(todos);
    ASSERT_EQ(texto.size(), 256);
    std::set<char16_t> distintos;
    for (const QChar c : texto) distintos.insert(c.unicode());
    EXPECT_EQ(distintos.size(), 256u);
    EXPECT_EQ(toCp858(texto), todos);
    EXPECT_EQ(fromCp858(QByteArrayLiteral("\xD5\xA8\x85\xFA")), QString::fromUtf8("€¿à·"));
}

// The letters and signs a spreadsheet shows from Windows-1252 files, each with its
// byte in the code page's published chart.
TEST(CodePage1252, CaracteresConocidos) {
    const struct {
        const char* texto;  // UTF-8
        const char* bytes;
    } casos[] = {
        {"€", "80"},
        {"·", "B7"},
        {"¿¡ªº", "BF A1 AA BA"},
        {"ÁÉÍÑÓÚÜÇ", "C1 C9 CD D1 D3 DA DC C7"},
        {"áéíñóúüçàÿ", "E1 E9 ED F1 F3 FA FC E7 E0 FF"},
        {"ESTADÍSTICAS Créditos", "45 53 54 41 44 CD 53 54 49 43 41 53 20 43 72 E9 64 69 74 6F 73"},
        // The signs of 80 to 9F that Latin-1 has not.
        {"‚ƒ„…†‡ˆ‰Š‹ŒŽ", "82 83 84 85 86 87 88 89 8A 8B 8C 8E"},
        {"‘’“”•–—˜™š›œžŸ", "91 92 93 94 95 96 97 98 99 9A 9B 9C 9E 9F"},
        {"\u00a0\u00ad×÷°", "A0 AD D7 F7 B0"},
        {"\t\r\n\x7f", "09 0D 0A 7F"},  // ASCII as it is
        // Characters that the code page lacks: one "?" each.
        {"─╬█", "3F 3F 3F"},
        {"ı", "3F"},
        {"🍺x", "3F 78"},
        {"\u0081\u009d", "3F 3F"},  // the controls in the unassigned places have no code
        {"\ufffd", "3F"},
        {"e\u0301", "E9"},  // a letter and its combining accent, composed
        {"q\u0301", "71 3F"},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(hex(toCp1252(QString::fromUtf8(c.texto))), c.bytes);
    }
}

// Every assigned byte is one character of its own and goes back to its byte; the
// five unassigned ones read as U+FFFD and are written back as "?".
TEST(CodePage1252, CadaByteIdaYVuelta) {
    const QByteArray todos = todosLosBytes();
    const QString texto = fromCp1252(todos);
    ASSERT_EQ(texto.size(), 256);
    const std::set<int> sinAsignar{0x81, 0x8D, 0x8F, 0x90, 0x9D};
    std::set<char16_t> distintos;
    QByteArray esperado;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        if (sinAsignar.count(b)) {
            EXPECT_EQ(texto.at(b).unicode(), 0xFFFD);
            esperado.append('?');
        } else {
            EXPECT_NE(texto.at(b).unicode(), 0xFFFD);
            distintos.insert(texto.at(b).unicode());
            esperado.append(char(b));
        }
    }
    EXPECT_EQ(distintos.size(), 251u);
    EXPECT_EQ(toCp1252(texto), esperado);
    // Latin-1 from A0 on.
    for (int b = 0xA0; b < 256; ++b) EXPECT_EQ(texto.at(b).unicode(), b);
    EXPECT_EQ(fromCp1252(QByteArrayLiteral("\x80\xB7\xCD\x93")), QString::fromUtf8("€·Í“"));
}

}  // namespace
