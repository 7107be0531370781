// The traveller register of a small hotel: the daily list of the guests who
// entered on a day (its rows on both engines, its pages, its launcher) and the
// police entry form of one guest (its reservation date, its texts on an A5 page),
// each also written as a PDF under build/informes/.
#include "BaseInformes.h"

#include "admin/informes/Formrelacionviajeros.h"
#include "admin/informes/Informeentradaviajeros.h"
#include "admin/informes/Informerelacionviajeros.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Preview.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

using namespace plataforma::informes;
using plataforma::dispositivos::FakePrinters;
using plataforma::ui::Shown;
using soporte::elemento;
using soporte::textoDe;

namespace {

// 5 March 2005; the fixture puts two guests at the very start and end of this day and one on each
// neighbouring day, so a day's query is tested at both edges.
const QDate kDia(2005, 3, 5);

// Takes the list by value and returns it sorted, so rows read in either engine's order compare as
// a set.
QStringList ordenados(QStringList l) {
    l.sort();
    return l;
}

// Every text of a laid-out page fits its box on one line, and every element lies
// within the page's margins.
void comprobarQueCabe(const PageModel& m) {
    // The 0.01 mm slack absorbs rounding in the layout, so an element ending exactly at the right
    // or bottom margin still passes.
    const double derecha = m.setup.width() - m.setup.right + 0.01, abajo = m.setup.height() - m.setup.bottom + 0.01;
    for (const Page& p : m.pages)
        for (const Element& e : p.elements) {
            EXPECT_LE(e.rect.right(), derecha) << e.item.toStdString();
            EXPECT_LE(e.rect.bottom(), abajo) << e.item.toStdString();
            // Texts with a line break are skipped because textWidth measures a single line;
            // wrapped values are checked line by line in ListaConNombresYDocumentosLargos.
            if (e.kind == Element::Kind::Text && !e.text.contains(QLatin1Char('\n'))) {
                EXPECT_LE(textWidth(e.font, e.text), e.rect.width() + 0.01) << e.item.toStdString() << ": "
                                                                            << e.text.toStdString();
            }
        }
}

}  // namespace

// Document codes D, P, C, I, N and X map to document names, M and F to sexes, and each code
// belongs to one table only; lower case, empty and blank codes give an empty name in both.
TEST(Viajeros, NombresDeDocumentoYSexo) {
    const struct {
        const char *codigo, *documento, *sexo;
    } casos[] = {
        {"D", "DNI", ""},
        {"P", "PASAPORTE", ""},
        {"C", "PERMISO DE CONDUCIR", ""},
        {"I", "CARTA O DOCUMENTO DE IDENTIDAD", ""},
        {"N", "PERMISO DE RESIDENCIA ESPAÑOL", ""},
        {"X", "PERMISO DE RESIDENCIA DE OTRO ESTADO MIEMBRO DE LA U.E.", ""},
        {"M", "", "MASCULINO"},
        {"F", "", "FEMENINO"},
        {"d", "", ""},  // codes are upper case
        {"", "", ""},
        {" ", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(NombreTipoDocumento(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.documento)) << c.codigo;
        EXPECT_EQ(NombreSexo(QString::fromUtf8(c.codigo)), QString::fromUtf8(c.sexo)) << c.codigo;
    }
}

// Fixture with four guests around kDia, a helper that adds hotel reservations, and builders that
// lay out the daily list and one guest's entry form.
class PruebaViajeros : public admin_prueba::BaseInformes {
protected:
    void SetUp() override {
        BaseInformes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        using admin_prueba::Huesped;
        // Ana enters at 00:00 and Pierre at 23:59:30 of kDia, the two ends of the day; their ids
        // are kept for the reservation and entry-form tests.
        ana = insertar({"12345678Z", {kDia, {0, 0}}, "Ana", "García", "López", "D", "F", "ESPAÑA", {2000, 1, 10},
                        {1975, 7, 20}});
        pierre = insertar({"X1234567L", {kDia, {23, 59, 30}}, "Pierre", "Dupont", "Martin", "X", "M", "FRANCIA",
                           {2003, 2, 1}, {1980, 4, 3}});
        // Hans at 23:59 of the day before and John at 00:00 of the day after must stay out of
        // kDia's list; neither has the expedition or birth date.
        insertar({"Y7654321", {kDia.addDays(-1), {23, 59}}, "Hans", "Müller", "", "N", "M", "ALEMANIA"});
        insertar({"P987654", {kDia.addDays(1), {0, 0}}, "John", "Smith", "", "P", "M", "REINO UNIDO"});
    }

    void TearDown() override {
        // Deleted here so a list launcher still open after a failed test does not carry over into
        // the next one.
        delete frmRelacionViajeros;
        BaseInformes::TearDown();
    }

    // A reservation of the hotel application for a customer.
    void reserva(int codigo, int cliente, int estado, const QDate& entrada) {
        // The entry date is stored as an OLE date number through toOleDate, since the date columns
        // are compared as day numbers.
        conexion().execute(QStringLiteral("INSERT INTO HO_RESERVAS (Codigo, CodigoCliente, Estado, FechaEntrada) "
                                          "VALUES (:c, :cl, :e, :f)"),
                           {{QStringLiteral("c"), codigo},
                            {QStringLiteral("cl"), cliente},
                            {QStringLiteral("e"), estado},
                            {QStringLiteral("f"), plataforma::texto::toOleDate(entrada)}});
    }

    // The messages shown since the last call, "title: text".
    QStringList mensajes() {
        QStringList out;
        // Starts at vistos_ so each call returns only the messages shown since the previous call.
        for (size_t i = vistos_; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::Message)
                out << ui.shown()[i].title + QStringLiteral(": ") + ui.shown()[i].text;
        vistos_ = ui.shown().size();
        return out;
    }

    // Lays out the list as its launcher would, with the type in lower case to show that the title
    // upper-cases it; EXPECT_TRUE fails if no guest entered that day, and Componer still runs.
    PageModel lista(const QDate& dia) {
        TInfRelacionViajeros inf(conexion());
        EXPECT_TRUE(inf.CargarDatos(1, QStringLiteral("La Alameda"), QStringLiteral("el hotel"), dia));
        return inf.Componer();
    }

    PageModel parte(int cliente) {
        TinfEntradaViajeros inf(conexion());
        // Hoy is fixed to 7 March 2005 so the place-and-date line and the fallback reservation
        // date do not follow the machine's clock.
        inf.Hoy = QDate(2005, 3, 7);
        inf.CargarDatos(cliente, 1);
        return inf.Componer();
    }

    // Customer ids returned by insertar, used to ask for one guest's form and to tie reservations
    // to a guest.
    int ana = 0, pierre = 0;
    size_t vistos_ = 0;
};

// ---- The daily list -----------------------------------------------------------------------------

TEST_P(PruebaViajeros, ListaDelDiaConSuSentencia) {
    // The statement as the desktop database reads it; each engine gets day numbers.
    TInfRelacionViajeros inf(conexion());
    ASSERT_TRUE(inf.CargarDatos(1, QStringLiteral("La Alameda"), QStringLiteral("EL HOTEL"), kDia));
    // The text covers 5 March from its start up to, but not including, 6 March, written with
    // #mm/dd/yyyy# literals; the engines are given day numbers rather than this text.
    EXPECT_EQ(inf.qryClientes.sql(), QStringLiteral("SELECT * FROM CLIENTES WHERE  FechaEntrada >= #03/05/2005# AND  "
                                                    "FechaEntrada < #03/06/2005# "));
    EXPECT_EQ(inf.qryEstablecimiento.sql(),
              QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO WHERE  ID_ESTABLECIMIENTO = 1"));
    EXPECT_EQ(inf.qryEstablecimiento.recordCount(), 1);

    // Every time of the day, none of the day before or after; in the engine's order.
    const struct {
        QDate dia;
        QStringList cifs;
    } casos[] = {
        {kDia, {"12345678Z", "X1234567L"}},
        {kDia.addDays(-1), {"Y7654321"}},
        {kDia.addDays(1), {"P987654"}},
        {kDia.addDays(2), {}},
    };
    for (const auto& c : casos) {
        // Empty name and type are enough here, because only the rows read are compared.
        EXPECT_EQ(inf.CargarDatos(1, QString(), QString(), c.dia), !c.cifs.isEmpty());
        QStringList leidos;
        for (inf.qryClientes.first(); !inf.qryClientes.eof(); inf.qryClientes.next())
            leidos << inf.qryClientes.fieldByName(QStringLiteral("CIF"))->asString();
        EXPECT_EQ(ordenados(leidos), c.cifs) << c.dia.toString().toStdString();
    }
}

TEST_P(PruebaViajeros, PaginasDeLaLista) {
    // Two guests on kDia fit on one page.
    const PageModel m = lista(kDia);
    ASSERT_EQ(m.pages.size(), 1u);
    // Landscape A4, 297 by 210 mm, with 12.7 mm on every side.
    soporte::comprobarHoja(m, 297, 210, {12.7, 12.7, 12.7, 12.7});
    // Upper case whatever was typed, the name between double quotation marks.
    EXPECT_EQ(textoDe(m, QStringLiteral("QRLBLTitulo")),
              QStringLiteral("RELACIÓN DE LOS VIAJEROS HOSPEDADOS EN EL HOTEL \"LA ALAMEDA\" EL DÍA 05 DE MARZO DE 2005"));
    EXPECT_EQ(elemento(m, QStringLiteral("QRLBLTitulo"))->align, Align::Center);
    // The title band once, the column headers, one Detalle band per guest, then the page footer.
    EXPECT_EQ(m.pages[0].bandNames(), (QStringList{"Titulo", "CabezaColumnas", "Detalle", "Detalle", "PiePagina"}));

    const QStringList campos{"CIF", "FechaExpedicion", "Apellido1", "Apellido2",
                             "Nombre", "Sexo", "FechaNacimiento", "PaisNacionalidad"};
    QStringList cabeceras;
    for (const QString& c : campos) {
        cabeceras << textoDe(m, QStringLiteral("lbl") + c);
        const Element* caja = elemento(m, QStringLiteral("caja") + c);  // the header's grey box
        ASSERT_NE(caja, nullptr);
        // A valid brush is what makes the header's box grey.
        EXPECT_TRUE(caja->brush.isValid());
    }
    EXPECT_EQ(cabeceras, (QStringList{"Núm. D.N.I.", "Fecha exped.", "Apellido 1º", "Apellido 2º", "Nombre", "Sexo",
                                      "Fecha Nacimiento", "Nacionalidad"}));
    // One line per guest, as a set: each value in its box, the dates as dd/mm/yyyy.
    QStringList filas;
    // Row i takes the i-th element of each field, so a row holds one guest's values as long as
    // every field lists its elements in the same order; sorting the joined rows then ignores the
    // engine's order.
    for (size_t i = 0; i < 2; ++i) {
        QStringList fila;
        for (const QString& c : campos) {
            const auto todos = m.pages[0].all(c);
            EXPECT_EQ(todos.size(), 2u) << c.toStdString();
            // Indexing only when there are exactly two elements avoids going out of range; the
            // expectation above already reports a wrong count.
            if (todos.size() == 2) fila << todos[i]->text;
        }
        filas << fila.join(QLatin1Char('|'));
    }
    EXPECT_EQ(ordenados(filas), (QStringList{"12345678Z|10/01/2000|García|López|Ana|F|20/07/1975|ESPAÑA",
                                             "X1234567L|01/02/2003|Dupont|Martin|Pierre|M|03/04/1980|FRANCIA"}));
    for (const char* centrado : {"FechaExpedicion", "Sexo", "FechaNacimiento"})
        EXPECT_EQ(elemento(m, QLatin1String(centrado))->align, Align::Center) << centrado;
    // Three boxes: the header's one and one for each guest's line.
    EXPECT_EQ(m.pages[0].all(QStringLiteral("cajaCIF")).size(), 3u);  // the header's and each line's
    EXPECT_EQ(textoDe(m, QStringLiteral("lblPagina")), QStringLiteral("Página 1"));
    comprobarQueCabe(m);

    // A long day: the column headers and the page number on every page, the title once.
    for (int i = 0; i < 40; ++i) insertar({"Z", {kDia, {10, i}}, "Grupo", "Excursión"});
    // Forty more guests on the same day push the list onto a second page.
    const PageModel largo = lista(kDia);
    ASSERT_GE(largo.pages.size(), 2u);
    for (const Page& p : largo.pages) {
        EXPECT_EQ(p.find(QStringLiteral("lblPagina"))->text, QStringLiteral("Página %1").arg(p.number));
        EXPECT_NE(p.find(QStringLiteral("lblCIF")), nullptr);
        // The title is true only on page 1, while the headers and page number repeat on every
        // page.
        EXPECT_EQ(p.find(QStringLiteral("QRLBLTitulo")) != nullptr, p.number == 1);
    }

    int paginas = 0;
    // Writes the PDF under the name given and returns its text, with its page count through the
    // pointer.
    const QString texto = soporte::pdf(m, QStringLiteral("relacion_viajeros.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    for (const char* t : {"RELACIÓN DE LOS VIAJEROS HOSPEDADOS EN EL HOTEL", "Núm. D.N.I.", "Fecha Nacimiento",
                          "X1234567L", "Dupont", "20/07/1975", "Página 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// The register is for the police: two guests whose documents and names differ
// only at their ends read apart, every value whole on as many lines as it takes,
// inside its row's box, which grows with the row's longest value.
TEST_P(PruebaViajeros, ListaConNombresYDocumentosLargos) {
    // Two guests whose document, names and nationality differ only in the last letter, each too
    // long for its column.
    insertar({"AB1234567890123456789A", {kDia, {12, 0}}, "María de los Ángeles Inma A",
              "Martínez-Bordiú de la Fuente y Fernández-Córdoba A", "Fernández de Córdoba y Martínez-Bordiú A", "D",
              "F", "REPÚBLICA DEMOCRÁTICA DE SANTO TOMÉ Y PRÍNCIPE A"});
    insertar({"AB1234567890123456789B", {kDia, {12, 0}}, "María de los Ángeles Inma B",
              "Martínez-Bordiú de la Fuente y Fernández-Córdoba B", "Fernández de Córdoba y Martínez-Bordiú B", "D",
              "F", "REPÚBLICA DEMOCRÁTICA DE SANTO TOMÉ Y PRÍNCIPE B"});
    const PageModel m = lista(kDia);
    ASSERT_EQ(m.pages.size(), 1u);
    const Page& p = m.pages[0];
    QStringList documentos;
    for (const QString campo : {"CIF", "Apellido1", "Apellido2", "Nombre", "PaisNacionalidad"}) {
        const auto valores = p.all(campo);
        // cajas[0] is the header's box, so value i must lie inside cajas[i + 1].
        const auto cajas = p.all(QStringLiteral("caja") + campo);  // the header's, then each row's
        ASSERT_EQ(valores.size(), 4u) << campo.toStdString();
        ASSERT_EQ(cajas.size(), 5u) << campo.toStdString();
        for (size_t i = 0; i < valores.size(); ++i) {
            const Element* v = valores[i];
            // U+2026 is the ellipsis character; its absence shows values were wrapped, not
            // shortened.
            EXPECT_FALSE(v->text.contains(QChar(0x2026))) << v->text.toStdString();
            EXPECT_TRUE(cajas[i + 1]->rect.contains(v->rect)) << v->text.toStdString();
            for (const QString& linea : v->text.split(QLatin1Char('\n')))
                EXPECT_LE(textWidth(v->font, linea), v->rect.width() + 1e-6) << linea.toStdString();
            // Removing the line breaks rebuilds the whole document number, so both endings A and B
            // can be found.
            if (campo == QLatin1String("CIF")) documentos << QString(v->text).remove(QLatin1Char('\n'));
        }
    }
    EXPECT_TRUE(documentos.contains(QStringLiteral("AB1234567890123456789A")));
    EXPECT_TRUE(documentos.contains(QStringLiteral("AB1234567890123456789B")));
    // Broken at blanks or after a hyphen, every letter there.
    const auto seguido = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    QStringList apellidos;
    for (const Element* e : p.all(QStringLiteral("Apellido1"))) apellidos << seguido(e->text);
    for (const char* fin : {"A", "B"})
        EXPECT_TRUE(apellidos.contains(seguido(QStringLiteral("Martínez-Bordiú de la Fuente y Fernández-Córdoba ") +
                                               QLatin1String(fin))))
            << fin;
    // An empty list means no two texts on the page overlap.
    EXPECT_EQ(soporte::textosSolapados(p), QStringList{});
}

TEST_P(PruebaViajeros, LanzadorDeLaLista) {
    // Recepción comes first in the installed list; the job's printer is compared with
    // defaultPrinter() instead of a fixed name.
    const FakePrinters instaladas({QStringLiteral("Recepción"), QStringLiteral("Oficina")});
    FakePrintJobs trabajos;
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.show();

    // Establishment id and name as strings; the launcher shows the name read-only and fills the
    // type itself.
    QPointer<TfrmRelacionViajeros> l = AbrirRelacionViajeros(area, QStringLiteral("1"), QStringLiteral("La Alameda"));
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Informe de relación de viajeros hospedados por día."));
    EXPECT_EQ(l->objectName(), QStringLiteral("frmRelacionViajeros"));
    EXPECT_EQ(l->edtNombre->text(), QStringLiteral("La Alameda"));
    EXPECT_TRUE(l->edtNombre->isReadOnly());
    EXPECT_EQ(l->edtTipo->text(), QStringLiteral("EL HOTEL"));
    // The date starts at today; the print below sets kDia first.
    EXPECT_EQ(l->DTPFecha->date(), QDate::currentDate());
    QStringList botones;
    for (QAction* a : l->ToolBar1->actions())
        if (a->isVisible()) botones << l->ToolBar1->widgetForAction(a)->objectName();
    EXPECT_EQ(botones, (QStringList{"bhSalir", "bhImprimir", "bhPrevisualizar"}));
    EXPECT_EQ(l->bhSalir->toolTip(), QStringLiteral("Salir"));
    // Opened again from the menu: the same window.
    EXPECT_EQ(AbrirRelacionViajeros(area, QStringLiteral("1"), QStringLiteral("La Alameda")), l.data());
    // Opening again brought the existing launcher forward instead of adding a second sub-window.
    EXPECT_EQ(area->subWindowList().size(), 1);

    // Printed on the back office's printer, from what the controls say.
    l->DTPFecha->setDate(kDia);
    // Typed in lower case, the type reaches the title upper-cased, so the report is built from the
    // controls at print time.
    l->edtTipo->setText(QStringLiteral("el hostal"));
    l->bhImprimir->click();
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(trabajos.jobs()[0].printer, defaultPrinter());
    EXPECT_EQ(textoDe(trabajos.jobs()[0].model, QStringLiteral("QRLBLTitulo")),
              QStringLiteral("RELACIÓN DE LOS VIAJEROS HOSPEDADOS EN EL HOSTAL \"LA ALAMEDA\" EL DÍA 05 DE MARZO DE 2005"));
    // The report object is freed as soon as the job is sent.
    EXPECT_EQ(InfRelacionViajeros, nullptr);  // freed at once

    // The preview only previews.
    int paginas = 0;
    ui.onModal<PreviewWindow>([&](PreviewWindow& w) {
        paginas = w.pageCount();
        return 0;
    });
    // The handler returns without printing, so the job count stays at 1 after the preview.
    l->bhPrevisualizar->click();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_TRUE(mensajes().isEmpty());

    // A day without entries prints nothing and says so.
    const size_t vistas = ui.shown().size();
    // Ten days later nobody entered: printing and previewing each give the notice instead of a job
    // or a preview.
    l->DTPFecha->setDate(kDia.addDays(10));
    l->bhImprimir->click();
    l->bhPrevisualizar->click();
    EXPECT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(mensajes(), (QStringList{"AVISO: NO HAY CLIENTES QUE HAYAN ENTRADO EL DÍA SELECCIONADO",
                                       "AVISO: NO HAY CLIENTES QUE HAYAN ENTRADO EL DÍA SELECCIONADO"}));
    // Exactly the two notices were added to what was shown, so no preview window opened.
    EXPECT_EQ(ui.shown().size(), vistas + 2);  // and no preview
    EXPECT_EQ(InfRelacionViajeros, nullptr);

    // A workstation without establishment: one message, nothing loaded or printed.
    for (const char* id : {"", "uno"}) {
        // An empty id and a non-numeric id both count as no establishment, and each stops printing
        // with one notice.
        l->SetEstablecimiento(QString::fromUtf8(id), QString());
        l->DTPFecha->setDate(kDia);
        l->bhImprimir->click();
        const QStringList m = mensajes();
        ASSERT_EQ(m.size(), 1) << id;
        EXPECT_TRUE(m[0].startsWith(QStringLiteral("AVISO: Este puesto no tiene establecimiento"))) << m[0].toStdString();
        EXPECT_EQ(trabajos.jobs().size(), 1u);
    }

    l->bhSalir->click();
    // The launcher removes itself with a deferred delete; flushing those events lets the QPointer
    // and the global become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(l.isNull());
    EXPECT_EQ(frmRelacionViajeros, nullptr);
}

// ---- The police entry form ----------------------------------------------------------------------

TEST_P(PruebaViajeros, ParteDeEntradaDeUnHuesped) {
    // An open reservation (state 2) entering on 4 March gives the form's reservation date; the
    // closed one (state 3) is ignored.
    reserva(1, pierre, 2, QDate(2005, 3, 4));
    reserva(2, pierre, 3, QDate(2005, 2, 1));  // closed: not counted
    const PageModel m = parte(pierre);
    ASSERT_EQ(m.pages.size(), 1u);
    // A5 landscape, 210 by 148 mm, with 12.7 mm top and bottom and 5.08 mm at the sides.
    soporte::comprobarHoja(m, 210, 148, {12.7, 5.08, 12.7, 5.08});
    const struct {
        const char *item, *texto;
    } textos[] = {
        {"lblTitulo", "PARTE DE ENTRADA DE VIAJEROS"},
        {"lblHoja", "Hoja - Registro"},
        {"lblDatosEstablecimiento", "Datos del establecimiento"},
        {"lblNIF", "B44123456"},
        {"lblNombreEstab", "La Alameda"},
        {"lblMunicipio", "Teruel"},
        {"lblProvincia", "Teruel"},
        {"lblParte", "Parte Nº"},
        {"lblSello", "Sello del Establecimiento"},
        {"lblDatosViajero", "Datos del Viajero"},
        {"lblEtiCIF", "Núm. de documento de identidad"},
        {"lblCIF", "X1234567L"},
        {"lblTipoDoc", "X"},
        {"lblNombreTipoDoc", "PERMISO DE RESIDENCIA DE OTRO ESTADO MIEMBRO DE LA U.E."},
        {"lblFechaExpedicion", "20030201"},
        {"lblApellido1", "Dupont"},
        {"lblApellido2", "Martin"},
        {"lblNombre", "Pierre"},
        {"lblSexo", "M"},
        {"lblNombreSexo", "MASCULINO"},
        {"lblFechaNacimiento", "19800403"},
        {"lblPaisNacionalidad", "FRANCIA"},
        {"lblFechaEntrada", "20050305"},
        {"lblFechaEntradaRes", "04/03/2005"},
        {"lblLugarFecha", "En Teruel , a  07 de marzo de 2005"},
        {"lblFirma", "Firma del Viajero"},
    };
    // The guest's dates print as yyyymmdd, while the reservation date and the place line use
    // day-first forms.
    for (const auto& t : textos) EXPECT_EQ(textoDe(m, QLatin1String(t.item)), QString::fromUtf8(t.texto)) << t.item;
    EXPECT_TRUE(textoDe(m, QStringLiteral("lblLegal1")).startsWith(QStringLiteral("La recogida y tratamiento")));
    EXPECT_TRUE(textoDe(m, QStringLiteral("lblLegal2")).endsWith(QStringLiteral("Seguridad Ciudadana")));
    EXPECT_DOUBLE_EQ(elemento(m, QStringLiteral("lblTitulo"))->font.points, 18);
    EXPECT_DOUBLE_EQ(elemento(m, QStringLiteral("lblDatosViajero"))->font.points, 16);
    EXPECT_DOUBLE_EQ(elemento(m, QStringLiteral("lblLegal1"))->font.points, 7);
    comprobarQueCabe(m);

    int paginas = 0;
    const QString texto = soporte::pdf(m, QStringLiteral("parte_entrada_viajeros.pdf"), &paginas);
    EXPECT_EQ(paginas, 1);
    for (const char* t : {"PARTE DE ENTRADA DE VIAJEROS", "Datos del Viajero", "X1234567L",
                          "PERMISO DE RESIDENCIA DE OTRO ESTADO MIEMBRO DE LA U.E.", "Seguridad Ciudadana"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_P(PruebaViajeros, FechaDeLaReservaSoloSiHayUna) {
    // Matches the Hoy set in parte(), the date printed when no single reservation applies.
    const QString hoy = QStringLiteral("07/03/2005");
    const struct {
        std::vector<std::pair<int, QDate>> reservas;  // state, entry
        QString esperada;
    } casos[] = {
        {{{2, {2005, 3, 1}}}, QStringLiteral("01/03/2005")},
        {{{0, {2005, 3, 2}}, {3, {2005, 1, 1}}}, QStringLiteral("02/03/2005")},
        {{}, hoy},
        {{{1, {2005, 3, 1}}, {2, {2005, 3, 2}}}, hoy},  // two open: today
        {{{3, {2005, 3, 1}}}, hoy},
    };
    int codigo = 0;
    for (const auto& c : casos) {
        // The table is emptied for each case, and codigo keeps counting so reservation codes never
        // repeat.
        conexion().execute(QStringLiteral("DELETE FROM HO_RESERVAS"));
        for (const auto& [estado, entrada] : c.reservas) reserva(++codigo, ana, estado, entrada);
        // Pierre's reservation is added in every case to show that another guest's reservation
        // never reaches Ana's form.
        reserva(++codigo, pierre, 2, QDate(2004, 12, 31));  // another guest's
        EXPECT_EQ(textoDe(parte(ana), QStringLiteral("lblFechaEntradaRes")), c.esperada) << codigo;
    }
    // A customer that does not exist: the establishment's part and empty lines.
    const PageModel vacio = parte(9999);
    // An unknown customer still gives one page, with the establishment's data and the guest's
    // lines empty.
    ASSERT_EQ(vacio.pages.size(), 1u);
    EXPECT_EQ(textoDe(vacio, QStringLiteral("lblNombreEstab")), QStringLiteral("La Alameda"));
    for (const char* item : {"lblCIF", "lblNombreTipoDoc", "lblFechaEntrada", "lblFechaEntradaRes"})
        EXPECT_EQ(textoDe(vacio, QLatin1String(item)), QString()) << item;
}

TEST_P(PruebaViajeros, ParteImpresoOPrevisualizadoSoloConIdentificadores) {
    const FakePrinters instaladas({QStringLiteral("Recepción")});
    FakePrintJobs trabajos;
    // The customer id passed as text, the way a caller hands it over.
    const QString cliente = QString::number(ana);
    const QString sinCliente = QStringLiteral("AVISO: No hay ningún cliente en pantalla: busque o guarde el cliente "
                                              "antes de imprimir su parte de entrada.");
    const QString sinEstablecimiento =
        QStringLiteral("AVISO: Este puesto no tiene establecimiento: escriba su número en el valor "
                       "\"Establecimiento\" de los ajustes para imprimir el registro de viajeros.");
    // An empty mensaje means the case prints one job; otherwise exactly that notice is shown and
    // nothing prints.
    const struct {
        QString cliente, establecimiento;
        QString mensaje;  // empty: printed
    } casos[] = {
        {cliente, QStringLiteral("1"), {}},
        {QString(), QStringLiteral("1"), sinCliente},
        {QStringLiteral("12a"), QStringLiteral("1"), sinCliente},
        {cliente, QString(), sinEstablecimiento},
        {QString(), QString(), sinCliente},  // one message, not two
    };
    size_t impresos = 0;
    for (const auto& c : casos) {
        ImprimirEntradaViajeros(c.cliente, c.establecimiento, false);
        EXPECT_EQ(mensajes(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje})
            << c.cliente.toStdString() << "/" << c.establecimiento.toStdString();
        if (c.mensaje.isEmpty()) ++impresos;
        EXPECT_EQ(trabajos.jobs().size(), impresos);
        // The entry-form report is freed after every call, whether it printed or stopped at a
        // check.
        EXPECT_EQ(infEntradaViajeros, nullptr);
    }
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(trabajos.jobs()[0].printer, QStringLiteral("Recepción"));
    EXPECT_EQ(textoDe(trabajos.jobs()[0].model, QStringLiteral("lblCIF")), QStringLiteral("12345678Z"));

    // Previewed: on the back office's printer chosen before, if the user prints from it.
    CambiarImpresoraInformes(QStringLiteral("Recepción"));
    ui.onModal<PreviewWindow>([&](PreviewWindow& w) {
        w.printReport();
        return 0;
    });
    ImprimirEntradaViajeros(cliente, QStringLiteral("1"), true);
    ASSERT_EQ(trabajos.jobs().size(), 2u);
    EXPECT_EQ(textoDe(trabajos.jobs()[1].model, QStringLiteral("lblApellido1")), QStringLiteral("García"));
}

// Runs every test of this fixture once on each of the two database engines.
MVLT_EN_AMBOS_MOTORES(PruebaViajeros);
