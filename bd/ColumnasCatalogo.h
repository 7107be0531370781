#pragma once

#include "bd/Catalogo.h"

// Short constructors for the catalogue's column lists (internal to bd/).
namespace bd::col {

inline constexpr const char* cero = "0";

inline Columna autonumerico(const char* n) { return {n, Tipo::Autonumerico}; }
inline Columna entero(const char* n, const char* defecto = nullptr) { return {n, Tipo::Entero, 0, defecto}; }
inline Columna corto(const char* n, const char* defecto = nullptr) { return {n, Tipo::EnteroCorto, 0, defecto}; }
inline Columna byte(const char* n, const char* defecto = nullptr) { return {n, Tipo::Byte, 0, defecto}; }
inline Columna doble(const char* n, const char* defecto = nullptr) { return {n, Tipo::Doble, 0, defecto}; }
inline Columna moneda(const char* n, const char* defecto = nullptr) {
    return {n, Tipo::Moneda, 0, defecto, Cifra::Importe};
}
// Floating-point amounts and quantities, and quantities counted in whole units.
inline Columna importe(const char* n, const char* defecto = nullptr) {
    return {n, Tipo::Doble, 0, defecto, Cifra::Importe};
}
inline Columna cantidad(const char* n, const char* defecto = nullptr) {
    return {n, Tipo::Doble, 0, defecto, Cifra::Cantidad};
}
// An article's units in stock, awaited or to serve.
inline Columna existencias(const char* n, const char* defecto = nullptr) {
    return {n, Tipo::Doble, 0, defecto, Cifra::Existencias};
}
inline Columna cantidadEntera(const char* n, const char* defecto = nullptr) {
    return {n, Tipo::Entero, 0, defecto, Cifra::Cantidad};
}
inline Columna texto(const char* n, int tamano) { return {n, Tipo::Texto, tamano}; }
inline Columna memo(const char* n) { return {n, Tipo::Memo}; }
// Flags start cleared.
inline Columna booleano(const char* n) { return {n, Tipo::Booleano, 0, cero}; }
inline Columna fecha(const char* n) { return {n, Tipo::FechaHora}; }
inline Columna blob(const char* n) { return {n, Tipo::Blob}; }

}  // namespace bd::col
