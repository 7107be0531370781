#pragma once

#include "admin/maestros/Piezascatalogo.h"
#include "admin/principal/Formcabecera.h"
#include "shared/datos/Pendiente.h"

#include <array>

class EditorLineas;
class ImagenCatalogo;
class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace plataforma::ui {
class DBCheckBox;
class DBGrid;
class DBLookupComboBox;
class DBText;
}  // namespace plataforma::ui

// The articles of the catalogue (PV_ARTICULOS): names, family, tax, the net prices
// of the five rates with their prices including tax, the flags the terminal reads,
// the picture, and on tabs the compound flag with the components, the remote
// printers the article's orders go to and its suppliers. Remote printers and
// suppliers are lines taken only while the article is edited, written with it.
//
// Opened from the menu inside the main window, or by the families window as a
// modal window restricted to one family (FiltrarFamilia, TituloFamilia).
class TfrmArticulos : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmArticulos(QWidget* owner = nullptr);
    ~TfrmArticulos() override;

    ClaveCatalogo Clave;
    // The article
    plataforma::ui::DBEdit* edtCodigo = nullptr;
    plataforma::ui::DBEdit* DBEdtNombre = nullptr;
    plataforma::ui::DBEdit* edtNombreKvo = nullptr;
    plataforma::ui::DBEdit* edtFamilia = nullptr;
    plataforma::ui::DBText* lblNombreFamilia = nullptr;
    plataforma::ui::DBLookupComboBox* DBLUCBImpuestos = nullptr;
    plataforma::ui::DBEdit* edtCodigoBarras = nullptr;
    plataforma::ui::DBEdit* edtDosis = nullptr;
    plataforma::ui::DBEdit* edtOrden = nullptr;
    ImagenCatalogo* Imagen = nullptr;
    plataforma::ui::DBCheckBox *chkImprimir = nullptr, *chkImprimirRemotas = nullptr, *chkNecesitaModificador = nullptr,
                               *chkActivo = nullptr, *chkTieneStock = nullptr, *chkPesaje = nullptr,
                               *chkFavorito = nullptr, *chkPrecioAbierto = nullptr;
    // The tabs
    QTabWidget* Paginas = nullptr;
    QWidget *tsPrecios = nullptr, *tsCompuestos = nullptr, *tsRemotas = nullptr, *tsProveedor = nullptr,
            *tsEstadisticas = nullptr;
    std::array<plataforma::ui::DBEdit*, 5> edtPrecio{};  // PRECIO_1 .. PRECIO_5
    std::array<plataforma::ui::DBEdit*, 5> edtPVP{};     // PVP1 .. PVP5, shown only
    std::array<QPushButton*, 5> CalculoPNT{};           // "Calcular Precio"
    plataforma::ui::DBCheckBox* DBCBCompuesto = nullptr;
    plataforma::ui::DBGrid* DBGCompuestos = nullptr;
    QPushButton* btnCompuestos = nullptr;  // "Gestión Compuestos"
    EditorLineas* Remotas = nullptr;
    plataforma::ui::DBLookupComboBox* DBLUCBRemota = nullptr;
    EditorLineas* Proveedores = nullptr;
    plataforma::ui::DBEdit* edtProveedor = nullptr;
    plataforma::ui::DBText* lblNombreProveedor = nullptr;
    plataforma::ui::DBEdit* edtRefProveedor = nullptr;
    plataforma::ui::DBEdit* edtPrecioProveedor = nullptr;
    QAction* ALFamilia = nullptr;  // the families window

    QString RutaImagenes;
    QString FamiliaFiltrada;  // the family shown, empty for all

    plataforma::bd::Table tblFamilias, tblImpuestos, tblRemotas, tblNombres, tblProveedores, tblCompuestos;
    plataforma::bd::DataSource dsImpuestos, dsRemotas, dsCompuestos;

    void FiltrarFamilia(const QString& id);
    void TituloFamilia(const QString& nombre);
    void MostrarImagen();
    void btnBuscarImagenClick();
    bool ExisteProveedor(const QString& articulo, const QString& proveedor);
    // "Calcular Precio" of rate n (1 to 5): the net price from a price including tax.
    void CalculoPNTClick(int tarifa);
    void DBEdtNombreExit();
    void btnCompuestosClick();
    void ALFamiliaExecute();
    void ALFamiliaUpdate();

    void AbrirTablasAuxiliares() override;
    void AplicarFiltro() override;
    void InicializarNuevo() override;
    void DespuesEditar(QObject* Sender, bool hecho) override;
    bool AntesAceptar(QObject* Sender) override;
    bool AntesRefrescar(QObject* Sender) override;
    // An article whose TIENE_STOCK changes is written with what is pending to receive
    // of it in every warehouse: its stock rows held before its row is written, their
    // figures set after it.
    bool EscribeConElRegistro() const override;
    void EscribirAntesDelRegistro(plataforma::bd::Connection& c) override;
    void EscribirTrasElRegistro(plataforma::bd::Connection& c) override;
    // Written again, from the start, while a stock row of the article that another
    // writer holds stops it (pendiente::Filas::TomarNuevas).
    void GuardarRegistro() override;

    // What fits the main window of a 1024x768 screen, never less than the controls need.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConstruirDatos();
    void ConstruirPrecios();
    void ConstruirCompuestos();
    void ConstruirRemotas();
    void ConstruirProveedores();
    void ConstruirEstadisticas();
    void CamposCalculados(plataforma::bd::Dataset& ds);
    // The compounds button and the suppliers' tab follow the compound flag and the state.
    void dsPrincipalDataChange();
    bool Modal() const;
    // A line refused: the message, and the focus on the control to put right.
    bool RechazarLinea(const QString& mensaje, QWidget* foco);

    pendiente::Filas stock_{true};  // the article's stock rows held while it is written
};

extern TfrmArticulos* frmArticulos;
