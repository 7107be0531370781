#pragma once

#include <QString>
#include <utility>
#include <vector>

// The back office's main menu as data: what each item is called, which action it
// runs, which window it opens and which screen key decides its access.
struct EntradaMenu {
    const char* ruta;    // captions from the menu bar down, joined by '>'
    const char* accion;  // the action (or handler) it runs; nullptr: none, the item does nothing
    const char* abre;    // the class of the window it opens; nullptr: none
    const char* acceso;  // the screen key given to TieneAcceso; nullptr: always enabled
    bool oculta;         // in the menu but not visible
};

// Every item, in menu order.
const std::vector<EntradaMenu>& EntradasMenu();

// Submenus that are in the menu but not visible (with all they hold).
const std::vector<const char*>& SubmenusOcultos();

// The toolbar's actions from left to right, with their captions.
const std::vector<std::pair<const char*, const char*>>& BotonesBarra();
