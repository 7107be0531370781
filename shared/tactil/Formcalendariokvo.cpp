// TfrmCalendarioKvo: a date for the ticket search.
#include "shared/tactil/Formcalendariokvo.h"

#include "plataforma/texto/Texto.h"
#include "shared/tactil/Botontactil.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCalendarioKvo* frmCalendarioKvo = nullptr;

namespace {

// The modal codes exec() returns: 1 when the date is accepted, 2 when the dialog is cancelled.
constexpr int kAceptado = 1;
constexpr int kCancelado = 2;

}  // namespace

TfrmCalendarioKvo::TfrmCalendarioKvo(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmCalendarioKvo"));
    PonerFondo(this, ColorTColor(15921906));
    setStyleSheet(QStringLiteral("TfrmCalendarioKvo { border: 2px solid #50565e; }"));

    Calendario = new QCalendarWidget(this);
    Calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Calendario->setFirstDayOfWeek(Qt::Monday);
    Calendario->setGridVisible(true);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendario->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    QFont f = Calendario->font();
    f.setPixelSize(22);
    Calendario->setFont(f);
    // Enlarges the navigation bar, its buttons and the year spin box, and colours the selected
    // day.
    Calendario->setStyleSheet(QStringLiteral(
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: #3b5b86; min-height: 56px; }"
        "QCalendarWidget QToolButton { color: white; font-weight: bold; font-size: 22px; background: transparent;"
        " border: none; min-width: 56px; min-height: 48px; }"
        "QCalendarWidget QToolButton:pressed { background-color: #2a4468; border-radius: 6px; }"
        "QCalendarWidget QToolButton::menu-indicator { image: none; }"
        "QCalendarWidget QSpinBox { font-size: 22px; min-height: 40px; }"
        "QCalendarWidget QAbstractItemView { selection-background-color: #1f6fd1; selection-color: white; }"));
    // Month arrows a finger can hit.
    const struct {
        const char* nombre;
        IconoTactil icono;
    } flechas[] = {{"qt_calendar_prevmonth", IconoTactil::Izquierda}, {"qt_calendar_nextmonth", IconoTactil::Derecha}};
    // The arrows are looked up by the object names QCalendarWidget gives its navigation buttons.
    // If a name is not found, that arrow is simply left as it is.
    for (const auto& f : flechas)
        if (auto* b = Calendario->findChild<QToolButton*>(QString::fromLatin1(f.nombre))) {
            b->setIcon(PintarIcono(f.icono, 36, true));
            b->setIconSize(QSize(36, 36));
        }
    // Weekends in red, and their header too.
    QTextCharFormat festivo;
    festivo.setForeground(QColor(190, 30, 30));
    Calendario->setWeekdayTextFormat(Qt::Saturday, festivo);
    Calendario->setWeekdayTextFormat(Qt::Sunday, festivo);
    QTextCharFormat cabecera;
    cabecera.setFontWeight(QFont::Bold);
    Calendario->setHeaderTextFormat(cabecera);

    btnCancelar = new BotonTactil(QString(), this);
    btnCancelar->setIcon(PintarIcono(IconoTactil::Cancelar, 56));
    btnCancelar->setIconSize(QSize(56, 56));
    btnCancelar->setFixedSize(150, 80);
    btnAceptar = new BotonTactil(QString(), this);
    btnAceptar->setIcon(PintarIcono(IconoTactil::Aceptar, 56));
    btnAceptar->setIconSize(QSize(56, 56));
    btnAceptar->setFixedSize(150, 80);
    // As the default button, btnAceptar is pressed when Enter reaches the dialog.
    btnAceptar->setDefault(true);

    auto* botones = new QHBoxLayout;
    botones->addWidget(btnCancelar);
    botones->addStretch();
    botones->addWidget(btnAceptar);
    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(8, 8, 8, 8);
    forma->setSpacing(10);
    forma->addWidget(Calendario, 1);
    forma->addLayout(botones);
    resize(481, 484);

    // Only the clicked signal updates FechaTexto, so selecting a day without clicking it leaves
    // FechaTexto unchanged.
    connect(Calendario, &QCalendarWidget::clicked, this, &TfrmCalendarioKvo::CalendarioClick);
    connect(btnAceptar, &QPushButton::clicked, this, [this] { done(kAceptado); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(kCancelado); });

    // Today is preselected, so accepting without a click returns today's date.
    const QDate hoy = QDate::currentDate();
    Calendario->setSelectedDate(hoy);
    FechaTexto = plataforma::texto::dateToStr(hoy);
}

// Formats the date through plataforma::texto::dateToStr; the header documents the format as
// dd/mm/yyyy.
void TfrmCalendarioKvo::CalendarioClick() { FechaTexto = plataforma::texto::dateToStr(Calendario->selectedDate()); }

// Esc or a window close returns 2, the cancel code, instead of QDialog's Rejected value of 0.
void TfrmCalendarioKvo::reject() { done(kCancelado); }
