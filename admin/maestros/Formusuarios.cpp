/*
 * Builds and drives the users window over PV_USUARIOS. The constructor lays out the key panel (the
 * name as a title, the id with its search, and the browse grid) and the data panel. The profile
 * list GUPerfiles shares the main table's connection and is opened with the window's other tables.
 * The PIN and password edits are bound to no column: AjustarClaves empties them and makes them
 * writable at each state change of the main source, and AntesAceptar checks the name and both
 * texts before it writes either hash column. InicializarNuevo gives a new row its flags and the
 * no-PIN marker.
 */
#include "admin/maestros/Formusuarios.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/maestros/ReglasUsuarios.h"
#include "admin/principal/Formbusquedausuarios.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/claves/Claves.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;

TfrmUsuarios* frmUsuarios = nullptr;

namespace {

// The value written as it is, never hashed, into PV_PASSWORD or ADMIN_PASSWORD for no password;
// InicializarNuevo and AntesAceptar both write it.
const QString kSinPin = QStringLiteral("-");

// A label tied to its control with setBuddy, so a shortcut in the label's text moves focus to the
// control.
QLabel* rotulo(const QString& texto, QWidget* padre, QWidget* control) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(control);
    return l;
}

// A group box for the data panel, tagged 1 as the other data controls are.
QGroupBox* grupo(const QString& titulo, QWidget* padre) {
    auto* g = new QGroupBox(titulo, padre);
    PonerTag(g, 1);
    return g;
}

}  // namespace

TfrmUsuarios::TfrmUsuarios(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmUsuarios"));
    setWindowTitle(QStringLiteral("Gestión de Usuarios"));
    Tabla(QStringLiteral("PV_USUARIOS"));
    // The profile list borrows the main table's connection, so this must come after Tabla has set
    // up tblPrincipal.
    tblPerfiles.setConnection(tblPrincipal.connection());
    tblPerfiles.setTableName(QStringLiteral("GUPerfiles"));
    tblPerfiles.setIndexFieldNames(QStringLiteral("Perfil"));
    dsPerfiles.setDataSet(&tblPerfiles);

    // ---- Key panel: the user's name as a title, the list of users, the id.
    lblNombre = RotuloNombre(*this, QStringLiteral("NOMBRE"));
    DBedtIdUsuario = IdSoloLectura(*this, QStringLiteral("Id Usuario:"), QStringLiteral("ID_USUARIO"));
    DeclararBusqueda<TfrmBusquedaUsuarios>(DBedtIdUsuario, 1);

    DBGUsuarios = new DBGrid(PanelClave);
    DBGUsuarios->setObjectName(QStringLiteral("DBGUsuarios"));
    DBGUsuarios->setDataSource(&dsPrincipal);
    DBGUsuarios->setColumns({{QStringLiteral("ID_USUARIO"), QStringLiteral("Id"), 50, Qt::AlignRight | Qt::AlignVCenter},
                             {QStringLiteral("USUARIO"), QStringLiteral("Código"), 150},
                             {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 260}});
    DBGUsuarios->horizontalHeader()->setStretchLastSection(true);
    DBGUsuarios->setTabKeyNavigation(false);
    DBGUsuarios->setMinimumHeight(150);
    SeleccionVisibleSinFoco(DBGUsuarios);
    PonerTag(DBGUsuarios, 1);
    // The grid goes in at index 1 of the key panel's layout, after its first item, and its stretch
    // of 1 gives it the spare height.
    static_cast<QBoxLayout*>(PanelClave->layout())->insertWidget(1, DBGUsuarios, 1);

    // ---- Data panel: who, the back office and the photograph on one row, the
    // terminal under them; the whole window fits inside the main window of a
    // 1024×768 screen.
    auto* datos = static_cast<QBoxLayout*>(PanelDatos->layout());

    auto* quien = new QGridLayout;
    quien->setHorizontalSpacing(8);
    quien->setVerticalSpacing(5);
    DBedtUsuario = Enlazar(new DBEdit(PanelDatos), QStringLiteral("USUARIO"));
    DBedtUsuario->setMinimumWidth(160);
    DBchkActivo = Enlazar(new DBCheckBox(QStringLiteral("Activo"), PanelDatos), QStringLiteral("ACTIVO"));
    DBedtNombre = Enlazar(new DBEdit(PanelDatos), QStringLiteral("NOMBRE"));
    // Key and list field are the same Perfil column of GUPerfiles, so the combo both stores and
    // shows the profile code itself.
    DBLUCBPerfiles = Enlazar(new DBLookupComboBox(PanelDatos), QStringLiteral("PERFIL"));
    DBLUCBPerfiles->setObjectName(QStringLiteral("DBLUCBPerfiles"));
    DBLUCBPerfiles->setListSource(&dsPerfiles);
    DBLUCBPerfiles->setKeyField(QStringLiteral("Perfil"));
    DBLUCBPerfiles->setListField(QStringLiteral("Perfil"));
    DBLUCBPerfiles->setMinimumWidth(160);
    quien->addWidget(rotulo(QStringLiteral("Usuario :"), PanelDatos, DBedtUsuario), 0, 0, Qt::AlignRight);
    quien->addWidget(DBedtUsuario, 0, 1);
    quien->addWidget(DBchkActivo, 0, 2);
    quien->addWidget(rotulo(QStringLiteral("Nombre:"), PanelDatos, DBedtNombre), 1, 0, Qt::AlignRight);
    quien->addWidget(DBedtNombre, 1, 1, 1, 2);
    quien->addWidget(rotulo(QStringLiteral("Perfil:"), PanelDatos, DBLUCBPerfiles), 2, 0, Qt::AlignRight);
    quien->addWidget(DBLUCBPerfiles, 2, 1);
    quien->setColumnStretch(1, 1);
    // Row 3 holds nothing; its stretch keeps the three rows at the top when the grid is taller
    // than they need.
    quien->setRowStretch(3, 1);

    // The back office.
    QGroupBox* admin = grupo(QStringLiteral("Administración"), PanelDatos);
    auto* filasAdmin = new QGridLayout(admin);
    filasAdmin->setHorizontalSpacing(8);
    DBchkUsuarioAdmin = Enlazar(new DBCheckBox(QStringLiteral("Usuario Admin"), admin), QStringLiteral("USUARIO_ADMIN"));
    edtPassword = new QLineEdit(admin);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    limitChars(edtPassword, 10);
    edtPassword->setMaximumWidth(140);
    edtPassword->setToolTip(QStringLiteral("Vacía: se conserva la contraseña guardada. «-»: sin contraseña."));
    filasAdmin->addWidget(DBchkUsuarioAdmin, 0, 0, 1, 2);
    filasAdmin->addWidget(rotulo(QStringLiteral("Password:"), admin, edtPassword), 1, 0, Qt::AlignRight);
    filasAdmin->addWidget(edtPassword, 1, 1);
    filasAdmin->setColumnStretch(2, 1);
    filasAdmin->setRowStretch(2, 1);

    // The photograph, with its two buttons under it.
    auto* marcoFoto = new QFrame(PanelDatos);
    PonerTag(marcoFoto, 1);
    auto* columnaFoto = new QVBoxLayout(marcoFoto);
    columnaFoto->setContentsMargins(0, 0, 0, 0);
    columnaFoto->setSpacing(3);
    DBimgFotoEmpleado = Enlazar(
        MarcoImagen(marcoFoto, 85, 85, QStringLiteral("Doble click sobre la imagen para añadir o modificar la fotografía")),
        QStringLiteral("FOTOGRAFIA"));
    btnFoto = BotonImagen(QStringLiteral("..."), QStringLiteral("Click para seleccionar la imagen"), marcoFoto);
    btnFoto->setObjectName(QStringLiteral("btnFoto"));
    btnQuitarFoto = BotonImagen(QStringLiteral("Quitar"), QStringLiteral("Quitar la fotografía"), marcoFoto);
    btnQuitarFoto->setObjectName(QStringLiteral("btnQuitarFoto"));
    auto* botonesFoto = new QHBoxLayout;
    botonesFoto->setSpacing(3);
    botonesFoto->addWidget(btnFoto);
    botonesFoto->addWidget(btnQuitarFoto);
    columnaFoto->addWidget(DBimgFotoEmpleado, 0, Qt::AlignHCenter);
    columnaFoto->addLayout(botonesFoto);
    columnaFoto->addStretch(1);
    marcoFoto->setFixedWidth(110);
    DeclararImagen(DBimgFotoEmpleado, btnFoto, btnQuitarFoto);

    auto* fila = new QHBoxLayout;
    fila->setSpacing(10);
    // Spare width goes three parts to who and two to the back-office group; the photograph keeps
    // its fixed 110.
    fila->addLayout(quien, 3);
    fila->addWidget(admin, 2);
    fila->addWidget(marcoFoto, 0, Qt::AlignTop);
    // Inserted before the last item of the data panel's layout, so that item stays last; the
    // terminal group below is inserted the same way, after this row.
    datos->insertLayout(datos->count() - 1, fila);

    // The sales terminal: three columns of rights.
    QGroupBox* terminal = grupo(QStringLiteral("Terminal de venta"), PanelDatos);
    auto* filasTerminal = new QGridLayout(terminal);
    filasTerminal->setHorizontalSpacing(12);
    DBchkUsuarioPV = Enlazar(new DBCheckBox(QStringLiteral("Usuario KVO"), terminal), QStringLiteral("USUARIO_PV"));
    edtPasswordPV = new QLineEdit(terminal);
    edtPasswordPV->setObjectName(QStringLiteral("edtPasswordPV"));
    edtPasswordPV->setEchoMode(QLineEdit::Password);
    // Five characters at most, matching the {0,5} of the validator below.
    edtPasswordPV->setMaxLength(5);
    // The keys a PIN takes: Backspace, "-" and the digits 1 to 8.
    edtPasswordPV->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-1-8]{0,5}")), edtPasswordPV));
    edtPasswordPV->setMaximumWidth(90);
    edtPasswordPV->setToolTip(QStringLiteral("Vacío: se conserva el PIN guardado."));
    auto* nota = new QLabel(QStringLiteral("- (guión) No pide Password"), terminal);
    DBchkCierre = Enlazar(new DBCheckBox(QStringLiteral("Realizar Cierre KVO"), terminal), QStringLiteral("PV_CIERRE"));
    DBchkDotacion =
        Enlazar(new DBCheckBox(QStringLiteral("Realizar Dotaciones KVO"), terminal), QStringLiteral("PV_DOTACION"));
    DBchkRetirada =
        Enlazar(new DBCheckBox(QStringLiteral("Realizar Retiradas KVO"), terminal), QStringLiteral("PV_RETIRADA"));
    DBchkConsultaCaja =
        Enlazar(new DBCheckBox(QStringLiteral("Consultar Caja"), terminal), QStringLiteral("PV_CONSULTAC"));
    DBchkCajonPropio =
        Enlazar(new DBCheckBox(QStringLiteral("Cajon Portamonedas Propio"), terminal), QStringLiteral("CAJONPROPIO"));
    DBedtCajon = Enlazar(new DBEdit(terminal), QStringLiteral("CAJON"));
    DBedtCajon->setToolTip(QStringLiteral("Dispositivo del cajón propio"));
    auto* pin = new QHBoxLayout;
    pin->setSpacing(8);
    pin->addWidget(rotulo(QStringLiteral("Password:"), terminal, edtPasswordPV));
    pin->addWidget(edtPasswordPV);
    pin->addWidget(nota);
    pin->addStretch(1);
    filasTerminal->addWidget(DBchkUsuarioPV, 0, 0);
    filasTerminal->addLayout(pin, 0, 1, 1, 2);
    filasTerminal->addWidget(DBchkCierre, 1, 0);
    filasTerminal->addWidget(DBchkDotacion, 1, 1);
    filasTerminal->addWidget(DBchkRetirada, 1, 2);
    filasTerminal->addWidget(DBchkConsultaCaja, 2, 0);
    filasTerminal->addWidget(DBchkCajonPropio, 2, 1);
    filasTerminal->addWidget(DBedtCajon, 2, 2);
    // Equal stretch gives the three columns of rights equal widths.
    for (int c = 0; c < 3; ++c) filasTerminal->setColumnStretch(c, 1);
    datos->insertWidget(datos->count() - 1, terminal);

    // The order the Tab key follows.
    QWidget* orden[] = {DBedtUsuario,  DBchkActivo, DBedtNombre,   DBLUCBPerfiles, DBchkUsuarioAdmin,
                        edtPassword,   DBchkUsuarioPV, edtPasswordPV, DBchkCierre,  DBchkDotacion,
                        DBchkRetirada, DBchkConsultaCaja, DBchkCajonPropio, DBedtCajon};
    // Each control is chained to the one before it: 14 controls, 13 calls, from the user name to
    // the drawer device.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    // Every state change of the main source resets both unbound edits; the direct call gives them
    // their read-only look before any record is shown.
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { AjustarClaves(); });
    AjustarClaves();
}

TfrmUsuarios::~TfrmUsuarios() = default;

// The profile list is opened only here, so the lookup shows nothing until the window opens its
// auxiliary tables.
void TfrmUsuarios::AbrirTablasAuxiliares() { tblPerfiles.open(); }

void TfrmUsuarios::InicializarNuevo() {
    // A new user starts active, with all seven rights off and the no-PIN marker; ADMIN_PASSWORD is
    // not touched here.
    tblPrincipal.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(true);
    for (const char* c : {"USUARIO_ADMIN", "USUARIO_PV", "PV_CIERRE", "PV_DOTACION", "PV_RETIRADA", "PV_CONSULTAC",
                          "CAJONPROPIO"})
        tblPrincipal.fieldByName(QLatin1String(c))->setAsBoolean(false);
    tblPrincipal.fieldByName(QStringLiteral("PV_PASSWORD"))->setAsString(kSinPin);
}

void TfrmUsuarios::AjustarClaves() {
    const DatasetState estado = tblPrincipal.state();
    const bool editando = estado == DatasetState::Edit || estado == DatasetState::Insert;
    // Both edits are emptied at every call, so typed text is gone after Post or Cancel and each
    // Nuevo or Editar starts blank; this is why an empty text can mean keeping the stored hash.
    for (QLineEdit* e : {edtPassword, edtPasswordPV}) {
        e->clear();
        e->setReadOnly(!editando);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, editando ? ColoresCabecera::Blanco : ColoresCabecera::Luz3D);
        e->setPalette(p);
    }
}

bool TfrmUsuarios::AntesAceptar(QObject*) {
    using plataforma::ui::showMessage;
    const QString usuario = tblPrincipal.fieldByName(QStringLiteral("USUARIO"))->asString();
    // A blank or empty name skips the duplicate check.
    if (!usuario.trimmed().isEmpty()) {
        // The login finds a user by this same comparison of the column.
        QString sql = QStringLiteral("SELECT COUNT(*) FROM PV_USUARIOS WHERE USUARIO = :u");
        plataforma::bd::Params p{{QStringLiteral("u"), usuario}};
        const plataforma::bd::Field* id = tblPrincipal.fieldByName(QStringLiteral("ID_USUARIO"));
        // A new row whose id is still null is counted against every user; a saved row is not
        // counted against itself. Example: editing user 7 named X while user 12 is also named X
        // gives a count of 1, and the accept is refused.
        if (!id->isNull()) {
            sql += QStringLiteral(" AND ID_USUARIO <> :id");
            p.push_back({QStringLiteral("id"), id->asInteger()});
        }
        // Any positive count refuses the accept with focus back in the user name edit, before any
        // column is written.
        if (tblPrincipal.connection()->scalar(sql, p).toInt() > 0) {
            showMessage(QStringLiteral("Ya hay otro usuario llamado «%1» (al entrar no se distinguen mayúsculas, "
                                       "minúsculas ni acentos).\nEscriba otro nombre de usuario.")
                            .arg(usuario),
                        QString(), Icon::Information);
            correctIn(DBedtUsuario);
            return false;
        }
    }

    // Both texts are checked before either column is written, so a refused password also leaves
    // PV_PASSWORD as the row holds it.
    const QString pin = edtPasswordPV->text();
    const ClaveTecleada comoPin = LeerPin(pin);
    // The validator only limits the keys and the length; LeerPin judges the whole text.
    if (comoPin == ClaveTecleada::NoValida) {
        showMessage(QStringLiteral("El PIN «%1» no es válido: escriba «-» para que el terminal no pida PIN, o de una a "
                                   "cinco cifras del 1 al 8, sin guion.\nDéjelo vacío para conservar el que tiene.")
                        .arg(pin),
                    QString(), Icon::Information);
        correctIn(edtPasswordPV);
        return false;
    }
    const QString clave = edtPassword->text();
    const ClaveTecleada comoClave = LeerPassword(clave);
    if (comoClave == ClaveTecleada::NoValida) {
        showMessage(QStringLiteral("La contraseña tiene más de 10 caracteres.\nEscriba una más corta."), QString(),
                    Icon::Information);
        correctIn(edtPassword);
        return false;
    }

    // What is typed goes into the row only as its hash.
    const auto guardar = [this](const char* columna, ClaveTecleada como, const QString& texto) {
        plataforma::bd::Field* f = tblPrincipal.fieldByName(QLatin1String(columna));
        if (como == ClaveTecleada::Ninguna) f->setAsString(kSinPin);
        if (como == ClaveTecleada::Nueva) f->setAsString(plataforma::claves::hashPassword(texto));
    };
    guardar("PV_PASSWORD", comoPin, pin);
    guardar("ADMIN_PASSWORD", comoClave, clave);
    return true;
}

// Loads a chosen picture into the image bound to FOTOGRAFIA through CargarImagen.
void TfrmUsuarios::btnFotoClick() { CargarImagen(DBimgFotoEmpleado); }
