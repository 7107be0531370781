#pragma once

#include <QDialog>
#include <QString>

class QCalendarWidget;
class BotonTactil;

// A month calendar from which the user takes a date. Modal result 1 after
// btnAceptar, 2 after btnCancelar (or Esc).
class TfrmCalendarioKvo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalendarioKvo(QWidget* owner = nullptr);

    // The date last clicked, today's until then, as dd/mm/yyyy.
    QString Fecha() const { return FechaTexto; }

    QString FechaTexto;
    QCalendarWidget* Calendario;
    BotonTactil* btnAceptar;
    BotonTactil* btnCancelar;

public Q_SLOTS:
    void CalendarioClick();

protected:
    void reject() override;
};

extern TfrmCalendarioKvo* frmCalendarioKvo;
