// TfrmBusTicketsKVO: a stored ticket, by touch.
#include "venta/cobros/Formbusticketskvo.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formcalendariokvo.h"
#include "shared/tactil/Formelegircamarero.h"
#include "shared/tactil/Formseleccionarmesa.h"
#include "shared/tactil/Modales.h"
#include "venta/nucleo/DatosVenta.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

TfrmBusTicketsKVO* frmBusTicketsKVO = nullptr;

namespace {

// The picker buttons are fixed at 96×46 so they fit in the filter rows. They are not auto-default,
// so neither one becomes the default button that Enter presses.
BotonTactil* BotonBuscar(const QString& texto, QWidget* padre) {
    auto* b = new BotonTactil(texto, padre);
    b->setAutoDefault(false);
    b->setFixedSize(96, 46);
    b->setTamanoTexto(14);
    return b;
}

// The layout under `raiz` that holds `w` directly.
QBoxLayout* LayoutDe(QLayout* raiz, QWidget* w) {
    if (!raiz) return nullptr;
    // The layout is found when `w` is a direct item of it. The cast gives null for a layout that
    // is not a box, and the caller treats that as not found.
    if (raiz->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(raiz);
    // The search goes depth-first through nested layouts. An item that is a widget or a spacer
    // gives a null layout(), which ends that branch at the first check.
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* l = LayoutDe(raiz->itemAt(i)->layout(), w)) return l;
    return nullptr;
}

// The picker's button at the right of its filter edit (and of its caption), level with the edit.
void PonerAlLado(QWidget* panel, QLineEdit* edit, BotonTactil* boton) {
    // `pila` is the layout holding the edit together with its caption. The button goes into the
    // box that holds `pila`, right after it, and is aligned to the bottom so it sits level with
    // the edit rather than the caption.
    QBoxLayout* pila = LayoutDe(panel->layout(), edit);
    auto* fila = pila ? qobject_cast<QBoxLayout*>(pila->parent()) : nullptr;
    // When no enclosing box is found, nothing is inserted.
    if (fila) fila->insertWidget(fila->indexOf(pila) + 1, boton, 0, Qt::AlignBottom);
}

}  // namespace

TfrmBusTicketsKVO::TfrmBusTicketsKVO(QWidget* owner)
    : TfrmBusquedaTactil(owner, QStringLiteral("ID_FACTURA"), QSize(215, 75)) {
    setObjectName(QStringLiteral("frmBusTicketsKVO"));
    setWindowTitle(QStringLiteral("Búsqueda de Tickets"));

    lblCodClave->setFieldName(QStringLiteral("ID_FACTURA"));

    // Entering a filter empties the others.
    NUMERO = AnadirFiltroTactil(QStringLiteral("NUMERO"), QStringLiteral("Nº ticket"), 14, 0);
    FECHA_APERTURA = AnadirFiltroTactil(QStringLiteral("FECHA_APERTURA"), QStringLiteral("Fecha"), 10, 0, 150);
    // The table and waiter filters, like the date's, add their conditions themselves (CondicionAdicional).
    ID_MESA = AnadirFiltroTactil(QStringLiteral("ID_MESA"), QStringLiteral("Mesa"), 10, 1, 110);
    ID_USUARIO = AnadirFiltroTactil(QStringLiteral("ID_USUARIO"), QStringLiteral("Camarero"), 10, 1, 110);
    ID_FACTURA = AnadirFiltroTactil(QStringLiteral("ID_FACTURA"), QString(), 27, 1);
    // The edit is hidden here, and the loop below hides the label whose buddy it is. The filter
    // then exists without a visible row.
    ID_FACTURA->hide();
    for (QLabel* l : PanelFiltro->findChildren<QLabel*>())
        if (l->buddy() == ID_FACTURA) l->hide();

    // Two buttons share the text "Buscar"; only their object names tell them apart.
    btnBuscarCalendario = BotonBuscar(QStringLiteral("Calendario"), PanelFiltro);
    btnBuscarMesa = BotonBuscar(QStringLiteral("Buscar"), PanelFiltro);
    btnBuscarCamarero = BotonBuscar(QStringLiteral("Buscar"), PanelFiltro);
    btnBuscarCalendario->setObjectName(QStringLiteral("btnBuscarCalendario"));
    btnBuscarMesa->setObjectName(QStringLiteral("btnBuscarMesa"));
    btnBuscarCamarero->setObjectName(QStringLiteral("btnBuscarCamarero"));
    // This placement runs only after all filters exist, because PonerAlLado looks each edit up in
    // the panel's layout.
    PonerAlLado(PanelFiltro, FECHA_APERTURA, btnBuscarCalendario);
    PonerAlLado(PanelFiltro, ID_MESA, btnBuscarMesa);
    PonerAlLado(PanelFiltro, ID_USUARIO, btnBuscarCamarero);
    connect(btnBuscarCalendario, &QPushButton::clicked, this, &TfrmBusTicketsKVO::btnBuscarCalendarioClick);
    connect(btnBuscarMesa, &QPushButton::clicked, this, &TfrmBusTicketsKVO::btnBuscarMesaClick);
    connect(btnBuscarCamarero, &QPushButton::clicked, this, &TfrmBusTicketsKVO::btnBuscarCamareroClick);
    resize(790, 560);

    // Without the data module both hashes stay empty. The cards then show no waiter, and they show
    // the table's bare id.
    if (ModDatos) {
        // The names the cards show, each read once.
        auto& c = ModDatos->ADOConexion;
        // The names are read here once and not for each card painted. PintarTarjeta looks them up
        // by id in these hashes.
        const auto u = c.select(QStringLiteral("SELECT ID_USUARIO, USUARIO FROM PV_USUARIOS"));
        for (int r = 0; r < u->rowCount(); ++r) camareros_.insert(u->value(r, 0).toInt(), u->value(r, 1).toString());
        const auto m = c.select(QStringLiteral("SELECT ID_MESA, NOMBRE FROM PV_MESAS"));
        for (int r = 0; r < m->rowCount(); ++r) mesas_.insert(m->value(r, 0).toInt(), m->value(r, 1).toString());
    }

    // ID_USUARIO, ID_MESA and ID_CAJA are fetched only as ids; the names the cards show come from
    // the hashes, not from a join.
    SetCampos(QStringLiteral("ID_FACTURA,NUMERO,FECHA_APERTURA,ID_MESA,ID_USUARIO,ID_CAJA"));
    SetTabla(QStringLiteral("PV_Facturas"));
    EmpezarBusqueda(NUMERO, QStringLiteral("NUMERO"));
}

QString TfrmBusTicketsKVO::CondicionFecha(const QString& texto, const CZULSQL& dialecto) {
    // An empty filter adds no condition, and CondicionAdicional drops the empty string.
    if (texto.trimmed().isEmpty()) return {};
    const QDateTime leida = plataforma::texto::parseDateTime(texto.trimmed());
    // An unreadable date gives a condition that is always false, so the search shows no ticket
    // rather than ignoring the filter.
    if (!leida.isValid()) return QStringLiteral("1 = 0");
    // The range is half-open. For 05/03/24 it is FECHA_APERTURA >= that day at 00:00 AND < the
    // next day at 00:00, which takes any time on that day. FechaSQL writes each bound in the
    // dialect's form.
    const QDateTime dia(leida.date(), QTime(0, 0));
    return QStringLiteral("FECHA_APERTURA >= ") + dialecto.FechaSQL(dia) + QStringLiteral(" AND FECHA_APERTURA < ") +
           dialecto.FechaSQL(dia.addDays(1));
}

QString TfrmBusTicketsKVO::CondicionId(const QString& columna, const QString& texto) {
    if (texto.trimmed().isEmpty()) return {};
    bool esNumero = false;
    // The text is trimmed before it is read. " 12 " gives "ID_MESA = 12", while "1a" fails to read
    // and gives "1 = 0".
    const int id = texto.trimmed().toInt(&esNumero);
    // The id is rebuilt from the parsed int, so the typed text itself is never put into the SQL.
    return esNumero ? columna + QStringLiteral(" = ") + QString::number(id) : QStringLiteral("1 = 0");
}

// The date filter compares days: the column holds date numbers, which no text pattern matches. The table and the
// waiter are ids, compared whole.
QString TfrmBusTicketsKVO::CondicionAdicional() {
    // Without a dialect (BD null), the date filter adds nothing.
    QStringList condiciones{BD ? CondicionFecha(FECHA_APERTURA->text(), *BD) : QString(),
                            CondicionId(QStringLiteral("ID_MESA"), ID_MESA->text()),
                            CondicionId(QStringLiteral("ID_USUARIO"), ID_USUARIO->text())};
    // Dropping the empty conditions avoids a stray AND. With only a table typed the result is
    // "ID_MESA = 4", and with every filter empty it is an empty string.
    condiciones.removeAll(QString());
    return condiciones.join(QStringLiteral(" AND "));
}

// Each picker makes its filter the active one, then fills it with what was picked, which searches.
void TfrmBusTicketsKVO::btnBuscarCamareroClick() {
    ActivarCampoFiltro(ID_USUARIO, QStringLiteral("ID_USUARIO"));
    CampoActivo = ID_USUARIO;
    // On any modal result but 1 the filter keeps the text it had.
    conFormulario(frmElegirCamarero, this, [this](TfrmElegirCamarero& f) {
        if (plataforma::ui::execModal(f) == 1) ID_USUARIO->setText(QString::number(f.IdUsuario()));
    });
}

void TfrmBusTicketsKVO::btnBuscarMesaClick() {
    ActivarCampoFiltro(ID_MESA, QStringLiteral("ID_MESA"));
    CampoActivo = ID_MESA;
    conFormulario(frmSeleccionarMesa, this, [this](TfrmSeleccionarMesa& f) {
        // The plan opens on DatosKVO's current room, and the mode is set before the dialog runs.
        f.MostrarSala(DatosKVO.IdSala);
        f.PonerModo(ModoTodasLasMesas);
        if (plataforma::ui::execModal(f) == 1) ID_MESA->setText(QString::number(f.IdMesa()));
    });
}

void TfrmBusTicketsKVO::btnBuscarCalendarioClick() {
    ActivarCampoFiltro(FECHA_APERTURA, QStringLiteral("FECHA_APERTURA"));
    CampoActivo = FECHA_APERTURA;
    conFormulario(frmCalendarioKvo, this, [this](TfrmCalendarioKvo& f) {
        // The calendar's text goes into the filter just as typed text would, and CondicionFecha
        // reads it later.
        if (plataforma::ui::execModal(f) == 1) FECHA_APERTURA->setText(f.Fecha());
    });
}

// A card: the desk and the opening time small at the top, the ticket's number in navy in the middle, the waiter
// and the table under it.
void TfrmBusTicketsKVO::PintarTarjeta(QPainter* p, const QRect& dentro, int registro) {
    const auto texto = [&](const char* campo) { return TextoTarjeta(registro, QString::fromLatin1(campo)); };
    const BandasTarjeta b = PrepararTarjeta(p, dentro);
    p->drawText(b.arriba, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Caja : ") + texto("ID_CAJA"));
    // An opening time that does not parse leaves the right side of the top band empty.
    const QDateTime apertura = plataforma::texto::parseDateTime(texto("FECHA_APERTURA"));
    if (apertura.isValid())
        p->drawText(b.arriba, Qt::AlignRight | Qt::AlignVCenter,
                    plataforma::texto::formatDateTime(QStringLiteral("dd/mm/yy hh:nn"), apertura));

    // An id missing from the hash gives an empty name, and so does a text that is not a number
    // (read as 0).
    const QString camarero = camareros_.value(texto("ID_USUARIO").toInt());
    const int idMesa = texto("ID_MESA").toInt();
    // Table 0 means none and shows nothing. An id missing from the hash shows the number itself,
    // so 7 appears as "Mesa: 7".
    const QString mesa = idMesa == 0 ? QString() : mesas_.value(idMesa, QString::number(idMesa));
    // The table's name first (up to a little over half the card), the waiter in what is left.
    p->setPen(QColor(40, 40, 40));
    const QString textoMesa =
        mesa.isEmpty() ? QString() : b.fm.elidedText(QStringLiteral("Mesa: ") + mesa, Qt::ElideRight, b.r.width() * 11 / 20);
    const int anchoMesa = textoMesa.isEmpty() ? 0 : b.fm.horizontalAdvance(textoMesa) + 8;
    // The waiter gets what is left after the table text plus an 8 px gap. With a 90 px table text
    // on a 200 px card, that is 200 - 98 = 102 px.
    p->drawText(b.abajo, Qt::AlignLeft | Qt::AlignVCenter, b.fm.elidedText(camarero, Qt::ElideRight, b.r.width() - anchoMesa));
    if (!textoMesa.isEmpty()) p->drawText(b.abajo, Qt::AlignRight | Qt::AlignVCenter, textoMesa);

    // The number is painted last because it changes the painter's font and pen, and the text of
    // the other bands must not take them.
    QFont numero = font();
    numero.setPixelSize(20);
    numero.setBold(true);
    p->setFont(numero);
    p->setPen(QColor(0, 0, 128));
    p->drawText(b.medio, Qt::AlignCenter, QStringLiteral("Ticket nº ") + texto("NUMERO"));
}
