// Refusals in the windows of the main window, met as the user meets them: real
// message boxes, keys sent through the main window as a keyboard sends them (to
// whatever has the focus), Ctrl+Tab between windows. After every refusal the box
// has the focus with its text selected, however the refusal came (its field or a
// rule of its window); leaving for another window tells nothing and leaves that
// window active, on top and taking the keys; a refusal's message sets nothing off
// in the box the focus was going to.
#include "BaseDirecciones.h"

#include "admin/maestros/Bloquedireccion.h"
#include "admin/maestros/Formbancos.h"
#include "admin/maestros/Formcajas.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/Formprovincias.h"
#include "admin/maestros/Formusuarios.h"
#include "soporte/CajasReales.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

using plataforma::bd::DatasetState;
using Cierre = soporte::CierraCajas;

class RechazosEnVentanas : public admin_prueba::BaseDirecciones {
protected:
    void SetUp() override {
        BaseDirecciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* p : {"frmCajas", "frmUsuarios"})
            insertarAcceso(QStringLiteral("Encargado"), QLatin1String(p), 3);
        mdi.entrar(QStringLiteral("Jefa"));
        sql("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Almacén central')");
        sql("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, TARIFA, NUM_DESDE, NUM_HASTA, NUM_SIGUIENTE, ID_ALMACEN) VALUES "
            "(1, 'Barra', 1, 1, 999999, 1, 1)");
        ui.showBoxes(true);
    }
    void TearDown() override {
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        BaseDirecciones::TearDown();
    }

    // Where the keyboard's keys arrive: the main window, which gives them to its focus.
    QWindow* teclado() { return mdi.principal.windowHandle(); }
    void escribir(const QString& texto) {
        for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, teclado(), Qt::Key_unknown, c, Qt::NoModifier);
    }
    // Ctrl pressed, Tab (or Shift+Tab) pressed and released, Ctrl released.
    void ctrlTab(bool atras) {
        const Qt::Key tab = atras ? Qt::Key_Backtab : Qt::Key_Tab;
        const Qt::KeyboardModifiers mod = Qt::ControlModifier | (atras ? Qt::ShiftModifier : Qt::NoModifier);
        QTest::keyPress(teclado(), Qt::Key_Control, Qt::ControlModifier);
        if (atras) QTest::keyPress(teclado(), Qt::Key_Shift, mod);
        QTest::keyPress(teclado(), tab, mod);
        QTest::keyRelease(teclado(), tab, mod);
        if (atras) QTest::keyRelease(teclado(), Qt::Key_Shift, Qt::ControlModifier);
        QTest::keyRelease(teclado(), Qt::Key_Control, Qt::NoModifier);
        QApplication::processEvents();
    }

    // The window active in the main window is the one on top, it has the focus, and
    // a key typed lands in its focused box.
    void comprobarActiva(TfrmCabecera& v) {
        QMdiSubWindow* sub = v.SubVentana();
        EXPECT_EQ(mdi.area->activeSubWindow(), sub);
        EXPECT_EQ(mdi.area->subWindowList(QMdiArea::StackingOrder).constLast(), sub);
        QWidget* foco = QApplication::focusWidget();
        ASSERT_TRUE(foco && v.isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "sin foco");
        auto* caja = qobject_cast<QLineEdit*>(foco);
        ASSERT_TRUE(caja && !caja->isReadOnly()) << foco->metaObject()->className();
        const QString tenia = caja->text();
        caja->end(false);
        escribir(QStringLiteral("7"));
        EXPECT_EQ(caja->text(), tenia + QLatin1Char('7'));
        QTest::keyClick(teclado(), Qt::Key_Backspace);
        EXPECT_EQ(caja->text(), tenia);
    }

    // The record's postal code and the three codes it fills.
    static QString campos(TfrmCabecera& v) {
        QStringList t;
        for (const char* c : {"CodPostal", "CodPais", "CodProvincia", "CodPoblacion"})
            t << v.tblPrincipal.fieldByName(QLatin1String(c))->asString();
        return t.join(QLatin1Char('/'));
    }

    template <class Ventana>
    Ventana& abrirEn(Ventana*& global, const char* clave, int valor) {
        Ventana& v = abrir(global);
        EXPECT_TRUE(v.tblPrincipal.locate(QString::fromUtf8(clave), {valor}));
        v.Editar->trigger();
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
        return v;
    }

    // The box takes the focus as a click gives it, its text selected to be typed over.
    static void entrarEn(QLineEdit* caja) {
        caja->setFocus(Qt::MouseFocusReason);
        caja->selectAll();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), caja);
    }

    // After a refusal's one message: the box has the focus and its whole text
    // selected, so that what is typed next replaces it.
    static void comprobarCorregible(Cierre& cierre, QLineEdit* caja, const QString& tecleado, const QString& mensaje) {
        cierre.esperar(caja);
        const QStringList vistas = cierre.vistas();
        ASSERT_EQ(vistas.size(), 1) << vistas.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(vistas[0].startsWith(mensaje)) << vistas[0].toStdString();
        EXPECT_EQ(cierre.masALaVez(), 1);
        EXPECT_EQ(QApplication::focusWidget(), caja);
        EXPECT_EQ(caja->text(), tecleado);
        EXPECT_EQ(caja->selectionStart(), 0);
        EXPECT_EQ(caja->selectionLength(), tecleado.size());
    }
};

// A refused box left for the other window, by Ctrl+Tab, Ctrl+Shift+Tab or a click in
// that window: nothing is told, the other window is active, on top and takes the
// keys; back in the refused window its box still holds what was typed, and Aceptar
// tells the refusal once, the box focused and selected.
TEST_P(RechazosEnVentanas, CtrlTabALaOtraVentanaNoDiceNadaYLaDejaActiva) {
    TfrmUsuarios& usuarios = abrirEn(frmUsuarios, "ID_USUARIO", 1);
    entrarEn(usuarios.DBedtNombre);
    TfrmCajas& cajas = abrirEn(frmCajas, "ID_CAJA", 1);
    const QString rechazo = QStringLiteral("El campo «Tarifa por Def.» ");
    const struct {
        const char* como;
        std::function<void()> irse, volver;
    } casos[] = {
        {"Ctrl+Tab", [&] { ctrlTab(false); }, [&] { ctrlTab(false); }},
        {"Ctrl+Mayús+Tab", [&] { ctrlTab(true); }, [&] { ctrlTab(true); }},
        {"un clic en la otra ventana",
         [&] {
             QTest::mouseClick(usuarios.DBedtNombre, Qt::LeftButton);
             QApplication::processEvents();
         },
         [&] { ctrlTab(false); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        Cierre cierre(Cierre::Modo::Intro, &mdi.principal);
        ASSERT_EQ(mdi.area->activeSubWindow(), cajas.SubVentana());
        if (cajas.tblPrincipal.state() == DatasetState::Browse) cajas.Editar->trigger();
        entrarEn(cajas.DBEdtTarifa);
        escribir(QStringLiteral("1,5"));
        ASSERT_EQ(cajas.DBEdtTarifa->text(), QStringLiteral("1,5"));

        c.irse();
        EXPECT_EQ(cierre.vistas(), QStringList{});
        comprobarActiva(usuarios);
        EXPECT_EQ(QApplication::focusWidget(), usuarios.DBedtNombre);

        c.volver();
        EXPECT_EQ(cierre.vistas(), QStringList{});
        comprobarActiva(cajas);
        EXPECT_EQ(QApplication::focusWidget(), cajas.DBEdtTarifa);
        EXPECT_EQ(cajas.DBEdtTarifa->text(), QStringLiteral("1,5"));

        QTest::mouseClick(cajas.bhAceptar, Qt::LeftButton);
        comprobarCorregible(cierre, cajas.DBEdtTarifa, QStringLiteral("1,5"), rechazo);
        EXPECT_EQ(cajas.tblPrincipal.state(), DatasetState::Edit);
        escribir(QStringLiteral("3"));
        EXPECT_EQ(cajas.DBEdtTarifa->text(), QStringLiteral("3"));
        QTest::mouseClick(cajas.bhAceptar, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(cierre.vistas(), QStringList{});
        EXPECT_EQ(cajas.tblPrincipal.state(), DatasetState::Browse);
        EXPECT_EQ(valor("SELECT TARIFA FROM PV_CAJAS WHERE ID_CAJA = 1").toInt(), 3);
    }
}

// What a window's own rule refuses at Aceptar is left as a field's refusal leaves it:
// the box focused, its whole text selected, so that a digit typed replaces it (and
// «6» then «0» never makes «60»), however the message is closed: a rule of the values
// (the desk's rate), a record named that is not there (its warehouse), a typed PIN,
// a code already taken.
TEST_P(RechazosEnVentanas, UnaReglaDeLaVentanaDejaElTextoSeleccionado) {
    const struct {
        const char* caso;
        std::function<TfrmCabecera&()> abrirVentana;
        std::function<QLineEdit*()> caja;
        const char *tecleado, *mensaje, *corregido;
    } casos[] = {
        {"tarifa de la caja", [&]() -> TfrmCabecera& { return abrirEn(frmCajas, "ID_CAJA", 1); },
         [] { return frmCajas->DBEdtTarifa; }, "6", "La tarifa por defecto de la caja tiene que ser", "2"},
        {"almacén de la caja", [&]() -> TfrmCabecera& { return abrirEn(frmCajas, "ID_CAJA", 1); },
         [] { return frmCajas->DBEdtIdAlmacen; }, "99", "No existe el almacén 99: elija uno de la lista.", "1"},
        {"PIN del usuario", [&]() -> TfrmCabecera& { return abrirEn(frmUsuarios, "ID_USUARIO", 1); },
         [] { return frmUsuarios->edtPasswordPV; }, "12-", "El PIN «12-» no es válido", "1234"},
        {"código de una provincia nueva que ya existe",
         [&]() -> TfrmCabecera& {
             sql("DELETE FROM ZULProvincias WHERE CodPais = 108 AND Codigo = 40");  // the one a turn before stored
             TfrmProvincias& v = abrir(frmProvincias);
             v.Nuevo->trigger();
             v.DBedtCodPais->writeText(QStringLiteral("108"));
             v.DBedtNombre->writeText(QStringLiteral("Segovia"));
             return v;
         },
         [] { return frmProvincias->DBedtCodigo; }, "47", " ¡ Ya existe el código de esta provincia", "40"},
        {"código de un banco nuevo que ya existe",
         [&]() -> TfrmCabecera& {
             sql("DELETE FROM ZULBancos WHERE CODBE = '4321'");
             TfrmBancos& v = abrir(frmBancos);
             v.Nuevo->trigger();
             v.DBedtNombre->writeText(QStringLiteral("Banco de Castilla"));
             return v;
         },
         [] { return frmBancos->DBedtCodigo; }, "1234", "Ya existe este Banco", "4321"},
    };
    for (const auto modo : {Cierre::Modo::Intro, Cierre::Modo::Escape, Cierre::Modo::Clic}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caso) + ", cerrado con " + std::to_string(static_cast<int>(modo)));
            Cierre cierre(modo, &mdi.principal);
            TfrmCabecera& v = c.abrirVentana();
            QLineEdit* caja = c.caja();
            entrarEn(caja);
            const QString tecleado = QString::fromUtf8(c.tecleado);
            escribir(tecleado);
            for (int vez = 1; vez <= 2; ++vez) {  // told again, and left as well, at the next Aceptar
                SCOPED_TRACE(vez);
                QTest::mouseClick(v.bhAceptar, Qt::LeftButton);
                comprobarCorregible(cierre, caja, tecleado, QString::fromUtf8(c.mensaje));
                EXPECT_NE(v.tblPrincipal.state(), DatasetState::Browse);
            }
            escribir(QString::fromUtf8(c.corregido));
            EXPECT_EQ(caja->text(), QString::fromUtf8(c.corregido));
            QTest::mouseClick(v.bhAceptar, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(cierre.vistas(), QStringList{});
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
            delete &v;
        }
    }
}

// A customer's country typed as «1,5» and left for the postal code, by Shift+Tab or a
// click: refused once, and afterwards the country box holds «1,5», selected, and the
// record what it held: the message set nothing off in the postal code's box, not even
// for a postal code stored with four digits, which leaving that box writes with five.
// Left again the same way without being corrected, it is refused again.
TEST_P(RechazosEnVentanas, ElPaisRechazadoNoDisparaElCodigoPostal) {
    sql("INSERT INTO Clientes (IdCliente, RazonSocial, CodPostal, CodPais, CodProvincia, CodPoblacion) VALUES "
        "(9, 'Bar Central', '8001', 108, 47, 17)");
    const struct {
        const char* caso;
        std::function<TfrmClientes&()> abrirCliente;
    } clientes[] = {
        {"cliente nuevo",
         [&]() -> TfrmClientes& {
             TfrmClientes& v = abrir(frmClientes);
             v.Nuevo->trigger();
             return v;
         }},
        {"cliente con un código postal de cuatro cifras",
         [&]() -> TfrmClientes& { return abrirEn(frmClientes, "IdCliente", 9); }},
    };
    const struct {
        const char* como;
        std::function<void(BloqueDireccion&)> irse;
    } salidas[] = {
        {"Mayús+Tab", [&](BloqueDireccion&) { QTest::keyClick(teclado(), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"un clic en el código postal", [](BloqueDireccion& b) { QTest::mouseClick(b.DBedtCP, Qt::LeftButton); }},
    };
    for (const auto modo : {Cierre::Modo::Intro, Cierre::Modo::Escape, Cierre::Modo::Clic})
        for (const auto& c : clientes)
            for (const auto& salida : salidas) {
                SCOPED_TRACE(std::string(c.caso) + ", " + salida.como + ", cerrado con " +
                             std::to_string(static_cast<int>(modo)));
                Cierre cierre(modo, &mdi.principal);
                TfrmClientes& v = c.abrirCliente();
                BloqueDireccion& b = *v.Direccion;
                const QString tenia = campos(v), codigoPostal = b.DBedtCP->text();
                ASSERT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("CodPais"))->asInteger(), 108);
                entrarEn(b.DBedtPais);
                escribir(QStringLiteral("1,5"));
                for (int vez = 1; vez <= 2; ++vez) {  // left again uncorrected, told again
                    SCOPED_TRACE(vez);
                    salida.irse(b);
                    comprobarCorregible(cierre, b.DBedtPais, QStringLiteral("1,5"), QStringLiteral("El campo «País» "));
                    EXPECT_EQ(b.DBedtCP->text(), codigoPostal);
                    EXPECT_EQ(b.edtNombrePais->text(), QStringLiteral("ESPAÑA"));
                    EXPECT_EQ(campos(v), tenia);
                }
                v.Cancelar->trigger();
                delete &v;
            }
}

// A postal code typed, then another window takes the focus and gives it back: leaving
// the box afterwards still fills country, province and town from the code.
TEST_P(RechazosEnVentanas, ElCodigoPostalSeBuscaTrasVolverDeOtraVentana) {
    sql("INSERT INTO Clientes (IdCliente, RazonSocial) VALUES (9, 'Bar Central')");
    TfrmCajas& cajas = abrirEn(frmCajas, "ID_CAJA", 1);
    QWidget aparte;
    aparte.resize(200, 100);
    const struct {
        const char* como;
        std::function<void()> irseYVolver;
    } casos[] = {
        {"otra ventana de la principal, con Ctrl+Tab",
         [&] {
             ctrlTab(false);
             EXPECT_EQ(mdi.area->activeSubWindow(), cajas.SubVentana());
             ctrlTab(false);
         }},
        {"una ventana aparte",
         [&] {
             aparte.show();
             QApplication::setActiveWindow(&aparte);
             QApplication::processEvents();
             aparte.hide();
             QApplication::setActiveWindow(&mdi.principal);
             QApplication::processEvents();
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        Cierre cierre(Cierre::Modo::Intro, &mdi.principal);
        TfrmClientes& v = abrirEn(frmClientes, "IdCliente", 9);
        BloqueDireccion& b = *v.Direccion;
        entrarEn(b.DBedtCP);
        escribir(QStringLiteral("47001"));
        c.irseYVolver();
        EXPECT_EQ(mdi.area->activeSubWindow(), v.SubVentana());
        EXPECT_EQ(QApplication::focusWidget(), b.DBedtCP);
        EXPECT_EQ(campos(v), QStringLiteral("47001///"));
        QTest::keyClick(teclado(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), b.DBedtPais);
        EXPECT_EQ(campos(v), QStringLiteral("47001/108/47/186"));
        EXPECT_EQ(b.edtNombrePoblacion->text(), QStringLiteral("Valladolid"));
        EXPECT_EQ(cierre.vistas(), QStringList{});
        v.Cancelar->trigger();
        delete &v;
    }
}

MVLT_EN_AMBOS_MOTORES(RechazosEnVentanas);

}  // namespace
