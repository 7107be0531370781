// The payment screen on both engines: its buttons, what each outcome writes
// in PV_FACTURAS_COBROS and does to the ticket, the drawer, and failures.
#include "Teclas.h"

#include "soporte/Ficheros.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "shared/tactil/Botontactil.h"
#include "soporte/Fallos.h"
#include "venta/cobros/Formformapago.h"
#include "venta/cobros/Formpagoacredito.h"
#include "venta/cobros/Formpagoconvale.h"
#include "venta/cobros/Formpagocontarjeta.h"
#include "venta/cobros/Formpagoefectivo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <utility>
#include <vector>

namespace {

using plataforma::bd::DatabaseError;
using plataforma::bd::EngineKind;
using pruebas_cobros::pulsar;

const QByteArray kPulsoCajon("\x1b\x70\x00\x32\x32", 5);

// Desk 1 with a file as its ticket printer (the drawer device of a user
// without one of his own), the waiter "ana" (3), four payment methods
// (1 Efectivo opens the drawer and prints, 7 Visa a card that does neither,
// 3 Vale prints, 8 Cheque of an unknown kind) on the desk's buttons, B1 with a
// picture, B5 naming a method that does not exist; ticket 10 open.
class FormaPago : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cajon = dir.filePath(QStringLiteral("cajon"));
        vaciarCajon();
        const QVariant si = c().trueValue(), no = 0;
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, NOMBRE_IMPRESORA) VALUES (1, 'Barra', :cajon)"),
            {{QStringLiteral("cajon"), cajon}});
        sql(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, CAJONPROPIO) VALUES (3, 'ana', :no)"),
            {{QStringLiteral("no"), no}});
        const struct {
            int id;
            const char* nombre;
            int tipo;
            bool cajon, imprime;
        } formas[] = {{1, "Efectivo", 1, true, true}, {7, "Visa", 2, false, false}, {3, "Vale", 3, false, true},
                      {8, "Cheque", 9, true, true}};
        for (const auto& f : formas)
            sql(QStringLiteral("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO, ABRE_CAJON, "
                               "IMPRIME_TICKET) VALUES (:id, :nombre, :tipo, :cajon, :imprime)"),
                {{QStringLiteral("id"), f.id},
                 {QStringLiteral("nombre"), QString::fromUtf8(f.nombre)},
                 {QStringLiteral("tipo"), f.tipo},
                 {QStringLiteral("cajon"), f.cajon ? si : no},
                 {QStringLiteral("imprime"), f.imprime ? si : no}});
        QImage dibujo(24, 24, QImage::Format_RGB32);
        dibujo.fill(Qt::darkGreen);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        dibujo.save(&png, "PNG");
        sql(QStringLiteral("INSERT INTO PV_CONFIGCOBRO (ID_CAJA, FormaPagoB1, TextoB1, ImgB1, FormaPagoB2, TextoB2, "
                           "FormaPagoB3, TextoB3, FormaPagoB4, FormaPagoB5, TextoB5, FormaPagoB6, TextoB6, "
                           "FormaPagoB7, FormaPagoB8) VALUES (1, 1, 'Efectivo', :img, 7, 'Visa', 3, 'Vale', 0, 99, "
                           "'Perdida', 8, 'Cheque', -1, 0)"),
            {{QStringLiteral("img"), png.data()}});
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ESTADO) VALUES (10, '7', 1, '0')"));

        // The cash, card and voucher dialogs take the keys queued for them.
        ui.onModal<TfrmPagoEfectivo>([this](TfrmPagoEfectivo& d) { return teclear(d); });
        ui.onModal<TfrmPagoConTarjeta>([this](TfrmPagoConTarjeta& d) { return teclear(d); });
        ui.onModal<TfrmPagoConVale>([this](TfrmPagoConVale& d) { return teclear(d); });
    }

    plataforma::bd::Connection& c() { return conexion(); }
    void sql(const QString& s, const plataforma::bd::Params& p = {}) { c().execute(s, p); }

    int teclear(QDialog& d) {
        EXPECT_FALSE(teclas.empty()) << "a payment dialog not expected";
        if (teclas.empty()) return 2;
        pulsar(d, teclas.front());
        teclas.pop_front();
        return d.result();
    }

    // The screen as the main screen sets it up for ticket 10, with the display
    // recorded and, unless `sinCierre`, a completion step that gives the
    // ticket the outcome's state (a paid ticket only when fully paid).
    void preparar(TfrmFormaPago& f, double total, double antes = 0, bool sinCierre = false) {
        f.CargarBotones(1);
        f.PonerImporte(total);
        f.PonerImportePagado(antes);
        f.ModoTicket(10, QStringLiteral("7"));
        f.PonerUsuario(3);
        f.PonerVisor([this](const QString& a, const QString& b) { visor.emplace_back(a, b); });
        if (!sinCierre)
            f.PonerCierre([this](const cobros::Desenlace& d) {
                desenlaces.push_back(d);
                if (d.Estado != QLatin1String("2") || d.Completo)
                    sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = :estado WHERE ID_FACTURA = 10"),
                        {{QStringLiteral("estado"), d.Estado}});
            });
        f.show();
    }

    // The payments of ticket 10, "ID_FORMAPAGO:charged:received" by method.
    QString filas(const QString& tabla = QStringLiteral("PV_FACTURAS_COBROS"),
                  const QString& clave = QStringLiteral("ID_FACTURA"), int id = 10) {
        auto r = c().select(QStringLiteral("SELECT ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO FROM %1 WHERE %2 = :id "
                                           "ORDER BY ID_FORMAPAGO")
                                .arg(tabla, clave),
                            {{QStringLiteral("id"), id}});
        QStringList l;
        for (int i = 0; i < r->rowCount(); ++i)
            l << QStringLiteral("%1:%2:%3")
                     .arg(r->value(i, 0).toInt())
                     .arg(plataforma::texto::sqlNumber(r->value(i, 1).toDouble()),
                          plataforma::texto::sqlNumber(r->value(i, 2).toDouble()));
        return l.join(QLatin1Char(' '));
    }
    QString estado() {
        return c().scalar(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = 10")).toString();
    }
    QByteArray enCajon() { return soporte::contenidoFichero(cajon); }
    void vaciarCajon() { soporte::escribirFichero(cajon, {}); }

    // A statement that fails in the engine: `evento` on `tabla`, for the rows
    // where `cuando` (on NEW or OLD) holds.
    void fallar(const QString& tabla, const QString& evento, const QString& cuando) {
        if (motor() == EngineKind::MariaDB)
            sql(QStringLiteral("CREATE TRIGGER falla BEFORE %1 ON %2 FOR EACH ROW BEGIN IF %3 THEN SIGNAL SQLSTATE "
                               "'45000' SET MESSAGE_TEXT = 'fallo'; END IF; END")
                    .arg(evento, tabla, cuando));
        else
            sql(QStringLiteral("CREATE TRIGGER falla BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'fallo'); END")
                    .arg(evento, tabla, cuando));
    }
    void noFallar() { sql(QStringLiteral("DROP TRIGGER IF EXISTS falla")); }

    QString cajon;
    std::deque<QString> teclas;
    std::vector<std::pair<QString, QString>> visor;
    std::vector<cobros::Desenlace> desenlaces;
};

// ---- Buttons ---------------------------------------------------------------------------------

TEST_P(FormaPago, Botones) {
    TfrmFormaPago f;
    preparar(f, 12.5);
    const QStringList textos = {QStringLiteral("Efectivo"), QStringLiteral("Visa"), QStringLiteral("Vale"), QString(),
                                QStringLiteral("Perdida"), QStringLiteral("Cheque"), QString(), QString()};
    const int tags[] = {1, 7, 3, 0, 99, 8, 0, 0};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(f.btnB[i]->text(), textos[i]);
        EXPECT_EQ(f.btnB[i]->property("Tag").toInt(), tags[i]);
        EXPECT_EQ(f.btnB[i]->isEnabled(), tags[i] > 0);
        EXPECT_EQ(!f.btnB[i]->icon().isNull(), i == 0);  // the one with a picture
    }
    // The first row from right to left.
    EXPECT_GT(f.btnB[0]->x(), f.btnB[1]->x());
    EXPECT_GT(f.btnB[2]->x(), f.btnB[3]->x());
    EXPECT_EQ(f.btnB[4]->x(), f.btnB[0]->x());
    EXPECT_EQ(f.lblCantidadAPagar->text(), QStringLiteral("12,5"));
    EXPECT_EQ(f.lblCantidadPorPagar->text(), QStringLiteral("12,5"));
    EXPECT_TRUE(f.btnCredito->isEnabled());
    EXPECT_TRUE(f.btnInvitacion->isEnabled());

    // A method that no longer exists, or of no known kind, takes no payment.
    f.btnB[4]->click();
    f.btnB[5]->click();
    EXPECT_TRUE(f.Cobros.empty());
    EXPECT_TRUE(f.isVisible());

    // A desk without buttons.
    TfrmFormaPago sin;
    sin.CargarBotones(2);
    for (BotonTactil* b : sin.btnB) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->text(), QString());
    }
    // Credit collections have no special outcomes.
    EXPECT_TRUE(sin.ModoCredito(5, QString()));
    for (BotonTactil* b : {sin.btnImpagados, sin.btnCredito, sin.btnInvitacion, sin.btnAutoconsumo})
        EXPECT_FALSE(b->isEnabled());
}

// ---- Outcomes --------------------------------------------------------------------------------

enum class Fin { Solo, Aceptar, Cancelar, Esc, Invitacion, Impagado, Autoconsumo };

struct Paso {
    int boton;  // btnB1 to btnB8
    const char* teclas;
};

struct Caso {
    const char* nombre;
    double total, antes;
    std::vector<Paso> pasos;
    Fin fin;
    // What the opener reads.
    int resultado;
    const char* codigo;
    double pagado;
    bool completo, imprimir;
    double efectivoCobrado, efectivoRecibido;  // both 0: no cash
    // What is written and done.
    const char* filas;
    const char* estado;
    bool cajon;
};

TEST_P(FormaPago, Desenlaces) {
    std::vector<Paso> once(10, Paso{2, "1 cobrar"});
    once.push_back({1, "2 cobrar"});
    const Caso casos[] = {
        {"efectivo con cambio", 12.5, 0, {{1, "2 0 cobrar"}}, Fin::Solo, 1, "2", 12.5, true, true, 12.5, 20,
         "1:12.5:20", "2", true},
        {"la tarjeta no pasa de lo debido, anotada como tarjeta", 12.5, 0, {{2, "2 0 cobrar"}}, Fin::Solo, 1, "2",
         12.5, true, false, 0, 0, "2:12.5:0", "2", false},
        {"un vale por encima cierra el ticket", 30, 0, {{3, "5 0 cobrar"}}, Fin::Aceptar, 1, "2", 50, true, true, 0, 0,
         "3:50:0", "2", false},
        {"dos con la misma forma en una fila", 20, 0, {{2, "5 cobrar"}, {2, "5 cobrar"}}, Fin::Aceptar, 1, "2", 10,
         false, false, 0, 0, "2:10:0", "0", false},
        {"tarjeta y efectivo", 20, 0, {{2, "5 cobrar"}, {1, "2 0 cobrar"}}, Fin::Solo, 1, "2", 20, true, true, 15, 20,
         "1:15:20 2:5:0", "2", true},
        {"once cobros", 12, 0, once, Fin::Solo, 1, "2", 12, true, true, 2, 2, "1:2:2 2:10:0", "2", true},
        {"lo pagado antes suma a su fila", 12, 5, {{1, "7 cobrar"}}, Fin::Solo, 1, "2", 12, true, true, 7, 7,
         "1:12:12", "2", true},
        {"monedas y céntimos", 0.3, 0, {{1, "20c 10c cobrar"}}, Fin::Solo, 1, "2", 0.3, true, true, 0.3, 0.3,
         "1:0.3:0.3", "2", true},
        {"invitación tras un pago", 12.5, 0, {{2, "5 cobrar"}}, Fin::Invitacion, 1, "3", 0, false, true, 0, 0, "", "3",
         false},
        {"sin pagar", 12.5, 0, {}, Fin::Impagado, 1, "4", 0, false, true, 0, 0, "", "4", false},
        {"autoconsumo", 12.5, 0, {}, Fin::Autoconsumo, 1, "5", 0, false, true, 0, 0, "", "5", false},
        {"cancelar tras un pago en efectivo", 12.5, 0, {{1, "5 cobrar"}}, Fin::Cancelar, 2, "", 0, false, true, 0, 0,
         "", "0", true},
        {"Esc tras un pago", 12.5, 0, {{2, "5 cobrar"}}, Fin::Esc, 2, "", 0, false, false, 0, 0, "", "0", false},
        {"aceptar sin pagos", 12.5, 0, {{1, "cancelar"}}, Fin::Aceptar, 2, "", 0, false, false, 0, 0, "", "0", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sql(QStringLiteral("DELETE FROM PV_FACTURAS_COBROS"));
        sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '0'"));
        if (caso.antes > 0)
            sql(QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) "
                               "VALUES (10, 1, :a, :a)"),
                {{QStringLiteral("a"), caso.antes}});
        vaciarCajon();
        desenlaces.clear();

        TfrmFormaPago f;
        preparar(f, caso.total, caso.antes);
        for (const Paso& p : caso.pasos) {
            teclas.push_back(QString::fromUtf8(p.teclas));
            f.btnBClick(f.btnB[p.boton - 1]);
        }
        switch (caso.fin) {
        case Fin::Solo: break;
        case Fin::Aceptar: f.btnAceptar->click(); break;
        case Fin::Cancelar: f.btnCancelar->click(); break;
        case Fin::Esc: QTest::keyClick(&f, Qt::Key_Escape); break;
        case Fin::Invitacion: f.btnInvitacion->click(); break;
        case Fin::Impagado: f.btnImpagados->click(); break;
        case Fin::Autoconsumo: f.btnAutoconsumo->click(); break;
        }
        EXPECT_TRUE(teclas.empty());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), caso.resultado);
        EXPECT_EQ(f.EstadoCobro(), QString::fromUtf8(caso.codigo));
        if (caso.resultado == 1) {
            EXPECT_EQ(f.ImportePagado(), caso.pagado);
            EXPECT_EQ(f.CobroCompleto(), caso.completo);
            EXPECT_EQ(f.DebeImprimir(), caso.imprimir);
        }
        const bool efectivo = caso.efectivoRecibido > 0;
        EXPECT_EQ(f.PagoEnEfectivo, efectivo);
        if (efectivo) {
            EXPECT_EQ(f.EfectivoCobrado, caso.efectivoCobrado);
            EXPECT_EQ(f.EfectivoRecibido, caso.efectivoRecibido);
            EXPECT_EQ(caja::redondearCentimos(f.Cambio()),
                      caja::redondearCentimos(caso.efectivoRecibido - caso.efectivoCobrado));
        }
        EXPECT_EQ(filas(), QString::fromUtf8(caso.filas));
        EXPECT_EQ(estado(), QString::fromUtf8(caso.estado));
        EXPECT_EQ(desenlaces.size(), caso.resultado == 1 ? 1u : 0u);
        EXPECT_EQ(f.AbreCajon(), caso.cajon);
        EXPECT_EQ(enCajon(), caso.cajon ? kPulsoCajon : QByteArray());
        EXPECT_FALSE(c().inTransaction());
    }
}

// An amount typed in the cash, card or voucher dialog beyond what an amount holds
// is refused at Cobrar in the back office's words, naming the box; the dialog stays
// open with it and nothing is taken or written. The largest that fits is taken as ever.
TEST_P(FormaPago, ImporteFueraDeRango) {
    const QString kFuera = QStringLiteral("El campo «%1» admite de -9.999.999,99 € a 9.999.999,99 €.");
    // Each dialog: the keys, then Cobrar as the screen runs it; when it stays open,
    // what it shows is kept and it is cancelled.
    QStringList quedaron;
    const auto intentar = [&](QDialog& d, QLabel* caja) {
        pulsar(d, teclas.front());
        teclas.pop_front();
        plataforma::ui::runShowingErrors([&] { pulsar(d, QStringLiteral("cobrar")); });
        if (d.result() != 0) return d.result();
        quedaron << caja->text().trimmed();
        pulsar(d, QStringLiteral("cancelar"));
        return d.result();
    };
    ui.onModal<TfrmPagoEfectivo>([&](TfrmPagoEfectivo& d) { return intentar(d, d.edtCantidadEntregada); });
    ui.onModal<TfrmPagoConTarjeta>([&](TfrmPagoConTarjeta& d) { return intentar(d, d.edtImporteAPagar); });
    ui.onModal<TfrmPagoConVale>([&](TfrmPagoConVale& d) { return intentar(d, d.edtImporteAPagar); });
    const struct {
        const char* nombre;
        int boton;
        const char* teclas;
        QString mensaje, quedo;  // the refusal, and what its box showed
        const char* filas;
    } casos[] = {
        {"efectivo de 99.999.999", 1, "9 9 9 9 9 9 9 9", kFuera.arg(u"Entregado"), QStringLiteral("99999999 €"), ""},
        {"tarjeta de 10.000.000", 2, "1 0 0 0 0 0 0 0", kFuera.arg(u"Importe tarjeta"), QStringLiteral("10000000"), ""},
        {"vale de 10.000.000", 3, "1 0 0 0 0 0 0 0", kFuera.arg(u"Importe VALE"), QStringLiteral("10.000.000,00 €"),
         ""},
        {"efectivo de 9.999.999,99", 1, "9 9 9 9 9 9 9 , 9 9", QString(), QString(), "1:12.5:9999999.99"},
        {"vale de 9.999.999,99", 3, "9 9 9 9 9 9 9 , 9 9", QString(), QString(), "3:9999999.99:0"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sql(QStringLiteral("DELETE FROM PV_FACTURAS_COBROS"));
        sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '0'"));
        quedaron.clear();
        const size_t vistos = ui.shown().size();
        TfrmFormaPago f;
        preparar(f, 12.5);
        teclas.push_back(QString::fromUtf8(caso.teclas));
        f.btnBClick(f.btnB[caso.boton - 1]);
        if (f.isVisible()) f.btnAceptar->click();
        QStringList mensajes;
        for (size_t i = vistos; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == plataforma::ui::Shown::Kind::Message) mensajes << ui.shown()[i].text;
        EXPECT_EQ(mensajes, caso.mensaje.isEmpty() ? QStringList() : QStringList{caso.mensaje});
        EXPECT_EQ(quedaron, caso.quedo.isEmpty() ? QStringList() : QStringList{caso.quedo});
        EXPECT_EQ(filas(), QString::fromUtf8(caso.filas));
        EXPECT_FALSE(c().inTransaction());
    }
}

// Without a completion step the rows are written alone.
TEST_P(FormaPago, SinCierre) {
    TfrmFormaPago f;
    preparar(f, 8, 0, true);
    teclas = {QStringLiteral("cobrar")};
    f.btnB[1]->click();
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(filas(), QStringLiteral("2:8:0"));
    EXPECT_EQ(estado(), QStringLiteral("0"));
}

// The dialogs write on the display they are given.
TEST_P(FormaPago, Visor) {
    TfrmFormaPago f;
    preparar(f, 12.5);
    teclas = {QStringLiteral("2 0 cobrar")};
    f.btnB[0]->click();
    ASSERT_FALSE(visor.empty());
    EXPECT_EQ(visor.back(),
              std::make_pair(QStringLiteral(" TOTAL pagado DEVOL."), QStringLiteral("12,50€ 20,00€  7,50€")));
    // Without one, nothing is shown and the payment goes on.
    TfrmFormaPago sin;
    sin.CargarBotones(1);
    sin.PonerImporte(4);
    sin.ModoTicket(10, QStringLiteral("7"));
    teclas = {QStringLiteral("cobrar")};
    sin.btnB[1]->click();
    EXPECT_EQ(sin.result(), 1);
}

// ---- Failures --------------------------------------------------------------------------------

// A failure inside the acceptance writes nothing and leaves the screen open
// with its payments; once the failure is gone, Aceptar writes them.
TEST_P(FormaPago, UnFalloEnLaAceptacion) {
    const struct {
        const char* nombre;
        const char* tabla;
        const char* evento;
        const char* cuando;
        bool solo;  // the cash payment accepts by itself, else Aceptar after a partial one
    } casos[] = {
        {"el cambio de estado del ticket", "PV_FACTURAS", "UPDATE", "1 = 1", true},
        {"la segunda fila", "PV_FACTURAS_COBROS", "INSERT", "NEW.ID_FORMAPAGO = 1", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        sql(QStringLiteral("DELETE FROM PV_FACTURAS_COBROS"));
        sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '0'"));
        TfrmFormaPago f;
        preparar(f, 12.5);
        teclas = {QStringLiteral("5 cobrar"), QString::fromUtf8(caso.solo ? "2 0 cobrar" : "5 cobrar")};
        f.btnBClick(f.btnB[1]);
        fallar(QString::fromUtf8(caso.tabla), QString::fromUtf8(caso.evento), QString::fromUtf8(caso.cuando));
        if (caso.solo) {
            EXPECT_THROW(f.btnBClick(f.btnB[0]), DatabaseError);
        } else {
            f.btnBClick(f.btnB[0]);
            EXPECT_THROW(f.btnAceptarClick(), DatabaseError);
        }
        noFallar();
        EXPECT_FALSE(c().inTransaction());
        EXPECT_EQ(filas(), QString());
        EXPECT_EQ(estado(), QStringLiteral("0"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Cobros.size(), 2u);
        EXPECT_EQ(f.lstCobros->rowCount(), 2);
        EXPECT_EQ(f.lstCobros->item(0, 0)->text(), QStringLiteral("Visa"));
        EXPECT_EQ(f.lstCobros->item(1, 2)->text(), caso.solo ? QStringLiteral("20 €") : QStringLiteral("5 €"));
        EXPECT_EQ(f.EstadoCobro(), QStringLiteral("2"));
        EXPECT_FALSE(f.PagoEnEfectivo);

        f.btnAceptarClick();
        EXPECT_EQ(f.result(), 1);
        EXPECT_EQ(filas(), caso.solo ? QStringLiteral("1:7.5:20 2:5:0") : QStringLiteral("1:5:5 2:5:0"));
        EXPECT_EQ(estado(), caso.solo ? QStringLiteral("2") : QStringLiteral("0"));
    }
}

// A special outcome whose completion step fails keeps the screen as it was.
TEST_P(FormaPago, UnFalloEnLaInvitacion) {
    TfrmFormaPago f;
    preparar(f, 12.5);
    teclas = {QStringLiteral("5 cobrar")};
    f.btnBClick(f.btnB[1]);
    fallar(QStringLiteral("PV_FACTURAS"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
    EXPECT_THROW(f.btnInvitacionClick(), DatabaseError);
    noFallar();
    EXPECT_FALSE(c().inTransaction());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.EstadoCobro(), QStringLiteral("2"));
    EXPECT_EQ(f.ImportePagado(), 5);
    EXPECT_EQ(estado(), QStringLiteral("0"));
    f.btnCancelar->click();
    EXPECT_EQ(f.result(), 2);
    EXPECT_EQ(f.EstadoCobro(), QString());
    EXPECT_EQ(filas(), QString());
}

// "Crédito": what is pending goes to the customer or room chosen, written with
// the payments taken before it and the ticket's state in one transaction; a
// credit dialog cancelled or left without a customer, or a failure, leaves the
// screen as it was and nothing written.
TEST_P(FormaPago, Credito) {
    sql(QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, Habitacion) VALUES (4, 'Talleres Pisuerga', 0)"));
    sql(QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, Habitacion) VALUES (5, 'Ana Ruiz', 12)"));
    ModDatos->HayHabitaciones = true;
    const struct {
        const char* cliente;  // typed in the credit dialog; "" cancels it
        bool fallo;
        int resultado;
        const char* estado;  // of the screen, then of the ticket
        const char* ticket;
        int idCliente, habitacion;
        const char* filas;
    } casos[] = {
        {"4", false, 1, "6", "6", 4, 0, "2:5:0"},
        {"5", false, 1, "7", "7", 5, 12, "2:5:0"},
        {"", false, 0, "2", "0", 0, 0, ""},
        {"0", false, 0, "2", "0", 0, 0, ""},  // customer 0: Aceptar stays disabled
        {"4", true, 0, "2", "0", 0, 0, ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.cliente) + (caso.fallo ? " fallo" : ""));
        sql(QStringLiteral("DELETE FROM PV_FACTURAS_COBROS"));
        sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '0'"));
        desenlaces.clear();
        TfrmFormaPago f;
        preparar(f, 12.5);
        teclas = {QStringLiteral("5 cobrar")};
        f.btnBClick(f.btnB[1]);
        ASSERT_TRUE(f.btnCredito->isEnabled());
        QString importe;
        ui.onModal<TfrmPagoACredito>([&](TfrmPagoACredito& d) {
            importe = d.lblImporte->text() + QLatin1Char('|') + d.lblFactura->text();
            if (QLatin1String(caso.cliente).isEmpty()) return 2;
            QTest::keyClicks(d.edtCliente, QString::fromLatin1(caso.cliente));
            d.btnAceptar->click();
            return d.result() == 1 ? 1 : 2;
        });
        if (caso.fallo) soporte::inyectarFallo(c(), QStringLiteral("PV_FACTURAS"), QStringLiteral("UPDATE"));
        if (caso.fallo)
            EXPECT_THROW(f.btnCreditoClick(), DatabaseError);
        else
            f.btnCreditoClick();
        if (caso.fallo) soporte::quitarFallo(c());
        EXPECT_EQ(importe, QStringLiteral("  7,50 €|7"));
        EXPECT_FALSE(c().inTransaction());
        EXPECT_EQ(f.result(), caso.resultado);
        EXPECT_EQ(f.EstadoCobro(), QLatin1String(caso.estado));
        EXPECT_EQ(f.IdCliente(), caso.idCliente);
        EXPECT_EQ(f.IdHabitacion(), caso.habitacion);
        EXPECT_EQ(f.ImportePagado(), caso.resultado == 1 ? 12.5 : 5);
        EXPECT_EQ(estado(), QLatin1String(caso.ticket));
        EXPECT_EQ(filas(), QLatin1String(caso.filas));
        if (caso.resultado == 1) {
            ASSERT_EQ(desenlaces.size(), 1u);
            EXPECT_TRUE(desenlaces[0].Completo);
            EXPECT_EQ(desenlaces[0].IdCliente, caso.idCliente);
        } else {
            EXPECT_TRUE(f.isVisible());
            f.btnCancelar->click();
        }
    }
}

// ---- Credit collections and the quick payment --------------------------------------------------

TEST_P(FormaPago, CobroDeCreditosYCobroDirecto) {
    TfrmFormaPago f;
    f.CargarBotones(1);
    f.PonerImporte(8);
    f.ModoCredito(5, QString());
    teclas = {QStringLiteral("cobrar")};
    f.btnB[1]->click();
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(filas(QStringLiteral("PV_CREDITOS_COBROS"), QStringLiteral("ID_COBRO"), 5), QStringLiteral("2:8:0"));
    EXPECT_EQ(filas(), QString());

    // The quick payment writes its method's own id; a second one adds to the row.
    TfrmFormaPago r;
    r.CargarBotones(1);
    r.ModoTicket(10, QStringLiteral("7"));
    r.RegistrarCobro(7, QStringLiteral("10"), 0.1, 0.1);
    r.RegistrarCobro(7, QStringLiteral(" 10 "), 0.2, 0.2);
    EXPECT_EQ(filas(), QStringLiteral("7:0.3:0.3"));
    EXPECT_THROW(r.RegistrarCobro(7, QStringLiteral("10 OR 1=1"), 1, 1), DatabaseError);
    EXPECT_EQ(filas(), QStringLiteral("7:0.3:0.3"));
}

MVLT_EN_AMBOS_MOTORES(FormaPago);

}  // namespace
