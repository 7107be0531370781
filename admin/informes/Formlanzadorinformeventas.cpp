/*
 * Builds the two sales launchers, by desk and by seller, which share the report class
 * TInfVentasCaja; CargarDatos receives 'C' or 'V' as its first argument. The anonymous helpers
 * hold the common steps: inicio turns a date control into 00:00 of its day, and botonExportar adds
 * and wires the bar's export button. lanzar runs the report in InfVentasCaja, lets the caller load
 * it and then shows it. ExportarVentas does the same for the export window and is also used by the
 * articles-sold launcher.
 */
#include "admin/informes/Formlanzadorinformeventas.h"

#include "admin/informes/Formexportarventasexcel.h"
#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Informeventascaja.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QToolButton>

TfrmLanzadorInformeVentasCaja* frmLanzadorInformeVentasCaja = nullptr;
TfrmLanzadorInformeVentasVendedor* frmLanzadorInformeVentasVendedor = nullptr;

namespace {

// For example, a control set to 5 May gives 5 May 00:00. This applies to the end date too.
QDateTime inicio(const QDateEdit* d) { return QDateTime(d->date(), QTime(0, 0)); }

QToolButton* botonExportar(TfrmLanzadorInforme& l, const std::function<void()>& click) {
    QToolButton* b = l.BotonBarra(QStringLiteral("ToolButton4"), IconoExportacion());
    // click is captured by value, so the std::function is copied into the slot. The temporary
    // built from the constructor's lambda can then go away safely.
    QObject::connect(b, &QToolButton::clicked, &l, [click] { plataforma::ui::runShowingErrors(click); });
    return b;
}

void lanzar(char modo, const std::function<void(TInfVentasCaja&)>& cargar) {
    conFormularioCreado(
        InfVentasCaja, [] { return new TInfVentasCaja(ModDatos->ADOConexion); }, [&](TInfVentasCaja& informe) {
            // The caller's loading runs before Componer, so the composed pages reflect the loaded
            // data.
            cargar(informe);
            PresentarInforme(informe.Componer(), modo);
        });
}

}  // namespace

void ExportarVentas(QWidget* owner, const std::function<void(TfrmExportarVentasExcel&)>& cargar) {
    conFormulario(frmExportarVentasExcel, owner, [&](TfrmExportarVentasExcel& f) {
        cargar(f);
        plataforma::ui::execModal(f);
    });
}

TfrmLanzadorInformeVentasCaja::TfrmLanzadorInformeVentasCaja(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmLanzadorInformeVentasCaja"));
    setWindowTitle(QStringLiteral("Informe de Ventas por Caja : selección de datos para realizar informe"));
    EleccionCaja(true);
    ParFechas(QDate::currentDate(), QDate::currentDate(), true);
    EleccionTurno();
    EleccionSeries();
    ToolButton4 = botonExportar(*this, [this] { ToolButton4Click(); });
}

void TfrmLanzadorInformeVentasCaja::LanzarInforme(char modo) {
    if (!ComprobarCaja() || !ComprobarTurno()) return;
    lanzar(modo, [this](TInfVentasCaja& informe) {
        informe.CargarDatos('C', SeriesTodas(), Serie(), CajasTodas(), IdCaja(), inicio(dtpFecha1), inicio(dtpFecha2),
                            PorTurno(), edtTurno->text(), edtDescTurno->text());
    });
}

void TfrmLanzadorInformeVentasCaja::ToolButton4Click() {
    if (!ComprobarCaja() || !ComprobarTurno()) return;
    ExportarVentas(this, [this](TfrmExportarVentasExcel& f) {
        // With all desks chosen, the desk id goes empty instead of IdCaja()'s value. Groups,
        // families and sellers all go as true with empty ids.
        f.CargarDatos(SeriesTodas(), Serie(), true, QString(), true, QString(), true, QString(), CajasTodas(),
                      CajasTodas() ? QString() : IdCaja(), inicio(dtpFecha1), inicio(dtpFecha2), PorTurno(),
                      edtTurno->text(), edtDescTurno->text());
    });
}

TfrmLanzadorInformeVentasVendedor::TfrmLanzadorInformeVentasVendedor(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmLanzadorInformeVentasVendedor"));
    setWindowTitle(QStringLiteral("Informe de Ventas por Vendedor : selección de datos para realizar informe"));
    EleccionVendedor();
    ParFechas(QDate::currentDate(), QDate::currentDate(), true);
    EleccionSeries();
    ToolButton4 = botonExportar(*this, [this] { ToolButton4Click(); });
}

void TfrmLanzadorInformeVentasVendedor::LanzarInforme(char modo) {
    // Only the seller is checked, since this launcher has no shift. The shift flag goes as false
    // with empty texts.
    if (!ComprobarUsuario()) return;
    lanzar(modo, [this](TInfVentasCaja& informe) {
        informe.CargarDatos('V', SeriesTodas(), Serie(), UsuariosTodos(), IdUsuario(), inicio(dtpFecha1),
                            inicio(dtpFecha2), false, QString(), QString());
    });
}

void TfrmLanzadorInformeVentasVendedor::ToolButton4Click() {
    if (!ComprobarUsuario()) return;
    ExportarVentas(this, [this](TfrmExportarVentasExcel& f) {
        // The same pattern as for desks applies: all sellers sends an empty id, and the desk pair
        // goes as true with an empty id.
        f.CargarDatos(SeriesTodas(), Serie(), true, QString(), true, QString(), UsuariosTodos(),
                      UsuariosTodos() ? QString() : IdUsuario(), true, QString(), inicio(dtpFecha1), inicio(dtpFecha2),
                      false, QString(), QString());
    });
}
