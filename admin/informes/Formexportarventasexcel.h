#pragma once

#include "admin/informes/Formexportacion.h"

#include <QDateTime>
#include <QString>

namespace plataforma::bd {
class Connection;
}

// The sales export: the sold lines of a selection as a semicolon-separated file
// VENTAS_<moment>.csv, with a banner, the selection's conditions and the amounts
// without tax, of tax and with tax of each line. Written, read in batches, when
// CargarDatos runs; the window then shows the outcome.
class TfrmExportarVentasExcel : public TfrmExportacion {
    Q_OBJECT
public:
    explicit TfrmExportarVentasExcel(QWidget* owner = nullptr);

    // The whole export. An "all" flag comes with an empty id. By shift the lines
    // are those of the batch (its number) of the desk; otherwise those of the
    // whole days from `desde` to `hasta`.
    void CargarDatos(bool seriesTodas, const QString& serie, bool gruposTodos, const QString& idGrupo,
                     bool familiasTodas, const QString& idFamilia, bool usuariosTodos, const QString& idUsuario,
                     bool cajasTodas, const QString& idCaja, const QDateTime& desde, const QDateTime& hasta,
                     bool porTurno, const QString& lote, const QString& descTurno);
    plataforma::bd::Connection* Conexion;
    QString Consulta;  // the statement of the lines written, as run
    // The six conditions, as written: series, group, family, desk, user, dates.
    QString CondSerie, CondGrupo, CondFamilia, CondCaja, CondUsuario, CondFechas;
};

extern TfrmExportarVentasExcel* frmExportarVentasExcel;
