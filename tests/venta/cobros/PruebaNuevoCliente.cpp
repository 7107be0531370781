// Quick registration of a customer at the terminal, on both engines: the row
// written, the postal-code look-ups, the room taken from other guests, refused
// input, the guided entry and a failure in the insert.
#include "soporte/Fallos.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/bd/Error.h"
#include "plataforma/ui/Aplicacion.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "shared/tactil/Modales.h"
#include "venta/cobros/Formnuevocliente.h"
#include "venta/cobros/NuevoCliente.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using plataforma::ui::Answer;
using plataforma::ui::execModal;
using soporte::filasComoTexto;

// Spain with Valladolid (47001 one town) and a code of two towns (47100);
// customer 5 is the guest of room 12.
class NuevoCliente : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ModDatos->HayHabitaciones = true;
        sql("INSERT INTO ZULPaises (Codigo, Nombre) VALUES (34, 'España')");
        sql("INSERT INTO ZULProvincias (CodPais, Codigo, Nombre) VALUES (34, 47, 'Valladolid')");
        sql("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (34, 47, 186, 'Valladolid')");
        sql("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (34, 47, 76, 'Laguna de Duero')");
        sql("INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (1, '47001', 34, 47, 186)");
        sql("INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (2, '47100', 34, 47, 76)");
        sql("INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (3, '47100', 34, 47, 186)");
        sql("INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion) VALUES (4, '99000', 99, 1, 1)");
        sql("INSERT INTO Clientes (IdCliente, RazonSocial, Habitacion) VALUES (5, 'Huésped anterior', 12)");
    }
    void TearDown() override {
        delete frmNuevoCliente;
        frmNuevoCliente = nullptr;
        soporte::PruebaModulo::TearDown();
    }

    void sql(const char* s) { conexion().execute(QString::fromUtf8(s)); }
    QString clientes(const char* columnas = "IdCliente, RazonSocial, Habitacion") {
        return filasComoTexto(conexion(), QStringLiteral("SELECT %1 FROM Clientes ORDER BY IdCliente").arg(QLatin1String(columnas)));
    }
    TfrmNuevoCliente& formulario() {
        frmNuevoCliente = new TfrmNuevoCliente();
        frmNuevoCliente->show();
        return *frmNuevoCliente;
    }
};

// Every field lands in its column; the id is the new row's.
TEST_P(NuevoCliente, FilaEscrita) {
    TfrmNuevoCliente& f = formulario();
    f.CBTipoDoc->setCurrentIndex(2);  // PASAPORTE
    f.edtCif->setText(QStringLiteral("X1234567L"));
    f.edtNombre->setText(QStringLiteral("Seán"));
    f.edtApellido1->setText(QStringLiteral("O'Brien"));
    f.edtApellido2->setText(QStringLiteral("Walsh"));
    f.edtNacionalidad->setText(QStringLiteral("IRLANDA"));
    f.CBSexo->setCurrentIndex(1);
    f.edtNomCompania->setText(QStringLiteral("O'Brien; DROP TABLE Clientes"));
    f.edtDireccion->setText(QStringLiteral("Calle Real 8"));
    f.edtCodPos->setText(QStringLiteral("47001"));
    f.edtTelefono->setText(QStringLiteral("600111222"));
    f.DTPFechaExpedicion->setDate(QDate(2020, 3, 1));
    f.DTPFechaNacimiento->setDate(QDate(1980, 5, 17));
    f.DTPFechaEntrada->setDate(QDate(2026, 12, 14));
    f.DTPFechaSalida->setDate(QDate(2026, 12, 16));
    f.LMDButton1Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), 1);
    const long long id = conexion().scalar(QStringLiteral("SELECT IdCliente FROM Clientes WHERE CIF = 'X1234567L'")).toLongLong();
    EXPECT_EQ(f.IdCliente, id);
    EXPECT_GT(id, 5);
    EXPECT_EQ(filasComoTexto(conexion(),
                             QStringLiteral("SELECT CIF, RazonSocial, Nombre, Apellido1, Apellido2, DireccionFacturacion, "
                                            "CodPostal, CodPais, CodProvincia, CodPoblacion, Telefono1, Habitacion, TipoDoc, "
                                            "Sexo, PaisNacionalidad, FechaNacimiento, FechaExpedicion, FechaEntrada, "
                                            "FechaSalida FROM Clientes WHERE IdCliente = :id"),
                             {{QStringLiteral("id"), id}})
                  .toStdString(),
              QStringLiteral("X1234567L:O'Brien; DROP TABLE Clientes:Seán:O'Brien:Walsh:Calle Real 8:47001:34:47:186:"
                             "600111222:0:P:M:IRLANDA:29358:43891:46370:46372")
                  .toStdString());
}

// Texts longer than their columns are cut on whole characters; nothing else is lost.
TEST_P(NuevoCliente, TextosRecortados) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    cobros::DatosNuevoCliente d;
    d.Nombre = QString(29, QLatin1Char('n')) + emoji + QStringLiteral("xyz");  // Nombre holds 30
    d.CodPostal = QStringLiteral("4700123");                                    // CodPostal holds 5
    d.RazonSocial = QString(300, QChar(0x00E1));                               // RazonSocial holds 200
    const long long id = cobros::InsertarCliente(conexion(), d);
    EXPECT_EQ(clientes("IdCliente, Nombre, CodPostal, RazonSocial"),
              QStringLiteral("5:::Huésped anterior | %1:%2:47001:%3")
                  .arg(id)
                  .arg(QString(29, QLatin1Char('n')) + emoji, QString(200, QChar(0x00E1))));
}

// A postal code gives its country, province and town; one of several towns only
// the country and province; an unknown one nothing; each time from scratch.
TEST_P(NuevoCliente, CodigoPostal) {
    TfrmNuevoCliente& f = formulario();
    const struct {
        const char* codigo;
        const char* pais;
        const char* provincia;
        const char* poblacion;
        const char* codigos;  // CodPais/CodProvincia/CodPoblacion
    } casos[] = {
        {"47001", "España", "Valladolid", "Valladolid", "34/47/186"},
        {"47100", "España", "Valladolid", "", "34/47/0"},
        {"47", "", "", "", "0/0/0"},
        {"99000", "", "", "", "99/1/1"},  // codes without names
        {"4700'", "", "", "", "0/0/0"},
        {"", "", "", "", "0/0/0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        f.edtCodPos->setText(QStringLiteral("47001"));
        f.edtCodPos->setText(QString::fromUtf8(c.codigo));
        EXPECT_EQ(f.edtPais->text(), QString::fromUtf8(c.pais));
        EXPECT_EQ(f.edtProvincia->text(), QString::fromUtf8(c.provincia));
        EXPECT_EQ(f.edtPoblacion->text(), QString::fromUtf8(c.poblacion));
        EXPECT_EQ(f.CodPais + QLatin1Char('/') + f.CodProvincia + QLatin1Char('/') + f.CodPoblacion,
                  QString::fromLatin1(c.codigos));
    }
}

// A room with a guest asks; No empties it, Yes takes the room from the old guest
// when the new one is written. No room (or room 0) runs no update.
TEST_P(NuevoCliente, Habitacion) {
    {
        TfrmNuevoCliente& f = formulario();
        ui.answer(Answer::No);
        f.edtHabitacion->setText(QStringLiteral("12"));
        EXPECT_EQ(ui.texts().last(), QStringLiteral("Hay Clientes en esa habitación.\n Desea sustituirlos por el nuevo cliente?"));
        EXPECT_EQ(f.edtHabitacion->text(), QString());
        f.edtHabitacion->setText(QStringLiteral("14"));  // free: nothing asked
        f.edtHabitacion->setText(QStringLiteral("0"));
        EXPECT_EQ(ui.shown().size(), 1u);
        f.edtHabitacion->clear();
        f.edtNombre->setText(QStringLiteral("Sin habitación"));
        f.LMDButton1Click();
        EXPECT_EQ(clientes(), QStringLiteral("5:Huésped anterior:12 | %1::0").arg(f.IdCliente));
        delete frmNuevoCliente;
        frmNuevoCliente = nullptr;
    }
    TfrmNuevoCliente& f = formulario();
    ui.answer(Answer::Yes);
    f.edtHabitacion->setText(QStringLiteral("12"));
    f.edtNomCompania->setText(QStringLiteral("Nuevo huésped"));
    f.LMDButton1Click();
    EXPECT_EQ(f.result(), 1);
    EXPECT_TRUE(clientes().startsWith(QStringLiteral("5:Huésped anterior:0 | ")));
    EXPECT_TRUE(clientes().endsWith(QStringLiteral("%1:Nuevo huésped:12").arg(f.IdCliente)));
}

// A room that is no whole number is refused with a message; the form stays open
// with everything typed and writes nothing.
TEST_P(NuevoCliente, EntradaRechazada) {
    for (const char* habitacion : {"12a", "1,5", "-3", "99999999999", "１２"}) {
        SCOPED_TRACE(habitacion);
        TfrmNuevoCliente& f = formulario();
        f.edtNombre->setText(QStringLiteral("Lucía"));
        f.edtHabitacion->setText(QString::fromUtf8(habitacion));
        f.LMDButton1Click();
        ASSERT_FALSE(ui.texts().isEmpty());
        EXPECT_EQ(ui.texts().last(),
                  QStringLiteral("La habitación \"%1\" no es válida. Escriba su número (por ejemplo 104) o déjela vacía.")
                      .arg(QString::fromUtf8(habitacion)));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.IdCliente, 0);
        EXPECT_EQ(f.edtNombre->text(), QStringLiteral("Lucía"));
        EXPECT_EQ(f.edtHabitacion->text(), QString::fromUtf8(habitacion));
        EXPECT_EQ(clientes(), QStringLiteral("5:Huésped anterior:12"));
        delete frmNuevoCliente;
        frmNuevoCliente = nullptr;
    }
}

// A failure of the insert, after the room was taken from the old guest, leaves
// nothing; the error is shown, the form keeps what was typed, and writes it once
// the failure is gone.
TEST_P(NuevoCliente, FalloEnLaInsercionNoDejaNada) {
    TfrmNuevoCliente& f = formulario();
    ui.answer(Answer::Yes);
    f.edtHabitacion->setText(QStringLiteral("12"));
    f.edtNombre->setText(QStringLiteral("Nuevo"));
    soporte::inyectarFallo(conexion(), QStringLiteral("Clientes"), QStringLiteral("INSERT"));
    EXPECT_FALSE(plataforma::ui::runShowingErrors([&] { f.LMDButton1Click(); }));
    soporte::quitarFallo(conexion());
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_TRUE(ui.shown().back().details.contains(soporte::kTextoInyectado));
    EXPECT_FALSE(conexion().inTransaction());
    EXPECT_EQ(clientes(), QStringLiteral("5:Huésped anterior:12"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.IdCliente, 0);
    EXPECT_EQ(f.edtNombre->text(), QStringLiteral("Nuevo"));
    EXPECT_EQ(f.edtHabitacion->text(), QStringLiteral("12"));

    f.LMDButton1Click();
    EXPECT_EQ(f.result(), 1);
    EXPECT_EQ(clientes("IdCliente, Nombre, Habitacion"),
              QStringLiteral("5::0 | %1:Nuevo:12").arg(f.IdCliente));
}

// The company name follows the person's name on entering it; DNI and driving
// licence give Spanish nationality on leaving the list, a passport not;
// cancelling gives 2 and no customer.
TEST_P(NuevoCliente, ReglasDelFormulario) {
    TfrmNuevoCliente& f = formulario();
    EXPECT_EQ(f.CBTipoDoc->currentText(), QStringLiteral("DNI"));
    EXPECT_EQ(f.CBSexo->currentIndex(), -1);
    EXPECT_EQ(f.CampoActual, 1);
    f.edtNomCompania->setText(QStringLiteral("Escrita antes"));
    f.edtNombre->setText(QStringLiteral("Ana"));
    f.edtApellido1->setText(QStringLiteral("Gil"));
    f.edtApellido2->setText(QStringLiteral("Sanz"));
    f.edtNomCompaniaEnter();
    EXPECT_EQ(f.edtNomCompania->text(), QStringLiteral("Ana Gil Sanz"));

    f.CBTipoDoc->setCurrentIndex(2);
    f.CBTipoDocExit();
    EXPECT_EQ(f.edtNacionalidad->text(), QString());
    f.edtNacionalidad->setText(QStringLiteral("FRANCIA"));
    f.CBTipoDoc->setCurrentIndex(1);
    f.CBTipoDocExit();
    EXPECT_EQ(f.edtNacionalidad->text(), QStringLiteral("ESPAÑA"));

    f.LMDButton2Click();
    EXPECT_EQ(f.result(), 2);
    EXPECT_EQ(f.IdCliente, 0);
    EXPECT_EQ(clientes(), QStringLiteral("5:Huésped anterior:12"));
}

// The guided entry from the document number asks fields 1 to 9 in order (the
// keyboard showing each field's text, the number pad from 0); from any other
// field only that one; a cancelled keypad ends it. Without rooms nor hotel the
// hidden nationality is left out.
TEST_P(NuevoCliente, EntradaGuiada) {
    TfrmNuevoCliente& f = formulario();
    QList<int> pedidos;
    const auto responder = [&](int cancelarEn) {
        ui.onModal<TfrmKeyBoard>([&, cancelarEn](TfrmKeyBoard& k) {
            pedidos << f.CampoActual;
            if (f.CampoActual == cancelarEn) return 2;
            k.PonerTexto(k.Resultado() + QStringLiteral("+%1").arg(f.CampoActual));
            return 1;
        });
        ui.onModal<TfrmNumberPad>([&, cancelarEn](TfrmNumberPad&) {
            pedidos << f.CampoActual;
            return f.CampoActual == cancelarEn ? 2 : 1;  // Ok on the pad's "0"
        });
    };
    f.edtNombre->setText(QStringLiteral("Ana"));
    responder(0);
    f.btnTecladoVirtualClick();
    EXPECT_EQ(pedidos, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(frmKeyBoard, nullptr);
    EXPECT_EQ(frmNumberPad, nullptr);
    EXPECT_EQ(f.edtCif->text(), QStringLiteral("+1"));
    EXPECT_EQ(f.edtNombre->text(), QStringLiteral("Ana+2"));
    EXPECT_EQ(f.edtNomCompania->text(), QStringLiteral("Ana+2 +3 +4+6"));
    EXPECT_EQ(f.edtCodPos->text(), QString());  // the pad accepted without a key: nothing
    EXPECT_EQ(f.edtHabitacion->text(), QString());

    for (const int campo : {10, 9, 3}) {
        pedidos.clear();
        f.CampoActual = campo;
        f.btnTecladoVirtualClick();
        EXPECT_EQ(pedidos, QList<int>{campo});
    }
    pedidos.clear();
    f.CampoActual = 1;
    responder(3);
    f.btnTecladoVirtualClick();
    EXPECT_EQ(pedidos, (QList<int>{1, 2, 3}));

    delete frmNuevoCliente;
    frmNuevoCliente = nullptr;
    ModDatos->HayHabitaciones = false;
    ModDatos->ModuloHotel = false;
    TfrmNuevoCliente& sinHotel = formulario();
    EXPECT_FALSE(sinHotel.edtNacionalidad->isVisible());
    EXPECT_FALSE(sinHotel.pnlHabitaciones->isVisible());
    pedidos.clear();
    ui.onModal<TfrmKeyBoard>([&](TfrmKeyBoard&) {
        pedidos << sinHotel.CampoActual;
        return 1;
    });
    ui.onModal<TfrmNumberPad>([&](TfrmNumberPad&) {
        pedidos << sinHotel.CampoActual;
        return 1;
    });
    sinHotel.btnTecladoVirtualClick();
    EXPECT_EQ(pedidos, (QList<int>{1, 2, 3, 4, 6, 7, 8, 9}));
}

MVLT_EN_AMBOS_MOTORES(NuevoCliente);

// The guided walk as a rule.
TEST(NuevoClienteReglas, CampoSiguiente) {
    const auto todos = [](int) { return true; };
    const struct {
        int inicio, actual, resultado, siguiente;
    } casos[] = {{1, 1, 1, 2}, {1, 8, 1, 9}, {1, 9, 1, 0}, {1, 4, 2, 0}, {3, 3, 1, 0}, {10, 10, 1, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(cobros::SiguienteCampoGuiado(c.inicio, c.actual, c.resultado, todos), c.siguiente)
            << c.inicio << " " << c.actual << " " << c.resultado;
    EXPECT_EQ(cobros::SiguienteCampoGuiado(1, 4, 1, [](int c) { return c != 5; }), 6);
}

}  // namespace
