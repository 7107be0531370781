/*
 * The back office's login dialog. The constructor builds a fixed-size form with a user field, a
 * password field shown as asterisks, and Aceptar and Cancelar, and keeps Aceptar disabled until
 * both fields have text. Aceptar stores the trimmed name and runs ComprobarUsuario, which queries
 * PV_Usuarios and accepts the dialog only when exactly one row passes every check. The overridden
 * done turns any close into Accepted once Validado is set. Cancelar quits the application.
 */
#include "admin/principal/Formpassword.h"

#include "plataforma/claves/Claves.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>

// The global login pointer. This file only declares it; the main window sets it and clears it.
TfrmPassword* frmPassword = nullptr;

namespace {

// The password shown as one '*' per character.
class EstiloAsteriscos : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        // Forces the mask character to '*' whatever the platform style would use. Every other hint
        // goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

}  // namespace

TfrmPassword::TfrmPassword(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      qryUsuarios(ModDatos ? &ModDatos->ADOConexion : nullptr) {
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Identificación"));
    setFixedSize(293, 172);
    QFont letra(QStringLiteral("DejaVu Sans"), 9);
    setFont(letra);

    Label1 = new QLabel(QStringLiteral("Usuario"), this);
    Label2 = new QLabel(QStringLiteral("Contraseña"), this);
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(40);
    edtPass = new QLineEdit(this);
    edtPass->setObjectName(QStringLiteral("edtPass"));
    edtPass->setEchoMode(QLineEdit::Password);
    auto* estilo = new EstiloAsteriscos;
    // QWidget::setStyle does not take ownership, so parenting the style to the password field
    // frees it together with the field.
    estilo->setParent(edtPass);
    edtPass->setStyle(estilo);
    btnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar->setDefault(true);
    // Aceptar stays disabled until HabilitarAceptar sees text in both fields.
    btnAceptar->setEnabled(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Only Aceptar reacts to Enter, because it is the default button.
    btnCancelar->setAutoDefault(false);
    for (QLabel* l : {Label1, Label2}) {
        QFont negrita = l->font();
        negrita.setBold(true);
        l->setFont(negrita);
    }

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(Label1, 0, 0);
    rejilla->addWidget(edtUsuario, 0, 1);
    rejilla->addWidget(Label2, 1, 0);
    rejilla->addWidget(edtPass, 1, 1);
    rejilla->setHorizontalSpacing(12);
    rejilla->setVerticalSpacing(14);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(20, 22, 20, 16);
    todo->addLayout(rejilla);
    todo->addStretch();
    todo->addLayout(botones);
    setTabOrder(edtUsuario, edtPass);
    setTabOrder(edtPass, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);
    edtUsuario->setFocus();

    // Both fields run the same handler, because Aceptar depends on both texts.
    connect(edtUsuario, &QLineEdit::textChanged, this, [this] { edtUsuarioChange(); });
    connect(edtPass, &QLineEdit::textChanged, this, [this] { edtUsuarioChange(); });
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
}

void TfrmPassword::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient degradado(0, 0, 0, height());
    degradado.setColorAt(0, QColor(0xf5, 0xf8, 0xfc));
    degradado.setColorAt(1, QColor(0xa6, 0xca, 0xf0));
    p.fillRect(rect(), degradado);
}

void TfrmPassword::edtUsuarioChange() { HabilitarAceptar(); }

void TfrmPassword::HabilitarAceptar() {
    // Text made only of blanks still counts here. The name is trimmed only when Aceptar is
    // pressed.
    btnAceptar->setEnabled(!edtUsuario->text().isEmpty() && !edtPass->text().isEmpty());
}

void TfrmPassword::btnAceptarClick() {
    // Enter reaches the default button even while it is disabled.
    if (!btnAceptar->isEnabled()) return;
    // Blanks around the name are no part of it: the engines would compare them differently.
    Usuario = edtUsuario->text().trimmed();
    ComprobarUsuario();
}

void TfrmPassword::ComprobarUsuario() {
    const QString clave = edtPass->text();
    // The query is closed before its SQL and parameters are replaced, so a call that follows a
    // failed attempt starts afresh.
    qryUsuarios.close();
    qryUsuarios.setSQL(QStringLiteral("Select Usuario,USUARIO_ADMIN,Perfil,ACTIVO,ADMIN_PASSWORD from PV_Usuarios "
                                      "where Usuario = :Usuario"));
    qryUsuarios.clearParams();
    qryUsuarios.setParam(QStringLiteral("Usuario"), edtUsuario->text().trimmed());
    // Cleared before the query opens, so an error thrown by open leaves the user unvalidated.
    Validado = false;
    qryUsuarios.open();
    int admitidas = 0;
    // Counts the rows that pass all four checks rather than stopping at the first one. A stored
    // value that isNoPassword reports is never compared with the typed password.
    for (qryUsuarios.first(); !qryUsuarios.eof(); qryUsuarios.next()) {
        const QString guardada = qryUsuarios.fieldByName(QStringLiteral("ADMIN_PASSWORD"))->asString();
        if (qryUsuarios.fieldByName(QStringLiteral("ACTIVO"))->asBoolean() &&
            qryUsuarios.fieldByName(QStringLiteral("USUARIO_ADMIN"))->asBoolean() &&
            !plataforma::claves::isNoPassword(guardada) && plataforma::claves::verifyPassword(guardada, clave))
            ++admitidas;
    }
    qryUsuarios.close();
    // Exactly one passing row admits the user. None, or two passing rows under the same name, both
    // end in the warning.
    if (admitidas == 1) {
        Validado = true;
        accept();
        return;
    }
    plataforma::ui::showMessage(QStringLiteral(" Datos Incorrectos "), QStringLiteral("Acceso no válido"),
                                plataforma::ui::Icon::Warning);
    // The dialog stays open, and focus returns to the name for another try.
    edtUsuario->setFocus();
}

void TfrmPassword::btnCancelarClick() {
    // Asks the application to quit and then closes as rejected. The main window treats any result
    // other than Accepted as the end of the program.
    QCoreApplication::quit();
    reject();
}

void TfrmPassword::done(int resultado) {
    // Once a check has succeeded, every way of closing reports Accepted. Before that, the
    // requested result passes through, so Escape or the close button give Rejected.
    QDialog::done(Validado ? QDialog::Accepted : resultado);
}
