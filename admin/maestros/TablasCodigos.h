#pragma once

#include <vector>

// The simple code tables of the back office: ten windows, each editing one table
// with nothing beyond the base maintenance window, each declared by one row of
// TablasCodigos(). Plain data: the windows (Formtablascodigos.h) are built from it.

enum class ControlCodigo {
    Texto,    // an edit box
    Entero,   // a narrow edit box for a whole number
    Casilla,  // a check box captioned with the label
    Lista,    // a list of the records of another table
    Fecha,    // a date picker
};

// One column of the data panel, in the order of the form.
struct CampoCodigo {
    const char* columna;
    const char* etiqueta;
    ControlCodigo control = ControlCodigo::Texto;
    // A list shows `texto` of the records of `tabla` and stores their `clave`;
    // the text of the chosen record is also the lookup field `descripcion` of the
    // window's table, for the browse grid and the key panel.
    const char* tabla = nullptr;
    const char* clave = nullptr;
    const char* texto = nullptr;
    const char* descripcion = nullptr;
    // A button after the control, with this caption and no action.
    const char* boton = nullptr;
};

// One column of the browse grid: a column of the table or a list's description,
// its title and its width in pixels.
struct ColumnaCodigo {
    const char* campo;
    const char* titulo;
    int ancho;
};

struct DefinicionCodigos {
    const char* clase;    // the window's class
    const char* nombre;   // its Name: the access key and the global's name
    const char* titulo;   // its caption
    const char* tabla;
    const char* clave;    // the autonumbered key, shown read-only in the key panel
    const char* etiquetaClave;
    const char* grande;   // the field shown large beside the key
    std::vector<CampoCodigo> campos;
    std::vector<ColumnaCodigo> rejilla;  // none: no browse grid
    const char* accion;   // the main menu's action that opens it; null for none
};

const std::vector<DefinicionCodigos>& TablasCodigos();
// The row of a window's class; throws std::out_of_range for a class with none.
const DefinicionCodigos& DefinicionCodigosDe(const char* clase);
