// TfrmBusCliKVO: a customer for the ticket, by touch.
#include "venta/cobros/Formbusclienteskvo.h"

#include "plataforma/ui/DBControles.h"
#include "shared/datos/Mdatos.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

TfrmBusCliKVO* frmBusCliKVO = nullptr;

TfrmBusCliKVO::TfrmBusCliKVO(QWidget* owner)
    : TfrmBusquedaTactil(owner, QStringLiteral("IdCliente"), QSize(216, 73)) {
    setObjectName(QStringLiteral("frmBusCliKVO"));
    setWindowTitle(QStringLiteral("Búsqueda de Clientes"));
    habitaciones_ = ModDatos && ModDatos->HayHabitaciones;

    lblCodClave->setFieldName(QStringLiteral("IdCliente"));
    lblCodClave2->setFieldName(QStringLiteral("CIF"));
    lblDescripcion->setFieldName(QStringLiteral("RazonSocial"));

    // Every filter keeps its text when another is entered.
    IdCliente = AnadirFiltroTactil(QStringLiteral("IdCliente"), QStringLiteral("Id Cliente"), 27, 0, 110);
    RazonSocial = AnadirFiltroTactil(QStringLiteral("RazonSocial"), QStringLiteral("Razón Social"), 24, 0);
    Cif = AnadirFiltroTactil(QStringLiteral("Cif"), QStringLiteral("Cif"), 21, 0, 170);
    Nombre = AnadirFiltroTactil(QStringLiteral("Nombre"), QStringLiteral("Nom. contacto"), 24, 1);
    Apellido1 = AnadirFiltroTactil(QStringLiteral("Apellido1"), QStringLiteral("Apellidos de contacto"), 24, 1);
    resize(760, 520);

    SetCampos(QStringLiteral("IdCliente,RazonSocial,Cif,Nombre,Apellido1,CodPoblacion,Habitacion"));
    SetTabla(QStringLiteral("Clientes"));
    EmpezarBusqueda(RazonSocial, QStringLiteral("RazonSocial"));
}

// A card: the id and the room small at the top, the company name in the middle
// (on two lines, smaller when it needs more), the tax id and the contact under it.
void TfrmBusCliKVO::PintarTarjeta(QPainter* p, const QRect& dentro, int registro) {
    const auto texto = [&](const char* campo) { return TextoTarjeta(registro, QString::fromLatin1(campo)); };
    const QRect r = dentro.adjusted(8, 2, -8, -3);
    QFont pequena = font();
    pequena.setPixelSize(12);
    const QFontMetrics fm(pequena);
    const int alto = fm.height();
    p->setFont(pequena);
    p->setPen(QColor(96, 96, 96));
    const QRect arriba(r.left(), r.top(), r.width(), alto);
    p->drawText(arriba, Qt::AlignLeft | Qt::AlignVCenter, texto("IdCliente"));
    if (habitaciones_) {
        const QString hab = texto("Habitacion");
        if (!hab.isEmpty() && hab != QLatin1String("0"))
            p->drawText(arriba, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("H: ") + hab);
    }
    const QRect abajo(r.left(), r.bottom() - alto + 1, r.width(), alto);
    const QString contacto = (texto("Nombre") + QLatin1Char(' ') + texto("Apellido1")).trimmed();
    const QString cif = texto("CIF");
    p->setPen(QColor(40, 40, 40));
    p->drawText(abajo, Qt::AlignLeft | Qt::AlignVCenter,
                fm.elidedText(cif.isEmpty() || contacto.isEmpty() ? cif + contacto : cif + QStringLiteral(" · ") + contacto,
                              Qt::ElideRight, r.width()));

    PintarTextoAjustado(p, QRect(r.left(), arriba.bottom() + 1, r.width(), abajo.top() - arriba.bottom() - 1),
                        texto("RazonSocial"), 16, 11, Qt::AlignLeft | Qt::AlignVCenter);
}
