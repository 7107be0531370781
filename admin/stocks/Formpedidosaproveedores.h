#pragma once

#include "admin/principal/Formcabecera.h"
#include "admin/stocks/Pedidos.h"
#include "plataforma/bd/Types.h"

#include <QPointer>
#include <optional>

class BloqueDireccion;
class EditorLineas;
class QFrame;
class QToolButton;

namespace plataforma::ui {
class DBCheckBox;
class DBDateTimePicker;
class DBMemo;
class DBRadioGroup;
}  // namespace plataforma::ui

// ---- What the order window enables, as data ----------------------------------------------

struct EstadoVentanaPedido {
    plataforma::bd::DatasetState cabecera = plataforma::bd::DatasetState::Inactive;
    int estado = 0;  // the order's Estado as a number
    bool hayNumero = false, hayProveedor = false, hayAlmacen = false;  // the header's edits hold text
    bool editarBase = false;  // the base's rule for Editar
};
struct AccionesPedido {
    bool Completado = false, ArticulosProveedor = false, Imprimir = false, Editar = false;
    bool operator==(const AccionesPedido&) const = default;
};
AccionesPedido HabilitacionPedido(const EstadoVentanaPedido& e);

// ---- The window ---------------------------------------------------------------------------

// The orders sent to suppliers (PV_PEDIDOS) with their article lines
// (PV_PEDIDOS_LINEAS) on the line editor. A line's quantity, in order units, is
// booked as pending to receive in the stock of the order's warehouse (Pedidos.h).
// An order is edited only in the state "En Proceso"; "Completado" saves it and
// marks it completed, after which it can be printed; the delivery notes move it on.
// "Artículos Proveedor" adds a line for every article of the supplier below its
// minimum stock in the warehouse, and saves the order with them.
class TfrmPedidosAproveedores : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmPedidosAproveedores(QWidget* owner = nullptr);
    ~TfrmPedidosAproveedores() override;
    QSize sizeHint() const override;

    // Key panel
    plataforma::ui::DBEdit* edtIdPedido = nullptr;
    // Data panel
    plataforma::ui::DBDateTimePicker* dtpFecha = nullptr;
    plataforma::ui::DBEdit* edtIdProveedor = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    plataforma::ui::DBEdit* edtProveedor = nullptr;
    plataforma::ui::DBEdit* DBedtIdAlmacen = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    plataforma::ui::DBEdit* edtAlmacen = nullptr;
    plataforma::ui::DBEdit* DBEdit4 = nullptr;
    BloqueDireccion* Direccion = nullptr;
    plataforma::ui::DBMemo* DBMemo1 = nullptr;
    plataforma::ui::DBRadioGroup* DBRadioGroup1 = nullptr;
    QFrame* shpImpreso = nullptr;
    plataforma::ui::DBCheckBox* chkImpreso = nullptr;
    QAction *ALCompletado = nullptr, *Articulosproveedor = nullptr, *Imprimir = nullptr, *Previsualizar = nullptr;
    QToolButton *LMDButton1 = nullptr, *btnProveedorArticulos = nullptr;
    QToolButton *btnImprimir = nullptr, *btnPrevisualizar = nullptr, *ToolButton4 = nullptr;
    // Lines
    EditorLineas* lineas = nullptr;
    plataforma::ui::DBEdit *DBedtIdArticulo = nullptr, *edtNombreArticulo = nullptr, *DBedtCantidadPedida = nullptr,
                           *DBedtUnidades = nullptr, *edtDescUnidades = nullptr, *DBedtRefProveedor = nullptr,
                           *DBedtCantidadServida = nullptr, *DBedtPrecio = nullptr;
    QToolButton *btnBusquedaArticulo = nullptr, *btnBusquedaUnidades = nullptr;

    // The main window's action that opens the articles window (ToolButton4); none
    // while no such window is on the menu.
    void PonerAccionArticulos(QAction* accion);

    plataforma::bd::Table tblProveedores, tblAlmacenes, tblArticulos, tblUnidades;

    // ---- Operations
    // Runs the query, whose one column is Ultimo, and returns Ultimo + 1 as text
    // (1 for a NULL maximum).
    QString SiguienteNumero(const QString& sql);
    // The warehouse's address becomes the order's delivery address (all empty when
    // there is no such warehouse).
    void CargarDireccionAlmacen(const QString& idAlmacen);
    bool EsCompuesto(const QString& idArticulo);
    bool ArticuloEnPedido(const QString& idArticulo, const QString& idPedido);
    // The supplier's reference and price of the article into the pending line, when
    // the supplier sells it.
    void CargarDatosProveedor(const QString& idArticulo, const QString& idProveedor);

    // ---- Actions
    void ALCompletadoExecute();
    void ArticulosproveedorExecute();
    // Prints ('I') or previews ('P') the order on screen, without prices, and marks it printed.
    void ImprimirPedido(char modo);
    // Whether the red frame of "IMPRESO" shows.
    bool MarcoImpresoVisible() const;

    // ---- Hooks
    void AbrirTablasAuxiliares() override;
    void InicializarNuevo() override;
    void DespuesNuevo(QObject* Sender, bool hecho) override;
    bool AntesEditar(QObject* Sender) override;
    bool AntesBorrar(QObject* Sender) override;
    bool AntesAceptar(QObject* Sender) override;
    void GuardarRegistro() override;
    bool BorrarRegistro(plataforma::bd::Dataset* ds) override;
    void ActualizarAccionesPropias() override;

private:
    void ElegidoArticulo(const QString& idArticulo);
    void ArticuloTecleado(const QString& texto);
    void MostrarImpreso();
    int NumeroPedido() const;
    // The order's state as the window shows it.
    QString EstadoVisto() const;

    std::optional<int> numeroPropuesto_;  // the number Nuevo proposed
    // What the next write of the header takes with it.
    std::vector<LineaAutomatica> lineasAutomaticas_;
    bool completar_ = false;
    // What the line being written touches, set once it is written.
    pendiente::Cambios paresLinea_;
    QPointer<QAction> accionArticulos_;
};

extern TfrmPedidosAproveedores* frmPedidosAproveedores;
