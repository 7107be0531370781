/*
 * Runs the delivery-note window on PV_ALBARANES: a header built from the shared purchase rows, a
 * state frame, and an EditorLineas panel for PV_ALBARANES_LINEAS. All enabling goes through one
 * place. ActualizarAccionesPropias gathers an EstadoVentanaAlbaran, and HabilitacionAlbaran turns
 * it into the states of the actions. It runs, alongside MostrarEstado, whenever either data source
 * changes data or state. Line writes go through the editor's hooks: the links of a line are read
 * before it is written or deleted, kept in vinculosLinea_, and passed to ActualizarServidos after
 * the write. Each action checks its own enabled state again before acting.
 */
#include "admin/stocks/Formalbaranes.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/principal/Editorlineas.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "admin/principal/Formbusquedaalmacenes.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/principal/Formbusquedaarticulospedidos.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "admin/principal/Formbusquedaunidades.h"
#include "admin/principal/Iconosbarra.h"
#include "admin/stocks/Albaranes.h"
#include "admin/stocks/CabeceraCompra.h"
#include "admin/stocks/Controles.h"
#include "admin/stocks/Escritura.h"
#include "admin/stocks/Formlanzadoralbaranes.h"
#include "admin/stocks/Formseleccionpedido.h"
#include "admin/stocks/Formunidadespedidos.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;
using escritura::P;

TfrmAlbaranes* frmAlbaranes = nullptr;

// A transfer needs a stored note (Browse) in process with lines. Loading an order needs the header
// in Edit, in process, with a supplier. Printing needs Browse. A transferred note is never
// editable, whatever the base window allows. Example: an in-process note being browsed with no
// lines enables only Imprimir, plus Editar if the base allows it.
AccionesAlbaran HabilitacionAlbaran(const EstadoVentanaAlbaran& e) {
    const bool enProceso = e.estado == CodigoEstado(EstadoAlbaran::EnProceso);
    AccionesAlbaran a;
    a.Traspasado = e.estado == CodigoEstado(EstadoAlbaran::Traspasado);
    a.TraspasoStock = e.cabecera == DatasetState::Browse && enProceso && e.hayLineas;
    a.CargaDatos = e.cabecera == DatasetState::Edit && enProceso && e.hayProveedor;
    a.Imprimir = e.cabecera == DatasetState::Browse;
    a.Editar = e.editarBase && !a.Traspasado;
    return a;
}

// Tries the code against each source in turn and stops at the first hit, recording which in tipo:
// '1' the barcode table, '2' the article id, '3' the article's own barcode, '4' its supplier
// reference, '5' a reference in PV_ARTICULOS_PROVEEDORES. When nothing matches, the result keeps
// its default tipo and no article.
ArticuloCodigo BuscarArticuloPorCodigo(plataforma::bd::Connection& c, const QString& codigo, int proveedor) {
    ArticuloCodigo r;
    const auto hay = [&](const QString& sql, const QVariant& valor) {
        return c.select(sql, P({{"codigo", valor}}));
    };
    bool esNumero = false;
    // The trimmed text is used only for the numeric test. Every other query binds codigo as
    // passed.
    const qlonglong id = codigo.trimmed().toLongLong(&esNumero);
    std::unique_ptr<plataforma::bd::RecordStore> f;
    int articulo = 0;
    if ((f = hay(QStringLiteral("SELECT ID_ARTICULO FROM PV_CODBART WHERE CODIGOBARRAS = :codigo"), codigo))->rowCount()) {
        r.tipo = '1';
        articulo = f->value(0, 0).toInt();
    } else if ((f = hay(QStringLiteral("SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE ID_ARTICULO = :codigo"),
                        esNumero ? id : -1))
                   ->rowCount()) {
        r.tipo = '2';
        articulo = f->value(0, 0).toInt();
    } else if ((f = hay(QStringLiteral("SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE CODIGOBARRAS = :codigo"), codigo))
                   ->rowCount()) {
        r.tipo = '3';
        articulo = f->value(0, 0).toInt();
    } else if ((f = hay(QStringLiteral("SELECT ID_ARTICULO FROM PV_ARTICULOS WHERE REF_PROVEEDOR = :codigo"), codigo))
                   ->rowCount()) {
        r.tipo = '4';
        articulo = f->value(0, 0).toInt();
    } else if ((f = hay(QStringLiteral("SELECT id_articulo, ref_proveedor, precio FROM PV_ARTICULOS_PROVEEDORES WHERE "
                                       "ref_proveedor = :codigo ORDER BY id_proveedor"),
                        codigo))
                   ->rowCount()) {
        r.tipo = '5';
        articulo = f->value(0, 0).toInt();
        r.referencia = f->value(0, 1).toString();
        r.precio = f->value(0, 2).toDouble();
    } else {
        return r;
    }
    r.articulo = articulo;
    r.nombre = c.scalar(QStringLiteral("SELECT NOMBRE FROM PV_ARTICULOS WHERE ID_ARTICULO = :a"), P({{"a", articulo}}))
                   .toString();
    // A '5' match already carries a reference and price, so the per-supplier query is skipped.
    if (r.tipo == '5') return r;
    const auto prov = c.select(QStringLiteral("SELECT ref_proveedor, precio FROM PV_ARTICULOS_PROVEEDOR WHERE "
                                              "id_articulo = :a AND id_proveedor = :p"),
                               P({{"a", articulo}, {"p", proveedor}}));
    // For '1' to '4', this supplier's row supplies the reference and price. Without such a row,
    // only a '4' match keeps the typed code as the reference.
    if (prov->rowCount()) {
        r.referencia = prov->value(0, 0).toString();
        r.precio = prov->value(0, 1).toDouble();
    } else if (r.tipo == '4') {
        r.referencia = codigo;
    }
    return r;
}

namespace {

QString textoDe(const plataforma::bd::Dataset& ds, const char* campo) {
    return ds.fieldByName(QLatin1String(campo))->asString();
}

QString ErrorLinea() { return QStringLiteral("Ha ocurrido un error.\n Por favor revise los datos"); }

}  // namespace

TfrmAlbaranes::TfrmAlbaranes(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmAlbaranes"));
    setWindowTitle(QStringLiteral("Gestión de Albaranes"));
    Tabla(QStringLiteral("PV_ALBARANES"));
    PonerTag(PanelDatos, 2);  // the lines can be looked through while the note is only shown
    TablasCompra(tblPrincipal, QStringLiteral("IdAlbaran"), tblProveedor, tblAlmacen, tblArticulos, tblUnidades);

    // ---- Toolbar: the note list, the articles window.
    Imprimir = CrearAccion("Imprimir", QStringLiteral("Imprimir"), QStringLiteral("Listado de albaranes"), 0,
                           IconoCabecera(Icono::Imprimir));
    ToolBar1->addSeparator();
    btnImprimir = BotonBarra("btnImprimir", Imprimir);
    auto* articulos = CrearAccion("ALArticulos", QStringLiteral("Artículos"), QStringLiteral("Abre la ventana de artículos"),
                                  0, IconoBarra(QStringLiteral("ALArticulos")));
    ToolButton4 = BotonBarra("ToolButton4", articulos);
    // The toolbar button relays to the articles action set by PonerAccionArticulos, only while
    // that action exists and is enabled.
    connect(articulos, &QAction::triggered, this, [this] {
        if (accionArticulos_ && accionArticulos_->isEnabled()) accionArticulos_->trigger();
    });
    // Each handler runs inside runShowingErrors, so an exception from an action ends as a message
    // instead of escaping the signal.
    connect(Imprimir, &QAction::triggered, this, [this] { runShowingErrors([this] { ImprimirExecute(); }); });
    TraspasoStock = CrearAccion("TraspasoStock", QStringLiteral("Traspaso a Stock"),
                                QStringLiteral("Traspasa los productos de este albarán al Stock. "), 0, QIcon());
    CargaDatos = CrearAccion("CargaDatos", QStringLiteral("Carga Datos de un Pedido"),
                             QStringLiteral("Añade al albarán las líneas de un pedido del proveedor"), 0, QIcon());
    connect(TraspasoStock, &QAction::triggered, this, [this] { runShowingErrors([this] { TraspasoStockExecute(); }); });
    connect(CargaDatos, &QAction::triggered, this, [this] { runShowingErrors([this] { CargaDatosExecute(); }); });

    // ---- Key panel: the number (typed only while a new note is entered) and the transfer.
    DBedtIdAlbaran = Campo<DBEdit>(PanelClave, QStringLiteral("Albarán"), QStringLiteral("IdAlbaran"));
    DBedtIdAlbaran->setObjectName(QStringLiteral("DBedtIdAlbaran"));
    DBedtIdAlbaran->setMaximumWidth(90);
    {
        QFont f = DBedtIdAlbaran->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() + 1);
        DBedtIdAlbaran->setFont(f);
    }
    // Builds a text-only button driven by its action. Its enabled state and label follow that
    // action.
    const auto botonTexto = [](QWidget* padre, const char* nombre, QAction* accion) {
        auto* b = new QToolButton(padre);
        b->setObjectName(QLatin1String(nombre));
        b->setDefaultAction(accion);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumHeight(28);
        b->setMinimumWidth(170);
        b->setFocusPolicy(Qt::NoFocus);
        BotonConAspectoPropio(b);
        return b;
    };
    btnTraspasoStock = botonTexto(PanelClave, "btnTraspasoStock", TraspasoStock);
    PonerTag(btnTraspasoStock, 0);  // its action says when it can be used
    // The transfer button is placed only when the number edit's row layout is found.
    if (QHBoxLayout* fila = FilaDe(DBedtIdAlbaran)) {
        fila->addStretch(1);
        fila->addWidget(btnTraspasoStock);
    }

    // ---- Data panel: the note at the left, its state at the right, the lines below.
    auto* datos = static_cast<QBoxLayout*>(PanelDatos->layout());
    // ColocarFilasCompra builds the date, supplier and warehouse rows. The widgets it returns are
    // copied into this window's members, which the rest of the window uses.
    const FilasCompra filas = ColocarFilasCompra(*this, "pnlAlbaran", QStringLiteral("Fecha Albarán"), 280);
    dtpFecha = filas.dtpFecha;
    edtIdProveedor = filas.edtIdProveedor;
    edtProveedor = filas.edtProveedor;
    SpeedButton1 = filas.SpeedButton1;
    DBedtIdAlmacen = filas.DBedtIdAlmacen;
    edtAlmacen = filas.edtAlmacen;
    SpeedButton5 = filas.SpeedButton5;
    DBMemo1 = ColocarObservaciones(*this, filas.izquierda);
    QFrame* derecha = filas.derecha;

    auto* columna = new QVBoxLayout(derecha);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(6);
    shpImpreso = new QFrame(derecha);
    shpImpreso->setObjectName(QStringLiteral("shpImpreso"));
    auto* enMarco = new QVBoxLayout(shpImpreso);
    enMarco->setContentsMargins(8, 4, 8, 4);
    enMarco->setSpacing(2);
    auto* titulo = new QLabel(QStringLiteral("Estado"), shpImpreso);
    enMarco->addWidget(titulo);
    lblEstado = new QLabel(shpImpreso);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    {
        QFont f = lblEstado->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() + 5);
        lblEstado->setFont(f);
        lblEstado->setStyleSheet(QStringLiteral("color: #000080;"));
    }
    enMarco->addWidget(lblEstado);
    lblTraspasado = new QLabel(QStringLiteral("Albarán Traspasado a Stock -"), shpImpreso);
    lblTraspasado->setObjectName(QStringLiteral("lblTraspasado"));
    lblTraspasado->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    enMarco->addWidget(lblTraspasado);
    // The transfer date under its caption: the weekday, date and time need the
    // frame's whole width.
    lblFechaTraspaso = new QLabel(QStringLiteral("Fecha Traspaso :"), shpImpreso);
    lblFechaTraspaso->setObjectName(QStringLiteral("lblFechaTraspaso"));
    lblFechaTraspasoValor = new QLabel(shpImpreso);
    lblFechaTraspasoValor->setObjectName(QStringLiteral("lblFechaTraspasoValor"));
    enMarco->addWidget(lblFechaTraspaso);
    enMarco->addWidget(lblFechaTraspasoValor);
    columna->addWidget(shpImpreso);
    btnCargarDatos = botonTexto(derecha, "btnCargarDatos", CargaDatos);
    btnCargarDatos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    columna->addWidget(btnCargarDatos);
    columna->addStretch(1);
    derecha->setFixedWidth(260);

    // ---- The lines
    lineas = new EditorLineas(*this, PanelDatos, QStringLiteral("PV_ALBARANES_LINEAS"), QStringLiteral("IdAlbaran"));
    datos->setStretchFactor(lineas->Panel, 1);
    plataforma::bd::Table& tl = lineas->tblLineas;
    tl.setIndexFieldNames(QStringLiteral("Linea"));
    // Lookups give each line its article name and unit description from the tables opened in
    // AbrirTablasAuxiliares.
    tl.addLookupField(QStringLiteral("NombreArticulo"), QStringLiteral("IdArticulo"), &tblArticulos,
                      QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE"));
    tl.addLookupField(QStringLiteral("DescUnidades"), QStringLiteral("Unidades"), &tblUnidades, QStringLiteral("Unidad"),
                      QStringLiteral("Descripcion"));
    tl.addCalculatedField(QStringLiteral("PedidoCalculado"), plataforma::bd::ColumnType::Text);
    // Builds the grid's order column. IdPedido 12 with a date gives "Nº: 12" followed by two
    // spaces and the formatted date; without a date, only the number part; an empty or "0"
    // IdPedido gives empty text.
    tl.onCalcFields = [](plataforma::bd::Dataset& l) {
        const QString pedido = textoDe(l, "IdPedido");
        const plataforma::bd::Field* fecha = l.fieldByName(QStringLiteral("FechaPedido"));
        l.fieldByName(QStringLiteral("PedidoCalculado"))
            ->setAsString(pedido.isEmpty() || pedido == QLatin1String("0")
                              ? QString()
                              : QStringLiteral("Nº: ") + pedido + QStringLiteral("  ") +
                                    (fecha->isNull() ? QString()
                                                     : plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yy"),
                                                                                         fecha->asDateTime())));
    };
    lineas->Rejilla->setObjectName(QStringLiteral("DBGrid1"));
    lineas->Rejilla->setRowHeight(22);
    lineas->Rejilla->setMinimumHeight(92);
    lineas->Columnas({{QStringLiteral("IdArticulo"), QStringLiteral("Id"), 50, Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("NombreArticulo"), QStringLiteral("Nombre del Articulo"), 220},
                      {QStringLiteral("CantidadServida"), QStringLiteral("Uds. Servidas"), 90, Qt::AlignCenter, true,
                       QColor(0x80, 0, 0)},  // bold maroon
                      {QStringLiteral("Unidades"), QStringLiteral("Unidades"), 70},
                      {QStringLiteral("PrecioArticulo"), QStringLiteral("Precio Proveedor"), 110,
                       Qt::AlignRight | Qt::AlignVCenter},
                      {QStringLiteral("PedidoCalculado"), QStringLiteral("Pedido"), 130}});
    lineas->Rejilla->setStyleSheet(QString());
    lineas->Nuevo->setToolTip(QStringLiteral("Añadir una nueva línea"));
    lineas->Editar->setToolTip(QStringLiteral("Modificar la línea seleccionada actualmente"));
    lineas->Aceptar->setToolTip(QStringLiteral("Aceptar la operación sobre la línea"));
    lineas->Cancelar->setToolTip(QStringLiteral("Cancelar la operación sobre esta línea"));
    lineas->Borrar->setToolTip(QStringLiteral("Borrar la línea seleccionada"));

    DBedtIdArticulo = lineas->Campo<DBEdit>(QStringLiteral("Artículo"), QStringLiteral("IdArticulo"));
    DBedtIdArticulo->setObjectName(QStringLiteral("DBedtIdArticulo"));
    DBedtIdArticulo->setMaximumWidth(110);
    SoloDigitos(DBedtIdArticulo);  // bound to the integer IdArticulo
    lblNombreArt = NombreDe(lineas->PanelLinea, &lineas->dsLineas, QStringLiteral("NombreArticulo"), 240);
    lblNombreArt->setObjectName(QStringLiteral("lblNombreArt"));
    // Picking an article in the search goes on to ElegidoArticulo with the chosen key.
    sbBuscarArticulos = DeclararLista<TfrmBusquedaArticulos>(
        DBedtIdArticulo, lblNombreArt, [this](TfrmBusqueda& b) { ElegidoArticulo(b.GetCodClave()); });
    sbBuscarArticulos->setObjectName(QStringLiteral("sbBuscarArticulos"));
    sbBuscarArticulosPedidos = new QToolButton(lineas->PanelLinea);
    sbBuscarArticulosPedidos->setObjectName(QStringLiteral("sbBuscarArticulosPedidos"));
    sbBuscarArticulosPedidos->setText(QStringLiteral("P"));
    sbBuscarArticulosPedidos->setToolTip(QStringLiteral("Líneas pendientes de los pedidos"));
    sbBuscarArticulosPedidos->setFocusPolicy(Qt::NoFocus);
    // The "P" button is placed right after the article search button in the same row.
    if (QHBoxLayout* fila = FilaDe(DBedtIdArticulo)) fila->insertWidget(fila->indexOf(sbBuscarArticulos) + 1, sbBuscarArticulosPedidos);
    connect(sbBuscarArticulosPedidos, &QToolButton::clicked, this,
            [this] { runShowingErrors([this] { sbBuscarArticulosPedidosClick(); }); });
    DBedtRefProveedor =
        lineas->Campo<DBEdit>(QStringLiteral("Ref Proveedor"), QStringLiteral("RefProveedor"), lblNombreArt);
    DBedtRefProveedor->setObjectName(QStringLiteral("DBedtRefProveedor"));
    DBedtRefProveedor->setMaximumWidth(130);
    DBedtCantidadServida =
        lineas->Campo<DBEdit>(QStringLiteral("Cantidad Recibidas"), QStringLiteral("CantidadServida"));
    DBedtCantidadServida->setObjectName(QStringLiteral("DBedtCantidadServida"));
    DBedtCantidadServida->setMaximumWidth(70);
    ComaDecimal(DBedtCantidadServida);
    DBedtUnidades = lineas->Campo<DBEdit>(QStringLiteral("Unidad"), QStringLiteral("Unidades"), DBedtCantidadServida);
    DBedtUnidades->setObjectName(QStringLiteral("DBedtUnidades"));
    DBedtUnidades->setMaxLength(kLargoUnidad);
    DBedtUnidades->setMaximumWidth(60);
    edtDescUnidades = NombreDe(lineas->PanelLinea, &lineas->dsLineas, QStringLiteral("DescUnidades"), 150);
    sbBuscarUnidades = DeclararLista<TfrmBusquedaUnidades>(DBedtUnidades, edtDescUnidades);
    sbBuscarUnidades->setObjectName(QStringLiteral("sbBuscarUnidades"));
    DBedtPrecio = lineas->Campo<DBEdit>(QStringLiteral("Precio Proveedor"), QStringLiteral("PrecioArticulo"));
    DBedtPrecio->setObjectName(QStringLiteral("DBedtPrecio"));
    DBedtPrecio->setMaximumWidth(90);
    ComaDecimal(DBedtPrecio);
    // Tightens the line panel's margins, and its rows' spacing when the panel's first item is a
    // grid.
    if (auto* filas = qobject_cast<QBoxLayout*>(lineas->PanelLinea->layout())) {
        filas->setContentsMargins(8, 4, 8, 4);
        if (auto* rejilla = qobject_cast<QGridLayout*>(filas->itemAt(0)->layout())) rejilla->setVerticalSpacing(3);
    }
    // Starts hidden. The stateChanged handler below shows it while a line is pending.
    lineas->PanelLinea->setVisible(false);

    // Fills a new line with the next line number of this note, the header's warehouse and supplier
    // as typed, and the current time as order date.
    lineas->InicializarLinea = [this](plataforma::bd::Dataset& l) {
        const int albaran = NumeroAlbaran();
        plataforma::bd::Connection& c = Conexion();
        l.fieldByName(QStringLiteral("Linea"))->setAsInteger(SiguienteLineaAlbaran(c, albaran));
        // A line typed by hand carries the order of the note's last line.
        const QVariant pedido =
            c.scalar(QStringLiteral("SELECT IdPedido FROM PV_ALBARANES_LINEAS WHERE IdAlbaran = :a ORDER BY Linea DESC"),
                     P({{"a", albaran}}));
        // IdPedido is set only when the note already has a line whose last IdPedido is not null. A
        // note's first line keeps its default.
        if (pedido.isValid() && !pedido.isNull()) l.fieldByName(QStringLiteral("IdPedido"))->setValue(pedido);
        l.fieldByName(QStringLiteral("IdAlmacen"))->setAsString(DBedtIdAlmacen->text());
        l.fieldByName(QStringLiteral("IdProveedor"))->setAsString(edtIdProveedor->text());
        l.fieldByName(QStringLiteral("FechaPedido"))->setAsDateTime(QDateTime::currentDateTime());
    };
    // A line is accepted only with a positive article id and some quantity. Otherwise a message is
    // shown and false keeps the line pending.
    lineas->AntesAceptarLinea = [this] {
        const plataforma::bd::Dataset& l = lineas->tblLineas;
        if (IdDeTexto(textoDe(l, "IdArticulo")) > 0 && !textoDe(l, "CantidadServida").isEmpty()) return true;
        showMessage(ErrorLinea(), QStringLiteral("Error al introducir datos"), Icon::Information);
        return false;
    };
    lineas->EscribirAlAceptar = [this](plataforma::bd::Connection& c) {
        // The links found before the write are kept until the after-write hook applies them.
        vinculosLinea_ = AntesDeGuardarLineaAlbaran(c, lineas->tblLineas);
    };
    lineas->EscribirAlBorrar = [this](plataforma::bd::Connection& c) {
        vinculosLinea_ = AntesDeBorrarLineaAlbaran(c, lineas->tblLineas);
    };
    // One handler serves both after-accept and after-delete. std::exchange empties vinculosLinea_,
    // so the same links are never applied twice.
    lineas->EscribirTrasAceptar = lineas->EscribirTrasBorrar = [this](plataforma::bd::Connection& c) {
        ActualizarServidos(c, std::exchange(vinculosLinea_, {}));
    };
    // The line panel shows while a line is being keyed, and hides at once after.
    connect(&lineas->dsLineas, &plataforma::bd::DataSource::stateChanged, this, [this] {
        lineas->PanelLinea->setVisible(lineas->Pendiente());
        AjustarEdicionLinea();
        ActualizarAccionesPropias();
    });
    connect(&lineas->dsLineas, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        // A single field's change is ignored. Only a null field, meaning a whole-record change,
        // adjusts the panel and actions.
        if (f) return;
        AjustarEdicionLinea();
        ActualizarAccionesPropias();  // another note's lines
    });
    connect(lineas->Editar, &QAction::triggered, this, [this] { AjustarEdicionLinea(); });
    // Enter in the article edit looks up the typed code only while a new line is being inserted.
    connect(DBedtIdArticulo, &QLineEdit::returnPressed, this, [this] {
        if (lineas->tblLineas.state() == DatasetState::Insert)
            runShowingErrors([this] { BuscarCodigoArticulo(DBedtIdArticulo->text()); });
    });

    // Any header change, of any field, refreshes the state frame and the actions.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field*) {
        MostrarEstado();
        ActualizarAccionesPropias();
    });
    // Fills the state frame and actions once, before any data event fires.
    MostrarEstado();
    ActualizarAccionesPropias();
}

TfrmAlbaranes::~TfrmAlbaranes() = default;

QSize TfrmAlbaranes::sizeHint() const {
    // Caps the suggested height at 600 and gives a width of at least 820.
    return TfrmCabecera::sizeHint().boundedTo(QSize(QWIDGETSIZE_MAX, 600)).expandedTo(QSize(820, 0));
}

plataforma::bd::Connection& TfrmAlbaranes::Conexion() { return *tblPrincipal.connection(); }

void TfrmAlbaranes::PonerAccionArticulos(QAction* accion) {
    accionArticulos_ = accion;
    if (accion) connect(accion, &QAction::changed, this, [this] { ActualizarAccionesPropias(); });
    ActualizarAccionesPropias();
}

int TfrmAlbaranes::NumeroAlbaran() const {
    // Gives 0 while the main table is closed, and the current note's number otherwise.
    return tblPrincipal.active() ? tblPrincipal.fieldByName(QStringLiteral("IdAlbaran"))->asInteger() : 0;
}

void TfrmAlbaranes::AjustarEdicionLinea() {
    // The article of a stored line stays: only its quantity, unit, reference and price change.
    const bool nueva = lineas->tblLineas.state() == DatasetState::Insert;
    if (lineas->tblLineas.state() == DatasetState::Edit) {
        DBedtIdArticulo->setReadOnly(true);
        FondoSoloLectura(DBedtIdArticulo);
    }
    // Both article searches are enabled only while inserting. Choosing another article is reserved
    // for new lines.
    sbBuscarArticulos->setEnabled(nueva);
    sbBuscarArticulosPedidos->setEnabled(nueva);
}

// Visibility is measured against the lines panel, so this holds even while the window itself is
// hidden.
bool TfrmAlbaranes::PanelLineaAbierto() const { return lineas->PanelLinea->isVisibleTo(lineas->Panel); }

void TfrmAlbaranes::AbrirTablasAuxiliares() {
    for (plataforma::bd::Table* t : {&tblUnidades, &tblArticulos, &tblProveedor, &tblAlmacen}) t->open();
    tblPrincipal.refresh();  // the names, now that their tables are open
    MostrarEstado();
}

void TfrmAlbaranes::ActualizarAccionesPropias() {
    if (!TraspasoStock || !lineas) return;  // still being built
    EstadoVentanaAlbaran e;
    e.cabecera = tblPrincipal.state();
    // A row counts when the table has records or an insert is pending, so a new note's Estado is
    // read too.
    const bool hayFila = tblPrincipal.active() && (tblPrincipal.recordCount() > 0 || e.cabecera == DatasetState::Insert);
    e.estado = hayFila ? textoDe(tblPrincipal, "Estado") : QString();
    e.hayLineas = lineas->tblLineas.active() && lineas->tblLineas.recordCount() > 0;
    e.hayProveedor = !edtIdProveedor->text().trimmed().isEmpty();
    e.editarBase = Editar->isEnabled();
    const AccionesAlbaran a = HabilitacionAlbaran(e);
    TraspasoStock->setEnabled(a.TraspasoStock);
    CargaDatos->setEnabled(a.CargaDatos);
    Imprimir->setEnabled(a.Imprimir);
    Editar->setEnabled(a.Editar);
    // The articles button follows the relayed action, and stays off while none is set.
    ToolButton4->defaultAction()->setEnabled(accionArticulos_ && accionArticulos_->isEnabled());
    lblTraspasado->setVisible(a.Traspasado);
    lblFechaTraspaso->setVisible(a.Traspasado);
    lblFechaTraspasoValor->setVisible(a.Traspasado);
}

void TfrmAlbaranes::MostrarEstado() {
    if (!lblEstado) return;
    const bool hayFila = tblPrincipal.active() && (tblPrincipal.recordCount() > 0 || tblPrincipal.state() == DatasetState::Insert);
    const QString estado = hayFila ? textoDe(tblPrincipal, "Estado") : QString();
    lblEstado->setText(TextoEstadoAlbaran(estado, false));
    const plataforma::bd::Field* fecha = hayFila ? tblPrincipal.fieldByName(QStringLiteral("Fecha_Traspaso_Stock")) : nullptr;
    // The transfer date is shown with Spanish weekday names. No row, or a null date, leaves the
    // label empty.
    lblFechaTraspasoValor->setText(fecha && !fecha->isNull()
                                       ? QLocale(QLocale::Spanish, QLocale::Spain)
                                             .toString(fecha->asDateTime(), QStringLiteral("dddd dd/MM/yy   HH:mm"))
                                       : QString());
    // A red border marks a printed note, and a grey one any other.
    shpImpreso->setStyleSheet(MarcoImpresoVisible() ? QStringLiteral("QFrame#shpImpreso { border: 2px solid red; }")
                                                    : QStringLiteral("QFrame#shpImpreso { border: 1px solid #a0a0a0; }"));
}

bool TfrmAlbaranes::MarcoImpresoVisible() const {
    // False with no records, so the border stays grey while the first note is being inserted.
    return tblPrincipal.active() && tblPrincipal.recordCount() > 0 &&
           tblPrincipal.fieldByName(QStringLiteral("Impreso"))->asBoolean();
}

// ---- Operations --------------------------------------------------------------------------

bool TfrmAlbaranes::EsCompuesto(const QString& idArticulo) { return ArticuloCompuesto(Conexion(), idArticulo); }

bool TfrmAlbaranes::ArticuloEnAlbaran(const QString& idArticulo, const QString& idAlbaran) {
    // True when this note already has a line for the article. Both ids are parsed with IdDeTexto.
    return Conexion()
               .select(QStringLiteral("Select idPedido,idArticulo  from PV_ALBARANES_LINEAS where idArticulo = :articulo "
                                      "and idAlbaran = :albaran"),
                       P({{"articulo", IdDeTexto(idArticulo)}, {"albaran", IdDeTexto(idAlbaran)}}))
               ->rowCount() > 0;
}

void TfrmAlbaranes::CargarDatosProveedor(const QString& idArticulo, const QString& idProveedor) {
    DatosProveedorEnLinea(*lineas, idArticulo, idProveedor);
}

void TfrmAlbaranes::ElegidoArticulo(const QString& idArticulo) {
    // ArticuloElegido is told whether the article is already on this note. When it returns false,
    // focus does not move.
    if (!ArticuloElegido(*lineas, idArticulo, ArticuloEnAlbaran(idArticulo, QString::number(NumeroAlbaran())),
                         edtIdProveedor->text()))
        return;
    // Focus moves to the quantity only when that edit can take input.
    if (DBedtCantidadServida->isVisible() && !DBedtCantidadServida->isReadOnly())
        DBedtCantidadServida->setFocus(Qt::OtherFocusReason);
}

bool TfrmAlbaranes::BuscarCodigoArticulo(const QString& codigo) {
    // Works only while inserting a line. It returns false when no code matches, and the line is
    // then left as it was.
    if (lineas->tblLineas.state() != DatasetState::Insert) return false;
    const ArticuloCodigo a = BuscarArticuloPorCodigo(Conexion(), codigo.trimmed(), IdDeTexto(edtIdProveedor->text()));
    if (!a.tipo) return false;
    plataforma::bd::Dataset& l = lineas->tblLineas;
    l.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(a.articulo);
    // Reference and price are written only when the lookup found them, so typed values are not
    // cleared.
    if (a.referencia) l.fieldByName(QStringLiteral("RefProveedor"))->setAsString(*a.referencia);
    if (a.precio) l.fieldByName(QStringLiteral("PrecioArticulo"))->setAsFloat(*a.precio);
    if (DBedtCantidadServida->isVisible()) DBedtCantidadServida->setFocus(Qt::OtherFocusReason);
    return true;
}

// Fills the pending line from a pending order line picked in the search: order, line and article
// come from its three keys.
void TfrmAlbaranes::sbBuscarArticulosPedidosClick() {
    if (!lineas->Pendiente()) return;
    TfrmBusquedaArticulosPedidos busqueda;
    busqueda.BuscarInicial();
    if (execModal(busqueda) != QDialog::Accepted) return;
    const int pedido = IdDeTexto(busqueda.GetCodClave()), linea = IdDeTexto(busqueda.GetCodClave2());
    plataforma::bd::Dataset& l = lineas->tblLineas;
    l.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(IdDeTexto(busqueda.GetCodClave3()));
    l.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(pedido);
    l.fieldByName(QStringLiteral("LineaPedido"))->setAsInteger(linea);
    const auto fila = Conexion().select(QStringLiteral("SELECT CantidadPedida, CantidadServida, Unidades, RefProveedor, "
                                                       "Fecha FROM PV_ARTICULOS_PEDIDOS WHERE IdPedido = :p AND Linea = :l"),
                                        P({{"p", pedido}, {"l", linea}}));
    // When the order line is no longer there, only the three ids stay set.
    if (fila->rowCount() == 0) return;
    // Proposes what is still to be served: 10 ordered and 4 served gives 6.
    l.fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(fila->value(0, 0).toDouble() - fila->value(0, 1).toDouble());
    l.fieldByName(QStringLiteral("Unidades"))->setValue(fila->value(0, 2));
    l.fieldByName(QStringLiteral("RefProveedor"))->setValue(fila->value(0, 3));
    if (fila->value(0, 4).isValid() && !fila->value(0, 4).isNull())
        l.fieldByName(QStringLiteral("FechaPedido"))->setValue(fila->value(0, 4));
    if (DBedtCantidadServida->isVisible()) DBedtCantidadServida->setFocus(Qt::OtherFocusReason);
}

// ---- Hooks --------------------------------------------------------------------------------

void TfrmAlbaranes::DespuesNuevo(QObject*, bool hecho) {
    // A new record that failed proposes nothing.
    if (!hecho) return;
    // The proposed number is shown and kept. GuardarRegistro passes it only for an insert.
    const int numero = SiguienteAlbaran(Conexion());
    DBedtIdAlbaran->writeText(QString::number(numero));
    numeroPropuesto_ = numero;
    tblPrincipal.fieldByName(QStringLiteral("Fecha"))->setAsDateTime(QDateTime::currentDateTime());
    tblPrincipal.fieldByName(QStringLiteral("Estado"))->setAsString(CodigoEstado(EstadoAlbaran::EnProceso));
    MostrarEstado();
}

bool TfrmAlbaranes::AntesAceptar(QObject*) {
    // Both the supplier and the warehouse must have text before the header can be accepted.
    if (!edtIdProveedor->text().trimmed().isEmpty() && !DBedtIdAlmacen->text().trimmed().isEmpty()) return true;
    showMessage(QStringLiteral("Cómo mínimo deben añadirse los datos del proveedor y del almacén"), QStringLiteral("Aviso"),
                Icon::Warning);
    return false;
}

void TfrmAlbaranes::GuardarRegistro() {
    std::function<void(plataforma::bd::Connection&)> escribir;
    std::function<void()> tomar;
    // A line still being keyed is written in the same save as the header, and the editor takes it
    // afterwards.
    if (lineas->Pendiente()) {
        escribir = [this](plataforma::bd::Connection& c) { lineas->EscribirPendiente(c); };
        tomar = [this] { lineas->TomarPendiente(); };
    }
    GuardarAlbaran(Conexion(), tblPrincipal,
                   tblPrincipal.state() == DatasetState::Insert ? numeroPropuesto_ : std::nullopt, escribir, tomar);
    // Cleared only after GuardarAlbaran returns. If it throws, the proposal stays for the next
    // attempt.
    numeroPropuesto_.reset();
}

bool TfrmAlbaranes::BorrarRegistro(plataforma::bd::Dataset* ds) {
    // Nothing is deleted unless confirmed. False tells the caller no record went.
    if (!ConfirmarBorrado()) return false;
    BorrarAlbaran(Conexion(), *ds);
    return true;
}

// ---- Actions ------------------------------------------------------------------------------

void TfrmAlbaranes::TraspasoStockExecute() {
    // Checked again here because the handler can run while the action is disabled.
    if (!TraspasoStock->isEnabled()) return;
    if (askYesNo(QStringLiteral("Se traspasarán los datos de este albarán al Stock de Productos\n¿ Está seguro de "
                                "continuar con el proceso ?"),
                 QStringLiteral("Confirmación del traspaso de datos"), Icon::Question) != Answer::Yes)
        return;
    const int albaran = NumeroAlbaran();
    // Shown as stored afterwards, whether it went through or another window did it first.
    const auto releer = [this, albaran] {
        tblPrincipal.refresh();
        tblPrincipal.locate(QStringLiteral("IdAlbaran"), {albaran});
        MostrarEstado();
        ActualizarAcciones();
    };
    // releer runs on both paths, so the window shows the stored state even when the transfer
    // throws. The exception then goes on to runShowingErrors.
    try {
        TraspasarAlbaran(Conexion(), albaran, QDateTime::currentDateTime());
    } catch (...) {
        releer();
        throw;
    }
    releer();
}

void TfrmAlbaranes::CargaDatosExecute() {
    if (!CargaDatos->isEnabled()) return;
    // Each early exit shows its message and also cancels the header's pending change.
    const auto cancelar = [this](const QString& texto, const QString& titulo) {
        showMessage(texto, titulo, Icon::Information);
        CancelarExecute(Cancelar);
    };
    QString pedido;
    bool copiar = true;
    // The first callback loads the supplier's orders before the dialog shows. The second reads the
    // chosen order and the copy-quantities choice.
    const int resultado = AbrirModal<TfrmSeleccionPedido>(
        frmSeleccionPedido, this, [this](TfrmSeleccionPedido& d) { d.CargarPedidos(edtIdProveedor->text()); },
        [&](TfrmSeleccionPedido& d, int) {
            pedido = d.GetPedido();
            copiar = d.GetCopiarCantidades();
        });
    if (resultado != QDialog::Accepted || pedido.isEmpty())
        return cancelar(QStringLiteral("No ha seleccionado ningún Pedido. Se ha cancelado la operación "),
                        QStringLiteral(" Pedido Incorrecto "));
    if (askYesNo(QStringLiteral("Se añadiran los datos del pedido elegido al albarán ,\n ¿ Desea Continuar ?"),
                 QStringLiteral(" Traspaso de datos "), Icon::Question) != Answer::Yes)
        return cancelar(QStringLiteral("Se ha cancelado la operación "), QStringLiteral(" Traspaso abortado "));
    // The header's pending change goes first, as the copy leaves the note shown as stored.
    if (!CancelarExecute(Cancelar)) return;
    CopiarPedidoEnAlbaran(Conexion(), NumeroAlbaran(), IdDeTexto(pedido), copiar);
    // Closing and reopening the lines table reloads the lines the copy wrote.
    lineas->tblLineas.close();
    lineas->tblLineas.open();
    ActualizarAccionesPropias();
}

void TfrmAlbaranes::ImprimirExecute() {
    if (!Imprimir->isEnabled()) return;
    QMdiSubWindow* sub = SubVentana();
    // Opens the launcher inside the MDI area when this window is an MDI sub-window, and as a modal
    // dialog otherwise.
    if (sub && sub->mdiArea())
        AbrirEnMDI(frmLanzadorAlbaranes, sub->mdiArea());
    else
        AbrirModal(frmLanzadorAlbaranes, this);
}
