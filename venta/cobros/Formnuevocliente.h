#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// "Insertar Nuevo Cliente": the waiter registers a customer or hotel guest at
// the terminal. Every text can be typed through the guided entry, which opens the
// on-screen keyboard or the number pad field after field. Accepting inserts the
// customer; modal result 1 with IdCliente the new row's id, else 2 and 0.
class TfrmNuevoCliente : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNuevoCliente(QWidget* owner = nullptr);

    int CampoActual = 0;  // Tag (1-10) of the data edit that last had the focus
    QString CodPais;
    QString CodProvincia;
    QString CodPoblacion;
    long long IdCliente = 0;

    QLineEdit* edtCif;
    QLineEdit* edtNombre;
    QLineEdit* edtApellido1;
    QLineEdit* edtApellido2;
    QLineEdit* edtNacionalidad;
    QLineEdit* edtNomCompania;
    QLineEdit* edtDireccion;
    QLineEdit* edtCodPos;
    QLineEdit* edtTelefono;
    QLineEdit* edtHabitacion;
    QLineEdit* edtPais;
    QLineEdit* edtProvincia;
    QLineEdit* edtPoblacion;
    QComboBox* CBTipoDoc;
    QComboBox* CBSexo;
    QDateEdit* DTPFechaExpedicion;
    QDateEdit* DTPFechaNacimiento;
    QDateEdit* DTPFechaEntrada;
    QDateEdit* DTPFechaSalida;
    QWidget* pnlHabitaciones;
    QPushButton* LMDButton1;  // Aceptar
    QPushButton* LMDButton2;  // Cancelar
    QPushButton* btnTecladoVirtual;

    // The data edit with that Tag (1-10), else null.
    QLineEdit* Campo(int tag) const;

    void FormActivate();
    void edtNombreAfterEnter(QLineEdit* sender);
    void edtNomCompaniaEnter();
    void CBTipoDocExit();
    void edtCodPosChange();
    void edtHabitacionChange();
    void btnTecladoVirtualClick();
    void LMDButton1Click();
    void LMDButton2Click();

    // 1 when a customer was inserted, else 2, whatever closes the form.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Entrar(int tag);
    void MarcarCampo(QLineEdit* edit, bool guiado);

    std::array<QLineEdit*, 10> campos_{};
    QList<QWidget*> datosHuesped_;  // hidden, with their captions, without rooms or hotel
    bool activado_ = false;
    bool huespedes_ = true;  // the guest's fields are shown
};

extern TfrmNuevoCliente* frmNuevoCliente;
