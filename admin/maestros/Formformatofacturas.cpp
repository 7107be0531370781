/*
 * Builds the invoice-format window on TfrmFormatoCaja, passing the table name and two extra grid
 * columns, characters per line and lines per page. The constructor then adds four numeric boxes
 * for the record's layout values.
 */
#include "admin/maestros/Formformatofacturas.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/GridModel.h"

using plataforma::ui::DBEdit;

TfrmFormatoFacturas* frmFormatoFacturas = nullptr;

TfrmFormatoFacturas::TfrmFormatoFacturas(QWidget* owner)
    : TfrmFormatoCaja(QStringLiteral("PV_FORMATO_FACTURAS"),
                      {{QStringLiteral("CARACTERES_X_LINEA"), QStringLiteral("Car. por línea"), 110},
                       {QStringLiteral("LINEAS_X_PAGINA"), QStringLiteral("lín. por pág"), 100}},
                      owner) {
    setObjectName(QStringLiteral("frmFormatoFacturas"));
    setWindowTitle(QStringLiteral("Formatos de las facturas"));
    // Each box comes from Campo with its label and field, then is narrowed to 70 pixels and
    // right-aligned for numbers.
    const auto numero = [this](const QString& etiqueta, const QString& campo) {
        DBEdit* e = Campo<DBEdit>(PanelDatos, etiqueta, campo);
        e->setMaximumWidth(70);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    DBEdtCaracteres = numero(QStringLiteral("Caracteres por línea:"), QStringLiteral("CARACTERES_X_LINEA"));
    DBEdtLineas = numero(QStringLiteral("Líneas por página:"), QStringLiteral("LINEAS_X_PAGINA"));
    DBEdtMargenSuperior = numero(QStringLiteral("Margen superior:"), QStringLiteral("MARGEN_SUPERIOR"));
    DBEdtMargenIzquierdo = numero(QStringLiteral("Margen izquierdo:"), QStringLiteral("MARGEN_IZQUIERDO"));
}
