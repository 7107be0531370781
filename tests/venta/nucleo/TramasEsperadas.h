#pragma once

#include <QByteArray>
#include <cstring>
#include <string>

// The bytes a device's line carries, written and compared readably.
namespace tramas {

// Bytes as "21 23 31".
inline std::string hex(const QByteArray& b) { return b.toHex(' ').toUpper().toStdString(); }

// An expected exchange written readably: 'text' is its ASCII bytes, two hex
// digits a byte, "(...)" an event of the line ("(20 ms)", "(vacía)").
inline std::string esperado(const char* s) {
    std::string out;
    auto poner = [&out](const std::string& t) { out += (out.empty() ? "" : " ") + t; };
    for (const char* p = s; *p;) {
        if (*p == ' ') {
            ++p;
        } else if (*p == '\'') {
            const char* fin = std::strchr(p + 1, '\'');
            for (const char* c = p + 1; c < fin; ++c) poner(hex(QByteArray(1, *c)));
            p = fin + 1;
        } else if (*p == '(') {
            const char* fin = std::strchr(p, ')');
            poner(std::string(p, fin + 1));
            p = fin + 1;
        } else {
            poner(std::string(p, 2));
            p += 2;
        }
    }
    return out;
}

}  // namespace tramas
