// TfrmNuevoCliente: quick registration of a customer or guest at the terminal.
#include "venta/cobros/Formnuevocliente.h"

#include "plataforma/bd/SchemaInfo.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/cobros/NuevoCliente.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Global handle to the form. It starts null, and the header exports it.
TfrmNuevoCliente* frmNuevoCliente = nullptr;

namespace {

// clMoneyGreen, the colour of the data edits.
const QColor kVerde = ColorTColor(0xC0DCC0);

// Style shared by the edits: the given background, a thin border and rounded corners. MarcarCampo
// reuses it to change only the background.
QString estiloEdit(const QColor& fondo) {
    return QStringLiteral("QLineEdit { background: %1; border: 1px solid #7a8a7a; border-radius: 4px; padding: 2px 6px; }")
        .arg(fondo.name());
}

}  // namespace

TfrmNuevoCliente::TfrmNuevoCliente(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmNuevoCliente"));
    setWindowTitle(QStringLiteral("Insertar Nuevo Cliente"));
    resize(900, 683);

    QFont letra = font();
    letra.setPixelSize(17);
    setFont(letra);
    QFont letraGrupo = letra;
    letraGrupo.setBold(true);

    // Without ModDatos there is no schema, and the data edits get no length limit.
    const plataforma::bd::SchemaInfo* esquema = ModDatos ? ModDatos->ADOConexion.schema() : nullptr;
    // Maps each control to its caption, so that the guest controls can later be hidden together
    // with their captions.
    QHash<QWidget*, QLabel*> etiquetas;
    const auto etiqueta = [&](const QString& texto, QWidget* control, QWidget* padre) {
        auto* l = new QLabel(texto, padre);
        l->setBuddy(control);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setMinimumHeight(38);
        etiquetas.insert(control, l);
        return l;
    };
    // A data edit: its Tag, the column whose size bounds it, green, and its enter handler.
    const auto dato = [&](const char* nombre, int tag, const char* columna, QWidget* padre) {
        auto* e = new QLineEdit(padre);
        e->setObjectName(QLatin1String(nombre));
        e->setMinimumHeight(38);
        e->setStyleSheet(estiloEdit(kVerde));
        // The edit is limited to the text size of its column in Clientes.
        if (esquema) plataforma::ui::limitChars(e, esquema->textSize(QStringLiteral("Clientes"), QLatin1String(columna)));
        // The filter catches each data edit's focus, which keeps CampoActual on the field last
        // entered.
        e->installEventFilter(this);
        // Tag n goes to slot n - 1, so tags 1 to 10 fill the ten slots that Campo reads back. The
        // keyboard walk follows this numbering.
        campos_[static_cast<size_t>(tag - 1)] = e;
        return e;
    };
    const auto fecha = [&](const char* nombre, QWidget* padre) {
        auto* f = new QDateEdit(QDate::currentDate(), padre);
        f->setObjectName(QLatin1String(nombre));
        f->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        f->setCalendarPopup(true);
        f->setMinimumHeight(38);
        f->setMinimumWidth(f->sizeHint().width() + 12);
        return f;
    };
    // A grey read-only edit. Only edtCodPosChange fills the three that use it.
    const auto lectura = [&](const char* nombre, QWidget* padre) {
        auto* e = new QLineEdit(padre);
        e->setObjectName(QLatin1String(nombre));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumHeight(38);
        e->setStyleSheet(estiloEdit(QColor(236, 236, 236)));
        return e;
    };
    // A caption and its control; the controls share their row's width by the columns' stretch.
    const auto fila = [&](QGridLayout* g, int r, int c, QWidget* control, const QString& texto, int span = 1) {
        // With the Ignored horizontal policy, the columns' stretch sets the widths rather than
        // each control's size hint. The height stays fixed.
        control->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        g->addWidget(etiqueta(texto, control, control->parentWidget()), r, c);
        g->addWidget(control, r, c + 1, 1, span);
    };

    // Personal data and the guest's for the police register.
    auto* personales = new QGroupBox(QStringLiteral("Datos Personales"), this);
    personales->setFont(letraGrupo);
    auto* gp = new QGridLayout(personales);
    gp->setHorizontalSpacing(10);
    gp->setVerticalSpacing(8);
    CBTipoDoc = new QComboBox(personales);
    CBTipoDoc->setObjectName(QStringLiteral("CBTipoDoc"));
    CBTipoDoc->addItems(clientes::TiposDocumento());
    CBTipoDoc->setMinimumHeight(38);
    // Filtered for its FocusOut, which runs CBTipoDocExit.
    CBTipoDoc->installEventFilter(this);
    edtCif = dato("edtCif", 1, "CIF", personales);
    DTPFechaExpedicion = fecha("DTPFechaExpedicion", personales);
    CBSexo = new QComboBox(personales);
    CBSexo->setObjectName(QStringLiteral("CBSexo"));
    CBSexo->addItems({QStringLiteral("FEMENINO"), QStringLiteral("MASCULINO")});
    // No sex is chosen at first, so currentText is empty until one is picked.
    CBSexo->setCurrentIndex(-1);
    CBSexo->setMinimumHeight(38);
    edtNombre = dato("edtNombre", 2, "Nombre", personales);
    edtApellido1 = dato("edtApellido1", 3, "Apellido1", personales);
    edtApellido2 = dato("edtApellido2", 4, "Apellido2", personales);
    DTPFechaNacimiento = fecha("DTPFechaNacimiento", personales);
    edtNacionalidad = dato("edtNacionalidad", 5, "PaisNacionalidad", personales);
    fila(gp, 0, 0, CBTipoDoc, QStringLiteral("Tipo de documento"));
    fila(gp, 0, 2, edtCif, QStringLiteral("Numero Documento"));
    fila(gp, 1, 0, DTPFechaExpedicion, QStringLiteral("Fecha de expedición"));
    fila(gp, 1, 2, CBSexo, QStringLiteral("Sexo"));
    // The name spans three columns, so it covers the whole row.
    fila(gp, 2, 0, edtNombre, QStringLiteral("Nombre"), 3);
    fila(gp, 3, 0, edtApellido1, QStringLiteral("Primer Apellido"));
    fila(gp, 3, 2, edtApellido2, QStringLiteral("Segundo Apellido"));
    fila(gp, 4, 0, DTPFechaNacimiento, QStringLiteral("Fecha de Nacimiento"));
    fila(gp, 4, 2, edtNacionalidad, QStringLiteral("Nacionalidad(país)"));
    gp->setColumnStretch(1, 1);
    gp->setColumnStretch(3, 1);

    // Invoicing data, with the postal code's country, province and town.
    auto* facturacion = new QGroupBox(QStringLiteral("Datos Facturación"), this);
    facturacion->setFont(letraGrupo);
    auto* gf = new QGridLayout(facturacion);
    gf->setHorizontalSpacing(10);
    gf->setVerticalSpacing(8);
    edtNomCompania = dato("edtNomCompania", 6, "RazonSocial", facturacion);
    edtDireccion = dato("edtDireccion", 7, "DireccionFacturacion", facturacion);
    edtCodPos = dato("edtCodPos", 8, "CodPostal", facturacion);
    edtTelefono = dato("edtTelefono", 9, "Telefono1", facturacion);
    edtPais = lectura("edtPais", facturacion);
    edtProvincia = lectura("edtProvincia", facturacion);
    edtPoblacion = lectura("edtPoblacion", facturacion);
    fila(gf, 0, 0, edtNomCompania, QStringLiteral("Nombre"), 3);
    fila(gf, 1, 0, edtDireccion, QStringLiteral("Dirección"), 3);
    fila(gf, 2, 0, edtCodPos, QStringLiteral("C. Postal"));
    fila(gf, 2, 2, edtTelefono, QStringLiteral("Teléfono"));
    fila(gf, 3, 0, edtPais, QStringLiteral("País"));
    fila(gf, 3, 2, edtProvincia, QStringLiteral("Provincia"));
    fila(gf, 4, 0, edtPoblacion, QStringLiteral("Población"), 3);
    gf->setColumnStretch(1, 1);
    gf->setColumnStretch(3, 1);

    // The room with the guest's entry and exit.
    pnlHabitaciones = new QGroupBox(QStringLiteral("Habitación"), this);
    pnlHabitaciones->setObjectName(QStringLiteral("pnlHabitaciones"));
    pnlHabitaciones->setFont(letraGrupo);
    auto* gh = new QGridLayout(pnlHabitaciones);
    gh->setHorizontalSpacing(10);
    // Tag 10, the last field of the walk.
    edtHabitacion = dato("edtHabitacion", 10, "", pnlHabitaciones);
    DTPFechaEntrada = fecha("DTPFechaEntrada", pnlHabitaciones);
    DTPFechaSalida = fecha("DTPFechaSalida", pnlHabitaciones);
    fila(gh, 0, 0, edtHabitacion, QStringLiteral("Habitación"));
    fila(gh, 0, 2, DTPFechaEntrada, QStringLiteral("Fecha de Entrada"));
    fila(gh, 0, 4, DTPFechaSalida, QStringLiteral("Fecha de Salida"));
    gh->setColumnStretch(1, 1);
    gh->setColumnStretch(3, 1);
    gh->setColumnStretch(5, 1);

    // The group fonts are for their titles; the contents keep the form's.
    for (QGroupBox* g : {personales, facturacion, static_cast<QGroupBox*>(pnlHabitaciones)})
        for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setFont(letra);

    // "\r\n" splits the caption over two lines.
    btnTecladoVirtual = new BotonTactil(QStringLiteral("   Teclado\r\n    Virtual"), this);
    btnTecladoVirtual->setObjectName(QStringLiteral("btnTecladoVirtual"));
    btnTecladoVirtual->setFixedSize(170, 64);
    LMDButton1 = new BotonTactil(QStringLiteral("Aceptar"), this);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    LMDButton1->setIcon(PintarIcono(IconoTactil::Aceptar, 32));
    LMDButton2 = new BotonTactil(QStringLiteral("Cancelar"), this);
    LMDButton2->setObjectName(QStringLiteral("LMDButton2"));
    LMDButton2->setIcon(PintarIcono(IconoTactil::Cancelar, 32));
    for (QPushButton* b : {LMDButton1, LMDButton2}) {
        // Both buttons were created as BotonTactil just above.
        static_cast<BotonTactil*>(b)->setIconoAlLado(true);
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(170, 64);
    }
    // With autoDefault off, pressing Enter in an edit does not press one of these buttons.
    for (QPushButton* b : {btnTecladoVirtual, LMDButton1, LMDButton2}) b->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnTecladoVirtual);
    botones->addStretch(1);
    botones->addWidget(LMDButton1);
    botones->addWidget(LMDButton2);

    auto* fondo = new QVBoxLayout(this);
    fondo->setContentsMargins(14, 10, 14, 12);
    fondo->setSpacing(10);
    fondo->addWidget(personales);
    fondo->addWidget(facturacion);
    fondo->addWidget(pnlHabitaciones);
    fondo->addStretch(1);
    fondo->addLayout(botones);

    // Hidden without rooms nor the hotel module, each with its caption.
    for (QWidget* w : {static_cast<QWidget*>(DTPFechaExpedicion), static_cast<QWidget*>(CBSexo),
                       static_cast<QWidget*>(DTPFechaNacimiento), static_cast<QWidget*>(edtNacionalidad)})
        datosHuesped_ << w << etiquetas.value(w);
    // The whole room group joins the guest list. edtNacionalidad is in the list too, which the
    // keyboard walk uses to skip it.
    datosHuesped_ << pnlHabitaciones;

    // These handlers run on every change of text, including the text the keyboard walk sets.
    connect(edtCodPos, &QLineEdit::textChanged, this, &TfrmNuevoCliente::edtCodPosChange);
    connect(edtHabitacion, &QLineEdit::textChanged, this, &TfrmNuevoCliente::edtHabitacionChange);
    connect(btnTecladoVirtual, &QPushButton::clicked, this, &TfrmNuevoCliente::btnTecladoVirtualClick);
    connect(LMDButton1, &QPushButton::clicked, this, &TfrmNuevoCliente::LMDButton1Click);
    connect(LMDButton2, &QPushButton::clicked, this, &TfrmNuevoCliente::LMDButton2Click);

    // Selecting index 0 does not set the nationality, because CBTipoDocExit runs only when the
    // combo loses focus.
    CBTipoDoc->setCurrentIndex(0);
    // The form opens in the document number.
    edtCif->setFocus();
    // Tag of edtCif. The keyboard walk starts here unless another field takes the focus first.
    CampoActual = 1;
}

// Any tag outside 1 to 10 gives null.
QLineEdit* TfrmNuevoCliente::Campo(int tag) const {
    return tag >= 1 && tag <= 10 ? campos_[static_cast<size_t>(tag - 1)] : nullptr;
}

// FormActivate runs only on the first show. Later shows keep the visibility decided then.
void TfrmNuevoCliente::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!activado_) {
        activado_ = true;
        FormActivate();
    }
}

// The guest fields and their captions show only when there are rooms or the hotel module.
// huespedes_ keeps that answer for the keyboard walk.
void TfrmNuevoCliente::FormActivate() {
    const bool huespedes = ModDatos && (ModDatos->HayHabitaciones || ModDatos->ModuloHotel);
    huespedes_ = huespedes;
    for (QWidget* w : datosHuesped_) w->setVisible(huespedes);
}

// FocusIn on a data edit calls Entrar with its tag, and FocusOut of CBTipoDoc calls CBTipoDocExit.
// The event always goes on to QDialog, never consumed here.
bool TfrmNuevoCliente::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn) {
        for (int tag = 1; tag <= 10; ++tag)
            if (objeto == Campo(tag)) Entrar(tag);
    } else if (evento->type() == QEvent::FocusOut && objeto == CBTipoDoc) {
        CBTipoDocExit();
    }
    return QDialog::eventFilter(objeto, evento);
}

// Records the tag as CampoActual. Entering tag 6, the company name, also fills that name.
void TfrmNuevoCliente::Entrar(int tag) {
    edtNombreAfterEnter(Campo(tag));
    if (tag == 6) edtNomCompaniaEnter();
}

// CampoActual ends up as the tag of the sender, and stays unchanged when the sender is no data
// edit.
void TfrmNuevoCliente::edtNombreAfterEnter(QLineEdit* sender) {
    for (int tag = 1; tag <= 10; ++tag)
        if (sender == Campo(tag)) CampoActual = tag;
}

// The company name is the person's name whenever it is entered.
void TfrmNuevoCliente::edtNomCompaniaEnter() {
    // Whatever the field held before is replaced. Example: "Ana", "Ruiz" and an empty second
    // surname give "Ana Ruiz " with a trailing space.
    edtNomCompania->setText(edtNombre->text() + QLatin1Char(' ') + edtApellido1->text() + QLatin1Char(' ') +
                            edtApellido2->text());
}

void TfrmNuevoCliente::CBTipoDocExit() {
    // Only the first two document types set the nationality on leaving the combo; other types
    // leave it as typed.
    const int i = CBTipoDoc->currentIndex();
    if (i == 0 || i == 1) edtNacionalidad->setText(QStringLiteral("ESPAÑA"));
}

// The three names are cleared on every change, but the codes are stored before the early return.
// So an unmatched code still leaves CodPais, CodProvincia and CodPoblacion as the lookup gave
// them, and they are saved with the customer.
void TfrmNuevoCliente::edtCodPosChange() {
    edtPais->clear();
    edtProvincia->clear();
    edtPoblacion->clear();
    if (!ModDatos) return;
    auto& c = ModDatos->ADOConexion;
    const clientes::CodigosPostales codigos = clientes::BuscarCodigoPostal(c, edtCodPos->text());
    CodPais = codigos.Pais;
    CodProvincia = codigos.Provincia;
    CodPoblacion = codigos.Poblacion;
    // Stops with the names empty when the code is not unique and the country code is "0". A code
    // that is not unique but has another country still shows country and province, with the town
    // left blank.
    if (!codigos.Unico && CodPais == QLatin1String("0")) return;
    // A name that was not found leaves its edit as cleared above.
    const auto poner = [](QLineEdit* e, const std::optional<QString>& nombre) {
        if (nombre) e->setText(*nombre);
    };
    poner(edtPais, clientes::NombrePais(c, CodPais));
    poner(edtProvincia, clientes::NombreProvincia(c, CodPais, CodProvincia));
    if (codigos.Unico) poner(edtPoblacion, clientes::NombrePoblacion(c, CodPais, CodProvincia, CodPoblacion));
}

// Each change of text, a keystroke or a value from the pad, looks the room up again.
void TfrmNuevoCliente::edtHabitacionChange() {
    const std::optional<int> habitacion = clientes::HabitacionTecleada(edtHabitacion->text());
    // A room that is no number is refused on accepting; room 0 is no room.
    if (!habitacion || *habitacion <= 0 || !ModDatos) return;
    // A free room needs no question.
    if (clientes::ClientesEnHabitacion(ModDatos->ADOConexion, *habitacion) == 0) return;
    // Answering No clears the room. Any other answer keeps it.
    if (plataforma::ui::askYesNo(QStringLiteral("Hay Clientes en esa habitación.\n Desea sustituirlos por el nuevo cliente?"),
                                 QStringLiteral("AVISO"), plataforma::ui::Icon::Information) == plataforma::ui::Answer::No)
        edtHabitacion->clear();
}

// The whole style sheet is replaced: a yellow background while the walk is on the field, the data
// green otherwise.
void TfrmNuevoCliente::MarcarCampo(QLineEdit* edit, bool guiado) {
    edit->setStyleSheet(estiloEdit(guiado ? QColor(255, 236, 140) : kVerde));
}

void TfrmNuevoCliente::btnTecladoVirtualClick() {
    // Its destructor deletes both pads on every way out of the method and resets the globals to
    // null, so the next press builds new ones.
    struct Liberar {
        ~Liberar() {
            delete frmKeyBoard;
            frmKeyBoard = nullptr;
            delete frmNumberPad;
            frmNumberPad = nullptr;
        }
    } liberar;
    if (!frmKeyBoard) frmKeyBoard = new TfrmKeyBoard(this);
    if (!frmNumberPad) frmNumberPad = new TfrmNumberPad(this);

    // Without rooms nor the hotel module the nationality is hidden: the walk leaves it out.
    const auto visible = [this](int tag) { return huespedes_ || !datosHuesped_.contains(Campo(tag)); };
    // The walk starts at CampoActual when that is a valid tag, otherwise at the first field.
    const int inicio = CampoActual >= 1 && CampoActual <= 10 ? CampoActual : 1;
    // The walk ends when SiguienteCampoGuiado returns 0.
    for (int campo = inicio; campo != 0;) {
        QLineEdit* edit = Campo(campo);
        edit->setFocus();
        Entrar(campo);
        MarcarCampo(edit, true);
        int resultado = 2;
        // Tags 1 to 7 are text and use the keyboard, which starts with the field's current text.
        // Tags 8 to 10 (postal code, phone, room) use the number pad, which starts cleared. Only
        // result 1 writes the value back.
        if (campo <= 7) {
            frmKeyBoard->LimpiarTexto();
            frmKeyBoard->PonerTexto(edit->text());
            resultado = plataforma::ui::execModal(*frmKeyBoard);
            if (resultado == 1) edit->setText(frmKeyBoard->Resultado());
        } else {
            frmNumberPad->Limpiar();
            resultado = plataforma::ui::execModal(*frmNumberPad);
            if (resultado == 1) edit->setText(frmNumberPad->Resultado());
        }
        MarcarCampo(edit, false);
        // The next tag depends on the start, the current field, the pad's result and which fields
        // are visible.
        campo = cobros::SiguienteCampoGuiado(inicio, campo, resultado, visible);
    }
}

// The postal codes saved are the ones from the last lookup, not reread here. CBSexo gives empty
// text when nothing was picked.
void TfrmNuevoCliente::LMDButton1Click() {
    cobros::DatosNuevoCliente d;
    d.Cif = edtCif->text();
    d.Nombre = edtNombre->text();
    d.Apellido1 = edtApellido1->text();
    d.Apellido2 = edtApellido2->text();
    d.Nacionalidad = edtNacionalidad->text();
    d.RazonSocial = edtNomCompania->text();
    d.Direccion = edtDireccion->text();
    d.CodPostal = edtCodPos->text();
    d.Telefono = edtTelefono->text();
    d.Habitacion = edtHabitacion->text();
    d.TipoDoc = CBTipoDoc->currentIndex();
    d.Sexo = CBSexo->currentText();
    d.Codigos.Pais = CodPais;
    d.Codigos.Provincia = CodProvincia;
    d.Codigos.Poblacion = CodPoblacion;
    d.FechaNacimiento = DTPFechaNacimiento->date();
    d.FechaExpedicion = DTPFechaExpedicion->date();
    d.FechaEntrada = DTPFechaEntrada->date();
    d.FechaSalida = DTPFechaSalida->date();
    const QString error = cobros::ComprobarNuevoCliente(d);
    // On a validation error, the warning is followed by the focus going to the room edit, and
    // nothing is stored.
    if (!error.isEmpty()) {
        plataforma::ui::showMessage(error, windowTitle(), plataforma::ui::Icon::Warning);
        edtHabitacion->setFocus();
        return;
    }
    // A database error goes on to be shown; the form stays open with what was typed.
    IdCliente = cobros::InsertarCliente(ModDatos->ADOConexion, d);
    close();
}

// Cancelling does not change IdCliente.
void TfrmNuevoCliente::LMDButton2Click() { close(); }

// Whatever close passes, the result is 1 when IdCliente is positive and 2 otherwise. So callers
// see 1 only after a customer was stored.
void TfrmNuevoCliente::done(int) { QDialog::done(IdCliente > 0 ? 1 : 2); }
