// The cash-desk batch of the main screen: the batch row, opening, closing and
// the numbering warnings.
#include "BaseSesion.h"

#include "plataforma/bd/Error.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using plataforma::ui::Icon;
using plataforma::ui::Shown;

// Every test below runs on both engines, instantiated at the end of the file.
class Lote : public BaseSesion {};

struct CasoActualizar {
    const char* nombre;
    // These are the arguments of ActualizarLote; the cases use "T" to open a batch and "F" to
    // close one.
    QString lote, modo;
    QString fila;     // the row afterwards
    bool activo;      // LoteActivo afterwards
    QString idLote;   // DatosKVO.IdLote afterwards (it was "previo")
};

TEST_P(Lote, ActualizarLote) {
    const CasoActualizar casos[] = {
        {"abrir el 5", "5", "T", "5:1", true, "5"},
        {"cerrar el 7 deja el 8 sin abrir", "7", "F", "8:0", false, "previo"},
        {"cerrar un lote que no es un número deja el 1", "x7", "F", "1:0", false, "previo"},
        {"cerrar un lote vacío deja el 1", "", "F", "1:0", false, "previo"},
    };
    for (const CasoActualizar& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts from batch 3 open. Closing 7 writes 8 as not yet open; a number that
        // does not parse ("x7" or "") falls back to 1, not open.
        ponerLote(3, true);
        lote->ActualizarLote(c.lote, c.modo);
        EXPECT_EQ(filaLote(), c.fila);
        // IdLote is reset after ActualizarLote, so the next check shows only what LoteActivo
        // writes: open batch 5 gives "5", and an inactive row leaves "previo".
        kvo.IdLote = QStringLiteral("previo");
        EXPECT_EQ(lote->LoteActivo(), c.activo);
        EXPECT_EQ(kvo.IdLote, c.idLote);
        // NumeroLote is the part before ':', for example "8" for "8:0".
        EXPECT_EQ(lote->NumeroLote(), c.fila.section(QLatin1Char(':'), 0, 0));
    }
    // The next opening proposes the number the closing left, and opens it.
    lote->ActualizarLote(QStringLiteral("7"), QStringLiteral("F"));
    // Closing 7 left the row at 8:0. The opening screen must propose that 8, and accepting it
    // turns the row into 8:1.
    int propuesto = 0;
    ui.onModal<TfrmAbrirCaja>([&](TfrmAbrirCaja& d) {
        propuesto = d.NumLote;
        d.btnAceptarClick();
        return d.result();
    });
    // Clearing IdLote first proves that the "8" read afterwards was written by the opening.
    kvo.IdLote.clear();
    EXPECT_TRUE(lote->ALAbrirCajaExecute());
    EXPECT_EQ(propuesto, 8);
    EXPECT_EQ(filaLote(), QStringLiteral("8:1"));
    EXPECT_EQ(kvo.IdLote, QStringLiteral("8"));
}

// Identifiers of the working state reach the statements only as whole numbers.
TEST_P(Lote, IdentificadoresNoNumericos) {
    // Desk 3's row would match "2 OR 1=1" if that text reached a statement as it is. Each call
    // must throw instead, and both rows are checked unchanged afterwards.
    sql(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 3, 5, 0)"));
    ponerLote(4, true);
    kvo.IdCaja = QStringLiteral("2 OR 1=1");
    EXPECT_THROW(lote->ActualizarLote(QStringLiteral("9"), QStringLiteral("F")), plataforma::bd::DatabaseError);
    EXPECT_THROW(lote->LoteActivo(), plataforma::bd::DatabaseError);
    EXPECT_THROW(lote->ComprobarNumeracion(), plataforma::bd::DatabaseError);
    EXPECT_THROW(lote->RecuperarAperturaInterrumpida(), plataforma::bd::DatabaseError);
    kvo.IdCaja = QStringLiteral("2");
    // The batch number is held to the same rule as the desk: text that is not a whole number is
    // refused.
    EXPECT_THROW(lote->ActualizarLote(QStringLiteral("9 OR 1=1"), QStringLiteral("T")), plataforma::bd::DatabaseError);
    EXPECT_EQ(filaLote(), QStringLiteral("4:1"));
    EXPECT_EQ(conexion().scalar(QStringLiteral("SELECT Id_Lote FROM PV_LOTE WHERE Id_Caja = 3")).toInt(), 5);
}

struct CasoRecuperar {
    const char* nombre;
    std::optional<std::pair<int, bool>> fila;  // the desk's batch row before, if any
    std::vector<std::tuple<int, int, int, bool>> arqueos;  // establishment, desk, batch, accounted
    bool recupera;
    QString filaDespues;
};

// An opening cut short after its PV_ARQUEO row and before its batch row goes on
// open; every other state of the rows stays as it is.
TEST_P(Lote, RecuperarAperturaInterrumpida) {
    // A recovery happens only in the first case. There the desk's row is inactive, and PV_ARQUEO
    // has an uncounted row for the same establishment, desk and batch number as that row. Every
    // other mismatch leaves the row as it was.
    const CasoRecuperar casos[] = {
        {"interrumpida: el lote 5 tiene arqueo sin contabilizar", std::pair{5, false},
         {{1, 2, 4, true}, {1, 2, 5, false}}, true, "5:1"},
        {"el lote ya estaba abierto", std::pair{5, true}, {{1, 2, 5, false}}, false, "5:1"},
        {"cerrado con normalidad: el siguiente aún no tiene arqueo", std::pair{5, false}, {{1, 2, 4, true}}, false,
         "5:0"},
        {"el lote 5 ya está contabilizado", std::pair{5, false}, {{1, 2, 5, true}}, false, "5:0"},
        {"el arqueo del lote 5 es de otra caja o de otro establecimiento", std::pair{5, false},
         {{1, 3, 5, false}, {2, 2, 5, false}}, false, "5:0"},
        {"un arqueo abierto de otro número", std::pair{5, false}, {{1, 2, 3, false}}, false, "5:0"},
        {"la caja no tiene fila de lote", std::nullopt, {{1, 2, 1, false}}, false, ""},
    };
    for (const CasoRecuperar& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both tables are emptied, so no case inherits another case's rows.
        sql(QStringLiteral("DELETE FROM PV_LOTE"));
        sql(QStringLiteral("DELETE FROM PV_ARQUEO"));
        if (c.fila) ponerLote(c.fila->first, c.fila->second);
        for (const auto& [est, caja, numero, contabilizado] : c.arqueos)
            conexion().execute(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, "
                                              "Contabilizado) VALUES (:e, :c, :n, :cont)"),
                               {{QStringLiteral("e"), est},
                                {QStringLiteral("c"), caja},
                                {QStringLiteral("n"), numero},
                                {QStringLiteral("cont"), contabilizado ? conexion().trueValue() : 0}});
        kvo.IdLote = QStringLiteral("previo");
        // Only the dialogs shown after this point are compared.
        const size_t vistos = ui.shown().size();
        EXPECT_EQ(lote->RecuperarAperturaInterrumpida(), c.recupera);
        EXPECT_EQ(filaLote(), c.filaDespues);
        // The working batch becomes "5" only when the batch is recovered.
        EXPECT_EQ(kvo.IdLote, c.recupera ? QStringLiteral("5") : QStringLiteral("previo"));
        EXPECT_EQ(ui.shown().size(), vistos);  // it shows nothing itself
    }
}

struct CasoCierre {
    const char* nombre;
    bool pedirPass;
    // These are the PIN pad's answers, in order; they are used only when the establishment asks
    // for the PIN.
    std::vector<std::optional<QString>> teclas;
    bool acepta;  // the closing screen: Aceptar (true) or Cancelar
    LoteCaja::Cierre resultado;
};

// The closing screen opens on the batch of the working state, once the waiter's
// PIN (when the establishment asks for it) is right. The screen writes the
// closing and the desk's batch row itself; the main screen is then left without
// an open batch. Cancelled, nothing changes.
TEST_P(Lote, CierreDeCaja) {
    const CasoCierre casos[] = {
        {"sin PIN, cancelado", false, {}, false, LoteCaja::Cierre::SinCerrar},
        {"PIN correcto, cancelado", true, {QStringLiteral("1234")}, false, LoteCaja::Cierre::SinCerrar},
        {"PIN erróneo termina", true, {QStringLiteral("4321")}, true, LoteCaja::Cierre::TerminarPrograma},
        {"PIN cancelado termina", true, {std::nullopt}, true, LoteCaja::Cierre::TerminarPrograma},
        {"PIN correcto, cerrado", true, {QStringLiteral("1234")}, true, LoteCaja::Cierre::Cerrado},
        {"sin PIN, cerrado", false, {}, true, LoteCaja::Cierre::Cerrado},
    };
    // ana logs in first; her name and id 1 must reach the closing screen.
    entrar(QStringLiteral("ana"), QStringLiteral("1234"));
    // The store 3 is set so it can be traced into the screen's configuration.
    kvo.IdAlmacen = QStringLiteral("3");
    bool acepta = false;
    QStringList configurado;
    // One handler serves every case and reads `acepta` by reference. It records what the closing
    // screen was given and replaces its services with SinSalidas so nothing is deducted or
    // printed, then loads the batch and accepts or cancels.
    ui.onModal<TfrmCerrarCaja>([&](TfrmCerrarCaja& f) {
        configurado = {f.Usuario, f.IdUsuario, f.IdEstablecimiento, f.IdCaja, f.IdAlmacen, f.IdLote,
                       f.ModoCierre ? QStringLiteral("consulta") : QStringLiteral("cierre")};
        f.PonerServicios(std::make_unique<SinSalidas>());
        f.CargarLote();
        if (acepta)
            f.btnAceptarClick();
        else
            f.btnCancelarClick();
        return f.result();
    });
    for (const CasoCierre& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case restores batch 7 open, with an uncounted arqueo starting at 50.
        ponerLote(7, true);
        conexion().execute(QStringLiteral("DELETE FROM PV_ARQUEO"));
        conexion().execute(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, "
                                          "Caja_Inicio) VALUES (1, 2, 7, 0, 50)"));
        ASSERT_TRUE(lote->LoteActivo());
        // The numeric batch is set by hand; only a completed closing must reset it to 0.
        kvo.IdLoteNum = 7;
        pedirPassCierre(c.pedirPass);
        configurado.clear();
        acepta = c.acepta;
        teclas.assign(c.teclas.begin(), c.teclas.end());
        EXPECT_EQ(lote->ALCerrarCajaExecute(), c.resultado);
        // Every queued answer must have been used up; cases without a PIN queue nothing, so any
        // pad shown would fail.
        EXPECT_TRUE(teclas.empty());
        EXPECT_EQ(frmCerrarCaja, nullptr);
        const bool cerrado = c.resultado == LoteCaja::Cierre::Cerrado;
        // A wrong or cancelled PIN ends before the closing screen opens, so nothing is recorded.
        // Otherwise the screen gets ana, id 1, establishment 1, desk 2, store 3, batch 7 and
        // closing mode.
        EXPECT_EQ(configurado, c.resultado == LoteCaja::Cierre::TerminarPrograma
                                   ? QStringList()
                                   : QStringList({"ana", "1", "1", "2", "3", "7", "cierre"}));
        // A completed closing leaves 8:0, the arqueo counted and the working batch cleared;
        // cancelling keeps 7:1.
        EXPECT_EQ(filaLote(), cerrado ? QStringLiteral("8:0") : QStringLiteral("7:1"));
        EXPECT_EQ(kvo.IdLote, cerrado ? QString() : QStringLiteral("7"));
        EXPECT_EQ(kvo.IdLoteNum, cerrado ? 0 : 7);
        EXPECT_EQ(conexion()
                      .scalar(QStringLiteral("SELECT Contabilizado FROM PV_ARQUEO WHERE Id_Caja = 2 AND Id_Lote = 7"))
                      .toInt() != 0,
                  cerrado);
    }
}

struct CasoNumeracion {
    qint64 hasta, siguiente;
    // The cases place the edge of the "cerca" warning at 95% of NUM_HASTA for both sizes: 95 of
    // 100 and 1900000000 of 2000000000 say nothing, and one more warns.
    const char* aviso;  // nullptr: none; "max": the numbering has run out; "cerca": close to the end
};

TEST_P(Lote, ComprobarNumeracion) {
    const QString agotada = QStringLiteral(
        " No se pueden realizar más tickets.\n\n Se ha llegado al número máximo de tickets en esta caja\n\tPor favor "
        "seleccione otro rango de tickets");
    const QString cerca = QStringLiteral(
        " Esta a punto de sobrepasar el número máximo de tickets.\n\nEs recomendable que seleccione otro rango de "
        "tickets para esta caja");
    const CasoNumeracion casos[] = {
        {100, 95, nullptr},           {100, 96, "cerca"},
        {100, 100, "max"},            {100, 101, "max"},
        {0, 0, "max"},
        {2000000000, 1900000000, nullptr}, {2000000000, 1900000001, "cerca"},  // no overflow
    };
    for (const CasoNumeracion& c : casos) {
        SCOPED_TRACE(testing::Message() << c.hasta << " / " << c.siguiente);
        conexion().execute(QStringLiteral("UPDATE PV_CAJAS SET NUM_HASTA = :h, NUM_SIGUIENTE = :s WHERE ID_CAJA = 2"),
                           {{QStringLiteral("h"), c.hasta}, {QStringLiteral("s"), c.siguiente}});
        const size_t antes = ui.shown().size();
        lote->ComprobarNumeracion();
        // Only the entries this call added are copied, so earlier cases do not count.
        const std::vector<Shown> nuevos(ui.shown().begin() + static_cast<std::ptrdiff_t>(antes), ui.shown().end());
        if (!c.aviso) {
            EXPECT_TRUE(nuevos.empty());
            continue;
        }
        ASSERT_EQ(nuevos.size(), 1u);
        EXPECT_EQ(nuevos[0].kind, Shown::Kind::Message);
        // "max" expects the run-out text, and any other warning the close-to-the-end text.
        EXPECT_EQ(nuevos[0].text, QLatin1String(c.aviso) == QLatin1String("max") ? agotada : cerca);
        EXPECT_EQ(nuevos[0].title, QStringLiteral(" Aviso numeración tickets "));
        EXPECT_EQ(nuevos[0].icon, Icon::Information);
    }
}

// Instantiates every Lote test on each engine of the data module.
MVLT_EN_AMBOS_MOTORES(Lote);

}  // namespace
