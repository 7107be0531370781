#pragma once

class RegistroMenu;

// The main menu's entries of the simple code tables, the rooms and the table designer.
void RegistrarCodigosYSalas(RegistroMenu& menu);
