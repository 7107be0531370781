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
    const BandasTarjeta b = PrepararTarjeta(p, dentro);
    p->drawText(b.arriba, Qt::AlignLeft | Qt::AlignVCenter, texto("IdCliente"));
    if (habitaciones_) {
        const QString hab = texto("Habitacion");
        if (!hab.isEmpty() && hab != QLatin1String("0"))
            p->drawText(b.arriba, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("H: ") + hab);
    }
    const QString contacto = (texto("Nombre") + QLatin1Char(' ') + texto("Apellido1")).trimmed();
    const QString cif = texto("CIF");
    p->setPen(QColor(40, 40, 40));
    p->drawText(b.abajo, Qt::AlignLeft | Qt::AlignVCenter,
                b.fm.elidedText(cif.isEmpty() || contacto.isEmpty() ? cif + contacto : cif + QStringLiteral(" · ") + contacto,
                                Qt::ElideRight, b.r.width()));

    PintarTextoAjustado(p, b.medio, texto("RazonSocial"), 16, 11, Qt::AlignLeft | Qt::AlignVCenter);
}
