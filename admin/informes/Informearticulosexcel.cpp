/*
 * Builds the article selection SQL that both the printed list and this export use, and writes the
 * export. CargarDatos only keeps the choice and names the file. When the window generates,
 * GenerarFichero asks before replacing a file, then writes the header and every line in one pass.
 * The lines run the query at writing time, so they show the database as it is then. Prices are the
 * stored net PRECIO_1 to PRECIO_5; the price kind and the names are kept but are not written.
 */
#include "admin/informes/Informearticulosexcel.h"

#include "admin/informes/Piezasinformes.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Exportacion.h"
#include "shared/datos/Mdatos.h"


TInformeArticulosExcel* InformeArticulosExcel = nullptr;

// Three cases arise. A chosen family binds only :familia, and the group is ignored. All groups
// with all families bind nothing. One group with all families binds :grupo and reads that group's
// families through a subquery. "where" or "and" joins the active filter to what precedes it. Ids
// are trimmed, so " -1" also means all.
QString ConsultaArticulos(const QString& idGrupo, const QString& idFamilia, bool soloActivos,
                          plataforma::bd::Params* params) {
    const QString si = BD->BooleanoSQL(true);
    const QString condicion = soloActivos ? QStringLiteral(" where activo =  ") + si : QString();
    const QString continuacion = soloActivos ? QStringLiteral(" and activo =  ") + si : QString();
    const QString orden = QStringLiteral(" order by id_familia,nombre");
    const bool todosGrupos = idGrupo.trimmed() == QLatin1String("-1");
    const bool todasFamilias = idFamilia.trimmed() == QLatin1String("-1");
    if (!todasFamilias) {
        params->push_back({QStringLiteral("familia"), IdDeTexto(idFamilia, QStringLiteral("La familia"))});
        return QStringLiteral("Select * from PV_ARTICULOS where id_Familia = :familia ") + continuacion + orden;
    }
    if (todosGrupos) return QStringLiteral("Select * from PV_ARTICULOS ") + condicion + orden;
    params->push_back({QStringLiteral("grupo"), IdDeTexto(idGrupo, QStringLiteral("El grupo"))});
    return QStringLiteral("Select * from PV_ARTICULOS where id_Familia IN (SELECT PV_FAMILIAS.ID_FAMILIA FROM "
                          "PV_FAMILIAS INNER JOIN PV_GRUPOS ON PV_FAMILIAS.ID_GRUPO = PV_GRUPOS.ID_GRUPO WHERE "
                          "PV_FAMILIAS.ID_GRUPO = :grupo) ") +
           continuacion + orden;
}

TInformeArticulosExcel::TInformeArticulosExcel(QWidget* owner)
    : TfrmExportacion(QStringLiteral("InformeArticulosExcel"), QStringLiteral("InformeArticulosExcel"), owner),
      Conexion(&ModDatos->ADOConexion) {
    // The file is generated as soon as the window is shown.
    GenerarAlMostrar = true;
}

void TInformeArticulosExcel::CargarDatos(const QString& idGrupo, const QString& idFamilia, char tipoPrecio,
                                         const QString& nombreFamilia, const QString& nombreGrupo, bool modelos,
                                         bool soloActivos) {
    IdGrupo = idGrupo;
    IdFamilia = idFamilia;
    TipoPrecio = tipoPrecio;
    NombreFamilia = nombreFamilia;
    NombreGrupo = nombreGrupo;
    Modelos = modelos;
    SoloActivos = soloActivos;
    Nombrar(QStringLiteral("Articulos_"));
}

void TInformeArticulosExcel::EscribirCabecera(EscritorExportacion& e) {
    e << QStringLiteral("Id Art.; Código Art.; Nombre Artículo; Tarifa 1; Tarifa 2; Tarifa 3; Tarifa 4; Tarifa 5; "
                        "Artículo Activo; Controla Stock");
}

void TInformeArticulosExcel::EscribirLineas(EscritorExportacion& e) {
    plataforma::bd::Params p;
    // The query runs with whatever params ConsultaArticulos bound, for example :grupo = 3 for
    // group "3" with all families.
    const auto filas = Conexion->select(ConsultaArticulos(IdGrupo, IdFamilia, SoloActivos, &p), p);
    // Each column's index is looked up once by name and reused for every row.
    const auto columna = [&](const char* n) { return ColumnaDe(*filas, n); };
    const int id = columna("ID_ARTICULO"), codigo = columna("CODIGO"), nombre = columna("NOMBRE"),
              activo = columna("ACTIVO"), stock = columna("TIENE_STOCK");
    const int precios[] = {columna("PRECIO_1"), columna("PRECIO_2"), columna("PRECIO_3"), columna("PRECIO_4"),
                           columna("PRECIO_5")};
    // A null value becomes an empty text, and a null price becomes an empty cell.
    const auto texto = [&](int r, int c) { return filas->isNull(r, c) ? QString() : filas->value(r, c).toString(); };
    const auto precio = [&](int r, int c) {
        return filas->isNull(r, c) ? QString() : plataforma::texto::generalText(filas->value(r, c).toDouble());
    };
    const auto marca = [&](int r, int c) {
        // A null or zero flag is "Falso"; any other value is "Verdadero".
        return !filas->isNull(r, c) && filas->value(r, c).toLongLong() != 0 ? QStringLiteral("Verdadero")
                                                                            : QStringLiteral("Falso");
    };
    for (int r = 0; r < filas->rowCount(); ++r) {
        // Each row begins with a line break, and the header ends without one, so the first row is
        // not glued to the header.
        e << QStringLiteral("\n  ") + texto(r, id);
        e.Campo(QStringLiteral(";"), TextoSinFormula(texto(r, codigo)));
        e.Campo(QStringLiteral("; "), TextoSinFormula(texto(r, nombre)));
        // The five prices follow in rate order, each after "; ".
        for (const int c : precios) e << QStringLiteral("; ") + precio(r, c);
        e << QStringLiteral("; ") + marca(r, activo) + QStringLiteral("; ") + marca(r, stock);
    }
}

void TInformeArticulosExcel::GenerarFichero() {
    // The header and the lines go through the same writer, header first.
    EscribirPreguntando([this](EscritorExportacion& e) {
        EscribirCabecera(e);
        EscribirLineas(e);
    });
}
