/*
 * Prints the daily list of lodged travellers. CargarDatos stores the day and establishment texts
 * and opens the customers whose FechaEntrada falls on that day. Titulo builds the heading from the
 * stored texts. Componer feeds qryClientes row by row into one boxed detail band under a grey
 * column header, with a page number at each foot; it reads the open query, so CargarDatos must run
 * first.
 */
#include "admin/informes/Informerelacionviajeros.h"

#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Report.h"
#include "plataforma/texto/Texto.h"

using namespace plataforma::informes;

TInfRelacionViajeros* InfRelacionViajeros = nullptr;

TInfRelacionViajeros::TInfRelacionViajeros(plataforma::bd::Connection& conexion)
    : qryEstablecimiento(&conexion), qryClientes(&conexion) {}

bool TInfRelacionViajeros::CargarDatos(int idEstablecimiento, const QString& nombre, const QString& tipo,
                                       const QDate& dia) {
    using plataforma::texto::formatDateTime;
    // These are stored before any query runs, so Titulo reflects them even when no customer
    // matches.
    Dia = dia;
    NombreEstablecimiento = nombre;
    TipoEstablecimiento = tipo;
    qryEstablecimiento.close();
    qryEstablecimiento.setSQL(QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO WHERE  ID_ESTABLECIMIENTO = ") +
                              QString::number(idEstablecimiento));
    qryEstablecimiento.open();
    // Date literals of the desktop database; each engine reads them as day numbers.
    const auto literal = [](const QDate& d) {
        return formatDateTime(QStringLiteral("mm/dd/yyyy"), QDateTime(d, QTime(0, 0)));
    };
    qryClientes.close();
    // A half-open range: for 5 March, rows from 5 March 00:00 up to but not including 6 March
    // 00:00, so every hour of the day counts once.
    qryClientes.setSQL(QStringLiteral("SELECT * FROM CLIENTES WHERE  FechaEntrada >= #") + literal(dia) +
                       QStringLiteral("# AND ") + QStringLiteral(" FechaEntrada < #") + literal(dia.addDays(1)) +
                       QStringLiteral("# "));
    qryClientes.open();
    return !qryClientes.isEmpty();
}

QString TInfRelacionViajeros::Titulo() const {
    // The date is formatted first and the whole string upper-cased after, so the month name and
    // the establishment texts all come out in capitals.
    return (QStringLiteral("RELACIÓN DE LOS VIAJEROS HOSPEDADOS EN ") + TipoEstablecimiento + QStringLiteral(" \"") +
            NombreEstablecimiento + QStringLiteral("\" EL DÍA ") +
            plataforma::texto::formatDateTime(QStringLiteral("dd 'DE' MMMM 'DE' YYYY"), QDateTime(Dia, QTime(0, 0))))
        .toUpper();
}

PageModel TInfRelacionViajeros::Componer() {
    // The source lives on this stack frame, so the layout is finished before returning, while it
    // still points at qryClientes.
    DatasetSource filas(qryClientes);
    Report r;
    r.title = QStringLiteral("Relación de viajeros ") + plataforma::texto::dateToStr(Dia);
    r.page = PageSetup::a4(true).margins(12.7, 12.7, 12.7, 12.7);
    r.setSource(&filas);
    const double ancho = r.page.contentWidth();

    Band& titulo = r.titleBand();
    titulo.name = QStringLiteral("Titulo");
    // A long name takes a second line: the day always shows.
    titulo.label(QStringLiteral("QRLBLTitulo"), {0, 0, ancho, 7}, Titulo())
        .bold()
        .points(12)
        .align(Align::Center)
        .wrap();
    titulo.height = 12;

    // The columns: header, the value's field, its mask, centred or not, width in mm.
    struct Columna {
        const char *cabecera, *campo, *mascara;
        bool centrada;
        double ancho;
    };
    // The fixed widths sum to 232 mm. On A4 landscape, 271.6 mm between the 12.7 mm margins, the
    // zero-width last column gets the remaining 39.6 mm.
    const Columna columnas[] = {
        {"Núm. D.N.I.", "CIF", "", false, 32},
        {"Fecha exped.", "FechaExpedicion", "dd/mm/yyyy", true, 28},
        {"Apellido 1º", "Apellido1", "", false, 42},
        {"Apellido 2º", "Apellido2", "", false, 42},
        {"Nombre", "Nombre", "", false, 38},
        {"Sexo", "Sexo", "", true, 14},
        {"Fecha Nacimiento", "FechaNacimiento", "dd/mm/yyyy", true, 36},
        {"Nacionalidad", "PaisNacionalidad", "", false, 0},  // the rest of the width
    };
    Band& cabecera = r.columnHeader();
    cabecera.name = QStringLiteral("CabezaColumnas");
    Band& detalle = r.detail();
    detalle.name = QStringLiteral("Detalle");
    // Every value in a box under its header; the texts stand in from the lines. The
    // register is for the police: a value longer than its column wraps there, none
    // is cut, and the row's boxes grow with its longest.
    constexpr double kAlto = 6.5, kDentro = 1.2, kArriba = 1.4;
    double x = 0;
    for (const Columna& c : columnas) {
        const double w = c.ancho > 0 ? c.ancho : ancho - x;
        const QString campo = QLatin1String(c.campo);
        // The text sits 1.2 mm in from each side and 1.4 mm below the box top. A 32 mm column gets
        // a 29.6 by 5.1 mm text area.
        const QRectF texto(x + kDentro, kArriba, w - 2 * kDentro, kAlto - kArriba);
        cabecera.shape(QStringLiteral("caja") + campo, {x, 0, w, kAlto}).brush = QColor(0xC0, 0xC0, 0xC0);
        cabecera.label(QStringLiteral("lbl") + campo, texto, QString::fromUtf8(c.cabecera))
            .bold()
            .points(9)
            .align(Align::Center);
        detalle.shape(QStringLiteral("caja") + campo, {x, 0, w, kAlto}).stretched();
        (campo == QLatin1String("CIF") ? detalle.identifier(campo, texto, campo)
                                        : detalle.field(campo, texto, campo, QLatin1String(c.mascara)))
            .points(9)
            .align(c.centrada ? Align::Center : Align::Left)
            .wrap();
        // x accumulates the widths, so each column starts where the previous one ended, and the
        // zero-width last column computes its width from it.
        x += w;
    }
    cabecera.height = kAlto;
    detalle.height = kAlto;

    Band& pie = r.pageFooter();
    pie.name = QStringLiteral("PiePagina");
    pie.pageNumber(QStringLiteral("lblPagina"), {0, 2, ancho, 5}, QStringLiteral("'Página '0")).points(9).align(Align::Right);
    pie.height = 7;
    return r.layout();
}
