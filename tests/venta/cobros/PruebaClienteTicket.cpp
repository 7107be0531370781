// Invoicing and the sale on credit on both engines: whom the ticket goes to, as
// the waiter chooses it through the customer search, a new customer, a room
// typed on the number pad or the hotel's occupied rooms; and what the payment
// dialog's credit writes.
#include "Teclas.h"

#include "soporte/Fallos.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/texto/Texto.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/cobros/ClienteTicket.h"
#include "venta/cobros/Formbusclienteskvo.h"
#include "venta/cobros/Formfacturar.h"
#include "venta/cobros/Formformapago.h"
#include "venta/cobros/Formnuevocliente.h"
#include "venta/cobros/Formpagoacredito.h"
#include "venta/cobros/Formpagoefectivo.h"
#include "venta/cobros/Formpagoconvale.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <deque>

namespace {

// Customers 4 (no room, with its town, province and country), 7 and 9 (both in
// room 12), 11 (no room); the hotel's rooms 5 ("101") and 6 ("102") with the
// reservations 20 (room 5, invoice customer 0), 21 (room 6, customer 9) and 22
// (room 6, not in the house).
class ClienteTicket : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO ZULPaises (Codigo, Nombre) VALUES (34, 'ESPAÑA')"));
        sql(QStringLiteral("INSERT INTO ZULProvincias (CodPais, Codigo, Nombre) VALUES (34, 47, 'VALLADOLID')"));
        sql(QStringLiteral("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (34, 47, 186, "
                           "'Valladolid')"));
        const struct {
            int id;
            const char* razon;
            int habitacion;
        } clientes[] = {{4, "Talleres Pisuerga", 0}, {9, "Club La Antigua", 12}, {7, "Asesoría Campo Grande", 12},
                        {11, "Hostal del Río", 0}};
        for (const auto& c : clientes)
            sql(QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, CIF, DireccionFacturacion, CodPostal, "
                               "CodPais, CodProvincia, CodPoblacion, Habitacion) VALUES (:id, :razon, 'B47112233', "
                               "'C/ Santiago 3', '47001', 34, 47, :poblacion, :habitacion)"),
                {{QStringLiteral("id"), c.id},
                 {QStringLiteral("razon"), QString::fromUtf8(c.razon)},
                 {QStringLiteral("poblacion"), c.id == 4 ? 186 : 999},
                 {QStringLiteral("habitacion"), c.habitacion}});
        sql(QStringLiteral("INSERT INTO HO_HABITACIONES (IdHabitacion, Numero, IdTipo) VALUES (5, '101', 1)"));
        sql(QStringLiteral("INSERT INTO HO_HABITACIONES (IdHabitacion, Numero, IdTipo) VALUES (6, '102', 1)"));
        const struct {
            int codigo, habitacion, cliente, estado;
            const char* nombre;
        } reservas[] = {{20, 5, 0, 2, "Viajes Sol"}, {21, 6, 9, 3, "Club La Antigua"}, {22, 6, 4, 1, "Talleres"}};
        for (const auto& r : reservas)
            sql(QStringLiteral("INSERT INTO HO_RESERVAS (Codigo, Habitacion, CodigoClienteFacturar, "
                               "NombreClienteFacturar, Estado) VALUES (:c, :h, :cli, :n, :e)"),
                {{QStringLiteral("c"), r.codigo},
                 {QStringLiteral("h"), r.habitacion},
                 {QStringLiteral("cli"), r.cliente},
                 {QStringLiteral("n"), QString::fromUtf8(r.nombre)},
                 {QStringLiteral("e"), r.estado}});

        // The search takes the customer queued ("" cancels), the new-customer
        // form registers "Nuevo SL" or is cancelled, the pad types the room
        // queued ("" cancels), the room list takes the reservation queued ("":
        // Aceptar on whatever it shows, then Cancelar when that did nothing).
        ui.onModal<TfrmBusCliKVO>([this](TfrmBusCliKVO& d) {
            const QString id = siguiente();
            if (id.isEmpty()) return 2;
            d.show();
            EXPECT_TRUE(d.qryConsulta.locate(QStringLiteral("IdCliente"), {id.toInt()}));
            QTest::mouseClick(d.DBCtrlgrd, Qt::LeftButton, {}, d.DBCtrlgrd->tileRect(d.qryConsulta.recNo()).center());
            QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
            return d.result();
        });
        ui.onModal<TfrmNuevoCliente>([this](TfrmNuevoCliente& d) {
            if (siguiente() == QLatin1String("cancelar")) return 2;
            d.show();
            d.edtNomCompania->setText(QStringLiteral("Nuevo SL"));
            d.LMDButton1Click();
            return d.result();
        });
        ui.onModal<TfrmNumberPad>([this](TfrmNumberPad& d) {
            const QString habitacion = siguiente();
            if (habitacion.isEmpty()) return 2;
            // The keys by their captions, then Ok.
            const auto tecla = [&d](const QString& texto) {
                for (QPushButton* b : d.findChildren<QPushButton*>())
                    if (b->text() == texto) return b->click();
                ADD_FAILURE() << "no key " << texto.toStdString();
            };
            for (const QChar c : habitacion) tecla(QString(c));
            tecla(QStringLiteral("Ok"));
            return d.result();
        });
        ui.onModal<TfrmBusquedaHabitacionesFacturarKVO>([this](TfrmBusquedaHabitacionesFacturarKVO& d) {
            const QString reserva = siguiente();
            d.show();
            if (!reserva.isEmpty()) {
                EXPECT_TRUE(d.qryBusqueda.locate(QStringLiteral("Codigo"), {reserva.toInt()}));
                QTest::mouseClick(d.DBCtrlgrd, Qt::LeftButton, {}, d.DBCtrlgrd->tileRect(d.qryBusqueda.recNo()).center());
            }
            QTest::mouseClick(d.btnAceptar, Qt::LeftButton);
            if (d.result() != 1) QTest::mouseClick(d.btnCancelar, Qt::LeftButton);
            return d.result();
        });
    }

    void TearDown() override {
        delete frmBusquedaHabitacionesFacturarKVO;
        frmBusquedaHabitacionesFacturarKVO = nullptr;
        soporte::PruebaModulo::TearDown();
    }

    void sql(const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); }
    QString siguiente() {
        EXPECT_FALSE(respuestas.empty()) << "a dialog not expected";
        if (respuestas.empty()) return {};
        const QString r = respuestas.front();
        respuestas.pop_front();
        return r;
    }

    // Runs the steps, words separated by "; ": "buscar <id>" or "buscar" (the
    // search, cancelled), "nuevo" or "nuevo cancelar", "pad <room>" or "pad"
    // (cancelled), "lista <reservation>" or "lista" (the hotel's room list),
    // "teclear <id>" (typed into the customer's edit).
    void elegir(TfrmClienteTicket& d, const QString& pasos) {
        for (const QString& paso : pasos.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
            const QString accion = paso.section(QLatin1Char(' '), 0, 0);
            const QString valor = paso.section(QLatin1Char(' '), 1);
            if (accion == QLatin1String("teclear")) {
                d.edtCliente->selectAll();
                QTest::keyClicks(d.edtCliente, valor);
                continue;
            }
            respuestas.push_back(valor);
            if (accion == QLatin1String("buscar")) d.LMDDockSpeedButton1->click();
            else if (accion == QLatin1String("nuevo")) d.btnNuevoCliente->click();
            else d.btnCalculadora->click();
            EXPECT_TRUE(respuestas.empty()) << paso.toStdString();
        }
    }

    int nuevoId() {
        return conexion().scalar(QStringLiteral("SELECT IdCliente FROM Clientes WHERE RazonSocial = 'Nuevo SL'")).toInt();
    }

    std::deque<QString> respuestas;
};

// Invoicing: the customer each way of choosing leaves, and whether "Cobrar" can be pressed.
TEST_P(ClienteTicket, FacturarEleccion) {
    const struct {
        const char* pasos;
        bool valido;
        int cliente;            // -1: the new customer
        const char* nombre;     // lblNomCliente
        const char* habitacion; // edtNumHabitacion
    } casos[] = {
        {"buscar 4", true, 4, "Talleres Pisuerga", "0"},
        {"nuevo", true, -1, "Nuevo SL", "0"},
        {"nuevo cancelar", false, 0, "", ""},
        {"pad 12", true, 7, "Asesoría Campo Grande", "12"},  // the lowest id in the room
        {"pad 0", false, 0, "", "0"},                          // room 0 is no room
        {"pad 33", false, 0, "", "33"},
        {"buscar 4; buscar", true, 4, "Talleres Pisuerga", "0"},  // a cancelled search changes nothing
        {"buscar 4; pad", true, 4, "Talleres Pisuerga", "0"},     // nor a cancelled pad
        {"buscar 4; pad 0", false, 0, "", "0"},
        {"buscar 4; teclear 9", true, 9, "Club La Antigua", "12"},
        {"buscar 4; teclear 0", false, 0, "", ""},  // customer 0 is nobody
    };
    ModDatos->HayHabitaciones = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pasos);
        TfrmFacturar f;
        ASSERT_FALSE(f.btnAceptar->isEnabled());
        elegir(f, QString::fromUtf8(c.pasos));
        EXPECT_EQ(f.ClienteValido, c.valido);
        EXPECT_EQ(f.btnAceptar->isEnabled(), c.valido);
        EXPECT_EQ(f.IdCliente(), c.cliente < 0 ? nuevoId() : c.cliente);
        EXPECT_EQ(f.lblNomCliente->text(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(f.edtNumHabitacion->text(), QString::fromLatin1(c.habitacion));
    }
    // The address of a customer with its codes found; the names of codes without rows are empty.
    TfrmFacturar f;
    elegir(f, QStringLiteral("buscar 4"));
    EXPECT_EQ(f.lblNif->text() + f.lblDireccion->text() + f.lblCodPos->text(),
              QStringLiteral("B47112233C/ Santiago 347001"));
    EXPECT_EQ(f.lblPoblacion->text() + QLatin1Char('|') + f.lblProvincia->text() + QLatin1Char('|') + f.lblPais->text(),
              QStringLiteral("Valladolid|VALLADOLID|ESPAÑA"));
    elegir(f, QStringLiteral("buscar 11"));
    EXPECT_EQ(f.lblPoblacion->text() + QLatin1Char('|') + f.lblProvincia->text(), QStringLiteral("|VALLADOLID"));
}

// The sale on credit: the customer and room each way of choosing leaves, and the
// outcome that gives the ticket.
TEST_P(ClienteTicket, CreditoEleccion) {
    const struct {
        bool hotel;
        const char* pasos;
        bool valido;
        int cliente, habitacion;
        const char* estado;
    } casos[] = {
        // Without the hotel module: the room typed names its customer; a customer's own room is charged.
        {false, "buscar 4", true, 4, 0, "6"},
        {false, "buscar 9", true, 9, 12, "7"},
        {false, "pad 12", true, 7, 12, "7"},
        {false, "pad 0", false, 0, 0, ""},
        {false, "pad 33", false, 0, 33, "7"},  // not acceptable: the room names nobody
        {false, "nuevo", true, -1, 0, "6"},
        {false, "buscar 9; buscar", true, 9, 12, "7"},
        {false, "buscar 9; buscar 4", true, 4, 0, "6"},
        // With it: a room of the list names the debtor, whoever its invoice customer is.
        {true, "lista 20", true, 0, 5, "7"},
        {true, "lista 21", true, 9, 6, "7"},
        {true, "lista 20; buscar 4", true, 4, 5, "7"},  // the room stays
        {true, "lista 20; buscar", true, 0, 5, "7"},
        {true, "buscar 9", true, 9, 0, "6"},  // the customer's room is not the hotel's
        {true, "lista", false, 0, 0, ""},     // Aceptar takes the first card
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pasos);
        ModDatos->HayHabitaciones = !c.hotel;
        ModDatos->ModuloHotel = c.hotel;
        TfrmPagoACredito f;
        f.show();
        EXPECT_TRUE(f.btnCalculadora->isVisible());
        elegir(f, QString::fromUtf8(c.pasos));
        const int cliente = c.cliente < 0 ? nuevoId() : c.cliente;
        if (QLatin1String(c.pasos) == QLatin1String("lista")) {
            // The first card, room 101 of reservation 20.
            EXPECT_TRUE(f.ClienteValido);
            EXPECT_EQ(f.IdHabitacion(), 5);
            continue;
        }
        EXPECT_EQ(f.ClienteValido, c.valido);
        EXPECT_EQ(f.btnAceptar->isEnabled(), c.valido);
        EXPECT_EQ(f.IdCliente(), cliente);
        EXPECT_EQ(f.IdHabitacion(), c.habitacion);
        EXPECT_EQ(cobros::EstadoCredito(f.IdCliente(), f.IdHabitacion()), QLatin1String(c.estado));
    }
}

// The hotel's room list: the reservations in the house by room number; a list
// without them cannot be accepted and changes nothing in the credit dialog.
TEST_P(ClienteTicket, ListaDeHabitaciones) {
    ModDatos->ModuloHotel = true;
    TfrmPagoACredito f;
    f.show();
    elegir(f, QStringLiteral("buscar 4"));
    if (!frmBusquedaHabitacionesFacturarKVO) frmBusquedaHabitacionesFacturarKVO = new TfrmBusquedaHabitacionesFacturarKVO;
    TfrmBusquedaHabitacionesFacturarKVO& lista = *frmBusquedaHabitacionesFacturarKVO;
    lista.CargarHabitaciones();
    QStringList reservas;
    for (lista.qryBusqueda.first(); !lista.qryBusqueda.eof(); lista.qryBusqueda.next())
        reservas << lista.qryBusqueda.fieldByName(QStringLiteral("Codigo"))->asString() + QLatin1Char(':') +
                        lista.qryBusqueda.fieldByName(QStringLiteral("Numero"))->asString();
    EXPECT_EQ(reservas, (QStringList{QStringLiteral("20:101"), QStringLiteral("21:102")}));

    sql(QStringLiteral("DELETE FROM HO_RESERVAS"));
    elegir(f, QStringLiteral("lista"));
    EXPECT_FALSE(lista.btnAceptar->isEnabled());
    EXPECT_TRUE(f.ClienteValido);
    EXPECT_EQ(f.IdCliente(), 4);
    EXPECT_EQ(f.IdHabitacion(), 0);
    EXPECT_EQ(cobros::EstadoCredito(f.IdCliente(), f.IdHabitacion()), QStringLiteral("6"));
    EXPECT_EQ(frmBusquedaHabitacionesFacturarKVO, &lista);  // kept after its use
}

TEST(ClienteTicketReglas, EstadoCredito) {
    EXPECT_EQ(cobros::EstadoCredito(4, 0), QStringLiteral("6"));
    EXPECT_EQ(cobros::EstadoCredito(4, 12), QStringLiteral("7"));
    EXPECT_EQ(cobros::EstadoCredito(0, 12), QStringLiteral("7"));
    EXPECT_EQ(cobros::EstadoCredito(0, 0), QString());
    EXPECT_EQ(cobros::NumeroTecleado(QStringLiteral(" 12 ")), 12);
    EXPECT_FALSE(cobros::NumeroTecleado(QStringLiteral("12; DROP")).has_value());
}

MVLT_EN_AMBOS_MOTORES(ClienteTicket);

}  // namespace
