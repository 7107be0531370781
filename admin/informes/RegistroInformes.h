#pragma once

class RegistroMenu;

// Adds to the main menu the report launchers of this library.
void RegistrarInformes(RegistroMenu& menu);
