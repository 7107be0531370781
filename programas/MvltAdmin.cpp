// The back office.
#include "Arranque.h"

#include "admin/principal/Kvoadminmain.h"

int main(int argc, char** argv) {
    return arrancarPrograma(argc, argv, QStringLiteral("Administración de datos KVO"), CZULSQL::Programa::Admin,
                            [] { return std::make_unique<TfrmPrincipal>(); });
}
