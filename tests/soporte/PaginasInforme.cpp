/*
 * Helpers for tests that check laid-out reports. They find an element by item across all pages,
 * check a page's text elements for clipping and overlap by placing each line as the renderer does,
 * and assert paper size and margins. A generated PNG serves as a logo. pdf() writes the report
 * through writePdf, then reads it back with the command-line tools pdfinfo and pdftotext run as
 * child processes.
 */
#include "soporte/PaginasInforme.h"

#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Render.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace soporte {

namespace {

// Runs an external tool and returns its standard output. A run over 30 s, or a nonzero exit,
// records a nonfatal test failure, but whatever output was read is still returned.
QString ejecutar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

const plataforma::informes::Element* elemento(const plataforma::informes::PageModel& m, const QString& item) {
    // Pages are scanned in order and the first find() that matches wins, so an item repeated on
    // later pages is only seen on its first page.
    for (const plataforma::informes::Page& p : m.pages)
        if (const plataforma::informes::Element* e = p.find(item)) return e;
    return nullptr;
}

QString textoDe(const plataforma::informes::PageModel& m, const QString& item) {
    const plataforma::informes::Element* e = elemento(m, item);
    return e ? e->text : QStringLiteral("<sin elemento>");
}

QStringList textosSolapados(const plataforma::informes::Page& p) {
    using plataforma::informes::Align;
    using plataforma::informes::Element;
    // This tolerance applies only to the fit check, so rounding in font metrics does not flag a
    // line that ends exactly on the box edge.
    constexpr double kHolgura = 0.01;  // mm
    // One text element, with the rectangles its visible lines occupy after clipping.
    struct Tinta {
        const Element* e;
        std::vector<QRectF> lineas;
    };
    QStringList out;
    std::vector<Tinta> tintas;
    for (const Element& e : p.elements) {
        // Empty and whitespace-only texts draw nothing, so both checks ignore them.
        if (e.kind != Element::Kind::Text || e.text.trimmed().isEmpty()) continue;
        Tinta t{&e, {}};
        // The line height comes from the font alone. A box shorter than this still shows one full
        // line, which is what recuadro below models.
        const double alto = plataforma::informes::lineHeight(e.font);
        // What the renderer leaves of it.
        const QRectF recuadro(e.rect.left(), e.rect.top(), e.rect.width(), std::max(e.rect.height(), alto));
        bool cabe = true;
        const QStringList lineas = e.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lineas.size(); ++i) {
            const QString linea = lineas[i].trimmed();
            if (linea.isEmpty()) continue;
            // Width is measured on the untrimmed line, so leading spaces count. The trimmed copy
            // only decides whether the line is blank.
            const double ancho = plataforma::informes::textWidth(e.font, lineas[i]);
            // Placement follows the alignment. For example, a 30 mm line right-aligned in a box
            // whose right edge is at 100 mm starts at x = 70; centred in a box whose centre is at
            // 50 it starts at 35.
            const double x = e.align == Align::Right    ? e.rect.right() - ancho
                             : e.align == Align::Center ? e.rect.center().x() - ancho / 2
                                                        : e.rect.left();
            // Line i sits i line heights below the box top. Blank lines still take their slot,
            // because i counts them.
            QRectF tinta(x, e.rect.top() + static_cast<double>(i) * alto, ancho, alto);
            // A box of zero width clips nothing. Such a text is never reported as not fitting and
            // keeps its full ink.
            if (e.rect.width() > 0) {
                cabe = cabe && recuadro.adjusted(-kHolgura, -kHolgura, kHolgura, kHolgura).contains(tinta);
                tinta = tinta.intersected(recuadro);
            }
            // A line clipped away entirely leaves no ink, so it cannot overlap anything.
            if (!tinta.isEmpty()) t.lineas.push_back(tinta);
        }
        if (!cabe) out << QStringLiteral("«%1» no cabe en su recuadro").arg(e.text);
        tintas.push_back(std::move(t));
    }
    // Every unordered pair of texts is compared once, every line of one against every line of the
    // other.
    for (size_t a = 0; a < tintas.size(); ++a)
        for (size_t b = a + 1; b < tintas.size(); ++b) {
            bool cruzan = false;
            for (const QRectF& x : tintas[a].lineas)
                for (const QRectF& y : tintas[b].lineas) {
                    // Both rectangles are widened by 0.5 mm on each side, so lines less than 1 mm
                    // apart side by side touch. Vertically they must share more than 0.5 mm of
                    // height, so lines merely stacked one above the other do not count.
                    const QRectF comun = x.adjusted(-0.5, 0, 0.5, 0).intersected(y.adjusted(-0.5, 0, 0.5, 0));
                    cruzan = cruzan || (comun.width() > 0 && comun.height() > 0.5);
                }
            if (cruzan)
                out << QStringLiteral("«%1» / «%2»").arg(tintas[a].e->text, tintas[b].e->text);
        }
    return out;
}

// Paper size and the four margins are compared exactly; the margins go as one array in the order
// left, top, right, bottom.
void comprobarHoja(const plataforma::informes::PageModel& m, double ancho, double alto, std::array<double, 4> margenes) {
    EXPECT_DOUBLE_EQ(m.setup.width(), ancho);
    EXPECT_DOUBLE_EQ(m.setup.height(), alto);
    EXPECT_EQ((std::array{m.setup.left, m.setup.top, m.setup.right, m.setup.bottom}), margenes);
}

QByteArray logoPng() {
    // A fixed 120×80 image of one colour, so every call returns the same picture.
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(QColor(0x20, 0x60, 0xA0));
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

QString pdf(const plataforma::informes::PageModel& m, const QString& nombre, int* paginas) {
    const QString carpeta = QCoreApplication::applicationDirPath() + QStringLiteral("/../informes");
    QDir().mkpath(carpeta);
    // One file for each engine's run of a test: the two runs may go at once.
    QString fichero = nombre;
    const ::testing::TestInfo* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    // value_param() is null outside parameterised tests, and then the given name is used as it is.
    // Otherwise, for example, ticket.pdf with the parameter printed as SQLCipher becomes
    // ticket_SQLCipher.pdf, with non-word characters stripped from the parameter.
    if (prueba && prueba->value_param()) {
        const QString motor = QString::fromUtf8(prueba->value_param()).remove(QRegularExpression(QStringLiteral("\\W")));
        if (!motor.isEmpty()) fichero = QFileInfo(nombre).completeBaseName() + QLatin1Char('_') + motor + QStringLiteral(".pdf");
    }
    const QString ruta = QDir(carpeta).filePath(fichero);
    plataforma::informes::writePdf(m, ruta);
    const QRegularExpressionMatch n =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(ejecutar(QStringLiteral("pdfinfo"), {ruta}));
    *paginas = n.hasMatch() ? n.captured(1).toInt() : 0;
    // With '-' as its output file, pdftotext writes to standard output; -layout keeps the page's
    // columns in the text.
    return ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
}

}  // namespace soporte
