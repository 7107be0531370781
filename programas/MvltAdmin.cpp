// The back office.
#include "Arranque.h"

#include <QMainWindow>

int main(int argc, char** argv) {
    return arrancarPrograma(argc, argv, QStringLiteral("Administración de datos KVO"), CZULSQL::Programa::Admin, [] {
        auto ventana = std::make_unique<QMainWindow>();
        ventana->resize(1024, 768);
        return ventana;
    });
}
