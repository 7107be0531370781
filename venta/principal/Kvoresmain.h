#pragma once

#include "plataforma/bd/Dataset.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/ui/FittingLabel.h"
#include "venta/nucleo/LineasTicket.h"
#include "venta/principal/LoteCaja.h"
#include "venta/principal/SesionCamarero.h"
#include "venta/nucleo/TecladoCantidad.h"
#include "venta/nucleo/Ticket.h"
#include "venta/nucleo/DatosVenta.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// ---- The main screen ----------------------------------------------------------------------

class BasculaCaja;
class BotonTactil;
class TfrmFormaPago;
class QLabel;
class QPainter;
class QStackedWidget;
class QStatusBar;
class QTimer;
class VisorCaja;
namespace plataforma::ui {
class ApplicationHotKey;
class DBGrid;
class DBImage;
class DBText;
class LedLabel;
class TileGrid;
}  // namespace plataforma::ui

// The touch screen on which every sale is made: the catalogue tiles, the ticket
// on screen with its lines and totals, the quantity keypad, the pending tickets
// and the actions. It drives the ticket engine (Ticket, LineasTicket,
// TecladoCantidad) on the data module's connection, the waiter session and the
// cash-desk batch, and shows what they leave after every call. Works on the
// globals ModDatos and BD, and on DatosKVO and DatosTicket.
class TfrmKVOMain : public QWidget {
    Q_OBJECT
public:
    // Builds the screen, opens its tables and runs FormCreate; ficheroAjustes is
    // the settings file whose establishment and cash desk FormCreate reads.
    explicit TfrmKVOMain(QWidget* owner = nullptr,
                         const QString& ficheroAjustes = plataforma::registro::defaultPath());
    ~TfrmKVOMain() override;

    // ---- Start-up ----
    // Reads the desk's establishment and cash desk, positions the data module on
    // their rows, parks the tickets this desk left open and sets up its devices.
    // An error is shown and ends it there; the screen opens with what was set.
    void FormCreate();
    void AbrirTablas();
    void CargarCobroRapido(const QString& idCaja);
    void PasarAPendientes();

    // ---- Ticket on screen ----
    void NuevoTicket();
    QString SerieActual() const;
    int SiguienteNumero(const QString& serie);
    // State changes; each reopens the pending tickets.
    void CambiarEstado(int idFactura, const QString& codigo, int cliente = 0, int habitacion = 0, int facturarA = 0);
    void PonerPendiente();
    void PonerCobrado();
    void PonerEstado(const QString& codigo);
    void PonerEstadoTicket(int idFactura, const QString& codigo);
    void PonerEstadoCliente(const QString& codigo, int cliente, int habitacion, int facturarA);
    bool PonerActivo(int idFactura);
    void LimpiarTicket();
    // The ticket's rate and its picture (KVO\T<n>.bmp; a picture that cannot be
    // read leaves the one shown).
    void PonerTarifa(int tarifa);
    int TarifaTicket() const;
    void PonerMesa(int sala, int mesa);
    void QuitarMesa();
    // The ticket's lines, the line `linea` current (0: the first), and its
    // totals; a ticket without lines shows "0,00 €" in the five labels.
    void CargarLineas(int idFactura);
    void CargarLineasEn(int idFactura, int linea);

    // ---- Lines and totals ----
    void AgregarArticulo(int idArticulo);
    void InsertarLineaArticulo(int idArticulo);
    void EliminarLinea();
    void CalcularTotales();
    void BorrarTotales();
    double TotalTicket() const;
    double ImportePendiente() const;
    // LINEA of the line grid's current row; 0 when there is none.
    int LineaActual() const;

    // ---- Catalogue ----
    void CargarArticulos();
    void MarcarFamilia(bool pulsado);
    void MarcarArticulo(bool pulsado);
    void AgregarArticuloActual();
    void InsertarArticuloActual();

    // ---- Keypad ----
    void MostrarCantidad();
    void AgregarDigito(const QString& tecla);
    void ReiniciarCantidad(bool etiqueta);

    // ---- Waiter and batch ----
    // Every activation of the screen (QEvent::WindowActivate, and the first showing
    // where no window manager activates it): the batch row and, the first time,
    // the waiter's login and the batch opening or closing. Ends the program when
    // that asks for it. Activations while it runs (its own dialogs) are ignored.
    void FormActivate();
    void CambioUsuario();
    bool PedirPassword();
    bool LoteActivo();
    QString NumeroLote();
    void ActualizarLote(const QString& lote, const QString& modo);
    void ALAbrirCajaExecute();
    void ALCerrarCajaExecute();
    // "Utilidades": the cash desk's utilities menu, which may open or close the
    // batch; the actions follow what it leaves.
    void btnUtilidadesClick();
    void ComprobarNumeracion();
    QString IdLote() const;
    QString IdUsuario() const;
    QString IdEstablecimiento() const;
    QString IdCaja() const;

    // ---- Pole display ----
    bool MostrarVisor(const QString& linea1, const QString& linea2);
    void BorrarVisor();
    bool VisorApagado() const;
    bool ErrorBascula() const;

    // ---- Charging and printing ----
    // "Cobrar": the payment dialog for the ticket on screen. Its acceptance writes
    // the payments and the ticket's state for the outcome in one transaction (a
    // payment closes the ticket only when it completes the amount, compared in
    // cents). Then the end-of-sale text, the customer ticket, the orders (after
    // every accepted payment or outcome, a part payment too: each time the whole
    // order again) and, after cash, the change screen; whatever did not print is
    // told in one box at the end.
    void ALCobrarExecute();
    // The quick payment: what is pending, with the desk's quick-payment method,
    // recorded together with the ticket paid in one transaction; then the
    // drawer and the printouts the method asks for.
    void ALCobroRapidoExecute();
    // After a quick payment of the ticket on screen with the method: the drawer
    // when the method opens it, its customer ticket when the method prints, and
    // the orders. Nothing when the method has no row. Returns the messages of
    // what did not print.
    QStringList FinalizarCobroRapido(int idFormaPago);
    // "Cuenta": the bill of the ticket on screen; the ticket does not change.
    void ALCuentaExecute();
    // "Abrir Cajón".
    void LMDButton10Click();
    // The customer ticket, or the bill, of a ticket when `imprimir` and the desk
    // prints tickets (IMPRIME_TICKET): on the text printer in ModoCopias `copias`,
    // or, on a desk in graphic mode (MODO 1), one graphic ticket on the desk's
    // installed printer. Throws ErrorImpresion when a copy did not print (the copies
    // after it, and the question, are skipped). Returns the notice of a graphic
    // ticket printed on another printer than the desk's; empty otherwise.
    QString ImprimirTicket(int idFactura, bool imprimir, bool cuenta, int copias);
    // The orders of a ticket on the remote printers when the desk prints tickets.
    // Throws ErrorImpresion naming the printers that got nothing; `otroCobro`: the
    // ticket is not settled yet, so the message says the order goes out again with
    // its next payment.
    void ImprimirTicketRemoto(int idFactura, bool otroCobro = false);
    // "Facturar": the ticket on screen made out to a customer and paid for what
    // is still due (TfrmFacturar). The payment that completes it and the ticket
    // paid with the invoice's customer go in one transaction; then the invoice is
    // printed through ImprimirFacturaTicket (asking whether to print). Payments of
    // an invoicing left unfinished stay, and the screen shows what is collected.
    void ALFacturarExecute();
    // Prints the invoice of a ticket (ImprimirFactura of the printing unit, or
    // the tests' own): ticket id, ModoCopias; returns the notices.
    std::function<QStringList(int, int)> ImprimirFacturaTicket;

    // ---- Pending tickets ----
    // The ID_FACTURA of the pending ticket under the strip's cursor (the one
    // "Recuperar" takes), 0 when there is none.
    int IdFacturaPdte() const;
    // Loads a ticket of the database onto the screen: its row, lines, number,
    // date, reference, amount collected, table and rate, and the totals.
    void CargarTicket(int idFactura);
    // Makes a pending ticket the ticket on screen, parking the one there. When the
    // ticket is no longer pending (another desk took it first) the strip is read
    // again, the waiter is told and false returned.
    bool RecuperarTicket(int idFactura);
    void AnularTicket();

    // ---- Tables and rates ----
    // The rate picker: the chosen rate becomes the desk's current rate (new
    // tickets take it) and the ticket on screen's; the button shows its picture.
    void btnTarifaClick();
    // btnTarifa's glyph: the picture of the desk's current rate (KVO\T<n>.bmp);
    // none when it cannot be read, without a word.
    void PonerGlifoTarifa();
    // Seats the ticket on screen at a table (Ticket::AsignarMesa). A table another
    // desk took first or that no longer exists, or a ticket no longer open, is
    // told to the waiter and nothing changes: false.
    bool AsignarMesa(int mesa);
    int TicketDeMesa(int mesa);
    // "Mesa": the ticket on screen to a free table of the map, taking the table's rate.
    void ALMesasExecute();
    // "Ticket Mesa": the ticket of an occupied table of the map back onto the screen.
    void AlTicketMesaExecute();

    // ---- Modifiers, reference, barcode, series ----
    int BuscarCodigoBarras(const QString& codigo);
    // The series hot key (Ctrl+Alt+B, in every window of the terminal): new
    // tickets take the other series; the utilities button's picture follows.
    void GKSerieBKeyDown();
    // The picture of btnUtilidades from its image list ImagenesZUL (one picture,
    // index 0); an index without a picture shows none.
    void PonerImagenUtilidades(int indice);
    int ImagenUtilidades() const { return imagenUtilidades_; }

    // ---- Actions ----
    void ALNuevoExecute();
    void ALSalirExecute();
    void ALPendienteExecute();
    void ACRecuperarExecute();
    // "Anular": asks "¿Desea anular el ticket nº N?" (No is the default button);
    // Sí cancels the ticket on screen (AnularTicket) and clears the screen, No
    // changes nothing.
    void ALAnularExecute();
    void ALModificadorExecute();
    void ALReferenciaExecute();
    void btnCodigoBarrasClick();
    void ALFavoritosExecute();
    void ALFamiliasExecute();
    // Enables the actions for the state now: "Pdte", "Anular", "Referencia" and
    // "Mesa" with a ticket on screen, "Recuperar" once a pending ticket was
    // tapped, "Nuevo" with no ticket on screen and a batch open, "Ticket Mesa"
    // with a batch open, "Modificadores" and "Cobrar" with an amount left to
    // pay, the quick payment too when the desk has one, "Cuenta" with a ticket
    // and a batch; the rate, drawer and utilities buttons always; "Facturar",
    // whose screen this build lacks, stays disabled.
    // updateActions() asks for it once the current event is done.
    void ActualizarAcciones();
    void updateActions();

    // Status bar panel i (0 to 11).
    QLabel* PanelEstado(int i) const { return panelesEstado_[static_cast<size_t>(i)]; }

    // ---- Working state ----
    TecladoCantidad Teclado;  // TextoCantidad, PrimeraTecla, ModoPrecio, TextoPrecio
    bool ModoFavoritos = false;
    bool BeepArticulo = false;
    bool HayCobroRapido = false;
    int FormaPagoRapido = 0;  // the quick payment's ID_FORMAPAGO (the button's tag)
    bool PendienteElegido = false;
    bool UsuarioIniciado = false;

    // ---- Engine ----
    Ticket MotorTicket;
    LineasTicket Lineas;
    SesionCamarero Sesion;  // qryUsuario, dsUsuario
    LoteCaja Lote;          // qryConsultaLoteActivo, qryCambiaLoteActivo, qryConsultaTicket
    std::unique_ptr<BasculaCaja> BasculaDeCaja;
    std::unique_ptr<VisorCaja> VisorDeCaja;

    // ---- Data sets ----
    plataforma::bd::Table tblFamilias;
    plataforma::bd::DataSource dsFamilias;
    plataforma::bd::Table tblArticulos;
    plataforma::bd::Query qryArticulos;
    plataforma::bd::DataSource dsqryArticulos;
    plataforma::bd::Query qryArticulosCB;
    plataforma::bd::Query qryFacturasLineas;
    plataforma::bd::DataSource dsqryFacturasLineas;
    plataforma::bd::Query qryFacturas;
    plataforma::bd::Query qryFacturasPdtes;
    plataforma::bd::DataSource dsFacturasPdtes;
    plataforma::bd::Table tblMesas;
    plataforma::bd::Query qryConsultas;
    plataforma::bd::Query qryConfig;
    plataforma::bd::Query qryFormaPago;

    // ---- Timers ----
    QTimer* TReloj;
    QTimer* TimerVisor;
    QTimer* TimerFinVenta;

    // ---- Controls ----
    // Catalogue
    QStackedWidget* PanelCatalogo;
    plataforma::ui::TileGrid* GridFamilias;
    plataforma::ui::TileGrid* GridArticulos;
    QWidget* PanelFavoritos;
    plataforma::ui::TileGrid* GridArticulosF;
    // Ticket
    QLabel* lblNumFactura;
    QLabel* lblFecha;
    QWidget* PanelMesa;
    QLabel* imgTarifaTicket;
    QLabel* lblMesa;
    QLabel* lblReferencia;
    plataforma::ui::DBGrid* DBGFacturasLineas;
    BotonTactil* btnCambiarUnidades;
    BotonTactil* btnEliminar;
    BotonTactil* btnInvitar;
    BotonTactil* btnDtos;
    BotonTactil* btnAbajo;
    BotonTactil* btnArriba;
    plataforma::ui::FittingLabel* lblTotalNeto;
    plataforma::ui::FittingLabel* lblTotalIVA;
    plataforma::ui::FittingLabel* lblTotal;
    plataforma::ui::FittingLabel* lblCobrado;
    plataforma::ui::FittingLabel* lblTotalPagar;
    // Keypad, clock, establishment, waiter
    std::array<BotonTactil*, 10> btnDigito{};  // btn0 to btn9
    BotonTactil* btnPunto;
    BotonTactil* btnPrecio;
    BotonTactil* btnBorrarC;
    plataforma::ui::LedLabel* lblCantidad;
    QLabel* lblAuxCant;
    plataforma::ui::LedLabel* LEDReloj;
    plataforma::ui::DBText* DBNombreEstab;
    plataforma::ui::DBText* DBDireccion;
    plataforma::ui::DBText* DBNif;
    plataforma::ui::DBImage* DBLogo;
    QWidget* Panel2;
    plataforma::ui::DBText* DBNombreUsuario;
    plataforma::ui::DBImage* DBImagenUsuario;
    // Pending tickets and actions
    plataforma::ui::TileGrid* DBGridPdtes;
    BotonTactil* btnPdtesArriba;      // the strip's pages
    BotonTactil* btnPdtesAbajo;
    BotonTactil* LMDButton14;         // ALPendiente "Pdte"
    BotonTactil* btnRecuperar;        // ACRecuperar
    BotonTactil* btnAnular;           // ALAnular
    BotonTactil* btnNuevaVenta;       // ALNuevo
    BotonTactil* btnCobrar;           // ALCobrar
    BotonTactil* btnCobroRapido;      // ALCobroRapido
    BotonTactil* btnCuenta;           // ALCuenta
    BotonTactil* btnFacturar;         // ALFacturar
    BotonTactil* btnRetirarEfectivo;  // ALMesas "Mesa"
    BotonTactil* LMDButton1;          // ALModificador
    // Bottom bar
    BotonTactil* btnTarifa;
    BotonTactil* btnUsuario;
    BotonTactil* btnSalir;
    BotonTactil* btnCobroCreditos;  // AlTicketMesa
    BotonTactil* LMDButton10;       // open the drawer
    BotonTactil* btnUtilidades;
    BotonTactil* ntnReferencia;
    BotonTactil* btnFavoritos;
    BotonTactil* btnFamilias;
    BotonTactil* btnCodigoBarras;
    QList<QIcon> ImagenesZUL;  // btnUtilidades' pictures
    QStatusBar* BarraEstado;
    plataforma::ui::ApplicationHotKey* GKSerieB;

public Q_SLOTS:
    void GridFamiliasClick(int registro);
    void GridArticulosClick(int registro);
    void DBGridPdtesClick(int registro);
    void lblIdArticuloClick();
    void btnCambiarUnidadesClick();
    void btnEliminarClick();
    void btnInvitarClick();
    void btnDtosClick();
    void btnAbajoClick();
    void btnArribaClick();
    void btnTeclaClick(const QString& tecla);
    void btnBorrarClick();
    void btnPrecioClick();
    void TRelojTimer();
    void TimerVisorTimer();
    void TimerFinVentaTimer();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Construir();
    QWidget* ConstruirTicket();
    QWidget* ConstruirCatalogo();
    QWidget* ConstruirTeclado();
    QWidget* ConstruirPendientes();
    QWidget* ConstruirBarraInferior();
    void ConstruirBarraEstado();
    void PrepararDatos();
    // Reads the ticket's lines again and makes the line current (none: 0).
    void AbrirLineas(int idFactura, int linea);
    void AbrirArticulo(int idArticulo);
    void MostrarTotales(const Totales& totales);
    // After a line button: the lines again on that line, the totals and the keypad.
    void MostrarEdicion(int linea, const Totales& totales);
    void HabilitarLineas();
    void HabilitarCatalogo(bool habilitado);
    // Reads the pending tickets again; the tapped one stays chosen while it is there.
    void ReabrirPendientes();
    // The tapped pending ticket's tile stands out.
    void MarcarPendiente();
    bool PintarTicketPendiente(QPainter* p, const QRect& dentro, int registro);
    // The payment dialog set up for the ticket on screen.
    void PrepararFormaPago(TfrmFormaPago& forma);
    // The customer ticket and the orders of a ticket just charged (`otroCobro`:
    // in part, see ImprimirTicketRemoto); returns the messages of what did not
    // print.
    QStringList ImprimirVenta(int idFactura, bool imprimir, int copias, bool otroCobro);
    // The confirmation box's question for a second copy: true on Aceptar.
    bool SegundaCopia();
    // The change screen after cash.
    void VerCambio(double cobrado, double entregado, double cambio);
    // The printouts that failed, in one message box; nothing when none did.
    void MostrarFallosImpresion(const QStringList& fallos);
    // The window the dialogs opened now belong to: a modal one open (the barcode
    // window), else the screen.
    QWidget* Dueno();
    void TerminarPrograma();
    void Activar();
    void CalcularCamposLinea(plataforma::bd::Dataset& lineas);
    void CalcularPendiente(plataforma::bd::Dataset& pendientes);
    // The file of a picture under the desk's picture folder; empty when there is none.
    QString RutaImagen(const QString& relativa) const;
    // A picture under the desk's picture folder, read once; null when it cannot be read.
    QImage ImagenDeCarpeta(const QString& relativa);

    QString ficheroAjustes_;
    std::array<QLabel*, 12> panelesEstado_{};
    QTimer* acciones_;  // coalesces updateActions()
    bool activando_ = false;  // inside FormActivate
    bool activado_ = false;   // FormActivate has run once
    bool terminando_ = false;  // TerminarPrograma has closed the screen
    int imagenUtilidades_ = 0;
    QHash<QString, QImage> imagenes_;  // ImagenDeCarpeta's, by folder and name
};

// The picture of a pending ticket's tile, under the desk's picture folder: yellow
// for the tapped one, white for the others; the "mio" forms for the tickets the
// waiter logged in opened.
QString ImagenTicketPendiente(bool elegido, bool mio);

// The picture of a rate, under the desk's picture folder: rate 3 is KVO\T3.bmp.
QString ImagenTarifa(int tarifa);

// Messages of the main screen: a pending ticket that another desk took first
// (its number; empty when unknown), a modifier that was deleted meanwhile, a
// table that could not be taken.
QString TextoTicketNoPendiente(const QString& numero);
QString TextoModificadorDesaparecido();
// Why the ticket on screen was not seated at the table: the table's code and the
// ticket's number.
QString TextoMesaNoAsignada(Ticket::Asiento motivo, const QString& mesa, const QString& ticket);

// The main screen, created by the program's entry point.
extern TfrmKVOMain* frmKVOMain;
