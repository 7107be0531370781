/*
 * Keeps one entry per action name in a sorted map. Registering a name again replaces its window
 * and opener, and Acciones lists the names in sorted order.
 */
#include "admin/principal/RegistroMenu.h"

void RegistroMenu::Registrar(const QString& accion, const QString& ventana, Abrir abrir) {
    entradas_[accion] = {ventana, std::move(abrir)};
}

const RegistroMenu::Entrada* RegistroMenu::Buscar(const QString& accion) const {
    const auto it = entradas_.find(accion);
    return it == entradas_.end() ? nullptr : &it->second;
}

QStringList RegistroMenu::Acciones() const {
    QStringList acciones;
    for (const auto& [accion, entrada] : entradas_) acciones << accion;
    return acciones;
}
