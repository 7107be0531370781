/*
 * Builds the window that edits PV_FORMASPAGO, with PV_TIPOSCOBRO opened on the same connection for
 * the grid's TipoCobro column and for the kind combo. The constructor lays out a key panel through
 * ClaveNumerada, then the code, name and kind rows, then two group boxes for voucher value and
 * checkout behaviour. Deleting and saving ask MotivoNoBorrar and MotivoTipo for a reason to
 * refuse. When one comes back, the window shows it as an information message and the operation is
 * cancelled by the false result.
 */
#include "admin/maestros/Formformaspago.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/maestros/ReglasFormasPago.h"
#include "admin/principal/Formbusquedaformaspago.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>

using namespace plataforma::ui;
using maestros::Rotulo;

TfrmFormasPago* frmFormasPago = nullptr;

TfrmFormasPago::TfrmFormasPago(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmFormasPago"));
    setWindowTitle(QStringLiteral("Formas de Pago"));
    Tabla(QStringLiteral("PV_FORMASPAGO"));
    // Set before addLookupField, which resolves TIPO_COBRO against IdTipoCobro and shows
    // Descripcion.
    tblTiposCobro.setConnection(tblPrincipal.connection());
    tblTiposCobro.setTableName(QStringLiteral("PV_TIPOSCOBRO"));
    tblTiposCobro.setIndexFieldNames(QStringLiteral("IdTipoCobro"));
    dsTiposCobro.setDataSet(&tblTiposCobro);
    tblPrincipal.addLookupField(QStringLiteral("TipoCobro"), QStringLiteral("TIPO_COBRO"), &tblTiposCobro,
                                QStringLiteral("IdTipoCobro"), QStringLiteral("Descripcion"));

    // ---- Key panel: the name as a title, the id (the database numbers the methods), the list.
    const maestros::PanelClaveNumerado clave = maestros::ClaveNumerada(
        *this, QStringLiteral("Id Forma Pago:"), QStringLiteral("ID_FORMAPAGO"), QStringLiteral("NOMBRE"),
        "DBGFormasPago",
        {{QStringLiteral("ID_FORMAPAGO"), QStringLiteral("Id Forma Pago"), 100, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 280},
         {QStringLiteral("TipoCobro"), QStringLiteral("Tipo Cobro"), 140}},
        1);
    // The title, id box and grid are the pieces ClaveNumerada created; they are kept for other
    // code to reach.
    lblNombre = clave.Titulo;
    DBEdtIdFormaPago = clave.Id;
    DBGFormasPago = clave.Rejilla;
    DeclararBusqueda<TfrmBusquedaFormasPago>(DBEdtIdFormaPago, 1);

    // ---- Data panel: what it is, then what the terminal does with it.
    auto* datos = static_cast<QBoxLayout*>(PanelDatos->layout());
    auto* quien = new QGridLayout;
    quien->setHorizontalSpacing(8);
    quien->setVerticalSpacing(5);
    DBEdtCodigo = Enlazar(new DBEdit(PanelDatos), QStringLiteral("CODIGO"));
    DBEdtCodigo->setMaximumWidth(140);
    DBEdtNombre = Enlazar(new DBEdit(PanelDatos), QStringLiteral("NOMBRE"));
    DBEdtNombre->setMinimumWidth(280);
    DBLCBTipoCobro = Enlazar(new DBLookupComboBox(PanelDatos), QStringLiteral("TIPO_COBRO"));
    DBLCBTipoCobro->setObjectName(QStringLiteral("DBLCBTipoCobro"));
    DBLCBTipoCobro->setListSource(&dsTiposCobro);
    DBLCBTipoCobro->setKeyField(QStringLiteral("IdTipoCobro"));
    DBLCBTipoCobro->setListField(QStringLiteral("Descripcion"));
    DBLCBTipoCobro->setMinimumWidth(160);
    quien->addWidget(Rotulo(QStringLiteral("Código:"), PanelDatos, DBEdtCodigo), 0, 0, Qt::AlignRight);
    quien->addWidget(DBEdtCodigo, 0, 1, Qt::AlignLeft);
    quien->addWidget(Rotulo(QStringLiteral("Nombre:"), PanelDatos, DBEdtNombre), 1, 0, Qt::AlignRight);
    quien->addWidget(DBEdtNombre, 1, 1);
    quien->addWidget(Rotulo(QStringLiteral("Tipo de Cobro:"), PanelDatos, DBLCBTipoCobro), 2, 0, Qt::AlignRight);
    quien->addWidget(DBLCBTipoCobro, 2, 1, Qt::AlignLeft);
    quien->setColumnStretch(1, 1);
    // Inserting at count() - 1 keeps the data layout's last item after the new rows, the same as
    // the group boxes below.
    datos->insertLayout(datos->count() - 1, quien);

    // Each group box is parented to PanelDatos and tagged 1 through PonerTag.
    const auto grupo = [this](const QString& titulo) {
        auto* g = new QGroupBox(titulo, PanelDatos);
        PonerTag(g, 1);
        return g;
    };
    QGroupBox* vale = grupo(QStringLiteral("Vale"));
    auto* filasVale = new QGridLayout(vale);
    DBChkValorFijo = Enlazar(new DBCheckBox(QStringLiteral("Valor Fijo"), vale), QStringLiteral("VALOR_FIJO"));
    DBEdtValor = Enlazar(new DBEdit(vale), QStringLiteral("VALOR"));
    DBEdtValor->setMaximumWidth(100);
    DBEdtValor->setAlignment(Qt::AlignRight);
    filasVale->addWidget(DBChkValorFijo, 0, 0, 1, 2);
    filasVale->addWidget(Rotulo(QStringLiteral("Valor del Vale:"), vale, DBEdtValor), 1, 0);
    filasVale->addWidget(DBEdtValor, 1, 1);
    filasVale->setColumnStretch(2, 1);
    filasVale->setRowStretch(2, 1);

    QGroupBox* uso = grupo(QStringLiteral("Al cobrar"));
    auto* filasUso = new QGridLayout(uso);
    filasUso->setHorizontalSpacing(16);
    DBChkDotacion = Enlazar(new DBCheckBox(QStringLiteral("Dotación"), uso), QStringLiteral("DOTACION"));
    DBChkArqueo = Enlazar(new DBCheckBox(QStringLiteral("Arqueo"), uso), QStringLiteral("ARQUEO"));
    DBChkAbreCajon = Enlazar(new DBCheckBox(QStringLiteral("Abre cajón"), uso), QStringLiteral("ABRE_CAJON"));
    DBChkAdmiteCambio = Enlazar(new DBCheckBox(QStringLiteral("Adminte cambio"), uso), QStringLiteral("ADMITE_CAMBIO"));
    DBChkImprimeTicket = Enlazar(new DBCheckBox(QStringLiteral("Imprime Ticket"), uso), QStringLiteral("IMPRIME_TICKET"));
    DBEdtCopiasTicket = Enlazar(new DBEdit(uso), QStringLiteral("COPIAS_TICKET"));
    DBEdtCopiasTicket->setMaximumWidth(50);
    DBEdtCopiasTicket->setAlignment(Qt::AlignRight);
    DBChkImprimeFactura =
        Enlazar(new DBCheckBox(QStringLiteral("Imprime Factura"), uso), QStringLiteral("IMPRIME_FACTURA"));
    DBChkActivo = Enlazar(new DBCheckBox(QStringLiteral("Activo"), uso), QStringLiteral("ACTIVO"));
    auto* copias = new QHBoxLayout;
    copias->addWidget(Rotulo(QStringLiteral("Copias Ticket:"), uso, DBEdtCopiasTicket));
    copias->addWidget(DBEdtCopiasTicket);
    copias->addStretch(1);
    filasUso->addWidget(DBChkAbreCajon, 0, 0);
    filasUso->addWidget(DBChkImprimeTicket, 0, 1);
    filasUso->addLayout(copias, 0, 2);
    filasUso->addWidget(DBChkAdmiteCambio, 1, 0);
    filasUso->addWidget(DBChkImprimeFactura, 1, 1);
    filasUso->addWidget(DBChkDotacion, 2, 0);
    filasUso->addWidget(DBChkArqueo, 2, 1);
    filasUso->addWidget(DBChkActivo, 2, 2);
    filasUso->setColumnStretch(3, 1);

    auto* grupos = new QHBoxLayout;
    grupos->setSpacing(10);
    // With stretch factors 2 and 5, any extra width is shared as 2/7 for the voucher box and 5/7
    // for the checkout box.
    grupos->addWidget(vale, 2);
    grupos->addWidget(uso, 5);
    datos->insertLayout(datos->count() - 1, grupos);

    // Tab order follows reading order: identity fields, voucher, then the checkout grid row by
    // row. A new control must be listed here, or tab skips it.
    QWidget* orden[] = {DBEdtCodigo,        DBEdtNombre,       DBLCBTipoCobro,      DBChkValorFijo,
                        DBEdtValor,         DBChkAbreCajon,    DBChkImprimeTicket,  DBEdtCopiasTicket,
                        DBChkAdmiteCambio,  DBChkImprimeFactura, DBChkDotacion,     DBChkArqueo,
                        DBChkActivo};
    // Links each control to the next, so 13 controls give 12 setTabOrder calls.
    for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

TfrmFormasPago::~TfrmFormasPago() = default;

// 660×540 unless the laid-out controls need more, in which case minimumSizeHint wins in each
// direction.
QSize TfrmFormasPago::sizeHint() const { return QSize(660, 540).expandedTo(minimumSizeHint()); }

// Hands the main table and the kinds table to ReleerConBuscados, so kind names resolve when the
// window opens.
void TfrmFormasPago::AbrirTablasAuxiliares() { maestros::ReleerConBuscados(tblPrincipal, {&tblTiposCobro}); }

bool TfrmFormasPago::AntesRefrescar(QObject*) {
    // Rereads the kinds so names changed elsewhere show in the grid and combo; always true.
    maestros::Releer({&tblTiposCobro});
    return true;
}

bool TfrmFormasPago::AntesBorrar(QObject*) {
    // An empty optional means the method may be deleted; a reason means deletion is refused.
    const std::optional<QString> motivo =
        MotivoNoBorrar(tblPrincipal.fieldByName(QStringLiteral("ID_FORMAPAGO"))->asInteger());
    if (motivo) showMessage(*motivo, QString(), Icon::Information);
    return !motivo;
}

bool TfrmFormasPago::AntesAceptar(QObject*) {
    const plataforma::bd::Field* id = tblPrincipal.fieldByName(QStringLiteral("ID_FORMAPAGO"));
    if (id->isNull()) return true;  // a new method: the database numbers it (past the three it holds)
    // An empty kind field arrives as no value and is passed to MotivoTipo as nullopt. A value is
    // narrowed from 64 to 32 bits.
    const std::optional<std::int64_t> tipo = maestros::Entero(tblPrincipal.fieldByName(QStringLiteral("TIPO_COBRO")));
    const std::optional<QString> motivo =
        MotivoTipo(id->asInteger(), tipo ? std::optional<int>(static_cast<int>(*tipo)) : std::nullopt);
    if (!motivo) return true;
    showMessage(*motivo, QString(), Icon::Information);
    // After the refusal, correctIn is given the kind combo, the field the rule concerns, and the
    // save is cancelled.
    correctIn(DBLCBTipoCobro);
    return false;
}
