#pragma once

#include "plataforma/bd/Dataset.h"

#include <QString>

class CZULSQL;
class QWidget;
class SesionCamarero;
class TModDatos;
struct TDatosKVO;

// What the user is told when the opening of `lote` is resumed.
QString TextoAperturaInterrumpida(const QString& lote);

// The cash-desk batch of the main screen: the batch row of the terminal's
// establishment and cash desk in PV_LOTE, the opening and closing of a batch and
// the warning when the ticket numbers run out. The main screen holds one for the
// whole run and passes the data module, the program's dialect, DatosKVO, the
// waiter session and itself as the owner of the dialogs.
//
// The identifiers of the working state are bound to the statements as whole
// numbers; one that is not (an establishment or cash desk that is not a number)
// throws plataforma::bd::DatabaseError before anything is read or written.
// Database errors are thrown.
class LoteCaja {
public:
    LoteCaja(TModDatos& datos, const CZULSQL& dialecto, TDatosKVO& kvo, SesionCamarero& sesion,
             QWidget* owner = nullptr);
    LoteCaja(const LoteCaja&) = delete;
    LoteCaja& operator=(const LoteCaja&) = delete;

    // Whether the desk's batch row is active (false without a row); when it is,
    // its Id_lote goes into DatosKVO.IdLote. Otherwise IdLote is left as it is.
    bool LoteActivo();
    // Id_lote of the desk's batch row as text, active or not; "" without a row.
    QString NumeroLote();
    // Writes the batch row: mode "T" makes `lote` the open batch; any other mode
    // ("F") leaves the row closed with `lote` + 1 as the next batch (1 when `lote`
    // is not a whole number). "T" with a `lote` that is not a whole number throws.
    void ActualizarLote(const QString& lote, const QString& modo);
    // Creates the batch row when it is missing (1, not active).
    void ComprobarLote();
    // Resumes an opening that was cut short: when the desk's batch row is not
    // active but its batch already has its opening row in PV_ARQUEO, not yet
    // accounted, the row becomes active again (that batch goes on open) and
    // DatosKVO.IdLote takes it. Returns whether it did; otherwise nothing changes.
    // Shows nothing: the caller tells the user (TextoAperturaInterrumpida).
    bool RecuperarAperturaInterrumpida();

    // The batch opening screen, proposing the row's number (1 when it is not a
    // whole number); after Aceptar the row becomes the open batch and
    // DatosKVO.IdLote takes it. Returns whether a batch was opened; a cancelled
    // opening writes nothing.
    bool ALAbrirCajaExecute();

    enum class Cierre {
        Cerrado,           // the batch was closed: the row holds the next number, IdLote is empty
        SinCerrar,         // cancelled, or not possible here: the batch stays open
        TerminarPrograma,  // the closing PIN was refused: the program must end, the batch stays open
    };
    // The batch closing: the waiter's PIN first when the establishment asks for
    // it (PEDIR_PASS_CIERRE), then the closing screen, which writes the closing
    // and the desk's batch row itself; after it DatosKVO has no open batch.
    Cierre ALCerrarCajaExecute();

    // After a new ticket: the message box the numbering of the desk calls for, if any.
    void ComprobarNumeracion();

    // Copies of the working state, for the cash-desk forms.
    QString IdLote() const;
    QString IdUsuario() const;
    QString IdEstablecimiento() const;
    QString IdCaja() const;

    plataforma::bd::Query qryConsultaLoteActivo;
    plataforma::bd::Query qryCambiaLoteActivo;
    plataforma::bd::Query qryConsultaTicket;

private:
    // Result of the closing screen: whether it closed the batch, and which.
    struct ResultadoCierre {
        bool aceptado = false;
        QString lote;
    };
    ResultadoCierre MostrarCierre();
    // Opens qryConsultaLoteActivo on the desk's batch row.
    void ConsultarLote();

    TModDatos& datos_;
    const CZULSQL& dialecto_;
    TDatosKVO& kvo_;
    SesionCamarero& sesion_;
    QWidget* owner_;
};
