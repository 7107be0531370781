#pragma once

#include "plataforma/bd/Dataset.h"
#include "shared/busqueda/Cperfiles.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class BotonTactil;

// The cash desk's utilities menu of the sales terminal: floats and withdrawals,
// opening, consulting and closing the batch, and the reprint of previous
// closings. Its buttons follow the logged user's rights (read when the menu is
// created) and the state of the desk's batch row in PV_LOTE (read at every
// update); each entry that needs a right checks it again, read anew, when it
// runs. Works on ModDatos, BD and DatosKVO.
class TfrmUtilidades : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUtilidades(QWidget* owner = nullptr);
    ~TfrmUtilidades() override;

    // Whether the desk's batch row is active; when it is, its Id_lote goes into
    // DatosKVO.IdLote.
    bool LoteActivo();
    // Id_lote of the desk's batch row as text; "" without a row.
    QString NumeroLote();
    // "T": `lote` becomes the desk's open batch; any other state leaves the row
    // closed on `lote` + 1 (1 when `lote` is not a whole number). Booleans are
    // the dialect's.
    void ActualizarLote(const QString& lote, const QString& estado);

    // Enables the buttons for the rights and the batch now.
    void ActualizarAcciones();

    void btnInsDotacionClick();
    void btnRetirarEfectivoClick();
    void AlAbrirCajaExecute();
    void ALCerrarCajaExecute();
    void AlConsultarCajaExecute();
    void btnCierresAnterioresClick();
    // "Gestión Tickets": ticket management on its data, reprinting through ImprimirTicket.
    void LMDButton3Click();
    // The collection of credits, then its printout: the new invoice of a merge,
    // else the collection's receipt; printouts that fail are told in one box.
    void ALCobroCreditosExecute();

    // The closing password, asked by the main screen (true when it matches).
    // Unset: the password is refused.
    std::function<bool()> PedirPassword;
    // Shows the closing screen in `modoCierre` (0 close, 1 consult) for the
    // batch of the working state; returns whether it closed the batch. By
    // default TfrmCerrarCaja.
    std::function<bool(int modoCierre)> MostrarCierre;
    // Prints a ticket's customer ticket for ticket management's reprint (one copy; returns a notice, throws
    // ErrorImpresion). By default as the charging prints it (ImprimirTicketCliente).
    std::function<QString(int idFactura)> ImprimirTicket;
    // The printouts after a collection of credits; by default those of
    // venta/impresion/Impresionfactura.h.
    std::function<QStringList(int idFactura, int modoCopias)> ImprimirFactura;
    std::function<void(const QString& idCobro, const QString& facturas)> ImprimirReciboCobro;

    PermisosCaja Permisos;  // as read when the menu was created

    BotonTactil* btnRetirarEfectivo;   // ALRetirada "Retirada"
    BotonTactil* btnInsDotacion;       // ALDotacion "Dotación"
    BotonTactil* LMDButton3;           // "Gestión Tickets"
    BotonTactil* btnCobroCreditos;     // ALCobroCreditos
    BotonTactil* btnConsultarCaja;     // AlConsultarCaja
    BotonTactil* btnCerrarCaja;        // ALCerrarCaja
    BotonTactil* btnAbrirCaja;         // AlAbrirCaja
    BotonTactil* btnCierresAnteriores;
    BotonTactil* LMDButton26;          // "Salir"

    plataforma::bd::Query qryConsultaLoteActivo;
    plataforma::bd::Query qryCambiaLoteActivo;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void ConsultarLote();
    // The right read anew; false, with the refusal told, when the user lacks it.
    bool ConPermiso(bool PermisosCaja::*permiso, const QString& accion);
    // The batch of the working state open in PV_LOTE; false, with the refusal told, when none is.
    bool ConLoteAbierto();
    // The establishment's closing password when it asks for one; false when refused.
    bool PasswordCierre();
    bool CerrarConFormulario(int modoCierre);
};

extern TfrmUtilidades* frmUtilidades;
