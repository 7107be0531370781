/*
 * Builds the daily travellers launcher with its own bar (exit, print, preview). Its panel holds an
 * editable establishment type starting as "EL HOTEL", a read-only establishment name and a day.
 * SetEstablecimiento stores the id and the name, and AbrirRelacionViajeros calls it when it opens
 * the window in the MDI area. The char overload turns the bar's mode into the three-argument
 * LanzarInforme, which maps the stored id through IdEstablecimientoViajeros before loading the
 * report.
 */
#include "admin/informes/Formrelacionviajeros.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Informeentradaviajeros.h"
#include "admin/informes/Informerelacionviajeros.h"
#include "admin/principal/Formcabecera.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmRelacionViajeros* frmRelacionViajeros = nullptr;

TfrmRelacionViajeros::TfrmRelacionViajeros(QWidget* owner) : TfrmLanzadorInforme(owner) {
    setObjectName(QStringLiteral("frmRelacionViajeros"));
    setWindowTitle(QStringLiteral("Informe de relación de viajeros hospedados por día."));
    // This launcher sets its own bar to exit, print and preview, and the exit button gets its
    // tooltip.
    Barra({Boton::Salir, Boton::Imprimir, Boton::Previsualizar});
    bhSalir->setToolTip(QStringLiteral("Salir"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    auto* rejilla = new QGridLayout(panel);
    rejilla->setContentsMargins(14, 10, 14, 14);
    rejilla->setHorizontalSpacing(10);
    rejilla->setVerticalSpacing(4);

    auto* titulo = new QLabel(QStringLiteral("Relación de Viajeros Hospedados"), panel);
    QFont grande = titulo->font();
    grande.setBold(true);
    // The title uses a bold font 1.4 times the label's default size; for example 9 pt becomes 12.6
    // pt.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    titulo->setFont(grande);
    rejilla->addWidget(titulo, 0, 0, 1, 2);
    // Rows 1 and 5 stay empty as 6-pixel spacers between the title, the type block and the date
    // block.
    rejilla->setRowMinimumHeight(1, 6);

    rejilla->addWidget(new QLabel(QStringLiteral("Tipo de Establecimiento"), panel), 2, 0);
    edtTipo = new QLineEdit(QStringLiteral("EL HOTEL"), panel);
    edtTipo->setObjectName(QStringLiteral("edtTipo"));
    edtTipo->setMinimumWidth(170);
    rejilla->addWidget(edtTipo, 3, 0);
    edtNombre = new QLineEdit(panel);
    edtNombre->setObjectName(QStringLiteral("edtNombre"));
    // The name is set only through SetEstablecimiento. The user can neither edit nor focus it, and
    // its base colour is set to Luz3D.
    edtNombre->setReadOnly(true);
    edtNombre->setFocusPolicy(Qt::NoFocus);
    edtNombre->setMinimumWidth(260);
    QPalette gris = edtNombre->palette();
    gris.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    edtNombre->setPalette(gris);
    rejilla->addWidget(edtNombre, 3, 1);
    auto* pista = new QLabel(QStringLiteral("(El hotel, La casa rural, el hostal ...)"), panel);
    QFont pequena = pista->font();
    pequena.setItalic(true);
    pista->setFont(pequena);
    pista->setStyleSheet(QStringLiteral("color: #555555;"));
    rejilla->addWidget(pista, 4, 0, 1, 2);
    rejilla->setRowMinimumHeight(5, 6);

    rejilla->addWidget(new QLabel(QStringLiteral("Fecha"), panel), 6, 0);
    DTPFecha = SelectorFecha(panel, QStringLiteral("DTPFecha"), QDate::currentDate());
    rejilla->addWidget(DTPFecha, 7, 0, Qt::AlignLeft);
    // Column 1 takes the spare width, so the name field stretches while the date stays at the
    // left.
    rejilla->setColumnStretch(1, 1);
    Cuerpo->addWidget(panel);
}

void TfrmRelacionViajeros::SetEstablecimiento(const QString& id, const QString& nombre) {
    IdEstablecimiento = id;
    NombreEstablecimiento = nombre;
    // The id is kept as text and is converted only at launch, through IdEstablecimientoViajeros.
    edtNombre->setText(nombre);
}

void TfrmRelacionViajeros::LanzarInforme(char modo) {
    // Modes other than 'P' and 'I' do nothing. 'P' becomes previsualizar = true.
    if (modo == 'P' || modo == 'I') LanzarInforme(edtTipo->text(), modo == 'P', DTPFecha->date());
}

void TfrmRelacionViajeros::LanzarInforme(const QString& tipo, bool previsualizar, const QDate& dia) {
    // An empty optional ends the launch here, before any report is created.
    const std::optional<int> establecimiento = IdEstablecimientoViajeros(IdEstablecimiento);
    if (!establecimiento) return;
    conFormularioCreado(
        InfRelacionViajeros, [] { return new TInfRelacionViajeros(ModDatos->ADOConexion); },
        [&](TInfRelacionViajeros& informe) {
            // previsualizar is turned back into 'P' or 'I' for PresentarInforme. A false
            // CargarDatos shows the warning instead of a report.
            if (informe.CargarDatos(*establecimiento, NombreEstablecimiento, tipo, dia))
                PresentarInforme(informe.Componer(), previsualizar ? 'P' : 'I');
            else
                plataforma::ui::showMessage(QStringLiteral("NO HAY CLIENTES QUE HAYAN ENTRADO EL DÍA SELECCIONADO"),
                                            QStringLiteral("AVISO"), plataforma::ui::Icon::Information);
        });
}

TfrmRelacionViajeros* AbrirRelacionViajeros(QMdiArea* area, const QString& idEstablecimiento,
                                            const QString& nombreEstablecimiento) {
    return AbrirEnMDI<TfrmRelacionViajeros>(frmRelacionViajeros, area, [&](TfrmRelacionViajeros& v) {
        v.SetEstablecimiento(idEstablecimiento, nombreEstablecimiento);
    });
}
