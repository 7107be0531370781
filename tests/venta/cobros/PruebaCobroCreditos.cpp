// The collection of a customer's credit tickets on both engines: the list, the
// plain collection and the merge into one invoice, a payment that falls short,
// a merge without a number left and a failure at each statement of the write.
#include "Teclas.h"

#include "soporte/Fallos.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Modales.h"
#include "venta/cobros/Formbusclienteskvo.h"
#include "venta/cobros/Formcobrocreditos.h"
#include "venta/cobros/Formformapago.h"
#include "venta/cobros/Formpagocontarjeta.h"
#include "venta/nucleo/DatosVenta.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <optional>

namespace {

using plataforma::bd::DatabaseError;
using plataforma::ui::Shown;
using pruebas_cobros::pulsar;

// Fixed clock for the whole file. Ticket opening dates are kMomento minus the ticket id in days,
// so ticket 21 opens on 21/02/26 at 21:30, 22 on 20/02 and 23 on 19/02, as the grid lists them.
const QDateTime kMomento(QDate(2026, 3, 14), QTime(21, 30));

// Desk 1 with invoice numbers 41 to 50 and a card button; customer 5 owes
// ticket 21 (credit: an article and its modifier, 11,00), 22 (room 104 charge,
// 9,90) and 23 (credit, 4,95); ticket 24 of his was collected already, 25 is
// another customer's and 26 of his is still open. Customer 6 owes nothing.
class CobroCreditos : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, NUM_DESDE, NUM_HASTA, NUM_SIGUIENTE) VALUES (1, "
                           "'Barra', 1, 50, 41)"));
        sql(QStringLiteral("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO, ABRE_CAJON, IMPRIME_TICKET) "
                           "VALUES (2, 'Tarjeta', 2, 0, 0)"));
        // Button B1 of desk 1 is bound to payment method 2, the card, so btnB[0] in the payment
        // dialog pays by card.
        sql(QStringLiteral("INSERT INTO PV_CONFIGCOBRO (ID_CAJA, FormaPagoB1, TextoB1) VALUES (1, 2, 'Tarjeta')"));
        sql(QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, CIF) VALUES (5, 'Bodegas Duero', "
                           "'B47000001'), (6, 'Sin Deudas', 'B47000002')"));
        // ESTADO "6" is a credit ticket and "7" a room charge. A nonzero cobro marks ticket 24 as
        // already collected, and "0" leaves 26 open; only 21, 22 and 23 of customer 5 are expected
        // in the list.
        const struct {
            int id;
            const char* estado;
            int cliente, habitacion, cobro;
        } tickets[] = {{21, "6", 5, 0, 0}, {22, "7", 5, 104, 0}, {23, "6", 5, 0, 0},
                       {24, "6", 5, 0, 3}, {25, "6", 9, 0, 0},   {26, "0", 5, 0, 0}};
        // The amounts listed later match quantity × net price, less the discount, plus 10 % tax.
        // Ticket 21 is 2 × 5 × 1,1 = 11,00 (its modifier line costs 0), ticket 22 is 10 less 10 %
        // = 9, plus tax 9,90, and ticket 23 is 3 × 1,5 × 1,1 = 4,95, so the total is 25,85.
        for (const auto& t : tickets)
            sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_ESTABLECIMIENTO, ESTADO, "
                               "IDLOTE, IdCliente, Habitacion, ID_COBRO, FECHA_APERTURA) VALUES (:id, :id, 2, 1, "
                               ":estado, 6, :cliente, :habitacion, :cobro, :apertura)"),
                {{QStringLiteral("id"), t.id},
                 {QStringLiteral("estado"), QString::fromLatin1(t.estado)},
                 {QStringLiteral("cliente"), t.cliente},
                 {QStringLiteral("habitacion"), t.habitacion},
                 {QStringLiteral("cobro"), t.cobro},
                 {QStringLiteral("apertura"), plataforma::texto::toOleDate(kMomento.addDays(-t.id))}});
        // ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, DESCUENTO, PRECIO_NETO, IMPUESTO
        for (const char* l : {"21, 1, 2, '0', 1, 8, 0, 5, 10", "21, 2, 1, '1', 1, 3, 0, 0, 10",
                              "22, 1, 1, '0', 2, 9, 10, 10, 10", "23, 1, 3, '0', 1, 4, 0, 1.5, 10",
                              "24, 1, 1, '0', 1, 4, 0, 7, 10", "25, 1, 1, '0', 1, 4, 0, 7, 10"})
            sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, "
                               "ID_ARTICULO, DESCUENTO, PRECIO_NETO, IMPUESTO) VALUES (%1)")
                    .arg(QLatin1String(l)));
        // DatosKVO is global, so it is copied here and restored in TearDown, and the zeroed
        // IdLoteNum does not reach other tests.
        guardado = DatosKVO;
        DatosKVO.IdLoteNum = 0;

        // The search picks the customer queued; nothing queued: it is cancelled.
        ui.onModal<TfrmBusCliKVO>([this](TfrmBusCliKVO& d) {
            // With no customer queued the dialog is cancelled with result 2 without being shown,
            // which is how a test makes a cancelled search.
            if (clientes.empty()) return 2;
            d.show();
            // The id typed into the IdCliente filter lists customers from that id upward in id
            // order, so the first tile is the queued customer when he exists.
            d.EditKVO(d.IdCliente);
            d.IdCliente->setText(QString::number(clientes.front()));
            clientes.pop_front();
            QTest::mouseClick(d.DBCtrlgrd, Qt::LeftButton, {}, d.DBCtrlgrd->tileRect(0).center());
            QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
            return d.result();
        });
        // The payment dialog gets the card amounts queued, one payment each, then
        // Aceptar; nothing more queued: Cancelar.
        ui.onModal<TfrmFormaPago>([this](TfrmFormaPago& f) {
            // Counts the payment dialogs opened and keeps the amount pending at each opening, so a
            // retry can be checked to start again from the full 25,85.
            ++pagos;
            pendienteAlAbrir.push_back(f.Pendiente());
            f.show();
            // Each queued card string becomes one payment through button B1. The loop stops early
            // once the dialog closes itself; if Aceptar is refused, the dialog is still visible
            // and is cancelled.
            while (!tarjetas.empty() && f.isVisible()) {
                siguienteTarjeta = tarjetas.front();
                tarjetas.pop_front();
                f.btnBClick(f.btnB[0]);
            }
            if (f.isVisible()) f.btnAceptarClick();
            if (f.isVisible()) f.btnCancelarClick();
            return f.result();
        });
        ui.onModal<TfrmPagoConTarjeta>([this](TfrmPagoConTarjeta& d) {
            // Keys come from the card string handed over by the payment dialog. "1 0 cobrar" pays
            // 10,00 and leaves the 15,85 that the refusal message names.
            pulsar(d, siguienteTarjeta);
            return d.result();
        });
    }
    void TearDown() override {
        DatosKVO = guardado;
        soporte::PruebaModulo::TearDown();
    }

    plataforma::bd::Connection& c() { return conexion(); }
    void sql(const QString& s, const plataforma::bd::Params& p = {}) { c().execute(s, p); }
    QVariant escalar(const QString& s) { return c().scalar(s); }
    // Rows come back as text with columns joined by ":" and rows by " | ", as the expected strings
    // below show.
    QString filas(const QString& s) { return soporte::filasComoTexto(c(), s); }

    // The window as the menu opens it, with customer `cliente` chosen.
    std::unique_ptr<TfrmCobroCreditos> abrir(int cliente = 5) {
        auto f = std::make_unique<TfrmCobroCreditos>();
        // The "7" and the "3" reappear as IDLOTE and ID_USUARIO in the rows the collection writes.
        f->Configurar(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("3"));
        // The window reads the time through Ahora, so every FECHA column written equals kMomento.
        f->Ahora = [] { return kMomento; };
        f->show();
        // The customer is queued before the search is clicked, because the search handler takes it
        // from the queue during the click.
        clientes.push_back(cliente);
        f->LMDDockSpeedButton1Click();
        return f;
    }
    static QStringList listadas(TfrmCobroCreditos& f) {
        QStringList l;
        for (int r = 0; r < f.grdTabla->rowCount(); ++r) {
            QStringList celdas;
            for (int col = 0; col < f.grdTabla->columnCount(); ++col) celdas << f.grdTabla->item(r, col)->text();
            l << celdas.join(QLatin1Char('|'));
        }
        return l;
    }
    // Only messages from index desde onward are taken; reading ui.shown().size() just before an
    // action isolates that action's messages.
    QStringList mensajes(size_t desde) {
        QStringList m;
        for (size_t i = desde; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::Message) m << ui.shown()[i].text;
        return m;
    }
    // Everything a collection may write.
    QString volcado() {
        // Dumps every table a collection can touch. Equal dumps before and after an attempt show
        // that it wrote nothing.
        return filas(QStringLiteral("SELECT ID_FACTURA, NUMERO, ESTADO, ID_COBRO, FECHA_CIERRE, IDLOTE, IdCliente "
                                    "FROM PV_FACTURAS ORDER BY ID_FACTURA")) +
               filas(QStringLiteral("SELECT * FROM PV_FACTURAS_LINEAS ORDER BY ID_FACTURA, LINEA")) +
               filas(QStringLiteral("SELECT * FROM PV_FACTURAS_COBROS ORDER BY ID_FACTURA")) +
               filas(QStringLiteral("SELECT * FROM PV_CREDITOS")) + filas(QStringLiteral("SELECT * FROM PV_CREDITOS_COBROS")) +
               filas(QStringLiteral("SELECT NUM_SIGUIENTE FROM PV_CAJAS"));
    }

    // Undoes a collection: the tickets owed again, the desk's counter as it was.
    void reponerCreditos() {
        // The merge creates invoices with ids above the highest ticket, 26, so deleting above 26
        // removes them and their lines.
        sql(QStringLiteral("DELETE FROM PV_FACTURAS WHERE ID_FACTURA > 26"));
        sql(QStringLiteral("DELETE FROM PV_FACTURAS_LINEAS WHERE ID_FACTURA > 26"));
        for (const char* t : {"PV_FACTURAS_COBROS", "PV_CREDITOS", "PV_CREDITOS_COBROS"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '6', ID_COBRO = 0, FECHA_CIERRE = NULL WHERE ID_FACTURA "
                           "IN (21, 23)"));
        sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '7', ID_COBRO = 0, FECHA_CIERRE = NULL WHERE ID_FACTURA = "
                           "22"));
        sql(QStringLiteral("UPDATE PV_CAJAS SET NUM_SIGUIENTE = 41"));
    }

    std::deque<int> clientes;
    std::deque<QString> tarjetas;
    QString siguienteTarjeta;
    int pagos = 0;
    std::vector<cobros::Centimos> pendienteAlAbrir;
    TDatosKVO guardado;
};

TEST_P(CobroCreditos, ListaQuitarYRecuperar) {
    auto f = abrir();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cobro de Creditos"));
    EXPECT_EQ(f->edtCliente->text(), QStringLiteral("5"));
    EXPECT_EQ(f->lblNif->text(), QStringLiteral("B47000001"));
    EXPECT_EQ(f->lblNomCliente->text(), QStringLiteral("Bodegas Duero"));
    EXPECT_EQ(f->lblAviso->text(), QStringLiteral(" Créditos del cliente seleccionado : [ 3 ]"));
    EXPECT_TRUE(f->pnlDatos->isVisible());
    EXPECT_EQ(listadas(*f), (QStringList{"21|21/02/26 21:30|6||11,00", "22|20/02/26 21:30|6|104|9,90",
                                         "23|19/02/26 21:30|6||4,95"}));
    EXPECT_EQ(f->edtImporteTotal->text(), QStringLiteral("25,85"));
    // The current row decides the room written by a collection without merging; see CobroSinUnir.
    EXPECT_EQ(f->grdTabla->currentRow(), 2);  // the last row
    EXPECT_TRUE(f->btnBorrarLinea->isEnabled());
    EXPECT_TRUE(f->btnAceptar->isEnabled());
    EXPECT_TRUE(f->chkUnir->isChecked());

    // Down to one ticket: it cannot be removed.
    f->grdTabla->selectRow(0);
    // Removing ticket 21 takes 11,00 off: 25,85 − 11,00 = 14,85.
    f->btnBorrarLinea->click();
    EXPECT_EQ(f->edtImporteTotal->text(), QStringLiteral("14,85"));
    f->grdTabla->selectRow(1);
    // After the first removal row 1 is ticket 23, so only ticket 22 is left, at 9,90.
    f->btnBorrarLinea->click();
    EXPECT_EQ(f->ListaFacturas, std::vector<int>{22});
    EXPECT_EQ(f->edtImporteTotal->text(), QStringLiteral("9,9"));  // a number's shortest form
    EXPECT_EQ(f->lblAviso->text(), QStringLiteral(" Créditos del cliente seleccionado : [ 1 ]"));
    // With a single ticket left it cannot be removed, but it can still be collected.
    EXPECT_FALSE(f->btnBorrarLinea->isEnabled());
    EXPECT_TRUE(f->btnAceptar->isEnabled());
    ASSERT_EQ(f->lstListaBorradas->count(), 2);
    EXPECT_EQ(f->lstListaBorradas->item(0)->text(), QStringLiteral("  Factura : 21   >>  11,00 € "));
    EXPECT_EQ(f->lstListaBorradas->item(1)->text(), QStringLiteral("  Factura : 23   >>  4,95 € "));

    // Recovering puts every removed ticket back in the original order 21, 22, 23 and empties the
    // removed list.
    f->btnRecuperar->click();
    EXPECT_EQ(f->ListaFacturas, (std::vector<int>{21, 22, 23}));
    EXPECT_EQ(f->lstListaBorradas->count(), 0);
    EXPECT_EQ(f->edtImporteTotal->text(), QStringLiteral("25,85"));

    // A cancelled search leaves the customer and his tickets loaded.
    f->LMDDockSpeedButton1Click();
    EXPECT_EQ(f->edtCliente->text(), QStringLiteral("5"));
    EXPECT_EQ(f->ListaFacturas.size(), 3u);
    EXPECT_TRUE(f->btnAceptar->isEnabled());

    // A customer who owes nothing.
    clientes.push_back(6);
    f->LMDDockSpeedButton1Click();
    EXPECT_EQ(f->lblAviso->text(), QStringLiteral(" Cliente sin créditos pendientes de pago "));
    EXPECT_FALSE(f->pnlDatos->isVisible());
    EXPECT_FALSE(f->btnAceptar->isEnabled());
    EXPECT_EQ(f->lblNomCliente->text(), QStringLiteral("Sin Deudas"));
}

// More tickets than the original's hundred are all listed.
TEST_P(CobroCreditos, MasDeCienTickets) {
    // 130 credit tickets, ids 100 to 229, all for customer 6.
    for (int id = 100; id < 230; ++id)
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ESTADO, IdCliente) VALUES (:id, :id, '6', 6)"),
            {{QStringLiteral("id"), id}});
    auto f = abrir(6);
    EXPECT_EQ(f->grdTabla->rowCount(), 130);
    EXPECT_EQ(f->lblAviso->text(), QStringLiteral(" Créditos del cliente seleccionado : [ 130 ]"));
}

// Without merging: one PV_CREDITOS row with the room of the current row, its
// payment, the tickets paid under it; no invoice number taken.
TEST_P(CobroCreditos, CobroSinUnir) {
    auto f = abrir();
    f->chkUnir->setChecked(false);
    // Row 1 is ticket 22, so its room 104 goes into PV_CREDITOS.HABITACION.
    f->grdTabla->selectRow(1);
    tarjetas = {QStringLiteral("cobrar")};
    f->btnAceptar->click();
    ASSERT_EQ(f->result(), 1);
    const int cobro = f->IdCobro().toInt();
    EXPECT_GT(cobro, 0);
    EXPECT_EQ(f->IdFacturaNueva(), 0);
    EXPECT_EQ(f->Facturas(), QStringLiteral("21, 22, 23"));
    const QString momento = plataforma::texto::sqlNumber(plataforma::texto::toOleDate(kMomento));
    EXPECT_EQ(filas(QStringLiteral("SELECT IDCLIENTE, IMPORTE, NUMFACTURAS, FECHA, HABITACION, IDLOTE, ID_CAJA, "
                                   "ID_ESTABLECIMIENTO, ID_USUARIO FROM PV_CREDITOS")),
              QStringLiteral("5:25.85:3:%1:104:7:1:1:3").arg(momento));
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_COBRO, ID_FORMAPAGO, IMPORTE_COBRADO FROM PV_CREDITOS_COBROS")),
              QStringLiteral("%1:2:25.85").arg(cobro));
    // Each collected ticket moves to state 2, points to the collection and takes the closing time;
    // ticket 24, collected before, keeps its state and collection 3.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ESTADO, ID_COBRO, FECHA_CIERRE FROM PV_FACTURAS WHERE "
                                   "ID_FACTURA IN (21, 22, 23, 24) ORDER BY ID_FACTURA")),
              QStringLiteral("21:2:%1:%2 | 22:2:%1:%2 | 23:2:%1:%2 | 24:6:3:").arg(cobro).arg(momento));
    // The counter stays at 41 because a collection without merging takes no invoice number.
    EXPECT_EQ(escalar(QStringLiteral("SELECT NUM_SIGUIENTE FROM PV_CAJAS")).toInt(), 41);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS_COBROS")).toInt(), 0);
}

// Merging: one new paid invoice numbered from the desk's counter, the lines
// copied in order with their own kinds, the payment under it, the old tickets
// cancelled as merged and pointing to it.
TEST_P(CobroCreditos, Unir) {
    auto f = abrir();
    tarjetas = {QStringLiteral("cobrar")};
    f->btnAceptar->click();
    ASSERT_EQ(f->result(), 1);
    const int nueva = f->IdFacturaNueva();
    EXPECT_GT(nueva, 26);
    EXPECT_EQ(f->IdCobro(), QString());
    EXPECT_EQ(f->Facturas(), QStringLiteral("21, 22, 23"));
    const QString momento = plataforma::texto::sqlNumber(plataforma::texto::toOleDate(kMomento));
    const plataforma::bd::Params id{{QStringLiteral("id"), nueva}};
    // The new invoice takes number 41 from the counter, which then reaches 42 (checked below), and
    // it is billed to customer 5.
    EXPECT_EQ(soporte::filasComoTexto(c(),
                                      QStringLiteral("SELECT NUMERO, ESTADO, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, "
                                                     "FECHA_APERTURA, FECHA_CIERRE, IDLOTE, IdCliente, Id_FacturarA "
                                                     "FROM PV_FACTURAS WHERE ID_FACTURA = :id"),
                                      id),
              QStringLiteral("41:2:1:1:3:%1:%1:0:5:5").arg(momento));
    // Lines are renumbered from 1 in ticket order: ticket 21's article and its modifier
    // (TIPO_LINEA 1), then 22's line, then 23's.
    EXPECT_EQ(soporte::filasComoTexto(c(),
                                      QStringLiteral("SELECT LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, "
                                                     "DESCUENTO, PRECIO_NETO, IMPUESTO FROM PV_FACTURAS_LINEAS WHERE "
                                                     "ID_FACTURA = :id ORDER BY LINEA"),
                                      id),
              QStringLiteral("1:2:0:1:8:0:5:10 | 2:1:1:1:3:0:0:10 | 3:1:0:2:9:10:10:10 | 4:3:0:1:4:0:1.5:10"));
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO FROM PV_FACTURAS_COBROS")),
              QStringLiteral("%1:2:25.85").arg(nueva));
    // The old tickets go to state 9 with ID_COBRO set to the new invoice's id, not to a
    // collection.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_FACTURA, ESTADO, ID_COBRO, FECHA_CIERRE FROM PV_FACTURAS WHERE "
                                   "ID_FACTURA IN (21, 22, 23) ORDER BY ID_FACTURA")),
              QStringLiteral("21:9:%1:%2 | 22:9:%1:%2 | 23:9:%1:%2").arg(nueva).arg(momento));
    EXPECT_EQ(escalar(QStringLiteral("SELECT NUM_SIGUIENTE FROM PV_CAJAS")).toInt(), 42);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_CREDITOS")).toInt(), 0);
}

// A payment that falls short: Aceptar is refused with the amount missing and
// the dialog stays open; after Cancelar nothing is written, no number is used
// and the window stays open. The next attempt starts from nothing paid and,
// complete, collects.
TEST_P(CobroCreditos, PagoQueNoLlega) {
    // Both modes run in one test; reponerCreditos at the end of each pass restores the owed
    // tickets and the counter for the next pass.
    for (const bool unir : {true, false}) {
        SCOPED_TRACE(unir ? "unir" : "sin unir");
        const QString antes = volcado();
        auto f = abrir();
        f->chkUnir->setChecked(unir);
        const size_t desde = ui.shown().size();
        pagos = 0;
        pendienteAlAbrir.clear();
        tarjetas = {QStringLiteral("1 0 cobrar")};
        f->btnAceptarClick();
        EXPECT_EQ(pagos, 1);
        EXPECT_EQ(mensajes(desde), QStringList{QStringLiteral("Faltan 15,85 € por cobrar.\n\nCobre el resto con otra "
                                                         "forma de pago, o pulse Cancelar para no cobrar nada.")});
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->IdFacturaNueva(), 0);
        EXPECT_EQ(f->IdCobro(), QString());
        // Comparing as std::string makes a failure print both dumps.
        EXPECT_EQ(volcado().toStdString(), antes.toStdString());

        tarjetas = {QStringLiteral("1 0 cobrar"), QStringLiteral("cobrar")};
        f->btnAceptarClick();
        // Both payment dialogs opened with 2585 pending, so the 10,00 paid in the refused first
        // attempt was not kept.
        EXPECT_EQ(pendienteAlAbrir, (std::vector<cobros::Centimos>{2585, 2585}));
        ASSERT_EQ(f->result(), 1);
        if (unir) {
            // The second attempt's card payments of 10,00 and the rest appear as one row of 25,85.
            EXPECT_EQ(filas(QStringLiteral("SELECT ID_FORMAPAGO, IMPORTE_COBRADO FROM PV_FACTURAS_COBROS")),
                      QStringLiteral("2:25.85"));
            EXPECT_EQ(escalar(QStringLiteral("SELECT NUM_SIGUIENTE FROM PV_CAJAS")).toInt(), 42);
        } else {
            EXPECT_EQ(filas(QStringLiteral("SELECT ID_FORMAPAGO, IMPORTE_COBRADO FROM PV_CREDITOS_COBROS")),
                      QStringLiteral("2:25.85"));
        }
        reponerCreditos();
    }
}

// A desk whose numbers are used up refuses the merge before the payment is
// taken; the plain collection still works.
TEST_P(CobroCreditos, SinNumeroDeFactura) {
    // With the counter at 50, the top of the desk's range, the merge is refused.
    sql(QStringLiteral("UPDATE PV_CAJAS SET NUM_SIGUIENTE = 50"));
    const QString antes = volcado();
    auto f = abrir();
    const size_t desde = ui.shown().size();
    tarjetas = {QStringLiteral("cobrar")};
    f->btnAceptarClick();
    // No payment dialog was opened, so the refusal comes before any money is taken.
    EXPECT_EQ(pagos, 0);
    EXPECT_EQ(mensajes(desde), QStringList{cobros::TextoSinNumeroFactura()});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(volcado().toStdString(), antes.toStdString());

    f->chkUnir->setChecked(false);
    // The "cobrar" queued above was never used, so this attempt without merging pays with it.
    f->btnAceptarClick();
    EXPECT_EQ(f->result(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT NUMFACTURAS FROM PV_CREDITOS")).toInt(), 3);
}

// A statement refused half-way: nothing written, no number used, the window
// open; the same collection then goes through.
TEST_P(CobroCreditos, FalloAMitad) {
    // Each step names the table, event and optional condition of a fault injected into one
    // statement of the write, covering both modes.
    const struct {
        const char* nombre;
        bool unir;
        const char* tabla;
        const char* evento;
        const char* condicion;
    } pasos[] = {
        {"unir: el contador", true, "PV_CAJAS", "UPDATE", ""},
        {"unir: la factura nueva", true, "PV_FACTURAS", "INSERT", ""},
        {"unir: el modificador copiado", true, "PV_FACTURAS_LINEAS", "INSERT", "NEW.TIPO_LINEA = '1'"},
        {"unir: la última línea", true, "PV_FACTURAS_LINEAS", "INSERT", "NEW.LINEA = 4"},
        {"unir: el cobro", true, "PV_FACTURAS_COBROS", "INSERT", ""},
        {"unir: un ticket anulado", true, "PV_FACTURAS", "UPDATE", "OLD.ID_FACTURA = 23"},
        {"sin unir: el cobro de créditos", false, "PV_CREDITOS", "INSERT", ""},
        {"sin unir: su pago", false, "PV_CREDITOS_COBROS", "INSERT", ""},
        {"sin unir: un ticket cobrado", false, "PV_FACTURAS", "UPDATE", "OLD.ID_FACTURA = 22"},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.nombre);
        const QString antes = volcado();
        auto f = abrir();
        f->chkUnir->setChecked(p.unir);
        soporte::inyectarFallo(c(), QString::fromLatin1(p.tabla), QString::fromLatin1(p.evento),
                               QString::fromLatin1(p.condicion));
        std::optional<DatabaseError> error;
        tarjetas = {QStringLiteral("cobrar")};
        try {
            f->btnAceptarClick();
        } catch (const DatabaseError& e) {
            error = e;
        }
        // The fault is removed before the assertions, so a failed ASSERT cannot leave it active
        // for the retry or the next step.
        soporte::quitarFallo(c());
        ASSERT_TRUE(error) << "la escritura no llega a ese paso";
        EXPECT_TRUE(error->details().contains(soporte::kTextoInyectado)) << error->details().toStdString();
        // No transaction may stay open after the failure, and the dump must match the one taken
        // before.
        EXPECT_FALSE(c().inTransaction());
        EXPECT_EQ(volcado().toStdString(), antes.toStdString());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->IdFacturaNueva(), 0);

        // The same window, without the fault, must complete the collection.
        tarjetas = {QStringLiteral("cobrar")};
        EXPECT_NO_THROW(f->btnAceptarClick());
        EXPECT_EQ(f->result(), 1);
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ID_FACTURA IN (21, 22, 23) AND "
                                         "ID_COBRO > 0"))
                      .toInt(),
                  3);
        reponerCreditos();
    }
}

// A ticket collected at another desk while the payment was being taken: the
// collection writes nothing and says why.
TEST_P(CobroCreditos, TicketCobradoEnOtraCaja) {
    auto f = abrir();
    f->chkUnir->setChecked(false);
    // The ticket is marked collected after the window has loaded it, as if another desk had
    // collected it in the meantime.
    sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '2', ID_COBRO = 99 WHERE ID_FACTURA = 22"));
    const QString antes = volcado();
    tarjetas = {QStringLiteral("cobrar")};
    try {
        f->btnAceptarClick();
        // Reaching this line means the collection went through a second time for a ticket already
        // collected.
        ADD_FAILURE() << "cobrado dos veces";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("otra caja"))) << e.message().toStdString();
    }
    EXPECT_EQ(volcado().toStdString(), antes.toStdString());
    EXPECT_TRUE(f->isVisible());
}

// Instantiates the parameterised tests once for each database engine.
MVLT_EN_AMBOS_MOTORES(CobroCreditos);

}  // namespace
