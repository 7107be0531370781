#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class TfrmPrincipal;

// What the main menu's entries run, by the name of their action (ALUsuarios, ...).
// The back office's window libraries (admin/maestros, ...) each offer one function
// that adds their entries here; the program calls them before it builds the main
// window, which then enables an entry exactly when it has an entry here (and the
// user's profile allows it). So admin/principal links none of those libraries.
class RegistroMenu {
public:
    using Abrir = std::function<void(TfrmPrincipal&)>;
    struct Entrada {
        QString ventana;  // the class of the window it opens
        Abrir abrir;
    };

    // What the action `accion` runs; `ventana` names the class of the window it opens.
    void Registrar(const QString& accion, const QString& ventana, Abrir abrir);
    // The entry of an action; null for none.
    const Entrada* Buscar(const QString& accion) const;
    QStringList Acciones() const;

private:
    std::map<QString, Entrada> entradas_;
};
