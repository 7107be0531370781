// The main screen on the demo restaurant invoices the ticket on screen to a
// customer and sells it on credit or charges it to a room, through the real
// dialogs: what each flow leaves in the ticket's row and its payments.
#include "BasePantalla.h"

#include "../cobros/Teclas.h"

#include "soporte/Fallos.h"

#include "plataforma/bd/Error.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/cobros/Formbusclienteskvo.h"
#include "venta/cobros/Formdevolucion.h"
#include "venta/cobros/Formfacturar.h"
#include "venta/cobros/Formformapago.h"
#include "venta/cobros/Formnuevocliente.h"
#include "venta/cobros/Formpagoacredito.h"
#include "venta/cobros/Formpagoconvale.h"
#include "venta/cobros/Formpagocontarjeta.h"
#include "venta/cobros/Formpagoefectivo.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <deque>

namespace {

class FacturarPantalla : public PantallaVenta {
protected:
    void SetUp() override {
        PantallaVenta::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Every dialog takes the next word queued for it.
        ui.onModal<TfrmFormaPago>([this](TfrmFormaPago& d) {
            pendientes << d.lblCantidadPorPagar->text();
            d.show();
            for (const QString& b : siguiente(enFormaPago).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                QPushButton* boton = b == QLatin1String("efectivo") ? d.btnB[0]
                                     : b == QLatin1String("tarjeta") ? d.btnB[1]
                                     : b == QLatin1String("vale")    ? d.btnB[2]
                                     : b == QLatin1String("credito") ? d.btnCredito
                                     : b == QLatin1String("aceptar") ? d.btnAceptar
                                                                     : d.btnCancelar;
                boton->click();
            }
            return d.result();
        });
        const auto teclear = [this](QDialog& d) {
            pruebas_cobros::pulsar(d, siguiente(teclas));
            return d.result();
        };
        ui.onModal<TfrmPagoEfectivo>(teclear);
        ui.onModal<TfrmPagoConTarjeta>(teclear);
        ui.onModal<TfrmPagoConVale>(teclear);
        ui.onModal<TfrmDevolucion>([](TfrmDevolucion&) { return 1; });
        // A sale on credit asks for a second copy of its ticket: no.
        ui.onModal<TfrmAceptarCancelar>([this](TfrmAceptarCancelar& d) {
            preguntas << d.lblLinea2->text();
            return 2;
        });
        ui.onModal<TfrmBusCliKVO>([this](TfrmBusCliKVO& d) {
            const QString cif = siguiente(eleccion);
            if (cif.isEmpty()) return 2;
            d.show();
            EXPECT_TRUE(d.qryConsulta.locate(QStringLiteral("Cif"), {cif}));
            QTest::mouseClick(d.DBCtrlgrd, Qt::LeftButton, {}, d.DBCtrlgrd->tileRect(d.qryConsulta.recNo()).center());
            QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
            return d.result();
        });
        ui.onModal<TfrmNuevoCliente>([this](TfrmNuevoCliente& d) {
            d.show();
            d.edtNomCompania->setText(siguiente(eleccion));
            d.LMDButton1Click();
            return d.result();
        });
        ui.onModal<TfrmNumberPad>([this](TfrmNumberPad& d) {
            const QString teclas = siguiente(eleccion);
            for (const QChar c : teclas + QLatin1Char('K'))
                for (QPushButton* b : d.findChildren<QPushButton*>())
                    if (b->text() == (c == QLatin1Char('K') ? QStringLiteral("Ok") : QString(c))) b->click();
            return d.result();
        });
        // The invoicing and the credit dialogs: "buscar <CIF>", "nuevo <name>",
        // "hab <room>", "cancelar" or "cobrar" (only the invoicing), "aceptar".
        const auto elegir = [this](TfrmClienteTicket& d) {
            importes << d.lblImporte->text();
            d.show();
            for (const QString& paso : siguiente(enDialogo).split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
                const QString accion = paso.section(QLatin1Char(' '), 0, 0);
                const QString valor = paso.section(QLatin1Char(' '), 1);
                if (!valor.isEmpty() || accion == QLatin1String("buscar")) eleccion.push_back(valor);
                if (accion == QLatin1String("buscar")) d.LMDDockSpeedButton1->click();
                else if (accion == QLatin1String("nuevo")) d.btnNuevoCliente->click();
                else if (accion == QLatin1String("hab")) d.btnCalculadora->click();
                else if (accion == QLatin1String("cancelar")) d.btnCancelar->click();
                else d.btnAceptar->click();
            }
            if (d.isVisible()) d.btnCancelar->click();
            return d.result();
        };
        ui.onModal<TfrmFacturar>(elegir);
        ui.onModal<TfrmPagoACredito>(elegir);
    }

    static QString siguiente(std::deque<QString>& cola) {
        EXPECT_FALSE(cola.empty()) << "a dialog not expected";
        if (cola.empty()) return {};
        const QString s = cola.front();
        cola.pop_front();
        return s;
    }

    void empezarConFacturas() {
        ASSERT_NO_FATAL_FAILURE(empezar([this] {
            // A guest of the house in room 104, found by the room typed on the
            // number pad: without the demo's hotel module.
            sql(QStringLiteral("UPDATE Clientes SET Habitacion = 104 WHERE CIF = '12345678Z'"));
            sql(QStringLiteral("UPDATE PV_ESTABLECIMIENTO SET MODULO_HOTEL = 0"));
        }));
        pantalla->ImprimirFacturaTicket = [this](int id, int copias) {
            facturas << QStringLiteral("%1:%2").arg(id).arg(copias);
            return QStringList();
        };
    }
    int ticketDeTapas() {  // 8,50 €
        return nuevo(QStringLiteral("Tapas"), {QStringLiteral("Bravas"), QStringLiteral("Pincho tortilla")});
    }
    QString cobros(int id) {
        return filas(QStringLiteral("SELECT ID_FORMAPAGO, IMPORTE_COBRADO FROM PV_FACTURAS_COBROS WHERE ID_FACTURA = %1 "
                                    "ORDER BY ID_FORMAPAGO")
                         .arg(id));
    }
    // ESTADO, and the CIF of the customer, of the room and of the invoice's customer.
    QString fila(int id) {
        return filas(QStringLiteral("SELECT F.ESTADO, COALESCE(F.Habitacion, 0), COALESCE(C.CIF, '-'), "
                                    "COALESCE(A.CIF, '-') FROM PV_FACTURAS F LEFT JOIN Clientes C ON C.IdCliente = "
                                    "F.IdCliente LEFT JOIN Clientes A ON A.IdCliente = F.Id_FacturarA WHERE "
                                    "F.ID_FACTURA = %1")
                         .arg(id));
    }

    std::deque<QString> enFormaPago, teclas, enDialogo, eleccion;
    QStringList pendientes, importes, facturas, preguntas;
};

// "Facturar": each way of choosing the customer, payments that complete the
// amount or not, a ticket partly paid before; the invoice is printed (asking
// whether to, copies mode 3) only when the ticket was paid in full.
TEST_P(FacturarPantalla, Flujos) {
    ASSERT_NO_FATAL_FAILURE(empezarConFacturas());
    const struct {
        const char* nombre;
        const char* antes;           // a partial "Cobrar" first: card keys
        const char* dialogo;         // the invoicing dialog's steps
        QStringList pagos, claves;   // the payment dialog's buttons and the amount dialogs' keys
        const char* fila;
        const char* cobros;
        const char* pendientes;      // what each payment dialog showed pending
        bool facturada;
        const char* cobradoEnPantalla;
    } casos[] = {
        {"cliente buscado", "", "buscar B47445566; cobrar", {"efectivo"}, {"exacto"},
         "2:0:-:B47445566", "1:8.5", "8,5", true, ""},
        {"cliente nuevo", "", "nuevo Bodegas Nuevas SL; cobrar", {"tarjeta"}, {"exacto"},
         "2:0:-:", "2:8.5", "8,5", true, ""},
        {"por habitación", "", "hab 104; cobrar", {"tarjeta"}, {"exacto"}, "2:0:-:12345678Z", "2:8.5", "8,5", true, ""},
        {"habitación 0: nadie", "", "hab 0; cobrar", {}, {}, "0:0:-:-", "", "", false, "  0,00 €"},
        {"búsqueda cancelada", "", "buscar B47445566; buscar; cobrar", {"vale aceptar"}, {"2 0 cobrar"},
         "2:0:-:B47445566", "3:20", "8,5", true, ""},
        {"pagado en parte", "3", "buscar G47778899; cobrar", {"efectivo"}, {"exacto"},
         "2:0:-:G47778899", "1:5.5 | 2:3", "5,5", true, ""},
        {"pago corto y cancelar", "", "buscar G47778899; cobrar; cobrar; cancelar", {"tarjeta aceptar", "tarjeta aceptar"},
         {"2 cobrar", "1 cobrar"}, "0:0:-:-", "2:3", "8,5 6,5", false, "  3,00 €"},
        {"cancelar", "", "buscar G47778899; cancelar", {}, {}, "0:0:-:-", "", "", false, "  0,00 €"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        pendientes.clear();
        facturas.clear();
        const int id = ticketDeTapas();
        if (*c.antes) {
            enFormaPago.push_back(QStringLiteral("tarjeta aceptar"));
            teclas.push_back(QString::fromLatin1(c.antes) + QStringLiteral(" cobrar"));
            pulsar(pantalla->btnCobrar);
            pendientes.clear();
        }
        enDialogo.push_back(QString::fromUtf8(c.dialogo));
        for (const QString& p : c.pagos) enFormaPago.push_back(p);
        for (const QString& t : c.claves) teclas.push_back(t);
        pulsar(pantalla->btnFacturar);
        EXPECT_TRUE(enDialogo.empty() && enFormaPago.empty() && teclas.empty() && eleccion.empty());

        EXPECT_EQ(fila(id), QLatin1String(c.fila));
        EXPECT_EQ(cobros(id), QLatin1String(c.cobros));
        EXPECT_EQ(pendientes.join(QLatin1Char(' ')), QLatin1String(c.pendientes));
        EXPECT_EQ(facturas, c.facturada ? QStringList{QStringLiteral("%1:3").arg(id)} : QStringList());
        if (c.facturada) {
            EXPECT_EQ(DatosTicket.IdFacturaNum, 0);
        } else {
            // The ticket stays with what is collected, read again.
            EXPECT_EQ(DatosTicket.IdFacturaNum, id);
            EXPECT_EQ(pantalla->lblCobrado->text(), QString::fromUtf8(c.cobradoEnPantalla));
            pulsar(pantalla->LMDButton14);  // Pdte: the next case starts a new ticket
        }
    }
    EXPECT_EQ(importes.first(), QStringLiteral("  8,50 €"));
    // The new customer is the one the invoice went to.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS F JOIN Clientes C ON C.IdCliente = F.Id_FacturarA "
                                   "WHERE C.RazonSocial = 'Bodegas Nuevas SL'")),
              QStringLiteral("1"));
}

// A failure while the invoice's payment and the paid ticket are written leaves
// neither; the invoicing stays open and a second attempt goes through.
TEST_P(FacturarPantalla, FalloAlFacturar) {
    ASSERT_NO_FATAL_FAILURE(empezarConFacturas());
    const int id = ticketDeTapas();
    ui.onModal<TfrmFacturar>([this](TfrmFacturar& d) {
        d.show();
        eleccion.push_back(QStringLiteral("B47445566"));
        d.LMDDockSpeedButton1->click();
        soporte::inyectarFallo(conexion(), QStringLiteral("PV_FACTURAS"), QStringLiteral("UPDATE"));
        enFormaPago.push_back(QStringLiteral("tarjeta"));
        teclas.push_back(QStringLiteral("exacto"));
        EXPECT_THROW(d.btnAceptarClick(), plataforma::bd::DatabaseError);
        soporte::quitarFallo(conexion());
        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(cobros(DatosTicket.IdFacturaNum), QString());
        EXPECT_TRUE(d.isVisible());
        enFormaPago.push_back(QStringLiteral("tarjeta"));
        teclas.push_back(QStringLiteral("exacto"));
        d.btnAceptarClick();
        return d.result();
    });
    pulsar(pantalla->btnFacturar);
    EXPECT_EQ(fila(id), QStringLiteral("2:0:-:B47445566"));
    EXPECT_EQ(cobros(id), QStringLiteral("2:8.5"));
    EXPECT_EQ(facturas, QStringList{QStringLiteral("%1:3").arg(id)});
}

// "Cobrar" then "Crédito": a customer's credit ('6'), a guest's room ('7'), a
// room that names nobody (nothing can be accepted), and a failure that leaves
// nothing written.
TEST_P(FacturarPantalla, Credito) {
    ASSERT_NO_FATAL_FAILURE(empezarConFacturas());
    const struct {
        const char* nombre;
        const char* dialogo;
        const char* fila;
        const char* cobros;
        bool fallo;
    } casos[] = {
        {"cliente", "buscar B47445566; aceptar", "6:0:B47445566:-", "2:3", false},
        {"habitación", "hab 104; aceptar", "7:104:12345678Z:-", "2:3", false},
        {"habitación 0", "hab 0; aceptar", "0:0:-:-", "", false},
        {"cancelar", "buscar B47445566; cancelar", "0:0:-:-", "", false},
        {"fallo", "buscar B47445566; aceptar", "0:0:-:-", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int id = ticketDeTapas();
        // Part by card, the rest on credit.
        enFormaPago.push_back(QStringLiteral("tarjeta credito"));
        teclas.push_back(QStringLiteral("3 cobrar"));
        enDialogo.push_back(QString::fromUtf8(c.dialogo));
        if (c.fallo) {
            soporte::inyectarFallo(conexion(), QStringLiteral("PV_FACTURAS"), QStringLiteral("UPDATE"));
            EXPECT_THROW(pantalla->ALCobrarExecute(), plataforma::bd::DatabaseError);
            soporte::quitarFallo(conexion());
            frmFormaPago = nullptr;
        } else {
            pulsar(pantalla->btnCobrar);
        }
        EXPECT_TRUE(enDialogo.empty() && enFormaPago.empty() && teclas.empty() && eleccion.empty());
        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(fila(id), QLatin1String(c.fila));
        EXPECT_EQ(cobros(id), QLatin1String(c.cobros));
        if (DatosTicket.IdFacturaNum == id) pulsar(pantalla->LMDButton14);
    }
    EXPECT_EQ(importes.first(), QStringLiteral("  5,50 €"));
    EXPECT_EQ(preguntas, QStringList(2, QStringLiteral("¿Desea imprimir una 2º copia?")));
}

// The demo's hotel: the room button of "Crédito" lists the rooms occupied today;
// a card charges the ticket to its room and its invoice customer, or to the room
// alone when the reservation invoices no customer.
TEST_P(FacturarPantalla, CargoAUnaHabitacionDelHotel) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    // The room list outlives its dialog; it reads this test's connection only.
    const auto olvidarLista = qScopeGuard([] {
        delete frmBusquedaHabitacionesFacturarKVO;
        frmBusquedaHabitacionesFacturarKVO = nullptr;
    });
    QString habitacion;
    ui.onModal<TfrmBusquedaHabitacionesFacturarKVO>([&](TfrmBusquedaHabitacionesFacturarKVO& d) {
        d.show();
        EXPECT_EQ(d.qryBusqueda.recordCount(), 3);
        EXPECT_TRUE(d.qryBusqueda.locate(QStringLiteral("Numero"), {habitacion}));
        d.DBCtrlgrdClick(d.qryBusqueda.recNo());
        d.btnAceptar->click();
        return d.result();
    });
    const std::pair<const char*, const char*> casos[] = {{"102", "7:2:12345678Z:-"}, {"103", "7:3:-:-"}};
    for (const auto& [numero, esperado] : casos) {
        SCOPED_TRACE(numero);
        habitacion = QString::fromLatin1(numero);
        const int id = ticketDeTapas();
        enFormaPago.push_back(QStringLiteral("credito"));
        enDialogo.push_back(QStringLiteral("hab; aceptar"));
        pulsar(pantalla->btnCobrar);
        EXPECT_TRUE(enDialogo.empty() && enFormaPago.empty());
        EXPECT_EQ(fila(id), QLatin1String(esperado));
        if (DatosTicket.IdFacturaNum == id) pulsar(pantalla->LMDButton14);
    }
}

MVLT_EN_AMBOS_MOTORES(FacturarPantalla);

}  // namespace
