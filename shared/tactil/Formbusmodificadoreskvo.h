#pragma once

#include "shared/tactil/Formbusquedatactil.h"

#include <QString>

class QLineEdit;

// The condition that narrows the modifiers to one family; "" lifts it. A family
// that is not a whole number matches no modifier.
QString CondicionFamilia(const QString& familia);

// The terminal's touch dialog for choosing a modifier of the ticket line's
// article: the active modifiers as cards, narrowed by code or name typed on either
// keyboard; a tap on a card chooses it. Modal result 1 with GetCodClave the chosen
// ID_MODIFICADOR, 2 when cancelled.
class TfrmBusModificadoresKVO : public TfrmBusquedaTactil {
    Q_OBJECT
public:
    explicit TfrmBusModificadoresKVO(QWidget* owner = nullptr);

    void FiltrarFamilia(const QString& familia);

    QLineEdit* CODIGO;
    QLineEdit* NOMBRE;

protected:
    void PintarTarjeta(QPainter* p, const QRect& dentro, int registro) override;
};

extern TfrmBusModificadoresKVO* frmBusModificadoresKVO;
