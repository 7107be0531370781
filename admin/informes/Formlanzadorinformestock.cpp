/*
 * Builds the stock launcher: a warehouse list fed by its own PV_ALMACEN table with a calculated
 * display name, the group and family choice, and four radio buttons that set TipoFiltro.
 * LanzarInforme and the export button both refuse to go on while the warehouse text is empty. The
 * report receives the hidden label's text as the warehouse id; the export receives both the shown
 * text and that id. The table and its data source are owned through unique_ptr and opened in
 * AbrirTablas together with the groups.
 */
#include "admin/informes/Formlanzadorinformestock.h"

#include "admin/informes/Forminfartstockexcel.h"
#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Informestock.h"
#include "admin/informes/Listatabla.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

TfrmLanzadorInformeStock* frmLanzadorInformeStock = nullptr;

TfrmLanzadorInformeStock::TfrmLanzadorInformeStock(QWidget* owner) : TfrmLanzadorInforme(owner) {
    using namespace plataforma::bd;
    setObjectName(QStringLiteral("frmLanzadorInformeStock"));
    setWindowTitle(QStringLiteral("Informe de artículos en Stock : selección de datos"));
    // The table is only configured here; it is opened later, in AbrirTablas.
    tblAlmacen = std::make_unique<Table>(&ModDatos->ADOConexion);
    tblAlmacen->setTableName(QStringLiteral("PV_ALMACEN"));
    tblAlmacen->setIndexFieldNames(QStringLiteral("ID_ALMACEN"));
    // NombreCompleto is a calculated column with no stored field behind it. tblAlmacenCalcFields
    // fills it through onCalcFields, and ListaTabla shows it while keying on ID_ALMACEN.
    tblAlmacen->addCalculatedField(QStringLiteral("NombreCompleto"), ColumnType::Text);
    tblAlmacen->onCalcFields = [this](Dataset& ds) { tblAlmacenCalcFields(ds); };
    dsAlmacen = std::make_unique<DataSource>(tblAlmacen.get());
    auto* almacen = new QGroupBox(QStringLiteral("  Almacén   "), this);
    almacen->setObjectName(QStringLiteral("GrupoAlmacen"));
    auto* fila = new QHBoxLayout(almacen);
    lstAlmacen = new ListaTabla(tblAlmacen.get(), QStringLiteral("ID_ALMACEN"), QStringLiteral("NombreCompleto"), almacen);
    lstAlmacen->setObjectName(QStringLiteral("lstAlmacen"));
    lstAlmacen->setMinimumWidth(360);
    fila->addWidget(lstAlmacen, 1);
    // The label is bound to dsAlmacen's ID_ALMACEN field and kept hidden. Its text is what both
    // the report and the export pass as the warehouse id.
    lblAlmacen = new plataforma::ui::DBText(almacen);
    lblAlmacen->setObjectName(QStringLiteral("lblAlmacen"));
    lblAlmacen->setDataSource(dsAlmacen.get());
    lblAlmacen->setFieldName(QStringLiteral("ID_ALMACEN"));
    lblAlmacen->hide();
    Cuerpo->addWidget(almacen);

    EleccionGruposFamilias();

    rbtArticulos = new QGroupBox(QStringLiteral(" Artículos "), this);
    rbtArticulos->setObjectName(QStringLiteral("rbtArticulos"));
    rbtArticulos->setToolTip(QStringLiteral(
        "Realiza un filtro de artículos.\nTodos, muestra la totalidad de artículos.\n - Stock mínimo , nos mostraría "
        "sólo aquellos artículos que estén por debajo del Stock estipulado. \n+ Stock máximo : aquellos que por "
        "circunstancias varias tengan exceso de unidades. \nStock adecuado mustra aquellos artículos que se "
        "encuentren entre los parámetros normales."));
    auto* columnas = new QGridLayout(rbtArticulos);
    const char* const textos[] = {"Todos", "- Stock mínimo", "+ Stock  máximo", "Stock adecuado"};
    // Button i maps to filtros[i] in FiltroArticulos, so this order must stay aligned with 'T',
    // 'M', 'X', 'N'. Only the first button starts checked, which matches TipoFiltro's initial 'T'.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(textos[i]), rbtArticulos);
        b->setChecked(i == 0);
        columnas->addWidget(b, 0, i);
        connect(b, &QRadioButton::clicked, this, [this] { FiltroArticulos(); });
        Articulos.push_back(b);
    }
    Cuerpo->addWidget(rbtArticulos);

    ToolButton6 = BotonBarra(QStringLiteral("ToolButton6"), IconoExportacion());
    connect(ToolButton6, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { ToolButton6Click(); }); });
}

TfrmLanzadorInformeStock::~TfrmLanzadorInformeStock() {
    // The list and the label go before the table they read.
    delete lstAlmacen;
    delete lblAlmacen;
}

void TfrmLanzadorInformeStock::tblAlmacenCalcFields(plataforma::bd::Dataset& ds) {
    // For example, NOMBRE "Central" with DIRECCION "Calle Mayor 5" gives "Central   | Dirección :
    // Calle Mayor 5", cut by leftChars to at most 50 characters.
    ds.fieldByName(QStringLiteral("NombreCompleto"))
        ->setValue(plataforma::texto::leftChars(ds.fieldByName(QStringLiteral("NOMBRE"))->asString() +
                                                    QStringLiteral("   | Dirección : ") +
                                                    ds.fieldByName(QStringLiteral("DIRECCION"))->asString(),
                                                50));
}

void TfrmLanzadorInformeStock::AbrirTablas() {
    tblGrupos->open();
    tblAlmacen->open();
}

void TfrmLanzadorInformeStock::FiltroArticulos() {
    const char filtros[] = {'T', 'M', 'X', 'N'};
    // The loop checks every button and the last checked one wins. If none is checked, TipoFiltro
    // keeps its previous value. For example, the third button checked gives 'X'.
    for (size_t i = 0; i < Articulos.size(); ++i)
        if (Articulos[i]->isChecked()) TipoFiltro = filtros[i];
}

void TfrmLanzadorInformeStock::LanzarInforme(char modo) {
    // An empty warehouse text stops the launch with a message before any report object is created.
    if (lstAlmacen->currentText().isEmpty()) {
        plataforma::ui::showMessage(QStringLiteral("Por favor, seleccione un almacén"), QStringLiteral("Error"),
                                    plataforma::ui::Icon::Information);
        return;
    }
    conFormularioCreado(InfStock, [] { return new TInfStock(ModDatos->ADOConexion); }, [&](TInfStock& informe) {
        // AplicarTodosGruposFamilias runs inside the callback, after the report exists and before
        // IdFamilia and IdGrupo are read.
        AplicarTodosGruposFamilias();
        informe.CargarDatos(lblAlmacen->text(), TipoFiltro, lstFamilias->currentText(), lstGrupos->currentText(),
                            QString::number(IdFamilia), QString::number(IdGrupo));
        PresentarInforme(informe.Componer(), modo);
    });
}

void TfrmLanzadorInformeStock::ToolButton6Click() {
    if (lstAlmacen->currentText().isEmpty()) {
        plataforma::ui::showMessage(QStringLiteral("Debe seleccionar un almacén para realizar el archivo"),
                                    QStringLiteral("Falta de datos"), plataforma::ui::Icon::Information);
        lstAlmacen->setFocus();
        return;
    }
    // The export window gets the warehouse's shown text and its id and is run modally. The
    // launcher closes only after conFormulario returns.
    conFormulario(frmInfArtStockExcel, this, [&](TfrmInfArtStockExcel& f) {
        f.CargarDatos(lstAlmacen->currentText(), lblAlmacen->text());
        plataforma::ui::execModal(f);
    });
    close();
}
