#pragma once

#include "admin/principal/Formcabeceragrid.h"

#include <memory>

class NombresBuscados;

// The branches of the banks (ZULSucursales). The key panel lists the branches of
// the bank typed in it (all of them until one is typed). An existing branch keeps
// its bank. In quick-add mode (opened by the customers' window to add a branch on
// the spot) the window closes as soon as a branch is stored, keeping its codes
// for its opener.
class TfrmSucursales : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmSucursales(QWidget* owner = nullptr);
    ~TfrmSucursales() override;

    QLabel* lblBanco = nullptr;
    QLineEdit* EdtCodBanco = nullptr;
    QLineEdit* EdtNomBanco = nullptr;
    plataforma::ui::DBEdit* DBedtCodBanco = nullptr;
    QToolButton* btnBuscarBanco2 = nullptr;
    QLineEdit* edtNombreBanco = nullptr;
    plataforma::ui::DBEdit* DBedtCodSucursal = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    plataforma::ui::DBEdit* DBedtDireccion = nullptr;
    plataforma::ui::DBEdit* DBedtObservaciones = nullptr;

    bool FiltroBanco = false;
    bool AltaRapida = false;
    QString CodBancoAlta, CodSucursalAlta;

    void SetFiltroBanco(bool visible);
    void SetCodBanco(const QString& codigo);
    void SetAltaRapida();
    QString GetCodBanco() const { return CodBancoAlta; }
    QString GetCodSucursal() const { return CodSucursalAlta; }

    // The branches of the bank typed in the key panel.
    void EdtCodBancoChange();
    // Beside the bank typed in the key panel, the bank name of the branch on screen;
    // nothing while no bank is typed.
    void MostrarNombreBanco();
    // A new branch without a name takes its bank's.
    void DBedtNombreEnter();

    bool AntesEditar(QObject* Sender) override;
    void DespuesAceptar(QObject* Sender, bool hecho) override;
    void DespuesCancelar(QObject* Sender, bool hecho) override;
    void dsPrincipalStateChange() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An existing branch keeps its bank: the code and its list button stay shut.
    void BloquearBanco(bool bloqueado);

    std::unique_ptr<NombresBuscados> nombres_;
};

extern TfrmSucursales* frmSucursales;
// The branches window that the customers' window opens to add a branch on the
// spot: one of its own, so that the one opened from the menu stays where it is.
extern TfrmSucursales* frmSucursalesAlta;
