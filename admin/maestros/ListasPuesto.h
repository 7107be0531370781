#pragma once

#include "plataforma/bd/Dataset.h"

#include <QString>

namespace plataforma::ui {
class DBLookupComboBox;
}

// The establishments and cash desks a window chooses from in its drop-down lists,
// and from which its grid shows the names beside the ids.
struct ListasPuesto {
    ListasPuesto();
    // The connection of the window's main table (set after its Tabla).
    void Conectar(plataforma::bd::Connection* conexion);

    plataforma::bd::Table tblEstablecimientos, tblCajas;
    plataforma::bd::DataSource dsEstablecimientos, dsCajas;

    // Opens both lists, or reads them again when they are open (a name changed in
    // another window shows at the next opening or Refrescar).
    void Abrir();
};

// A drop-down list of the records of `lista` that stores their `clave` and shows
// their `nombre`.
plataforma::ui::DBLookupComboBox* NuevaLista(QWidget* padre, plataforma::bd::DataSource& lista, const QString& clave,
                                             const QString& nombre);
