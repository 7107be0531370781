#pragma once

#include "soporte/EscPos.h"
#include "soporte/Ficheros.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/texto/Texto.h"

#include "venta/impresion/Cimpresoratexto.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

// The message of the printout's ErrorImpresion (or its file's ErrorExportacion);
// empty when it did not throw.
template <typename F>
QString mensajeDe(F&& f) {
    try {
        f();
    } catch (const ErrorImpresion& e) {
        return e.Mensaje();
    } catch (const ErrorExportacion& e) {
        return e.Mensaje();
    }
    return QString();
}

// On paper of `ancho` columns (normal font), the lines from the one that begins with
// `inicio` up to `siguiente`: the identifier is whole in them (blanks aside), each
// ends (with its CR LF, or filling a paper under 80 columns, where the printer goes on
// by itself), and `siguiente` is a line of its own (a line before it that lost its
// line feed on wider paper runs on into it).
inline ::testing::AssertionResult identificadorEntero(const QByteArray& impreso, int ancho, const QString& inicio,
                                                      const QString& identificador, const QString& siguiente) {
    const QStringList lineas = soporte::decodificarEscPos(impreso, ancho);
    const auto fallo = [&](const QString& que) {
        return ::testing::AssertionFailure() << que.toStdString() << "\n" << lineas.join(QLatin1Char('\n')).toStdString();
    };
    qsizetype desde = 0;
    const auto empieza = [&](const QString& l) {
        return l.startsWith(QLatin1Char('|')) && soporte::textoDeLinea(l).trimmed().startsWith(inicio);
    };
    while (desde < lineas.size() && !empieza(lineas[desde])) ++desde;
    if (desde == lineas.size()) return fallo(QStringLiteral("no hay línea que empiece por ") + inicio);
    QString leido;
    for (qsizetype i = desde; i < lineas.size(); ++i) {
        const QString& l = lineas[i];
        if (!l.startsWith(QLatin1Char('|'))) return fallo(QStringLiteral("un comando antes de ") + siguiente);
        const QString t = soporte::textoDeLinea(l);
        if (t.trimmed() == siguiente && !l.endsWith(QStringLiteral("[SIN SALTO]"))) {
            if (QString(leido).remove(QLatin1Char(' ')).endsWith(identificador)) return ::testing::AssertionSuccess();
            return fallo(QStringLiteral("el identificador no está entero: ") + leido);
        }
        if (!soporte::terminaEnElPapel(l, ancho)) return fallo(QStringLiteral("una línea sin su salto: ") + l);
        leido += t;
    }
    return fallo(siguiente + QStringLiteral(" no está en una línea propia"));
}

// Paper widths in columns with a left and a right margin, as a desk's format gives
// them, and customers' document numbers as long as their column holds.
struct Disposicion {
    int ancho, izquierdo, derecho;
};
inline constexpr Disposicion kDisposiciones[] = {{32, 0, 0},  {32, 2, 1},  {40, 0, 0},  {40, 5, 0},
                                                 {80, 0, 0},  {80, 5, 0},  {80, 2, 1},  {100, 0, 0},
                                                 {100, 3, 2}, {132, 0, 0}, {132, 6, 0}};
inline const char* const kNifsLargos[] = {"B8765432101234567890", "84100123456789012345678901234567890123456789012345"};
// Paper of 80 columns and more, with no margins, a left one and a right one.
inline constexpr Disposicion kPapelesAnchos[] = {{80, 0, 0},  {80, 5, 0},  {80, 0, 5},  {100, 0, 0}, {100, 5, 0},
                                                 {100, 0, 5}, {132, 0, 0}, {132, 5, 0}, {132, 0, 5}};

// A printout's lines as a person reads them: their words, a rule or a row of stars
// as one "-" or "*"; commands and blank lines left out.
inline QStringList lineasLeidas(const QByteArray& impreso, int ancho) {
    static const QRegularExpression regla(QStringLiteral("-{2,}")), estrellas(QStringLiteral("\\*{2,}"));
    QStringList leidas;
    for (const QString& l : soporte::decodificarEscPos(impreso, ancho)) {
        const QString leida = soporte::textoDeLinea(l).simplified().replace(regla, QStringLiteral("-")).replace(
            estrellas, QStringLiteral("*"));
        if (l.startsWith(QLatin1Char('|')) && !leida.isEmpty()) leidas << leida;
    }
    return leidas;
}

// On paper of 80 columns and more: every line of the printout ends with its line
// feed, within the 79 bytes a line is sent in (its line feed counted once), and it
// reads as `referencia` line by line.
inline ::testing::AssertionResult enteroEnPapelAncho(const QByteArray& impreso, int ancho,
                                                     const QStringList& referencia) {
    const QStringList lineas = soporte::decodificarEscPos(impreso, ancho);
    const auto fallo = [&](const QString& que) {
        return ::testing::AssertionFailure() << que.toStdString() << "\n" << lineas.join(QLatin1Char('\n')).toStdString();
    };
    for (const QString& l : lineas) {
        if (l == QStringLiteral("[LF]") || (l.startsWith(QLatin1Char('|')) && !soporte::terminaEnElPapel(l, ancho)))
            return fallo(QStringLiteral("una línea sin su salto: ") + l);
        if (l.startsWith(QLatin1Char('|')) && soporte::textoDeLinea(l).size() + 1 > TImpresoraTexto::kMaxLinea)
            return fallo(QStringLiteral("una línea de más de 79 bytes: ") + l);
    }
    const QStringList leidas = lineasLeidas(impreso, ancho);
    for (qsizetype i = 0; i < std::max(leidas.size(), referencia.size()); ++i)
        if (leidas.value(i) != referencia.value(i))
            return fallo(QStringLiteral("se lee «%1» donde en 40 columnas «%2»").arg(leidas.value(i), referencia.value(i)));
    return ::testing::AssertionSuccess();
}

// A small restaurant on each engine, through the sales terminal's data module:
// establishment 1 with its header, footer and rate names; desk 2 "Caja barra"
// printing to a file, 40 columns without decimals; waiter 3 "Carmen"; table 7 "T4";
// ticket 27 of table 7 opened on 15/03/2024 at 21:30:05 with
//   1  2 x Caña           1,10   2,20
//   2  1 x Bocadillo lomo 5,50   5,50, discount 10 % (0,55)
//   3      Extra queso (modifier of line 2)  1,10
//   4  1 x Agua, invited
//   5  1 x Pan, not printed   0,55
// (total 8,80), paid 5,00 in cash (10,00 handed over) and 2,00 by card, the rest
// on credit to customer 5. Remote printers: 1 "Cocina" (bocadillo, pan),
// 2 "Barra" (caña, agua, and article 20, which is also the modifier's id),
// 3 "Almacén" inactive (everything).
class BaseImpresion : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int si = conexion().trueValue();
        sql("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, CABECERA_1, CABECERA_2, CABECERA_3, "
            "CABECERA_4, PIE_1, PIE_2, PIE_3, NOM_TARIFA1, NOM_TARIFA3, IMPRIMIR_TARIFA, IMPRIMIR_REFERENCIA, "
            "IMPRIMIR_LOGO_TICKET) VALUES (1, 'Bar La Plaza', 'Bar La Plaza', 'C/ Mayor, 3 - Teruel', "
            "'NIF B44123456', '', 'Gracias por su visita', '', '¡Vuelva pronto!', 'Barra', 'Terraza', :si, 0, :si)",
            {{"si", si}});
        impresoraCaja = dir.filePath(QStringLiteral("caja2.prn"));
        sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, NOMBRE_IMPRESORA) VALUES (2, 'Caja barra', :p)",
            {{"p", impresoraCaja}});
        sql("INSERT INTO PV_FORMATO_TICKETS (ID_ESTABLECIMIENTO, ID_CAJA, MARGEN_SUPERIOR, MARGEN_IZQUIERDO, ANCHO, "
            "MARGEN_DERECHO, NUM_DECIMALES_UDS) VALUES (1, 2, 2, 0, 40, 0, 0)");
        sql("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO) VALUES (3, 'Carmen')");
        sql("INSERT INTO PV_MESAS (ID_MESA, CODIGO, NOMBRE, ESTADO, Id_Sala) VALUES (7, 'T4', 'Mesa 4', 1, 1)");
        const auto articulo = [&](int id, const char* nombre, bool imprimir) {
            sql("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, NOMBRE_KVO, IMPRIMIR, ACTIVO) "
                "VALUES (:id, :n, :n, :imp, :si)",
                {{"id", id}, {"n", QString::fromUtf8(nombre)}, {"imp", imprimir ? si : 0}, {"si", si}});
        };
        articulo(10, "Caña", true);
        articulo(11, "Bocadillo lomo", true);
        articulo(12, "Agua", true);
        articulo(13, "Pan", false);
        articulo(20, "Vermut", true);
        sql("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, NOMBRE, IMPORTE, IMPRIMIR, ACTIVO) "
            "VALUES (20, 'Extra queso', 1, :si, :si)",
            {{"si", si}});
        sql("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_USUARIO, ID_ESTABLECIMIENTO, ID_MESA, ESTADO, "
            "FECHA_APERTURA, IDLOTE, IdCliente, SERIE) VALUES (27, '27', 2, 3, 1, 7, '6', :f, 1, 5, 'A')",
            {{"f", plataforma::texto::toOleDate(QDateTime(QDate(2024, 3, 15), QTime(21, 30, 5)))}});
        linea(1, 2, "0", 1, 10, 0, 1.0);
        linea(2, 1, "0", 1, 11, 10, 5.0);
        linea(3, 1, "1", 1, 20, 0, 1.0);
        linea(4, 1, "5", 1, 12, 100, 1.0);
        linea(5, 1, "0", 1, 13, 0, 0.5);
        sql("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO) VALUES (1, 'Efectivo', 1)");
        sql("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO) VALUES (2, 'Tarjeta', 2)");
        cobro(1, 5.0, 10.0);
        cobro(2, 2.0, 2.0);
        sql("INSERT INTO Clientes (IdCliente, CIF, RazonSocial, DireccionFacturacion, CodPostal, CodPais, "
            "CodProvincia, CodPoblacion) VALUES (5, 'B87654321', 'Hostal Río Seco S.L.', 'Avda. de Aragón, 12', "
            "'44001', 1, 44, 216)");
        sql("INSERT INTO ZULPaises (Codigo, Nombre) VALUES (1, 'España')");
        sql("INSERT INTO ZULProvincias (CodPais, Codigo, Nombre) VALUES (1, 44, 'Teruel')");
        sql("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (1, 44, 216, 'Teruel')");

        const auto remota = [&](int id, const char* nombre, const QString& ruta, bool activa) {
            sql("INSERT INTO PV_REMOTAS (ID_REMOTA, NOMBRE, PATH, ACTIVO) VALUES (:id, :n, :p, :a)",
                {{"id", id}, {"n", QString::fromUtf8(nombre)}, {"p", ruta}, {"a", activa ? si : 0}});
        };
        remota(1, "Cocina", dir.filePath(QStringLiteral("cocina.prn")), true);
        remota(2, "Barra", dir.filePath(QStringLiteral("barra.prn")), true);
        remota(3, "Almacén", dir.filePath(QStringLiteral("almacen.prn")), false);
        for (const auto& [articulo, remotaId] :
             std::initializer_list<std::pair<int, int>>{{11, 1}, {13, 1}, {10, 2}, {12, 2}, {20, 2},
                                                        {10, 3}, {11, 3}, {12, 3}, {13, 3}})
            sql("INSERT INTO PV_ARTICULOS_REMOTAS (ID_ARTICULO, ID_REMOTA) VALUES (:a, :r)",
                {{"a", articulo}, {"r", remotaId}});
    }

    void sql(const char* s, std::initializer_list<std::pair<const char*, QVariant>> valores = {}) {
        plataforma::bd::Params p;
        for (const auto& [nombre, valor] : valores) p.push_back({QString::fromLatin1(nombre), valor});
        conexion().execute(QString::fromUtf8(s), p);
    }
    void linea(int n, double cantidad, const char* tipo, int tarifa, int articulo, double descuento, double neto) {
        sql("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, ID_ARTICULO, DESCUENTO, "
            "PRECIO_NETO, IMPUESTO) VALUES (27, :l, :c, :t, :ta, :a, :d, :p, 10)",
            {{"l", n}, {"c", cantidad}, {"t", QString::fromLatin1(tipo)}, {"ta", tarifa}, {"a", articulo},
             {"d", descuento}, {"p", neto}});
    }
    void cobro(int forma, double cobrado, double recibido) {
        sql("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) "
            "VALUES (27, :f, :c, :r)",
            {{"f", forma}, {"c", cobrado}, {"r", recibido}});
    }

    // The desk's ticket format, or its invoice format (which has no right margin), at
    // that width and margins; what a trace says of it.
    ::testing::Message disposicion(bool factura, const Disposicion& d) {
        if (factura)
            sql("UPDATE PV_FORMATO_FACTURAS SET CARACTERES_X_LINEA = :a, MARGEN_IZQUIERDO = :i",
                {{"a", d.ancho}, {"i", d.izquierdo}});
        else
            sql("UPDATE PV_FORMATO_TICKETS SET ANCHO = :a, MARGEN_IZQUIERDO = :i, MARGEN_DERECHO = :d",
                {{"a", d.ancho}, {"i", d.izquierdo}, {"d", d.derecho}});
        return ::testing::Message() << d.ancho << " columnas, márgenes " << d.izquierdo << "/"
                                    << (factura ? 0 : d.derecho);
    }

    // Customer 5 with each long document number, on each width and margins of the
    // desk's ticket format (or of its invoice format): what `componer` prints holds the
    // number whole after the line that begins with `inicio`, and the customer's name
    // on a line of its own (identificadorEntero).
    template <class Componer>
    void nifEnteroEnCadaDisposicion(bool factura, const QString& inicio, Componer componer) {
        for (const char* nif : kNifsLargos) {
            sql("UPDATE Clientes SET CIF = :c WHERE IdCliente = 5", {{"c", QString::fromLatin1(nif)}});
            for (const Disposicion& d : kDisposiciones) {
                SCOPED_TRACE(::testing::Message() << nif << ", " << disposicion(factura, d));
                EXPECT_TRUE(identificadorEntero(componer(), d.ancho, inicio, QString::fromLatin1(nif),
                                                QStringLiteral("Hostal Río Seco S.L.")));
            }
        }
    }

    // What `componer` prints on each paper of 80 columns and more (kPapelesAnchos)
    // reads as on 40 columns without margins, every line ended within the 79 bytes a
    // line is sent in (enteroEnPapelAncho); among its lines as read (lineasLeidas) are
    // `enteras`: an article's quantity, price and amount, a heading ending in a NIF.
    template <class Componer>
    void comoEn40ColumnasEnPapelAncho(bool factura, const QStringList& enteras, Componer componer) {
        disposicion(factura, {40, 0, 0});
        const QStringList referencia = lineasLeidas(componer(), 40);
        for (const QString& linea : enteras)
            ASSERT_TRUE(referencia.contains(linea)) << linea.toStdString() << "\n"
                                                    << referencia.join(QLatin1Char('\n')).toStdString();
        for (const Disposicion& d : kPapelesAnchos) {
            SCOPED_TRACE(disposicion(factura, d));
            EXPECT_TRUE(enteroEnPapelAncho(componer(), d.ancho, referencia));
        }
    }

    // The golden files beside these tests.
    static QString dorados() {
        return soporte::carpetaFuentes(QStringLiteral("tests/venta/impresion/dorados"));
    }

    static constexpr int kAncho = 40;  // the desk's ticket format
    plataforma::dispositivos::FakePrinters sinImpresoras{QStringList()};
    QString impresoraCaja;
};
