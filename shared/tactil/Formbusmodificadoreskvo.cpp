// TfrmBusModificadoresKVO: a modifier of the ticket line's article, by touch.
#include "shared/tactil/Formbusmodificadoreskvo.h"

#include "plataforma/ui/DBControles.h"
#include "shared/datos/Czulsql.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

// Global instance, null until some caller creates it.
TfrmBusModificadoresKVO* frmBusModificadoresKVO = nullptr;

QString CondicionFamilia(const QString& familia) {
    // E.g. "" gives "", " 12 " gives "ID_FAMILIA = 12", and "abc" gives "ID_FAMILIA = NULL", which
    // in SQL never holds, so no modifier matches.
    if (familia.isEmpty()) return QString();
    bool ok = false;
    const int id = familia.trimmed().toInt(&ok);
    return QStringLiteral("ID_FAMILIA = ") + (ok ? QString::number(id) : QStringLiteral("NULL"));
}

TfrmBusModificadoresKVO::TfrmBusModificadoresKVO(QWidget* owner)
    : TfrmBusquedaTactil(owner, QStringLiteral("ID_MODIFICADOR"), QSize(215, 75)) {
    setObjectName(QStringLiteral("frmBusModificadoresKVO"));
    setWindowTitle(QStringLiteral("Modificadores de artículos"));
    // A tap on a card accepts the dialog at once.
    AceptarAlTocar = true;

    // lblCodClave holds the chosen ID_MODIFICADOR, which MarcarSeleccion compares with each row's
    // key.
    lblCodClave->setFieldName(QStringLiteral("ID_MODIFICADOR"));
    lblCodClave2->setFieldName(QStringLiteral("CODIGO"));
    lblDescripcion->setFieldName(QStringLiteral("NOMBRE"));
    lblCodClave3->setFieldName(QStringLiteral("IMPRIMIR"));
    lblCodClave4->setFieldName(QStringLiteral("IMPRIMIR_REMOTAS"));

    // Code from the number typed up, name containing the text typed.
    CODIGO = AnadirFiltroTactil(QStringLiteral("CODIGO"), QStringLiteral("Código"), 27, 0, 150);
    // No fixed width, so the name filter stretches over the rest of the row.
    NOMBRE = AnadirFiltroTactil(QStringLiteral("NOMBRE"), QStringLiteral("Descripción"), 24, 0);
    resize(743, 394);

    SetCampos(QStringLiteral("CODIGO,NOMBRE,ID_MODIFICADOR,IMPRIMIR,IMPRIMIR_REMOTAS,ACTIVO"));
    SetTabla(QStringLiteral("PV_MODIFICADORES"));
    SetOrden(QStringLiteral("Orden"));
    // Only active modifiers, whatever the search reads.
    qryConsulta.setFilter(QStringLiteral("activo = ") + BD->BooleanoSQL(true));
    qryConsulta.setFiltered(true);
    EmpezarBusqueda(NOMBRE, QStringLiteral("NOMBRE"));
}

void TfrmBusModificadoresKVO::FiltrarFamilia(const QString& familia) {
    CondicionFija = CondicionFamilia(familia);
    // Replaces any earlier family condition, then searches again by name.
    ActivarCampoFiltro(NOMBRE, QStringLiteral("NOMBRE"));
}

// A card: the code small over the name.
void TfrmBusModificadoresKVO::PintarTarjeta(QPainter* p, const QRect& dentro, int registro) {
    const QRect r = dentro.adjusted(4, 0, -4, 0);
    QFont codigo = font();
    codigo.setPixelSize(13);
    // The code's band is one line of the 13-pixel font; the name gets the rest of the card.
    const int altoCodigo = QFontMetrics(codigo).height();
    p->setFont(codigo);
    p->setPen(QColor(96, 96, 96));
    p->drawText(QRect(r.left(), r.top(), r.width(), altoCodigo), Qt::AlignLeft | Qt::AlignVCenter,
                TextoTarjeta(registro, QStringLiteral("CODIGO")));
    // The name on up to two lines, smaller when it needs more.
    PintarTextoAjustado(p, QRect(r.left(), r.top() + altoCodigo, r.width(), r.height() - altoCodigo),
                        TextoTarjeta(registro, QStringLiteral("NOMBRE")), 18, 12, Qt::AlignCenter);
}
