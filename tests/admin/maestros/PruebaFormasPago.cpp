// The payment methods window and the payment buttons of a desk: methods 1, 2 and
// 3 keep their kinds, a new method, and the nine buttons with their methods,
// captions and pictures.
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formconfigformapago.h"
#include "admin/maestros/Formformaspago.h"
#include "admin/maestros/ReglasFormasPago.h"
#include "admin/principal/Formbusquedaformaspago.h"
#include "bd/FormasPagoBasicas.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/GridModel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;

// Each case gives a method id, the kind it would be stored with (none for no kind), and whether
// deleting and storing are allowed; ids 1, 2 and 3 are never deleted and are stored only with
// kinds 1, 2 and 3 in turn, while ids 4 and 0 take any kind or none.
TEST(ReglasFormasPago, LasTresDelTerminal) {
    const struct {
        int id;
        std::optional<int> tipo;
        bool seBorra, seGuarda;
    } casos[] = {
        {1, 1, false, true}, {1, 2, false, false}, {1, std::nullopt, false, false}, {2, 2, false, true},
        {2, 3, false, false}, {3, 3, false, true}, {3, 1, false, false},           {4, 1, true, true},
        {4, std::nullopt, true, true}, {0, 2, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // An empty reason means the method may be deleted, so the negated optional must equal
        // seBorra; for example id 4 gives no reason and id 2 gives one.
        EXPECT_EQ(!MotivoNoBorrar(c.id), c.seBorra);
        // A missing kind counts as a wrong kind for the three methods, so {1, nullopt} yields a
        // reason just as {1, 2} does.
        const std::optional<QString> motivo = MotivoTipo(c.id, c.tipo);
        EXPECT_EQ(!motivo, c.seGuarda);
        if (motivo) {
            // The reason carries the id, so the case {2, 3} must start with "La forma de pago 2
            // tiene que ser".
            EXPECT_TRUE(motivo->startsWith(QStringLiteral("La forma de pago %1 tiene que ser").arg(c.id)));
        }
    }
    // The full text for 2 also names what methods 1 and 3 are used for, so it must stay in step
    // with those rules.
    EXPECT_EQ(*MotivoNoBorrar(2), QStringLiteral("La forma de pago 2 no se puede borrar: el terminal anota con ella "
                                                 "todos los cobros con tarjeta (con la 1 los cobros en efectivo y con "
                                                 "la 3 los cobros con vale)."));
}

// The three methods of a new database and "Bizum" (4, a card); desks 1 "Barra"
// and 2 "Terraza". Profile with full access to both windows.
class PruebaFormasPago : public admin_prueba::ModuloAdmin {
protected:
    // The base setup runs first and an early return follows a skip or fatal failure, because every
    // insert below needs its connection; the login comes last so the windows opened by the tests
    // find the profile, the methods and the desks already stored.
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPerfil(QStringLiteral("Encargado"));
        // Access level 3 is given to both windows, which the fixture comment calls full access.
        for (const char* p : {"frmFormasPago", "frmConfigFormaPago"})
            insertarAcceso(QStringLiteral("Encargado"), QLatin1String(p), 3);
        insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true);
        bd::crearFormasPagoBasicas(conexion());
        // Bizum is stored with kind 2, so the grid later shows it as "Tarjeta", and with id 4 it
        // is the one method that may change kind and be deleted.
        sql(QStringLiteral("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO) VALUES (4, 'Bizum', 2)"));
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE) VALUES (1, 'Barra'), (2, 'Terraza')"));
        mdi.entrar(QStringLiteral("Jefa"));
    }

    // The two global windows are deleted before the base teardown; deleting a null pointer does
    // nothing, so a test that never opened one is fine.
    void TearDown() override {
        delete frmFormasPago;
        delete frmConfigFormaPago;
        ModuloAdmin::TearDown();
    }

    void sql(const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); }
    QVariant escalar(const QString& s) { return conexion().scalar(s); }

    // EXPECT rather than ASSERT is used for the locate, because a fatal assertion cannot return
    // the reference; a failed locate is reported and the window is still returned.
    TfrmFormasPago& formas(int id) {
        AbrirEnMDI(frmFormasPago, mdi.area);
        QApplication::processEvents();
        EXPECT_TRUE(frmFormasPago->tblPrincipal.locate(QStringLiteral("ID_FORMAPAGO"), {id}));
        return *frmFormasPago;
    }

    // The kind chosen in the list, as the user does.
    static void elegirTipo(TfrmFormasPago& v, const QString& nombre) {
        // findText gives -1 for a missing entry, and the ASSERT then stops the helper before an
        // invalid index is set.
        const int i = v.DBLCBTipoCobro->findText(nombre);
        ASSERT_GE(i, 0) << nombre.toStdString();
        v.DBLCBTipoCobro->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so
        // it is emitted by hand to run the window's own handling of a choice.
        Q_EMIT v.DBLCBTipoCobro->activated(i);
    }

    // A picture file: its bytes.
    QByteArray dibujo(const QString& nombre, QColor color) {
        // The bytes are read back from the saved file so that a test can compare a stored picture
        // with exactly what the dialog pointed to.
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(color);
        const QString f = dir.filePath(nombre);
        EXPECT_TRUE(i.save(f, "BMP"));
        QFile leer(f);
        EXPECT_TRUE(leer.open(QIODevice::ReadOnly));
        return leer.readAll();
    }

    // Provides the MDI area the windows open in and the login used in SetUp.
    admin_prueba::PrincipalDePrueba mdi;
};

TEST_P(PruebaFormasPago, LasTresDelTerminalNiSeBorranNiCambianDeTipo) {
    TfrmFormasPago& v = formas(1);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Formas de Pago"));
    // The grid names each method's kind.
    auto* modelo = v.DBGFormasPago->gridModel();
    // Four rows: the three basic methods plus Bizum, in id order, so row r holds method r + 1.
    ASSERT_EQ(modelo->rowCount(), 4);
    EXPECT_EQ(modelo->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Tipo Cobro"));
    QStringList tipos;
    for (int r = 0; r < 4; ++r) tipos << modelo->data(modelo->index(r, 2), Qt::DisplayRole).toString();
    EXPECT_EQ(tipos, (QStringList{"Efectivo", "Tarjeta", "Vale", "Tarjeta"}));

    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_FORMAPAGO"), {id}));
        const size_t vistos = ui.shown().size();
        // Only one message appears, the refusal itself, and the row count stays 1, so no delete
        // confirmation was ever asked.
        v.Borrar->trigger();  // told why, before any question
        ASSERT_EQ(ui.shown().size(), vistos + 1);
        EXPECT_TRUE(ui.shown().back().text.startsWith(QStringLiteral("La forma de pago %1 no se puede borrar").arg(id)));
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FORMASPAGO WHERE ID_FORMAPAGO = %1").arg(id)).toInt(), 1);

        // Another kind is refused and nothing is stored; a name is changed.
        v.Editar->trigger();
        v.DBEdtNombre->writeText(QStringLiteral("Forma %1").arg(id));
        // The wrong kind is always unlike the method's own: 1 gets "Vale", while 2 and 3 get
        // "Efectivo"; the row stays in Edit and TIPO_COBRO still equals the id.
        elegirTipo(v, id == 1 ? QStringLiteral("Vale") : QStringLiteral("Efectivo"));
        v.Aceptar->trigger();
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
        EXPECT_TRUE(ui.shown().back().text.startsWith(QStringLiteral("La forma de pago %1 tiene que ser").arg(id)));
        EXPECT_EQ(escalar(QStringLiteral("SELECT TIPO_COBRO FROM PV_FORMASPAGO WHERE ID_FORMAPAGO = %1").arg(id)).toInt(), id);
        // Index id - 1 picks the method's own kind, for example 2 gives "Tarjeta", so the second
        // Aceptar stores the new name.
        elegirTipo(v, QStringList{"Efectivo", "Tarjeta", "Vale"}[id - 1]);
        v.Aceptar->trigger();
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        EXPECT_EQ(escalar(QStringLiteral("SELECT NOMBRE FROM PV_FORMASPAGO WHERE ID_FORMAPAGO = %1").arg(id)).toString(),
                  QStringLiteral("Forma %1").arg(id));
    }

    // Any other method changes kind and is deleted after the question.
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_FORMAPAGO"), {4}));
    v.Editar->trigger();
    elegirTipo(v, QStringLiteral("Vale"));
    v.Aceptar->trigger();
    EXPECT_EQ(escalar(QStringLiteral("SELECT TIPO_COBRO FROM PV_FORMASPAGO WHERE ID_FORMAPAGO = 4")).toInt(), 3);
    // The answer is queued before Borrar so that the confirmation it raises is answered Yes; four
    // rows minus Bizum leaves three.
    ui.answer(plataforma::ui::Answer::Yes);
    v.Borrar->trigger();
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("¿Borrar el Registro seleccionado?"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FORMASPAGO")).toInt(), 3);
}

TEST_P(PruebaFormasPago, UnaFormaNuevaEmpiezaSinNada) {
    TfrmFormasPago& v = formas(1);
    v.Nuevo->trigger();
    // A new row starts with no kind chosen (index -1) and with every flag off, Activo included.
    EXPECT_EQ(v.DBLCBTipoCobro->currentIndex(), -1);
    for (const auto* c : {v.DBChkValorFijo, v.DBChkDotacion, v.DBChkArqueo, v.DBChkAbreCajon, v.DBChkAdmiteCambio,
                          v.DBChkImprimeTicket, v.DBChkImprimeFactura, v.DBChkActivo})
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
    v.DBEdtNombre->writeText(QStringLiteral("Cheque regalo"));
    elegirTipo(v, QStringLiteral("Vale"));
    // The value is typed with a decimal comma, and the test expects 25.5 to be stored.
    v.DBEdtValor->writeText(QStringLiteral("25,50"));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    const auto fila = conexion().select(
        QStringLiteral("SELECT ID_FORMAPAGO, TIPO_COBRO, VALOR FROM PV_FORMASPAGO WHERE NOMBRE = 'Cheque regalo'"));
    ASSERT_EQ(fila->rowCount(), 1);
    // The generated key must come after every existing id, 4 being the highest.
    EXPECT_GT(fila->value(0, 0).toInt(), 4);  // past the three and the others
    EXPECT_EQ(fila->value(0, 1).toInt(), 3);
    EXPECT_DOUBLE_EQ(fila->value(0, 2).toDouble(), 25.5);
    EXPECT_EQ(v.DBEdtIdFormaPago->text(), fila->value(0, 0).toString());
}

// A desk's buttons: the desk is a desk, the methods are looked up, a method that
// does not exist is kept as typed, pictures come from the dialog and the quick
// payment has no caption.
TEST_P(PruebaFormasPago, BotonesDeUnaCaja) {
    // Only the green bytes are kept, for the comparison with ImgB1; the blue file only needs to
    // exist, because its stored picture is checked just for being non-empty.
    const QByteArray verde = dibujo(QStringLiteral("verde.bmp"), Qt::darkGreen);
    dibujo(QStringLiteral("azul.bmp"), Qt::darkBlue);
    AbrirEnMDI(frmConfigFormaPago, mdi.area);
    QApplication::processEvents();
    TfrmConfigFormaPago& v = *frmConfigFormaPago;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Configurar forma de pago"));
    QStringList titulos;
    for (const auto& b : v.Botones) titulos << b.Grupo->title();
    titulos << v.CobroRapido.Grupo->title();
    EXPECT_EQ(titulos, (QStringList{"Botón 1", "Botón 2", "Botón 3", "Botón 4", "Botón 5", "Botón 6", "Botón 7",
                                    "Botón 8", "Botón Cobro Rápido"}));
    // The quick payment group hides its caption edit and label, so it has no text of its own.
    EXPECT_TRUE(v.CobroRapido.Texto->isHidden());
    EXPECT_TRUE(v.CobroRapido.lblTexto->isHidden());

    v.Nuevo->trigger();
    // An empty desk and a desk that does not exist are each refused with their own message, and
    // the row stays in Insert.
    for (const auto& [caja, mensaje] : {std::pair{"", "Escriba el número de la caja"},
                                        std::pair{"9", "No hay ninguna caja con el número 9"}}) {
        v.DBEdtIdCaja->writeText(QString::fromUtf8(caja));
        v.Aceptar->trigger();
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
        EXPECT_TRUE(ui.shown().back().text.startsWith(QString::fromUtf8(mensaje))) << ui.shown().back().text.toStdString();
    }
    v.DBEdtIdCaja->writeText(QStringLiteral("2"));
    EXPECT_EQ(v.DBEdtNombreCaja->text(), QStringLiteral("Terraza"));

    const auto& b1 = v.Botones[0];
    b1.FormaPago->writeText(QStringLiteral("1"));
    EXPECT_EQ(b1.NombreFormaPago->text(), QStringLiteral("Efectivo"));
    b1.Texto->writeText(QStringLiteral("Efectivo"));
    // A cancelled file dialog leaves no picture, but it still counts as one of the file dialogs
    // tallied at the end.
    ui.answerPath(std::nullopt);  // cancelled: no picture
    b1.btnImagen->click();
    EXPECT_TRUE(b1.Imagen->image().isNull());
    // One click on the picture chooses it.
    ui.answerPath(dir.filePath(QStringLiteral("verde.bmp")));
    QTest::mouseClick(b1.Imagen, Qt::LeftButton);
    EXPECT_EQ(b1.Imagen->image().size(), QSize(40, 30));
    // Chosen from the list.
    ui.onModal<TfrmBusquedaFormasPago>([](TfrmBusquedaFormasPago& b) {
        EXPECT_TRUE(b.qryConsulta.locate(QStringLiteral("ID_FORMAPAGO"), {3}));
        b.ALAceptarExecute();
        return int(QDialog::Accepted);
    });
    v.Botones[2].btnLista->click();
    EXPECT_EQ(v.Botones[2].FormaPago->text(), QStringLiteral("3"));
    EXPECT_EQ(v.Botones[2].NombreFormaPago->text(), QStringLiteral("Vale"));
    // A method that does not exist: no name, kept as typed.
    v.Botones[4].FormaPago->writeText(QStringLiteral("77"));
    EXPECT_TRUE(v.Botones[4].NombreFormaPago->text().isEmpty());
    v.CobroRapido.FormaPago->writeText(QStringLiteral("2"));
    ui.answerPath(dir.filePath(QStringLiteral("azul.bmp")));
    v.CobroRapido.btnImagen->click();
    // One row for desk 2 is expected with B1 = 1, its caption and the green bytes, B3 = 3, B5 = 77
    // as typed, the quick payment on 2 with the blue picture, and B2 null because it was never
    // filled.
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);

    const auto fila = conexion().select(QStringLiteral(
        "SELECT FormaPagoB1, TextoB1, ImgB1, FormaPagoB3, FormaPagoB5, FormaPagoRapido, ImgPagoRapido, FormaPagoB2 "
        "FROM PV_CONFIGCOBRO WHERE ID_CAJA = 2"));
    ASSERT_EQ(fila->rowCount(), 1);
    EXPECT_EQ(fila->value(0, 0).toInt(), 1);
    EXPECT_EQ(fila->value(0, 1).toString(), QStringLiteral("Efectivo"));
    EXPECT_EQ(fila->value(0, 2).toByteArray(), verde);
    EXPECT_EQ(fila->value(0, 3).toInt(), 3);
    EXPECT_EQ(fila->value(0, 4).toInt(), 77);
    EXPECT_EQ(fila->value(0, 5).toInt(), 2);
    EXPECT_FALSE(fila->value(0, 6).toByteArray().isEmpty());
    EXPECT_TRUE(fila->value(0, 7).isNull());
    EXPECT_EQ(v.DBGridPrincipal->gridModel()->data(v.DBGridPrincipal->gridModel()->index(0, 1), Qt::DisplayRole).toString(),
              QStringLiteral("Terraza"));

    // Browsing, a picture takes no dialog; editing, Quitar empties it once accepted.
    QTest::mouseClick(b1.Imagen, Qt::LeftButton);
    EXPECT_FALSE(b1.btnQuitarImagen->isEnabled());
    v.Editar->trigger();
    // The desk number is read-only while editing, because it is the row's key.
    EXPECT_TRUE(v.DBEdtIdCaja->isReadOnly());  // the key is not changed
    b1.btnQuitarImagen->click();
    v.Aceptar->trigger();
    EXPECT_TRUE(conexion().scalar(QStringLiteral("SELECT ImgB1 FROM PV_CONFIGCOBRO WHERE ID_CAJA = 2")).toByteArray().isEmpty());
    // Three file dialogs were shown: the cancelled one, the click that chose green and the blue
    // one; the click while browsing added none.
    int dialogos = 0;
    for (const auto& s : ui.shown()) dialogos += s.kind == plataforma::ui::Shown::Kind::File;
    EXPECT_EQ(dialogos, 3);

    // A second row for the same desk is refused as a repeated key.
    v.Nuevo->trigger();
    v.DBEdtIdCaja->writeText(QStringLiteral("2"));
    v.Aceptar->trigger();
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_CONFIGCOBRO")).toInt(), 1);
    v.Cancelar->trigger();
}

MVLT_EN_AMBOS_MOTORES(PruebaFormasPago);

}  // namespace
