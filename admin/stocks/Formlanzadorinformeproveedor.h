#pragma once

#include "admin/informes/Lanzadorinforme.h"

class QButtonGroup;
class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;

// The launcher of the printed supplier orders ("Impresión de Pedidos"): which
// orders (by date or by number, of every supplier or of one, only those never
// printed, only those not yet sent), with prices or not, with the printout's total
// or not, one copy or two. Every order printed or previewed is marked as printed.
class TfrmLanzadorInformeProveedor : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeProveedor(QWidget* owner = nullptr);

    void LanzarInforme(char modo) override;
    // The order numbers offered by the two number lists.
    void AbrirTablas() override;

    // "Todos": every supplier ("-1"), the id edit grey and the search off;
    // "Selección": the id edit white and the search on, the supplier kept.
    void ElegirProveedores();
    // The supplier search: the chosen one's id and name.
    void btnBusquedaClick();
    // By date or by number: the group of the kind chosen shows.
    void ElegirTipo();
    // "To" below "from": "to" takes the entry of "from".
    void cbxHastaChange();

    QRadioButton *rbtPrecioSi = nullptr, *rbtPrecioNo = nullptr;
    QRadioButton *rbtPrecioTotalSi = nullptr, *rbtPrecioTotalNo = nullptr;
    QRadioButton *rbtImprimirCopiaSi = nullptr, *rbtImprimirCopiaNo = nullptr;
    QCheckBox *chkNoImpresos = nullptr, *chkNoEnviados = nullptr;
    QRadioButton *rbtProveedoresTodos = nullptr, *rbtProveedoresSeleccion = nullptr;
    QToolButton* btnBusqueda = nullptr;
    QLineEdit* edtIdProveedor = nullptr;
    QLineEdit* DBEdit5 = nullptr;
    QLabel* lblProveedor = nullptr;  // hidden: the supplier the printout is for ("-1": every one)
    QRadioButton *rbtPorFecha = nullptr, *rbtPorPedido = nullptr;
    QStackedWidget* Tipos = nullptr;
    QComboBox *cbxDesde = nullptr, *cbxHasta = nullptr;
};

extern TfrmLanzadorInformeProveedor* frmLanzadorInformeProveedor;
