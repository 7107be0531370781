#pragma once

class RegistroMenu;

// Adds to the main menu the windows of this library: the users, and the windows of
// the catalogue and the configuration as they come.
void RegistrarMaestros(RegistroMenu& menu);
