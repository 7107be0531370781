#pragma once

#include "plataforma/bd/Dataset.h"

#include <QList>
#include <QString>
#include <QWidget>

class QToolButton;
class TMesas;

// A stand-in for the back office's room designer, for the table control's tests:
// the class name the control recognises, its four tool buttons (move down at
// creation, at most one down), the tables of a room, and a new table where the
// left button is released on the free surface while the new-table tool is down.
class TfrmGraficoMesas : public QWidget {
    Q_OBJECT
public:
    TfrmGraficoMesas(const QString& rutaImagenes, int idSala);

    void CargarMesas();
    void NuevaMesa(int x, int y);
    QList<TMesas*> Mesas() const;

    QString RutaImagenes;
    int IdSala;
    QToolButton* btnMoverMesa;
    QToolButton* btnNuevaMesa;
    QToolButton* btnPropiedadesMesa;
    QToolButton* btnBorrarMesa;
    plataforma::bd::Query qryConsulta;
    plataforma::bd::Query qryUpdate;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
