/*
 * The articles window over PV_ARTICULOS. The constructor wires helper tables and then builds the
 * key panel, the data controls and five tab pages. Families, taxes and remote printers are
 * filtered to active rows, and components follow the current article through ID_ARTICULO. Lookups
 * supply the tax percentage and family name, and five calculated fields give the price with tax.
 * Saving goes through GuardarRegistro, which retries deadlocks; around the row's write it calls
 * EscribirAntesDelRegistro and EscribirTrasElRegistro, which lock the article's stock rows and
 * recalculate them. FamiliaFiltrada, set by FiltrarFamilia, keeps the search, the new rows and the
 * filter to one family.
 */
#include "admin/maestros/Formarticulos.h"

#include "admin/maestros/Formcompuestos.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Imagencatalogo.h"
#include "admin/maestros/ReglasCatalogo.h"
#include "admin/principal/Editorlineas.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/principal/Formbusquedafamilias.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "shared/datos/Mdatos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <chrono>
#include <thread>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;
using plataforma::bd::Field;

TfrmArticulos* frmArticulos = nullptr;

namespace {

// One filter is shared by the families, taxes and remote printers. Inactive rows are not listed,
// and a lookup pointing at one shows no name.
const QString kActivos = QStringLiteral("ACTIVO <> 0");

// The buddy lets the label's shortcut move the focus to its control.
QLabel* rotulo(const QString& texto, QWidget* padre, QWidget* control = nullptr) {
    auto* l = new QLabel(texto, padre);
    if (control) l->setBuddy(control);
    return l;
}

// This only configures the table; it is opened in AbrirTablasAuxiliares.
void activos(plataforma::bd::Table& t, const QString& tabla, plataforma::bd::Connection* c) {
    t.setConnection(c);
    t.setTableName(tabla);
    t.setFilter(kActivos);
    t.setFiltered(true);
}

// Handlers that write fields check this first, because fields can only be set in Edit or Insert.
bool editando(const plataforma::bd::Dataset& ds) {
    return ds.state() == DatasetState::Edit || ds.state() == DatasetState::Insert;
}

}  // namespace

TfrmArticulos::TfrmArticulos(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmArticulos"));
    setWindowTitle(QStringLiteral("Artículos"));
    Tabla(QStringLiteral("PV_ARTICULOS"));
    // The terminal charges the percentage of the article's tax.
    DeclararReferencia("ID_IMPUESTO", "PV_IMPUESTOS");
    PonerTag(PanelDatos, 2);  // its tabs react while browsing
    // The folder is read before ConstruirDatos, which hands it to ImagenCatalogo.
    RutaImagenes = CarpetaImagenesDelPuesto();

    plataforma::bd::Connection* c = tblPrincipal.connection();
    activos(tblFamilias, QStringLiteral("PV_FAMILIAS"), c);
    activos(tblImpuestos, QStringLiteral("PV_IMPUESTOS"), c);
    tblImpuestos.setIndexFieldNames(QStringLiteral("NOMBRE"));
    dsImpuestos.setDataSet(&tblImpuestos);
    activos(tblRemotas, QStringLiteral("PV_REMOTAS"), c);
    tblRemotas.setIndexFieldNames(QStringLiteral("NOMBRE"));
    dsRemotas.setDataSet(&tblRemotas);
    // tblNombres is a second, unfiltered view of PV_ARTICULOS. Component names still resolve when
    // tblPrincipal is filtered to one family.
    tblNombres.setConnection(c);
    tblNombres.setTableName(QStringLiteral("PV_ARTICULOS"));
    tblProveedores.setConnection(c);
    tblProveedores.setTableName(QStringLiteral("PV_PROVEEDORES"));
    tblCompuestos.setConnection(c);
    tblCompuestos.setTableName(QStringLiteral("PV_COMPUESTOS"));
    tblCompuestos.setIndexFieldNames(QStringLiteral("LINEA"));
    // The components follow the current article through ID_ARTICULO and are listed in LINEA order.
    tblCompuestos.setMasterSource(&dsPrincipal);
    tblCompuestos.setMasterFields(QStringLiteral("ID_ARTICULO"));
    tblCompuestos.addLookupField(QStringLiteral("NombreComponente"), QStringLiteral("ID_COMPONENTE"), &tblNombres,
                                 QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE"));
    dsCompuestos.setDataSet(&tblCompuestos);

    // PORC_IMP feeds both CamposCalculados and CalculoPNTClick.
    tblPrincipal.addLookupField(QStringLiteral("PORC_IMP"), QStringLiteral("ID_IMPUESTO"), &tblImpuestos,
                                QStringLiteral("ID_IMPUESTO"), QStringLiteral("PORCENTAJE"));
    tblPrincipal.addLookupField(QStringLiteral("NombreFamilia"), QStringLiteral("ID_FAMILIA"), &tblFamilias,
                                QStringLiteral("ID_FAMILIA"), QStringLiteral("NOMBRE"));
    // Columns PVP1 to PVP5 are filled in CamposCalculados and shown with two decimals and the euro
    // sign.
    for (int n = 1; n <= 5; ++n)
        tblPrincipal.addCalculatedField(QStringLiteral("PVP%1").arg(n), plataforma::bd::ColumnType::Float)
            ->setDisplayFormat(QStringLiteral("###0.00 €"));
    tblPrincipal.onCalcFields = [this](plataforma::bd::Dataset& ds) { CamposCalculados(ds); };
    // The formats are set in afterOpen, so they are applied again each time the table reopens, for
    // example in FiltrarFamilia.
    tblPrincipal.afterOpen = [](plataforma::bd::Dataset& ds) {
        for (const char* c : {"PRECIO_1", "PRECIO_2", "PRECIO_3", "PRECIO_4", "PRECIO_5", "PRECIO_MEDIO",
                              "PRECIO_ULT_COMPRA", "PRECIO_ULT_VENTA"})
            ds.fieldByName(QLatin1String(c))->setDisplayFormat(QStringLiteral("###0.000"));
    };

    Clave = ConstruirClaveCatalogo(*this, QStringLiteral("Id Artículo:"), QStringLiteral("ID_ARTICULO"),
                                   {{QStringLiteral("ID_ARTICULO"), QStringLiteral(" Id"), 55},
                                    {QStringLiteral("CODIGO"), QStringLiteral(" Cód."), 90},
                                    {QStringLiteral("NombreFamilia"), QStringLiteral(" Familia"), 150},
                                    {QStringLiteral("NOMBRE"), QStringLiteral(" Nombre"), 260},
                                    {QStringLiteral("PVP1"), QStringLiteral("PVP 1"), 80}});
    Clave.Rejilla->setMinimumHeight(112);  // the heading and four whole rows
    // The last column stops stretching, and section 3 (NOMBRE, counting from 0) takes the spare
    // width instead.
    Clave.Rejilla->horizontalHeader()->setStretchLastSection(false);
    Clave.Rejilla->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // The record search; in the window of one family it looks among that family's articles.
    DeclararBusquedaCon(
        [this] {
            auto b = std::make_unique<TfrmBusquedaArticulos>();
            // A window of one family presets the search's family with it.
            if (!FamiliaFiltrada.isEmpty()) b->ID_FAMILIA->setText(FamiliaFiltrada);
            return std::unique_ptr<TfrmBusqueda>(std::move(b));
        },
        {Clave.Id}, {1}, nullptr);

    // ConstruirDatos inserts its row first, so the tabs inserted next, also before the panel's
    // last item, come below it with stretch 1.
    ConstruirDatos();
    Paginas = new QTabWidget(PanelDatos);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    static_cast<QBoxLayout*>(PanelDatos->layout())->insertWidget(PanelDatos->layout()->count() - 1, Paginas, 1);
    // Tabs appear in call order, and the prices page is shown first.
    ConstruirPrecios();
    ConstruirCompuestos();
    ConstruirRemotas();
    ConstruirProveedores();
    ConstruirEstadisticas();
    Paginas->setCurrentWidget(tsPrecios);
    // The key and data panels share spare height in the ratio 2 to 5.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(PanelClave, 2);
    static_cast<QBoxLayout*>(layout())->setStretchFactor(PanelDatos, 5);

    ALFamilia = AccionBarra(*this, "ALFamilia", QStringLiteral("ALFamilias"), QStringLiteral("Familias"),
                            QStringLiteral("Gestión de familias"));
    connect(ALFamilia, &QAction::triggered, this, [this] { runShowingErrors([this] { ALFamiliaExecute(); }); });
    // The action's state depends on whether a families window exists, so it is re-evaluated on
    // every focus change in the application.
    connect(qApp, &QApplication::focusChanged, this, [this] { ALFamiliaUpdate(); });
    ALFamiliaUpdate();

    // The scale's check box shows only where the desk has a scale.
    bool bascula = false;
    if (ModDatos && ModDatos->qryCaja.active()) {
        // The desk's row is reread so the scale setting is current. The box stays hidden when
        // there is no data module, the query is closed, the field is missing or there is no row.
        ModDatos->qryCaja.refresh();
        const Field* f = ModDatos->qryCaja.findField(QStringLiteral("Bascula"));
        bascula = f && !ModDatos->qryCaja.isEmpty() && f->asBoolean();
    }
    chkPesaje->setVisible(bascula);

    // As in other windows, both signals reach dsPrincipalDataChange, and the direct call sets the
    // compounds button and the supplier tab before the first change.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this] { dsPrincipalDataChange(); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { dsPrincipalDataChange(); });
    dsPrincipalDataChange();
}

// Starts at 900 by 600 but never smaller than what the layouts need.
QSize TfrmArticulos::sizeHint() const { return QSize(900, 600).expandedTo(minimumSizeHint()); }

TfrmArticulos::~TfrmArticulos() = default;

// ---- The controls ----------------------------------------------------------------------

void TfrmArticulos::ConstruirDatos() {
    // Four columns: label, control, label, control. Columns 1 and 3 take the controls.
    auto* datos = new QGridLayout;
    datos->setHorizontalSpacing(8);
    datos->setVerticalSpacing(5);
    edtCodigo = Enlazar(new DBEdit(PanelDatos), QStringLiteral("CODIGO"));
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigoBarras = Enlazar(new DBEdit(PanelDatos), QStringLiteral("CODIGOBARRAS"));
    DBEdtNombre = Enlazar(new DBEdit(PanelDatos), QStringLiteral("NOMBRE"));
    DBEdtNombre->setObjectName(QStringLiteral("DBEdtNombre"));
    edtNombreKvo = Enlazar(new DBEdit(PanelDatos), QStringLiteral("NOMBRE_KVO"));
    edtNombreKvo->setObjectName(QStringLiteral("edtNombreKvo"));
    edtOrden = Enlazar(new DBEdit(PanelDatos), QStringLiteral("ORDEN"));
    edtOrden->setMaximumWidth(70);
    edtDosis = Enlazar(new DBEdit(PanelDatos), QStringLiteral("DOSIS"));
    edtDosis->setMaximumWidth(70);
    edtFamilia = Enlazar(new DBEdit(PanelDatos), QStringLiteral("ID_FAMILIA"));
    edtFamilia->setObjectName(QStringLiteral("edtFamilia"));
    edtFamilia->setMaximumWidth(70);
    QToolButton* btnFamilia = DeclararLista<TfrmBusquedaFamilias>(edtFamilia);
    lblNombreFamilia = new DBText(PanelDatos);
    lblNombreFamilia->setDataSource(&dsPrincipal);
    lblNombreFamilia->setFieldName(QStringLiteral("NombreFamilia"));
    // The combo box stores ID_IMPUESTO and shows the tax's NOMBRE, listing active taxes sorted by
    // name.
    DBLUCBImpuestos = Enlazar(new DBLookupComboBox(PanelDatos), QStringLiteral("ID_IMPUESTO"));
    DBLUCBImpuestos->setObjectName(QStringLiteral("DBLUCBImpuestos"));
    DBLUCBImpuestos->setListSource(&dsImpuestos);
    DBLUCBImpuestos->setKeyField(QStringLiteral("ID_IMPUESTO"));
    DBLUCBImpuestos->setListField(QStringLiteral("NOMBRE"));
    DBLUCBImpuestos->setMinimumWidth(150);
    // ImagenCatalogo makes the path edit, its button and the picture widget that are placed below.
    Imagen = new ImagenCatalogo(*this, PanelDatos, RutaImagenes);

    auto* familia = new QHBoxLayout;
    familia->setSpacing(4);
    familia->addWidget(edtFamilia);
    familia->addWidget(btnFamilia);
    familia->addWidget(lblNombreFamilia, 1);
    auto* nombreKvo = new QHBoxLayout;
    nombreKvo->setSpacing(8);
    nombreKvo->addWidget(edtNombreKvo, 1);
    nombreKvo->addWidget(rotulo(QStringLiteral("Orden"), PanelDatos, edtOrden));
    nombreKvo->addWidget(edtOrden);
    nombreKvo->addWidget(rotulo(QStringLiteral("Dosis"), PanelDatos, edtDosis));
    nombreKvo->addWidget(edtDosis);
    auto* imagen = new QHBoxLayout;
    imagen->setSpacing(4);
    imagen->addWidget(Imagen->edtImagen, 1);
    imagen->addWidget(Imagen->btnImagen);

    datos->addWidget(rotulo(QStringLiteral("Código:"), PanelDatos, edtCodigo), 0, 0, Qt::AlignRight);
    datos->addWidget(edtCodigo, 0, 1);
    datos->addWidget(rotulo(QStringLiteral("Cod. Barras"), PanelDatos, edtCodigoBarras), 0, 2, Qt::AlignRight);
    datos->addWidget(edtCodigoBarras, 0, 3);
    datos->addWidget(rotulo(QStringLiteral("Nombre:"), PanelDatos, DBEdtNombre), 1, 0, Qt::AlignRight);
    datos->addWidget(DBEdtNombre, 1, 1, 1, 3);
    datos->addWidget(rotulo(QStringLiteral("Nom KVO:"), PanelDatos, edtNombreKvo), 2, 0, Qt::AlignRight);
    datos->addLayout(nombreKvo, 2, 1, 1, 3);
    datos->addWidget(rotulo(QStringLiteral("Familia:"), PanelDatos, edtFamilia), 3, 0, Qt::AlignRight);
    datos->addLayout(familia, 3, 1);
    datos->addWidget(rotulo(QStringLiteral("Impuesto:"), PanelDatos, DBLUCBImpuestos), 3, 2, Qt::AlignRight);
    datos->addWidget(DBLUCBImpuestos, 3, 3);
    datos->addWidget(rotulo(QStringLiteral("Imagen:"), PanelDatos, Imagen->edtImagen), 4, 0, Qt::AlignRight);
    datos->addLayout(imagen, 4, 1, 1, 3);
    // Column 1 gets twice the spare width of column 3.
    datos->setColumnStretch(1, 2);
    datos->setColumnStretch(3, 1);

    // The flags the terminal reads, beside the picture.
    const auto marca = [this](const QString& texto, const char* campo) {
        return Enlazar(new DBCheckBox(texto, PanelDatos), QLatin1String(campo));
    };
    chkImprimir = marca(QStringLiteral("Imprimir"), "IMPRIMIR");
    chkImprimirRemotas = marca(QStringLiteral("Imprimir remotas"), "IMPRIMIR_REMOTAS");
    chkNecesitaModificador = marca(QStringLiteral("Requiere Modificador"), "NECESITA_MODIFICADOR");
    chkActivo = marca(QStringLiteral("Artículo activo"), "ACTIVO");
    chkTieneStock = marca(QStringLiteral("Controlar Stock"), "TIENE_STOCK");
    chkPesaje = marca(QStringLiteral("Cantidad según Peso"), "PESAJE");
    chkFavorito = marca(QStringLiteral("Favorito"), "Favorito");
    chkPrecioAbierto = marca(QStringLiteral("Precio Abierto"), "PRECIO_ABIERTO");
    // PRECIO_ABIERTO stays bound but hidden and is left out of the grid of boxes.
    chkPrecioAbierto->hide();
    auto* marcas = new QGridLayout;
    marcas->setVerticalSpacing(2);
    marcas->setHorizontalSpacing(10);
    DBCheckBox* lista[] = {chkActivo,  chkImprimir,   chkImprimirRemotas, chkNecesitaModificador,
                           chkFavorito, chkTieneStock, chkPesaje};
    // Boxes fill columns of four: i % 4 is the row and i / 4 the column. For example, chkPesaje (i
    // = 6) goes to row 2, column 1. Row 4 stretches so the boxes stay at the top.
    for (int i = 0; i < static_cast<int>(std::size(lista)); ++i) marcas->addWidget(lista[i], i % 4, i / 4);
    marcas->setRowStretch(4, 1);

    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    fila->addLayout(datos, 1);
    fila->addLayout(marcas);
    fila->addWidget(Imagen->Imagen, 0, Qt::AlignTop);
    auto* columna = static_cast<QBoxLayout*>(PanelDatos->layout());
    // Inserted before the panel's last item, so that item stays last.
    columna->insertLayout(columna->count() - 1, fila);

    // Leaving the name fills an empty short name from it (DBEdtNombreExit).
    connect(DBEdtNombre, &QLineEdit::editingFinished, this, [this] { runShowingErrors([this] { DBEdtNombreExit(); }); });
    QWidget* orden[] = {edtCodigo,       edtCodigoBarras, DBEdtNombre,        edtNombreKvo, edtOrden,
                        edtDosis,        edtFamilia,      DBLUCBImpuestos,    Imagen->edtImagen};
    // Chains the nine controls in this order. The check boxes and buttons are not in the chain.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void TfrmArticulos::ConstruirPrecios() {
    tsPrecios = new QWidget;
    tsPrecios->setObjectName(QStringLiteral("tsPrecios"));
    Paginas->addTab(tsPrecios, QStringLiteral("Precios/Tarifas"));
    auto* rejilla = new QGridLayout(tsPrecios);
    rejilla->setHorizontalSpacing(10);
    rejilla->setVerticalSpacing(5);
    auto* neto = rotulo(QStringLiteral("Precio Neto"), tsPrecios);
    auto* pvp = rotulo(QStringLiteral("P.V.P."), tsPrecios);
    for (QLabel* l : {neto, pvp}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    rejilla->addWidget(neto, 0, 1, Qt::AlignCenter);
    rejilla->addWidget(pvp, 0, 2, Qt::AlignCenter);
    for (int i = 0; i < 5; ++i) {
        const int n = i + 1;
        edtPrecio[i] = Enlazar(new DBEdit(tsPrecios), QStringLiteral("PRECIO_%1").arg(n));
        edtPrecio[i]->setObjectName(QStringLiteral("edtprecio%1").arg(n));
        edtPrecio[i]->setAlignment(Qt::AlignRight);
        edtPrecio[i]->setFixedWidth(110);
        edtPrecio[i]->setCaption(neto->text());  // its column's title; the row's is the rate
        // Lets eventFilter turn a typed point into a comma in the five price edits.
        edtPrecio[i]->installEventFilter(this);
        // Read-only views of the calculated PVP fields.
        edtPVP[i] = EditSoloLectura(tsPrecios, &dsPrincipal, QStringLiteral("PVP%1").arg(n));
        edtPVP[i]->setFixedWidth(110);
        CalculoPNT[i] = new QPushButton(QStringLiteral("Calcular Precio"), tsPrecios);
        CalculoPNT[i]->setObjectName(QStringLiteral("CalculoPNT%1").arg(n));
        CalculoPNT[i]->setToolTip(QStringLiteral("Calcula el precio neto a partir del P.V.P. deseado"));
        // Tab skips the button. It acts only through a click.
        CalculoPNT[i]->setFocusPolicy(Qt::NoFocus);
        PonerTag(CalculoPNT[i], 1);
        // n is captured by value, so each button calculates its own tariff.
        connect(CalculoPNT[i], &QPushButton::clicked, this, [this, n] { runShowingErrors([&] { CalculoPNTClick(n); }); });
        rejilla->addWidget(rotulo(QStringLiteral("Tarifa %1").arg(n), tsPrecios, edtPrecio[i]), n, 0, Qt::AlignRight);
        rejilla->addWidget(edtPrecio[i], n, 1);
        rejilla->addWidget(edtPVP[i], n, 2);
        rejilla->addWidget(CalculoPNT[i], n, 3);
    }
    // Column 4 and row 6 take the spare space, so the grid stays at the top left.
    rejilla->setColumnStretch(4, 1);
    rejilla->setRowStretch(6, 1);
}

void TfrmArticulos::ConstruirCompuestos() {
    tsCompuestos = new QWidget;
    tsCompuestos->setObjectName(QStringLiteral("tsCompuestos"));
    Paginas->addTab(tsCompuestos, QStringLiteral("Compuestos"));
    auto* columna = new QVBoxLayout(tsCompuestos);
    auto* arriba = new QHBoxLayout;
    // COMPUESTO drives dsPrincipalDataChange, which enables this page's button and hides the
    // supplier tab.
    DBCBCompuesto = Enlazar(new DBCheckBox(QStringLiteral("Artículo compuesto por otros artículos"), tsCompuestos),
                            QStringLiteral("COMPUESTO"));
    DBCBCompuesto->setObjectName(QStringLiteral("DBCBCompuesto"));
    btnCompuestos = new QPushButton(QStringLiteral("Gestión Compuestos"), tsCompuestos);
    btnCompuestos->setObjectName(QStringLiteral("btnCompuestos"));
    btnCompuestos->setToolTip(QStringLiteral("Los artículos de los que se compone este artículo"));
    btnCompuestos->setFocusPolicy(Qt::NoFocus);
    connect(btnCompuestos, &QPushButton::clicked, this, [this] { runShowingErrors([this] { btnCompuestosClick(); }); });
    arriba->addWidget(DBCBCompuesto);
    arriba->addStretch(1);
    arriba->addWidget(btnCompuestos);
    columna->addLayout(arriba);
    DBGCompuestos = new DBGrid(tsCompuestos);
    DBGCompuestos->setObjectName(QStringLiteral("DBGCompuestos"));
    DBGCompuestos->setDataSource(&dsCompuestos);
    DBGCompuestos->setColumns({{QStringLiteral("LINEA"), QStringLiteral("Lín."), 45},
                               {QStringLiteral("ID_COMPONENTE"), QStringLiteral("Id."), 55},
                               {QStringLiteral("NombreComponente"), QStringLiteral("Descripcion"), 300},
                               {QStringLiteral("DOSIS"), QStringLiteral("Dosis"), 60}});
    DBGCompuestos->horizontalHeader()->setStretchLastSection(true);
    DBGCompuestos->setTabKeyNavigation(false);
    SeleccionVisibleSinFoco(DBGCompuestos);
    {
        QPalette p = DBGCompuestos->palette();
        p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
        DBGCompuestos->setPalette(p);
    }
    columna->addWidget(DBGCompuestos, 1);
}

void TfrmArticulos::ConstruirRemotas() {
    tsRemotas = new QWidget;
    tsRemotas->setObjectName(QStringLiteral("tsRemotas"));
    Paginas->addTab(tsRemotas, QStringLiteral("Remotas"));
    auto* columna = new QVBoxLayout(tsRemotas);
    columna->addWidget(rotulo(QStringLiteral("Imprimir en las siguientes impresoras remotas :"), tsRemotas));
    // The lines of PV_ARTICULOS_REMOTAS belonging to the current article through ID_ARTICULO.
    Remotas = new EditorLineas(*this, tsRemotas, QStringLiteral("PV_ARTICULOS_REMOTAS"), QStringLiteral("ID_ARTICULO"));
    Remotas->Panel->setObjectName(QStringLiteral("PanelRemotas"));
    Remotas->tblLineas.addLookupField(QStringLiteral("NombreRemota"), QStringLiteral("ID_REMOTA"), &tblRemotas,
                                      QStringLiteral("ID_REMOTA"), QStringLiteral("NOMBRE"));
    Remotas->Columnas({{QStringLiteral("ID_REMOTA"), QStringLiteral("Id"), 60},
                       {QStringLiteral("NombreRemota"), QStringLiteral("Nombre Impresora Remota"), 300}});
    Remotas->btnEditarLinea->hide();
    Remotas->Rejilla->setRowHeight(22);
    Remotas->Rejilla->setMinimumHeight(80);  // a row is a printer: it is added or taken away
    // The printer is picked by name from the active printers and stored as the line's ID_REMOTA.
    DBLUCBRemota = new DBLookupComboBox(Remotas->PanelLinea);
    DBLUCBRemota->setObjectName(QStringLiteral("DBLUCBRemota"));
    DBLUCBRemota->setDataSource(&Remotas->dsLineas);
    DBLUCBRemota->setFieldName(QStringLiteral("ID_REMOTA"));
    DBLUCBRemota->setListSource(&dsRemotas);
    DBLUCBRemota->setKeyField(QStringLiteral("ID_REMOTA"));
    DBLUCBRemota->setListField(QStringLiteral("NOMBRE"));
    DBLUCBRemota->setMinimumWidth(240);
    Remotas->Colocar(QStringLiteral("Impresora remota :"), DBLUCBRemota);
    // The line is accepted only when the result is true. Any message makes it false, because
    // RechazarLinea always returns false after showing the message and moving the focus.
    Remotas->AntesAceptarLinea = [this] {
        const plataforma::bd::Dataset& l = Remotas->tblLineas;
        const int remota = l.fieldByName(QStringLiteral("ID_REMOTA"))->asInteger();
        QString mensaje;
        // A line with no printer chosen has ID_REMOTA 0.
        if (remota == 0) {
            mensaje = QStringLiteral("Elija la impresora remota en la que se imprime el artículo.");
        } else if (l.state() == DatasetState::Insert &&
                   tblPrincipal.connection()
                       ->scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS_REMOTAS WHERE ID_ARTICULO = :a AND "
                                               "ID_REMOTA = :r"),
                                {{QStringLiteral("a"), l.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger()},
                                 {QStringLiteral("r"), remota}})
                           .toInt() > 0) {
            mensaje = QStringLiteral("El artículo ya se imprime en esa impresora remota.");
        }
        return mensaje.isEmpty() || RechazarLinea(mensaje, DBLUCBRemota);
    };
}

void TfrmArticulos::ConstruirProveedores() {
    tsProveedor = new QWidget;
    tsProveedor->setObjectName(QStringLiteral("tsProveedor"));
    Paginas->addTab(tsProveedor, QStringLiteral("Proveedor"));
    new QVBoxLayout(tsProveedor);
    Proveedores = new EditorLineas(*this, tsProveedor, QStringLiteral("PV_ARTICULOS_PROVEEDOR"),
                                   QStringLiteral("ID_ARTICULO"), QStringLiteral("id_articulo"));
    Proveedores->DeclararReferencia("id_articulo", "PV_ARTICULOS");
    Proveedores->Panel->setObjectName(QStringLiteral("PanelProveedores"));
    // The supplier's name comes from PV_PROVEEDORES, matching the line's id_proveedor against
    // IdProveedor.
    Proveedores->tblLineas.addLookupField(QStringLiteral("RazonSocial"), QStringLiteral("id_proveedor"),
                                          &tblProveedores, QStringLiteral("IdProveedor"),
                                          QStringLiteral("RazonSocial"));
    Proveedores->Columnas({{QStringLiteral("RazonSocial"), QStringLiteral("Proveedor"), 240},
                           {QStringLiteral("ref_proveedor"), QStringLiteral("referencia producto"), 150},
                           {QStringLiteral("precio"), QStringLiteral("precio proveedor"), 100}});
    Proveedores->btnEditarLinea->hide();  // a supplier is added or taken away
    Proveedores->Rejilla->setRowHeight(22);
    Proveedores->Rejilla->setMinimumHeight(80);
    edtProveedor = Proveedores->Campo<DBEdit>(QStringLiteral("Id :"), QStringLiteral("id_proveedor"));
    edtProveedor->setObjectName(QStringLiteral("edtProveedor"));
    edtProveedor->setMaximumWidth(70);
    lblNombreProveedor = new DBText(Proveedores->PanelLinea);
    lblNombreProveedor->setDataSource(&Proveedores->dsLineas);
    lblNombreProveedor->setFieldName(QStringLiteral("RazonSocial"));
    lblNombreProveedor->setMinimumWidth(170);
    // After a supplier is picked, the focus goes on to its reference when that edit can take it.
    DeclararLista<TfrmBusquedaProveedores>(edtProveedor, lblNombreProveedor, [this](TfrmBusqueda&) {
        if (edtRefProveedor->isVisible() && edtRefProveedor->isEnabled()) edtRefProveedor->setFocus();
    });
    edtRefProveedor =
        Proveedores->Campo<DBEdit>(QStringLiteral("Ref :"), QStringLiteral("ref_proveedor"), lblNombreProveedor);
    edtRefProveedor->setMinimumWidth(140);
    edtPrecioProveedor =
        Proveedores->Campo<DBEdit>(QStringLiteral("Precio :"), QStringLiteral("precio"), edtRefProveedor);
    edtPrecioProveedor->setMaximumWidth(110);
    edtPrecioProveedor->setAlignment(Qt::AlignRight);
    // Same rule as the printers: the line is accepted only with no message. A blank article or
    // supplier is refused, and a new line is refused when that pair is already saved.
    Proveedores->AntesAceptarLinea = [this] {
        const plataforma::bd::Dataset& l = Proveedores->tblLineas;
        const QString articulo = l.fieldByName(QStringLiteral("id_articulo"))->asString();
        const QString proveedor = l.fieldByName(QStringLiteral("id_proveedor"))->asString();
        QString mensaje;
        if (TextoVacio(articulo) || TextoVacio(proveedor))
            mensaje = QStringLiteral("Debe  seleccionar el proveedor");
        else if (l.state() == DatasetState::Insert && ExisteProveedor(articulo, proveedor))
            mensaje = QStringLiteral("Ya existe el proveedor en la tabla");
        return mensaje.isEmpty() || RechazarLinea(mensaje, edtProveedor);
    };
}

void TfrmArticulos::ConstruirEstadisticas() {
    tsEstadisticas = new QWidget;
    tsEstadisticas->setObjectName(QStringLiteral("tsEstadisticas"));
    Paginas->addTab(tsEstadisticas, QStringLiteral("Estadísticas"));
    auto* rejilla = new QGridLayout(tsEstadisticas);
    rejilla->setHorizontalSpacing(10);
    // Figures the purchases and the closings keep: never typed here.
    const struct {
        const char* texto;
        const char* campo;
    } datos[] = {
        {"Precio Medio :", "PRECIO_MEDIO"},
        {"Precio última Compra :", "PRECIO_ULT_COMPRA"},
        {"Fecha última Compra :", "FECHA_ULT_COMPRA"},
        {"Precio última Venta :", "PRECIO_ULT_VENTA"},
        {"Fecha última Venta :", "FECHA_ULT_VENTA"},
        {"Acumulado Compras", "ACUM_COMPRAS"},
        {"Acumulado Ventas", "ACUM_VENTAS"},
    };
    int fila = 0;
    for (const auto& d : datos) {
        DBEdit* e = EditSoloLectura(tsEstadisticas, &dsPrincipal, QLatin1String(d.campo));
        e->setFixedWidth(150);
        // Label and edit pairs run down columns of four. For example, fila 4 (FECHA_ULT_VENTA)
        // goes to row 0, label column 2, edit column 3.
        rejilla->addWidget(rotulo(QString::fromUtf8(d.texto), tsEstadisticas, e), fila % 4, (fila / 4) * 2,
                           Qt::AlignRight);
        rejilla->addWidget(e, fila % 4, (fila / 4) * 2 + 1);
        ++fila;
    }
    // Column 4 and row 4 take the spare space.
    rejilla->setColumnStretch(4, 1);
    rejilla->setRowStretch(4, 1);
}

// ---- Computed fields, filters and hooks -------------------------------------------------

void TfrmArticulos::CamposCalculados(plataforma::bd::Dataset& ds) {
    const double porcentaje = ds.fieldByName(QStringLiteral("PORC_IMP"))->asFloat();  // none: 0
    // Each PVPn is PRECIO_n with the tax percentage applied by PrecioConImpuesto.
    for (int n = 1; n <= 5; ++n)
        ds.fieldByName(QStringLiteral("PVP%1").arg(n))
            ->setAsFloat(PrecioConImpuesto(ds.fieldByName(QStringLiteral("PRECIO_%1").arg(n))->asFloat(), porcentaje));
}

void TfrmArticulos::AbrirTablasAuxiliares() {
    // The helper tables open before the components, which follow the main table's current row.
    for (plataforma::bd::Table* t : {&tblFamilias, &tblImpuestos, &tblRemotas, &tblNombres, &tblProveedores})
        t->open();
    tblCompuestos.open();
    tblPrincipal.refresh();  // the taxes and families of the rows already read
}

bool TfrmArticulos::AntesRefrescar(QObject*) {
    // Rereads the helper tables so lookups see changes made elsewhere. It always returns true.
    for (plataforma::bd::Table* t : {&tblFamilias, &tblImpuestos, &tblRemotas, &tblNombres, &tblProveedores})
        t->refresh();
    return true;
}

void TfrmArticulos::FiltrarFamilia(const QString& id) {
    // Text that is not a whole number leaves the filter as it was. A number is normalised: " 07"
    // filters on ID_FAMILIA = 7 and stores "7".
    bool ok = false;
    const int familia = id.trimmed().toInt(&ok);
    if (!ok) return;
    tblPrincipal.close();
    tblPrincipal.setFilter(QStringLiteral(" ID_FAMILIA = ") + QString::number(familia));
    tblPrincipal.setFiltered(true);
    tblPrincipal.open();
    FamiliaFiltrada = QString::number(familia);
    EjecutarAccion(&tblPrincipal, nullptr);
}

void TfrmArticulos::TituloFamilia(const QString& nombre) {
    setWindowTitle(QStringLiteral("Artículos de la familia: ") + nombre);
}

void TfrmArticulos::AplicarFiltro() {
    // The window of one family keeps to it when a record is searched for.
    if (FamiliaFiltrada.isEmpty()) TfrmCabecera::AplicarFiltro();
}

void TfrmArticulos::InicializarNuevo() {
    // New articles start active and printed, with the other flags off and ORDEN 999. Favorito and
    // PRECIO_ABIERTO are left as the table gives them.
    const auto poner = [this](const char* campo, bool valor) {
        tblPrincipal.fieldByName(QLatin1String(campo))->setAsBoolean(valor);
    };
    poner("ACTIVO", true);
    poner("IMPRIMIR", true);
    poner("PESAJE", false);
    poner("IMPRIMIR_REMOTAS", false);
    poner("NECESITA_MODIFICADOR", false);
    poner("TIENE_STOCK", false);
    poner("COMPUESTO", false);
    tblPrincipal.fieldByName(QStringLiteral("ORDEN"))->setAsInteger(999);
    // In a family's window the new article belongs to that family.
    if (!FamiliaFiltrada.isEmpty()) tblPrincipal.fieldByName(QStringLiteral("ID_FAMILIA"))->setAsString(FamiliaFiltrada);
}

// Entering Edit can enable the compounds button, so its state is recomputed.
void TfrmArticulos::DespuesEditar(QObject*, bool) { dsPrincipalDataChange(); }

bool TfrmArticulos::AntesAceptar(QObject*) {
    // The texts come from the controls. For the tax that is the name shown in the combo box, not
    // its number.
    TextosArticulo a;
    a.nombre = DBEdtNombre->text();
    a.familia = edtFamilia->text();
    a.impuesto = DBLUCBImpuestos->currentText();
    a.nombreKvo = edtNombreKvo->text();
    a.codigo = edtCodigo->text();
    const FalloArticulo fallo = ComprobarArticulo(a);
    if (fallo == FalloArticulo::Ninguno) return true;
    showMessage(MensajeFallo(fallo), QStringLiteral(" Error "), Icon::Information);
    QWidget* foco = nullptr;
    switch (fallo) {
    case FalloArticulo::Nombre: foco = DBEdtNombre; break;
    case FalloArticulo::Familia: foco = edtFamilia; break;
    case FalloArticulo::Impuesto: foco = DBLUCBImpuestos; break;
    case FalloArticulo::NombreKvo: foco = edtNombreKvo; break;
    case FalloArticulo::Codigo: foco = edtCodigo; break;
    case FalloArticulo::Ninguno: break;
    }
    // The focus goes to the failing control only when it can take it. The record is refused either
    // way.
    if (foco && foco->isVisible() && foco->isEnabled()) correctIn(foco);
    return false;
}

void TfrmArticulos::dsPrincipalDataChange() {
    const bool activa = tblPrincipal.active();
    // With the table closed, compuesto is false: the button is disabled and the supplier tab is
    // shown.
    const bool compuesto = activa && tblPrincipal.fieldByName(QStringLiteral("COMPUESTO"))->asBoolean();
    // A new article has no number for its components yet.
    btnCompuestos->setEnabled(compuesto && tblPrincipal.state() == DatasetState::Edit);
    // A compound article has no supplier page.
    Paginas->setTabVisible(Paginas->indexOf(tsProveedor), !compuesto);
}

bool TfrmArticulos::EscribeConElRegistro() const {
    if (tblPrincipal.state() != DatasetState::Edit) return false;  // a new article has no stock rows nor orders
    const Field* f = tblPrincipal.fieldByName(QStringLiteral("TIENE_STOCK"));
    // Compares the flag as edited with the value as read. For example, read 0 and now ticked gives
    // true; the same value gives false.
    const bool leido = tblPrincipal.valueAsRead(QStringLiteral("TIENE_STOCK")).toInt() != 0;
    return f->asBoolean() != leido;
}

// The article's stock rows, those its orders await made, then its own row, held for
// the write (the closing's order); once it is written, the rows another writer made
// meanwhile are taken without waiting, and the figures set as TIENE_STOCK now says.
void TfrmArticulos::EscribirAntesDelRegistro(plataforma::bd::Connection& c) {
    const int id = tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger();
    // Each write starts from a fresh set, so nothing held by an earlier attempt carries over.
    stock_ = pendiente::Filas(true);
    stock_.Bloquear(c, pendiente::ParesDelArticulo(c, id));
    stock_.BloquearArticulo(c, id);
}

void TfrmArticulos::EscribirTrasElRegistro(plataforma::bd::Connection& c) {
    // The same article number that EscribirAntesDelRegistro locked.
    stock_.TomarNuevas(c, tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger());
    stock_.Recalcular(c);
}

void TfrmArticulos::GuardarRegistro() {
    // Up to 20 attempts, retrying only deadlocks. The waits grow by 5 ms per attempt (5, 10, …, 95
    // ms), so all the waits add up to 950 ms. Any other error, or a 20th deadlock, is rethrown.
    constexpr int kVeces = 20;
    for (int vez = 1;; ++vez) {
        try {
            TfrmCabecera::GuardarRegistro();
            return;
        } catch (const plataforma::bd::DatabaseError& e) {
            // The stock rows of the failed attempt are dropped before deciding whether to retry.
            stock_ = pendiente::Filas(true);
            // The other writer goes on once this one has let go.
            if (e.kind() != plataforma::bd::ErrorKind::Deadlock || vez == kVeces) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * vez));
        }
    }
}

// Always returns false, so a line check can end with `|| RechazarLinea(...)`.
bool TfrmArticulos::RechazarLinea(const QString& mensaje, QWidget* foco) {
    showMessage(mensaje, QStringLiteral("Datos incorrectos"), Icon::Information);
    correctIn(foco);
    return false;
}

// The window counts as modal whenever it is not inside an MDI subwindow.
bool TfrmArticulos::Modal() const { return !SubVentana(); }

// ---- Handlers ---------------------------------------------------------------------------

void TfrmArticulos::MostrarImagen() { Imagen->Mostrar(); }

void TfrmArticulos::btnBuscarImagenClick() { Imagen->Elegir(); }

bool TfrmArticulos::ExisteProveedor(const QString& articulo, const QString& proveedor) {
    // Blank text counts as 0. Only rows already saved are found.
    const auto entero = [](const QString& t) { return t.trimmed().isEmpty() ? 0 : t.trimmed().toInt(); };
    const auto fila = tblPrincipal.connection()->select(
        QStringLiteral("Select id_articulo from PV_ARTICULOS_PROVEEDOR where id_articulo = :a and Id_proveedor = :p"),
        {{QStringLiteral("a"), entero(articulo)}, {QStringLiteral("p"), entero(proveedor)}});
    return fila->rowCount() > 0;
}

void TfrmArticulos::CalculoPNTClick(int tarifa) {
    // Only tariffs 1 to 5, and only while the article is being edited or inserted.
    if (tarifa < 1 || tarifa > 5 || !editando(tblPrincipal)) return;
    const std::optional<QString> texto = inputBox(QStringLiteral("Precio Tarifa %1").arg(tarifa),
                                                  QStringLiteral("Introduzca el PVP deseado"));
    // Cancelling the input box leaves the price as it was.
    if (!texto) return;
    double pvp = 0;
    if (!plataforma::texto::parseNumber(*texto, &pvp)) {
        showMessage(QStringLiteral("Formato del número Incorrecto.\nPonga sólo números"), QStringLiteral("ERROR"),
                    Icon::Error);
        return;
    }
    const double porcentaje = tblPrincipal.fieldByName(QStringLiteral("PORC_IMP"))->asFloat();
    // PrecioNeto takes the tax back out of the PVP typed, using the same percentage as the
    // calculated PVP columns.
    tblPrincipal.fieldByName(QStringLiteral("PRECIO_%1").arg(tarifa))->setAsFloat(PrecioNeto(pvp, porcentaje));
}

void TfrmArticulos::DBEdtNombreExit() {
    if (!editando(tblPrincipal)) return;
    Field* corto = tblPrincipal.fieldByName(QStringLiteral("NOMBRE_KVO"));
    // A short name the user already typed is kept. Only an empty one is filled from the name.
    if (corto->asString().isEmpty()) corto->setAsString(NombreCortoDe(DBEdtNombre->text()));
}

void TfrmArticulos::btnCompuestosClick() {
    // A new article has no number for its components yet, so only Edit is allowed, and only for a
    // compound article.
    if (tblPrincipal.state() != DatasetState::Edit || !tblPrincipal.fieldByName(QStringLiteral("COMPUESTO"))->asBoolean())
        return;
    const int id = tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger();
    const QString nombre = tblPrincipal.fieldByName(QStringLiteral("NOMBRE"))->asString();
    // An open compounds window takes this article only while nothing is being edited in it.
    const auto apuntar = [id, nombre](TfrmCompuestos& c) {
        if (c.tblPrincipal.state() == DatasetState::Browse) c.SetArticulo(id, nombre);
    };
    if (Modal()) {
        // As a modal window it points at the article when opened. Otherwise the shared window is
        // created and opened once, then pointed and shown in this window's MDI area.
        AbrirModal(frmCompuestos, this, std::function<void(TfrmCompuestos&)>(apuntar));
    } else {
        if (!frmCompuestos) {
            CrearEnGlobal(frmCompuestos);
            frmCompuestos->Abrir();
        }
        apuntar(*frmCompuestos);
        frmCompuestos->MostrarEnMDI(SubVentana()->mdiArea());
    }
    // Reopens the components, to reread whatever the compounds window saved.
    tblCompuestos.close();
    tblCompuestos.open();
}

bool TfrmArticulos::eventFilter(QObject* watched, QEvent* event) {
    // A point typed into a price is its decimal comma.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".") &&
        std::find(edtPrecio.begin(), edtPrecio.end(), watched) != edtPrecio.end()) {
        // The comma is sent to the same edit with the point's modifiers. The point itself is
        // swallowed by returning true.
        QKeyEvent coma(QEvent::KeyPress, Qt::Key_Comma, static_cast<QKeyEvent*>(event)->modifiers(), QStringLiteral(","));
        QApplication::sendEvent(watched, &coma);
        return true;
    }
    return TfrmCabecera::eventFilter(watched, event);
}

// Enabled only when no families window exists and this window is inside the MDI area.
void TfrmArticulos::ALFamiliaUpdate() { ALFamilia->setEnabled(!frmFamilias && !Modal()); }

void TfrmArticulos::ALFamiliaExecute() {
    // Re-checks first, since the state may have changed without a focus change.
    ALFamiliaUpdate();
    if (!ALFamilia->isEnabled()) return;
    AbrirEnMDI(frmFamilias, SubVentana()->mdiArea());
}
