#include "admin/maestros/PiezasMaestros.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace maestros {

plataforma::ui::DBText* TituloRegistro(QWidget* padre, plataforma::bd::DataSource* fuente, const QString& campo) {
    auto* titulo = new plataforma::ui::DBText(padre);
    titulo->setDataSource(fuente);
    titulo->setFieldName(campo);
    titulo->setFont(QFont(QStringLiteral("DejaVu Sans"), 13, QFont::Bold));
    QPalette p = titulo->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
    titulo->setPalette(p);
    titulo->setMinimumHeight(26);
    return titulo;
}

void SoloMuestra(QLineEdit* edit) {
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    PonerTag(edit, 0);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    edit->setPalette(p);
}

QLabel* Rotulo(const QString& texto, QWidget* padre, QWidget* control) {
    auto* l = new QLabel(texto, padre);
    l->setBuddy(control);
    return l;
}

PanelClaveNumerado ClaveNumerada(TfrmCabecera& ventana, const QString& etiquetaId, const QString& campoId,
                                 const QString& campoNombre, const char* nombreRejilla,
                                 std::vector<plataforma::ui::GridColumn> columnas, int crece) {
    QFrame* panel = ventana.PanelClave;
    PanelClaveNumerado p{};
    p.Titulo = TituloRegistro(panel, &ventana.dsPrincipal, campoNombre);
    ventana.Colocar(panel, QString(), p.Titulo);
    p.Id = new plataforma::ui::DBEdit(panel);
    p.Id->setDataSource(&ventana.dsPrincipal);
    p.Id->setFieldName(campoId);
    p.Id->setMaximumWidth(80);
    SoloMuestra(p.Id);
    ventana.Colocar(panel, etiquetaId, p.Id);

    p.Rejilla = new plataforma::ui::DBGrid(panel);
    p.Rejilla->setObjectName(QLatin1String(nombreRejilla));
    p.Rejilla->setDataSource(&ventana.dsPrincipal);
    p.Rejilla->setColumns(std::move(columnas));
    p.Rejilla->horizontalHeader()->setSectionResizeMode(crece, QHeaderView::Stretch);
    p.Rejilla->setTabKeyNavigation(false);
    p.Rejilla->setMinimumHeight(110);
    SeleccionVisibleSinFoco(p.Rejilla);
    PonerTag(p.Rejilla, 1);
    static_cast<QBoxLayout*>(panel->layout())->insertWidget(1, p.Rejilla, 1);
    return p;
}

std::optional<std::int64_t> Entero(const plataforma::bd::Field* campo) {
    if (!campo || campo->isNull()) return std::nullopt;
    return campo->asLargeInt();
}

void Releer(std::initializer_list<plataforma::bd::Dataset*> tablas) {
    for (plataforma::bd::Dataset* d : tablas) {
        if (d->active())
            d->refresh();
        else
            d->open();
    }
}

void ReleerConBuscados(plataforma::bd::Dataset& principal, std::initializer_list<plataforma::bd::Dataset*> buscados) {
    Releer(buscados);
    if (principal.active() && principal.state() == plataforma::bd::DatasetState::Browse) principal.refresh();
}

}  // namespace maestros
