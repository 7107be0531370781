/*
 * Installs a cell painter on the grid that, for the named columns only, draws the field's display
 * text as «Sí» or «No», centred, with the widget's own style so the cell matches the rest of the
 * row.
 */
#include "admin/principal/Rejillasino.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/DBGrid.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void MostrarSiNo(plataforma::ui::DBGrid* rejilla, const QStringList& campos) {
    rejilla->setCellPainter([rejilla, campos](QPainter* p, const QStyleOptionViewItem& opcion, int registro,
                                              const QString& campo) {
        // Column names match without regard to case; returning false leaves the cell to the grid's
        // normal painting, as does a dataset without that field.
        if (!campos.contains(campo, Qt::CaseInsensitive)) return false;
        const plataforma::bd::DataSource* origen = rejilla->dataSource();
        const plataforma::bd::Field* f = origen && origen->dataSet() ? origen->dataSet()->findField(campo) : nullptr;
        if (!f) return false;
        // The painter's row number is one above the row storeRow takes: registro 1 reads store row
        // 0.
        const QString texto = f->displayTextAt(rejilla->gridModel()->storeRow(registro - 1));
        QStyleOptionViewItem o = opcion;
        // Only the text "True" shows as «Sí»; any other non-empty text shows «No», and an empty
        // one (a null) stays blank.
        o.text = texto.isEmpty() ? QString() : texto == QLatin1String("True") ? QStringLiteral("Sí") : QStringLiteral("No");
        o.displayAlignment = Qt::AlignCenter;
        const QStyle* estilo = o.widget ? o.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        return true;
    });
}
