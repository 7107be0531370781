#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class BotonTactil;

// What the button of rate n (1 to 5) shows for the establishment's name of the
// rate, and whether it can be chosen: a rate without a name shows its number.
struct BotonTarifa {
    QString Texto;
    bool Habilitado;
};
BotonTarifa ComoBotonTarifa(int tarifa, const QString& nombre);

// The touch dialog in which the user chooses one of the establishment's five
// rates. Modal result 1 after a rate, 2 when cancelled.
class TfrmElegirTarifa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmElegirTarifa(QWidget* owner = nullptr);

    int Tarifa() const;  // 1 to 5, -1 when no rate was chosen

    bool Cancelado = false;

    BotonTactil* btnTarifa1;
    BotonTactil* btnTarifa2;
    BotonTactil* btnTarifa3;
    BotonTactil* btnTarifa4;
    BotonTactil* btnTarifa5;
    QLabel* lblTarifa;
    BotonTactil* LMDButton3;

public Q_SLOTS:
    void btnTarifa1Click();  // the five rate buttons; the sender's "Tag" is its rate
    void LMDButton3Click();

protected:
    void done(int resultado) override;
    void reject() override;
};

extern TfrmElegirTarifa* frmElegirTarifa;
