#pragma once

#include "shared/datos/Czulsql.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// Spanish (Spain) as the locale of every widget, whatever the machine's: the
// calendars of the date pickers name months and days in Spanish. The dates Qt
// writes in the system's locale (the file dialog's) are Spanish too, and only
// they: the system's numbers stay the machine's. Called once at the start, before
// the application object and any window exist.
void ponerIdiomaDelPrograma();

// The start shared by the two programs: the application with its title, the
// data module, the workstation's establishment and cash desk, then the main
// window, and the event loop until the main window closes. Returns the exit code.
int arrancarPrograma(int argc, char** argv, const QString& titulo, CZULSQL::Programa programa,
                     const std::function<std::unique_ptr<QWidget>()>& crearVentanaPrincipal);
