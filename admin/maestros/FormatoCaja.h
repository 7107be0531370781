#pragma once

#include "admin/maestros/ListasPuesto.h"
#include "admin/principal/Formcabecera.h"

#include <vector>

namespace plataforma::ui {
class DBGrid;
class DBLookupComboBox;
struct GridColumn;
}  // namespace plataforma::ui

// What the ticket and invoice format windows share: one row per establishment and
// cash desk, chosen by name in the key panel's two lists, and a grid of the rows
// with those names. A row needs both.
class TfrmFormatoCaja : public TfrmCabecera {
    Q_OBJECT
public:
    // `columnas`: the grid's columns after "Establecimiento" and "Caja".
    TfrmFormatoCaja(const QString& tabla, std::vector<plataforma::ui::GridColumn> columnas, QWidget* owner);
    ~TfrmFormatoCaja() override;

    plataforma::ui::DBLookupComboBox* DBLCBEstablecimiento = nullptr;
    plataforma::ui::DBLookupComboBox* DBLCBCaja = nullptr;
    plataforma::ui::DBGrid* DBGFormatos = nullptr;
    ListasPuesto Listas;

    // The two lists.
    void AbrirTablasAuxiliares() override;
    bool AntesRefrescar(QObject* Sender) override;
    bool AntesAceptar(QObject* Sender) override;
};
