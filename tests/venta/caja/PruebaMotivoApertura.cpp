// The reason typed at a batch opening reaches its row as plain text, cut to the
// column on whole characters, alike on both engines.
#include "soporte/ModuloPrueba.h"

#include "plataforma/texto/Texto.h"
#include "venta/caja/Aperturalote.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <iterator>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Fixture with one database per engine; each test writes openings through caja::registrarApertura
// on the module's connection and reads back what was stored.
class MotivoApertura : public soporte::PruebaModulo {
protected:
    plataforma::bd::Connection& c() { return modulo->ADOConexion; }

    // Reads the reason stored for one batch; when the batch has other than exactly one
    // PV_DOTACIONES row it returns "(0 filas)", "(2 filas)" and so on, so a missing or doubled row
    // fails the comparison with its count shown.
    QString motivoDelLote(int lote) {
        const auto fila = c().select(QStringLiteral("SELECT COD_MOTIVO FROM PV_DOTACIONES WHERE Id_Lote = :l"),
                                     {{QStringLiteral("l"), lote}});
        return fila->rowCount() == 1 ? fila->value(0, 0).toString() : QStringLiteral("(%1 filas)").arg(fila->rowCount());
    }
};

// Each case pairs a typed reason with what the column must hold: quoting and SQL-like text come
// back unchanged, while long text is cut to 50 characters without splitting one, so the 100 KB run
// of quotes keeps 50, the emoji past 50 is dropped whole and the accented e at the edge goes with
// its mark.
TEST_P(MotivoApertura, TextosHostilesSeGuardanComoTexto) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* nombre;
        QString motivo;
        QString guardado;
    } casos[] = {
        {"emoji en la posición 50", QString(49, QLatin1Char('a')) + emoji + QStringLiteral("zz"),
         QString(49, QLatin1Char('a')) + emoji},
        {"emoji que no cabe", QString(49, QLatin1Char('a')) + QStringLiteral("b") + emoji, QString(49, QLatin1Char('a')) + QStringLiteral("b")},
        {"acento combinado en el borde", QString(49, QLatin1Char('a')) + QStringLiteral("e\u0301"), QString(49, QLatin1Char('a'))},
        {"comillas y sentencia", QStringLiteral("x'); DELETE FROM PV_FACTURAS; --"),
         QStringLiteral("x'); DELETE FROM PV_FACTURAS; --")},
        {"barras, comodines y corchetes", QStringLiteral("\\' \\\\ % _ [a] :motivo #2006/09/14# True"),
         QStringLiteral("\\' \\\\ % _ [a] :motivo #2006/09/14# True")},
        {"UTF-8 inválido", QString::fromUtf8("\xC3\x28\xFF"), QString::fromUtf8("\xC3\x28\xFF")},
        {"100 KB", QString(100 * 1024, QLatin1Char('\'')), QString(50, QLatin1Char('\''))},
    };
    // A ticket of another desk, which no opening here touches.
    c().execute(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, IDLOTE) "
                               "VALUES (1, 2, 2, '0', 1)"));
    // Batch numbers run 1, 2, … one per case, so case i is read back afterwards as batch i + 1.
    int lote = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A fresh float of 2500 per case at the same desk, user and moment; only the reason and
        // the batch differ.
        caja::AperturaLote a;
        a.idEstablecimiento = QStringLiteral("1");
        a.idCaja = QStringLiteral("1");
        a.idUsuario = QStringLiteral("3");
        a.lote = ++lote;
        a.tipoMovimiento = caja::MovimientoDotacion;
        a.importe = 2500;
        a.motivo = caso.motivo;
        a.fecha = QDateTime(QDate(2006, 9, 14), QTime(18, 30));
        caja::registrarApertura(c(), *BD, a);
        EXPECT_EQ(motivoDelLote(lote), caso.guardado);
    }
    // Each opening wrote its own rows and nothing else changed.
    for (size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(motivoDelLote(static_cast<int>(i) + 1), casos[i].guardado);
    // One PV_ARQUEO row and one PV_DOTACIONES_LINEAS row per opening, so the hostile reasons added
    // no rows.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO")).toInt(), lote);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM PV_DOTACIONES_LINEAS")).toInt(), lote);
    // The other desk's ticket, inserted before the loop, keeps ESTADO '0': the DELETE typed in a
    // reason never ran as SQL.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = 1")).toString(),
              QStringLiteral("0"));
}

// Instantiates the fixture for both engines.
MVLT_EN_AMBOS_MOTORES(MotivoApertura);

}  // namespace
