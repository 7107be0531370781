/*
 * Implements the supplier order window: the constructor builds the toolbar actions, the header
 * rows, the state column and the line editor, and binds them to PV_PEDIDOS and PV_PEDIDOS_LINEAS.
 * The base window calls the hooks (InicializarNuevo, DespuesNuevo, AntesEditar, AntesBorrar,
 * AntesAceptar, GuardarRegistro, BorrarRegistro) around new, edit, accept and delete, and these
 * keep the order rules. ActualizarAccionesPropias takes a snapshot of the window, and the pure
 * function HabilitacionPedido turns it into which actions are enabled. The line editor's write
 * callbacks share paresLinea_: the "before" step fills it and the "after" step empties it.
 * Printing builds a report object, marks the order printed and reloads the table so the mark
 * shows.
 */
#include "admin/stocks/Formpedidosaproveedores.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/principal/Editorlineas.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "admin/principal/Formbusquedaalmacenes.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "admin/principal/Formbusquedaunidades.h"
#include "admin/principal/Iconosbarra.h"
#include "admin/maestros/Bloquedireccion.h"
#include "admin/stocks/CabeceraCompra.h"
#include "admin/stocks/Controles.h"
#include "admin/stocks/Formunidadespedidos.h"
#include "admin/stocks/Informepedidoproveedores.h"
#include "admin/stocks/ReferenciasCompras.h"
#include "bd/Catalogo.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <utility>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;

// Starts null; nothing in this file assigns it.
TfrmPedidosAproveedores* frmPedidosAproveedores = nullptr;

// Maps a snapshot of the window to the enabled actions with no side effects. Example: header in
// Edit, state En Proceso, and number, supplier and warehouse all typed gives Completado and
// ArticulosProveedor true, and Imprimir false. The same order in Browse gives Imprimir true and
// the other two false.
AccionesPedido HabilitacionPedido(const EstadoVentanaPedido& e) {
    const bool enProceso = e.estado == static_cast<int>(EstadoPedido::EnProceso);
    AccionesPedido a;
    a.Completado = (e.cabecera == DatasetState::Insert || e.cabecera == DatasetState::Edit) && enProceso;
    // Only in Edit, not Insert, so it needs an order already written, with all three key fields
    // filled.
    a.ArticulosProveedor =
        e.cabecera == DatasetState::Edit && e.hayNumero && e.hayProveedor && e.hayAlmacen && enProceso;
    // A window with no row reports estado 0, so it can never print.
    a.Imprimir = e.cabecera == DatasetState::Browse && e.estado > 0;
    // Narrows the base's own rule: a row outside En Proceso is never editable.
    a.Editar = e.editarBase && enProceso;
    return a;
}

namespace {

// Reads a field of the dataset as text, by its name.
QString textoDe(const plataforma::bd::Dataset& ds, const char* campo) {
    return ds.fieldByName(QLatin1String(campo))->asString();
}

}  // namespace

TfrmPedidosAproveedores::TfrmPedidosAproveedores(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmPedidosAproveedores"));
    setWindowTitle(QStringLiteral("Pedidos a Proveedores"));
    Tabla(QStringLiteral("PV_PEDIDOS"));
    PonerTag(PanelDatos, 2);  // the lines can be looked through while the order is only shown
    TablasCompra(tblPrincipal, QStringLiteral("IdPedido"), tblProveedores, tblAlmacenes, tblArticulos, tblUnidades);
    // ImpresoCalculado is recomputed on every calc pass from the boolean Impreso, for example true
    // gives "Si" and false gives "No".
    tblPrincipal.addCalculatedField(QStringLiteral("ImpresoCalculado"), plataforma::bd::ColumnType::Text);
    tblPrincipal.onCalcFields = [](plataforma::bd::Dataset& ds) {
        ds.fieldByName(QStringLiteral("ImpresoCalculado"))
            ->setAsString(ds.fieldByName(QStringLiteral("Impreso"))->asBoolean() ? QStringLiteral("Si")
                                                                                 : QStringLiteral("No"));
    };

    // ---- Toolbar: print, preview, the articles window.
    ALCompletado = CrearAccion("ALCompletado", QStringLiteral("Completado"),
                               QStringLiteral("Guarda el pedido y lo da por completado"), 0, QIcon());
    // Enabled only through HabilitacionPedido's ArticulosProveedor rule.
    Articulosproveedor = CrearAccion("Articulosproveedor", QStringLiteral("Artículos Proveedor"),
                                     QStringLiteral("Carga automáticamente los artículos de este proveedor que estén "
                                                    "bajos de Stock. "),
                                     0, QIcon());
    Imprimir = CrearAccion("Imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprime el número el número de pedido actual"),
                           0, IconoCabecera(Icono::Imprimir));
    Previsualizar = CrearAccion("Previsualizar", QStringLiteral("Vista previa"), QStringLiteral("Ver el pedido en pantalla"),
                                0, IconoCabecera(Icono::Previsualizar));
    ToolBar1->addSeparator();
    btnImprimir = BotonBarra("btnImprimir", Imprimir);
    btnPrevisualizar = BotonBarra("btnPrevisualizar", Previsualizar);
    auto* articulos = CrearAccion("ALArticulos", QStringLiteral("Artículos"), QStringLiteral("Abre la ventana de artículos"),
                                  0, IconoBarra(QStringLiteral("ALArticulos")));
    ToolButton4 = BotonBarra("ToolButton4", articulos);
    // Forwards to the main window's articles action, and only while one is set and enabled;
    // otherwise the click does nothing.
    connect(articulos, &QAction::triggered, this, [this] {
        if (accionArticulos_ && accionArticulos_->isEnabled()) accionArticulos_->trigger();
    });
    connect(ALCompletado, &QAction::triggered, this, [this] { runShowingErrors([this] { ALCompletadoExecute(); }); });
    connect(Articulosproveedor, &QAction::triggered, this,
            [this] { runShowingErrors([this] { ArticulosproveedorExecute(); }); });
    // 'I' prints and 'P' previews. ImprimirPedido tests for 'I' to choose between reopening and
    // refreshing the table.
    connect(Imprimir, &QAction::triggered, this, [this] { runShowingErrors([this] { ImprimirPedido('I'); }); });
    connect(Previsualizar, &QAction::triggered, this, [this] { runShowingErrors([this] { ImprimirPedido('P'); }); });

    // ---- Key panel: the order's number (typed only while a new order is entered).
    edtIdPedido = Campo<DBEdit>(PanelClave, QStringLiteral("Nº Pedido"), QStringLiteral("IdPedido"));
    edtIdPedido->setObjectName(QStringLiteral("edtIdPedido"));
    edtIdPedido->setMaximumWidth(90);
    {
        // A bold font one point larger, so the order number stands out.
        QFont f = edtIdPedido->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() + 1);
        edtIdPedido->setFont(f);
    }

    // ---- Data panel: the order at the left, its state at the right, the lines below.
    auto* datos = static_cast<QBoxLayout*>(PanelDatos->layout());
    // The callback hands the chosen warehouse key to CargarDireccionAlmacen, so a pick from that
    // search replaces the delivery address.
    const FilasCompra filas = ColocarFilasCompra(*this, "pnlPedido", QStringLiteral("Fecha"), 260,
                                                 [this](TfrmBusqueda& b) { CargarDireccionAlmacen(b.GetCodClave()); });
    QFrame* izquierda = filas.izquierda;
    QFrame* derecha = filas.derecha;
    dtpFecha = filas.dtpFecha;
    edtIdProveedor = filas.edtIdProveedor;
    edtProveedor = filas.edtProveedor;
    SpeedButton1 = filas.SpeedButton1;
    DBedtIdAlmacen = filas.DBedtIdAlmacen;
    edtAlmacen = filas.edtAlmacen;
    SpeedButton5 = filas.SpeedButton5;
    // Bound to the "direccion" field, which CargarDireccionAlmacen writes.
    DBEdit4 = NombreDe(izquierda, &dsPrincipal, QStringLiteral("direccion"), 260);
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    Colocar(izquierda, QStringLiteral("Dirección"), DBEdit4);
    Direccion = new BloqueDireccion(*this, izquierda, RotulosDireccion());
    Direccion->ColocarEnFormulario(DBEdit4);
    DBMemo1 = ColocarObservaciones(*this, izquierda);

    auto* columna = new QVBoxLayout(derecha);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(8);
    // The four codes are given in the same order as TextosEstadoPedido's texts, so each radio
    // button stores its own state code.
    DBRadioGroup1 = new DBRadioGroup(QStringLiteral("Estado"), derecha);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1->setDataSource(&dsPrincipal);
    DBRadioGroup1->setFieldName(QStringLiteral("Estado"));
    DBRadioGroup1->setItems(TextosEstadoPedido());
    DBRadioGroup1->setValues({CodigoEstado(EstadoPedido::EnProceso), CodigoEstado(EstadoPedido::Completado),
                              CodigoEstado(EstadoPedido::SemiServido), CodigoEstado(EstadoPedido::Servido)});
    DBRadioGroup1->setReadOnly(true);  // the state changes through its actions only
    DBRadioGroup1->setColumns(2);
    columna->addWidget(DBRadioGroup1);
    // Its border is set by MostrarImpreso: red while the order is printed.
    shpImpreso = new QFrame(derecha);
    shpImpreso->setObjectName(QStringLiteral("shpImpreso"));
    auto* marcoImpreso = new QHBoxLayout(shpImpreso);
    marcoImpreso->setContentsMargins(8, 4, 8, 4);
    chkImpreso = new DBCheckBox(QStringLiteral("  IMPRESO"), shpImpreso);
    chkImpreso->setObjectName(QStringLiteral("chkImpreso"));
    chkImpreso->setDataSource(&dsPrincipal);
    chkImpreso->setFieldName(QStringLiteral("Impreso"));
    chkImpreso->setReadOnly(true);
    chkImpreso->setFocusPolicy(Qt::NoFocus);
    {
        QFont f = chkImpreso->font();
        f.setBold(true);
        chkImpreso->setFont(f);
    }
    marcoImpreso->addWidget(chkImpreso);
    columna->addWidget(shpImpreso);
    // Builds text-only buttons that carry an action, so enabling or disabling the action updates
    // the button as well.
    const auto boton = [derecha, columna](const char* nombre, QAction* accion) {
        auto* b = new QToolButton(derecha);
        b->setObjectName(QLatin1String(nombre));
        b->setDefaultAction(accion);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(28);
        b->setFocusPolicy(Qt::NoFocus);
        BotonConAspectoPropio(b);
        columna->addWidget(b);
        return b;
    };
    LMDButton1 = boton("LMDButton1", ALCompletado);
    btnProveedorArticulos = boton("btnProveedorArticulos", Articulosproveedor);
    columna->addStretch(1);
    // Fixed width so the state column keeps its size while the window resizes.
    derecha->setFixedWidth(250);

    // ---- The lines
    lineas = new EditorLineas(*this, PanelDatos, QStringLiteral("PV_PEDIDOS_LINEAS"), QStringLiteral("IdPedido"));
    datos->setStretchFactor(lineas->Panel, 1);
    plataforma::bd::Table& tl = lineas->tblLineas;
    // Lines are listed in order of their Linea number.
    tl.setIndexFieldNames(QStringLiteral("Linea"));
    // CantidadPedida is limited to the range from 0 to bd::kCantidadMaxima.
    tl.setRange(QStringLiteral("CantidadPedida"), 0, bd::kCantidadMaxima);
    // The lookups read the article name and the unit description from the auxiliary tables, which
    // AbrirTablasAuxiliares opens.
    tl.addLookupField(QStringLiteral("NombreArticulo"), QStringLiteral("IdArticulo"), &tblArticulos,
                      QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE"));
    tl.addLookupField(QStringLiteral("DescUnidades"), QStringLiteral("Unidades"), &tblUnidades, QStringLiteral("Unidad"),
                      QStringLiteral("Descripcion"));
    lineas->Rejilla->setObjectName(QStringLiteral("DBGrid1"));
    lineas->Rejilla->setRowHeight(22);
    lineas->Rejilla->setMinimumHeight(92);
    lineas->Columnas({{QStringLiteral("IdArticulo"), QStringLiteral("Id"), 50, Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("NombreArticulo"), QStringLiteral("Artículo"), 240},
                      {QStringLiteral("CantidadPedida"), QStringLiteral("Cantidad Pedida"), 100, Qt::AlignCenter},
                      {QStringLiteral("Unidades"), QStringLiteral("Uds."), 60},
                      {QStringLiteral("DescUnidades"), QStringLiteral("Unidades"), 160}});
    lineas->Nuevo->setToolTip(QStringLiteral("Añade un nuevo artículo al pedido"));
    lineas->Editar->setToolTip(QStringLiteral("Modifica los datos de la línea seleccionada"));
    lineas->Aceptar->setToolTip(QStringLiteral("Confirma los cambios de la línea seleccionada"));
    lineas->Cancelar->setToolTip(QStringLiteral("Cancela la operación efectuada sobre la linea seleccionada"));
    lineas->Borrar->setToolTip(QStringLiteral("Borra la línea seleccionada"));

    DBedtIdArticulo = lineas->Campo<DBEdit>(QStringLiteral("Artículo"), QStringLiteral("IdArticulo"));
    DBedtIdArticulo->setObjectName(QStringLiteral("DBedtIdArticulo"));
    DBedtIdArticulo->setMaximumWidth(70);
    SoloDigitos(DBedtIdArticulo);  // bound to the integer IdArticulo
    edtNombreArticulo = NombreDe(lineas->PanelLinea, &lineas->dsLineas, QStringLiteral("NombreArticulo"), 240);
    // Choosing an article in the search passes its key to ElegidoArticulo.
    btnBusquedaArticulo = DeclararLista<TfrmBusquedaArticulos>(
        DBedtIdArticulo, edtNombreArticulo, [this](TfrmBusqueda& b) { ElegidoArticulo(b.GetCodClave()); });
    btnBusquedaArticulo->setObjectName(QStringLiteral("btnBusquedaArticulo"));
    DBedtRefProveedor =
        lineas->Campo<DBEdit>(QStringLiteral("Ref Proveedor"), QStringLiteral("RefProveedor"), edtNombreArticulo);
    DBedtRefProveedor->setObjectName(QStringLiteral("DBedtRefProveedor"));
    DBedtRefProveedor->setMaximumWidth(130);
    DBedtCantidadPedida = lineas->Campo<DBEdit>(QStringLiteral("Cantidad Pedida"), QStringLiteral("CantidadPedida"));
    DBedtCantidadPedida->setObjectName(QStringLiteral("DBedtCantidadPedida"));
    DBedtCantidadPedida->setMaximumWidth(70);
    DBedtUnidades = lineas->Campo<DBEdit>(QStringLiteral("Unidades"), QStringLiteral("Unidades"), DBedtCantidadPedida);
    DBedtUnidades->setObjectName(QStringLiteral("DBedtUnidades"));
    // Units are limited to kLargoUnidad characters.
    DBedtUnidades->setMaxLength(kLargoUnidad);
    DBedtUnidades->setMaximumWidth(60);
    edtDescUnidades = NombreDe(lineas->PanelLinea, &lineas->dsLineas, QStringLiteral("DescUnidades"), 150);
    btnBusquedaUnidades = DeclararLista<TfrmBusquedaUnidades>(DBedtUnidades, edtDescUnidades);
    btnBusquedaUnidades->setObjectName(QStringLiteral("btnBusquedaUnidades"));
    DBedtPrecio = lineas->Campo<DBEdit>(QStringLiteral("Precio proveedor / Und."), QStringLiteral("PrecioArticulo"));
    DBedtPrecio->setObjectName(QStringLiteral("DBedtPrecio"));
    DBedtPrecio->setMaximumWidth(90);
    // The price is entered with a decimal comma.
    ComaDecimal(DBedtPrecio);
    DBedtCantidadServida = NombreDe(lineas->PanelLinea, &lineas->dsLineas, QStringLiteral("CantidadServida"), 70);
    DBedtCantidadServida->setObjectName(QStringLiteral("DBedtCantidadServida"));
    DBedtCantidadServida->setMaximumWidth(70);
    lineas->Colocar(QStringLiteral("Cantidad Servida"), DBedtCantidadServida, DBedtPrecio);
    PonerTag(DBedtCantidadServida, 0);  // never written here: the delivery notes keep it
    // Tightens the line panel's spacing, but only when the layouts have the shapes cast for;
    // otherwise it is left as it is.
    if (auto* filas = qobject_cast<QBoxLayout*>(lineas->PanelLinea->layout())) {
        filas->setContentsMargins(8, 4, 8, 4);
        if (auto* rejilla = qobject_cast<QGridLayout*>(filas->itemAt(0)->layout())) rejilla->setVerticalSpacing(3);
    }

    lineas->InicializarLinea = [this](plataforma::bd::Dataset& l) {
        l.fieldByName(QStringLiteral("Linea"))
            ->setAsString(SiguienteNumero(QStringLiteral("Select max(linea) as Ultimo from PV_PEDIDOS_LINEAS where "
                                                         "idPedido = ") +
                                          QString::number(NumeroPedido())));
    };
    // Article and quantity are only checked for being empty, while units must hold more than
    // spaces. Returning false keeps the line open.
    lineas->AntesAceptarLinea = [this] {
        const plataforma::bd::Dataset& l = lineas->tblLineas;
        if (!textoDe(l, "IdArticulo").isEmpty() && !textoDe(l, "CantidadPedida").isEmpty() &&
            !textoDe(l, "Unidades").trimmed().isEmpty())
            return true;
        showMessage(QStringLiteral("Los campos artículo,cantidad pedida y  unidades son obligatorios.\n Por favor revise "
                                   "los datos"),
                    QStringLiteral("Insuficiencia de datos"));
        return false;
    };
    // A line is written only to the order in the state the window shows (as read, or
    // as the order's own save, which writes the line with it, has just written it).
    lineas->EscribirAlAceptar = [this](plataforma::bd::Connection& con) {
        // The "before" step records which stock rows the line touches, for the "after" step.
        paresLinea_ = AntesDeGuardarLinea(con, lineas->tblLineas, EstadoVisto());
    };
    lineas->EscribirAlBorrar = [this](plataforma::bd::Connection& con) {
        paresLinea_ = AntesDeBorrarLinea(con, lineas->tblLineas, EstadoVisto());
    };
    // std::exchange hands over the recorded rows and leaves paresLinea_ empty, so a later write
    // never reuses them.
    lineas->EscribirTrasAceptar = [this](plataforma::bd::Connection& con) {
        TrasGuardarLinea(con, lineas->tblLineas, std::exchange(paresLinea_, {}));
    };
    lineas->EscribirTrasBorrar = [this](plataforma::bd::Connection& con) {
        // After a delete, only the pending amounts of the rows the deleted line touched are
        // recalculated.
        pendiente::Recalcular(con, std::exchange(paresLinea_, {}));
    };
    // A new line opens the article search at once.
    connect(lineas->Nuevo, &QAction::triggered, this, [this] {
        // Only when Nuevo has actually left the lines in Insert.
        if (lineas->tblLineas.state() == DatasetState::Insert) runShowingErrors([this] { EjecutarLista(DBedtIdArticulo); });
    });
    // textEdited fires only on user typing, not on programmatic text, so an id filled in by the
    // search does not run this again.
    connect(DBedtIdArticulo, &QLineEdit::textEdited, this,
            [this](const QString& t) { runShowingErrors([&] { ArticuloTecleado(t); }); });

    // A null field refreshes only the IMPRESO frame; a named field refreshes the actions, and also
    // the frame when that field is Impreso.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        if (!f || f->fieldName().compare(QLatin1String("Impreso"), Qt::CaseInsensitive) == 0) MostrarImpreso();
        if (f) ActualizarAccionesPropias();
    });
    // Sets the initial frame and action state before any data change is signalled.
    MostrarImpreso();
    ActualizarAccionesPropias();
}

TfrmPedidosAproveedores::~TfrmPedidosAproveedores() = default;

// Example: a base hint of 700 x 640 becomes 800 x 600.
QSize TfrmPedidosAproveedores::sizeHint() const {
    // Room for the order and a few lines inside the main window of a 1024 x 768 screen.
    return TfrmCabecera::sizeHint().boundedTo(QSize(QWIDGETSIZE_MAX, 600)).expandedTo(QSize(800, 0));
}

// The raw Estado text of the current row, which the line writes are checked against.
QString TfrmPedidosAproveedores::EstadoVisto() const { return textoDe(tblPrincipal, "Estado"); }

// accionArticulos_ is a QPointer, so if the main window's action is deleted it reads as null and
// the forwarding stops. The changed signal keeps ToolButton4 in step with that action's enabled
// state.
void TfrmPedidosAproveedores::PonerAccionArticulos(QAction* accion) {
    accionArticulos_ = accion;
    if (accion) connect(accion, &QAction::changed, this, [this] { ActualizarAccionesPropias(); });
    ActualizarAccionesPropias();
}

// 0 while the table is closed.
int TfrmPedidosAproveedores::NumeroPedido() const {
    return tblPrincipal.active() ? tblPrincipal.fieldByName(QStringLiteral("IdPedido"))->asInteger() : 0;
}

// The refresh comes after the opens, so the lookup names are filled from tables that are now open.
void TfrmPedidosAproveedores::AbrirTablasAuxiliares() {
    for (plataforma::bd::Table* t : {&tblProveedores, &tblAlmacenes, &tblArticulos, &tblUnidades}) t->open();
    tblPrincipal.refresh();  // the names, now that their tables are open
    MostrarImpreso();
}

void TfrmPedidosAproveedores::ActualizarAccionesPropias() {
    if (!ALCompletado) return;  // still being built
    EstadoVentanaPedido e;
    e.cabecera = tblPrincipal.state();
    // A row is counted while inserting even if the table has no records yet.
    const bool hayFila = tblPrincipal.active() && (tblPrincipal.recordCount() > 0 || e.cabecera == DatasetState::Insert);
    e.estado = hayFila ? EstadoComoNumero(textoDe(tblPrincipal, "Estado")) : 0;
    e.hayNumero = !edtIdPedido->text().trimmed().isEmpty();
    e.hayProveedor = !edtIdProveedor->text().trimmed().isEmpty();
    e.hayAlmacen = !DBedtIdAlmacen->text().trimmed().isEmpty();
    e.editarBase = Editar->isEnabled();
    const AccionesPedido a = HabilitacionPedido(e);
    ALCompletado->setEnabled(a.Completado);
    Articulosproveedor->setEnabled(a.ArticulosProveedor);
    Imprimir->setEnabled(a.Imprimir);
    Previsualizar->setEnabled(a.Imprimir);
    Editar->setEnabled(a.Editar);
    // ToolButton4 follows the main window's action, and is disabled when there is none.
    ToolButton4->defaultAction()->setEnabled(accionArticulos_ && accionArticulos_->isEnabled());
}

// The unprinted state keeps a transparent border of the same width, so the frame does not change
// size when the mark appears.
void TfrmPedidosAproveedores::MostrarImpreso() {
    const bool impreso = MarcoImpresoVisible();
    shpImpreso->setStyleSheet(impreso ? QStringLiteral("QFrame#shpImpreso { border: 2px solid red; }")
                                      : QStringLiteral("QFrame#shpImpreso { border: 2px solid transparent; }"));
}

// False on a closed or empty table, whatever the field holds.
bool TfrmPedidosAproveedores::MarcoImpresoVisible() const {
    return tblPrincipal.active() && tblPrincipal.recordCount() > 0 &&
           tblPrincipal.fieldByName(QStringLiteral("Impreso"))->asBoolean();
}

// ---- Operations --------------------------------------------------------------------------

QString TfrmPedidosAproveedores::SiguienteNumero(const QString& sql) {
    // Runs on the main table's connection.
    plataforma::bd::Query q(tblPrincipal.connection());
    q.setSQL(sql);
    q.open();
    // Per the declaration, a NULL maximum reads as 0 here, so the first number is "1"; a maximum
    // of 7 gives "8".
    return QString::number(q.fieldByName(QStringLiteral("Ultimo"))->asInteger() + 1);
}

// The five columns are read in the order the poner calls below index them.
void TfrmPedidosAproveedores::CargarDireccionAlmacen(const QString& idAlmacen) {
    const auto fila = tblPrincipal.connection()->select(
        QStringLiteral("Select Direccion, CodPostal, CodPais, CodProvincia, CodPoblacion from PV_ALMACEN where "
                       "id_almacen = :almacen"),
        {{QStringLiteral("almacen"), IdDeTexto(idAlmacen)}});
    const bool hay = fila->rowCount() > 0;
    // Each field takes the warehouse's value when there is a row and that value is valid;
    // otherwise it is cleared. So an unknown warehouse clears all five fields.
    const auto poner = [&](const char* campo, int columna) {
        plataforma::bd::Field* f = tblPrincipal.fieldByName(QLatin1String(campo));
        if (hay && fila->value(0, columna).isValid())
            f->setValue(fila->value(0, columna));
        else
            f->clear();
    };
    poner("direccion", 0);
    poner("CodPostal", 1);
    poner("CodPais", 2);
    poner("CodProvincia", 3);
    poner("CodPoblacion", 4);
}

bool TfrmPedidosAproveedores::EsCompuesto(const QString& idArticulo) {
    return ArticuloCompuesto(*tblPrincipal.connection(), idArticulo);
}

// True when the order already has a line for the article.
bool TfrmPedidosAproveedores::ArticuloEnPedido(const QString& idArticulo, const QString& idPedido) {
    return tblPrincipal.connection()
               ->select(QStringLiteral("Select idPedido,idArticulo  from PV_PEDIDOS_LINEAS where idArticulo = :articulo "
                                       "and idPedido = :pedido"),
                        {{QStringLiteral("articulo"), IdDeTexto(idArticulo)}, {QStringLiteral("pedido"), IdDeTexto(idPedido)}})
               ->rowCount() > 0;
}

void TfrmPedidosAproveedores::CargarDatosProveedor(const QString& idArticulo, const QString& idProveedor) {
    DatosProveedorEnLinea(*lineas, idArticulo, idProveedor);
}

// ArticuloElegido is told whether the article is already in the order and which supplier is on the
// header. On false nothing more happens; otherwise focus moves to the quantity, but only if that
// edit is visible and writable.
void TfrmPedidosAproveedores::ElegidoArticulo(const QString& idArticulo) {
    if (!ArticuloElegido(*lineas, idArticulo, ArticuloEnPedido(idArticulo, QString::number(NumeroPedido())),
                         edtIdProveedor->text()))
        return;
    if (DBedtCantidadPedida->isVisible() && !DBedtCantidadPedida->isReadOnly())
        DBedtCantidadPedida->setFocus(Qt::OtherFocusReason);
}

// Runs on each keystroke, so typing "12" checks "1" and then "12". It does nothing unless a line
// is open. A compound article cancels the open line.
void TfrmPedidosAproveedores::ArticuloTecleado(const QString& texto) {
    if (!lineas->Pendiente()) return;
    if (EsCompuesto(texto)) {
        showMessage(QStringLiteral("Artículo compuesto"), QStringLiteral("Artículo no válido"), Icon::Information);
        lineas->CancelarLinea();
        return;
    }
    CargarDatosProveedor(texto, edtIdProveedor->text());
}

// ---- Hooks --------------------------------------------------------------------------------

void TfrmPedidosAproveedores::InicializarNuevo() {
    // The warehouse comes from ModDatos->qryCaja, and only if that query is active, has an
    // Id_Almacen field and is not empty.
    const plataforma::bd::Query& caja = ModDatos->qryCaja;
    const plataforma::bd::Field* almacen = caja.active() ? caja.findField(QStringLiteral("Id_Almacen")) : nullptr;
    const QString id = almacen && !caja.isEmpty() ? almacen->asString() : QString();
    if (!id.isEmpty()) tblPrincipal.fieldByName(QStringLiteral("IdAlmacen"))->setAsString(id);
    // Called even with an empty id, so the address is always reloaded for the new order.
    CargarDireccionAlmacen(id);
}

// Runs only when Nuevo succeeded. The proposed number is kept in numeroPropuesto_ so
// GuardarRegistro can pass it on at insert; the date is set to now and the state to En Proceso.
void TfrmPedidosAproveedores::DespuesNuevo(QObject*, bool hecho) {
    if (!hecho) return;
    const QString numero = QString::number(SiguientePedido(*tblPrincipal.connection()));
    edtIdPedido->writeText(numero);
    numeroPropuesto_ = numero.toInt();
    tblPrincipal.fieldByName(QStringLiteral("Fecha"))->setAsDateTime(QDateTime::currentDateTime());
    tblPrincipal.fieldByName(QStringLiteral("Estado"))->setAsString(CodigoEstado(EstadoPedido::EnProceso));
}

// Editing is refused in any state other than En Proceso.
bool TfrmPedidosAproveedores::AntesEditar(QObject*) {
    return EstadoComoNumero(textoDe(tblPrincipal, "Estado")) == static_cast<int>(EstadoPedido::EnProceso);
}

bool TfrmPedidosAproveedores::AntesBorrar(QObject*) {
    // Deletion depends on the numeric order of the states: allowed only below SemiServido's
    // number.
    if (EstadoComoNumero(textoDe(tblPrincipal, "Estado")) < static_cast<int>(EstadoPedido::SemiServido)) return true;
    showMessage(QStringLiteral("No se puede borrar un pedido cuyo estado es Servido ó semi-servido"), QString(),
                Icon::Information);
    return false;
}

// All three key edits are checked as trimmed text, so spaces alone fail.
bool TfrmPedidosAproveedores::AntesAceptar(QObject*) {
    if (!edtIdPedido->text().trimmed().isEmpty() && !edtIdProveedor->text().trimmed().isEmpty() &&
        !DBedtIdAlmacen->text().trimmed().isEmpty())
        return true;
    showMessage(QStringLiteral("Los campos Pedido, Proveedor y Álmacen son obligatorios.Por favor revise los datos"),
                QStringLiteral(" Aviso"), Icon::Information);
    return false;
}

// Gathers what the save takes with it. The proposed number applies only at insert; the automatic
// lines and completar_ are set by the two actions around AceptarExecute. A line still open is
// written through the callbacks, on the same connection as the order.
void TfrmPedidosAproveedores::GuardarRegistro() {
    OpcionesPedido o;
    if (tblPrincipal.state() == DatasetState::Insert) o.numeroPropuesto = numeroPropuesto_;
    o.lineas = lineasAutomaticas_;
    o.completar = completar_;
    if (lineas->Pendiente()) {
        // The line's stock rows are set with the order's, after both are written.
        o.escribirConElPedido = [this](plataforma::bd::Connection& c) {
            lineas->EscribirPendiente(c, false);
            return std::exchange(paresLinea_, {});
        };
        o.tomarConElPedido = [this] { lineas->TomarPendiente(); };
        o.nombradosConElPedido = [this] { return ReferenciasDeLineaPedido(lineas->tblLineas); };
    }
    GuardarPedido(*tblPrincipal.connection(), tblPrincipal, o);
    // Cleared only after GuardarPedido returns; if it throws, the proposal stays for the next
    // attempt.
    numeroPropuesto_.reset();
}

bool TfrmPedidosAproveedores::BorrarRegistro(plataforma::bd::Dataset* ds) {
    // Without confirmation, returning false leaves the order untouched.
    if (!ConfirmarBorrado()) return false;
    BorrarPedido(*ds->connection(), *ds, &lineas->tblLineas);
    return true;
}

// ---- Actions ------------------------------------------------------------------------------

void TfrmPedidosAproveedores::ALCompletadoExecute() {
    // completar_ is true only for the length of AceptarExecute, where GuardarRegistro reads it.
    if (!ALCompletado->isEnabled()) return;
    completar_ = true;
    AceptarExecute(Aceptar);
    completar_ = false;
}

void TfrmPedidosAproveedores::ArticulosproveedorExecute() {
    if (!Articulosproveedor->isEnabled()) return;
    // An open line is accepted first; if its checks fail, nothing is loaded.
    if (!lineas->AceptarLinea()) return;  // a pending line goes first, with its checks
    lineasAutomaticas_ = ArticulosBajoMinimo(*tblPrincipal.connection(), IdDeTexto(edtIdProveedor->text()),
                                             IdDeTexto(DBedtIdAlmacen->text()));
    if (lineasAutomaticas_.empty()) {
        showMessage(QStringLiteral("No se han encontrado artículos bajos de stock del proveedor seleccionado en este "
                                   "almacén"),
                    QStringLiteral("Sin datos para añadir al Pedido"), Icon::Information);
        return;
    }
    // The lines are saved with the order through GuardarRegistro, cleared in every case, and
    // reloaded only when the save succeeded.
    const bool hecho = AceptarExecute(Aceptar);
    lineasAutomaticas_.clear();
    if (hecho) lineas->tblLineas.refresh();
}

void TfrmPedidosAproveedores::ImprimirPedido(char modo) {
    // Only a shown order can be printed: in Browse, with a row.
    if (tblPrincipal.state() != DatasetState::Browse || tblPrincipal.isEmpty()) return;
    const QString id = QString::number(NumeroPedido());
    // The destructor deletes the report on every exit, including an exception, so each call builds
    // a new report object.
    struct Liberar {
        ~Liberar() {
            delete InfPedidoProveedores;
            InfPedidoProveedores = nullptr;
        }
    } liberar;
    if (!InfPedidoProveedores) InfPedidoProveedores = new TInfPedidoProveedores(*tblPrincipal.connection());
    InfPedidoProveedores->CargarPedido(id);
    PresentarInforme(InfPedidoProveedores->Componer(), modo, InfPedidoProveedores->Copias);
    // The order is marked printed after it is presented, in both modes.
    InfPedidoProveedores->MarcarImpresos();
    if (modo == 'I') {
        // Opened again, on its first order, so that the mark shows.
        tblPrincipal.close();
        tblPrincipal.open();
    } else {
        // A preview refreshes the row in place instead of reopening the table.
        tblPrincipal.refresh();
    }
    MostrarImpreso();
    // Printing changes Impreso, so the frame and the actions are updated afterwards.
    ActualizarAcciones();
}
