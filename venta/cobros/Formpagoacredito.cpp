/*
 * Picks the debtor of a credit sale. TfrmPagoACredito reuses the customer-ticket search and adds a
 * room, kept as text in a hidden label and read back as a number by IdHabitacion. Without the
 * hotel module the room typed on the number pad is looked up directly. With it,
 * btnCalculadoraClick opens the shared list of occupied rooms, which copies the tapped
 * reservation's fields into Seleccion on Aceptar. Aceptar on the credit form closes with result 1
 * only when the customer is valid and cobros::EstadoCredito gives a non-empty answer for the
 * customer and room.
 */
#include "venta/cobros/Formpagoacredito.h"

#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Modales.h"
#include "venta/cobros/ClienteTicket.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

TfrmPagoACredito* frmPagoACredito = nullptr;
// Created on first use by btnCalculadoraClick with no parent, so its query and selection live on
// from one sale to the next.
TfrmBusquedaHabitacionesFacturarKVO* frmBusquedaHabitacionesFacturarKVO = nullptr;

// ---- Sale on credit --------------------------------------------------------------------------

TfrmPagoACredito::TfrmPagoACredito(QWidget* owner)
    : TfrmClienteTicket(owner, QStringLiteral("A Crédito"), QString()) {
    setObjectName(QStringLiteral("frmPagoACredito"));
    // IdHabitacion reads this text through NumeroTecleado, and any text that yields no number
    // counts as room 0.
    lblIdHabitacion = new QLabel(QStringLiteral("lblIdHabitacion"), this);
    lblIdHabitacion->setObjectName(QStringLiteral("lblIdHabitacion"));
    lblIdHabitacion->hide();
    btnAceptar->setIconSize(QSize(48, 48));
    btnAceptar->setToolTip(QStringLiteral("Aceptar"));
}

// With no data module the form behaves as if there were no hotel module.
bool TfrmPagoACredito::hotel() const { return ModDatos && ModDatos->ModuloHotel; }

void TfrmPagoACredito::showEvent(QShowEvent* evento) {
    // The rooms are shown before the base class handles the show.
    MostrarHabitaciones();
    TfrmClienteTicket::showEvent(evento);
}

int TfrmPagoACredito::IdHabitacion() const {
    // For example, "204" gives 204, while an empty or non-numeric label gives 0, which Valido and
    // EstadoCredito take as no room.
    return cobros::NumeroTecleado(lblIdHabitacion->text()).value_or(0);
}

void TfrmPagoACredito::PonerHabitacionCliente(const QString& habitacion) {
    // With the hotel module the room is the one chosen from the list, whoever the customer is.
    if (hotel()) return;
    // Without the hotel module the customer's room fills both the visible box and the hidden id,
    // as the number pad does.
    edtNumHabitacion->setText(habitacion);
    lblIdHabitacion->setText(habitacion);
}

// A customer found is enough. Otherwise, and only with the hotel module, a chosen room with an id
// above 0 makes the choice valid by itself, since the room names the debtor.
bool TfrmPagoACredito::Valido(bool encontrado) const { return encontrado || (hotel() && IdHabitacion() > 0); }

void TfrmPagoACredito::btnCalculadoraClick() {
    if (!hotel()) {
        const std::optional<QString> habitacion = HabitacionTecleada();
        // An empty optional leaves the room and the customer unchanged.
        if (!habitacion) return;
        edtNumHabitacion->setText(*habitacion);
        lblIdHabitacion->setText(*habitacion);
        // Here the room number also serves as the room id, and Elegido gets whether a customer was
        // found in that room.
        Elegido(BuscarPorHabitacion(*habitacion));
        return;
    }
    // The room list is kept for the next time: no dialog of a moment owns it.
    if (!frmBusquedaHabitacionesFacturarKVO)
        frmBusquedaHabitacionesFacturarKVO = new TfrmBusquedaHabitacionesFacturarKVO(nullptr);
    TfrmBusquedaHabitacionesFacturarKVO& lista = *frmBusquedaHabitacionesFacturarKVO;
    // Reloads the occupied rooms at every opening and clears the previous Seleccion, so a choice
    // from an earlier sale cannot carry over.
    lista.CargarHabitaciones();
    // Any result but 1 (Cancelar gives 2) leaves the form as it was.
    if (plataforma::ui::execModal(lista) != 1) return;
    // A card names its room; a list without cards names none and changes nothing.
    if (cobros::NumeroTecleado(lista.IdHabitacion()).value_or(0) <= 0) return;
    // The visible box shows the room number while the hidden label keeps the room id, so
    // IdHabitacion returns the id, not the number.
    edtNumHabitacion->setText(lista.NumHabitacion());
    lblIdHabitacion->setText(lista.IdHabitacion());
    edtCliente->setText(lista.IdCliente());
    MostrarCliente(lista.IdCliente());
    // No search is run: the room counts as chosen even when its invoice customer is empty.
    Elegido(true);
}

void TfrmPagoACredito::btnAceptarClick() {
    // The credit check comes last and gets the room id, which is 0 when there is none; an empty
    // answer keeps the dialog open.
    if (!ClienteValido || cobros::EstadoCredito(IdCliente(), IdHabitacion()).isEmpty()) return;
    // Resultado is set before done so that code reading it after the modal loop sees 1.
    Resultado = 1;
    done(1);
}

// ---- Occupied rooms --------------------------------------------------------------------------

TfrmBusquedaHabitacionesFacturarKVO::TfrmBusquedaHabitacionesFacturarKVO(QWidget* owner)
    : QDialog(owner), qryBusqueda(ModDatos ? &ModDatos->ADOConexion : nullptr), dsBusqueda(&qryBusqueda) {
    setObjectName(QStringLiteral("frmBusquedaHabitacionesFacturarKVO"));
    setWindowTitle(QStringLiteral("Listado de Habitaciones para facturar"));
    setStyleSheet(QStringLiteral("TfrmBusquedaHabitacionesFacturarKVO { background: %1; }")
                      .arg(ColorTColor(14079961).name()));

    DBCtrlgrd = new plataforma::ui::TileGrid(this);
    DBCtrlgrd->setObjectName(QStringLiteral("DBCtrlgrd"));
    // Nine cards per page, three rows of three, each 216 by 76 pixels.
    DBCtrlgrd->setGrid(3, 3);
    DBCtrlgrd->setTileSize(QSize(216, 76));
    DBCtrlgrd->setTileColors(Qt::black, Qt::white);
    DBCtrlgrd->setHighlightColors(Qt::blue, ColorTColor(15519408));
    // registro is 1-based; PintarTarjeta converts it for rowAt.
    DBCtrlgrd->setTilePainter([this](QPainter* p, const QRect& dentro, int registro, bool) {
        PintarTarjeta(p, dentro, registro);
        return true;
    });
    DBCtrlgrd->setDataSource(&dsBusqueda);
    connect(DBCtrlgrd, &plataforma::ui::TileGrid::tileClicked, this,
            &TfrmBusquedaHabitacionesFacturarKVO::DBCtrlgrdClick);

    btnArriba = new BotonTactil(QString(), this);
    btnArriba->setObjectName(QStringLiteral("btnArriba"));
    btnArriba->setIcon(PintarIcono(IconoTactil::Arriba, 40));
    btnAbajo = new BotonTactil(QString(), this);
    btnAbajo->setObjectName(QStringLiteral("btnAbajo"));
    btnAbajo->setIcon(PintarIcono(IconoTactil::Abajo, 40));
    for (BotonTactil* b : {btnArriba, btnAbajo}) {
        b->setIconSize(QSize(40, 40));
        b->setFixedSize(70, 110);
        b->setAutoDefault(false);
    }
    // The arrows page through the grid and do not move the query's current record.
    connect(btnArriba, &QPushButton::clicked, DBCtrlgrd, &plataforma::ui::TileGrid::priorPage);
    connect(btnAbajo, &QPushButton::clicked, DBCtrlgrd, &plataforma::ui::TileGrid::nextPage);

    btnAceptar = new BotonTactil(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar = new BotonTactil(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAceptar->setIcon(QIcon(PintarIcono(IconoTactil::Aceptar, 32)));
    btnCancelar->setIcon(QIcon(PintarIcono(IconoTactil::Cancelar, 32)));
    for (BotonTactil* b : {btnAceptar, btnCancelar}) {
        b->setIconSize(QSize(32, 32));
        b->setIconoAlLado(true);
        b->setTamanoTexto(18);
        b->setFixedSize(200, 60);
        b->setAutoDefault(false);
    }
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmBusquedaHabitacionesFacturarKVO::btnAceptarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmBusquedaHabitacionesFacturarKVO::btnCancelarClick);

    auto* paginas = new QVBoxLayout;
    paginas->addWidget(btnArriba);
    paginas->addStretch();
    paginas->addWidget(btnAbajo);
    auto* centro = new QHBoxLayout;
    centro->addWidget(DBCtrlgrd, 1);
    centro->addLayout(paginas);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnAceptar);
    botones->addStretch();
    botones->addWidget(btnCancelar);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    raiz->addLayout(centro, 1);
    raiz->addLayout(botones);
    resize(741, 354);
}

void TfrmBusquedaHabitacionesFacturarKVO::CargarHabitaciones() {
    // Closing first lets the SQL be replaced on a query still open from a previous load.
    qryBusqueda.close();
    qryBusqueda.setSQL(
        QStringLiteral("Select HO_RESERVAS.Codigo,HO_RESERVAS.Referencia,HO_RESERVAS.ReservaGrupo,") +
        QStringLiteral(" HO_RESERVAS.FechaEntrada,HO_RESERVAS.FechaSalidaPrevista,HO_RESERVAS.Regimen,") +
        QStringLiteral(" HO_RESERVAS.CodigoCliente,HO_RESERVAS.CodigoEmpresa,HO_RESERVAS.CodigoAgencia,") +
        QStringLiteral(" HO_RESERVAS.CodigoClienteFacturar,HO_RESERVAS.NombreClienteFacturar,HO_RESERVAS.Habitacion,"
                       "HO_RESERVAS.IdTipo as TipoReserva,") +
        QStringLiteral(" HO_HABITACIONES.IdHabitacion,HO_HABITACIONES.Numero,HO_HABITACIONES.IdTipo as TipoHab") +
        QStringLiteral(" from HO_HABITACIONES inner join HO_RESERVAS on HO_RESERVAS.habitacion = "
                       "HO_HABITACIONES.IdHabitacion") +
        QStringLiteral(" where Estado IN (2,3)") + QStringLiteral(" order by Numero"));
    qryBusqueda.open();
    // With the selection cleared, IdHabitacion() is empty until Aceptar, and the credit form reads
    // that as 0.
    for (QString& s : Seleccion) s.clear();
    DBCtrlgrd->setFirstRecord(1);
    // Records are 1-based, so the first card is highlighted, or none (0) when the list is empty.
    DBCtrlgrd->setHighlightedRecord(qryBusqueda.isEmpty() ? 0 : 1);
    // Aceptar stays disabled when there are no cards.
    btnAceptar->setEnabled(!qryBusqueda.isEmpty());
}

void TfrmBusquedaHabitacionesFacturarKVO::DBCtrlgrdClick(int registro) {
    // Ignores taps outside the records, such as on an empty slot of the last page.
    if (registro < 1 || registro > qryBusqueda.recordCount()) return;
    // Moving the query's current record is what btnAceptarClick reads; the highlight alone would
    // not change the choice.
    qryBusqueda.setRecNo(registro);
    DBCtrlgrd->setHighlightedRecord(registro);
}

void TfrmBusquedaHabitacionesFacturarKVO::btnAceptarClick() {
    if (qryBusqueda.isEmpty()) return;
    // The order matches Seleccion's slots: index 1 is the room id, 2 the number and 4 the invoice
    // customer, which is how the accessors read them.
    static const char* const campos[] = {"Codigo",        "IdHabitacion",          "Numero",
                                         "TipoHab",       "CodigoClienteFacturar", "NombreClienteFacturar",
                                         "ReservaGrupo",  "TipoReserva",           "CodigoCliente",
                                         "CodigoEmpresa", "CodigoAgencia"};
    // 11 is the size of both campos and Seleccion.
    for (int i = 0; i < 11; ++i) Seleccion[i] = qryBusqueda.fieldByName(QLatin1String(campos[i]))->asString();
    done(1);
}

void TfrmBusquedaHabitacionesFacturarKVO::btnCancelarClick() { done(2); }

void TfrmBusquedaHabitacionesFacturarKVO::PintarTarjeta(QPainter* p, const QRect& dentro, int registro) {
    const auto texto = [&](const char* campo) -> QString {
        const plataforma::bd::Field* f = qryBusqueda.findField(QLatin1String(campo));
        // rowAt takes a 0-based row, hence registro - 1; a field the query lacks paints as empty.
        return f ? f->displayTextAt(qryBusqueda.rowAt(registro - 1)).trimmed() : QString();
    };
    // A date shows without its time.
    const auto fecha = [&](const char* campo) { return texto(campo).left(10); };
    // The reservation and the room above, the invoice's customer, the dates below.
    const QRect r = dentro.adjusted(8, 3, -8, -3);
    QFont letra = font();
    letra.setPixelSize(13);
    p->setFont(letra);
    p->setPen(QColor(64, 64, 64));
    p->drawText(r, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Res: ") + texto("Codigo"));
    p->drawText(r, Qt::AlignLeft | Qt::AlignBottom, fecha("FechaEntrada") + QStringLiteral(" - ") + fecha("FechaSalidaPrevista"));
    p->setPen(QColor(16, 21, 28));
    p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(letra).elidedText(texto("NombreClienteFacturar"), Qt::ElideRight, r.width()));
    // The room number is drawn larger and bold at the top right, within the same rectangle.
    letra.setPixelSize(20);
    letra.setBold(true);
    p->setFont(letra);
    p->drawText(r, Qt::AlignRight | Qt::AlignTop, QStringLiteral("H: ") + texto("Numero"));
}
