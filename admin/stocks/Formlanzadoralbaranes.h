#pragma once

#include "admin/informes/Lanzadorinforme.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QRadioButton;

// The launcher of the delivery-note list ("Selección de datos : Informe
// Albaranes"): a day range, every supplier or one, every warehouse or one, and the
// notes' state.
class TfrmLanzadorAlbaranes : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorAlbaranes(QWidget* owner = nullptr);

    void LanzarInforme(char modo) override;

    // "Todos": no supplier (warehouse), the list emptied; "Selección": the list
    // filled, the id of the entry chosen in it (none while nothing is chosen).
    void SeleccionProveedor();
    void SeleccionAlmacen();

    // The ids chosen; empty: all.
    QString IdProveedor, IdAlmacen;

    QRadioButton *rbtProveedoresTodos = nullptr, *rbtProveedoresSeleccion = nullptr;
    QComboBox* cbxProveedores = nullptr;
    QRadioButton *rbtTodosAlmacen = nullptr, *rbtSeleccionAlmacen = nullptr;
    QComboBox* cbxAlmacen = nullptr;
    QGroupBox* grpEstado = nullptr;
    QButtonGroup* estados = nullptr;  // 0 "Todos", 1 "En Proceso", 2 "Traspasados a Stock"
};

extern TfrmLanzadorAlbaranes* frmLanzadorAlbaranes;
