#pragma once

// The back office's windows on the demo restaurant, inside a main window, with
// the administrator's rights: each opens on real data and lays out, browsing and
// editing; the pictures go to $MVLT_CAPTURAS when it is set.

#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"
#include "bd/demo/Demo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <functional>

namespace admin_prueba {

class CapturasDemo : public ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bd::crearDemo(conexion(), dir.filePath(QStringLiteral("Imagenes")), dir.filePath(QStringLiteral("Impresoras")),
                      QDate(2026, 3, 14));
        const QString admin =
            conexion().scalar(QStringLiteral("SELECT USUARIO FROM PV_USUARIOS WHERE PERFIL = 'Administrador'")).toString();
        mdi.entrar(admin);
    }

    // The window opened in the main window and made ready.
    template <class Ventana>
    Ventana& abrirPreparada(Ventana*& global, const std::function<void(Ventana&)>& preparar) {
        AbrirEnMDI(global, mdi.area);
        Ventana& v = *global;
        if (preparar) preparar(v);
        QApplication::processEvents();
        return v;
    }

    template <class Ventana>
    void capturar(Ventana*& global, const char* nombre, const std::function<void(Ventana&)>& preparar = {}) {
        SCOPED_TRACE(nombre);
        Ventana& v = abrirPreparada(global, preparar);
        EXPECT_EQ(v.NivelAcceso, 3);
        EXPECT_GT(v.tblPrincipal.recordCount(), 0);
        guardar(mdi.principal.grab().toImage(), nombre, "navegando");
        v.Editar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), plataforma::bd::DatasetState::Edit);
        QApplication::processEvents();
        guardar(mdi.principal.grab().toImage(), nombre, "editando");
        v.Cancelar->trigger();
        v.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(global, nullptr);
    }

    void guardar(const QImage& imagen, const char* ventana, const char* estado) {
        EXPECT_FALSE(imagen.isNull());
        const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS");
        if (!carpeta.isEmpty() && motor() == plataforma::bd::EngineKind::SQLCipher)
            imagen.save(QDir(carpeta).filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(ventana), QLatin1String(estado))));
    }

    PrincipalDePrueba mdi;
};

}  // namespace admin_prueba
