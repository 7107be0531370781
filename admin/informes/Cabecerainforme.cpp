/*
 * Sets up the shared paper layout of the back-office reports: it reads one establishment row into
 * a plain struct, sets the report's page, and fills the page header band with the logo, the
 * establishment's lines, the title, the selection caption, the printing date and the page number.
 * LeerEstablecimientoInforme supplies the struct that CabeceraComun prints. PaginaComun has to run
 * before CabeceraComun, because the header takes every width from informe.page's content width; a
 * page changed afterwards would leave the items placed for the old width.
 */
#include "admin/informes/Cabecerainforme.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/Report.h"
#include "plataforma/ui/Imagenes.h"

using namespace plataforma::informes;

EstablecimientoInforme LeerEstablecimientoInforme(plataforma::bd::Connection& conexion, int idEstablecimiento) {
    plataforma::bd::Query q(&conexion);
    q.setSQL(QStringLiteral("SELECT NOMBRE, NOMBRE_ESTAB, NIF, DIRECCION, CPOSTAL, POBLACION, PROVINCIA, LOGOTIPO "
                            "FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = :id"));
    q.setParam(QStringLiteral("id"), idEstablecimiento);
    q.open();
    EstablecimientoInforme e;
    // With no matching row the struct stays default-built, so every text is empty and there are no
    // logo bytes. The header then prints blank lines and disables its logo.
    if (q.isEmpty()) return e;
    // Reads each column by name as text. The lambda holds the open query by reference, so it is
    // only usable inside this call.
    const auto texto = [&q](const char* columna) { return q.fieldByName(QLatin1String(columna))->asString(); };
    e.Nombre = texto("NOMBRE");
    e.NombreEstab = texto("NOMBRE_ESTAB");
    e.Nif = texto("NIF");
    e.Direccion = texto("DIRECCION");
    e.CPostal = texto("CPOSTAL");
    e.Poblacion = texto("POBLACION");
    e.Provincia = texto("PROVINCIA");
    // The logo is taken as raw bytes, not text, and is decoded only when the header is built.
    e.Logotipo = q.fieldByName(QStringLiteral("LOGOTIPO"))->asBytes();
    return e;
}

void PaginaComun(Report& informe, bool apaisado) {
    informe.page = PageSetup::a4(apaisado).margins(10, 10, 10, 10);
    informe.firstPageHeader = true;
    informe.lastPageFooter = true;
    informe.printIfEmpty = true;
}

Band& CabeceraComun(Report& informe, const EstablecimientoInforme& est, const QString& titulo, const QString& info) {
    const double ancho = informe.page.contentWidth();
    constexpr double kBloque = 110;  // the establishment's lines at the right
    constexpr double kLinea = 4.6;
    Band& b = informe.pageHeader();
    b.name = QStringLiteral("CabezaPagina");
    b.font.points = 9;

    Item& logo = b.image(QStringLiteral("imgLogo"), {0, 0, 45, 24});
    logo.imageBytes = est.Logotipo;
    logo.keepAspect = true;
    // The image item is turned off unless its bytes decode to a picture, so an unreadable logo
    // prints nothing.
    logo.enabled = !plataforma::ui::decodeImage(est.Logotipo).isNull();

    // The right block ends exactly at the right margin. For example, with ancho 190 it starts at
    // 80 and is 110 wide.
    const double x = ancho - kBloque;
    b.label(QStringLiteral("lblNombre"), {x, 0, kBloque, 5.5}, est.Nombre).bold().points(11).align(Align::Right);
    // The three lines under the name sit at 6, 10.6 and 15.2, each kLinea (4.6) tall.
    b.figure(QStringLiteral("lblCif"), {x, 6, kBloque, kLinea}, figures(QStringLiteral("CIF : ") + est.Nif))
        .align(Align::Right);
    b.label(QStringLiteral("lblDireccion"), {x, 6 + kLinea, kBloque, kLinea}, est.Direccion).align(Align::Right);
    b.label(QStringLiteral("lblPoblacion"), {x, 6 + 2 * kLinea, kBloque, kLinea},
            est.CPostal + QStringLiteral("    ") + est.Poblacion + QStringLiteral("  -  ") + est.Provincia)
        .align(Align::Right);

    b.label(QStringLiteral("lblTitulo"), {0, 26, ancho, 7}, titulo).bold().points(14).align(Align::Center);
    // The selection takes the line but the date's room, and the lines under it when
    // it is longer (a shift's two moments): it tells dates, which are never cut.
    Item& seleccion = b.label(QStringLiteral("lblInfo"), {0, 35, ancho - 21, 5}, info).bold().points(10);
    // mas is the caption's wrapped height beyond its one 5-high line. If wrapLabel returns 10, mas
    // is 5 and the page number, the rule and the band's bottom all move down by 5.
    const double mas = wrapLabel(seleccion) - 5;
    // The date sits at the far right, 20 wide. The caption stops at ancho - 21, leaving 1 between
    // them.
    b.printDate(QStringLiteral("lblFechaImpresion"), {ancho - 20, 35, 20, 5}).align(Align::Right);
    b.pageNumber(QStringLiteral("lblPagina"), {ancho - 45, 40 + mas, 45, 4.5}, QStringLiteral("'Pág. '0"))
        .align(Align::Right);
    b.shape(QStringLiteral("rayaCabecera"), {0, 45.5 + mas, ancho, 0}, Shape::HorizontalLine);
    // The band ends 1.5 below the rule. Items that a report adds later can extend it from there.
    b.height = 47 + mas;
    return b;
}
