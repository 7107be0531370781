#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QFrame;
class QPushButton;
class QVBoxLayout;

// The processor as the about box names it: the "model name" of /proc/cpuinfo
// (else its "Hardware", "cpu model" or "Processor" line, else the architecture)
// and " (Familia " + its "cpu family" (else its "CPU architecture", else "?") + ")".
QString ProcesadorDeCpuinfo(const QString& cpuinfo, const QString& arquitectura);

// The figures of the machine that the about box shows, taken when it is created.
struct DatosSistema {
    QString procesador;
    QString memoriaTotal;  // megabytes, digits only: "15872"
    QString memoriaLibre;
};
DatosSistema LeerDatosSistema();

// The base about box: the maker's identification and three facts of the machine.
class TfrmAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcercaDe(QWidget* parent = nullptr);

    void LMDButton1Click();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* lblProcesador;
    QLabel* lblMemTot;
    QLabel* lblMemLib;
    QPushButton* LMDButton1;

protected:
    // Where a derived box puts what it adds, under Panel1.
    QVBoxLayout* Contenido;
    QLabel* lblTelefonos;
};
