#pragma once

// The back office's data module on a new database of each engine with the address
// and bank tables of a small Spanish town, a manager who may use every window of
// addresses, banks, customers and suppliers, and the main window's MDI area.

#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/DBControles.h"
#include "soporte/Motores.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace admin_prueba {

class BaseDirecciones : public ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPerfil(QStringLiteral("Encargado"));
        for (const char* p : {"frmPaises", "frmAutonomias", "frmProvincias", "frmPoblaciones", "frmCodPostales",
                              "frmBancos", "frmSucursales", "frmClientes", "frmProveedores"})
            insertarAcceso(QStringLiteral("Encargado"), QLatin1String(p), 3);
        insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true);
        mdi.entrar(QStringLiteral("Jefa"));
        // Spain (108) with Castilla y León and Valladolid, whose towns Valladolid
        // (186, postal codes 47001 and 47002) and Laguna de Duero (76) share 47100;
        // Portugal (351) has a region and a province of the same codes.
        for (const char* s : {
                 "INSERT INTO ZULPaises (Codigo, Nombre, Abreviatura) VALUES (108, 'ESPAÑA', 'ESP'), (351, 'PORTUGAL', "
                 "'POR')",
                 "INSERT INTO ZULAutonomias (Pais, Codigo, Nombre) VALUES (351, 7, 'Norte'), (108, 7, 'Castilla y "
                 "León')",
                 "INSERT INTO ZULProvincias (CodPais, Codigo, Nombre, CodAutonomia) VALUES (108, 47, 'Valladolid', 7), "
                 "(351, 13, 'Porto', 7)",
                 "INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (108, 47, 186, 'Valladolid'), "
                 "(108, 47, 76, 'Laguna de Duero'), (108, 47, 17, 'Cigales')",
                 "INSERT INTO ZULCodPos (Identificativo, Codigo, Pais, Provincia, Poblacion, Barrio, NombreBarrio) VALUES "
                 "(1, '47001', 108, 47, 186, 1, 'Centro'), (2, '47002', 108, 47, 186, 2, 'La Antigua'), "
                 "(3, '47100', 108, 47, 76, 0, ''), (4, '47100', 108, 47, 186, 0, '')",
                 "INSERT INTO ZULBancos (CODBE, NOMBRE50, CODTIPO) VALUES ('1234', 'Banco del Duero', 'BP01'), "
                 "('2100', 'Caja del Pisuerga', 'CA02')",
                 "INSERT INTO ZULSucursales (CodBanco, CodSucursal, Nombre) VALUES ('1234', '5678', 'Plaza Mayor'), "
                 "('1234', '0001', 'Parquesol'), ('2100', '0001', 'Laguna')",
             })
            sql(s);
    }

    void sql(const char* s, const plataforma::bd::Params& p = {}) { conexion().execute(QString::fromUtf8(s), p); }
    QString filas(const char* consulta) { return soporte::filasComoTexto(conexion(), QString::fromUtf8(consulta)); }
    QVariant valor(const char* consulta) { return conexion().scalar(QString::fromUtf8(consulta)); }

    // Opens the window of the global inside the main window.
    template <class Ventana>
    Ventana& abrir(Ventana*& global) {
        AbrirEnMDI(global, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(global->NivelAcceso, 3);
        return *global;
    }

    // Types a text into an edit as the user does: the edit has the focus, the
    // text is typed, and the focus leaves it.
    static void teclear(QLineEdit* edit, const QString& texto) {
        edit->setFocus();
        edit->selectAll();
        for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        edit->clearFocus();
    }

    // The messages and questions said since the last call, one text each.
    QStringList dichos() {
        using K = plataforma::ui::Shown::Kind;
        QStringList t;
        for (size_t i = vistos_; i < ui.shown().size(); ++i)
            if (const K k = ui.shown()[i].kind; k == K::Message || k == K::YesNo || k == K::YesNoCancel)
                t << ui.shown()[i].text;
        vistos_ = ui.shown().size();
        return t;
    }

    // A picture of the main window, written to $MVLT_CAPTURAS when it is set.
    void capturar(const char* nombre) {
        QApplication::processEvents();
        const QImage imagen = mdi.principal.grab().toImage();
        EXPECT_FALSE(imagen.isNull());
        const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS");
        if (!carpeta.isEmpty() && motor() == plataforma::bd::EngineKind::SQLCipher)
            imagen.save(QDir(carpeta).filePath(QStringLiteral("%1.png").arg(QLatin1String(nombre))));
    }

    // Chooses an item of a list as the user does.
    static void elegir(QComboBox* lista, const QString& texto) {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        lista->setCurrentIndex(i);
        Q_EMIT lista->activated(i);
    }

    PrincipalDePrueba mdi;

private:
    size_t vistos_ = 0;
};

}  // namespace admin_prueba
