#pragma once

class QWidget;

// Opens a form by the programs' rule: created into its global when that is null,
// handed to `uso` (set up, shown modally, read), then deleted and the global set
// back to null, also when `uso` throws. Returns what `uso` returns.
template <class Form, class Uso>
auto conFormulario(Form*& global, QWidget* owner, Uso&& uso) {
    if (!global) global = new Form(owner);
    struct Liberar {
        Form*& g;
        ~Liberar() {
            delete g;
            g = nullptr;
        }
    } liberar{global};
    return uso(*global);
}
