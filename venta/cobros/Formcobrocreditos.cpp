/*
 * Lets the cashier pick a customer, see that customer's open credit tickets, leave some of them
 * out, and collect the rest through the payment dialog. The search handler fills the customer
 * labels and calls CargarCreditos. Both loaders feed Mostrar, the one place that fills Listadas,
 * ImporteTotal, the grid, the total and the button states. ListaFacturas holds the ids still to
 * collect and ClienteCargado the customer listed; the loaders, Borrar línea, Recuperar and the
 * collection all read them. Accepting runs CobrarCreditos, which takes the payment first, writes
 * only afterwards and closes with 1; Configurar must have been called by then, because the desk,
 * establishment, batch and user ids come from it.
 */
#include "venta/cobros/Formcobrocreditos.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Modales.h"
#include "venta/cobros/Formbusclienteskvo.h"
#include "venta/cobros/Formformapago.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/SqlVenta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// The shared instance pointer the opener creates the dialog into; nothing in this file assigns it.
TfrmCobroCreditos* frmCobroCreditos = nullptr;

using cobros::Centimos;
using cobros::TicketCredito;

namespace {

const char* const kAvisoAmarillo = "background: #000080; color: #ffff00; border-radius: 4px;";
// The text takes the background's own colour, so the notice's words vanish without the label
// changing size; alternating with the yellow style makes the notice blink.
const char* const kAvisoApagado = "background: #000080; color: #000080; border-radius: 4px;";
const char* const kAvisoNormal = "background: #000080; color: white; border-radius: 4px;";

// Amounts in cents as text with two decimals, used for the grid's Importe column and for the lines
// of tickets left out.
QString Euros(Centimos c) { return cobros::TextoEuros("%.2f", c); }

// A label with its font at a pixel size, bold unless told otherwise; every caption and value box
// here starts from it.
QLabel* Etiqueta(const QString& texto, QWidget* padre, int pixeles = 16, bool negrita = true) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

// A value shown in a sunken white box.
QLabel* Dato(QWidget* padre) {
    QLabel* l = Etiqueta(QString(), padre, 16, false);
    l->setMinimumHeight(32);
    l->setStyleSheet(QStringLiteral("background: white; border: 1px solid #8a93a0; border-radius: 3px; padding: 0 6px;"));
    return l;
}

// Touch buttons of a fixed size; autoDefault is off, so a button holding focus does not become the
// dialog's default and fire on Enter.
BotonTactil* Boton(const QString& texto, QWidget* padre, QSize tamano, int pixeles = 17) {
    auto* b = new BotonTactil(texto, padre);
    b->setAutoDefault(false);
    b->setFixedSize(tamano);
    b->setTamanoTexto(pixeles);
    return b;
}

// The search button's magnifying glass.
QPixmap Lupa(int lado) {
    // Everything scales with the side: for lado 30 the ring has radius 8.4 and centre (12, 12) and
    // is drawn with a 3.3-pixel pen, and the handle is 4.8 pixels wide.
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal r = lado * 0.28;
    const QPointF centro(lado * 0.40, lado * 0.40);
    g.setPen(QPen(QColor(29, 52, 97), lado * 0.11));
    g.setBrush(QColor(214, 232, 250));
    g.drawEllipse(centro, r, r);
    g.setPen(QPen(QColor(29, 52, 97), lado * 0.16, Qt::SolidLine, Qt::RoundCap));
    // The handle starts 0.75 r along both axes from the centre, about 1.06 r away and so just
    // outside the ring, and runs to 88% of the side: from (18.3, 18.3) to (26.4, 26.4) when lado
    // is 30.
    g.drawLine(centro + QPointF(r * 0.75, r * 0.75), QPointF(lado * 0.88, lado * 0.88));
    return p;
}

}  // namespace

// Builds the frameless 726 by 628 dialog at (50, 50) with the customer row, the notice, the ticket
// panel and the accept and cancel row; the ticket panel stays hidden and accepting stays off until
// a list is loaded.
TfrmCobroCreditos::TfrmCobroCreditos(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmCobroCreditos"));
    setWindowTitle(QStringLiteral("Cobro de Creditos"));
    setFixedSize(726, 628);
    move(50, 50);
    setStyleSheet(QStringLiteral(
        "TfrmCobroCreditos { background: #1d3461; }"
        "QFrame#Panel1 { background: #f2f2f2; border-radius: 6px; }"
        "QTableWidget { background: white; border: 1px solid #8a93a0; font-size: 15px; "
        "selection-background-color: #b0ceec; selection-color: black; }"
        "QHeaderView::section { background: #d4dae3; color: #1d2b40; border: none; border-bottom: 1px solid #8a93a0; "
        "padding: 4px; font-size: 14px; font-weight: bold; }"
        "QListWidget { background: white; border: 1px solid #8a93a0; font-size: 14px; }"
        "QLineEdit { background: white; border: 1px solid #8a93a0; border-radius: 3px; padding: 0 6px; }"));

    auto* Panel1 = new QFrame(this);
    // The stylesheet's QFrame#Panel1 rule matches this object name; without it the panel would not
    // get its light background and rounded border.
    Panel1->setObjectName(QStringLiteral("Panel1"));

    lblTitulo = Etiqueta(QStringLiteral("   Cobro de créditos a clientes"), Panel1, 22);
    lblTitulo->setFixedHeight(44);
    lblTitulo->setStyleSheet(QStringLiteral("background: #1d3461; color: white; border-radius: 4px;"));

    // The customer.
    edtCliente = new QLineEdit(Panel1);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    // The customer number cannot be typed or focused; it changes only through the search button.
    edtCliente->setReadOnly(true);
    edtCliente->setFixedSize(110, 36);
    edtCliente->setFocusPolicy(Qt::NoFocus);
    QFont grande = edtCliente->font();
    grande.setPixelSize(18);
    grande.setBold(true);
    edtCliente->setFont(grande);
    LMDDockSpeedButton1 = Boton(QStringLiteral("Buscar"), Panel1, QSize(120, 56), 16);
    LMDDockSpeedButton1->setObjectName(QStringLiteral("LMDDockSpeedButton1"));
    LMDDockSpeedButton1->setIcon(QIcon(Lupa(30)));
    LMDDockSpeedButton1->setIconSize(QSize(30, 30));
    LMDDockSpeedButton1->setIconoAlLado(true);
    lblNif = Dato(Panel1);
    lblNomCliente = Dato(Panel1);
    lblNif->setObjectName(QStringLiteral("lblNif"));
    lblNomCliente->setObjectName(QStringLiteral("lblNomCliente"));
    auto* cliente = new QGridLayout;
    cliente->setHorizontalSpacing(10);
    cliente->setVerticalSpacing(6);
    cliente->addWidget(Etiqueta(QStringLiteral("Cliente"), Panel1), 0, 0);
    cliente->addWidget(edtCliente, 0, 1);
    cliente->addWidget(Etiqueta(QStringLiteral("N.I.F."), Panel1), 0, 2, Qt::AlignRight);
    cliente->addWidget(lblNif, 0, 3);
    // The search button spans both rows of the customer block in the last column, top-aligned, so
    // the NIF and name boxes sit to its left.
    cliente->addWidget(LMDDockSpeedButton1, 0, 4, 2, 1, Qt::AlignTop);
    cliente->addWidget(Etiqueta(QStringLiteral("Nombre"), Panel1), 1, 0);
    cliente->addWidget(lblNomCliente, 1, 1, 1, 3);
    // Only column 3 stretches, so the NIF box and the name box, which spans columns 1 to 3, take
    // the spare width.
    cliente->setColumnStretch(3, 1);

    lblAviso = Etiqueta(QStringLiteral("Seleccione un cliente ..."), Panel1, 18);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setAlignment(Qt::AlignCenter);
    lblAviso->setFixedHeight(36);
    lblAviso->setStyleSheet(QLatin1String(kAvisoAmarillo));

    // The tickets.
    pnlDatos = new QWidget(Panel1);
    pnlDatos->setObjectName(QStringLiteral("pnlDatos"));
    // Starts with no rows; Mostrar sets the row count for each list.
    grdTabla = new QTableWidget(0, 5, pnlDatos);
    grdTabla->setObjectName(QStringLiteral("grdTabla"));
    grdTabla->setHorizontalHeaderLabels({QStringLiteral("Factura"), QStringLiteral("Fecha - Hora"),
                                         QStringLiteral("Lote"), QStringLiteral("Habitación"),
                                         QStringLiteral("Importe")});
    grdTabla->verticalHeader()->hide();
    grdTabla->verticalHeader()->setDefaultSectionSize(32);
    grdTabla->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdTabla->horizontalHeader()->setHighlightSections(false);
    // Whole single rows, no editing and no focus: the current row is what Borrar línea removes and
    // what CobrarCreditos takes the room from.
    grdTabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTabla->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTabla->setFocusPolicy(Qt::NoFocus);
    LMDLabel2 = Etiqueta(QStringLiteral("Total :"), pnlDatos, 20);
    edtImporteTotal = new QLineEdit(pnlDatos);
    edtImporteTotal->setObjectName(QStringLiteral("edtImporteTotal"));
    edtImporteTotal->setReadOnly(true);
    edtImporteTotal->setFocusPolicy(Qt::NoFocus);
    edtImporteTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtImporteTotal->setFixedSize(150, 40);
    QFont total = grande;
    total.setPixelSize(22);
    edtImporteTotal->setFont(total);
    btnBorrarLinea = Boton(QStringLiteral("Borrar línea"), pnlDatos, QSize(150, 56));
    btnBorrarLinea->setObjectName(QStringLiteral("btnBorrarLinea"));
    Label2 = Etiqueta(QStringLiteral("Facturas no cobradas ahora."), pnlDatos, 14);
    lstListaBorradas = new QListWidget(pnlDatos);
    lstListaBorradas->setObjectName(QStringLiteral("lstListaBorradas"));
    lstListaBorradas->setFocusPolicy(Qt::NoFocus);
    lstListaBorradas->setSelectionMode(QAbstractItemView::NoSelection);
    lstListaBorradas->setFixedHeight(64);
    btnRecuperar = Boton(QStringLiteral("Recuperar Todas"), pnlDatos, QSize(150, 56));
    btnRecuperar->setObjectName(QStringLiteral("btnRecuperar"));
    chkUnir = new QCheckBox(QStringLiteral("Unir las facturas seleccionadas e imprimir la nueva factura"), pnlDatos);
    chkUnir->setObjectName(QStringLiteral("chkUnir"));
    // Merging into one new invoice is the default; unchecking the box records a plain collection
    // instead.
    chkUnir->setChecked(true);
    QFont marca = chkUnir->font();
    marca.setPixelSize(15);
    marca.setBold(true);
    chkUnir->setFont(marca);
    chkUnir->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));

    auto* totalFila = new QHBoxLayout;
    totalFila->addWidget(btnBorrarLinea);
    totalFila->addStretch();
    totalFila->addWidget(LMDLabel2);
    totalFila->addWidget(edtImporteTotal);
    auto* borradas = new QGridLayout;
    borradas->setHorizontalSpacing(10);
    borradas->addWidget(Label2, 0, 0);
    borradas->addWidget(lstListaBorradas, 1, 0);
    borradas->addWidget(btnRecuperar, 1, 1, Qt::AlignBottom);
    borradas->setColumnStretch(0, 1);
    auto* datos = new QVBoxLayout(pnlDatos);
    datos->setContentsMargins(0, 0, 0, 0);
    datos->setSpacing(8);
    datos->addWidget(grdTabla, 1);
    datos->addLayout(totalFila);
    datos->addLayout(borradas);
    datos->addWidget(chkUnir);

    btnAceptar = Boton(QStringLiteral("  Aceptar"), Panel1, QSize(200, 64), 20);
    btnCancelar = Boton(QStringLiteral("   Cancelar"), Panel1, QSize(200, 64), 20);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (BotonTactil* b : {btnAceptar, btnCancelar}) {
        b->setIconSize(QSize(32, 32));
        b->setIconoAlLado(true);
    }
    btnAceptar->setIcon(QIcon(PintarIcono(IconoTactil::Aceptar, 32)));
    btnCancelar->setIcon(QIcon(PintarIcono(IconoTactil::Cancelar, 32)));
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(btnAceptar);
    abajo->addStretch();
    abajo->addWidget(btnCancelar);

    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(12, 12, 12, 12);
    panel->setSpacing(10);
    panel->addWidget(lblTitulo);
    panel->addLayout(cliente);
    panel->addWidget(lblAviso);
    panel->addWidget(pnlDatos, 1);
    panel->addStretch(0);
    panel->addLayout(abajo);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 8);
    raiz->addWidget(Panel1);

    connect(LMDDockSpeedButton1, &QPushButton::clicked, this, &TfrmCobroCreditos::LMDDockSpeedButton1Click);
    connect(btnBorrarLinea, &QPushButton::clicked, this, &TfrmCobroCreditos::btnBorrarLineaClick);
    connect(btnRecuperar, &QPushButton::clicked, this, &TfrmCobroCreditos::btnRecuperarClick);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmCobroCreditos::btnAceptarClick);
    // Cancel closes with 2 and leaves Aceptado false, so Facturas, IdFacturaNueva and IdCobro
    // return empty values.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(2); });

    // The notice blinks until the first list is loaded.
    parpadeo_ = new QTimer(this);
    // At 500 ms per tick, each full blink (hidden, then yellow) lasts one second; Mostrar stops
    // the timer.
    parpadeo_->setInterval(500);
    connect(parpadeo_, &QTimer::timeout, this, &TfrmCobroCreditos::Parpadear);
    parpadeo_->start();

    // Nothing can be accepted, and no ticket panel shows, until Mostrar has a non-empty list.
    btnAceptar->setEnabled(false);
    pnlDatos->hide();
}

TfrmCobroCreditos::~TfrmCobroCreditos() = default;

// The ids are only stored as text here; CobrarCreditos and Cobrar convert them with
// sqlventa::idEntero when the payment is taken, so this call must come before accepting.
void TfrmCobroCreditos::Configurar(const QString& idCaja, const QString& idEstablecimiento, const QString& idLote,
                                   const QString& idUsuario) {
    IdCaja = idCaja;
    IdEstablecimiento = idEstablecimiento;
    IdLote = idLote;
    IdUsuario = idUsuario;
}

void TfrmCobroCreditos::Parpadear() {
    // When the state turns true the text is hidden, and when it turns false the text is yellow
    // again; encendido_ starts false, so the first tick hides it.
    encendido_ = !encendido_;
    lblAviso->setStyleSheet(QLatin1String(encendido_ ? kAvisoApagado : kAvisoAmarillo));
}

// ---- The customer and the tickets ------------------------------------------------------------

void TfrmCobroCreditos::LMDDockSpeedButton1Click() {
    // The search runs modally inside conFormulario, and its key comes back as text.
    const QString codigo = conFormulario(frmBusCliKVO, this, [](TfrmBusCliKVO& busqueda) {
        plataforma::ui::execModal(busqueda);
        return busqueda.GetCodClave();
    });
    bool esNumero = false;
    // The key must parse as a whole number after trimming, so " 42 " gives 42; an empty key from a
    // cancelled search, or any non-number, returns here and nothing shown changes.
    const int cliente = codigo.trimmed().toInt(&esNumero);
    if (!esNumero) return;
    edtCliente->setText(QString::number(cliente));
    MostrarCliente(cliente);
    // A new customer starts with all of their tickets, so the previous customer's left-out list is
    // dropped.
    ListaFacturas.clear();
    lstListaBorradas->clear();
    CargarCreditos(cliente);
}

void TfrmCobroCreditos::MostrarCliente(int idCliente) {
    // The id is bound as the :cliente parameter, not spliced into the SQL.
    const auto fila = ModDatos->ADOConexion.select(
        QStringLiteral("SELECT CIF, RazonSocial FROM Clientes WHERE IdCliente = :cliente"),
        {{QStringLiteral("cliente"), idCliente}});
    if (fila->rowCount() == 0) return;
    // Columns follow the SELECT, with 0 as CIF and 1 as RazonSocial; only the first row is read.
    lblNif->setText(fila->value(0, 0).toString());
    lblNomCliente->setText(fila->value(0, 1).toString());
}

void TfrmCobroCreditos::CargarCreditos(int idCliente) {
    // ListaFacturas takes every ticket's IdFactura in the order CreditosPendientes returns them,
    // and ClienteCargado is set before Mostrar so that later reloads and the collection use this
    // customer.
    std::vector<TicketCredito> tickets = cobros::CreditosPendientes(ModDatos->ADOConexion, idCliente);
    ListaFacturas.clear();
    for (const TicketCredito& t : tickets) ListaFacturas.push_back(t.IdFactura);
    ClienteCargado = idCliente;
    Mostrar(std::move(tickets));
}

void TfrmCobroCreditos::RecargarCreditos(int idCliente) {
    // Re-reads the customer's open tickets and keeps only those whose id is still in
    // ListaFacturas. For example, with ListaFacturas {7, 12} after 9 was left out and a query
    // returning 7, 9, 12 and 15, only 7 and 12 stay, so 15, opened since the first load, is not
    // added either.
    std::vector<TicketCredito> tickets = cobros::CreditosPendientes(ModDatos->ADOConexion, idCliente);
    std::erase_if(tickets, [this](const TicketCredito& t) {
        return std::find(ListaFacturas.begin(), ListaFacturas.end(), t.IdFactura) == ListaFacturas.end();
    });
    // ListaFacturas is rebuilt from the survivors, so an id the query no longer returns drops out,
    // and the order follows the query.
    ListaFacturas.clear();
    for (const TicketCredito& t : tickets) ListaFacturas.push_back(t.IdFactura);
    ClienteCargado = idCliente;
    Mostrar(std::move(tickets));
}

void TfrmCobroCreditos::Mostrar(std::vector<TicketCredito> tickets) {
    // Listadas and ImporteTotal change together, so the total always matches the grid's rows.
    Listadas = std::move(tickets);
    ImporteTotal = cobros::ImporteTotal(Listadas);
    // Any load stops the blinking and leaves the notice white on navy.
    parpadeo_->stop();
    lblAviso->setStyleSheet(QLatin1String(kAvisoNormal));
    if (Listadas.empty()) {
        lblAviso->setText(QStringLiteral(" Cliente sin créditos pendientes de pago "));
        pnlDatos->hide();
    } else {
        lblAviso->setText(QStringLiteral(" Créditos del cliente seleccionado : [ %1 ]").arg(Listadas.size()));
        pnlDatos->show();
    }
    // Setting the row count drops the surplus rows of a longer previous list; setItem replaces
    // each cell's item, and the table owns it.
    grdTabla->setRowCount(static_cast<int>(Listadas.size()));
    for (int i = 0; i < static_cast<int>(Listadas.size()); ++i) {
        const TicketCredito& t = Listadas[i];
        // The cells in column order: invoice id, opening date-time or blank when invalid, batch,
        // room or blank when it is 0, and the amount.
        const QString celdas[] = {
            QString::number(t.IdFactura),
            t.Apertura.isValid() ? plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yy hh:nn"), t.Apertura)
                                 : QString(),
            QString::number(t.IdLote), t.Habitacion ? QString::number(t.Habitacion) : QString(), Euros(t.Importe)};
        for (int columna = 0; columna < 5; ++columna) {
            auto* celda = new QTableWidgetItem(celdas[columna]);
            // Only the amount column (4) is right-aligned; the rest are centred.
            celda->setTextAlignment(columna == 4 ? Qt::AlignVCenter | Qt::AlignRight : Qt::AlignCenter);
            grdTabla->setItem(i, columna, celda);
        }
    }
    // The grid stays on its last row, as after walking the list.
    if (!Listadas.empty()) grdTabla->selectRow(static_cast<int>(Listadas.size()) - 1);
    // The total in the shortest form a number takes ("21", "25,85").
    edtImporteTotal->setText(plataforma::texto::generalText(static_cast<double>(ImporteTotal) / 100));
    // Called last because the button states depend on the new size of Listadas.
    ActualizarBotones();
}

void TfrmCobroCreditos::QuitarFactura(int idFactura) {
    // Looks the id up in Listadas to get its amount; an id that is not listed does nothing, so the
    // same ticket is never added to the left-out list twice.
    const auto t = std::find_if(Listadas.begin(), Listadas.end(),
                                [idFactura](const TicketCredito& t) { return t.IdFactura == idFactura; });
    if (t == Listadas.end()) return;
    // The left-out line is added before the reload, while the ticket's amount is still at hand.
    lstListaBorradas->addItem(QStringLiteral("  Factura : %1   >>  %2 € ").arg(idFactura).arg(Euros(t->Importe)));
    std::erase(ListaFacturas, idFactura);
    // Reloads from the database rather than editing Listadas, so Mostrar rebuilds the grid, the
    // total and the buttons.
    RecargarCreditos(ClienteCargado);
}

void TfrmCobroCreditos::btnBorrarLineaClick() {
    const int fila = grdTabla->currentRow();
    // Needs a current row inside Listadas and at least two tickets, so the last ticket can never
    // be left out; with one listed ticket the click does nothing.
    if (fila < 0 || fila >= static_cast<int>(Listadas.size()) || Listadas.size() < 2) return;
    QuitarFactura(Listadas[fila].IdFactura);
}

void TfrmCobroCreditos::btnRecuperarClick() {
    // ClienteCargado 0 means no customer has been loaded yet.
    if (ClienteCargado == 0) return;
    // Reloads every open ticket, which brings back all the left-out ones, and then empties their
    // list.
    CargarCreditos(ClienteCargado);
    lstListaBorradas->clear();
    ActualizarBotones();
}

void TfrmCobroCreditos::ActualizarBotones() {
    // With n listed tickets, leaving one out needs n ≥ 2 so that one always remains, and accepting
    // needs n ≥ 1; one ticket gives accept on and Borrar línea off.
    const size_t n = Listadas.size();
    btnBorrarLinea->setEnabled(n >= 2);
    btnAceptar->setEnabled(n >= 1);
}

// ---- The collection --------------------------------------------------------------------------

void TfrmCobroCreditos::btnAceptarClick() { CobrarCreditos(); }

bool TfrmCobroCreditos::Cobrar(bool unir, std::vector<cobros::Cobro>& cobros) {
    // The payment dialog is preset for this desk and user, with the whole ImporteTotal converted
    // to euros and nothing paid yet.
    return conFormulario(frmFormaPago, this, [&](TfrmFormaPago& forma) {
        forma.CargarBotones(sqlventa::idEntero(IdCaja, "caja"));
        forma.PonerImporte(caja::aEuros(ImporteTotal));
        forma.PonerImportePagado(0);
        // A merged invoice is taken in ticket mode with the special payment kinds turned off; a
        // plain collection is taken in credit mode.
        if (unir) {
            forma.ModoTicket(0, QString());
            forma.DesactivarEspeciales(true);
        } else {
            forma.ModoCredito(0, QString());
        }
        forma.PonerUsuario(sqlventa::idEntero(IdUsuario, "usuario"));
        // Asks the dialog to hand the payments back instead of writing them, so nothing is stored
        // unless the collection below is written.
        forma.EntregarCobros();
        // Fails unless the dialog closed with 1, the ticket reached Cobrado and the payment covers
        // it; on failure `cobros` is left as it was.
        if (plataforma::ui::execModal(forma) != 1 || forma.EstadoCobro() != EstadoTicket::Cobrado ||
            !forma.CobroCompleto())
            return false;
        cobros = forma.Cobros;
        return true;
    });
}

void TfrmCobroCreditos::CobrarCreditos() {
    // There is nothing to collect without listed ids and a loaded customer.
    if (ListaFacturas.empty() || ClienteCargado == 0) return;
    plataforma::bd::Connection& c = ModDatos->ADOConexion;
    const bool unir = chkUnir->isChecked();
    cobros::DatosCobro datos;
    datos.IdCliente = ClienteCargado;
    datos.IdCaja = sqlventa::idEntero(IdCaja, "caja");
    datos.IdEstablecimiento = sqlventa::idEntero(IdEstablecimiento, "establecimiento");
    datos.IdUsuario = sqlventa::idEntero(IdUsuario, "usuario");
    // A merged invoice belongs to no batch; a plain collection to the open one.
    datos.IdLote = unir ? DatosKVO.IdLoteNum : sqlventa::idEntero(IdLote, "lote");
    const int fila = grdTabla->currentRow();
    // The room comes from the grid's current row, which is the last row after each load unless the
    // cashier touched another, and is 0 when no row is valid; rooms 101, 0 and 205 with the last
    // row current give 205.
    datos.Habitacion = fila >= 0 && fila < static_cast<int>(Listadas.size()) ? Listadas[fila].Habitacion : 0;
    datos.Facturas = ListaFacturas;
    datos.Importe = ImporteTotal;
    // When merging, the desk must still have an invoice number left; checking before the payment
    // dialog means no payment is taken that could not be written.
    if (unir && !cobros::QuedaNumeroFactura(c, datos.IdCaja)) {
        plataforma::ui::showMessage(cobros::TextoSinNumeroFactura(), windowTitle(), plataforma::ui::Icon::Warning);
        return;
    }

    std::vector<cobros::Cobro> pagos;
    if (!Cobrar(unir, pagos)) return;
    // The moment is taken after the payment dialog closes, so it records when the payment was
    // completed.
    datos.Momento = Ahora();
    // One call writes the whole collection: either the new merged invoice, whose id is kept, or
    // one collection row, whose id is kept as text.
    if (unir)
        IdFacturaNuevaNum = cobros::UnirFacturas(c, datos, pagos);
    else
        IdCobroTexto = QString::number(cobros::CobrarCreditos(c, datos, pagos));

    // The collected ids joined for the receipt, so {7, 12} gives "7, 12".
    QStringList ids;
    for (const int id : ListaFacturas) ids << QString::number(id);
    TextoFacturas = ids.join(QStringLiteral(", "));
    // Aceptado is set before done(1) so that the result getters return values once the modal call
    // returns.
    Aceptado = true;
    done(1);
}
