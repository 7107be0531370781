#pragma once

class RegistroMenu;

// Adds to the main menu the windows of this library: supplier orders and their
// printout, stock per warehouse, warehouses and order units.
void RegistrarStocks(RegistroMenu& menu);
