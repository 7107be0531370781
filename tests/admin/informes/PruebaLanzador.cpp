// The report launcher base on a launcher of the tests: its date pair, the day
// range and its caption, its toolbar, preview and print through the fake print
// system, the printer chosen in one launcher kept for the next printouts, the
// common page header, and the three ways of hosting a launcher.
#include "BaseInformes.h"

#include "admin/informes/Cabecerainforme.h"
#include "admin/informes/Lanzadorinforme.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Preview.h"
#include "plataforma/informes/Report.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

using namespace plataforma::informes;
using plataforma::dispositivos::FakePrinters;
using plataforma::ui::Shown;
using soporte::textoDe;

namespace {

// A launcher as the reports declare theirs: the date pair, and a list of the
// customers who entered in the range under the common page header.
class LanzadorPrueba : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    // `arrastra`: changing "from" changes "to" (every launcher but the closings one).
    explicit LanzadorPrueba(QWidget* owner = nullptr, bool arrastra = true) : TfrmLanzadorInforme(owner) {
        setObjectName(QStringLiteral("frmLanzadorPrueba"));
        setWindowTitle(QStringLiteral("Informe de entradas : selección de datos"));
        ParFechas(QDate(2024, 3, 1), QDate(2024, 3, arrastra ? 1 : 31), arrastra);
    }

    void LanzarInforme(char modo) override {
        const QDate desde = dtpFecha1->date(), hasta = dtpFecha2->date();
        const RangoDias rango = RangoDeDias(desde, hasta);
        plataforma::bd::Query q(&ModDatos->ADOConexion);
        q.setSQL(QStringLiteral("SELECT CIF FROM Clientes WHERE ") + rango.Condicion(QStringLiteral("FechaEntrada")) +
                 QStringLiteral(" ORDER BY CIF"));
        for (const auto& p : rango.Parametros()) q.setParam(p.name, p.value);
        q.open();
        DatasetSource filas(q);
        Report r;
        PaginaComun(r);
        r.setSource(&filas);
        CabeceraComun(r, LeerEstablecimientoInforme(ModDatos->ADOConexion, 1), QStringLiteral("Listado de entradas"),
                      TextoRango(desde, hasta, QStringLiteral("· Entradas del día: "),
                                 QStringLiteral("· Entradas del día  ")));
        r.detail().height = 5;
        r.detail().field(QStringLiteral("CIF"), {0, 0, 60, 5}, QStringLiteral("CIF"));
        PresentarInforme(r.layout(), modo);
        ++lanzados;
    }

    void AbrirTablas() override { ++tablasAbiertas; }

    int lanzados = 0;
    int tablasAbiertas = 0;
};

LanzadorPrueba* frmLanzadorPrueba = nullptr;

}  // namespace

// ---- Day ranges and captions, as plain functions ------------------------------------------------

TEST(RangoDias, NumerosDeDiaYCondicionEnlazada) {
    // 1 March 2024 is day 45352.
    const RangoDias uno = RangoDeDias(QDate(2024, 3, 1), QDate(2024, 3, 1));
    EXPECT_EQ(uno.desde, 45352);
    EXPECT_EQ(uno.hasta, 45353);
    const RangoDias varios = RangoDeDias(QDate(2024, 2, 28), QDate(2024, 3, 1));
    EXPECT_EQ(varios.desde, 45350);
    EXPECT_EQ(varios.hasta, 45353);
    EXPECT_EQ(varios.Condicion(QStringLiteral("D.FECHA"), QStringLiteral("f")),
              QStringLiteral("D.FECHA >= :fDesde AND D.FECHA < :fHasta"));
    const plataforma::bd::Params p = varios.Parametros(QStringLiteral("f"));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].name, QStringLiteral("fDesde"));
    EXPECT_EQ(p[0].value.toLongLong(), 45350);
    EXPECT_EQ(p[1].name, QStringLiteral("fHasta"));
    EXPECT_EQ(p[1].value.toLongLong(), 45353);
}

TEST(RangoDias, TextoDeUnDiaODeVarios) {
    const struct {
        QDate desde, hasta;
        const char* texto;
    } casos[] = {
        {{2024, 3, 1}, {2024, 3, 1}, "· Dotaciones día : 01/03/2024"},
        {{2024, 3, 1}, {2024, 3, 31}, "· Dotaciones del día  01/03/2024 hasta el 31/03/2024"},
        {{2024, 3, 5}, {2024, 3, 1}, "· Dotaciones del día  05/03/2024 hasta el 01/03/2024"},  // as it was chosen
        {{2023, 12, 31}, {2024, 1, 1}, "· Dotaciones del día  31/12/2023 hasta el 01/01/2024"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoRango(c.desde, c.hasta, QStringLiteral("· Dotaciones día : "),
                             QStringLiteral("· Dotaciones del día  ")),
                  QString::fromUtf8(c.texto));
}

// ---- The launcher -------------------------------------------------------------------------------

class PruebaLanzador : public admin_prueba::BaseInformes {
protected:
    void SetUp() override {
        BaseInformes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Entries around the first days of March: the last minute and the first of each day.
        const struct {
            const char* cif;
            QDateTime entrada;
        } entradas[] = {
            {"A-2902-2359", {{2024, 2, 29}, {23, 59}}}, {"B-0103-0000", {{2024, 3, 1}, {0, 0}}},
            {"C-0103-1230", {{2024, 3, 1}, {12, 30}}},  {"D-0103-2359", {{2024, 3, 1}, {23, 59, 59}}},
            {"E-0203-0000", {{2024, 3, 2}, {0, 0}}},    {"F-0303-2359", {{2024, 3, 3}, {23, 59}}},
        };
        for (const auto& e : entradas) insertar({e.cif, e.entrada});
        principal.resize(1000, 720);
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.show();
    }

    void TearDown() override {
        delete frmLanzadorPrueba;
        delete area;
        BaseInformes::TearDown();
    }

    static void borrarPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The customers' ids listed in a printed job.
    static QStringList listados(const PageModel& m) {
        QStringList l;
        for (const Page& p : m.pages)
            for (const Element* e : p.all(QStringLiteral("CIF"))) l << e->text;
        return l;
    }

    // The messages shown since the last call.
    QStringList mensajes() {
        QStringList out;
        for (size_t i = vistos_; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::Message) out << ui.shown()[i].title + QStringLiteral(": ") + ui.shown()[i].text;
        vistos_ = ui.shown().size();
        return out;
    }

    QMainWindow principal;
    QMdiArea* area = nullptr;
    size_t vistos_ = 0;
};

TEST_P(PruebaLanzador, FechaDesdeArrastraLaHastaYNoAlReves) {
    LanzadorPrueba l;
    EXPECT_EQ(l.GrupoFechas->title(), QStringLiteral("  Fechas "));
    l.dtpFecha2->setDate(QDate(2024, 3, 20));
    EXPECT_EQ(l.dtpFecha1->date(), QDate(2024, 3, 1));  // "to" alone leaves "from"
    l.dtpFecha1->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(l.dtpFecha2->date(), QDate(2024, 3, 5));  // "from" makes the range one day

    // A launcher without the handler (the closings one) keeps both as they are.
    LanzadorPrueba s(nullptr, false);
    s.dtpFecha1->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(s.dtpFecha2->date(), QDate(2024, 3, 31));
}

TEST_P(PruebaLanzador, RangoDeDiasEnteros) {
    // Each range lists every time of its days, from 00:00 of the first to 23:59:59 of the last.
    const struct {
        QDate desde, hasta;
        QStringList filas;
    } casos[] = {
        {{2024, 3, 1}, {2024, 3, 1}, {"B-0103-0000", "C-0103-1230", "D-0103-2359"}},
        {{2024, 2, 29}, {2024, 3, 2}, {"A-2902-2359", "B-0103-0000", "C-0103-1230", "D-0103-2359", "E-0203-0000"}},
        {{2024, 3, 2}, {2024, 3, 3}, {"E-0203-0000", "F-0303-2359"}},
        {{2024, 3, 3}, {2024, 3, 1}, {}},  // "from" after "to": nothing
    };
    const FakePrinters instaladas({QStringLiteral("Oficina")});
    FakePrintJobs trabajos;
    LanzadorPrueba l;
    for (const auto& c : casos) {
        l.dtpFecha1->setDate(c.desde);
        l.dtpFecha2->setDate(c.hasta);
        l.bhImprimir->click();
        ASSERT_FALSE(trabajos.jobs().empty());
        const PageModel& m = trabajos.jobs().back().model;
        EXPECT_EQ(listados(m), c.filas) << c.desde.toString().toStdString() << " - " << c.hasta.toString().toStdString();
        // Printed even without rows: the header tells the range.
        EXPECT_EQ(textoDe(m, QStringLiteral("lblInfo")),
                  TextoRango(c.desde, c.hasta, QStringLiteral("· Entradas del día: "),
                             QStringLiteral("· Entradas del día  ")));
    }
    EXPECT_EQ(trabajos.jobs().size(), std::size(casos));
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_P(PruebaLanzador, BarraConSusPistasYLaAyudaOculta) {
    LanzadorPrueba l;
    QToolButton* propio = l.BotonBarra(QStringLiteral("ToolButton4"), QIcon());
    QToolButton* ayuda = l.BotonAyuda(QStringLiteral("ToolButton5"), 18);
    const auto botones = [&] {
        QStringList nombres;
        for (QAction* a : l.ToolBar1->actions())
            if (a->isVisible()) nombres << l.ToolBar1->widgetForAction(a)->objectName();
        return nombres;
    };
    EXPECT_EQ(botones(), (QStringList{"bhSalir", "bhPrevisualizar", "bhImprimir", "btnConfigImpresora", "ToolButton4"}));
    EXPECT_EQ(l.bhSalir->toolTip(), QStringLiteral("SALIR\nCierra esta ventana"));
    EXPECT_EQ(l.bhPrevisualizar->toolTip(),
              QStringLiteral("PREVISUALIZAR\nVer el informe en pantalla. - Posteriormente se puede imprimir - "));
    EXPECT_EQ(l.bhImprimir->toolTip(), QStringLiteral("IMPRIMIR\nImprime el documento directamente."));
    EXPECT_EQ(l.btnConfigImpresora->toolTip(), QStringLiteral("CONFIGURAR IMPRESORA\nPosibilidad de cambiar de impresora"));
    EXPECT_EQ(ayuda->property("TemaAyuda").toInt(), 18);
    for (QToolButton* b : {l.bhSalir, l.bhPrevisualizar, l.bhImprimir, l.btnConfigImpresora})
        EXPECT_EQ(b->iconSize(), QSize(32, 32));

    // Another set of the standard buttons, in its own order, before the launcher's own.
    l.Barra({TfrmLanzadorInforme::Boton::Salir, TfrmLanzadorInforme::Boton::Imprimir,
             TfrmLanzadorInforme::Boton::Previsualizar});
    EXPECT_EQ(botones(), (QStringList{"bhSalir", "bhImprimir", "bhPrevisualizar", "ToolButton4"}));
    EXPECT_EQ(l.btnConfigImpresora, nullptr);
    EXPECT_EQ(l.ToolBar1->widgetForAction(l.ToolBar1->actions().value(3)), propio);

    // The buttons still work: print through the fake print system.
    const FakePrinters instaladas({QStringLiteral("Oficina")});
    FakePrintJobs trabajos;
    l.bhImprimir->click();
    EXPECT_EQ(trabajos.jobs().size(), 1u);
}

TEST_P(PruebaLanzador, PrevisualizarEImprimirEnLaImpresoraElegida) {
    const FakePrinters instaladas({QStringLiteral("Oficina"), QStringLiteral("Almacén"), QStringLiteral("Recepción")});
    FakePrintJobs trabajos;
    LanzadorPrueba l;

    // Until one is chosen: the default printer. Another letter than 'P' or 'I' shows nothing.
    l.bhImprimir->click();
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(trabajos.jobs()[0].printer, defaultPrinter());
    l.LanzarInforme('X');
    EXPECT_EQ(trabajos.jobs().size(), 1u);

    // Chosen in the launcher, offered with the current one.
    ui.answerPrinter(QStringLiteral("Almacén"));
    l.btnConfigImpresora->click();
    EXPECT_EQ(ui.shown().back().kind, Shown::Kind::Printer);
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("Oficina\nAlmacén\nRecepción"));
    EXPECT_EQ(trabajos.jobs().size(), 1u);  // choosing prints nothing
    l.bhImprimir->click();
    ASSERT_EQ(trabajos.jobs().size(), 2u);
    EXPECT_EQ(trabajos.jobs()[1].printer, QStringLiteral("Almacén"));
    EXPECT_EQ(listados(trabajos.jobs()[1].model), (QStringList{"B-0103-0000", "C-0103-1230", "D-0103-2359"}));

    // The preview shows the same pages and prints on the same printer; it prints
    // nothing by itself.
    int paginas = 0;
    ui.onModal<PreviewWindow>([&](PreviewWindow& w) {
        paginas = w.pageCount();
        EXPECT_EQ(trabajos.jobs().size(), 2u);
        w.printReport();
        return 0;
    });
    l.bhPrevisualizar->click();
    EXPECT_EQ(paginas, 1);
    ASSERT_EQ(trabajos.jobs().size(), 3u);
    EXPECT_EQ(trabajos.jobs()[2].printer, QStringLiteral("Almacén"));

    // Another launcher, later: the same printer. A cancelled dialog keeps it.
    {
        LanzadorPrueba otro;
        ui.answerPrinter(std::nullopt);
        otro.btnConfigImpresora->click();
        otro.bhImprimir->click();
        ASSERT_EQ(trabajos.jobs().size(), 4u);
        EXPECT_EQ(trabajos.jobs()[3].printer, QStringLiteral("Almacén"));
    }
    mensajes();

    // The printer is no longer there: the default one prints, and the user is told.
    const FakePrinters otras({QStringLiteral("Oficina")});
    l.bhImprimir->click();
    ASSERT_EQ(trabajos.jobs().size(), 5u);
    EXPECT_EQ(trabajos.jobs()[4].printer, QStringLiteral("Oficina"));
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Impresión: La impresora «Almacén» no está instalada; se imprime "
                                                     "en la impresora predeterminada «Oficina».")});

    // A printer that fails: the error is shown, nothing is printed.
    trabajos.refuse();
    l.bhImprimir->click();
    EXPECT_EQ(trabajos.jobs().size(), 5u);
    const QStringList error = mensajes();
    ASSERT_EQ(error.size(), 1);
    EXPECT_TRUE(error[0].contains(QStringLiteral("«Oficina»"))) << error[0].toStdString();
}

TEST_P(PruebaLanzador, CabeceraComunConElLogoDelEstablecimiento) {
    const FakePrinters instaladas({QStringLiteral("Oficina")});
    FakePrintJobs trabajos;
    LanzadorPrueba l;
    l.bhImprimir->click();
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    const PageModel& m = trabajos.jobs()[0].model;
    soporte::comprobarHoja(m, 210, 297, {10.0, 10.0, 10.0, 10.0});
    const struct {
        const char *item, *texto;
    } textos[] = {{"lblNombre", "Hostal La Alameda"},
                  {"lblCif", "CIF : B44123456"},
                  {"lblDireccion", "C/ Mayor, 3"},
                  {"lblPoblacion", "44001    Teruel  -  Teruel"},
                  {"lblTitulo", "Listado de entradas"},
                  {"lblInfo", "· Entradas del día: 01/03/2024"},
                  {"lblPagina", "Pág. 1"}};
    for (const auto& t : textos) EXPECT_EQ(textoDe(m, QLatin1String(t.item)), QString::fromUtf8(t.texto)) << t.item;
    const Element* logo = soporte::elemento(m, QStringLiteral("imgLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->image.isNull());
    EXPECT_DOUBLE_EQ(logo->rect.left(), 10);
    EXPECT_DOUBLE_EQ(logo->rect.top(), 10);
    // The establishment's lines end at the right margin; the title is centred.
    EXPECT_DOUBLE_EQ(soporte::elemento(m, QStringLiteral("lblNombre"))->rect.right(), 200);
    EXPECT_EQ(soporte::elemento(m, QStringLiteral("lblNombre"))->align, Align::Right);
    EXPECT_EQ(soporte::elemento(m, QStringLiteral("lblTitulo"))->align, Align::Center);

    // Without a picture there is no logo, and a missing establishment prints empty lines.
    conexion().execute(QStringLiteral("UPDATE PV_ESTABLECIMIENTO SET LOGOTIPO = NULL"));
    l.bhImprimir->click();
    EXPECT_EQ(soporte::elemento(trabajos.jobs()[1].model, QStringLiteral("imgLogo")), nullptr);
    conexion().execute(QStringLiteral("DELETE FROM PV_ESTABLECIMIENTO"));
    l.bhImprimir->click();
    EXPECT_EQ(textoDe(trabajos.jobs()[2].model, QStringLiteral("lblCif")), QStringLiteral("CIF : "));

    // Every page has it, with its number.
    for (int i = 0; i < 80; ++i) insertar({"Z", QDateTime(QDate(2024, 3, 1), QTime(9, 0))});
    l.bhImprimir->click();
    const PageModel& largo = trabajos.jobs()[3].model;
    ASSERT_GE(largo.pages.size(), 2u);
    for (const Page& p : largo.pages) {
        ASSERT_NE(p.find(QStringLiteral("lblPagina")), nullptr);
        EXPECT_EQ(p.find(QStringLiteral("lblPagina"))->text, QStringLiteral("Pág. %1").arg(p.number));
        EXPECT_NE(p.find(QStringLiteral("lblTitulo")), nullptr);
    }
}

TEST_P(PruebaLanzador, EnMDILiberadoAlCerrar) {
    QPointer<LanzadorPrueba> l = AbrirEnMDI(frmLanzadorPrueba, area);
    EXPECT_EQ(l->tablasAbiertas, 1);
    ASSERT_NE(l->SubVentana(), nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
    // Centred in the main window's area.
    const QRect marco = l->SubVentana()->geometry();
    EXPECT_NEAR(marco.center().x(), area->viewport()->rect().center().x(), 2);
    // Opened again: brought forward, not created again.
    EXPECT_EQ(AbrirEnMDI(frmLanzadorPrueba, area), l.data());
    EXPECT_EQ(l->tablasAbiertas, 1);
    EXPECT_EQ(area->subWindowList().size(), 1);

    l->bhSalir->click();
    borrarPendientes();
    EXPECT_TRUE(l.isNull());
    EXPECT_EQ(frmLanzadorPrueba, nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_P(PruebaLanzador, ModalLiberadoDespues) {
    const FakePrinters instaladas({QStringLiteral("Oficina")});
    FakePrintJobs trabajos;
    bool modal = false;
    ui.onModal<LanzadorPrueba>([&](LanzadorPrueba& l) {
        modal = l.isWindow() && l.SubVentana() == nullptr && l.isModal();
        l.dtpFecha1->setDate(QDate(2024, 3, 2));
        l.bhImprimir->click();
        l.bhSalir->click();
        return int(QDialog::Rejected);
    });
    AbrirModal(frmLanzadorPrueba, &principal);
    EXPECT_TRUE(modal);
    EXPECT_EQ(frmLanzadorPrueba, nullptr);
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(listados(trabajos.jobs()[0].model), QStringList{"E-0203-0000"});

    // Every opening starts from the defaults.
    QDate desde;
    ui.onModal<LanzadorPrueba>([&](LanzadorPrueba& l) {
        desde = l.dtpFecha1->date();
        return int(QDialog::Rejected);
    });
    AbrirModal(frmLanzadorPrueba, &principal);
    EXPECT_EQ(desde, QDate(2024, 3, 1));
}

TEST_P(PruebaLanzador, VentanaPropiaOcultaYConservada) {
    auto* duena = new QMainWindow;
    duena->show();
    QPointer<LanzadorPrueba> l = AbrirPropia(frmLanzadorPrueba, duena);
    EXPECT_TRUE(l->isVisible());
    EXPECT_TRUE(l->isWindow());
    EXPECT_FALSE(l->isModal());
    EXPECT_EQ(l->parentWidget(), duena);
    l->dtpFecha1->setDate(QDate(2024, 3, 3));

    // Closing only hides it; the next opening shows the same one, as it was.
    l->bhSalir->click();
    borrarPendientes();
    ASSERT_FALSE(l.isNull());
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(AbrirPropia(frmLanzadorPrueba, duena), l.data());
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->dtpFecha1->date(), QDate(2024, 3, 3));
    EXPECT_EQ(l->tablasAbiertas, 1);

    // It goes with its owner when the program ends.
    delete duena;
    EXPECT_TRUE(l.isNull());
    EXPECT_EQ(frmLanzadorPrueba, nullptr);
}

MVLT_EN_AMBOS_MOTORES(PruebaLanzador);

#include "PruebaLanzador.moc"
