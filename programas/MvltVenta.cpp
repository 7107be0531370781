// The sales terminal.
#include "Arranque.h"

#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"
#include "venta/principal/Kvoresmain.h"
#include "venta/nucleo/Puesto.h"

#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv) {
    return arrancarPrograma(argc, argv, QStringLiteral("KVO Res"), CZULSQL::Programa::Venta, [] {
        // A desk or establishment without its row would fail at every tap: the
        // start stops here with the message.
        ComprobarPuesto(ModDatos->ADOConexion, LeerIdAjustes(QStringLiteral("Establecimiento")),
                        LeerIdAjustes(QStringLiteral("Caja")));
        auto ventana = std::make_unique<TfrmKVOMain>();
        frmKVOMain = ventana.get();
        // The whole screen, also where no window manager applies the full-screen state.
        ventana->setGeometry(QGuiApplication::primaryScreen()->geometry());
        return ventana;
    });
}
