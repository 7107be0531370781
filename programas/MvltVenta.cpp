// The sales terminal.
#include "Arranque.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"
#include "venta/principal/Kvoresmain.h"
#include "venta/principal/Puesto.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Ends the start before the main screen exists; its message has been shown.
struct ArranqueDetenido {};

}  // namespace

int main(int argc, char** argv) {
    try {
        return arrancarPrograma(argc, argv, QStringLiteral("KVO Res"), CZULSQL::Programa::Venta, [] {
            // A desk or establishment without its row would fail at every tap: say so and stop.
            try {
                ComprobarPuesto(ModDatos->ADOConexion, LeerIdAjustes(QStringLiteral("Establecimiento")),
                                LeerIdAjustes(QStringLiteral("Caja")));
            } catch (const std::exception& e) {
                plataforma::ui::showError(QString::fromUtf8(e.what()));
                throw ArranqueDetenido{};
            }
            auto ventana = std::make_unique<TfrmKVOMain>();
            frmKVOMain = ventana.get();
            // The whole screen, also where no window manager applies the full-screen state.
            ventana->setGeometry(QGuiApplication::primaryScreen()->geometry());
            return ventana;
        });
    } catch (const ArranqueDetenido&) {
        return 1;
    }
}
