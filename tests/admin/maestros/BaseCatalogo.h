#pragma once

// Header only: the catalogue windows over a small catalogue on each engine, with a
// user whose profile gives full access to them and the images folder of the
// workstation's cash desk (desk 1) in the test's folder.

#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formcompuestos.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Formgrupos.h"

#include <QApplication>
#include <QDir>
#include <QImage>

namespace admin_prueba {

class BaseCatalogo : public ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        imagenes = dir.filePath(QStringLiteral("Imagenes"));
        ASSERT_TRUE(QDir().mkpath(imagenes + QStringLiteral("/Bebidas")));
        insertarPuesto(1, QStringLiteral("Bar"), 1, QStringLiteral("Barra"));
        sql(QStringLiteral("UPDATE PV_CAJAS SET RUTA_IMG = :r WHERE ID_CAJA = 1"), {{QStringLiteral("r"), imagenes}});
        modulo->IdCaja = QStringLiteral("1");  // as the main window leaves it

        const QVariant si = conexion().trueValue();
        // Taxes 10 % and 21 %, and an old one no longer in use.
        sql(QStringLiteral("INSERT INTO PV_IMPUESTOS (ID_IMPUESTO, NOMBRE, PORCENTAJE, ACTIVO) VALUES "
                           "(1, 'IVA 10', 10, :si), (2, 'IVA 21', 21, :si), (3, 'IVA 4', 4, 0)"),
            {{QStringLiteral("si"), si}});
        sql(QStringLiteral("INSERT INTO PV_GRUPOS (CODIGO, NOMBRE, ACTIVO) VALUES ('BEB', 'Bebidas', :si), "
                           "('COM', 'Comidas', :si)"),
            {{QStringLiteral("si"), si}});
        // Families 1 and 2 of group 1, 3 of group 2.
        sql(QStringLiteral("INSERT INTO PV_FAMILIAS (CODIGO, NOMBRE, ID_GRUPO, ACTIVO) VALUES ('CV', 'Cañas', 1, :si), "
                           "('RF', 'Refrescos', 1, :si), ('TP', 'Tapas', 2, :si)"),
            {{QStringLiteral("si"), si}});
        // Articles 1 and 2 in family 1, 3 in family 2; article 2 at the old tax.
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS (CODIGO, NOMBRE, NOMBRE_KVO, ID_FAMILIA, ID_IMPUESTO, PRECIO_1, "
                           "PRECIO_2, ACTIVO, IMPRIMIR) VALUES "
                           "('C1', 'Caña', 'Caña', 1, 1, 10, 1.5, :si, :si), "
                           "('C2', 'Jarra', 'Jarra', 1, 3, 3, 0, :si, :si), "
                           "('R1', 'Cola', 'Cola', 2, 2, 2, 0, :si, :si)"),
            {{QStringLiteral("si"), si}});
        sql(QStringLiteral("INSERT INTO PV_PROVEEDORES (RazonSocial) VALUES ('Bodegas Ribera'), ('Cafés del Sur')"));
        sql(QStringLiteral("INSERT INTO PV_REMOTAS (CODIGO, NOMBRE, PATH, ACTIVO) VALUES ('COC', 'Cocina', 'c', :si), "
                           "('VIE', 'Barra vieja', 'v', 0), ('BAR', 'Barra', 'b', :si)"),
            {{QStringLiteral("si"), si}});

        insertarPerfil(QStringLiteral("Catalogo"));
        for (const char* p : {"frmArticulos", "frmFamilias", "frmGrupos", "frmCompuestos"})
            insertarAcceso(QStringLiteral("Catalogo"), QLatin1String(p), 3);
        insertarUsuario(QStringLiteral("jefa"), QString(), true, true, QStringLiteral("Catalogo"));
        mdi.entrar(QStringLiteral("jefa"));
    }

    void TearDown() override {
        for (TfrmCabecera* v : VentanasCabecera()) delete v;
        ModuloAdmin::TearDown();
    }

    void sql(const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); }
    QVariant valor(const QString& s, const plataforma::bd::Params& p = {}) { return conexion().scalar(s, p); }
    QString filas(const QString& consulta) { return soporte::filasComoTexto(conexion(), consulta); }

    // A window of the menu, positioned on the row whose `campo` is `valor`.
    template <class Ventana>
    Ventana& abrir(Ventana*& global, const QString& campo = QString(), const QVariant& valor = QVariant()) {
        AbrirEnMDI(global, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(global->NivelAcceso, 3);
        if (!campo.isEmpty()) {
            EXPECT_TRUE(global->tblPrincipal.locate(campo, {valor})) << campo.toStdString();
        }
        return *global;
    }

    // A bitmap of w x h pixels at the path (folders made).
    static QString bitmap(const QString& ruta, int w = 20, int h = 10) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        img.save(ruta, "BMP");
        return ruta;
    }

    QString imagenes;
    PrincipalDePrueba mdi;
};

}  // namespace admin_prueba
