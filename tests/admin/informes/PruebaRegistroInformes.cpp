// The launchers of admin/informes on the main menu.
#include "admin/comun/ComprobarRegistro.h"
#include "admin/informes/RegistroInformes.h"

TEST(RegistroInformes, CadaEntradaRegistradaEsLaDelMenuQueAbreSuLanzador) {
    RegistroMenu menu;
    RegistrarInformes(menu);
    admin_prueba::ComprobarRegistro(menu);
}
