#pragma once

#include "admin/principal/Formbusquedadefinida.h"

#include <QDateTime>
#include <functional>

class QDateEdit;

// "Desde dd/mm/yyyy a las hh:nn  Hasta dd/mm/yyyy a las hh:nn" of a batch: its end
// is its closing, or `ahora` while it is still open (no closing user).
QString DescripcionTurno(const QDateTime& apertura, const QDateTime& cierre, int usuarioCierre,
                         const QDateTime& ahora);

// The search dialog of the cash-desk batches (PV_ARQUEO), from an opening date on.
class TfrmBusquedaTurnos : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaTurnos(QWidget* owner = nullptr);

    // Restricts every later search to one cash desk of one establishment; codes
    // that are not whole numbers list no batch.
    void SetCaja(const QString& establecimiento, const QString& caja);

    QDateEdit* FECHA_APERTURA;
    // The current date and time, the end of a batch still open.
    std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };

    void qryConsultaCalcFields(plataforma::bd::Dataset& ds);
};

extern TfrmBusquedaTurnos* frmBusquedaTurnos;
