/*
 * Keeps the stock of each article in each warehouse (PV_STOCK, one row per warehouse and article
 * pair). Lookup fields give the article, warehouse and unit names from three auxiliary tables that
 * share the main table's connection, and AbrirTablasAuxiliares opens them before refreshing the
 * main table. The grid draws the stock column in bold and every row under its minimum in maroon,
 * and the stock edit turns red in the same case. The hooks set ModoEdicion, which AntesAceptar
 * uses to refuse a pair that already exists. The codes are checked on leaving their edits and
 * after a list pick, and a save that changes the row goes through GuardarFilaStock and is then
 * shown as stored.
 */
#include "admin/stocks/Formgestionstocks.h"

#include "admin/principal/Formbusquedaalmacenes.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/principal/Formbusquedaartstock.h"
#include "admin/principal/Formbusquedaunidades.h"
#include "admin/principal/RegistrosEnUso.h"
#include "admin/stocks/Controles.h"
#include "admin/stocks/Existencias.h"
#include "admin/stocks/Pedidos.h"
#include "bd/Catalogo.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/texto/Texto.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;

TfrmGestionStocks* frmGestionStocks = nullptr;

// The test is strict: stock 4 against minimum 5 is low, but stock 5 against minimum 5 is not.
bool BajoMinimo(double stock, double minimo) { return stock < minimo; }

namespace {

// The grid's text colour for rows whose stock is under their minimum.
const QColor kGranate(128, 0, 0);  // clMaroon

// A code edit of the data panel, narrow.
DBEdit* codigo(DBEdit* e, const char* nombre) {
    e->setObjectName(QLatin1String(nombre));
    e->setMaximumWidth(80);
    return e;
}

// A figure's box of the data panel: as wide as the widest figure.
DBEdit* cifra(DBEdit* e) {
    // The width is the pixel advance of the widest possible figure in the edit's own font, plus 16
    // pixels for the frame and margins.
    e->setFixedWidth(QFontMetrics(e->font()).horizontalAdvance(bd::cifraExistenciasMasAncha()) + 16);
    return e;
}

// Reads straight from the record store by store row, not through the cursor, so the grid can paint
// any row. A missing field or a negative row gives 0; with both figures at 0 the row does not
// count as under its minimum.
double numeroEn(const plataforma::bd::Dataset& ds, int fila, const char* campo) {
    const plataforma::bd::Field* f = ds.findField(QLatin1String(campo));
    return f && fila >= 0 ? ds.store()->value(fila, f->index()).toDouble() : 0;
}

}  // namespace

TfrmGestionStocks::TfrmGestionStocks(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmGestionStocks"));
    setWindowTitle(QStringLiteral("Gestión de Stocks"));
    Tabla(QStringLiteral("PV_STOCK"));
    // The row is written first, then the records it names are read (its article
    // after its stock rows, the order of the closing).
    DeclararReferencia("ID_ALMACEN", "PV_ALMACEN");
    DeclararReferencia("ID_ARTICULO", "PV_ARTICULOS");
    DeclararReferencia("UNIDADES_A_PEDIR", "Unidades");
    // All three lookup tables use the main table's connection, so the names come from the same
    // database as the stock rows.
    for (plataforma::bd::Table* t : {&tblArticulos, &tblAlmacenes, &tblUnidades}) t->setConnection(tblPrincipal.connection());
    tblArticulos.setTableName(QStringLiteral("PV_ARTICULOS"));
    tblAlmacenes.setTableName(QStringLiteral("PV_ALMACEN"));
    tblUnidades.setTableName(QStringLiteral("PV_UNIDADES"));
    // The rows are ordered by warehouse, then by article, which is the pair that identifies a
    // stock row.
    tblPrincipal.setIndexFieldNames(QStringLiteral("ID_ALMACEN;ID_ARTICULO"));
    // The names exist only while the lookup tables are open, which is why AbrirTablasAuxiliares
    // refreshes the main table after opening them.
    tblPrincipal.addLookupField(QStringLiteral("NombreArticulo"), QStringLiteral("ID_ARTICULO"), &tblArticulos,
                                QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE"));
    tblPrincipal.addLookupField(QStringLiteral("NombreAlmacen"), QStringLiteral("ID_ALMACEN"), &tblAlmacenes,
                                QStringLiteral("ID_ALMACEN"), QStringLiteral("NOMBRE"));
    // Units are matched on PV_UNIDADES' Unidad column and show its Descripcion.
    tblPrincipal.addLookupField(QStringLiteral("DescUnidades"), QStringLiteral("UNIDADES_A_PEDIR"), &tblUnidades,
                                QStringLiteral("Unidad"), QStringLiteral("Descripcion"));

    // ---- Key panel: the names of the current row in bold, the list of rows.
    lblArticulo = TituloDe(PanelClave, &dsPrincipal, QStringLiteral("NombreArticulo"), 12);
    Colocar(PanelClave, QString(), lblArticulo);
    lblAlmacen = TituloDe(PanelClave, &dsPrincipal, QStringLiteral("NombreAlmacen"), 10);
    Colocar(PanelClave, QString(), lblAlmacen);
    DBGrid1 = new DBGrid(PanelClave);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&dsPrincipal);
    // The figures' columns hold the widest figure (the stock in bold).
    const QString masAncha = bd::cifraExistenciasMasAncha();
    // Two widths are taken: a plain one for the other figure columns and a bold one for STOCK,
    // because the painter draws that column in bold.
    const int columna = DBGrid1->columnWidthFor(masAncha), stock = DBGrid1->columnWidthFor(masAncha, true);
    DBGrid1->setColumns({{QStringLiteral("ID_ARTICULO"), QStringLiteral("Id. Art"), 55, Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("NombreArticulo"), QStringLiteral("Artículo"), 160},
                         {QStringLiteral("STOCK"), QStringLiteral("Stock"), stock, Qt::AlignCenter},
                         {QStringLiteral("DOSIS"), QStringLiteral("Dosis"), 50, Qt::AlignCenter},
                         {QStringLiteral("STOCK_MAX"), QStringLiteral("Stock Máx"), columna, Qt::AlignCenter},
                         {QStringLiteral("STOCK_MIN"), QStringLiteral("Stock Mín."), columna, Qt::AlignCenter},
                         {QStringLiteral("NombreAlmacen"), QStringLiteral("Nombre Almacén"), 120},
                         {QStringLiteral("PENDIENTE_RECIBIR"), QStringLiteral("Pdte Recibir"), columna, Qt::AlignCenter}});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->setMinimumHeight(190);
    // The sum of the fixed column widths plus 24 pixels, so the grid never starts narrower than
    // all of its columns.
    DBGrid1->setMinimumWidth(55 + 160 + stock + 50 + 3 * columna + 120 + 24);  // every column in sight
    SeleccionVisibleSinFoco(DBGrid1);
    PonerTag(DBGrid1, 1);
    // The painter returns false to leave a cell to the default drawing. It draws the cell itself
    // only for the STOCK column (bold) or for a row under its minimum (maroon text). For example,
    // STOCK 3 with STOCK_MIN 5 paints every cell of that row maroon, while STOCK 8 with STOCK_MIN
    // 5 custom-draws only the bold STOCK cell.
    DBGrid1->setCellPainter([this](QPainter* p, const QStyleOptionViewItem& opcion, int registro, const QString& campo) {
        // The painter's record number is one-based. Minus one it is the model row, which storeRow
        // maps to the row of the store that numeroEn reads.
        const int fila = DBGrid1->gridModel()->storeRow(registro - 1);
        QStyleOptionViewItem o = opcion;
        if (campo.compare(QLatin1String("STOCK"), Qt::CaseInsensitive) == 0) o.font.setBold(true);
        if (BajoMinimo(numeroEn(tblPrincipal, fila, "STOCK"), numeroEn(tblPrincipal, fila, "STOCK_MIN")))
            o.palette.setColor(QPalette::Text, kGranate);
        else if (!o.font.bold())
            return false;
        // Falls back to the application's style when the option carries no widget.
        QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        return true;
    });
    // Inserted at index 2 of the key panel's layout with stretch factor 1, after the widgets
    // already placed there.
    static_cast<QBoxLayout*>(PanelClave->layout())->insertWidget(2, DBGrid1, 1);

    // ---- Data panel
    edtIdArticulo = codigo(Campo<DBEdit>(PanelDatos, QStringLiteral("Artículo :"), QStringLiteral("ID_ARTICULO")),
                           "edtIdArticulo");
    edtArticulo = NombreDe(PanelDatos, &dsPrincipal, QStringLiteral("NombreArticulo"), 260);
    // Picking an article from the list checks right away that the code exists.
    sbListaArticulo = DeclararLista<TfrmBusquedaArticulos>(edtIdArticulo, edtArticulo,
                                                           [this](TfrmBusqueda&) { ComprobarArticulo(); });
    sbListaArticulo->setObjectName(QStringLiteral("sbListaArticulo"));
    edtIdAlmacen = codigo(Campo<DBEdit>(PanelDatos, QStringLiteral("Almacén :"), QStringLiteral("ID_ALMACEN")),
                          "edtIdAlmacen");
    edtAlmacen = NombreDe(PanelDatos, &dsPrincipal, QStringLiteral("NombreAlmacen"), 260);
    sbListaAlmacen = DeclararLista<TfrmBusquedaAlmacenes>(edtIdAlmacen, edtAlmacen,
                                                          [this](TfrmBusqueda&) { ComprobarAlmacen(); });
    sbListaAlmacen->setObjectName(QStringLiteral("sbListaAlmacen"));
    sbListaAlmacen->setToolTip(QStringLiteral("Buscar Dato"));

    edtStock = codigo(Campo<DBEdit>(PanelDatos, QStringLiteral("Stock :"), QStringLiteral("STOCK")), "edtStock");
    {
        QFont f = edtStock->font();
        f.setBold(true);
        edtStock->setFont(f);
    }
    edtStockMax = codigo(Campo<DBEdit>(PanelDatos, QStringLiteral("Stock Máximo :"), QStringLiteral("STOCK_MAX"), 1,
                                       edtStock),
                         "edtStockMax");
    edtStockMin = codigo(Campo<DBEdit>(PanelDatos, QStringLiteral("Stock Mínimo :"), QStringLiteral("STOCK_MIN"), 1,
                                       edtStock),
                         "edtStockMin");
    edtRecibir = codigo(NombreDe(PanelDatos, &dsPrincipal, QStringLiteral("PENDIENTE_RECIBIR"), 60), "edtRecibir");
    Colocar(PanelDatos, QStringLiteral("Pendiente recibir :"), edtRecibir);
    edtDosis = codigo(Campo<DBEdit>(PanelDatos, QStringLiteral("Dosis:"), QStringLiteral("DOSIS"), 1, edtRecibir),
                      "edtDosis");
    edtCantidadAPedir = codigo(Campo<DBEdit>(PanelDatos, QStringLiteral("Cantidad a pedir"),
                                             QStringLiteral("CANTIDAD_A_PEDIR")),
                               "edtCantidadAPedir");
    DBedtUnidades = codigo(Campo<DBEdit>(PanelDatos, QStringLiteral("Unidades"), QStringLiteral("UNIDADES_A_PEDIR"), 1,
                                         edtCantidadAPedir),
                           "DBedtUnidades");
    edtDescUnidades = NombreDe(PanelDatos, &dsPrincipal, QStringLiteral("DescUnidades"), 200);
    sbBuscarUnidades = DeclararLista<TfrmBusquedaUnidades>(DBedtUnidades, edtDescUnidades);
    sbBuscarUnidades->setObjectName(QStringLiteral("sbBuscarUnidades"));
    // Only the three stock figures take a decimal comma. The pending figure below only gets the
    // shared width.
    for (DBEdit* e : {edtStock, edtStockMax, edtStockMin}) ComaDecimal(e);
    for (DBEdit* e : {edtStock, edtStockMax, edtStockMin, edtRecibir}) cifra(e);
    // The stock search fills both codes, so it finds a row by its warehouse and article pair.
    DeclararBusqueda<TfrmBusquedaArtStock>({edtIdArticulo, edtIdAlmacen}, {1, 1});

    // Leaving a code checks it while the row is written.
    for (DBEdit* e : {edtIdArticulo, edtIdAlmacen}) e->installEventFilter(this);
    // The stock edit is recoloured on any field change and on any state change, so typing STOCK or
    // STOCK_MIN updates the red at once.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field*) { ColorStock(); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { ColorStock(); });
}

// The lookup tables are opened first so the refresh can resolve the names, and the stock colour is
// then set for the current row.
void TfrmGestionStocks::AbrirTablasAuxiliares() {
    tblArticulos.open();
    tblAlmacenes.open();
    tblUnidades.open();
    tblPrincipal.refresh();  // the names, now that their tables are open
    ColorStock();
}

// Red only when the table is open, has rows and the current row's stock is below its minimum;
// otherwise black. For example, STOCK 2 with STOCK_MIN 3 is red.
void TfrmGestionStocks::ColorStock() {
    QPalette p = edtStock->palette();
    const bool bajo = tblPrincipal.active() && tblPrincipal.recordCount() > 0 &&
                      BajoMinimo(tblPrincipal.fieldByName(QStringLiteral("STOCK"))->asFloat(),
                                 tblPrincipal.fieldByName(QStringLiteral("STOCK_MIN"))->asFloat());
    p.setColor(QPalette::Text, bajo ? QColor(Qt::red) : QColor(Qt::black));
    edtStock->setPalette(p);
}

// ModoEdicion: 1 while inserting, 2 while editing, 0 after a cancel. AntesAceptar refuses to
// accept in any other mode.
void TfrmGestionStocks::DespuesNuevo(QObject*, bool) { ModoEdicion = 1; }

// The codes are kept as text as they stood before editing, so AntesAceptar checks for a duplicate
// pair only when one of them has changed.
void TfrmGestionStocks::DespuesEditar(QObject*, bool) {
    ModoEdicion = 2;
    AlmacenAnterior = edtIdAlmacen->text();
    ArticuloAnterior = edtIdArticulo->text();
}

void TfrmGestionStocks::DespuesCancelar(QObject*, bool) { ModoEdicion = 0; }

// Returns true when the query gives any row. Otherwise it tells the user what was not found,
// article for the kind "Art" and warehouse for any other kind, and puts the focus back on that
// edit if it is editable and visible.
bool TfrmGestionStocks::ExisteCodigo(const QString& sql, const QString& tipo) {
    if (tblPrincipal.connection()->select(sql)->rowCount() > 0) return true;
    const bool articulo = tipo == QLatin1String("Art");
    showMessage(articulo ? QStringLiteral("No se ha encontrado este artículo")
                         : QStringLiteral("No se ha encontrado este almacén"));
    DBEdit* e = articulo ? edtIdArticulo : edtIdAlmacen;
    if (!e->isReadOnly() && e->isVisible()) correctIn(e);
    return false;
}

// An empty code or "0" counts as not yet typed and is not checked. The text goes through
// IdDeTexto, so only the number it yields is appended to the query.
void TfrmGestionStocks::ComprobarCodigo(const DBEdit* edit, const QString& consulta, const QString& tipo) {
    const QString t = edit->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) return;
    ExisteCodigo(consulta + QString::number(IdDeTexto(t)), tipo);
}

void TfrmGestionStocks::ComprobarArticulo() {
    ComprobarCodigo(edtIdArticulo, QStringLiteral("Select Id_Articulo, Nombre  from PV_ARTICULOS where Id_Articulo = "),
                    QStringLiteral("Art"));
}

void TfrmGestionStocks::ComprobarAlmacen() {
    ComprobarCodigo(edtIdAlmacen, QStringLiteral("Select Id_Almacen, Nombre  from PV_ALMACEN where Id_Almacen = "),
                    QStringLiteral("Alm"));
}

// The list button opens the warehouse list when the warehouse edit is the list edit, and the
// article list otherwise. Any other sender chooses by the list edit, or by SelectorLista 1
// (article) or 2 (warehouse); with neither it does nothing.
void TfrmGestionStocks::LlamadaAListas(QObject* Sender) {
    if (Sender == ListaBtn) {
        EjecutarLista(EditLista == edtIdAlmacen ? edtIdAlmacen : edtIdArticulo);
        return;
    }
    if (EditLista == edtIdArticulo || SelectorLista == 1)
        EjecutarLista(edtIdArticulo);
    else if (EditLista == edtIdAlmacen || SelectorLista == 2)
        EjecutarLista(edtIdAlmacen);
}

// Rejects an empty or "0" warehouse first, then an empty or "0" article. Then it rejects a pair
// already stored, either on insert or when an edit changed the pair. For example, editing
// warehouse 1 and article 7 into 1 and 9 fails if 1/9 exists, while saving 1/7 unchanged runs no
// query.
bool TfrmGestionStocks::AntesAceptar(QObject*) {
    const auto vacio = [](const QString& t) { return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("0"); };
    const auto error = [](const QString& texto, QWidget* foco) {
        showMessage(texto, QStringLiteral(" Error "), Icon::Information);
        correctIn(foco);
        return false;
    };
    const QString almacen = edtIdAlmacen->text(), articulo = edtIdArticulo->text();
    if (vacio(almacen))
        return error(QStringLiteral(" La caja de texto almacén está vacía. \n Por favor,Introduzca un dato válido"),
                     edtIdAlmacen);
    if (vacio(articulo))
        return error(QStringLiteral(" La caja de texto artículo está vacía. \n Por favor,Introduzca un dato válido"),
                     edtIdArticulo);
    const auto existe = [&] {
        return tblPrincipal.connection()
                   ->select(QStringLiteral("Select id_almacen,id_articulo from PV_Stock where id_almacen = ") +
                            QString::number(IdDeTexto(almacen)) + QStringLiteral(" and id_articulo = ") +
                            QString::number(IdDeTexto(articulo)))
                   ->rowCount() > 0;
    };
    if (ModoEdicion == 1) {
        if (existe())
            return error(QStringLiteral(" El artículo que intenta añadir ya existe en este almacén  \n Debe modificar "
                                        "este registro"),
                         nullptr);
        return true;
    }
    if (ModoEdicion == 2) {
        const bool cambiado = almacen != AlmacenAnterior || articulo != ArticuloAnterior;
        if (cambiado && existe())
            return error(QStringLiteral(" No puede modificar este artículo pues ya existe en este mismo almacén  \n "
                                        "Cancele la operación y modifique el registro"),
                         nullptr);
        return true;
    }
    // With no insert or edit under way (ModoEdicion 0), nothing is accepted.
    return false;
}

// A save that keeps the row goes to the base. Otherwise the key pair is read before
// GuardarFilaStock runs, because the refresh afterwards moves the cursor and the pair is what
// locate uses to return to the saved row.
void TfrmGestionStocks::GuardarRegistro() {
    if (!CambiaDeFila(tblPrincipal)) {
        TfrmCabecera::GuardarRegistro();
        return;
    }
    const QVariantList clave{tblPrincipal.fieldByName(QStringLiteral("ID_ALMACEN"))->value(),
                             tblPrincipal.fieldByName(QStringLiteral("ID_ARTICULO"))->value()};
    GuardarFilaStock(*tblPrincipal.connection(), tblPrincipal);
    // The write set what is pending to receive of the pairs it touched and made the
    // pair it left again: the rows are shown as stored, on the row saved.
    tblPrincipal.refresh();
    tblPrincipal.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), clave);
}

// The row is deleted by BorrarFilaStock on the dataset's own connection, run through
// BorrarSalvoRechazo for the EnUso reference kind, whose result is returned.
bool TfrmGestionStocks::BorrarRegistro(plataforma::bd::Dataset* ds) {
    return BorrarSalvoRechazo<referencias::EnUso>([ds] { BorrarFilaStock(*ds->connection(), *ds); });
}

// On leaving a code edit, the code is checked only if the edit is writable and the table is in
// Edit or Insert; errors from the check are shown by runShowingErrors. Every event still goes on
// to the base filter.
bool TfrmGestionStocks::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (o == edtIdArticulo || o == edtIdAlmacen)) {
        auto* edit = static_cast<DBEdit*>(o);
        const DatasetState s = tblPrincipal.state();
        if (!edit->isReadOnly() && (s == DatasetState::Edit || s == DatasetState::Insert))
            runShowingErrors([&] { o == edtIdArticulo ? ComprobarArticulo() : ComprobarAlmacen(); });
    }
    return TfrmCabecera::eventFilter(o, e);
}
