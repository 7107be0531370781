// The back office's login: who gets in, and what every refusal shows.
#include "ModuloAdmin.h"

#include "admin/principal/Formpassword.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

const QString kIncorrectos = QStringLiteral(" Datos Incorrectos ");

class Login : public admin_prueba::ModuloAdmin {
protected:
    // Types both texts and presses Aceptar; whether the dialog admitted them.
    bool entrar(TfrmPassword& d, const QString& usuario, const QString& clave) {
        d.edtUsuario->setText(usuario);
        d.edtPass->setText(clave);
        d.btnAceptar->click();
        return d.Validado && d.result() == QDialog::Accepted;
    }
};

TEST_P(Login, TablaDeEntradas) {
    const QVariant no(false), si(true), nulo;
    const QString ok = hash(QStringLiteral("Clave1"));
    insertarUsuario(QStringLiteral("Ana"), ok, si, si);
    insertarUsuario(QStringLiteral("Inactivo"), ok, no, si);
    insertarUsuario(QStringLiteral("ActivoNulo"), ok, nulo, si);
    insertarUsuario(QStringLiteral("NoAdmin"), ok, si, no);
    insertarUsuario(QStringLiteral("AdminNulo"), ok, si, nulo);
    insertarUsuario(QStringLiteral("SinClave"), QString(), si, si);
    insertarUsuario(QStringLiteral("Guion"), QStringLiteral("-"), si, si);
    insertarUsuario(QStringLiteral("EnClaro"), QStringLiteral("Clave1"), si, si);
    // Two rows of one name that both admit: neither gets in.
    insertarUsuario(QStringLiteral("Doble"), ok, si, si);
    insertarUsuario(QStringLiteral("Doble"), ok, si, si);
    // Two rows of one name, one of which admits: that one.
    insertarUsuario(QStringLiteral("Par"), hash(QStringLiteral("otra")), si, si);
    insertarUsuario(QStringLiteral("Par"), ok, si, si);

    const struct {
        const char* usuario;
        const char* clave;
        bool entra;
    } casos[] = {
        {"Ana", "Clave1", true},
        {"Ana", "clave1", false},   // the password's case counts
        {"Ana", "Clave1 ", false},  // as typed, blanks too
        {"Ana ", "Clave1", true},   // blanks around the name are no part of it, on both engines
        {" Ana\t", "Clave1", true},
        {"Ana", "otra", false},
        {"Nadie", "Clave1", false},
        {"Inactivo", "Clave1", false},
        {"ActivoNulo", "Clave1", false},
        {"NoAdmin", "Clave1", false},
        {"AdminNulo", "Clave1", false},
        {"SinClave", "x", false},
        {"Guion", "-", false},
        {"EnClaro", "Clave1", false},  // a stored text that is no hash
        {"Doble", "Clave1", false},
        {"Par", "Clave1", true},
        {"Par", "otra", true},
        {"x' OR '1'='1", "x' OR '1'='1", false},
        {"Ana' --", "Clave1", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " / " + c.clave);
        const size_t antes = ui.shown().size();
        TfrmPassword d;
        const bool entra = entrar(d, QString::fromUtf8(c.usuario), QString::fromUtf8(c.clave));
        EXPECT_EQ(entra, c.entra);
        if (c.entra) {
            EXPECT_EQ(ui.shown().size(), antes);
            EXPECT_EQ(d.GetUsuario(), QString::fromUtf8(c.usuario).trimmed());
            continue;
        }
        ASSERT_EQ(ui.shown().size(), antes + 1);
        const plataforma::ui::Shown& caja = ui.shown().back();
        EXPECT_EQ(caja.text, kIncorrectos);
        EXPECT_EQ(caja.title, QStringLiteral("Acceso no válido"));
        EXPECT_EQ(caja.icon, plataforma::ui::Icon::Warning);
        // The dialog stays, with both texts as typed, and may be tried again.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.edtUsuario->text(), QString::fromUtf8(c.usuario));
        EXPECT_EQ(d.edtPass->text(), QString::fromUtf8(c.clave));
    }
}

TEST_P(Login, AceptarSoloConLosDosTextosYElCierreNoEntra) {
    insertarUsuario(QStringLiteral("Ana"), hash(QStringLiteral("Clave1")), true, true);
    TfrmPassword d;
    EXPECT_FALSE(d.btnAceptar->isEnabled());
    d.edtUsuario->setText(QStringLiteral("Ana"));
    EXPECT_FALSE(d.btnAceptar->isEnabled());
    d.btnAceptarClick();  // Enter with the button disabled
    EXPECT_FALSE(d.Validado);
    EXPECT_TRUE(ui.shown().empty());
    d.edtPass->setText(QStringLiteral("Clave1"));
    EXPECT_TRUE(d.btnAceptar->isEnabled());
    d.edtUsuario->clear();
    EXPECT_FALSE(d.btnAceptar->isEnabled());

    // Esc or the close box: not accepted.
    d.reject();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.GetUsuario().isEmpty());
    EXPECT_EQ(d.edtPass->echoMode(), QLineEdit::Password);
}

// Enter on the shown dialog, as the keyboard sends it to its window: with both
// texts typed it admits the user (the main Enter and the keypad's); with one of
// them it does nothing.
TEST_P(Login, IntroEnElDialogoMostradoEntra) {
    insertarUsuario(QStringLiteral("Ana"), hash(QStringLiteral("Clave1")), true, true);
    const auto teclear = [](QWindow* w, const QString& texto) {
        for (const QChar c : texto) QTest::keyClick(w, c.toLatin1());
    };
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
    } intros[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& intro : intros) {
        SCOPED_TRACE(intro.tecla);
        TfrmPassword d;
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QWindow* w = d.windowHandle();
        ASSERT_EQ(QApplication::focusWidget(), d.edtUsuario);
        teclear(w, QStringLiteral("Ana"));
        QTest::keyClick(w, intro.tecla, intro.modificadores);  // no password yet
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(ui.shown().empty());
        QTest::keyClick(w, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d.edtPass);
        teclear(w, QStringLiteral("Clave1"));
        QTest::keyClick(w, intro.tecla, intro.modificadores);
        EXPECT_TRUE(d.Validado);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.GetUsuario(), QStringLiteral("Ana"));
    }
}

MVLT_EN_AMBOS_MOTORES(Login);

}  // namespace
