// The sales terminal.
#include "Arranque.h"

#include "venta/principal/Kvoresmain.h"

#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv) {
    return arrancarPrograma(argc, argv, QStringLiteral("KVO Res"), CZULSQL::Programa::Venta, [] {
        auto ventana = std::make_unique<TfrmKVOMain>();
        frmKVOMain = ventana.get();
        // The whole screen, also where no window manager applies the full-screen state.
        ventana->setGeometry(QGuiApplication::primaryScreen()->geometry());
        return ventana;
    });
}
