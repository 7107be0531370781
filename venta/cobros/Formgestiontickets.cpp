// TfrmGestionTickets: the stored tickets, browsed, reprinted and cancelled.
#include "venta/cobros/Formgestiontickets.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/busqueda/Cperfiles.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Modales.h"
#include "venta/cobros/Formbusticketskvo.h"
#include "venta/cobros/Gestiontickets.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Piezasimpresion.h"
#include "venta/nucleo/DatosVenta.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

// Global handle to the dialog. It starts null here, and the header exports it with extern.
TfrmGestionTickets* frmGestionTickets = nullptr;

namespace {

using plataforma::texto::format;

// Builds one tool bar button. It is 56 px high and `ancho` wide: 110 by default, 96 for Primero
// and Último, 72 for the two arrow buttons. Its text size is 15. With autoDefault off, a button
// does not become the default when it takes focus, so Enter does not press it.
BotonTactil* Boton(const QString& texto, QWidget* padre, int ancho = 110) {
    auto* b = new BotonTactil(texto, padre);
    b->setAutoDefault(false);
    b->setFixedSize(ancho, 56);
    b->setTamanoTexto(15);
    return b;
}

// A field that only displays one datum of the ticket, as Mostrar writes it. NoFocus keeps it out
// of the tab chain, so a touch on it does not move the focus.
QLineEdit* Dato(QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QFont letra = e->font();
    letra.setPixelSize(15);
    e->setFont(letra);
    return e;
}

// A right-aligned amount that reads "0,00 €" until CalcularTotales fills it. `grande` gives the 22
// px bold face, used only for the amount still to pay.
QLabel* Importe(QWidget* padre, bool grande = false) {
    auto* l = new QLabel(QStringLiteral("0,00 €"), padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont letra = l->font();
    letra.setPixelSize(grande ? 22 : 16);
    letra.setBold(grande);
    l->setFont(letra);
    return l;
}

// Every amount label goes through this pattern: two decimals in a field six wide, then the euro
// sign.
QString euros(double x) { return format(QStringLiteral("%6.2f €"), {x}); }

// The cells of a modifier line carry this mark; drawn green, silver while selected.
constexpr int kModificador = Qt::UserRole + 1;
// Foreground of every cell of a modifier line, set in MostrarLineas.
const QColor kVerdeModificador(0, 128, 0);
// Replaces the highlighted-text colour of a selected modifier cell. DelegadoLineas applies it.
const QColor kPlataModificador(192, 192, 192);

// Delegate of the lines grid. It changes only the selected-text colour of cells marked with
// kModificador and leaves every other cell to the default drawing.
class DelegadoLineas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The default setup runs first, so the palette changed here is the one the view has already
    // filled. Only HighlightedText changes: a selected modifier cell is drawn silver instead of in
    // the selection's usual text colour.
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        if (indice.data(kModificador).toBool()) opcion->palette.setColor(QPalette::HighlightedText, kPlataModificador);
    }
};

}  // namespace

// The Table gets ModDatos's connection, or null when ModDatos is null. The dialog never opens
// tblFacturas itself; Abrir does.
TfrmGestionTickets::TfrmGestionTickets(QWidget* owner)
    : QDialog(owner), tblFacturas(ModDatos ? &ModDatos->ADOConexion : nullptr) {
    setObjectName(QStringLiteral("frmGestionTickets"));
    setWindowTitle(QStringLiteral("Gestión de Tickets"));
    tblFacturas.setTableName(QStringLiteral("PV_FACTURAS"));
    tblFacturas.setIndexFieldNames(QStringLiteral("ID_FACTURA"));
    // Each scroll the Table reports redraws the whole dialog through Mostrar. That is why the
    // navigator lambdas below do nothing after moving.
    tblFacturas.afterScroll = [this](plataforma::bd::Dataset&) { Mostrar(); };

    // The tool bar: the actions, then the navigator.
    bhSalir = Boton(QStringLiteral("Salir"), this);
    btnBuscar = Boton(QStringLiteral("Buscar"), this);
    bhAnular = Boton(QStringLiteral("Anular"), this);
    btnImprimir = Boton(QStringLiteral("Imprimir"), this);
    btnPrimero = Boton(QStringLiteral("Primero"), this, 96);
    // The two arrow buttons carry no text, only the icons painted just below.
    btnAnterior = Boton(QString(), this, 72);
    btnSiguiente = Boton(QString(), this, 72);
    btnUltimo = Boton(QStringLiteral("Último"), this, 96);
    btnAnterior->setIcon(PintarIcono(IconoTactil::Izquierda, 32));
    btnSiguiente->setIcon(PintarIcono(IconoTactil::Derecha, 32));
    bhSalir->setToolTip(QStringLiteral("Salir"));
    auto* barra = new QHBoxLayout;
    barra->setSpacing(8);
    // The stretch after the four action buttons pushes the navigator to the right edge.
    for (BotonTactil* b : {bhSalir, btnBuscar, bhAnular, btnImprimir}) barra->addWidget(b);
    barra->addStretch(1);
    for (BotonTactil* b : {btnPrimero, btnAnterior, btnSiguiente, btnUltimo}) barra->addWidget(b);

    // The ticket's number and closing date.
    QFont grande = font();
    grande.setPixelSize(20);
    grande.setBold(true);
    // DBText2 shows NUMERO and DBText1 shows FECHA_CIERRE. Both use the 20 px bold face, which the
    // "Total :" caption of the amount to pay uses as well.
    DBText2 = new QLabel(this);
    DBText1 = new QLabel(this);
    DBText2->setFont(grande);
    DBText1->setFont(grande);
    lblIdFactura = new QLabel(this);
    // Mostrar keeps the id in this label, or empty text without a ticket, but the label is never
    // shown.
    lblIdFactura->hide();
    auto* cabecera = new QHBoxLayout;
    auto* tNumero = new QLabel(QStringLiteral("Nº Factura"), this);
    auto* tFecha = new QLabel(QStringLiteral("Fecha"), this);
    QFont letraTitulo = font();
    letraTitulo.setPixelSize(16);
    tNumero->setFont(letraTitulo);
    tFecha->setFont(letraTitulo);
    cabecera->addWidget(tNumero);
    cabecera->addWidget(DBText2);
    cabecera->addSpacing(30);
    cabecera->addWidget(tFecha);
    cabecera->addWidget(DBText1);
    cabecera->addStretch(1);

    // The lines.
    DBGFacturasLineas = new QTableWidget(0, 6, this);
    DBGFacturasLineas->setObjectName(QStringLiteral("DBGFacturasLineas"));
    DBGFacturasLineas->setHorizontalHeaderLabels({QStringLiteral("Cant"), QStringLiteral("Artículo"), QStringLiteral("T"),
                                                  QStringLiteral("Precio"), QStringLiteral("Dto."),
                                                  QStringLiteral("Total")});
    // No editing, no focus and whole-row single selection. The grid only shows the lines that
    // MostrarLineas rebuilds.
    DBGFacturasLineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGFacturasLineas->setFocusPolicy(Qt::NoFocus);
    DBGFacturasLineas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGFacturasLineas->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGFacturasLineas->verticalHeader()->hide();
    DBGFacturasLineas->verticalHeader()->setDefaultSectionSize(30);
    DBGFacturasLineas->setStyleSheet(QStringLiteral("QTableWidget { background: #ffffe1; }"));
    QHeaderView* cabeceras = DBGFacturasLineas->horizontalHeader();
    // Every column fits its contents except column 1, the article, which the next line stretches
    // over the remaining width.
    cabeceras->setSectionResizeMode(QHeaderView::ResizeToContents);
    cabeceras->setSectionResizeMode(1, QHeaderView::Stretch);
    // The delegate is parented to the grid, so it is deleted with the grid.
    DBGFacturasLineas->setItemDelegate(new DelegadoLineas(DBGFacturasLineas));
    QFont letraLineas = DBGFacturasLineas->font();
    letraLineas.setPixelSize(15);
    DBGFacturasLineas->setFont(letraLineas);

    // The data of the ticket, read-only.
    DBEdit7 = Dato(this);
    DBEdit1 = Dato(this);
    DBEdit2 = Dato(this);
    DBEdit3 = Dato(this);
    DBEdit4 = Dato(this);
    DBEdit5 = Dato(this);
    DBEdit6 = Dato(this);
    // The narrow table code sits beside the table name, which takes the stretch of its row.
    DBEdit5->setFixedWidth(60);
    auto* panel = new QVBoxLayout;
    panel->setSpacing(2);
    // Adds a bold caption to the right panel with 4 px above it. Each call is followed by the edit
    // it names, so the panel runs caption, edit, caption, edit.
    const auto titulo = [&](const QString& t) {
        auto* l = new QLabel(t, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        panel->addSpacing(4);
        panel->addWidget(l);
    };
    titulo(QStringLiteral("Estado"));
    panel->addWidget(DBEdit7);
    titulo(QStringLiteral("Caja"));
    panel->addWidget(DBEdit1);
    titulo(QStringLiteral("Camarero"));
    panel->addWidget(DBEdit2);
    titulo(QStringLiteral("Fecha Apertura"));
    panel->addWidget(DBEdit3);
    titulo(QStringLiteral("Fecha Cierre"));
    panel->addWidget(DBEdit4);
    titulo(QStringLiteral("Mesa"));
    auto* mesa = new QHBoxLayout;
    mesa->addWidget(DBEdit5);
    mesa->addWidget(DBEdit6, 1);
    panel->addLayout(mesa);
    panel->addStretch(1);
    auto* derecha = new QWidget(this);
    derecha->setLayout(panel);
    // At a fixed 250 px, the data panel gives all resizing to the lines grid.
    derecha->setFixedWidth(250);

    // The totals.
    lblTotalNeto = Importe(this);
    lblTotalIVA = Importe(this);
    lblTotal = Importe(this);
    lblCobrado = Importe(this);
    lblTotalPagar = Importe(this, true);
    auto* totales = new QGridLayout;
    QFont letraTotales = font();
    letraTotales.setPixelSize(16);
    // Puts caption `t` at (f, c) and its value at (f, c + 1). The right block starts at column 3,
    // so column 2 stays a 40 px gap.
    const auto fila = [&](int f, int c, const QString& t, QLabel* valor) {
        auto* l = new QLabel(t, this);
        l->setFont(letraTotales);
        totales->addWidget(l, f, c);
        totales->addWidget(valor, f, c + 1);
    };
    fila(0, 0, QStringLiteral("Total Neto :"), lblTotalNeto);
    fila(1, 0, QStringLiteral("Total IVA :"), lblTotalIVA);
    fila(2, 0, QStringLiteral("Total :"), lblTotal);
    fila(0, 3, QStringLiteral("Cobrado"), lblCobrado);
    // The amount to pay is placed by hand rather than with fila, so that its caption can take the
    // large bold face.
    auto* tPagar = new QLabel(QStringLiteral("Total :"), this);
    tPagar->setFont(grande);
    totales->addWidget(tPagar, 2, 3);
    totales->addWidget(lblTotalPagar, 2, 4);
    totales->setColumnMinimumWidth(2, 40);
    // Only the value columns 1 and 4 stretch, so extra width goes to the amounts, which are
    // aligned right.
    totales->setColumnStretch(1, 1);
    totales->setColumnStretch(4, 1);

    auto* centro = new QHBoxLayout;
    centro->addWidget(DBGFacturasLineas, 1);
    centro->addWidget(derecha);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->addLayout(barra);
    raiz->addLayout(cabecera);
    raiz->addLayout(centro, 1);
    raiz->addLayout(totales);
    resize(900, 663);

    connect(bhSalir, &QPushButton::clicked, this, &TfrmGestionTickets::bhSalirClick);
    connect(btnBuscar, &QPushButton::clicked, this, &TfrmGestionTickets::btnBuscarClick);
    connect(bhAnular, &QPushButton::clicked, this, &TfrmGestionTickets::bhAnularClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmGestionTickets::btnImprimirClick);
    // Each navigator button acts only while the table is open. The redraw after the move comes
    // from afterScroll.
    connect(btnPrimero, &QPushButton::clicked, this, [this] { if (tblFacturas.active()) tblFacturas.first(); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { if (tblFacturas.active()) tblFacturas.prior(); });
    connect(btnSiguiente, &QPushButton::clicked, this, [this] { if (tblFacturas.active()) tblFacturas.next(); });
    connect(btnUltimo, &QPushButton::clicked, this, [this] { if (tblFacturas.active()) tblFacturas.last(); });
    // This first Mostrar runs with the table closed. Every field is empty, the amounts read zero,
    // and of all the buttons only Salir and Buscar are enabled.
    Mostrar();
}

TfrmGestionTickets::~TfrmGestionTickets() = default;

// Closing before opening makes each call reread PV_FACTURAS, so tickets stored since the last
// opening appear. last() moves to the highest ID_FACTURA by the index set in the constructor.
// Mostrar is called again, so the view is filled even when the move reports no scroll. The dialog
// is then centred: the screen's centre minus its own rect's centre gives the top-left position.
void TfrmGestionTickets::Abrir() {
    tblFacturas.close();
    tblFacturas.open();
    tblFacturas.last();
    Mostrar();
    if (QScreen* pantalla = screen()) move(pantalla->geometry().center() - rect().center());
}

// Returns false without touching the view when the table is closed. Otherwise it redraws the
// current row whether or not locate found the id.
bool TfrmGestionTickets::IrA(int idFactura) {
    if (!tblFacturas.active()) return false;
    const bool hallado = tblFacturas.locate(QStringLiteral("ID_FACTURA"), {idFactura});
    Mostrar();
    return hallado;
}

// Returns 0 when the table is closed or empty. Every caller in this file treats 0 as "no ticket".
int TfrmGestionTickets::IdFactura() const {
    return tblFacturas.active() && !tblFacturas.isEmpty() ? tblFacturas.fieldByName(QStringLiteral("ID_FACTURA"))->asInteger()
                                                          : 0;
}

// Returns the text of a column of the current row, or an empty string under the same conditions as
// IdFactura. This lets Mostrar fill each widget without checks.
QString TfrmGestionTickets::Campo(const char* nombre) const {
    return tblFacturas.active() && !tblFacturas.isEmpty() ? tblFacturas.fieldByName(QLatin1String(nombre))->asString()
                                                          : QString();
}

// Most fields come straight from the current row. The waiter and the table's name and code need
// their own lookups. Then the method rebuilds the lines and the totals and sets every button, so
// one call brings the whole dialog in line with the cursor.
void TfrmGestionTickets::Mostrar() {
    const int id = IdFactura();
    lblIdFactura->setText(id == 0 ? QString() : QString::number(id));
    DBText2->setText(Campo("NUMERO"));
    DBText1->setText(Campo("FECHA_CIERRE"));
    // The state text combines ESTADO, the room and ID_COBRO through DescripcionEstado. It is left
    // empty without a ticket.
    DBEdit7->setText(id == 0 ? QString()
                             : cobros::DescripcionEstado(Campo("ESTADO"), Campo("Habitacion").toInt(),
                                                         Campo("ID_COBRO").toInt()));
    DBEdit1->setText(Campo("ID_CAJA"));
    DBEdit3->setText(Campo("FECHA_APERTURA"));
    DBEdit4->setText(Campo("FECHA_CIERRE"));
    QString codigoMesa, camarero, mesa;
    // The waiter and the table name are looked up by id in PV_USUARIOS and PV_MESAS. Without a
    // ticket or without ModDatos, these three fields and the table code stay empty.
    if (id != 0 && ModDatos) {
        auto& c = ModDatos->ADOConexion;
        codigoMesa = CodigoMesa(c, Campo("ID_MESA").toInt());
        camarero = c.scalar(QStringLiteral("SELECT NOMBRE FROM PV_USUARIOS WHERE ID_USUARIO = :id"),
                            {{QStringLiteral("id"), Campo("ID_USUARIO").toInt()}})
                       .toString();
        mesa = c.scalar(QStringLiteral("SELECT NOMBRE FROM PV_MESAS WHERE ID_MESA = :id"),
                        {{QStringLiteral("id"), Campo("ID_MESA").toInt()}})
                   .toString();
    }
    DBEdit5->setText(codigoMesa);
    DBEdit2->setText(camarero);
    DBEdit6->setText(mesa);
    MostrarLineas(id);
    CalcularTotales();
    ALAnularUpdate();
    btnImprimir->setEnabled(id != 0);
    const bool hay = tblFacturas.active() && !tblFacturas.isEmpty();
    // recNo counts from 1. Primero and Anterior turn off on the first row, Siguiente and Último on
    // the last. Example: with five rows, at row 5 only Primero and Anterior stay enabled; with one
    // row all four are off.
    btnPrimero->setEnabled(hay && tblFacturas.recNo() > 1);
    btnAnterior->setEnabled(hay && tblFacturas.recNo() > 1);
    btnSiguiente->setEnabled(hay && tblFacturas.recNo() < tblFacturas.recordCount());
    btnUltimo->setEnabled(hay && tblFacturas.recNo() < tblFacturas.recordCount());
}

// A modifier line shows only its name, in green italics (silver while selected).
void TfrmGestionTickets::MostrarLineas(int idFactura) {
    // The grid is emptied first, so an id of 0 or a missing connection leaves it blank.
    DBGFacturasLineas->setRowCount(0);
    if (idFactura == 0 || !ModDatos) return;
    // The query brings every line in LINEA order. It LEFT JOINs both the article and the modifier
    // on the same ID_ARTICULO, so column 6 holds an article's name and column 7 a modifier's. The
    // line type decides which one is shown.
    const auto f = ModDatos->ADOConexion.select(
        QStringLiteral("SELECT L.CANTIDAD, L.TIPO_LINEA, L.TARIFA, L.PRECIO_NETO, L.DESCUENTO, L.IMPUESTO, A.NOMBRE, "
                       "M.NOMBRE FROM PV_FACTURAS_LINEAS L LEFT JOIN PV_ARTICULOS A ON A.ID_ARTICULO = L.ID_ARTICULO "
                       "LEFT JOIN PV_MODIFICADORES M ON M.ID_MODIFICADOR = L.ID_ARTICULO WHERE L.ID_FACTURA = :id "
                       "ORDER BY L.LINEA"),
        {{QStringLiteral("id"), idFactura}});
    DBGFacturasLineas->setRowCount(f->rowCount());
    for (int r = 0; r < f->rowCount(); ++r) {
        // Values are read by their position in the SELECT: 0 quantity, 3 net price, 4 discount, 5
        // tax.
        const double cantidad = f->value(r, 0).toDouble(), precio = f->value(r, 3).toDouble(),
                     descuento = f->value(r, 4).toDouble(), impuesto = f->value(r, 5).toDouble();
        // TIPO_LINEA is trimmed before it is compared, so padding stored with the type does not
        // hide a modifier.
        const bool modificador = f->value(r, 1).toString().trimmed() == TipoLinea::Modificador;
        // The six texts follow the header order. The price is shown with its tax through
        // PrecioConIva, and the total comes from TotalLinea with the same four values.
        const QString textos[] = {format(QStringLiteral("%.2f"), {cantidad}),
                                  (modificador ? f->value(r, 7) : f->value(r, 6)).toString(),
                                  f->value(r, 2).toString(),
                                  format(QStringLiteral("%.2f"), {cobros::PrecioConIva(precio, impuesto)}),
                                  format(QStringLiteral("%.2f"), {descuento}),
                                  format(QStringLiteral("%.2f"), {cobros::TotalLinea(cantidad, precio, descuento, impuesto)})};
        for (int col = 0; col < 6; ++col) {
            // A modifier line shows text only in column 1; its other five cells are empty.
            auto* item = new QTableWidgetItem(modificador && col != 1 ? QString() : textos[col]);
            item->setTextAlignment(col == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            // Every cell of a modifier line, including the empty ones, gets italics, green and the
            // mark, so the whole selected row is drawn silver.
            if (modificador) {
                QFont f = DBGFacturasLineas->font();
                f.setItalic(true);
                item->setFont(f);
                item->setForeground(kVerdeModificador);
                item->setData(kModificador, true);
            } else if (col == 5) {
                QFont f = DBGFacturasLineas->font();
                f.setBold(true);
                item->setFont(f);
            }
            DBGFacturasLineas->setItem(r, col, item);
        }
    }
}

// Without a ticket or without ModDatos, a default TotalesTicket fills the labels. The total and
// the pending amount come from its Total() and Pendiente().
void TfrmGestionTickets::CalcularTotales() {
    const int id = IdFactura();
    const cobros::TotalesTicket t =
        id != 0 && ModDatos ? cobros::TotalesDeTicket(ModDatos->ADOConexion, id) : cobros::TotalesTicket{};
    lblTotalNeto->setText(euros(t.Neto));
    lblTotalIVA->setText(euros(t.Iva));
    lblTotal->setText(euros(t.Total()));
    lblCobrado->setText(euros(t.Cobrado));
    lblTotalPagar->setText(euros(t.Pendiente()));
}

// Closes the dialog as accepted.
void TfrmGestionTickets::bhSalirClick() { accept(); }

// The search form returns a key only when it ends with result 1. The key is trimmed and must parse
// as a whole integer, or nothing happens. Example: " 125" goes to ticket 125, while "" or "12a"
// leaves the view as it is.
void TfrmGestionTickets::btnBuscarClick() {
    const QString clave = conFormulario(frmBusTicketsKVO, this, [](TfrmBusTicketsKVO& f) {
        return plataforma::ui::execModal(f) == 1 ? f.GetCodClave() : QString();
    });
    bool ok = false;
    const int id = clave.trimmed().toInt(&ok);
    if (ok) IrA(id);
}

// Anular is enabled only for a browsed ticket whose ESTADO EstadoAnulable accepts. Mostrar calls
// this on every redraw.
void TfrmGestionTickets::ALAnularUpdate() {
    bhAnular->setEnabled(IdFactura() != 0 && cobros::EstadoAnulable(Campo("ESTADO")));
}

// The checks run in order, and each one stops with its own message: an open ticket, a state that
// cannot be cancelled, then a missing closing right where AnularPideCierre asks for one. ESTADO is
// read straight from the row, which holds a record because the id is not 0.
void TfrmGestionTickets::bhAnularClick() {
    const int id = IdFactura();
    if (id == 0) return;
    const QString numero = Campo("NUMERO").trimmed();
    const QString estado = tblFacturas.fieldByName(QStringLiteral("ESTADO"))->value().toString();
    const auto avisar = [&](cobros::Anulacion r) {
        plataforma::ui::showMessage(cobros::TextoAnulacion(r, numero), windowTitle(), plataforma::ui::Icon::Information);
    };
    if (estado.trimmed() == EstadoTicket::Activo) return avisar(cobros::Anulacion::Abierto);
    if (!cobros::EstadoAnulable(estado)) return avisar(cobros::Anulacion::NoAnulable);
    // The right as it is now, not as it was when the window opened.
    if (cobros::AnularPideCierre(estado) && !LeerPermisosCaja(ModDatos->ADOConexion, DatosKVO.IdUsuario).Cierre)
        return plataforma::ui::showMessage(TextoSinPermiso(QStringLiteral("anular un ticket ya cobrado o cerrado")),
                                           windowTitle(), plataforma::ui::Icon::Information);
    // The question defaults to No, so only an explicit Yes goes on to the cancellation.
    if (plataforma::ui::askYesNo(QStringLiteral("¿Desea anular el ticket nº %1?\n\nSi el cierre de caja ya descontó "
                                                "su stock, volverá al almacén.")
                                     .arg(numero),
                                 windowTitle(), plataforma::ui::Icon::Question,
                                 plataforma::ui::Answer::No) != plataforma::ui::Answer::Yes)
        return;
    const cobros::Anulacion r = cobros::AnularTicket(ModDatos->ADOConexion, *BD, id, estado);
    // The ticket as it is stored now, cancelled or changed by another desk.
    tblFacturas.close();
    // After reopening, IrA returns the view to the same ticket instead of leaving it on whatever
    // row the reopen put it.
    tblFacturas.open();
    IrA(id);
    // Success needs no message, because the redrawn state shows it. Every other outcome is
    // reported with TextoAnulacion.
    if (r != cobros::Anulacion::Anulado) avisar(r);
}

// Nothing happens without a ticket or without the function given to PonerImpresion. Any texts that
// IntentarImpresion puts into fallos are shown together in one warning, separated by a blank line.
void TfrmGestionTickets::btnImprimirClick() {
    const int id = IdFactura();
    if (id == 0 || !imprimir_) return;
    QStringList fallos;
    IntentarImpresion(fallos, [&] { return imprimir_(id); });
    if (!fallos.isEmpty())
        plataforma::ui::showMessage(fallos.join(QStringLiteral("\n\n")), QStringLiteral("Impresión"),
                                    plataforma::ui::Icon::Warning);
}
