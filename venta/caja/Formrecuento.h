#pragma once

#include "venta/caja/Reglasrecuento.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class BotonTactil;

// The money count: the cashier counts the drawer note by note and coin by coin.
// Its opener sets lblTitulo, hands it its record (CargarDesglose), shows it with
// plataforma::ui::execModal and, on 1, reads Total(). The record changes only on
// "  Aceptar"; every other close gives 2. Knows nothing of batches or databases.
class TfrmRecuento : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRecuento(QWidget* owner = nullptr);
    ~TfrmRecuento() override;

    // Keeps the caller's record (not owned) and shows its counts.
    void CargarDesglose(TDesgloseMonedas* desglose);
    // The counted total as shown: "0,88"; "0" for an empty count.
    QString Total() const { return TextoTotal; }
    // The same in cents.
    caja::Centimos TotalCentimos() const { return Reglas.TotalCentimos(); }

    void PulsarTecla(const QString& tecla);
    // A tap on a picture, and "  Aceptar": a count or total the rules refuse is
    // thrown on to the one place that shows errors, with the count to correct
    // focused and its text selected; the window stays open and the record as it was.
    void TocarImagen(int n);
    void btnAceptarClick();
    void btnLimpiarClick();

    void done(int resultado) override;

    QLabel* lblTitulo;
    std::array<BotonTactil*, 15> btnImagen{};  // 1 to 14, as TDesgloseMonedas
    std::array<QLineEdit*, 15> edt{};
    std::array<BotonTactil*, 10> btnDigito{};
    BotonTactil* btnBorrar;
    QLineEdit* edtTotal;
    BotonTactil* btnAceptar;
    BotonTactil* btnCancelar;
    BotonTactil* btnLimpiar;

    ReglasRecuento Reglas;
    TDesgloseMonedas* Desglose = nullptr;
    bool Aceptado = false;
    QString TextoTotal;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The edits and the total as the rules hold them.
    void Refrescar();
    // The focus in the selected count's edit, its text selected.
    void EnfocarSeleccionado();
    int Numero(QObject* edit) const;
};

extern TfrmRecuento* frmRecuento;
