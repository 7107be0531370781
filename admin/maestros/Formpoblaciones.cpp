/*
 * Builds the towns window on the grid-header base over ZULPoblaciones, keyed and ordered by
 * country, province and town code. The key panel holds country and province codes, each with a
 * name box and a search button, plus the town code. NombresBuscados is given the country and
 * province fields. Nuevo and Editar set ModoEdicion, which AntesAceptar passes with the typed
 * values to RechazoPoblacion. Focusing an empty town code while inserting asks SiguientePoblacion
 * for the next code.
 */
#include "admin/maestros/Formpoblaciones.h"

#include "admin/maestros/Piezasventana.h"
#include "admin/maestros/ReglasDirecciones.h"
#include "admin/principal/Formbusquedapaises.h"
#include "admin/principal/Formbusquedapoblaciones.h"
#include "admin/principal/Formbusquedaprovincias.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>

TfrmPoblaciones* frmPoblaciones = nullptr;

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

TfrmPoblaciones::TfrmPoblaciones(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmPoblaciones"));
    setWindowTitle(QStringLiteral("Poblaciones"));
    Tabla(QStringLiteral("ZULPoblaciones"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("Pais;Provincia;Codigo"));
    nombres_ = std::make_unique<NombresBuscados>(tblPrincipal);
    nombres_->AnadirDireccion(QStringLiteral("Pais"), QStringLiteral("Provincia"));

    const CodigoConNombre pais = NuevoCodigoConNombre(*this, PanelClave, QStringLiteral("Cod. País"),
                                                      QStringLiteral("Pais"), QStringLiteral("NombrePais"),
                                                      Fabrica<TfrmBusquedaPaises>(), 4);
    DBedtPais = pais.Edit;
    sbPais = pais.Boton;
    sbPais->setObjectName(QStringLiteral("sbPais"));
    edtPais = pais.Nombre;
    // The province search is built anew each time with the country then typed, through SetPais.
    const CodigoConNombre provincia = NuevoCodigoConNombre(
        *this, PanelClave, QStringLiteral("Cod. Provincia"), QStringLiteral("Provincia"), QStringLiteral("NombreProvincia"),
        [this] {
            auto* b = new TfrmBusquedaProvincias();
            b->SetPais(DBedtPais->text());
            return std::unique_ptr<TfrmBusqueda>(b);
        },
        4);
    DBedtProvincia = provincia.Edit;
    sbAutonomia = provincia.Boton;
    sbAutonomia->setObjectName(QStringLiteral("sbAutonomia"));
    edtProvincia = provincia.Nombre;

    DBedtCodPoblacion = Campo<DBEdit>(PanelClave, QStringLiteral("Código"), QStringLiteral("Codigo"));
    DBedtCodPoblacion->setMaxLength(4);
    DBedtCodPoblacion->setFixedWidth(60);
    // The filter lets the window see focus arriving in the town code, where eventFilter proposes
    // the next code.
    DBedtCodPoblacion->installEventFilter(this);

    DBGridPrincipal->setColumns({{QStringLiteral("Pais"), QString(), 60, Qt::AlignRight | Qt::AlignVCenter},
                                 {QStringLiteral("Provincia"), QString(), 70, Qt::AlignRight | Qt::AlignVCenter},
                                 {QStringLiteral("Codigo"), QString(), 60, Qt::AlignRight | Qt::AlignVCenter},
                                 {QStringLiteral("Nombre"), QString(), 260},
                                 {QStringLiteral("Identificativo"), QString(), 90}});

    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre"), QStringLiteral("Nombre"));
    DBedtNombre->setMinimumWidth(320);
    // The town search covers the three key edits and, like the province search, is built with the
    // current country.
    DeclararBusquedaCon(
        [this] {
            auto* b = new TfrmBusquedaPoblaciones();
            b->SetPais(DBedtPais->text());
            return std::unique_ptr<TfrmBusqueda>(b);
        },
        {DBedtCodPoblacion, DBedtProvincia, DBedtPais}, {1, 1, 1}, nullptr);
    resize(640, 560);
}

TfrmPoblaciones::~TfrmPoblaciones() = default;

// A new town starts in the default country, so the focus goes straight to the province.
void TfrmPoblaciones::InicializarNuevo() {
    tblPrincipal.fieldByName(QStringLiteral("Pais"))->setAsInteger(kPaisPorDefecto);
    DBedtProvincia->setFocus();
}

// The mode changes only when the action succeeded, so a refused Nuevo or Editar keeps the previous
// one.
void TfrmPoblaciones::DespuesNuevo(QObject*, bool hecho) {
    if (hecho) ModoEdicion = 1;
}

void TfrmPoblaciones::DespuesEditar(QObject*, bool hecho) {
    if (hecho) ModoEdicion = 2;
}

void TfrmPoblaciones::DBedtCodPoblacionEnter() {
    // Only an empty code of a record being inserted is filled, so a typed code or a stored
    // record's code is never replaced.
    if (tblPrincipal.state() != DatasetState::Insert || !DBedtCodPoblacion->text().isEmpty()) return;
    // Without a country and a province there is nothing to number.
    if (const std::optional<int> codigo =
            SiguientePoblacion(*tblPrincipal.connection(), DBedtPais->text(), DBedtProvincia->text()))
        DBedtCodPoblacion->writeText(QString::number(*codigo));
}

bool TfrmPoblaciones::AntesAceptar(QObject*) {
    // The texts in the edits are checked together with the mode. The existence query is passed as
    // a function, so it runs only if RechazoPoblacion calls it.
    DatosDireccion d;
    d.Pais = DBedtPais->text();
    d.Provincia = DBedtProvincia->text();
    d.Poblacion = DBedtCodPoblacion->text();
    d.Nombre = DBedtNombre->text();
    d.ModoEdicion = ModoEdicion;
    const std::optional<RechazoDireccion> r = RechazoPoblacion(
        d, [&] { return ExistePoblacion(*tblPrincipal.connection(), d.Pais, d.Provincia, d.Poblacion); });
    // No rejection lets the save go on. Otherwise the message is shown, the focus goes to the
    // field named by Foco, and false stops the save.
    if (!r) return true;
    plataforma::ui::showMessage(r->Mensaje, QStringLiteral(" Error "), plataforma::ui::Icon::Information);
    switch (r->Foco) {
    case FocoDireccion::Pais: plataforma::ui::correctIn(DBedtPais); break;
    case FocoDireccion::Provincia: plataforma::ui::correctIn(DBedtProvincia); break;
    case FocoDireccion::Poblacion: plataforma::ui::correctIn(DBedtCodPoblacion); break;
    case FocoDireccion::Nombre: plataforma::ui::correctIn(DBedtNombre); break;
    default: break;
    }
    return false;
}

bool TfrmPoblaciones::eventFilter(QObject* watched, QEvent* event) {
    // Focus entering the town code runs DBedtCodPoblacionEnter with errors shown. The event is
    // still passed to the base filter and is never swallowed here.
    if (watched == DBedtCodPoblacion && event->type() == QEvent::FocusIn)
        plataforma::ui::runShowingErrors([this] { DBedtCodPoblacionEnter(); });
    return TfrmCabeceraGrid::eventFilter(watched, event);
}
