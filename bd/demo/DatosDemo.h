#pragma once

#include <QRgb>
#include <vector>

// The demo restaurant as plain data: what crearDemo writes and draws.
namespace bd::demo {

// The little drawing on a catalogue tile.
enum class Emblema {
    Cerveza, Botellin, Jarra, TintoVerano, Vino, BotellaVino, Vermut,
    Agua, Refresco, Zumo,
    Cafe, CafeConLeche, Infusion, Churros,
    Tortilla, Croquetas, Bravas, Calamares, Jamon, Queso, Pimientos, Ensaladilla, Boquerones,
    Bocadillo, Sandwich, Filete, Huevos, Menu, Pan,
    Flan, Tarta, Cuenco, Helado, Fruta,
};

struct Grupo {
    const char* codigo;
    const char* nombre;
    const char* imagen;  // relative to the picture folder, with '\'
    QRgb color;
    Emblema emblema;
};

struct Familia {
    const char* codigo;
    const char* nombre;
    const char* grupo;  // Grupo::codigo
    const char* imagen;
    QRgb color;
    Emblema emblema;
    bool happyHour;  // rate 4 lowers its prices
};

struct Articulo {
    const char* codigo;
    const char* nombre;
    const char* corto;    // NOMBRE_KVO, shown on the tile and printed
    const char* familia;  // Familia::codigo
    int pvp;              // price in the dining room, tax included, in cents (per kg when weighed)
    int iva;              // percentage
    const char* imagen;
    Emblema emblema;
    QRgb tinte = 0;        // colour of the drink or food; 0 for the emblem's own
    const char* codigoBarras = "";
    bool pesaje = false;
    bool modificador = false;
    bool cocina = false;   // routed to the kitchen printer
    int favorito = 0;      // position among the favourites, 0 when not one
    int dosis = 0;         // glasses per bottle
};

struct Componente {
    const char* articulo;
    const char* componente;
    int dosis;
};

struct Modificador {
    const char* familia;
    const char* nombre;
    int importe;                      // cents, tax included
    const char* articulo = nullptr;   // article whose stock it takes
    double cantidad = 0;
};

struct Existencias {
    const char* articulo;
    double stock, minimo, maximo;
    int dosis = 0;  // doses left in the open bottle
};

struct Usuario {
    const char* usuario;
    const char* nombre;
    const char* perfil;
    const char* pin;            // sales-terminal PIN in clear, nullptr for none
    const char* claveAdmin;     // back-office password in clear, nullptr for none
    bool cierre, dotacion, retirada, consulta;
    QRgb fondo, ropa, pelo, piel;
    bool pelolargo;
};

// The manager's level on each screen of bd::pantallasAcceso(); the administrator
// has full access everywhere.
struct NivelEncargado {
    const char* pantalla;
    int nivel;
};

struct Mesa {
    const char* codigo;
    const char* nombre;
    const char* imagen;  // a PV_TIPOMESA name
    int comensales;
    int sala;
    int tarifa;
    int x, y;
};

struct Tarifa {
    const char* nombre;
    QRgb color;
};

const std::vector<Grupo>& grupos();
const std::vector<Familia>& familias();
const std::vector<Articulo>& articulos();
const std::vector<Componente>& componentes();
const std::vector<Modificador>& modificadores();
const std::vector<Existencias>& existencias();
const std::vector<Usuario>& usuarios();
const std::vector<NivelEncargado>& nivelesEncargado();
const std::vector<Mesa>& mesas();
const std::vector<Tarifa>& tarifas();  // the five rates, in order

// The five rate prices of an article in cents, tax included: dining room,
// terrace (10 % more, up to the next 10 cents), bar (5 % less), happy hour
// (30 % less on the families that have it, else the bar price) and staff
// (half price); all but the terrace to the nearest 5 cents.
struct PreciosTarifa {
    int centimos[5];
};
PreciosTarifa preciosTarifa(int pvp, bool happyHour);

// A price with tax in cents as the net price stored in PRECIO_n, to four decimals.
double precioNeto(int centimos, int iva);

}  // namespace bd::demo
