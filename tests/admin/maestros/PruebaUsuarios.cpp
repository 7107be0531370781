// The users window: its defaults, the PIN and password edits stored as hashes, the
// unique user names, the photograph, and a PIN set here at the terminal's login.
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formusuarios.h"
#include "admin/maestros/ReglasUsuarios.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Imagenes.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/principal/SesionCamarero.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <optional>

namespace {

using plataforma::bd::DatasetState;
using plataforma::claves::verifyPassword;
using plataforma::ui::Shown;

// Table of typed texts against what the PIN reader and the password reader make of them. Empty
// keeps the stored value and "-" sets none. As a PIN, "12345" and "88888" are accepted, while
// "123456", anything mixing "-" with digits, "1290" and letters are refused. As a password, the
// ten characters of "Diez letra" are accepted but eleven are not.
TEST(ReglasUsuarios, LoQueSeGuardaDeLoTecleado) {
    using C = ClaveTecleada;
    const struct {
        const char* tecleado;
        C pin, password;
    } casos[] = {
        {"", C::Conservar, C::Conservar},   {"-", C::Ninguna, C::Ninguna},     {"1", C::Nueva, C::Nueva},
        {"12345", C::Nueva, C::Nueva},      {"88888", C::Nueva, C::Nueva},     {"123456", C::NoValida, C::Nueva},
        {"12-4", C::NoValida, C::Nueva},    {"-1", C::NoValida, C::Nueva},     {"--", C::NoValida, C::Nueva},
        {"1290", C::NoValida, C::Nueva},    {"clave", C::NoValida, C::Nueva},  {"Diez letra", C::NoValida, C::Nueva},
        {"Once letras", C::NoValida, C::NoValida},
    };
    // Each text is passed to both readers, so one row checks both rules.
    for (const auto& c : casos) {
        EXPECT_EQ(LeerPin(QString::fromUtf8(c.tecleado)), c.pin) << c.tecleado;
        EXPECT_EQ(LeerPassword(QString::fromUtf8(c.tecleado)), c.password) << c.tecleado;
    }
}

// Seeds two profiles, access level 3 to frmUsuarios for one of them, a manager account, and one
// terminal user who already has a hashed PIN and password, then logs in.
class PruebaUsuarios : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPerfil(QStringLiteral("Encargado"));
        insertarPerfil(QStringLiteral("Sala"));
        insertarAcceso(QStringLiteral("Encargado"), QStringLiteral("frmUsuarios"), 3);
        insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true);
        // Luis has a PIN and a back-office password already.
        conexion().execute(QStringLiteral("INSERT INTO PV_USUARIOS (USUARIO, NOMBRE, PERFIL, PV_PASSWORD, ADMIN_PASSWORD, "
                                          "USUARIO_PV, ACTIVO) VALUES ('Luis', 'Luis Gil', 'Sala', :pin, :clave, :si, :si)"),
                           {{QStringLiteral("pin"), hash(QStringLiteral("5555"))},
                            {QStringLiteral("clave"), hash(QStringLiteral("Vieja"))},
                            {QStringLiteral("si"), conexion().trueValue()}});
        mdi.entrar(QStringLiteral("Jefa"));
    }

    void TearDown() override {
        delete frmUsuarios;
        ModuloAdmin::TearDown();
    }

    // Opens the users window in the MDI area and checks the access level granted in SetUp. It then
    // positions on the given user, which defaults to Luis.
    TfrmUsuarios& abrir(const QString& usuario = QStringLiteral("Luis")) {
        AbrirEnMDI(frmUsuarios, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(frmUsuarios->NivelAcceso, 3);
        EXPECT_TRUE(frmUsuarios->tblPrincipal.locate(QStringLiteral("USUARIO"), {usuario}));
        return *frmUsuarios;
    }

    // Reads one column of one user by user name; the column name is spliced into the SQL text.
    QVariant columna(const QString& usuario, const char* col) {
        return conexion().scalar(QStringLiteral("SELECT %1 FROM PV_USUARIOS WHERE USUARIO = :u").arg(QLatin1String(col)),
                                 {{QStringLiteral("u"), usuario}});
    }
    int usuarios() { return conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM PV_USUARIOS")).toInt(); }

    admin_prueba::PrincipalDePrueba mdi;
};

TEST_P(PruebaUsuarios, UnUsuarioNuevoConLoQueDiceLaVentana) {
    TfrmUsuarios& v = abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Gestión de Usuarios"));
    v.Nuevo->trigger();
    // A new user starts active, while the seven permission boxes below all start unticked.
    EXPECT_TRUE(v.DBchkActivo->isChecked());
    for (const auto* c : {v.DBchkUsuarioAdmin, v.DBchkUsuarioPV, v.DBchkCierre, v.DBchkDotacion, v.DBchkRetirada,
                          v.DBchkConsultaCaja, v.DBchkCajonPropio})
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
    EXPECT_TRUE(v.edtPasswordPV->text().isEmpty());
    EXPECT_FALSE(v.edtPasswordPV->isReadOnly());
    // Accepted at once, with no name: the window stores exactly these values.
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    // The highest id is taken to be the user just added.
    const auto fila = conexion().select(QStringLiteral(
        "SELECT ACTIVO, USUARIO_ADMIN, USUARIO_PV, PV_CIERRE, PV_DOTACION, PV_RETIRADA, PV_CONSULTAC, CAJONPROPIO, "
        "PV_PASSWORD, ADMIN_PASSWORD, USUARIO FROM PV_USUARIOS WHERE ID_USUARIO = (SELECT MAX(ID_USUARIO) FROM PV_USUARIOS)"));
    ASSERT_EQ(fila->rowCount(), 1);
    EXPECT_NE(fila->value(0, 0).toInt(), 0);
    // Columns 1 to 7 are the seven permission flags, all stored as zero.
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(fila->value(0, c).toInt(), 0) << c;
    // A new user with nothing typed stores "-" as PIN, while the password and the user name stay
    // empty.
    EXPECT_EQ(fila->value(0, 8).toString(), QStringLiteral("-"));
    EXPECT_TRUE(fila->value(0, 9).toString().isEmpty());
    EXPECT_TRUE(fila->value(0, 10).toString().isEmpty());
    // While browsing nothing of the data panel reacts.
    EXPECT_FALSE(v.PanelDatos->isEnabled());
    EXPECT_TRUE(v.DBimgFotoEmpleado->isReadOnly());
    EXPECT_FALSE(v.btnFoto->isEnabled());
}

TEST_P(PruebaUsuarios, ElPinYLaContrasenaSeGuardanComoHash) {
    // The seeded hashes are saved and written back before each case, so every case starts from the
    // same stored values.
    const QString pinLuis = columna(QStringLiteral("Luis"), "PV_PASSWORD").toString();
    const QString claveLuis = columna(QStringLiteral("Luis"), "ADMIN_PASSWORD").toString();
    // What is stored: "=" the row's value kept, "-" none, "" nothing, else the hash of that text.
    const struct {
        const char* caso;
        bool nuevo;
        const char* pin;
        const char* clave;
        const char* pinGuardado;
        const char* claveGuardada;
    } casos[] = {
        {"vacías: se conservan", false, "", "", "=", "="},
        {"un guion: ninguna", false, "-", "-", "-", "-"},
        {"nuevas", false, "2468", "Nueva 1", "2468", "Nueva 1"},
        {"usuario nuevo sin nada", true, "", "", "-", ""},
        {"usuario nuevo con PIN", true, "1357", "", "1357", ""},
    };
    // Counts new users so each gets a distinct name, such as Nuevo1 and Nuevo2, and none is
    // refused as a duplicate.
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        conexion().execute(QStringLiteral("UPDATE PV_USUARIOS SET PV_PASSWORD = :p, ADMIN_PASSWORD = :c WHERE USUARIO = 'Luis'"),
                           {{QStringLiteral("p"), pinLuis}, {QStringLiteral("c"), claveLuis}});
        TfrmUsuarios& v = abrir();
        const QString usuario = c.nuevo ? QStringLiteral("Nuevo%1").arg(++n) : QStringLiteral("Luis");
        if (c.nuevo) {
            v.Nuevo->trigger();
            v.DBedtUsuario->writeText(usuario);
        } else {
            v.Editar->trigger();
        }
        // Empty at start: nothing of the stored hash is shown.
        EXPECT_TRUE(v.edtPasswordPV->text().isEmpty());
        EXPECT_TRUE(v.edtPassword->text().isEmpty());
        v.edtPasswordPV->setText(QString::fromUtf8(c.pin));
        v.edtPassword->setText(QString::fromUtf8(c.clave));
        v.Aceptar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        EXPECT_TRUE(v.edtPasswordPV->text().isEmpty());  // nothing typed stays on screen
        EXPECT_TRUE(v.edtPasswordPV->isReadOnly());
        // An expected "=" means the column kept its earlier value, and "" or "-" is stored
        // literally. Any other text must not be stored in plain form and must verify as a hash of
        // that text.
        const auto comprobar = [&](const char* col, const char* esperado, const QString& antes) {
            const QString guardado = columna(usuario, col).toString();
            const QString e = QString::fromUtf8(esperado);
            if (e == QLatin1String("="))
                EXPECT_EQ(guardado, antes) << col;
            else if (e.isEmpty() || e == QLatin1String("-"))
                EXPECT_EQ(guardado, e) << col;
            else
                EXPECT_TRUE(guardado != e && verifyPassword(guardado, e)) << col << " " << guardado.toStdString();
        };
        comprobar("PV_PASSWORD", c.pinGuardado, pinLuis);
        comprobar("ADMIN_PASSWORD", c.claveGuardada, claveLuis);
        // Each case ends with the window deleted, so the next abrir() builds a fresh one.
        delete frmUsuarios;
    }

    // A PIN that mixes "-" with digits is refused; nothing is stored and the user goes on.
    for (const char* malo : {"12-4", "--"}) {
        SCOPED_TRACE(malo);
        TfrmUsuarios& v = abrir();
        v.Editar->trigger();
        v.edtPasswordPV->setText(QString::fromUtf8(malo));
        v.edtPassword->setText(QStringLiteral("Otra"));
        const size_t vistos = ui.shown().size();
        v.Aceptar->trigger();
        // The record is still in Edit, so the refused save can be cancelled below.
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
        ASSERT_EQ(ui.shown().size(), vistos + 1);
        EXPECT_TRUE(ui.shown().back().text.startsWith(QStringLiteral("El PIN «%1» no es válido").arg(QString::fromUtf8(malo))));
        EXPECT_EQ(v.edtPasswordPV->text(), QString::fromUtf8(malo));
        EXPECT_EQ(columna(QStringLiteral("Luis"), "ADMIN_PASSWORD").toString(), claveLuis);
        v.Cancelar->trigger();
        delete frmUsuarios;
    }
}

TEST_P(PruebaUsuarios, TeclasQueTomanElPinYLaContrasena) {
    TfrmUsuarios& v = abrir();
    v.Editar->trigger();
    EXPECT_EQ(v.edtPasswordPV->echoMode(), QLineEdit::Password);
    EXPECT_EQ(v.edtPassword->echoMode(), QLineEdit::Password);
    // "0", "9", a letter and a blank are not taken; the sixth character neither.
    QTest::keyClicks(v.edtPasswordPV, QStringLiteral("09 1a2-345678"));
    EXPECT_EQ(v.edtPasswordPV->text(), QStringLiteral("12-34"));
    QTest::keyClick(v.edtPasswordPV, Qt::Key_Backspace);
    EXPECT_EQ(v.edtPasswordPV->text(), QStringLiteral("12-3"));
    // The password takes at most ten characters, so the eleventh is dropped.
    QTest::keyClicks(v.edtPassword, QStringLiteral("Once letras"));
    EXPECT_EQ(v.edtPassword->text(), QStringLiteral("Once letra"));
    v.Cancelar->trigger();
    EXPECT_TRUE(v.edtPasswordPV->text().isEmpty());
    EXPECT_TRUE(v.edtPassword->text().isEmpty());
}

TEST_P(PruebaUsuarios, NoHayDosUsuariosConElMismoNombre) {
    // The cases show how names are compared. A name differing only in case or accent from an
    // existing one is refused, including when another user is renamed to it. Keeping one's own
    // name is accepted, and empty names may repeat.
    const struct {
        const char* caso;
        const char* editado;  // nullptr: a new user
        const char* nombre;
        bool aceptado;
    } casos[] = {
        {"mayúsculas", nullptr, "LUIS", false},
        {"acentos", nullptr, "Lúis", false},
        {"otro que se renombra", "Jefa", "luis", false},
        {"el suyo propio", "Luis", "Luis", true},
        {"otro nombre", nullptr, "Luisa", true},
        {"sin nombre", nullptr, "", true},
        {"otro sin nombre", nullptr, "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new user is started while the window is positioned on Luis's row.
        TfrmUsuarios& v = abrir(QString::fromUtf8(c.editado ? c.editado : "Luis"));
        const int antes = usuarios();
        if (c.editado)
            v.Editar->trigger();
        else
            v.Nuevo->trigger();
        v.DBedtUsuario->writeText(QString::fromUtf8(c.nombre));
        const size_t vistos = ui.shown().size();
        v.Aceptar->trigger();
        EXPECT_EQ(v.tblPrincipal.state() == DatasetState::Browse, c.aceptado);
        if (!c.aceptado) {
            ASSERT_EQ(ui.shown().size(), vistos + 1);
            EXPECT_TRUE(ui.shown().back().text.startsWith(
                QStringLiteral("Ya hay otro usuario llamado «%1»").arg(QString::fromUtf8(c.nombre))));
            v.Cancelar->trigger();
        }
        // The user count grows by one only when a new user is accepted.
        EXPECT_EQ(usuarios(), antes + (c.aceptado && !c.editado ? 1 : 0));
        delete frmUsuarios;
    }
}

TEST_P(PruebaUsuarios, FotoCargadaYQuitadaConElDialogo) {
    // A 30 by 40 BMP is written to disk, and its bytes are kept to compare with what gets stored.
    QImage cara(30, 40, QImage::Format_RGB32);
    cara.fill(Qt::darkCyan);
    const QString bmp = dir.filePath(QStringLiteral("cara.bmp"));
    ASSERT_TRUE(cara.save(bmp, "BMP"));
    QFile leer(bmp);
    ASSERT_TRUE(leer.open(QIODevice::ReadOnly));
    const QByteArray bytes = leer.readAll();
    // A file with a .bmp name whose content is not an image.
    const QString texto = dir.filePath(QStringLiteral("nota.bmp"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
    }
    const auto foto = [this] { return columna(QStringLiteral("Luis"), "FOTOGRAFIA").toByteArray(); };
    // Counts only the file dialogs among everything shown.
    const auto dialogos = [this] {
        int n = 0;
        for (const Shown& s : ui.shown()) n += s.kind == Shown::Kind::File;
        return n;
    };

    TfrmUsuarios& v = abrir();
    // While browsing neither the image nor its button takes a picture: no dialog opens.
    QTest::mouseDClick(v.DBimgFotoEmpleado, Qt::LeftButton);
    EXPECT_EQ(dialogos(), 0);

    v.Editar->trigger();
    EXPECT_FALSE(v.DBimgFotoEmpleado->isReadOnly());
    EXPECT_TRUE(v.btnFoto->isEnabled());
    // answerPath queues the answer for the next file dialog; nullopt answers as a cancel.
    ui.answerPath(std::nullopt);  // cancelled: nothing changes
    v.btnFoto->click();
    ui.answerPath(texto);  // no picture: told, nothing changes
    v.btnFoto->click();
    EXPECT_TRUE(ui.shown().back().text.startsWith(QStringLiteral("El archivo «nota.bmp» no es una imagen")));
    EXPECT_TRUE(v.tblPrincipal.fieldByName(QStringLiteral("FOTOGRAFIA"))->isNull());
    // Third from the end is the first, cancelled file dialog: the other dialog and the message
    // come after it.
    EXPECT_EQ(ui.shown()[ui.shown().size() - 3].title, QStringLiteral("Seleccionar ruta ..."));
    EXPECT_EQ(ui.shown()[ui.shown().size() - 3].text, QStringLiteral("Bitmaps (*.bmp)"));
    ui.answerPath(bmp);
    v.btnFoto->click();
    EXPECT_EQ(v.DBimgFotoEmpleado->image().size(), QSize(30, 40));
    // The picture sits in the edited record only; the database column stays empty until Aceptar.
    EXPECT_TRUE(foto().isEmpty());  // a change of the record, not written yet
    v.Cancelar->trigger();
    EXPECT_TRUE(v.DBimgFotoEmpleado->image().isNull());
    EXPECT_TRUE(foto().isEmpty());

    // A double click on the image does the same; accepted, the picture is stored.
    v.Editar->trigger();
    ui.answerPath(bmp);
    QTest::mouseDClick(v.DBimgFotoEmpleado, Qt::LeftButton);
    v.Aceptar->trigger();
    EXPECT_EQ(foto(), bytes);
    EXPECT_FALSE(plataforma::ui::decodeImage(foto()).isNull());

    // Quitar empties it, once accepted.
    v.Editar->trigger();
    v.btnQuitarFoto->click();
    EXPECT_TRUE(v.DBimgFotoEmpleado->image().isNull());
    v.Aceptar->trigger();
    EXPECT_TRUE(foto().isEmpty());
    // Four file dialogs were shown: the cancelled one, the non-image file, the bitmap picked by
    // button, and the bitmap picked by double click.
    EXPECT_EQ(dialogos(), 4);
}

// The PIN set here is the one the terminal's login asks and checks.
TEST_P(PruebaUsuarios, ElTerminalPideElPinPuestoAqui) {
    {
        TfrmUsuarios& v = abrir();
        // Creates a terminal user with PIN 2468 through the window.
        v.Nuevo->trigger();
        v.DBedtUsuario->writeText(QStringLiteral("Marta"));
        v.DBedtNombre->writeText(QStringLiteral("Marta Ruiz"));
        v.DBchkUsuarioPV->click();
        v.edtPasswordPV->setText(QStringLiteral("2468"));
        v.Aceptar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        delete frmUsuarios;
    }
    // PermisoUsr is cleared so that the terminal's login supplies the rights.
    PermisoUsr = nullptr;  // the terminal's login gives the rights from here on

    TDatosKVO kvo;
    std::deque<std::optional<QString>> teclas;
    // The waiter chooser is answered by positioning on the new user and clicking that row's image.
    ui.onModal<TfrmElegirCamarero>([](TfrmElegirCamarero& d) {
        EXPECT_TRUE(d.tblUsuarios.locate(QStringLiteral("USUARIO"), {QStringLiteral("Marta")}));
        d.DBImagenClick(d.tblUsuarios.recNo());
        return d.result();
    });
    // Each number pad takes the next queued text and clicks the button captioned with each
    // character, then Ok. A pad opened with nothing queued fails the test and returns 2.
    ui.onModal<TfrmNumberPad>([&teclas](TfrmNumberPad& d) {
        if (teclas.empty()) {
            ADD_FAILURE() << "the number pad was not expected";
            return 2;
        }
        const QString t = teclas.front().value_or(QString());
        teclas.pop_front();
        for (QChar ch : t)
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->text() == QString(ch)) b->click();
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Ok")) b->click();
        return d.result();
    });
    // The cases are the right PIN (accepted), a wrong PIN (refused), and, after the PIN is reset
    // to none, a login that asks for no PIN.
    const struct {
        const char* pin;  // stored through the window
        const char* tecleado;  // nullptr: no PIN is asked
        SesionCamarero::Cambio resultado;
    } casos[] = {
        {"2468", "2468", SesionCamarero::Cambio::Hecho},
        {"2468", "1357", SesionCamarero::Cambio::Rechazado},
        {"-", nullptr, SesionCamarero::Cambio::Hecho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado ? c.tecleado : "sin PIN");
        if (QLatin1String(c.pin) == QLatin1String("-")) {
            // Set back to none through the window.
            PermisoUsr = mdi.permiso.get();
            TfrmUsuarios& v = abrir(QStringLiteral("Marta"));
            v.Editar->trigger();
            v.edtPasswordPV->setText(QStringLiteral("-"));
            v.Aceptar->trigger();
            delete frmUsuarios;
            PermisoUsr = nullptr;
        }
        if (c.tecleado) teclas.push_back(QString::fromUtf8(c.tecleado));
        SesionCamarero sesion(conexion(), kvo);
        EXPECT_EQ(sesion.CambioUsuario(), c.resultado);
        // Every queued PIN must have been consumed by a number pad.
        EXPECT_TRUE(teclas.empty());
        EXPECT_EQ(kvo.Usuario, c.resultado == SesionCamarero::Cambio::Hecho ? QStringLiteral("Marta") : QString());
        // The sale data is reset so the next case starts with no user set.
        kvo = TDatosKVO{};
    }
}

// Supplies the parameters for this fixture's TEST_P cases.
MVLT_EN_AMBOS_MOTORES(PruebaUsuarios);

}  // namespace
