#pragma once

#include "admin/principal/Formcabeceragrid.h"

#include <memory>

class NombresBuscados;

// The provinces of each country (ZULProvincias), with their region. A country
// code the countries' table does not know is told when it is left, chosen or
// browsed onto. A new province may not repeat a stored one; a stored one is
// not changed through Editar (it is deleted and entered again).
class TfrmProvincias : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmProvincias(QWidget* owner = nullptr);
    ~TfrmProvincias() override;

    plataforma::ui::DBEdit* DBedtCodPais = nullptr;
    QLineEdit* edtPais = nullptr;  // the country's name
    plataforma::ui::DBEdit* DBedtCodAutonomia = nullptr;
    QLineEdit* edtAutonomia = nullptr;  // the region's name
    plataforma::ui::DBEdit* DBedtCodigo = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    QToolButton* sbPais = nullptr;
    QToolButton* sbAutonomia = nullptr;
    // Hidden: the names MostrarNombre last put.
    QLineEdit* edtNombrePais = nullptr;
    QLineEdit* edtNombreAutonomia = nullptr;

    // 0 when the window opens, 1 after Nuevo, 2 after Editar.
    int ModoEdicion = 0;

    void DespuesNuevo(QObject* Sender, bool hecho) override;
    void DespuesEditar(QObject* Sender, bool hecho) override;
    bool AntesAceptar(QObject* Sender) override;

    // Whether the country ("P") or region ("A") of that code is stored; when it is
    // not, says so and puts the focus on its code.
    bool ExisteCodigo(const QString& codigo, const QString& tipo);
    // The country's or region's name into its hidden edit.
    void MostrarNombre(const QString& codigo, const QString& tipo);
    // A country code that is neither empty nor "0" must be stored.
    void ComprobarPais();
    void DBedtCodPaisExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<NombresBuscados> nombres_;
};

extern TfrmProvincias* frmProvincias;
