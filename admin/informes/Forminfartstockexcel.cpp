/*
 * Writes the stock export of one warehouse. CargarDatos stores the warehouse and names the file.
 * Because the constructor sets GenerarAlMostrar, showing the window runs GenerarFichero, which
 * writes the header and then the lines through EscribirPreguntando. CargarDatos must therefore be
 * called before the window is shown. The lines come from one select, with their columns looked up
 * by name.
 */
#include "admin/informes/Forminfartstockexcel.h"

#include "admin/informes/Piezasinformes.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Exportacion.h"
#include "shared/datos/Mdatos.h"


TfrmInfArtStockExcel* frmInfArtStockExcel = nullptr;

TfrmInfArtStockExcel::TfrmInfArtStockExcel(QWidget* owner)
    : TfrmExportacion(QStringLiteral("frmInfArtStockExcel"),
                      QStringLiteral("Generación de archivo excel - Stock de productos -"), owner),
      Conexion(&ModDatos->ADOConexion) {
    // This makes showEvent queue GenerarFichero the first time the window is shown.
    GenerarAlMostrar = true;
}

void TfrmInfArtStockExcel::CargarDatos(const QString& nombre, const QString& id) {
    NombreAlmacen = nombre;
    IdAlmacen = id;
    Nombrar(QStringLiteral("Stocks_"));
}

void TfrmInfArtStockExcel::EscribirCabecera(EscritorExportacion& e) {
    // 11 header fields, including an empty one before "Id. Familia", matching the "; ; " each row
    // writes there.
    e << QStringLiteral("Id Art.; Código Art.; Nombre Artículo; Uds. Stock; Dosis; Stock Mínimo; Stock Máximo; "
                        "Pendiente Recibir; ; Id. Familia; Nombre Familia");
}

void TfrmInfArtStockExcel::EscribirLineas(EscritorExportacion& e) {
    // Every stock row of the warehouse whose article is of a family that exists, by article name.
    const auto filas = Conexion->select(
        QStringLiteral("SELECT PV_STOCK.*, PV_ARTICULOS.ID_ARTICULO AS ID_ART, PV_ARTICULOS.NOMBRE AS NOMBRE_ART,"
                       "PV_ARTICULOS.CODIGO, PV_FAMILIAS.ID_FAMILIA, PV_FAMILIAS.NOMBRE AS NOMBRE_FAMILIA ") +
            QStringLiteral(" FROM (PV_FAMILIAS INNER JOIN PV_ARTICULOS ON PV_FAMILIAS.ID_FAMILIA = "
                           "PV_ARTICULOS.ID_FAMILIA) INNER JOIN PV_STOCK ON PV_ARTICULOS.ID_ARTICULO = "
                           "PV_STOCK.ID_ARTICULO ") +
            QStringLiteral(" WHERE  PV_STOCK.ID_almacen =  :almacen order by PV_ARTICULOS.Nombre, PV_ARTICULOS.ID_ARTICULO"),
        {{QStringLiteral("almacen"), IdDeTexto(IdAlmacen, QStringLiteral("El almacén"))}});
    // Columns are found by name. PV_STOCK.* supplies STOCK, DOSIS, STOCK_MIN, STOCK_MAX and
    // PENDIENTE_RECIBIR.
    const auto columna = [&](const char* n) { return ColumnaDe(*filas, n); };
    // Each value as its field's text: a number with the decimal comma, nothing for an empty one.
    const auto texto = [&](int r, int c) {
        if (filas->isNull(r, c)) return QString();
        const QVariant v = filas->value(r, c);
        // Only doubles go through generalText. Any other type uses its QVariant text.
        return v.typeId() == QMetaType::Double ? plataforma::texto::generalText(v.toDouble()) : v.toString();
    };
    const int id = columna("ID_ART"), codigo = columna("CODIGO"), nombre = columna("NOMBRE_ART"),
              familia = columna("ID_FAMILIA"), nombreFamilia = columna("NOMBRE_FAMILIA");
    const int cantidades[] = {columna("STOCK"), columna("DOSIS"), columna("STOCK_MIN"), columna("STOCK_MAX"),
                              columna("PENDIENTE_RECIBIR")};
    for (int r = 0; r < filas->rowCount(); ++r) {
        // Each row starts on a new line with two blanks. The header itself ends without a line
        // break.
        e << QStringLiteral("\n  ") + texto(r, id);
        // The code, the names and the warehouse go through Campo with TextoSinFormula. The id, the
        // quantities and the family id are written raw.
        e.Campo(QStringLiteral(";"), TextoSinFormula(texto(r, codigo)));
        e.Campo(QStringLiteral("; "), TextoSinFormula(texto(r, nombre)));
        for (const int c : cantidades) e << QStringLiteral("; ") + texto(r, c);
        e << QStringLiteral("; ; ") + texto(r, familia);
        e.Campo(QStringLiteral("; "), TextoSinFormula(texto(r, nombreFamilia)));
    }
    // The warehouse, under the rows.
    e << QStringLiteral("\n") + QStringLiteral("; ").repeated(10) + QStringLiteral("\n; Almacen >> ");
    e.Campo(QStringLiteral("; "), TextoSinFormula(NombreAlmacen));
    e << QStringLiteral("; ").repeated(8);
}

void TfrmInfArtStockExcel::GenerarFichero() {
    EscribirPreguntando([this](EscritorExportacion& e) {
        EscribirCabecera(e);
        EscribirLineas(e);
    });
}
