/*
 * A modal dialog that lists a supplier's orders in states '0', '1' and '2', newest first, in a
 * monospaced combo box. Each item's data holds the order id, and a Sí/No choice sits below the
 * list. CargarPedidos must fill the list before MostrarModal shows the dialog. After it returns,
 * GetPedido and GetCopiarCantidades read what was chosen. TextoPedidoEnLista builds each item's
 * text, and the destructor runs the callback stored by VincularGlobal, if one was given.
 */
#include "admin/stocks/Formseleccionpedido.h"

#include "admin/stocks/Escritura.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TfrmSeleccionPedido* frmSeleccionPedido = nullptr;

// The state is read only when it is exactly one character. '0' to '3' picks a name; anything else,
// such as "", "12" or "7", leaves the brackets empty. For example, order 45 with state "1" gives "
// Nº  45 [ Enviado      ]  ( … )   Pr.: " followed by the name, because leftJustified(12) pads
// "Enviado" (7 characters) to 12. An invalid date leaves the parentheses empty.
QString TextoPedidoEnLista(int pedido, const QString& estado, const QDateTime& fecha, const QString& razonSocial) {
    static const char* const estados[] = {"En Proceso", "Enviado", "Semi-Servido", "Servido"};
    // Subtracting '0' turns a digit into its value: '2' gives 2. A non-digit gives a value outside
    // 0..3, so no name is used.
    const int e = estado.size() == 1 ? estado.at(0).unicode() - '0' : -1;
    const QString texto = e >= 0 && e <= 3 ? QString::fromLatin1(estados[e]).leftJustified(12) : QString();
    return QStringLiteral(" Nº  ") + QString::number(pedido) + QStringLiteral(" [ ") + texto + QStringLiteral(" ]  ( ") +
           (fecha.isValid() ? plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yy hh:nn"), fecha) : QString()) +
           QStringLiteral(" )   Pr.: ") + razonSocial;
}

TfrmSeleccionPedido::TfrmSeleccionPedido(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSeleccionPedido"));
    setWindowTitle(QStringLiteral("Selección de Pedido"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(14, 12, 14, 12);
    columna->setSpacing(8);
    auto* titulo = new QLabel(QStringLiteral("Listado de Pedidos existentes"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    columna->addWidget(titulo);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(560);
    DBLookupComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    {
        // A fixed-width font keeps the padded state and the parentheses in the same column from
        // one item to the next.
        QFont mono = DBLookupComboBox1->font();
        mono.setFamily(QStringLiteral("Monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        DBLookupComboBox1->setFont(mono);
    }
    columna->addWidget(DBLookupComboBox1);
    auto* grupo = new QGroupBox(QStringLiteral("Copiar datos unidades recibidas de artículos"), this);
    grupo->setObjectName(QStringLiteral("rbtUnidades"));
    auto* fila = new QHBoxLayout(grupo);
    rbtSi = new QRadioButton(QStringLiteral("Sí"), grupo);
    rbtNo = new QRadioButton(QStringLiteral("No"), grupo);
    // "Sí" starts checked, so GetCopiarCantidades is true unless the user picks "No". The two
    // buttons share the group box as parent, so Qt keeps them mutually exclusive.
    rbtSi->setChecked(true);
    fila->addWidget(rbtSi);
    fila->addWidget(rbtNo);
    fila->addStretch(1);
    columna->addWidget(grupo);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    btnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    columna->addLayout(botones);
    // Aceptar is the default button, so Enter also accepts the dialog.
    connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The size is fixed to the layout's hint. CargarPedidos repeats this because AdjustToContents
    // can widen the combo for longer items.
    setFixedSize(sizeHint());
}

TfrmSeleccionPedido::~TfrmSeleccionPedido() {
    // An empty callback is skipped.
    if (vaciarGlobal_) vaciarGlobal_();
}

// The list is cleared first, so calling this again replaces the items instead of adding to them.
// State '3' is never listed here.
void TfrmSeleccionPedido::CargarPedidos(const QString& idProveedor) {
    DBLookupComboBox1->clear();
    const auto filas = ModDatos->ADOConexion.select(
        QStringLiteral("Select PV_PEDIDOS.IdPedido,PV_PEDIDOS.Fecha,PV_PEDIDOS.Estado,PV_PROVEEDORES.RazonSocial FROM "
                       "PV_PEDIDOS INNER JOIN PV_PROVEEDORES ON PV_PEDIDOS.IdProveedor = PV_PROVEEDORES.IdProveedor "
                       "where PV_PEDIDOS.Estado IN ('0','1','2') and PV_PEDIDOS.IdProveedor = :proveedor order by "
                       "PV_PEDIDOS.Fecha desc, PV_PEDIDOS.IdPedido desc"),
        escritura::P({{"proveedor", IdDeTexto(idProveedor)}}));
    for (int r = 0; r < filas->rowCount(); ++r) {
        const QVariant fecha = filas->value(r, 1);
        const int id = filas->value(r, 0).toInt();
        // The order id goes into the item data, which is where GetPedido reads it back.
        DBLookupComboBox1->addItem(
            TextoPedidoEnLista(id, filas->value(r, 2).toString(),
                               fecha.isValid() && !fecha.isNull() ? plataforma::texto::fromOleDate(fecha.toDouble())
                                                                  : QDateTime(),
                               filas->value(r, 3).toString()),
            id);
    }
    // The first row is the newest because of the descending order by date. With no rows the index
    // is -1, so currentData is invalid and GetPedido returns an empty string.
    DBLookupComboBox1->setCurrentIndex(filas->rowCount() ? 0 : -1);
    setFixedSize(sizeHint());
}

QString TfrmSeleccionPedido::GetPedido() const {
    const QVariant id = DBLookupComboBox1->currentData();
    return id.isValid() ? QString::number(id.toInt()) : QString();
}

bool TfrmSeleccionPedido::GetCopiarCantidades() const { return rbtSi->isChecked(); }

int TfrmSeleccionPedido::MostrarModal(QWidget* owner) {
    // The dialog is reparented to the owner's top-level window. Passing the current flags keeps it
    // a dialog, because setParent would otherwise reset them.
    if (owner) setParent(owner->window(), windowFlags());
    return plataforma::ui::execModal(*this);
}
