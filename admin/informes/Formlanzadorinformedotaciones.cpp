/*
 * Builds two launchers, floats and withdrawals, that share the same controls and launch steps
 * through declarar and lanzar. They differ only in the report class and the global pointer it is
 * kept in. lanzar takes the class as a template parameter and the global as a reference to a
 * pointer.
 */
#include "admin/informes/Formlanzadorinformedotaciones.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Informedotaciones.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <QDateEdit>
#include <QLineEdit>

TfrmLanzadorInformeDotaciones* frmLanzadorInformeDotaciones = nullptr;
TfrmLanzadorInformeRetiradas* frmLanzadorInformeRetiradas = nullptr;

namespace {

// The desk, the dates (today) and the shift of both launchers.
void declarar(TfrmLanzadorInforme& l) {
    l.EleccionCaja(true);
    l.ParFechas(QDate::currentDate(), QDate::currentDate(), true);
    l.EleccionTurno();
}

// Checks the choice, loads the report into its global, previews or prints it, frees it.
template <class Informe>
void lanzar(TfrmLanzadorInforme& l, Informe*& global, char modo) {
    // The desk is checked before the shift. Because of short-circuiting, a failed desk check skips
    // ComprobarTurno, and no report is created.
    if (!l.ComprobarCaja() || !l.ComprobarTurno()) return;
    // global is passed by reference, so conFormularioCreado works on the launcher's own
    // InfDotaciones or InfRetiradas pointer rather than on a copy.
    conFormularioCreado(global, [] { return new Informe(ModDatos->ADOConexion); }, [&](Informe& informe) {
        // The "all desks" flag and the shift flag travel with the desk id and the shift texts.
        // Both dates are sent at 00:00 of their day.
        informe.CargarDatos(l.CajasTodas(), l.IdCaja(), QDateTime(l.dtpFecha1->date(), QTime(0, 0)),
                            QDateTime(l.dtpFecha2->date(), QTime(0, 0)), l.PorTurno(), l.edtTurno->text(),
                            l.edtDescTurno->text());
        PresentarInforme(informe.Componer(), modo);
    });
}

}  // namespace

TfrmLanzadorInformeDotaciones::TfrmLanzadorInformeDotaciones(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmLanzadorInformeDotaciones"));
    setWindowTitle(QStringLiteral("Informe de Dotaciones por Caja : selección de datos para realizar informe"));
    declarar(*this);
}

void TfrmLanzadorInformeDotaciones::LanzarInforme(char modo) { lanzar(*this, InfDotaciones, modo); }

TfrmLanzadorInformeRetiradas::TfrmLanzadorInformeRetiradas(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmLanzadorInformeRetiradas"));
    setWindowTitle(QStringLiteral("Informe de Retiradas por Caja : selección de datos para realizar informe"));
    declarar(*this);
}

void TfrmLanzadorInformeRetiradas::LanzarInforme(char modo) { lanzar(*this, InfRetiradas, modo); }
