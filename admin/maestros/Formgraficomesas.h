#pragma once

#include "plataforma/bd/Dataset.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

class QLabel;
class QStatusBar;
class QToolBar;
class QToolButton;
class TMesas;

// The room designer: a modal window holding the map of one room, on which the
// room's tables are laid out by hand with four tools: new table, move, delete and
// properties (the table control's designer mode, which finds the tools by their
// names). The map is the surface below the toolbar: it is Ancho x Largo of the
// room and its coordinates are those of the terminal's table map. The table rows
// are written by the table control and its properties dialog; the designer
// itself writes only the room's size, when the user resizes the window.
//
// Opening: CargarSala with the room, show modally, free.
class TfrmGraficoMesas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGraficoMesas(QWidget* owner = nullptr);
    ~TfrmGraficoMesas() override;

    // Shows the room: the map takes its size when the room has a row, then its tables.
    void CargarSala(int idSala);
    void CargarMesas();
    // One table control from the current row of a PV_MESAS dataset.
    void AgregarMesa(const plataforma::bd::Dataset& datos);
    // A new table with its top-left corner at (x, y) of the map: the properties
    // dialog inserts it whole (room and place); cancelled, nothing changes.
    void NuevaMesa(int x, int y);
    // That tool down, the other three up.
    void SeleccionarHerramienta(QToolButton* boton);
    // Stores the map's size as the room's, unless the room is still being loaded.
    void FormResize();

    // The table controls on the map (a deleted one stays there hidden).
    QList<TMesas*> Mesas() const;

    QString RutaImagenes;
    int IdSala = 0;
    // True until the room is loaded and the window has been shown and laid out:
    // meanwhile the map's size changes are not the user's and are not stored.
    bool Cargando = true;

    QToolBar* BarraHerramientas;
    QToolButton* ToolButton1;  // close
    QToolButton* btnNuevaMesa;
    QToolButton* btnMoverMesa;
    QToolButton* btnBorrarMesa;
    QToolButton* btnPropiedadesMesa;
    QWidget* Plano;  // the room's map
    QStatusBar* BarraEstado;
    QLabel* lblAyuda;
    QLabel* lblSala;
    plataforma::bd::Query qryConsulta;
    plataforma::bd::Query qryUpdate;

public Q_SLOTS:
    void btnNuevaMesaClick();
    void btnMoverMesaClick();
    void btnBorrarMesaClick();
    void btnPropiedadesMesaClick();
    void ToolButton1Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The window sized so that the map is `tamano` (within the screen).
    void PonerTamanoPlano(const QSize& tamano);
    void FormMouseUp(Qt::MouseButton boton, const QPoint& punto);
    void MostrarEstado();
    void TerminarCarga();

    QString nombreSala_;
    bool salaCargada_ = false;
    bool esperandoPintado_ = false;
};

extern TfrmGraficoMesas* frmGraficoMesas;
