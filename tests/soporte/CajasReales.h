#pragma once

// Real message boxes closed as a user closes them. With ScriptedUi::showBoxes the
// programs' messages and questions open as modal boxes; while a CierraCajas lives,
// it closes each one a moment after it opened (time enough for whatever its opening
// sets off), the topmost first, and counts how many were open at once. Meanwhile an
// error thrown by an event handler is shown where it is thrown, as the programs'
// application object shows it (plataforma::ui::Application), and the event goes on.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QMessageBox;
class QWidget;

namespace soporte {

// True while the tests' application delivers events as the programs' does.
bool& eventosComoLosProgramas();

class CierraCajas : public QObject {
public:
    enum class Modo { Intro, Escape, Clic };
    // A message is closed by `modo`; a question by a click on the button given with
    // responder. `ventana` is the program's window, active again when no box is left,
    // as a window manager makes it.
    CierraCajas(Modo modo, QWidget* ventana);
    ~CierraCajas() override;

    // The next question is answered by clicking the button with this text.
    void responder(const QString& boton) { respuestas_ << boton; }
    // Until no box is open and `foco` has the focus, two seconds at most.
    void esperar(QWidget* foco);

    // The most boxes open at once since the last call, and the texts of those seen.
    int masALaVez();
    QStringList vistas();

private:
    void mirar();
    void cerrar(QMessageBox& caja);
    void activarDebajo();

    Modo modo_;
    QPointer<QWidget> ventana_;
    QTimer reloj_;
    QStringList respuestas_, vistas_;
    int masALaVez_ = 0;
    QPointer<QMessageBox> actual_;
    int vueltas_ = 0;  // looks at the topmost box since it opened
};

}  // namespace soporte
