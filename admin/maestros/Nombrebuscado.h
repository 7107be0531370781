#pragma once

#include <QString>
#include <memory>
#include <vector>

class QLineEdit;
class QWidget;

namespace plataforma::bd {
class DataSource;
class Table;
}  // namespace plataforma::bd

// The names a maintenance window shows beside codes: lookup fields of its main
// table on other tables, which open with it (before it, so that its rows are
// read with their names).
class NombresBuscados {
public:
    explicit NombresBuscados(plataforma::bd::Table& principal);
    ~NombresBuscados();
    NombresBuscados(const NombresBuscados&) = delete;
    NombresBuscados& operator=(const NombresBuscados&) = delete;

    // The field `nombre`: column `resultado` of the row of `tabla` whose
    // `clavesTabla` ("A;B") equal the record's `claves`.
    void Anadir(const QString& nombre, const QString& claves, const QString& tabla, const QString& clavesTabla,
                const QString& resultado = QStringLiteral("Nombre"));

private:
    plataforma::bd::Table& principal_;
    std::vector<std::unique_ptr<plataforma::bd::Table>> tablas_;
};

// A read-only box beside a code, showing a field of the window's record (a lookup
// field: the code's name in its table) again at every change of the record or of
// any of its fields, so that it follows the code as it is typed. It takes no
// focus and no Tag: the layout step leaves it as it is.
QLineEdit* NuevoNombreBuscado(QWidget* padre, plataforma::bd::DataSource& origen, const QString& campo);
