/*
 * Edits one row of the Clientes table through tblPrincipal and its data source dsPrincipal. The
 * constructor builds three group boxes of bound controls (identity, room and stay, invoicing),
 * wires their buttons and sets the Tab order. InicializarNuevo, AntesAceptar and GuardarRegistro
 * override TfrmCabecera's virtual methods to fill a new row, check it before accepting and store
 * it. The room button writes the Habitacion field and keeps the number in HabitacionAsignada until
 * the dataset leaves Edit or Insert. GuardarRegistro uses that number to call LiberarHabitacion
 * and post in one transaction. The bank and branch codes drive the read-only branch name, which is
 * refreshed on each data change.
 */
#include "admin/maestros/Formclientes.h"

#include "admin/informes/Informeentradaviajeros.h"
#include "admin/maestros/Bloquedireccion.h"
#include "admin/maestros/Formsucursales.h"
#include "admin/maestros/Piezasventana.h"
#include "admin/maestros/ReglasDirecciones.h"
#include "admin/principal/Formbuscli.h"
#include "admin/principal/Formbusquedasucursal.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Clientes.h"
#include "shared/datos/Mdatos.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

// Starts as null; nothing in this file sets it.
TfrmClientes* frmClientes = nullptr;

using plataforma::bd::DatasetState;
using plataforma::ui::DBComboBox;
using plataforma::ui::DBDateTimePicker;
using plataforma::ui::DBEdit;
using plataforma::ui::DBMemo;

namespace {

// The identity documents as the list shows them, in the order of their letters.
const QStringList& tiposDocumento() {
    // Built once, on the first call. Index i pairs with clientes::LetraTipoDoc(i) in the
    // constructor, so reordering these entries changes which letter each shown name stores. Index
    // 0 is also the default that InicializarNuevo writes.
    static const QStringList tipos{QStringLiteral("DNI"),
                                   QStringLiteral("PERMISO DE CONDUCIR"),
                                   QStringLiteral("PASAPORTE"),
                                   QStringLiteral("CARTA O DOC. IDENTIDAD"),
                                   QStringLiteral("PERMISO RESID. C.E."),
                                   QStringLiteral("PERMISO RESID. ESPAÑOL")};
    return tipos;
}

QGroupBox* grupo(const QString& titulo, QWidget* padre) {
    auto* g = new QGroupBox(titulo, padre);
    PonerTag(g, 1);
    return g;
}

// Each group box lays out with this grid. The izquierda and derecha grids repeat its 6 and 5
// spacing by hand, so change them together.
QGridLayout* rejilla(QWidget* padre) {
    auto* r = new QGridLayout(padre);
    r->setContentsMargins(8, 6, 8, 8);
    r->setHorizontalSpacing(6);
    r->setVerticalSpacing(5);
    return r;
}

// The control must already have its parent, because the label is created in that same parent. The
// buddy hands focus to the control when the label is activated.
QLabel* rotulo(const QString& texto, QWidget* control) {
    auto* l = new QLabel(texto, control->parentWidget());
    l->setBuddy(control);
    return l;
}

// NoFocus keeps these buttons out of the Tab chain, which the orden array below lists without
// them.
QToolButton* botonPequeno(const QString& texto, const QString& pista, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    PonerTag(b, 1);
    return b;
}

}  // namespace

// The index on IdCliente orders the rows by the key the search panel shows.
TfrmClientes::TfrmClientes(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmClientes"));
    setWindowTitle(QStringLiteral("Gestión de Clientes de ZUL"));
    Tabla(QStringLiteral("Clientes"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("IdCliente"));

    // ---- Key panel: the customer's number (the database gives it) and the search.
    DBedtIdCliente = NuevaClaveMostrada(*this, QStringLiteral("IdCliente:"), QStringLiteral("IdCliente"));
    btnBuscar = NuevoBotonBuscar(*this, DBedtIdCliente);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    DeclararBusqueda<TfrmBusCli>(DBedtIdCliente, 1, btnBuscar);
    // Focus entering or leaving the key field toggles BusquedaActiva in eventFilter.
    DBedtIdCliente->installEventFilter(this);

    // ---- Toolbar: the guest's police entry form.
    const auto botonParte = [this](const char* nombre, Icono icono, const QString& texto, const QString& pista,
                                   void (TfrmClientes::*clic)()) {
        auto* accion = new QAction(IconoCabecera(icono), texto, this);
        accion->setToolTip(pista);
        connect(accion, &QAction::triggered, this,
                [this, clic] { plataforma::ui::runShowingErrors([this, clic] { (this->*clic)(); }); });
        return BotonBarra(nombre, accion);
    };
    ToolBar1->addSeparator();
    bhInfParteViajero = botonParte("bhInfParteViajero", Icono::Imprimir, QStringLiteral("Parte"),
                                   QStringLiteral("Imprimir el parte de entrada de viajeros"),
                                   &TfrmClientes::bhInfParteViajeroClick);
    bhInfParteViajeroPreview = botonParte("bhInfParteViajeroPreview", Icono::Previsualizar, QStringLiteral("Ver parte"),
                                          QStringLiteral("Previsualizar el parte de entrada de viajeros"),
                                          &TfrmClientes::bhInfParteViajeroPreviewClick);
    // Pins the toolbar's minimum width to its hint after the two buttons are added, so narrowing
    // the window cannot hide them.
    ToolBar1->setMinimumWidth(ToolBar1->sizeHint().width());

    // Assumes PanelDatos already has a box layout. Each block is inserted before that layout's
    // last item, so the blocks appear in insertion order above it.
    auto* datos = static_cast<QBoxLayout*>(PanelDatos->layout());

    // ---- Datos del Cliente: the guest's identity for the police register.
    gbCliente = grupo(QStringLiteral("Datos del Cliente"), PanelDatos);
    auto* rc = rejilla(gbCliente);
    // Every date picker in the form is bound to its field and shows a check box.
    const auto fecha = [this](QWidget* padre, const char* campo) {
        auto* f = Enlazar(new DBDateTimePicker(padre), QLatin1String(campo));
        f->setShowCheckBox(true);
        return f;
    };
    DBedtCIF = Enlazar(new DBEdit(gbCliente), QStringLiteral("CIF"));
    CBTipoDoc = Enlazar(new DBComboBox(gbCliente), QStringLiteral("TipoDoc"));
    CBTipoDoc->setObjectName(QStringLiteral("CBTipoDoc"));
    // The list shows the names but stores the letters. Both lists are built from tiposDocumento(),
    // so they have the same length and index.
    CBTipoDoc->setItems(tiposDocumento());
    {
        QStringList letras;
        for (int i = 0; i < tiposDocumento().size(); ++i) letras << clientes::LetraTipoDoc(i);
        CBTipoDoc->setValues(letras);
    }
    DTPFechaExpedicion = fecha(gbCliente, "FechaExpedicion");
    DBedtNombre = Enlazar(new DBEdit(gbCliente), QStringLiteral("Nombre"));
    DBedtApellido1 = Enlazar(new DBEdit(gbCliente), QStringLiteral("Apellido1"));
    DBedtApellido2 = Enlazar(new DBEdit(gbCliente), QStringLiteral("Apellido2"));
    CBSexo = Enlazar(new DBComboBox(gbCliente), QStringLiteral("Sexo"));
    CBSexo->setObjectName(QStringLiteral("CBSexo"));
    CBSexo->setItems({QStringLiteral("MASCULINO"), QStringLiteral("FEMENINO")});
    // The stored Sexo value is the letter LetraSexo gives for each shown word, in the same order
    // as the items.
    CBSexo->setValues({clientes::LetraSexo(QStringLiteral("MASCULINO")), clientes::LetraSexo(QStringLiteral("FEMENINO"))});
    // Sized to a minimum of 10 characters rather than the longest item, so an entry such as
    // "PERMISO RESID. ESPAÑOL" does not widen its grid column.
    for (DBComboBox* lista : {CBTipoDoc, CBSexo}) {
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lista->setMinimumContentsLength(10);
    }
    DTPFechaNacimiento = fecha(gbCliente, "FechaNacimiento");
    DBedtNacionalidad = Enlazar(new DBEdit(gbCliente), QStringLiteral("PaisNacionalidad"));
    QWidget* identidad[3][3] = {{DBedtCIF, CBTipoDoc, DTPFechaExpedicion},
                                {DBedtNombre, DBedtApellido1, DBedtApellido2},
                                {CBSexo, DTPFechaNacimiento, DBedtNacionalidad}};
    const QString rotulos[3][3] = {
        {QStringLiteral("Nº Documento"), QStringLiteral("Tipo documento"), QStringLiteral("Fecha Exped.")},
        {QStringLiteral("Nombre"), QStringLiteral("Primer Apellido"), QStringLiteral("Segundo Apell.")},
        {QStringLiteral("Sexo"), QStringLiteral("F. nacimiento"), QStringLiteral("Nacionalidad")}};
    // Cell (f, c) puts its label in grid column 2c and its control in 2c+1. For example, CBTipoDoc
    // at (0, 1) gets label column 2 and control column 3. Only the control columns stretch.
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c) {
            rc->addWidget(rotulo(rotulos[f][c], identidad[f][c]), f, 2 * c, Qt::AlignRight | Qt::AlignVCenter);
            rc->addWidget(identidad[f][c], f, 2 * c + 1);
            rc->setColumnStretch(2 * c + 1, 1);
        }

    // ---- Habitación: the room and the dates of the stay.
    gbHabitacion = grupo(QStringLiteral("Habitación"), PanelDatos);
    auto* rh = rejilla(gbHabitacion);
    // Bound by hand instead of through Enlazar, and read-only with no focus. btnHabitacionClick is
    // the only code here that sets Habitacion.
    DBedtHabitacion = new DBEdit(gbHabitacion);
    DBedtHabitacion->setObjectName(QStringLiteral("DBedtHabitacion"));
    DBedtHabitacion->setDataSource(&dsPrincipal);
    DBedtHabitacion->setFieldName(QStringLiteral("Habitacion"));
    DBedtHabitacion->setReadOnly(true);
    DBedtHabitacion->setFocusPolicy(Qt::NoFocus);
    DBedtHabitacion->setFixedWidth(70);
    {
        QPalette p = DBedtHabitacion->palette();
        // The Luz3D background marks this as a field the user cannot type into; edtNombreSucursal
        // uses the same color.
        p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
        DBedtHabitacion->setPalette(p);
    }
    btnHabitacion = botonPequeno(QStringLiteral("..."), QStringLiteral("Asignar una habitación al cliente"),
                                 gbHabitacion);
    btnHabitacion->setObjectName(QStringLiteral("btnHabitacion"));
    DTPFechaEntrada = fecha(gbHabitacion, "FechaEntrada");
    DTPFechaSalida = fecha(gbHabitacion, "FechaSalida");
    {
        auto* fila = new QHBoxLayout;
        fila->setSpacing(4);
        fila->addWidget(DBedtHabitacion);
        fila->addWidget(btnHabitacion);
        fila->addStretch(1);
        rh->addWidget(rotulo(QStringLiteral("Nº"), DBedtHabitacion), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        rh->addLayout(fila, 0, 1);
        rh->addWidget(rotulo(QStringLiteral("Fecha Entrada"), DTPFechaEntrada), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
        rh->addWidget(DTPFechaEntrada, 1, 1);
        rh->addWidget(rotulo(QStringLiteral("Fecha Salida"), DTPFechaSalida), 2, 0, Qt::AlignRight | Qt::AlignVCenter);
        rh->addWidget(DTPFechaSalida, 2, 1);
        rh->setColumnStretch(1, 1);
    }
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(8);
    // Identity and room share the top row in a 3 to 1 ratio.
    arriba->addWidget(gbCliente, 3);
    arriba->addWidget(gbHabitacion, 1);
    datos->insertLayout(datos->count() - 1, arriba);

    // ---- Datos de Facturación: name, address, telephones, bank account, notes.
    gbFacturacion = grupo(QStringLiteral("Datos de Facturación"), PanelDatos);
    auto* rf = rejilla(gbFacturacion);
    DBedtRazonSocial = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("RazonSocial"));
    DBedtDireccion = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("DireccionFacturacion"));
    // BloqueDireccion creates its own postal code, country, province and town controls. Its grid
    // spans both columns of row 2, and row 3 stretches to push the rows up.
    Direccion = std::make_unique<BloqueDireccion>(
        *this, gbFacturacion,
        BloqueDireccion::Rotulos{QStringLiteral("CP"), QStringLiteral("País"), QStringLiteral("Provincia"),
                                 QStringLiteral("Población")});
    auto* izquierda = new QGridLayout;
    izquierda->setHorizontalSpacing(6);
    izquierda->setVerticalSpacing(5);
    izquierda->addWidget(rotulo(QStringLiteral("Nombre"), DBedtRazonSocial), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    izquierda->addWidget(DBedtRazonSocial, 0, 1);
    izquierda->addWidget(rotulo(QStringLiteral("Dirección"), DBedtDireccion), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    izquierda->addWidget(DBedtDireccion, 1, 1);
    izquierda->addLayout(Direccion->NuevaRejilla(), 2, 0, 1, 2);
    izquierda->setColumnStretch(1, 1);
    izquierda->setRowStretch(3, 1);

    DBedtTelefono1 = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("Telefono1"));
    DBedtTelefono2 = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("Telefono2"));
    DBedtFax = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("Fax"));
    DBedtEMail = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("DirCorreoElectronico"));
    DBedtBanco = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("Banco"));
    DBedtBanco->setObjectName(QStringLiteral("DBedtBanco"));
    btnBuscarBanco = botonPequeno(QString(), QStringLiteral("Buscar Banco Existente"), gbFacturacion);
    btnBuscarBanco->setObjectName(QStringLiteral("btnBuscarBanco"));
    btnBuscarBanco->setIcon(IconoCabecera(Icono::BuscarDato));
    btnBuscarBanco->setIconSize(QSize(16, 16));
    BtnInsBanco = botonPequeno(QStringLiteral("+"), QStringLiteral("Ir a Página para añadir banco"), gbFacturacion);
    BtnInsBanco->setObjectName(QStringLiteral("BtnInsBanco"));
    DBedtSucursal = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("Sucursal"));
    DBedtDigControl = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("DigControl"));
    DBedtCuenta = Enlazar(new DBEdit(gbFacturacion), QStringLiteral("Cuenta"));
    for (DBEdit* e : {DBedtBanco, DBedtSucursal}) e->setFixedWidth(55);
    DBedtDigControl->setFixedWidth(35);
    DBedtCuenta->setFixedWidth(110);
    for (DBEdit* e : {DBedtBanco, DBedtSucursal, DBedtDigControl, DBedtCuenta})
        e->setToolTip(QStringLiteral("Banco, sucursal, dígitos de control y número de cuenta"));
    // A plain, unbound line edit. Only MostrarNombreSucursal writes to it.
    edtNombreSucursal = new QLineEdit(gbFacturacion);
    edtNombreSucursal->setObjectName(QStringLiteral("edtNombreSucursal"));
    edtNombreSucursal->setReadOnly(true);
    edtNombreSucursal->setFocusPolicy(Qt::NoFocus);
    {
        QPalette p = edtNombreSucursal->palette();
        p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
        edtNombreSucursal->setPalette(p);
    }
    auto* derecha = new QGridLayout;
    derecha->setHorizontalSpacing(6);
    derecha->setVerticalSpacing(5);
    // The four contact rows take grid rows 0 to 3. Then fila continues: row 4 for the bank, row 5
    // for the account, row 6 for the branch name, and the stretch at row 7.
    const struct {
        const char* rotulo;
        QWidget* control;
    } contacto[] = {{"Teléfono", DBedtTelefono1}, {"Teléfono 2", DBedtTelefono2}, {"Fax", DBedtFax}, {"E-Mail", DBedtEMail}};
    int fila = 0;
    for (const auto& c : contacto) {
        // fromUtf8 is needed because the labels are char strings with accents, such as "Teléfono".
        derecha->addWidget(rotulo(QString::fromUtf8(c.rotulo), c.control), fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        derecha->addWidget(c.control, fila++, 1);
    }
    {
        auto* banco = new QHBoxLayout;
        banco->setSpacing(3);
        banco->addWidget(DBedtBanco);
        banco->addWidget(btnBuscarBanco);
        banco->addWidget(BtnInsBanco);
        banco->addStretch(1);
        derecha->addWidget(rotulo(QStringLiteral("Banco"), DBedtBanco), fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        derecha->addLayout(banco, fila++, 1);
        auto* cuenta = new QHBoxLayout;
        cuenta->setSpacing(3);
        for (DBEdit* e : {DBedtSucursal, DBedtDigControl, DBedtCuenta}) cuenta->addWidget(e);
        cuenta->addStretch(1);
        derecha->addWidget(rotulo(QStringLiteral("C.C.C"), DBedtSucursal), fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        derecha->addLayout(cuenta, fila++, 1);
        derecha->addWidget(edtNombreSucursal, fila++, 1);
    }
    derecha->setColumnStretch(1, 1);
    derecha->setRowStretch(fila, 1);

    DBmemNotas = Enlazar(new DBMemo(gbFacturacion), QStringLiteral("Notas"));
    DBmemNotas->setTabChangesFocus(true);
    DBmemNotas->setMinimumHeight(54);
    DBmemNotas->setMaximumHeight(80);
    auto* columnas = new QHBoxLayout;
    columnas->setSpacing(16);
    columnas->addLayout(izquierda, 3);
    columnas->addLayout(derecha, 2);
    rf->addLayout(columnas, 0, 0, 1, 2);
    rf->addWidget(rotulo(QStringLiteral("Notas"), DBmemNotas), 1, 0, Qt::AlignRight | Qt::AlignTop);
    rf->addWidget(DBmemNotas, 1, 1);
    rf->setColumnStretch(1, 1);
    // The invoicing box goes in its own vertical layout, inserted before the same last item as
    // arriba, so it lands below the top row.
    datos->insertLayout(datos->count() - 1, [&] {
        auto* l = new QVBoxLayout;
        l->addWidget(gbFacturacion);
        return l;
    }());

    // The order the Tab key follows.
    QWidget* orden[] = {DBedtCIF,         CBTipoDoc,          DTPFechaExpedicion,     DBedtNombre,
                        DBedtApellido1,   DBedtApellido2,     CBSexo,                 DTPFechaNacimiento,
                        DBedtNacionalidad, DTPFechaEntrada,   DTPFechaSalida,         DBedtRazonSocial,
                        DBedtDireccion,   Direccion->DBedtCP, Direccion->DBedtPais,   Direccion->DBedtProvincia,
                        Direccion->DBedtPoblacion, DBedtTelefono1, DBedtTelefono2,    DBedtFax,
                        DBedtEMail,       DBedtBanco,         DBedtSucursal,          DBedtDigControl,
                        DBedtCuenta,      DBmemNotas};
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    connect(btnBuscarBanco, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { btnBuscarBancoClick(); }); });
    connect(BtnInsBanco, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { BtnInsBancoClick(); }); });
    connect(btnHabitacion, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { btnHabitacionClick(); }); });
    // textEdited fires only on typing, so writeText from the bank search and moving between
    // records never move the focus.
    connect(DBedtDigControl, &QLineEdit::textEdited, this, [this] { DBedtDigControlChange(); });
    // Leaving the account field runs the account check in eventFilter.
    DBedtCuenta->installEventFilter(this);
    // Every data change refreshes the branch name, so each change runs a database query.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this,
            [this] { plataforma::ui::runShowingErrors([this] { MostrarNombreSucursal(); }); });
    // Whether the post succeeds or the edit is cancelled, leaving Edit or Insert forgets the room.
    // A later edit then starts with no pending room.
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] {
        const DatasetState estado = tblPrincipal.state();
        if (estado != DatasetState::Edit && estado != DatasetState::Insert) HabitacionAsignada.reset();
    });
    resize(940, 660);
}

TfrmClientes::~TfrmClientes() = default;

// Defaults for a new row. TipoDoc gets the letter of index 0, which matches the first shown name,
// "DNI". Entry and exit dates both get today at midnight.
void TfrmClientes::InicializarNuevo() {
    const auto campo = [this](const char* nombre) { return tblPrincipal.fieldByName(QLatin1String(nombre)); };
    campo("CodPais")->setAsInteger(kPaisPorDefecto);
    campo("TipoDoc")->setAsString(clientes::LetraTipoDoc(0));
    campo("PaisNacionalidad")->setAsString(QStringLiteral("ESPAÑA"));
    const QDateTime hoy(QDate::currentDate(), QTime(0, 0));
    campo("FechaEntrada")->setAsDateTime(hoy);
    campo("FechaSalida")->setAsDateTime(hoy);
}

// Returns false, with focus sent to the name, when RazonSocial is empty. The account check needs
// both Banco and Sucursal filled. For example, a bank code with an empty branch passes without
// checking, while both filled pass only when ValidarCCC returns exactly 1.
bool TfrmClientes::AntesAceptar(QObject*) {
    const auto texto = [this](const char* nombre) { return tblPrincipal.fieldByName(QLatin1String(nombre))->asString(); };
    if (texto("RazonSocial").isEmpty()) {
        plataforma::ui::showMessage(QStringLiteral("Se debe introducir al menos en nombre del cliente ..."));
        plataforma::ui::correctIn(DBedtRazonSocial);
        return false;
    }
    // A customer without a bank or a branch has no account to check.
    if (texto("Banco").isEmpty() || texto("Sucursal").isEmpty()) return true;
    return TModDatos::ValidarCCC(texto("Banco"), texto("Sucursal"), texto("DigControl"), texto("Cuenta")) == 1;
}

// With no room given, this is a plain post. Otherwise the room is passed to LiberarHabitacion and
// the customer is posted inside the same transaction.
void TfrmClientes::GuardarRegistro() {
    if (!HabitacionAsignada) {
        tblPrincipal.post();
        return;
    }
    plataforma::bd::Connection& c = *tblPrincipal.connection();
    // Copied before the lambda because posting changes the dataset state, and the stateChanged
    // handler then clears HabitacionAsignada. A rerun after a deadlock still needs the number.
    const int habitacion = *HabitacionAsignada;
    std::optional<long long> propio;
    // Only an edited row already has an IdCliente to pass. A row being inserted gets its number
    // from the database, so propio stays empty.
    if (tblPrincipal.state() == DatasetState::Edit)
        propio = tblPrincipal.fieldByName(QStringLiteral("IdCliente"))->asLargeInt();
    // A deadlock reruns the whole lambda, opening a new transaction each time.
    plataforma::bd::retryOnDeadlock(c, [&] {
        plataforma::bd::Transaction t(c);
        clientes::LiberarHabitacion(c, habitacion, propio);
        tblPrincipal.post();
        t.commit();
    });
}

void TfrmClientes::bhInfParteViajeroClick() {
    // Passes the key field's text and the establishment. The last argument is false here to print,
    // and true in the preview handler.
    ImprimirEntradaViajeros(DBedtIdCliente->text(), IdEstablecimiento, false);
}

void TfrmClientes::bhInfParteViajeroPreviewClick() {
    ImprimirEntradaViajeros(DBedtIdCliente->text(), IdEstablecimiento, true);
}

// Does nothing while the bank edit is read-only. The selector starts with BuscarInicial. On a
// choice it writes both codes, refreshes the name and moves focus to the control digits.
void TfrmClientes::btnBuscarBancoClick() {
    if (DBedtBanco->isReadOnly()) return;
    AbrirSelector(
        frmBusquedaSucursal, this, [](TfrmBusquedaSucursal& b) { b.BuscarInicial(); },
        [this](TfrmBusquedaSucursal& b) {
            DBedtBanco->writeText(b.GetCodClave());
            DBedtSucursal->writeText(b.GetCodClave2());
            MostrarNombreSucursal();
            DBedtDigControl->setFocus();
        });
}

void TfrmClientes::BtnInsBancoClick() {
    if (DBedtBanco->isReadOnly()) return;
    // Opens the branch form in quick-add mode, preset with the bank code typed so far. The
    // dialog's int result is ignored, and focus goes to the control digits either way.
    AbrirModal<TfrmSucursales>(
        frmSucursalesAlta, this,
        [this](TfrmSucursales& s) {
            s.SetCodBanco(DBedtBanco->text());
            s.SetAltaRapida();
        },
        [this](TfrmSucursales& s, int) {
            // Closed without storing a branch: the customer's account stays as it was.
            if (!s.GetCodSucursal().isEmpty()) {
                DBedtBanco->writeText(s.GetCodBanco());
                DBedtSucursal->writeText(s.GetCodSucursal());
            }
            DBedtDigControl->setFocus();
        });
}

void TfrmClientes::btnHabitacionClick() {
    const DatasetState estado = tblPrincipal.state();
    // Only a row being edited or inserted can take a room.
    if (estado != DatasetState::Edit && estado != DatasetState::Insert) return;
    const std::optional<QString> respuesta = plataforma::ui::inputBox(
        QStringLiteral("Asignación de Habitación"), QStringLiteral("Introduzca el Nº de Habitacion"), QString());
    // Cancelling the input box changes nothing.
    if (!respuesta) return;
    const std::optional<int> habitacion = CodigoEntero(*respuesta);
    if (!habitacion) {
        plataforma::ui::showMessage(QStringLiteral("Formato del número Incorrecto.\nPonga sólo números"),
                                    QStringLiteral("ERROR"), plataforma::ui::Icon::Error);
        return;
    }
    // A value of 0 or less is dropped without a message. For example, "12" sets Habitacion to 12
    // and remembers 12 for GuardarRegistro.
    if (*habitacion <= 0) return;
    tblPrincipal.fieldByName(QStringLiteral("Habitacion"))->setAsInteger(*habitacion);
    HabitacionAsignada = *habitacion;
}

void TfrmClientes::MostrarNombreSucursal() {
    QString nombre;
    // The name stays empty when the table is closed or browsing an empty table. It is looked up
    // when either code is filled.
    if (tblPrincipal.active() && !(tblPrincipal.state() == DatasetState::Browse && tblPrincipal.isEmpty())) {
        const QString banco = tblPrincipal.fieldByName(QStringLiteral("Banco"))->asString();
        const QString sucursal = tblPrincipal.fieldByName(QStringLiteral("Sucursal"))->asString();
        if (!banco.isEmpty() || !sucursal.isEmpty())
            nombre = tblPrincipal.connection()
                         ->scalar(QStringLiteral("Select Nombre from ZULSucursales where CodBanco = :banco and "
                                                 "CodSucursal = :sucursal"),
                                  {{QStringLiteral("banco"), banco}, {QStringLiteral("sucursal"), sucursal}})
                         .toString();
    }
    edtNombreSucursal->setText(nombre);
    // Cursor at 0 so a long branch name shows its beginning.
    edtNombreSucursal->setCursorPosition(0);
}

void TfrmClientes::DBedtDigControlChange() {
    const DatasetState estado = tblPrincipal.state();
    // Typing the second control digit moves on to the account number, but only while editing or
    // inserting.
    if ((estado == DatasetState::Edit || estado == DatasetState::Insert) && DBedtDigControl->text().size() == 2)
        DBedtCuenta->setFocus(Qt::TabFocusReason);
}

void TfrmClientes::DBedtCuentaExit() {
    const QString banco = DBedtBanco->text(), sucursal = DBedtSucursal->text();
    // Skipped unless both bank and branch are filled. The result of ValidarCCC is not used here,
    // unlike in AntesAceptar.
    if (banco.isEmpty() || sucursal.isEmpty()) return;
    TModDatos::ValidarCCC(banco, sucursal, DBedtDigControl->text(), DBedtCuenta->text());
}

// Neither check consumes the event: both always fall through to TfrmCabecera::eventFilter.
bool TfrmClientes::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type tipo = event->type();
    if (watched == DBedtIdCliente && (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut)) {
        BusquedaActiva = tipo == QEvent::FocusIn;
        ActualizarAcciones();
    }
    if (watched == DBedtCuenta && tipo == QEvent::FocusOut) {
        const DatasetState estado = tblPrincipal.state();
        if (estado == DatasetState::Edit || estado == DatasetState::Insert)
            plataforma::ui::runShowingErrors([this] { DBedtCuentaExit(); });
    }
    return TfrmCabecera::eventFilter(watched, event);
}
