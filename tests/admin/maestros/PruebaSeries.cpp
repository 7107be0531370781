// The series window: deleting a series with or without its documents, and a series
// made here numbering the terminal's new tickets.
#include "BaseConfiguracion.h"

#include "soporte/Fallos.h"

#include "admin/maestros/ReglasSeries.h"
#include "plataforma/bd/Error.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/Ticket.h"

#include <QAction>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;
using plataforma::ui::Shown;

// Series "A" and "B" of establishment 1 and "A" of establishment 2, each with paid
// tickets: 1/A numbers 1 and 2, 1/B number 1, 2/A number 1 (with its lines and payments).
class Series : public admin_prueba::BaseConfiguracion {
protected:
    void SetUp() override {
        BaseConfiguracion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sembrar();
    }

    void sembrar() {
        for (const char* t : {"PV_SERIES", "PV_FACTURAS", "PV_FACTURAS_LINEAS", "PV_FACTURAS_COBROS"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql(QStringLiteral("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, Num) VALUES (1, 'A', 2), (1, 'B', 1), "
                           "(2, 'A', 1)"));
        a1 = ticket(1, 1, QStringLiteral("A"), 1, QStringLiteral("2"));
        a2 = ticket(1, 2, QStringLiteral("A"), 2, QStringLiteral("6"));
        b1 = ticket(1, 1, QStringLiteral("B"), 1, QStringLiteral("2"));
        otro = ticket(2, 1, QStringLiteral("A"), 1, QStringLiteral("2"));
    }

    // The series window on establishment `est`'s series `serie`.
    TfrmSeries& abrirEn(int est, const QString& serie) {
        TfrmSeries& v = abrir(frmSeries);
        EXPECT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdEstablecimiento;SERIE"), {est, serie}));
        return v;
    }

    // What is left: the series and, per series, its tickets, lines and payments.
    QString quedan() {
        return filas(QStringLiteral("SELECT IdEstablecimiento, SERIE FROM PV_SERIES ORDER BY IdEstablecimiento, "
                                    "SERIE")) +
               QStringLiteral(" / ") +
               filas(QStringLiteral(
                   "SELECT f.ID_ESTABLECIMIENTO, f.SERIE, f.NUMERO, (SELECT COUNT(*) FROM PV_FACTURAS_LINEAS l WHERE "
                   "l.ID_FACTURA = f.ID_FACTURA), (SELECT COUNT(*) FROM PV_FACTURAS_COBROS c WHERE c.ID_FACTURA = "
                   "f.ID_FACTURA) FROM PV_FACTURAS f ORDER BY f.ID_ESTABLECIMIENTO, f.SERIE, f.NUMERO"));
    }
    int preguntas(Shown::Kind tipo) {
        int n = 0;
        for (const Shown& s : ui.shown()) n += s.kind == tipo;
        return n;
    }

    int a1 = 0, a2 = 0, b1 = 0, otro = 0;
};

TEST_P(Series, BorrarConOSinSusDocumentos) {
    const QString todo = QStringLiteral("1:A | 1:B | 2:A / 1:A:1:2:2 | 1:A:2:2:2 | 1:B:1:2:2 | 2:A:1:2:2");
    ASSERT_EQ(quedan(), todo);
    const struct {
        const char* caso;
        Answer respuesta;
        const char* estados;  // of the two tickets of 1/A
        QString queda;
        QString mensaje;  // told after the question; empty: nothing
    } casos[] = {
        {"Cancelar: nada", Answer::Cancel, "26", todo, QString()},
        {"No: la serie sola", Answer::No, "26",
         QStringLiteral("1:B | 2:A / 1:A:1:2:2 | 1:A:2:2:2 | 1:B:1:2:2 | 2:A:1:2:2"), QString()},
        {"Sí con un ticket pendiente: nada", Answer::Yes, "21", todo,
         MensajeSerieConTicketsAbiertos(QStringLiteral("A"), 1)},
        {"Sí con dos abiertos: nada", Answer::Yes, "10", todo, MensajeSerieConTicketsAbiertos(QStringLiteral("A"), 2)},
        {"Sí: la serie y sus tickets de este establecimiento", Answer::Yes, "26",
         QStringLiteral("1:B | 2:A / 1:B:1:2:2 | 2:A:1:2:2"), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sembrar();
        for (const auto& [id, estado] : {std::pair{a1, c.estados[0]}, std::pair{a2, c.estados[1]}})
            sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = :e WHERE ID_FACTURA = :id"),
                {{QStringLiteral("e"), QString(QLatin1Char(estado))}, {QStringLiteral("id"), id}});
        TfrmSeries& v = abrirEn(1, QStringLiteral("A"));
        const int filasAntes = v.tblPrincipal.recordCount();
        const size_t vistos = ui.shown().size();
        ui.answer(c.respuesta);
        v.Borrar->trigger();

        // One question, the series' own, and nothing else asked.
        ASSERT_GT(ui.shown().size(), vistos);
        const Shown& pregunta = ui.shown()[vistos];
        EXPECT_EQ(pregunta.kind, Shown::Kind::YesNoCancel);
        EXPECT_EQ(pregunta.text, QStringLiteral("¿DESEA BORRAR ADEMÁS TODOS LOS DOCUMENTOS DE ESTA SERIE?"));
        EXPECT_EQ(pregunta.title, QStringLiteral("ATENCIÓN"));
        EXPECT_EQ(preguntas(Shown::Kind::YesNo), 0);
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(ui.shown().size(), vistos + 1);
        } else {
            ASSERT_EQ(ui.shown().size(), vistos + 2);
            EXPECT_EQ(ui.shown().back().text, c.mensaje);
        }
        EXPECT_EQ(quedan(), c.queda);
        // The grid shows what is left.
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        EXPECT_EQ(v.tblPrincipal.recordCount(), filasAntes - (c.queda == todo ? 0 : 1));
        delete frmSeries;
    }
}

// A failure in the middle of deleting a series with its documents leaves all of
// it, is told, and the same deletion goes through once the failure is gone. A
// ticket opened at a desk after the question is not deleted either.
TEST_P(Series, UnFalloAMitadNoBorraNada) {
    const QString todo = quedan();
    TfrmSeries& v = abrirEn(1, QStringLiteral("A"));
    soporte::inyectarFallo(conexion(), QStringLiteral("PV_FACTURAS"), QStringLiteral("DELETE"));
    ui.answer(Answer::Yes);
    v.Borrar->trigger();
    soporte::quitarFallo(conexion());
    EXPECT_FALSE(conexion().inTransaction());
    EXPECT_EQ(quedan(), todo);
    ASSERT_EQ(ui.shown().back().kind, Shown::Kind::Message);
    EXPECT_TRUE(ui.shown().back().details.contains(soporte::kTextoInyectado)) << ui.shown().back().details.toStdString();
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("SERIE"))->asString(), QStringLiteral("A"));

    // Between the question and the deletion a desk opens a ticket of the series.
    sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '0' WHERE ID_FACTURA = :id"), {{QStringLiteral("id"), a2}});
    EXPECT_THROW(BorrarSerieConDocumentos(conexion(), 1, QStringLiteral("A")), SerieConTicketsAbiertos);
    EXPECT_FALSE(conexion().inTransaction());
    sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '2' WHERE ID_FACTURA = :id"), {{QStringLiteral("id"), a2}});
    EXPECT_EQ(quedan(), todo);

    ui.answer(Answer::Yes);
    v.Borrar->trigger();
    EXPECT_EQ(quedan(), QStringLiteral("1:B | 2:A / 1:B:1:2:2 | 2:A:1:2:2"));
}

// The last number of a series is never set below one its tickets already carry:
// compared as numbers (NUMERO is text), whatever their state, and only in the
// series' own establishment. Any number from there up passes, and so does -2, the
// end of the numbering. A refused number is told and stays typed, in edit, with
// the focus on it.
TEST_P(Series, ElUltimoNumeroNoVuelveAtras) {
    for (const char* t : {"PV_SERIES", "PV_FACTURAS", "PV_FACTURAS_LINEAS", "PV_FACTURAS_COBROS"})
        sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    sql(QStringLiteral("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, Num) VALUES (1, 'A', 175)"));
    ticket(1, 1, QStringLiteral("A"), 99, QStringLiteral("2"));
    ticket(1, 2, QStringLiteral("A"), 175, QStringLiteral("10"));
    const QString usado =
        QStringLiteral("El último número de la serie A no puede ser menor que 175, el último que se ha usado.");
    const auto mensajesDesde = [this](size_t desde) {
        QStringList t;
        for (size_t i = desde; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::Message) t << ui.shown()[i].text;
        return t;
    };
    const auto num = [this](int est) {
        return filas(QStringLiteral("SELECT Num FROM PV_SERIES WHERE IdEstablecimiento = %1 AND SERIE = 'A'").arg(est));
    };

    TfrmSeries& v = abrirEn(1, QStringLiteral("A"));
    const struct {
        const char* tecleado;
        bool aceptado;
    } casos[] = {{"174", false}, {"10", false}, {"175", true}, {"500", true}, {"-2", true}, {"0", false}};
    QString guardado = QStringLiteral("175");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        v.Editar->trigger();
        v.DBEdtNum->writeText(QLatin1String(c.tecleado));
        const size_t vistos = ui.shown().size();
        v.Aceptar->trigger();
        if (c.aceptado) {
            guardado = QLatin1String(c.tecleado);
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
            EXPECT_EQ(mensajesDesde(vistos), QStringList{});
        } else {
            EXPECT_EQ(mensajesDesde(vistos), QStringList{usado});
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
            EXPECT_TRUE(v.DBEdtNum->hasFocus());
            EXPECT_EQ(v.DBEdtNum->text(), QLatin1String(c.tecleado));
            v.Cancelar->trigger();
        }
        EXPECT_EQ(num(1), guardado);
    }
    EXPECT_FALSE(conexion().inTransaction());

    // The series' row gone (its tickets stay), a new row A at 0 is refused in that
    // establishment and accepted in another one.
    sql(QStringLiteral("DELETE FROM PV_SERIES"));
    v.Refrescar->trigger();
    v.Nuevo->trigger();
    v.DBEdtSerie->writeText(QStringLiteral("A"));
    size_t vistos = ui.shown().size();
    v.Aceptar->trigger();
    EXPECT_EQ(mensajesDesde(vistos), QStringList{usado});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    EXPECT_TRUE(v.DBEdtNum->hasFocus());
    EXPECT_EQ(num(1), QString());
    v.DBEdtIdEstablecimiento->writeText(QStringLiteral("2"));
    vistos = ui.shown().size();
    v.Aceptar->trigger();
    EXPECT_EQ(mensajesDesde(vistos), QStringList{});
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(num(2), QStringLiteral("0"));
}

// A series made here, named as the establishment's first series, numbers the
// terminal's next ticket from the last number typed.
TEST_P(Series, ElTerminalNumeraConLaSerieHechaAqui) {
    {
        TfrmSeries& v = abrir(frmSeries);
        v.Nuevo->trigger();
        v.DBEdtSerie->writeText(QStringLiteral("Z"));
        v.DBEdtNum->writeText(QStringLiteral("41"));
        v.Aceptar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        delete frmSeries;
    }
    {
        TfrmEstablecimientos& v = abrir(frmEstablecimientos);
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ESTABLECIMIENTO"), {1}));
        v.Editar->trigger();
        v.DBEdtSerieF1->writeText(QStringLiteral("Z"));
        v.DBEdtSerieF2->writeText(QStringLiteral("B"));
        v.Aceptar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        delete frmEstablecimientos;
    }

    // The terminal reads its establishment's series as it starts, then opens tickets.
    TDatosKVO kvo;
    plataforma::bd::Query estab(&conexion());
    estab.setSQL(QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = 1"));
    estab.open();
    kvo.SerieF1 = estab.fieldByName(QStringLiteral("SerieF1"))->asString();
    kvo.SerieF2 = estab.fieldByName(QStringLiteral("SerieF2"))->asString();
    kvo.IdEstablecimiento = kvo.IdCaja = QStringLiteral("1");
    kvo.IdUsuario = QStringLiteral("3");
    kvo.IdLote = QStringLiteral("1");
    kvo.TarifaNum = 1;
    TDatosTicket datos;
    Ticket ticket(conexion(), *BD, kvo, datos);
    ASSERT_TRUE(ticket.NuevoTicket());
    EXPECT_EQ(datos.Serie, QStringLiteral("Z"));
    EXPECT_EQ(datos.Numero, QStringLiteral("42"));
    kvo.UsarSerieF2 = 1;
    ASSERT_TRUE(ticket.NuevoTicket());
    EXPECT_EQ(datos.Serie, QStringLiteral("B"));
    EXPECT_EQ(datos.Numero, QStringLiteral("2"));
    EXPECT_EQ(filas(QStringLiteral("SELECT IdEstablecimiento, SERIE, Num FROM PV_SERIES WHERE IdEstablecimiento = 1 "
                                   "ORDER BY SERIE")),
              QStringLiteral("1:A:2 | 1:B:2 | 1:Z:42"));
}

MVLT_EN_AMBOS_MOTORES(Series);

}  // namespace
