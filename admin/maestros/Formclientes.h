#pragma once

#include "admin/principal/Formcabecera.h"

#include <memory>
#include <optional>

class BloqueDireccion;
class QGroupBox;

namespace plataforma::ui {
class DBComboBox;
class DBDateTimePicker;
class DBMemo;
}  // namespace plataforma::ui

// The customers (Clientes), who in a hotel are also its guests: the identity the
// police register asks for, the invoicing data with the address and the bank
// account, the room and the dates of the stay; the guest's police entry form is
// printed or previewed from here.
//
// A room given with the room button is stored with the customer: accepting takes
// it from whoever held it and stores the customer in one transaction; cancelling
// leaves every customer as it was.
class TfrmClientes : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmClientes(QWidget* owner = nullptr);
    ~TfrmClientes() override;

    // Key panel
    plataforma::ui::DBEdit* DBedtIdCliente = nullptr;
    QToolButton* btnBuscar = nullptr;
    // Toolbar: the police entry form, printed and previewed
    QToolButton* bhInfParteViajero = nullptr;
    QToolButton* bhInfParteViajeroPreview = nullptr;
    // Datos del Cliente
    QGroupBox* gbCliente = nullptr;
    plataforma::ui::DBEdit* DBedtCIF = nullptr;
    plataforma::ui::DBComboBox* CBTipoDoc = nullptr;
    plataforma::ui::DBDateTimePicker* DTPFechaExpedicion = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    plataforma::ui::DBEdit* DBedtApellido1 = nullptr;
    plataforma::ui::DBEdit* DBedtApellido2 = nullptr;
    plataforma::ui::DBComboBox* CBSexo = nullptr;
    plataforma::ui::DBDateTimePicker* DTPFechaNacimiento = nullptr;
    plataforma::ui::DBEdit* DBedtNacionalidad = nullptr;
    // Datos de Facturación
    QGroupBox* gbFacturacion = nullptr;
    plataforma::ui::DBEdit* DBedtRazonSocial = nullptr;
    plataforma::ui::DBEdit* DBedtDireccion = nullptr;
    std::unique_ptr<BloqueDireccion> Direccion;  // CodPostal, CodPais, CodProvincia, CodPoblacion
    plataforma::ui::DBEdit* DBedtTelefono1 = nullptr;
    plataforma::ui::DBEdit* DBedtTelefono2 = nullptr;
    plataforma::ui::DBEdit* DBedtFax = nullptr;
    plataforma::ui::DBEdit* DBedtEMail = nullptr;
    plataforma::ui::DBEdit* DBedtBanco = nullptr;
    QToolButton* btnBuscarBanco = nullptr;
    QToolButton* BtnInsBanco = nullptr;
    plataforma::ui::DBEdit* DBedtSucursal = nullptr;
    plataforma::ui::DBEdit* DBedtDigControl = nullptr;
    plataforma::ui::DBEdit* DBedtCuenta = nullptr;
    QLineEdit* edtNombreSucursal = nullptr;
    plataforma::ui::DBMemo* DBmemNotas = nullptr;
    // Habitación
    QGroupBox* gbHabitacion = nullptr;
    plataforma::ui::DBEdit* DBedtHabitacion = nullptr;
    QToolButton* btnHabitacion = nullptr;
    plataforma::ui::DBDateTimePicker* DTPFechaEntrada = nullptr;
    plataforma::ui::DBDateTimePicker* DTPFechaSalida = nullptr;

    // The establishment whose data heads the police entry form.
    QString IdEstablecimiento;
    void SetEstablecimiento(const QString& id) { IdEstablecimiento = id; }

    void InicializarNuevo() override;
    // A name in the invoicing data; with a bank and a branch, the account's
    // control digits.
    bool AntesAceptar(QObject* Sender) override;
    // With a room given: the room taken from its other guests and the customer
    // stored, in one transaction.
    void GuardarRegistro() override;

    void bhInfParteViajeroClick();
    void bhInfParteViajeroPreviewClick();
    // The branch chosen in the branches' search: its bank and branch.
    void btnBuscarBancoClick();
    // A new branch added on the spot in a branches window of its own: its bank
    // and branch when one was stored; nothing changes otherwise.
    void BtnInsBancoClick();
    // The room asked for in an input box becomes the customer's (stored on
    // accepting); an answer that is no whole number is told; 0 or less changes nothing.
    void btnHabitacionClick();
    void MostrarNombreSucursal();
    void DBedtDigControlChange();
    void DBedtCuentaExit();

    // The room the room button gave while the record is edited; nothing when none.
    std::optional<int> HabitacionAsignada;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TfrmClientes* frmClientes;
