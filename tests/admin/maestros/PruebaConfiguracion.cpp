// The configuration windows of the establishment: what each puts in a new row, what
// each refuses to store, and the second series shown only while editing.
#include "BaseConfiguracion.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"

#include <QAction>
#include <functional>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Shown;

// Fixture with no members of its own; each test below runs once per parameter given to it.
class Configuracion : public admin_prueba::BaseConfiguracion {};

// Every column of the new row: the defaults given, null for the rest.
TEST_P(Configuracion, LoQueCadaVentanaPoneEnUnaFilaNueva) {
    // One row per window: the establishment set in the settings before opening it, how to open it,
    // and the values a new row must get.
    const struct {
        const char* caso;
        const char* puesto;  // the settings' establishment; nullptr: none
        std::function<TfrmCabecera&()> abrir;
        // Field name to expected value; any data field missing from this map must be null after
        // Nuevo.
        std::map<QString, int> esperado;
    } casos[] = {
        {"establecimiento: nada", "1", [this]() -> TfrmCabecera& { return abrir(frmEstablecimientos); }, {}},
        {"formato de tickets: sin corte de papel", "1",
         [this]() -> TfrmCabecera& { return abrir(frmFormatoTickets); }, {{"CORTE_PAPEL", 0}}},
        {"formato de facturas: nada", "1", [this]() -> TfrmCabecera& { return abrir(frmFormatoFacturas); }, {}},
        {"serie: la del puesto, en 0", "1", [this]() -> TfrmCabecera& { return abrir(frmSeries); },
         {{"IdEstablecimiento", 1}, {"Num", 0}}},
        {"serie de otro puesto", "2", [this]() -> TfrmCabecera& { return abrir(frmSeries); },
         {{"IdEstablecimiento", 2}, {"Num", 0}}},
        {"serie sin establecimiento en los ajustes", nullptr, [this]() -> TfrmCabecera& { return abrir(frmSeries); },
         {{"Num", 0}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Settings and the current establishment are set together, both to the same value or both
        // empty, so the series window's default follows them: "2" gives IdEstablecimiento 2,
        // nullptr leaves it null.
        ponerPuesto(c.puesto ? QString::fromLatin1(c.puesto) : QString(), QStringLiteral("1"));
        posicionarEstablecimiento(c.puesto ? QString::fromLatin1(c.puesto) : QString());
        TfrmCabecera& v = c.abrir();
        v.Nuevo->trigger();
        // ASSERT stops the test here, since the field checks below only mean something on an
        // inserted row.
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
        for (const QString& nombre : v.tblPrincipal.fieldNames()) {
            const plataforma::bd::Field* f = v.tblPrincipal.fieldByName(nombre);
            // Only data fields are checked; fields of any other kind are skipped whatever they
            // hold.
            if (f->kind() != plataforma::bd::FieldKind::Data) continue;
            const auto e = c.esperado.find(nombre);
            if (e == c.esperado.end())
                EXPECT_TRUE(f->isNull()) << nombre.toStdString();
            else
                EXPECT_EQ(f->value(), e->second) << nombre.toStdString();
        }
        // The insert is cancelled before the window is deleted, so no case leaves a pending row
        // for the next.
        v.Cancelar->trigger();
        delete &v;
    }
}

// The rows the windows refuse, with what the user reads; the row stays in edit.
TEST_P(Configuracion, LoQueNoSeGuarda) {
    // Seeded rows each later case collides with: ticket and invoice formats for establishment 1,
    // cash desk 1, and series 'A' of establishment 1.
    sql(QStringLiteral("INSERT INTO PV_FORMATO_TICKETS (ID_ESTABLECIMIENTO, ID_CAJA, ANCHO) VALUES (1, 1, 40)"));
    sql(QStringLiteral("INSERT INTO PV_FORMATO_FACTURAS (ID_ESTABLECIMIENTO, ID_CAJA, CARACTERES_X_LINEA) VALUES (1, "
                       "1, 40)"));
    sql(QStringLiteral("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, Num) VALUES (1, 'A', 7)"));
    const QString faltaPuesto = QStringLiteral("Elija el establecimiento y la caja del formato.");
    // An invalid QVariant leaves that field untouched, so formato(v, 1, {}) sets only
    // ID_ESTABLECIMIENTO and the cash desk stays as Nuevo left it.
    const auto formato = [this](TfrmFormatoCaja& v, QVariant est, QVariant caja) -> TfrmCabecera& {
        v.Nuevo->trigger();
        if (est.isValid()) v.tblPrincipal.fieldByName(QStringLiteral("ID_ESTABLECIMIENTO"))->setValue(est);
        if (caja.isValid()) v.tblPrincipal.fieldByName(QStringLiteral("ID_CAJA"))->setValue(caja);
        return v;
    };
    // Unlike formato, the establishment is always written, even an invalid QVariant, and the name
    // goes through the edit control as typed text.
    const auto serie = [this](QVariant est, const char* nombre) -> TfrmCabecera& {
        TfrmSeries& v = abrir(frmSeries);
        v.Nuevo->trigger();
        v.tblPrincipal.fieldByName(QStringLiteral("IdEstablecimiento"))->setValue(est);
        v.DBEdtSerie->writeText(QString::fromUtf8(nombre));
        return v;
    };
    const struct {
        const char* caso;
        std::function<TfrmCabecera&()> preparar;
        // For "serie repetida", 'a' against the seeded 'A' in establishment 1 must give the
        // duplicate-key message, while 'A' in establishment 2 must be stored.
        QString mensaje;  // empty: stored
    } casos[] = {
        {"formato de tickets sin nada", [&]() -> TfrmCabecera& { return formato(abrir(frmFormatoTickets), {}, {}); },
         faltaPuesto},
        {"formato de tickets sin caja", [&]() -> TfrmCabecera& { return formato(abrir(frmFormatoTickets), 1, {}); },
         faltaPuesto},
        {"formato de tickets repetido", [&]() -> TfrmCabecera& { return formato(abrir(frmFormatoTickets), 1, 1); },
         MensajeClaveDuplicada()},
        {"formato de tickets de otra caja", [&]() -> TfrmCabecera& { return formato(abrir(frmFormatoTickets), 1, 2); },
         QString()},
        {"formato de facturas sin establecimiento",
         [&]() -> TfrmCabecera& { return formato(abrir(frmFormatoFacturas), {}, 1); }, faltaPuesto},
        {"formato de facturas repetido", [&]() -> TfrmCabecera& { return formato(abrir(frmFormatoFacturas), 1, 1); },
         MensajeClaveDuplicada()},
        {"serie sin nombre", [&]() -> TfrmCabecera& { return serie(1, ""); },
         QStringLiteral("Escriba la serie (hasta cinco caracteres).")},
        {"serie sin establecimiento", [&]() -> TfrmCabecera& { return serie(QVariant(), "B"); },
         QStringLiteral("Elija el establecimiento de la serie.")},
        {"serie repetida, sin distinguir mayúsculas", [&]() -> TfrmCabecera& { return serie(1, "a"); },
         MensajeClaveDuplicada()},
        {"la misma serie en otro establecimiento", [&]() -> TfrmCabecera& { return serie(2, "A"); }, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TfrmCabecera& v = c.preparar();
        // The table comes from the window's own dataset, so one COUNT query serves every kind of
        // window.
        const QString tabla = v.tblPrincipal.tableName();
        const int antes = escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt();
        // Messages shown so far; a stored row must add none, a refused one exactly one.
        const size_t vistos = ui.shown().size();
        v.Aceptar->trigger();
        // Stored: back to Browse, no message, one row more than before.
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
            EXPECT_EQ(ui.shown().size(), vistos);
            EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(), antes + 1);
        } else {
            // Refused: the row stays in Insert with the user's input, the last message is the
            // expected text and the table count is unchanged.
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
            ASSERT_EQ(ui.shown().size(), vistos + 1);
            EXPECT_EQ(ui.shown().back().text, c.mensaje);
            EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(), antes);
            // Leaves the pending insert before the window is deleted.
            v.Cancelar->trigger();
        }
        delete &v;
    }
}

// The second series shows while the row is edited or inserted, not while browsing.
TEST_P(Configuracion, LaSegundaSerieSoloAlEditar) {
    TfrmEstablecimientos& v = abrir(frmEstablecimientos);
    // While browsing, only the first series control is visible.
    EXPECT_TRUE(v.DBEdtSerieF1->isVisible());
    EXPECT_FALSE(v.DBEdtSerieF2->isVisible());
    // Both Editar and Nuevo must show the second series, and each Cancelar must hide it again.
    v.Editar->trigger();
    EXPECT_TRUE(v.DBEdtSerieF2->isVisible());
    v.Cancelar->trigger();
    EXPECT_FALSE(v.DBEdtSerieF2->isVisible());
    v.Nuevo->trigger();
    EXPECT_TRUE(v.DBEdtSerieF2->isVisible());
    v.Cancelar->trigger();
    EXPECT_FALSE(v.DBEdtSerieF2->isVisible());
}

MVLT_EN_AMBOS_MOTORES(Configuracion);

}  // namespace
