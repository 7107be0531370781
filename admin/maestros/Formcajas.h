#pragma once

#include "admin/principal/Formcabecera.h"

class QComboBox;
class QTabWidget;
class QToolButton;

namespace plataforma::ui {
class DBCheckBox;
class DBComboBox;
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// The cash desks (PV_CAJAS): name and code, cash limit, the numbering of the desk's
// own tickets, default rate, room and warehouse, picture folder, and the devices the
// terminal drives: the ticket and invoice printers, each an installed printer
// (graphic mode) or a text printer's device path or file (text mode), the scale and
// the pole display with their ports and protocols. A new desk proposes the numbering
// 1 to 999999 with 1 next; the rate and numbering are checked before a desk is
// stored. Printer names and paths are stored as typed.
class TfrmCajas : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmCajas(QWidget* owner = nullptr);
    ~TfrmCajas() override;
    // Room for the whole window inside the main window of a 1024×768 screen.
    QSize sizeHint() const override;

    // One printer tab: the mode pair on MODO (or MODOF) and the printer column,
    // chosen from the installed printers in graphic mode, typed in text mode.
    struct PestanaImpresora {
        plataforma::ui::DBCheckBox* Grafico = nullptr;  // "Modo Gráfico": 1
        plataforma::ui::DBCheckBox* Texto = nullptr;    // "Modo Texto": 0
        QLabel* lblImpresora = nullptr;
        QComboBox* Impresoras = nullptr;  // the installed printers
        QLabel* lblPuerto = nullptr;
        plataforma::ui::DBEdit* Puerto = nullptr;  // the column itself
    };

    // Key panel
    plataforma::ui::DBText* lblNombre = nullptr;
    plataforma::ui::DBGrid* DBGCajas = nullptr;
    plataforma::ui::DBEdit* DBEdtIdCaja = nullptr;
    // Data panel, above the tabs
    plataforma::ui::DBEdit* DBEdtNombre = nullptr;
    plataforma::ui::DBEdit* DBEdtCodigo = nullptr;
    plataforma::ui::DBEdit* DBEdtLimite = nullptr;
    plataforma::ui::DBEdit* DBEdtNumDesde = nullptr;
    plataforma::ui::DBEdit* DBEdtNumHasta = nullptr;
    plataforma::ui::DBEdit* DBEdtNumSiguiente = nullptr;
    plataforma::ui::DBEdit* DBEdtRutaImg = nullptr;
    QToolButton* btnDirImg = nullptr;
    plataforma::ui::DBEdit* DBEdtTarifa = nullptr;
    plataforma::ui::DBEdit* DBEdtIdAlmacen = nullptr;
    QToolButton* btnAlmacen = nullptr;
    plataforma::ui::DBEdit* DBEdtNombreAlmacen = nullptr;
    plataforma::ui::DBEdit* DBEdtIdSala = nullptr;
    // Tabs
    QTabWidget* pcCaja = nullptr;
    QWidget* tsOpciones = nullptr;
    QWidget* tsImpresoraTicket = nullptr;
    QWidget* tsImpresoraFacturas = nullptr;
    QWidget* tsPerifericos = nullptr;
    plataforma::ui::DBCheckBox* DBChkImprimeTicket = nullptr;
    plataforma::ui::DBCheckBox* DBChkImpresora = nullptr;
    plataforma::ui::DBCheckBox* DBCBVisor = nullptr;
    plataforma::ui::DBCheckBox* DBChkCajon = nullptr;
    plataforma::ui::DBCheckBox* DBChkControlEfectivo = nullptr;
    plataforma::ui::DBCheckBox* DBChkActivo = nullptr;
    plataforma::ui::DBCheckBox* DBChkBeep = nullptr;
    plataforma::ui::DBCheckBox* DBCBBascula = nullptr;
    plataforma::ui::DBCheckBox* DBChkIvaIncluido = nullptr;         // hidden
    plataforma::ui::DBCheckBox* DBChkObligatorioCubiertos = nullptr;  // hidden
    PestanaImpresora Ticket;    // MODO, NOMBRE_IMPRESORA
    PestanaImpresora Facturas;  // MODOF, NOMBRE_IMPRESORAF
    plataforma::ui::DBComboBox* DBCBPuertoBascula = nullptr;
    plataforma::ui::DBComboBox* DBCBProtocoloBascula = nullptr;
    plataforma::ui::DBComboBox* DBCBProtocoloVisor = nullptr;
    plataforma::ui::DBComboBox* DBCBPuertoVisor = nullptr;
    plataforma::ui::DBEdit* DBEdtTextoVisor = nullptr;
    plataforma::ui::DBEdit* DBEdtTiempoVisor = nullptr;

    plataforma::bd::Table tblAlmacenes;

    void AbrirTablasAuxiliares() override;
    bool AntesNuevo(QObject* Sender) override;
    bool AntesEditar(QObject* Sender) override;
    bool AntesRefrescar(QObject* Sender) override;
    // The numbering 1 to 999999, 1 next; the rate 1 and the text mode of both
    // printers, as the database would store them.
    void InicializarNuevo() override;
    // The rate and the numbering (ComprobarCaja).
    bool AntesAceptar(QObject* Sender) override;

    // The folder dialog, starting at the folder typed; the folder chosen goes into
    // RUTA_IMG, and nothing changes when it is cancelled.
    void BtnDirImgClick();
    // The peripherals tab: shown when the desk has a scale or a display, the
    // scale's fields editable only with the scale and the display's only with the
    // display.
    void AjustarPerifericos(bool bascula, bool visor);

private:
    PestanaImpresora CrearPestana(QWidget* pagina, const QString& modo, const QString& impresora);
    // The installed printer of that name chosen in the list (none when it is not
    // installed: the list says what the column holds).
    void MostrarImpresora(const PestanaImpresora& p);
    void AjustarPerifericosDeLaCaja();
};

extern TfrmCajas* frmCajas;
