// The waiter login and the activation of the main screen, through the modal seam.
#include "BaseSesion.h"

#include "venta/principal/Activacion.h"

#include <gtest/gtest.h>

namespace {

using Cambio = SesionCamarero::Cambio;

// Fixture for the waiter session tests; quien() turns the session's state into one string, so each
// case can compare who is logged in with a single expectation.
class Sesion : public BaseSesion {
protected:
    // Who is logged in: "USUARIO:IdUsuario:IdUsuarioNum:rights' user:qryUsuario's NOMBRE", "" for nobody.
    QString quien() const {
        // With nobody logged in, every user field in kvo and the rights pointer must also be
        // cleared, so a stale value left behind fails here instead of being hidden by the empty
        // result.
        if (!sesion->HayUsuario()) {
            EXPECT_TRUE(kvo.Usuario.isEmpty() && kvo.IdUsuario.isEmpty() && kvo.IdUsuarioNum == 0 && !PermisoUsr);
            return QString();
        }
        // The two-argument arg fills %1 and %2, the number fills %3, and the last call fills %4
        // and %5; for luis this gives "luis:2:2:luis:luis Pérez", and "-" stands in the fourth
        // place when there are no rights.
        return QStringLiteral("%1:%2:%3:%4:%5")
            .arg(kvo.Usuario, kvo.IdUsuario)
            .arg(kvo.IdUsuarioNum)
            .arg(PermisoUsr ? PermisoUsr->Usuario : QStringLiteral("-"),
                 sesion->qryUsuario.fieldByName(QStringLiteral("NOMBRE"))->asString());
    }
};

// One row of the table that drives CambioUsuario: who was logged in, whom the picker chooses, what
// the number pad answers, and the result expected.
struct CasoCambio {
    const char* nombre;
    QString previo;  // logged in before (no PIN), "" for nobody
    QString elegido;  // "" cancels the picker
    // One answer for each number pad, in order: std::nullopt cancels the pad and "" presses Ok
    // without typing; every answer must be used up.
    std::vector<std::optional<QString>> teclas;
    Cambio resultado;
    QString despues;  // quien() afterwards
};

TEST_P(Sesion, CambioDeCamarero) {
    const QString luis = QStringLiteral("luis:2:2:luis:luis Pérez");
    const CasoCambio casos[] = {
        {"sin PIN (\"-\") no se pide", "eva", "luis", {}, Cambio::Hecho, luis},
        {"sin PIN (\"\") no se pide", "luis", "eva", {}, Cambio::Hecho, "eva:3:3:eva:eva Pérez"},
        {"PIN correcto", "luis", "ana", {QStringLiteral("1234")}, Cambio::Hecho, "ana:1:1:ana:ana Pérez"},
        {"PIN 0 con el teclado sin tocar", "luis", "pepe", {QStringLiteral("")}, Cambio::Hecho, "pepe:4:4:pepe:pepe Pérez"},
        {"PIN erróneo deja al anterior", "luis", "ana", {QStringLiteral("1235")}, Cambio::Rechazado, luis},
        {"\"0\" no vale para un PIN de verdad", "luis", "ana", {QStringLiteral("0")}, Cambio::Rechazado, luis},
        {"PIN cancelado deja al anterior", "luis", "ana", {std::nullopt}, Cambio::Cancelado, luis},
        {"elección cancelada deja al anterior", "luis", "", {}, Cambio::Cancelado, luis},
        {"PIN erróneo sin nadie antes", "", "ana", {QStringLiteral("9")}, Cambio::Rechazado, ""},
    };
    for (const CasoCambio& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new session and an empty kvo for each case keep the user and the callback count from
        // one case out of the next.
        sesion = std::make_unique<SesionCamarero>(conexion(), kvo);
        sesion->AlCambiarUsuario = [this] { ++cambios; };
        kvo = TDatosKVO{};
        if (!c.previo.isEmpty()) entrar(c.previo);
        const Perfiles* permisoPrevio = PermisoUsr;
        // The counter is reset after the earlier login, so only a change made by CambioUsuario is
        // counted.
        cambios = 0;
        // Pads shown before the call are the baseline, so the check below counts only the pads
        // this change opened.
        const int pads = mostrados("TfrmNumberPad");
        titulosPad.clear();

        elegido = c.elegido;
        teclas.assign(c.teclas.begin(), c.teclas.end());
        EXPECT_EQ(sesion->CambioUsuario(), c.resultado);
        // An empty list means the change asked for exactly as many PINs as the case scripted, no
        // fewer.
        EXPECT_TRUE(teclas.empty());
        EXPECT_EQ(mostrados("TfrmNumberPad") - pads, static_cast<int>(c.teclas.size()));
        EXPECT_EQ(titulosPad, QStringList(static_cast<qsizetype>(c.teclas.size()), QStringLiteral("PIN del camarero")));
        EXPECT_EQ(quien(), c.despues);
        EXPECT_EQ(cambios, c.resultado == Cambio::Hecho ? 1 : 0);
        // When the change fails, the rights pointer must stay the earlier waiter's; a failed PIN
        // must not take away or swap the rights.
        if (c.resultado != Cambio::Hecho) {
            EXPECT_EQ(PermisoUsr, permisoPrevio);
        }
        // Both dialogs must be gone once the call returns, so no picker or pad stays open over the
        // screen.
        EXPECT_EQ(frmElegirCamarero, nullptr);
        EXPECT_EQ(frmNumberPad, nullptr);
    }
}

// The rights of the logged-in waiter are his profile's.
TEST_P(Sesion, PermisosDelCamarero) {
    // ana's PIN is 1234 and her profile allows closing the cash desk; luis has no PIN, and his
    // empty profile description comes with no closing right.
    entrar(QStringLiteral("ana"), QStringLiteral("1234"));
    ASSERT_NE(PermisoUsr, nullptr);
    EXPECT_EQ(PermisoUsr->Descripcion, QStringLiteral("Encargado de sala"));
    EXPECT_TRUE(sesion->PuedeCerrarCaja());
    entrar(QStringLiteral("luis"));
    EXPECT_EQ(PermisoUsr->Usuario, QStringLiteral("luis"));
    EXPECT_TRUE(PermisoUsr->Descripcion.isEmpty());
    EXPECT_FALSE(sesion->PuedeCerrarCaja());
}

// One closing password attempt: the waiter, what he types (or Esc), and whether PedirPassword
// should accept it.
struct CasoPassword {
    QString camarero;
    std::optional<QString> tecleado;  // std::nullopt: Esc
    bool aceptado;
};

TEST_P(Sesion, PedirPassword) {
    // Nobody logged in: refused without the pad.
    EXPECT_FALSE(sesion->PedirPassword());
    EXPECT_EQ(mostrados("TfrmNumberPad"), 0);

    const CasoPassword casos[] = {
        {"luis", QStringLiteral(""), true},  // Ok on the untouched pad gives "0"
        {"luis", QStringLiteral("0"), true},    {"luis", QStringLiteral("5"), false},
        {"luis", std::nullopt, false},          {"eva", QStringLiteral("0"), true},
        {"eva", QStringLiteral("1"), false},   {"ana", QStringLiteral("1234"), true},
        {"ana", QStringLiteral("0"), false},    {"ana", std::nullopt, false},
        {"pepe", QStringLiteral("0"), true},    {"pepe", QStringLiteral("1234"), false},
    };
    for (const CasoPassword& c : casos) {
        SCOPED_TRACE(c.camarero.toStdString() + " " + c.tecleado.value_or(QStringLiteral("Esc")).toStdString());
        // ana logs in with PIN 1234 and pepe with "0"; luis and eva have none. So "0", or Ok on an
        // untouched pad, is accepted for luis, eva and pepe, and refused for ana.
        entrar(c.camarero, c.camarero == QLatin1String("ana")    ? QStringLiteral("1234")
                           : c.camarero == QLatin1String("pepe") ? QStringLiteral("0")
                                                                 : QString());
        // Exactly one scripted answer per case; the empty check below shows that only one pad was
        // opened.
        teclas.push_back(c.tecleado);
        titulosPad.clear();
        EXPECT_EQ(sesion->PedirPassword(), c.aceptado);
        EXPECT_TRUE(teclas.empty());
        // The closing password pad has its own title, unlike the "PIN del camarero" of a waiter
        // change.
        EXPECT_EQ(titulosPad, QStringList{QStringLiteral("Contraseña de cierre")});
        EXPECT_EQ(frmNumberPad, nullptr);
    }
    // A PIN kept in clear is no hash: nothing matches it.
    EXPECT_FALSE(PinAceptado(QStringLiteral("1234"), QStringLiteral("1234")));
}

// The first activation, from each state of the batch row.
struct CasoActivacion {
    // One row of the first-activation table; the batch row's state before, and the answers given
    // to each screen, decide the end result and the batch left behind.
    const char* nombre;
    std::optional<std::pair<int, bool>> loteAntes;  // no row when empty
    QString camarero;                               // "" cancels the picker
    std::vector<std::optional<QString>> teclas;
    std::optional<bool> continuar;  // the answer to "Existen un lote abierto"; it must not appear when empty
    std::optional<bool> abrir;      // the answer to the opening screen; it must not appear when empty
    // Checked only when the opening screen appears.
    int propuesto;                  // the batch the opening screen proposes
    FinActivacion fin;
    bool iniciado;
    QString idLote;
    // Compared with filaLote(), which has the batch number and its open flag, e.g. "7:1" for batch
    // 7 still open.
    QString loteDespues;
    int cierre;  // the closing screen: 0 not shown, 1 shown and cancelled, 2 shown and accepted
    bool pinErroneo;  // the wrong PIN is said before the end
};

TEST_P(Sesion, PrimeraActivacion) {
    const auto A = FinActivacion::Sigue;
    const auto T = FinActivacion::TerminarPrograma;
    const std::pair<int, bool> abierto7{7, true};
    // For example, "lote abierto y Aceptar": batch 7 is open and luis needs no PIN, so the
    // continue dialog gets Aceptar, no opening screen is shown, the screen goes on with IdLote
    // "7", and the row stays "7:1".
    const CasoActivacion casos[] = {
        {"caja nueva: se abre el lote 1", {}, "luis", {}, {}, true, 1, A, true, "1", "1:1", 0, false},
        {"lote cerrado, apertura cancelada", {{8, false}}, "luis", {}, {}, false, 8, A, true, "", "8:0", 0, false},
        {"lote abierto y Aceptar", abierto7, "luis", {}, true, {}, 0, A, true, "7", "7:1", 0, false},
        {"lote abierto, Cancelar sin derecho de cierre", abierto7, "luis", {}, false, {}, 0, T, true, "7", "7:1", 0, false},
        {"lote abierto, Cancelar con derecho de cierre y el cierre cancelado", abierto7, "ana",
         {QStringLiteral("1234")}, false, {}, 0, A, true, "7", "7:1", 1, false},
        {"lote abierto, Cancelar con derecho de cierre y el lote cerrado", abierto7, "ana", {QStringLiteral("1234")},
         false, {}, 0, A, true, "", "8:0", 2, false},
        {"ningún camarero", abierto7, "", {}, {}, {}, 0, T, false, "7", "7:1", 0, false},
        {"PIN rechazado", {}, "ana", {QStringLiteral("1")}, {}, {}, 0, T, false, "", "1:0", 0, true},
        {"PIN no dado", abierto7, "ana", {std::nullopt}, {}, {}, 0, T, false, "7", "7:1", 0, false},
    };
    for (const CasoActivacion& c : casos) {
        SCOPED_TRACE(c.nombre);
        sesion = std::make_unique<SesionCamarero>(conexion(), kvo);
        lote = std::make_unique<LoteCaja>(*modulo, *BD, kvo, *sesion);
        // kvo is reset after the session and batch objects are built, then given establishment 1
        // and desk 2, the same keys the arqueo row below uses.
        kvo = TDatosKVO{};
        kvo.IdEstablecimiento = QStringLiteral("1");
        kvo.IdCaja = QStringLiteral("2");
        // Both tables are emptied so that batches from an earlier case do not change what the
        // activation finds.
        sql(QStringLiteral("DELETE FROM PV_LOTE"));
        sql(QStringLiteral("DELETE FROM PV_ARQUEO"));
        if (c.loteAntes) ponerLote(c.loteAntes->first, c.loteAntes->second);
        // An open batch gets an unaccounted arqueo row for batch 7; every open case in the table
        // uses batch 7.
        if (c.loteAntes && c.loteAntes->second)
            sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado) VALUES (1, 2, "
                               "7, 0)"));
        elegido = c.camarero;
        teclas.assign(c.teclas.begin(), c.teclas.end());
        int cajas = 0, aperturas = 0, propuesto = 0;
        // When continuar is empty this handler still clicks Cancelar, but the count check below
        // then fails, so a dialog that should not appear is caught.
        ui.onModal<TfrmAceptarCancelar>([&](TfrmAceptarCancelar& d) {
            ++cajas;
            EXPECT_EQ(d.lblLinea1->text(), QStringLiteral("Existen un lote abierto actualmente"));
            EXPECT_EQ(d.lblLinea2->text(), QStringLiteral("¿Desea continuar con el lote anterior? "));
            EXPECT_EQ(d.lblLinea3->text(), QString());
            EXPECT_FALSE(d.btnCancelar->isHidden());
            (c.continuar.value_or(false) ? d.btnAceptar : d.btnCancelar)->click();
            return d.result();
        });
        // Records the proposed batch number and checks that the opening screen gets the logged
        // waiter.
        ui.onModal<TfrmAbrirCaja>([&](TfrmAbrirCaja& d) {
            ++aperturas;
            propuesto = d.NumLote;
            EXPECT_EQ(d.Usuario, kvo.Usuario);
            EXPECT_EQ(d.IdUsuario, kvo.IdUsuario);
            if (c.abrir.value_or(false))
                d.btnAceptarClick();
            else
                d.btnCancelarClick();
            return d.result();
        });
        int cierres = 0;
        // The closing screen is reached only for ana; it must be loaded for batch 7 and not in
        // closing mode, and it gets SinSalidas services.
        ui.onModal<TfrmCerrarCaja>([&](TfrmCerrarCaja& d) {
            ++cierres;
            EXPECT_EQ(d.Lote(), QStringLiteral("7"));
            EXPECT_FALSE(d.ModoCierre);
            d.PonerServicios(std::make_unique<SinSalidas>());
            d.CargarLote();
            if (c.cierre == 2)
                d.btnAceptarClick();
            else
                d.btnCancelarClick();
            return d.result();
        });
        bool iniciado = false;
        int alIniciar = 0;
        const std::size_t mostradosAntes = ui.shown().size();
        // iniciado starts false, which makes this a first activation; the callback counts how many
        // times the screen was started.
        EXPECT_EQ(ActivarPantalla(iniciado, kvo, *sesion, *lote, nullptr, [&] { ++alIniciar; }), c.fin);
        // Only the messages shown during this call are collected, starting from the count taken
        // before it.
        QStringList avisos;
        for (std::size_t i = mostradosAntes; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == plataforma::ui::Shown::Kind::Message)
                avisos << ui.shown()[i].title + QStringLiteral("|") + ui.shown()[i].text;
        EXPECT_EQ(avisos, c.pinErroneo ? QStringList{QStringLiteral(
                                             "Acceso no válido|PIN incorrecto. El programa se cerrará; vuelva a abrirlo.")}
                                       : QStringList());
        EXPECT_EQ(iniciado, c.iniciado);
        EXPECT_EQ(alIniciar, c.iniciado ? 1 : 0);
        // A waiter stays logged in only when the screen was started.
        EXPECT_EQ(kvo.Usuario.isEmpty(), !c.iniciado);
        EXPECT_TRUE(teclas.empty());
        EXPECT_EQ(cajas, c.continuar ? 1 : 0);
        EXPECT_EQ(aperturas, c.abrir ? 1 : 0);
        if (c.abrir) {
            EXPECT_EQ(propuesto, c.propuesto);
        }
        EXPECT_EQ(kvo.IdLote, c.idLote);
        EXPECT_EQ(filaLote(), c.loteDespues);
        // A batch 1 arqueo row exists only when the opening screen was accepted.
        EXPECT_EQ(conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO WHERE Id_Lote = 1")).toInt(),
                  c.abrir.value_or(false) ? 1 : 0);
        EXPECT_EQ(cierres, c.cierre == 0 ? 0 : 1);
        EXPECT_EQ(frmCerrarCaja, nullptr);
        EXPECT_EQ(frmAceptarCancelar, nullptr);
        EXPECT_EQ(frmAbrirCaja, nullptr);
    }
}

// A later activation asks for nobody but reads the batch row again.
TEST_P(Sesion, ActivacionPosterior) {
    // With iniciado already true no picker or PIN is shown again, yet kvo.IdLote is read from the
    // batch 9 row written just before.
    entrar(QStringLiteral("luis"));
    ponerLote(9, true);
    bool iniciado = true;
    EXPECT_EQ(ActivarPantalla(iniciado, kvo, *sesion, *lote, nullptr), FinActivacion::Sigue);
    EXPECT_EQ(kvo.IdLote, QStringLiteral("9"));
    EXPECT_EQ(mostrados("TfrmElegirCamarero"), 1);  // the login above
    EXPECT_EQ(kvo.Usuario, QStringLiteral("luis"));
}

MVLT_EN_AMBOS_MOTORES(Sesion);

}  // namespace
