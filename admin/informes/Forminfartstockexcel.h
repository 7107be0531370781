#pragma once

#include "admin/informes/Formexportacion.h"

#include <QString>

namespace plataforma::bd {
class Connection;
}

// The stock export: the stock rows of one warehouse, by article name, with the
// article's family, as Stocks_<moment>.csv, and two lines naming the warehouse;
// written when the window is shown (an existing file only after the user agrees).
class TfrmInfArtStockExcel : public TfrmExportacion {
    Q_OBJECT
public:
    explicit TfrmInfArtStockExcel(QWidget* owner = nullptr);

    // The warehouse as the list shows it and its id; the file named.
    void CargarDatos(const QString& nombre, const QString& id);
    void EscribirCabecera(EscritorExportacion& e);
    void EscribirLineas(EscritorExportacion& e);
    void GenerarFichero() override;

    plataforma::bd::Connection* Conexion;
    QString NombreAlmacen, IdAlmacen;
};

extern TfrmInfArtStockExcel* frmInfArtStockExcel;
