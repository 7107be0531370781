// One desk of the sales terminal worked without its windows, for the
// reliability tests: the start sequence of the main screen, then a loop of the
// terminal's own engine units (new tickets with their numbers, taps, line
// deletions, state changes, batch openings). Every step that writes prints one
// line on standard output, so that a harness can kill the process at known or
// random points and then check what the database holds.
//
//   mvlt_conductor [--registro FICHERO] [--base NOMBRE] [--establecimiento N] [--caja N]
//                  [--tarea vender|rafaga|tocar|lotes|catalogo|series|cierres|borrarseries|arrancar]
//                  [--pasos N] [--semilla S] [--ticket ID] [--parar-en ETIQUETA]
//
// The database is the one of the settings file ($MVLT_REGISTRO, or --registro);
// --base names another database on the settings' MariaDB server. The desk is the
// settings' Establecimiento and Caja unless given. Tasks:
//   vender   a mix of every sale action (new, taps, tables, modifiers, deletions, invitations, park,
//            cancel, recover a pending ticket of any desk, pay);
//   rafaga   new tickets, taps of quantity 1 and tables only, then park or pay: nothing is taken away;
//   tocar    taps that always make a new line on the ticket --ticket, open on several desks at once;
//   lotes    batch closings (through the closing screen, with a money count or a withdrawal or
//            neither) and openings (with a float or a withdrawal), a sale and a float or a
//            withdrawal in the batch's life between them;
//   catalogo the back office's articles window on articles 1 to 6: each step edits one, gives
//            it one more supplier line and remote printer, and its ORDEN their number (n),
//            all accepted at once;
//   series   tickets sold and paid (a payment row each) on a series of the desk's own, which the
//            back office then deletes with its documents after three of them; then another series;
//   cierres  batches sold on a series of the desk's own, a new one each batch: one to three tickets
//            sold and paid (a payment row each), then the closing, then the next opening;
//   borrarseries the back office deleting, with their documents, the establishment's series that
//            begin with "S" (the desks' own series of the tasks above), one chosen at random each
//            step, without a desk;
//   arrancar the start sequence alone;
//   clientes a hotel's reception in the back office's customers window: new guests,
//            each given a room from 1 to 6 (taken from the guest in it), without a desk;
//   pedidos  the back office's supplier orders instead of a desk (TareaPedidos.h);
//   albaranes the back office's delivery notes instead of a desk (TareaAlbaranes.h).
// Lines printed: "inicio lote=N", "nuevo id=I numero=N serie=S", "toque id=I linea=L cantidad=Q",
// "modificador id=I linea=L", "mesa id=I mesa=M", "mesa-ocupada id=I mesa=M" (a table another
// desk took first), "borrado id=I linea=L", "invitacion id=I linea=L",
// "estado id=I codigo=C", "cobro id=I", "serie-borrada serie=S tickets=N", "recuperado id=I", "ocupado id=I" (a pending ticket another desk took
// first), "cierre lote=N", "apertura lote=N", "dotacion lote=N", "retirada lote=N",
// "articulo id=A lineas=N",
// "inicio recepcion" and "cliente id=I habitacion=H" (the reception's), "inicio series" (the deleting
// back office's),
// "mensaje TEXTO" (a message box),
// "error TEXTO" (a database error shown; the desk goes on), "parada ETIQUETA" (stopped, waiting
// to be killed) and "fin". Exit 0 after the last step; 1 when the desk cannot start.
//
// The windows are answered through the modal seam as a waiter would: the
// waiter picker chooses the first waiter listed, an open batch
// is continued, the opening screen takes an amount on the number pad and a
// reason on the keyboard and is accepted, the closing screen leaves the open
// tickets pending and is accepted (its printouts go nowhere).

#include "TareaAlbaranes.h"
#include "TareaPedidos.h"
#include "admin/maestros/Formarticulos.h"
#include "admin/principal/Editorlineas.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/ReglasSeries.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/caja/Forminsdotacion.h"
#include "venta/caja/Formretiradaefectivo.h"
#include "venta/caja/Formcerrarcaja.h"
#include "venta/caja/Formrecuento.h"
#include "venta/principal/Activacion.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/LineasTicket.h"
#include "venta/principal/LoteCaja.h"
#include "venta/principal/SesionCamarero.h"
#include "venta/nucleo/TecladoCantidad.h"
#include "venta/nucleo/Ticket.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>

using plataforma::bd::DatabaseError;
using plataforma::bd::Query;

namespace {

struct Opciones {
    QString registro;
    QString base;
    QString tarea = QStringLiteral("vender");
    QString pararEn;
    int establecimiento = 0;
    int caja = 0;
    int pasos = 0;
    int ticket = 0;
    quint64 semilla = 1;
};

void decir(const QString& linea) {
    const QByteArray b = linea.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), stdout);
    std::fflush(stdout);
}

QString unaLinea(QString texto) { return texto.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

// A point of the run where the harness may ask the desk to stop: it says so and
// waits for standard input to end, so that the kill lands exactly there.
void punto(const Opciones& o, const QString& etiqueta) {
    if (o.pararEn != etiqueta) return;
    decir(QStringLiteral("parada ") + etiqueta);
    while (std::fgetc(stdin) != EOF) {
    }
}

// Keys of the number pad by their captions.
void teclear(TfrmNumberPad& pad, const QString& texto) {
    auto pulsar = [&pad](const QString& tecla) {
        for (QPushButton* b : pad.findChildren<QPushButton*>())
            if (b->text() == tecla) {
                b->click();
                return;
            }
        throw std::logic_error("el teclado numérico no tiene la tecla " + tecla.toStdString());
    };
    for (QChar c : texto) pulsar(QString(c));
    pulsar(QStringLiteral("Ok"));
}

// What the closing asks of other units, for a desk without printers: the stock
// is taken, nothing is printed.
class ServiciosConductor : public ServiciosCierre {
public:
    void ImprimirAlertaStock(const std::vector<int>&, const QString&) override {}
    void ExportarAlertaStock(const std::vector<int>&, const QString&) override {}
    void ImprimirCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&) override {}
    void ExportarCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&, const TablaEstadistica&) override {}
    void MostrarInformeCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&) override {}
    QString ImprimirInformeConsulta(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                                    const CifrasConsulta&) override {
        return {};
    }
};

class Puesto {
public:
    Puesto(const Opciones& o, TModDatos& datos)
        : o_(o),
          datos_(datos),
          azar_(o.semilla),
          sesion_(datos.ADOConexion, kvo_),
          lote_(datos, *BD, kvo_, sesion_),
          ticket_(datos.ADOConexion, *BD, kvo_, datosTicket_),
          lineas_(datos.ADOConexion, datosTicket_) {
        ui_.onModal<TfrmElegirCamarero>([this](TfrmElegirCamarero& d) { return elegir(d); });
        ui_.onModal<TfrmAceptarCancelar>([](TfrmAceptarCancelar&) { return 1; });
        ui_.onModal<TfrmAbrirCaja>([this](TfrmAbrirCaja& d) { return abrirCaja(d); });
        ui_.onModal<TfrmCerrarCaja>([this](TfrmCerrarCaja& d) { return cerrarCaja(d); });
        ui_.onModal<TfrmRecuento>([this](TfrmRecuento& d) {
            d.TocarImagen(aleatorio(1, ReglasRecuento::kDenominaciones));
            d.btnAceptarClick();
            return d.result();
        });
        ui_.onModal<TfrmNumberPad>([this](TfrmNumberPad& d) {
            if (teclas_.empty()) return 2;
            const QString t = teclas_.front();
            teclas_.pop_front();
            teclear(d, t);
            return d.result();
        });
        ui_.onModal<TfrmKeyBoard>([this](TfrmKeyBoard& d) {
            d.PonerTexto(motivo_);
            return 1;
        });
    }

    // The articles window goes before the data module it works on.
    ~Puesto() { delete frmArticulos; }

    // What the main screen does when it is created and first activated.
    bool Arrancar() {
        const int est =
            o_.establecimiento ? o_.establecimiento : LeerIdAjustes(QStringLiteral("Establecimiento"), o_.registro);
        const int caja = o_.caja ? o_.caja : LeerIdAjustes(QStringLiteral("Caja"), o_.registro);
        kvo_.IdEstablecimiento = QString::number(est);
        kvo_.IdCaja = QString::number(caja);
        kvo_.IdCajaNum = caja;

        Query& estab = datos_.qryEstablecimiento;
        estab.close();
        estab.setSQL(QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = :establecimiento"));
        estab.setParam(QStringLiteral("establecimiento"), est);
        estab.open();
        Query& filaCaja = datos_.qryCaja;
        filaCaja.close();
        filaCaja.setSQL(QStringLiteral("SELECT * FROM PV_CAJAS WHERE ID_CAJA = :caja"));
        filaCaja.setParam(QStringLiteral("caja"), caja);
        filaCaja.open();
        if (estab.isEmpty() || filaCaja.isEmpty()) {
            decir(QStringLiteral("error no existe el establecimiento %1 o la caja %2").arg(est).arg(caja));
            return false;
        }
        kvo_.SerieF1 = estab.fieldByName(QStringLiteral("SerieF1"))->asString();
        kvo_.SerieF2 = estab.fieldByName(QStringLiteral("SerieF2"))->asString();
        LeerDatosCaja(filaCaja, kvo_);

        // The tickets the desk left open wait as pending.
        if (ticket_.QuedanAbiertos()) {
            ticket_.PasarAbiertosDeLaCaja();
            ticket_.PasarAPendientes();
        }

        recuperarApertura(lote_);
        bool iniciado = false;
        const FinActivacion fin = ActivarPantalla(iniciado, kvo_, sesion_, lote_, nullptr);
        mensajes();
        if (fin == FinActivacion::TerminarPrograma || kvo_.IdLote.isEmpty()) {
            decir(QStringLiteral("error el puesto no ha podido empezar"));
            return false;
        }
        decir(QStringLiteral("inicio lote=") + kvo_.IdLote);
        return true;
    }

    void Trabajar() {
        for (int i = 0; o_.pasos == 0 || i < o_.pasos; ++i) {
            if (o_.tarea == QLatin1String("vender"))
                paso([this] { vender(true); });
            else if (o_.tarea == QLatin1String("rafaga"))
                paso([this] { vender(false); });
            else if (o_.tarea == QLatin1String("tocar"))
                paso([this] { tocar(); });
            else if (o_.tarea == QLatin1String("lotes"))
                paso([this] { lotes(); });
            else if (o_.tarea == QLatin1String("catalogo"))
                paso([this] { catalogo(); });
            else if (o_.tarea == QLatin1String("series"))
                paso([this] { series(); });
            else if (o_.tarea == QLatin1String("cierres"))
                paso([this] { cierres(); });
            else
                break;
        }
        decir(QStringLiteral("fin"));
    }

private:
    // The desk's own recovery of an opening cut short, where this build has it.
    template <class Lote>
    static void recuperarApertura(Lote& lote) {
        lote.RecuperarAperturaInterrumpida();
    }

    int aleatorio(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar_); }

    // One article edited in the articles window: ORDEN = n, and its n-th supplier line
    // and remote printer, accepted together.
    void catalogo() {
        if (!frmArticulos) {
            CrearEnGlobal(frmArticulos);
            frmArticulos->Abrir();
        }
        TfrmArticulos& v = *frmArticulos;
        const int articulo = aleatorio(1, 6);
        if (!v.tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {articulo})) return;
        const int n = datos_.ADOConexion
                          .scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS_PROVEEDOR WHERE id_articulo = :a"),
                                  {{QStringLiteral("a"), articulo}})
                          .toInt() +
                      1;
        v.EditarExecute(nullptr);
        v.tblPrincipal.fieldByName(QStringLiteral("ORDEN"))->setAsInteger(n);
        v.Proveedores->NuevaLinea();
        v.Proveedores->tblLineas.fieldByName(QStringLiteral("id_proveedor"))->setAsInteger(n);
        v.Proveedores->tblLineas.fieldByName(QStringLiteral("ref_proveedor"))->setAsString(QString::number(n));
        v.Remotas->NuevaLinea();
        v.Remotas->tblLineas.fieldByName(QStringLiteral("ID_REMOTA"))->setAsInteger(n);
        if (v.AceptarExecute(nullptr)) {
            decir(QStringLiteral("articulo id=%1 lineas=%2").arg(articulo).arg(n));
            return;
        }
        mensajes();
        v.CancelarExecute(nullptr);
        decir(QStringLiteral("error el artículo %1 no se ha guardado").arg(articulo));
    }

    // One action; a database error is shown and the desk goes on, as on the screen.
    template <class Accion>
    void paso(Accion accion) {
        try {
            accion();
        } catch (const DatabaseError& e) {
            decir(QStringLiteral("error ") + unaLinea(e.message()) + QStringLiteral(" | ") + unaLinea(e.details()));
        }
        mensajes();
    }

    void mensajes() {
        const auto& vistos = ui_.shown();
        for (; mostrados_ < vistos.size(); ++mostrados_)
            if (vistos[mostrados_].kind == plataforma::ui::Shown::Kind::Message)
                decir(QStringLiteral("mensaje ") + unaLinea(vistos[mostrados_].text));
    }

    int elegir(TfrmElegirCamarero& d) {
        d.tblUsuarios.first();
        d.DBImagenClick(d.tblUsuarios.recNo());
        return d.result();
    }

    // The opening screen: a float, a withdrawal or nothing, with a reason.
    int abrirCaja(TfrmAbrirCaja& d) {
        d.CargarSaldoAnterior();  // as when the screen is shown
        const int movimiento = aleatorio(0, 2);
        motivo_ = QStringLiteral("Cambio de turno %1").arg(aleatorio(1, 99));
        if (movimiento == 1) {
            teclas_.push_back(QStringLiteral("12.5"));
            d.btnInsDotacionClick();
        } else if (movimiento == 2) {
            teclas_.push_back(QStringLiteral("0.5"));
            d.btnRestarDotacionClick();
        }
        if (movimiento != 0) d.btnTecladoVirtualClick();
        d.btnAceptarClick();
        punto(o_, QStringLiteral("apertura-escrita"));
        return d.result();
    }

    void nuevo() {
        ticket_.PonerPendiente();
        ticket_.LimpiarTicket();
        linea_ = 0;
        if (!ticket_.NuevoTicket()) return;
        decir(QStringLiteral("nuevo id=%1 numero=%2 serie=%3")
                  .arg(datosTicket_.IdFacturaNum)
                  .arg(datosTicket_.Numero, datosTicket_.Serie));
        lote_.ComprobarNumeracion();
    }

    void tocar(int articulo, int lineaActual) {
        const LineasTicket::Resultado r = lineas_.AgregarArticulo(articulo, lineaActual, teclado_);
        if (!r.Hecho) return;
        linea_ = r.Linea;
        decir(QStringLiteral("toque id=%1 linea=%2 cantidad=1").arg(datosTicket_.IdFacturaNum).arg(r.Linea));
    }

    void cerrarTicket(const QString& codigo) {
        const int id = datosTicket_.IdFacturaNum;
        if (ticket_.CambiarEstado(id, codigo)) decir(QStringLiteral("estado id=%1 codigo=%2").arg(id).arg(codigo));
        ticket_.LimpiarTicket();
        linea_ = 0;
    }

    // A modifier after the current line (the lines below it move down).
    void modificador() {
        const int id = datosTicket_.IdFacturaNum;
        const LineasTicket::ResultadoModificador r = lineas_.InsertarModificador(linea_, aleatorio(1, 2));
        if (r.Estado != LineasTicket::Modificado::Insertado) return;
        linea_ = r.Linea;
        decir(QStringLiteral("modificador id=%1 linea=%2").arg(id).arg(r.Linea));
    }

    // The ticket on screen to one of the bar's four tables, as "Mesa" does.
    void mesa() {
        const int id = datosTicket_.IdFacturaNum;
        const int mesa = aleatorio(1, 4);
        const Ticket::Asiento asiento = ticket_.AsignarMesa(mesa);
        if (asiento == Ticket::Asiento::Sentado) {
            ticket_.PonerMesa(1, mesa);
            decir(QStringLiteral("mesa id=%1 mesa=%2").arg(id).arg(mesa));
        } else if (asiento == Ticket::Asiento::MesaOcupada) {
            decir(QStringLiteral("mesa-ocupada id=%1 mesa=%2").arg(id).arg(mesa));
        } else {
            decir(QStringLiteral("error la mesa %1 no se ha podido asignar al ticket %2").arg(mesa).arg(id));
        }
    }

    void anular() {
        const int id = datosTicket_.IdFacturaNum;
        if (ticket_.AnularTicket()) decir(QStringLiteral("estado id=%1 codigo=10").arg(id));
        ticket_.LimpiarTicket();
        linea_ = 0;
    }

    // One of the pending tickets of any desk, in place of the one on screen.
    void recuperar() {
        const auto pendientes = datos_.ADOConexion.select(
            QStringLiteral("SELECT ID_FACTURA FROM PV_FACTURAS WHERE ESTADO = '1' ORDER BY ID_FACTURA"));
        if (pendientes->rowCount() == 0) return;
        const int id = pendientes->value(aleatorio(0, pendientes->rowCount() - 1), 0).toInt();
        if (!ticket_.RecuperarTicket(id)) {
            decir(QStringLiteral("ocupado id=%1").arg(id));
            return;
        }
        ticket_.CargarTicket(id);
        linea_ = 0;
        decir(QStringLiteral("recuperado id=%1").arg(id));
    }

    void vender(bool todo) {
        if (datosTicket_.IdFacturaNum == 0) return nuevo();
        const int r = aleatorio(0, 99);
        if (r < 60) return tocar(aleatorio(1, 6), linea_);
        if (r < 64) return mesa();
        if (todo && r < 69) return modificador();
        if (todo && r < 76 && linea_ != 0) {
            const int id = datosTicket_.IdFacturaNum;
            const int borrada = linea_;
            linea_ = lineas_.EliminarLinea(borrada).LineaActual;
            decir(QStringLiteral("borrado id=%1 linea=%2").arg(id).arg(borrada));
            return;
        }
        if (todo && r < 79 && linea_ != 0) {
            lineas_.Invitar(linea_, teclado_);
            decir(QStringLiteral("invitacion id=%1 linea=%2").arg(datosTicket_.IdFacturaNum).arg(linea_));
            return;
        }
        if (todo && r < 82) return anular();
        if (todo && r < 86) return recuperar();
        if (r < 89) return cerrarTicket(EstadoTicket::Pendiente);
        return cerrarTicket(EstadoTicket::Cobrado);
    }

    void tocar() {
        if (datosTicket_.IdFacturaNum == 0) {
            datosTicket_.IdFacturaNum = o_.ticket;
            datosTicket_.IdFactura = QString::number(o_.ticket);
            datosTicket_.TarifaNum = kvo_.TarifaNum;
        }
        tocar(aleatorio(1, 6), 0);
    }

    // The closing screen: a money count, a withdrawal or neither, then Aceptar.
    int cerrarCaja(TfrmCerrarCaja& d) {
        d.PonerServicios(std::make_unique<ServiciosConductor>());
        d.CargarLote();  // as when the screen is shown
        const int accion = aleatorio(0, 2);
        if (accion == 1) {
            d.btnRecuentoClick();
        } else if (accion == 2) {
            teclas_.push_back(QStringLiteral("0.5"));
            d.btnRetirarDineroClick();
        }
        d.btnAceptarClick();
        punto(o_, QStringLiteral("cierre-escrito"));
        return d.result();
    }

    void cerrarLote() {
        const QString lote = kvo_.IdLote;
        if (lote_.ALCerrarCajaExecute() == LoteCaja::Cierre::Cerrado) decir(QStringLiteral("cierre lote=") + lote);
    }

    // A float or a withdrawal in the open batch, through its window, as the utilities menu opens it.
    void movimiento() {
        const bool dotacion = aleatorio(0, 1) == 0;
        DatosKVO = kvo_;  // the windows work for the terminal's working state
        std::unique_ptr<TfrmMovimientoCaja> f;
        if (dotacion)
            f = std::make_unique<TfrmInsDotacion>();
        else
            f = std::make_unique<TfrmRetEfectivo>();
        f->edtCaja->setText(QStringLiteral("%1.25").arg(aleatorio(1, 40)));
        f->edtMotivo->setText(QStringLiteral("Cambio %1").arg(aleatorio(1, 99)));
        f->btnAceptarClick();
        if (f->result() == 1)
            decir((dotacion ? QStringLiteral("dotacion lote=") : QStringLiteral("retirada lote=")) + kvo_.IdLote);
    }

    void lotes() {
        if (!kvo_.IdLote.isEmpty()) {
            // A little sale and a float or a withdrawal, then the closing.
            nuevo();
            if (datosTicket_.IdFacturaNum != 0) tocar(aleatorio(1, 6), 0);
            if (aleatorio(0, 1) == 0) cerrarTicket(EstadoTicket::Cobrado);
            ticket_.LimpiarTicket();
            movimiento();
            cerrarLote();
            return;
        }
        if (lote_.ALAbrirCajaExecute()) decir(QStringLiteral("apertura lote=") + kvo_.IdLote);
    }

    // A series of this desk's own: S and four digits.
    void nuevaSerie() {
        kvo_.SerieF1 = QStringLiteral("S%1").arg(aleatorio(0, 9999), 4, 10, QLatin1Char('0'));
        cobrados_ = 0;
    }

    bool enSeriePropia() const { return kvo_.SerieF1.startsWith(QLatin1Char('S')); }

    // The ticket on screen paid: a cash payment row, then its state.
    void cobrar() {
        const int id = datosTicket_.IdFacturaNum;
        datos_.ADOConexion.execute(QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, "
                                                  "IMPORTE_COBRADO, RECIBIDO) VALUES (:id, 1, 1, 1)"),
                                   {{QStringLiteral("id"), id}});
        decir(QStringLiteral("cobro id=%1").arg(id));
        cerrarTicket(EstadoTicket::Cobrado);
        ++cobrados_;
    }

    // A batch sells on a series of the desk's own and is closed after one to three paid tickets.
    void cierres() {
        if (kvo_.IdLote.isEmpty()) {
            if (lote_.ALAbrirCajaExecute()) {
                decir(QStringLiteral("apertura lote=") + kvo_.IdLote);
                nuevaSerie();
            }
            return;
        }
        if (!enSeriePropia()) nuevaSerie();
        if (cobrados_ > 0 && (cobrados_ == 3 || aleatorio(0, 1) == 0)) return cerrarLote();
        nuevo();
        if (datosTicket_.IdFacturaNum == 0) return;
        for (int n = aleatorio(1, 2); n > 0; --n) tocar(aleatorio(1, 6), linea_);
        cobrar();
    }

    void series() {
        if (!enSeriePropia()) nuevaSerie();
        if (cobrados_ == 3) {
            // The back office deletes the series with its documents.
            const QString serie = kvo_.SerieF1;
            try {
                const int n = BorrarSerieConDocumentos(datos_.ADOConexion, kvo_.IdEstablecimiento.toInt(), serie);
                decir(QStringLiteral("serie-borrada serie=%1 tickets=%2").arg(serie).arg(n));
            } catch (const SerieConTicketsAbiertos& e) {
                decir(QStringLiteral("mensaje ") + unaLinea(QString::fromStdString(e.what())));
            }
            nuevaSerie();
            return;
        }
        if (datosTicket_.IdFacturaNum == 0) {
            nuevo();
            if (datosTicket_.IdFacturaNum != 0) tocar(aleatorio(1, 6), 0);
            return;
        }
        cobrar();
    }

    const Opciones& o_;
    TModDatos& datos_;
    std::mt19937_64 azar_;
    plataforma::ui::ScriptedUi ui_;
    size_t mostrados_ = 0;
    TDatosKVO kvo_;
    TDatosTicket datosTicket_;
    SesionCamarero sesion_;
    LoteCaja lote_;
    Ticket ticket_;
    LineasTicket lineas_;
    TecladoCantidad teclado_;
    int linea_ = 0;
    int cobrados_ = 0;  // tickets paid on the desk's own series
    std::deque<QString> teclas_;
    QString motivo_;
};

// The back office deleting the desks' own series with their documents: each step one of the establishment's
// series that begin with "S", at random; a series with open tickets is refused and said.
int borrarSeries(const Opciones& o, plataforma::bd::Connection& c) {
    std::mt19937_64 azar(o.semilla);
    const int est = o.establecimiento ? o.establecimiento : LeerIdAjustes(QStringLiteral("Establecimiento"), o.registro);
    decir(QStringLiteral("inicio series"));
    for (int i = 0; o.pasos == 0 || i < o.pasos; ++i) {
        // Up to 4 ms between deletions, so that they fall at varied moments of the desks' work.
        QThread::usleep(std::uniform_int_distribution<unsigned long>(0, 4000)(azar));
        try {
            const auto series = c.select(QStringLiteral("SELECT SERIE FROM PV_SERIES WHERE IdEstablecimiento = :est "
                                                        "AND SERIE LIKE 'S%' ORDER BY SERIE"),
                                         {{QStringLiteral("est"), est}});
            if (series->rowCount() == 0) continue;
            const QString serie =
                series->value(std::uniform_int_distribution<int>(0, series->rowCount() - 1)(azar), 0).toString();
            const int n = BorrarSerieConDocumentos(c, est, serie);
            decir(QStringLiteral("serie-borrada serie=%1 tickets=%2").arg(serie).arg(n));
        } catch (const SerieConTicketsAbiertos& e) {
            decir(QStringLiteral("mensaje ") + unaLinea(QString::fromStdString(e.what())));
        } catch (const DatabaseError& e) {
            decir(QStringLiteral("error ") + unaLinea(e.message()) + QStringLiteral(" | ") + unaLinea(e.details()));
        }
    }
    decir(QStringLiteral("fin"));
    return 0;
}

// The reception: each step a new guest given a room in the customers' window and
// accepted; a refusal or an error is said and the guest dropped.
int recepcion(const Opciones& o) {
    plataforma::ui::ScriptedUi ui;
    std::mt19937_64 azar(o.semilla);
    CrearEnGlobal(frmClientes);
    frmClientes->Abrir();
    TfrmClientes& v = *frmClientes;
    decir(QStringLiteral("inicio recepcion"));
    size_t vistos = 0;
    for (int i = 0; o.pasos == 0 || i < o.pasos; ++i) {
        const int habitacion = std::uniform_int_distribution<int>(1, 6)(azar);
        v.NuevoExecute(v.Nuevo);
        v.tblPrincipal.fieldByName(QStringLiteral("RazonSocial"))->setAsString(QStringLiteral("Huésped %1").arg(i));
        ui.answerInput(QString::number(habitacion));
        v.btnHabitacionClick();
        if (v.AceptarExecute(v.Aceptar))
            decir(QStringLiteral("cliente id=%1 habitacion=%2")
                      .arg(v.tblPrincipal.fieldByName(QStringLiteral("IdCliente"))->asInteger())
                      .arg(habitacion));
        for (; vistos < ui.shown().size(); ++vistos)
            if (ui.shown()[vistos].kind == plataforma::ui::Shown::Kind::Message)
                decir(QStringLiteral("error ") + unaLinea(ui.shown()[vistos].text) + QStringLiteral(" | ") +
                      unaLinea(ui.shown()[vistos].details));
        if (v.EdicionPendiente()) v.CancelarExecute(v.Cancelar);
    }
    decir(QStringLiteral("fin"));
    delete frmClientes;
    return 0;
}

Opciones leerOpciones(const QCoreApplication& app) {
    QCommandLineParser p;
    const QCommandLineOption registro(QStringLiteral("registro"), QString(), QStringLiteral("fichero"));
    const QCommandLineOption base(QStringLiteral("base"), QString(), QStringLiteral("nombre"));
    const QCommandLineOption establecimiento(QStringLiteral("establecimiento"), QString(), QStringLiteral("n"));
    const QCommandLineOption caja(QStringLiteral("caja"), QString(), QStringLiteral("n"));
    const QCommandLineOption tarea(QStringLiteral("tarea"), QString(), QStringLiteral("tarea"));
    const QCommandLineOption pasos(QStringLiteral("pasos"), QString(), QStringLiteral("n"));
    const QCommandLineOption semilla(QStringLiteral("semilla"), QString(), QStringLiteral("s"));
    const QCommandLineOption ticket(QStringLiteral("ticket"), QString(), QStringLiteral("id"));
    const QCommandLineOption pararEn(QStringLiteral("parar-en"), QString(), QStringLiteral("etiqueta"));
    p.addOptions({registro, base, establecimiento, caja, tarea, pasos, semilla, ticket, pararEn});
    p.process(app);
    Opciones o;
    o.registro = p.isSet(registro) ? p.value(registro) : plataforma::registro::defaultPath();
    o.base = p.value(base);
    o.establecimiento = p.value(establecimiento).toInt();
    o.caja = p.value(caja).toInt();
    if (p.isSet(tarea)) o.tarea = p.value(tarea);
    o.pasos = p.value(pasos).toInt();
    o.semilla = p.isSet(semilla) ? p.value(semilla).toULongLong() : 1;
    o.ticket = p.value(ticket).toInt();
    o.pararEn = p.value(pararEn);
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Opciones o = leerOpciones(app);

    try {
        std::unique_ptr<TModDatos> datos;
        QStringList vistos;
        {
            plataforma::ui::ScriptedUi arranque;  // what the data module shows while it connects
            datos = std::make_unique<TModDatos>(nullptr, CZULSQL::Programa::Venta, o.registro);
            vistos = arranque.texts();
        }
        std::unique_ptr<CZULSQL> servidor;
        if (!o.base.isEmpty() && BD) {
            // Another database on the server the settings name.
            plataforma::bd::ConnectionParams p = BD->ParametrosMotor();
            p.database = o.base;
            datos->ADOConexion.close();
            datos->ADOConexion.open(p);
            servidor = std::make_unique<CZULSQL>(2, o.base, p.host, p.user, p.password);
            BD = servidor.get();
        }
        if (!datos->Conectado()) {
            decir(QStringLiteral("error sin conexión: ") + unaLinea(vistos.join(QLatin1Char(' '))));
            return 1;
        }
        if (o.tarea == QLatin1String("clientes")) return recepcion(o);
        if (o.tarea == QLatin1String("borrarseries")) return borrarSeries(o, datos->ADOConexion);
        if (o.tarea == QLatin1String("pedidos")) {
            TrabajarPedidos(datos->ADOConexion, o.semilla, o.pasos, decir);
            return 0;
        }
        if (o.tarea == QLatin1String("albaranes")) {
            TrabajarAlbaranes(datos->ADOConexion, o.semilla, o.pasos, decir);
            return 0;
        }
        Puesto puesto(o, *datos);
        if (!puesto.Arrancar()) return 1;
        puesto.Trabajar();
    } catch (const std::exception& e) {
        decir(QStringLiteral("error ") + unaLinea(QString::fromUtf8(e.what())));
        return 1;
    }
    return 0;
}
