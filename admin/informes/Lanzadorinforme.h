#pragma once

// ---- A report launcher of the back office ------------------------------------------------
//
// A launcher is a declaration. Its class derives from TfrmLanzadorInforme and its
// constructor says only:
//
//   - its Name and caption:            setObjectName("frmLanzadorInformeDotaciones");
//                                      setWindowTitle("Informe de Dotaciones por Caja : ...");
//   - its choices, top to bottom:      ParFechas(hoy, hoy, true);  (the "  Fechas " box)
//                                      EleccionTurno();            (in that box)
//                                      EleccionCaja(true);  EleccionVendedor();
//                                      EleccionSeries();  EleccionGruposFamilias();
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
// pair and its handler, the choices of desk, seller, shift, series, group and
// family with their lists and rules, the checks of a missing choice, the day
// range and its caption (plain functions at the end).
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
#include <memory>

class ListaTabla;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QGroupBox;
class QIcon;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolButton;
class QVBoxLayout;
namespace plataforma::bd {
class DataSource;
class Dataset;
class Query;
class Table;
}  // namespace plataforma::bd
namespace plataforma::ui {
class DBText;
}  // namespace plataforma::ui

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
    // The desk: the list of every PV_CAJAS row, the chosen one's id, "Todas".
    std::unique_ptr<plataforma::bd::Table> tblCajas;
    std::unique_ptr<plataforma::bd::DataSource> dsCajas;
    ListaTabla* lstCajas = nullptr;  // the rows' Calculado; choosing one makes its row current
    plataforma::ui::DBText* DBlblCaja = nullptr;  // hidden
    QCheckBox* CBCajasTodas = nullptr;            // none on a launcher without "Todas"
    // The seller: every PV_USUARIOS row.
    std::unique_ptr<plataforma::bd::Table> tblUsuarios;
    std::unique_ptr<plataforma::bd::DataSource> dsUsuarios;
    ListaTabla* lstUsuario = nullptr;
    plataforma::ui::DBText* lblUsuario = nullptr;  // hidden
    QCheckBox* CBUsuariosTodos = nullptr;
    // The shift (a batch of the desk), in the dates box.
    QRadioButton *rbFechas = nullptr, *rbTurno = nullptr;
    QLineEdit *edtTurno = nullptr, *edtDescTurno = nullptr;
    QToolButton* btnTurno = nullptr;
    // The series.
    QComboBox* lstSeries = nullptr;
    QCheckBox* CBSeriesTodas = nullptr;
    // The group and the family: the chosen ids, -1 for all.
    std::unique_ptr<plataforma::bd::Table> tblGrupos;
    std::unique_ptr<plataforma::bd::DataSource> dsGrupos;
    std::unique_ptr<plataforma::bd::Query> qryFamilias;
    std::unique_ptr<plataforma::bd::DataSource> dsFamilias;
    QRadioButton *rbtTodosG = nullptr, *rbtSeleccionG = nullptr, *rbtTodosF = nullptr, *rbtSeleccionF = nullptr;
    ListaTabla *lstGrupos = nullptr, *lstFamilias = nullptr;
    plataforma::ui::DBText *lblGrupos = nullptr, *lblFamilia = nullptr;  // hidden
    int IdGrupo = -1;
    int IdFamilia = -1;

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
    // Each list enabled exactly while its "all" box is unchecked. "Todas" desks also
    // checks "Por Fechas" and disables "Por Turno" (enabled again when unchecked).
    void CBCajasTodasClick();
    void CBUsuariosTodosClick();
    void CBSeriesTodasClick();
    // The shift's controls enabled exactly while "Por Turno" is checked, the dates while not.
    void rbTurnoClick() { AplicarTurno(); }
    void rbFechasClick() { AplicarTurno(); }
    // The search of the current desk's batches; a batch chosen fills the shift's number and description.
    void btnTurnoClick();
    void tblCajasCalcFields(plataforma::bd::Dataset& ds);
    void tblUsuariosCalcFields(plataforma::bd::Dataset& ds);
    // "Todos los grupos": the group list disabled and IdGrupo -1; "Selección": enabled and
    // IdGrupo the current group's (0 when it is no number); then the families.
    void SeleccionGrupo();
    // The family list: the families of IdGrupo, or all of them when it is -1.
    void CargarFamilias();
    void SeleccionFamilia();
    // Opens the groups and the families (the first group becomes current, and
    // IdGrupo with it), then sets both ids to -1 and applies the radio buttons.
    void AbrirGruposFamilias();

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
    // The choices, once each (see the top of this file). The lists' tables open
    // here; the groups' when AbrirGruposFamilias runs.
    void EleccionCaja(bool conTodas);
    void EleccionVendedor();
    void EleccionTurno();
    void EleccionSeries();
    void EleccionGruposFamilias();

    // ---- Reading the choices
    // The chosen desk's or seller's id as the hidden label holds it (the first row's
    // while none was chosen); a desk or seller is chosen when its list shows one.
    QString IdCaja() const;
    QString IdUsuario() const;
    bool CajasTodas() const;
    bool UsuariosTodos() const;
    bool PorTurno() const;
    bool SeriesTodas() const;
    QString Serie() const;
    // The messages of a missing choice, before anything is read: "Por favor,
    // seleccione una caja" (a desk launcher without a desk and without "Todas"),
    // "Por favor, seleccione una usuario" (the seller's), "Por favor, seleccione un
    // turno" (by shift without one); title "Error". False when one was shown.
    bool ComprobarCaja();
    bool ComprobarUsuario();
    bool ComprobarTurno();
    // IdGrupo and IdFamilia with "all" applied: -1 where "Todos los grupos" or
    // "Todas lasFamilias" is checked.
    void AplicarTodosGruposFamilias();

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
    void AplicarTurno();
    QGroupBox* Caja(const QString& titulo);
    void dsGruposDataChange();
    void dsFamiliasDataChange();
    QToolButton* NuevoBoton(const QString& nombre, const QIcon& icono, const QString& pista, QAction* antes);
    QAction* AccionDe(const QToolButton* boton) const;
    void AjustarAncho();

    std::function<void()> vaciarGlobal_;
    QPointer<QMdiSubWindow> sub_;
    bool propia_ = false;
};

// The picture of the launchers' export buttons: a sheet of a spreadsheet and an arrow.
QIcon IconoExportacion();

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
