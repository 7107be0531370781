#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// "Sin Acceso", "Solo lectura", "Modificación", "Acceso Total" for the levels 0 to 3; "" for any other.
QString NombreAcceso(int acceso);

// The search dialog of the access rights of the profiles to the screens that exist.
class TfrmBusquedaAccesoPantallas : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusquedaAccesoPantallas(QWidget* owner = nullptr);

    // Presets the profile filter (one blank for an empty profile).
    void SetPerfil(const QString& perfil);

    QLineEdit* PERFIL;

    void qryConsultaCalcFields(plataforma::bd::Dataset& ds);
};

extern TfrmBusquedaAccesoPantallas* frmBusquedaAccesoPantallas;
