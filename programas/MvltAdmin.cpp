// The back office.
#include "Arranque.h"

#include "admin/informes/RegistroInformes.h"
#include "admin/maestros/RegistroMaestros.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"
#include "admin/stocks/RegistroStocks.h"

int main(int argc, char** argv) {
    return arrancarPrograma(argc, argv, QStringLiteral("Administración de datos KVO"), CZULSQL::Programa::Admin, [] {
        // The windows of each library reach the menu before the main window is built.
        RegistroMenu menu;
        RegistrarMaestros(menu);
        RegistrarInformes(menu);
        RegistrarStocks(menu);
        return std::make_unique<TfrmPrincipal>(menu);
    });
}
