/*
 * Edits PV_CONFIGCOBRO, one row per cash desk keyed by ID_CAJA, with the desk's name looked up in
 * PV_CAJAS. The constructor builds nine groups through CrearGrupo: eight numbered buttons and the
 * quick-payment one. Each group binds its payment method, caption and picture to fields whose
 * names end in the button's suffix, and adds a lookup of the method's name in PV_FORMASPAGO.
 * Before a new row, an edit or a refresh, both auxiliary tables are reread so the lookups are
 * current. AntesAceptar refuses a row whose desk is empty or is not in PV_CAJAS.
 */
#include "admin/maestros/Formconfigformapago.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/principal/Formbusquedacajas.h"
#include "admin/principal/Formbusquedaformaspago.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using namespace plataforma::ui;
using maestros::Rotulo;

TfrmConfigFormaPago* frmConfigFormaPago = nullptr;

namespace {

// The picture buttons take no focus, so Tab moves only between the fields chained at the end of
// the constructor.
QToolButton* botonImagen(const QString& texto, const QString& pista, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setText(texto);
    b->setToolTip(pista);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TfrmConfigFormaPago::TfrmConfigFormaPago(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmConfigFormaPago"));
    setWindowTitle(QStringLiteral("Configurar forma de pago"));
    Tabla(QStringLiteral("PV_CONFIGCOBRO"));
    tblCajas.setConnection(tblPrincipal.connection());
    tblCajas.setTableName(QStringLiteral("PV_CAJAS"));
    tblFormasPago.setConnection(tblPrincipal.connection());
    tblFormasPago.setTableName(QStringLiteral("PV_FORMASPAGO"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("ID_CAJA"));
    // NombreCaja shows the NOMBRE of the tblCajas row whose ID_CAJA equals the row's desk.
    tblPrincipal.addLookupField(QStringLiteral("NombreCaja"), QStringLiteral("ID_CAJA"), &tblCajas,
                                QStringLiteral("ID_CAJA"), QStringLiteral("NOMBRE"));

    // ---- Key panel: the desk, and the grid of the desks configured.
    DBEdtIdCaja = Campo<DBEdit>(PanelClave, QStringLiteral("Caja :"), QStringLiteral("ID_CAJA"));
    DBEdtIdCaja->setAlignment(Qt::AlignRight);
    DBEdtIdCaja->setFixedWidth(70);
    DBEdtNombreCaja = new DBEdit(PanelClave);
    DBEdtNombreCaja->setDataSource(&dsPrincipal);
    DBEdtNombreCaja->setFieldName(QStringLiteral("NombreCaja"));
    DBEdtNombreCaja->setMinimumWidth(260);
    maestros::SoloMuestra(DBEdtNombreCaja);
    btnBuscarCaja = new QToolButton(PanelClave);
    btnBuscarCaja->setObjectName(QStringLiteral("btnBuscarCaja"));
    btnBuscarCaja->setDefaultAction(BuscarBtn);  // the record search, enabled as it is
    btnBuscarCaja->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnBuscarCaja->setIconSize(QSize(16, 16));
    btnBuscarCaja->setFocusPolicy(Qt::NoFocus);
    Colocar(PanelClave, QString(), DBEdtNombreCaja, DBEdtIdCaja);
    Colocar(PanelClave, QString(), btnBuscarCaja, DBEdtIdCaja);
    DeclararBusqueda<TfrmBusquedaCajas>(DBEdtIdCaja, 1);
    DBGridPrincipal->setColumns(
        {{QStringLiteral("ID_CAJA"), QStringLiteral("Id Caja"), 70, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("NombreCaja"), QStringLiteral("Nombre"), 300}});
    DBGridPrincipal->setMinimumHeight(90);

    // ---- Data panel: the nine buttons, three to a row.
    auto* datos = static_cast<QBoxLayout*>(PanelDatos->layout());
    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(8);
    rejilla->setVerticalSpacing(6);
    // Buttons go row by row, three to a row: row i/3, column i%3. Button 1 lands at (0,0) and
    // button 8 (i = 7) at (2,1), which leaves cell (2,2) for the quick payment.
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i + 1);
        // The field names come from the index: i = 0 gives FormaPagoB1, TextoB1, ImgB1 and the
        // lookup NombreFormaPagoB1.
        Botones[static_cast<size_t>(i)] =
            CrearGrupo(QStringLiteral("Botón ") + n, QStringLiteral("FormaPagoB") + n, QStringLiteral("TextoB") + n,
                       QStringLiteral("ImgB") + n, QStringLiteral("NombreFormaPagoB") + n);
        rejilla->addWidget(Botones[static_cast<size_t>(i)].Grupo, i / 3, i % 3);
    }
    CobroRapido = CrearGrupo(QStringLiteral("Botón Cobro Rápido"), QStringLiteral("FormaPagoRapido"),
                             QStringLiteral("TextoPagoRapido"), QStringLiteral("ImgPagoRapido"),
                             QStringLiteral("NombreFormaPagoRapido"));
    // The quick payment shows its picture alone: its caption is never shown.
    CobroRapido.lblTexto->hide();
    CobroRapido.Texto->hide();
    rejilla->addWidget(CobroRapido.Grupo, 2, 2);
    // Equal stretch, so the three columns of groups share the width evenly.
    for (int c = 0; c < 3; ++c) rejilla->setColumnStretch(c, 1);
    // Inserted before the data panel layout's last item, so that item stays at the end.
    datos->insertLayout(datos->count() - 1, rejilla);

    QWidget* anterior = DBEdtIdCaja;
    // Tab goes from the desk id through each group's method and caption, in button order, ending
    // with the quick payment.
    for (GrupoBoton* g : {&Botones[0], &Botones[1], &Botones[2], &Botones[3], &Botones[4], &Botones[5], &Botones[6],
                          &Botones[7], &CobroRapido})
        for (QWidget* w : {static_cast<QWidget*>(g->FormaPago), static_cast<QWidget*>(g->Texto)}) {
            setTabOrder(anterior, w);
            anterior = w;
        }
}

TfrmConfigFormaPago::~TfrmConfigFormaPago() = default;

// Asks for 900×600 but never less than the layout's minimum.
QSize TfrmConfigFormaPago::sizeHint() const { return QSize(900, 600).expandedTo(minimumSizeHint()); }

TfrmConfigFormaPago::GrupoBoton TfrmConfigFormaPago::CrearGrupo(const QString& titulo, const QString& forma,
                                                                const QString& texto, const QString& imagen,
                                                                const QString& nombre) {
    // Each group adds its own lookup field: the method id in column forma maps to PV_FORMASPAGO's
    // NOMBRE, shown under the name nombre.
    tblPrincipal.addLookupField(nombre, forma, &tblFormasPago, QStringLiteral("ID_FORMAPAGO"), QStringLiteral("NOMBRE"));
    GrupoBoton g;
    g.Grupo = new QGroupBox(titulo, PanelDatos);
    PonerTag(g.Grupo, 1);
    g.FormaPago = Enlazar(new DBEdit(g.Grupo), forma);
    g.FormaPago->setAlignment(Qt::AlignRight);
    g.FormaPago->setFixedWidth(40);
    // The list button DeclararLista returns is kept so it can sit beside the method field in the
    // layout below.
    g.btnLista = DeclararLista<TfrmBusquedaFormasPago>(g.FormaPago);
    g.NombreFormaPago = new DBEdit(g.Grupo);
    g.NombreFormaPago->setDataSource(&dsPrincipal);
    g.NombreFormaPago->setFieldName(nombre);
    g.NombreFormaPago->setMinimumWidth(50);
    // The method's name only shows the lookup; the id is what is typed or picked.
    maestros::SoloMuestra(g.NombreFormaPago);
    g.Texto = Enlazar(new DBEdit(g.Grupo), texto);
    g.lblTexto = Rotulo(QStringLiteral("Texto"), g.Grupo, g.Texto);
    g.Imagen = Enlazar(new DBImage(g.Grupo), imagen);
    g.Imagen->setFixedSize(52, 52);
    g.Imagen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    g.Imagen->setStretch(true);
    g.Imagen->setFrameStyle(QFrame::Box | QFrame::Plain);
    g.Imagen->setAutoFillBackground(true);
    {
        QPalette p = g.Imagen->palette();
        p.setColor(QPalette::Window, Qt::white);
        g.Imagen->setPalette(p);
    }
    g.Imagen->setToolTip(QStringLiteral("Click sobre la imagen para añadir o cambiar la imagen del botón"));
    g.btnImagen = botonImagen(QStringLiteral("..."), QStringLiteral("Click para seleccionar la imagen"), g.Grupo);
    g.btnQuitarImagen = botonImagen(QStringLiteral("Quitar"), QStringLiteral("Quitar la imagen"), g.Grupo);
    // Ties the picture to its choose and remove buttons, so both act on this group's image field.
    DeclararImagen(g.Imagen, g.btnImagen, g.btnQuitarImagen, QStringLiteral("Seleccionar ruta ..."), true);

    // The method and the caption at the left, the picture at the right with its
    // two buttons under the caption.
    auto* l = new QGridLayout(g.Grupo);
    l->setContentsMargins(8, 4, 8, 6);
    l->setHorizontalSpacing(6);
    l->setVerticalSpacing(4);
    auto* metodo = new QHBoxLayout;
    metodo->setSpacing(4);
    metodo->addWidget(g.FormaPago);
    metodo->addWidget(g.btnLista);
    metodo->addWidget(g.NombreFormaPago, 1);
    l->addWidget(Rotulo(QStringLiteral("Forma Pago"), g.Grupo, g.FormaPago), 0, 0);
    l->addLayout(metodo, 0, 1);
    l->addWidget(g.lblTexto, 1, 0);
    l->addWidget(g.Texto, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(4);
    botones->addStretch(1);
    botones->addWidget(g.btnImagen);
    botones->addWidget(g.btnQuitarImagen);
    l->addWidget(Rotulo(QStringLiteral("Imagen"), g.Grupo, g.Imagen), 2, 0);
    l->addLayout(botones, 2, 1);
    // The picture spans the group's three rows in column 2, centred.
    l->addWidget(g.Imagen, 0, 2, 3, 1, Qt::AlignCenter);
    // Only the fields' column stretches, so the labels and the 52×52 picture keep their size.
    l->setColumnStretch(1, 1);
    return g;
}

void TfrmConfigFormaPago::AbrirTablasAuxiliares() {
    maestros::ReleerConBuscados(tblPrincipal, {&tblCajas, &tblFormasPago});
}

// The names looked up while a row is typed, and after a refresh, are those of now.
bool TfrmConfigFormaPago::AntesNuevo(QObject*) {
    maestros::Releer({&tblCajas, &tblFormasPago});
    return true;
}

bool TfrmConfigFormaPago::AntesEditar(QObject*) {
    maestros::Releer({&tblCajas, &tblFormasPago});
    return true;
}

bool TfrmConfigFormaPago::AntesRefrescar(QObject*) {
    maestros::Releer({&tblCajas, &tblFormasPago});
    return true;
}

bool TfrmConfigFormaPago::AntesAceptar(QObject*) {
    // Empty when the desk field holds no integer, which leads to the first message.
    const std::optional<std::int64_t> caja = maestros::Entero(tblPrincipal.fieldByName(QStringLiteral("ID_CAJA")));
    QString mensaje;
    if (!caja)
        mensaje = QStringLiteral("Escriba el número de la caja cuyos botones de cobro se configuran.");
    else if (tblPrincipal.connection()
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM PV_CAJAS WHERE ID_CAJA = :caja"),
                          {{QStringLiteral("caja"), QVariant(static_cast<qlonglong>(*caja))}})
                 .toInt() == 0)
        mensaje = QStringLiteral("No hay ninguna caja con el número %1: créela antes en la ventana «Cajas».").arg(*caja);
    // No message means both checks passed and the accept goes on.
    if (mensaje.isEmpty()) return true;
    showMessage(mensaje, QString(), Icon::Information);
    // Focus goes back to the desk field, and returning false stops the accept.
    correctIn(DBEdtIdCaja);
    return false;
}
