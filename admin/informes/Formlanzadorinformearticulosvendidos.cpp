/*
 * Builds the two articles-sold launchers from one class. The protected constructor's flag picks
 * the object name and the title, and in LanzarInforme it picks which report class is created. Both
 * launchers read the same controls: the dates, the series, and the group and family lists. Both
 * reach the sales export through ExportarVentas. AplicarTodosGruposFamilias is always called
 * before IdGrupo and IdFamilia are read.
 */
#include "admin/informes/Formlanzadorinformearticulosvendidos.h"

#include "admin/informes/Formexportarventasexcel.h"
#include "admin/informes/Formlanzadorinformeventas.h"
#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Informeventaarticulos.h"
#include "admin/informes/Listatabla.h"
#include "plataforma/ui/Aplicacion.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <QDateEdit>
#include <QRadioButton>
#include <QToolButton>

TfrmLanzadorInformeArticulosVendidos* frmLanzadorInformeArticulosVendidos = nullptr;
TfrmLanzadorInformeArticulosFechaVendidos* frmLanzadorInformeArticulosFechaVendidos = nullptr;

TfrmLanzadorInformeArticulosVendidos::TfrmLanzadorInformeArticulosVendidos(QWidget* owner)
    : TfrmLanzadorInformeArticulosVendidos(owner, false) {}

TfrmLanzadorInformeArticulosFechaVendidos::TfrmLanzadorInformeArticulosFechaVendidos(QWidget* owner)
    : TfrmLanzadorInformeArticulosVendidos(owner, true) {}

// The two public constructors delegate here. porFecha_ is set only in the initializer, so a
// launcher's kind is fixed for its lifetime.
TfrmLanzadorInformeArticulosVendidos::TfrmLanzadorInformeArticulosVendidos(QWidget* owner, bool porFecha)
    : TfrmLanzadorInforme(owner), porFecha_(porFecha) {
    setObjectName(porFecha ? QStringLiteral("frmLanzadorInformeArticulosFechaVendidos")
                           : QStringLiteral("frmLanzadorInformeArticulosVendidos"));
    setWindowTitle(porFecha ? QStringLiteral("Informe artículos Vendidos por Fecha : selección de datos")
                            : QStringLiteral("Informe artículos Vendidos : selección de datos"));
    ParFechas(QDate::currentDate(), QDate::currentDate(), true);
    EleccionSeries();
    EleccionGruposFamilias();
    AbrirGruposFamilias();
    // The export button is added to the bar, and its click runs through runShowingErrors instead
    // of calling ToolButton4Click directly.
    ToolButton4 = BotonBarra(QStringLiteral("ToolButton4"), IconoExportacion());
    connect(ToolButton4, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { ToolButton4Click(); }); });
}

void TfrmLanzadorInformeArticulosVendidos::LanzarInforme(char modo) {
    AplicarTodosGruposFamilias();
    // The lambda captures by reference and loads through the common base TInfVentaArticulosBase,
    // so one body serves both report types. Each date is taken at 00:00; for example 1 to 3 March
    // gives 1 March 00:00 and 3 March 00:00.
    const auto cargar = [&](TInfVentaArticulosBase& informe) {
        informe.CargarDatos(SeriesTodas(), Serie(), QString::number(IdGrupo), QString::number(IdFamilia),
                            QDateTime(dtpFecha1->date(), QTime(0, 0)), QDateTime(dtpFecha2->date(), QTime(0, 0)),
                            lstGrupos->currentText(), lstFamilias->currentText());
        PresentarInforme(informe.Componer(), modo);
    };
    if (porFecha_)
        conFormularioCreado(InfVentaArticulosFecha, [] { return new TInfVentaArticulosFecha(ModDatos->ADOConexion); },
                            cargar);
    else
        conFormularioCreado(InfVentaArticulos, [] { return new TInfVentaArticulos(ModDatos->ADOConexion); }, cargar);
}

void TfrmLanzadorInformeArticulosVendidos::ToolButton4Click() {
    AplicarTodosGruposFamilias();
    ExportarVentas(this, [this](TfrmExportarVentasExcel& f) {
        // The "all" flag is derived from the id: IdGrupo -1 gives true and "-1". The next two
        // pairs (true with an empty id) and the false shift flag match what the sales launchers
        // pass for all sellers, all desks and no shift.
        f.CargarDatos(SeriesTodas(), Serie(), IdGrupo == -1, QString::number(IdGrupo), IdFamilia == -1,
                      QString::number(IdFamilia), true, QString(), true, QString(),
                      QDateTime(dtpFecha1->date(), QTime(0, 0)), QDateTime(dtpFecha2->date(), QTime(0, 0)), false,
                      QString(), QString());
    });
}
