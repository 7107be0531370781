#pragma once

class QWidget;

// Opens a form by the programs' rule: created by `crear` into its global when
// that is null, handed to `uso` (set up, shown modally or printed, read), then
// deleted and the global set back to null, also when `uso` throws. Returns what
// `uso` returns.
template <class Form, class Crear, class Uso>
auto conFormularioCreado(Form*& global, Crear&& crear, Uso&& uso) {
    if (!global) global = crear();
    struct Liberar {
        Form*& g;
        ~Liberar() {
            delete g;
            g = nullptr;
        }
    } liberar{global};
    return uso(*global);
}

// The same for a window owned by `owner`.
template <class Form, class Uso>
auto conFormulario(Form*& global, QWidget* owner, Uso&& uso) {
    return conFormularioCreado(global, [owner] { return new Form(owner); }, uso);
}
