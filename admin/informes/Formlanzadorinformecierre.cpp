/*
 * Launches the cash closings report for one desk over a date range that starts as the current
 * month. LanzarInforme checks the desk first, then loads the report. It shows the report only when
 * CargarDatos returns true and otherwise tells the user that no closings were found.
 */
#include "admin/informes/Formlanzadorinformecierre.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Informecierrescaja.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <QDateEdit>

TfrmLanzadorInformeCierre* frmLanzadorInformeCierre = nullptr;

TfrmLanzadorInformeCierre::TfrmLanzadorInformeCierre(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmLanzadorInformeCierre"));
    setWindowTitle(QStringLiteral("Informe de Cierres de Caja : selección de datos para realizar informe"));
    EleccionCaja(false);
    const QDate hoy = QDate::currentDate();
    // The range runs from the month's first day to its last. For example, on 17 February of a leap
    // year daysInMonth gives 29, so the range is 1 to 29 February.
    ParFechas(QDate(hoy.year(), hoy.month(), 1), QDate(hoy.year(), hoy.month(), hoy.daysInMonth()), false);
    ToolButton4 = BotonAyuda(QStringLiteral("ToolButton4"), 18);
}

void TfrmLanzadorInformeCierre::LanzarInforme(char modo) {
    if (!ComprobarCaja()) return;
    conFormularioCreado(
        InfCierresCaja, [] { return new TInfCierresCaja(ModDatos->ADOConexion); }, [&](TInfCierresCaja& informe) {
            if (informe.CargarDatos(IdCaja(), QDateTime(dtpFecha1->date(), QTime(0, 0)),
                                    QDateTime(dtpFecha2->date(), QTime(0, 0))))
                PresentarInforme(informe.Componer(), modo);
            else
                plataforma::ui::showMessage(QStringLiteral("No hay cierres de caja en el período seleccionado"),
                                            QStringLiteral("NO HAY DATOS"), plataforma::ui::Icon::Information);
        });
}
