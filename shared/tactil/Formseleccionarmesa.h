#pragma once

#include "plataforma/bd/Dataset.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QScrollArea;
class BotonTactil;
class TMesas;

// A room's floor as the room maps draw it: cream tiles, and `textoVacia` over them
// while no table stands on it. The tables are its children, at their places.
class PlanoSala : public QWidget {
public:
    explicit PlanoSala(const QString& textoVacia, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString textoVacia_;
};

// Which tables of the map can be chosen.
enum ModoSeleccionMesa : int { ModoTodasLasMesas = 0, ModoMesasLibres = 1, ModoMesasOcupadas = 2 };

// The terminal's table map: the tables of one room at their places, from which
// the waiter taps one. Modal result 1 when a table was chosen, 2 otherwise.
// Opening: MostrarSala with the first room, PonerModo, show modally, read
// IdMesa, IdSala and IdTarifa.
class TfrmSeleccionarMesa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSeleccionarMesa(QWidget* owner = nullptr);
    ~TfrmSeleccionarMesa() override;

    // Shows the room's tables; the map takes the room's size (Ancho x Largo)
    // when the room has a row.
    void MostrarSala(int sala);
    void PonerModo(int modo);
    bool EsModoLibres() const { return Modo == ModoMesasLibres; }
    bool EsModoOcupadas() const { return Modo == ModoMesasOcupadas; }
    bool EsModoTodas() const { return Modo == ModoTodasLasMesas; }
    // Records the chosen table and closes; the first choice stays.
    void ElegirMesa(int mesa, int tarifa);

    int IdMesa() const { return Elegida ? MesaElegida : 0; }
    int IdSala() const { return Elegida ? Sala : 0; }
    int IdTarifa() const { return Elegida ? TarifaElegida : 0; }

    // The table controls of the room shown.
    QList<TMesas*> Mesas() const;

    int Sala = 0;
    QString RutaImagenes;
    int MesaElegida = 0;
    int TarifaElegida = 0;
    bool Elegida = false;
    int Modo = ModoTodasLasMesas;

    QWidget* BarraHerramientas;
    BotonTactil* ToolButton1;
    BotonTactil* bhSelSalas;
    QLabel* lblSala;
    QLabel* lblModo;
    QScrollArea* Desplazamiento;
    QWidget* Plano;  // the room's surface: the tables' positions are on it
    plataforma::bd::Query qryConsulta;
    plataforma::bd::Query qryUpdate;

public Q_SLOTS:
    void ToolButton1Click();
    void bhSelSalasClick();

protected:
    void done(int resultado) override;
    void reject() override;

private:
    void AjustarTamano();
};

extern TfrmSeleccionarMesa* frmSeleccionarMesa;
