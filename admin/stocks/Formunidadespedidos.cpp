/*
 * An edit form over the table Unidades, built on TfrmCabeceraGrid. The constructor names the
 * table, limits Num_Unidades to 0..bd::kCantidadMaxima, and sets up the key title, the grid
 * columns and three edit fields. Before a record is accepted, AntesAceptar checks it;
 * GuardarRegistro then writes it through GuardarUnidad.
 */
#include "admin/stocks/Formunidadespedidos.h"

#include "admin/stocks/Almacenes.h"
#include "admin/stocks/Controles.h"
#include "bd/Catalogo.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"

using namespace plataforma::ui;

TfrmUnidadesPedidos* frmUnidadesPedidos = nullptr;

TfrmUnidadesPedidos::TfrmUnidadesPedidos(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmUnidadesPedidos"));
    setWindowTitle(QStringLiteral("Gestión de Tipos de Unidades para realizar pedidos"));
    Tabla(QStringLiteral("Unidades"));
    // An order unit holds no units below none (0 books nothing pending).
    tblPrincipal.setRange(QStringLiteral("Num_Unidades"), 0, bd::kCantidadMaxima);

    // The key panel's title shows the current record's Unidad field.
    lblUnidad = TituloDe(PanelClave, &dsPrincipal, QStringLiteral("Unidad"), 13);
    Colocar(PanelClave, QString(), lblUnidad);
    DBGridPrincipal->setColumns(
        {{QStringLiteral("Unidad"), QStringLiteral("Unidad"), 90},
         {QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), 280},
         {QStringLiteral("Num_Unidades"), QStringLiteral("Nº Unidades"), 90, Qt::AlignCenter}});

    DBedtUnidad = Campo<DBEdit>(PanelDatos, QStringLiteral("Unidad"), QStringLiteral("Unidad"));
    DBedtUnidad->setObjectName(QStringLiteral("DBedtUnidad"));
    // The editor stops typing past kLargoUnidad characters. AntesAceptar checks the stored value
    // again, counting characters with charCount.
    DBedtUnidad->setMaxLength(kLargoUnidad);
    DBedtUnidad->setMaximumWidth(80);
    DBedtDescripcion = Campo<DBEdit>(PanelDatos, QStringLiteral("Descripción"), QStringLiteral("Descripcion"));
    DBedtDescripcion->setMinimumWidth(320);
    DBedtNumUnidades = Campo<DBEdit>(PanelDatos, QStringLiteral("Número Uds"), QStringLiteral("Num_Unidades"));
    DBedtNumUnidades->setObjectName(QStringLiteral("DBedtNumUnidades"));
    DBedtNumUnidades->setMaximumWidth(90);
    ComaDecimal(DBedtNumUnidades);
}

// The checks run in order, and the first one that fails shows its message, puts the focus back
// with correctIn and returns false. For example, "ABCDEF" (6 characters) passes the empty check
// and fails the length check, whose message shows 5.
bool TfrmUnidadesPedidos::AntesAceptar(QObject*) {
    const auto rechazar = [](const QString& texto, QWidget* foco) {
        showMessage(texto, QStringLiteral("Error al introducir datos"), Icon::Information);
        correctIn(foco);
        return false;
    };
    const QString unidad = tblPrincipal.fieldByName(QStringLiteral("Unidad"))->asString();
    if (unidad.isEmpty())
        return rechazar(QStringLiteral("El campo unidades es obligatorio.\n Por favor revise los datos"), DBedtUnidad);
    if (plataforma::texto::charCount(unidad) > kLargoUnidad)
        return rechazar(QStringLiteral("El código de la unidad tiene como máximo %1 caracteres.\n Por favor revise "
                                       "los datos")
                            .arg(kLargoUnidad),
                        DBedtUnidad);
    // Only a null count is rejected here; 0 passes and stays within the range set in the
    // constructor.
    if (tblPrincipal.fieldByName(QStringLiteral("Num_Unidades"))->isNull())
        return rechazar(QStringLiteral("El campo número de unidades es obligatorio.\n Por favor revise los datos"),
                        DBedtNumUnidades);
    return true;
}

// The record is saved through the table's own connection.
void TfrmUnidadesPedidos::GuardarRegistro() { GuardarUnidad(*tblPrincipal.connection(), tblPrincipal); }
