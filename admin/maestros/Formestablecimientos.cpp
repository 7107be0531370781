/*
 * Edits PV_ESTABLECIMIENTO on TfrmCabecera. The key panel holds a title showing the invoice name,
 * the id and code on the title's row, and a grid listing the establishments. The data panel has
 * three columns of group boxes: details and series; the printout texts and rate names; the logos
 * and option checkboxes. Each control is bound to its field through Enlazar. The second series
 * field shows only while the row is being edited or inserted; ALSeriesUpdate applies this after
 * every state change of dsPrincipal.
 */
#include "admin/maestros/Formestablecimientos.h"

#include "admin/maestros/PiezasMaestros.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;

TfrmEstablecimientos* frmEstablecimientos = nullptr;

namespace {

// A group box tagged 1, used for every group of the data panel.
QGroupBox* grupo(const QString& titulo, QWidget* padre) {
    auto* g = new QGroupBox(titulo, padre);
    PonerTag(g, 1);
    return g;
}

// A grid layout with the spacing and margins shared by the gridded groups.
QGridLayout* filas(QGroupBox* g) {
    auto* l = new QGridLayout(g);
    l->setHorizontalSpacing(6);
    l->setVerticalSpacing(4);
    l->setContentsMargins(8, 6, 8, 8);
    return l;
}

// Puts a right-aligned label at column c and the control at c + 1, spanning columnas columns. For
// example, fila(l, 3, 2, "CP:", ...) puts the label at column 2 and the field at column 3. The
// label's buddy is the control, so its mnemonic focuses the field.
void fila(QGridLayout* l, int f, int c, const QString& etiqueta, QWidget* control, int columnas = 1) {
    // Parented to the control's parent, so the label lives in the same group box.
    auto* r = new QLabel(etiqueta, control->parentWidget());
    r->setBuddy(control);
    l->addWidget(r, f, c, Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(control, f, c + 1, 1, columnas);
}

QToolButton* boton(const QString& texto, const QString& pista, const char* nombre, QWidget* padre) {
    QToolButton* b = BotonImagen(texto, pista, padre);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

}  // namespace

TfrmEstablecimientos::TfrmEstablecimientos(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmEstablecimientos"));
    setWindowTitle(QStringLiteral("Establecimientos"));
    Tabla(QStringLiteral("PV_ESTABLECIMIENTO"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("ID_ESTABLECIMIENTO"));

    // ---- Key panel: the invoice name as a title, the id and code, the list.
    lblNombre = TituloRegistro(PanelClave, &dsPrincipal, QStringLiteral("NOMBRE"));
    Colocar(PanelClave, QString(), lblNombre);
    DBEdtId = IdRegistro(PanelClave, &dsPrincipal, QStringLiteral("ID_ESTABLECIMIENTO"), 70);
    // The id and the code on the title's row, at its right.
    lblNombre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Colocar(PanelClave, QStringLiteral("Id:"), DBEdtId, lblNombre);
    DBEdtCodigo = Campo<DBEdit>(PanelClave, QStringLiteral("Código:"), QStringLiteral("CODIGO"), 1, lblNombre);
    DBEdtCodigo->setFixedWidth(150);
    FilaDe(lblNombre)->setStretchFactor(lblNombre, 1);

    DBGEstablecimientos = new DBGrid(PanelClave);
    DBGEstablecimientos->setObjectName(QStringLiteral("DBGEstablecimientos"));
    DBGEstablecimientos->setDataSource(&dsPrincipal);
    DBGEstablecimientos->setColumns(
        {{QStringLiteral("ID_ESTABLECIMIENTO"), QStringLiteral("Id"), 50, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("CODIGO"), QStringLiteral("Código"), 110},
         {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 330},
         {QStringLiteral("NIF"), QStringLiteral("Nif"), 110}});
    DBGEstablecimientos->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the grid instead of moving across its cells.
    DBGEstablecimientos->setTabKeyNavigation(false);
    DBGEstablecimientos->setMinimumHeight(84);
    // Kept between 84 and 110 pixels high so the list does not take room from the data panel.
    DBGEstablecimientos->setMaximumHeight(110);
    SeleccionVisibleSinFoco(DBGEstablecimientos);
    PonerTag(DBGEstablecimientos, 1);
    // Inserted at position 1 of the key panel's layout, after its first item, with stretch 1.
    static_cast<QBoxLayout*>(PanelClave->layout())->insertWidget(1, DBGEstablecimientos, 1);

    // ---- Data panel, in three columns.
    const auto edit = [this](QWidget* padre, const QString& campo) { return Enlazar(new DBEdit(padre), campo); };

    // The establishment.
    QGroupBox* datos = grupo(QStringLiteral("Datos del Establecimiento"), PanelDatos);
    QGridLayout* lDatos = filas(datos);
    DBEdtNombreEstab = edit(datos, QStringLiteral("NOMBRE_ESTAB"));
    DBEdtNombre = edit(datos, QStringLiteral("NOMBRE"));
    DBEdtNombre->setToolTip(QStringLiteral("El nombre que se imprime en las facturas"));
    DBEdtDireccion = edit(datos, QStringLiteral("DIRECCION"));
    DBEdtPoblacion = edit(datos, QStringLiteral("POBLACION"));
    DBEdtCPostal = edit(datos, QStringLiteral("CPOSTAL"));
    DBEdtCPostal->setMaximumWidth(70);
    DBEdtProvincia = edit(datos, QStringLiteral("PROVINCIA"));
    DBEdtTelefono = edit(datos, QStringLiteral("TELEFONO"));
    DBEdtFax = edit(datos, QStringLiteral("FAX"));
    DBEdtNif = edit(datos, QStringLiteral("NIF"));
    DBEdtFax->setMaximumWidth(110);
    DBEdtNif->setMaximumWidth(110);
    // The first three rows span columns 1 to 3. Rows 3 to 5 pair two fields each, with the second
    // label at column 2.
    fila(lDatos, 0, 0, QStringLiteral("Nombre:"), DBEdtNombreEstab, 3);
    fila(lDatos, 1, 0, QStringLiteral("N. Fact. :"), DBEdtNombre, 3);
    fila(lDatos, 2, 0, QStringLiteral("Dirección:"), DBEdtDireccion, 3);
    fila(lDatos, 3, 0, QStringLiteral("Población:"), DBEdtPoblacion);
    fila(lDatos, 3, 2, QStringLiteral("CP:"), DBEdtCPostal);
    fila(lDatos, 4, 0, QStringLiteral("Provincia:"), DBEdtProvincia);
    fila(lDatos, 4, 2, QStringLiteral("NIF:"), DBEdtNif);
    fila(lDatos, 5, 0, QStringLiteral("Teléfono:"), DBEdtTelefono);
    fila(lDatos, 5, 2, QStringLiteral("Fax:"), DBEdtFax);
    // Only column 1 stretches, so the left fields take the spare width.
    lDatos->setColumnStretch(1, 1);

    // The two series and whether the establishment is active.
    QGroupBox* series = grupo(QStringLiteral("Series"), PanelDatos);
    auto* lSeries = new QHBoxLayout(series);
    lSeries->setContentsMargins(8, 6, 8, 8);
    DBEdtSerieF1 = edit(series, QStringLiteral("SERIEF1"));
    DBEdtSerieF2 = edit(series, QStringLiteral("SERIEF2"));
    for (DBEdit* s : {DBEdtSerieF1, DBEdtSerieF2}) s->setMaximumWidth(64);
    DBEdtSerieF1->setToolTip(QStringLiteral("Serie de los tickets"));
    DBEdtSerieF2->setToolTip(QStringLiteral("Segunda serie de los tickets (Ctrl+Alt+B en el terminal)"));
    DBChkActivo = Enlazar(new DBCheckBox(QStringLiteral("Activo"), series), QStringLiteral("ACTIVO"));
    auto* rFacturas = new QLabel(QStringLiteral("Facturas"), series);
    rFacturas->setBuddy(DBEdtSerieF1);
    lSeries->addWidget(rFacturas);
    lSeries->addWidget(DBEdtSerieF1);
    lSeries->addWidget(DBEdtSerieF2);
    lSeries->addStretch(1);
    lSeries->addWidget(DBChkActivo);

    // The texts of the printouts.
    QGroupBox* textos = grupo(QStringLiteral("Textos de las facturas y tickets"), PanelDatos);
    QGridLayout* lTextos = filas(textos);
    // CABECERA_1 to CABECERA_4 take rows 0 to 3, and PIE_1 to PIE_3 follow at rows 4 to 6.
    for (int i = 0; i < 4; ++i) {
        DBEdtCabecera[i] = edit(textos, QStringLiteral("CABECERA_%1").arg(i + 1));
        fila(lTextos, i, 0, QStringLiteral("Cabecera %1:").arg(i + 1), DBEdtCabecera[i]);
    }
    for (int i = 0; i < 3; ++i) {
        DBEdtPie[i] = edit(textos, QStringLiteral("PIE_%1").arg(i + 1));
        fila(lTextos, 4 + i, 0, QStringLiteral("Pie %1:").arg(i + 1), DBEdtPie[i]);
    }
    lTextos->setColumnStretch(1, 1);

    // The names of the rates.
    QGroupBox* tarifas = grupo(QStringLiteral("Nombres de las tarifas"), PanelDatos);
    tarifas->setToolTip(QStringLiteral("Una tarifa sin nombre no se ofrece en el terminal"));
    QGridLayout* lTarifas = filas(tarifas);
    for (int i = 0; i < 5; ++i) {
        DBEdtTarifa[i] = edit(tarifas, QStringLiteral("NOM_TARIFA%1").arg(i + 1));
        // Two columns of up to three: row i%3, label column i/3*2. Tarifas 1 to 3 fill the left
        // side, and i = 3 lands at row 0, column 2.
        fila(lTarifas, i % 3, i / 3 * 2, QStringLiteral("Tarifa %1").arg(i + 1), DBEdtTarifa[i]);
    }
    lTarifas->setColumnStretch(1, 1);
    // Both field columns stretch, so the two columns of rates widen evenly.
    lTarifas->setColumnStretch(3, 1);

    // The two logos, each with its buttons under it.
    QGroupBox* logos = grupo(QStringLiteral("Logotipos"), PanelDatos);
    auto* lLogos = new QHBoxLayout(logos);
    lLogos->setContentsMargins(8, 6, 8, 8);
    lLogos->setSpacing(12);
    // Builds one logo column: caption, 128×72 image, then Cambiar and Quitar beneath. The
    // reference parameters fill the window's members, and the object names identify each button.
    const auto logo = [&](const QString& titulo, const QString& campo, const char* cargar, const char* quitar,
                          DBImage*& imagen, QToolButton*& btnCargar, QToolButton*& btnQuitar) {
        auto* columna = new QVBoxLayout;
        columna->setSpacing(3);
        auto* rotulo = new QLabel(titulo, logos);
        imagen = Enlazar(MarcoImagen(logos, 128, 72, QStringLiteral("Doble click sobre la imagen para cambiarla")), campo);
        btnCargar = boton(QStringLiteral("Cambiar"), QStringLiteral("Click para seleccionar la imagen"), cargar, logos);
        btnQuitar = boton(QStringLiteral("Quitar"), QStringLiteral("Quitar la imagen"), quitar, logos);
        auto* botones = new QHBoxLayout;
        botones->setSpacing(3);
        botones->addWidget(btnCargar);
        botones->addWidget(btnQuitar);
        columna->addWidget(rotulo);
        columna->addWidget(imagen);
        columna->addLayout(botones);
        columna->addStretch(1);
        lLogos->addLayout(columna);
        // Ties the image to its load and remove buttons.
        DeclararImagen(imagen, btnCargar, btnQuitar, QStringLiteral("Seleccionar Imagen"));
    };
    logo(QStringLiteral("Logotipo Fact."), QStringLiteral("LOGOTIPO"), "btnFoto", "btnQuitarFoto", DBImgLogotipo, btnFoto,
         btnQuitarFoto);
    logo(QStringLiteral("Logotipo KVO"), QStringLiteral("LOGOTIPOKVO"), "btnCambiarKVO", "btnQuitarKVO",
         DBImgLogotipoKVO, btnCambiarKVO, btnQuitarKVO);
    lLogos->addStretch(1);

    // What the printouts and the terminal do.
    QGroupBox* opciones = grupo(QStringLiteral("Opciones"), PanelDatos);
    auto* lOpciones = new QVBoxLayout(opciones);
    lOpciones->setContentsMargins(8, 6, 8, 8);
    lOpciones->setSpacing(2);
    const auto opcion = [&](const QString& texto, const QString& campo) {
        auto* c = Enlazar(new DBCheckBox(texto, opciones), campo);
        lOpciones->addWidget(c);
        return c;
    };
    DBChkImprimirTarifa = opcion(QStringLiteral("Imprimir Tarifas en Tickets/Facturas"), QStringLiteral("IMPRIMIR_TARIFA"));
    DBChkImprimirReferencia =
        opcion(QStringLiteral("Imprimir Referencia en tickets"), QStringLiteral("IMPRIMIR_REFERENCIA"));
    DBChkLogoFactura = opcion(QStringLiteral("Imprimir Logo Factura"), QStringLiteral("IMPRIMIR_LOGO_FACTURA"));
    DBChkLogoTicket = opcion(QStringLiteral("Imprimir Logo Ticket"), QStringLiteral("IMPRIMIR_LOGO_TICKET"));
    DBChkPedirPassCierre =
        opcion(QStringLiteral("Pedir clave al ciere/consulta de caja"), QStringLiteral("PEDIR_PASS_CIERRE"));
    DBChkHabitaciones = opcion(QStringLiteral("Gestión Habitaciones"), QStringLiteral("HAY_HABITACIONES"));
    DBChkModuloHotel = opcion(QStringLiteral("Módulo de hotel"), QStringLiteral("MODULO_HOTEL"));
    lOpciones->addStretch(1);

    auto* columnas = new QHBoxLayout;
    columnas->setSpacing(8);
    auto* c1 = new QVBoxLayout;
    c1->addWidget(datos);
    c1->addWidget(series);
    c1->addStretch(1);
    auto* c2 = new QVBoxLayout;
    c2->addWidget(textos, 1);
    c2->addWidget(tarifas);
    auto* c3 = new QVBoxLayout;
    c3->addWidget(logos);
    c3->addWidget(opciones, 1);
    // Widths in the ratio 4:4:3 between the three columns.
    columnas->addLayout(c1, 4);
    columnas->addLayout(c2, 4);
    columnas->addLayout(c3, 3);
    auto* panel = static_cast<QBoxLayout*>(PanelDatos->layout());
    // Inserted before the data panel layout's last item, so that item stays at the end.
    panel->insertLayout(panel->count() - 1, columnas);

    // Tab order: the details column top to bottom, the series and Activo, the texts, the rates,
    // then the options.
    QWidget* orden[] = {DBEdtNombreEstab, DBEdtNombre,   DBEdtDireccion, DBEdtPoblacion, DBEdtCPostal,
                        DBEdtProvincia,   DBEdtNif,      DBEdtTelefono,  DBEdtFax,       DBEdtSerieF1,
                        DBEdtSerieF2,     DBChkActivo,   DBEdtCabecera[0], DBEdtCabecera[1], DBEdtCabecera[2],
                        DBEdtCabecera[3], DBEdtPie[0],   DBEdtPie[1],    DBEdtPie[2],    DBEdtTarifa[0],
                        DBEdtTarifa[1],   DBEdtTarifa[2], DBEdtTarifa[3], DBEdtTarifa[4], DBChkImprimirTarifa,
                        DBChkImprimirReferencia, DBChkLogoFactura, DBChkLogoTicket, DBChkPedirPassCierre,
                        DBChkHabitaciones, DBChkModuloHotel};
    // Starts at 1 and links each control to the one before it.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);

    ALSeries = new QAction(this);
    ALSeries->setObjectName(QStringLiteral("ALSeries"));
    // Every state change of the data source runs the visibility rule again. The call below applies
    // it to the initial state.
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { ALSeriesUpdate(); });
    ALSeriesUpdate();
}

TfrmEstablecimientos::~TfrmEstablecimientos() = default;

// Asks for 1000×590 but never less than the layout's minimum.
QSize TfrmEstablecimientos::sizeHint() const { return QSize(1000, 590).expandedTo(minimumSizeHint()); }

void TfrmEstablecimientos::ALSeriesUpdate() {
    const DatasetState e = tblPrincipal.state();
    // Browsing hides SerieF2; Edit and Insert show it.
    DBEdtSerieF2->setVisible(e == DatasetState::Edit || e == DatasetState::Insert);
}

// Loads the invoice logo; the KVO logo below uses the same dialog caption.
void TfrmEstablecimientos::btnFotoClick() { CargarImagen(DBImgLogotipo, QStringLiteral("Seleccionar Imagen")); }

void TfrmEstablecimientos::btnCambiarKVOClick() {
    CargarImagen(DBImgLogotipoKVO, QStringLiteral("Seleccionar Imagen"));
}
