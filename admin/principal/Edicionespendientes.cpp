/*
 * Keeps a process-wide list of windows with pending edits through QPointer, so a destroyed window
 * reads as null and is pruned before each read or change.
 */
#include "admin/principal/Edicionespendientes.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

std::vector<QPointer<QWidget>>& pendientes() {
    static std::vector<QPointer<QWidget>> lista;
    return lista;
}

void quitarCerradas() {
    auto& l = pendientes();
    l.erase(std::remove_if(l.begin(), l.end(), [](const QPointer<QWidget>& v) { return v.isNull(); }), l.end());
}

}  // namespace

void MarcarEdicionPendiente(QWidget* ventana, bool pendiente) {
    quitarCerradas();
    auto& l = pendientes();
    const auto it = std::find(l.begin(), l.end(), ventana);
    // Adding is idempotent and ignores null, and removing a window that is not listed does
    // nothing.
    if (pendiente && it == l.end() && ventana) l.emplace_back(ventana);
    if (!pendiente && it != l.end()) l.erase(it);
}

QStringList VentanasConEdicionPendiente() {
    quitarCerradas();
    QStringList titulos;
    for (const auto& v : pendientes()) titulos << v->windowTitle();
    return titulos;
}
