#pragma once

// Each action a window library registers is an item of the main menu, and names
// the window that item opens.
#include "admin/principal/Formpassword.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/MenuPrincipal.h"
#include "admin/principal/RegistroMenu.h"
#include "plataforma/ui/Dialogos.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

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

// The main window shown and its login answered with the user and password.
inline void Identificar(TfrmPrincipal& ventana, plataforma::ui::ScriptedUi& ui, const QString& usuario,
                        const QString& clave) {
    ventana.show();
    ui.onModal<TfrmPassword>([usuario, clave](TfrmPassword& d) {
        d.edtUsuario->setText(usuario);
        d.edtPass->setText(clave);
        d.btnAceptar->click();
        return d.result();
    });
    ventana.FormActivate();
    ASSERT_TRUE(ventana.Identificado);
}

// No help: no button of the window asks for it, nor its title bar.
inline void ComprobarSinAyuda(const QWidget& ventana) {
    EXPECT_FALSE(ventana.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    for (const QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
        EXPECT_FALSE(b->isVisible() && (b->text().contains(QStringLiteral("Ayuda"), Qt::CaseInsensitive) ||
                                        b->toolTip().contains(QStringLiteral("Ayuda"), Qt::CaseInsensitive)))
            << b->objectName().toStdString();
}

}  // namespace admin_prueba
