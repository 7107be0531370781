// The sales terminal.
#include "Arranque.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv) {
    return arrancarPrograma(argc, argv, QStringLiteral("KVO Res"), CZULSQL::Programa::Venta, [] {
        auto ventana = std::make_unique<QMainWindow>();
        ventana->setWindowFlag(Qt::FramelessWindowHint);
        // The whole screen, also where no window manager applies the full-screen state.
        ventana->setGeometry(QGuiApplication::primaryScreen()->geometry());
        ventana->setWindowState(Qt::WindowFullScreen);
        return ventana;
    });
}
