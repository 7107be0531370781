// The screens, the profiles and their rights: the level list of the access window
// and the names it shows, the rows of the profile chosen (any name, quotes too),
// and the copy of a profile with its rights.
#include "admin/principal/ModuloAdmin.h"
#include "admin/principal/PrincipalDePrueba.h"

#include "admin/maestros/Formaccesoperfiles.h"
#include "admin/maestros/Formcopiarperfil.h"
#include "admin/maestros/Formpantallas.h"
#include "admin/maestros/Formperfiles.h"
#include "admin/maestros/ReglasPerfiles.h"
#include "admin/principal/Formbusquedaaccesopantallas.h"
#include "admin/principal/Formbusquedaperfiles.h"
#include "plataforma/ui/DBControles.h"
#include "soporte/Fallos.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <deque>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Shown;

// ElementoNivel turns a stored level into the index of the level list. "0" to "3" give their own
// index and surrounding spaces are ignored, so " 2 " gives 2. Empty or non-numeric text gives 0,
// the "Sin Acceso" item. Numbers outside 0..3, such as "4", "-1" or "7", give -1, which leaves the
// list with no item chosen.
TEST(ReglasPerfiles, ElementoDeLaListaDeNiveles) {
    const struct {
        const char* acceso;
        int elemento;
    } casos[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {" 2 ", 2}, {"", 0}, {"abc", 0}, {"4", -1}, {"-1", -1}, {"7", -1}};
    for (const auto& c : casos) EXPECT_EQ(ElementoNivel(QString::fromUtf8(c.acceso)), c.elemento) << c.acceso;
}

// Fixture data: five profiles and four screens. Encargado has level 3 on the three admin windows,
// Sala has levels 1 and 2 and one empty level, O'Brien has 3 on frmCajas and Consulta has 2 on
// frmPerfiles. Vacío has no rights. Jefa, of Encargado, is logged in before every test, so the
// windows open with full access.
class PruebaAccesos : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        // When the base set-up skipped the test or failed fatally, no data is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        // The quote in "O'Brien" lets later tests check that the filter and the copy treat a name
        // with quotes as one plain value.
        for (const char* p : {"Encargado", "Sala", "O'Brien", "Consulta", "Vacío"}) insertarPerfil(QString::fromUtf8(p));
        for (const auto& [pantalla, descripcion] :
             {std::pair{"frmUsuarios", "Usuarios"}, {"frmArticulos", "Artículos"}, {"frmCajas", "Cajas"},
              {"frmPantallas", "Pantallas"}})
            conexion().execute(QStringLiteral("INSERT INTO GUPantallas (Pantalla, Descripcion) VALUES (:p, :d)"),
                               {{QStringLiteral("p"), QString::fromUtf8(pantalla)},
                                {QStringLiteral("d"), QString::fromUtf8(descripcion)}});
        for (const char* f : {"frmPerfiles", "frmAccesoPerfiles", "frmPantallas"})
            insertarAcceso(QStringLiteral("Encargado"), QLatin1String(f), 3);
        insertarAcceso(QStringLiteral("Sala"), QStringLiteral("frmUsuarios"), 1);
        insertarAcceso(QStringLiteral("Sala"), QStringLiteral("frmArticulos"), 2);
        // Written directly so that the level is NULL. The grid shows that empty level as "Sin
        // Acceso", and a copy writes it as 0.
        conexion().execute(QStringLiteral("INSERT INTO GUAccesoPerfiles (Perfil, Formulario, Acceso) VALUES ('Sala', 'frmCajas', NULL)"));
        insertarAcceso(QStringLiteral("O'Brien"), QStringLiteral("frmCajas"), 3);
        insertarAcceso(QStringLiteral("Consulta"), QStringLiteral("frmPerfiles"), 2);
        // Lector gets Consulta, which has level 2 on frmPerfiles, below the full access that
        // copying needs.
        insertarUsuario(QStringLiteral("Jefa"), QString(), true, true, QStringLiteral("Encargado"));
        insertarUsuario(QStringLiteral("Lector"), QString(), true, true, QStringLiteral("Consulta"));
        mdi.entrar(QStringLiteral("Jefa"));
    }

    void TearDown() override {
        // The windows the tests opened are deleted before the base tear-down runs.
        delete frmAccesoPerfiles;
        delete frmPerfiles;
        delete frmPantallas;
        ModuloAdmin::TearDown();
    }

    TfrmAccesoPerfiles& abrirAccesos() {
        // The pending events are processed so the window's opening work is done before its level
        // is checked. Jefa's Encargado rights give it level 3.
        AbrirEnMDI(frmAccesoPerfiles, mdi.area);
        QApplication::processEvents();
        EXPECT_EQ(frmAccesoPerfiles->NivelAcceso, 3);
        return *frmAccesoPerfiles;
    }
    TfrmPerfiles& abrirPerfiles(const QString& perfil) {
        // A failed locate is reported as a test failure, but the window is still returned, on
        // whatever row is current.
        AbrirEnMDI(frmPerfiles, mdi.area);
        QApplication::processEvents();
        EXPECT_TRUE(frmPerfiles->tblPrincipal.locate(QStringLiteral("Perfil"), {perfil}));
        return *frmPerfiles;
    }

    // The rights of a profile as stored, "screen=level" ("null" for an empty level), in order.
    QStringList accesos(const QString& perfil) {
        // The rows are ordered by screen so that comparisons are exact. A NULL level is written
        // "null" so that it differs from a stored 0. For example, Sala starts as frmArticulos=2,
        // frmCajas=null, frmUsuarios=1.
        QStringList l;
        const auto s = conexion().select(
            QStringLiteral("SELECT Formulario, Acceso FROM GUAccesoPerfiles WHERE Perfil = :p ORDER BY Formulario"),
            {{QStringLiteral("p"), perfil}});
        for (int r = 0; r < s->rowCount(); ++r)
            l << s->value(r, 0).toString() + QLatin1Char('=') +
                     (s->value(r, 1).isNull() ? QStringLiteral("null") : s->value(r, 1).toString());
        return l;
    }
    QString descripcion(const QString& perfil) {
        return conexion()
            .scalar(QStringLiteral("SELECT Descripcion FROM GUPerfiles WHERE Perfil = :p"), {{QStringLiteral("p"), perfil}})
            .toString();
    }
    // Used to check that a copy adds exactly one profile, or none when it is cancelled or refused.
    int perfiles() { return conexion().scalar(QStringLiteral("SELECT COUNT(*) FROM GUPerfiles")).toInt(); }
    // Every row of the two profile tables.
    QString volcado() {
        // Every value of both tables is joined with '|' in a fixed order. Two dumps are therefore
        // equal only if no row was added, removed or changed.
        QString s;
        for (const char* sql : {"SELECT Perfil, Descripcion FROM GUPerfiles ORDER BY Perfil",
                                "SELECT Perfil, Formulario, Acceso FROM GUAccesoPerfiles ORDER BY Perfil, Formulario"}) {
            const auto r = conexion().select(QLatin1String(sql));
            for (int i = 0; i < r->rowCount(); ++i)
                for (int c = 0; c < r->columnCount(); ++c) s += r->value(i, c).toString() + QLatin1Char('|');
        }
        return s;
    }
    // The screens of the rows the access window lists, in order.
    static QStringList filas(TfrmAccesoPerfiles& v) {
        QStringList l;
        // This walk moves the grid's cursor, so the current row is no longer the one chosen before
        // the call.
        for (v.tblPrincipal.first(); !v.tblPrincipal.eof(); v.tblPrincipal.next())
            l << v.tblPrincipal.fieldByName(QStringLiteral("Formulario"))->asString();
        return l;
    }

    // The copy dialog answers with the names queued, one per showing; none left cancels.
    void responderCopia(std::deque<QString> nombres) {
        // Each showing of the dialog takes one name from the queue. An empty queue returns
        // Rejected, and the copy takes that as cancelled. The description is set to "Copia de "
        // plus the source profile so that tests can check the description written. The result is
        // whatever the dialog decided after its Aceptar was clicked.
        copias = std::move(nombres);
        ui.onModal<TfrmCopiarPerfil>([this](TfrmCopiarPerfil& d) {
            ++dialogosCopia;
            if (copias.empty()) return int(QDialog::Rejected);
            d.edtNombre->setText(copias.front());
            d.edtDescripcion->setText(QStringLiteral("Copia de ") + d.PerfilOrigen);
            copias.pop_front();
            d.btnAceptar->click();
            return d.result();
        });
    }

    admin_prueba::PrincipalDePrueba mdi;
    std::deque<QString> copias;
    int dialogosCopia = 0;
};

// NombreAcceso and the names looked up, the level list read from a row and
// written into it, and the profile of a new row.
TEST_P(PruebaAccesos, LosNivelesDeLaListaYLoQueMuestraLaRejilla) {
    // frmOtra is a screen missing from GUPantallas, with level 7, outside the list's range.
    insertarAcceso(QStringLiteral("Sala"), QStringLiteral("frmOtra"), 7);
    TfrmAccesoPerfiles& v = abrirAccesos();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Acceso a las pantallas por perfil"));
    EXPECT_EQ(v.tblPrincipal.recordCount(), 0);  // no profile chosen yet
    v.SetPerfil(QStringLiteral("Sala"));
    // Rows come out sorted by screen, and the unknown frmOtra is still listed.
    ASSERT_EQ(filas(v), (QStringList{"frmArticulos", "frmCajas", "frmOtra", "frmUsuarios"}));
    const struct {
        const char* pantalla;
        const char* nombre;
        const char* nivel;
        int elemento;
    } casos[] = {
        {"frmArticulos", "Artículos", "Modificación", 2},
        {"frmCajas", "Cajas", "Sin Acceso", 0},  // an empty level
        {"frmOtra", "", "", -1},                 // no such screen, no such level
        {"frmUsuarios", "Usuarios", "Solo lectura", 1},
    };
    // For each row, the level name comes from the level, the screen name is looked up in
    // GUPantallas and the list index comes from ElementoNivel. frmOtra's 7 gives no name, no level
    // text and index -1. frmCajas's NULL gives "Sin Acceso" and index 0.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla);
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("Formulario"), {QString::fromUtf8(c.pantalla)}));
        EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("NombreAcceso"))->asString(), QString::fromUtf8(c.nivel));
        EXPECT_EQ(v.DBEdtNombreFormulario->text(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(v.lblDescripPerfil->text(), QStringLiteral("Sala"));
        EXPECT_EQ(v.CBPrivilegios->currentIndex(), c.elemento);
    }

    // A new row takes the profile shown; until a level is picked the list says
    // "Sin Acceso" and the level stays empty.
    v.Nuevo->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("Perfil"))->asString(), QStringLiteral("Sala"));
    EXPECT_EQ(v.CBPrivilegios->currentText(), QStringLiteral("Sin Acceso"));
    EXPECT_TRUE(v.tblPrincipal.fieldByName(QStringLiteral("Acceso"))->isNull());
    // Typing the screen code looks up its name at once.
    v.DBEdtFormulario->writeText(QStringLiteral("frmPantallas"));
    EXPECT_EQ(v.DBEdtNombreFormulario->text(), QStringLiteral("Pantallas"));
    const char* nombres[] = {"Sin Acceso", "Solo lectura", "Modificación", "Acceso Total"};
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's choice
    // would. The order 3, 0, 1, 2 includes a move down to 0 and ends on 2. Each pick must
    // overwrite the one before, in the field and in DBEdtAcceso alike.
    for (int i : {3, 0, 1, 2}) {
        SCOPED_TRACE(i);
        v.CBPrivilegios->setCurrentIndex(i);
        Q_EMIT v.CBPrivilegios->activated(i);
        EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("Acceso"))->asInteger(), i);
        EXPECT_EQ(v.DBEdtAcceso->text(), QString::number(i));
        EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("NombreAcceso"))->asString(), QString::fromUtf8(nombres[i]));
    }
    // The list item reads "Modificacion" without an accent, while NombreAcceso gives
    // "Modificación".
    EXPECT_EQ(v.CBPrivilegios->itemText(2), QStringLiteral("Modificacion"));
    v.Aceptar->trigger();
    ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    // Only frmPantallas=2 is added. frmCajas stays NULL and frmOtra keeps 7.
    EXPECT_EQ(accesos(QStringLiteral("Sala")),
              (QStringList{"frmArticulos=2", "frmCajas=null", "frmOtra=7", "frmPantallas=2", "frmUsuarios=1"}));
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("NombreAcceso"))->asString(), QStringLiteral("Modificación"));
    // The level the back office reads for the profile is the one written here.
    insertarUsuario(QStringLiteral("Luis"), QString(), true, true, QStringLiteral("Sala"));
    // The back office is asked with "FRMPANTALLAS" in upper case and still finds the row stored as
    // frmPantallas.
    EXPECT_EQ(Perfiles(QStringLiteral("Luis")).NivelFormulario(QStringLiteral("FRMPANTALLAS")), 2);
}

// The profile's name is one value of the filter, whatever it holds.
TEST_P(PruebaAccesos, LasFilasSonLasDelPerfilElegidoSeaCualSeaSuNombre) {
    TfrmAccesoPerfiles& v = abrirAccesos();
    const struct {
        const char* perfil;
        QStringList filas;
    } casos[] = {
        {"O'Brien", {"frmCajas"}},
        {"x' OR Perfil <> 'x", {}},
        {"'", {}},
        {"Sala", {"frmArticulos", "frmCajas", "frmUsuarios"}},
        {"", {}},
    };
    // Each name is typed into edtPerfil, which re-filters the grid. A name whose quotes would
    // widen the filter if pasted into the SQL text lists no rows, so the name is compared as one
    // value. "'" and the empty name also match nothing.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.perfil);
        v.edtPerfil->setText(QString::fromUtf8(c.perfil));
        EXPECT_EQ(filas(v), c.filas);
    }
    // None of these names brought up a message or a dialog.
    EXPECT_TRUE(ui.shown().empty());

    // The profile list of the key panel chooses it.
    ui.onModal<TfrmBusquedaPerfiles>([](TfrmBusquedaPerfiles& b) {
        b.CodClave = QStringLiteral("O'Brien");
        return int(QDialog::Accepted);
    });
    // The search dialog's accepted CodClave is written into edtPerfil, and that re-filters the
    // grid.
    v.SpeedButton1->click();
    EXPECT_EQ(v.edtPerfil->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(filas(v), QStringList{"frmCajas"});

    // F7 offers the rows of the profile shown and ends with the filter off: every
    // profile's rows, on the one found.
    ui.onModal<TfrmBusquedaAccesoPantallas>([](TfrmBusquedaAccesoPantallas& b) {
        // The search opens on the profile shown. After it, the filter is off and all 8 rows are
        // listed: Encargado 3, Sala 3, O'Brien 1 and Consulta 1. The cursor stands on the pair the
        // search returned.
        EXPECT_EQ(b.PERFIL->text(), QStringLiteral("O'Brien"));
        b.CodClave = QStringLiteral("Sala");
        b.CodClave2 = QStringLiteral("frmUsuarios");
        return int(QDialog::Accepted);
    });
    v.BuscarBtn->trigger();
    EXPECT_FALSE(v.tblPrincipal.filtered());
    EXPECT_EQ(v.tblPrincipal.recordCount(), 8);
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("Perfil"))->asString(), QStringLiteral("Sala"));
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("Formulario"))->asString(), QStringLiteral("frmUsuarios"));
}

// "Ver perfil" shows the rights of the current profile at once; choosing another
// profile there drops a row being edited.
TEST_P(PruebaAccesos, VerPerfilMuestraSusFilas) {
    TfrmPerfiles& p = abrirPerfiles(QStringLiteral("Sala"));
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Perfiles"));
    ASSERT_TRUE(p.bhPasarPerfil->isEnabled());
    EXPECT_EQ(p.bhPasarPerfil->toolTip(), QStringLiteral("Ver perfil"));
    // "Ver perfil" opens the access window on the profiles window's current profile.
    p.bhPasarPerfil->click();
    ASSERT_NE(frmAccesoPerfiles, nullptr);
    TfrmAccesoPerfiles& v = *frmAccesoPerfiles;
    EXPECT_EQ(v.edtPerfil->text(), QStringLiteral("Sala"));
    EXPECT_EQ(filas(v), (QStringList{"frmArticulos", "frmCajas", "frmUsuarios"}));

    // Sala's first row, frmArticulos at level 2, is edited to level 3 but never accepted.
    v.Editar->trigger();
    v.CBPrivilegios->setCurrentIndex(3);
    Q_EMIT v.CBPrivilegios->activated(3);
    ASSERT_TRUE(p.tblPrincipal.locate(QStringLiteral("Perfil"), {QStringLiteral("O'Brien")}));
    // Moving to another profile cancels that edit, so Sala's stored rights stay as they were.
    p.bhPasarPerfil->click();
    EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(filas(v), QStringList{"frmCajas"});
    EXPECT_EQ(accesos(QStringLiteral("Sala")), (QStringList{"frmArticulos=2", "frmCajas=null", "frmUsuarios=1"}));
}

TEST_P(PruebaAccesos, CopiaDeUnPerfilConSusAccesos) {
    // Rows left by a profile deleted earlier, under a name the copy takes.
    insertarAcceso(QStringLiteral("Antiguo"), QStringLiteral("frmCajas"), 3);
    const struct {
        const char* caso;
        const char* origen;
        std::deque<QString> nombres;  // typed at each showing of the dialog
        const char* copia;            // the profile made; nullptr: none
        QStringList accesos;
        int dialogos;
    } casos[] = {
        {"sin filas", "Vacío", {"Nuevo"}, "Nuevo", {}, 1},
        {"varias filas, una sin nivel", "Sala", {"Sala tarde"}, "Sala tarde",
         {"frmArticulos=2", "frmCajas=0", "frmUsuarios=1"}, 1},
        {"nombre ocupado: se pide otro", "O'Brien", {"SALA", "Sala noche"}, "Sala noche", {"frmCajas=3"}, 2},
        {"el nombre de un perfil borrado", "Vacío", {"Antiguo"}, "Antiguo", {}, 1},
        {"cancelado", "Sala", {}, nullptr, {}, 1},
    };
    // For every case, the source's rights must stay as they were and the profile count must grow
    // by one or not at all. A copy must have the description "Copia de <source>", and the dialog
    // must have been shown the given number of times.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString origen = QString::fromUtf8(c.origen);
        const QStringList antes = accesos(origen);
        const int n = perfiles();
        TfrmPerfiles& p = abrirPerfiles(origen);
        ASSERT_TRUE(p.bhCopiarPerfil->isEnabled());
        responderCopia(c.nombres);
        // The counter is reset and the count of shown items taken before the click, so that only
        // this click's dialogs and messages are measured.
        dialogosCopia = 0;
        const size_t vistos = ui.shown().size();
        p.bhCopiarPerfil->click();
        EXPECT_EQ(dialogosCopia, c.dialogos);
        // The copy dialog is not left alive after the copy.
        EXPECT_EQ(frmCopiarPerfil, nullptr);
        EXPECT_EQ(accesos(origen), antes);
        if (!c.copia) {
            EXPECT_EQ(perfiles(), n);
            continue;
        }
        const QString copia = QString::fromUtf8(c.copia);
        EXPECT_EQ(perfiles(), n + 1);
        EXPECT_EQ(descripcion(copia), QStringLiteral("Copia de ") + origen);
        EXPECT_EQ(accesos(copia), c.accesos);
        // The grid lists the new profile, which is current.
        EXPECT_EQ(p.tblPrincipal.fieldByName(QStringLiteral("Perfil"))->asString(), copia);
        if (c.dialogos == 2) {
            // The refusal message sits between the two dialogs and names the refused name.
            ASSERT_EQ(ui.shown().size(), vistos + 3);  // dialog, message, dialog
            EXPECT_TRUE(ui.shown()[vistos + 1].text.startsWith(QStringLiteral("Ya existe un perfil llamado «SALA»")));
        }
        // The profiles window is deleted so that the next case opens it anew.
        delete frmPerfiles;
    }
}

TEST_P(PruebaAccesos, ElDialogoDeCopiaPideUnNombre) {
    // Aceptar stays disabled until the name has some character other than a space. The name is
    // returned trimmed, " Barra " becoming "Barra", while the description comes back as typed.
    TfrmCopiarPerfil d;
    d.SetPerfilOrigen(QStringLiteral("Sala"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Copiar perfil de: Sala"));
    EXPECT_FALSE(d.btnAceptar->isEnabled());
    d.edtNombre->setText(QStringLiteral("   "));
    EXPECT_FALSE(d.btnAceptar->isEnabled());
    d.edtNombre->setText(QStringLiteral(" Barra "));
    d.edtDescripcion->setText(QStringLiteral("Camareros de barra"));
    ASSERT_TRUE(d.btnAceptar->isEnabled());
    d.btnAceptar->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetNombre(), QStringLiteral("Barra"));
    EXPECT_EQ(d.GetDescripcion(), QStringLiteral("Camareros de barra"));
}

// Copying needs full access to the profiles; it is a browsing action.
TEST_P(PruebaAccesos, SinAccesoTotalNoSeCopia) {
    // One name is queued, so a dialog that did appear would be counted and would go on to copy.
    responderCopia({QStringLiteral("Otro")});
    {
        TfrmPerfiles& p = abrirPerfiles(QStringLiteral("Sala"));
        EXPECT_TRUE(p.bhCopiarPerfil->isEnabled());
        // Copying is disabled while the profile is being edited and enabled again after Cancelar.
        p.Editar->trigger();
        EXPECT_FALSE(p.bhCopiarPerfil->isEnabled());
        p.Cancelar->trigger();
        EXPECT_TRUE(p.bhCopiarPerfil->isEnabled());
        delete frmPerfiles;
    }
    // Lector's Consulta profile has level 2 on frmPerfiles. Copying is disabled there, but "Ver
    // perfil" stays enabled.
    mdi.entrar(QStringLiteral("Lector"));
    TfrmPerfiles& p = abrirPerfiles(QStringLiteral("Sala"));
    EXPECT_EQ(p.NivelAcceso, 2);
    EXPECT_FALSE(p.bhCopiarPerfil->isEnabled());
    EXPECT_TRUE(p.bhPasarPerfil->isEnabled());
    const int n = perfiles();
    // Calling the handler directly, past the disabled button, still shows no dialog and copies
    // nothing.
    p.bhCopiarPerfilClick();
    EXPECT_EQ(dialogosCopia, 0);
    EXPECT_EQ(perfiles(), n);
}

// A statement refused half-way through the copy: nothing is copied, the user reads
// the error, and the same copy goes through afterwards.
TEST_P(PruebaAccesos, UnFalloAMitadDeLaCopiaNoDejaNada) {
    TfrmPerfiles& p = abrirPerfiles(QStringLiteral("Sala"));
    const QString antes = volcado();
    responderCopia({QStringLiteral("Sala tarde")});
    // The injected failure refuses the insert of the frmCajas access row, which Sala's copy needs.
    soporte::inyectarFallo(conexion(), QStringLiteral("GUAccesoPerfiles"), QStringLiteral("INSERT"),
                           QStringLiteral("NEW.Formulario = 'frmCajas'"));
    p.bhCopiarPerfil->click();
    // The failure is removed right after the click, so the checks and the retry run without it.
    soporte::quitarFallo(conexion());
    // An unchanged dump and no open transaction mean that neither the new profile nor any of its
    // rows are left behind.
    EXPECT_EQ(volcado(), antes);
    EXPECT_FALSE(conexion().inTransaction());
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back().kind, Shown::Kind::Message);
    // The message's details carry the injected error text, and the current profile is still Sala.
    EXPECT_TRUE(ui.shown().back().details.contains(soporte::kTextoInyectado));
    EXPECT_EQ(p.tblPrincipal.fieldByName(QStringLiteral("Perfil"))->asString(), QStringLiteral("Sala"));

    // The same name goes through the second time, so nothing from the failed copy blocks it.
    responderCopia({QStringLiteral("Sala tarde")});
    p.bhCopiarPerfil->click();
    EXPECT_EQ(accesos(QStringLiteral("Sala tarde")), (QStringList{"frmArticulos=2", "frmCajas=0", "frmUsuarios=1"}));
}

MVLT_EN_AMBOS_MOTORES(PruebaAccesos);

}  // namespace
