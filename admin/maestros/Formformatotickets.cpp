/*
 * Builds the ticket-format window on TfrmFormatoCaja, with PV_FORMATO_TICKETS and a width column
 * for the grid. It adds the line width, a 0–3 choice of unit decimals, and a margins box. In that
 * box the four margin fields sit around a drawn sheet of paper. New records start with CORTE_PAPEL
 * at 0.
 */
#include "admin/maestros/Formformatotickets.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/GridModel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>

using namespace plataforma::ui;

TfrmFormatoTickets* frmFormatoTickets = nullptr;

namespace {

// Shared shaping for numeric boxes: 60 pixels wide and right-aligned. The tooltip is always set,
// to empty when there is no hint. A caption is set only from a non-empty hint, for margin boxes
// that have no label.
DBEdit* numero(DBEdit* e, const QString& pista = QString()) {
    e->setMaximumWidth(60);
    e->setAlignment(Qt::AlignRight);
    e->setToolTip(pista);
    if (!pista.isEmpty()) e->setCaption(pista);  // a box with no label beside it: its tip names it
    return e;
}

}  // namespace

TfrmFormatoTickets::TfrmFormatoTickets(QWidget* owner)
    : TfrmFormatoCaja(QStringLiteral("PV_FORMATO_TICKETS"), {{QStringLiteral("ANCHO"), QStringLiteral("Ancho"), 80}},
                      owner) {
    setObjectName(QStringLiteral("frmFormatoTickets"));
    setWindowTitle(QStringLiteral("Formatos de los tickets"));

    // The width box gets its label from Campo, so it is shaped with no hint.
    DBEdtAncho = numero(Campo<DBEdit>(PanelDatos, QStringLiteral("Caracteres por línea:"), QStringLiteral("ANCHO")));
    DBCBDecimales = Campo<DBComboBox>(PanelDatos, QStringLiteral("Decimales (Uds)"), QStringLiteral("NUM_DECIMALES_UDS"),
                                      1, DBEdtAncho);
    // The four choices are stored as text, "0" to "3".
    DBCBDecimales->setItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    DBCBDecimales->setMinimumWidth(60);

    // The four margins around the paper they leave.
    auto* margenes = new QGroupBox(QStringLiteral("Márgenes"), PanelDatos);
    PonerTag(margenes, 1);
    auto* cruz = new QGridLayout(margenes);
    cruz->setHorizontalSpacing(8);
    cruz->setVerticalSpacing(6);
    DBEdtMargenSuperior = numero(Enlazar(new DBEdit(margenes), QStringLiteral("MARGEN_SUPERIOR")),
                                 QStringLiteral("Margen superior"));
    DBEdtMargenIzquierdo = numero(Enlazar(new DBEdit(margenes), QStringLiteral("MARGEN_IZQUIERDO")),
                                  QStringLiteral("Margen izquierdo"));
    DBEdtMargenDerecho = numero(Enlazar(new DBEdit(margenes), QStringLiteral("MARGEN_DERECHO")),
                                QStringLiteral("Margen derecho"));
    DBEdtMargenInferior = numero(Enlazar(new DBEdit(margenes), QStringLiteral("MARGEN_INFERIOR")),
                                 QStringLiteral("Margen inferior"));
    // A fixed 70×48 white box that stands for the paper and has no field behind it.
    auto* papel = new QFrame(margenes);
    papel->setFrameStyle(QFrame::Box | QFrame::Plain);
    papel->setFixedSize(70, 48);
    papel->setAutoFillBackground(true);
    {
        QPalette p = papel->palette();
        p.setColor(QPalette::Window, Qt::white);
        papel->setPalette(p);
    }
    // A 3×3 cross: top margin above the paper, left and right beside it, bottom below, each in the
    // cell matching its edge.
    cruz->addWidget(DBEdtMargenSuperior, 0, 1, Qt::AlignHCenter);
    cruz->addWidget(DBEdtMargenIzquierdo, 1, 0, Qt::AlignVCenter);
    cruz->addWidget(papel, 1, 1, Qt::AlignCenter);
    cruz->addWidget(DBEdtMargenDerecho, 1, 2, Qt::AlignVCenter);
    cruz->addWidget(DBEdtMargenInferior, 2, 1, Qt::AlignHCenter);
    auto* fila = new QHBoxLayout;
    fila->addWidget(margenes);
    fila->addStretch(1);
    auto* datos = static_cast<QBoxLayout*>(PanelDatos->layout());
    // Inserted before the data layout's last item, which stays last; the trailing stretch keeps
    // the box at its natural width.
    datos->insertLayout(datos->count() - 1, fila);

    // Tab goes from width to decimals, then around the margins: top, left, right, bottom.
    setTabOrder(DBEdtAncho, DBCBDecimales);
    setTabOrder(DBCBDecimales, DBEdtMargenSuperior);
    setTabOrder(DBEdtMargenSuperior, DBEdtMargenIzquierdo);
    setTabOrder(DBEdtMargenIzquierdo, DBEdtMargenDerecho);
    setTabOrder(DBEdtMargenDerecho, DBEdtMargenInferior);
}

void TfrmFormatoTickets::InicializarNuevo() {
    // CORTE_PAPEL has no control in this window, so each new format sets it to 0 here.
    tblPrincipal.fieldByName(QStringLiteral("CORTE_PAPEL"))->setAsInteger(0);
}
