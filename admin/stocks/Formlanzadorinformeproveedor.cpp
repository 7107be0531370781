/*
 * Builds the "Impresión de Pedidos" launcher, which decides which supplier orders are printed and
 * how. The constructor stacks three boxes. The first holds Sí/No display options and two filter
 * checks. The second is a supplier box whose chosen code is kept in the hidden lblProveedor. The
 * third is a by-date / by-number choice that switches a QStackedWidget between the base date group
 * and two order-number lists. AbrirTablas fills those lists from PV_PEDIDOS, and cbxHastaChange
 * keeps the upper number from falling below the lower one. LanzarInforme passes every choice to a
 * new TInfPedidoProveedores, presents the report with its copy count, calls MarcarImpresos and
 * frees the object.
 */
#include "admin/stocks/Formlanzadorinformeproveedor.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "admin/maestros/PiezasMaestros.h"
#include "admin/stocks/Controles.h"
#include "admin/stocks/Informepedidoproveedores.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Connection.h"
#include "shared/datos/Mdatos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

TfrmLanzadorInformeProveedor* frmLanzadorInformeProveedor = nullptr;

namespace {

// A "Sí / No" choice on a row of the grid, No checked.
std::pair<QRadioButton*, QRadioButton*> siNo(QGridLayout* rejilla, int fila, const QString& texto, QWidget* padre,
                                             const char* nombre) {
    // Each row gets its own button group. Without one, every radio sharing `padre` would be
    // exclusive as a single set across all rows.
    auto* grupo = new QButtonGroup(padre);
    auto* si = new QRadioButton(QStringLiteral("Sí"), padre);
    auto* no = new QRadioButton(QStringLiteral("No"), padre);
    // Names are built from `nombre`, for example "rbtPrecio" gives "rbtPrecioSi" and
    // "rbtPrecioNo".
    si->setObjectName(QLatin1String(nombre) + QStringLiteral("Si"));
    no->setObjectName(QLatin1String(nombre) + QStringLiteral("No"));
    grupo->addButton(si);
    grupo->addButton(no);
    // "No" starts checked, so each option is off until the user picks "Sí".
    no->setChecked(true);
    rejilla->addWidget(new QLabel(texto, padre), fila, 0);
    rejilla->addWidget(si, fila, 1);
    rejilla->addWidget(no, fila, 2);
    return {si, no};
}

QGroupBox* grupo(const QString& titulo, QWidget* padre, const char* nombre) {
    auto* g = new QGroupBox(titulo, padre);
    g->setObjectName(QLatin1String(nombre));
    return g;
}

}  // namespace

TfrmLanzadorInformeProveedor::TfrmLanzadorInformeProveedor(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmLanzadorInformeProveedor"));
    setWindowTitle(QStringLiteral("Impresión de Pedidos"));
    BotonAyuda(QStringLiteral("ToolButton4"), 28);

    // ---- What the printout shows.
    QGroupBox* opciones = grupo(QStringLiteral(" Pedido "), this, "grpOpciones");
    auto* filas = new QGridLayout(opciones);
    filas->setHorizontalSpacing(12);
    std::tie(rbtPrecioSi, rbtPrecioNo) =
        siNo(filas, 0, QStringLiteral("Ver  Pedido Valorado (Precios) : "), opciones, "rbtPrecio");
    std::tie(rbtPrecioTotalSi, rbtPrecioTotalNo) =
        siNo(filas, 1, QStringLiteral("Ver  Total Pedido Valorado : "), opciones, "rbtPrecioTotal");
    std::tie(rbtImprimirCopiaSi, rbtImprimirCopiaNo) =
        siNo(filas, 2, QStringLiteral("Imprimir copia : "), opciones, "rbtImprimirCopia");
    chkNoImpresos = new QCheckBox(QStringLiteral("Pedidos No Impresos"), opciones);
    chkNoImpresos->setObjectName(QStringLiteral("chkNoImpresos"));
    chkNoEnviados = new QCheckBox(QStringLiteral("Pedidos No Enviados"), opciones);
    chkNoEnviados->setObjectName(QStringLiteral("chkNoEnviados"));
    filas->addWidget(chkNoImpresos, 0, 4);
    filas->addWidget(chkNoEnviados, 1, 4);
    // Column 3 is an empty gap before the check boxes in column 4, and the stretch in column 5
    // keeps everything packed to the left.
    filas->setColumnMinimumWidth(3, 24);
    filas->setColumnStretch(5, 1);
    Cuerpo->addWidget(opciones);

    // ---- Which suppliers.
    QGroupBox* proveedores = grupo(QStringLiteral(" Proveedores "), this, "grpProveedores");
    auto* filaProv = new QHBoxLayout(proveedores);
    filaProv->setSpacing(8);
    rbtProveedoresTodos = new QRadioButton(QStringLiteral("Todos"), proveedores);
    rbtProveedoresTodos->setObjectName(QStringLiteral("rbtProveedoresTodos"));
    rbtProveedoresSeleccion = new QRadioButton(QStringLiteral("Selección"), proveedores);
    rbtProveedoresSeleccion->setObjectName(QStringLiteral("rbtProveedoresSeleccion"));
    rbtProveedoresTodos->setChecked(true);
    btnBusqueda = new QToolButton(proveedores);
    btnBusqueda->setObjectName(QStringLiteral("btnBusqueda"));
    btnBusqueda->setIcon(IconoCabecera(Icono::BuscarDato));
    btnBusqueda->setIconSize(QSize(16, 16));
    btnBusqueda->setToolTip(QStringLiteral("Buscar proveedor"));
    edtIdProveedor = new QLineEdit(proveedores);
    edtIdProveedor->setObjectName(QStringLiteral("edtIdProveedor"));
    // The code can't be typed here: only the search dialog fills it.
    edtIdProveedor->setReadOnly(true);
    edtIdProveedor->setMaximumWidth(60);
    DBEdit5 = new QLineEdit(proveedores);
    DBEdit5->setObjectName(QStringLiteral("DBEdit5"));
    DBEdit5->setReadOnly(true);
    DBEdit5->setFocusPolicy(Qt::NoFocus);
    DBEdit5->setMinimumWidth(240);
    FondoSoloLectura(DBEdit5);
    lblProveedor = new QLabel(QStringLiteral("-1"), proveedores);
    lblProveedor->setObjectName(QStringLiteral("lblProveedor"));
    lblProveedor->hide();
    filaProv->addWidget(rbtProveedoresTodos);
    filaProv->addWidget(rbtProveedoresSeleccion);
    filaProv->addSpacing(12);
    filaProv->addWidget(btnBusqueda);
    filaProv->addWidget(edtIdProveedor);
    filaProv->addWidget(DBEdit5, 1);
    Cuerpo->addWidget(proveedores);

    // ---- By date or by number.
    QGroupBox* tipo = grupo(QStringLiteral(" Tipo de Informe "), this, "grpTipo");
    auto* filaTipo = new QHBoxLayout(tipo);
    rbtPorFecha = new QRadioButton(QStringLiteral("Por Fecha"), tipo);
    rbtPorFecha->setObjectName(QStringLiteral("rbtPorFecha"));
    rbtPorPedido = new QRadioButton(QStringLiteral("Por Pedido"), tipo);
    rbtPorPedido->setObjectName(QStringLiteral("rbtPorPedido"));
    rbtPorFecha->setChecked(true);
    filaTipo->addWidget(rbtPorFecha);
    filaTipo->addWidget(rbtPorPedido);
    filaTipo->addStretch(1);
    Cuerpo->addWidget(tipo);

    const QDate hoy = QDate::currentDate();
    ParFechas(hoy, hoy, false);
    // GrupoFechas is taken out of the body layout so that it can become page 0 of Tipos.
    Cuerpo->removeWidget(GrupoFechas);
    QGroupBox* numeros = grupo(QStringLiteral(" Pedidos "), this, "grpPedidos");
    auto* filaNumeros = new QHBoxLayout(numeros);
    filaNumeros->setSpacing(8);
    cbxDesde = new QComboBox(numeros);
    cbxDesde->setObjectName(QStringLiteral("cbxDesde"));
    cbxHasta = new QComboBox(numeros);
    cbxHasta->setObjectName(QStringLiteral("cbxHasta"));
    // Editable lists let a number be typed. NoInsert keeps typed text from being added as a new
    // entry.
    for (QComboBox* c : {cbxDesde, cbxHasta}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(90);
    }
    filaNumeros->addWidget(new QLabel(QStringLiteral("Del nº  : "), numeros));
    filaNumeros->addWidget(cbxDesde);
    filaNumeros->addSpacing(12);
    filaNumeros->addWidget(new QLabel(QStringLiteral("Hasta el nº "), numeros));
    filaNumeros->addWidget(cbxHasta);
    filaNumeros->addStretch(1);
    Tipos = new QStackedWidget(this);
    Tipos->setObjectName(QStringLiteral("Tipos"));
    // Page 0 holds the dates and page 1 the numbers, the same indices ElegirTipo uses.
    Tipos->addWidget(GrupoFechas);
    Tipos->addWidget(numeros);
    Cuerpo->addWidget(Tipos);

    connect(rbtProveedoresTodos, &QRadioButton::toggled, this, [this] { ElegirProveedores(); });
    connect(btnBusqueda, &QToolButton::clicked, this, [this] { btnBusquedaClick(); });
    connect(rbtPorFecha, &QRadioButton::toggled, this, [this] { ElegirTipo(); });
    connect(cbxHasta, &QComboBox::currentTextChanged, this, [this] { cbxHastaChange(); });
    // These two calls bring the widgets in line with the initial checks: a grey code, the search
    // button disabled and the date page shown.
    ElegirProveedores();
    ElegirTipo();
}

void TfrmLanzadorInformeProveedor::AbrirTablas() {
    if (!ModDatos) return;
    const auto pedidos = ModDatos->ADOConexion.select(QStringLiteral("SELECT IdPedido FROM PV_PEDIDOS ORDER BY IdPedido"));
    QStringList numeros;
    for (int r = 0; r < pedidos->rowCount(); ++r) numeros << QString::number(pedidos->value(r, 0).toInt());
    for (QComboBox* c : {cbxDesde, cbxHasta}) {
        // The blocker keeps clear, addItems and setCurrentIndex from emitting currentTextChanged,
        // so cbxHastaChange does not run while the lists refill.
        const QSignalBlocker b(c);
        c->clear();
        c->addItems(numeros);
        // No number is preselected, so both lists start with empty text.
        c->setCurrentIndex(-1);
    }
}

void TfrmLanzadorInformeProveedor::ElegirProveedores() {
    const bool todos = rbtProveedoresTodos->isChecked();
    if (todos) lblProveedor->setText(QStringLiteral("-1"));
    QPalette p = edtIdProveedor->palette();
    p.setColor(QPalette::Base, todos ? QColor(192, 192, 192) : QColor(Qt::white));
    edtIdProveedor->setPalette(p);
    btnBusqueda->setEnabled(!todos);
}

void TfrmLanzadorInformeProveedor::btnBusquedaClick() {
    AbrirSelector(frmBusquedaProveedores, this, [](TfrmBusquedaProveedores&) {},
                  [this](TfrmBusquedaProveedores& d) {
                      edtIdProveedor->setText(d.GetCodClave());
                      lblProveedor->setText(d.GetCodClave());
                      DBEdit5->setText(d.GetDescripcion());
                  });
}

void TfrmLanzadorInformeProveedor::ElegirTipo() { Tipos->setCurrentIndex(rbtPorFecha->isChecked() ? 0 : 1); }

void TfrmLanzadorInformeProveedor::cbxHastaChange() {
    // Only a change of the upper list is checked. For example, with "Del nº" at 12 and "Hasta el
    // nº" typed as 5, the upper list jumps to the lower one's index and shows 12. If the lower
    // list has no entry, the upper text is cleared instead.
    if (IdDeTexto(cbxHasta->currentText()) < IdDeTexto(cbxDesde->currentText())) {
        cbxHasta->setCurrentIndex(cbxDesde->currentIndex());
        if (cbxDesde->currentIndex() < 0) cbxHasta->setEditText(QString());
    }
}

void TfrmLanzadorInformeProveedor::LanzarInforme(char modo) {
    // Only modes 'P' and 'I' go on. Any other mode returns with nothing built.
    if (modo != 'P' && modo != 'I') return;
    // The destructor of `liberar` deletes the report object on every way out, including an
    // exception, and leaves the pointer null.
    struct Liberar {
        ~Liberar() {
            delete InfPedidoProveedores;
            InfPedidoProveedores = nullptr;
        }
    } liberar;
    if (!InfPedidoProveedores) InfPedidoProveedores = new TInfPedidoProveedores(ModDatos->ADOConexion);
    // 'F' selects the date range and 'P' the number range. Both ranges are always passed,
    // whichever is chosen.
    InfPedidoProveedores->CargarDatos(lblProveedor->text(), rbtPorFecha->isChecked() ? 'F' : 'P',
                                      IdDeTexto(cbxDesde->currentText()), IdDeTexto(cbxHasta->currentText()),
                                      dtpFecha1->date().startOfDay(), dtpFecha2->date().startOfDay(),
                                      chkNoImpresos->isChecked(), chkNoEnviados->isChecked(),
                                      rbtPrecioSi->isChecked(), rbtPrecioTotalSi->isChecked(),
                                      rbtImprimirCopiaSi->isChecked() ? 2 : 1);
    // The copy count is read from the report object after Componer and passed to the presentation.
    PresentarInforme(InfPedidoProveedores->Componer(), modo, InfPedidoProveedores->Copias);
    // MarcarImpresos runs after the report is presented, in both 'P' and 'I' modes.
    InfPedidoProveedores->MarcarImpresos();
}
