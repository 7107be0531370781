// The main screen on the demo restaurant charges the ticket on screen through the
// real payment dialogs and prints what the sale asks for: the customer ticket,
// the orders of the kitchen, the bill, the change screen and the drawer.
#include "BasePantalla.h"

#include "../cobros/Teclas.h"

#include "soporte/EscPos.h"
#include "soporte/Fallos.h"
#include "soporte/Ficheros.h"
#include "soporte/PaginasInforme.h"

#include "plataforma/bd/Error.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/dispositivos/RawOutput.h"
#include "plataforma/informes/Render.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "venta/caja/Formcerrarcaja.h"
#include "venta/cobros/Formdevolucion.h"
#include "venta/cobros/Formformapago.h"
#include "venta/cobros/Formgestiontickets.h"
#include "venta/cobros/Formpagoconvale.h"
#include "venta/cobros/Formpagocontarjeta.h"
#include "venta/cobros/Formpagoefectivo.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Informecerradocaja.h"
#include "venta/impresion/Informecierrecajatexto.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <deque>

namespace {

using plataforma::dispositivos::FakePrinters;
using plataforma::dispositivos::FakeRawJobs;

class CobrosPantalla : public PantallaVenta {
protected:
    void SetUp() override {
        PantallaVenta::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The payment screen presses the buttons queued for each showing; the
        // cash, card and voucher dialogs their keys (see pruebas_cobros::pulsar).
        ui.onModal<TfrmFormaPago>([this](TfrmFormaPago& d) {
            visorAlCobrar << pantalla->PanelEstado(9)->text() + QLatin1Char('|') + pantalla->PanelEstado(10)->text();
            pendienteAlCobrar << d.lblCantidadPorPagar->text();
            EXPECT_TRUE(d.btnCredito->isEnabled());
            EXPECT_FALSE(enFormaPago.empty()) << "a payment screen not expected";
            if (enFormaPago.empty()) return 2;
            d.show();
            for (const QString& b : enFormaPago.front().split(QLatin1Char(' '), Qt::SkipEmptyParts)) boton(d, b)->click();
            enFormaPago.pop_front();
            return d.result();
        });
        const auto teclear = [this](QDialog& d) {
            EXPECT_FALSE(teclas.empty()) << "a payment dialog not expected";
            if (teclas.empty()) return 2;
            pruebas_cobros::pulsar(d, teclas.front());
            teclas.pop_front();
            return d.result();
        };
        ui.onModal<TfrmPagoEfectivo>(teclear);
        ui.onModal<TfrmPagoConTarjeta>(teclear);
        ui.onModal<TfrmPagoConVale>(teclear);
        ui.onModal<TfrmDevolucion>([this](TfrmDevolucion& d) {
            cambios << d.lblAPagar->text() + QLatin1Char('|') + d.lblEntregado->text() + QLatin1Char('|') +
                           d.lblDevolucion->text();
            return 1;
        });
        ui.onModal<TfrmAceptarCancelar>([this](TfrmAceptarCancelar& d) {
            preguntas << d.lblLinea1->text() + QLatin1Char('|') + d.lblLinea2->text() + QLatin1Char('|') +
                             d.lblLinea3->text();
            EXPECT_FALSE(respuestas.empty()) << "a question not expected";
            if (respuestas.empty()) return 2;
            const int r = respuestas.front();
            respuestas.pop_front();
            return r;
        });
    }

    static QPushButton* boton(TfrmFormaPago& d, const QString& nombre) {
        if (nombre == QLatin1String("efectivo")) return d.btnB[0];
        if (nombre == QLatin1String("tarjeta")) return d.btnB[1];
        if (nombre == QLatin1String("vale")) return d.btnB[2];
        if (nombre == QLatin1String("aceptar")) return d.btnAceptar;
        if (nombre == QLatin1String("cancelar")) return d.btnCancelar;
        if (nombre == QLatin1String("invitacion")) return d.btnInvitacion;
        if (nombre == QLatin1String("impagado")) return d.btnImpagados;
        if (nombre == QLatin1String("autoconsumo")) return d.btnAutoconsumo;
        throw std::logic_error("no button " + nombre.toStdString());
    }

    // "Cobrar" with the payment screen's buttons and the dialogs' keys.
    void cobrar(const QString& botones, const QStringList& dialogos = {}) {
        enFormaPago.push_back(botones);
        for (const QString& t : dialogos) teclas.push_back(t);
        pulsar(pantalla->btnCobrar);
        EXPECT_TRUE(enFormaPago.empty());
        EXPECT_TRUE(teclas.empty());
    }

    // The demo's bravas and pincho de tortilla, both for the kitchen: 8,50 €.
    int ticketDeTapas() {
        return nuevo(QStringLiteral("Tapas"), {QStringLiteral("Bravas"), QStringLiteral("Pincho tortilla")});
    }

    // The desk's ticket printer and the kitchen's as installed printers whose
    // jobs are recorded: "printer|title" in order (the drawer's title is "Cajón").
    void impresorasFalsas() {
        sql(QStringLiteral("UPDATE PV_CAJAS SET NOMBRE_IMPRESORA = 'Tickets'"));
        sql(QStringLiteral("UPDATE PV_REMOTAS SET PATH = 'Cocina'"));
        instaladas = std::make_unique<FakePrinters>(QStringList{QStringLiteral("Tickets"), QStringLiteral("Cocina")});
        trabajos = std::make_unique<FakeRawJobs>();
    }
    QStringList hechos() const {
        QStringList l;
        for (const FakeRawJobs::Job& j : trabajos->jobs()) l << j.printer + QLatin1Char('|') + j.title;
        return l;
    }
    QStringList nuevosHechos() {
        const QStringList todos = hechos();
        const QStringList nuevos = todos.mid(vistos);
        vistos = todos.size();
        return nuevos;
    }

    QString cobros(int id) {
        return filas(QStringLiteral("SELECT ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO FROM PV_FACTURAS_COBROS WHERE "
                                    "ID_FACTURA = %1 ORDER BY ID_FORMAPAGO")
                         .arg(id));
    }
    QString fichero(const QString& nombre) const { return dir.filePath(QStringLiteral("Impresoras/") + nombre); }
    QString visor() const { return pantalla->PanelEstado(9)->text() + QLatin1Char('|') + pantalla->PanelEstado(10)->text(); }

    std::deque<QString> enFormaPago, teclas;
    std::deque<int> respuestas;
    QStringList visorAlCobrar, pendienteAlCobrar, cambios, preguntas;
    std::unique_ptr<FakePrinters> instaladas;
    std::unique_ptr<FakeRawJobs> trabajos;
    int vistos = 0;
};

QString dorados() { return soporte::carpetaFuentes(QStringLiteral("tests/venta/principal/dorados")); }

// A ticket paid in full in cash: the payment and the paid ticket recorded, the
// screen cleared, the customer ticket on the desk's printer and the order in the
// kitchen's, the change on the change screen, and the thank-you on the display
// once the end-of-sale timer fires.
TEST_P(CobrosPantalla, EfectivoCompleto) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const int id = ticketDeTapas();
    EXPECT_EQ(pantalla->lblTotal->text(), QStringLiteral("  8,50 €"));
    cobrar(QStringLiteral("efectivo"), {QStringLiteral("2 0 cobrar")});

    EXPECT_EQ(visorAlCobrar, QStringList{QStringLiteral("TOTAL TICKET|              8,50€")});
    EXPECT_EQ(pendienteAlCobrar, QStringList{QStringLiteral("8,5")});
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(cobros(id), QStringLiteral("1:8.5:20"));
    EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
    EXPECT_TRUE(pantalla->lblNumFactura->text().isEmpty());
    EXPECT_EQ(pantalla->lblTotal->text(), QStringLiteral("0,00 €"));
    EXPECT_FALSE(pantalla->btnCobrar->isEnabled());
    EXPECT_EQ(cambios, QStringList{QStringLiteral("  8,50 €| 20,00 €| 11,50 €")});
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();

    const QByteArray ticket = soporte::leerFichero(fichero(QStringLiteral("caja1.txt")));
    EXPECT_TRUE(soporte::comoFicheroDorado(dorados(), QStringLiteral("cobro_efectivo.prn"), ticket, 40));
    const QStringList lineas = soporte::decodificarEscPos(ticket, 40);
    for (const char* linea : {"|Le atendió: Javi                 Cobrada|[SIN SALTO]", "|Efectivo :   8,50 €.|",
                              "|   Entregado :  20,00 €.|", "|   Cambio    :  11,50 €.|"})
        EXPECT_TRUE(lineas.contains(QString::fromUtf8(linea))) << linea;
    EXPECT_TRUE(soporte::comoFicheroDorado(dorados(), QStringLiteral("pedido_cocina.prn"),
                                           soporte::leerFichero(fichero(QStringLiteral("cocina.txt"))), 40));

    ASSERT_TRUE(pantalla->TimerFinVenta->isActive());
    EXPECT_EQ(pantalla->TimerFinVenta->interval(), 3000);
    pantalla->TimerFinVentaTimer();
    EXPECT_EQ(visor(), QStringLiteral("****** Gracias *****|    por su visita"));
    EXPECT_FALSE(pantalla->TimerFinVenta->isActive());
}

// A card payment of part of the ticket, then the rest in cash: the ticket stays
// on screen with what was collected after the first, each acceptance prints the
// customer ticket and sends the kitchen its order, and the drawer opens only for
// the cash. A cancelled payment screen changes nothing.
TEST_P(CobrosPantalla, ParcialYDespuesElResto) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] { impresorasFalsas(); }));
    const int id = ticketDeTapas();
    const QString n = numero(id);
    nuevosHechos();

    cobrar(QStringLiteral("cancelar"));
    EXPECT_EQ(estado(id), QStringLiteral("0"));
    EXPECT_EQ(cobros(id), QString());
    EXPECT_TRUE(nuevosHechos().isEmpty());
    EXPECT_EQ(visor(), QStringLiteral("TOTAL TICKET|              8,50€"));
    EXPECT_FALSE(pantalla->TimerFinVenta->isActive());

    cobrar(QStringLiteral("tarjeta aceptar"), {QStringLiteral("5 cobrar")});
    EXPECT_EQ(estado(id), QStringLiteral("0"));
    EXPECT_EQ(cobros(id), QStringLiteral("2:5:0"));
    EXPECT_EQ(DatosTicket.IdFacturaNum, id);
    EXPECT_EQ(DatosTicket.Cobrado, 5);
    EXPECT_EQ(pantalla->lblCobrado->text(), QStringLiteral("  5,00 €"));
    EXPECT_EQ(pantalla->lblTotalPagar->text(), QStringLiteral("  3,50 €"));
    EXPECT_TRUE(pantalla->TimerFinVenta->isActive());
    EXPECT_EQ(nuevosHechos(), (QStringList{"Tickets|el ticket nº " + n, "Cocina|el pedido nº " + n}));
    EXPECT_TRUE(cambios.isEmpty());

    cobrar(QStringLiteral("efectivo"), {QStringLiteral("exacto")});
    EXPECT_EQ(pendienteAlCobrar.last(), QStringLiteral("3,5"));
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(cobros(id), QStringLiteral("1:3.5:3.5 | 2:5:0"));
    EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
    EXPECT_EQ(nuevosHechos(), (QStringList{"Tickets|Cajón", "Tickets|el ticket nº " + n, "Cocina|el pedido nº " + n}));
    EXPECT_EQ(cambios, QStringList{QStringLiteral("  3,50 €|  3,50 €|  0,00 €")});
    EXPECT_TRUE(mensajes().isEmpty());
}

// Every payment sends the kitchen the whole order again: a dish added after a part
// payment reaches it with the next one. A kitchen printer down at a part payment
// is told, with the order going again at the next payment, which sends it whole.
TEST_P(CobrosPantalla, PedidoConCadaCobro) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] { impresorasFalsas(); }));
    const int id = ticketDeTapas();
    const QString n = numero(id);
    nuevosHechos();
    // The dishes of the kitchen's last order.
    const auto platos = [this] {
        static const QRegularExpression linea(QStringLiteral("^\\| 1,00  (.*\\S) *\\|"));
        QStringList p;
        for (const QString& l : soporte::decodificarEscPos(trabajos->jobs().back().data, 40))
            if (const auto m = linea.match(l); m.hasMatch()) p << m.captured(1);
        return p;
    };
    const QStringList tapas{QStringLiteral("Bravas"), QStringLiteral("Pincho tortilla")};

    cobrar(QStringLiteral("tarjeta aceptar"), {QStringLiteral("1 cobrar")});
    EXPECT_EQ(nuevosHechos(), (QStringList{"Tickets|el ticket nº " + n, "Cocina|el pedido nº " + n}));
    EXPECT_EQ(platos(), tapas);

    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Tapas"));
    tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Calamares"));
    cobrar(QStringLiteral("tarjeta aceptar"), {QStringLiteral("1 cobrar")});
    EXPECT_EQ(nuevosHechos(), (QStringList{"Tickets|el ticket nº " + n, "Cocina|el pedido nº " + n}));
    EXPECT_EQ(platos(), tapas + QStringList{QStringLiteral("Calamares")});
    EXPECT_TRUE(mensajes().isEmpty());

    sql(QStringLiteral("UPDATE PV_REMOTAS SET PATH = '/dev/usb/mvlt-prueba-lp9'"));
    cobrar(QStringLiteral("tarjeta aceptar"), {QStringLiteral("1 cobrar")});
    EXPECT_EQ(estado(id), QStringLiteral("0"));
    EXPECT_EQ(nuevosHechos(), QStringList{"Tickets|el ticket nº " + n});
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_TRUE(mensajes()[0].startsWith(QStringLiteral("Impresión|No se ha podido enviar el pedido nº ") + n))
        << mensajes()[0].toStdString();
    EXPECT_TRUE(mensajes()[0].endsWith(QStringLiteral("el pedido entero se volverá a enviar con el próximo cobro en "
                                                      "«Cobrar» de este ticket (si corre prisa, avise en persona). El cobro ha "
                                                      "quedado registrado.")))
        << mensajes()[0].toStdString();

    sql(QStringLiteral("UPDATE PV_REMOTAS SET PATH = 'Cocina'"));
    cobrar(QStringLiteral("efectivo"), {QStringLiteral("exacto")});
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(nuevosHechos(), (QStringList{"Tickets|Cajón", "Tickets|el ticket nº " + n, "Cocina|el pedido nº " + n}));
    EXPECT_EQ(platos(), tapas + QStringList{QStringLiteral("Calamares")});
    EXPECT_EQ(mensajes().size(), 1);
}

// A voucher worth more than the ticket pays it: what was collected reaches the
// total, though it is not equal to it.
TEST_P(CobrosPantalla, ValeMayorQueElTotal) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const int id = ticketDeTapas();
    cobrar(QStringLiteral("vale aceptar"), {QStringLiteral("1 0 cobrar")});
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(cobros(id), QStringLiteral("3:10:0"));
    EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
    EXPECT_TRUE(cambios.isEmpty());
}

// Invitation, unpaid and staff consumption close the ticket with their state
// and no payment; the ticket and the order are printed, no change is shown.
// After an earlier partial payment the kitchen's order goes again.
TEST_P(CobrosPantalla, DesenlacesEspeciales) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] { impresorasFalsas(); }));
    const struct {
        const char* boton;
        const char* estado;
    } casos[] = {{"invitacion", "3"}, {"impagado", "4"}, {"autoconsumo", "5"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.boton);
        const int id = ticketDeTapas();
        const QString n = numero(id);
        nuevosHechos();
        cobrar(QString::fromLatin1(c.boton));
        EXPECT_EQ(estado(id), QString::fromLatin1(c.estado));
        EXPECT_EQ(cobros(id), QString());
        EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
        EXPECT_TRUE(pantalla->TimerFinVenta->isActive());
        EXPECT_EQ(nuevosHechos(), (QStringList{"Tickets|el ticket nº " + n, "Cocina|el pedido nº " + n}));
    }
    EXPECT_TRUE(cambios.isEmpty());

    const int id = ticketDeTapas();
    const QString n = numero(id);
    cobrar(QStringLiteral("tarjeta aceptar"), {QStringLiteral("5 cobrar")});
    nuevosHechos();
    cobrar(QStringLiteral("invitacion"));
    EXPECT_EQ(estado(id), QStringLiteral("3"));
    EXPECT_EQ(cobros(id), QStringLiteral("2:5:0"));
    EXPECT_EQ(nuevosHechos(), (QStringList{"Tickets|el ticket nº " + n, "Cocina|el pedido nº " + n}));
    EXPECT_TRUE(mensajes().isEmpty());
}

// The quick payment records only what is pending, with the desk's method, and
// closes the ticket; the method says whether the ticket prints and the drawer
// opens. A method that is gone records and closes all the same, printing
// nothing. No change screen and no end-of-sale timer follow.
TEST_P(CobrosPantalla, CobroRapido) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] { impresorasFalsas(); }));
    EXPECT_TRUE(pantalla->HayCobroRapido);
    EXPECT_EQ(pantalla->FormaPagoRapido, 1);

    // Paid in part by card earlier: the order goes again with the rest.
    int id = ticketDeTapas();
    QString n = numero(id);
    cobrar(QStringLiteral("tarjeta aceptar"), {QStringLiteral("5 cobrar")});
    pantalla->TimerFinVenta->stop();
    nuevosHechos();
    pulsar(pantalla->btnCobroRapido);
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(cobros(id), QStringLiteral("1:3.5:3.5 | 2:5:0"));
    EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
    EXPECT_EQ(visor(), QStringLiteral("Cobrado   :   8,50 €|Devolución:   0,00 €"));
    EXPECT_EQ(nuevosHechos(), (QStringList{"Tickets|Cajón", "Tickets|el ticket nº " + n, "Cocina|el pedido nº " + n}));
    EXPECT_FALSE(pantalla->TimerFinVenta->isActive());

    // The method neither prints nor opens the drawer: only the order goes.
    sql(QStringLiteral("UPDATE PV_FORMASPAGO SET IMPRIME_TICKET = 0, ABRE_CAJON = 0 WHERE ID_FORMAPAGO = 1"));
    id = ticketDeTapas();
    n = numero(id);
    nuevosHechos();
    pulsar(pantalla->btnCobroRapido);
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(cobros(id), QStringLiteral("1:8.5:8.5"));
    EXPECT_EQ(nuevosHechos(), QStringList{"Cocina|el pedido nº " + n});

    // The method is gone.
    sql(QStringLiteral("DELETE FROM PV_FORMASPAGO WHERE ID_FORMAPAGO = 1"));
    id = ticketDeTapas();
    nuevosHechos();
    pulsar(pantalla->btnCobroRapido);
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(cobros(id), QStringLiteral("1:8.5:8.5"));
    EXPECT_TRUE(nuevosHechos().isEmpty());
    EXPECT_TRUE(cambios.isEmpty());
    EXPECT_TRUE(mensajes().isEmpty());

    // A desk without a quick payment.
    id = ticketDeTapas();
    pantalla->HayCobroRapido = false;
    pantalla->ActualizarAcciones();
    EXPECT_FALSE(pantalla->btnCobroRapido->isEnabled());
    EXPECT_TRUE(pantalla->btnCobrar->isEnabled());
}

// The quick payment's payment and the ticket paid are written together: when
// either fails nothing stays written and the ticket stays on screen.
TEST_P(CobrosPantalla, CobroRapidoQueFalla) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    for (const char* tabla : {"PV_FACTURAS_COBROS", "PV_FACTURAS"}) {
        SCOPED_TRACE(tabla);
        const int id = ticketDeTapas();
        soporte::inyectarFallo(conexion(), QString::fromLatin1(tabla),
                               tabla == QLatin1String("PV_FACTURAS") ? QStringLiteral("UPDATE")
                                                                     : QStringLiteral("INSERT"));
        EXPECT_THROW(pantalla->ALCobroRapidoExecute(), plataforma::bd::DatabaseError);
        soporte::quitarFallo(conexion());
        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(estado(id), QStringLiteral("0"));
        EXPECT_EQ(cobros(id), QString());
        EXPECT_EQ(DatosTicket.IdFacturaNum, id);
        EXPECT_EQ(DatosTicket.Cobrado, 0);
        EXPECT_EQ(soporte::contenidoFichero(fichero(QStringLiteral("cocina.txt"))), QByteArray());

        pantalla->ALCobroRapidoExecute();
        EXPECT_EQ(estado(id), QStringLiteral("2"));
        EXPECT_EQ(cobros(id), QStringLiteral("1:8.5:8.5"));
        EXPECT_FALSE(soporte::contenidoFichero(fichero(QStringLiteral("cocina.txt"))).isEmpty());
        soporte::escribirFichero(fichero(QStringLiteral("cocina.txt")), {});
    }
}

// "Cuenta" prints the bill of the ticket on screen and changes nothing; the
// display shows the ticket's id and total.
TEST_P(CobrosPantalla, Cuenta) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] { impresorasFalsas(); }));
    const int id = ticketDeTapas();
    const QString n = numero(id);
    nuevosHechos();
    pulsar(pantalla->btnCuenta);
    EXPECT_EQ(nuevosHechos(), QStringList{"Tickets|la cuenta nº " + n});
    const QStringList cuenta = soporte::decodificarEscPos(trabajos->jobs().back().data, 40);
    EXPECT_TRUE(cuenta.join(QLatin1Char('\n')).contains(QStringLiteral("|Cuenta nº : %1 ").arg(n)))
        << cuenta.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(cuenta.join(QLatin1Char('\n')).contains(QStringLiteral("Efectivo")));
    EXPECT_EQ(visor(), QStringLiteral("TICKET : %1 |Total  :   8,50 €").arg(id));
    EXPECT_EQ(estado(id), QStringLiteral("0"));
    EXPECT_EQ(cobros(id), QString());
    EXPECT_EQ(DatosTicket.IdFacturaNum, id);
    EXPECT_FALSE(pantalla->TimerFinVenta->isActive());

    // A printer that refuses it: the waiter is told, the ticket stays as it is.
    trabajos->refuseWith(QStringLiteral("sin papel"));
    pulsar(pantalla->btnCuenta);
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_TRUE(mensajes()[0].startsWith(QStringLiteral("Impresión|No se ha podido imprimir la cuenta nº ") + n))
        << mensajes()[0].toStdString();
    EXPECT_EQ(estado(id), QStringLiteral("0"));
}

// The copies of a customer ticket: mode 0 and 3 one, 1 two, 2 one and then the
// confirmation box's question, whose Aceptar prints a second. A first copy that
// fails skips the question.
TEST_P(CobrosPantalla, Copias) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] { impresorasFalsas(); }));
    const int id = ticketDeTapas();
    cobrar(QStringLiteral("tarjeta"), {QStringLiteral("exacto")});
    const QString ticket = "Tickets|el ticket nº " + numero(id);
    const QString pregunta = QStringLiteral("|¿Desea imprimir una 2º copia?|");
    const struct {
        int modo;
        int respuesta;  // 0: no question
        int copias;
    } casos[] = {{0, 0, 1}, {1, 0, 2}, {2, 1, 2}, {2, 2, 1}, {3, 0, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << c.modo << ", respuesta " << c.respuesta);
        nuevosHechos();
        preguntas.clear();
        if (c.respuesta != 0) respuestas.push_back(c.respuesta);
        pantalla->ImprimirTicket(id, true, false, c.modo);
        EXPECT_EQ(nuevosHechos(), QStringList(c.copias, ticket));
        EXPECT_EQ(preguntas, c.respuesta != 0 ? QStringList{pregunta} : QStringList());
    }
    // Nothing when the print flag is off.
    pantalla->ImprimirTicket(id, false, false, 1);
    EXPECT_TRUE(nuevosHechos().isEmpty());

    trabajos->refuseWith(QStringLiteral("sin papel"));
    preguntas.clear();
    EXPECT_THROW(pantalla->ImprimirTicket(id, true, false, 2), ErrorImpresion);
    EXPECT_TRUE(preguntas.isEmpty());
}

// A desk that does not print tickets prints neither the customer ticket nor
// the orders; the drawer and the change screen still follow the cash.
TEST_P(CobrosPantalla, CajaQueNoImprime) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] {
        impresorasFalsas();
        sql(QStringLiteral("UPDATE PV_CAJAS SET IMPRIME_TICKET = 0"));
    }));
    const int id = ticketDeTapas();
    nuevosHechos();
    cobrar(QStringLiteral("efectivo"), {QStringLiteral("1 0 cobrar")});
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(nuevosHechos(), QStringList{QStringLiteral("Tickets|Cajón")});
    EXPECT_EQ(cambios, QStringList{QStringLiteral("  8,50 €| 10,00 €|  1,50 €")});
    ticketDeTapas();
    nuevosHechos();
    pulsar(pantalla->btnCuenta);
    EXPECT_TRUE(nuevosHechos().isEmpty());
    EXPECT_TRUE(mensajes().isEmpty());
}

// Printers that cannot be reached: the sale is recorded, the change screen is
// shown, and one message box tells what did not print, the ticket and the order.
TEST_P(CobrosPantalla, ImpresorasQueNoResponden) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] {
        const QString nohay = dir.filePath(QStringLiteral("no-existe/"));
        sql(QStringLiteral("UPDATE PV_CAJAS SET NOMBRE_IMPRESORA = :p"), {{QStringLiteral("p"), nohay + "caja.txt"}});
        sql(QStringLiteral("UPDATE PV_REMOTAS SET PATH = :p"), {{QStringLiteral("p"), nohay + "cocina.txt"}});
    }));
    const int id = ticketDeTapas();
    const QString n = numero(id);
    cobrar(QStringLiteral("efectivo"), {QStringLiteral("exacto")});
    EXPECT_EQ(estado(id), QStringLiteral("2"));
    EXPECT_EQ(cobros(id), QStringLiteral("1:8.5:8.5"));
    EXPECT_EQ(cambios.size(), 1);
    ASSERT_EQ(mensajes().size(), 1) << mensajes().join(QLatin1Char('\n')).toStdString();
    const QString m = mensajes()[0];
    EXPECT_TRUE(m.startsWith(QStringLiteral("Impresión|No se ha podido imprimir el ticket nº ") + n)) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("La venta ha quedado registrada"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("\n\nNo se ha podido enviar el pedido nº ") + n)) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("avise en persona de lo que no ha llegado. La venta ha quedado registrada.")))
        << m.toStdString();
    EXPECT_EQ(ui.shown().back().icon, plataforma::ui::Icon::Warning);
}

// A desk in graphic mode prints one graphic ticket on its installed printer, and
// the orders as ever; a printer name that is not installed prints on the default
// printer and says so, no printer at all or one that fails is told. The sale is
// recorded in every case.
TEST_P(CobrosPantalla, ModoGrafico) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] {
        sql(QStringLiteral("UPDATE PV_CAJAS SET MODO = 1, NOMBRE_IMPRESORA = 'Tickets'"));
        sql(QStringLiteral("UPDATE PV_FORMATO_TICKETS SET ANCHO = 76, MARGEN_IZQUIERDO = 5, MARGEN_DERECHO = 5"));
    }));
    struct Caso {
        const char* nombre;
        QStringList instaladas;
        bool falla;
        const char* impresora;  // where the ticket went; "" when nowhere
        const char* mensaje;    // the start of the "Impresión" box; "" when none
    };
    const Caso casos[] = {
        {"la suya", {"PDF", "Tickets"}, false, "Tickets", ""},
        {"no instalada", {"PDF", "Otra"}, false, "PDF",
         "Impresión|La impresora «Tickets» no está instalada; se imprime en la impresora predeterminada «PDF» "
         "(el ticket nº "},
        {"ninguna", {}, false, "", "Impresión|No se ha impreso el ticket nº "},
        {"falla", {"Tickets"}, true, "", "Impresión|No se ha impreso el ticket nº "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const FakePrinters instaladas(c.instaladas);
        plataforma::informes::FakePrintJobs trabajos;
        trabajos.refuse(c.falla);
        const FakeRawJobs crudos;
        const int mostrados = static_cast<int>(mensajes().size());
        const int id = ticketDeTapas();
        cobrar(QStringLiteral("efectivo"), {QStringLiteral("exacto")});
        EXPECT_EQ(estado(id), QStringLiteral("2"));
        const QStringList nuevos = mensajes().mid(mostrados);
        if (*c.impresora) {
            ASSERT_EQ(trabajos.jobs().size(), 1u);
            EXPECT_EQ(trabajos.jobs()[0].printer, QString::fromUtf8(c.impresora));
            const QStringList textos = trabajos.jobs()[0].model.pages.at(0).texts();
            for (const QString& t : {QStringLiteral("Le atendió : Javi"), QStringLiteral("Cobrada"),
                                     QStringLiteral("Patatas bravas"), QStringLiteral("8,50 €")})
                EXPECT_TRUE(textos.contains(t)) << t.toStdString() << "\n" << textos.join('|').toStdString();
        } else {
            EXPECT_TRUE(trabajos.jobs().empty());
        }
        if (*c.mensaje) {
            ASSERT_EQ(nuevos.size(), 1) << nuevos.join('\n').toStdString();
            EXPECT_TRUE(nuevos[0].startsWith(QString::fromUtf8(c.mensaje) + numero(id))) << nuevos[0].toStdString();
        } else {
            EXPECT_TRUE(nuevos.isEmpty()) << nuevos.join('\n').toStdString();
        }
        if (c.instaladas.isEmpty()) {
            EXPECT_TRUE(nuevos.value(0).contains(QStringLiteral("No hay ninguna impresora instalada")));
        }
        if (c.falla) {
            EXPECT_TRUE(nuevos.value(0).contains(QStringLiteral("«Tickets»")));
        }
        if (!*c.impresora) {
            EXPECT_TRUE(nuevos.value(0).contains(QStringLiteral("La venta ha quedado registrada")));
        }
        // No text ticket: at most the drawer's kick went to the desk's printer as raw bytes.
        for (const FakeRawJobs::Job& j : crudos.jobs()) EXPECT_EQ(j.title, QStringLiteral("Cajón"));
    }
    EXPECT_FALSE(soporte::contenidoFichero(fichero(QStringLiteral("cocina.txt"))).isEmpty());
}

// What can be pressed: "Cobrar" and the quick payment with something to pay,
// "Cuenta" with a ticket, the drawer always (it kicks at once), "Facturar"
// not in this build.
TEST_P(CobrosPantalla, Habilitacion) {
    ASSERT_NO_FATAL_FAILURE(empezar([this] { impresorasFalsas(); }));
    QApplication::processEvents();
    for (QPushButton* b : {pantalla->btnCobrar, pantalla->btnCobroRapido, pantalla->btnCuenta, pantalla->btnFacturar})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    pulsar(pantalla->LMDButton10);
    EXPECT_EQ(nuevosHechos(), QStringList{QStringLiteral("Tickets|Cajón")});
    EXPECT_EQ(trabajos->jobs().back().data, QByteArray("\x1b\x70\x00\x32\x32", 5));

    pulsar(pantalla->btnNuevaVenta);
    QApplication::processEvents();
    EXPECT_FALSE(pantalla->btnCobrar->isEnabled());  // nothing to pay yet
    EXPECT_FALSE(pantalla->btnCobroRapido->isEnabled());
    EXPECT_TRUE(pantalla->btnCuenta->isEnabled());
    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Tapas"));
    tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Bravas"));
    QApplication::processEvents();
    EXPECT_TRUE(pantalla->btnCobrar->isEnabled());
    EXPECT_TRUE(pantalla->btnCobroRapido->isEnabled());
    EXPECT_TRUE(pantalla->btnFacturar->isEnabled());  // an amount to pay, a batch open
    EXPECT_TRUE(pantalla->LMDButton10->isEnabled());
}

// The closing's text printout on the desk's printer; no file, no stock alert.
class SoloElCierreImpreso : public ServiciosCierre {
public:
    void ImprimirAlertaStock(const std::vector<int>&, const QString&) override {}
    void ExportarAlertaStock(const std::vector<int>&, const QString&) override {}
    void MostrarAlertaStock(const std::vector<int>&, const QString&) override {}
    void ExportarCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&, const TablaEstadistica&) override {}
};

// A ticket paid by card and cancelled in ticket management before the closing
// takes its money out of the closing with its sale: the batch sold 3,80 € by card
// and the cancelled 20,80 € shows only under "Anulados", on the closing screen, in
// the batch row and on both closing printouts.
TEST_P(CobrosPantalla, UnTicketAnuladoSaleDelCierreConSuDinero) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    const int vendido = nuevo(QStringLiteral("Refrescos"), {QStringLiteral("Agua"), QStringLiteral("Cola")});
    cobrar(QStringLiteral("tarjeta"), {QStringLiteral("exacto")});
    const int anulado = nuevo(QStringLiteral("Tapas"), {QStringLiteral("Calamares"), QStringLiteral("Croquetas")});
    tocar(pantalla->GridFamilias, pantalla->tblFamilias, QStringLiteral("NOMBRE"), QStringLiteral("Refrescos"));
    tocar(pantalla->GridArticulos, pantalla->qryArticulos, QStringLiteral("NOMBRE_KVO"), QStringLiteral("Agua con gas"));
    EXPECT_EQ(pantalla->lblTotal->text(), QStringLiteral(" 20,80 €"));
    cobrar(QStringLiteral("tarjeta"), {QStringLiteral("exacto")});
    EXPECT_EQ(cobros(vendido), QStringLiteral("2:3.8:0"));
    EXPECT_EQ(cobros(anulado), QStringLiteral("2:20.8:0"));

    // Javi may close the desk, and so cancel a paid ticket.
    sql(QStringLiteral("UPDATE PV_USUARIOS SET PV_CIERRE = ") + si() + QStringLiteral(" WHERE USUARIO = 'Javi'"));
    {
        TfrmGestionTickets g;
        g.Abrir();
        ASSERT_TRUE(g.IrA(anulado));
        ui.answer(plataforma::ui::Answer::Yes);
        g.bhAnularClick();
    }
    ASSERT_EQ(estado(anulado), QStringLiteral("10")) << mensajes().join('\n').toStdString();

    TfrmCerrarCaja f;
    f.Configurar(DatosKVO.Usuario, QString::number(DatosKVO.IdUsuarioNum), DatosKVO.IdEstablecimiento,
                 DatosKVO.IdCaja, DatosKVO.IdAlmacen, DatosKVO.IdLote, 0);
    f.PonerServicios(std::make_unique<SoloElCierreImpreso>());
    f.CargarLote();
    const QStringList pantallaCierre{f.edtVentas->text(), f.edtMetalico->text(), f.edtTarjetas->text(),
                                     f.edtTarjetasAnt->text(), f.edtVales->text()};
    EXPECT_EQ(pantallaCierre, (QStringList{"3,8", "0", "3,8", "0", "0"}));
    EXPECT_TRUE(f.lblDatosGeneralesLote->text().contains(QStringLiteral(" \t Cobrados      \t1 \n")))
        << f.lblDatosGeneralesLote->text().toStdString();
    EXPECT_TRUE(f.lblDatosGeneralesLote->text().contains(QStringLiteral(" \t Anulados      \t1 \n")));
    const QString lote = DatosKVO.IdLote;
    soporte::escribirFichero(fichero(QStringLiteral("caja1.txt")), {});
    f.btnAceptarClick();
    ASSERT_EQ(f.result(), 1);

    EXPECT_EQ(filas(QStringLiteral("SELECT Ventas_Lote_Actual, Metalico, Metalico_Ant, Tarjeta, Tarjeta_Ant, "
                                   "Vale_Cobrado, Vale_Cobrado_Ant FROM PV_ARQUEO WHERE Id_Caja = 1 AND Id_Lote = ") +
                    lote),
              QStringLiteral("3.8:0:0:3.8:0:0:0"));
    // The text printout, on the desk's printer.
    const QStringList lineas = soporte::decodificarEscPos(soporte::leerFichero(fichero(QStringLiteral("caja1.txt"))), 40);
    for (const char* linea : {"|  * Metálico     :   0.00 €|", "|  * Tarjetas     :   3.80 €|", "| Anulados         : 1|"})
        EXPECT_TRUE(lineas.contains(QString::fromUtf8(linea))) << linea << "\n" << lineas.join('\n').toStdString();
    // The graphic one, as a desk in graphic mode prints it from the same row.
    TInformeCierreCaja grafico(*ModDatos);
    grafico.CargarDatos(DatosKVO.IdEstablecimiento, DatosKVO.IdCaja, lote, QString());
    const plataforma::informes::PageModel m = grafico.Componer();
    EXPECT_EQ(soporte::textoDe(m, QStringLiteral("lblTarjetas")), QStringLiteral("3,80 €"));
    EXPECT_EQ(soporte::textoDe(m, QStringLiteral("lblMetalico")), QStringLiteral("0,00 €"));
    EXPECT_EQ(soporte::textoDe(m, QStringLiteral("lblTotalVentas")), QStringLiteral("3,80 €"));
}

MVLT_EN_AMBOS_MOTORES(CobrosPantalla);

}  // namespace
