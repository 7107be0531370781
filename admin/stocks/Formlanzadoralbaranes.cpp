#include "admin/stocks/Formlanzadoralbaranes.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/stocks/Informealbaranes.h"
#include "plataforma/bd/Connection.h"
#include "shared/datos/Mdatos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

TfrmLanzadorAlbaranes* frmLanzadorAlbaranes = nullptr;

namespace {

// A "Todos / Selección" box with its list; `elegir` runs on every change of either.
QGroupBox* todosOSeleccion(QWidget* padre, const QString& titulo, const char* todos, const char* seleccion,
                           const char* lista, QRadioButton*& rbtTodos, QRadioButton*& rbtSeleccion, QComboBox*& cbx) {
    auto* g = new QGroupBox(titulo, padre);
    auto* fila = new QHBoxLayout(g);
    fila->setSpacing(8);
    rbtTodos = new QRadioButton(QStringLiteral("Todos"), g);
    rbtTodos->setObjectName(QLatin1String(todos));
    rbtSeleccion = new QRadioButton(QStringLiteral("Selección"), g);
    rbtSeleccion->setObjectName(QLatin1String(seleccion));
    rbtTodos->setChecked(true);
    cbx = new QComboBox(g);
    cbx->setObjectName(QLatin1String(lista));
    cbx->setMinimumWidth(260);
    cbx->setEnabled(false);
    fila->addWidget(rbtTodos);
    fila->addWidget(rbtSeleccion);
    fila->addSpacing(8);
    fila->addWidget(cbx, 1);
    return g;
}

// "Todos": the list empty and no id; "Selección": the list filled (once) and the id
// of the entry chosen.
void seleccion(bool todos, QComboBox* cbx, const QString& sql, QString& id) {
    if (todos) {
        cbx->clear();
        cbx->setEnabled(false);
        id.clear();
        return;
    }
    if (cbx->count() == 0) {
        const auto filas = ModDatos->ADOConexion.select(sql);
        // Column 0 (the id) is stored as item data and column 1 is the shown text.
        for (int r = 0; r < filas->rowCount(); ++r) cbx->addItem(filas->value(r, 1).toString(), filas->value(r, 0));
        cbx->setCurrentIndex(-1);
    }
    cbx->setEnabled(true);
    const QVariant clave = cbx->currentData();
    // With no entry chosen (index -1), currentData is invalid and the id stays empty, meaning all.
    // An entry whose data is 7 gives "7".
    id = clave.isValid() ? QString::number(clave.toInt()) : QString();
}

}  // namespace

TfrmLanzadorAlbaranes::TfrmLanzadorAlbaranes(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmLanzadorAlbaranes"));
    setWindowTitle(QStringLiteral("Selección de datos : Informe Albaranes"));
    const QDate hoy = QDate::currentDate();
    ParFechas(hoy, hoy, false);

    Cuerpo->addWidget(todosOSeleccion(this, QStringLiteral("  Proveedores  "), "rbtProveedoresTodos",
                                      "rbtProveedoresSeleccion", "cbxProveedores", rbtProveedoresTodos,
                                      rbtProveedoresSeleccion, cbxProveedores));
    Cuerpo->addWidget(todosOSeleccion(this, QStringLiteral("  Almacén "), "rbtTodosAlmacen", "rbtSeleccionAlmacen",
                                      "cbxAlmacen", rbtTodosAlmacen, rbtSeleccionAlmacen, cbxAlmacen));
    grpEstado = new QGroupBox(QStringLiteral(" Estado "), this);
    grpEstado->setObjectName(QStringLiteral("grpEstado"));
    auto* filaEstado = new QHBoxLayout(grpEstado);
    estados = new QButtonGroup(grpEstado);
    int i = 0;
    // Button ids follow this order (0, 1, 2), and checkedId passes that number to the report.
    for (const char* texto : {"Todos", "En Proceso", "Traspasados a Stock"}) {
        auto* b = new QRadioButton(QString::fromUtf8(texto), grpEstado);
        estados->addButton(b, i++);
        filaEstado->addWidget(b, 1);
    }
    estados->button(0)->setChecked(true);
    Cuerpo->addWidget(grpEstado);

    // toggled fires for the radio being unchecked as well as the one being checked. Acting only on
    // `marcado` runs the selection once per switch.
    for (QRadioButton* b : {rbtProveedoresTodos, rbtProveedoresSeleccion})
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) SeleccionProveedor();
        });
    for (QRadioButton* b : {rbtTodosAlmacen, rbtSeleccionAlmacen})
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) SeleccionAlmacen();
        });
    // Choosing an entry sets the id.
    connect(cbxProveedores, &QComboBox::currentIndexChanged, this, [this] {
        if (rbtProveedoresSeleccion->isChecked()) SeleccionProveedor();
    });
    connect(cbxAlmacen, &QComboBox::currentIndexChanged, this, [this] {
        if (rbtSeleccionAlmacen->isChecked()) SeleccionAlmacen();
    });
}

void TfrmLanzadorAlbaranes::SeleccionProveedor() {
    seleccion(rbtProveedoresTodos->isChecked(), cbxProveedores,
              QStringLiteral("SELECT IdProveedor, RazonSocial FROM PV_PROVEEDORES ORDER BY RazonSocial"), IdProveedor);
}

void TfrmLanzadorAlbaranes::SeleccionAlmacen() {
    seleccion(rbtTodosAlmacen->isChecked(), cbxAlmacen,
              QStringLiteral("SELECT ID_ALMACEN, NOMBRE FROM PV_ALMACEN ORDER BY NOMBRE"), IdAlmacen);
}

void TfrmLanzadorAlbaranes::LanzarInforme(char modo) {
    // Only modes 'P' and 'I' go on. Any other mode returns with nothing built.
    if (modo != 'P' && modo != 'I') return;
    // The destructor of `liberar` deletes the report object on every way out of this function,
    // including an exception thrown by CargarDatos or PresentarInforme. It also leaves the pointer
    // null.
    struct Liberar {
        ~Liberar() {
            delete InfAlbaranes;
            InfAlbaranes = nullptr;
        }
    } liberar;
    if (!InfAlbaranes) InfAlbaranes = new TInfAlbaranes(ModDatos->ADOConexion);
    InfAlbaranes->CargarDatos(IdProveedor, IdAlmacen, cbxAlmacen->currentText(), cbxProveedores->currentText(),
                              estados->checkedId(), dtpFecha2->date(), dtpFecha1->date());
    PresentarInforme(InfAlbaranes->Componer(), modo);
}
