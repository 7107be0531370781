// A new database made by `MvltBD crear --usuario`: its first user logs in to the
// back office with full access to every screen of the menu.
#include "admin/principal/Formpassword.h"
#include "bd/PantallasAcceso.h"
#include "programas/Procesos.h"
#include "shared/busqueda/Cperfiles.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"
#include "soporte/Motores.h"

#include "plataforma/registro/Registro.h"
#include "plataforma/ui/Dialogos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using plataforma::bd::EngineKind;

// Runs MvltBD crear with --reemplazar and --usuario Jefa against a settings file in a temporary
// directory, once for each engine, then checks the result through the back office's own classes.
// SetUp writes the settings: a data directory for SQLCipher, or a reserved server database for
// MariaDB, plus establishment and desk 1. crear runs the program and passes it the given password
// text. The first test logs in with TfrmPassword, reads the permissions through Perfiles and
// queries the new tables through TModDatos. The second checks that an empty password makes the run
// fail and, on SQLCipher, leaves no database file.
class PrimerUsuario : public soporte::PruebaMotores {
protected:
    void SetUp() override {
        PruebaMotores::SetUp();
        // A skipped engine returns before any settings are written.
        if (IsSkipped()) return;
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        if (motor() == EngineKind::SQLCipher) {
            k.writeDword(QStringLiteral("BDTYPE"), 0);
            k.writeString(QStringLiteral("JETDIR"), dir.filePath(QStringLiteral("Datos")));
        } else {
            // The returned lock is kept in `reserva` for the fixture's whole life, so the server
            // database stays reserved while the test uses it.
            reserva = programas::reservarBaseDelServidor();
            k.writeDword(QStringLiteral("BDTYPE"), 2);
            k.writeString(QStringLiteral("MYHOST"), soporte::servidorMariaDB());
            k.writeBinary(QStringLiteral("MYUSER"), QByteArrayLiteral("root"));
        }
        k.writeString(QStringLiteral("Establecimiento"), QStringLiteral("1"));
        k.writeString(QStringLiteral("Caja"), QStringLiteral("1"));
    }

    programas::Salida crear(const QByteArray& clave) {
        return programas::ejecutar("MvltBD", reg(), dir.path(),
                                   {QStringLiteral("crear"), QStringLiteral("--reemplazar"), QStringLiteral("--usuario"),
                                    QStringLiteral("Jefa")},
                                   120000, clave);
    }

    // The settings file sits inside the temporary directory, so every test starts from fresh
    // settings that vanish with `dir`.
    QString reg() const { return dir.filePath(QStringLiteral("mvlt.reg")); }

    QTemporaryDir dir;
    // Null on SQLCipher; on MariaDB it holds the lock from reservarBaseDelServidor until the
    // fixture is destroyed.
    std::unique_ptr<QLockFile> reserva;
};

TEST_P(PrimerUsuario, EntraEnLaAdministracionConAccesoTotal) {
    const programas::Salida s = crear("Secreto 1\n");
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("Usuario Jefa creado"))) << s.texto.toStdString();
    // The output must not echo the password it was given.
    EXPECT_FALSE(s.texto.contains(QStringLiteral("Secreto"))) << s.texto.toStdString();

    plataforma::ui::ScriptedUi ui;
    TModDatos modulo(nullptr, CZULSQL::Programa::Admin, reg());
    // If the connection fails, the failure prints every text the scripted UI showed.
    ASSERT_TRUE(modulo.Conectado()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    // Stored as a hash, never as typed.
    const QString guardada = modulo.ADOConexion.scalar(QStringLiteral("SELECT ADMIN_PASSWORD FROM PV_USUARIOS")).toString();
    // Argon2 encoded hashes begin with "$argon2", so this tells a stored hash apart from the plain
    // text "Secreto 1".
    EXPECT_TRUE(guardada.startsWith(QStringLiteral("$argon2"))) << guardada.toStdString();

    // The second password differs from the first only in the case of one letter, so it checks that
    // the comparison is case-sensitive.
    for (const auto& [clave, entra] : {std::pair{"Secreto 1", true}, std::pair{"secreto 1", false}}) {
        SCOPED_TRACE(clave);
        TfrmPassword d;
        d.edtUsuario->setText(QStringLiteral("Jefa"));
        d.edtPass->setText(QString::fromUtf8(clave));
        d.btnAceptar->click();
        EXPECT_EQ(d.Validado, entra);
    }

    const Perfiles permisos(QStringLiteral("Jefa"));
    // One access row for each screen of the list, each at level 3, the highest level these tests
    // use.
    EXPECT_EQ(permisos.Accesos.size(), bd::pantallasAcceso().size());
    for (const bd::PantallaAcceso& p : bd::pantallasAcceso())
        EXPECT_EQ(permisos.NivelFormulario(QString::fromUtf8(p.pantalla)), 3) << p.pantalla;
    EXPECT_EQ(modulo.ADOConexion.scalar(QStringLiteral("SELECT COUNT(*) FROM GUPantallas")).toInt(),
              static_cast<int>(bd::pantallasAcceso().size()));
    // The payment methods the terminal records its cash, card and voucher payments under.
    EXPECT_EQ(soporte::filasComoTexto(modulo.ADOConexion,
                                      QStringLiteral("SELECT ID_FORMAPAGO, NOMBRE, TIPO_COBRO, ACTIVO <> 0 FROM "
                                                     "PV_FORMASPAGO ORDER BY ID_FORMAPAGO")),
              QStringLiteral("1:Efectivo:1:1 | 2:Tarjeta:2:1 | 3:Vale:3:1"));
}

TEST_P(PrimerUsuario, SinContrasenaNoSeCreaNada) {
    const programas::Salida s = crear("\n");
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("La contraseña no puede estar vacía"))) << s.texto.toStdString();
    // Only SQLCipher has a file to look for, inside the Datos directory that JETDIR names.
    if (motor() == EngineKind::SQLCipher) {
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Datos/MVLT.mdb"))));
    }
}

// TEST_P cases run only once the suite is instantiated with its parameters.
MVLT_EN_AMBOS_MOTORES(PrimerUsuario);

}  // namespace
