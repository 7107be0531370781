// Customers and hotel guests: the defaults of a new one, the lists' codes, the
// bank-account check, the room given with the room button (stored with the
// customer, in one transaction), the branch searched or added on the spot, the
// customers' search and the police entry form.
#include "BaseDirecciones.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/maestros/Bloquedireccion.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/Formsucursales.h"
#include "admin/principal/Formbuscli.h"
#include "admin/principal/Formbusquedasucursal.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/Render.h"
#include "plataforma/informes/Preview.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBListas.h"
#include "soporte/Fallos.h"
#include "soporte/PaginasInforme.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDateTimeEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Shown;

// Customer 5 is the guest of room 12, customer 7 of room 14.
class Clientes : public admin_prueba::BaseDirecciones {
protected:
    void SetUp() override {
        BaseDirecciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql("INSERT INTO Clientes (IdCliente, RazonSocial, CIF, Habitacion, TipoDoc, Sexo) VALUES "
            "(5, 'Huésped anterior', '11111111H', 12, 'P', 'F'), (7, 'Otro huésped', '22222222J', 14, 'X', 'M')");
    }
    void TearDown() override {
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        BaseDirecciones::TearDown();
    }
    QString habitaciones() { return filas("SELECT IdCliente, RazonSocial, Habitacion FROM Clientes ORDER BY IdCliente"); }
    QString campo(TfrmClientes& v, const char* nombre) {
        return v.tblPrincipal.fieldByName(QLatin1String(nombre))->asString();
    }
    // A new customer with its name, waiting to be accepted.
    TfrmClientes& nuevo(const char* razon = "Nuevo huésped") {
        TfrmClientes& v = abrir(frmClientes);
        v.Nuevo->trigger();
        teclear(v.DBedtRazonSocial, QString::fromUtf8(razon));
        return v;
    }
};

// A new customer: country 108, DNI, Spanish, today's entry and leaving; the
// lists write their codes, and show a stored customer's.
TEST_P(Clientes, NuevoClienteYSusListas) {
    TfrmClientes& v = nuevo();
    EXPECT_EQ(v.Direccion->DBedtPais->text(), QStringLiteral("108"));
    EXPECT_EQ(v.Direccion->edtNombrePais->text(), QStringLiteral("ESPAÑA"));
    EXPECT_EQ(v.CBTipoDoc->currentText(), QStringLiteral("DNI"));
    EXPECT_EQ(v.DBedtNacionalidad->text(), QStringLiteral("ESPAÑA"));
    for (auto* f : {v.DTPFechaEntrada, v.DTPFechaSalida})
        EXPECT_EQ(f->editor()->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(v.CBSexo->currentIndex(), -1);
    elegir(v.CBTipoDoc, QStringLiteral("PERMISO RESID. ESPAÑOL"));
    elegir(v.CBSexo, QStringLiteral("FEMENINO"));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(filas("SELECT TipoDoc, Sexo, PaisNacionalidad, CodPais, Habitacion FROM Clientes WHERE IdCliente > 7"),
              QStringLiteral("N:F:ESPAÑA:108:0"));
    const struct {
        int cliente;
        const char *tipo, *sexo;
    } vistos[] = {{5, "PASAPORTE", "FEMENINO"}, {7, "PERMISO RESID. C.E.", "MASCULINO"}};
    for (const auto& c : vistos) {
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdCliente"), {c.cliente}));
        EXPECT_EQ(v.CBTipoDoc->currentText(), QString::fromUtf8(c.tipo));
        EXPECT_EQ(v.CBSexo->currentText(), QString::fromUtf8(c.sexo));
    }
    EXPECT_TRUE(dichos().isEmpty());
}

// A customer needs a name; with a bank and a branch the control digits must be the
// account's; without either there is nothing to check. Leaving the account tells a
// wrong one at once.
TEST_P(Clientes, CuentaBancaria) {
    const QString mala = QStringLiteral("Los datos de la cuenta corriente no son válidos");
    const struct {
        const char *razon, *banco, *sucursal, *digitos, *cuenta;
        const char* mensaje;  // "" accepted; "error" a character that is no digit
    } casos[] = {
        {"", "", "", "", "", "Se debe introducir al menos en nombre del cliente ..."},
        {"Con cuenta", "1234", "5678", "06", "1234567890", ""},
        {"Dígitos mal", "1234", "5678", "60", "1234567890", "mala"},
        {"Sin sucursal", "1234", "", "99", "1234567890", ""},
        {"Sin banco", "", "5678", "99", "1234567890", ""},
        {"Letras", "12A4", "5678", "06", "1234567890", "error"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.razon);
        TfrmClientes& v = abrir(frmClientes);
        v.Nuevo->trigger();
        teclear(v.DBedtRazonSocial, QString::fromUtf8(c.razon));
        teclear(v.DBedtBanco, QString::fromUtf8(c.banco));
        teclear(v.DBedtSucursal, QString::fromUtf8(c.sucursal));
        teclear(v.DBedtDigControl, QString::fromUtf8(c.digitos));
        teclear(v.DBedtCuenta, QString::fromUtf8(c.cuenta));
        const QString mensaje = QString::fromUtf8(c.mensaje);
        // Leaving the account already checked it.
        const QStringList alSalir = dichos();
        if (mensaje == QLatin1String("mala")) {
            EXPECT_EQ(alSalir, QStringList{mala});
        } else if (mensaje != QLatin1String("error")) {
            EXPECT_TRUE(alSalir.isEmpty()) << alSalir.join(QLatin1Char('|')).toStdString();
        }
        v.Aceptar->trigger();
        const QStringList dicho = dichos();
        if (mensaje.isEmpty()) {
            EXPECT_TRUE(dicho.isEmpty()) << dicho.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        } else {
            ASSERT_EQ(dicho.size(), 1);
            if (mensaje == QLatin1String("mala"))
                EXPECT_EQ(dicho[0], mala);
            else if (mensaje == QLatin1String("error"))
                EXPECT_EQ(ui.shown().back().icon, plataforma::ui::Icon::Error);
            else
                EXPECT_EQ(dicho[0], mensaje);
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
            v.Cancelar->trigger();
        }
        delete frmClientes;
    }
    EXPECT_EQ(filas("SELECT RazonSocial FROM Clientes WHERE IdCliente > 7 ORDER BY IdCliente"),
              QStringLiteral("Con cuenta | Sin sucursal | Sin banco"));
}

// The room given with the button is written with the customer: before accepting
// nobody loses it, a cancel changes nothing, accepting takes it from its guest.
// An answer that is no whole number is told; 0, less, or no answer changes nothing.
TEST_P(Clientes, HabitacionConElCliente) {
    const QString antes = habitaciones();
    TfrmClientes& v = nuevo();
    for (const char* respuesta : {"12a", "1,5", " ", "１２"}) {
        ui.answerInput(QString::fromUtf8(respuesta));
        v.btnHabitacion->click();
        EXPECT_EQ(dichos(), QStringList{QStringLiteral("Formato del número Incorrecto.\nPonga sólo números")}) << respuesta;
        EXPECT_EQ(ui.shown().back().title, QStringLiteral("ERROR"));
    }
    for (const std::optional<QString>& respuesta : {std::optional<QString>(QStringLiteral("0")),
                                                    std::optional<QString>(QStringLiteral("-3")), std::optional<QString>()}) {
        ui.answerInput(respuesta);
        v.btnHabitacion->click();
    }
    EXPECT_EQ(v.DBedtHabitacion->text(), QString());
    ui.answerInput(QStringLiteral("12"));
    v.btnHabitacion->click();
    EXPECT_EQ(ui.shown().back().title, QStringLiteral("Asignación de Habitación"));
    EXPECT_EQ(ui.shown().back().text, QStringLiteral("Introduzca el Nº de Habitacion"));
    EXPECT_EQ(v.DBedtHabitacion->text(), QStringLiteral("12"));
    EXPECT_EQ(habitaciones(), antes);
    v.Cancelar->trigger();
    EXPECT_EQ(habitaciones(), antes);

    v.Nuevo->trigger();
    teclear(v.DBedtRazonSocial, QStringLiteral("Nuevo huésped"));
    ui.answerInput(QStringLiteral(" 12 "));
    v.btnHabitacion->click();
    v.Aceptar->trigger();
    EXPECT_TRUE(dichos().isEmpty());
    EXPECT_EQ(habitaciones(), QStringLiteral("5:Huésped anterior:0 | 7:Otro huésped:14 | 8:Nuevo huésped:12"));

    // A guest given again the room it holds keeps it.
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdCliente"), {7}));
    v.Editar->trigger();
    ui.answerInput(QStringLiteral("14"));
    v.btnHabitacion->click();
    v.Aceptar->trigger();
    EXPECT_EQ(habitaciones(), QStringLiteral("5:Huésped anterior:0 | 7:Otro huésped:14 | 8:Nuevo huésped:12"));
}

// A failure of any statement of the acceptance leaves every customer as it was, is
// told as the database error it is, and keeps the record and its room to be
// accepted again.
TEST_P(Clientes, FalloAlGuardarLaHabitacion) {
    const QString antes = habitaciones();
    const struct {
        const char* evento;
        const char* condicion;
    } fallos[] = {{"UPDATE", "OLD.IdCliente = 5"}, {"INSERT", ""}};
    TfrmClientes& v = nuevo();
    ui.answerInput(QStringLiteral("12"));
    v.btnHabitacion->click();
    for (const auto& f : fallos) {
        SCOPED_TRACE(f.evento);
        soporte::inyectarFallo(conexion(), QStringLiteral("Clientes"), QLatin1String(f.evento),
                               QLatin1String(f.condicion));
        v.Aceptar->trigger();
        soporte::quitarFallo(conexion());
        ASSERT_FALSE(ui.shown().empty());
        EXPECT_TRUE(ui.shown().back().details.contains(soporte::kTextoInyectado));
        EXPECT_NE(ui.shown().back().text, QStringLiteral("Formato del número Incorrecto.\nPonga sólo números"));
        dichos();
        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(habitaciones(), antes);
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
        EXPECT_EQ(v.DBedtHabitacion->text(), QStringLiteral("12"));
    }
    v.Aceptar->trigger();
    EXPECT_TRUE(dichos().isEmpty());
    EXPECT_EQ(habitaciones(), QStringLiteral("5:Huésped anterior:0 | 7:Otro huésped:14 | 8:Nuevo huésped:12"));
}

// The branch search fills bank and branch, names the branch and waits in the
// control digits.
TEST_P(Clientes, SucursalBuscada) {
    TfrmClientes& v = nuevo();
    ui.onModal<TfrmBusquedaSucursal>([](TfrmBusquedaSucursal& b) {
        EXPECT_EQ(b.qryConsulta.recordCount(), 3);
        EXPECT_TRUE(b.qryConsulta.locate(QStringLiteral("CodBanco;CodSucursal"),
                                         {QStringLiteral("2100"), QStringLiteral("0001")}));
        b.ALAceptarExecute();
        return 1;
    });
    v.btnBuscarBanco->click();
    EXPECT_EQ(frmBusquedaSucursal, nullptr);
    EXPECT_EQ(campo(v, "Banco") + QLatin1Char('/') + campo(v, "Sucursal"), QStringLiteral("2100/0001"));
    EXPECT_EQ(v.edtNombreSucursal->text(), QStringLiteral("Laguna"));
    EXPECT_TRUE(v.DBedtDigControl->hasFocus());
    // Two control digits typed go on to the account.
    QTest::keyClicks(v.DBedtDigControl, QStringLiteral("12"));
    EXPECT_TRUE(v.DBedtCuenta->hasFocus());
}

// The "+" button adds a branch in a branches window of its own, over the customer,
// listing the branches of the customer's bank; the one opened from the menu stays
// in the main window. A stored branch becomes the customer's; closing without one
// keeps the customer's bank and branch.
TEST_P(Clientes, AltaRapidaDeSucursal) {
    TfrmSucursales& menu = abrir(frmSucursales);
    QMdiSubWindow* marco = menu.SubVentana();
    TfrmClientes& v = nuevo();
    teclear(v.DBedtBanco, QStringLiteral("1234"));
    teclear(v.DBedtSucursal, QStringLiteral("5678"));

    ui.onModal<TfrmSucursales>([&](TfrmSucursales& s) {
        EXPECT_NE(&s, &menu);
        EXPECT_EQ(&s, frmSucursalesAlta);
        EXPECT_TRUE(s.AltaRapida);
        EXPECT_EQ(s.EdtCodBanco->text(), QStringLiteral("1234"));
        EXPECT_EQ(s.tblPrincipal.recordCount(), 2);
        s.close();  // nothing stored
        return int(QDialog::Rejected);
    });
    v.BtnInsBanco->click();
    EXPECT_EQ(frmSucursalesAlta, nullptr);
    EXPECT_EQ(campo(v, "Banco") + QLatin1Char('/') + campo(v, "Sucursal"), QStringLiteral("1234/5678"));

    ui.onModal<TfrmSucursales>([&](TfrmSucursales& s) {
        s.show();
        s.Nuevo->trigger();
        teclear(s.DBedtCodBanco, QStringLiteral("2100"));
        teclear(s.DBedtCodSucursal, QStringLiteral("0042"));
        teclear(s.DBedtNombre, QStringLiteral("Zaratán"));
        s.Aceptar->trigger();
        EXPECT_FALSE(s.isVisible());  // it closed itself
        return s.result();
    });
    v.BtnInsBanco->click();
    EXPECT_EQ(frmSucursalesAlta, nullptr);
    EXPECT_EQ(campo(v, "Banco") + QLatin1Char('/') + campo(v, "Sucursal"), QStringLiteral("2100/0042"));
    EXPECT_EQ(v.edtNombreSucursal->text(), QStringLiteral("Zaratán"));
    EXPECT_TRUE(v.DBedtDigControl->hasFocus());
    // The menu's window is where it was.
    EXPECT_EQ(frmSucursales, &menu);
    EXPECT_EQ(menu.SubVentana(), marco);
    EXPECT_TRUE(marco->isVisible());
    EXPECT_TRUE(dichos().isEmpty());
}

// F7 (and the key panel's button) bring the customer chosen in the customers'
// search, which opens on the company name; the number filter takes digits only.
// F7 is on while the number has the focus or the user has not left it.
TEST_P(Clientes, BusquedaDeClientes) {
    TfrmClientes& v = abrir(frmClientes);
    ui.onModal<TfrmBusCli>([](TfrmBusCli& b) {
        EXPECT_EQ(b.windowTitle(), QStringLiteral("Búsqueda de Clientes ZUL"));
        EXPECT_EQ(b.qryConsulta.recordCount(), 2);
        QLineEdit* id = b.Edit(QStringLiteral("IdCliente"));
        id->setFocus();
        QTest::keyClicks(id, QStringLiteral("7x"));
        EXPECT_EQ(id->text(), QStringLiteral("7"));
        EXPECT_EQ(b.qryConsulta.recordCount(), 1);
        b.ALAceptarExecute();
        EXPECT_EQ(b.GetCodClave2(), QStringLiteral("22222222J"));
        EXPECT_EQ(b.GetDescripcion(), QStringLiteral("Otro huésped"));
        return 1;
    });
    v.btnBuscar->click();
    EXPECT_EQ(campo(v, "IdCliente"), QStringLiteral("7"));
    EXPECT_TRUE(v.BuscarBtn->isEnabled());
    v.DBedtIdCliente->setFocus();
    v.DBedtIdCliente->clearFocus();
    EXPECT_FALSE(v.BuscarBtn->isEnabled());
    v.DBedtIdCliente->setFocus();
    EXPECT_TRUE(v.BuscarBtn->isEnabled());
}

// The police entry form of the customer on screen, for the workstation's
// establishment: previewed (and printed from the preview) or printed; a customer
// not stored yet prints nothing.
TEST_P(Clientes, ParteDeEntradaDeViajeros) {
    sql("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, NOMBRE_ESTAB, NIF, POBLACION, PROVINCIA) VALUES "
        "(1, 'Hostal', 'Hostal La Alameda', 'B47000000', 'Valladolid', 'Valladolid')");
    CambiarImpresoraInformes(QString());
    const plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Recepción")});
    plataforma::informes::FakePrintJobs trabajos;
    TfrmClientes& v = abrir(frmClientes);
    v.SetEstablecimiento(QStringLiteral("1"));
    ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdCliente"), {7}));
    v.bhInfParteViajero->click();
    ui.onModal<plataforma::informes::PreviewWindow>([](plataforma::informes::PreviewWindow& w) {
        w.printReport();
        return 0;
    });
    v.bhInfParteViajeroPreview->click();
    ASSERT_EQ(trabajos.jobs().size(), 2u);
    for (const auto& t : trabajos.jobs()) {
        EXPECT_EQ(soporte::textoDe(t.model, QStringLiteral("lblCIF")), QStringLiteral("22222222J"));
        EXPECT_TRUE(soporte::textoDe(t.model, QStringLiteral("lblNombreTipoDoc")).contains(QStringLiteral("OTRO ESTADO")));
    }
    EXPECT_TRUE(dichos().isEmpty());
    v.Nuevo->trigger();
    v.bhInfParteViajero->click();
    EXPECT_EQ(dichos().size(), 1);
    EXPECT_EQ(trabajos.jobs().size(), 2u);
    CambiarImpresoraInformes(QString());
}

MVLT_EN_AMBOS_MOTORES(Clientes);

}  // namespace
