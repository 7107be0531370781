/*
 * Builds the modifiers window over PV_MODIFICADORES, with a key grid, the data fields, a family
 * chooser and a group for the related article and its quantity. Two lookup tables, PV_FAMILIAS and
 * PV_ARTICULOS, share the main table's connection and supply the NombreFamilia and NombreArticulo
 * fields shown beside each id. AbrirTablasAuxiliares opens them and refreshes the main table so
 * those names fill in. InicializarNuevo gives a new modifier its default values.
 */
#include "admin/maestros/Formmodificadores.h"

#include "admin/maestros/PiezasMaestros.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/principal/Formbusquedafamilias.h"
#include "admin/principal/Formcabeceragrid.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QGroupBox>
#include <QToolButton>

using plataforma::ui::DBCheckBox;
using plataforma::ui::DBEdit;

TfrmModificadores* frmModificadores = nullptr;

namespace {

// The name of the chosen family or article beside its id: read-only, never laid out.
DBEdit* nombreAlLado(TfrmCabecera& v, QWidget* donde, const QString& campo) {
    // Read-only, out of the tab order and with the read-only background, because its value comes
    // from a lookup field and is never typed.
    auto* e = new DBEdit(donde);
    e->setDataSource(&v.dsPrincipal);
    e->setFieldName(campo);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(240);
    FondoSoloLectura(e);
    return e;
}

}  // namespace

TfrmModificadores::TfrmModificadores(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmModificadores"));
    setWindowTitle(QStringLiteral("Modificadores"));
    Tabla(QStringLiteral("PV_MODIFICADORES"));
    // The closing takes the related article's stock for a modifier line.
    DeclararReferencia("IDARTICULO", "PV_ARTICULOS");
    tblPrincipal.setIndexFieldNames(QStringLiteral("ID_MODIFICADOR"));
    // The lookup tables run on the main table's connection.
    for (auto* t : {&tblFamilias, &tblArticulos}) t->setConnection(tblPrincipal.connection());
    tblFamilias.setTableName(QStringLiteral("PV_FAMILIAS"));
    tblArticulos.setTableName(QStringLiteral("PV_ARTICULOS"));
    // NombreFamilia is the NOMBRE of the PV_FAMILIAS row whose ID_FAMILIA equals the modifier's.
    // NombreArticulo pairs the modifier's IDARTICULO with the article's ID_ARTICULO, the two key
    // columns being spelled differently.
    tblPrincipal.addLookupField(QStringLiteral("NombreFamilia"), QStringLiteral("ID_FAMILIA"), &tblFamilias,
                                QStringLiteral("ID_FAMILIA"), QStringLiteral("NOMBRE"));
    tblPrincipal.addLookupField(QStringLiteral("NombreArticulo"), QStringLiteral("IDARTICULO"), &tblArticulos,
                                QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE"));

    // ---- Key panel
    lblNombre = RotuloNombre(*this, QStringLiteral("NOMBRE"));
    DBEdtIdModificador = IdSoloLectura(*this, QStringLiteral("Id Modificador:"), QStringLiteral("ID_MODIFICADOR"));
    DBGModificadores = RejillaClave(*this, "DBGModificadores");
    // The grid shows the article's name, through its lookup field, next to the article id.
    DBGModificadores->setColumns({{QStringLiteral("ID_MODIFICADOR"), QStringLiteral("Id Modificador"), 100},
                                  {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 220},
                                  {QStringLiteral("IDARTICULO"), QStringLiteral("Art."), 50},
                                  {QStringLiteral("NombreArticulo"), QStringLiteral("Nombre Artículo"), 200},
                                  {QStringLiteral("CANTIDAD"), QStringLiteral("Cantidad"), 70}});
    DBGModificadores->setMinimumSize(690, 220);

    // ---- Data panel
    DBEdtCodigo = Campo<DBEdit>(PanelDatos, QStringLiteral("Código:"), QStringLiteral("CODIGO"));
    DBEdtCodigo->setMaximumWidth(160);
    DBEdtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre:"), QStringLiteral("NOMBRE"));
    DBEdtNombre->setMinimumWidth(360);
    DBEdtImporte = Campo<DBEdit>(PanelDatos, QStringLiteral("Importe:"), QStringLiteral("IMPORTE"));
    DBEdtImporte->setMaximumWidth(90);
    DBEdtImporte->setAlignment(Qt::AlignRight);
    DBEdtOrden = Campo<DBEdit>(PanelDatos, QStringLiteral("Órden :"), QStringLiteral("ORDEN"), 1, DBEdtImporte);
    DBEdtOrden->setMaximumWidth(60);
    DBEdtOrden->setAlignment(Qt::AlignRight);
    DBEdtFamilia = Campo<DBEdit>(PanelDatos, QStringLiteral("Familia :"), QStringLiteral("ID_FAMILIA"));
    DBEdtFamilia->setMaximumWidth(60);
    DBEdtNombreFamilia = nombreAlLado(*this, PanelDatos, QStringLiteral("NombreFamilia"));
    // The family search is tied to the id editor and the name field beside it; the article search
    // below is tied the same way.
    btnFamilia = DeclararLista<TfrmBusquedaFamilias>(DBEdtFamilia, DBEdtNombreFamilia);
    btnFamilia->setObjectName(QStringLiteral("btnFamilia"));
    btnFamilia->setToolTip(QStringLiteral("Buscar Dato"));
    DBChkTextoAbierto = Campo<DBCheckBox>(PanelDatos, QString(), QStringLiteral("TEXTO_ABIERTO"));
    DBChkTextoAbierto->setText(QStringLiteral("Texto Abierto"));
    DBChkImprimir = Campo<DBCheckBox>(PanelDatos, QString(), QStringLiteral("IMPRIMIR"), 1, DBChkTextoAbierto);
    DBChkImprimir->setText(QStringLiteral("Imprimir"));
    DBChkImprimirRemotas =
        Campo<DBCheckBox>(PanelDatos, QString(), QStringLiteral("IMPRIMIR_REMOTAS"), 1, DBChkTextoAbierto);
    DBChkImprimirRemotas->setText(QStringLiteral("Imprimir Remotas"));
    DBChkActivo = Campo<DBCheckBox>(PanelDatos, QString(), QStringLiteral("ACTIVO"), 1, DBChkTextoAbierto);
    DBChkActivo->setText(QStringLiteral("Activo"));

    // The article, its name and its quantity sit in their own group box, which Colocar places on
    // the data panel at the end.
    grpArticulo = new QGroupBox(QStringLiteral("Artículo Relacionado"), PanelDatos);
    PonerTag(grpArticulo, 1);
    DBEdtArticulo = Campo<DBEdit>(grpArticulo, QStringLiteral("Artículo"), QStringLiteral("IDARTICULO"));
    DBEdtArticulo->setMaximumWidth(60);
    DBEdtNombreArticulo = nombreAlLado(*this, grpArticulo, QStringLiteral("NombreArticulo"));
    btnArticulo = DeclararLista<TfrmBusquedaArticulos>(DBEdtArticulo, DBEdtNombreArticulo);
    btnArticulo->setObjectName(QStringLiteral("btnArticulo"));
    btnArticulo->setToolTip(QStringLiteral("Buscar Dato"));
    DBEdtCantidad = Campo<DBEdit>(grpArticulo, QStringLiteral("Cantidad"), QStringLiteral("CANTIDAD"));
    DBEdtCantidad->setMaximumWidth(90);
    DBEdtCantidad->setAlignment(Qt::AlignRight);
    Colocar(PanelDatos, QString(), grpArticulo);
}

void TfrmModificadores::AbrirTablasAuxiliares() {
    // Opened before the refresh below, so the lookups have rows to match.
    tblFamilias.open();
    tblArticulos.open();
    // The amount is shown with thousands separators and two decimals, so 1234.5 shows as 1,234.50.
    // The quantity is shown with up to three decimals.
    tblPrincipal.fieldByName(QStringLiteral("IMPORTE"))->setDisplayFormat(QStringLiteral("#,##0.00"));
    tblPrincipal.fieldByName(QStringLiteral("CANTIDAD"))->setDisplayFormat(QStringLiteral("#,##0.###"));
    // The names beside the ids, now that their tables are read.
    tblPrincipal.refresh();
}

void TfrmModificadores::InicializarNuevo() {
    // Sets any field by name from a plain value; used for the numeric defaults.
    const auto poner = [this](const char* campo, const QVariant& valor) {
        tblPrincipal.fieldByName(QLatin1String(campo))->setValue(valor);
    };
    // A new modifier: amount 0, Orden 999, open text off, IMPRIMIR on, IMPRIMIR_REMOTAS off,
    // active, and article, family and quantity all set to 0.
    poner("Importe", 0);
    poner("Orden", 999);
    tblPrincipal.fieldByName(QStringLiteral("Texto_Abierto"))->setAsBoolean(false);
    tblPrincipal.fieldByName(QStringLiteral("Imprimir"))->setAsBoolean(true);
    tblPrincipal.fieldByName(QStringLiteral("Imprimir_Remotas"))->setAsBoolean(false);
    tblPrincipal.fieldByName(QStringLiteral("Activo"))->setAsBoolean(true);
    poner("IDArticulo", 0);
    poner("ID_Familia", 0);
    poner("Cantidad", 0);
}
