#pragma once

#include "venta/impresion/Cimpresoratexto.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace plataforma::bd {
class Connection;
}

// One stock row of the low-stock alert.
struct FilaAlertaStock {
    int IdArticulo = 0;
    QString Nombre;
    double Stock = 0, StockMin = 0;
    int IdAlmacen = 0;
    double StockMax = 0;
};

// Every stock row, in any warehouse, of the listed articles that keep stock, by the
// article's name; the ids are bound one by one.
std::vector<FilaAlertaStock> LeerAlertaStock(plataforma::bd::Connection& conexion, const std::vector<int>& articulos);
// The alert as the desk's printer and as the file receive it.
QByteArray ComponerAlertaStock(const std::vector<FilaAlertaStock>& filas, TImpresoraTexto& impresora);
QByteArray ComponerAlertaStockCsv(const std::vector<FilaAlertaStock>& filas, const QDateTime& momento,
                                  TImpresoraTexto& impresora);

// The low-stock alert of a closing on a text-printing desk: the list on the desk's
// ticket printer and a semicolon-separated file in the export folder. Nothing is
// printed or written when none of the articles keeps stock.
class TfrmInfAlertaStockTexto {
public:
    TfrmInfAlertaStockTexto();
    ~TfrmInfAlertaStockTexto();
    // Both throw ErrorImpresion (venta/impresion/Cimpresoratexto.h) when the printer or the file fails.
    void Imprimir(const std::vector<int>& articulos, const QString& idCaja);
    void ExportarCsv(const std::vector<int>& articulos, const QString& idCaja);

    TImpresoraTexto Impresora;
    std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };  // the file's moment
    QString FicheroAjustes;  // where EXCELDIR is read; the program's settings file
};

extern TfrmInfAlertaStockTexto* frmInfAlertaStockTexto;
