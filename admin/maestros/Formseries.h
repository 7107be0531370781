#pragma once

#include "admin/maestros/ListasPuesto.h"
#include "admin/principal/Formcabeceragrid.h"

namespace plataforma::ui {
class DBLookupComboBox;
}

// The numbering series of each establishment (PV_SERIES) with the last ticket
// number given in each; the terminal takes the next one for every new ticket.
// The last number is never set below one the series' tickets already carry
// (GuardarSerie), so that no number is given twice.
//
// Deleting a series asks once whether its documents go too. Cancelar keeps
// everything; No deletes the series' row alone; Sí deletes, in one transaction,
// the series' tickets of the row's establishment with their lines and payments,
// then the row, and is refused while any of those tickets is open or pending at a
// desk.
class TfrmSeries : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmSeries(QWidget* owner = nullptr);
    ~TfrmSeries() override;

    // Key panel
    plataforma::ui::DBEdit* DBEdtIdEstablecimiento = nullptr;
    plataforma::ui::DBLookupComboBox* DBLCBEstablecimiento = nullptr;
    plataforma::ui::DBEdit* DBEdtSerie = nullptr;
    // Data panel
    plataforma::ui::DBEdit* DBEdtNum = nullptr;

    ListasPuesto Listas;

    void AbrirTablasAuxiliares() override;
    bool AntesRefrescar(QObject* Sender) override;
    // The establishment of the settings (the data module's qryEstablecimiento) and 0.
    void InicializarNuevo() override;
    // An establishment and a series are needed.
    bool AntesAceptar(QObject* Sender) override;
    // GuardarSerie; a last number below one already used is told, and the row
    // stays in edit with the focus on it.
    void GuardarRegistro() override;
    // The one question: whether the series' documents go too.
    bool AntesBorrar(QObject* Sender) override;
    bool BorrarRegistro(plataforma::bd::Dataset* dataset) override;

private:
    enum class Borrado { SoloSerie, ConDocumentos };
    Borrado borrado_ = Borrado::SoloSerie;
};

extern TfrmSeries* frmSeries;
