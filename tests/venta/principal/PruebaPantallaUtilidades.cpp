// The main screen's "Utilidades": the cash desk's utilities menu, with the
// closing password asked by the screen's waiter session, and the screen's
// actions following what the menu left.
#include "BasePantalla.h"

#include "shared/tactil/Formnumberpad.h"
#include "venta/principal/Formutilidades.h"

namespace {

class UtilidadesPantalla : public PantallaVenta {};

TEST_P(UtilidadesPantalla, AbreElMenu) {
    ASSERT_NO_FATAL_FAILURE(empezar());
    EXPECT_TRUE(pantalla->btnNuevaVenta->isEnabled());
    int teclados = 0, menus = 0;
    ui.onModal<TfrmNumberPad>([&](TfrmNumberPad&) { return ++teclados, 2; });
    ui.onModal<TfrmUtilidades>([&](TfrmUtilidades& m) {
        ++menus;
        EXPECT_EQ(m.parentWidget(), pantalla.get());
        // The closing password is the logged waiter's PIN, on the number pad.
        EXPECT_TRUE(m.PedirPassword);
        if (m.PedirPassword) {
            EXPECT_FALSE(m.PedirPassword());
        }
        // As a closing from the menu leaves things.
        sql(QStringLiteral("UPDATE PV_LOTE SET Activo = 0"));
        DatosKVO.IdLote.clear();
        return 1;
    });
    pulsar(pantalla->btnUtilidades);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(teclados, 1);
    EXPECT_EQ(frmUtilidades, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(pantalla->btnNuevaVenta->isEnabled());
    EXPECT_TRUE(pantalla->btnUtilidades->isEnabled());
}

MVLT_EN_AMBOS_MOTORES(UtilidadesPantalla);

}  // namespace
