#pragma once

#include "admin/principal/Formcabecera.h"

#include <memory>

class NombresBuscados;

namespace plataforma::ui {
class DBGrid;
}

// The regions of each country (ZULAutonomias): the country and code as the key,
// the name. No checks of its own.
class TfrmAutonomias : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmAutonomias(QWidget* owner = nullptr);
    ~TfrmAutonomias() override;

    plataforma::ui::DBEdit* DBedtPais = nullptr;
    QLineEdit* edtNombrePais = nullptr;
    plataforma::ui::DBEdit* DBedtCodigo = nullptr;
    plataforma::ui::DBGrid* DBGAutonomias = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    QToolButton* btnListaPais = nullptr;

    // The country list into the country code (F8 and its button).
    bool AListaPaisExecute();

private:
    std::unique_ptr<NombresBuscados> nombres_;
};

extern TfrmAutonomias* frmAutonomias;
