/*
 * A modal dialog asks for the name and description of a copy of a profile. Aceptar starts
 * disabled, and edtNombreChange enables it whenever the trimmed name is not empty. btnAceptarClick
 * stores the trimmed name and the description as typed, then closes with accept(). Nombre and
 * Descripcion are set only there, so callers read GetNombre and GetDescripcion after an OK result.
 */
#include "admin/maestros/Formcopiarperfil.h"

#include "plataforma/ui/DBControles.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCopiarPerfil* frmCopiarPerfil = nullptr;

TfrmCopiarPerfil::TfrmCopiarPerfil(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmCopiarPerfil"));
    setWindowTitle(QStringLiteral("Copiar perfil"));
    setModal(true);

    auto* fondo = new QVBoxLayout(this);
    fondo->setContentsMargins(14, 12, 14, 12);
    fondo->setSpacing(10);
    auto* formulario = new QFormLayout;
    formulario->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formulario->setHorizontalSpacing(8);
    formulario->setVerticalSpacing(6);
    edtNombre = new QLineEdit(this);
    edtNombre->setObjectName(QStringLiteral("edtNombre"));
    plataforma::ui::limitChars(edtNombre, 50);  // the profile tables' columns
    edtDescripcion = new QLineEdit(this);
    edtDescripcion->setObjectName(QStringLiteral("edtDescripcion"));
    plataforma::ui::limitChars(edtDescripcion, 50);
    edtNombre->setMinimumWidth(280);
    formulario->addRow(QStringLiteral("Nombre del perfil:"), edtNombre);
    formulario->addRow(QStringLiteral("Descripción:"), edtDescripcion);
    fondo->addLayout(formulario);

    auto* botones = new QDialogButtonBox(this);
    btnAceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAceptar->setDefault(true);
    // Starts disabled because textChanged fires only when the text changes, and the name begins
    // empty.
    btnAceptar->setEnabled(false);
    fondo->addWidget(botones);

    connect(edtNombre, &QLineEdit::textChanged, this, [this] { edtNombreChange(); });
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Fixed to its natural size once every widget is in, so the dialog cannot be resized.
    setFixedSize(sizeHint());
}

void TfrmCopiarPerfil::SetPerfilOrigen(const QString& perfil) {
    PerfilOrigen = perfil;
    setWindowTitle(QStringLiteral("Copiar perfil de: ") + perfil);
}

// Spaces alone do not count as a name: "   " leaves Aceptar disabled.
void TfrmCopiarPerfil::edtNombreChange() { btnAceptar->setEnabled(!edtNombre->text().trimmed().isEmpty()); }

void TfrmCopiarPerfil::btnAceptarClick() {
    if (!btnAceptar->isEnabled()) return;
    // Trimmed, so "  Caja  " is kept as "Caja". The description below is kept exactly as typed.
    Nombre = edtNombre->text().trimmed();
    Descripcion = edtDescripcion->text();
    accept();
}
