#pragma once

#include <QString>

// The rules of the banks' and branches' windows that need no window.

// The kind of institution a bank's type names by its first two characters (in any
// case): "BANCO ", "CAJA DE AHORROS ", "COOPERATIVAS DE CREDITO ", "CREDITO OFICIAL";
// "" for any other.
QString DescripcionTipoBanco(const QString& codTipo);

// The filter of the branches of one bank, the code typed taken as it is (a quote
// in it is part of the code).
QString FiltroSucursales(const QString& codBanco);
