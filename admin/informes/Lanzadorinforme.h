#pragma once

// ---- A report launcher of the back office ------------------------------------------------
//
// A launcher is a declaration. Its class derives from TfrmLanzadorInforme and its
// constructor says only:
//
//   - its Name and caption:            setObjectName("frmLanzadorInformeDotaciones");
//                                      setWindowTitle("Informe de Dotaciones por Caja : ...");
//   - its choices, top to bottom:      ParFechas(hoy, hoy, true);  (the "  Fechas " box)
//     and any control of its own       Cuerpo->addWidget(...);
//   - toolbar buttons of its own:      BotonBarra("ToolButton4", icono);
//                                      BotonAyuda("ToolButton5", 27);   (hidden: no help file)
//     or another set of the standard ones: Barra({Boton::Salir, Boton::Imprimir, Boton::Previsualizar});
//
// and overrides LanzarInforme(modo), the one operation behind "preview" ('P') and
// "print" ('I'): check the choice, create the report into its global, load it from
// the controls, PresentarInforme(paginas, modo) (Impresorainformes.h), free it.
// AbrirTablas is the creator's hook for the tables of the lists.
//
// Everything else is here: the toolbar with its pictures and hints, exit, the
// printer choice (the back office's printer for every later printout), the date
// pair and its handler, the day range and its caption (plain functions at the end).
//
// Hosting. The opener chooses, through the launcher's one global (Apertura.h):
//
//     AbrirEnMDI(frmLanzador, area);          // MDI child, freed when closed
//     AbrirModal(frmLanzador, principal);     // modal, freed after
//     AbrirPropia(frmLanzador, principal);    // a window of its own: closing hides it, the
//                                             // next opening shows it as it was; freed with
//                                             // its owner when the program ends
//
// The global is emptied whenever the launcher is destroyed.

#include "admin/principal/Apertura.h"
#include "plataforma/bd/Types.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>

class QAction;
class QDateEdit;
class QGroupBox;
class QIcon;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class TfrmLanzadorInforme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLanzadorInforme(QWidget* owner = nullptr);
    ~TfrmLanzadorInforme() override;

    // ---- Components
    QToolBar* ToolBar1 = nullptr;
    QToolButton *bhSalir = nullptr, *bhPrevisualizar = nullptr, *bhImprimir = nullptr,
                *btnConfigImpresora = nullptr;
    QVBoxLayout* Cuerpo = nullptr;  // the choices, top to bottom
    QGroupBox* GrupoFechas = nullptr;
    QDateEdit *dtpFecha1 = nullptr, *dtpFecha2 = nullptr;  // when the launcher has the date pair

    // ---- The operation: 'P' previews, 'I' prints, any other letter does nothing.
    virtual void LanzarInforme(char modo) = 0;

    // ---- Handlers
    void bhSalirClick();
    void bhPrevisualizarClick() { LanzarInforme('P'); }
    void bhImprimirClick() { LanzarInforme('I'); }
    // The printer dialog: the printer chosen becomes the back office's printer.
    void btnConfigImpresoraClick();
    // "From" changed: "to" becomes the same day.
    void dtpFecha1Change();

    // ---- Declaring a launcher
    enum class Boton { Salir, Previsualizar, Imprimir, ConfigImpresora };
    // The standard buttons the launcher has, in its toolbar's order (all four, as
    // listed in the enum, unless it says otherwise); the others are removed and
    // their members emptied. The launcher's own buttons stay after them.
    void Barra(std::initializer_list<Boton> botones);
    // One more toolbar button, after the others; its click is the launcher's.
    QToolButton* BotonBarra(const QString& nombre, const QIcon& icono, const QString& pista = QString());
    // A help button for a help topic; not shown, as there is no help file.
    QToolButton* BotonAyuda(const QString& nombre, int tema);
    // The "  Fechas " box with "Desde el" dtpFecha1 and "Hasta  el" dtpFecha2, at
    // these dates; with `desdeIgualaHasta` changing "from" runs dtpFecha1Change.
    void ParFechas(const QDate& desde, const QDate& hasta, bool desdeIgualaHasta);

    // ---- Hosting
    // Run once by the creator: AbrirTablas.
    void Abrir() { AbrirTablas(); }
    virtual void AbrirTablas() {}
    // Inside the main window, centred in its area (brought forward when it already is).
    void MostrarEnMDI(QMdiArea* area);
    // As a modal dialog over owner; returns the dialog's result.
    int MostrarModal(QWidget* owner);
    // As a window of its own over owner, which it is freed with; closing hides it.
    void MostrarPropia(QWidget* owner);
    QMdiSubWindow* SubVentana() const;
    void VincularGlobal(std::function<void()> vaciar) { vaciarGlobal_ = std::move(vaciar); }

protected:
    // A date picker of the launchers: a drop-down calendar, the short date format.
    static QDateEdit* SelectorFecha(QWidget* padre, const QString& nombre, const QDate& fecha);
    void closeEvent(QCloseEvent* event) override;

public Q_SLOTS:
    void reject() override;

private:
    QToolButton* NuevoBoton(const QString& nombre, const QIcon& icono, const QString& pista, QAction* antes);
    QAction* AccionDe(const QToolButton* boton) const;
    void AjustarAncho();

    std::function<void()> vaciarGlobal_;
    QPointer<QMdiSubWindow> sub_;
    bool propia_ = false;
};

// ---- Day ranges, as plain functions ---------------------------------------------------------

// The rows of whole days from `desde` to `hasta`: a date column at least the
// from-day's number and less than the to-day's number plus one (OLE day numbers),
// so every time of the "to" day is in and the next day is out. "From" after "to"
// finds nothing.
struct RangoDias {
    qint64 desde = 0, hasta = 0;  // whole day numbers: trunc(from), trunc(to) + 1
    // "columna >= :<prefijo>Desde AND columna < :<prefijo>Hasta", bound by Parametros.
    QString Condicion(const QString& columna, const QString& prefijo = QStringLiteral("dia")) const;
    plataforma::bd::Params Parametros(const QString& prefijo = QStringLiteral("dia")) const;
};
RangoDias RangoDeDias(const QDate& desde, const QDate& hasta);

// A caption that tells the range: `unDia` and the "from" date (dd/mm/yyyy) when
// both are the same day; otherwise `varios`, "from", " hasta el " and "to".
QString TextoRango(const QDate& desde, const QDate& hasta, const QString& unDia, const QString& varios);
