#pragma once

#include "plataforma/bd/Dataset.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class CZULSQL;
class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plataforma::ui {
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// ---- Filter controls --------------------------------------------------------------------
//
// A search dialog narrows its rows with the filter controls its subclass places on
// PanelFiltro. Each filter control is a direct child of PanelFiltro, declared once in
// the subclass's constructor with one of the AnadirFiltro... operations below, which
// give it its name (the column it filters, "__" standing for '.'), its Tag and, for
// check boxes and radio buttons, its Hint (the SQL condition it adds). Controls that
// are not declared (labels, buttons, display edits) take no part. The WHERE clause
// visits the declared controls in PanelFiltro's child order, so create them in the
// order their conditions should follow each other (the members of an OR group of
// check boxes one after the other: '#I...', any '#M...', '#F...').
//
//     NOMBRE = new QLineEdit(PanelFiltro);
//     AnadirFiltroEdit(NOMBRE, QStringLiteral("NOMBRE"), 24);        // contains, kept
//     connect(NOMBRE, &QLineEdit::textChanged, this, [this] { DatoChange(NOMBRE); });
//
//     MarcaAlta = new QCheckBox(PanelFiltro);                         // the picker's tick
//     FECHA_ALTA = new QDateEdit(PanelFiltro);
//     AnadirFiltroFecha(FECHA_ALTA, MarcaAlta, QStringLiteral("FECHA_ALTA"), 15);
//     connect(MarcaAlta, &QCheckBox::toggled, this, [this] { DatoChange(FECHA_ALTA); });
//     connect(FECHA_ALTA, &QDateEdit::dateChanged, this, [this] { DatoChange(FECHA_ALTA); });
//
//     Activos = new QCheckBox(QStringLiteral("Activos"), PanelFiltro);
//     AnadirFiltroCheck(Activos, QStringLiteral("_Activos"), 1, QStringLiteral("ACTIVO <> 0"), false);
//     connect(Activos, &QCheckBox::toggled, this, [this] { DatoChange(Activos); });
//
//     // OnEnter of every filter: DatoClick (back office) or the subclass's EditKVO (touch).
//     connect(this, &TfrmBusqueda::FiltroEntrado, this, &TfrmBusqueda::DatoClick);
//
// FiltroEntrado is emitted when a declared control (or a picker's tick) gets the focus.
// On showing, the dialog focuses the filter its last DatoClick / ActivarCampoFiltro made
// active (else the first filter), which enters it. A layout set on PanelFiltro sizes it;
// without one it is 57 pixels high and the controls are placed with setGeometry.
//
// Edits: Tag mod 10 chooses the comparison (1 >=, 2 <=, 3 =, 4 contains without regard
// to accents, 5 date from, 7 >= number, 8 <= number, 9 = number; a number filter on a
// column the catalogue knows as text compares the column's numeric value, on both
// engines, see ValorNumerico and ColacionExacta); a Tag below 20 is
// emptied when another filter is entered, 20 and over keeps its text. Date pickers
// (a QDateEdit with its QCheckBox): only a ticked one counts; Tag mod 10 3 the whole
// day, 5 from, 6 until. Check boxes and radio buttons add their Hint while ticked; a
// Hint "#I", "#M", "#F" + condition makes a check box a member of an OR group, with
// the semantics of its style (estiloLMD: unticked members negated; standard: unticked
// members false). A check box or radio button passed to DatoChange / DatoClick sorts
// by its name like an edit, so name it with a leading '_' when it names no column.

// The kinds of filter control, each with its own rule in the WHERE clause.
enum class TipoFiltro { Edit, DateTimePicker, LMDCheckBox, CheckBox, LMDRadioButton, RadioButton };

// What the WHERE clause reads of one filter control.
struct DatosFiltro {
    TipoFiltro Tipo = TipoFiltro::Edit;
    QString Nombre;        // the control's name
    int Tag = 0;
    QString Hint;          // condition of a check box or radio button
    QString Texto;         // text of an edit
    bool ColumnaTexto = false;  // an edit's column holds text, as the catalogue says
    QDate Fecha;           // date of a date picker
    bool Marcado = false;  // date picker ticked, check box ticked, radio button selected
};

// Everything else the WHERE clause depends on.
struct ContextoWhere {
    QString CondicionFija;
    QString CondicionAdicional;
    QString Comodin = QStringLiteral("%");
    QString SeparadorDecimal = QStringLiteral(",");
    // A text literal with the engine's quoting (Connection::quoteText).
    std::function<QString(const QString&)> Citar;
    // The dialect's date and decimal literals; null takes the program's BD.
    const CZULSQL* Dialecto = nullptr;
};

// ---- The form ---------------------------------------------------------------------------

// The modal search dialog every search dialog derives from: a grid of the rows of
// Tabla, narrowed by the filter controls of PanelFiltro, and on acceptance the texts
// of the chosen row's columns named by the hidden result labels.
//
// A subclass, in its constructor: sets the field names of lblCodClave (and of
// lblCodClave2..4, lblDescripcion as it needs), the columns of DBGClientes, declares
// its filters (above), calls SetCampos, SetTabla, sets Orden and CondicionFija where it
// needs them, and runs the first search (DatoClick on a filter, or ActivarCampoFiltro).
// qryConsulta and qryLike run on the data module's connection from construction.
class TfrmBusqueda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBusqueda(QWidget* owner = nullptr);
    ~TfrmBusqueda() override;

    // Components
    QFrame* Panel1 = nullptr;
    QFrame* PanelFiltro = nullptr;
    plataforma::ui::DBGrid* DBGClientes = nullptr;
    plataforma::ui::DBText* lblCodClave = nullptr;
    plataforma::ui::DBText* lblCodClave2 = nullptr;
    plataforma::ui::DBText* lblCodClave3 = nullptr;
    plataforma::ui::DBText* lblCodClave4 = nullptr;
    plataforma::ui::DBText* lblDescripcion = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnNuevo = nullptr;
    QAction* ALAceptar = nullptr;
    plataforma::bd::Query qryConsulta;
    plataforma::bd::DataSource dsqryConsulta;
    plataforma::bd::Query qryLike;

    // State
    bool Seleccionado = false;  // a row was chosen by double click (reset at every showing)
    QString Filtro;             // client-side filter of qryConsulta for BuscarInicial
    QString Comodin;            // the LIKE wildcard
    bool PermitirNuevo = false;
    QString CodClave, CodClave2, CodClave3, CodClave4, Descripcion;
    int Resultado = 0;  // 0 none yet, 1 accepted, 2 cancelled
    QString CondicionFija;
    bool Distinct = false;
    QString TablaJoin1, CondicionJoin1, TipoJoin1;
    QString TablaJoin2, CondicionJoin2, TipoJoin2;
    QString TablaJoin3, CondicionJoin3, TipoJoin3;
    bool Join1 = false, Join2 = false, Join3 = false;

    void SetTabla(const QString& valor);
    QString GetTabla() const { return FTabla; }
    void SetCampos(const QString& valor);
    QString GetCampos() const { return FCampos; }
    void SetOrden(const QString& valor);
    QString GetOrden() const { return FOrden; }
    QString GetCodClave() const { return CodClave; }
    QString GetCodClave2() const { return CodClave2; }
    QString GetCodClave3() const { return CodClave3; }
    QString GetDescripcion() const { return Descripcion; }

    // Declaring the filter controls (see the top of this file). The control is made a
    // child of PanelFiltro when it is not one yet, and gets the name.
    void AnadirFiltroEdit(QLineEdit* edit, const QString& nombre, int tag);
    void AnadirFiltroFecha(QDateEdit* fecha, QCheckBox* marca, const QString& nombre, int tag);
    void AnadirFiltroCheck(QCheckBox* check, const QString& nombre, int tag, const QString& hint, bool estiloLMD);
    void AnadirFiltroRadio(QRadioButton* radio, const QString& nombre, int tag, const QString& hint, bool estiloLMD);
    // Whether a date picker shows its date: an unticked one shows blank after PrepararFiltros.
    static bool FechaVisible(const QDateEdit* fecha);
    // The declared filter controls of PanelFiltro as the WHERE clause reads them, in order.
    std::vector<DatosFiltro> DatosFiltros() const;

    // Searches
    void LimpiarFiltros();
    void Buscar(const QString& tabla, const QString& columna);
    void BuscarInicial();
    void BuscarPorPrefijo(QLineEdit* edit, const QString& tabla, const QString& columna);
    void ActivarCampoFiltro(QLineEdit* edit, const QString& columna);
    QString ConstruirSQL(const QString& columna);
    void BuscarPorControl(QObject* control, const QString& tabla, const QString& nombreControl);
    void SeleccionarFiltro(QObject* control);
    QString ConstruirWhere();
    void PrepararFiltros();

    // The WHERE clause of the filters given, " WHERE ..." or "" when nothing applies.
    // Throws std::invalid_argument for a date edit (Tag mod 10 = 5) whose text is no date.
    static QString ConstruirWhere(const std::vector<DatosFiltro>& filtros, const ContextoWhere& contexto);
    // "Tabla__Columna" -> "Tabla.Columna".
    static QString NombreACampo(const QString& nombre);
    // The amount typed in a text ("12.5€", "12,5"); 0 when it is none.
    static double ImporteDeTexto(const QString& texto, const QString& separadorDecimal);
    static QString PuntoASeparador(const QString& texto, const QString& separadorDecimal);
    // A LIKE pattern matching the text with each plain or acute/grave vowel in any accent.
    static QString PatronSinAcentos(const QString& texto);
    // The text as a LIKE pattern that matches it literally: the wildcards and the
    // characters that start a class or an escape are written as one-character classes.
    static QString LiteralLike(const QString& texto);
    // The numeric value of a text column in the dialect's SQL, for the number filters:
    // CAST(col AS DOUBLE) on the server, CAST(col AS REAL) on the desktop file. Both
    // read the number the text begins with ("12abc" 12, "1e3" 1000) and 0 when it
    // begins with none ("abc", ""); the server only warns, a search never fails on it.
    static QString ValorNumerico(const QString& campo, const CZULSQL& dialecto);
    // What follows a quoted text compared with a text column (>=, <=, =): on the server
    // a collation that, as the desktop file, tells apart the characters the columns'
    // utf8mb4_unicode_ci takes as one (every emoji is one there), still without regard
    // to case and accents; nothing on the desktop file.
    static QString ColacionExacta(const CZULSQL& dialecto);

    // The separator of the data module (',' without one).
    QString SeparadorDecimal() const;

    // Key filters for number edits: a key set to QChar() is swallowed. A subclass
    // binds one to an edit with EnlazarKeyPress.
    using KeyPress = void (TfrmBusqueda::*)(QObject* sender, QChar& key);
    void EnlazarKeyPress(QWidget* control, KeyPress handler);
    void EnterosKeyPress(QObject* sender, QChar& key);
    void DecimalesKeyPress(QObject* sender, QChar& key);

    // Handlers the subclasses bind to their filter controls.
    void DatoChange(QObject* sender);
    void DatoClick(QObject* sender);
    void FechaClick(QObject* sender);
    void LabelFechaClick(QObject* sender);

    // The form's own handlers.
    void DBGClientesDblClick();
    void btnCancelarClick();
    void ALAceptarUpdate();
    void ALAceptarExecute();
    void FormActivate();
    // 13 (Enter) and 27 (Esc); other keys do nothing.
    void FormKeyPress(int key);

    // Subclass hooks.
    virtual void AntesDeBuscar() {}
    virtual QString CondicionAdicional() { return QString(); }

Q_SIGNALS:
    // A declared filter control (or the date edit or check box of a date picker)
    // received the focus: the original's OnEnter. The control is the declared one.
    void FiltroEntrado(QObject* control);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    // Any request to reject the dialog cancels it.
    void reject() override;

private:
    void Ejecutar(const QString& sql);
    static void MostrarFecha(QDateEdit* fecha, bool visible);
    void CopiarResultados();
    ContextoWhere Contexto();
    QString Citar(const QString& texto) const;
    // Whether the catalogue knows the column ("TABLA.COLUMNA", or a column of the
    // table searched or of a joined one) as text.
    bool EsColumnaTexto(const QString& campo) const;
    void Declarar(QWidget* control, TipoFiltro tipo, const QString& nombre, int tag, const QString& hint);
    std::vector<QWidget*> ControlesFiltro() const;

    QString FTabla;
    QString FCampos;
    QString FOrden;
    QHash<QObject*, KeyPress> FTeclas;  // the key filters bound with EnlazarKeyPress
    QPointer<QWidget> FEntrado;         // the filter control entered last
    QPointer<QWidget> FActivo;          // the filter the last search made active: focused on showing
};

// The base form's global; no code shows the base form itself.
extern TfrmBusqueda* frmBusqueda;
