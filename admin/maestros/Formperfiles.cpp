/*
 * Builds the profiles window on the MDI header base over GUPerfiles, ordered by Perfil, and adds
 * two toolbar buttons. One opens the access window for the profile in the edit. The other copies
 * the current profile under a new name through CopiarPerfil. AjustarBotones keeps both buttons in
 * step with the main data source: it runs on every state or data change and once at the end of the
 * constructor. The copy dialog lives only for one copy.
 */
#include "admin/maestros/Formperfiles.h"

#include "admin/maestros/Formaccesoperfiles.h"
#include "admin/maestros/Formcopiarperfil.h"
#include "admin/maestros/ReglasPerfiles.h"
#include "admin/principal/Formbusquedaperfiles.h"
#include "admin/principal/Formcabeceragrid.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

TfrmPerfiles* frmPerfiles = nullptr;

namespace {

// Makes a flat button with its text under the icon and adds it to the bar. NoFocus stops the
// button from taking focus, so a click leaves it in the edit where it was.
QToolButton* botonBarra(QToolBar* barra, const char* nombre, const QString& texto, const QString& pista, Icono icono) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setToolTip(pista);
    b->setIcon(IconoCabecera(icono));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(58);
    barra->addWidget(b);
    return b;
}

}  // namespace

TfrmPerfiles::TfrmPerfiles(QWidget* owner) : TfrmCabeceraMDI(owner) {
    setObjectName(QStringLiteral("frmPerfiles"));
    setWindowTitle(QStringLiteral("Perfiles"));
    Tabla(QStringLiteral("GUPerfiles"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("Perfil"));

    DBGPerfiles = RejillaClave(*this, "DBGPerfiles");
    DBGPerfiles->setColumns({{QStringLiteral("Perfil"), QStringLiteral("Perfil"), 190},
                             {QStringLiteral("Descripcion"), QStringLiteral("Descripción"), 320}});
    DBGPerfiles->setMinimumSize(560, 260);

    DBEdtPerfil = Campo<DBEdit>(PanelDatos, QStringLiteral("Perfil:"), QStringLiteral("Perfil"));
    DBEdtPerfil->setObjectName(QStringLiteral("DBEdtPerfil"));
    DBEdtPerfil->setMinimumWidth(220);
    DBEdtDescripcion = Campo<DBEdit>(PanelDatos, QStringLiteral("Descripción:"), QStringLiteral("Descripcion"));
    DBEdtDescripcion->setMinimumWidth(380);
    DeclararBusqueda<TfrmBusquedaPerfiles>(DBEdtPerfil, 0);

    ToolBar1->addSeparator();
    bhPasarPerfil = botonBarra(ToolBar1, "bhPasarPerfil", QStringLiteral("Ver perfil"), QStringLiteral("Ver perfil"),
                               Icono::Accesos);
    bhCopiarPerfil = botonBarra(ToolBar1, "bhCopiarPerfil", QStringLiteral("Copiar"), QStringLiteral("Copiar Perfil"),
                                Icono::Copiar);
    // The bar is widened to the width it asks for with the two new buttons.
    ToolBar1->setMinimumWidth(ToolBar1->sizeHint().width());
    connect(bhPasarPerfil, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { bhPasarPerfilClick(); }); });
    connect(bhCopiarPerfil, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { bhCopiarPerfilClick(); }); });
    // Any state or data change of the main source recomputes the buttons. The call after these
    // lines sets them before the first change.
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { AjustarBotones(); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this] { AjustarBotones(); });
    AjustarBotones();
}

void TfrmPerfiles::AjustarBotones() {
    // A profile counts only when the table is open, has rows and is not inserting, since a record
    // still being inserted has nothing stored to view or copy. Copying also needs Browse and full
    // access. For example, 3 rows in Edit state enable Ver perfil but not Copiar.
    const bool hayPerfil = tblPrincipal.active() && tblPrincipal.recordCount() > 0 &&
                           tblPrincipal.state() != DatasetState::Insert;
    bhPasarPerfil->setEnabled(hayPerfil);
    bhCopiarPerfil->setEnabled(hayPerfil && tblPrincipal.state() == DatasetState::Browse && PermiteAccesoTotal());
}

void TfrmPerfiles::bhPasarPerfilClick() {
    const QString perfil = DBEdtPerfil->text();
    QMdiSubWindow* sub = SubVentana();
    // Inside an MDI area the access window opens as a subwindow of the same area and gets the
    // profile afterwards. Otherwise it opens modal, with the profile passed through the callback.
    if (sub && sub->mdiArea()) {
        AbrirEnMDI(frmAccesoPerfiles, sub->mdiArea());
        frmAccesoPerfiles->SetPerfil(perfil);
        return;
    }
    AbrirModal<TfrmAccesoPerfiles>(frmAccesoPerfiles, this, [&](TfrmAccesoPerfiles& v) { v.SetPerfil(perfil); });
}

void TfrmPerfiles::bhCopiarPerfilClick() {
    // The buttons are recomputed first, so a click arriving after the state changed does nothing.
    AjustarBotones();
    if (!bhCopiarPerfil->isEnabled()) return;
    // The source profile is read from the table field, not the edit, so the stored record is
    // copied.
    const QString origen = tblPrincipal.fieldByName(QStringLiteral("Perfil"))->asString();
    // Liberar deletes the dialog and nulls the global on any way out of this method, including a
    // throw, so the next copy builds a new dialog.
    struct Liberar {
        ~Liberar() {
            delete frmCopiarPerfil;
            frmCopiarPerfil = nullptr;
        }
    } liberar;
    if (!frmCopiarPerfil) frmCopiarPerfil = new TfrmCopiarPerfil(this);
    frmCopiarPerfil->SetPerfilOrigen(origen);
    // Only cancelling or a result of Copiado leaves the loop. Any other result shows the
    // name-taken message and opens the dialog again with the same source.
    for (;;) {
        if (plataforma::ui::execModal(*frmCopiarPerfil) != QDialog::Accepted) return;
        const QString nombre = frmCopiarPerfil->GetNombre();
        if (CopiarPerfil(*tblPrincipal.connection(), origen, nombre, frmCopiarPerfil->GetDescripcion()) ==
            CopiaPerfil::Copiado) {
            // The table is reopened so the new profile is in it, then the new profile is located
            // by name and the buttons are set for it.
            tblPrincipal.close();
            tblPrincipal.open();
            tblPrincipal.locate(QStringLiteral("Perfil"), {nombre});
            AjustarBotones();
            return;
        }
        plataforma::ui::showMessage(
            QStringLiteral("Ya existe un perfil llamado «%1» (no se distinguen mayúsculas, minúsculas ni acentos).\n"
                           "Escriba otro nombre para la copia.")
                .arg(nombre),
            QStringLiteral("Copiar perfil"), plataforma::ui::Icon::Information);
    }
}
