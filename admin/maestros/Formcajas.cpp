/*
 * Builds the cash desk window on PV_CAJAS. It has a numbered key panel and grid, a data panel
 * whose warehouse name is looked up in PV_ALMACEN, and four tabs: options, ticket printer, invoice
 * printer and peripherals. CrearPestana builds each printer tab, and MostrarImpresora keeps its
 * installed-printer list in step with the stored printer column. The scale and display ticks drive
 * AjustarPerifericos, which shows the peripherals tab and opens edit groups 3 and 4. It is rerun
 * from the stored values whenever the record or the dataset state changes. The hooks reread the
 * warehouses before new, edit and refresh, preset a new desk, and check the rate and numbering
 * before storing.
 */
#include "admin/maestros/Formcajas.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/maestros/ReglasCajas.h"
#include "admin/principal/Formbusquedaalmacenes.h"
#include "admin/principal/Formbusquedacajas.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/texto/Rutas.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace plataforma::ui;
using maestros::Rotulo;
using plataforma::bd::DatasetState;

TfrmCajas* frmCajas = nullptr;

namespace {

// The column name is used twice: to bind the picture-folder edit, and to read the column's size in
// BtnDirImgClick.
const QString kRutaImg = QStringLiteral("RUTA_IMG");
// These group numbers are passed to Enlazar for the scale and display fields. They are also the
// keys written into GruposEditables.
constexpr int kGrupoBascula = 3;
constexpr int kGrupoVisor = 4;

// Only Edit and Insert count as editing. The printer list uses this to decide whether a choice may
// write the column.
bool editando(const plataforma::bd::Dataset& d) {
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

// Returns the same edit, so Enlazar can be wrapped inline when a numeric field is created.
DBEdit* numero(DBEdit* e, int ancho) {
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(ancho);
    return e;
}

}  // namespace

TfrmCajas::TfrmCajas(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmCajas"));
    setWindowTitle(QStringLiteral("Cajas"));
    Tabla(QStringLiteral("PV_CAJAS"));
    // The closing takes the desk's stock from its warehouse.
    DeclararReferencia("ID_ALMACEN", "PV_ALMACEN");
    // tblAlmacenes shares the main table's connection. It backs the NombreAlmacen lookup, which
    // finds the PV_ALMACEN row with the desk's ID_ALMACEN and shows its NOMBRE.
    tblAlmacenes.setConnection(tblPrincipal.connection());
    tblAlmacenes.setTableName(QStringLiteral("PV_ALMACEN"));
    tblPrincipal.addLookupField(QStringLiteral("NombreAlmacen"), QStringLiteral("ID_ALMACEN"), &tblAlmacenes,
                                QStringLiteral("ID_ALMACEN"), QStringLiteral("NOMBRE"));

    // ---- Key panel: the name as a title, the id (the database numbers the desks), the list.
    const auto derecha = Qt::AlignRight | Qt::AlignVCenter;
    const maestros::PanelClaveNumerado clave = maestros::ClaveNumerada(
        *this, QStringLiteral("Id Caja:"), QStringLiteral("ID_CAJA"), QStringLiteral("NOMBRE"), "DBGCajas",
        {{QStringLiteral("ID_CAJA"), QStringLiteral("Id Caja"), 60, derecha},
         {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 230},
         {QStringLiteral("LIMITE_EFECTIVO"), QStringLiteral("Límite €"), 90, derecha},
         {QStringLiteral("NUM_DESDE"), QStringLiteral("Nº Desde"), 80, derecha},
         {QStringLiteral("NUM_HASTA"), QStringLiteral("Nª Hasta"), 80, derecha},
         {QStringLiteral("NUM_SIGUIENTE"), QStringLiteral("Nº Sig."), 80, derecha}},
        1);
    lblNombre = clave.Titulo;
    DBEdtIdCaja = clave.Id;
    DBGCajas = clave.Rejilla;
    DeclararBusqueda<TfrmBusquedaCajas>(DBEdtIdCaja, 1);

    // ---- Data panel. Its tabs can be looked through while browsing.
    PonerTag(PanelDatos, 2);
    // The cast assumes PanelDatos's layout is a QBoxLayout. The grid and the tabs are inserted
    // into it further down.
    auto* datos = static_cast<QBoxLayout*>(PanelDatos->layout());
    auto* filas = new QGridLayout;
    filas->setHorizontalSpacing(8);
    filas->setVerticalSpacing(5);
    DBEdtNombre = Enlazar(new DBEdit(PanelDatos), QStringLiteral("NOMBRE"));
    DBEdtCodigo = Enlazar(new DBEdit(PanelDatos), QStringLiteral("CODIGO"));
    DBEdtCodigo->setFixedWidth(110);
    DBEdtLimite = numero(Enlazar(new DBEdit(PanelDatos), QStringLiteral("LIMITE_EFECTIVO")), 90);
    DBEdtTarifa = numero(Enlazar(new DBEdit(PanelDatos), QStringLiteral("TARIFA")), 40);
    DBEdtTarifa->setToolTip(QStringLiteral("Tarifa de los tickets nuevos: del 1 al 5"));
    DBEdtIdSala = numero(Enlazar(new DBEdit(PanelDatos), QStringLiteral("ID_SALA")), 60);
    DBEdtIdSala->setToolTip(QStringLiteral("Sala que el plano de mesas muestra primero"));
    DBEdtNumDesde = numero(Enlazar(new DBEdit(PanelDatos), QStringLiteral("NUM_DESDE")), 90);
    DBEdtNumHasta = numero(Enlazar(new DBEdit(PanelDatos), QStringLiteral("NUM_HASTA")), 90);
    DBEdtNumSiguiente = numero(Enlazar(new DBEdit(PanelDatos), QStringLiteral("NUM_SIGUIENTE")), 90);
    DBEdtIdAlmacen = numero(Enlazar(new DBEdit(PanelDatos), QStringLiteral("ID_ALMACEN")), 60);
    btnAlmacen = DeclararLista<TfrmBusquedaAlmacenes>(DBEdtIdAlmacen);
    // This edit is bound to the lookup field rather than a stored column, and SoloMuestra sets it
    // to display only.
    DBEdtNombreAlmacen = new DBEdit(PanelDatos);
    DBEdtNombreAlmacen->setDataSource(&dsPrincipal);
    DBEdtNombreAlmacen->setFieldName(QStringLiteral("NombreAlmacen"));
    maestros::SoloMuestra(DBEdtNombreAlmacen);
    DBEdtRutaImg = Enlazar(new DBEdit(PanelDatos), kRutaImg);
    btnDirImg = new QToolButton(PanelDatos);
    btnDirImg->setObjectName(QStringLiteral("btnDirImg"));
    btnDirImg->setText(QStringLiteral("..."));
    btnDirImg->setToolTip(QStringLiteral("Buscar Dato"));
    btnDirImg->setFocusPolicy(Qt::NoFocus);
    PonerTag(btnDirImg, 1);
    // Any error raised by the folder choice goes through runShowingErrors instead of escaping the
    // slot.
    connect(btnDirImg, &QToolButton::clicked, this, [this] { runShowingErrors([this] { BtnDirImgClick(); }); });

    // Builds one horizontal row. estirar adds a trailing stretch so the widgets stay packed to the
    // left.
    const auto enFila = [](std::initializer_list<QWidget*> ws, bool estirar) {
        auto* f = new QHBoxLayout;
        f->setSpacing(6);
        for (QWidget* w : ws) f->addWidget(w);
        if (estirar) f->addStretch(1);
        return f;
    };
    const auto rotulo = [this](const char* texto, QWidget* control) {
        return Rotulo(QString::fromUtf8(texto), PanelDatos, control);
    };
    // r advances only where r++ appears. On the limit row, for example, the limit fills columns 0
    // and 1 and the rate label fills column 2, all on row 1; row 2 begins only after the rate's
    // layout is placed in column 3.
    int r = 0;
    filas->addWidget(rotulo("Nombre:", DBEdtNombre), r, 0, Qt::AlignRight);
    filas->addLayout(enFila({DBEdtNombre, rotulo("Código:", DBEdtCodigo), DBEdtCodigo}, false), r++, 1, 1, 3);
    filas->addWidget(rotulo("Límite efectivo:", DBEdtLimite), r, 0, Qt::AlignRight);
    filas->addLayout(enFila({DBEdtLimite, new QLabel(QStringLiteral("€"), PanelDatos)}, true), r, 1);
    filas->addWidget(rotulo("Tarifa por Def.", DBEdtTarifa), r, 2, Qt::AlignRight);
    filas->addLayout(
        enFila({DBEdtTarifa, rotulo("Sala Mesa Def.", DBEdtIdSala), DBEdtIdSala}, true), r++, 3);
    filas->addWidget(rotulo("Nº Desde:", DBEdtNumDesde), r, 0, Qt::AlignRight);
    filas->addLayout(enFila({DBEdtNumDesde, rotulo("Nº Hasta:", DBEdtNumHasta), DBEdtNumHasta}, true), r, 1);
    filas->addWidget(rotulo("Nº Siguiente:", DBEdtNumSiguiente), r, 2, Qt::AlignRight);
    filas->addWidget(DBEdtNumSiguiente, r++, 3, Qt::AlignLeft);
    filas->addWidget(rotulo("Almacén :", DBEdtIdAlmacen), r, 0, Qt::AlignRight);
    filas->addLayout(enFila({DBEdtIdAlmacen, btnAlmacen, DBEdtNombreAlmacen}, false), r++, 1, 1, 3);
    filas->addWidget(rotulo("Ruta Img.:", DBEdtRutaImg), r, 0, Qt::AlignRight);
    filas->addLayout(enFila({DBEdtRutaImg, btnDirImg}, false), r++, 1, 1, 3);
    filas->setColumnStretch(1, 1);
    filas->setColumnStretch(3, 1);
    // Inserting at count() - 1 puts the grid before the panel's last layout item, which stays
    // last. With three items, the grid goes in at index 2.
    datos->insertLayout(datos->count() - 1, filas);

    // ---- The tabs.
    pcCaja = new QTabWidget(PanelDatos);
    pcCaja->setObjectName(QStringLiteral("pcCaja"));
    const auto pagina = [this](const char* nombre, const QString& titulo) {
        auto* p = new QWidget;
        p->setObjectName(QLatin1String(nombre));
        pcCaja->addTab(p, titulo);
        return p;
    };
    tsOpciones = pagina("tsOpciones", QStringLiteral("Opciones"));
    tsImpresoraTicket = pagina("tsImpresoraTicket", QStringLiteral("Impresora de Ticket"));
    tsImpresoraFacturas = pagina("tsImpresoraFacturas", QStringLiteral("Impresora de Facturas"));
    tsPerifericos = pagina("tsPerifericos", QStringLiteral("Otros Perifericos"));

    {
        auto* g = new QGridLayout(tsOpciones);
        g->setHorizontalSpacing(24);
        const auto casilla = [this](const char* texto, const char* campo) {
            return Enlazar(new DBCheckBox(QString::fromUtf8(texto), tsOpciones), QLatin1String(campo));
        };
        DBChkImprimeTicket = casilla("Imprime Ticket", "IMPRIME_TICKET");
        DBChkImpresora = casilla("Impresora", "IMPRESORA");
        DBCBVisor = casilla("Visor", "VISOR");
        DBChkCajon = casilla("Cajón", "CAJON");
        DBChkControlEfectivo = casilla("Control efectivo", "CONTROL_EFECTIVO");
        DBChkActivo = casilla("Activo", "ACTIVO");
        DBChkBeep = casilla("Beep al añadir artículo", "BEEP_ARTICULO");
        DBCBBascula = casilla("Báscula", "BASCULA");
        DBChkIvaIncluido = casilla("I.V.A Incluido", "IVA_INCLUIDO");
        DBChkObligatorioCubiertos = casilla("Obligatorio cubiertos", "OBLIGATORIO_CUBIERTOS");
        // These two boxes are hidden but stay bound to their columns, so their values are still
        // loaded and stored.
        DBChkIvaIncluido->hide();
        DBChkObligatorioCubiertos->hide();
        g->addWidget(DBChkActivo, 0, 0);
        g->addWidget(DBChkImprimeTicket, 1, 0);
        g->addWidget(DBChkImpresora, 2, 0);
        g->addWidget(DBChkCajon, 0, 1);
        g->addWidget(DBChkControlEfectivo, 1, 1);
        g->addWidget(DBChkBeep, 2, 1);
        g->addWidget(DBCBBascula, 0, 2);
        g->addWidget(DBCBVisor, 1, 2);
        g->setColumnStretch(3, 1);
        g->setRowStretch(3, 1);
    }
    // Each printer tab has its own mode column and printer column.
    Ticket = CrearPestana(tsImpresoraTicket, QStringLiteral("MODO"), QStringLiteral("NOMBRE_IMPRESORA"));
    Facturas = CrearPestana(tsImpresoraFacturas, QStringLiteral("MODOF"), QStringLiteral("NOMBRE_IMPRESORAF"));
    {
        auto* g = new QGridLayout(tsPerifericos);
        g->setHorizontalSpacing(8);
        // The scale's fields are group 3, the display's group 4: each open only
        // while its device is ticked.
        PonerTag(tsPerifericos, 1);
        const auto lista = [this](const char* campo, const QStringList& valores, int grupo) {
            auto* c = Enlazar(new DBComboBox(tsPerifericos), QLatin1String(campo), grupo);
            c->setItems(valores);
            c->setMinimumWidth(150);
            return c;
        };
        const QString puertos = QStringLiteral("«COM n» es el dispositivo del ajuste PUERTOn del puesto "
                                               "(/dev/ttyUSB<n-1> si no lo tiene)");
        // The scale and display lists are bound with their group numbers, so AjustarPerifericos
        // can open or close each set.
        DBCBPuertoBascula = lista("PUERTO_BASCULA", PuertosCaja(), kGrupoBascula);
        DBCBPuertoBascula->setToolTip(puertos);
        DBCBProtocoloBascula =
            lista("PROTOCOLO_BASCULA", {QStringLiteral("COMPUTER SET"), QStringLiteral("MICRO DISSENY")}, kGrupoBascula);
        DBCBProtocoloVisor = lista("PROTOCOLO_VISOR", {QStringLiteral("AEDEX"), QStringLiteral("EPSON")}, kGrupoVisor);
        DBCBPuertoVisor = lista("PUERTO_VISOR", PuertosCaja(), kGrupoVisor);
        DBCBPuertoVisor->setToolTip(puertos);
        DBEdtTextoVisor = Enlazar(new DBEdit(tsPerifericos), QStringLiteral("TEXTO_VISOR"), kGrupoVisor);
        DBEdtTiempoVisor = numero(Enlazar(new DBEdit(tsPerifericos), QStringLiteral("TIEMPO_VISOR"), kGrupoVisor), 50);
        const auto rot = [this](const char* texto, QWidget* control) {
            return Rotulo(QString::fromUtf8(texto), tsPerifericos, control);
        };
        g->addWidget(rot("Puerto Báscula:", DBCBPuertoBascula), 0, 0, Qt::AlignRight);
        g->addWidget(DBCBPuertoBascula, 0, 1);
        g->addWidget(rot("Protocolo Báscula", DBCBProtocoloBascula), 0, 2, Qt::AlignRight);
        g->addWidget(DBCBProtocoloBascula, 0, 3);
        g->addWidget(rot("Puerto Visor", DBCBPuertoVisor), 1, 0, Qt::AlignRight);
        g->addWidget(DBCBPuertoVisor, 1, 1);
        g->addWidget(rot("Protocolo Visor", DBCBProtocoloVisor), 1, 2, Qt::AlignRight);
        g->addWidget(DBCBProtocoloVisor, 1, 3);
        g->addWidget(rot("Texto Inicio Visor", DBEdtTextoVisor), 2, 0, Qt::AlignRight);
        g->addWidget(DBEdtTextoVisor, 2, 1, 1, 3);
        g->addWidget(rot("T. Inactividad", DBEdtTiempoVisor), 3, 0, Qt::AlignRight);
        auto* segundos = new QHBoxLayout;
        segundos->addWidget(DBEdtTiempoVisor);
        segundos->addWidget(new QLabel(QStringLiteral("sec."), tsPerifericos));
        segundos->addStretch(1);
        g->addLayout(segundos, 3, 1);
        g->setColumnStretch(4, 1);
        g->setRowStretch(4, 1);
    }
    // The same insertion as the grid: the tabs land after the grid and before the last item.
    // Stretch 1 gives the tabs the panel's spare height.
    datos->insertWidget(datos->count() - 1, pcCaja, 1);

    // clicked fires only on a user's click, not on setChecked. The new tick is therefore applied
    // at once, together with the other box's current state.
    connect(DBCBBascula, &QAbstractButton::clicked, this,
            [this](bool marcada) { AjustarPerifericos(marcada, DBCBVisor->isChecked()); });
    connect(DBCBVisor, &QAbstractButton::clicked, this,
            [this](bool marcada) { AjustarPerifericos(DBCBBascula->isChecked(), marcada); });
    // Only a null field pointer reruns the adjustment. Single-field changes pass a field and are
    // ignored, because the ticks are handled above.
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        if (!f) AjustarPerifericosDeLaCaja();
    });
    // Entering edit or cancelling reapplies the layout from the stored BASCULA and VISOR values.
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { AjustarPerifericosDeLaCaja(); });

    QWidget* orden[] = {DBEdtNombre,   DBEdtCodigo,       DBEdtLimite,    DBEdtTarifa, DBEdtIdSala,
                        DBEdtNumDesde, DBEdtNumHasta,     DBEdtNumSiguiente, DBEdtIdAlmacen, DBEdtRutaImg};
    // The widgets are chained in pairs starting at i = 1, so the ten widgets give nine links.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
    // The tab is hidden and both groups are closed until a record is shown. Disponer is skipped
    // here while the table is inactive.
    AjustarPerifericos(false, false);
}

TfrmCajas::~TfrmCajas() = default;

// expandedTo never returns less than the minimum. A minimum of 800×500 gives 800×600.
QSize TfrmCajas::sizeHint() const { return QSize(760, 600).expandedTo(minimumSizeHint()); }

TfrmCajas::PestanaImpresora TfrmCajas::CrearPestana(QWidget* pagina, const QString& modo, const QString& impresora) {
    PestanaImpresora p;
    p.Grafico = Enlazar(new DBCheckBox(QStringLiteral("Modo Gráfico"), pagina), modo);
    // Both boxes are bound to the same mode column with swapped value pairs. Ticking one writes
    // the value that unticks the other.
    p.Grafico->setValues(QStringLiteral("1"), QStringLiteral("0"));
    p.Grafico->setToolTip(QStringLiteral("Impresora instalada en el equipo; el terminal le envía las páginas"));
    p.Texto = Enlazar(new DBCheckBox(QStringLiteral("Modo Texto"), pagina), modo);
    p.Texto->setValues(QStringLiteral("0"), QStringLiteral("1"));
    p.Texto->setToolTip(QStringLiteral("Impresora de tickets: el terminal escribe el texto en el dispositivo o "
                                       "fichero, o lo envía tal cual a la impresora instalada de ese nombre"));
    p.Impresoras = new QComboBox(pagina);
    p.Impresoras->setMinimumWidth(320);
    // The list is filled once, when the form is built. A printer installed later is not listed
    // until the form is created again.
    p.Impresoras->addItems(plataforma::dispositivos::installedPrinters());
    PonerTag(p.Impresoras, 1);
    p.lblImpresora = Rotulo(QStringLiteral("Impresora:"), pagina, p.Impresoras);
    p.Puerto = Enlazar(new DBEdit(pagina), impresora);
    p.Puerto->setMinimumWidth(320);
    p.Puerto->setToolTip(QStringLiteral("Dispositivo (/dev/usb/lp0), fichero o nombre de una impresora instalada"));
    p.lblPuerto = Rotulo(QStringLiteral("Puerto :"), pagina, p.Puerto);

    auto* g = new QGridLayout(pagina);
    g->setHorizontalSpacing(8);
    auto* modos = new QHBoxLayout;
    modos->setSpacing(24);
    modos->addWidget(p.Grafico);
    modos->addWidget(p.Texto);
    modos->addStretch(1);
    g->addLayout(modos, 0, 0, 1, 3);
    g->addWidget(p.lblImpresora, 1, 0, Qt::AlignRight);
    g->addWidget(p.Impresoras, 1, 1);
    g->addWidget(p.lblPuerto, 2, 0, Qt::AlignRight);
    g->addWidget(p.Puerto, 2, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);

    // The mode box that becomes ticked shows its way of naming the printer.
    const auto mostrar = [p](bool grafico) {
        p.lblImpresora->setVisible(grafico);
        p.Impresoras->setVisible(grafico);
        p.lblPuerto->setVisible(!grafico);
        p.Puerto->setVisible(!grafico);
    };
    // Each box reacts only to becoming ticked. The untick that the other box receives does not
    // flip the tab back.
    connect(p.Grafico, &QAbstractButton::toggled, this, [mostrar](bool marcada) {
        if (marcada) mostrar(true);
    });
    connect(p.Texto, &QAbstractButton::toggled, this, [mostrar](bool marcada) {
        if (marcada) mostrar(false);
    });
    // The tab starts in the text-mode layout until a loaded record ticks graphic mode.
    mostrar(false);
    // A printer chosen in the list goes into the column; the column's value, however
    // it changes, is chosen in the list.
    connect(p.Impresoras, &QComboBox::activated, this, [this, p](int i) {
        if (i >= 0 && editando(tblPrincipal))
            p.Puerto->writeText(p.Impresoras->itemText(i));
        else
            MostrarImpresora(p);
    });
    // Any change to the column text, whether typed, loaded or written from the list, resyncs the
    // list.
    connect(p.Puerto, &QLineEdit::textChanged, this, [this, p] { MostrarImpresora(p); });
    return p;
}

void TfrmCajas::MostrarImpresora(const PestanaImpresora& p) {
    const QString nombre = p.Puerto->text();
    // MatchFixedString compares without regard to case, so a column holding "epson" selects an
    // item "EPSON". An empty name skips the search.
    const int i = nombre.isEmpty() ? -1 : p.Impresoras->findText(nombre, Qt::MatchFixedString);
    // Index -1 leaves the list with no selection, so the placeholder is shown. It reads as the
    // default printer when the name is empty, or names the missing printer otherwise.
    p.Impresoras->setCurrentIndex(i);
    p.Impresoras->setPlaceholderText(nombre.isEmpty() ? QStringLiteral("(la predeterminada)")
                                                      : QStringLiteral("%1 (no está instalada en este equipo)").arg(nombre));
}

void TfrmCajas::AjustarPerifericos(bool bascula, bool visor) {
    // The peripherals tab is shown if either device is ticked.
    pcCaja->setTabVisible(pcCaja->indexOf(tsPerifericos), bascula || visor);
    GruposEditables[kGrupoBascula] = bascula;
    GruposEditables[kGrupoVisor] = visor;
    if (tblPrincipal.active()) Disponer();
}

void TfrmCajas::AjustarPerifericosDeLaCaja() {
    // Without an active table there is no record to read the ticks from.
    if (!tblPrincipal.active()) return;
    AjustarPerifericos(tblPrincipal.fieldByName(QStringLiteral("BASCULA"))->asBoolean(),
                       tblPrincipal.fieldByName(QStringLiteral("VISOR"))->asBoolean());
}

void TfrmCajas::AbrirTablasAuxiliares() {
    // The display format is set when the auxiliary tables open, while the field is available.
    tblPrincipal.fieldByName(QStringLiteral("LIMITE_EFECTIVO"))->setDisplayFormat(QStringLiteral("#,##0.00"));
    maestros::ReleerConBuscados(tblPrincipal, {&tblAlmacenes});
}

// The warehouse names looked up while a desk is typed, and after a refresh, are those of now.
bool TfrmCajas::AntesNuevo(QObject*) {
    maestros::Releer({&tblAlmacenes});
    return true;
}

bool TfrmCajas::AntesEditar(QObject*) {
    maestros::Releer({&tblAlmacenes});
    return true;
}

bool TfrmCajas::AntesRefrescar(QObject*) {
    maestros::Releer({&tblAlmacenes});
    return true;
}

void TfrmCajas::InicializarNuevo() {
    // Each default is written as a qlonglong QVariant.
    const auto poner = [this](const char* campo, std::int64_t valor) {
        tblPrincipal.fieldByName(QLatin1String(campo))->setValue(QVariant(static_cast<qlonglong>(valor)));
    };
    poner("NUM_DESDE", kNumDesdeNueva);
    poner("NUM_HASTA", kNumHastaNueva);
    poner("NUM_SIGUIENTE", kNumSiguienteNueva);
    poner("TARIFA", 1);
    // Value 0 on MODO and MODOF ticks the text-mode box of each printer tab.
    poner("MODO", 0);
    poner("MODOF", 0);
}

bool TfrmCajas::AntesAceptar(QObject*) {
    const auto valor = [this](const char* campo) {
        // The checks read field values through maestros::Entero, not the edits' texts.
        return maestros::Entero(tblPrincipal.fieldByName(QLatin1String(campo)));
    };
    const std::optional<ReparoCaja> reparo =
        ComprobarCaja({valor("TARIFA"), valor("NUM_DESDE"), valor("NUM_HASTA"), valor("NUM_SIGUIENTE")});
    // An empty result means the desk passes. Otherwise the message is shown and focus moves to the
    // field it names.
    if (!reparo) return true;
    showMessage(reparo->mensaje, QString(), Icon::Information);
    using Campo = ReparoCaja::Campo;
    DBEdit* caja = nullptr;
    // The switch maps each of the four fields ComprobarCaja can report to its edit.
    switch (reparo->campo) {
    case Campo::Tarifa: caja = DBEdtTarifa; break;
    case Campo::NumDesde: caja = DBEdtNumDesde; break;
    case Campo::NumHasta: caja = DBEdtNumHasta; break;
    case Campo::NumSiguiente: caja = DBEdtNumSiguiente; break;
    }
    correctIn(caja);
    return false;
}

void TfrmCajas::BtnDirImgClick() {
    // Does nothing while the edit is read-only.
    if (DBEdtRutaImg->isReadOnly()) return;
    const std::optional<QString> carpeta = folderDialog(QStringLiteral("Carpeta de imágenes de la caja"),
                                                        plataforma::texto::localPath(DBEdtRutaImg->text()));
    if (!carpeta) return;
    // A size of 0 or less counts as no limit. Otherwise a folder of 120 characters against a limit
    // of 100 shows the message, and the stored path is kept.
    const int maximo = tblPrincipal.fieldByName(kRutaImg)->textSize();
    const qsizetype largo = plataforma::texto::charCount(*carpeta);
    if (maximo > 0 && largo > maximo) {
        showMessage(QStringLiteral("La carpeta «%1» tiene %2 caracteres y la ruta de imágenes admite %3.\n"
                                   "Elija una carpeta de nombre más corto; la ruta que había se conserva.")
                        .arg(*carpeta)
                        .arg(largo)
                        .arg(maximo),
                    QString(), Icon::Information);
        return;
    }
    // The folder is written through the edit, so it reaches RUTA_IMG like typed text.
    DBEdtRutaImg->writeText(*carpeta);
}
