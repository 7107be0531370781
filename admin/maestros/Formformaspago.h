#pragma once

#include "admin/principal/Formcabecera.h"

namespace plataforma::ui {
class DBCheckBox;
class DBGrid;
class DBLookupComboBox;
class DBText;
}  // namespace plataforma::ui

// The payment methods (PV_FORMASPAGO): each one's kind (PV_TIPOSCOBRO: cash, card,
// voucher) and what the terminal does when it is used (open the drawer, print the
// ticket). Methods 1, 2 and 3 keep kinds 1, 2 and 3, which the terminal records its
// payments under: deleting them or changing their kind is refused.
class TfrmFormasPago : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmFormasPago(QWidget* owner = nullptr);
    ~TfrmFormasPago() override;
    // Room for the whole window inside the main window of a 1024×768 screen.
    QSize sizeHint() const override;

    // Key panel
    plataforma::ui::DBText* lblNombre = nullptr;
    plataforma::ui::DBGrid* DBGFormasPago = nullptr;
    plataforma::ui::DBEdit* DBEdtIdFormaPago = nullptr;
    // Data panel
    plataforma::ui::DBEdit* DBEdtCodigo = nullptr;
    plataforma::ui::DBEdit* DBEdtNombre = nullptr;
    plataforma::ui::DBLookupComboBox* DBLCBTipoCobro = nullptr;
    plataforma::ui::DBCheckBox* DBChkValorFijo = nullptr;
    plataforma::ui::DBEdit* DBEdtValor = nullptr;
    plataforma::ui::DBCheckBox* DBChkDotacion = nullptr;
    plataforma::ui::DBCheckBox* DBChkArqueo = nullptr;
    plataforma::ui::DBCheckBox* DBChkAbreCajon = nullptr;
    plataforma::ui::DBCheckBox* DBChkAdmiteCambio = nullptr;
    plataforma::ui::DBCheckBox* DBChkImprimeTicket = nullptr;
    plataforma::ui::DBEdit* DBEdtCopiasTicket = nullptr;
    plataforma::ui::DBCheckBox* DBChkImprimeFactura = nullptr;
    plataforma::ui::DBCheckBox* DBChkActivo = nullptr;

    plataforma::bd::Table tblTiposCobro;
    plataforma::bd::DataSource dsTiposCobro;

    // Opens the kinds, for the list and the grid's kind names.
    void AbrirTablasAuxiliares() override;
    bool AntesRefrescar(QObject* Sender) override;
    // Methods 1, 2 and 3 are not deleted.
    bool AntesBorrar(QObject* Sender) override;
    // Methods 1, 2 and 3 keep their kinds.
    bool AntesAceptar(QObject* Sender) override;
};

extern TfrmFormasPago* frmFormasPago;
