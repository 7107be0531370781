// Drawing the pages: pictures, PDF files read back with poppler, the choice of
// printer and the preview window.
#include "Textos.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Preview.h"
#include "plataforma/informes/Report.h"
#include "plataforma/ui/Dialogos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using namespace plataforma::informes;
using plataforma::dispositivos::FakePrinters;
using plataforma::ui::ScriptedUi;

// A closing list of two desks, one page each, on A4.
struct Listado {
    // The column names come first, then the rows. Desk 1 has two amounts and desk 2 has one, and
    // the group on CAJA turns them into two pages.
    VectorSource rows{{"CAJA", "NOMBRE", "IMPORTE"},
                      {{1, "Barra", 1234.5}, {1, "Barra", 10.0}, {2, "Terraza", 99.99}}};
    Report report;
    Listado() {
        report.title = "Listado de prueba";
        report.page = PageSetup::a4();
        // A fixed print date keeps "Impreso el 13/12/2026" the same on every run.
        report.printDate = QDateTime(QDate(2026, 12, 13), QTime(8, 5));
        // The report keeps a pointer to rows. rows is declared before report, so it is built first
        // and destroyed last, and the pointer stays valid for the report's whole life.
        report.setSource(&rows);
        Band& cab = report.pageHeader();
        cab.height = 20;
        cab.label("titulo", {0, 0, 190, 8}, "Listado de prueba").points(14).bold().align(Align::Center);
        cab.printDate("fecha", {140, 10, 50, 5}, "'Impreso el 'dd/mm/yyyy").align(Align::Right);
        cab.shape("raya", {0, 17, 190, 2}, Shape::HorizontalLine);
        Group& g = report.addGroup("Caja", "CAJA");
        // Each new CAJA value starts a page, which gives the two pages the tests expect.
        g.newPage = true;
        g.header.height = 8;
        g.header.field("caja", {0, 1, 80, 6}, "NOMBRE").bold().framed();
        report.detail().height = 6;
        report.detail().field("importe", {100, 0, 40, 6}, "IMPORTE", "#,##0.00 €").align(Align::Right);
        g.footer.height = 8;
        // The footer sums IMPORTE within its group: 1234.5 + 10.0 = "Total Caja 1.244,50 €" for
        // Barra, and 99.99 for Terraza.
        g.footer.sum("total", {80, 1, 60, 6}, "IMPORTE", "'Total Caja '#,##0.00 €").align(Align::Right).bold();
        report.pageFooter().height = 8;
        report.pageFooter().pageNumber("pagina", {150, 2, 40, 5}, "'Página '0").align(Align::Right);
    }
};

// Waits up to 30 seconds and records a missed finish or a non-zero exit as a non-fatal failure,
// with stderr in the message. The standard output is returned in every case.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Width and height of a PDF's first page in points, as pdfinfo reads them.
QSizeF pdfPageSize(const QString& path) {
    // If pdfinfo prints no "Page size" line, the result is a default QSizeF, which fails the size
    // checks that follow.
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(run("pdfinfo", {path}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// A millimetre is 72 / 25.4 ≈ 2.835 points, so A4's 210 mm width is about 595.3 points.
constexpr double kPointsPerMm = 72 / 25.4;

TEST(Salida, ElPdfLlevaLasPaginasLosTextosYLasFuentesDejaVu) {
    Listado l;
    const PageModel m = l.report.layout();
    ASSERT_EQ(m.pages.size(), 2u);
    QTemporaryDir dir;
    const QString path = dir.filePath("listado.pdf");
    writePdf(m, path);

    const QString info = run("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Pages:\s+2\n)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(R"(Title:\s+Listado de prueba\n)"))) << info.toStdString();
    const QSizeF size = pdfPageSize(path);
    EXPECT_NEAR(size.width(), 210 * kPointsPerMm, 1);
    EXPECT_NEAR(size.height(), 297 * kPointsPerMm, 1);
    // pdftotext ends each page with a form feed, so splitting on it gives one string per page.
    const QStringList pages = run("pdftotext", {"-layout", path, "-"}).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    for (const char* text : {"Listado de prueba", "Impreso el 13/12/2026", "Barra", "1.234,50 €", "10,00 €",
                             "Total Caja 1.244,50 €", "Página 1"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
    for (const char* text : {"Terraza", "99,99 €", "Total Caja 99,99 €", "Página 2"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(text))) << text << "\n" << pages[1].toStdString();
    // Barra belongs to the first desk only, so the group's new page keeps it off page 2.
    EXPECT_FALSE(pages[1].contains("Barra"));
    const QString fonts = run("pdffonts", {path});
    EXPECT_TRUE(fonts.contains("DejaVuSans-Bold")) << fonts.toStdString();
    // The regular face's name is followed by a space or a line end, so "DejaVuSans-Bold" cannot
    // satisfy this check.
    EXPECT_TRUE(fonts.contains("DejaVuSans ") || fonts.contains("DejaVuSans\n")) << fonts.toStdString();
}

TEST(Salida, ElPdfTieneElTamanoYLaOrientacionDelPapel) {
    struct Caso {
        PageSetup setup;
        double ancho, alto;  // mm
    };
    // roll takes a width and a length in mm. Passing true to a4 and a5 swaps the sides, so
    // landscape A4 is 297 × 210.
    const Caso casos[] = {{PageSetup::roll(76, 297.1), 76, 297.1},
                          {PageSetup::roll(76, 431.8), 76, 431.8},
                          {PageSetup::a4(true), 297, 210},
                          {PageSetup::a5(true), 210, 148}};
    QTemporaryDir dir;
    VectorSource rows({"X"}, {{1}});
    for (const Caso& c : casos) {
        Report r;
        r.page = c.setup;
        r.setSource(&rows);
        r.detail().height = 5;
        r.detail().label("x", {0, 0, 20, 5}, "x");
        // Every case writes the same path, so each PDF replaces the last before it is measured.
        const QString path = dir.filePath("hoja.pdf");
        writePdf(r.layout(), path);
        const QSizeF size = pdfPageSize(path);
        EXPECT_NEAR(size.width(), c.ancho * kPointsPerMm, 1) << c.ancho;
        EXPECT_NEAR(size.height(), c.alto * kPointsPerMm, 1) << c.alto;
    }
}

TEST(Salida, UnPdfQueNoSePuedeEscribirDiceDonde) {
    Listado l;
    try {
        writePdf(l.report.layout(), "/no/existe/listado.pdf");
        FAIL() << "sin error";
    } catch (const ReportError& e) {
        // The message quotes the path it could not write and tells what to check.
        EXPECT_EQ(e.message(), "No se pudo escribir el PDF «/no/existe/listado.pdf». Compruebe que la carpeta "
                               "existe y que se puede escribir en ella.");
    }
}

TEST(Salida, LaImagenDeUnaPaginaPoneCadaCosaEnSusMilimetros) {
    VectorSource rows({"X"}, {{1}});
    Report r;
    // With no margins, the rectangles' millimetres fall straight onto the page's pixels.
    r.page = PageSetup::a4().margins(0, 0, 0, 0);
    r.setSource(&rows);
    r.detail().height = 40;
    r.detail().shape("caja", {10, 10, 20, 10}).brush = Qt::black;
    r.detail().label("texto", {50, 10, 60, 10}, "MMMM").points(20);
    // At 254 dpi, 254 / 25.4 gives 10 pixels per mm, so A4 becomes 2100 × 2970. The box
    // {10,10,20,10} fills x 100–300 and y 100–200: (200,150) is inside it, (95,150) is just left
    // of it and (200,205) is just below it.
    const QImage img = pageImage(r.layout().pages.at(0), 254);  // 10 pixels per mm
    EXPECT_EQ(img.size(), QSize(2100, 2970));
    EXPECT_EQ(img.pixelColor(200, 150), QColor(Qt::black));   // inside the box
    EXPECT_EQ(img.pixelColor(95, 150), QColor(Qt::white));    // left of it
    EXPECT_EQ(img.pixelColor(200, 205), QColor(Qt::white));   // below it
    int dark = 0;
    // This scans the label's rectangle {50,10,60,10}, which is x 500–1100 and y 100–200 in pixels.
    for (int y = 100; y < 200; ++y)
        for (int x = 500; x < 1100; ++x)
            dark += img.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 1000);  // the text is there
}

// What does not fit its box is cut in the file (its text ends in "…") and, on a
// page made by hand, by the drawing itself: no ink past the box's edge.
TEST(Salida, UnTextoQueNoCabeNoSaleDeSuRecuadro) {
    // At 25 mm wide, the box is too narrow for the whole name, so the layout cuts it and ends it
    // with the ellipsis checked below.
    VectorSource rows({"NOMBRE", "CAJA"}, {{"Daniel Romero Vidal de la Fuente", "Terraza"}});
    Report r;
    r.page = PageSetup::a4();
    r.setSource(&rows);
    r.detail().height = 6;
    r.detail().field("nombre", {0, 0, 25, 6}, "NOMBRE");
    r.detail().field("caja", {26, 0, 30, 6}, "CAJA");
    QTemporaryDir dir;
    const QString path = dir.filePath("cortado.pdf");
    writePdf(r.layout(), path);
    const QString texto = run("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(texto.contains("Daniel")) << texto.toStdString();
    // 0x2026 is the ellipsis character "…".
    EXPECT_TRUE(texto.contains(QChar(0x2026))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Terraza")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Fuente")) << texto.toStdString();

    // A page built by hand skips the layout, so the text is not shortened, and only the drawing
    // can keep it inside the box.
    Page page;
    page.size = QSizeF(100, 40);
    Element e;
    e.text = "MMMMMMMMMMMMMMMM";
    // The box spans x 100–300 and y 100–150 at 10 pixels per mm. The scan covers every column and
    // rows 90–170, a little beyond the box.
    e.rect = QRectF(10, 10, 20, 5);
    e.font = mapped(Font());
    // Right-aligned text that does not fit would spill to the left, so both alignments are drawn.
    for (const Align a : {Align::Left, Align::Right}) {
        e.align = a;
        page.elements = {e};
        const QImage img = pageImage(page, 254);  // 10 pixels per mm
        int dentro = 0, fuera = 0;
        for (int y = 90; y < 170; ++y)
            for (int x = 0; x < img.width(); ++x)
                (x >= 100 && x < 300 ? dentro : fuera) += img.pixelColor(x, y).lightness() < 200;
        EXPECT_GT(dentro, 500) << int(a);
        EXPECT_EQ(fuera, 0) << int(a);
    }
}

TEST(Salida, LaImpresoraPedidaLaDeLaPosicionOLaPredeterminadaConAviso) {
    FakePrinters printers({"Caja", "Oficina"});
    struct Caso {
        PrinterTarget target;
        const char* impresora;
        const char* aviso;
    };
    // The default printer in these cases is "Caja". A name matches regardless of case, and a
    // position counts from 0, so 1 is "Oficina" and -1 asks for the default. An unknown name, or a
    // position with no printer, falls back to the default with a notice that names both.
    const Caso casos[] = {
        {{"oficina"}, "Oficina", ""},
        {{"", 1}, "Oficina", ""},
        {{"", -1}, "Caja", ""},
        {{"Cocina"}, "Caja",
         "La impresora «Cocina» no está instalada; se imprime en la impresora predeterminada «Caja»."},
        {{"", 5}, "Caja", "No hay ninguna impresora instalada en la posición 5; se imprime en la impresora "
                          "predeterminada «Caja»."},
    };
    for (const Caso& c : casos) {
        const PrinterChoice choice = choosePrinter(c.target);
        EXPECT_EQ(choice.printer, QString::fromUtf8(c.impresora)) << c.target.name.toStdString();
        EXPECT_EQ(choice.notice, QString::fromUtf8(c.aviso));
    }
}

TEST(Salida, SinImpresorasOConUnaQueFallaNoSeImprimeYSeDiceCual) {
    Listado l;
    const PageModel m = l.report.layout();
    {
        // The braces end `none` before `broken` is made, so the two fakes never exist together.
        FakePrinters none({});
        try {
            print(m, {"Caja"});
            FAIL() << "sin error";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), "No hay ninguna impresora instalada, así que no se puede imprimir. Instale una "
                                   "impresora y vuelva a intentarlo.");
        }
        // An empty model asks for no printer and so raises no error, even with no printers at all.
        EXPECT_TRUE(print(PageModel{}, {"Caja"}).printer.isEmpty());  // nothing to print: nothing asked
    }
    // A name the print system lists but cannot open.
    FakePrinters broken({"Fantasma"});
    try {
        // The name is listed but printing to it fails, and the message begins with that printer's
        // name.
        print(m, {"Fantasma", -1, 2});
        FAIL() << "sin error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().startsWith("No se pudo imprimir en la impresora «Fantasma».")) << e.what();
    }
}

TEST(Salida, LaVistaPreviaPaginaAmpliaGuardaPdfEImprime) {
    Listado l;
    const PageModel m = l.report.layout();
    QTemporaryDir dir;
    FakePrinters none({});
    ScriptedUi ui;
    bool visto = false;
    // The scripted UI runs this handler instead of showing the window modally, and the returned
    // Accepted stands in for the user closing it.
    ui.onModal<PreviewWindow>([&](PreviewWindow& w) {
        visto = true;
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        // The whole screen by itself too, where no window manager maximises it.
        EXPECT_EQ(w.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
        w.resize(1000, 700);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.pageCount(), 2);
        EXPECT_EQ(w.page(), 0);
        // At first the zoom fits the page's width, which in a 1000-pixel-wide window lies between
        // 0.5 and 1.5.
        EXPECT_GT(w.zoom(), 0.5);  // opened at the page's width
        EXPECT_LT(w.zoom(), 1.5);
        const double grande = w.zoom();
        w.resize(700, 700);  // and kept at it
        QCoreApplication::processEvents();
        // While the user has not chosen a zoom, narrowing the window to 700 pixels keeps the fit
        // to width, so the zoom drops by more than 20%.
        EXPECT_LT(w.zoom(), grande * 0.8);
        // Page numbers are clamped: 5 shows the last page (index 1) and -1 shows the first.
        w.showPage(5);
        EXPECT_EQ(w.page(), 1);
        w.showPage(-1);
        EXPECT_EQ(w.page(), 0);
        const double ancho = w.zoom();
        // Once the user sets a zoom, a later resize does not refit it to the width.
        w.setZoom(ancho * 1.25);
        EXPECT_NEAR(w.zoom(), ancho * 1.25, 1e-9);
        w.resize(1000, 700);  // a zoom of the user's own stays
        QCoreApplication::processEvents();
        EXPECT_NEAR(w.zoom(), ancho * 1.25, 1e-9);

        // Replaces the file dialog. The suggested name is the report's title with ".pdf" added.
        w.choosePdfPath = [&](QWidget*, const QString& suggested) {
            EXPECT_EQ(suggested, "Listado de prueba.pdf");
            return dir.filePath("vista.pdf");
        };
        w.findChild<QToolButton*>("guardarPdf")->click();
        EXPECT_TRUE(QFile::exists(dir.filePath("vista.pdf")));
        // With no printers installed, printing from the preview shows the error through the UI
        // instead of throwing.
        w.findChild<QToolButton*>("imprimir")->click();
        return QDialog::Accepted;
    });
    showPreview(m, {"Caja"});
    EXPECT_TRUE(visto);
    // The first entry is the preview window and the second is the error from the print button.
    ASSERT_EQ(ui.shown().size(), 2u);  // the window, then the printing error
    EXPECT_EQ(ui.shown()[1].title, "Impresión");
    EXPECT_TRUE(ui.shown()[1].text.startsWith("No hay ninguna impresora instalada"));
}

}  // namespace
