// Code page 858: the bytes of text printers and pole displays.
#include "plataforma/texto/CodePages.h"

#include <gtest/gtest.h>

#include <set>

using plataforma::texto::fromCp858;
using plataforma::texto::toCp858;

namespace {

std::string hex(const QByteArray& b) { return b.toHex(' ').toUpper().toStdString(); }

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
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.append(char(b));
    const QString texto = fromCp858(todos);
    ASSERT_EQ(texto.size(), 256);
    std::set<char16_t> distintos;
    for (const QChar c : texto) distintos.insert(c.unicode());
    EXPECT_EQ(distintos.size(), 256u);
    EXPECT_EQ(toCp858(texto), todos);
    EXPECT_EQ(fromCp858(QByteArrayLiteral("\xD5\xA8\x85\xFA")), QString::fromUtf8("€¿à·"));
}

}  // namespace
