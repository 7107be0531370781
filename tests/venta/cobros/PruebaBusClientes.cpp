// The touch customer search on both engines: the statement each typed filter
// runs, and choosing or not choosing a customer.
#include "soporte/ModuloPrueba.h"

#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Modales.h"
#include "venta/cobros/Formbusclienteskvo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

using plataforma::ui::execModal;

// Each test starts from four customers, ids 4, 7, 9 and 12, chosen for the filters below: accented
// letters in Ramón, Asesoría and Seán, an apostrophe in O'Brien, and CIFs starting with B, G and X
// for the range filter on Cif.
class BusClientes : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        // When the base fixture skipped or failed, no rows are inserted and the test body does not
        // run against a half-built database.
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            int id;
            const char* razon;
            const char* cif;
            const char* nombre;
            const char* apellido;
        } filas[] = {
            {4, "Talleres Pisuerga", "B47112233", "Ramón", "Pisuerga"},
            {7, "Asesoría Campo Grande", "B47445566", "Elena", "Martín"},
            {9, "Club La Antigua", "G47778899", "Sergio", "Vega"},
            {12, "O'Brien & Hijos", "X1234567L", "Seán", "O'Brien"},
        };
        // Named parameters carry the apostrophe in "O'Brien & Hijos" into the table without
        // quoting it in the statement text.
        for (const auto& f : filas)
            conexion().execute(QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, CIF, Nombre, Apellido1) "
                                              "VALUES (:id, :r, :c, :n, :a)"),
                               {{QStringLiteral("id"), f.id},
                                {QStringLiteral("r"), QString::fromUtf8(f.razon)},
                                {QStringLiteral("c"), QString::fromLatin1(f.cif)},
                                {QStringLiteral("n"), QString::fromUtf8(f.nombre)},
                                {QStringLiteral("a"), QString::fromUtf8(f.apellido)}});
    }

    // Walks qryConsulta by record number from 1 to recordCount, so the list keeps the order the
    // statement returned and checks its ORDER BY as well as its WHERE. It then leaves the cursor
    // on the first record; an empty result gives an empty list and the cursor is not moved.
    static QList<int> listados(TfrmBusCliKVO& d) {
        QList<int> ids;
        auto& q = d.qryConsulta;
        for (int r = 1; r <= q.recordCount(); ++r) {
            q.setRecNo(r);
            ids << q.fieldByName(QStringLiteral("IdCliente"))->asInteger();
        }
        if (q.recordCount() > 0) q.first();
        return ids;
    }

    // The keyboard handler must be registered before LMDButton1 is clicked, because the click
    // opens the keyboard modally and the handler types texto and returns resultado (1 by default)
    // from inside that click.
    void teclado(TfrmBusCliKVO& d, const QString& texto, int resultado = 1) {
        ui.onModal<TfrmKeyBoard>([texto, resultado](TfrmKeyBoard& k) {
            k.PonerTexto(texto);
            return resultado;
        });
        QTest::mouseClick(d.LMDButton1, Qt::LeftButton);
    }
};

// Each filter typed on the keyboard: the statement run and the customers listed.
TEST_P(BusClientes, FiltrosTecleados) {
    // Every expected statement is this fixed column list followed by a case's donde.
    const QString campos = QStringLiteral("SELECT IdCliente,RazonSocial,Cif,Nombre,Apellido1,CodPoblacion,Habitacion FROM Clientes");
    // The collation text is added after the Cif comparison; it is asked of TfrmBusqueda for the
    // engine in use, so the same case holds on both engines.
    const QString colacion = TfrmBusqueda::ColacionExacta(*BD);
    // The "o'b" case quotes its pattern through the connection, so the expected apostrophe is
    // escaped the way the engine under test escapes it.
    const auto citar = [this](const char* texto) { return conexion().quoteText(QString::fromUtf8(texto)); };
    const struct {
        QLineEdit* TfrmBusCliKVO::*filtro;
        const char* texto;
        QString donde;  // after the columns and the table
        QList<int> ids;
    } casos[] = {
        {&TfrmBusCliKVO::RazonSocial, "", QStringLiteral(" ORDER BY RazonSocial"), {7, 9, 12, 4}},
        {&TfrmBusCliKVO::RazonSocial, "a",
         QStringLiteral("  WHERE  RazonSocial like '%[aàáâÀÁÂ]%'  ORDER BY RazonSocial"), {7, 9, 4}},
        {&TfrmBusCliKVO::RazonSocial, "o'b",
         QStringLiteral("  WHERE  RazonSocial like ") + citar("%[oòóôÒÓÔ]'b%") + QStringLiteral("  ORDER BY RazonSocial"), {12}},
        {&TfrmBusCliKVO::IdCliente, "9", QStringLiteral("  WHERE  IdCliente >=9  ORDER BY IdCliente"), {9, 12}},
        {&TfrmBusCliKVO::IdCliente, "x", QStringLiteral("  WHERE  IdCliente >=0  ORDER BY IdCliente"), {4, 7, 9, 12}},
        {&TfrmBusCliKVO::Cif, "G", QStringLiteral("  WHERE  Cif >='G'") + colacion + QStringLiteral("  ORDER BY Cif"), {9, 12}},
        {&TfrmBusCliKVO::Nombre, "SE", QStringLiteral("  WHERE  Nombre like '%S[eéèêÈÉÊ]%'  ORDER BY Nombre"), {12, 9}},
        {&TfrmBusCliKVO::Apellido1, "ar", QStringLiteral("  WHERE  Apellido1 like '%[aàáâÀÁÂ]r%'  ORDER BY Apellido1"), {7}},
    };
    // Each case gets a fresh form, so a filter typed in one case cannot carry over into the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.donde.toStdString());
        TfrmBusCliKVO d;
        d.show();
        // EditKVO picks the edit the keyboard fills, and with it the column that is filtered and
        // ordered. With IdCliente, "9" gives ">=9" and lists 9 and 12, and the non-numeric "x"
        // falls back to ">=0".
        d.EditKVO(d.*c.filtro);
        teclado(d, QString::fromUtf8(c.texto));
        EXPECT_EQ(d.qryConsulta.sql().toStdString(), (campos + c.donde).toStdString());
        EXPECT_EQ(listados(d), c.ids);
    }
}

// The keyboard fills the company name before any filter is touched; a tap marks
// a card and Aceptar gives its customer; cancelling gives the empty key.
TEST_P(BusClientes, ElegirYCancelar) {
    int resultado = 0;
    const QString id = conFormulario(frmBusCliKVO, nullptr, [&](TfrmBusCliKVO& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Búsqueda de Clientes"));
        // No filter edit is chosen, so the typed "i" goes to RazonSocial, and all four company
        // names contain an i.
        ui.onModal<TfrmBusCliKVO>([this](TfrmBusCliKVO& d) {
            d.show();
            teclado(d, QStringLiteral("i"));  // Asesoría, Club La Antigua, O'Brien & Hijos, Talleres
            EXPECT_EQ(d.RazonSocial->text(), QStringLiteral("i"));
            EXPECT_EQ(listados(d), (QList<int>{7, 9, 12, 4}));
            QTest::mouseClick(d.DBCtrlgrd, Qt::LeftButton, {}, d.DBCtrlgrd->tileRect(2).center());
            // The tap only marks record 2. In the 1-based order that listados walks, that is
            // customer 9, the key expected at the end, and the dialog stays open until Aceptar.
            EXPECT_EQ(d.DBCtrlgrd->highlightedRecord(), 2);
            EXPECT_TRUE(d.isVisible());
            QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
            return d.result();
        });
        resultado = execModal(d);
        return d.GetCodClave();
    });
    EXPECT_EQ(resultado, 1);
    EXPECT_EQ(id, QStringLiteral("9"));
    // After conFormulario returns, the global form pointer must be back to null.
    EXPECT_EQ(frmBusCliKVO, nullptr);

    const QString ninguno = conFormulario(frmBusCliKVO, nullptr, [&](TfrmBusCliKVO& d) {
        ui.onModal<TfrmBusCliKVO>([](TfrmBusCliKVO& d) {
            d.show();
            QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
            return d.result();
        });
        resultado = execModal(d);
        return d.GetCodClave();
    });
    // Cancelar gives result 2 and an empty key, where Aceptar gave result 1.
    EXPECT_EQ(resultado, 2);
    EXPECT_EQ(ninguno, QString());
}

// Instantiates the parameterised tests once for each database engine.
MVLT_EN_AMBOS_MOTORES(BusClientes);

}  // namespace
