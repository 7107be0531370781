#pragma once

// ---- The lines of a master-detail maintenance window -----------------------------------
//
// A window whose record has lines (an article's suppliers, an order's articles, a
// delivery note's goods) declares them with one EditorLineas:
//
//   lineas = new EditorLineas(*this, paginaProveedores, "PV_ARTICULOS_PROVEEDOR",
//                             "ID_ARTICULO", "id_articulo");
//   lineas->Columnas({{"RazonSocial", "Proveedor", 220}, {"ref_proveedor", "referencia producto", 160}});
//   auto* edtProveedor = lineas->Campo<DBEdit>("Id :", "id_proveedor");
//   DeclararLista<TfrmBusquedaProveedores>(edtProveedor, lblProveedor);   // the window's own lookups
//   lineas->AntesAceptarLinea = [this] { ... a message and false refuses ... };
//
// The editor makes the detail table (linked to the window's main table by the given
// fields), its grid, a panel of line edits and the line actions Nuevo, Editar,
// Borrar, Aceptar and Cancelar with their buttons, all inside Panel (Tag 0: the
// window's layout step leaves it to the editor). Lines are taken only while the
// window's record is being edited (also while it is being inserted with
// TambienCabeceraNueva); the enabling of the actions is LineasHabilitadas below; the
// line edits are writable and white while a line is pending, read-only and grey
// otherwise, as the layout step colours them; the grid can be moved only while no
// line is pending.
//
// The window's Aceptar checks a pending line first (AntesAceptarLinea; a refused
// line stops the window's acceptance), then writes the record and the pending line
// in one transaction; its Cancelar cancels the line, and its pending-edit report
// and closing question count a pending line.
//
// A line whose post or deletion must write other rows too (a served quantity, a
// figure the line is a source of) gives EscribirAlAceptar / EscribirAlBorrar, which
// run before the line's own statement, and EscribirTrasAceptar / EscribirTrasBorrar,
// which run after it: all with the line's post or delete in one transaction,
// retried after a deadlock. Nothing of a line is taken by its dataset before that
// transaction is committed.

#include "admin/principal/Formcabecera.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/GridModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QFrame;
class QToolButton;
enum class Icono;

namespace plataforma::bd {
class Connection;
}
namespace plataforma::ui {
class DBGrid;
}

// ---- The enabling of the line actions, as data ------------------------------------------

struct EstadoLineas {
    plataforma::bd::DatasetState cabecera = plataforma::bd::DatasetState::Inactive;
    plataforma::bd::DatasetState lineas = plataforma::bd::DatasetState::Inactive;
    int filas = 0;                      // lines of the record
    bool tambienCabeceraNueva = false;  // lines are taken while the record is inserted too
};
struct LineasHabilitadas {
    bool Nuevo = false, Editar = false, Borrar = false, Aceptar = false, Cancelar = false;
    bool Campos = false;  // the line edits are writable
    bool Rejilla = false; // the grid may move to another line
    bool operator==(const LineasHabilitadas&) const = default;
};
LineasHabilitadas HabilitacionLineas(const EstadoLineas& e);

// ---- The editor -------------------------------------------------------------------------

class EditorLineas : public QObject {
    Q_OBJECT
public:
    // The lines of `tabla` whose `camposDetalle` ("A;B") equal the window's record's
    // `camposMaestro` (the same names when none are given). Panel is made inside
    // `donde` and added to its layout (a vertical one is made when it has none).
    EditorLineas(TfrmCabecera& ventana, QWidget* donde, const QString& tabla, const QString& camposMaestro,
                 const QString& camposDetalle = QString());
    ~EditorLineas() override;

    plataforma::bd::Table tblLineas;
    plataforma::bd::DataSource dsLineas;
    QFrame* Panel = nullptr;
    plataforma::ui::DBGrid* Rejilla = nullptr;
    QFrame* PanelLinea = nullptr;    // the line edits, placed with Campo or Colocar
    QFrame* PanelBotones = nullptr;  // the five buttons
    QAction *Nuevo = nullptr, *Editar = nullptr, *Borrar = nullptr, *Aceptar = nullptr, *Cancelar = nullptr;
    QToolButton *btnNuevaLinea = nullptr, *btnEditarLinea = nullptr, *btnBorrarLinea = nullptr,
                *btnAceptarLinea = nullptr, *btnCancelarLinea = nullptr;
    bool TambienCabeceraNueva = false;

    // ---- Declaring the lines
    void Columnas(std::vector<plataforma::ui::GridColumn> columnas);
    // A new control bound to a column of the line, on the next row of the line
    // panel (or beside `junto`), writable only while a line is pending.
    template <class Control>
    Control* Campo(const QString& etiqueta, const QString& campo, QWidget* junto = nullptr) {
        auto* c = new Control(PanelLinea);
        c->setDataSource(&dsLineas);
        c->setFieldName(campo);
        Colocar(etiqueta, c, junto);
        return c;
    }
    // Puts a control of the line panel on its next row (or beside `junto`); it follows
    // the line's editing like the bound ones (a plain label or edit is left alone).
    void Colocar(const QString& etiqueta, QWidget* control, QWidget* junto = nullptr);

    // ---- What the window adds
    // Defaults of a new line, after the link's fields are set.
    std::function<void(plataforma::bd::Dataset& linea)> InicializarLinea;
    // The checks of a line before it is posted: false (after the hook's own message)
    // keeps it pending.
    std::function<bool()> AntesAceptarLinea;
    // Other rows written with the line's post or delete, in their transaction: before
    // the line's own statement, and after it.
    std::function<void(plataforma::bd::Connection&)> EscribirAlAceptar;
    std::function<void(plataforma::bd::Connection&)> EscribirAlBorrar;
    std::function<void(plataforma::bd::Connection&)> EscribirTrasAceptar;
    std::function<void(plataforma::bd::Connection&)> EscribirTrasBorrar;
    // A column of the line that names a record of `tabla` (as
    // TfrmCabecera::DeclararReferencia): a line written with a new value in it reads
    // that record in its transaction, after its other rows.
    void DeclararReferencia(const char* columna, const char* tabla);
    QString PreguntaBorrar = QStringLiteral("¿ Realmente desea borrar la línea seleccionada ?");
    QString TituloBorrar = QStringLiteral("Borrado de Datos");

    // ---- The line actions; each returns whether it was done
    bool NuevaLinea();
    bool EditarLinea();
    bool AceptarLinea();
    bool CancelarLinea();
    bool BorrarLinea();

    // A line is being inserted or edited.
    bool Pendiente() const;
    // The window's acceptance of a pending line, in three steps: its checks; its rows
    // written inside the window's transaction (taken by nothing yet; without
    // EscribirTrasAceptar when `tras` is false: the window's own write then answers
    // for it, after all its rows); taken once that transaction is committed.
    bool ComprobarPendiente();
    void EscribirPendiente(plataforma::bd::Connection& conexion, bool tras = true);
    void TomarPendiente();
    // Opens the lines (the window's Abrir does it after its lookup tables).
    void Abrir();
    // Reads the record's lines again, on the same line when it is still there (the
    // window's Refrescar does it after the record).
    void Releer();
    // The enabling, the line edits and the grid for the states now.
    void Actualizar();

private:
    QAction* Accion(const char* nombre, const QString& texto, const QString& pista, Icono icono);
    QToolButton* Boton(const char* nombre, QAction* accion);
    void EnfocarPrimerCampo();

    TfrmCabecera& ventana_;
    QPointer<QFrame> vivo_;
    std::vector<std::pair<const char*, const char*>> referencias_;
};
