#pragma once

#include "venta/impresion/Forminformealertastocktexto.h"

#include "plataforma/informes/Render.h"

#include <vector>

class TModDatos;

// The low-stock alert of a desk that prints in graphic mode: an A4 list of the
// stock rows, in every warehouse, of the articles below their minimum, shown in
// the report preview, from which the user may print it on the desk's printer.

// The list laid out (printed even without rows).
plataforma::informes::PageModel ComponerAlertaStocks(const std::vector<FilaAlertaStock>& filas);

class TfrmInfAlertaStocks {
public:
    explicit TfrmInfAlertaStocks(TModDatos& modDatos);
    // Reads the stock rows of the articles that keep stock (LeerAlertaStock) and the
    // desk's printer (NOMBRE_IMPRESORA).
    void CargarDatos(const std::vector<int>& articulos, int idCaja);
    plataforma::informes::PageModel Componer() const;
    // The preview window, modal, on the desk's printer.
    void MostrarPrevisualizacion() const;

    std::vector<FilaAlertaStock> Filas;
    plataforma::informes::PrinterTarget Impresora;

private:
    TModDatos& modDatos_;
};

extern TfrmInfAlertaStocks* frmInfAlertaStocks;

// What the closing calls on a graphic desk: loads the alert of the articles and
// shows it in the preview, by the form-opening rule.
void MostrarAlertaStocks(TModDatos& modDatos, const std::vector<int>& articulos, int idCaja);
