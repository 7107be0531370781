/*
 * The sales terminal's main screen. It prepares the datasets for families, articles, ticket lines
 * and pending tickets, and at start reads the establishment's and the desk's rows. Ticket state
 * goes to MotorTicket, line edits to Lineas, login to Sesion and the batch to Lote; after each
 * call the screen refreshes its labels and grids from the results. DatosKVO and DatosTicket are
 * shared by all of these. Button states are worked out in one place, ActualizarAcciones, which
 * runs after a zero-interval single-shot timer, so any number of updateActions calls in one event
 * lead to a single recompute.
 */
#include "venta/principal/Kvoresmain.h"

#include "venta/impresion/Impresionfactura.h"

#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/AtajoAplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/Imagenes.h"
#include "plataforma/ui/LedLabel.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formbusmodificadoreskvo.h"
#include "shared/tactil/Formelegirtarifa.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formseleccionarmesa.h"
#include "venta/principal/Formutilidades.h"
#include "venta/principal/Activacion.h"
#include "venta/nucleo/DispositivosCaja.h"
#include "venta/principal/Formcodigobarras.h"
#include "venta/nucleo/Modales.h"
#include "venta/nucleo/SqlVenta.h"

#include <QApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTimer>

// ---- The main screen ----------------------------------------------------------------------

TfrmKVOMain* frmKVOMain = nullptr;

namespace {

using plataforma::bd::ColumnType;
using plataforma::bd::Dataset;
using plataforma::ui::TileGrid;

// A whole number of a field at the current record, 0 on a closed dataset or without a record.
int enteroActual(const Dataset& ds, const QString& campo) {
    // recNo() > 0 matters because an open dataset with no rows has no current record to read.
    return ds.active() && ds.recNo() > 0 ? ds.fieldByName(campo)->asInteger() : 0;
}

}  // namespace

// Every engine and dataset shares ModDatos' connection. The engines also share DatosKVO and
// DatosTicket, so a change made by one shows up in the others without being copied. The body's
// order matters: the timers exist before VisorCaja takes TimerVisor, PrepararDatos defines fields
// before AbrirTablas opens the tables, and Construir runs before the calls that write to labels
// and buttons.
TfrmKVOMain::TfrmKVOMain(QWidget* owner, const QString& ficheroAjustes)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint),
      MotorTicket(ModDatos->ADOConexion, *BD, DatosKVO, DatosTicket),
      Lineas(ModDatos->ADOConexion, DatosTicket),
      Sesion(ModDatos->ADOConexion, DatosKVO, this),
      Lote(*ModDatos, *BD, DatosKVO, Sesion, this),
      tblFamilias(&ModDatos->ADOConexion),
      dsFamilias(&tblFamilias),
      tblArticulos(&ModDatos->ADOConexion),
      qryArticulos(&ModDatos->ADOConexion),
      dsqryArticulos(&qryArticulos),
      qryArticulosCB(&ModDatos->ADOConexion),
      qryFacturasLineas(&ModDatos->ADOConexion),
      dsqryFacturasLineas(&qryFacturasLineas),
      qryFacturas(&ModDatos->ADOConexion),
      qryFacturasPdtes(&ModDatos->ADOConexion),
      dsFacturasPdtes(&qryFacturasPdtes),
      tblMesas(&ModDatos->ADOConexion),
      qryConsultas(&ModDatos->ADOConexion),
      qryConfig(&ModDatos->ADOConexion),
      qryFormaPago(&ModDatos->ADOConexion),
      ficheroAjustes_(ficheroAjustes) {
    setObjectName(QStringLiteral("frmKVOMain"));
    // This is the default printer for a ticket's invoice. It is a std::function, so another
    // printer can be assigned in its place.
    ImprimirFacturaTicket = [](int idFactura, int copias) { return ImprimirFactura(idFactura, copias); };
    TReloj = new QTimer(this);
    // The clock ticks every second, the pole display goes idle after 30 s, and the end-of-sale
    // greeting is shown after 3 s.
    TReloj->setInterval(1000);
    TimerVisor = new QTimer(this);
    TimerVisor->setInterval(30000);
    TimerFinVenta = new QTimer(this);
    TimerFinVenta->setInterval(3000);
    acciones_ = new QTimer(this);
    // updateActions only restarts this timer. Ten calls in one pass of the event loop therefore
    // still run ActualizarAcciones once, after control returns to the loop.
    acciones_->setSingleShot(true);
    acciones_->setInterval(0);
    connect(TReloj, &QTimer::timeout, this, &TfrmKVOMain::TRelojTimer);
    connect(TimerVisor, &QTimer::timeout, this, &TfrmKVOMain::TimerVisorTimer);
    connect(TimerFinVenta, &QTimer::timeout, this, &TfrmKVOMain::TimerFinVentaTimer);
    connect(acciones_, &QTimer::timeout, this, &TfrmKVOMain::ActualizarAcciones);

    BasculaDeCaja = std::make_unique<BasculaCaja>();
    // The display's two lines are mirrored into status panels 9 and 10. TimerVisor is handed over
    // so the display can schedule its idle text.
    VisorDeCaja = std::make_unique<VisorCaja>(
        [this](const QString& linea1, const QString& linea2) {
            PanelEstado(9)->setText(linea1);
            PanelEstado(10)->setText(linea2);
        },
        TimerVisor);
    Lineas.PonerVisor(VisorDeCaja.get());
    // After a login or a change of user, the name goes to panel 7, the user's name and picture are
    // shown, and the pending grid is repainted.
    Sesion.AlCambiarUsuario = [this] {
        PanelEstado(7)->setText(DatosKVO.Usuario);
        DBNombreUsuario->show();
        DBImagenUsuario->show();
        DBGridPdtes->update();
        updateActions();
    };

    PrepararDatos();
    Construir();
    GKSerieB = new plataforma::ui::ApplicationHotKey(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B),
                                                     this);
    connect(GKSerieB, &plataforma::ui::ApplicationHotKey::activated, this, &TfrmKVOMain::GKSerieBKeyDown);

    // The keypad state starts from TecladoCantidad, and MostrarCantidad puts it on screen at once.
    Teclado = TecladoCantidad();
    MostrarCantidad();
    AbrirTablas();
    // The user and the batch start empty. ActualizarAcciones needs an IdLote before it enables a
    // new sale, so nothing can be sold before login.
    DatosKVO.Usuario.clear();
    DatosKVO.IdLote.clear();
    DatosKVO.IdLoteNum = 0;
    ModoFavoritos = false;
    PendienteElegido = false;

    LimpiarTicket();
    QuitarMesa();
    // Called once by hand so the clock shows the time before the first one-second tick.
    TRelojTimer();
    TReloj->start();
    // FormCreate reads the settings and the database rows. It runs after the tables are open
    // because its pending-ticket steps reopen qryFacturasPdtes.
    FormCreate();
    // Called directly rather than through updateActions, so the buttons are right before the
    // window is first shown.
    ActualizarAcciones();
}

TfrmKVOMain::~TfrmKVOMain() {
    // The global pointer is cleared only when it still points at this screen.
    if (frmKVOMain == this) frmKVOMain = nullptr;
}

// ---- Data sets --------------------------------------------------------------------------------

void TfrmKVOMain::PrepararDatos() {
    // Only active families are listed, sorted by their order and then by id.
    tblFamilias.setTableName(QStringLiteral("PV_FAMILIAS"));
    tblFamilias.setFilter(QStringLiteral("Activo = true"));
    tblFamilias.setFiltered(true);
    tblFamilias.setIndexFieldNames(QStringLiteral("orden;id_familia"));
    tblArticulos.setTableName(QStringLiteral("PV_ARTICULOS"));
    qryArticulos.setSQL(QStringLiteral("SELECT * FROM PV_ARTICULOS"));
    qryArticulosCB.setSQL(QStringLiteral("SELECT * FROM PV_ARTICULOS"));
    qryFacturas.setSQL(QStringLiteral("SELECT * FROM PV_FACTURAS"));
    tblMesas.setTableName(QStringLiteral("PV_MESAS"));
    qryConfig.setSQL(QStringLiteral("SELECT * FROM PV_CONFIGCOBRO"));

    qryFacturasLineas.setSQL(QStringLiteral("SELECT * FROM PV_FACTURAS_LINEAS"));
    // NombreArticulo is looked up in tblArticulos, matching ID_ARTICULO and reading NOMBRE_KVO.
    // AbrirTablas opens tblArticulos for this purpose.
    qryFacturasLineas.addLookupField(QStringLiteral("NombreArticulo"), QStringLiteral("ID_ARTICULO"), &tblArticulos,
                                     QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE_KVO"));
    qryFacturasLineas.addCalculatedField(QStringLiteral("PrecioIVA"), ColumnType::Float)
        ->setDisplayFormat(QStringLiteral("##0.00"));
    qryFacturasLineas.addCalculatedField(QStringLiteral("PVP"), ColumnType::Float)
        ->setDisplayFormat(QStringLiteral("#0.00"));
    qryFacturasLineas.addCalculatedField(QStringLiteral("TotalLinea"), ColumnType::Float)
        ->setDisplayFormat(QStringLiteral("##0.00"));
    qryFacturasLineas.addCalculatedField(QStringLiteral("Nombre"), ColumnType::Text);
    // The four calculated fields are filled in for each record by CalcularCamposLinea.
    qryFacturasLineas.onCalcFields = [this](Dataset& ds) { CalcularCamposLinea(ds); };
    // Display formats for the stored columns can only be set once the query is open, because those
    // fields exist only then.
    qryFacturasLineas.afterOpen = [](Dataset& ds) {
        ds.fieldByName(QStringLiteral("CANTIDAD"))->setDisplayFormat(QStringLiteral("#0.0##"));
        ds.fieldByName(QStringLiteral("DESCUENTO"))->setDisplayFormat(QStringLiteral("#0.0"));
        ds.fieldByName(QStringLiteral("PRECIO_NETO"))->setDisplayFormat(QStringLiteral("#0.00"));
        ds.fieldByName(QStringLiteral("IMPUESTO"))->setDisplayFormat(QStringLiteral("##0.00"));
    };

    // Pending tickets are invoices in state '1', with the oldest opening first. Each row's table
    // code comes from tblMesas.
    qryFacturasPdtes.setSQL(QStringLiteral("SELECT * FROM PV_FACTURAS WHERE ESTADO = '1' ORDER BY FECHA_APERTURA"));
    qryFacturasPdtes.addLookupField(QStringLiteral("CodigoMesas"), QStringLiteral("ID_MESA"), &tblMesas,
                                    QStringLiteral("ID_MESA"), QStringLiteral("CODIGO"));
    qryFacturasPdtes.addCalculatedField(QStringLiteral("TextoPdte"), ColumnType::Text);
    qryFacturasPdtes.onCalcFields = [this](Dataset& ds) { CalcularPendiente(ds); };
    qryFacturasPdtes.afterOpen = [](Dataset& ds) {
        ds.fieldByName(QStringLiteral("FECHA_APERTURA"))->setDisplayFormat(QStringLiteral("dd/mm/yy hh:nn"));
    };
}

void TfrmKVOMain::AbrirTablas() {
    tblFamilias.open();
    tblArticulos.open();
    tblMesas.open();
    qryFacturasPdtes.open();
}

// qryFacturasLineasCalcFields.
void TfrmKVOMain::CalcularCamposLinea(Dataset& ds) {
    // CalcularLinea derives the price with tax, the unit price and the line total from the net
    // price, the discount, the tax and the quantity.
    const CalculoLinea c = ::CalcularLinea(ds.fieldByName(QStringLiteral("PRECIO_NETO"))->asFloat(),
                                           ds.fieldByName(QStringLiteral("DESCUENTO"))->asFloat(),
                                           ds.fieldByName(QStringLiteral("IMPUESTO"))->asFloat(),
                                           ds.fieldByName(QStringLiteral("CANTIDAD"))->asFloat());
    ds.fieldByName(QStringLiteral("PrecioIVA"))->setAsFloat(c.PrecioIVA);
    ds.fieldByName(QStringLiteral("PVP"))->setAsFloat(c.PVP);
    ds.fieldByName(QStringLiteral("TotalLinea"))->setAsFloat(c.TotalLinea);
    // A modifier line takes its name from Lineas.NombreModificador using its ID_ARTICULO. Any
    // other line uses the looked-up article name.
    const bool modificador = ds.fieldByName(QStringLiteral("TIPO_LINEA"))->asString() == TipoLinea::Modificador;
    ds.fieldByName(QStringLiteral("Nombre"))
        ->setAsString(modificador ? Lineas.NombreModificador(ds.fieldByName(QStringLiteral("ID_ARTICULO"))->asInteger())
                                  : ds.fieldByName(QStringLiteral("NombreArticulo"))->asString());
}

// qryFacturasPdtesCalcFields: the reference, else the table, else the opening time.
void TfrmKVOMain::CalcularPendiente(Dataset& ds) {
    // Example: a ticket with no reference, sitting at a table with code 12, shows "Mesa: 12". The
    // same ticket with no table shows its opening time, such as "14:05". A reference always wins
    // and is cut to 20 characters.
    const QString referencia = ds.fieldByName(QStringLiteral("Referencia"))->asString();
    QString texto;
    if (!referencia.isEmpty())
        texto = plataforma::texto::leftChars(referencia, 20);
    else if (ds.fieldByName(QStringLiteral("ID_MESA"))->asInteger() != 0)
        texto = QStringLiteral("Mesa: ") + ds.fieldByName(QStringLiteral("CodigoMesas"))->asString();
    else
        texto = plataforma::texto::formatDateTime(QStringLiteral("hh:nn"),
                                                  ds.fieldByName(QStringLiteral("FECHA_APERTURA"))->asDateTime());
    ds.fieldByName(QStringLiteral("TextoPdte"))->setAsString(texto);
}

// ---- Start-up ---------------------------------------------------------------------------------

void TfrmKVOMain::FormCreate() {
    // Every step runs inside runShowingErrors. A step that throws skips the ones after it, and the
    // error is shown instead of ending the program.
    plataforma::ui::runShowingErrors([this] {
        setWindowState(Qt::WindowFullScreen);

        // Both ids come from the settings file as numbers and are kept as text. IdCajaNum holds
        // the same desk id as an integer for the queries.
        DatosKVO.IdEstablecimiento = QString::number(LeerIdAjustes(QStringLiteral("Establecimiento"), ficheroAjustes_));
        DatosKVO.IdCaja = QString::number(LeerIdAjustes(QStringLiteral("Caja"), ficheroAjustes_));
        DatosKVO.IdCajaNum = DatosKVO.IdCaja.toInt();
        CargarCobroRapido(DatosKVO.IdCaja);
        PanelEstado(1)->setText(DatosKVO.IdEstablecimiento);
        PanelEstado(4)->setText(DatosKVO.IdCaja);

        // ModDatos' shared query is closed and given new SQL each time. Its current row then stays
        // the establishment's row for the steps below.
        plataforma::bd::Query& estab = ModDatos->qryEstablecimiento;
        estab.close();
        estab.setSQL(QStringLiteral(" SELECT * FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = :establecimiento"));
        estab.clearParams();
        estab.setParam(QStringLiteral("establecimiento"), DatosKVO.IdEstablecimiento.toInt());
        estab.open();
        PanelEstado(2)->setText(estab.fieldByName(QStringLiteral("NOMBRE_ESTAB"))->asString());
        DatosKVO.SerieF1 = estab.fieldByName(QStringLiteral("SerieF1"))->asString();
        DatosKVO.SerieF2 = estab.fieldByName(QStringLiteral("SerieF2"))->asString();
        // Every start uses the first series. Ctrl+Alt+B toggles the second one in GKSerieBKeyDown.
        DatosKVO.UsarSerieF2 = 0;
        ModDatos->HayHabitaciones = estab.fieldByName(QStringLiteral("HAY_HABITACIONES"))->asBoolean();
        ModDatos->ModuloHotel = estab.fieldByName(QStringLiteral("MODULO_HOTEL"))->asBoolean();

        plataforma::bd::Query& caja = ModDatos->qryCaja;
        caja.close();
        caja.setSQL(QStringLiteral(" SELECT * FROM PV_CAJAS WHERE ID_CAJA = :caja"));
        caja.clearParams();
        caja.setParam(QStringLiteral("caja"), DatosKVO.IdCajaNum);
        caja.open();
        PanelEstado(5)->setText(caja.fieldByName(QStringLiteral("NOMBRE"))->asString());

        // Written only when a ticket was left open: a start with nothing to park
        // does not wait for another program's write.
        const bool quedanAbiertos = MotorTicket.QuedanAbiertos();
        if (quedanAbiertos) MotorTicket.PasarAbiertosDeLaCaja();
        // The pending list is reloaded in either case, so it also shows any tickets that were just
        // parked.
        ReabrirPendientes();

        DatosKVO.RutaImagenes = ModDatos->RutaImagenes(DatosKVO.IdCaja);
        // All three tile grids load their pictures from the desk's folder.
        for (TileGrid* g : {GridFamilias, GridArticulos, GridArticulosF}) g->setPictureFolder(DatosKVO.RutaImagenes);

        // LeerDatosCaja fills DatosKVO from the desk row before PonerGlifoTarifa reads
        // DatosKVO.TarifaNum.
        LeerDatosCaja(caja, DatosKVO);
        PonerGlifoTarifa();

        BeepArticulo = caja.fieldByName(QStringLiteral("BEEP_ARTICULO"))->asBoolean();

        // Open tickets are moved to pending only after the desk's data have been read, and only
        // when some were left open.
        if (quedanAbiertos) PasarAPendientes();

        // The scale and pole display settings are read from the desk row. The establishment's name
        // is passed along as well.
        ConfigDispositivos dispositivos;
        dispositivos.Bascula = caja.fieldByName(QStringLiteral("BASCULA"))->asBoolean();
        dispositivos.PuertoBascula = caja.fieldByName(QStringLiteral("PUERTO_BASCULA"))->asString();
        dispositivos.ProtocoloBascula = caja.fieldByName(QStringLiteral("PROTOCOLO_BASCULA"))->asString();
        dispositivos.Visor = caja.fieldByName(QStringLiteral("VISOR"))->asBoolean();
        dispositivos.PuertoVisor = caja.fieldByName(QStringLiteral("PUERTO_VISOR"))->asString();
        dispositivos.ProtocoloVisor = caja.fieldByName(QStringLiteral("PROTOCOLO_VISOR"))->asString();
        dispositivos.TextoVisor = caja.fieldByName(QStringLiteral("TEXTO_VISOR"))->asString();
        dispositivos.TiempoVisor = caja.fieldByName(QStringLiteral("TIEMPO_VISOR"))->asString();
        ConfigurarDispositivos(dispositivos, estab.fieldByName(QStringLiteral("NOMBRE_ESTAB"))->asString(),
                               AbridorDeAjustes(ficheroAjustes_), *BasculaDeCaja, *VisorDeCaja);
        // Lineas is given the scale only when the desk has one. Otherwise it gets nullptr.
        Lineas.PonerBascula(dispositivos.Bascula ? BasculaDeCaja.get() : nullptr);
    });
}

// This reads the desk's fast-payment row. Example: FormaPagoRapido 0 turns fast payment off; 3
// stores 3 and sets the button's icon from ImgPagoRapido. With no row at all, HayCobroRapido keeps
// its previous value.
void TfrmKVOMain::CargarCobroRapido(const QString& idCaja) {
    qryConfig.close();
    qryConfig.setSQL(QStringLiteral("SELECT * FROM PV_CONFIGCOBRO WHERE ID_CAJA = :caja"));
    qryConfig.clearParams();
    // idEntero turns the desk's id text into the integer parameter, with "caja" naming it.
    qryConfig.setParam(QStringLiteral("caja"), sqlventa::idEntero(idCaja, "caja"));
    qryConfig.open();
    if (!qryConfig.isEmpty()) {
        const int forma = qryConfig.fieldByName(QStringLiteral("FormaPagoRapido"))->asInteger();
        if (forma < 1) {
            HayCobroRapido = false;
        } else {
            FormaPagoRapido = forma;
            btnCobroRapido->setIcon(GlifoDeBitmap(
                plataforma::ui::decodeImage(qryConfig.fieldByName(QStringLiteral("ImgPagoRapido"))->asBytes())));
            HayCobroRapido = true;
        }
    }
    // The query is closed once its values have been copied into the members.
    qryConfig.close();
}

void TfrmKVOMain::PasarAPendientes() { MotorTicket.PasarAPendientes(); }

QString TfrmKVOMain::RutaImagen(const QString& relativa) const {
    return plataforma::ui::findPictureFile(DatosKVO.RutaImagenes, relativa);
}

QImage TfrmKVOMain::ImagenDeCarpeta(const QString& relativa) {
    // The key includes the picture folder, so a change of folder never reuses an image from the
    // old one. A missing file is cached as a null image and not searched for again.
    const QString clave = DatosKVO.RutaImagenes + QLatin1Char('|') + relativa;
    const auto it = imagenes_.constFind(clave);
    if (it != imagenes_.constEnd()) return *it;
    const QString ruta = RutaImagen(relativa);
    const QImage imagen = ruta.isEmpty() ? QImage() : plataforma::ui::loadImageFile(ruta);
    imagenes_.insert(clave, imagen);
    return imagen;
}

// ---- Ticket on screen -------------------------------------------------------------------------

void TfrmKVOMain::NuevoTicket() {
    const bool abierto = MotorTicket.NuevoTicket();
    // NuevoTicket returns whether a ticket was opened. The labels and lines below are only filled
    // when one was.
    PonerTarifa(DatosTicket.TarifaNum);  // the rate is the desk's also when the numbering has ended
    if (!abierto) return;
    lblNumFactura->setText(DatosTicket.Numero);
    lblFecha->setText(
        plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), MotorTicket.FechaApertura()));
    CargarLineas(DatosTicket.IdFacturaNum);
    updateActions();
}

QString TfrmKVOMain::SerieActual() const { return MotorTicket.SerieActual(); }

int TfrmKVOMain::SiguienteNumero(const QString& serie) { return MotorTicket.SiguienteNumero(serie); }

void TfrmKVOMain::CambiarEstado(int idFactura, const QString& codigo, int cliente, int habitacion, int facturarA) {
    // The pending list is reloaded only when the engine reports that the state changed.
    if (MotorTicket.CambiarEstado(idFactura, codigo, cliente, habitacion, facturarA)) ReabrirPendientes();
}

void TfrmKVOMain::PonerPendiente() { CambiarEstado(DatosTicket.IdFacturaNum, EstadoTicket::Pendiente); }

void TfrmKVOMain::PonerCobrado() { CambiarEstado(DatosTicket.IdFacturaNum, EstadoTicket::Cobrado); }

void TfrmKVOMain::PonerEstado(const QString& codigo) { CambiarEstado(DatosTicket.IdFacturaNum, codigo); }

void TfrmKVOMain::PonerEstadoTicket(int idFactura, const QString& codigo) { CambiarEstado(idFactura, codigo); }

void TfrmKVOMain::PonerEstadoCliente(const QString& codigo, int cliente, int habitacion, int facturarA) {
    CambiarEstado(DatosTicket.IdFacturaNum, codigo, cliente, habitacion, facturarA);
}

// Returns true whatever CambiarEstado did.
bool TfrmKVOMain::PonerActivo(int idFactura) {
    CambiarEstado(idFactura, EstadoTicket::Activo);
    return true;
}

void TfrmKVOMain::ReabrirPendientes() {
    // The chosen pending ticket's id is kept across the reload. Example: if ticket 42 was chosen
    // and another desk has recovered it, locate fails, so the choice is dropped and nothing is
    // highlighted.
    const int elegido = PendienteElegido ? IdFacturaPdte() : 0;
    qryFacturasPdtes.close();
    qryFacturasPdtes.open();
    if (elegido != 0 && !qryFacturasPdtes.locate(QStringLiteral("ID_FACTURA"), {elegido})) PendienteElegido = false;
    MarcarPendiente();
    updateActions();
}

void TfrmKVOMain::LimpiarTicket() {
    // The lines are closed first so HabilitarLineas sees no rows and disables the line buttons.
    qryFacturasLineas.close();
    HabilitarLineas();
    lblNumFactura->clear();
    lblFecha->clear();
    lblMesa->clear();
    // The reference stays in DatosTicket, but no ticket is on screen to show it for.
    lblReferencia->clear();
    // With no ticket there is nothing to add articles to, so the article query is closed and the
    // catalogue is disabled.
    qryArticulos.close();
    HabilitarCatalogo(false);
    BorrarTotales();
    // The engine's ticket is cleared after the screen. The final updateActions then sees no ticket
    // and enables a new sale again.
    MotorTicket.LimpiarTicket();
    updateActions();
}

void TfrmKVOMain::HabilitarCatalogo(bool habilitado) {
    for (QWidget* w : std::initializer_list<QWidget*>{GridArticulos, GridArticulosF, GridFamilias})
        w->setEnabled(habilitado);
    btnCodigoBarras->setEnabled(habilitado);
}

void TfrmKVOMain::PonerTarifa(int tarifa) {
    MotorTicket.PonerTarifa(tarifa);
    // A rate with no picture keeps the previous pixmap on the label.
    const QImage imagen = ImagenDeCarpeta(ImagenTarifa(tarifa));
    if (!imagen.isNull()) imgTarifaTicket->setPixmap(QPixmap::fromImage(imagen));
}

int TfrmKVOMain::TarifaTicket() const { return MotorTicket.TarifaTicket(); }

void TfrmKVOMain::PonerMesa(int sala, int mesa) { lblMesa->setText(MotorTicket.PonerMesa(sala, mesa)); }

void TfrmKVOMain::QuitarMesa() { lblMesa->setText(QStringLiteral(" ")); }

// The lines are reopened on the ticket's SQL. When linea is positive the cursor moves to that
// line; otherwise it stays on the first record. The line buttons then follow the new cursor.
void TfrmKVOMain::AbrirLineas(int idFactura, int linea) {
    qryFacturasLineas.close();
    qryFacturasLineas.setSQL(Ticket::SqlLineas());
    qryFacturasLineas.clearParams();
    qryFacturasLineas.setParam(QStringLiteral("id"), idFactura);
    qryFacturasLineas.open();
    if (linea > 0) qryFacturasLineas.locate(QStringLiteral("LINEA"), {linea});
    HabilitarLineas();
}

void TfrmKVOMain::CargarLineas(int idFactura) { CargarLineasEn(idFactura, 0); }

void TfrmKVOMain::CargarLineasEn(int idFactura, int linea) {
    BorrarTotales();
    AbrirLineas(idFactura, linea);
    // The labels follow the lines' calculations: a ticket without lines keeps
    // "0,00 €" in all five.
    const Totales totales = Lineas.CalcularTotales();
    // For an empty ticket only the buttons are refreshed. Otherwise MostrarTotales writes the
    // labels and also calls updateActions.
    if (qryFacturasLineas.isEmpty())
        updateActions();
    else
        MostrarTotales(totales);
}

// ---- Lines and totals -------------------------------------------------------------------------

int TfrmKVOMain::LineaActual() const { return enteroActual(qryFacturasLineas, QStringLiteral("LINEA")); }

// Opens qryArticulosCB on the article being added.
void TfrmKVOMain::AbrirArticulo(int idArticulo) {
    qryArticulosCB.close();
    qryArticulosCB.setSQL(QStringLiteral("Select * from PV_Articulos Where Id_Articulo = :articulo"));
    qryArticulosCB.clearParams();
    qryArticulosCB.setParam(QStringLiteral("articulo"), idArticulo);
    qryArticulosCB.open();
}

void TfrmKVOMain::AgregarArticulo(int idArticulo) {
    // qryArticulosCB is opened on the article before Lineas adds the line.
    AbrirArticulo(idArticulo);
    (ModoFavoritos ? GridArticulosF : GridArticulos)->update();
    // The line goes next to the current line, using the quantity or price typed on the keypad.
    const LineasTicket::Resultado r = Lineas.AgregarArticulo(idArticulo, LineaActual(), Teclado);
    if (r.Hecho) {
        AbrirLineas(DatosTicket.IdFacturaNum, r.Linea);
        MostrarTotales(r.Importes);
    }
    MostrarCantidad();
    // The modifier picker opens after the lines have been reopened on the new line, so LineaActual
    // then names that line.
    if (r.NecesitaModificador) ALModificadorExecute();
}

void TfrmKVOMain::InsertarLineaArticulo(int idArticulo) {
    const LineasTicket::Resultado r = Lineas.InsertarLineaArticulo(idArticulo, Teclado);
    if (r.Hecho) {
        AbrirLineas(DatosTicket.IdFacturaNum, r.Linea);
        MostrarTotales(r.Importes);
    }
    MostrarCantidad();
}

// This is shared by the three line edits. The lines are reopened on the edited line and the totals
// and keypad are shown again.
void TfrmKVOMain::MostrarEdicion(int linea, const Totales& totales) {
    AbrirLineas(DatosTicket.IdFacturaNum, linea);
    MostrarTotales(totales);
    MostrarCantidad();
}

void TfrmKVOMain::btnCambiarUnidadesClick() {
    // The current line is read before the edit, because the reopen inside MostrarEdicion needs it
    // to return the cursor there.
    const int linea = LineaActual();
    MostrarEdicion(linea, Lineas.CambiarUnidades(linea, Teclado));
}

void TfrmKVOMain::btnDtosClick() {
    const int linea = LineaActual();
    MostrarEdicion(linea, Lineas.Descuento(linea, Teclado));
}

void TfrmKVOMain::btnInvitarClick() {
    const int linea = LineaActual();
    MostrarEdicion(linea, Lineas.Invitar(linea, Teclado));
}

void TfrmKVOMain::btnEliminarClick() { EliminarLinea(); }

void TfrmKVOMain::EliminarLinea() {
    // EliminarLinea returns the line to stand on once the deletion is done, together with the new
    // totals.
    const LineasTicket::Eliminado e = Lineas.EliminarLinea(LineaActual());
    AbrirLineas(DatosTicket.IdFacturaNum, e.LineaActual);
    MostrarTotales(e.Importes);
}

void TfrmKVOMain::btnAbajoClick() {
    if (qryFacturasLineas.active() && qryFacturasLineas.recNo() >= qryFacturasLineas.recordCount())
        btnAbajo->setEnabled(false);
    else
        qryFacturasLineas.next();
    btnArriba->setEnabled(true);
}

void TfrmKVOMain::btnArribaClick() {
    // On the first line Up disables itself instead of moving. After any move up, Down has a line
    // to go back to.
    if (qryFacturasLineas.active() && qryFacturasLineas.recNo() <= 1)
        btnArriba->setEnabled(false);
    else
        qryFacturasLineas.prior();
    btnAbajo->setEnabled(true);
}

// dsqryFacturasLineasDataChange.
void TfrmKVOMain::HabilitarLineas() {
    // The line's type is read only when there is a current record. Otherwise it is empty, and
    // HabilitarBotonesLinea works from that.
    const bool hay = qryFacturasLineas.active() && !qryFacturasLineas.isEmpty();
    const QString tipo = hay && qryFacturasLineas.recNo() > 0
                             ? qryFacturasLineas.fieldByName(QStringLiteral("TIPO_LINEA"))->asString()
                             : QString();
    const BotonesLinea b = HabilitarBotonesLinea(hay, tipo);
    btnEliminar->setEnabled(b.Eliminar);
    btnAbajo->setEnabled(b.Abajo);
    btnArriba->setEnabled(b.Arriba);
    btnInvitar->setEnabled(b.Invitar);
    btnCambiarUnidades->setEnabled(b.CambiarUnidades);
    btnDtos->setEnabled(b.Dtos);
}

void TfrmKVOMain::CalcularTotales() { MostrarTotales(Lineas.CalcularTotales()); }

void TfrmKVOMain::MostrarTotales(const Totales& totales) {
    // The enabling of the pay buttons depends on the amount pending, so showing new totals also
    // schedules updateActions.
    const TextosTotales t = TextosDeTotales(totales);
    lblTotalNeto->setText(t.Neto);
    lblTotalIVA->setText(t.IVA);
    lblTotal->setText(t.Total);
    lblCobrado->setText(t.Cobrado);
    lblTotalPagar->setText(t.Pagar);
    updateActions();
}

// Unlike MostrarTotales, this does not refresh the buttons.
void TfrmKVOMain::BorrarTotales() {
    const TextosTotales t = TotalesBorrados();
    lblTotalNeto->setText(t.Neto);
    lblTotalIVA->setText(t.IVA);
    lblTotal->setText(t.Total);
    lblCobrado->setText(t.Cobrado);
    lblTotalPagar->setText(t.Pagar);
}

double TfrmKVOMain::TotalTicket() const { return ::TotalTicket(DatosTicket); }

double TfrmKVOMain::ImportePendiente() const { return ::ImportePendiente(DatosTicket); }

// ---- Catalogue --------------------------------------------------------------------------------

void TfrmKVOMain::CargarArticulos() {
    // The literal for true comes from BD in the database's own dialect.
    const QString verdadero = BD->BooleanoSQL(true);
    qryArticulos.close();
    qryArticulos.clearParams();
    // Favourites are listed whatever the family or the ticket, in ORDENFAV order. The family list
    // needs an open ticket and uses the family under tblFamilias' cursor, or 0 when there is none.
    // With no ticket and favourites off, the query stays closed.
    if (ModoFavoritos) {
        qryArticulos.setSQL(QStringLiteral("SELECT * FROM PV_ARTICULOS WHERE FAVORITO = ") + verdadero +
                            QStringLiteral(" AND ACTIVO = ") + verdadero +
                            QStringLiteral(" ORDER BY ORDENFAV, ID_ARTICULO "));
        qryArticulos.open();
    } else if (DatosTicket.IdFacturaNum != 0) {
        qryArticulos.setSQL(QStringLiteral("SELECT * FROM PV_ARTICULOS WHERE ID_FAMILIA = :familia AND ACTIVO = ") +
                            verdadero + QStringLiteral(" ORDER BY ORDEN, ID_ARTICULO "));
        qryArticulos.setParam(QStringLiteral("familia"), enteroActual(tblFamilias, QStringLiteral("ID_FAMILIA")));
        qryArticulos.open();
    }
    // Both article grids lose their highlighted tile whenever the articles are read again.
    GridArticulos->setHighlightedRecord(0);
    GridArticulosF->setHighlightedRecord(0);
}

// The current family's tile is the one highlighted (it follows tblFamilias).
void TfrmKVOMain::MarcarFamilia(bool pulsado) {
    if (pulsado) GridFamilias->setHighlightedRecord(-1);
}

// The tapped article's tile stays highlighted until the articles are read again.
void TfrmKVOMain::MarcarArticulo(bool pulsado) {
    if (pulsado) (ModoFavoritos ? GridArticulosF : GridArticulos)->setHighlightedRecord(-1);
}

void TfrmKVOMain::AgregarArticuloActual() {
    AgregarArticulo(enteroActual(qryArticulos, QStringLiteral("ID_ARTICULO")));
}

void TfrmKVOMain::InsertarArticuloActual() {
    // The article is the one under qryArticulos' cursor, or 0 when that query is closed or empty.
    const int id = enteroActual(qryArticulos, QStringLiteral("ID_ARTICULO"));
    AbrirArticulo(id);
    InsertarLineaArticulo(id);
}

void TfrmKVOMain::GridFamiliasClick(int) {
    GridFamilias->update();
    CargarArticulos();
    MarcarFamilia(true);
}

void TfrmKVOMain::lblIdArticuloClick() {
    InsertarArticuloActual();
    // After a direct insert, the keypad is reset in label mode and the whole ticket's lines and
    // totals are reloaded.
    ReiniciarCantidad(true);
    CargarLineas(DatosTicket.IdFacturaNum);
}

void TfrmKVOMain::GridArticulosClick(int) {
    // The beep sounds only when the desk row's BEEP_ARTICULO is set.
    if (BeepArticulo) QApplication::beep();
    AgregarArticuloActual();
    MarcarArticulo(true);
}

void TfrmKVOMain::ALFavoritosExecute() {
    ModoFavoritos = true;
    PanelCatalogo->setCurrentWidget(PanelFavoritos);
    btnFamilias->show();
    btnFavoritos->hide();
    // The article list follows the mode only while a ticket is open.
    if (DatosTicket.IdFacturaNum != 0) CargarArticulos();
}

void TfrmKVOMain::ALFamiliasExecute() {
    ModoFavoritos = false;
    btnFamilias->hide();
    PanelCatalogo->setCurrentIndex(0);
    btnFavoritos->show();
    if (DatosTicket.IdFacturaNum != 0) CargarArticulos();
}

// ---- Keypad -----------------------------------------------------------------------------------

void TfrmKVOMain::MostrarCantidad() {
    // The price button is enabled according to the keypad's state.
    lblCantidad->setText(Teclado.Display());
    lblAuxCant->setText(Teclado.TextoAux());
    btnPrecio->setEnabled(Teclado.PrecioHabilitado());
}

void TfrmKVOMain::AgregarDigito(const QString& tecla) {
    Teclado.AgregarDigito(tecla);
    MostrarCantidad();
}

void TfrmKVOMain::ReiniciarCantidad(bool etiqueta) {
    Teclado.ReiniciarCantidad(etiqueta);
    MostrarCantidad();
}

void TfrmKVOMain::btnTeclaClick(const QString& tecla) {
    Teclado.Tecla(tecla);
    MostrarCantidad();
}

void TfrmKVOMain::btnBorrarClick() {
    Teclado.Borrar();
    MostrarCantidad();
}

void TfrmKVOMain::btnPrecioClick() {
    Teclado.Precio();
    MostrarCantidad();
}

// ---- Waiter and batch -------------------------------------------------------------------------

bool TfrmKVOMain::event(QEvent* e) {
    // Every window activation goes through Activar, which decides whether there is anything to do.
    if (e->type() == QEvent::WindowActivate) Activar();
    return QWidget::event(e);
}

// The first activation also comes when the screen is shown where nothing
// activates windows (no window manager).
void TfrmKVOMain::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The deferred call runs after the show has finished. It checks again in case a real
    // activation got there first or the window was hidden in the meantime.
    if (!activado_)
        QTimer::singleShot(0, this, [this] {
            if (!activado_ && isVisible()) Activar();
        });
}

void TfrmKVOMain::Activar() {
    // Activations still queued when the program ends (the window manager's, or
    // the deferred first one) find nothing to do: no second login.
    if (terminando_) return;
    // Set before the login so that a deferred first activation still queued finds it true and
    // skips.
    activado_ = true;
    plataforma::ui::runShowingErrors([this] { FormActivate(); });
}

void TfrmKVOMain::FormActivate() {
    // The dialogs opened here deactivate and reactivate the screen: those
    // activations belong to this one.
    if (activando_) return;
    // The rollback clears activando_ when this method returns, an exception included.
    QScopedValueRollback<bool> guarda(activando_, true);
    // ActivarPantalla runs the login and batch steps with the screen's shared state. It gets a
    // callback that repaints the pending grid, and it tells whether the program must end.
    const FinActivacion fin =
        ActivarPantalla(UsuarioIniciado, DatosKVO, Sesion, Lote, this, [this] { DBGridPdtes->update(); });
    updateActions();
    if (fin == FinActivacion::TerminarPrograma) TerminarPrograma();
}

void TfrmKVOMain::CambioUsuario() { Sesion.CambioUsuario(); }

bool TfrmKVOMain::PedirPassword() { return Sesion.PedirPassword(); }

bool TfrmKVOMain::LoteActivo() { return Lote.LoteActivo(); }

QString TfrmKVOMain::NumeroLote() { return Lote.NumeroLote(); }

void TfrmKVOMain::ActualizarLote(const QString& lote, const QString& modo) { Lote.ActualizarLote(lote, modo); }

void TfrmKVOMain::ALAbrirCajaExecute() {
    Lote.ALAbrirCajaExecute();
    // Opening a batch fills DatosKVO.IdLote, and the enabling of new sales depends on it.
    updateActions();
}

void TfrmKVOMain::ALCerrarCajaExecute() {
    const LoteCaja::Cierre cierre = Lote.ALCerrarCajaExecute();
    updateActions();
    // The closing may end the program. The buttons are refreshed first either way.
    if (cierre == LoteCaja::Cierre::TerminarPrograma) TerminarPrograma();
}

void TfrmKVOMain::btnUtilidadesClick() {
    conFormulario(frmUtilidades, this, [this](TfrmUtilidades& menu) {
        // The utilities menu asks for the closing password through this screen's session.
        menu.PedirPassword = [this] { return PedirPassword(); };
        plataforma::ui::execModal(menu);
    });
    // The menu can open or close the batch, so the buttons are worked out again after it.
    updateActions();
}

void TfrmKVOMain::ComprobarNumeracion() { Lote.ComprobarNumeracion(); }

QString TfrmKVOMain::IdLote() const { return Lote.IdLote(); }

QString TfrmKVOMain::IdUsuario() const { return Lote.IdUsuario(); }

QString TfrmKVOMain::IdEstablecimiento() const { return Lote.IdEstablecimiento(); }

QString TfrmKVOMain::IdCaja() const { return Lote.IdCaja(); }

// Closing the screen ends the program's event loop.
void TfrmKVOMain::TerminarPrograma() {
    // Set before close so that activations still queued do nothing.
    terminando_ = true;
    close();
}

// ---- Pole display and clock -------------------------------------------------------------------

bool TfrmKVOMain::MostrarVisor(const QString& linea1, const QString& linea2) {
    // Always returns true.
    VisorDeCaja->Mostrar(linea1, linea2);
    return true;
}

void TfrmKVOMain::BorrarVisor() { VisorDeCaja->Borrar(); }

bool TfrmKVOMain::VisorApagado() const { return VisorDeCaja->Apagado; }

bool TfrmKVOMain::ErrorBascula() const { return BasculaDeCaja->ErrorBascula; }

void TfrmKVOMain::TRelojTimer() {
    LEDReloj->setText(plataforma::texto::formatDateTime(QStringLiteral("hh:nn"), QDateTime::currentDateTime()));
}

void TfrmKVOMain::TimerVisorTimer() { VisorDeCaja->Reposo(); }

void TfrmKVOMain::TimerFinVentaTimer() {
    // The thank-you message is shown once, then the timer stops until the next sale starts it.
    MostrarVisor(QStringLiteral("****** Gracias *****"), QStringLiteral("    por su visita"));
    TimerFinVenta->stop();
}

// ---- Actions ----------------------------------------------------------------------------------

void TfrmKVOMain::ALNuevoExecute() {
    // Whatever ticket is on screen is parked as pending before another one is opened.
    PonerPendiente();
    NuevoTicket();
    // The steps below set up the new ticket's screen and run only when a ticket was opened.
    if (DatosTicket.IdFacturaNum == 0) return;  // the numbering has ended
    QuitarMesa();
    HabilitarCatalogo(true);
    BorrarTotales();
    CargarArticulos();
    ComprobarNumeracion();
    BorrarVisor();
    MostrarVisor(QStringLiteral("NUEVO"), QStringLiteral("CLIENTE"));
    updateActions();
}

void TfrmKVOMain::ALSalirExecute() {
    // Leaving parks the current ticket and blanks the pole display before the program ends.
    PonerPendiente();
    MostrarVisor(QStringLiteral(" "), QStringLiteral(" "));
    TerminarPrograma();
}

void TfrmKVOMain::ALPendienteExecute() {
    // The number is put on the display before the ticket is parked and cleared from the screen.
    MostrarVisor(QStringLiteral("Ticket %1 ").arg(DatosTicket.Numero), QStringLiteral("Pendiente"));
    PonerPendiente();
    LimpiarTicket();
}

void TfrmKVOMain::ACRecuperarExecute() {
    // The display changes only when the recovery succeeded. A failure has already been explained
    // by RecuperarTicket.
    if (!RecuperarTicket(IdFacturaPdte())) return;
    MostrarVisor(QStringLiteral("Ticket %1 ").arg(DatosTicket.Numero), QStringLiteral("Recuperado"));
}

void TfrmKVOMain::ALAnularExecute() {
    if (DatosTicket.IdFacturaNum == 0) return;
    // One tap beside "Recuperar" would void the sale, printed bill included: asked
    // first, and Enter (a scanner's too) answers No.
    if (plataforma::ui::askYesNo(QStringLiteral("¿Desea anular el ticket nº %1?").arg(DatosTicket.Numero.trimmed()),
                                 QStringLiteral("Anular ticket"), plataforma::ui::Icon::Question,
                                 plataforma::ui::Answer::No) != plataforma::ui::Answer::Yes)
        return;
    MostrarVisor(QStringLiteral("Ticket Anulado"), QString());
    // The ticket is voided in the engine first, and only then cleared from the screen.
    AnularTicket();
    LimpiarTicket();
}

void TfrmKVOMain::updateActions() { acciones_->start(); }

void TfrmKVOMain::ActualizarAcciones() {
    // Example: with a ticket open, 12.50 pending, an open batch and no fast payment, LMDButton1,
    // btnCobrar and btnFacturar are enabled and btnCobroRapido is not. When nothing remains to
    // pay, all four are off.
    const bool hayTicket = DatosTicket.IdFacturaNum != 0;
    const bool hayLote = !DatosKVO.IdLote.isEmpty();
    btnNuevaVenta->setEnabled(!hayTicket && hayLote);
    LMDButton14->setEnabled(hayTicket);
    btnAnular->setEnabled(hayTicket);
    btnRecuperar->setEnabled(PendienteElegido);
    ntnReferencia->setEnabled(hayTicket);
    // The amount pending is compared in cents through Centimos, not as a double.
    const bool aPagar = hayTicket && Centimos(ImportePendiente()) > 0;
    LMDButton1->setEnabled(aPagar);
    btnCobrar->setEnabled(aPagar);
    btnCobroRapido->setEnabled(aPagar && HayCobroRapido);
    btnCuenta->setEnabled(hayTicket && hayLote);
    btnRetirarEfectivo->setEnabled(hayTicket);
    btnCobroCreditos->setEnabled(hayLote);
    btnTarifa->setEnabled(true);
    LMDButton10->setEnabled(true);
    btnUtilidades->setEnabled(true);
    btnFacturar->setEnabled(aPagar && hayLote);
}

// ---- Pending tickets --------------------------------------------------------------------------

QString ImagenTicketPendiente(bool elegido, bool mio) {
    // Example: a chosen ticket that is not the desk's own gives "KVO\TicketAmarillo25.bmp". An
    // unchosen own ticket gives "KVO\TicketBlancomio25.bmp".
    return QStringLiteral("KVO\\Ticket") + (elegido ? QStringLiteral("Amarillo") : QStringLiteral("Blanco")) +
           (mio ? QStringLiteral("mio") : QString()) + QStringLiteral("25.bmp");
}

QString TextoTicketNoPendiente(const QString& numero) {
    // Without a number the message says "Este ticket"; otherwise it names the ticket.
    return (numero.isEmpty() ? QStringLiteral("Este ticket") : QStringLiteral("El ticket ") + numero) +
           QStringLiteral(" ya no está pendiente: otra caja lo ha recuperado o cerrado.\n\n"
                          "La lista de tickets pendientes se ha actualizado. Elija otro ticket.");
}

QString TextoModificadorDesaparecido() {
    return QStringLiteral("El modificador elegido ya no existe: no se ha añadido nada al ticket.\n\n"
                          "Elija otro modificador.");
}

int TfrmKVOMain::IdFacturaPdte() const { return enteroActual(qryFacturasPdtes, QStringLiteral("ID_FACTURA")); }

void TfrmKVOMain::DBGridPdtesClick(int) {
    // Tapping a row marks it as chosen, and that enables Recover through updateActions.
    PendienteElegido = true;
    MarcarPendiente();
    updateActions();
}

void TfrmKVOMain::MarcarPendiente() {
    // Highlighting record 0 shows no choice.
    DBGridPdtes->setHighlightedRecord(PendienteElegido ? qryFacturasPdtes.recNo() : 0);
}

void TfrmKVOMain::CargarTicket(int idFactura) {
    const std::optional<Ticket::TicketCargado> cargado = MotorTicket.CargarTicket(idFactura);
    // When the engine does not load the ticket, the screen stays as it was.
    if (!cargado) return;
    CargarLineas(idFactura);
    lblNumFactura->setText(DatosTicket.Numero);
    lblFecha->setText(plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), cargado->Apertura));
    lblReferencia->setText(DatosTicket.Referencia);
    // A ticket at a table shows the engine's table text. Otherwise the table label is blanked.
    if (cargado->ConMesa)
        lblMesa->setText(cargado->TextoMesa);
    else
        QuitarMesa();
    PonerTarifa(DatosTicket.TarifaNum);
    updateActions();
}

bool TfrmKVOMain::RecuperarTicket(int idFactura) {
    // When the ticket is no longer pending, its number is read for the message. The choice is
    // dropped and the list reloaded before the message appears, so the list the user sees is
    // already current.
    if (!MotorTicket.RecuperarTicket(idFactura)) {
        const QString numero = ModDatos->ADOConexion
                                   .scalar(QStringLiteral("SELECT NUMERO FROM PV_FACTURAS WHERE ID_FACTURA = :id"),
                                           {{QStringLiteral("id"), idFactura}})
                                   .toString();
        PendienteElegido = false;
        ReabrirPendientes();
        plataforma::ui::showMessage(TextoTicketNoPendiente(numero), QStringLiteral("Recuperar ticket"),
                                    plataforma::ui::Icon::Information);
        return false;
    }
    // On success the pending list is also reloaded, without the recovered ticket. Its lines,
    // labels, rate and catalogue are then loaded.
    PendienteElegido = false;
    ReabrirPendientes();
    CargarTicket(idFactura);
    HabilitarCatalogo(true);
    CargarArticulos();
    return true;
}

void TfrmKVOMain::AnularTicket() {
    // The pending list is reloaded only when the engine voided the ticket.
    if (MotorTicket.AnularTicket()) ReabrirPendientes();
}

// ---- Tables and rates -------------------------------------------------------------------------

QString ImagenTarifa(int tarifa) { return QStringLiteral("KVO\\T%1.bmp").arg(tarifa); }

QString TextoMesaNoAsignada(Ticket::Asiento motivo, const QString& mesa, const QString& ticket) {
    // Each refusal gets its own message. Sentado, a seated ticket, gives an empty string.
    switch (motivo) {
    case Ticket::Asiento::MesaOcupada:
        return QStringLiteral("La mesa %1 ya está ocupada: otra caja acaba de sentar un ticket en ella.\n\n"
                              "El ticket %2 sigue donde estaba. Pulse «Mesa» y elija otra mesa libre.")
            .arg(mesa, ticket);
    case Ticket::Asiento::MesaInexistente:
        return QStringLiteral("La mesa elegida ya no existe: se ha borrado mientras el plano estaba abierto.\n\n"
                              "El ticket %1 sigue donde estaba. Pulse «Mesa» y elija otra mesa.")
            .arg(ticket);
    case Ticket::Asiento::TicketCerrado:
        return QStringLiteral("El ticket %1 ya no está abierto: otra caja lo ha cerrado o anulado. No se ha sentado "
                              "en ninguna mesa.\n\nAbra un ticket nuevo para seguir.")
            .arg(ticket);
    case Ticket::Asiento::Sentado: break;
    }
    return QString();
}

void TfrmKVOMain::btnTarifaClick() {
    conFormulario(frmElegirTarifa, this, [this](TfrmElegirTarifa& tarifas) {
        // Only a result of 1 from the dialog counts as a choice.
        if (plataforma::ui::execModal(tarifas) != 1) return;
        const int tarifa = tarifas.Tarifa();
        if (tarifa < 1 || tarifa > 5) return;  // closed without a rate
        PonerTarifa(tarifa);
        // The chosen rate becomes the desk's rate in DatosKVO as well as the ticket's, and the
        // button's glyph shows it.
        DatosKVO.TarifaNum = tarifa;
        DatosKVO.Tarifa = QString::number(tarifa);
        PonerGlifoTarifa();
    });
}

void TfrmKVOMain::PonerGlifoTarifa() {
    const QImage tarifa = ImagenDeCarpeta(ImagenTarifa(DatosKVO.TarifaNum));
    // A rate with no picture leaves the button without an icon.
    btnTarifa->setIcon(tarifa.isNull() ? QIcon() : GlifoDeBitmap(tarifa));
}

bool TfrmKVOMain::AsignarMesa(int mesa) {
    const Ticket::Asiento asiento = MotorTicket.AsignarMesa(mesa);
    if (asiento == Ticket::Asiento::Sentado) return true;
    // On a refusal, the table's code is read again from PV_MESAS for the message. It is empty when
    // the table no longer exists.
    const QString codigo = ModDatos->ADOConexion
                               .scalar(QStringLiteral("SELECT CODIGO FROM PV_MESAS WHERE ID_MESA = :mesa"),
                                       {{QStringLiteral("mesa"), mesa}})
                               .toString();
    plataforma::ui::showMessage(TextoMesaNoAsignada(asiento, codigo, DatosTicket.Numero), QStringLiteral("Mesa"),
                                plataforma::ui::Icon::Warning);
    return false;
}

int TfrmKVOMain::TicketDeMesa(int mesa) { return MotorTicket.TicketDeMesa(mesa); }

void TfrmKVOMain::ALMesasExecute() {
    // Choosing a table needs an open ticket, and the map offers free tables only.
    if (DatosTicket.IdFacturaNum == 0) return;
    conFormulario(frmSeleccionarMesa, this, [this](TfrmSeleccionarMesa& mapa) {
        mapa.MostrarSala(DatosKVO.IdSala);
        mapa.PonerModo(ModoMesasLibres);
        if (plataforma::ui::execModal(mapa) != 1) return;
        // The rate and the label change only once the table is the ticket's.
        if (!AsignarMesa(mapa.IdMesa())) return;
        // The new rate comes from TarifaDeMesa, given the table's rate and the ticket's current
        // rate.
        PonerTarifa(TarifaDeMesa(mapa.IdTarifa(), DatosTicket.TarifaNum));
        PonerMesa(mapa.IdSala(), mapa.IdMesa());
    });
}

void TfrmKVOMain::AlTicketMesaExecute() {
    // Reaching a ticket through its table needs an open batch, and the map offers occupied tables
    // only. A table whose ticket id is 0 leads to nothing.
    if (DatosKVO.IdLote.isEmpty()) return;
    conFormulario(frmSeleccionarMesa, this, [this](TfrmSeleccionarMesa& mapa) {
        mapa.MostrarSala(DatosKVO.IdSala);
        mapa.PonerModo(ModoMesasOcupadas);
        if (plataforma::ui::execModal(mapa) != 1) return;
        const int id = TicketDeMesa(mapa.IdMesa());
        if (id != 0) RecuperarTicket(id);
    });
}

// ---- Modifiers, reference, barcode, series ----------------------------------------------------

QWidget* TfrmKVOMain::Dueno() {
    // A picker opened while another dialog is up is parented to that dialog, so it shows above it.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : this;
}

void TfrmKVOMain::ALModificadorExecute() {
    // The family filter is taken from the current line before the picker opens.
    const std::optional<QString> familia = Lineas.FamiliaModificador(LineaActual());
    conFormulario(frmBusModificadoresKVO, Dueno(), [&](TfrmBusModificadoresKVO& picker) {
        if (familia) picker.FiltrarFamilia(*familia);
        if (plataforma::ui::execModal(picker) != 1) return;
        bool elegido = false;
        // A key that is not a number counts as no choice, and nothing is inserted.
        const int modificador = picker.GetCodClave().trimmed().toInt(&elegido);
        if (!elegido) return;
        const LineasTicket::ResultadoModificador r = Lineas.InsertarModificador(LineaActual(), modificador);
        // A modifier removed since the picker was filled is reported. Any state other than
        // Insertado leaves the lines as they were.
        if (r.Estado == LineasTicket::Modificado::SinModificador)
            plataforma::ui::showMessage(TextoModificadorDesaparecido(), QStringLiteral("Modificadores"),
                                        plataforma::ui::Icon::Warning);
        if (r.Estado != LineasTicket::Modificado::Insertado) return;
        AbrirLineas(DatosTicket.IdFacturaNum, r.Linea);
        MostrarTotales(r.Importes);
    });
}

void TfrmKVOMain::ALReferenciaExecute() {
    conFormulario(frmKeyBoard, this, [this](TfrmKeyBoard& teclado) {
        // The keyboard starts empty. The engine stores the typed reference and returns the text
        // the label shows.
        teclado.LimpiarTexto();
        teclado.PonerTexto(QString());
        if (plataforma::ui::execModal(teclado) != 1) return;
        lblReferencia->setText(MotorTicket.PonerReferencia(teclado.Resultado()));
    });
}

void TfrmKVOMain::btnCodigoBarrasClick() {
    conFormulario(frmCodigoBarras, this, [](TfrmCodigoBarras& ventana) { plataforma::ui::execModal(ventana); });
}

int TfrmKVOMain::BuscarCodigoBarras(const QString& codigo) { return Lineas.BuscarCodigoBarras(codigo); }

void TfrmKVOMain::GKSerieBKeyDown() {
    // Toggles between the two series: any nonzero value becomes 0, and 0 becomes 1.
    DatosKVO.UsarSerieF2 = DatosKVO.UsarSerieF2 != 0 ? 0 : 1;
    PonerImagenUtilidades(DatosKVO.UsarSerieF2);
}

void TfrmKVOMain::PonerImagenUtilidades(int indice) {
    imagenUtilidades_ = indice;
    // An index outside ImagenesZUL leaves the button without an icon.
    btnUtilidades->setIcon(indice >= 0 && indice < ImagenesZUL.size() ? ImagenesZUL[indice] : QIcon());
}
