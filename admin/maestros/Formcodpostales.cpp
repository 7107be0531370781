/*
 * Edits the ZULCodPos table in a grid form: the grid lists the rows and the panel holds the
 * country, province and town code pickers with their names, plus the postal code and
 * neighbourhood. The province and town searches are built on each click, filtered by the codes
 * already typed above them. A new row shows a provisional Identificativo that NumerarAlAceptar
 * computes again on accepting. AntesAceptar checks the address with RechazoCodigoPostal and sends
 * focus to the field it names. eventFilter pads the postal code on leaving it and lets Enter move
 * through the fields or accept.
 */
#include "admin/maestros/Formcodpostales.h"

#include "admin/maestros/Bloquedireccion.h"
#include "admin/maestros/Piezasventana.h"
#include "admin/maestros/ReglasDirecciones.h"
#include "admin/principal/Formbusquedacodpos.h"
#include "admin/principal/Formbusquedapaises.h"
#include "admin/principal/Formbusquedapoblaciones.h"
#include "admin/principal/Formbusquedaprovincias.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Error.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

// Starts as null; nothing in this file sets it.
TfrmCodPostales* frmCodPostales = nullptr;

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

TfrmCodPostales::TfrmCodPostales(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmCodPostales"));
    setWindowTitle(QStringLiteral("Codigos Postales"));
    Tabla(QStringLiteral("ZULCodPos"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("Identificativo"));
    // Created after Tabla so it is given the opened dataset, and told the three code fields whose
    // names it handles.
    nombres_ = std::make_unique<NombresBuscados>(tblPrincipal);
    nombres_->AnadirDireccion(QStringLiteral("Pais"), QStringLiteral("Provincia"), QStringLiteral("Poblacion"));

    // The number is the database's to give: shown, never typed.
    DBedtIdentificativo = NuevaClaveMostrada(*this, QStringLiteral("Id."), QStringLiteral("Identificativo"));
    DBGridPrincipal->setColumns(
        {{QStringLiteral("Identificativo"), QStringLiteral("Id."), 60, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Codigo"), QStringLiteral("Código"), 70},
         {QStringLiteral("Pais"), QStringLiteral("País"), 50, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Provincia"), QStringLiteral("Provincia"), 70, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Poblacion"), QStringLiteral("Población"), 75, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("Barrio"), QStringLiteral("Barrio"), 55, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("NombreBarrio"), QStringLiteral("Nombre Barrio"), 200}});
    DBGridPrincipal->setMinimumWidth(620);

    const CodigoConNombre pais = NuevoCodigoConNombre(*this, PanelDatos, QStringLiteral("Cod. País"),
                                                      QStringLiteral("Pais"), QStringLiteral("NombrePais"),
                                                      Fabrica<TfrmBusquedaPaises>(), 5);
    const CodigoConNombre provincia = NuevoCodigoConNombre(
        *this, PanelDatos, QStringLiteral("Cod. Provincia"), QStringLiteral("Provincia"), QStringLiteral("NombreProvincia"),
        [this] {
            auto* b = new TfrmBusquedaProvincias();
            b->SetPais(DBedtPais->text());
            return std::unique_ptr<TfrmBusqueda>(b);
        },
        5);
    const CodigoConNombre poblacion = NuevoCodigoConNombre(
        *this, PanelDatos, QStringLiteral("Cod. Población"), QStringLiteral("Poblacion"), QStringLiteral("NombrePoblacion"),
        [this] {
            auto* b = new TfrmBusquedaPoblaciones();
            b->SetPais(DBedtPais->text());
            b->SetProvincia(DBedtProvincia->text());
            return std::unique_ptr<TfrmBusqueda>(b);
        },
        5);
    DBedtPais = pais.Edit;
    sbPais = pais.Boton;
    edtPais = pais.Nombre;
    DBedtProvincia = provincia.Edit;
    sbProvincia = provincia.Boton;
    edtProvincia = provincia.Nombre;
    DBedtPoblacion = poblacion.Edit;
    sbPoblacion = poblacion.Boton;
    edtPoblacion = poblacion.Nombre;
    sbPais->setObjectName(QStringLiteral("sbPais"));
    sbProvincia->setObjectName(QStringLiteral("sbProvincia"));
    sbPoblacion->setObjectName(QStringLiteral("sbPoblacion"));

    // The postal code accepts at most 5 characters.
    DBedtCodigo = Campo<DBEdit>(PanelDatos, QStringLiteral("Código Postal"), QStringLiteral("Codigo"));
    DBedtCodigo->setMaxLength(5);
    DBedtCodigo->setFixedWidth(70);
    DBedtBarrio = Campo<DBEdit>(PanelDatos, QStringLiteral("Codigo Barrio"), QStringLiteral("Barrio"));
    DBedtBarrio->setFixedWidth(70);
    DBedtNombreBarrio = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre Barrio"), QStringLiteral("NombreBarrio"));
    DBedtNombreBarrio->setMinimumWidth(320);
    // The filter handles leaving the postal code and the Enter key in both fields.
    DBedtCodigo->installEventFilter(this);
    DBedtNombreBarrio->installEventFilter(this);

    // The search gives a postal code and its town: the row of both is found.
    DeclararBusqueda<TfrmBusquedaCodPos>({DBedtCodigo, DBedtPoblacion}, {0, 1});
    resize(680, 600);
    // A new row takes the highest number plus 1 in the transaction of its insert,
    // once more when another station took that number first.
    NumerarAlAceptar([](plataforma::bd::Dataset& ds) {
        // This callback runs again on accepting, so the number shown by InicializarNuevo can be
        // replaced when another station took it first.
        ds.fieldByName(QStringLiteral("Identificativo"))->setAsInteger(SiguienteIdentificativoCodPos(*ds.connection()));
    });
}

TfrmCodPostales::~TfrmCodPostales() = default;

// The country is defaulted and its name written by hand, because edtPais only displays. Focus
// starts at the province for that reason.
void TfrmCodPostales::InicializarNuevo() {
    tblPrincipal.fieldByName(QStringLiteral("Pais"))->setAsInteger(kPaisPorDefecto);
    edtPais->setText(QStringLiteral("ESPAÑA"));
    tblPrincipal.fieldByName(QStringLiteral("Identificativo"))
        ->setAsInteger(SiguienteIdentificativoCodPos(*tblPrincipal.connection()));
    DBedtProvincia->setFocus();
}

// ModoEdicion becomes 1 after a successful new and 2 after a successful edit. It is left unchanged
// when the step fails.
void TfrmCodPostales::DespuesNuevo(QObject*, bool hecho) {
    if (hecho) ModoEdicion = 1;
}

void TfrmCodPostales::DespuesEditar(QObject*, bool hecho) {
    if (hecho) ModoEdicion = 2;
}

bool TfrmCodPostales::AntesAceptar(QObject*) {
    // Checks the edit texts rather than the field values.
    DatosDireccion d;
    d.Pais = DBedtPais->text();
    d.Provincia = DBedtProvincia->text();
    d.Poblacion = DBedtPoblacion->text();
    d.CodPostal = DBedtCodigo->text();
    const std::optional<RechazoDireccion> r = RechazoCodigoPostal(d);
    if (!r) return true;
    plataforma::ui::showMessage(r->Mensaje, QStringLiteral(" Error "), plataforma::ui::Icon::Information);
    switch (r->Foco) {
    case FocoDireccion::Pais: plataforma::ui::correctIn(DBedtPais); break;
    case FocoDireccion::Provincia: plataforma::ui::correctIn(DBedtProvincia); break;
    case FocoDireccion::Poblacion: plataforma::ui::correctIn(DBedtPoblacion); break;
    case FocoDireccion::CodPostal: plataforma::ui::correctIn(DBedtCodigo); break;
    // A Foco outside the four fields shows the message without moving focus, and the row is still
    // refused.
    default: break;
    }
    return false;
}

void TfrmCodPostales::DBedtCodigoExit() {
    if (tblPrincipal.state() != DatasetState::Insert && tblPrincipal.state() != DatasetState::Edit) return;
    // Only while inserting or editing, the stored Codigo becomes CodigoCincoDigitos of the typed
    // text.
    tblPrincipal.fieldByName(QStringLiteral("Codigo"))->setAsString(TModDatos::CodigoCincoDigitos(DBedtCodigo->text()));
}

bool TfrmCodPostales::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBedtCodigo && event->type() == QEvent::FocusOut)
        plataforma::ui::runShowingErrors([this] { DBedtCodigoExit(); });
    // Enter in the postal code moves to Barrio, and Enter in the neighbourhood name accepts the
    // row; both are consumed. Other postal code keys are dropped when TeclaRechazadaEnCodigoPostal
    // rejects them. Everything else reaches TfrmCabeceraGrid.
    if (event->type() == QEvent::KeyPress && (watched == DBedtCodigo || watched == DBedtNombreBarrio)) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (intro && watched == DBedtCodigo) {
            DBedtBarrio->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (intro) {
            plataforma::ui::runShowingErrors([this] { bhAceptarClick(Aceptar); });
            return true;
        }
        if (watched == DBedtCodigo && TeclaRechazadaEnCodigoPostal(*k)) return true;
    }
    return TfrmCabeceraGrid::eventFilter(watched, event);
}
