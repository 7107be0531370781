/*
 * Edits GUAccesoPerfiles one profile at a time. edtPerfil holds that profile. Any change to its
 * text, whether from SetPerfil or from the profile list, goes through FiltrarPerfil, which reopens
 * tblPrincipal filtered to the profile. InicializarNuevo then stamps the same profile on new rows.
 * Lookups into GUPantallas and GUPerfiles supply the screen and profile names. The combo box and
 * the hidden Acceso edit mirror each other: CBPrivilegiosSelect writes the picked index into the
 * row, and DBEdtAccesoChange reads the row's level back on every data or state change.
 */
#include "admin/maestros/Formaccesoperfiles.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/maestros/ReglasPerfiles.h"
#include "admin/principal/Formbusquedaaccesopantallas.h"
#include "admin/principal/Formbusquedapantallas.h"
#include "admin/principal/Formbusquedaperfiles.h"
#include "admin/principal/Formcabeceragrid.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "plataforma/bd/Filtro.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

TfrmAccesoPerfiles* frmAccesoPerfiles = nullptr;

TfrmAccesoPerfiles::TfrmAccesoPerfiles(QWidget* owner) : TfrmCabeceraMDI(owner) {
    setObjectName(QStringLiteral("frmAccesoPerfiles"));
    setWindowTitle(QStringLiteral("Acceso a las pantallas por perfil"));
    Tabla(QStringLiteral("GUAccesoPerfiles"));
    // Rows sort by profile and then by screen, so the grid lists one profile's screens in screen
    // order.
    tblPrincipal.setIndexFieldNames(QStringLiteral("Perfil;Formulario"));
    // The lookup tables share the main table's connection and are opened later, in
    // AbrirTablasAuxiliares.
    for (auto* t : {&tblPerfiles, &tblPantallas}) t->setConnection(tblPrincipal.connection());
    tblPerfiles.setTableName(QStringLiteral("GUPerfiles"));
    tblPantallas.setTableName(QStringLiteral("GUPantallas"));
    tblPrincipal.addCalculatedField(QStringLiteral("NombreAcceso"), plataforma::bd::ColumnType::Text);
    tblPrincipal.addLookupField(QStringLiteral("NombreFormulario"), QStringLiteral("Formulario"), &tblPantallas,
                                QStringLiteral("Pantalla"), QStringLiteral("Descripcion"));
    tblPrincipal.addLookupField(QStringLiteral("DescripPerfil"), QStringLiteral("Perfil"), &tblPerfiles,
                                QStringLiteral("Perfil"), QStringLiteral("Descripcion"));
    // NombreAcceso is recomputed from the row's Acceso number each time the dataset calculates its
    // fields. It only feeds the grid's "Acceso" column.
    tblPrincipal.onCalcFields = [](plataforma::bd::Dataset& ds) {
        ds.fieldByName(QStringLiteral("NombreAcceso"))
            ->setValue(NombreAcceso(ds.fieldByName(QStringLiteral("Acceso"))->asInteger()));
    };

    // ---- Key panel: the profile, then its rows.
    edtPerfil = new QLineEdit(PanelClave);
    edtPerfil->setObjectName(QStringLiteral("edtPerfil"));
    edtPerfil->setReadOnly(true);
    edtPerfil->setMinimumWidth(180);
    // The edit is read-only and Tab skips it, so only code sets the profile: SetPerfil or the list
    // from SpeedButton1.
    edtPerfil->setFocusPolicy(Qt::ClickFocus);
    FondoSoloLectura(edtPerfil);
    Colocar(PanelClave, QStringLiteral("Perfil:"), edtPerfil);
    SpeedButton1 = new QToolButton(PanelClave);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(IconoCabecera(Icono::BuscarDato));
    SpeedButton1->setIconSize(QSize(16, 16));
    SpeedButton1->setToolTip(QStringLiteral("Elegir el perfil"));
    Colocar(PanelClave, QString(), SpeedButton1, edtPerfil);
    lblDescripPerfil = new plataforma::ui::DBText(PanelClave);
    lblDescripPerfil->setDataSource(&dsPrincipal);
    lblDescripPerfil->setFieldName(QStringLiteral("DescripPerfil"));
    lblDescripPerfil->setMinimumWidth(240);
    {
        QFont f = lblDescripPerfil->font();
        f.setBold(true);
        lblDescripPerfil->setFont(f);
        QPalette p = lblDescripPerfil->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        lblDescripPerfil->setPalette(p);
    }
    Colocar(PanelClave, QString(), lblDescripPerfil, edtPerfil);

    DBGFormularios = RejillaClave(*this, "DBGFormularios");
    DBGFormularios->setColumns({{QStringLiteral("Formulario"), QStringLiteral("Formulario"), 170},
                                {QStringLiteral("NombreFormulario"), QStringLiteral("Formulario"), 280},
                                {QStringLiteral("NombreAcceso"), QStringLiteral("Acceso"), 110}});
    DBGFormularios->setMinimumSize(620, 320);

    // ---- Data panel: the screen and its level.
    DBEdtFormulario = Campo<DBEdit>(PanelDatos, QStringLiteral("Pantalla:"), QStringLiteral("Formulario"));
    DBEdtFormulario->setMinimumWidth(180);
    DBEdtNombreFormulario = new DBEdit(PanelDatos);
    DBEdtNombreFormulario->setDataSource(&dsPrincipal);
    DBEdtNombreFormulario->setFieldName(QStringLiteral("NombreFormulario"));
    DBEdtNombreFormulario->setReadOnly(true);
    DBEdtNombreFormulario->setFocusPolicy(Qt::NoFocus);
    DBEdtNombreFormulario->setMinimumWidth(260);
    FondoSoloLectura(DBEdtNombreFormulario);
    // The screen list fills DBEdtFormulario, and the lookup name shows beside it in
    // DBEdtNombreFormulario.
    SpeedButton2 = DeclararLista<TfrmBusquedaPantallas>(DBEdtFormulario, DBEdtNombreFormulario);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    CBPrivilegios = new QComboBox(PanelDatos);
    CBPrivilegios->setObjectName(QStringLiteral("CBPrivilegios"));
    // The order of these items matters: an item's index is the level number stored in Acceso.
    // CBPrivilegiosSelect writes the index, and ElementoNivel maps it back.
    CBPrivilegios->addItems({QStringLiteral("Sin Acceso"), QStringLiteral("Solo Lectura"),
                             QStringLiteral("Modificacion"), QStringLiteral("Acceso Total")});
    CBPrivilegios->setMinimumWidth(180);
    PonerTag(CBPrivilegios, 1);
    Colocar(PanelDatos, QStringLiteral("Privilegios:"), CBPrivilegios);
    // These hidden edits give the combo box and the record search bound controls. The level is
    // written through DBEdtAcceso, and the search fills DBedtPerfil together with DBEdtFormulario.
    DBEdtAcceso = Enlazar(new DBEdit(PanelDatos), QStringLiteral("Acceso"));
    DBedtPerfil = Enlazar(new DBEdit(PanelDatos), QStringLiteral("Perfil"));
    DBEdtAcceso->hide();
    DBedtPerfil->hide();

    DeclararBusquedaCon(
        [this] {
            // A new search is built on each use and preset with the profile shown, so it offers
            // that profile's rows first.
            auto busqueda = std::make_unique<TfrmBusquedaAccesoPantallas>();
            busqueda->SetPerfil(edtPerfil->text());
            return std::unique_ptr<TfrmBusqueda>(std::move(busqueda));
        },
        {DBedtPerfil, DBEdtFormulario}, {0, 0}, nullptr);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { SpeedButton1Click(); }); });
    // Every way of changing the profile ends here, so the grid always lists the profile shown.
    connect(edtPerfil, &QLineEdit::textChanged, this,
            [this](const QString& t) { plataforma::ui::runShowingErrors([&] { FiltrarPerfil(t); }); });
    connect(CBPrivilegios, &QComboBox::activated, this,
            [this](int i) { plataforma::ui::runShowingErrors([&] { CBPrivilegiosSelect(i); }); });
    // Both signals are needed: dataChanged follows moves between rows, and stateChanged follows
    // entering and leaving insert or edit. The direct call sets the combo before any table is
    // open, when it becomes -1.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this] { DBEdtAccesoChange(); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { DBEdtAccesoChange(); });
    DBEdtAccesoChange();
}

void TfrmAccesoPerfiles::AbrirTablasAuxiliares() {
    // The lookup tables open before the filtered main table, so the first rows read already
    // resolve their names.
    tblPerfiles.open();
    tblPantallas.open();
    FiltrarPerfil(edtPerfil->text());
}

void TfrmAccesoPerfiles::InicializarNuevo() {
    // The profile is never typed in the data panel, so a new row takes it from the key panel.
    tblPrincipal.fieldByName(QStringLiteral("Perfil"))->setAsString(edtPerfil->text());
}

void TfrmAccesoPerfiles::SetPerfil(const QString& perfil) {
    if (edtPerfil->text() == perfil)
        FiltrarPerfil(perfil);  // the same text changes nothing: its rows again
    else
        edtPerfil->setText(perfil);
}

void TfrmAccesoPerfiles::FiltrarPerfil(const QString& perfil) {
    // A row still being inserted or edited is cancelled through the window's Cancelar action
    // first, so the window leaves its editing state before the table closes under it.
    if (tblPrincipal.active() && tblPrincipal.state() != DatasetState::Browse) CancelarExecute(Cancelar);
    tblPrincipal.close();
    // quoteFilterText quotes the profile, so quotes in its text cannot break the filter
    // expression.
    tblPrincipal.setFilter(QStringLiteral(" Perfil = ") + plataforma::bd::quoteFilterText(perfil));
    tblPrincipal.setFiltered(true);
    tblPrincipal.open();
}

void TfrmAccesoPerfiles::SpeedButton1Click() {
    TfrmBusquedaPerfiles busqueda(this);
    // The profile picked lands in edtPerfil, and its textChanged signal refilters the table.
    ListaCampoEdit(edtPerfil, &busqueda);
}

void TfrmAccesoPerfiles::CBPrivilegiosSelect(int elemento) {
    // An index outside 0..3, such as -1 for no item, writes nothing.
    if (elemento < 0 || elemento > 3) return;
    DBEdtAcceso->writeText(QString::number(elemento));
}

void TfrmAccesoPerfiles::DBEdtAccesoChange() {
    // For example, a profile with no rows while browsing gives fila false, and the combo box is
    // cleared to -1. The same profile during an insert gives fila true, and the combo box shows
    // the new row's level.
    const bool fila = tblPrincipal.active() &&
                      (tblPrincipal.state() != DatasetState::Browse || !tblPrincipal.isEmpty());
    CBPrivilegios->setCurrentIndex(
        fila ? ElementoNivel(tblPrincipal.fieldByName(QStringLiteral("Acceso"))->asString()) : -1);
}
