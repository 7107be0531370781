/*
 * Builds the bank window on ZULBancos, keyed by CODBE, with a grid and the data edits. A
 * calculated DESCTIPO column is filled from CODTIPO through DescripcionTipoBanco. The code is
 * bound twice: a hidden, read-only edit is the target of the record search, and a visible edit is
 * used for typing. AntesEditar saves the code as stored when editing begins. AntesAceptar compares
 * against that saved code, so the two hooks depend on running in that order.
 */
#include "admin/maestros/Formbancos.h"

#include "admin/maestros/Piezasventana.h"
#include "admin/maestros/ReglasBancos.h"
#include "admin/principal/Formbusquedabanco.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

#include <QLineEdit>

TfrmBancos* frmBancos = nullptr;

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

TfrmBancos::TfrmBancos(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmBancos"));
    setWindowTitle(QStringLiteral("Bancos"));
    Tabla(QStringLiteral("ZULBancos"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("CODBE"));
    // DESCTIPO is not stored. onCalcFields recomputes it for each record from CODTIPO, so the
    // description follows any change to the type code.
    tblPrincipal.addCalculatedField(QStringLiteral("DESCTIPO"), plataforma::bd::ColumnType::Text);
    tblPrincipal.onCalcFields = [](plataforma::bd::Dataset& d) {
        d.fieldByName(QStringLiteral("DESCTIPO"))
            ->setAsString(DescripcionTipoBanco(d.fieldByName(QStringLiteral("CODTIPO"))->asString()));
    };

    DBGBancos = NuevaRejillaClave(*this, "DBGBancos",
                                  {{QStringLiteral("CODBE"), QStringLiteral("Código"), 80},
                                   {QStringLiteral("NOMBRE50"), QStringLiteral("Nombre"), 380}},
                                  200);
    // The record search is declared on this hidden edit, not on DBedtCodigo. Being read-only, it
    // cannot be typed into.
    DBedtClave = new DBEdit(PanelClave);
    DBedtClave->setDataSource(&dsPrincipal);
    DBedtClave->setFieldName(QStringLiteral("CODBE"));
    DBedtClave->setReadOnly(true);
    DBedtClave->hide();

    DBedtCodigo = Campo<DBEdit>(PanelDatos, QStringLiteral("Cod Banco"), QStringLiteral("CODBE"));
    DBedtCodigo->setFixedWidth(70);
    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre"), QStringLiteral("NOMBRE50"));
    DBedtNombre->setMinimumWidth(360);
    DBedtInternet = Campo<DBEdit>(PanelDatos, QStringLiteral("e-mail"), QStringLiteral("DIRINTERNET"));
    DBedtInternet->setMinimumWidth(360);
    DBedtTipo = Campo<DBEdit>(PanelDatos, QStringLiteral("Tipo"), QStringLiteral("CODTIPO"));
    DBedtTipo->setFixedWidth(70);
    DBedtDescTipo = NuevoNombreBuscado(PanelDatos, dsPrincipal, QStringLiteral("DESCTIPO"));
    DBedtDescTipo->setMinimumWidth(220);
    Colocar(PanelDatos, QString(), DBedtDescTipo, DBedtTipo);
    DeclararBusqueda<TfrmBusquedaBanco>(DBedtClave, 0);
    resize(600, 560);
}

bool TfrmBancos::AntesEditar(QObject*) {
    // The stored code is taken before any change is made. AntesAceptar can then tell a bank whose
    // code was changed from one keeping its code.
    codigoAlEditar_ = tblPrincipal.fieldByName(QStringLiteral("CODBE"))->asString();
    return true;
}

bool TfrmBancos::AntesAceptar(QObject*) {
    using plataforma::ui::showMessage;
    // The checks read the edit's text rather than the field's value.
    const QString codigo = DBedtCodigo->text();
    // Each failed check shows its message, moves focus to the edit concerned and returns false.
    // The order is empty code, then empty name, then duplicate code.
    if (codigo.isEmpty()) {
        showMessage(QStringLiteral("El campo de texto banco está vacío\n Por favor , introduce un dato válido"));
        plataforma::ui::correctIn(DBedtCodigo);
        return false;
    }
    if (DBedtNombre->text().isEmpty()) {
        showMessage(QStringLiteral("El campo de texto Nombre está vacío\n Por favor , introduce un dato válido"));
        plataforma::ui::correctIn(DBedtNombre);
        return false;
    }
    // A new bank, or a bank given another code, may not take a stored bank's code.
    const bool nuevoCodigo = tblPrincipal.state() == DatasetState::Insert ||
                             codigo.compare(codigoAlEditar_, Qt::CaseInsensitive) != 0;
    // The && short-circuits, so the database is only queried for a new record or a changed code.
    // The code is passed as the :codigo parameter, and any returned row means the code is taken.
    if (nuevoCodigo && tblPrincipal.connection()
                               ->select(QStringLiteral("Select CodBe  from ZULBancos where CodBE = :codigo"),
                                        {{QStringLiteral("codigo"), codigo}})
                               ->rowCount() > 0) {
        showMessage(QStringLiteral("Ya existe este Banco ...\n Por favor introducir datos válidos"));
        plataforma::ui::correctIn(DBedtCodigo);
        return false;
    }
    return true;
}
