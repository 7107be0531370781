/*
 * Plain computations for the catalogue windows: prices with and without tax, the order in which an
 * article's texts are checked, the short name, and how a picture path is stored and shown.
 */
#include "admin/maestros/ReglasCatalogo.h"

#include "plataforma/texto/Rutas.h"
#include "plataforma/texto/Texto.h"

#include <QDir>
#include <QFileInfo>

// Example: a net price of 10 at 21% gives 10 × 21 × 0.01 + 10 = 12.1.
double PrecioConImpuesto(double neto, double porcentaje) { return neto * porcentaje * 0.01 + neto; }

// This is the inverse of PrecioConImpuesto: 12.1 at 21% gives 12.1 / 1.21 = 10.
double PrecioNeto(double pvp, double porcentaje) { return pvp / (porcentaje * 0.01 + 1); }

bool TextoVacio(const QString& texto) { return texto.isEmpty() || texto == QLatin1String("0"); }

// The checks stop at the first empty text, so a form with both the name and the code empty reports
// only Nombre.
FalloArticulo ComprobarArticulo(const TextosArticulo& a) {
    if (TextoVacio(a.nombre)) return FalloArticulo::Nombre;
    if (TextoVacio(a.familia)) return FalloArticulo::Familia;
    if (TextoVacio(a.impuesto)) return FalloArticulo::Impuesto;
    if (TextoVacio(a.nombreKvo)) return FalloArticulo::NombreKvo;
    if (TextoVacio(a.codigo)) return FalloArticulo::Codigo;
    return FalloArticulo::Ninguno;
}

QString MensajeFallo(FalloArticulo fallo) {
    switch (fallo) {
    // Ninguno gives an empty text. The return after the switch is reached only by a value outside
    // the enum.
    case FalloArticulo::Ninguno: return QString();
    case FalloArticulo::Nombre:
        return QStringLiteral(" La caja de texto nombre está vacía. \n Por favor,Introduzca un dato válido");
    case FalloArticulo::Familia:
        return QStringLiteral(" La lista familia está vacía. \n Por favor, seleccione un dato válido");
    case FalloArticulo::Impuesto:
        return QStringLiteral(" La caja de texto stock impuestos vacía. \n Por favor,Introduzca un dato válido");
    case FalloArticulo::NombreKvo:
        return QStringLiteral(" La caja de texto nombre del Kvo está vacía. \n Por favor,Introduzca un dato válido");
    case FalloArticulo::Codigo:
        return QStringLiteral(" La caja de texto código está vacía. \n Por favor,Introduzca un dato válido");
    }
    return QString();
}

QString NombreCortoDe(const QString& nombre) { return plataforma::texto::leftChars(nombre, 20); }

QString RutaImagenRelativa(const QString& carpetaImagenes, const QString& fichero) {
    // The folder is made absolute and the chosen file is then expressed relative to it. With the
    // folder C:/img, the file C:/img/a.bmp gives "a.bmp" and C:/otros/b.bmp gives
    // "..\otros\b.bmp".
    const QDir carpeta(QFileInfo(plataforma::texto::localPath(carpetaImagenes)).absoluteFilePath());
    QString relativa = carpeta.relativeFilePath(QFileInfo(fichero).absoluteFilePath());
    return relativa.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString NombreImagenMostrada(const QString& imagen) {
    // The caller places the returned name under the images folder.
    return imagen.isEmpty() ? QStringLiteral("SinImg.bmp") : imagen;
}
