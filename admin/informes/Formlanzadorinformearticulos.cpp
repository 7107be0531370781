/*
 * Builds the article report launcher on TfrmLanzadorInforme. It has the group and family choice,
 * an active-only check, a hidden models check, a hidden price group, and a toolbar button that
 * opens the spreadsheet export window. Click handlers keep SoloActivos, Modelos and TipoPrecio in
 * step with the controls, and both LanzarInforme and btnFicheroExcelClick read them. Both call
 * AplicarTodosGruposFamilias before reading IdGrupo and IdFamilia, which are passed as number text
 * along with the lists' current texts.
 */
#include "admin/informes/Formlanzadorinformearticulos.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Informearticulos.h"
#include "admin/informes/Informearticulosexcel.h"
#include "admin/informes/Listatabla.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>

TfrmLanzadorInformeArticulos* frmLanzadorInformeArticulos = nullptr;

TfrmLanzadorInformeArticulos::TfrmLanzadorInformeArticulos(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmLanzadorInformeArticulos"));
    setWindowTitle(QStringLiteral("Informe de Artículos :  selección de datos"));
    EleccionGruposFamilias();
    auto* fila = new QHBoxLayout;
    Cuerpo->addLayout(fila);
    chkActivos = new QCheckBox(QStringLiteral("Mostrar sólo Artículos activos"), this);
    chkActivos->setObjectName(QStringLiteral("chkActivos"));
    chkActivos->setChecked(true);
    fila->addWidget(chkActivos);
    chkModelos = new QCheckBox(QStringLiteral("Mostrar modelos artículo"), this);
    chkModelos->setObjectName(QStringLiteral("chkModelos"));
    chkModelos->setChecked(true);
    // The models check is never added to a layout and stays hidden, so Modelos changes only
    // through its click.
    chkModelos->hide();
    grpPrecios = new QGroupBox(QStringLiteral(" Mostrar precios "), this);
    grpPrecios->setObjectName(QStringLiteral("grpPrecios"));
    auto* precios = new QHBoxLayout(grpPrecios);
    rbPVP = new QRadioButton(QStringLiteral("PVP"), grpPrecios);
    rbPVP->setChecked(true);
    rbSinIVA = new QRadioButton(QStringLiteral("Sin IVA"), grpPrecios);
    precios->addWidget(rbPVP);
    precios->addWidget(rbSinIVA);
    // The price group is hidden, so TipoPrecio changes only through a click on either button.
    grpPrecios->hide();
    fila->addWidget(grpPrecios);
    fila->addStretch(1);
    // These handlers use clicked, which setChecked does not emit. The checked states set above
    // therefore do not change SoloActivos or TipoPrecio.
    connect(chkActivos, &QCheckBox::clicked, this, [this] { chkActivosClick(); });
    connect(chkModelos, &QCheckBox::clicked, this, [this] { Modelos = chkModelos->isChecked(); });
    for (QRadioButton* r : {rbPVP, rbSinIVA}) connect(r, &QRadioButton::clicked, this, [this] { SeleccionPrecio(); });
    btnFicheroExcel = BotonBarra(QStringLiteral("btnFicheroExcel"), IconoExportacion(),
                                 QStringLiteral("Traspaso a fichero csv - excel -"));
    connect(btnFicheroExcel, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { btnFicheroExcelClick(); }); });
    // Before the groups open: every family, until a group is current.
    SeleccionGrupo();
    SeleccionFamilia();
}

// Only tblGrupos is opened here.
void TfrmLanzadorInformeArticulos::AbrirTablas() { tblGrupos->open(); }

void TfrmLanzadorInformeArticulos::chkActivosClick() { SoloActivos = chkActivos->isChecked(); }

// 'C' for PVP, 'S' for prices without VAT.
void TfrmLanzadorInformeArticulos::SeleccionPrecio() { TipoPrecio = rbPVP->isChecked() ? 'C' : 'S'; }

void TfrmLanzadorInformeArticulos::LanzarInforme(char modo) {
    conFormularioCreado(
        InfArticulos, [] { return new TInfArticulos(ModDatos->ADOConexion); }, [&](TInfArticulos& informe) {
            // Must run before IdGrupo and IdFamilia are read for the report.
            AplicarTodosGruposFamilias();
            informe.CargarDatos(QString::number(IdGrupo), QString::number(IdFamilia), TipoPrecio,
                                lstFamilias->currentText(), lstGrupos->currentText(), Modelos, SoloActivos);
            // modo is passed through unchanged to PresentarInforme.
            PresentarInforme(informe.Componer(), modo);
        });
}

void TfrmLanzadorInformeArticulos::btnFicheroExcelClick() {
    conFormulario(InformeArticulosExcel, this, [&](TInformeArticulosExcel& f) {
        AplicarTodosGruposFamilias();
        f.CargarDatos(QString::number(IdGrupo), QString::number(IdFamilia), TipoPrecio, lstFamilias->currentText(),
                      lstGrupos->currentText(), Modelos, SoloActivos);
        // The export window runs modally. The launcher closes once conFormulario returns, whatever
        // the export's outcome.
        plataforma::ui::execModal(f);
    });
    close();
}
