// The transfer of a delivery note to stock: the worked figures as a table, a
// note transferred whole and once (a second window that still shows it in
// process applies nothing), a failure in the middle that leaves nothing applied
// and the note in process, and what the note window enables by state.
#include "BaseStocks.h"

#include "admin/stocks/Albaranes.h"
#include "plataforma/ui/DBControles.h"
#include "soporte/Fallos.h"

#include <QAction>
#include <QLabel>
#include <cmath>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;

TEST(ReglasAlbaranes, CifrasDelTraspaso) {
    const struct {
        const char* caso;
        EntradaTraspaso e;
        SalidaTraspaso esperado;
    } casos[] = {
        // 10 in stock at 2, 5 boxes of 12 at 1,5: 60 received, (10 x 2 + 1,5 x 60) / 70.
        {"el ejemplo", {10, 2, 5, 12, 1.5}, {60, 110.0 / 70.0}},
        {"2,5 cajas de 6", {0, 0, 2.5, 6, 4}, {15, 4}},
        {"cantidad 0 sin stock: el medio no cambia", {0, 3, 0, 12, 9}, {0, 3}},
        {"unidad de 0 artículos", {0, 3, 4, 0, 9}, {0, 3}},
        {"stock negativo que lo recibido anula", {-60, 3, 5, 12, 2}, {60, 3}},
        {"stock negativo mayor que lo recibido", {-100, 3, 5, 12, 2}, {60, 3}},
        // Stock below 0 before the line and above 0 after it: what was sold before it was
        // booked in is valued at the line's price.
        {"stock negativo menor", {-20, 3, 5, 12, 2}, {60, 2}},
        {"vendido antes de recibirlo", {-20, 2, 21, 1, 1}, {21, 1}},
    };
    for (const auto& c : casos) {
        const SalidaTraspaso s = CalcularTraspaso(c.e);
        EXPECT_DOUBLE_EQ(s.articulos, c.esperado.articulos) << c.caso;
        EXPECT_DOUBLE_EQ(s.precioMedio, c.esperado.precioMedio) << c.caso;
    }
}

TEST(ReglasAlbaranes, AccionesPorEstadoDelAlbaran) {
    using S = DatasetState;
    // Traspaso a Stock, Carga Datos, Imprimir, Editar, the transfer labels
    const struct {
        S cabecera;
        const char* estado;
        bool lineas, proveedor, editarBase;
        const char* esperado;
    } casos[] = {
        {S::Browse, "0", true, true, true, "10110"},
        {S::Browse, "0", false, true, true, "00110"},  // nothing to transfer
        {S::Browse, "1", true, true, true, "00101"},   // transferred: no longer edited nor transferred
        {S::Edit, "0", true, true, false, "01000"},
        {S::Edit, "0", true, false, false, "00000"},   // no supplier: no order to copy
        {S::Insert, "0", false, true, false, "00000"}, // the copy needs the note stored
        {S::Browse, "0", true, true, false, "10100"},  // the base's rule still holds
    };
    for (const auto& c : casos) {
        const AccionesAlbaran a = HabilitacionAlbaran({c.cabecera, QLatin1String(c.estado), c.lineas, c.proveedor, c.editarBase});
        QString s;
        for (bool b : {a.TraspasoStock, a.CargaDatos, a.Imprimir, a.Editar, a.Traspasado})
            s += b ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(s, QLatin1String(c.esperado)) << int(c.cabecera) << " estado " << c.estado;
    }
}

class PruebaTraspaso : public admin_prueba::BaseStocks {
protected:
    // Note 1 into warehouse 1, its lines named by no order: article 1 (10 in stock
    // over both warehouses at 2, 72 pending), 5 boxes of 12 at 1,5 and, in a second
    // line, 2,5 "MEDIA"; article 2
    // nothing pending, quantity 0; article 3 keeps no stock; article 5 into
    // warehouse 2, where it has no stock row; an unknown unit for article 2.
    void preparar() {
        stock(1, 1, 4, 0, 72);
        stock(2, 1, 6, 0, 0);
        stock(1, 2, 30, 0, 0);
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET PRECIO_MEDIO = 2, ACUM_COMPRAS = 100 WHERE ID_ARTICULO = 1"));
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET PRECIO_MEDIO = 0.5, ACUM_COMPRAS = 0 WHERE ID_ARTICULO IN (2, 3, 5)"));
        albaran(1, 1, 1);
        lineaNota(1, 1, {1, 5, QStringLiteral("CAJ12"), 1.5});
        lineaNota(1, 2, {2, 0, QStringLiteral("CAJ12"), 0.4}, QDateTime(QDate(2026, 3, 3), QTime(8, 0)));
        lineaNota(1, 3, {3, 4, QStringLiteral("UD"), 1.5});
        lineaNota(1, 4, {5, 2, QStringLiteral("CAJ24"), 0.45, 2});
        lineaNota(1, 5, {2, 3, QStringLiteral("XX")});
        lineaNota(1, 6, {1, 2, QStringLiteral("MEDIA"), 3});
    }
    struct Articulo {
        double medio, acumulado, ultimoPrecio;
        QVariant ultimaFecha;
    };
    Articulo articulo(int id) {
        const auto f = conexion().select(QStringLiteral("SELECT PRECIO_MEDIO, ACUM_COMPRAS, PRECIO_ULT_COMPRA, "
                                                        "FECHA_ULT_COMPRA FROM PV_ARTICULOS WHERE ID_ARTICULO = :a"),
                                         {{QStringLiteral("a"), id}});
        return {f->value(0, 0).toDouble(), f->value(0, 1).toDouble(), f->value(0, 2).toDouble(), f->value(0, 3)};
    }
    QString estadoAlbaran(int numero) {
        return valor(QStringLiteral("SELECT Estado FROM PV_ALBARANES WHERE IdAlbaran = :n"), {{QStringLiteral("n"), numero}})
            .toString();
    }
    // Every figure the transfer writes, as one text.
    QString cifras() {
        QStringList s;
        for (const auto& tabla : {QStringLiteral("SELECT ID_ALMACEN, ID_ARTICULO, STOCK, PENDIENTE_RECIBIR FROM PV_STOCK "
                                                 "ORDER BY ID_ALMACEN, ID_ARTICULO"),
                                  QStringLiteral("SELECT ID_ARTICULO, PRECIO_MEDIO, ACUM_COMPRAS, PRECIO_ULT_COMPRA, "
                                                 "FECHA_ULT_COMPRA FROM PV_ARTICULOS ORDER BY ID_ARTICULO"),
                                  QStringLiteral("SELECT IdAlbaran, Estado, Fecha_Traspaso_Stock FROM PV_ALBARANES")}) {
            const auto f = conexion().select(tabla);
            for (int r = 0; r < f->rowCount(); ++r) {
                QStringList fila;
                for (int c = 0; c < f->columnCount(); ++c) fila << f->value(r, c).toString();
                s << fila.join(QLatin1Char('|'));
            }
        }
        return s.join(QLatin1Char('\n'));
    }
    // Transfers through the window, answering the question `respuesta`.
    void traspasar(TfrmAlbaranes& v, Answer respuesta = Answer::Yes) {
        ui.answer(respuesta);
        ASSERT_TRUE(v.TraspasoStock->isEnabled());
        v.TraspasoStock->trigger();
    }
};

TEST_P(PruebaTraspaso, CadaLineaSuStockYSusPrecios) {
    preparar();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    TfrmAlbaranes& v = abrirAlbaranes(1);
    EXPECT_TRUE(v.lblTraspasado->isHidden());
    traspasar(v, Answer::No);  // anything but Yes changes nothing
    EXPECT_EQ(estadoAlbaran(1), QStringLiteral("0"));
    traspasar(v);
    EXPECT_EQ(textos(), QStringList{});

    // Article 1: 60 then 5 articles; the second line sees the first one's stock and average.
    const double medio1 = (10 * 2 + 1.5 * 60) / 70.0;
    const struct {
        int articulo;
        double medio, acumulado, ultimoPrecio;
    } precios[] = {
        {1, (70 * medio1 + 3 * 5) / 75.0, 165, 3},
        {2, 0.5, 0, 0.4},  // quantity 0: the last purchase only; the unknown unit's line takes no part
        {3, 0.5, 0, 0},    // no stock kept
        {5, 0.45, 48, 0.45},
    };
    for (const auto& p : precios) {
        SCOPED_TRACE(p.articulo);
        const Articulo a = articulo(p.articulo);
        EXPECT_NEAR(a.medio, p.medio, 1e-12);
        EXPECT_DOUBLE_EQ(a.acumulado, p.acumulado);
        EXPECT_DOUBLE_EQ(a.ultimoPrecio, p.ultimoPrecio);
    }
    EXPECT_DOUBLE_EQ(articulo(2).ultimaFecha.toDouble(), plataforma::texto::toOleDate(QDateTime(QDate(2026, 3, 3), QTime(8, 0))));
    const struct {
        int almacen, articulo;
        double stock, pendiente;
    } filas[] = {
        {1, 1, 69, 72}, // 4 + 60 + 5; goods that came without an order answer for none of what is pending
        {2, 1, 6, 0},   // the other warehouse's stock counts for the average only
        {1, 2, 30, 0},  // quantity 0: untouched
        {2, 5, 48, -1}, // the row made with its stock only
    };
    for (const auto& f : filas) {
        SCOPED_TRACE(QStringLiteral("almacén %1 artículo %2").arg(f.almacen).arg(f.articulo).toStdString());
        EXPECT_DOUBLE_EQ(existencias(f.almacen, f.articulo), f.stock);
        if (f.pendiente >= 0) {
            EXPECT_DOUBLE_EQ(pendiente(f.almacen, f.articulo), f.pendiente);
        }
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_STOCK WHERE ID_ARTICULO = 3")).toInt(), 0);

    // Closed: marked with the moment, shown, no longer edited nor transferred.
    EXPECT_EQ(estadoAlbaran(1), QStringLiteral("1"));
    const QDateTime momento = plataforma::texto::fromOleDate(
        valor(QStringLiteral("SELECT Fecha_Traspaso_Stock FROM PV_ALBARANES WHERE IdAlbaran = 1")).toDouble());
    EXPECT_GE(momento, antes);
    EXPECT_LE(momento, QDateTime::currentDateTime().addSecs(1));
    EXPECT_FALSE(v.lblTraspasado->isHidden());
    EXPECT_FALSE(v.lblFechaTraspaso->isHidden());
    EXPECT_FALSE(v.lblFechaTraspasoValor->text().isEmpty());
    EXPECT_EQ(v.lblEstado->text(), QString());  // the transfer labels say it
    EXPECT_FALSE(v.TraspasoStock->isEnabled());
    EXPECT_FALSE(v.Editar->isEnabled());
}

// Two windows show the note in process; the second one's transfer is refused
// with its message and applies nothing more.
TEST_P(PruebaTraspaso, DosVentanasSoloAplicaUna) {
    preparar();
    TfrmAlbaranes otra;
    otra.Abrir();
    ASSERT_TRUE(otra.tblPrincipal.locate(QStringLiteral("IdAlbaran"), {1}));
    TfrmAlbaranes& v = abrirAlbaranes(1);
    ASSERT_TRUE(otra.TraspasoStock->isEnabled());
    traspasar(v);
    const QString unaVez = cifras();

    traspasar(otra);
    EXPECT_EQ(textos(), QStringList{MensajeYaTraspasado()});
    EXPECT_EQ(cifras(), unaVez);
    EXPECT_FALSE(otra.TraspasoStock->isEnabled());  // it shows the note as stored now
    EXPECT_FALSE(otra.lblTraspasado->isHidden());

    // Straight, too: the note is marked only if it was in process.
    EXPECT_THROW(TraspasarAlbaran(conexion(), 1, QDateTime::currentDateTime()), plataforma::bd::DatabaseError);
    EXPECT_EQ(cifras(), unaVez);
}

// A failure in the middle (the stock of the last line, the article of the fourth)
// leaves no line applied and the note in process; the same transfer then goes
// through, once.
TEST_P(PruebaTraspaso, UnFalloEnMedioNoAplicaNada) {
    const struct {
        const char *tabla, *evento, *condicion;
    } fallos[] = {
        {"PV_STOCK", "UPDATE", "OLD.ID_ARTICULO = 1 AND NEW.STOCK > 65"},
        {"PV_STOCK", "INSERT", ""},
        {"PV_ARTICULOS", "UPDATE", "OLD.ID_ARTICULO = 5"},
    };
    for (const auto& f : fallos) {
        SCOPED_TRACE(f.tabla + std::string(" ") + f.evento);
        cerrar();
        for (const char* t : {"PV_ALBARANES_LINEAS", "PV_ALBARANES", "PV_STOCK"}) sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        preparar();
        const QString antes = cifras();
        TfrmAlbaranes& v = abrirAlbaranes(1);
        soporte::inyectarFallo(conexion(), QLatin1String(f.tabla), QLatin1String(f.evento), QLatin1String(f.condicion));
        traspasar(v);
        soporte::quitarFallo(conexion());
        EXPECT_EQ(textos().size(), 1);
        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(cifras(), antes);
        EXPECT_EQ(estadoAlbaran(1), QStringLiteral("0"));
        EXPECT_TRUE(v.TraspasoStock->isEnabled());

        traspasar(v);
        EXPECT_EQ(textos(), QStringList{});
        EXPECT_DOUBLE_EQ(existencias(1, 1), 69);
        EXPECT_DOUBLE_EQ(existencias(2, 5), 48);
    }
}

// What the transfer takes off pending to receive is what an order books for the
// same quantity: with 2,6 articles a unit, 4 units book 12 and their receipt takes
// the 12 off, while the stock gets the 10,4 articles received.
TEST_P(PruebaTraspaso, LoPendienteSeQuitaComoSeReservo) {
    sql(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('BAN', 'Bandeja', 2.6)"));
    stock(1, 1, 0, 0, 12);
    pedido(1, 1, 1);
    linea(1, 1, 1, 4, QStringLiteral("BAN"));
    albaran(1, 1, 1);
    lineaNota(1, 1, {1, 4, QStringLiteral("BAN"), 1.0, 1, 1});
    TraspasarAlbaran(conexion(), 1, QDateTime::currentDateTime());
    EXPECT_DOUBLE_EQ(pendiente(1, 1), 0);
    EXPECT_NEAR(existencias(1, 1), 10.4, 1e-12);
}

// A line into one warehouse that names an order of another lowers that order's
// warehouse, and a line of another article, a line of quantity 0 or below and a
// line that names a deleted order lower nothing: order 1 (warehouse 1) awaits 3
// boxes of 12 of water and 1 of cola, order 2 (warehouse 2) 2 boxes of water.
TEST_P(PruebaTraspaso, LoRecibidoCuentaParaElPedidoQueNombra) {
    stock(1, 1, 0, 0, 36);
    stock(1, 2, 0, 0, 12);
    stock(2, 1, 0, 0, 24);
    pedido(1, 1, 1);
    linea(1, 1, 1, 3, QStringLiteral("CAJ12"));
    linea(1, 2, 2, 1, QStringLiteral("CAJ12"));
    pedido(2, 1, 2);
    linea(2, 1, 1, 2, QStringLiteral("CAJ12"));
    albaran(1, 1, 1);
    lineaNota(1, 1, {1, 1, QStringLiteral("CAJ12"), 1.0, 2, 1});   // into warehouse 2, for order 1
    lineaNota(1, 2, {1, 0.5, QStringLiteral("CAJ12"), 1.0, 1, 2});  // half a box for order 2
    lineaNota(1, 3, {1, 0, QStringLiteral("CAJ12"), 1.0, 1, 1});    // nothing
    lineaNota(1, 4, {1, -1, QStringLiteral("CAJ12"), 1.0, 1, 1});   // a return
    lineaNota(1, 5, {1, 1, QStringLiteral("CAJ12"), 1.0, 1, 9});    // order 9 is no more
    TraspasarAlbaran(conexion(), 1, QDateTime::currentDateTime());
    EXPECT_DOUBLE_EQ(pendiente(1, 1), 24);  // 36 - 12
    EXPECT_DOUBLE_EQ(pendiente(2, 1), 18);  // 24 - 6
    EXPECT_DOUBLE_EQ(pendiente(1, 2), 12);  // no cola came
    EXPECT_DOUBLE_EQ(existencias(2, 1), 12);
    EXPECT_DOUBLE_EQ(existencias(1, 1), 6 + 12);  // half a box, and the box for order 9
}

// An article keeps stock whatever value other than 0 its TIENE_STOCK holds: the
// true of either engine (-1 on the desktop file, 1 on the server) is transferred.
TEST_P(PruebaTraspaso, TieneStockEsCualquierValorDistintoDeCero) {
    for (const int verdad : {-1, 1}) {
        SCOPED_TRACE(verdad);
        for (const char* t : {"PV_ALBARANES_LINEAS", "PV_ALBARANES", "PV_STOCK"}) sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :v, ACUM_COMPRAS = 0 WHERE ID_ARTICULO = 1"),
            {{QStringLiteral("v"), verdad}});
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS"}) sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        stock(1, 1, 0, 0, 12);
        pedido(1, 1, 1);
        linea(1, 1, 1, 1, QStringLiteral("CAJ12"));
        albaran(1, 1, 1);
        lineaNota(1, 1, {1, 1, QStringLiteral("CAJ12"), 1.0, 1, 1});
        TraspasarAlbaran(conexion(), 1, QDateTime::currentDateTime());
        EXPECT_DOUBLE_EQ(existencias(1, 1), 12);
        EXPECT_DOUBLE_EQ(pendiente(1, 1), 0);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ACUM_COMPRAS FROM PV_ARTICULOS WHERE ID_ARTICULO = 1")).toDouble(), 12);
    }
}

// A line without quantity stops the transfer with a message that names it.
TEST_P(PruebaTraspaso, UnaLineaSinCantidadLoDetiene) {
    preparar();
    sql(QStringLiteral("UPDATE PV_ALBARANES_LINEAS SET CantidadServida = NULL WHERE Linea = 4"));
    const QString antes = cifras();
    TfrmAlbaranes& v = abrirAlbaranes(1);
    traspasar(v);
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("La línea 4 del albarán"))) << t[0].toStdString();
    EXPECT_EQ(cifras(), antes);
}

MVLT_EN_AMBOS_MOTORES(PruebaTraspaso);

}  // namespace
