#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class BotonTactil;
class CZULSQL;
class QCalendarWidget;
class QLabel;
class QListWidget;
namespace plataforma::bd {
class Connection;
}

namespace caja {

// A closed batch ("turno") of a cash desk.
struct TurnoCerrado {
    int lote = 0;
    QDateTime apertura, cierre;
};

// The closed batches of the desk that were opened or closed on `dia` (a batch
// that crossed midnight is found by either day), in the order they were opened.
// A batch still open is not one of them.
std::vector<TurnoCerrado> TurnosDelDia(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idEstablecimiento,
                                       int idCaja, const QDate& dia);
// "Desde dd/mm/yyyy hh:nn Hasta dd/mm/yyyy hh:nn".
QString DescripcionTurno(const TurnoCerrado& turno);

}  // namespace caja

// Prints again the closing report of a batch closed earlier: the user picks a
// day on the calendar and one of the desk's batches of that day. A desk that
// prints in graphic mode gets the closing report in a preview, one in text mode
// the text closing printout; a failed printout is told in one message and the
// window stays open. Works on ModDatos and BD.
class TfrmCierresAnteriores : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCierresAnteriores(QWidget* owner = nullptr);
    ~TfrmCierresAnteriores() override;

    // The desk whose closings are listed; the list opens on the day the calendar shows.
    void Configurar(const QString& idEstablecimiento, const QString& idCaja);

    // The batches of the day: the list and its label are shown when there are
    // any, a note saying there are none otherwise; "Imprimir" waits for a batch
    // to be picked.
    void dtpFechaClick(const QDate& dia);
    // A batch picked: "Imprimir" for it.
    void DBlucbTurnosCloseUp();
    void btnAceptarClick();

    // The text closing printout of a batch (establishment, desk, batch); throws
    // ErrorImpresion when it did not go out. By default TInfCierreCajaTexto.
    std::function<void(const QString&, const QString&, const QString&)> ReimprimirTexto;
    // The graphic closing report of a batch in its preview (establishment, desk,
    // batch). By default TInformeCierreCaja.
    std::function<void(const QString&, const QString&, const QString&)> ReimprimirGrafico;

    QString IdEstablecimiento, IdCaja;
    std::vector<caja::TurnoCerrado> Turnos;  // of the day chosen

    QLabel* lblTitulo;
    QCalendarWidget* dtpFecha;
    QLabel* lblEtiTurno;
    QListWidget* DBlucbTurnos;
    QLabel* lblLote;  // hidden: the batch picked
    QLabel* lblSinTurnos;  // in the list's place on a day without closed batches
    BotonTactil* btnAceptar;
    BotonTactil* LMDButton2;
};

// What the window says on a day without closed batches.
QString TextoSinTurnos(const QDate& dia);

extern TfrmCierresAnteriores* frmCierresAnteriores;
