#pragma once

// Pieces the maintenance windows of addresses, banks, customers and suppliers
// share: names looked up beside codes, a key the database gives, the list of
// records in the key panel.

#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/GridModel.h"

#include <QString>
#include <memory>
#include <vector>

namespace plataforma::ui {
class DBGrid;
}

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
    // The names of an address's codes, given the record's columns of them:
    // NombrePais, and NombreProvincia and NombrePoblacion when their columns are given.
    void AnadirDireccion(const QString& pais, const QString& provincia = {}, const QString& poblacion = {});

private:
    plataforma::bd::Table& principal_;
    std::vector<std::unique_ptr<plataforma::bd::Table>> tablas_;
};

// A read-only box beside a code, showing a field of the window's record (a lookup
// field: the code's name in its table) again at every change of the record or of
// any of its fields, so that it follows the code as it is typed. It takes no
// focus and no Tag: the layout step leaves it as it is.
QLineEdit* NuevoNombreBuscado(QWidget* padre, plataforma::bd::DataSource& origen, const QString& campo);

// A code edit on the next row of a panel's form (Colocar), with its list button
// (TfrmCabecera::DeclararListaCon: F8 and the button) and beside them the name of
// the code, the field `nombre` of the record (NuevoNombreBuscado).
struct CodigoConNombre {
    plataforma::ui::DBEdit* Edit;
    QToolButton* Boton;
    QLineEdit* Nombre;
};
CodigoConNombre NuevoCodigoConNombre(TfrmCabecera& ventana, QWidget* panel, const QString& rotulo,
                                     const QString& campo, const QString& nombre,
                                     TfrmCabecera::FabricaBusqueda busqueda, int caracteres,
                                     std::function<void(TfrmBusqueda&)> despues = {});
// The search dialog of that class, as a list's or a record search's maker.
template <class Busqueda>
TfrmCabecera::FabricaBusqueda Fabrica() {
    return [] { return std::unique_ptr<TfrmBusqueda>(new Busqueda()); };
}

// The record's key that the database gives (an autonumber, a number taken when
// it is stored): shown grey on the next row of the key panel, never typed, no Tag.
plataforma::ui::DBEdit* NuevaClaveMostrada(TfrmCabecera& ventana, const QString& rotulo, const QString& campo);

// The key panel's search button ("Buscar Registro"), placed beside `junto`.
QToolButton* NuevoBotonBuscar(TfrmCabecera& ventana, QWidget* junto);

// The list of the records in the key panel, under its rows, taking the window's
// height (the data panel keeps its own); usable only while browsing.
plataforma::ui::DBGrid* NuevaRejillaClave(TfrmCabecera& ventana, const char* nombre,
                                          std::vector<plataforma::ui::GridColumn> columnas, int alto);
