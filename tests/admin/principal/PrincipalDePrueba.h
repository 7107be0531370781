#pragma once

// Header only: a main window with its MDI area, where a test opens maintenance
// windows, and the access rights of the user logged in for them.

#include "shared/busqueda/Cperfiles.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <memory>

namespace admin_prueba {

struct PrincipalDePrueba {
    PrincipalDePrueba() {
        principal.resize(1000, 740);
        area = new QMdiArea(&principal);
        principal.setCentralWidget(area);
        principal.show();
        QApplication::setActiveWindow(&principal);
    }
    // The windows opened in it go before it (the test deletes them first).
    ~PrincipalDePrueba() {
        if (PermisoUsr == permiso.get()) PermisoUsr = nullptr;
    }

    // The rights of `usuario` (its profile's rows) become the logged user's.
    void entrar(const QString& usuario) {
        if (PermisoUsr == permiso.get()) PermisoUsr = nullptr;
        permiso = std::make_unique<Perfiles>(usuario);
        PermisoUsr = permiso.get();
    }

    QMainWindow principal;
    QMdiArea* area = nullptr;
    std::unique_ptr<Perfiles> permiso;
};

}  // namespace admin_prueba
