/*
 * Helpers the reports share: the establishment id from the settings, a launcher's text id as a
 * number, a column found by name, a query reopened with new SQL and parameters, a captioned box in
 * a page header, and a sold line's discount, unit price and total. Each failing lookup throws
 * rather than returning a sentinel, so a report stops before it uses a bad value.
 */
#include "admin/informes/Piezasinformes.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/informes/Fonts.h"
#include "plataforma/informes/Report.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"

#include <stdexcept>

int EstablecimientoInformes() { return LeerIdAjustes(QStringLiteral("Establecimiento"), ModDatos->FicheroAjustes); }

int ColumnaDe(const plataforma::bd::RecordStore& filas, const char* nombre) {
    for (int c = 0; c < filas.columnCount(); ++c)
        if (filas.column(c).name.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return c;
    // The throw means a renamed or dropped column stops the report, instead of letting it read
    // column -1.
    throw std::runtime_error(std::string("falta la columna ") + nombre);
}

int IdDeTexto(const QString& texto, const QString& que) {
    bool ok = false;
    // The text is trimmed first, so " 12 " gives 12. Empty text or "12a" leaves ok false and
    // throws, quoting the text.
    const int id = texto.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("%1 (\"%2\") no es válido: elíjalo otra vez en la lista.").arg(que, texto).toStdString());
    return id;
}

void AbrirConsulta(plataforma::bd::Query& q, const QString& sql, const plataforma::bd::Params& params) {
    q.close();
    q.setSQL(sql);
    // Old parameters are cleared, so none from the previous statement survives into the new one.
    q.clearParams();
    for (const plataforma::bd::Param& p : params) q.setParam(p.name, p.value);
    q.open();
}

double Numero(const plataforma::informes::RowSource& fila, const QString& campo) { return fila.value(campo).toDouble(); }

void RecuadroDePagina(plataforma::informes::Band& cabecera, const QString& nombre, const QString& rotulo,
                      const QString& campo, double ancho) {
    using namespace plataforma::informes;
    // The box starts 1 below the band's current bottom, and the band then grows by 8. For example,
    // a band 20 high gets its box at y 21 and ends at 29.
    const double y = cabecera.height + 1;
    cabecera.shape(nombre + QStringLiteral("Marco"), {0, y, ancho, 6.5});
    Item& r = cabecera.label(nombre + QStringLiteral("Rotulo"), {1.5, y + 1, ancho - 3, 5}, rotulo).bold().points(10);
    // The field starts 1 after the caption's width, measured in the caption's own bold 10-point
    // font, so it follows a caption of any length.
    const double x = 1.5 + textWidth(mapped(r.font), rotulo) + 1;
    cabecera.field(nombre, {x, y + 1, ancho - x - 1.5, 5}, campo).bold().points(10);
    cabecera.height = y + 8;
}

ValoresLinea ValoresDeLinea(double precioNeto, double descuento, double impuesto, double cantidad) {
    ValoresLinea v;
    // Percentages are whole numbers. For example, price 100, discount 10, tax 21 and quantity 3
    // give ImporteDescuento 10, a net of 90, PVP 90 + 18.9 = 108.9 and PVP_Total 326.7.
    v.ImporteDescuento = descuento * precioNeto * 0.01;
    const double neto = precioNeto - v.ImporteDescuento;
    v.PVP = neto + impuesto * neto * 0.01;
    v.PVP_Total = v.PVP * cantidad;
    return v;
}

ValoresLinea ValoresDeLinea(const plataforma::informes::RowSource& fila) {
    return ValoresDeLinea(Numero(fila, QStringLiteral("PRECIO_NETO")), Numero(fila, QStringLiteral("DESCUENTO")),
                          Numero(fila, QStringLiteral("IMPUESTO")), Numero(fila, QStringLiteral("CANTIDAD")));
}
