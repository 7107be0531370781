// Users of both programs and the access profiles of the back office.
#include "bd/ColumnasCatalogo.h"

namespace bd {

using namespace col;

std::vector<Tabla> tablasUsuarios() {
    std::vector<Tabla> t;
    // The two passwords hold crypto_pwhash_str hashes ("" or "-" for none).
    t.push_back({"PV_USUARIOS",
                 {autonumerico("ID_USUARIO"), texto("USUARIO", 40), texto("NOMBRE", 50), texto("PERFIL", 50),
                  booleano("USUARIO_PV"), booleano("USUARIO_ADMIN"), texto("PV_PASSWORD", 128),
                  texto("ADMIN_PASSWORD", 128), booleano("PV_CIERRE"), booleano("PV_DOTACION"),
                  booleano("PV_RETIRADA"), booleano("PV_CONSULTAC"), booleano("ACTIVO"), blob("FOTOGRAFIA"),
                  booleano("CAJONPROPIO"), texto("CAJON", 20)},
                 {"ID_USUARIO"}});
    t.push_back({"GUPerfiles", {texto("Perfil", 50), texto("Descripcion", 50)}, {"Perfil"}});
    t.push_back({"GUPantallas", {texto("Pantalla", 50), texto("Descripcion", 120)}, {"Pantalla"}});
    t.push_back({"GUAccesoPerfiles",
                 {texto("Perfil", 50), texto("Formulario", 50), entero("Acceso", cero)},
                 {"Perfil", "Formulario"}});
    return t;
}

}  // namespace bd
