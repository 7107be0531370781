#pragma once

#include <QByteArray>
#include <QString>

namespace plataforma::bd {
class Connection;
}
namespace plataforma::informes {
class Report;
struct Band;
}  // namespace plataforma::informes

// What the back office's reports share on paper: the page set-up and the page
// header with the establishment's name, address and logo.

// The establishment as the page header shows it.
struct EstablecimientoInforme {
    QString Nombre, NombreEstab, Nif, Direccion, CPostal, Poblacion, Provincia;
    QByteArray Logotipo;  // the picture's bytes; empty for none
};

// The PV_ESTABLECIMIENTO row of that id; all empty when there is none.
EstablecimientoInforme LeerEstablecimientoInforme(plataforma::bd::Connection& conexion, int idEstablecimiento);

// A4, portrait unless `apaisado`, margins of 10 mm on every side, the page
// header on the first page too, the page footer on the last one too, and the
// report printed even without rows (its headers only).
void PaginaComun(plataforma::informes::Report& informe, bool apaisado = false);

// The page header of every page, across the page's width: the logo at the top
// left (none without a picture); at the right, one under the other, the name in
// bold, "CIF : " and the NIF, the address, and the postal code, four blanks, the
// town, "  -  ", the province; the report's title centred under them; the
// selection caption in bold at the left (on more lines when it is longer) and the
// printing date at the right; "Pág." and the page number at the right. Its items
// are imgLogo, lblNombre, lblCif, lblDireccion, lblPoblacion, lblTitulo, lblInfo,
// lblFechaImpresion and lblPagina; a report may add its own under them (the band
// grows).
plataforma::informes::Band& CabeceraComun(plataforma::informes::Report& informe, const EstablecimientoInforme& est,
                                          const QString& titulo, const QString& info);
