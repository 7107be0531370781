#pragma once

#include "admin/principal/Formbusquedadefinida.h"

// The search dialog of the customers: by number (from), or by words of the
// company name, the document, the contact's name or surname. It opens on the
// company name, listing every customer in its order.
class TfrmBusCli : public TfrmBusquedaDefinida {
    Q_OBJECT
public:
    explicit TfrmBusCli(QWidget* owner = nullptr);

    void Iniciar() override;
};

extern TfrmBusCli* frmBusCli;
