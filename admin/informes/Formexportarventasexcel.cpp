/*
 * Writes the sales export. CargarDatos builds a bound statement from the selection, keeps the
 * statement and the six condition captions, names the file, and then writes through Escribir a
 * banner, the conditions, a header line and one line per sold row. Rows come from selectInBatches
 * 20000 at a time, and the anonymous Filas class turns each row into bytes. One Filas lives for
 * the whole file, so its caches of converted texts, number texts and the last date text carry
 * across batches. The Columna enum gives the positions of the statement's 16 columns, so it must
 * follow the SELECT's column order.
 */
#include "admin/informes/Formexportarventasexcel.h"

#include "admin/informes/Lanzadorinforme.h"
#include "admin/informes/Piezasinformes.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Exportacion.h"
#include "shared/datos/Mdatos.h"

#include <charconv>
#include <unordered_map>

// Global instance pointer, null until something assigns it.
TfrmExportarVentasExcel* frmExportarVentasExcel = nullptr;

namespace {

using plataforma::bd::RecordStore;

// The columns of a row, as the statement gives them.
enum Columna { Serie, Numero, Fecha, Caja, Usuario, Linea, Grupo, Familia, Articulo, Nombre, Tipo, Tarifa, Cantidad,
               Descuento, Precio, Impuesto };

// A line of the file from a row of the statement, built as bytes: plain ASCII
// values go as they are; a text with other letters, a ";", a quote or a line
// break is quoted and converted once, and kept for the rows that repeat it. A
// series or a name that a spreadsheet would take for a formula gets one blank
// before it (TextoSinFormula).
class Filas {
public:
    // e_ is a reference, so a Filas must not outlive the writer it was given.
    explicit Filas(EscritorExportacion& e) : e_(e) {}

    void Escribir(const RecordStore& f, int r) {
        linea_.truncate(0);  // its room kept for the next line
        // The series opens the line with no ";" before it and is checked for a formula start. The
        // number follows with its ";" and no formula check.
        texto(f, r, Serie, false, true);
        texto(f, r, Numero, true, false);
        // The closing time, the same for the lines of one ticket.
        const bool nula = f.isNull(r, Fecha);
        const double fecha = nula ? 0 : numero(f, r, Fecha);
        // The date text is rebuilt only when the null flag or the value changes. The starting
        // state (null, 0, empty text) means a first null date reuses the empty text with no
        // conversion.
        if (nula != fechaNula_ || fecha != fecha_) {
            fechaNula_ = nula;
            fecha_ = fecha;
            textoFecha_ = nula ? QByteArray() : plataforma::texto::oleDateTimeToStr(fecha).toLatin1();
        }
        linea_ += ';';
        linea_ += textoFecha_;
        // Each plano call writes its own ";" before its value.
        for (int c : {Caja, Usuario, Linea, Grupo, Familia, Articulo}) plano(f, r, c);
        texto(f, r, Nombre, true, true);
        for (int c : {Tipo, Tarifa, Cantidad, Descuento, Precio}) plano(f, r, c);
        // This ";" ends the Precio field. Each of the three amounts then gets a trailing ";", so a
        // line ends "…;sinIva;iva;conIva;" before CRLF. The 15 columns up to Precio plus these
        // three amounts match the 18 header names; Impuesto appears only through them.
        linea_ += ';';
        // net = price less its discount; without tax = net × quantity (a double); its tax; with tax.
        const long double precio = numero(f, r, Precio), impuesto = numero(f, r, Impuesto);
        // Worked example: precio 10, descuento 20, cantidad 3, impuesto 10 give neto 10 - 2 = 8,
        // sinIva 24, iva 2.4 and conIva (8 + 0.8) × 3 = 26.4. sinIva is rounded to double before
        // iva is taken from it, and conIva comes from neto rather than from sinIva + iva.
        const long double neto = precio - precio * numero(f, r, Descuento) * 0.01L;
        const double sinIva = static_cast<double>(neto * numero(f, r, Cantidad));
        const long double iva = sinIva * impuesto * 0.01L;
        const long double conIva = (neto + neto * impuesto * 0.01L) * numero(f, r, Cantidad);
        for (const long double importe : {static_cast<long double>(sinIva), iva, conIva}) {
            char b[64];
            // fixed2 writes the text into b, and its returned count is the number of bytes
            // appended.
            linea_.append(b, plataforma::texto::fixed2(importe, b));
            linea_ += ';';
        }
        linea_ += "\r\n";
        e_.Bytes(linea_);
    }

private:
    // Int and Float are widened to long double. Any other kind counts as 0.
    static long double numero(const RecordStore& f, int r, int c) {
        switch (f.kind(r, c)) {
        case RecordStore::Kind::Int: return static_cast<long double>(f.intAt(r, c));
        case RecordStore::Kind::Float: return f.floatAt(r, c);
        default: return 0;
        }
    }

    // `formula`: a text column that a spreadsheet would read as a formula when
    // it begins like one (never a number's column, whatever its kind here).
    void texto(const RecordStore& f, int r, int c, bool separado, bool formula) {
        // A null value is treated as an empty view, giving an empty field.
        const std::string_view v = f.isNull(r, c) ? std::string_view() : f.bytesAt(r, c);
        // The blank is needed only for a column checked for formulas whose first byte
        // EmpiezaFormula accepts.
        const bool blanco = formula && !v.empty() && EmpiezaFormula(v.front());
        bool sencillo = !blanco;
        // A value takes the plain path only if every byte is below 0x80 and none is ";", a quote,
        // CR or LF. A value needing the blank never takes it.
        for (const char x : v)
            sencillo = sencillo && static_cast<unsigned char>(x) < 0x80 && x != ';' && x != '"' && x != '\n' && x != '\r';
        if (sencillo) {
            if (separado) linea_ += ';';
            linea_.append(v.data(), static_cast<qsizetype>(v.size()));
            return;
        }
        // Looked up without a copy; copied once, when first met.
        auto& convertidos = convertidos_[(separado ? 1 : 0) + (blanco ? 2 : 0)];
        // fromRawData wraps the batch's bytes only for the lookup. The inserted key is a deep
        // copy, because the cache outlives each batch.
        auto hecho = convertidos.constFind(QByteArray::fromRawData(v.data(), static_cast<qsizetype>(v.size())));
        if (hecho == convertidos.constEnd()) {
            const QByteArray valor(v.data(), static_cast<qsizetype>(v.size()));
            const QString texto = QString::fromUtf8(valor);
            hecho = convertidos.insert(valor, BytesExportacion(CampoExportacion(separado ? QStringLiteral(";") : QString(),
                                                                                formula ? TextoSinFormula(texto) : texto)));
        }
        linea_ += *hecho;
    }

    // Whole numbers as they are; others as the field's plain text (decimal comma).
    void plano(const RecordStore& f, int r, int c) {
        // The separator goes first. The Text case removes it again because texto writes its own.
        linea_ += ';';
        switch (f.kind(r, c)) {
        case RecordStore::Kind::Int: {
            char b[24];
            // to_chars writes an integer with no locale, for example -12 as "-12".
            const auto fin = std::to_chars(b, b + sizeof b, f.intAt(r, c)).ptr;
            linea_.append(b, fin - b);
            break;
        }
        case RecordStore::Kind::Float: {
            // Prices, quantities and discounts repeat: each text is made once.
            const double v = f.floatAt(r, c);
            // Keyed by the exact double, so a value such as 1.5 repeated on many lines is
            // converted once. The map grows with the number of distinct values in the whole
            // export.
            auto hecho = numeros_.find(v);
            if (hecho == numeros_.end())
                hecho = numeros_.emplace(v, plataforma::texto::generalText(v).toLatin1()).first;
            linea_ += hecho->second;
            break;
        }
        case RecordStore::Kind::Text: {
            // chop(1) drops the ";" just added, since texto with separado adds one itself, which
            // is inside the converted bytes when the value needs conversion.
            linea_.chop(1);
            texto(f, r, c, true, false);
            break;
        }
        // Any other kind leaves only the ";", an empty field.
        default: break;
        }
    }

    EscritorExportacion& e_;
    QByteArray linea_;
    bool fechaNula_ = true;
    double fecha_ = 0;
    QByteArray textoFecha_;
    // Without and with the ";" before; the same with the blank before a formula.
    QHash<QByteArray, QByteArray> convertidos_[4];
    std::unordered_map<double, QByteArray> numeros_;
};

}  // namespace

TfrmExportarVentasExcel::TfrmExportarVentasExcel(QWidget* owner)
    : TfrmExportacion(QStringLiteral("frmExportarVentasExcel"), QStringLiteral("Exportación de datos de ventas a Excel"),
                      owner),
      Conexion(&ModDatos->ADOConexion) {}

void TfrmExportarVentasExcel::CargarDatos(bool seriesTodas, const QString& serie, bool gruposTodos,
                                          const QString& idGrupo, bool familiasTodas, const QString& idFamilia,
                                          bool usuariosTodos, const QString& idUsuario, bool cajasTodas,
                                          const QString& idCaja, const QDateTime& desde, const QDateTime& hasta,
                                          bool porTurno, const QString& lote, const QString& descTurno) {
    // What is asked, as the statement reads it; every value bound.
    const QString esModificador = QStringLiteral("PV_FACTURAS_LINEAS.TIPO_LINEA = '1'");
    // The establishment is always bound. The other parameters are added only when their condition
    // is added to the statement.
    plataforma::bd::Params p{{QStringLiteral("establecimiento"), EstablecimientoInformes()}};
    // esModificador is inserted through %1 three times. Lines of type '1' take their name and
    // family from PV_MODIFICADORES, and others from PV_ARTICULOS. Each LEFT JOIN also tests the
    // type, so a line joins only one of the two. The WHERE keeps invoices of estado '2' whose
    // modifier exists, or whose article's family exists.
    QString sql =
        QStringLiteral("SELECT PV_FACTURAS.SERIE, PV_FACTURAS.NUMERO, PV_FACTURAS.FECHA_CIERRE, PV_FACTURAS.ID_CAJA, "
                       "PV_FACTURAS.ID_USUARIO, PV_FACTURAS_LINEAS.LINEA, PV_FAMILIAS.ID_GRUPO, PV_FAMILIAS.ID_FAMILIA, "
                       "PV_FACTURAS_LINEAS.ID_ARTICULO, CASE WHEN %1 THEN PV_MODIFICADORES.NOMBRE ELSE "
                       "PV_ARTICULOS.NOMBRE END AS NOMBRE, PV_FACTURAS_LINEAS.TIPO_LINEA, PV_FACTURAS_LINEAS.TARIFA, "
                       "PV_FACTURAS_LINEAS.CANTIDAD, PV_FACTURAS_LINEAS.DESCUENTO, PV_FACTURAS_LINEAS.PRECIO_NETO, "
                       "PV_FACTURAS_LINEAS.IMPUESTO")
            .arg(esModificador) +
        QStringLiteral(" FROM (((PV_FACTURAS INNER JOIN PV_FACTURAS_LINEAS ON PV_FACTURAS.ID_FACTURA = "
                       "PV_FACTURAS_LINEAS.ID_FACTURA) LEFT JOIN PV_ARTICULOS ON NOT (%1) AND "
                       "PV_ARTICULOS.ID_ARTICULO = PV_FACTURAS_LINEAS.ID_ARTICULO) LEFT JOIN PV_MODIFICADORES ON %1 "
                       "AND PV_MODIFICADORES.ID_MODIFICADOR = PV_FACTURAS_LINEAS.ID_ARTICULO) LEFT JOIN PV_FAMILIAS ON "
                       "PV_FAMILIAS.ID_FAMILIA = CASE WHEN %1 THEN PV_MODIFICADORES.ID_FAMILIA ELSE "
                       "PV_ARTICULOS.ID_FAMILIA END")
            .arg(esModificador) +
        QStringLiteral(" WHERE PV_FACTURAS.estado = '2' AND ((%1 AND PV_MODIFICADORES.ID_MODIFICADOR IS NOT NULL) OR "
                       "(NOT (%1) AND PV_FAMILIAS.ID_FAMILIA IS NOT NULL))")
            .arg(esModificador);
    if (porTurno) {
        // The batch is the desk's: a report on all desks is always by dates.
        sql += QStringLiteral(" AND PV_FACTURAS.IDLOTE = :lote");
        // The batch text goes through IdDeTexto, which is given "El turno" to name the field.
        p.push_back({QStringLiteral("lote"), IdDeTexto(lote, QStringLiteral("El turno"))});
    } else {
        // Only the dates of desde and hasta are used, and their times are dropped. RangoDeDias
        // supplies both the condition and its parameters.
        const RangoDias rango = RangoDeDias(desde.date(), hasta.date());
        sql += QStringLiteral(" AND  ") + rango.Condicion(QStringLiteral("PV_FACTURAS.FECHA_CIERRE"));
        for (const auto& r : rango.Parametros()) p.push_back(r);
    }
    sql += QStringLiteral(" AND PV_FACTURAS.ID_ESTABLECIMIENTO = :establecimiento");
    if (!gruposTodos) {
        sql += QStringLiteral(" AND PV_FAMILIAS.ID_GRUPO = :grupo");
        p.push_back({QStringLiteral("grupo"), IdDeTexto(idGrupo, QStringLiteral("El grupo"))});
    }
    if (!familiasTodas) {
        sql += QStringLiteral(" AND PV_FAMILIAS.ID_FAMILIA = :familia");
        p.push_back({QStringLiteral("familia"), IdDeTexto(idFamilia, QStringLiteral("La familia"))});
    }
    if (!seriesTodas) {
        sql += QStringLiteral(" AND PV_FACTURAS.SERIE = :serie");
        // The series is bound as text as given, with no id conversion.
        p.push_back({QStringLiteral("serie"), serie});
    }
    if (!cajasTodas) {
        sql += QStringLiteral(" AND PV_FACTURAS.ID_CAJA = :caja");
        p.push_back({QStringLiteral("caja"), IdDeTexto(idCaja, QStringLiteral("La caja"))});
    }
    if (!usuariosTodos) {
        sql += QStringLiteral(" AND PV_FACTURAS.ID_USUARIO = :usuario");
        p.push_back({QStringLiteral("usuario"), IdDeTexto(idUsuario, QStringLiteral("El usuario"))});
    }
    // Ordering by closing time and invoice keeps a ticket's lines together, which lets Filas reuse
    // the date text.
    sql += QStringLiteral(" ORDER BY PV_FACTURAS.FECHA_CIERRE,PV_FACTURAS.ID_FACTURA,PV_FACTURAS_LINEAS.ID_ARTICULO,"
                          "PV_FACTURAS_LINEAS.LINEA ");

    // Only the statement is kept; the bound values stay in p.
    Consulta = sql;
    CondSerie = seriesTodas ? QStringLiteral("TODAS LAS SERIES") : QStringLiteral(" SERIE : ") + serie;
    CondGrupo = gruposTodos ? QStringLiteral("TODOS LOS GRUPOS") : QStringLiteral("GRUPO : ") + idGrupo;
    CondFamilia = familiasTodas ? QStringLiteral("TODAS LAS FAMILIAS") : QStringLiteral("FAMILIA : ") + idFamilia;
    CondCaja = cajasTodas ? QStringLiteral("TODAS LAS CAJAS") : QStringLiteral("CAJA : ") + idCaja;
    CondUsuario = usuariosTodos ? QStringLiteral("TODOS LOS USUARIOS") : QStringLiteral(" USUARIOS : ") + idUsuario;
    if (porTurno)
        CondFechas = QStringLiteral(" DATOS DEL TURNO : ") + lote + QStringLiteral(" ") + descTurno;
    else if (desde == hasta)
        CondFechas = QStringLiteral(" DATOS DEL DÍA :") + plataforma::texto::dateToStr(desde.date());
    else
        CondFechas = QStringLiteral(" DATOS DESDE EL DÍA ") + plataforma::texto::dateToStr(desde.date()) +
                     QStringLiteral(" HASTA EL DÍA ") + plataforma::texto::dateToStr(hasta.date());

    // The file is named VENTAS_ plus the moment from Ahora before the write uses it.
    Nombrar(QStringLiteral("VENTAS_"));
    Escribir([&](EscritorExportacion& e) {
        e << "***********************************\n"
          << "*** INFORME DE VENTAS ***\n"
          << "***********************************\n\n"
          << QStringLiteral("CONDICIONES DE LA SELECCIÓN DE DATOS:\n");
        // The six captions in a fixed order, one per line.
        for (const QString* c : {&CondSerie, &CondGrupo, &CondFamilia, &CondCaja, &CondUsuario, &CondFechas})
            e << *c + QStringLiteral("\n");
        e << "\n\n"
          << "Serie Factura ;Numero Factura;Fecha Factura; Id Caja; Usuario; Linea ;Grupo Art;Familia Art; Id. Art; "
             "Descripcion;"
          << "Tipo Linea;Tarifa;Cantidad;Descuento;Precio Neto;Importe Sin Iva;Iva;Importe Con IVA"
          << "\n";
        // A single Filas for the whole file keeps its caches across batches.
        Filas filas(e);
        // Rows are read 20000 at a time, and each batch is written in full before the next is
        // read.
        Conexion->selectInBatches(Consulta, p, 20000, [&](RecordStore& lote) {
            for (int r = 0; r < lote.rowCount(); ++r) filas.Escribir(lote, r);
        });
    });
}
