#pragma once

#include "plataforma/ui/Dialogos.h"
#include "shared/busqueda/Formbusqueda.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QToolButton;

// ---- What a back-office search dialog is made of ------------------------------------------

// One filter control on PanelFiltro.
struct FiltroBusqueda {
    enum class Clase { Edit, Fecha, Check };
    FiltroBusqueda(QString etiqueta, QString nombre, int tag, Clase tipo = Clase::Edit, QString hint = {},
                   QString display = {}, QString selector = {})
        : Etiqueta(std::move(etiqueta)), Nombre(std::move(nombre)), Tag(tag), Tipo(tipo), Hint(std::move(hint)),
          Display(std::move(display)), Selector(std::move(selector)) {}
    QString Etiqueta;       // the label above it; "" for none
    QString Nombre;         // the control's name: the column it filters
    int Tag = 0;            // the kind of condition (TfrmBusqueda)
    Clase Tipo = Clase::Edit;
    QString Hint;           // a check box's condition, while ticked
    QString Display;        // name of the read-only edit beside it that shows the chosen name
    QString Selector;       // name of the button beside it that opens another search dialog
    bool ActivaAlEntrar = true;  // entering it makes it the active filter (DatoClick)
    int Ancho = 0;               // pixels, for a short code; 0 as wide as its kind wants

    FiltroBusqueda conAncho(int pixeles) const {
        FiltroBusqueda f = *this;
        f.Ancho = pixeles;
        return f;
    }
};

// One column of the grid: a column of the search, or a field the dialog adds.
struct ColumnaBusqueda {
    QString Titulo;  // "" shows the field's name
    QString Campo;
    int Ancho = 0;   // pixels; 0 sized to the field
    QString Muestra = {};  // the widest text it shows: when given, the column holds it whole in the grid's font
};

// A grid field read from another table: the row of Tabla whose ClavesTabla equal
// this row's Claves ("A;B"), its column Resultado.
struct CampoBuscado {
    QString Nombre;
    QString Claves;
    QString Tabla;
    QString ClavesTabla;
    QString Resultado;
};

// A grid field the dialog computes for every row (its onCalcFields fills it).
struct CampoCalculado {
    QString Nombre;
};

// Everything a search dialog of the back office adds to TfrmBusqueda.
struct DefinicionBusqueda {
    QString Clase;          // "TfrmBusquedaArticulos"
    QString Titulo;         // the caption
    QString Tabla;          // FROM
    QString Campos;         // the columns selected
    QString CondicionFija;
    QString FiltroInicial;  // the filter made active at creation
    // The fields of lblCodClave, lblCodClave2, lblCodClave3, lblCodClave4, lblDescripcion.
    QString Resultados[5];
    std::vector<FiltroBusqueda> Filtros;
    std::vector<ColumnaBusqueda> Columnas;  // empty: every selected column
    std::vector<CampoBuscado> Buscados;
    std::vector<CampoCalculado> Calculados;
    QStringList CamposSiNo;                 // boolean columns shown "Sí" / "No"
    QHash<QString, QString> Formatos;       // display formats by field ("dd/mm/yyyy")
};

// A code given as text as a whole number (blanks around it allowed); nothing when it is none.
std::optional<int> CodigoEntero(const QString& texto);

// ---- The dialog -------------------------------------------------------------------------

// A TfrmBusqueda laid out from a definition: its filter controls with their labels,
// display edits and picker buttons on PanelFiltro, its grid columns, the lookup
// tables of its grid (opened here) and its result labels. The subclass adds its own
// handlers and runs the first search with Iniciar() at the end of its constructor.
class TfrmBusquedaDefinida : public TfrmBusqueda {
    Q_OBJECT
public:
    explicit TfrmBusquedaDefinida(const DefinicionBusqueda& definicion, QWidget* owner = nullptr);
    ~TfrmBusquedaDefinida() override;

    const DefinicionBusqueda& Definicion() const { return FDefinicion; }

    // The filter edit, display edit or picker button of that name (null when none).
    QLineEdit* Edit(const QString& nombre) const;
    QToolButton* Boton(const QString& nombre) const;
    // The filter control of that name, of any kind.
    QWidget* Filtro(const QString& nombre) const;

    // The first search: the initial filter made active.
    virtual void Iniciar();

    // Puts a picker's choice into a filter edit (whose change event searches) and
    // its name into the display edit beside it.
    static void Rellenar(QLineEdit* filtro, const QString& clave, QLineEdit* display, const QString& nombre);

protected:
    // A filter's change and enter events; by default DatoChange and DatoClick.
    virtual void FiltroCambiado(QObject* control);
    virtual void FiltroEntradoEn(QObject* control);

    // A code preset by a caller into a filter edit: the edit receives the text; a
    // text that is not a whole number makes every search list no row until the
    // edit holds another text. Returns the number when it is one.
    std::optional<int> PresetCodigo(QLineEdit* filtro, const QString& codigo);
    QString CondicionAdicional() override;

    // The country preset (SetPais) of the dialogs that filter by a country: the
    // country edit receives the code, the display beside it the country's
    // abbreviation (its name when it has none, nothing when there is no such
    // country), and the country edit becomes the active filter.
    void PonerPais(QLineEdit* pais, QLineEdit* abreviatura, const QString& codigo);

    // Runs f when the edit loses the focus.
    void AlSalir(QLineEdit* edit, std::function<void()> f);
    bool eventFilter(QObject* watched, QEvent* event) override;


    // The lookup tables of the grid, opened with the dialog.
    std::vector<std::unique_ptr<plataforma::bd::Table>> TablasBuscadas;

private:
    void ConstruirFiltros();
    void ConstruirRejilla();

    DefinicionBusqueda FDefinicion;
    QHash<QLineEdit*, QString> FPresetsNoValidos;
    QHash<QObject*, std::function<void()>> FSalidas;
};

// Opens another search dialog by the form-opening rule: created into its global
// when that is empty, preset, shown modally; on acceptance (modal result 1) the
// choice is handed to aceptar; then the dialog is freed and its global cleared,
// whatever the answer.
template <class Dialogo, class Preset, class Aceptar>
void AbrirSelector(Dialogo*& global, QWidget* owner, Preset preset, Aceptar aceptar) {
    struct Liberar {
        Dialogo*& g;
        ~Liberar() {
            delete g;
            g = nullptr;
        }
    } liberar{global};
    if (!global) global = new Dialogo(owner);
    preset(*global);
    if (plataforma::ui::execModal(*global) == 1) aceptar(*global);
}
