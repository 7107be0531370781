/*
 * Builds a fixture for desk 2 of establishment 1. SetUp inserts the establishment, the desk, one
 * profile and four waiters. It then builds a SesionCamarero and a LoteCaja on the fixture's own
 * `kvo` and registers handlers for the waiter picker and the number pad. A test logs in through
 * `entrar`, which sets `elegido` and queues PIN answers in `teclas`; the handlers use them up
 * whenever the code under test shows those dialogs. Helpers read and rewrite the desk's PV_LOTE
 * row and count the dialogs shown. TearDown destroys the batch before the session it was built on.
 */
#pragma once

// Header only: the waiter session and the cash-desk batch of desk 2 of
// establishment 1 on the data module of each engine, with the dialogs they open
// answered through the modal seam.

#include "soporte/ModuloPrueba.h"

#include "plataforma/claves/Claves.h"
#include "plataforma/ui/LedLabel.h"
#include "shared/busqueda/Cperfiles.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/caja/Formcerrarcaja.h"
#include "venta/principal/Kvoresmain.h"
#include "venta/principal/LoteCaja.h"
#include "venta/principal/SesionCamarero.h"

#include <QLabel>
#include <QPushButton>
#include <deque>
#include <memory>
#include <optional>

// The closing screen's stock consumption and printouts, which these tests leave out: nothing is done.
class SinSalidas : public ServiciosCierre {
public:
    void DescontarStock(plataforma::bd::Connection&, const CZULSQL&, const caja::LoteStock&) override {}
    // No article is ever reported below its minimum, so closing shows no such list.
    std::vector<int> ArticulosBajoMinimo(plataforma::bd::Connection&) override { return {}; }
    void ImprimirCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&) override {}
    void ExportarCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&, const TablaEstadistica&) override {}
    void MostrarInformeCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&) override {}
    QString ImprimirInformeConsulta(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                                    const CifrasConsulta&) override {
        return {};
    }
};

// Waiters of the terminal: ana (PIN 1234, may close the batch, profile
// "Encargado"), luis (no PIN, "-"), eva (no PIN, ""), pepe (PIN 0).
class BaseSesion : public soporte::PruebaModulo {
protected:
    // Each hash is computed on the first call and shared by every later SetUp; it is stored in
    // PV_PASSWORD and checked against the digits typed on the pad.
    static const QString& hash1234() {
        static const QString h = plataforma::claves::hashPassword(QStringLiteral("1234"));
        return h;
    }
    static const QString& hash0() {
        static const QString h = plataforma::claves::hashPassword(QStringLiteral("0"));
        return h;
    }

    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        // Stops when the base setup skipped this engine or failed fatally, so no inserts run after
        // that.
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, NOMBRE, PEDIR_PASS_CIERRE) "
                           "VALUES (1, 'Bar', 0)"));
        // With NUM_HASTA 100 and NUM_SIGUIENTE 1 the numbering is far from its end, so no
        // numbering warning appears unless a test changes these two columns.
        sql(QStringLiteral("INSERT INTO PV_CAJAS (ID_CAJA, NOMBRE, NUM_HASTA, NUM_SIGUIENTE) VALUES (2, 'Terraza', 100, 1)"));
        sql(QStringLiteral("INSERT INTO GUPerfiles (Perfil, Descripcion) VALUES ('Encargado', 'Encargado de sala')"));
        // Only ana has PV_CIERRE and a profile; luis ("-") and eva (empty) are the two forms of
        // "no PIN", and pepe's PIN is the single digit 0.
        usuario(1, QStringLiteral("ana"), hash1234(), true, QStringLiteral("Encargado"));
        usuario(2, QStringLiteral("luis"), QStringLiteral("-"), false);
        usuario(3, QStringLiteral("eva"), QString(), false);
        usuario(4, QStringLiteral("pepe"), hash0(), false);
        // This also reopens the data module's establishment query, so the module sees the row
        // inserted above.
        pedirPassCierre(false);

        kvo.IdEstablecimiento = QStringLiteral("1");
        kvo.IdCaja = QStringLiteral("2");
        // The session is built first because LoteCaja takes it. Tests set `kvo` fields and read
        // back what the batch wrote into them, so both objects work on this fixture's `kvo`.
        sesion = std::make_unique<SesionCamarero>(conexion(), kvo);
        // `cambios` counts each user change the session reports.
        sesion->AlCambiarUsuario = [this] { ++cambios; };
        lote = std::make_unique<LoteCaja>(*modulo, *BD, kvo, *sesion);

        // These handlers stay for the whole test and answer every modal picker and pad, unless a
        // test registers its own.
        ui.onModal<TfrmElegirCamarero>([this](TfrmElegirCamarero& d) { return responderElegir(d); });
        ui.onModal<TfrmNumberPad>([this](TfrmNumberPad& d) { return responderPad(d); });
    }

    void TearDown() override {
        // The batch goes before the session it refers to; afterwards the global PermisoUsr must be
        // null again.
        lote.reset();
        sesion.reset();
        EXPECT_EQ(PermisoUsr, nullptr);
        soporte::PruebaModulo::TearDown();
    }

    void sql(const QString& s) { conexion().execute(s); }

    void usuario(int id, const QString& nombre, const QString& pin, bool cierre, const QString& perfil = QString()) {
        // True is bound as the engine's own true value and false as 0, so PV_CIERRE and the flags
        // are valid on each engine.
        const QVariant si = conexion().trueValue();
        conexion().execute(
            QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE, PERFIL, USUARIO_PV, ACTIVO, "
                           "PV_PASSWORD, PV_CIERRE) VALUES (:id, :u, :n, :perfil, :pv, :activo, :pin, :cierre)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("u"), nombre},
             {QStringLiteral("n"), nombre + QStringLiteral(" Pérez")},
             {QStringLiteral("perfil"), perfil},
             {QStringLiteral("pv"), si},
             {QStringLiteral("activo"), si},
             {QStringLiteral("pin"), pin},
             {QStringLiteral("cierre"), cierre ? si : QVariant(0)}});
    }

    void pedirPassCierre(bool pedir) {
        conexion().execute(QStringLiteral("UPDATE PV_ESTABLECIMIENTO SET PEDIR_PASS_CIERRE = :p"),
                           {{QStringLiteral("p"), pedir ? conexion().trueValue() : 0}});
        // The cached establishment query is closed and reopened so that it carries the new
        // PEDIR_PASS_CIERRE; the closing reads the flag from this query.
        plataforma::bd::Query& q = modulo->qryEstablecimiento;
        q.close();
        q.setSQL(QStringLiteral("Select * from PV_ESTABLECIMIENTO where ID_ESTABLECIMIENTO = 1"));
        q.open();
    }

    // The batch row of the desk, "Id_Lote:Activo" with Activo 0 or 1; "" without one.
    QString filaLote() {
        const auto s = conexion().select(QStringLiteral("SELECT Id_Lote, Activo FROM PV_LOTE WHERE Id_Establecimiento = 1 "
                                                        "AND Id_Caja = 2"));
        if (s->rowCount() == 0) return QString();
        // Any nonzero Activo prints as 1, whatever the engine stores for true. For example, batch
        // 8 left inactive gives "8:0".
        return QStringLiteral("%1:%2").arg(s->value(0, 0).toInt()).arg(s->value(0, 1).toInt() != 0 ? 1 : 0);
    }
    void ponerLote(int numero, bool activo) {
        // Deleting first leaves the desk with exactly one batch row; rows of other desks are kept.
        conexion().execute(QStringLiteral("DELETE FROM PV_LOTE WHERE Id_Establecimiento = 1 AND Id_Caja = 2"));
        conexion().execute(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) "
                                          "VALUES (1, 2, :n, :a)"),
                           {{QStringLiteral("n"), numero}, {QStringLiteral("a"), activo ? conexion().trueValue() : 0}});
    }

    // How many times a dialog of that class was shown modally.
    int mostrados(const char* clase) const {
        int n = 0;
        for (const auto& s : ui.shown())
            if (s.kind == plataforma::ui::Shown::Kind::Modal && s.text == QLatin1String(clase)) ++n;
        return n;
    }

    // Logs a waiter in whose PIN is `pin` ("" when he has none).
    void entrar(const QString& camarero, const QString& pin = QString()) {
        elegido = camarero;
        // A PIN is queued only when one is given. If a pad opens for a waiter without a PIN,
        // responderPad finds the queue empty and fails the test.
        if (!pin.isEmpty()) teclas.push_back(pin);
        ASSERT_EQ(sesion->CambioUsuario(), SesionCamarero::Cambio::Hecho);
        // An empty queue shows that the PIN was used up by a pad.
        ASSERT_TRUE(teclas.empty());
    }

    // The picker: the photo of `elegido` is tapped; with `elegido` empty, CANCELAR.
    int responderElegir(TfrmElegirCamarero& d) {
        if (elegido.isEmpty()) {
            // An empty `elegido` presses LMDButton3, which the comment above calls CANCELAR, so
            // the login is refused.
            d.LMDButton3->click();
        } else {
            EXPECT_TRUE(d.tblUsuarios.locate(QStringLiteral("USUARIO"), {elegido})) << elegido.toStdString();
            d.DBImagenClick(d.tblUsuarios.recNo());
        }
        return d.result();
    }

    // The number pad takes the next queued answer: its digits then Ok, or
    // std::nullopt for Esc. It must be in password mode.
    int responderPad(TfrmNumberPad& d) {
        if (teclas.empty()) {
            ADD_FAILURE() << "unexpected number pad";
            // When nothing is queued, the test fails and 2 is returned without pressing any key.
            return 2;
        }
        const std::optional<QString> t = teclas.front();
        teclas.pop_front();
        const auto* titulo = d.findChild<QLabel*>(QStringLiteral("lblTitulo"));
        // Adds one entry per pad shown: the title, or "" when the label is missing or hidden.
        titulosPad << (titulo && !titulo->isHidden() ? titulo->text() : QString());
        // Finds a key by its caption, such as "Ok", "Esc" or a digit.
        auto boton = [&d](const QString& texto) {
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->text() == texto) return b;
            ADD_FAILURE() << "no key " << texto.toStdString();
            return static_cast<QPushButton*>(nullptr);
        };
        if (!t) {
            // A queued std::nullopt presses Esc instead of typing.
            boton(QStringLiteral("Esc"))->click();
            return d.result();
        }
        for (QChar c : *t) boton(QString(c))->click();
        if (!t->isEmpty()) {
            // In password mode the display shows one '*' per digit: "1234" gives "****". An empty
            // answer presses only Ok.
            EXPECT_EQ(d.findChild<plataforma::ui::LedLabel*>(QStringLiteral("lblCantidad"))->text(),
                      QString(t->size(), u'*'));
        }
        boton(QStringLiteral("Ok"))->click();
        return d.result();
    }

    TDatosKVO kvo;
    std::unique_ptr<SesionCamarero> sesion;
    std::unique_ptr<LoteCaja> lote;
    QString elegido;
    // This is a FIFO: each pad shown takes the front answer, so several PINs queued in order
    // answer pads shown in that order.
    std::deque<std::optional<QString>> teclas;
    QStringList titulosPad;  // what each pad shown said it asks for
    // The count of session user changes, raised by AlCambiarUsuario.
    int cambios = 0;
};
