// The room designer's stand-in for the table control's tests.
#include "GraficoMesas.h"

#include "plataforma/bd/Connection.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Cmesas.h"

#include <QMouseEvent>
#include <QToolButton>

// Both queries use the data module's connection, so ModDatos must exist before this form is built.
TfrmGraficoMesas::TfrmGraficoMesas(const QString& rutaImagenes, int idSala)
    : RutaImagenes(rutaImagenes), IdSala(idSala), qryConsulta(&ModDatos->ADOConexion), qryUpdate(&ModDatos->ADOConexion) {
    int y = 0;
    // The four tools are stacked at x 760 in 40-pixel steps, at y 0, 40, 80 and 120.
    for (auto [boton, nombre] : {std::pair{&btnNuevaMesa, "btnNuevaMesa"}, std::pair{&btnMoverMesa, "btnMoverMesa"},
                                 std::pair{&btnBorrarMesa, "btnBorrarMesa"},
                                 std::pair{&btnPropiedadesMesa, "btnPropiedadesMesa"}}) {
        *boton = new QToolButton(this);
        (*boton)->setObjectName(QLatin1String(nombre));
        (*boton)->setCheckable(true);
        (*boton)->setGeometry(760, y, 40, 40);
        y += 40;
    }
    // A click sets the clicked tool down and the other three up.
    for (QToolButton* b : {btnNuevaMesa, btnMoverMesa, btnBorrarMesa, btnPropiedadesMesa})
        connect(b, &QToolButton::clicked, this, [this, b] {
            for (QToolButton* o : {btnNuevaMesa, btnMoverMesa, btnBorrarMesa, btnPropiedadesMesa}) o->setChecked(o == b);
        });
    // The move tool is the one down at creation.
    btnMoverMesa->setChecked(true);
    resize(800, 600);
}

// One TMesas per table of the room, each built from the query while it stands on that table's row,
// and each given qryUpdate for its writes.
void TfrmGraficoMesas::CargarMesas() {
    qryConsulta.close();
    qryConsulta.setSQL(QStringLiteral(" SELECT * FROM PV_MESAS WHERE ID_SALA = :sala"));
    qryConsulta.setParam(QStringLiteral("sala"), IdSala);
    qryConsulta.open();
    for (qryConsulta.first(); !qryConsulta.eof(); qryConsulta.next()) {
        auto* mesa = new TMesas(this, RutaImagenes, qryConsulta, &qryUpdate);
        mesa->PonerTransparente(true);
        mesa->show();
    }
    qryConsulta.close();
}

// The table's row is written into the room at the point in one transaction; a
// cancelled table writes nothing and is discarded.
void TfrmGraficoMesas::NuevaMesa(int x, int y) {
    // The transaction is committed even when the table is cancelled, and a cancelled table is left
    // with Id_Mesa 0.
    auto* mesa = new TMesas(this, RutaImagenes, &qryUpdate, IdSala);
    plataforma::bd::Transaction t(ModDatos->ADOConexion);
    mesa->ModificarDatos();
    mesa->MoverA(x, y);
    t.commit();
    if (mesa->Id_Mesa == 0) {
        delete mesa;
        return;
    }
    mesa->PonerTransparente(true);
    mesa->show();
}

// Only direct children are returned, so a control's own inner widgets are not counted as tables.
QList<TMesas*> TfrmGraficoMesas::Mesas() const { return findChildren<TMesas*>(Qt::FindDirectChildrenOnly); }

void TfrmGraficoMesas::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release while the new-table tool is down adds a table, at the release
    // point.
    if (event->button() == Qt::LeftButton && btnNuevaMesa->isChecked())
        NuevaMesa(event->position().toPoint().x(), event->position().toPoint().y());
}
