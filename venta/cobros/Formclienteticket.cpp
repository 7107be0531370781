/*
 * A dialog that picks the customer for a ticket, shown under the ticket's amount, number and date.
 * The customer can come from the touch search, from the new-customer form, from an id typed in
 * edtCliente, or from a room number entered on the number pad. Each of these paths fills the data
 * labels through Mostrar and then calls Elegido, which enables Aceptar only when the customer
 * found passes Valido. The opener sets the figures with PonerImporte and PonerTicket, and
 * MostrarHabitaciones decides whether the room row is shown. Every close goes through done, which
 * ends the dialog with Resultado rather than the code it is given.
 */
#include "venta/cobros/Formclienteticket.h"

#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formnumberpad.h"
#include "shared/tactil/Modales.h"
#include "venta/cobros/ClienteTicket.h"
#include "venta/cobros/Formbusclienteskvo.h"
#include "venta/cobros/Formnuevocliente.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Each call builds a fresh default font with only the pixel size and weight set, so it does not
// take on the dialog's font.
QFont Letra(int pixeles, bool negrita) {
    QFont f;
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

QLabel* Rotulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setFont(Letra(15, true));
    l->setStyleSheet(QStringLiteral("color: #1d2b40;"));
    return l;
}

// A value of the customer's data: a sunken white box of one line.
QLabel* Dato(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setFont(Letra(16, false));
    // The minimum height keeps an empty box as tall as a filled one.
    l->setMinimumHeight(30);
    l->setStyleSheet(QStringLiteral("background: white; border: 1px solid #8a93a0; border-radius: 3px; "
                                    "padding: 2px 6px; color: #10151c;"));
    return l;
}

BotonTactil* Boton(const QString& texto, QWidget* padre, const char* nombre) {
    auto* b = new BotonTactil(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    // These buttons are not auto-default, so none of them becomes the default button that Enter
    // presses.
    b->setAutoDefault(false);
    b->setTamanoTexto(17);
    b->setMinimumSize(130, 70);
    return b;
}

QLineEdit* Edicion(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setFont(Letra(20, true));
    e->setMinimumHeight(40);
    return e;
}

}  // namespace

TfrmClienteTicket::TfrmClienteTicket(QWidget* owner, const QString& titulo, const QString& textoAceptar)
    : QDialog(owner) {
    setWindowTitle(titulo);
    resize(634, 480);
    setStyleSheet(QStringLiteral("TfrmClienteTicket { background: #e6eaf0; }"));

    // The amount on the money-green panel, the ticket's number and date beside it.
    auto* pnlImporte = new QFrame(this);
    pnlImporte->setObjectName(QStringLiteral("pnlImporte"));
    pnlImporte->setStyleSheet(QStringLiteral(
        "QFrame#pnlImporte { background: #c0dcc0; border: 1px solid #5d8a5d; border-radius: 6px; }"
        "QLabel { background: transparent; color: #10151c; }"));
    lblFactura = new QLabel(pnlImporte);
    lblFactura->setObjectName(QStringLiteral("lblFactura"));
    lblFactura->setFont(Letra(18, true));
    lblFecha = new QLabel(pnlImporte);
    lblFecha->setObjectName(QStringLiteral("lblFecha"));
    lblFecha->setFont(Letra(16, false));
    lblImporte = new QLabel(pnlImporte);
    lblImporte->setObjectName(QStringLiteral("lblImporte"));
    lblImporte->setFont(Letra(37, true));
    lblImporte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* importe = new QGridLayout(pnlImporte);
    importe->setContentsMargins(16, 8, 16, 8);
    importe->addWidget(new QLabel(QStringLiteral("Ticket"), pnlImporte), 0, 0);
    importe->addWidget(lblFactura, 0, 1);
    importe->addWidget(lblFecha, 1, 0, 1, 2);
    // The amount spans both rows of column 2, the only column that stretches. The caption and
    // number share row 0, and the date spans row 1.
    importe->addWidget(lblImporte, 0, 2, 2, 1);
    importe->setColumnStretch(2, 1);

    // The customer.
    edtCliente = Edicion(this, "edtCliente");
    edtCliente->setMaximumWidth(120);
    edtNumHabitacion = Edicion(this, "edtNumHabitacion");
    edtNumHabitacion->setMaximumWidth(120);
    btnCalculadora = Boton(QStringLiteral("123"), this, "btnCalculadora");
    btnCalculadora->setMinimumSize(56, 40);
    // The fixed 56×40 size overrides the 130×70 minimum that Boton sets.
    btnCalculadora->setFixedSize(56, 40);
    lblHabitaciones = Rotulo(QStringLiteral("Habitación Nº:"), this);
    // The object name is set here because Rotulo gives its labels none.
    lblHabitaciones->setObjectName(QStringLiteral("lblHabitaciones"));
    lblNomCliente = Dato(this, "lblNomCliente");
    lblNif = Dato(this, "lblNif");
    lblDireccion = Dato(this, "lblDireccion");
    lblCodPos = Dato(this, "lblCodPos");
    lblPoblacion = Dato(this, "lblPoblacion");
    lblProvincia = Dato(this, "lblProvincia");
    lblPais = Dato(this, "lblPais");

    auto* datos = new QGridLayout;
    datos->setHorizontalSpacing(8);
    datos->setVerticalSpacing(6);
    auto* filaCliente = new QHBoxLayout;
    filaCliente->addWidget(edtCliente);
    filaCliente->addSpacing(16);
    filaCliente->addWidget(lblHabitaciones);
    filaCliente->addWidget(edtNumHabitacion);
    filaCliente->addWidget(btnCalculadora);
    filaCliente->addStretch();
    datos->addWidget(Rotulo(QStringLiteral("Cliente"), this), 0, 0);
    datos->addLayout(filaCliente, 0, 1, 1, 3);
    datos->addWidget(Rotulo(QStringLiteral("Nombre"), this), 1, 0);
    datos->addWidget(lblNomCliente, 1, 1, 1, 3);
    datos->addWidget(Rotulo(QStringLiteral("N.I.F."), this), 2, 0);
    datos->addWidget(lblNif, 2, 1, 1, 3);
    datos->addWidget(Rotulo(QStringLiteral("Dirección"), this), 3, 0);
    datos->addWidget(lblDireccion, 3, 1, 1, 3);
    datos->addWidget(Rotulo(QStringLiteral("C.P.:"), this), 4, 0);
    datos->addWidget(lblCodPos, 4, 1);
    datos->addWidget(Rotulo(QStringLiteral("Población"), this), 4, 2);
    datos->addWidget(lblPoblacion, 4, 3);
    datos->addWidget(Rotulo(QStringLiteral("Provincia"), this), 5, 0);
    datos->addWidget(lblProvincia, 5, 1);
    datos->addWidget(Rotulo(QStringLiteral("País"), this), 5, 2);
    datos->addWidget(lblPais, 5, 3);
    datos->setColumnStretch(1, 1);
    // The two value columns share spare width 1:2, so 90 px of extra width goes 30 to column 1 and
    // 60 to column 3.
    datos->setColumnStretch(3, 2);

    LMDDockSpeedButton1 = Boton(QStringLiteral("Buscar\ncliente"), this, "LMDDockSpeedButton1");
    btnNuevoCliente = Boton(QStringLiteral("Nuevo\ncliente"), this, "btnNuevoCliente");
    btnCancelar = Boton(QStringLiteral("Cancelar"), this, "btnCancelar");
    btnAceptar = Boton(textoAceptar, this, "btnAceptar");
    btnCancelar->setIcon(QIcon(PintarIcono(IconoTactil::Cancelar, 32)));
    btnAceptar->setIcon(QIcon(PintarIcono(IconoTactil::Aceptar, 32)));
    for (BotonTactil* b : {btnCancelar, btnAceptar}) b->setIconSize(QSize(32, 32));
    // Aceptar stays disabled until Elegido finds a valid customer.
    btnAceptar->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    botones->addWidget(LMDDockSpeedButton1);
    botones->addWidget(btnNuevoCliente);
    botones->addStretch();
    botones->addWidget(btnCancelar);
    botones->addWidget(btnAceptar);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(14, 14, 14, 14);
    raiz->setSpacing(14);
    raiz->addWidget(pnlImporte);
    raiz->addLayout(datos);
    raiz->addStretch();
    raiz->addLayout(botones);

    connect(LMDDockSpeedButton1, &QPushButton::clicked, this, &TfrmClienteTicket::LMDDockSpeedButton1Click);
    connect(btnNuevoCliente, &QPushButton::clicked, this, &TfrmClienteTicket::btnNuevoClienteClick);
    connect(btnCalculadora, &QPushButton::clicked, this, [this] { btnCalculadoraClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmClienteTicket::btnCancelarClick);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { btnAceptarClick(); });
    // An id typed by hand is looked up as it is typed: what is accepted is always a shown customer.
    connect(edtCliente, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // A blank text disables Aceptar without calling MostrarCliente, so the last data shown
        // stays on screen. A non-blank id that finds no customer clears the labels.
        Elegido(!texto.trimmed().isEmpty() && MostrarCliente(texto));
    });
}

void TfrmClienteTicket::MostrarHabitaciones() {
    // The room row is shown with either the rooms flag or the hotel module; without ModDatos it is
    // hidden.
    const bool habitaciones = ModDatos && (ModDatos->HayHabitaciones || ModDatos->ModuloHotel);
    for (QWidget* w : std::initializer_list<QWidget*>{lblHabitaciones, edtNumHabitacion, btnCalculadora})
        w->setVisible(habitaciones);
}

void TfrmClienteTicket::PonerImporte(double importe) {
    // The amount is rounded to whole cents once here, so the label and Importe show the same
    // cents.
    Importe = caja::redondearCentimos(importe);
    // %6.2f pads the figure to six characters, so 7.5 shows as "  7.50 €".
    lblImporte->setText(plataforma::texto::format(QStringLiteral("%6.2f €"), {caja::aEuros(Importe)}));
}

void TfrmClienteTicket::PonerTicket(int idTicket, const QString& numero) {
    IdTicketTexto = QString::number(idTicket);
    lblFactura->setText(numero);
    // The date shown comes from Hoy(), not from the ticket.
    lblFecha->setText(Hoy().toString(QStringLiteral("dd/MM/yyyy")));
}

// Text that is not a number gives 0.
int TfrmClienteTicket::IdCliente() const { return cobros::NumeroTecleado(edtCliente->text()).value_or(0); }

// A null pointer empties every label, so a failed lookup leaves no data from an earlier customer.
void TfrmClienteTicket::Mostrar(const cobros::FichaCliente* f) {
    lblNif->setText(f ? f->Cif : QString());
    lblNomCliente->setText(f ? f->RazonSocial : QString());
    lblDireccion->setText(f ? f->Direccion : QString());
    lblCodPos->setText(f ? f->CodPostal : QString());
    lblPoblacion->setText(f ? f->Poblacion : QString());
    lblProvincia->setText(f ? f->Provincia : QString());
    lblPais->setText(f ? f->Pais : QString());
}

bool TfrmClienteTicket::MostrarCliente(const QString& idCliente) {
    // An empty id returns false and leaves the labels and the room untouched.
    if (idCliente.isEmpty()) return false;
    const std::optional<int> id = cobros::NumeroTecleado(idCliente);
    const std::optional<cobros::FichaCliente> ficha =
        id ? cobros::BuscarCliente(ModDatos->ADOConexion, *id) : std::nullopt;
    Mostrar(ficha ? &*ficha : nullptr);
    // A customer with room 0 shows "0" in the room edit.
    PonerHabitacionCliente(ficha ? QString::number(ficha->Habitacion) : QString());
    return ficha.has_value();
}

bool TfrmClienteTicket::BuscarPorHabitacion(const QString& habitacion) {
    // Unlike MostrarCliente, this also rewrites edtCliente: it gets the found customer's id, or is
    // cleared when no customer has the room.
    if (habitacion.isEmpty()) return false;
    const std::optional<int> numero = cobros::NumeroTecleado(habitacion);
    const std::optional<cobros::FichaCliente> ficha =
        numero ? cobros::ClienteDeHabitacion(ModDatos->ADOConexion, *numero) : std::nullopt;
    Mostrar(ficha ? &*ficha : nullptr);
    if (!ficha) {
        edtCliente->clear();
        return false;
    }
    edtCliente->setText(QString::number(ficha->IdCliente));
    PonerHabitacionCliente(QString::number(ficha->Habitacion));
    return true;
}

void TfrmClienteTicket::PonerHabitacionCliente(const QString& habitacion) { edtNumHabitacion->setText(habitacion); }

void TfrmClienteTicket::Elegido(bool encontrado) {
    // ClienteValido keeps the last verdict; a customer that was found can still be refused by
    // Valido.
    ClienteValido = Valido(encontrado);
    btnAceptar->setEnabled(ClienteValido);
}

void TfrmClienteTicket::LMDDockSpeedButton1Click() {
    const QString id = conFormulario(frmBusCliKVO, this, [](TfrmBusCliKVO& busqueda) {
        return plataforma::ui::execModal(busqueda) == 1 ? busqueda.GetCodClave() : QString();
    });
    // An empty key, as returned on cancel, changes nothing.
    if (id.isEmpty()) return;
    edtCliente->setText(id);
    // The key from the search is looked up again, so the labels and the room come from
    // BuscarCliente just as for a typed id.
    Elegido(MostrarCliente(id));
}

void TfrmClienteTicket::btnNuevoClienteClick() {
    const long long id = conFormulario(frmNuevoCliente, this, [](TfrmNuevoCliente& nuevo) {
        return plataforma::ui::execModal(nuevo) == 1 ? nuevo.IdCliente : 0LL;
    });
    // The lambda returns 0 on cancel; any id that is not positive leaves the dialog as it was.
    if (id <= 0) return;
    edtCliente->setText(QString::number(id));
    Elegido(MostrarCliente(edtCliente->text()));
}

std::optional<QString> TfrmClienteTicket::HabitacionTecleada() {
    return conFormulario(frmNumberPad, this, [](TfrmNumberPad& pad) -> std::optional<QString> {
        // Limpiar runs first so the pad starts empty instead of showing the last entry.
        pad.Limpiar();
        if (plataforma::ui::execModal(pad) != 1) return std::nullopt;
        return pad.Resultado();
    });
}

void TfrmClienteTicket::btnCalculadoraClick() {
    const std::optional<QString> habitacion = HabitacionTecleada();
    if (!habitacion) return;
    // The typed room goes into the edit before the lookup, which replaces it with the customer's
    // own room when one is found.
    edtNumHabitacion->setText(*habitacion);
    Elegido(BuscarPorHabitacion(*habitacion));
}

void TfrmClienteTicket::btnCancelarClick() {
    // Resultado is set first because done ignores its argument and closes with Resultado.
    Resultado = 2;
    done(2);
}

// Whatever code Qt passes (a reject's 0, for example), the dialog's result is Resultado.
void TfrmClienteTicket::done(int) { QDialog::done(Resultado); }
