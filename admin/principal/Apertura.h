#pragma once

// ---- Hosting a back-office window through its global ------------------------------------
//
// For any window that offers Abrir() (run once by its creator), VincularGlobal (the
// global emptied when it is destroyed) and the showing its opener asks for:
// MostrarEnMDI(area), MostrarModal(owner) or MostrarPropia(owner). Maintenance
// windows (Formcabecera.h) and report launchers (admin/informes/Lanzadorinforme.h)
// are opened this way.

#include <functional>

class QMdiArea;
class QWidget;

// A new window into its global, which is emptied when the window is destroyed.
template <class Ventana>
void CrearEnGlobal(Ventana*& global) {
    global = new Ventana();
    Ventana** g = &global;
    Ventana* w = global;
    global->VincularGlobal([g, w] {
        if (*g == w) *g = nullptr;
    });
}

// Creates the window into the global when it is empty (then `alCrear`, then Abrir)
// and shows it inside the main window's MDI area, or brings it forward.
template <class Ventana>
Ventana* AbrirEnMDI(Ventana*& global, QMdiArea* area, const std::function<void(Ventana&)>& alCrear = {}) {
    if (!global) {
        CrearEnGlobal(global);
        if (alCrear) alCrear(*global);
        global->Abrir();
    }
    global->MostrarEnMDI(area);
    return global;
}

// Creates the window into the global when it is empty (then Abrir), runs `preparar`,
// shows it modally over owner, runs `leer` with the result, frees it and empties the
// global. Returns the dialog's result.
template <class Ventana>
int AbrirModal(Ventana*& global, QWidget* owner, const std::function<void(Ventana&)>& preparar = {},
               const std::function<void(Ventana&, int)>& leer = {}) {
    if (!global) {
        CrearEnGlobal(global);
        global->Abrir();
    }
    if (preparar) preparar(*global);
    const int resultado = global->MostrarModal(owner);
    if (global && leer) leer(*global, resultado);
    delete global;
    global = nullptr;
    return resultado;
}

// Creates the window into the global when it is empty (then `alCrear`, then Abrir)
// and shows it as a window of its own over owner: the same instance, as it was left,
// at every opening; it is freed with its owner.
template <class Ventana>
Ventana* AbrirPropia(Ventana*& global, QWidget* owner, const std::function<void(Ventana&)>& alCrear = {}) {
    if (!global) {
        CrearEnGlobal(global);
        if (alCrear) alCrear(*global);
        global->Abrir();
    }
    global->MostrarPropia(owner);
    return global;
}
