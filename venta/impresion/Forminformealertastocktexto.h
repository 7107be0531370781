#pragma once

#include <QString>
#include <vector>

class TfrmInfAlertaStockTexto {
public:
    TfrmInfAlertaStockTexto();
    ~TfrmInfAlertaStockTexto();
    // Both throw ErrorImpresion (venta/impresion/Cimpresoratexto.h) when the printer or the file fails.
    void Imprimir(const std::vector<int>& articulos, const QString& idCaja);
    void ExportarCsv(const std::vector<int>& articulos, const QString& idCaja);
};
