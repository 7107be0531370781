/*
 * Builds the police entry form of one guest. CargarDatos opens the establishment and customer rows
 * and works out FechaEntradaRes. Componer then reads those open queries through small lambdas and
 * lays a single title band out on an A5 page, using linea and seccion for every labelled line and
 * section heading. ImprimirEntradaViajeros checks both ids first, then has the shared
 * infEntradaViajeros load and compose, and hands the page to PresentarInforme.
 */
#include "admin/informes/Informeentradaviajeros.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/principal/Formbusquedadefinida.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

using namespace plataforma::informes;

TinfEntradaViajeros* infEntradaViajeros = nullptr;

// Looks the code up in a fixed table by exact, case-sensitive comparison. "P" gives PASAPORTE,
// while "p", "" or an unknown code gives an empty string, so the form prints nothing beside the
// code.
QString NombreTipoDocumento(const QString& codigo) {
    static const struct {
        const char *codigo, *nombre;
    } tipos[] = {{"D", "DNI"},
                 {"P", "PASAPORTE"},
                 {"C", "PERMISO DE CONDUCIR"},
                 {"I", "CARTA O DOCUMENTO DE IDENTIDAD"},
                 {"N", "PERMISO DE RESIDENCIA ESPAÑOL"},
                 {"X", "PERMISO DE RESIDENCIA DE OTRO ESTADO MIEMBRO DE LA U.E."}};
    for (const auto& t : tipos)
        if (codigo == QLatin1String(t.codigo)) return QString::fromUtf8(t.nombre);
    return {};
}

QString NombreSexo(const QString& codigo) {
    if (codigo == QLatin1String("M")) return QStringLiteral("MASCULINO");
    if (codigo == QLatin1String("F")) return QStringLiteral("FEMENINO");
    return {};
}

TinfEntradaViajeros::TinfEntradaViajeros(plataforma::bd::Connection& conexion)
    : Hoy(QDate::currentDate()), qryEstablecimiento(&conexion), qryCliente(&conexion), qryConsulta(&conexion) {}

void TinfEntradaViajeros::CargarDatos(int idCliente, int idEstablecimiento) {
    qryEstablecimiento.close();
    qryEstablecimiento.setSQL(QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO WHERE  ID_ESTABLECIMIENTO = ") +
                              QString::number(idEstablecimiento));
    qryEstablecimiento.open();
    qryCliente.close();
    qryCliente.setSQL(QStringLiteral("SELECT * FROM CLIENTES WHERE  IDCLIENTE = ") + QString::number(idCliente));
    qryCliente.open();

    // The default is today at midnight. It is set before the empty-customer return, so a missing
    // customer still leaves a defined date. It stays whenever the reservation query returns zero
    // rows or two or more.
    FechaEntradaRes = QDateTime(Hoy, QTime(0, 0));
    if (qryCliente.isEmpty()) return;
    qryConsulta.close();
    // The customer id is read back from the opened row, not reused from the argument. Only
    // reservations with ESTADO below 3 count.
    qryConsulta.setSQL(QStringLiteral(" SELECT FECHAENTRADA FROM HO_RESERVAS WHERE ESTADO < 3 AND CodigoCliente = ") +
                       QString::number(qryCliente.fieldByName(QStringLiteral("IdCliente"))->asInteger()));
    qryConsulta.open();
    if (qryConsulta.recordCount() == 1) FechaEntradaRes = qryConsulta.fieldByName(QStringLiteral("FECHAENTRADA"))->asDateTime();
    qryConsulta.close();
}

QString TinfEntradaViajeros::FechaActual() const {
    return plataforma::texto::formatDateTime(QStringLiteral(" dd 'de' mmmm 'de' yyyy"), QDateTime(Hoy, QTime(0, 0)));
}

namespace {

// The form's measures, in mm within the A5 page's margins (184.6 by 137.84).
constexpr double kAncho = 210 - 2 * 12.7;
constexpr double kLinea = 5.0;

const QString kFechaCompacta = QStringLiteral("yyyymmdd");

// An invalid date, such as the one the fecha lambda returns without a customer, becomes a null
// QVariant. The box then stays blank instead of formatting an invalid date.
QVariant valorFecha(const QDateTime& f) { return f.isValid() ? QVariant(f) : QVariant(); }

// A line of the form: its label, a colon and the value at `x` (a text, or a date
// printed through the mask).
Item& linea(Band& b, const QString& nombre, double y, double x, const QString& rotulo, const QVariant& valor,
            double ancho = 0, const QString& mascara = {}) {
    // The label fills 0 to x - 3 and the colon the 3 mm before x. The value runs from x to the
    // form's right edge unless ancho is given. With x = 62 the label is 59 mm wide, the colon sits
    // at 59 and the value is 122.6 mm wide.
    b.label(QStringLiteral("lblEti") + nombre, {0, y, x - 3, kLinea}, rotulo);
    b.label(QStringLiteral("lblDosPuntos") + nombre, {x - 3, y, 3, kLinea}, QStringLiteral(":"));
    return b.figure(QStringLiteral("lbl") + nombre, {x, y, ancho > 0 ? ancho : kAncho - x, kLinea}, valor, mascara)
        .bold();
}

void seccion(Band& b, const QString& nombre, double y, const QString& texto) {
    b.label(nombre, {0, y, kAncho, 7}, texto).bold().points(16);
    b.shape(QStringLiteral("raya") + nombre, {0, y + 7.5, kAncho, 0}, Shape::HorizontalLine).penWidth = 0.3;
}

}  // namespace

PageModel TinfEntradaViajeros::Componer() const {
    // Both establishment and customer lambdas return empty values when their query has no row, so
    // a missing establishment or customer prints an empty form rather than failing.
    const auto est = [this](const char* columna) {
        return qryEstablecimiento.isEmpty() ? QString()
                                            : qryEstablecimiento.fieldByName(QLatin1String(columna))->asString();
    };
    const bool hayCliente = !qryCliente.isEmpty();
    const auto cli = [&](const char* columna) {
        return hayCliente ? qryCliente.fieldByName(QLatin1String(columna))->asString() : QString();
    };
    const auto fecha = [&](const char* columna) {
        return hayCliente ? qryCliente.fieldByName(QLatin1String(columna))->asDateTime() : QDateTime();
    };

    Report r;
    r.title = QStringLiteral("Parte de entrada de viajeros");
    r.page = PageSetup::a5(true).margins(12.7, 5.08, 12.7, 5.08);
    r.printIfEmpty = true;
    Band& b = r.titleBand();
    b.name = QStringLiteral("Parte");
    b.font.family = QStringLiteral("DejaVu Sans Condensed");  // as narrow as the form's lines need
    b.font.points = 10;

    b.label(QStringLiteral("lblTitulo"), {0, 0, kAncho, 8}, QStringLiteral("PARTE DE ENTRADA DE VIAJEROS"))
        .bold()
        .points(18)
        .align(Align::Center);
    b.label(QStringLiteral("lblHoja"), {0, 8.5, kAncho, 5}, QStringLiteral("Hoja - Registro")).align(Align::Center);

    seccion(b, QStringLiteral("lblDatosEstablecimiento"), 14, QStringLiteral("Datos del establecimiento"));
    constexpr double kValorEst = 51;   // where the establishment's values start
    constexpr double kColumna = 128;   // the number and the stamp, at the right
    double y = 23.5;
    // Each establishment value is kColumna - kValorEst - 2 = 75 mm wide, ending at 126, 2 mm short
    // of the number and stamp column at 128. The four lines run from 23.5 to 43.5.
    linea(b, QStringLiteral("NIF"), y, kValorEst, QStringLiteral("NIF"), identifier(est("NIF")), kColumna - kValorEst - 2);
    linea(b, QStringLiteral("NombreEstab"), y + kLinea, kValorEst, QStringLiteral("Nombre del establecimiento"),
          est("NOMBRE_ESTAB"), kColumna - kValorEst - 2);
    linea(b, QStringLiteral("Municipio"), y + 2 * kLinea, kValorEst, QStringLiteral("Municipio"), est("POBLACION"),
          kColumna - kValorEst - 2);
    linea(b, QStringLiteral("Provincia"), y + 3 * kLinea, kValorEst, QStringLiteral("Provincia"), est("PROVINCIA"),
          kColumna - kValorEst - 2);
    b.label(QStringLiteral("lblParte"), {kColumna, y, 20, kLinea}, QStringLiteral("Parte Nº"));
    // The number box starts 20 mm into the column, after its caption, and reaches the right edge.
    // It is drawn 0.8 mm above the text line so the caption row sits inside its height.
    b.shape(QStringLiteral("cajaParte"), {kColumna + 20, y - 0.8, kAncho - kColumna - 20, 6});
    b.label(QStringLiteral("lblSello"), {kColumna, y + 7, kAncho - kColumna, 4}, QStringLiteral("Sello del Establecimiento"))
        .points(8)
        .color(QColor(0x55, 0x55, 0x55));
    // The stamp box spans y + 11 to y + 24, that is 34.5 to 47.5 mm, ending just above the guest
    // heading at 48.
    b.shape(QStringLiteral("cajaSello"), {kColumna, y + 11, kAncho - kColumna, 13}).pen = QColor(0x99, 0x99, 0x99);

    seccion(b, QStringLiteral("lblDatosViajero"), 48, QStringLiteral("Datos del Viajero"));
    constexpr double kValor = 62;  // where the guest's values start
    y = 57.5;
    // The guest's document and names lose nothing (the form is the police's, on one
    // sheet): one longer than its line prints smaller.
    const QString tipoDoc = cli("TipoDoc"), sexo = cli("Sexo");
    // Every following line advances y by kLinea before it is placed, so the guest lines fall at
    // 57.5, 62.5 and on to 102.5 for the entry date.
    linea(b, QStringLiteral("CIF"), y, kValor, QStringLiteral("Núm. de documento de identidad"), identifier(cli("CIF")));
    // The code box is only 7 mm wide. The code's printed name follows at kValor + 7 = 69 mm in a
    // label reaching the right edge.
    linea(b, QStringLiteral("TipoDoc"), y += kLinea, kValor, QStringLiteral("Tipo de documento"), tipoDoc, 7);
    b.label(QStringLiteral("lblNombreTipoDoc"), {kValor + 7, y, kAncho - kValor - 7, kLinea}, NombreTipoDocumento(tipoDoc))
        .bold();
    linea(b, QStringLiteral("FechaExpedicion"), y += kLinea, kValor, QStringLiteral("Fecha de expedición del documento"),
          valorFecha(fecha("FechaExpedicion")), 0, kFechaCompacta);
    linea(b, QStringLiteral("Apellido1"), y += kLinea, kValor, QStringLiteral("Primer Apellido"), cli("Apellido1"))
        .whole();
    linea(b, QStringLiteral("Apellido2"), y += kLinea, kValor, QStringLiteral("Segundo Apellido"), cli("Apellido2"))
        .whole();
    linea(b, QStringLiteral("Nombre"), y += kLinea, kValor, QStringLiteral("Nombre"), cli("Nombre")).whole();
    linea(b, QStringLiteral("Sexo"), y += kLinea, kValor, QStringLiteral("Sexo"), sexo, 7);
    b.label(QStringLiteral("lblNombreSexo"), {kValor + 7, y, kAncho - kValor - 7, kLinea}, NombreSexo(sexo)).bold();
    linea(b, QStringLiteral("FechaNacimiento"), y += kLinea, kValor, QStringLiteral("Fecha de Nacimiento"),
          valorFecha(fecha("FechaNacimiento")), 0, kFechaCompacta);
    linea(b, QStringLiteral("PaisNacionalidad"), y += kLinea, kValor, QStringLiteral("País de nacionalidad"),
          cli("PaisNacionalidad"))
        .whole();
    // The entry date stored on the customer takes 22 mm, from 62 to 84. The reservation's date
    // sits 2 mm after it, at 86.
    linea(b, QStringLiteral("FechaEntrada"), y += kLinea, kValor, QStringLiteral("Fecha de entrada"),
          valorFecha(fecha("FechaEntrada")), 22, kFechaCompacta);
    // FechaEntradaRes is cut to midnight and shown only with a customer. Without a single open
    // reservation it shows Hoy.
    b.figure(QStringLiteral("lblFechaEntradaRes"), {kValor + 24, y, 40, kLinea},
             hayCliente ? valorFecha(QDateTime(FechaEntradaRes.date(), QTime(0, 0))) : QVariant(),
             QStringLiteral("dd/mm/yyyy"))
        .bold();

    y += kLinea + 3;
    // The date whole: a town too long for the line is cut short.
    Item& lugarFecha = b.label(QStringLiteral("lblLugarFecha"), {0, y, kColumna - 4, kLinea}, QString());
    const Font letra = plataforma::informes::mapped(lugarFecha.font);
    const QString en = QStringLiteral("En "), cola = QStringLiteral(" , a ") + FechaActual();
    // The town's room is the label's 124 mm (kColumna - 4), minus the width in the label's mapped
    // font of the fixed "En " and " , a " plus the date. fitLines' result is joined by spaces into
    // that room.
    const double paraPoblacion = lugarFecha.rect.width() - plataforma::informes::textWidth(letra, en + cola);
    lugarFecha.text = en + plataforma::informes::fitLines(letra, est("POBLACION"), paraPoblacion, 0, false).join(' ') + cola;
    b.label(QStringLiteral("lblFirma"), {kColumna, y, kAncho - kColumna, 4}, QStringLiteral("Firma del Viajero"))
        .points(8)
        .color(QColor(0x55, 0x55, 0x55));
    b.shape(QStringLiteral("cajaFirma"), {kColumna, y + 4, kAncho - kColumna, 14}).pen = QColor(0x99, 0x99, 0x99);

    y += 20;
    b.label(QStringLiteral("lblLegal1"), {0, y, kAncho, 3.2},
            QStringLiteral("La recogida y tratamiento se hará de acuerdo con la Ley Orgánica 15/1999, de 13 de "
                           "diciembre, de Protección de Datos de Carácter Personal y al amparo"))
        .points(7);
    b.label(QStringLiteral("lblLegal2"), {0, y + 3.2, kAncho, 3.2},
            QStringLiteral("de lo dispuesto en el artículo 12.1 de la Ley Orgánica 1/1992, de 21 de febrero, sobre "
                           "Protección de la Seguridad Ciudadana"))
        .points(7);
    // The two 3.2 mm legal lines start at y = 130.5, so the band ends at 137.1 mm, inside the
    // 137.84 mm page height.
    b.height = y + 6.6;
    return r.layout();
}

std::optional<int> IdEstablecimientoViajeros(const QString& idEstablecimiento) {
    // Shows the notice but still returns the empty result, so each caller must stop on it, as
    // ImprimirEntradaViajeros does.
    const std::optional<int> id = CodigoEntero(idEstablecimiento);
    if (!id)
        plataforma::ui::showMessage(QStringLiteral("Este puesto no tiene establecimiento: escriba su número en el "
                                                   "valor \"Establecimiento\" de los ajustes para imprimir el "
                                                   "registro de viajeros."),
                                    QStringLiteral("AVISO"), plataforma::ui::Icon::Information);
    return id;
}

void ImprimirEntradaViajeros(const QString& idCliente, const QString& idEstablecimiento, bool previsualizar) {
    // The customer is checked before the establishment, so with both missing only the customer
    // message shows.
    const std::optional<int> cliente = CodigoEntero(idCliente);
    if (!cliente) {
        plataforma::ui::showMessage(QStringLiteral("No hay ningún cliente en pantalla: busque o guarde el cliente "
                                                   "antes de imprimir su parte de entrada."),
                                    QStringLiteral("AVISO"), plataforma::ui::Icon::Information);
        return;
    }
    const std::optional<int> establecimiento = IdEstablecimientoViajeros(idEstablecimiento);
    if (!establecimiento) return;
    // The callback loads before composing, since Componer reads the queries that CargarDatos
    // opened.
    conFormularioCreado(
        infEntradaViajeros, [] { return new TinfEntradaViajeros(ModDatos->ADOConexion); },
        [&](TinfEntradaViajeros& informe) {
            informe.CargarDatos(*cliente, *establecimiento);
            PresentarInforme(informe.Componer(), previsualizar ? 'P' : 'I');
        });
}
