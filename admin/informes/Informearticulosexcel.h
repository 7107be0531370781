#pragma once

#include "admin/informes/Formexportacion.h"
#include "plataforma/bd/Types.h"

#include <QString>

namespace plataforma::bd {
class Connection;
}

// The article export: the chosen articles with their five net prices and two
// flags as Articulos_<moment>.csv, written when the window is shown (an existing
// file of that name only after the user agrees).
class TInformeArticulosExcel : public TfrmExportacion {
    Q_OBJECT
public:
    explicit TInformeArticulosExcel(QWidget* owner = nullptr);

    // Group and family ids as text ("-1" for all), the price kind, the names,
    // whether models and only active articles: the selection kept; the file named.
    void CargarDatos(const QString& idGrupo, const QString& idFamilia, char tipoPrecio, const QString& nombreFamilia,
                     const QString& nombreGrupo, bool modelos, bool soloActivos);
    void EscribirCabecera(EscritorExportacion& e);
    void EscribirLineas(EscritorExportacion& e);
    // Asks before replacing a file of that name, then writes the file whole; the
    // outcome in the window.
    void GenerarFichero() override;

    plataforma::bd::Connection* Conexion;
    QString IdGrupo, IdFamilia, NombreGrupo, NombreFamilia;
    bool Modelos = true, SoloActivos = true;
    char TipoPrecio = 'C';
};

extern TInformeArticulosExcel* InformeArticulosExcel;

// The articles of a group and family choice ("-1" for all) as the article list and
// its export read them: "Select * from PV_ARTICULOS" with the group's families
// read by a subquery, the active ones only when asked, by family and name.
QString ConsultaArticulos(const QString& idGrupo, const QString& idFamilia, bool soloActivos,
                          plataforma::bd::Params* params);
