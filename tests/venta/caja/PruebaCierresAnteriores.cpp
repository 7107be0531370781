// Previous closings: the desk's closed batches of a day, found by the day they
// were opened or closed, and their reprint by the desk's printing mode.
#include "soporte/EscPos.h"
#include "soporte/Ficheros.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/informes/Preview.h"
#include "plataforma/texto/Texto.h"
#include "shared/tactil/Botontactil.h"
#include "venta/caja/Formcierresanteriores.h"
#include "venta/impresion/Cimpresoratexto.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::ui::Shown;

QDateTime momento(int dia, int hora, int minuto = 0) { return QDateTime(QDate(2026, 3, dia), QTime(hora, minuto)); }

class CierresAnteriores : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Desk 1: batch 1 within the 13th, 2 across midnight to the 14th, 3 opened at 00:00 of the
        // 14th, 4 opened on the 14th and still open; desk 2's batch 9 on the 14th; desk 1's batch 5
        // accounted without a closing time.
        arqueo(1, 1, momento(13, 10), momento(13, 18), true);
        arqueo(1, 2, momento(13, 22, 30), momento(14, 2, 15), true);
        arqueo(1, 3, momento(14, 0), momento(14, 8), true);
        arqueo(1, 4, momento(14, 9), QDateTime(), false);
        arqueo(2, 9, momento(14, 10), momento(14, 12), true);
        arqueo(1, 5, momento(15, 9), QDateTime(), true);
        c().execute(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, MODO) VALUES (1, 0)"));
    }

    Connection& c() { return modulo->ADOConexion; }
    void arqueo(int caja, int lote, const QDateTime& apertura, const QDateTime& cierre, bool contabilizado) {
        c().execute(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, "
                                   "Fecha_Apertura, Fecha_Cierre) VALUES (1, :c, :l, :k, :a, :z)"),
                    {{QStringLiteral("c"), caja},
                     {QStringLiteral("l"), lote},
                     {QStringLiteral("k"), contabilizado ? c().trueValue() : 0},
                     {QStringLiteral("a"), plataforma::texto::toOleDate(apertura)},
                     {QStringLiteral("z"), cierre.isValid() ? QVariant(plataforma::texto::toOleDate(cierre))
                                                            : QVariant(QMetaType(QMetaType::Double))}});
    }
    void modo(int m) {
        c().execute(QStringLiteral("UPDATE PV_CAJAS SET MODO = :m WHERE ID_CAJA = 1"), {{QStringLiteral("m"), m}});
        modulo->qryCaja.close();
        modulo->qryCaja.setSQL(QStringLiteral("SELECT * FROM PV_CAJAS WHERE ID_CAJA = 1"));
        modulo->qryCaja.open();
    }
    QStringList mensajes(size_t desde) {
        QStringList m;
        for (size_t i = desde; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::Message) m << ui.shown()[i].text;
        return m;
    }
};

TEST_P(CierresAnteriores, TurnosDelDia) {
    const struct {
        int dia;
        std::vector<int> lotes;
    } casos[] = {
        {13, {1, 2}},  // the batch that crossed midnight by its opening day
        {14, {2, 3}},  // and by its closing day; opened at exactly 00:00 counts; the open one never
        {15, {}},
        {12, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.dia);
        std::vector<int> lotes;
        for (const caja::TurnoCerrado& t : caja::TurnosDelDia(c(), *BD, 1, 1, QDate(2026, 3, caso.dia)))
            lotes.push_back(t.lote);
        EXPECT_EQ(lotes, caso.lotes);
    }
    const auto turnos = caja::TurnosDelDia(c(), *BD, 1, 1, QDate(2026, 3, 14));
    ASSERT_EQ(turnos.size(), 2u);
    EXPECT_EQ(caja::DescripcionTurno(turnos[0]), QStringLiteral("Desde 13/03/2026 22:30 Hasta 14/03/2026 02:15"));
}

TEST_P(CierresAnteriores, ElegirEImprimir) {
    TfrmCierresAnteriores f;
    f.Configurar(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Impresión de Cierres Anteriores. Seleccione la fecha y el turno a imprimir."));
    EXPECT_EQ(f.dtpFecha->selectedDate(), QDate::currentDate());
    EXPECT_FALSE(f.btnAceptar->isEnabled());
    EXPECT_EQ(f.lblEtiTurno->text(), QStringLiteral("Seleccione un Turno"));

    struct Impresion {
        QString est, caja, lote;
    };
    std::vector<Impresion> impresas;
    QStringList vistas;  // graphic reports previewed
    QString fallo;
    f.ReimprimirTexto = [&](const QString& e, const QString& k, const QString& l) {
        if (!fallo.isEmpty()) throw ErrorImpresion(fallo);
        impresas.push_back({e, k, l});
    };
    f.ReimprimirGrafico = [&](const QString& e, const QString& k, const QString& l) {
        vistas << e + QLatin1Char('/') + k + QLatin1Char('/') + l;
    };
    f.show();

    f.dtpFechaClick(QDate(2026, 3, 14));
    EXPECT_FALSE(f.DBlucbTurnos->isHidden());
    EXPECT_TRUE(f.lblSinTurnos->isHidden());
    EXPECT_FALSE(f.lblEtiTurno->isHidden());
    ASSERT_EQ(f.DBlucbTurnos->count(), 2);
    EXPECT_EQ(f.DBlucbTurnos->item(1)->text(), QStringLiteral("Desde 14/03/2026 00:00 Hasta 14/03/2026 08:00"));
    EXPECT_FALSE(f.btnAceptar->isEnabled());
    f.DBlucbTurnos->setCurrentRow(1);
    f.DBlucbTurnosCloseUp();
    EXPECT_TRUE(f.btnAceptar->isEnabled());
    EXPECT_EQ(f.lblLote->text(), QStringLiteral("3"));

    // A day without batches hides the list and waits again.
    f.dtpFechaClick(QDate(2026, 3, 15));
    EXPECT_TRUE(f.DBlucbTurnos->isHidden());
    EXPECT_FALSE(f.lblSinTurnos->isHidden());
    EXPECT_EQ(f.lblSinTurnos->text(), TextoSinTurnos(QDate(2026, 3, 15)));
    EXPECT_FALSE(f.btnAceptar->isEnabled());

    f.dtpFechaClick(QDate(2026, 3, 13));
    f.DBlucbTurnos->setCurrentRow(1);
    f.DBlucbTurnosCloseUp();

    // Graphic mode: the batch's closing report in its preview, nothing on the text printer; then the window closes.
    modo(1);
    size_t vistos = ui.shown().size();
    f.btnAceptar->click();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("1/1/2")});
    EXPECT_TRUE(mensajes(vistos).isEmpty());
    EXPECT_TRUE(impresas.empty());
    EXPECT_FALSE(f.isVisible());

    // A printer that does not answer: its message once, the window stays for another try.
    f.show();
    modo(0);
    fallo = QStringLiteral("No se ha podido imprimir en la impresora /dev/usb/lp9.");
    vistos = ui.shown().size();
    f.btnAceptar->click();
    EXPECT_EQ(mensajes(vistos), QStringList{fallo});
    EXPECT_TRUE(f.isVisible());

    // Every mode but the graphic one prints on the text printer.
    for (const int m : {2, 0}) {
        SCOPED_TRACE(m);
        fallo.clear();
        modo(m);
        f.show();
        f.btnAceptar->click();
        EXPECT_EQ(f.result(), 1);
        EXPECT_FALSE(f.isVisible());
        ASSERT_FALSE(impresas.empty());
        EXPECT_EQ(impresas.back().est, QStringLiteral("1"));
        EXPECT_EQ(impresas.back().caja, QStringLiteral("1"));
        EXPECT_EQ(impresas.back().lote, QStringLiteral("2"));
    }
    EXPECT_EQ(impresas.size(), 2u);
}

// The reprint on the text printer has one state of the summary a line on every
// text desk, whatever its mode.
TEST_P(CierresAnteriores, ResumenUnEstadoPorLinea) {
    const QString impresora = dir.filePath(QStringLiteral("caja1.prn"));
    c().execute(QStringLiteral("UPDATE PV_CAJAS SET NOMBRE_IMPRESORA = :p"), {{QStringLiteral("p"), impresora}});
    c().execute(QStringLiteral("INSERT INTO PV_FORMATO_TICKETS (ID_ESTABLECIMIENTO, ID_CAJA, ANCHO) VALUES (1, 1, 42)"));
    for (const auto& [id, estado] : std::initializer_list<std::pair<int, const char*>>{{1, "2"}, {2, "2"}, {3, "10"}})
        c().execute(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, IDLOTE) "
                                   "VALUES (:id, 1, 1, :e, 2)"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("e"), QString::fromLatin1(estado)}});
    const QStringList resumen{"| Cobrados         : 2|", "| Activos          : 0|", "| Pendientes       : 0|",
                              "| Impagados        : 0|", "| Invitaciones     : 0|", "| AutoConsumos     : 0|",
                              "| Créditos         : 0|", "| Cargo Habitación : 0|", "| Anulados         : 1|"};
    for (const int m : {0, 2, 3}) {
        SCOPED_TRACE(m);
        modo(m);
        QFile::remove(impresora);
        TfrmCierresAnteriores f;
        f.Configurar(QStringLiteral("1"), QStringLiteral("1"));
        f.show();
        f.dtpFechaClick(QDate(2026, 3, 13));
        f.DBlucbTurnos->setCurrentRow(1);
        f.DBlucbTurnosCloseUp();
        f.btnAceptar->click();
        const QStringList lineas = soporte::decodificarEscPos(soporte::leerFichero(impresora), 42);
        const qsizetype desde = lineas.indexOf(resumen.front());
        ASSERT_GE(desde, 0) << lineas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(lineas.mid(desde, resumen.size()), resumen);
    }
}

// The window opens on today's batches, without waiting for a tap on the calendar;
// a day without any says so at once. Nothing is chosen yet.
TEST_P(CierresAnteriores, AbreConLosTurnosDeHoy) {
    for (const bool hayTurno : {true, false}) {
        SCOPED_TRACE(hayTurno);
        const QDate hoy = QDate::currentDate();
        c().execute(QStringLiteral("DELETE FROM PV_ARQUEO WHERE Id_Lote = 7"));
        if (hayTurno) arqueo(1, 7, QDateTime(hoy, QTime(8, 0)), QDateTime(hoy, QTime(9, 30)), true);
        TfrmCierresAnteriores f;
        f.Configurar(QStringLiteral("1"), QStringLiteral("1"));
        f.show();
        EXPECT_EQ(f.DBlucbTurnos->isVisible(), hayTurno);
        EXPECT_EQ(f.lblEtiTurno->isVisible(), hayTurno);
        EXPECT_EQ(f.lblSinTurnos->isVisible(), !hayTurno);
        EXPECT_FALSE(f.btnAceptar->isEnabled());
        if (hayTurno) {
            ASSERT_EQ(f.DBlucbTurnos->count(), 1);
            EXPECT_EQ(f.DBlucbTurnos->item(0)->text(), caja::DescripcionTurno({7, QDateTime(hoy, QTime(8, 0)),
                                                                              QDateTime(hoy, QTime(9, 30))}));
            f.DBlucbTurnos->setCurrentRow(0);
            f.DBlucbTurnosCloseUp();
            EXPECT_EQ(f.lblLote->text(), QStringLiteral("7"));
            EXPECT_TRUE(f.btnAceptar->isEnabled());
        } else {
            EXPECT_EQ(f.lblSinTurnos->text(), TextoSinTurnos(hoy));
        }
    }
}

// On a graphic desk the batch's closing report opens in the preview; nothing is printed by itself.
TEST_P(CierresAnteriores, VistaPreviaDelCierreGrafico) {
    modo(1);
    TfrmCierresAnteriores f;
    f.Configurar(QStringLiteral("1"), QStringLiteral("1"));
    f.show();
    f.dtpFechaClick(QDate(2026, 3, 13));
    f.DBlucbTurnos->setCurrentRow(0);
    f.DBlucbTurnosCloseUp();
    int paginas = -1;
    ui.onModal<plataforma::informes::PreviewWindow>([&](plataforma::informes::PreviewWindow& w) {
        paginas = w.pageCount();
        return 0;
    });
    plataforma::informes::FakePrintJobs trabajos;
    f.btnAceptar->click();
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(trabajos.jobs().empty());
    EXPECT_EQ(f.result(), 1);
}

MVLT_EN_AMBOS_MOTORES(CierresAnteriores);

}  // namespace
