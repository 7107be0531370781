#pragma once

#include "shared/tactil/Formbusquedatactil.h"

#include <QHash>

class CZULSQL;
class QLineEdit;

// The terminal's touch search of stored tickets, of every establishment, desk and state: the tickets as cards,
// narrowed by number, opening day, table or waiter, typed on either keyboard or picked ("Buscar" beside the table
// and the waiter, the calendar beside the date). A tap makes a card current, "Aceptar" chooses it: modal result 1
// with GetCodClave the chosen ID_FACTURA; 2 and "" when cancelled.
class TfrmBusTicketsKVO : public TfrmBusquedaTactil {
    Q_OBJECT
public:
    explicit TfrmBusTicketsKVO(QWidget* owner = nullptr);

    QLineEdit* NUMERO;
    QLineEdit* FECHA_APERTURA;
    QLineEdit* ID_MESA;
    QLineEdit* ID_USUARIO;
    QLineEdit* ID_FACTURA;  // hidden
    BotonTactil* btnBuscarCalendario;
    BotonTactil* btnBuscarMesa;
    BotonTactil* btnBuscarCamarero;

    // The condition of the date filter: the tickets opened on the day typed (dd/mm/yyyy or dd/mm/yy); a text that
    // is no date matches none. Empty for an empty text.
    static QString CondicionFecha(const QString& texto, const CZULSQL& dialecto);
    // The condition of the table or waiter filter: `columna` equal to the id typed (1 finds 1, not 10 or 21); a
    // text that is no whole number matches none. Empty for an empty text.
    static QString CondicionId(const QString& columna, const QString& texto);

public Q_SLOTS:
    void btnBuscarCamareroClick();
    void btnBuscarMesaClick();
    void btnBuscarCalendarioClick();

protected:
    void PintarTarjeta(QPainter* p, const QRect& dentro, int registro) override;
    QString CondicionAdicional() override;

private:
    QHash<int, QString> camareros_, mesas_;  // the names the cards show, by id
};

extern TfrmBusTicketsKVO* frmBusTicketsKVO;
