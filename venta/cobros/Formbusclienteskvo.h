#pragma once

#include "shared/tactil/Formbusquedatactil.h"

class QLineEdit;

// The terminal's touch search of customers: the customers as cards, narrowed by
// id, company name, tax id or contact name typed on either keyboard. A tap makes
// a card current, "Aceptar" chooses it: modal result 1 with GetCodClave the
// chosen IdCliente; 2 and "" when cancelled.
class TfrmBusCliKVO : public TfrmBusquedaTactil {
    Q_OBJECT
public:
    explicit TfrmBusCliKVO(QWidget* owner = nullptr);

    QLineEdit* IdCliente;
    QLineEdit* RazonSocial;
    QLineEdit* Cif;
    QLineEdit* Nombre;
    QLineEdit* Apellido1;

protected:
    void PintarTarjeta(QPainter* p, const QRect& dentro, int registro) override;

private:
    bool habitaciones_ = false;  // the cards show the room
};

extern TfrmBusCliKVO* frmBusCliKVO;
