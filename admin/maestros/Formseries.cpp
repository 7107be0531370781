/*
 * Builds the series window over PV_SERIES, ordered by establishment and then series, with a lookup
 * field that names each row's establishment from Listas. The base form's hooks carry the rules. A
 * new row takes the configured establishment and number 0, and Aceptar needs both an establishment
 * and a series. Storing goes through GuardarSerie, which may refuse with NumeroDeSerieUsado.
 * AntesBorrar asks how to delete and leaves its answer in borrado_, which BorrarRegistro then
 * follows.
 */
#include "admin/maestros/Formseries.h"

#include "admin/maestros/ReglasSeries.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"

using namespace plataforma::ui;
using plataforma::bd::DatasetState;

TfrmSeries* frmSeries = nullptr;

TfrmSeries::TfrmSeries(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmSeries"));
    setWindowTitle(QStringLiteral("Gestión de Series"));
    Tabla(QStringLiteral("PV_SERIES"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("IdEstablecimiento;SERIE"));
    // Listas works on the main table's connection; the Establecimiento lookup added next reads
    // Listas.tblEstablecimientos.
    Listas.Conectar(tblPrincipal.connection());
    tblPrincipal.addLookupField(QStringLiteral("Establecimiento"), QStringLiteral("IdEstablecimiento"),
                                &Listas.tblEstablecimientos, QStringLiteral("ID_ESTABLECIMIENTO"),
                                QStringLiteral("NOMBRE_ESTAB"));

    // Key panel: the establishment, by id or by name, and the series; the grid under them.
    DBEdtIdEstablecimiento = Campo<DBEdit>(PanelClave, QStringLiteral("Establecimiento :"),
                                           QStringLiteral("IdEstablecimiento"));
    DBEdtIdEstablecimiento->setMaximumWidth(70);
    // The id edit and this list are bound to the same IdEstablecimiento field, so choosing by name
    // fills the id and typing the id moves the list.
    DBLCBEstablecimiento = Enlazar(NuevaLista(PanelClave, Listas.dsEstablecimientos,
                                              QStringLiteral("ID_ESTABLECIMIENTO"), QStringLiteral("NOMBRE_ESTAB")),
                                   QStringLiteral("IdEstablecimiento"));
    DBLCBEstablecimiento->setMinimumWidth(260);
    Colocar(PanelClave, QString(), DBLCBEstablecimiento, DBEdtIdEstablecimiento);
    DBEdtSerie = Campo<DBEdit>(PanelClave, QStringLiteral("Serie:"), QStringLiteral("SERIE"));
    DBEdtSerie->setMaximumWidth(70);
    DBGridPrincipal->setColumns({{QStringLiteral("SERIE"), QStringLiteral("SERIE"), 80},
                                 {QStringLiteral("Num"), QStringLiteral("Último Num. de documento"), 170},
                                 {QStringLiteral("IdEstablecimiento"), QStringLiteral("Id Estab."), 70},
                                 {QStringLiteral("Establecimiento"), QStringLiteral("Establecimiento"), 250}});
    DBGridPrincipal->setMinimumWidth(620);

    // Data panel: the last number given.
    DBEdtNum = Campo<DBEdit>(PanelDatos, QStringLiteral("Ultimo Nº:"), QStringLiteral("Num"));
    DBEdtNum->setMaximumWidth(110);
    DBEdtNum->setAlignment(Qt::AlignRight);
    DBEdtNum->setToolTip(QStringLiteral("El terminal da a cada ticket nuevo de la serie el número siguiente a este"));
}

TfrmSeries::~TfrmSeries() = default;

void TfrmSeries::AbrirTablasAuxiliares() {
    Listas.Abrir();
    // The lookup names were worked out before the lists were open; refreshing works them out again
    // for the grid.
    tblPrincipal.refresh();  // the grid's establishment names
}

bool TfrmSeries::AntesRefrescar(QObject*) {
    // The lists are opened before every refresh of the table; returning true lets the refresh go
    // on.
    Listas.Abrir();
    return true;
}

void TfrmSeries::InicializarNuevo() {
    const plataforma::bd::Query* estab = ModDatos ? &ModDatos->qryEstablecimiento : nullptr;
    // With no data module, or its query closed or empty, the establishment stays null and
    // AntesAceptar will ask for it.
    if (estab && estab->active() && !estab->isEmpty())
        tblPrincipal.fieldByName(QStringLiteral("IdEstablecimiento"))
            ->setValue(estab->fieldByName(QStringLiteral("Id_Establecimiento"))->value());
    tblPrincipal.fieldByName(QStringLiteral("Num"))->setAsInteger(0);
}

bool TfrmSeries::AntesAceptar(QObject*) {
    const bool sinEstablecimiento = tblPrincipal.fieldByName(QStringLiteral("IdEstablecimiento"))->isNull();
    const bool sinSerie = tblPrincipal.fieldByName(QStringLiteral("SERIE"))->asString().isEmpty();
    if (!sinEstablecimiento && !sinSerie) return true;
    // The establishment is checked first. With both missing, only its message shows and the focus
    // goes to the list.
    showMessage(sinEstablecimiento ? QStringLiteral("Elija el establecimiento de la serie.")
                                   : QStringLiteral("Escriba la serie (hasta cinco caracteres)."),
                QString(), Icon::Information);
    correctIn(sinEstablecimiento ? static_cast<QWidget*>(DBLCBEstablecimiento) : DBEdtSerie);
    return false;
}

void TfrmSeries::GuardarRegistro() {
    try {
        // On NumeroDeSerieUsado the row is not stored. The reason is shown and the focus goes to
        // the number so it can be corrected.
        GuardarSerie(*tblPrincipal.connection(), tblPrincipal);
    } catch (const NumeroDeSerieUsado& e) {
        AvisarRechazo(QString::fromUtf8(e.what()));
        DBEdtNum->setFocus(Qt::OtherFocusReason);
    }
}

bool TfrmSeries::AntesBorrar(QObject*) {
    // Yes deletes the documents as well, No deletes the row alone, and Cancel or closing the
    // dialog refuses the deletion.
    switch (askYesNoCancel(QStringLiteral("¿DESEA BORRAR ADEMÁS TODOS LOS DOCUMENTOS DE ESTA SERIE?"),
                           QStringLiteral("ATENCIÓN"), Icon::Information)) {
    case Answer::Yes: {
        const int establecimiento = tblPrincipal.fieldByName(QStringLiteral("IdEstablecimiento"))->asInteger();
        const QString serie = tblPrincipal.fieldByName(QStringLiteral("SERIE"))->asString();
        // Example: with 2 open tickets in the series, the warning names the series and 2, and the
        // deletion is refused with borrado_ left as it was.
        const int abiertos = TicketsAbiertosDeSerie(*tblPrincipal.connection(), establecimiento, serie);
        if (abiertos > 0) {
            showMessage(MensajeSerieConTicketsAbiertos(serie, abiertos), QString(), Icon::Warning);
            return false;
        }
        borrado_ = Borrado::ConDocumentos;
        return true;
    }
    // borrado_ carries the answer to BorrarRegistro, so it must be set before true is returned.
    case Answer::No: borrado_ = Borrado::SoloSerie; return true;
    default: return false;
    }
}

bool TfrmSeries::BorrarRegistro(plataforma::bd::Dataset* ds) {
    // Only the series row goes, through the dataset itself.
    if (borrado_ == Borrado::SoloSerie) {
        ds->deleteRecord();
        return true;
    }
    BorrarSerieConDocumentos(*tblPrincipal.connection(),
                             tblPrincipal.fieldByName(QStringLiteral("IdEstablecimiento"))->asInteger(),
                             tblPrincipal.fieldByName(QStringLiteral("SERIE"))->asString());
    // Written and committed: the grid follows.
    ds->refresh();
    return true;
}
