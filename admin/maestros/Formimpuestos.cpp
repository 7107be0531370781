/*
 * Builds the taxes window over PV_IMPUESTOS, ordered by id, with the percentage limited to 0–100,
 * a key grid, the data fields and a hidden active flag. A new row gets the next id and starts
 * active. On saving, the id is taken again from SiguienteImpuesto, and a row without a percentage
 * is refused.
 */
#include "admin/maestros/Formimpuestos.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/principal/Formcabeceragrid.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"

using plataforma::ui::DBEdit;

TfrmImpuestos* frmImpuestos = nullptr;

namespace {

// The next id for PV_IMPUESTOS, from ModDatos. It is called when a row is started and again when
// it is accepted.
int SiguienteImpuesto() { return ModDatos->SiguienteId(QStringLiteral("PV_IMPUESTOS"), QStringLiteral("id_Impuesto")); }

}  // namespace

TfrmImpuestos::TfrmImpuestos(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmImpuestos"));
    setWindowTitle(QStringLiteral("Impuestos"));
    Tabla(QStringLiteral("PV_IMPUESTOS"));
    tblPrincipal.setIndexFieldNames(QStringLiteral("ID_IMPUESTO"));
    // The percentage field takes values from 0 to 100.
    tblPrincipal.setRange(QStringLiteral("PORCENTAJE"), 0, 100);
    SinBusquedas(*this);

    lblNombre = RotuloNombre(*this, QStringLiteral("NOMBRE"));
    DBEdtIdImpuesto = IdSoloLectura(*this, QStringLiteral("Id Impuesto:"), QStringLiteral("ID_IMPUESTO"));
    DBGImpuestos = RejillaClave(*this, "DBGImpuestos");
    DBGImpuestos->setColumns({{QStringLiteral("ID_IMPUESTO"), QStringLiteral("Id Impuesto"), 90},
                              {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 300},
                              {QStringLiteral("PORCENTAJE"), QStringLiteral("Porcentaje"), 90}});
    DBGImpuestos->setMinimumSize(520, 220);

    DBEdtCodigo = Campo<DBEdit>(PanelDatos, QStringLiteral("Código:"), QStringLiteral("CODIGO"));
    DBEdtCodigo->setMaximumWidth(160);
    DBEdtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre:"), QStringLiteral("NOMBRE"));
    DBEdtNombre->setMinimumWidth(340);
    DBEdtDescriptor = Campo<DBEdit>(PanelDatos, QStringLiteral("Descriptor:"), QStringLiteral("DESCRIPTOR"));
    DBEdtDescriptor->setMaximumWidth(110);
    DBEdtPorcentaje = Campo<DBEdit>(PanelDatos, QStringLiteral("Porcentaje:"), QStringLiteral("PORCENTAJE"));
    DBEdtPorcentaje->setMaximumWidth(70);
    DBEdtPorcentaje->setAlignment(Qt::AlignRight);
    // Bound but hidden: ACTIVO is still written, by InicializarNuevo, without the user seeing it.
    DBChkActivo = Enlazar(new plataforma::ui::DBCheckBox(QStringLiteral("Activo"), PanelDatos), QStringLiteral("ACTIVO"));
    DBChkActivo->hide();

    // The id shown while typing is replaced at save time by a freshly taken one, so the stored id
    // is the one current when the row is accepted.
    NumerarAlAceptar([](plataforma::bd::Dataset& ds) {
        ds.fieldByName(QStringLiteral("ID_IMPUESTO"))->setAsInteger(SiguienteImpuesto());
    });
}

void TfrmImpuestos::InicializarNuevo() {
    tblPrincipal.fieldByName(QStringLiteral("id_Impuesto"))->setAsInteger(SiguienteImpuesto());
    tblPrincipal.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(true);
}

bool TfrmImpuestos::AntesAceptar(QObject*) {
    const plataforma::bd::Field* porcentaje = tblPrincipal.fieldByName(QStringLiteral("PORCENTAJE"));
    // Decimals never reach it: the field refuses them where they are typed.
    if (!porcentaje->isNull()) return true;
    plataforma::ui::showMessage(QStringLiteral("Escriba el porcentaje del impuesto (0 si no lleva impuesto)."), QString(),
                                plataforma::ui::Icon::Information);
    // After the message the user is sent to the percentage field, and returning false stops the
    // save.
    plataforma::ui::correctIn(DBEdtPorcentaje);
    return false;
}
