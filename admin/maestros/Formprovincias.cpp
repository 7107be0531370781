/*
 * Builds the provinces window on the grid-header base over ZULProvincias, keyed by country and
 * province code. The key panel has country and region codes, each with a name box and a search,
 * plus the province code. NombresBuscados gets the country field and the region name from
 * ZULAutonomias. The country code is checked against ZULPaises when its search returns, when its
 * edit loses focus, and when browsing shows another record. ExisteCodigo and MostrarNombre run
 * those queries, and AntesAceptar checks the typed values through RechazoProvincia with the mode
 * set by Nuevo or Editar.
 */
#include "admin/maestros/Formprovincias.h"

#include "admin/maestros/Piezasventana.h"
#include "admin/maestros/ReglasDirecciones.h"
#include "admin/principal/Formbusquedaautonomias.h"
#include "admin/principal/Formbusquedapaises.h"
#include "admin/principal/Formbusquedaprovincias.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

TfrmProvincias* frmProvincias = nullptr;

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

TfrmProvincias::TfrmProvincias(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmProvincias"));
    setWindowTitle(QStringLiteral("Provincias"));
    Tabla(QStringLiteral("ZULProvincias"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("CodPais;Codigo"));
    nombres_ = std::make_unique<NombresBuscados>(tblPrincipal);
    nombres_->AnadirDireccion(QStringLiteral("CodPais"));
    // A region is one of its country's.
    nombres_->Anadir(QStringLiteral("NombreAutonomia"), QStringLiteral("CodPais;CodAutonomia"),
                     QStringLiteral("ZULAutonomias"), QStringLiteral("Pais;Codigo"));

    const CodigoConNombre pais = NuevoCodigoConNombre(
        *this, PanelClave, QStringLiteral("Cod. País"), QStringLiteral("CodPais"), QStringLiteral("NombrePais"),
        Fabrica<TfrmBusquedaPaises>(), 4, [this](TfrmBusqueda&) {
            const QString codigo = DBedtCodPais->text();
            if (ExisteCodigo(codigo, QStringLiteral("P"))) MostrarNombre(codigo, QStringLiteral("P"));
        });
    DBedtCodPais = pais.Edit;
    sbPais = pais.Boton;
    sbPais->setObjectName(QStringLiteral("sbPais"));
    edtPais = pais.Nombre;
    const CodigoConNombre autonomia = NuevoCodigoConNombre(
        *this, PanelClave, QStringLiteral("Cod. Autonomía"), QStringLiteral("CodAutonomia"),
        QStringLiteral("NombreAutonomia"), Fabrica<TfrmBusquedaAutonomias>(), 4);
    DBedtCodAutonomia = autonomia.Edit;
    sbAutonomia = autonomia.Boton;
    sbAutonomia->setObjectName(QStringLiteral("sbAutonomia"));
    edtAutonomia = autonomia.Nombre;
    DBedtCodigo = Campo<DBEdit>(PanelClave, QStringLiteral("Código"), QStringLiteral("Codigo"));
    DBedtCodigo->setMaxLength(4);
    DBedtCodigo->setFixedWidth(60);
    // Both boxes stay hidden. Only MostrarNombre and ComprobarPais write to them.
    edtNombrePais = new QLineEdit(this);
    edtNombrePais->hide();
    edtNombreAutonomia = new QLineEdit(this);
    edtNombreAutonomia->hide();

    DBGridPrincipal->setColumns(
        {{QStringLiteral("Codigo"), QStringLiteral("Cod. Pr"), 66, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Nombre"), QStringLiteral("Provincia"), 180},
         {QStringLiteral("CodAutonomia"), QStringLiteral("Cod. A"), 55, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("NombreAutonomia"), QStringLiteral("Autonomía"), 170},
         {QStringLiteral("CodPais"), QStringLiteral("Cod. P"), 55, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("NombrePais"), QStringLiteral("País"), 130}});
    // 690 holds the six columns (66 + 180 + 55 + 170 + 55 + 130 = 656) with 34 to spare.
    DBGridPrincipal->setMinimumWidth(690);

    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    DBedtNombre->setMinimumWidth(320);
    // The province search is declared on all three key edits, province, region and country, in
    // that order.
    DeclararBusqueda<TfrmBusquedaProvincias>({DBedtCodigo, DBedtCodAutonomia, DBedtCodPais}, {1, 1, 1});

    // The filter is how eventFilter learns that the country edit lost focus.
    DBedtCodPais->installEventFilter(this);
    // Another record shown while browsing: its country is checked.
    connect(DBedtCodPais, &QLineEdit::textChanged, this, [this] {
        // Typing while inserting or editing also changes the text, but that case is left to the
        // check on focus-out.
        if (tblPrincipal.state() == DatasetState::Browse) plataforma::ui::runShowingErrors([this] { ComprobarPais(); });
    });
    resize(720, 560);
}

TfrmProvincias::~TfrmProvincias() = default;

// The mode changes only when the action succeeded, so a refused Nuevo or Editar keeps the previous
// one.
void TfrmProvincias::DespuesNuevo(QObject*, bool hecho) {
    if (hecho) ModoEdicion = 1;
}

void TfrmProvincias::DespuesEditar(QObject*, bool hecho) {
    if (hecho) ModoEdicion = 2;
}

// Tells whether the code names a country (tipo P) or, for any other tipo, a region of the country
// in the country edit. A code that CodigoEntero cannot read skips the query and counts as not
// found. The region query uses country 0 when the country edit is not a number. A not-found code
// always shows a message, so callers act only on true.
bool TfrmProvincias::ExisteCodigo(const QString& codigo, const QString& tipo) {
    const bool pais = tipo == QLatin1String("P");
    const std::optional<int> n = CodigoEntero(codigo);
    if (n) {
        const auto filas =
            pais ? tblPrincipal.connection()->select(
                       QStringLiteral("Select Codigo,Nombre from ZULPaises where Codigo = :codigo"),
                       {{QStringLiteral("codigo"), *n}})
                 : tblPrincipal.connection()->select(
                       QStringLiteral("Select Codigo,Nombre from ZULAutonomias where Pais = :pais and Codigo = :codigo"),
                       {{QStringLiteral("pais"), CodigoEntero(DBedtCodPais->text()).value_or(0)},
                        {QStringLiteral("codigo"), *n}});
        // Any returned row counts; the selected columns are never read.
        if (filas->rowCount() > 0) return true;
    }
    plataforma::ui::showMessage(pais ? QStringLiteral("No se ha encontrado este País")
                                     : QStringLiteral("No se ha encontrado esta Autonomía"));
    // Only a code that can be typed again gets the focus: a browsed record's cannot.
    if (tblPrincipal.state() == DatasetState::Insert) plataforma::ui::correctIn(pais ? DBedtCodPais : DBedtCodAutonomia);
    return false;
}

void TfrmProvincias::MostrarNombre(const QString& codigo, const QString& tipo) {
    const bool pais = tipo == QLatin1String("P");
    // An unreadable code gives an empty name, which clears the box of any previous name.
    const std::optional<int> n = CodigoEntero(codigo);
    QString nombre;
    if (n)
        nombre = (pais ? tblPrincipal.connection()->scalar(
                             QStringLiteral("Select Nombre from ZULPaises where Codigo = :codigo"),
                             {{QStringLiteral("codigo"), *n}})
                       : tblPrincipal.connection()->scalar(
                             QStringLiteral("Select Nombre from ZULAutonomias where Pais = :pais and Codigo = :codigo"),
                             {{QStringLiteral("pais"), CodigoEntero(DBedtCodPais->text()).value_or(0)},
                              {QStringLiteral("codigo"), *n}}))
                     .toString();
    (pais ? edtNombrePais : edtNombreAutonomia)->setText(nombre);
}

void TfrmProvincias::ComprobarPais() {
    const QString codigo = DBedtCodPais->text();
    // A code that CodigoFalta reports is skipped with no message and no change to the name box.
    if (CodigoFalta(codigo)) return;
    if (ExisteCodigo(codigo, QStringLiteral("P")))
        MostrarNombre(codigo, QStringLiteral("P"));
    else
        edtNombrePais->clear();
}

void TfrmProvincias::DBedtCodPaisExit() {
    // Leaving the country edit clears EditLista and ListaActiva before the country is checked.
    EditLista = nullptr;
    ListaActiva = false;
    ComprobarPais();
}

bool TfrmProvincias::AntesAceptar(QObject*) {
    // Only country, province code and name are checked; the region is not part of this check. The
    // existence query runs only if RechazoProvincia calls it.
    DatosDireccion d;
    d.Pais = DBedtCodPais->text();
    d.Provincia = DBedtCodigo->text();
    d.Nombre = DBedtNombre->text();
    d.ModoEdicion = ModoEdicion;
    const std::optional<RechazoDireccion> r =
        RechazoProvincia(d, [&] { return ExisteProvincia(*tblPrincipal.connection(), d.Pais, d.Provincia); });
    if (!r) return true;
    plataforma::ui::showMessage(r->Mensaje, QStringLiteral(" Error "), plataforma::ui::Icon::Information);
    // Only a rejection pointing at the province code moves the focus. Any other rejection just
    // shows the message and stops the save.
    if (r->Foco == FocoDireccion::Provincia) plataforma::ui::correctIn(DBedtCodigo);
    return false;
}

bool TfrmProvincias::eventFilter(QObject* watched, QEvent* event) {
    // Whether the country edit is losing focus is read before the base filter runs. The check runs
    // after it, so the base handles the focus change first, and its result is returned unchanged.
    const bool salida = watched == DBedtCodPais && event->type() == QEvent::FocusOut;
    const bool resultado = TfrmCabeceraGrid::eventFilter(watched, event);
    if (salida) plataforma::ui::runShowingErrors([this] { DBedtCodPaisExit(); });
    return resultado;
}
