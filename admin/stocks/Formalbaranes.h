#pragma once

#include "admin/principal/Formcabecera.h"
#include "admin/stocks/Albaranes.h"
#include "plataforma/bd/Types.h"

#include <QPointer>
#include <optional>

class EditorLineas;
class QFrame;
class QLabel;
class QToolButton;

namespace plataforma::bd {
class Connection;
}
namespace plataforma::ui {
class DBDateTimePicker;
class DBMemo;
}  // namespace plataforma::ui

// ---- What the note window enables, as data -----------------------------------------------

struct EstadoVentanaAlbaran {
    plataforma::bd::DatasetState cabecera = plataforma::bd::DatasetState::Inactive;
    QString estado;             // the note's Estado
    bool hayLineas = false;     // the note has a line with an article
    bool hayProveedor = false;  // the supplier's edit holds text
    bool editarBase = false;    // the base's rule for Editar
};
struct AccionesAlbaran {
    bool TraspasoStock = false, CargaDatos = false, Imprimir = false, Editar = false, Traspasado = false;
    bool operator==(const AccionesAlbaran&) const = default;
};
AccionesAlbaran HabilitacionAlbaran(const EstadoVentanaAlbaran& e);

// ---- What a code typed in a note line finds ----------------------------------------------

// The article a code names, as a note line of that supplier takes it: a barcode
// (kind '1' in PV_CODBART, '3' in the article), an article id ('2'), the article's
// own supplier reference ('4') or any supplier's reference ('5'). The reference and
// price come from the note supplier's row of the article (for '5', from the row the
// reference was found in); without one, kind '4' takes the typed code as reference.
struct ArticuloCodigo {
    char tipo = 0;  // 0: nothing found
    int articulo = 0;
    QString nombre;
    std::optional<QString> referencia;
    std::optional<double> precio;
};
ArticuloCodigo BuscarArticuloPorCodigo(plataforma::bd::Connection& c, const QString& codigo, int proveedor);

// ---- The window ---------------------------------------------------------------------------

// The delivery notes (PV_ALBARANES) with their lines (PV_ALBARANES_LINEAS): goods
// received from one supplier into one warehouse, typed, found by code, picked
// from the pending lines of the orders ("P") or copied from a whole order. A line
// picked from an order line writes its quantity back to that order (Albaranes.h).
// "Traspaso a Stock" adds a note to the stock once, after which it is closed.
class TfrmAlbaranes : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmAlbaranes(QWidget* owner = nullptr);
    ~TfrmAlbaranes() override;
    QSize sizeHint() const override;

    // Key panel
    plataforma::ui::DBEdit* DBedtIdAlbaran = nullptr;
    QToolButton* btnTraspasoStock = nullptr;
    // Data panel
    QLabel* lblEstado = nullptr;  // the state in large type
    QLabel *lblTraspasado = nullptr, *lblFechaTraspaso = nullptr, *lblFechaTraspasoValor = nullptr;
    plataforma::ui::DBDateTimePicker* dtpFecha = nullptr;
    plataforma::ui::DBEdit *edtIdProveedor = nullptr, *edtProveedor = nullptr;
    plataforma::ui::DBEdit *DBedtIdAlmacen = nullptr, *edtAlmacen = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton5 = nullptr;
    plataforma::ui::DBMemo* DBMemo1 = nullptr;
    QFrame* shpImpreso = nullptr;
    QToolButton* btnCargarDatos = nullptr;
    QAction *TraspasoStock = nullptr, *CargaDatos = nullptr, *Imprimir = nullptr;
    QToolButton *btnImprimir = nullptr, *ToolButton4 = nullptr;
    // Lines
    EditorLineas* lineas = nullptr;
    plataforma::ui::DBEdit *DBedtIdArticulo = nullptr, *lblNombreArt = nullptr, *DBedtCantidadServida = nullptr,
                           *DBedtUnidades = nullptr, *edtDescUnidades = nullptr, *DBedtRefProveedor = nullptr,
                           *DBedtPrecio = nullptr;
    QToolButton *sbBuscarArticulos = nullptr, *sbBuscarArticulosPedidos = nullptr, *sbBuscarUnidades = nullptr;

    plataforma::bd::Table tblProveedor, tblAlmacen, tblArticulos, tblUnidades;

    // The main window's action that opens the articles window (ToolButton4).
    void PonerAccionArticulos(QAction* accion);

    // ---- Operations
    bool EsCompuesto(const QString& idArticulo);
    bool ArticuloEnAlbaran(const QString& idArticulo, const QString& idAlbaran);
    // The note supplier's reference and price of the article into the pending line.
    void CargarDatosProveedor(const QString& idArticulo, const QString& idProveedor);
    // Fills the pending new line from a code (Enter in the article edit); false when
    // nothing has it.
    bool BuscarCodigoArticulo(const QString& codigo);
    // A pending line of an order ("P"): its article, order and line, what is still
    // pending of it, its unit and reference.
    void sbBuscarArticulosPedidosClick();
    // The line edits for the line's state: a stored line keeps its article.
    void AjustarEdicionLinea();
    // Whether the line panel shows (while a line is being keyed).
    bool PanelLineaAbierto() const;
    bool MarcoImpresoVisible() const;

    // ---- Actions
    void TraspasoStockExecute();
    void CargaDatosExecute();
    void ImprimirExecute();

    // ---- Hooks
    void AbrirTablasAuxiliares() override;
    void DespuesNuevo(QObject* Sender, bool hecho) override;
    bool AntesAceptar(QObject* Sender) override;
    void GuardarRegistro() override;
    bool BorrarRegistro(plataforma::bd::Dataset* ds) override;
    void ActualizarAccionesPropias() override;

private:
    void ElegidoArticulo(const QString& idArticulo);
    void MostrarEstado();
    int NumeroAlbaran() const;
    plataforma::bd::Connection& Conexion();

    std::optional<int> numeroPropuesto_;
    QPointer<QAction> accionArticulos_;
    // The order lines the line being written names, served once it is written.
    Vinculos vinculosLinea_;
};

extern TfrmAlbaranes* frmAlbaranes;
