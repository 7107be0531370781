// Ticket management on both engines: what a ticket shows, cancelling it in each
// state (asked first, the stock the closing took given back, the table freed, a
// failure half way leaving nothing), the ticket search's filters and the reprint.
#include "soporte/Fallos.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/bd/Error.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formcalendariokvo.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formseleccionarmesa.h"
#include "venta/cobros/Formbusticketskvo.h"
#include "venta/cobros/Formgestiontickets.h"
#include "venta/cobros/Gestiontickets.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/nucleo/DatosVenta.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

using plataforma::ui::Answer;

// Desk 1 (warehouse 1) with batch 4 closed and batch 5 open; desk 2 (warehouse 2) with batch 7 closed.
// Article 1 Caña (stock 50), 2 Ginebra (bottles of 20 doses, stock 10, 3 doses left), 3 Gin tonic (2 doses of 2),
// 4 Hielo (stock 100); modifier 31 "Con hielo", 1 of 4. Tables 1 to 3 occupied. The user at the desk is Carmen,
// who may close the batch (PV_CIERRE).
class GestionTickets : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QVariant si = conexion().trueValue();
        sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, ID_ALMACEN) VALUES (1, 'Barra', 1), (2, 'Terraza', 2)");
        sql("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado) VALUES (1, 1, 4, :si), "
            "(1, 1, 5, 0), (1, 2, 7, :si)",
            {{"si", si}});
        sql("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE, PV_CIERRE) VALUES (3, 'carmen', 'Carmen', :si), "
            "(13, 'javi', 'Javi', 0)",
            {{"si", si}});
        usuario = DatosKVO.IdUsuario;
        DatosKVO.IdUsuario = QStringLiteral("3");
        for (int m = 1; m <= 3; ++m)
            sql("INSERT INTO PV_MESAS (ID_MESA, CODIGO, NOMBRE, ESTADO, Id_Sala) VALUES (:m, 'M', :n, 1, 1)",
                {{"m", m}, {"n", QStringLiteral("Mesa %1").arg(m)}});
        const auto articulo = [&](int id, const char* nombre, bool compuesto, int dosis) {
            sql("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK, COMPUESTO, DOSIS) VALUES (:id, :n, :s, "
                ":c, :d)",
                {{"id", id}, {"n", QString::fromUtf8(nombre)}, {"s", si}, {"c", compuesto ? si : 0}, {"d", dosis}});
        };
        articulo(1, "Caña", false, 0);
        articulo(2, "Ginebra", false, 20);
        articulo(3, "Gin tonic", true, 0);
        articulo(4, "Hielo", false, 0);
        sql("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES (3, 1, 2, 2)");
        sql("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IDARTICULO, CANTIDAD) VALUES (31, 'Con hielo', 4, 1)");
    }
    void TearDown() override {
        DatosKVO.IdUsuario = usuario;
        soporte::PruebaModulo::TearDown();
    }

    void reponer() {
        for (const char* t : {"PV_FACTURAS", "PV_FACTURAS_LINEAS", "PV_FACTURAS_COBROS", "PV_STOCK"})
            sql((QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)).toUtf8().constData());
        sql("UPDATE PV_ARTICULOS SET ACUM_VENTAS = 5");
        sql("UPDATE PV_MESAS SET ESTADO = 1");
        sql("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, DOSIS) VALUES (1, 1, 50, 0), (1, 2, 10, 3), "
            "(1, 4, 100, 0), (2, 1, 70, 0)");
    }

    // Ticket 20 at table 1 in `estado` of batch `lote` of desk `caja`, accounted by a closing or not: 3 Cañas with
    // ice, 5 gin tonics, collected 12.
    void ticket(const char* estado, int lote = 4, int caja = 1, bool contabilizado = true) {
        sql("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, ESTADO, IDLOTE, "
            "ID_MESA, FECHA_APERTURA, CONTABILIZA) VALUES (20, '117', 1, :caja, 3, :e, :l, 1, 46005.5, :c)",
            {{"e", QString::fromLatin1(estado)},
             {"l", lote},
             {"caja", caja},
             {"c", contabilizado ? conexion().trueValue() : QVariant(0)}});
        sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, "
            "PRECIO_NETO, IMPUESTO, DESCUENTO) VALUES (20, 1, 3, '0', 1, 1, 2, 10, 0), (20, 2, 1, '1', 1, 31, 0, 10, 0), "
            "(20, 3, 5, '0', 1, 3, 6, 10, 0)");
        sql("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO) VALUES (20, 1, 12)");
    }

    // "Caña;Ginebra;Hielo" stock/doses/sales in warehouse 1, then warehouse 2's Caña; the ticket's state and table 1.
    QString estado() {
        return soporte::filasComoTexto(conexion(),
                                       QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO, STOCK, DOSIS FROM PV_STOCK "
                                                      "ORDER BY ID_ALMACEN, ID_ARTICULO")) +
               QStringLiteral(" # ") +
               soporte::filasComoTexto(conexion(),
                                       QStringLiteral("SELECT ID_ARTICULO, ACUM_VENTAS FROM PV_ARTICULOS ORDER BY 1")) +
               QStringLiteral(" # ") +
               soporte::filasComoTexto(conexion(), QStringLiteral("SELECT ESTADO FROM PV_FACTURAS")) +
               QStringLiteral(" # ") +
               soporte::filasComoTexto(conexion(), QStringLiteral("SELECT ESTADO FROM PV_MESAS WHERE ID_MESA = 1"));
    }

    void sql(const char* s, std::initializer_list<std::pair<const char*, QVariant>> valores = {}) {
        plataforma::bd::Params p;
        for (const auto& [nombre, valor] : valores) p.push_back({QString::fromLatin1(nombre), valor});
        conexion().execute(QString::fromUtf8(s), p);
    }

    QString usuario;
};

const char* const kInicial = "1:1:50:0 | 1:2:10:3 | 1:4:100:0 | 2:1:70:0 # 1:5 | 2:5 | 3:5 | 4:5";

// "Anular" in each state, answered Sí or No: the state left, the stock, the sales counters and the table.
TEST_P(GestionTickets, AnularSegunEstado) {
    const struct {
        const char* estado;
        int lote;
        int caja;
        bool contabilizado;               // a closing accounted the ticket
        std::optional<Answer> respuesta;  // none: nothing is asked
        bool anulado;
        bool devuelve;   // that closing took the stock
        bool mensaje;    // a refusal shown
    } casos[] = {
        {"2", 4, 1, true, Answer::Yes, true, true, false},
        {"2", 4, 1, true, Answer::No, false, false, false},
        // Left pending across the closing of batch 4: the closing that accounts it will leave it out.
        {"1", 4, 1, false, Answer::Yes, true, false, false},
        {"3", 4, 1, true, Answer::Yes, true, true, false},
        {"6", 4, 1, true, Answer::Yes, true, true, false},
        {"7", 4, 1, true, Answer::Yes, true, true, false},
        {"11", 4, 1, true, Answer::Yes, true, true, false},
        // Paid in batch 5, still open.
        {"2", 5, 1, false, Answer::Yes, true, false, false},
        // A merged invoice belongs to no batch: its originals gave the stock.
        {"2", 0, 1, true, Answer::Yes, true, false, false},
        // Accounted by desk 2's closing: back into desk 2's warehouse.
        {"2", 7, 2, true, Answer::Yes, true, true, false},
        {"0", 4, 1, false, std::nullopt, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("estado ") + c.estado + " lote " + std::to_string(c.lote) +
                     (c.respuesta == Answer::No ? " No" : ""));
        reponer();
        ticket(c.estado, c.lote, c.caja, c.contabilizado);
        // The closing took what the lines draw from the desk's warehouse.
        if (c.devuelve) {
            const int almacen = c.caja;
            sql("UPDATE PV_STOCK SET STOCK = STOCK - 3 WHERE ID_ARTICULO IN (1, 4) AND ID_ALMACEN = :a",
                {{"a", almacen}});
            sql("UPDATE PV_STOCK SET STOCK = STOCK - 1, DOSIS = 13 WHERE ID_ARTICULO = 2 AND ID_ALMACEN = :a",
                {{"a", almacen}});
            sql("UPDATE PV_ARTICULOS SET ACUM_VENTAS = 8 WHERE ID_ARTICULO IN (1, 4)");
            sql("UPDATE PV_ARTICULOS SET ACUM_VENTAS = 6 WHERE ID_ARTICULO = 2");
        }
        const QString antes = estado();
        const std::size_t mostrados = ui.shown().size();

        TfrmGestionTickets f;
        f.Abrir();
        ASSERT_EQ(f.IdFactura(), 20);
        EXPECT_EQ(f.bhAnular->isEnabled(), true);
        if (c.respuesta) ui.answer(*c.respuesta);
        f.bhAnularClick();

        // What the closing took comes back: where it was before the closing. Desk 2's warehouse has no rows of
        // the ice and the gin: they are made, the gin's doses counted from an empty bottle (19 + 10: one and 9).
        const QString despues = estado();
        if (!c.anulado)
            EXPECT_EQ(despues.toStdString(), antes.toStdString());
        else if (c.caja == 2)
            EXPECT_EQ(despues.toStdString(), "1:1:50:0 | 1:2:10:3 | 1:4:100:0 | 2:1:70:0 | 2:2:1:9 | 2:4:3:0 # 1:5 | "
                                             "2:5 | 3:5 | 4:5 # 10 # 0");
        else
            EXPECT_EQ(despues.toStdString(), std::string(kInicial) + " # 10 # 0");
        const bool pregunto = ui.shown().size() > mostrados &&
                              ui.shown()[mostrados].kind == plataforma::ui::Shown::Kind::YesNo;
        EXPECT_EQ(pregunto, c.respuesta.has_value());
        if (pregunto) {
            EXPECT_EQ(ui.shown()[mostrados].byDefault, Answer::No);  // Enter does not cancel it
        }
        const bool aviso = std::any_of(ui.shown().begin() + static_cast<long>(mostrados), ui.shown().end(),
                                       [](const plataforma::ui::Shown& s) { return s.kind == plataforma::ui::Shown::Kind::Message; });
        EXPECT_EQ(aviso, c.mensaje);
        // The screen shows the ticket as it is now; a cancelled one cannot be cancelled again.
        EXPECT_EQ(f.DBEdit7->text(), c.anulado ? QStringLiteral("ANULADO") : cobros::DescripcionEstado(c.estado, 0, 0));
        EXPECT_EQ(f.bhAnular->isEnabled(), !c.anulado);
    }
}

// Cancelling a ticket that is neither open nor pending needs PV_CIERRE, read when "Anular" is pressed: the right
// taken away after the window opened refuses it with a message and nothing changes; given back, it is asked and
// done. A pending ticket needs no right.
TEST_P(GestionTickets, AnularPideElPermisoDeCierreAlPulsar) {
    const QString sinPermiso = QStringLiteral("Su usuario no tiene permiso para anular un ticket ya cobrado o cerrado."
                                              "\n\nPida a un responsable que lo haga o que le dé ese permiso.");
    for (const char* e : {"2", "3", "6", "11"}) {
        SCOPED_TRACE(e);
        reponer();
        ticket(e);
        sql("UPDATE PV_USUARIOS SET PV_CIERRE = :si WHERE ID_USUARIO = 3", {{"si", conexion().trueValue()}});
        TfrmGestionTickets f;
        f.Abrir();
        sql("UPDATE PV_USUARIOS SET PV_CIERRE = 0 WHERE ID_USUARIO = 3");
        const QString antes = estado();
        const std::size_t mostrados = ui.shown().size();
        f.bhAnularClick();
        EXPECT_EQ(estado(), antes);
        ASSERT_EQ(ui.shown().size(), mostrados + 1);
        EXPECT_EQ(ui.shown().back().kind, plataforma::ui::Shown::Kind::Message);
        EXPECT_EQ(ui.shown().back().text, sinPermiso);
        EXPECT_EQ(f.DBEdit7->text(), cobros::DescripcionEstado(QString::fromLatin1(e), 0, 0));

        sql("UPDATE PV_USUARIOS SET PV_CIERRE = :si WHERE ID_USUARIO = 3", {{"si", conexion().trueValue()}});
        ui.answer(Answer::Yes);
        f.bhAnularClick();
        EXPECT_EQ(f.DBEdit7->text(), QStringLiteral("ANULADO"));
    }

    // Pending: no right asked for.
    reponer();
    ticket("1");
    sql("UPDATE PV_USUARIOS SET PV_CIERRE = 0");
    TfrmGestionTickets f;
    f.Abrir();
    ui.answer(Answer::Yes);
    f.bhAnularClick();
    EXPECT_EQ(f.DBEdit7->text(), QStringLiteral("ANULADO"));
}

// The state is written only while it is the one the screen showed: another desk's change in between wins.
TEST_P(GestionTickets, EstadoCambiadoEntreTanto) {
    reponer();
    ticket("1", 4, 1, false);
    TfrmGestionTickets f;
    f.Abrir();
    sql("UPDATE PV_FACTURAS SET ESTADO = '0'");  // taken back to a desk
    const QString antes = estado();
    ui.answer(Answer::Yes);
    f.bhAnularClick();
    EXPECT_EQ(estado(), antes);
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts().back().contains(QStringLiteral("ha cambiado"))) << ui.texts().back().toStdString();
    EXPECT_EQ(f.DBEdit7->text(), QStringLiteral("ACTIVO"));
}

// A statement failing at any step of the cancellation leaves nothing written.
TEST_P(GestionTickets, FalloEnCadaPaso) {
    const struct {
        const char* tabla;
        const char* evento;
        const char* condicion;
    } pasos[] = {
        {"PV_FACTURAS", "UPDATE", ""},
        {"PV_STOCK", "UPDATE", "OLD.ID_ARTICULO = 4"},
        {"PV_ARTICULOS", "UPDATE", "OLD.ID_ARTICULO = 4"},
        {"PV_MESAS", "UPDATE", ""},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(std::string(p.tabla) + " " + p.condicion);
        reponer();
        ticket("2");
        const QString antes = estado();
        soporte::inyectarFallo(conexion(), QString::fromLatin1(p.tabla), QString::fromLatin1(p.evento),
                               QString::fromLatin1(p.condicion));
        EXPECT_THROW(cobros::AnularTicket(conexion(), *BD, 20, QStringLiteral("2")), plataforma::bd::DatabaseError);
        soporte::quitarFallo(conexion());
        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(estado().toStdString(), antes.toStdString());
    }
}

// The ticket shown: its lines (a modifier shows only its name), totals and state texts.
TEST_P(GestionTickets, LoQueMuestra) {
    reponer();
    ticket("2");
    sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, PRECIO_NETO, "
        "IMPUESTO, DESCUENTO) VALUES (20, 4, 2, '0', 2, 1, 10, 10, 10)");
    TfrmGestionTickets f;
    f.Abrir();
    QStringList filas;
    for (int r = 0; r < f.DBGFacturasLineas->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < 6; ++c) celdas << f.DBGFacturasLineas->item(r, c)->text();
        filas << celdas.join(QLatin1Char('|'));
    }
    EXPECT_EQ(filas, (QStringList{QStringLiteral("3,00|Caña|1|2,20|0,00|6,60"), QStringLiteral("|Con hielo||||"),
                                  QStringLiteral("5,00|Gin tonic|1|6,60|0,00|33,00"),
                                  QStringLiteral("2,00|Caña|2|11,00|10,00|19,80")}));
    // 6 + 30 + 18 net, 10 % tax, 12 collected.
    EXPECT_EQ(f.lblTotalNeto->text(), QStringLiteral(" 54,00 €"));
    EXPECT_EQ(f.lblTotalIVA->text(), QStringLiteral("  5,40 €"));
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral(" 59,40 €"));
    EXPECT_EQ(f.lblCobrado->text(), QStringLiteral(" 12,00 €"));
    EXPECT_EQ(f.lblTotalPagar->text(), QStringLiteral(" 47,40 €"));
    EXPECT_EQ(f.DBEdit2->text(), QStringLiteral("Carmen"));
    EXPECT_EQ(f.DBEdit6->text(), QStringLiteral("Mesa 1"));

    // The modifier's name is drawn green, silver while its line is selected: the
    // drawn pixel farthest from the cell's background is of that colour.
    f.show();
    QApplication::processEvents();
    const auto tinta = [&f](bool elegida) {
        if (elegida)
            f.DBGFacturasLineas->selectRow(1);
        else
            f.DBGFacturasLineas->clearSelection();
        const QRect celda = f.DBGFacturasLineas->visualRect(f.DBGFacturasLineas->model()->index(1, 1));
        const QImage img = f.DBGFacturasLineas->viewport()->grab(celda).toImage();
        const QColor fondo = img.pixelColor(1, 1);
        const auto lejania = [&fondo](const QColor& c) {
            return std::abs(c.red() - fondo.red()) + std::abs(c.green() - fondo.green()) +
                   std::abs(c.blue() - fondo.blue());
        };
        QColor lejos = fondo;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (lejania(img.pixelColor(x, y)) > lejania(lejos)) lejos = img.pixelColor(x, y);
        return lejos;
    };
    const auto cerca = [](const QColor& c, const QColor& de) {
        return std::abs(c.red() - de.red()) + std::abs(c.green() - de.green()) + std::abs(c.blue() - de.blue()) <= 60;
    };
    const QColor verde = tinta(false), plata = tinta(true);
    EXPECT_TRUE(cerca(verde, QColor(0, 128, 0))) << verde.name().toStdString();
    EXPECT_TRUE(cerca(plata, QColor(192, 192, 192))) << plata.name().toStdString();
    f.hide();

    // The table by the code the waiters know it by (table 1 is "3", table 3 is "1"); its id when
    // its row is gone; nothing without a table.
    sql("UPDATE PV_MESAS SET CODIGO = '3' WHERE ID_MESA = 1");
    sql("UPDATE PV_MESAS SET CODIGO = '1' WHERE ID_MESA = 3");
    for (const auto& [mesa, codigo] : std::initializer_list<std::pair<int, const char*>>{{1, "3"}, {9, "9"}, {0, ""}}) {
        SCOPED_TRACE(mesa);
        sql("UPDATE PV_FACTURAS SET ID_MESA = :m", {{"m", mesa}});
        TfrmGestionTickets g;
        g.Abrir();
        EXPECT_EQ(g.DBEdit5->text(), QString::fromLatin1(codigo));
    }

    const struct {
        const char* estado;
        const char* texto;
        bool anulable;
    } estados[] = {
        {"0", "ACTIVO", true},       {"1", "PENDIENTE", true},  {"7", "CARGADO HABITACION (12)", true},
        {"8", "ANULADO (TICKET DIVIDIDO)", false}, {"9", "ANULADO (UNIDO A T:57)", false}, {"10", "ANULADO", false},
        {"11", "FACTURADO", true},   {"", "ERROR", true},       {"x", "ERROR", true},
        {"12", "DESCONOCIDO", true},
    };
    for (const auto& e : estados) {
        SCOPED_TRACE(e.estado);
        EXPECT_EQ(cobros::DescripcionEstado(QString::fromLatin1(e.estado), 12, 57), QString::fromUtf8(e.texto));
        EXPECT_EQ(cobros::EstadoAnulable(QString::fromLatin1(e.estado)), e.anulable);
    }
}

// "Imprimir" goes through the service the opener gives, with the browsed ticket; a printout that did not go out
// is told in one "Impresión" box, and so is a notice.
TEST_P(GestionTickets, Reimprimir) {
    reponer();
    ticket("2");
    TfrmGestionTickets f;
    f.Abrir();
    QList<int> impresos;
    f.PonerImpresion([&](int id) {
        impresos << id;
        return QString();
    });
    f.btnImprimirClick();
    EXPECT_EQ(impresos, QList<int>{20});
    EXPECT_TRUE(ui.shown().empty());

    f.PonerImpresion([](int) -> QString { throw ErrorImpresion(QStringLiteral("No se ha impreso el ticket nº 117.")); });
    f.btnImprimirClick();
    f.PonerImpresion([](int) { return QStringLiteral("El ticket nº 117 ha salido por otra impresora."); });
    f.btnImprimirClick();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].title, QStringLiteral("Impresión"));
    EXPECT_EQ(ui.shown()[0].text, QStringLiteral("No se ha impreso el ticket nº 117."));
    EXPECT_EQ(ui.shown()[1].text, QStringLiteral("El ticket nº 117 ha salido por otra impresora."));
}

// Each filter of the ticket search: the statement it runs and the tickets listed.
TEST_P(GestionTickets, FiltrosDeLaBusqueda) {
    reponer();
    // Tickets 21 to 24: number, table, waiter, opening (46005 is 14/12/2025). Tables and waiters 1, 10 and 21.
    const struct {
        int id;
        const char* numero;
        int mesa, usuario;
        double apertura;
    } tickets[] = {{21, "101", 1, 1, 46005.25}, {22, "215", 10, 10, 46005.9}, {23, "310", 0, 21, 46006.1},
                   {24, "1013", 21, 3, 46004.99}};
    for (const auto& t : tickets)
        sql("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, ESTADO, IDLOTE, "
            "ID_MESA, FECHA_APERTURA) VALUES (:id, :n, 1, 1, :u, '2', 4, :m, :f)",
            {{"id", t.id}, {"n", QString::fromLatin1(t.numero)}, {"u", t.usuario}, {"m", t.mesa}, {"f", t.apertura}});
    const QString campos = QStringLiteral("SELECT ID_FACTURA,NUMERO,FECHA_APERTURA,ID_MESA,ID_USUARIO,ID_CAJA FROM PV_Facturas");
    const QString dia = QStringLiteral("FECHA_APERTURA >= ") + BD->FechaSQL(QDateTime(QDate(2025, 12, 14), QTime(0, 0))) +
                        QStringLiteral(" AND FECHA_APERTURA < ") +
                        BD->FechaSQL(QDateTime(QDate(2025, 12, 15), QTime(0, 0)));
    const struct {
        QLineEdit* TfrmBusTicketsKVO::*filtro;
        const char* texto;
        QString donde;
        QList<int> ids;
    } casos[] = {
        {&TfrmBusTicketsKVO::NUMERO, "", QStringLiteral(" ORDER BY NUMERO"), {21, 24, 22, 23}},
        {&TfrmBusTicketsKVO::NUMERO, "01", QStringLiteral("  WHERE  NUMERO like '%01%'  ORDER BY NUMERO"), {21, 24}},
        {&TfrmBusTicketsKVO::NUMERO, "1'0",
         QStringLiteral("  WHERE  NUMERO like ") + conexion().quoteText(QStringLiteral("%1'0%")) +
             QStringLiteral("  ORDER BY NUMERO"),
         {}},
        // Ids compare whole: 1 finds neither 10 nor 21.
        {&TfrmBusTicketsKVO::ID_MESA, "1", QStringLiteral("  WHERE  ID_MESA = 1 ORDER BY ID_MESA"), {21}},
        {&TfrmBusTicketsKVO::ID_MESA, " 21", QStringLiteral("  WHERE  ID_MESA = 21 ORDER BY ID_MESA"), {24}},
        {&TfrmBusTicketsKVO::ID_MESA, "1'0", QStringLiteral("  WHERE  1 = 0 ORDER BY ID_MESA"), {}},
        {&TfrmBusTicketsKVO::ID_USUARIO, "1", QStringLiteral("  WHERE  ID_USUARIO = 1 ORDER BY ID_USUARIO"), {21}},
        {&TfrmBusTicketsKVO::ID_USUARIO, "10", QStringLiteral("  WHERE  ID_USUARIO = 10 ORDER BY ID_USUARIO"), {22}},
        {&TfrmBusTicketsKVO::ID_USUARIO, "2", QStringLiteral("  WHERE  ID_USUARIO = 2 ORDER BY ID_USUARIO"), {}},
        {&TfrmBusTicketsKVO::FECHA_APERTURA, "14/12/2025",
         QStringLiteral("  WHERE  ") + dia + QStringLiteral(" ORDER BY FECHA_APERTURA"), {21, 22}},
        {&TfrmBusTicketsKVO::FECHA_APERTURA, "14/12/25",
         QStringLiteral("  WHERE  ") + dia + QStringLiteral(" ORDER BY FECHA_APERTURA"), {21, 22}},
        {&TfrmBusTicketsKVO::FECHA_APERTURA, "14/1", QStringLiteral("  WHERE  1 = 0 ORDER BY FECHA_APERTURA"), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.donde.toStdString());
        TfrmBusTicketsKVO d;
        d.show();
        d.EditKVO(d.*c.filtro);
        (d.*c.filtro)->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(d.qryConsulta.sql().toStdString(), (campos + c.donde).toStdString());
        QList<int> ids;
        for (int r = 1; r <= d.qryConsulta.recordCount(); ++r) {
            d.qryConsulta.setRecNo(r);
            ids << d.qryConsulta.fieldByName(QStringLiteral("ID_FACTURA"))->asInteger();
        }
        EXPECT_EQ(ids, c.ids);
    }
}

// Each picker of the ticket search empties the other filters and fills its own with what was picked; a picker
// cancelled leaves it empty.
TEST_P(GestionTickets, SelectoresDeLaBusqueda) {
    reponer();
    sql("UPDATE PV_USUARIOS SET USUARIO_PV = :si, ACTIVO = :si", {{"si", conexion().trueValue()}});
    sql("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, ESTADO, IDLOTE, ID_MESA, "
        "FECHA_APERTURA) VALUES (21, '101', 1, 1, 3, '2', 4, 1, 46005.25), (22, '215', 1, 1, 13, '2', 4, 2, 46006.5)");
    bool aceptar = true;
    ui.onModal<TfrmElegirCamarero>([&](TfrmElegirCamarero& d) {
        if (!aceptar) return 2;
        d.tblUsuarios.locate(QStringLiteral("ID_USUARIO"), {13});
        d.DBImagenClick(d.tblUsuarios.recNo());
        return d.result();
    });
    ui.onModal<TfrmSeleccionarMesa>([&](TfrmSeleccionarMesa& d) {
        if (!aceptar) return 2;
        d.ElegirMesa(2, 1);
        return d.result();
    });
    ui.onModal<TfrmCalendarioKvo>([&](TfrmCalendarioKvo& d) {
        d.FechaTexto = QStringLiteral("15/12/2025");
        return aceptar ? 1 : 2;
    });
    const struct {
        void (TfrmBusTicketsKVO::*boton)();
        QLineEdit* TfrmBusTicketsKVO::*filtro;
        const char* texto;
    } casos[] = {
        {&TfrmBusTicketsKVO::btnBuscarCamareroClick, &TfrmBusTicketsKVO::ID_USUARIO, "13"},
        {&TfrmBusTicketsKVO::btnBuscarMesaClick, &TfrmBusTicketsKVO::ID_MESA, "2"},
        {&TfrmBusTicketsKVO::btnBuscarCalendarioClick, &TfrmBusTicketsKVO::FECHA_APERTURA, "15/12/2025"},
    };
    for (const bool a : {true, false}) {
        aceptar = a;
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.texto) + (a ? "" : " cancelado"));
            TfrmBusTicketsKVO d;
            d.show();
            d.NUMERO->setText(QStringLiteral("1"));
            (d.*c.boton)();
            EXPECT_EQ(d.NUMERO->text(), QString());
            EXPECT_EQ((d.*c.filtro)->text(), a ? QString::fromLatin1(c.texto) : QString());
            EXPECT_EQ(d.qryConsulta.recordCount(), a ? 1 : 2);
            if (a) {
                EXPECT_EQ(d.qryConsulta.fieldByName(QStringLiteral("ID_FACTURA"))->asInteger(), 22);
            }
        }
    }
}

MVLT_EN_AMBOS_MOTORES(GestionTickets);

}  // namespace
