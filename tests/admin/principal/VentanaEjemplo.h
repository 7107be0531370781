#pragma once

// The example maintenance window of the tests: supplier orders kept in PV_PEDIDOS,
// declared on the base form as any maintenance window is.

#include "admin/principal/Formcabecera.h"
#include "shared/busqueda/Formbusqueda.h"

#include <QString>

class QComboBox;
class QFrame;
class QLineEdit;

namespace plataforma::ui {
class DBCheckBox;
class DBDateTimePicker;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
}  // namespace plataforma::ui

class TfrmBusquedaProveedoresEjemplo : public TfrmBusqueda {
    Q_OBJECT
public:
    TfrmBusquedaProveedoresEjemplo();
};

class TfrmBusquedaPedidosEjemplo : public TfrmBusqueda {
    Q_OBJECT
public:
    TfrmBusquedaPedidosEjemplo();
};

class TfrmPedidosEjemplo : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmPedidosEjemplo(QWidget* owner = nullptr);

    plataforma::ui::DBEdit* edtIdPedido = nullptr;
    plataforma::ui::DBDateTimePicker* dtpFecha = nullptr;
    plataforma::ui::DBEdit* edtIdProveedor = nullptr;
    QLineEdit* edtNombreProveedor = nullptr;  // plain: never touched by the layout
    QToolButton* btnProveedor = nullptr;
    plataforma::ui::DBLookupComboBox* cbAlmacen = nullptr;
    QComboBox* cbPrioridad = nullptr;  // plain list: its mouse follows the editing
    plataforma::ui::DBMemo* memNotas = nullptr;
    plataforma::ui::DBRadioGroup* rgEstado = nullptr;  // group 2: never editable here
    plataforma::ui::DBCheckBox* chkImpreso = nullptr;  // group 2
    QFrame* pnlAjeno = nullptr;                        // Tag 0: shields what it holds
    plataforma::ui::DBEdit* edtAjeno = nullptr;

    plataforma::bd::Table tblAlmacenes;
    plataforma::bd::DataSource dsAlmacenes;

    void AbrirTablasAuxiliares() override;
    void InicializarNuevo() override;
    bool AntesAceptar(QObject* Sender) override;
};

extern TfrmPedidosEjemplo* frmPedidosEjemplo;
