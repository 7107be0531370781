#pragma once

// ---- A maintenance window of the back office --------------------------------------------
//
// A maintenance window is a declaration. Its class derives from TfrmCabecera (or from
// TfrmCabeceraGrid for a browse grid in the key panel, or TfrmCabeceraMDI) and its
// constructor says only:
//
//   - its Name (the access-screen key) and caption:  setObjectName("frmPaises");
//                                                     setWindowTitle("Países");
//   - its table:                                      Tabla("ZULPaises");
//   - the controls of its two panels, each bound to a column and put in an editing
//     group (the Tag; 0 never touched):              Campo<DBEdit>(PanelClave, "Código:", "Codigo");
//                                                     Campo<DBCheckBox>(PanelDatos, "", "CEE", 2);
//     (a control built by hand takes part through Enlazar(control, "COLUMNA", grupo),
//     or PonerTag(control, grupo) when it is bound to nothing); a figure a box's field
//     refuses is told by the box's label (the one Campo puts beside it, or any label
//     made its buddy; DBEdit::setCaption when what names it is elsewhere), never by
//     the column;
//   - its lookups: the record search of F7           DeclararBusqueda<TfrmBusquedaPaises>(edtCodigo, 1);
//     and the field lookups of F8 and their buttons  DeclararLista<TfrmBusquedaAlmacenes>(edtAlmacen, lblAlmacen);
//   - and overrides only the hooks it needs (AntesAceptar for its checks,
//     InicializarNuevo for its defaults, ...).
//
// Everything else is here: the toolbar and its actions with F2 to F8 (scoped to the
// window), the record operations with their questions and error boxes, the action
// flags and their enabling by state, record count and access level, the layout step
// that makes the controls editable, coloured and focused, the close question, and the
// lookups.
//
// Hosting. The opener chooses at run time, through the window's one global:
//
//     TfrmPaises* frmPaises = nullptr;                 // in the window's unit
//     AbrirEnMDI(frmPaises, area);                     // menu: MDI child, freed on close
//     AbrirModal(frmPaises, this, preparar, leer);     // as a dialog, freed after
//
// Both create the window into the global when it is empty and run Abrir; the MDI way
// brings an open window forward; the modal way takes a window that is open as an MDI
// child out of the main window first. The global is emptied whenever the window is
// destroyed. The rules that are plain computation (flags, enabling, layout by state)
// are functions at the end of this file.
//
// The layout step goes by a control's exact class (a subclass under another name is
// left alone) and its Tag:
//   key panel, direct children: DBEdit, DBLookupComboBox, DBComboBox (read-only and
//     cream while a new key is typed), DBGrid (usable only while browsing), QToolButton
//     and QPushButton (enabled while a new key is typed and their group is open);
//   data panel, walked through QFrame (Tag 2: always enabled), QGroupBox, QTabWidget
//     and its pages with a positive Tag: DBEdit, DBMemo, DBDateTimePicker, QDateTimeEdit,
//     QDateEdit, DBLookupComboBox, DBComboBox, QComboBox (read-only, mouse blocked, grey
//     unless open), DBCheckBox and DBRadioGroup (read-only unless open, text black while
//     editing), DBGrid (in-cell editing and titles while open), QToolButton and QPushButton.
// A plain QLineEdit or QLabel is never touched; lists and pickers stay readable.
// DBImage is read-only unless its group is open (see DeclararImagen). Every tab page
// of the data panel that holds a control with a positive Tag is given that Tag when
// the window opens (its tab widget too, when it has none), so that its controls are
// laid out.
//
// F6 puts the focus on the first field of the data panel; when the panel holds tabs
// before any field, on the first field of the page shown.
//
// Lines. A master-detail window declares its lines with an EditorLineas
// (Editorlineas.h): the header's Aceptar posts a pending line first (a line its
// checks refuse stops the acceptance), its Cancelar cancels it, its Refrescar reads
// the lines again after the record (staying on the same line), and the pending-edit
// report and the closing question count it.
//
// A post the database refuses for a repeated key is told with MensajeClaveDuplicada.
// No window shows a help button: there is no help file.

#include "admin/principal/Apertura.h"
#include "plataforma/bd/Dataset.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QAction;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class EditorLineas;
class TfrmBusqueda;

namespace referencias {
struct Referencia;
}  // namespace referencias

namespace plataforma::ui {
class DBEdit;
class DBImage;
class DBNavigator;
}  // namespace plataforma::ui

// The colours of the layout step (0x00BBGGRR in the original's terms).
namespace ColoresCabecera {
inline const QColor Fondo{217, 215, 214};     // the window
inline const QColor Cream{255, 251, 240};     // a key being typed
inline const QColor Blanco{255, 255, 255};    // data being edited
inline const QColor Luz3D{227, 227, 227};     // read-only
inline const QColor Sombra3D{105, 105, 105};  // text of a check box that is not editable
}  // namespace ColoresCabecera

// The Tag of a control: its editing group (0: the layout step leaves it alone).
void PonerTag(QWidget* control, int tag);
int Tag(const QObject* control);

// A button inside a panel that keeps its disabled controls readable still looks
// disabled when it is.
void BotonConAspectoPropio(QWidget* boton);

// A grid of records shows its chosen row as chosen also while it has no focus.
void SeleccionVisibleSinFoco(QWidget* rejilla);

// What the user reads when a record's key is already taken by another record.
QString MensajeClaveDuplicada();
// Runs a write of a record (post, delete); a refusal for a repeated key is thrown
// again with MensajeClaveDuplicada as its text (the engine's text in its details).
void EscribirRegistro(const std::function<void()>& escribir);

class TfrmCabecera : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCabecera(QWidget* owner = nullptr);
    ~TfrmCabecera() override;

    // ---- Components
    QToolBar* ToolBar1 = nullptr;
    QToolButton *bhSalir = nullptr, *bhInsertar = nullptr, *bhBorrar = nullptr, *bhEditar = nullptr,
                *bhAceptar = nullptr, *bhCancelar = nullptr, *bhRefrescar = nullptr, *bhBuscarReg = nullptr,
                *bhBuscar = nullptr;
    QFrame* PanelClave = nullptr;
    QFrame* PanelDatos = nullptr;
    plataforma::ui::DBNavigator* DBNvg = nullptr;
    plataforma::bd::Table tblPrincipal;
    plataforma::bd::DataSource dsPrincipal;
    QAction *Nuevo = nullptr, *Borrar = nullptr, *Editar = nullptr, *Aceptar = nullptr, *Cancelar = nullptr,
            *Refrescar = nullptr, *BuscarBtn = nullptr, *ListaBtn = nullptr, *ListaBH = nullptr;

    // ---- State
    int NivelAcceso = 0;
    bool ClaveEditable = false, DatosEditables = false;
    QColor ColorClave = ColoresCabecera::Luz3D, ColorDatos = ColoresCabecera::Luz3D;
    std::array<bool, 200> GruposEditables{};
    bool BusquedaActiva = false;
    bool ListaActiva = false;
    plataforma::ui::DBEdit* EditLista = nullptr;
    int SelectorLista = 0;
    bool NuevoActivo = false, BorrarActivo = false, EditarActivo = false, AceptarActivo = false,
         CancelarActivo = false, RefrescarActivo = false;

    // ---- Opening and hosting
    // Reads the access level for the window's Name, opens the table and its lookup
    // tables, and lays the controls out for browsing. Run once by the creator.
    void Abrir();
    // Shown inside the main window (brought forward when it already is).
    void MostrarEnMDI(QMdiArea* area);
    // Shown as a modal dialog over owner (taken out of the main window when it is in
    // it); returns the dialog's result.
    int MostrarModal(QWidget* owner);
    QMdiSubWindow* SubVentana() const;
    // The opener's global, emptied when the window is destroyed.
    void VincularGlobal(std::function<void()> vaciar) { vaciarGlobal_ = std::move(vaciar); }

    // ---- Record operations
    // Runs the record operation named by Sender's name on the dataset, shows its error,
    // then lays the controls out for the state the dataset is in. True when the
    // operation was done (a delete answered No, or any failure, is not done).
    bool EjecutarAccion(plataforma::bd::Dataset* dataset, QObject* Sender);
    // The action sequences (hooks around EjecutarAccion); each returns whether its
    // operation was done.
    bool NuevoExecute(QObject* Sender);
    bool BorrarExecute(QObject* Sender);
    bool EditarExecute(QObject* Sender);
    bool AceptarExecute(QObject* Sender);
    bool bhAceptarClick(QObject* Sender) { return AceptarExecute(Sender); }
    bool CancelarExecute(QObject* Sender);
    bool RefrescarExecute(QObject* Sender);
    virtual void BuscarBtnExecute(QObject* Sender);
    virtual void ListaBtnExecute(QObject* Sender);
    // The leaving button: the pending-changes question, then closing.
    void bhBotonClick(QObject* Sender);
    // Whether the window may close now: with a pending edit, asks whether to save it.
    // Sí runs the whole accept sequence and allows closing only when the row was
    // saved; No runs the cancel sequence; Cancelar keeps the window open.
    bool PuedeCerrar();
    // The same for any step that would drop a pending edit: with one, asks `pregunta`
    // (Sí saves, No cancels, Cancelar keeps it); true when no edit is pending after.
    bool ResolverEdicionPendiente(const QString& pregunta, const QString& titulo);
    // Whether the window holds a record or a line being inserted or edited.
    bool EdicionPendiente() const;
    // The action flags from the dataset's state (with the navigator and the focus).
    virtual void dsPrincipalStateChange();
    void FormActivate();
    // The enabling of the actions, from the flags (the Update handlers).
    void ActualizarAcciones();

    // ---- Access
    void SetNivelAcceso(int nivel);
    bool PermiteLectura() const { return NivelAcceso >= 1; }
    bool PermiteModificacion() const { return NivelAcceso >= 2; }
    bool PermiteAccesoTotal() const { return NivelAcceso >= 3; }

    // ---- Layout
    // The layout step after a record operation (also after Abrir).
    void Disponer();
    void HabilitarControles(QWidget* contenedor, bool editable, const QColor& color);
    void EnfocarPrimerCampo(bool clave);

    // ---- Lookups (the dialog is the caller's; it is not freed here)
    bool ListaCampo(plataforma::ui::DBEdit* edit, TfrmBusqueda* busqueda);
    bool ListaCampoEdit(QLineEdit* edit, TfrmBusqueda* busqueda);
    bool BuscarYLocalizar(plataforma::ui::DBEdit* edit, TfrmBusqueda* busqueda, int tipo);
    bool BuscarYLocalizar2(plataforma::ui::DBEdit* edit1, plataforma::ui::DBEdit* edit2, TfrmBusqueda* busqueda,
                           int tipo1, int tipo2);
    bool BuscarYLocalizar3(plataforma::ui::DBEdit* edit1, plataforma::ui::DBEdit* edit2,
                           plataforma::ui::DBEdit* edit3, TfrmBusqueda* busqueda, int tipo1, int tipo2, int tipo3);

    // ---- The hooks. Antes: false stops the action before the data is touched (any
    // message is the hook's own). Despues: follow-up work, told whether the operation
    // was done.
    virtual bool AntesNuevo(QObject* Sender) { return true; }
    virtual void DespuesNuevo(QObject* Sender, bool hecho) {}
    virtual void DespuesBorrar(QObject* Sender, bool hecho) {}
    virtual bool AntesBorrar(QObject* Sender) { return true; }
    virtual bool AntesEditar(QObject* Sender) { return true; }
    virtual void DespuesEditar(QObject* Sender, bool hecho) {}
    virtual bool AntesAceptar(QObject* Sender) { return true; }
    virtual void DespuesAceptar(QObject* Sender, bool hecho) {}
    virtual bool AntesCancelar(QObject* Sender) { return true; }
    virtual void DespuesCancelar(QObject* Sender, bool hecho) {}
    virtual bool AntesRefrescar(QObject* Sender) { return true; }
    virtual void DespuesRefrescar(QObject* Sender, bool hecho) {}
    virtual void AbrirTablasAuxiliares() {}
    virtual void AplicarFiltro();
    virtual void InicializarNuevo() {}
    // Base: runs the declared lookup of the edit that has the focus (EditLista), or of
    // the button numbered SelectorLista.
    virtual void LlamadaAListas(QObject* Sender);
    // Base: runs the declared record search.
    virtual void BuscarRegistro(QObject* Sender);
    // The deletion of Borrar once AntesBorrar agreed: asks "¿Borrar el Registro
    // seleccionado?" and, on Sí, deletes the current record unless stored rows name
    // it (RegistrosEnUso.h: the refusal is told and nothing is deleted). A window
    // whose AntesBorrar asks its own question, or whose deletion has rules of its
    // own, does its own. True when something was deleted.
    virtual bool BorrarRegistro(plataforma::bd::Dataset* dataset);
    // Writes the record being accepted (Aceptar, and Sí to the closing question).
    // Base: its post; with pending lines in its line editors, a key numbered on
    // acceptance (NumerarAlAceptar), or a new value in a column that names another
    // record (DeclararReferencia), the key, the record and the lines in one
    // transaction, the records named read last, nothing taken by a dataset before
    // it is committed. A window whose record writes other rows with it runs them and
    // the post here in one transaction, the record's row written last.
    virtual void GuardarRegistro();
    // Rows the base's GuardarRegistro writes with the record in its transaction, when
    // EscribeConElRegistro() says so for the record being saved: rows that other
    // writers take before the record's, held before it is written
    // (EscribirAntesDelRegistro), and figures the record is a source of, set after it
    // and its lines (EscribirTrasElRegistro). Each runs again when the transaction
    // is retried.
    virtual bool EscribeConElRegistro() const { return false; }
    virtual void EscribirAntesDelRegistro(plataforma::bd::Connection&) {}
    virtual void EscribirTrasElRegistro(plataforma::bd::Connection&) {}
    // The enabling of the window's own actions, after every update of the base's
    // (it may also narrow the base's, as a replaced enabling rule).
    virtual void ActualizarAccionesPropias() {}

    // ---- Declaring a window
    // The main table, on the data module's connection.
    void Tabla(const QString& nombre);
    // Binds a data-aware control to a column of the main table and gives it its group.
    template <class Control>
    Control* Enlazar(Control* control, const QString& campo, int grupo = 1) {
        control->setDataSource(&dsPrincipal);
        control->setFieldName(campo);
        PonerTag(control, grupo);
        return control;
    }
    // A new bound control on the next row of a panel's form (label at the left), or
    // beside `junto` on its row.
    template <class Control>
    Control* Campo(QWidget* panel, const QString& etiqueta, const QString& campo, int grupo = 1,
                   QWidget* junto = nullptr) {
        auto* c = Enlazar(new Control(panel), campo, grupo);
        Colocar(panel, etiqueta, c, junto);
        return c;
    }
    // Puts a control on the next row of a panel's form, or beside `junto`.
    void Colocar(QWidget* panel, const QString& etiqueta, QWidget* control, QWidget* junto = nullptr);
    // The row of a control placed with Colocar: more controls may go at its end.
    QHBoxLayout* FilaDe(QWidget* control) const { return filas_.value(control); }

    // The record search of F7 (and of `boton` when given): the dialog's key is
    // located in the edit's column (tipo 0 text, 1 integer).
    template <class Busqueda>
    void DeclararBusqueda(plataforma::ui::DBEdit* edit, int tipo, QAbstractButton* boton = nullptr) {
        DeclararBusquedaCon([] { return std::unique_ptr<TfrmBusqueda>(new Busqueda()); }, {edit}, {tipo}, boton);
    }
    template <class Busqueda>
    void DeclararBusqueda(std::vector<plataforma::ui::DBEdit*> edits, std::vector<int> tipos,
                          QAbstractButton* boton = nullptr) {
        DeclararBusquedaCon([] { return std::unique_ptr<TfrmBusqueda>(new Busqueda()); }, std::move(edits),
                            std::move(tipos), boton);
    }
    // A field lookup: F8 while the edit has the focus, and a "..." button put after
    // the edit (in its group), copy the dialog's key into the field; `descripcion`
    // (a label or an edit, optional) shows the dialog's description. `despues` runs
    // after an accepted choice. Returns the button.
    template <class Busqueda>
    QToolButton* DeclararLista(plataforma::ui::DBEdit* edit, QWidget* descripcion = nullptr,
                               std::function<void(TfrmBusqueda&)> despues = {}) {
        return DeclararListaCon([] { return std::unique_ptr<TfrmBusqueda>(new Busqueda()); }, edit, descripcion,
                                std::move(despues));
    }

    using FabricaBusqueda = std::function<std::unique_ptr<TfrmBusqueda>()>;
    void DeclararBusquedaCon(FabricaBusqueda crear, std::vector<plataforma::ui::DBEdit*> edits,
                             std::vector<int> tipos, QAbstractButton* boton);
    QToolButton* DeclararListaCon(FabricaBusqueda crear, plataforma::ui::DBEdit* edit, QWidget* descripcion,
                                  std::function<void(TfrmBusqueda&)> despues);
    // Runs the declared lookup of an edit (what F8 and its button do); nothing while
    // the edit is read-only.
    bool EjecutarLista(plataforma::ui::DBEdit* edit);

    // A picture column shown in a DBImage: double-clicking the image (a single click
    // with `unClic`) or pressing `cargar` runs CargarImagen, `quitar` (optional)
    // QuitarImagen. The buttons take the image's Tag, so that all three are usable
    // only while its group is open.
    void DeclararImagen(plataforma::ui::DBImage* imagen, QAbstractButton* cargar, QAbstractButton* quitar = nullptr,
                        const QString& titulo = QStringLiteral("Seleccionar ruta ..."), bool unClic = false);
    // Loads a picture file chosen in the file dialog (bitmaps; starting in `carpeta`,
    // the current folder when empty) into the image's field, as a change of the
    // record: stored when the record is accepted, dropped when it is cancelled. A
    // cancelled dialog changes nothing; a file that is no picture is told and changes
    // nothing. False when nothing was loaded.
    bool CargarImagen(plataforma::ui::DBImage* imagen, const QString& titulo = QStringLiteral("Seleccionar ruta ..."),
                      const QString& carpeta = QString());
    // Empties the image's field, as a change of the record.
    bool QuitarImagen(plataforma::ui::DBImage* imagen);

    // A new record whose key the window computes (the greatest plus one): `numerar`
    // writes the key into the record again when it is accepted, in the insert's
    // transaction, so that a key another desk took since the record was started is
    // not used; a key taken between that reading and the insert is computed once more.
    void NumerarAlAceptar(std::function<void(plataforma::bd::Dataset&)> numerar);

    // A column of the main table that names a record of `tabla` (a table of the
    // guard of records in use, RegistrosEnUso.h): a record accepted with a new value
    // in it reads that record in its transaction, held against its deletion, and is
    // refused («No existe el almacén 9: elija uno de la lista.») when it is not there,
    // the column's box left to be corrected as a box whose field refused.
    void DeclararReferencia(const char* columna, const char* tabla);

    // The line editors of the window (each registers itself when it is made).
    void RegistrarLineas(EditorLineas* editor);
    // Reports a change of the lines' state (the pending-edit report, the actions).
    void LineasCambiadas();

protected:
    // An action of the window (its shortcut, 0 for none, scoped to the window).
    QAction* CrearAccion(const char* nombre, const QString& texto, const QString& pista, int tecla,
                         const QIcon& icono);
    // A button of the toolbar for an action, at its end.
    QToolButton* BotonBarra(const char* nombre, QAction* accion);
    // The question of Borrar; true on Sí.
    static bool ConfirmarBorrado();
    // BorrarRegistro of a record whose deletion the rules may refuse: the question
    // of Borrar, then `borrar`; a refusal (`Rechazo`, its what() the user's text) is
    // told in an information box and nothing is deleted. True when it deleted.
    template <class Rechazo>
    static bool BorrarSalvoRechazo(const std::function<void()>& borrar) {
        if (!ConfirmarBorrado()) return false;
        try {
            borrar();
            return true;
        } catch (const Rechazo& e) {
            AvisarRechazo(QString::fromUtf8(e.what()));
            return false;
        }
    }
    static void AvisarRechazo(const QString& texto);
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public Q_SLOTS:
    // Esc and every other request to end the dialog take the leaving path.
    void reject() override;

private:
    struct Lista {
        QPointer<plataforma::ui::DBEdit> edit;
        QPointer<QToolButton> boton;
        QPointer<QWidget> descripcion;
        FabricaBusqueda crear;
        std::function<void(TfrmBusqueda&)> despues;
    };
    struct Busqueda {
        FabricaBusqueda crear;
        std::vector<QPointer<plataforma::ui::DBEdit>> edits;
        std::vector<int> tipos;
    };

    void ConstruirVentana();
    void AccionFlags();
    bool EjecutarOperacion(plataforma::bd::Dataset* dataset, const QString& nombre);
    bool Secuencia(QObject* Sender, bool (TfrmCabecera::*antes)(QObject*), QAction* accion,
                   void (TfrmCabecera::*despues)(QObject*, bool), const std::function<void()>& siHecho = {});
    bool Localizar(const std::vector<plataforma::ui::DBEdit*>& edits, const QStringList& claves,
                   const std::vector<int>& tipos);
    // Runs the search dialog's initial search and shows it: true when a row was chosen.
    static bool Elegido(TfrmBusqueda& busqueda);
    void DisponerClave();
    void CorregirReferencia(const referencias::Referencia& ausente);
    void ActivarVentana();
    void EtiquetarPaginas();
    bool LineaPendiente() const;
    // Cancels every pending line.
    void CancelarLineas();
    // The checks of every pending line; false when one refuses.
    bool ComprobarLineas();

    std::function<void()> vaciarGlobal_;
    std::function<void(plataforma::bd::Dataset&)> numerar_;
    std::vector<std::pair<const char*, const char*>> referencias_;
    std::vector<Lista> listas_;
    std::vector<QPointer<EditorLineas>> editores_;
    std::unique_ptr<Busqueda> busqueda_;
    QHash<QWidget*, QHBoxLayout*> filas_;
    QPointer<QMdiSubWindow> sub_;
    bool cerrando_ = false;
    bool preguntando_ = false;
};

// Whether any open maintenance window has a record being edited or inserted.
bool HayEdicionPendiente();
// The maintenance windows alive, oldest first.
std::vector<TfrmCabecera*> VentanasCabecera();

// ---- The rules as plain functions -------------------------------------------------------

// The action flags a dataset state sets; nothing for a state that leaves them.
struct FlagsAcciones {
    bool Nuevo = false, Borrar = false, Editar = false, Aceptar = false, Cancelar = false, Refrescar = false;
    bool Navegador = false;
    bool operator==(const FlagsAcciones&) const = default;
};
FlagsAcciones FlagsDeEstado(plataforma::bd::DatasetState estado);

// Which actions are enabled.
struct AccionesHabilitadas {
    bool Nuevo = false, Borrar = false, Editar = false, Aceptar = false, Cancelar = false, Refrescar = false,
         BuscarBtn = false, ListaBtn = false, ListaBH = false;
    bool operator==(const AccionesHabilitadas&) const = default;
};
struct EntradaAcciones {
    FlagsAcciones flags;
    plataforma::bd::DatasetState estado = plataforma::bd::DatasetState::Inactive;
    int nivel = 0;
    int registros = 0;
    bool busquedaActiva = false;
    bool listaActiva = false;
};
AccionesHabilitadas Habilitacion(const EntradaAcciones& e);

// What the layout step makes of a dataset state: key editable, data editable.
struct DisposicionEstado {
    bool clave = false, datos = false;
};
DisposicionEstado DisposicionDe(plataforma::bd::DatasetState estado);
