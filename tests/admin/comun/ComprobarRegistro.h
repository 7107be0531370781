#pragma once

// Each action a window library registers is an item of the main menu, and names
// the window that item opens.
#include "admin/principal/MenuPrincipal.h"
#include "admin/principal/RegistroMenu.h"

#include <gtest/gtest.h>

namespace admin_prueba {

inline void ComprobarRegistro(const RegistroMenu& menu) {
    ASSERT_FALSE(menu.Acciones().isEmpty());
    for (const QString& accion : menu.Acciones()) {
        bool enElMenu = false;
        for (const EntradaMenu& e : EntradasMenu()) {
            if (!e.accion || accion != QLatin1String(e.accion)) continue;
            enElMenu = true;
            EXPECT_EQ(menu.Buscar(accion)->ventana, QString::fromUtf8(e.abre)) << e.ruta;
        }
        EXPECT_TRUE(enElMenu) << accion.toStdString();
    }
}

}  // namespace admin_prueba
