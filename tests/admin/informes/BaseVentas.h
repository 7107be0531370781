#pragma once

// One small bar of two desks for the reports and exports of sales, cash desks,
// articles and stock, on each engine:
// - desks 1 "Barra" and 2 "Terraza"; sellers 1 "Lucía" and 2 "Pedro";
// - groups 1 "Bebidas" (family 1 "Refrescos") and 2 "Cocina" (family 2 "Tapas");
//   articles 1 "Agua; fría" and 3 "Caña" (Refrescos), 2 "Tortilla "casera"" (Tapas),
//   5 "Limón" (Refrescos, inactive); modifiers 3 "Sin cebolla" (Tapas: the same id
//   as the article "Caña") and 4 "Extra" (no family); one tax of 10 %;
// - paid tickets: 1 on desk 1 by Lucía, series A, batch 3, closed 5/3/2026 23:59
//   (2 tortillas at 10,00 less 10 %, "Sin cebolla", 1 agua at 1,00); 2 on desk 2 by
//   Pedro, series B, batch 1, closed 6/3/2026 00:00 (3 cañas at 1,20, "Extra" at
//   0,50); 4 on desk 1 by Pedro, series A, batch 3, closed 4/3/2026 10:00 (1 agua);
//   and ticket 3, sold on credit on desk 1 on 5/3 (never listed);
// - floats and withdrawals on both desks at 23:59 and 00:00, one of two amounts;
// - closings of desk 1 (batches 2, 3, 5, 6 closed; 4 open);
// - warehouses 1 "Central" and 2 "Bodega" with stock rows, NULL and 0 limits among them.

#include "BaseInformes.h"

#include <QDateTime>
#include <ostream>
#include <utility>
#include <vector>

namespace admin_prueba {

using Valores = std::vector<std::pair<const char*, QVariant>>;

inline const QDate kCinco(2026, 3, 5), kSeis(2026, 3, 6), kCuatro(2026, 3, 4);

inline QDateTime dia(const QDate& d) { return {d, QTime(0, 0)}; }
// A list as one line, for comparing lists of rows.
inline QString comoTexto(const QStringList& l) { return l.join(QLatin1String(" | ")); }

class BaseVentas : public BaseInformes {
protected:
    void SetUp() override {
        BaseInformes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QVariant si = conexion().trueValue(), nulo;
        for (const auto& [id, nombre] : {std::pair{1, "Barra"}, std::pair{2, "Terraza"}})
            fila("PV_CAJAS", {{"ID_CAJA", id}, {"CODIGO", QString::number(id)}, {"NOMBRE", u(nombre)}, {"ACTIVO", si}});
        for (const auto& [id, nombre] : {std::pair{1, "Lucía"}, std::pair{2, "Pedro"}})
            fila("PV_USUARIOS", {{"ID_USUARIO", id}, {"USUARIO", u(nombre)}, {"NOMBRE", u(nombre)}, {"ACTIVO", si}});
        fila("PV_IMPUESTOS", {{"ID_IMPUESTO", 1}, {"NOMBRE", u("IVA reducido")}, {"PORCENTAJE", 10}, {"ACTIVO", si}});
        fila("PV_GRUPOS", {{"ID_GRUPO", 1}, {"NOMBRE", u("Bebidas")}, {"ACTIVO", si}});
        fila("PV_GRUPOS", {{"ID_GRUPO", 2}, {"NOMBRE", u("Cocina")}, {"ACTIVO", si}});
        fila("PV_FAMILIAS", {{"ID_FAMILIA", 1}, {"NOMBRE", u("Refrescos")}, {"ID_GRUPO", 1}, {"ACTIVO", si}});
        fila("PV_FAMILIAS", {{"ID_FAMILIA", 2}, {"NOMBRE", u("Tapas")}, {"ID_GRUPO", 2}, {"ACTIVO", si}});
        const struct {
            int id;
            const char* nombre;
            int familia;
            double precio;
            bool activo;
        } articulos[] = {{1, "Agua; fría", 1, 1.00, true},
                         {2, "Tortilla \"casera\"", 2, 10.00, true},
                         {3, "Caña", 1, 1.20, true},
                         {5, "Limón", 1, 0.30, false}};
        for (const auto& a : articulos)
            fila("PV_ARTICULOS", {{"ID_ARTICULO", a.id},
                                  {"CODIGO", QString::number(a.id)},
                                  {"NOMBRE", u(a.nombre)},
                                  {"NOMBRE_KVO", u(a.nombre)},
                                  {"ID_FAMILIA", a.familia},
                                  {"ID_IMPUESTO", 1},
                                  {"PRECIO_1", a.precio},
                                  {"PRECIO_2", a.precio + 0.5},
                                  {"ACTIVO", a.activo ? si : QVariant(0)}});
        fila("PV_MODIFICADORES", {{"ID_MODIFICADOR", 3}, {"NOMBRE", u("Sin cebolla")}, {"ID_FAMILIA", 2}, {"ACTIVO", si}});
        fila("PV_MODIFICADORES", {{"ID_MODIFICADOR", 4}, {"NOMBRE", u("Extra")}, {"ID_FAMILIA", nulo}, {"ACTIVO", si}});

        ticket(1, "1", 1, 1, "A", "2", 3, {kCinco, {23, 59}},
               {{"0", 2, 2, 10.00, 10}, {"1", 3, 1, 0, 0}, {"0", 1, 1, 1.00, 0}});
        ticket(2, "1", 2, 2, "B", "2", 1, {kSeis, {0, 0}}, {{"0", 3, 3, 1.20, 0}, {"1", 4, 1, 0.50, 0}});
        ticket(3, "2", 1, 1, "A", "6", 3, {kCinco, {12, 0}}, {{"0", 1, 5, 1.00, 0}});
        ticket(4, "3", 1, 2, "A", "2", 3, {kCuatro, {10, 0}}, {{"0", 1, 1, 1.00, 0}});

        for (const char* tabla : {"PV_DOTACIONES", "PV_RETIRADAS"}) {
            movimiento(tabla, 1, 1, 1, {kCinco, {23, 59}}, "Cambio", 3, {{1, 50.00}, {2, 10.00}});
            movimiento(tabla, 2, 2, 2, {kSeis, {0, 0}}, "Apertura", 1, {{1, 100.00}});
            movimiento(tabla, 3, 1, 2, {kCuatro, {8, 0}}, "Monedas", 3, {{1, 20.00}});
        }

        // Closings of desk 1: batch, closed when (null: open), opening cash, sales,
        // cash at closing, withdrawn at closing, difference.
        const struct {
            int lote;
            QDateTime cierre;
            double inicio, ventas, fin, retirado, descuadre;
        } cierres[] = {
            {3, {kCinco, {23, 59}}, 100, 21.45, 50, 71.45, 0},
            {2, {kCuatro, {22, 0}}, 80, 300, 100, 280, -0.5},
            {5, {kSeis, {0, 0}}, 100, 10, 100, 10, 1},
            {6, {kCuatro, {21, 0}}, 90, 40, 90, 40.25, 0.25},
            {4, {}, 100, 0, 0, 0, 0},
        };
        for (const auto& c : cierres)
            fila("PV_ARQUEO", {{"Id_Establecimiento", 1},
                               {"Id_Caja", 1},
                               {"Id_Lote", c.lote},
                               {"Contabilizado", c.cierre.isValid() ? si : QVariant(0)},
                               {"Caja_Inicio", c.inicio},
                               {"Usuario_Apertura", 1},
                               {"Fecha_Apertura", ole({kCuatro, {7, 0}})},
                               {"Fecha_Cierre", c.cierre.isValid() ? QVariant(ole(c.cierre)) : nulo},
                               {"Usuario_Cierre", c.cierre.isValid() ? QVariant(2) : nulo},
                               {"Importe_Insertado_Abrir", 20},
                               {"Dot_Adicional", 5},
                               {"Importe_Retirado_Abrir", 0},
                               {"Ret_Adicional", 15},
                               {"Ventas_Lote_Actual", c.ventas},
                               {"Total_Ventas_Lote_Actual", c.ventas},
                               {"Metalico", c.ventas / 2},
                               {"Tarjeta", c.ventas / 2},
                               {"Caja_Fin", c.fin},
                               {"Importe_Retirado", c.retirado},
                               {"Descuadre", c.descuadre}});

        fila("PV_ALMACEN", {{"ID_ALMACEN", 1}, {"NOMBRE", u("Central")}});
        fila("PV_ALMACEN", {{"ID_ALMACEN", 2}, {"NOMBRE", u("Bodega")}});
        // Warehouse 1: agua below its minimum (no maximum), tortilla with a maximum
        // of 0 (none), caña above its maximum, limón without limits; warehouse 2:
        // agua exactly at its minimum and maximum.
        const struct {
            int almacen, articulo;
            QVariant stock, minimo, maximo, pendiente;
        } stocks[] = {
            {1, 1, 5.0, 10.0, nulo, 12.0},
            {1, 2, 50.0, 1.0, 0.0, 0.0},
            {1, 3, 30.5, 2.0, 20.0, nulo},
            {1, 5, 3.0, nulo, nulo, 0.0},
            {2, 1, 10.0, 10.0, 10.0, 0.0},
        };
        for (const auto& s : stocks)
            fila("PV_STOCK", {{"ID_ALMACEN", s.almacen},
                              {"ID_ARTICULO", s.articulo},
                              {"STOCK", s.stock},
                              {"STOCK_MIN", s.minimo},
                              {"STOCK_MAX", s.maximo},
                              {"PENDIENTE_RECIBIR", s.pendiente}});
    }

    static QString u(const char* t) { return QString::fromUtf8(t); }
    static double ole(const QDateTime& d) { return plataforma::texto::toOleDate(d); }

    // Inserts a row with every value bound.
    void fila(const char* tabla, const Valores& valores) {
        QStringList columnas, marcas;
        plataforma::bd::Params params;
        for (size_t i = 0; i < valores.size(); ++i) {
            columnas << u(valores[i].first);
            marcas << QStringLiteral(":v%1").arg(i);
            params.push_back({QStringLiteral("v%1").arg(i), valores[i].second});
        }
        conexion().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(u(tabla), columnas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                           params);
    }

    struct Linea {
        const char* tipo;  // "0" an article, "1" a modifier
        int id;
        double cantidad, precio, descuento;
    };
    void ticket(int id, const char* numero, int caja, int usuario, const char* serie, const char* estado, int lote,
                const QDateTime& cierre, const std::vector<Linea>& lineas) {
        fila("PV_FACTURAS", {{"ID_FACTURA", id},
                             {"NUMERO", u(numero)},
                             {"ID_CAJA", caja},
                             {"ID_USUARIO", usuario},
                             {"ID_ESTABLECIMIENTO", 1},
                             {"ESTADO", u(estado)},
                             {"FECHA_APERTURA", ole(cierre.addSecs(-1800))},
                             {"FECHA_CIERRE", ole(cierre)},
                             {"CONTABILIZA", conexion().trueValue()},
                             {"IDLOTE", lote},
                             {"SERIE", u(serie)}});
        int n = 0;
        for (const Linea& l : lineas)
            fila("PV_FACTURAS_LINEAS", {{"ID_FACTURA", id},
                                        {"LINEA", ++n},
                                        {"CANTIDAD", l.cantidad},
                                        {"TIPO_LINEA", u(l.tipo)},
                                        {"TARIFA", 1},
                                        {"ID_ARTICULO", l.id},
                                        {"DESCUENTO", l.descuento},
                                        {"PRECIO_NETO", l.precio},
                                        {"IMPUESTO", 10}});
    }

    void movimiento(const char* tabla, int id, int caja, int usuario, const QDateTime& fecha, const char* motivo,
                    int lote, const std::vector<std::pair<int, double>>& importes) {
        const bool dotacion = QByteArray(tabla) == "PV_DOTACIONES";
        const char* clave = dotacion ? "ID_DOTACION" : "ID_RETIRADA";
        fila(tabla, {{clave, id},
                     {"ID_ESTABLECIMIENTO", 1},
                     {"ID_CAJA", caja},
                     {"ID_USUARIO", usuario},
                     {"FECHA", ole(fecha)},
                     {"CONTABILIZADA", conexion().trueValue()},
                     {"COD_MOTIVO", u(motivo)},
                     {"Id_Lote", lote}});
        for (const auto& [forma, importe] : importes)
            fila(dotacion ? "PV_DOTACIONES_LINEAS" : "PV_RETIRADAS_LINEAS", {{clave, id},
                                                                             {"ID_FORMAPAGO", forma},
                                                                             {"IMPORTE", importe},
                                                                             {"Id_Lote", lote},
                                                                             {"Id_Establecimiento", 1},
                                                                             {"Id_Caja", caja}});
    }

    // The texts of an item on every page, in order.
    static QStringList textos(const plataforma::informes::PageModel& m, const QString& item) {
        QStringList out;
        for (int i = 0; i < m.pageCount(); ++i) {
            const plataforma::informes::Page p = m.page(i);
            for (const plataforma::informes::Element* e : p.all(item)) out << e->text;
        }
        return out;
    }
};

}  // namespace admin_prueba

// Texts in the tests' failures as they read.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}
