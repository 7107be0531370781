/*
 * Lists the accounted, closed batches of one desk on a day picked in the calendar and reprints the
 * closing of the one chosen. Configurar stores the ids and fills the list for the calendar's
 * selected date. Each later calendar click queries again through caja::TurnosDelDia, refilling
 * Turnos and the list together, or shows a no-batches text instead. Picking a row puts its batch
 * number in the hidden lblLote and enables Imprimir. Imprimir picks the text or graphical reprint
 * by the desk's MODO and closes the screen only when the printout went out.
 */
#include "venta/caja/Formcierresanteriores.h"

#include "venta/caja/Ventanacaja.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Informecerradocaja.h"
#include "venta/impresion/Informecierrecajatexto.h"
#include "venta/nucleo/SqlVenta.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

TfrmCierresAnteriores* frmCierresAnteriores = nullptr;

namespace caja {

// A batch belongs to the day when it opened or closed within the day. A shift opened at 22:00 on
// the 3rd and closed at 06:00 on the 4th is listed on both days. Only accounted rows with a
// closing date are read, sorted by opening and then by Id_Lote.
std::vector<TurnoCerrado> TurnosDelDia(plataforma::bd::Connection& c, const CZULSQL& dialecto, int idEstablecimiento,
                                       int idCaja, const QDate& dia) {
    plataforma::bd::Query q(&c);
    q.setSQL(QStringLiteral("SELECT Id_Lote, Fecha_Apertura, Fecha_Cierre FROM PV_ARQUEO WHERE ID_ESTABLECIMIENTO = "
                            ":est AND ID_CAJA = :caja AND Contabilizado = ") +
             dialecto.BooleanoSQL(true) +
             QStringLiteral(" AND FECHA_CIERRE IS NOT NULL AND ((FECHA_APERTURA >= :desde AND FECHA_APERTURA < "
                            ":hasta) OR (FECHA_CIERRE >= :desde AND FECHA_CIERRE < :hasta)) ORDER BY FECHA_APERTURA, "
                            "Id_Lote"));
    q.setParam(QStringLiteral("est"), idEstablecimiento);
    q.setParam(QStringLiteral("caja"), idCaja);
    q.setParam(QStringLiteral("desde"), plataforma::texto::toOleDate(dia));
    // The range is half-open, from midnight of `dia` to the next midnight. A batch closed exactly
    // at the next midnight belongs to the next day only.
    q.setParam(QStringLiteral("hasta"), plataforma::texto::toOleDate(dia.addDays(1)));
    q.open();
    std::vector<TurnoCerrado> turnos;
    for (q.first(); !q.eof(); q.next())
        turnos.push_back({q.fieldByName(QStringLiteral("Id_Lote"))->asInteger(),
                          q.fieldByName(QStringLiteral("Fecha_Apertura"))->asDateTime(),
                          q.fieldByName(QStringLiteral("Fecha_Cierre"))->asDateTime()});
    return turnos;
}

// Only this text goes into the list. The batch number is found again through the row index in
// Turnos.
QString DescripcionTurno(const TurnoCerrado& turno) {
    const QString patron = QStringLiteral("dd/mm/yyyy hh:nn");
    return QStringLiteral("Desde ") + plataforma::texto::formatDateTime(patron, turno.apertura) +
           QStringLiteral(" Hasta ") + plataforma::texto::formatDateTime(patron, turno.cierre);
}

}  // namespace caja

// Shown in place of the list when the day has no closed batch.
QString TextoSinTurnos(const QDate& dia) {
    return QStringLiteral("No hay turnos cerrados el %1.\n\nElija otro día en el calendario.")
        .arg(plataforma::texto::dateToStr(dia));
}

namespace {

// The ticket summary of a batch, counted again.
QString ResumenLote(const QString& est, const QString& caja, const QString& lote) {
    // The state counts are recounted from the database on every reprint. The 11 entries become the
    // ticket summary text.
    const std::array<int, 11> cuentas =
        ContarEstadosLote(ModDatos->ADOConexion, sqlventa::idEntero(est, "establecimiento"),
                          sqlventa::idEntero(caja, "caja"), sqlventa::idEntero(lote, "lote"));
    return TextoResumenFacturas(cuentas);
}

void ImprimirCierreTexto(const QString& est, const QString& caja, const QString& lote) {
    TInfCierreCajaTexto informe;
    // The statistics table is empty, so the text reprint carries no per-user figures.
    informe.ImprimirCierre(est, caja, lote, ResumenLote(est, caja, lote), TablaEstadistica{});
}

void MostrarCierreGrafico(const QString& est, const QString& caja, const QString& lote) {
    MostrarInformeCierre(*ModDatos, est, caja, lote, ResumenLote(est, caja, lote));
}

}  // namespace

// The two reprint paths default to the functions above. They stay replaceable members, so the
// printing can be swapped without touching the list logic.
TfrmCierresAnteriores::TfrmCierresAnteriores(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      ReimprimirTexto(ImprimirCierreTexto),
      ReimprimirGrafico(MostrarCierreGrafico) {
    setObjectName(QStringLiteral("frmCierresAnteriores"));
    setWindowTitle(QStringLiteral("Impresión de Cierres Anteriores. Seleccione la fecha y el turno a imprimir."));
    setFixedSize(900, 480);
    setStyleSheet(QStringLiteral("TfrmCierresAnteriores { background: #e6eaf0; border: 2px solid #1d3461; }"));

    lblTitulo = new QLabel(QStringLiteral("  ") + windowTitle(), this);
    lblTitulo->setFont(LetraCaja(17, true));
    lblTitulo->setFixedHeight(40);
    lblTitulo->setStyleSheet(QStringLiteral("background: #1d3461; color: white;"));

    dtpFecha = new QCalendarWidget(this);
    dtpFecha->setFont(LetraCaja(17, false));
    dtpFecha->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    dtpFecha->setFirstDayOfWeek(Qt::Monday);
    dtpFecha->setGridVisible(true);
    dtpFecha->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    dtpFecha->setSelectedDate(QDate::currentDate());
    dtpFecha->setFixedSize(430, 330);

    lblEtiTurno = new QLabel(QStringLiteral("Seleccione un Turno"), this);
    lblEtiTurno->setFont(LetraCaja(17, true));
    DBlucbTurnos = new QListWidget(this);
    DBlucbTurnos->setFont(LetraCaja(16, false));
    DBlucbTurnos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBlucbTurnos->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 44px; }"));
    lblLote = new QLabel(this);
    lblLote->hide();
    lblSinTurnos = new QLabel(this);
    lblSinTurnos->setFont(LetraCaja(17, false));
    lblSinTurnos->setWordWrap(true);
    lblSinTurnos->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    btnAceptar = BotonConIcono(QStringLiteral("Imprimir"), IconoTactil::Aceptar, 150, 64, this);
    LMDButton2 = BotonConIcono(QStringLiteral("Cancelar"), IconoTactil::Cancelar, 150, 64, this);

    auto* turnos = new QVBoxLayout;
    turnos->setSpacing(8);
    turnos->addWidget(lblEtiTurno);
    turnos->addWidget(lblSinTurnos);
    turnos->addWidget(DBlucbTurnos, 1);

    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(16);
    arriba->addWidget(dtpFecha, 0, Qt::AlignTop);
    arriba->addLayout(turnos, 1);
    auto* cuerpo = new QVBoxLayout;
    cuerpo->setContentsMargins(16, 14, 16, 14);
    cuerpo->addLayout(arriba, 1);
    cuerpo->addSpacing(10);
    cuerpo->addLayout(FilaAceptarCancelar(btnAceptar, LMDButton2));
    MontarConTitulo(this, lblTitulo, cuerpo);

    // The list keeps its place while hidden: the window does not change under the finger.
    lblSinTurnos->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lblEtiTurno, DBlucbTurnos}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
        w->hide();
    }
    // Imprimir stays disabled until a row is picked.
    btnAceptar->setEnabled(false);

    connect(dtpFecha, &QCalendarWidget::clicked, this, &TfrmCierresAnteriores::dtpFechaClick);
    connect(DBlucbTurnos, &QListWidget::itemClicked, this, &TfrmCierresAnteriores::DBlucbTurnosCloseUp);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmCierresAnteriores::btnAceptarClick);
    // Cancelar rejects the dialog, and nothing is printed.
    connect(LMDButton2, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCierresAnteriores::~TfrmCierresAnteriores() = default;

void TfrmCierresAnteriores::Configurar(const QString& idEstablecimiento, const QString& idCaja) {
    IdEstablecimiento = idEstablecimiento;
    IdCaja = idCaja;
    // The calendar starts on today's date, so this fills the list for today. Configurar must run
    // before the screen is used, or the query runs with empty ids.
    dtpFechaClick(dtpFecha->selectedDate());
}

void TfrmCierresAnteriores::dtpFechaClick(const QDate& dia) {
    // Changing the day clears the picked batch and disables Imprimir. This way a batch from the
    // previous day cannot be printed under the new date.
    Turnos = caja::TurnosDelDia(ModDatos->ADOConexion, *BD, sqlventa::idEntero(IdEstablecimiento, "establecimiento"),
                                sqlventa::idEntero(IdCaja, "caja"), dia);
    DBlucbTurnos->clear();
    for (const caja::TurnoCerrado& t : Turnos) DBlucbTurnos->addItem(caja::DescripcionTurno(t));
    // After a refill no row is current, so the user must pick one.
    DBlucbTurnos->setCurrentRow(-1);
    lblLote->clear();
    btnAceptar->setEnabled(false);
    lblEtiTurno->setVisible(!Turnos.empty());
    DBlucbTurnos->setVisible(!Turnos.empty());
    lblSinTurnos->setText(TextoSinTurnos(dia));
    lblSinTurnos->setVisible(Turnos.empty());
}

void TfrmCierresAnteriores::DBlucbTurnosCloseUp() {
    const int fila = DBlucbTurnos->currentRow();
    // Row -1 means nothing is picked. That row, or any index outside Turnos, leaves the label
    // empty.
    const bool elegido = fila >= 0 && fila < static_cast<int>(Turnos.size());
    lblLote->setText(elegido ? QString::number(Turnos[static_cast<size_t>(fila)].lote) : QString());
    bool esNumero = false;
    // Imprimir is enabled by whether the label parses as a number. An empty label fails toInt and
    // keeps the button disabled, while a picked batch number always parses.
    lblLote->text().toInt(&esNumero);
    btnAceptar->setEnabled(esNumero);
}

void TfrmCierresAnteriores::btnAceptarClick() {
    const QString lote = lblLote->text();
    const plataforma::bd::Query& caja = ModDatos->qryCaja;
    // If qryCaja is closed or empty, modo is 0 and the text reprint is used. Only MODO 1 takes the
    // graphical path.
    const int modo =
        caja.active() && !caja.isEmpty() ? caja.fieldByName(QStringLiteral("MODO"))->asInteger() : 0;
    try {
        if (modo == 1)
            ReimprimirGrafico(IdEstablecimiento, IdCaja, lote);
        else
            ReimprimirTexto(IdEstablecimiento, IdCaja, lote);
    } catch (const ErrorImpresion& e) {
        plataforma::ui::showMessage(e.Mensaje(), QString(), plataforma::ui::Icon::Warning);
        return;
    }
    // Accepted only after a reprint call returned without ErrorImpresion.
    accept();
}
